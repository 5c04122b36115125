#pragma once
// ETEffect_4_4_7_bokehBlur: the lens blur of 4_4_5 (a picture drawn every frame as a k x k kernel
// and convolved with the whole working image in one pass, ETLensBlurShared.h) whose rotation is
// rebuilt from _Degree at every application.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_4_7_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" naming another picture than the current one frees the picture on the GPU
    // (ReleaseSVD) and keeps the new path; other keys are ignored.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // "_Degree": rotation = BuildRotateInfo(value, 0, counter-clockwise) at every application; not
    // written. Other keys are written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Balance" (gamma e), "_Scale", "_BlurSigma" and "_Quality" are kept by the effect and not
    // written; other keys are written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // k <= 0 copies _InputTex; otherwise the kernel, preparation and convolution passes
    // (ETLensBlurShared.h). passIndex is ignored. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // ReleaseSVD, then the base release; the picture path stays.
    void DoRelease() override;

    // The kernel's reference size: at the first use CalCompress() / _Quality x (min(preview width,
    // height) / 1080 x 22.5), kept for the life of the effect (recomputed while it is not above 0).
    double maxBlurSize();
    double CalCompress() const;
    // (k, k, b, b).
    orvik::Vector4 GetMaterialInfo();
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
    double _preRatio = 0.0;
    double _blurSigma = 0.6;
};

}  // namespace ET
