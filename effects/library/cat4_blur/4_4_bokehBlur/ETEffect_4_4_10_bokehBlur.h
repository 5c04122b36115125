#pragma once
// ETEffect_4_4_10_bokehBlur: the separable bokeh blur with a kernel from a picture (`_Mode` 0) or
// from a ".svd" kernel file (any other `_Mode`), finished by a light Gaussian blur (child 4_0_2).
// The layer image is prefiltered into a float working image of `_Quality` times the output's size,
// blurred by `_Rank` components of the kernel (ETBokehKernel.h), and the Gaussian child writes the
// result, which is copied into the output.
//
// Passes: 0 / 1 / 2 the horizontal, vertical and combining passes of the component loop; 3 a plain
// copy (not drawn); 4 the prefilter; 5 / 6 the kernel picture turned by `_Rotation` (R8 / colour
// target). The kernel spans `_Scale` x `_BlurSigma` x `_BlurSize` pixels of the working image over
// its `_WaveHeight` (along x) and `_WaveWidth` (along y) taps. A picture kernel is drawn turned
// already; a file kernel is turned in the loop, along axes turned by `_Rotation`.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETBokehKernel;

class ETEffect_4_4_10_bokehBlur final : public ETEffect {
public:
    ETEffect_4_4_10_bokehBlur();

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" with a text other than the current path: frees the picture and the kernel,
    // keeps the text and marks the kernel for a rebuild.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // `_Degree`: the rotation BuildRotateInfo(value, 180, counter-clockwise) is kept and written as
    // `_Rotation`, the kernel marked; `_Degree` is not written. `_Balance` is the gamma, not
    // written. `_BlurSigma` is written as value x preview width / 480 and marks the kernel.
    // `_Scale` marks the kernel when it changes and is written. Other keys are written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // `_Mode` not 0: loads the kernel file once. `_Mode` 0: rebuilds the picture kernel when it is
    // marked, copying `_InputTex` into the output when no kernel can be built. Without a kernel,
    // with a `_Rank` below 1 or a `_BlurSigma` of 0 the layer is copied too. passIndex is not
    // used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Frees the picture and the kernel, forgets the path, then the base release.
    void DoRelease() override;

    // The working scale: the material's `_Quality`.
    float calDownsampleRatio();
    // With min < 0: value / max x toMax for a positive value, value / min x toMin otherwise; else
    // value mapped linearly from [min, max] onto [toMin, toMax].
    static float mapValue(float min, float max, float value, float toMin, float toMax);
    // The file loader (ETBokehKernel::LoadSvdFile) into a counted ARGBFloat kernel texture; once:
    // nothing when a kernel is present.
    void CreateSVD();
    // The picture kernel at N = int(min(blurCoreSize, _Scale x _BlurSigma x blurCoreSize)), with
    // `_WaveWidth` = `_WaveHeight` = N; false when N is below 1 or the picture draws nothing.
    // A picture that cannot be read throws std::invalid_argument "素材读取失败".
    bool CreateSVDImage();
    // Frees the picture and the kernel texture (counted textures) and forgets them.
    void clearSVD();

    // The kernel texture (none before a kernel is loaded or built).
    const RenderTexturePtr& KernelTexture() const { return _svdTxt; }

    // The kernel's size at most, in taps, and the blur's reach in pixels at `_Scale` x
    // `_BlurSigma` = 1.
    const std::int32_t blurCoreSize;

private:
    friend class ETBokehKernel;  // draws the kernel and the component loop through this effect

    RenderTexturePtr _textMaterial;
    RenderTexturePtr _svdTxt;
    std::string _svdFile;
    bool _svdChanged = true;
    double _exposure = 0;
    orvik::Vector4 _rotate{};
    double _scale = 0;
};

}  // namespace ET
