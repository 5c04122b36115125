#pragma once
// What the lens blurs 4_4_5, 4_4_7, 4_4_8 and 4_4_9 share: their two schemas, the working ratio
// (calCompress) and working size, the kernel picture kept on the GPU, and the renders of 4_4_5 /
// 4_4_7 and of 4_4_8 (the classes name `Access` their friend).
//
// A render of 4_4_5 / 4_4_7 / 4_4_8 draws, with its own shader:
//   pass 0 / 1  the kernel picture turned by _Rotation into a k x k kernel K (R8 where the device
//               has it: pass 0; else a colour target: pass 1), its weight in red;
//   pass 2      the layer prepared in floating point (gamma e = _Exposure, highlights boosted),
//               premultiplied, into P at the working size;
//   pass 3      P convolved with the whole of K into the working-size result (the gamma undone by
//               _Exposure = 1 / e), which is copied into the output.
// The GLSL of these passes is lens_blur.glsl.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_9_avgblur/ETEffect_4_9_0_avgblur.h"
#include "platform/math/Vector.h"

namespace ET::lens_blur {

// The message of a kernel picture that cannot be read.
inline const std::string kPictureUnreadable = "素材读取失败";

// The schema of 4_4_5 and 4_4_7.
ETEffectParamList ParametersFiveSeven();
// The schema of 4_4_8 and 4_4_9: `_StepSize` slider 1..stepMax, `_Radius` slider radiusMin..radiusMax.
ETEffectParamList ParametersEightNine(double stepMax, double radiusMin, double radiusMax);

// The working ratio: with q = quality and r = min(preview width, height) / 1080 in single
// precision, c = q + (1 - q)(1 - r) when r < 1, else q; the result is min(c, 1).
double CalCompress(double quality, const ETSizeEntity& preview);

// The working size: the reference is the output when it has fewer pixels than the input, else
// the input; (ceil(c x width), ceil(c x height)) of the reference.
orvik::Vector2Int WorkingSize(const orvik::gpu::Texture& input, const orvik::gpu::Texture& output, double c);

// The kernel picture on the GPU: when `picture` is empty, the file `path` decoded through the
// texture factory and copied into a new counted render texture of its size (8-bit RGBA, the
// platform's stand-in for BGRA32); a file that cannot be read throws std::invalid_argument
// ("素材读取失败") and leaves `picture` empty, so the next render tries again.
void LoadPicture(const std::string& path, ETEffect::RenderTexturePtr& picture);
// Frees the counted picture texture, if any, and forgets it.
void ReleasePicture(ETEffect::RenderTexturePtr& picture);

// (k, k, b, b) of 4_4_5 / 4_4_7: b = blurSigma x maxBlurSize x scale to the nearest integer, ties
// to the even one, and k = 2 b - 1.
orvik::Vector4 MaterialInfoFiveSeven(double blurSigma, double maxBlurSize, double scale);
// The largest kernel side that 4_4_5 / 4_4_7 draw and convolve with: the kernel of _BlurSigma 1
// and _Scale 1 at a 1080 preview (b = 22, k = 43), 43 x 43 = 1849 taps a working pixel. A larger
// stretch (_Scale up to 5 makes k = 223 there, some 50,000 taps) keeps its reach by working
// coarser instead.
inline constexpr std::int32_t kMaxKernelSide = 43;

// What a render of 4_4_5 / 4_4_7 draws for the kernel side k of its material info and the working
// ratio c: a kernel of side = min(k, kMaxKernelSide) taps, one working texel apart, over a working
// image of WorkingSize at c x side / k (at c itself while k is within the cap). The kernel then
// reaches k / c pixels of the reference at every k, as the uncapped kernel does.
struct ConvolutionPlan {
    std::int32_t side = 0;
    orvik::Vector2Int working;
};
ConvolutionPlan PlanFiveSeven(std::int32_t k, double c, const orvik::gpu::Texture& input,
                              const orvik::gpu::Texture& output);

// (k, k, b, 0) of 4_4_8 / 4_4_9: (0, 0, 0, 0) when blurSize < 1 or blurSigma < 1 (a zero step would
// make the kernel infinite: the effect then copies its input); else b = ceil(blurSize / blurSigma)
// in single precision and k = 2 b + 1.
orvik::Vector4 MaterialInfoEightNine(std::int32_t blurSize, std::int32_t blurSigma);

struct Access {
    using F = ETShaderFactory;

    // The kernel K: a temporary of max(1, k) x max(1, k), R8 where supported (pass 0), else the
    // default colour format (pass 1), drawn from `picture` (bound as _InputTex) with _Rotation.
    template <class E>
    static ETEffect::RenderTexturePtr DrawKernel(E& e, std::int32_t k, const orvik::Vector4& rotation, std::int64_t rfi,
                                                 std::int64_t nrfi, const ETEffect::ExtProducer& ext) {
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, e._textMaterial, "");
        e.SetMatVector(F::P_Rotation, rotation);
        const bool r8 = COMTextureHelper::SupportsR8Texture();
        const std::int32_t side = std::max(1, k);
        const ETEffect::RenderTexturePtr kernel = e.GetTemporary(
            side, side, 0, r8 ? orvik::gpu::RenderTextureFormat::R8 : orvik::gpu::RenderTextureFormat::Default);
        e.ETEffect::DoBlit(rfi, nrfi, kernel, r8 ? 0 : 1, ext);
        return kernel;
    }

    // The render of 4_4_5 and 4_4_7 with their (k, k, b, b) and working ratio c, kernel side and
    // working size as PlanFiveSeven gives them.
    template <class E>
    static ETRenderStatus RenderFiveSeven(E& e, const orvik::Vector4& info, double c, std::int64_t rfi,
                                          std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                          const ETEffect::ExtProducer& ext) {
        // A kernel side past the int range (a huge sigma or scale) is held to the largest int, which
        // the plan then holds to its kernel limit; NaN is no blur.
        const double wanted = std::isnan(info.x) ? 0.0 : std::clamp(static_cast<double>(info.x), -1.0, 2147483647.0);
        const auto side = static_cast<std::int32_t>(wanted);
        if (side <= 0) return e.DoBlitByShaderID(F::P_InputTex, output, ext);

        const ETEffect::TexturePtr layer = e.GetMatTexture(F::P_InputTex);
        if (!layer) throw std::invalid_argument("<" + e.EffectName() + "> 没有输入纹理 _InputTex");
        const ConvolutionPlan plan = PlanFiveSeven(side, c, *layer, *output);
        const std::int32_t k = plan.side;
        LoadPicture(e._fileMaterial, e._textMaterial);
        const ETEffect::RenderTexturePtr kernel = DrawKernel(e, k, e._rotation, rfi, nrfi, ext);

        const orvik::Vector2Int size = plan.working;
        const ETEffect::RenderTexturePtr prepared =
            e.GetTemporary(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, layer, "");
        e.SetMatFloat(F::P_Exposure, static_cast<float>(e._exposure));
        e.ETEffect::DoBlit(rfi, nrfi, prepared, 2, ext);

        const ETEffect::RenderTexturePtr result = e.GetTemporary(size.x, size.y);
        const float kf = static_cast<float>(k);
        const float l = static_cast<float>(size.x), o = static_cast<float>(size.y);
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, prepared, "");
        e.SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, kernel, "");
        e.SetMatFloat(F::P_Exposure, static_cast<float>(1.0 / e._exposure));
        e.SetMatVector(F::P_Ratio, orvik::Vector4(1.0f / kf, 1.0f / kf, 1.0f / l, 1.0f / o));
        e.SetMatVector(F::P_BlurSize, orvik::Vector4(kf, kf, (kf - 1.0f) / l, (kf - 1.0f) / o));
        e.ETEffect::DoBlit(rfi, nrfi, result, 3, ext);

        e.ReleaseTemporary(kernel);
        e.ReleaseTemporary(prepared);
        ETEffect::Blit(result, output);
        e.ReleaseTemporary(result);
        return ETRenderStatus::Rendered;
    }

    // The render of 4_4_8: the layer brought to the working size, evened out by the mean blur
    // child "4_9_0" (`_radius`, one iteration), prepared, then convolved with K whose taps the
    // convolution places by _BlurImageSize = (k, k, b, 1 / blurSigma).
    template <class E>
    static ETRenderStatus RenderEight(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                      const ETEffect::ExtProducer& ext) {
        const orvik::Vector4 info = e.GetMaterialInfo();
        const std::int32_t k = static_cast<std::int32_t>(info.x);
        if (k <= 0) return e.DoBlitByShaderID(F::P_InputTex, output, ext);

        const ETEffect::TexturePtr layer = e.GetMatTexture(F::P_InputTex);
        if (!layer) throw std::invalid_argument("<" + e.EffectName() + "> 没有输入纹理 _InputTex");
        LoadPicture(e._fileMaterial, e._textMaterial);
        const ETEffect::RenderTexturePtr kernel = DrawKernel(e, k, e._rotation, rfi, nrfi, ext);

        const orvik::Vector2Int size = WorkingSize(*layer, *output, e.CalCompress());
        const ETEffect::RenderTexturePtr reduced = e.GetTemporary(size.x, size.y);
        ETEffect::Blit(layer, reduced);
        const ETEffect::RenderTexturePtr mean = e.GetTemporary(size.x, size.y);
        const auto child = std::dynamic_pointer_cast<ETEffect_4_9_0_avgblur>(e.GetOrCreateCacheEffect("4_9_0"));
        if (!child) throw std::logic_error("<" + e.EffectName() + "> 子效果 4_9_0 不是均值模糊");
        child->SetupParams(reduced, e._radius, 1);
        child->DoBlit(rfi, nrfi, mean, 0);
        e.ReleaseTemporary(reduced);

        const ETEffect::RenderTexturePtr prepared =
            e.GetTemporary(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, mean, "");
        e.SetMatFloat(F::P_Exposure, static_cast<float>(e._exposure));
        e.ETEffect::DoBlit(rfi, nrfi, prepared, 2, ext);

        const float kf = static_cast<float>(k);
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, prepared, "");
        e.SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, kernel, "");
        e.SetMatFloat(F::P_Exposure, static_cast<float>(1.0 / e._exposure));
        e.SetMatVector(F::P_Ratio, orvik::Vector4(1.0f / kf, 1.0f / kf, 1.0f / static_cast<float>(size.x),
                                                  1.0f / static_cast<float>(size.y)));
        e.SetMatVector(F::P_BlurImageSize,
                       orvik::Vector4(kf, kf, info.z, static_cast<float>(1.0 / static_cast<double>(e._blurSigma))));
        e.ETEffect::DoBlit(rfi, nrfi, mean, 3, ext);

        e.ReleaseTemporary(kernel);
        e.ReleaseTemporary(prepared);
        ETEffect::Blit(mean, output);
        e.ReleaseTemporary(mean);
        return ETRenderStatus::Rendered;
    }
};

}  // namespace ET::lens_blur
