/*
 * Implements two vignettes over one shared schema: 5_32_0 comes from the variant macro, while
 * 5_32_1 adds its own setter and pass choice. In 5_32_1 the setter leaves the roundness share in a
 * member that DoBlit reads to pick the pass. Roundness must therefore be set through
 * SetupDoubleValue before drawing; written to the material alone, it would not change the pass.
 */
#include "effects/library/cat5_key/5_32_vignette/ETVignetteEffects.h"

#include <algorithm>
#include <cstdlib>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using VignetteF = ETShaderFactory;
// In the slider's units, so 0.05 out of 100; it keeps the rim from shrinking to no width.
constexpr double kVignetteFeatherMin = 0.05;
}  // namespace

ETEffectParamList vignette::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "-3", "暗角颜色", ETEffect::CreateSliderStyle(-5, 5));
    ETEffect::AddParamDesc(list, "_MidPoint", ETParamType::Double, "0", "中距半径", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_Roundness", ETParamType::Double, "0", "圆度", ETEffect::CreateSliderStyle(-100, 100));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0.2", "羽化", ETEffect::CreateSliderStyle(0, 100));
    return list;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_32_0_vignette, "<5_32_0>[AE晕影-暗角]", 20211021, vignette::Parameters());

ETEffectParamList ETEffect_5_32_1_vignette::GetParameters() { return vignette::Parameters(); }
std::string ETEffect_5_32_1_vignette::GetEffectDescription() { return "<5_32_1>[AE晕影-暗角优化]"; }
std::int32_t ETEffect_5_32_1_vignette::GetVersion() { return 20211021; }

void ETEffect_5_32_1_vignette::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The id decides, not the key: "_Roundness" passed with another id would leave the member as
    // it was.
    if (shaderID == VignetteF::P_Roundness) {
        roundness = value * 0.01;
    } else if (shaderID == VignetteF::P_Feather) {
        value = std::max(kVignetteFeatherMin, value);
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_32_1_vignette::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    std::int32_t pass = 2;
    if (roundness < 0.0) {
        // Read at each draw, so a new input can change the pass without any setter call; the
        // output's size plays no part.
        const TexturePtr input = GetMatTexture(VignetteF::P_InputTex);
        const int w = input ? input->width() : 0;
        const int h = input ? input->height() : 0;
        const int longer = std::max(w, h);
        // No input (no size): a square's elongation, 0.
        const double d = longer > 0 ? static_cast<double>(std::abs(w - h)) / static_cast<double>(longer) : 0.0;
        // The comparison is strict: 1920 x 1080 gives 0.4375, so roundness -40 draws pass 1, while
        // -43.75 and -50 draw pass 0. A square input has d = 0 and ends in pass 0 for any negative
        // roundness.
        pass = d > -roundness ? 1 : 0;
    }
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

// Going through the overridden setter matters: a feather of 0 is stored as 0.05, and a roundness
// of -60 leaves -0.6 for DoBlit.
void ETEffect_5_32_1_vignette::SetupParams(const TexturePtr& _InputTex, double _Amount, double _MidPoint,
                                           double _Roundness, double _Feather) {
    using F = VignetteF;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Amount, F::P_Amount, _Amount);
    SetupDoubleValue(F::S_MidPoint, F::P_MidPoint, _MidPoint);
    SetupDoubleValue(F::S_Roundness, F::P_Roundness, _Roundness);
    SetupDoubleValue(F::S_Feather, F::P_Feather, _Feather);
}

ET_REGISTER_EFFECT(ETEffect_5_32_1_vignette);

}  // namespace ET
