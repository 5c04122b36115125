/*
 * Draws its picture through the inherited glow-dots render: DoBlit gathers the inputs, writes the
 * phase and hands over, while GetParameters supplies the keys, defaults and slider ranges.
 */
#include "effects/library/cat6_generate/trail/6_30_circleTails/ETEffect_6_30_0.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_30_0_MX圆形尾巴::GetEffectDescription() { return "<6_30_0>[MX][圆形尾巴]"; }
std::int32_t ETEffect_6_30_0_MX圆形尾巴::GetVersion() { return 20240830; }

// Defaults are given as text whatever the type, with vectors and colours as four comma-separated
// numbers.
ETEffectParamList ETEffect_6_30_0_MX圆形尾巴::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,0,1,1", "前景颜色");
    AddParamDesc(list, "_Point", ETParamType::Int, "10", "数量", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Length", ETParamType::Double, "0.7", "长度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.2", "半径", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Fade", ETParamType::Double, "0.5", "褪色", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    // Starts at 0, the normal mode, although the list also offers 999 as its transparent item.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    // This and "_Strength" both start at 0, the low end of their sliders, but their upper ends
    // differ: 5 here and 100 there.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "范围", CreateSliderStyle(0, 100));
    return list;
}

// Takes no temporaries of its own and passes the status of RenderGlowDots back unchanged; the pass
// index is ignored because the inherited render does the drawing.
ETRenderStatus ETEffect_6_30_0_MX圆形尾巴::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const ETGlowDotsInputs in = ReadGlowDotsInputs();
    // Must come before RenderGlowDots, or the draws would use the "_Progress" left by an earlier
    // render. The phase is taken at nrfi, not rfi, with "_CamProgress" as the key of its offset.
    WritePhase("_Progress", "_CamProgress", nrfi);
    return RenderGlowDots(rfi, nrfi, output, ext, in);
}

ET_REGISTER_EFFECT(ETEffect_6_30_0_MX圆形尾巴);

}  // namespace ET
