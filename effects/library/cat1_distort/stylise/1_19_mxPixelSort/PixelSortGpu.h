#pragma once
// The render of the GPU pixel-sort versions 1_19_1 and 1_19_2, shared by both classes (each
// befriends RenderGpu, so the shared steps use the effect's own temporaries, value operations and
// passes):
//  - "_Rotation" = the rotation about z by the stored "_Angle" (radians) read as degrees;
//  - by "_Output": 1 sorted pixels (the mask step into an R8 mask, then one pass 1 per pixel of
//    the input's width, ping-ponged between two temporaries, the last into the output; a copy when
//    the threshold is 0 under Shadows), 3 the mask step straight into the output, 2 and 4 the mask
//    step into a mask and one pass 2 or 4 into the output; any other value a plain copy.
// The mask step: pass 0 (the trigger test) into an R8 temporary, then pass 3 (the windows) from it
// into the given target, which becomes "_InputTexMask"; "_InputTex" is the input again afterwards.
#include <cstdint>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortColorExtension.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace ET::pixelsort_gpu {

// The stored form of the integer "_Angle" v: (v - 90) / 180 x pi radians (90 gives 0).
inline double AngleRadians(std::int32_t v) { return (static_cast<double>(v) - 90.0) / 180.0 * 3.141592653589793; }

template <class Effect>
ETRenderStatus RenderGpu(Effect& effect, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                         const ETEffect::ExtProducer& ext) {
    using F = ETShaderFactory;
    using Format = orvik::gpu::RenderTextureFormat;
    using RT = ETEffect::RenderTexturePtr;

    const float threshold = effect.GetMatFloat(F::P_Threshold);
    const std::int32_t affect = effect.GetMatInteger(F::P_Affect);
    const std::int32_t outputType = effect.GetMatInteger(F::P_Output);
    const ETEffect::TexturePtr input = effect.GetMatTexture(F::P_InputTex);

    const float a = effect.GetMatFloat(F::P_Angle);
    effect.SetupMatrixValue(F::S_Rotation, F::P_Rotation,
                            orvik::Matrix4x4::TRS(orvik::Vector3(0, 0, 0), orvik::Quaternion::Euler(0, 0, a),
                                                  orvik::Vector3(1, 1, 1)));

    if (outputType < 1 || outputType > 4) {
        ETEffect::Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    // Every view below reads the input's size.
    ETDebug::Assert(input != nullptr, [&] { return "<" + effect.EffectName() + "> 像素拉伸：参数未找到：_InputTex"; });
    const std::int32_t w = input->width(), h = input->height();

    auto maskStep = [&](const RT& desTexture) {
        const RT s = effect.GetTemporary(w, h, 0, Format::R8, RenderTextureReadWrite::Default, 1, false);
        effect.ETEffect::DoBlit(rfi, nrfi, s, 0, ext);
        effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s, "");
        const ETRenderStatus status = effect.ETEffect::DoBlit(rfi, nrfi, desTexture, 3, ext);
        effect.ReleaseTemporary(s);
        effect.SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, desTexture, "");
        effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        return status;
    };

    if (outputType == static_cast<std::int32_t>(EmOutputType::Matte)) return maskStep(output);

    if (outputType == static_cast<std::int32_t>(EmOutputType::SortedPixels) && threshold == 0.0f && affect == 0) return effect.DoBlitByShaderID(F::P_InputTex, output, ext);

    const RT mask = effect.GetTemporary(w, h, 0, Format::R8, RenderTextureReadWrite::Default, 1, false);
    ETRenderStatus status = maskStep(mask);
    if (outputType == static_cast<std::int32_t>(EmOutputType::SortedPixels)) {
        const std::int32_t n = w;
        if (n >= 2) {
            RT target = effect.GetTemporary(w, h, 0, Format::Default, RenderTextureReadWrite::Default, 1, false);
            RT other = effect.GetTemporary(w, h, 0, Format::Default, RenderTextureReadWrite::Default, 1, false);
            const RT a0 = target, b0 = other;
            for (std::int32_t i = 0; i < n; ++i) {
                effect.SetupIntegerValue(F::S_Iterations, F::P_Iterations, i);
                const RT written = i == n - 1 ? output : target;
                status = effect.ETEffect::DoBlit(rfi, nrfi, written, 1, ext);
                effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, written, "");
                std::swap(target, other);
            }
            effect.ReleaseTemporary(a0);
            effect.ReleaseTemporary(b0);
        } else if (n == 1) {
            effect.SetupIntegerValue(F::S_Iterations, F::P_Iterations, 0);
            status = effect.ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
        }
    } else {
        effect.SetupIntegerValue(F::S_Iterations, F::P_Iterations, 0);
        status = effect.ETEffect::DoBlit(rfi, nrfi, output, outputType, ext);
    }
    effect.ReleaseTemporary(mask);
    return status;
}

}  // namespace ET::pixelsort_gpu
