#pragma once
// ETEffect_4_4_8_bokehBlur: a lens blur whose bokeh is a picture, made continuous in its size: the
// working image is evened out by the mean blur child 4_9_0, and the k x k kernel (k = 2 b + 1,
// b = ceil(_BlurSize / _BlurSigma)) is spread over the image so that its reach follows _BlurSize
// smoothly (ETLensBlurShared.h, lens_blur.glsl).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_4_8_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" naming another picture than the current one frees the picture on the GPU
    // (ReleaseSVD) and keeps the new path; other keys are ignored.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // "_Degree": rotation = BuildRotateInfo(value, 180, clockwise), not written; "_BlurSize" and
    // "_BlurSigma" are kept and written; other keys are written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Balance" (gamma e) and "_Scale" are kept and written, "_Quality" and "_Radius" (the mean
    // blur's radius) only kept; other keys are written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // k <= 0 (also _BlurSigma 0) copies _InputTex; otherwise the kernel, mean blur, preparation and
    // convolution (ETLensBlurShared.h). passIndex is ignored. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // ReleaseSVD, then the base release; the picture path stays.
    void DoRelease() override;

    double CalCompress() const;
    // (k, k, b, 0); (0, 0, 0, 0) when _BlurSize < 1 or _BlurSigma < 1.
    orvik::Vector4 GetMaterialInfo() const;
    // Frees the picture on the GPU, if any.
    void ReleaseSVD();

    const orvik::Vector4& rotation() const { return _rotation; }
    const std::string& fileMaterial() const { return _fileMaterial; }

private:
    friend struct lens_blur::Access;

    double _exposure = 1.0;
    std::string _fileMaterial;
    RenderTexturePtr _textMaterial;
    orvik::Vector4 _rotation{1, 1, 1, 1};
    double _scalex = 0.8;
    double _quality = 0.4;
    std::int32_t _blurSigma = 5;
    std::int32_t _blurSize = 50;
    double _radius = 1.0;
};

}  // namespace ET
