#pragma once
// ETEffect_4_4_9_bokehBlur: a lens blur in one pass of its own shader, at the output's size: a
// round bokeh gathered on a lattice of taps inside a disc (lens_blur.glsl), with the gamma,
// highlight and enhancement values of the other lens blurs. Its picture parameter is kept but
// never loaded.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_4_9_bokehBlur final : public ETEffect {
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
    // "_Balance" and "_Scale" are kept and written, "_Quality" only kept, "_Radius" kept and
    // written; other keys are written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 5 into the output with the material as the setters left it (the pass copies _InputTex
    // when _BlurSigma or _BlurSize is below 1). passIndex is ignored. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // ReleaseSVD, then the base release; the picture path stays.
    void DoRelease() override;

    // As in 4_4_8; the render uses neither.
    double CalCompress() const;
    orvik::Vector4 GetMaterialInfo() const;
    // Frees the picture on the GPU, if any.
    void ReleaseSVD();

    const orvik::Vector4& rotation() const { return _rotation; }
    const std::string& fileMaterial() const { return _fileMaterial; }

private:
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
