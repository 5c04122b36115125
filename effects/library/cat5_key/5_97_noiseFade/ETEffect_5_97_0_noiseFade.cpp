/*
 * Declares the parameters of a single-pass noise dissolve and replaces the user's seed with a
 * scattered one before the draw. DoBlit reads the seed from the material, GetrValue turns it into
 * a table value cached per instance, and the scaled result goes back into the same property for
 * the base class to draw with.
 */
#include "effects/library/cat5_key/5_97_noiseFade/ETEffect_5_97_0_noiseFade.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_5_97_0_noiseFade::GetEffectDescription() { return "<5_97_0>[噪波过渡]"; }
std::int32_t ETEffect_5_97_0_noiseFade::GetVersion() { return 20240919; }

ETEffectParamList ETEffect_5_97_0_noiseFade::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The text names the picture the host hands over; a texture parameter takes no value from it.
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 0.6, 0, 1", "颜色");
    // By the test's model, 0.5 gives a threshold of 0.55: cells with noise below 0.45 fade, those
    // from there up to 0.55 take the colour.
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.5", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位置");
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Seed", ETParamType::Int, "1", "种子", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "透明", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Int, "500", "密度", CreateSliderStyle(1, 1000));
    return list;
}

double ETEffect_5_97_0_noiseFade::GetrValue(int i, int seed) {
    // Pairs such as (100, 0) and (0, 1) share key 100, which is harmless because the value depends
    // on the key alone.
    const int key = i + seed * 100;
    const auto found = rValues.find(key);
    if (found != rValues.end()) return found->second;
    const double r = ETMath::readRandom11(key);
    rValues.emplace(key, r);
    return r;
}

ETRenderStatus ETEffect_5_97_0_noiseFade::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const int seed = GetMatInteger(F::P_Seed);
    const double r = GetrValue(0, seed);
    // Truncates, so 0.25 becomes 250. This overwrites the user's seed, so it must follow the read
    // above, and the seed must be set afresh before another draw.
    SetupIntegerValue(F::S_Seed, F::P_Seed, static_cast<std::int32_t>(r * 1000));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_97_0_noiseFade);

}  // namespace ET
