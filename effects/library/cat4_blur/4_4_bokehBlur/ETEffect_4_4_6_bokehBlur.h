#pragma once
// ETEffect_4_4_6_bokehBlur: the separable bokeh blur whose kernel is a picture (ETBokehKernel.h).
// The picture `_Intensity`, turned by `_Degree`, is drawn at size x size, read back and decomposed
// on the CPU; the layer image is prefiltered into a float working image, blurred by `_Rank`
// components and copied into the output. The kernel size follows the preview size
// (maxBlurSize), `_BlurSigma` and `_Scale`; with `_ModeA` 1 small kernels run at a lower working
// resolution.
//
// Passes: 0 / 1 the turned picture (R8 / colour target), 2 the prefilter, 3 / 4 / 5 the
// horizontal, vertical and combining passes of the component loop; the kernel spans
// `_BlurSize`.zw in uv of the working image over `_BlurSize`.xy taps.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETBokehKernel;

class ETEffect_4_4_6_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" with a text other than the current picture path: frees the picture and the
    // kernel, keeps the text and marks the kernel for a rebuild. Other keys are ignored.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // `_Degree`, at its first application and whenever it changes: the kernel rotation becomes
    // BuildRotateInfo(value + 90, 0, clockwise) and the kernel is marked. `_ModeA`: the lower
    // working resolution is on for 1. Neither is written; other keys are.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // `_Balance` is the gamma; `_Scale` and `_BlurSigma` are kept and mark the kernel when they
    // change; `_Quality` is the working scale. None of them is written; other keys are.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Copies `_InputTex` into the output when the kernel size is not above 1, `_Rank` is below 1,
    // or no kernel can be built (an all-black picture); otherwise the blur (see the header).
    // passIndex is not used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Frees the picture and the kernel, then the base release.
    void DoRelease() override;

    // min(preview width, preview height) / 480 x 15, computed at the first use and then kept.
    double maxBlurSize();
    // (size, size, z of the kernel rotation, 0) with size = int(_BlurSigma x maxBlurSize x _Scale).
    orvik::Vector4 getMaterialInfo();
    // Frees the picture and the kernel texture (counted textures) and forgets them.
    void releaseSVD();
    // Builds the kernel texture from the picture at the current kernel size; false when the size
    // is below 1 or the picture draws nothing (the mark stays, so the next render tries again).
    // A picture that cannot be read throws std::invalid_argument "素材读取失败".
    bool CreateSVD();

    // The kernel texture (none before a successful build).
    const RenderTexturePtr& KernelTexture() const { return _textSVD; }

private:
    friend class ETBokehKernel;  // draws the kernel and the component loop through this effect

    int KernelSize();

    double _exposure = 0;
    std::string _fileMaterial;
    RenderTexturePtr _textMaterial;
    RenderTexturePtr _textSVD;
    orvik::Vector4 _rotation{1, 1, 1, 1};
    double _scalex = 0;
    double _quality = 0;
    double _blurSigma = 0;
    double _preRatio = 0;
    bool _svdChanged = true;
    bool _compress = true;
    bool _degreeApplied = false;
    std::int32_t _degree = 0;
};

}  // namespace ET
