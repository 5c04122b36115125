/*
 * Declares the curved lines generator and overrides its render step, so that the lines are blended
 * over the input in every mode. Each render reads the mode and the input from the material, writes
 * the phase, and hands over to the shared blend helper, which draws the lines into a temporary and
 * combines them with the input.
 */
#include "effects/library/cat6_generate/light/6_24_curvedLines/ETEffect_6_24_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_24_0_MX弯曲线条::GetEffectDescription() { return "<6_24_0>[MX][弯曲线条]"; }
std::int32_t ETEffect_6_24_0_MX弯曲线条::GetVersion() { return 20240823; }

ETEffectParamList ETEffect_6_24_0_MX弯曲线条::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "颜色");
    // Zero is a valid count: no lines are drawn and the layer comes through as it was.
    AddParamDesc(list, "_Amount", ETParamType::Int, "10", "数量", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.1", "缩放", CreateSliderStyle(0.1, 5));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::None, GeneratorScreenItem::Without));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    return list;
}

// The pass index is left unnamed because the route doesn't depend on it.
ETRenderStatus ETEffect_6_24_0_MX弯曲线条::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t, const ExtProducer& ext) {
    const std::int32_t mode = GetMatInteger(orvik::gpu::Shader::PropertyToID("_BlendMode"));
    const TexturePtr input = GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTex"));
    // Has to come before the blend call, which draws the lines with the phase held by the
    // material; later, they would be drawn with a stale phase. The returned phase is not needed
    // here.
    WriteFramePhase(nrfi);
    // The mode is passed on unchecked, so a value without a blend effect, such as 999, ends in the
    // registry's error.
    return BlendOverInput(rfi, nrfi, output, ext, input, mode);
}

ET_REGISTER_EFFECT(ETEffect_6_24_0_MX弯曲线条);

}  // namespace ET
