#pragma once
// What the bokeh blurs with file kernels 4_4_1, 4_4_3 and 4_4_4 share: their schema rows, the
// setters that turn _Degree, _Balance and _BlurSigma into material values, the kernel file held
// as an RGBAFloat CPU texture (loaded once per path), and the render of 4_4_1 and 4_4_3. The
// classes hold the fields (_svdTxt, _svdFile, _exposure) and name ETBokehFileBlur and
// ETBokehKernel their friends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

struct ETBokehFileBlur {
    ETBokehFileBlur() = delete;

    // The schema of 4_4_1 and 4_4_3; 4_4_4's differs in order and in _Quality's default.
    static ETEffectParamList ParametersOfVersions1And3();
    static ETEffectParamList ParametersOfVersion4();
    // The kernel file of the schemas: the 21 x 21 hexagon in the effect resource folder.
    static constexpr const char* kDefaultKernelFile = "bokeh_hexagon.svd";

    // The kernel rotation of a _Degree value: t = value x -3.1415926 / 180 in double precision,
    // then single; (cos t, sin t, value, 0) for a value above 0, else (0, 0, value, 0).
    static orvik::Vector4 RotationOfDegree(double value);

    // SetupDoubleValue of 4_4_1, 4_4_3, 4_4_4: _Degree writes _Rotation (through the vector
    // setter) and not itself; _Balance goes to _exposure only; _BlurSigma is written times the
    // preview width / 480; any other key is written unchanged.
    template <class E>
    static void SetupDouble(E& e, const std::string& key, std::int32_t shaderID, double value) {
        using F = ETShaderFactory;
        if (key == F::S_Degree) {
            e.SetupVector4Value(F::S_Rotation, F::P_Rotation, RotationOfDegree(value));
        } else if (key == F::S_Balance) {
            e._exposure = value;
        } else if (key == F::S_BlurSigma) {
            e.ETEffect::SetupDoubleValue(key, shaderID, value * e.PreviewSize().width / 480.0);
        } else {
            e.ETEffect::SetupDoubleValue(key, shaderID, value);
        }
    }

    // SetupUrlDataValue of 4_4_1, 4_4_3, 4_4_4: a new "_Intensity" path frees the kernel at once;
    // the next render loads the new file.
    template <class E>
    static void SetupUrlData(E& e, const std::string& key, const std::string& value) {
        if (key == "_Intensity" && value != e._svdFile) {
            e._svdFile = value;
            ClearSVD(e);
        }
    }

    // Loads _svdFile once: nothing while a kernel is present.
    template <class E>
    static void CreateSVD(E& e) {
        if (e._svdTxt) return;
        e._svdTxt = ETBokehKernel::LoadSvdFile(e, e._svdFile);
    }

    template <class E>
    static void ClearSVD(E& e) {
        if (e._svdTxt) COMTextureHelper::ReleaseTexture2D(e._svdTxt);
        e._svdTxt = nullptr;
    }

    // DoRelease of 4_4_1 to 4_4_4: the kernel freed, the path forgotten, then the base release.
    template <class E>
    static void Release(E& e) {
        ClearSVD(e);
        e._svdFile.clear();
        e.ETEffect::DoRelease();
    }

    // 4_4_1 and 4_4_3: with s the material's _BlurSigma and (sx, sy) of _Scale,
    // m = max(0.5, min(1, 1 - max(s sx, s sy))) in single precision.
    template <class E>
    static float ResolutionShare(const E& e) {
        using F = ETShaderFactory;
        const float s = e.GetMatFloat(F::P_BlurSigma);
        const orvik::Vector4 scale = e.GetMatVector(F::P_Scale);
        return std::max(0.5f, std::min(1.0f, 1.0f - std::max(s * scale.x, s * scale.y)));
    }

    // 4_4_1 and 4_4_3: _Quality x ResolutionShare.
    template <class E>
    static float CalDownsampleRatio(const E& e) {
        return e.GetMatFloat(ETShaderFactory::P_Quality) * ResolutionShare(e);
    }

    // The render of 4_4_1 and 4_4_3: the kernel file loaded first; a rank not above 0, a
    // _BlurSigma of 0 or no kernel copies the layer image. Otherwise the layer is prepared (pass
    // 4) into S, the downsampled working image (at least one pixel each way), and the components
    // run over S into the output with _Width, _Height = S's size and _BlurSize = 21.
    template <class E>
    static ETRenderStatus DoBlitVersions1And3(E& e, std::int64_t rfi, std::int64_t nrfi,
                                              const ETEffect::RenderTexturePtr& output) {
        using F = ETShaderFactory;
        const std::int32_t rank = e.GetMatInteger(F::P_Rank);
        const float s = e.GetMatFloat(F::P_BlurSigma);
        CreateSVD(e);
        if (rank <= 0 || s == 0.0f || !e._svdTxt) {
            ETEffect::Blit(e.GetMatTexture(F::P_InputTex), output);
            return ETRenderStatus::Rendered;
        }
        const float ratio = CalDownsampleRatio(e);
        e.SetMatFloat(F::P_Exposure, static_cast<float>(e._exposure));
        const auto source = e.GetTemporary(std::max(1, static_cast<int>(ratio * static_cast<float>(output->width()))),
                                           std::max(1, static_cast<int>(ratio * static_cast<float>(output->height()))), 0,
                                           orvik::gpu::RenderTextureFormat::ARGBFloat);
        e.ETEffect::DoBlit(rfi, nrfi, source, 4);
        // The kernel spans _BlurSigma x 21 working pixels of the working ratio of large blurs
        // (_Quality x 0.5): a small blur, worked at a finer share m, spreads its taps m / 0.5
        // times as far, so that its reach in the output follows _BlurSigma, and so the preview
        // width, at every share.
        RunLoop(e, rank, source, e.blurCoreSize, output, rfi, nrfi, ResolutionShare(e) / 0.5f);
        return ETRenderStatus::Rendered;
    }

    // The tap steps of 4_4_1, 4_4_3 and 4_4_4 in pixels of the working image: the kernel's taps lie
    // spread x _BlurSigma x blurSize / taps pixels apart (so blurSize kernel sizes of spread x
    // _BlurSigma pixels span the kernel whatever its tap count), stretched by _Scale.xy along the
    // kernel's axes and turned by _Rotation.xy (cos, sin; a zero pair turns nothing). The
    // horizontal profile has as many taps as the kernel texture has rows, the vertical one as it
    // has columns.
    template <class E>
    static ETBokehKernel::TapSteps TapSteps(const E& e, std::int32_t blurSize, const orvik::gpu::Texture& kernel,
                                            float spread = 1.0f) {
        using F = ETShaderFactory;
        const float s = spread * e.GetMatFloat(F::P_BlurSigma) * static_cast<float>(blurSize);
        const orvik::Vector4 scale = e.GetMatVector(F::P_Scale), rotation = e.GetMatVector(F::P_Rotation);
        const orvik::Vector2 turn(rotation.x, rotation.y);
        const orvik::Vector2 h = ETBokehKernel::Turn({1.0f, 0.0f}, turn), v = ETBokehKernel::Turn({0.0f, 1.0f}, turn);
        const float sh = s / static_cast<float>(std::max(1, kernel.height())) * scale.x;
        const float sv = s / static_cast<float>(std::max(1, kernel.width())) * scale.y;
        return {{h.x * sh, h.y * sh}, {v.x * sv, v.y * sv}};
    }

    // _Width, _Height = the source's size, _BlurSize = blurSize, then the components of the file
    // kernel over the source into the output (taps spread as TapSteps); the loop's temporaries and
    // the source go back.
    template <class E>
    static void RunLoop(E& e, std::int32_t rank, const ETEffect::RenderTexturePtr& source, std::int32_t blurSize,
                        const ETEffect::RenderTexturePtr& output, std::int64_t rfi, std::int64_t nrfi,
                        float spread = 1.0f) {
        using F = ETShaderFactory;
        e.SetMatInteger(F::P_Width, source->width());
        e.SetMatInteger(F::P_Height, source->height());
        e.SetMatInteger(F::P_BlurSize, blurSize);
        ETBokehKernel::Temporaries t = ETBokehKernel::RunComponents(
            e, rank, source, e._svdTxt, e._exposure, ETBokehKernel::Passes{0, 1, 2},
            [&](ETBokehKernel::Temporaries&) { return output; }, rfi, nrfi, TapSteps(e, blurSize, *e._svdTxt, spread));
        ETBokehKernel::Release(e, t);
        e.ReleaseTemporary(source);
    }
};

// 4_4_1 and 4_4_3: the bokeh blur with a kernel file (4_4_3 is the same effect under another key).
// The layer is prepared in a gamma space at a working size that shrinks as the blur grows
// (calDownsampleRatio), blurred by the components of a ".svd" kernel (ETBokehKernel, passes 0, 1
// and 2) stretched by _Scale, turned by _Rotation and spaced _BlurSigma working pixels (at the
// working share of large blurs) apart, and mapped back into the output. Both keys draw the shader file of 4_4_1.
class ETBokehFileBlurEffect : public ETEffect {
public:
    // _Degree -> _Rotation, _Balance -> the gamma only, _BlurSigma times the preview width / 480.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // A new "_Intensity" path frees the kernel; the next render loads the file.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // See ETBokehFileBlur::DoBlitVersions1And3; passIndex is not used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    void DoRelease() override;

    // Loads the kernel file once per path into _svdTxt, with _WaveWidth and _WaveHeight.
    void CreateSVD();
    void clearSVD();
    static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& srcBytes, std::int32_t startIndex,
                                             std::int32_t length);
    float calDownsampleRatio() const;

    // The kernel texture (RGBAFloat, W x H), or nullptr.
    const std::shared_ptr<orvik::gpu::Texture2D>& KernelTexture() const { return _svdTxt; }

private:
    friend class ETBokehKernel;
    friend struct ETBokehFileBlur;

    std::shared_ptr<orvik::gpu::Texture2D> _svdTxt;
    std::string _svdFile;
    double _exposure = 0.0;
    std::int32_t blurCoreSize = 21;
};

ET_EFFECT_VARIANT(ETEffect_4_4_1_bokehBlur, ETBokehFileBlurEffect);
ET_EFFECT_VARIANT(ETEffect_4_4_3_bokehBlur, ETBokehFileBlurEffect);

}  // namespace ET
