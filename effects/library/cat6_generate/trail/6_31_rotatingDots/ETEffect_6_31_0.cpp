/*
 * Declares the settings of a ring-of-dots generator, registers the class and leaves the drawing to
 * the glow chain it inherits. On each draw DoBlit collects the current values through
 * ReadGlowDotsInputs and hands them to RenderGlowDots, whose status goes back to the caller
 * unchanged. No phase is written here, so the frame number alone does not move the picture.
 */
#include "effects/library/cat6_generate/trail/6_31_rotatingDots/ETEffect_6_31_0.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_31_0_MX旋转圆点::GetEffectDescription() { return "<6_31_0>[MX][旋转圆点]"; }
std::int32_t ETEffect_6_31_0_MX旋转圆点::GetVersion() { return 20240830; }

ETEffectParamList ETEffect_6_31_0_MX旋转圆点::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,0,1,1", "颜色");
    AddParamDesc(list, "_Amount", ETParamType::Int, "8", "数量", CreateSliderStyle(0, 40));
    AddParamDesc(list, "_Point", ETParamType::Vector4, "1,1,1,1", "XY轴");
    AddParamDesc(list, "_Distance", ETParamType::Vector4, "1,1,1,1", "XY间距");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_PointSize", ETParamType::Double, "0.02", "半径", CreateSliderStyle(0, 0.5));
    // The default 999 is this list's transparent choice, so a new effect shows the dots alone.
    // Negative numbers have no such meaning here: -1 goes to the blend and fails, unlike in the
    // meteors and vortex dust effects.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "范围", CreateSliderStyle(0, 100));
    return list;
}

ETRenderStatus ETEffect_6_31_0_MX旋转圆点::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // passIndex is ignored; the chain gets only the frame values, the target, ext and the inputs
    // just read.
    return RenderGlowDots(rfi, nrfi, output, ext, ReadGlowDotsInputs());
}

ET_REGISTER_EFFECT(ETEffect_6_31_0_MX旋转圆点);

}  // namespace ET
