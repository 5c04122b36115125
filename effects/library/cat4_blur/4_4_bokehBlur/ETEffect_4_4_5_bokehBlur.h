#pragma once
// ETEffect_4_4_5_bokehBlur: a lens blur whose bokeh is a picture: the picture, turned by _Degree,
// drawn every frame as a k x k kernel and convolved with the whole working image in one pass
// (ETLensBlurShared.h). k = 2 b - 1 with b = _BlurSigma x maxBlurSize x _Scale to the nearest
// integer; the working image is the layer at calCompress() of its size.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_4_5_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" naming another picture than the current one frees the picture on the GPU
    // (releaseSVD) and keeps the new path; other keys are ignored.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // "_Degree": at its first application and whenever it differs from the angle last used (w of
    // the rotation), rotation = BuildRotateInfo(value, 0, counter-clockwise); not written. Other
    // keys are written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Balance" (gamma e), "_Scale", "_BlurSigma" and "_Quality" are kept by the effect and not
    // written; other keys are written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // k <= 0 copies _InputTex; otherwise the kernel, preparation and convolution passes
    // (ETLensBlurShared.h). passIndex is ignored. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // releaseSVD, then the base release; the picture path stays.
    void DoRelease() override;

    // The kernel's reference size: at the first use calCompress() / _Quality x (min(preview width,
    // height) / 1080 x 22.5), kept for the life of the effect (recomputed while it is not above 0).
    double maxBlurSize();
    double calCompress() const;
    // (k, k, b, b).
    orvik::Vector4 getMaterialInfo();
    // Frees the picture on the GPU, if any.
    void releaseSVD();

    const orvik::Vector4& rotation() const { return _rotation; }
    const std::string& fileMaterial() const { return _fileMaterial; }

private:
    friend struct lens_blur::Access;

    double _exposure = 1.0;
    std::string _fileMaterial;
    RenderTexturePtr _textMaterial;
    orvik::Vector4 _rotation{1, 1, 1, 1};
    bool _degreeApplied = false;
    double _scalex = 0.8;
    double _quality = 0.4;
    double _preRatio = 0.0;
    double _blurSigma = 0.6;
};

}  // namespace ET
