/*
 * Draws a generated texture and blends it over the layer, with no dependence on the clip's time:
 * DoBlit writes no phase, so equal parameters give the same picture on every frame. Unlike 6_18_0
 * it uses the BlendOverInput call without input and mode arguments, yet the blend still follows
 * "_BlendMode".
 */
#include "effects/library/cat6_generate/flow/6_21_fractalTexture/ETEffect_6_21_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_21_0_MX分形纹理::GetEffectDescription() { return "<6_21_0>[MX][分形纹理]"; }

std::int32_t ETEffect_6_21_0_MX分形纹理::GetVersion() { return 20240822; }

ETEffectParamList ETEffect_6_21_0_MX分形纹理::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.0001, 10));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    // Without leaves the screen mode (滤色, 22) out, so eight modes remain, one fewer than in
    // 6_18_0.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::None, GeneratorScreenItem::Without));
    return list;
}

ETRenderStatus ETEffect_6_21_0_MX分形纹理::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return BlendOverInput(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_21_0_MX分形纹理);

}  // namespace ET
