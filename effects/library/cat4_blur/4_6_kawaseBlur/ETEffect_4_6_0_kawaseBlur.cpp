/*
 * Blurs by bouncing the picture between two reduced-size temporaries while the sampling offset
 * grows. The integer setter diverts the pass count and the factor into members, and DoBlit
 * combines them with the blur size and input it reads from the material. It finishes by drawing
 * into the output, returning both temporaries and binding the caller's input again.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_0_kawaseBlur.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

std::string ETEffect_4_6_0_kawaseBlur::GetEffectDescription() { return "<4_6_0>[Kawase模糊, 支持针对单个通道进行模糊]"; }

std::int32_t ETEffect_4_6_0_kawaseBlur::GetVersion() { return 20220620; }

ETEffectParamList ETEffect_4_6_0_kawaseBlur::GetParameters() { return dual_kawase::ChannelMaskParameters("12"); }

void ETEffect_4_6_0_kawaseBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == ETShaderFactory::S_Iterations) {
        m_kawaseBlurInerations = value;
        return;
    }
    if (key == ETShaderFactory::S_Scale) {
        m_downSampleScalingFactor = value;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_6_0_kawaseBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float b = GetMatFloat(F::P_BlurSize);
    if (!(b > 0.0f)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const std::int32_t n = m_kawaseBlurInerations;
    // Zero is a valid count and still draws one pass. This exit and the factor check come before
    // any temporary is taken, so they have nothing to release.
    if (n < 0) return ETRenderStatus::UnRender;
    const std::int32_t f = m_downSampleScalingFactor;
    if (f < 1) throw std::out_of_range("效果 key=" + EffectName() + " 下采样比例 " + std::to_string(f) + " 小于 1");

    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The working size follows the output, not the input; the copy into the first temporary does
    // the rescaling.
    const std::int32_t w = std::max(output->width() / f, 1);
    const std::int32_t h = std::max(output->height() / f, 1);
    RenderTexturePtr a = GetTemporary(w, h);
    RenderTexturePtr other = GetTemporary(w, h);
    Blit(input, a);
    ETRenderStatus status = ETRenderStatus::UnRender;
    for (std::int32_t i = 0; i <= n; ++i) {
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        // With b = 4, f = 2 and n = 2 the three passes use 4, 4.5 and 5. The casts keep i / f from
        // truncating to whole steps.
        SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, static_cast<double>(i) / static_cast<double>(f) + b);
        status = ETEffect::DoBlit(rfi, nrfi, i == n ? output : other, 0, ext);
        // Makes the texture just written the next source, so a pass does not read its own target.
        // After the last pass the two handles still name the two temporaries, and each is released
        // once.
        std::swap(a, other);
    }
    ReleaseTemporary(a);
    ReleaseTemporary(other);
    // The caller's input stays bound, never a temporary that went back to the pool.
    SetMatTexture(F::P_InputTex, input);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_4_6_0_kawaseBlur);

}  // namespace ET
