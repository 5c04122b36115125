/*
 * Declares the schema, description and version of effect 6_26_0 and overrides the step that forms
 * its phase for a frame; the drawing is inherited. GetParameters and WriteFramePhase are tied only
 * by the property name "_CamProgress": the first declares it, the second reads it back from the
 * material. Registration ends the file and makes the class creatable by its key.
 */
#include "effects/library/cat6_generate/light/6_26_cosmicStarField/ETEffect_6_26_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_26_0_MX宇宙星场::GetEffectDescription() { return "<6_26_0>[MX][宇宙星场]"; }
std::int32_t ETEffect_6_26_0_MX宇宙星场::GetVersion() { return 20240826; }

// The schema test lists these rows in the same order with the same defaults, labels and ranges, so
// a row that is moved, renamed or added here has to change there too.
ETEffectParamList ETEffect_6_26_0_MX宇宙星场::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "关键颜色");
    AddParamDesc(list, "_Amount", ETParamType::Int, "2", "数量", CreateSliderStyle(1, 7));
    // The default equals what WriteFramePhase writes on frame 0 while "_CamProgress" is 0.
    AddParamDesc(list, "_Progress", ETParamType::Double, "500", "进度", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.5", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_StarShine", ETParamType::Double, "0", "闪耀", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_StarBlink", ETParamType::Double, "0", "闪光", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Autop", ETParamType::Int, "0", "自动进度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反向进度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Autos", ETParamType::Int, "1", "自动缩放", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Autor", ETParamType::Int, "1", "自动旋转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Burst", ETParamType::Int, "0", "启用爆炸", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BurstEvolution", ETParamType::Double, "1", "爆炸演化", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_BurstSize", ETParamType::Double, "0.5", "爆炸大小", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_BurstColor", ETParamType::Color, "1,1,1,1", "爆炸颜色");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,1,1", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    return list;
}

// The flight position starts at 500: "_CamProgress" + 500 in single precision, plus the distance
// travelled. It replaces whatever the schema's "_Progress" put into the material.
double ETEffect_6_26_0_MX宇宙星场::WriteFramePhase(std::int64_t nrfi) {
    // Covers the frames before this one, so frame 0 gives 0; a constant speed of 1 at 10 frames a
    // second gives 0.3 on frame 3.
    const double v = IntegratedSpeed(nrfi);
    // A "_CamProgress" of 2.5 gives 502.5. Just above 500 neighbouring floats lie about 0.00003
    // apart, so finer steps of the initial value are rounded away here.
    const float start = GetMatFloat(orvik::gpu::Shader::PropertyToID("_CamProgress")) + 500.0f;
    return WritePhaseValue("_Progress", v, start);
}

ET_REGISTER_EFFECT(ETEffect_6_26_0_MX宇宙星场);

}  // namespace ET
