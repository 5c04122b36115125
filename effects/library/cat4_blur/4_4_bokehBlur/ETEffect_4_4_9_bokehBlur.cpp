/*
 * Draws a lens blur with a single pass of the effect's own shader, straight into the output. The
 * setters keep the values that the size helpers need and hand most of them on to the base, whose
 * material that pass reads, so a value must be set before the render that is to show it. The
 * picture path and the picture pointer are held together: a new path drops the texture first.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_9_bokehBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"

namespace ET {

std::string ETEffect_4_4_9_bokehBlur::GetEffectDescription() { return "<4_4_9>[镜头模糊][单次圆盘采样]"; }

std::int32_t ETEffect_4_4_9_bokehBlur::GetVersion() { return 20230807; }

ETEffectParamList ETEffect_4_4_9_bokehBlur::GetParameters() { return lens_blur::ParametersEightNine(10, 1, 500); }

void ETEffect_4_4_9_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    // Setting the same path again returns here, so a repeated parameter update does not free the
    // picture.
    if (key != "_Intensity" || value == _fileMaterial) return;
    ReleaseSVD();
    _fileMaterial = value;
}

void ETEffect_4_4_9_bokehBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Degree") {
        _rotation = ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 180, true);
        // Returning here keeps the angle out of the material: it lives on only in _rotation.
        return;
    }
    if (key == "_BlurSize") _blurSize = value;
    else if (key == "_BlurSigma") _blurSigma = value;
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_4_9_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Quality") {
        _quality = value;
        return;
    }
    if (key == "_Balance") _exposure = value;
    else if (key == "_Scale") _scalex = value;
    else if (key == "_Radius") _radius = value;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

double ETEffect_4_4_9_bokehBlur::CalCompress() const { return lens_blur::CalCompress(_quality, PreviewSize()); }

orvik::Vector4 ETEffect_4_4_9_bokehBlur::GetMaterialInfo() const {
    return lens_blur::MaterialInfoEightNine(_blurSize, _blurSigma);
}

void ETEffect_4_4_9_bokehBlur::ReleaseSVD() { lens_blur::ReleasePicture(_textMaterial); }

ETRenderStatus ETEffect_4_4_9_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass number is fixed at 5, whatever the caller asks for.
    ETEffect::DoBlit(rfi, nrfi, output, 5, ext);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_4_9_bokehBlur::DoRelease() {
    ReleaseSVD();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_4_4_9_bokehBlur);

}  // namespace ET
