/*
 * Enlarges the canvas for a lens distortion and rescales the lens zone to match. Expand stores the
 * ratio that DoBlit later divides the size by, so it has to run before the draw for canvas and
 * zone to agree. Until it has run, the ratio is 1 and the size goes out undivided.
 */
#include "effects/library/cat1_distort/warp/1_32_lens/ETEffect_1_32_0_lens.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_32_0_lens::GetEffectDescription() { return "<1_32_0>[AE][镜头 Lens]"; }
std::int32_t ETEffect_1_32_0_lens::GetVersion() { return 20221212; }

ETEffectParamList ETEffect_1_32_0_lens::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    AddParamDesc(list, "_Size", ETParamType::Double, "0.5", "半径大小", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "强度", CreateSliderStyle(-2, 1));
    return list;
}

orvik::Vector2Int ETEffect_1_32_0_lens::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t w = sizeEntity.oriRenderSize.x, h = sizeEntity.oriRenderSize.y;
    // The squares in 64 bits: w * w in 32 bits overflows from about 46,341 pixels on.
    const std::int64_t w64 = w, h64 = h;
    diagonal = std::sqrt(static_cast<double>(w64 * w64 + h64 * h64));
    // For 1920 x 1080 this is 2202.9 / 1080 = 2.0397 and the canvas becomes 3917 x 2203: the
    // shorter side reaches the diagonal, and the longer one grows by the same factor, which keeps
    // the proportions up to rounding.
    ratio = diagonal / static_cast<double>(std::min(w, h));
    const float k = static_cast<float>(ratio);
    return {static_cast<std::int32_t>(std::ceil(static_cast<float>(w) * k)),
            static_cast<std::int32_t>(std::ceil(static_cast<float>(h) * k))};
}

ETRenderStatus ETEffect_1_32_0_lens::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, GetMatFloat(F::P_Intensity) * 1.12f);
    // With the ratio 2.0397 a size of 0.5 is sent as about 0.2451.
    SetupDoubleValue(F::S_Size, F::P_Size, static_cast<double>(GetMatFloat(F::P_Size)) / ratio);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_32_0_lens);

}  // namespace ET
