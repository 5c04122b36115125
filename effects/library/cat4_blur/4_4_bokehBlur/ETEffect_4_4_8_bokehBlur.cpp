/*
 * Holds the settings of a lens blur sized by integer parameters and lets
 * lens_blur::Access::RenderEight draw it from the effect's own fields. Some settings live only in
 * the effect, while others are stored and also forwarded to the base class, so the setters differ
 * in whether they return early. Nothing derived is cached: the kernel extents and the working
 * scale are computed from the current fields whenever they are asked for.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_8_bokehBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

std::string ETEffect_4_4_8_bokehBlur::GetEffectDescription() { return "<4_4_8>[镜头模糊][变化连续性]"; }

std::int32_t ETEffect_4_4_8_bokehBlur::GetVersion() { return 20230807; }

ETEffectParamList ETEffect_4_4_8_bokehBlur::GetParameters() { return lens_blur::ParametersEightNine(5, 0, 5); }

void ETEffect_4_4_8_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    if (key != "_Intensity" || value == _fileMaterial) return;
    // The old picture is freed before the path changes, so the two cannot get out of step.
    ReleaseSVD();
    _fileMaterial = value;
}

void ETEffect_4_4_8_bokehBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Degree") {
        // The angle is consumed here and does not reach the base class; only the resulting
        // rotation is kept.
        _rotation = ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 180, true);
        return;
    }
    // These two are copied into fields for GetMaterialInfo and then fall through to the base call,
    // so both places hold the same value.
    if (key == "_BlurSize") _blurSize = value;
    else if (key == "_BlurSigma") _blurSigma = value;
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_4_8_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Quality") {
        _quality = value;
        // _Quality and _Radius stop at the effect, unlike _Balance and _Scale below, which go on
        // to the base class as well.
        return;
    }
    if (key == "_Radius") {
        _radius = value;
        return;
    }
    if (key == "_Balance") _exposure = value;
    else if (key == "_Scale") _scalex = value;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// A change of quality or preview size takes effect at the next call.
double ETEffect_4_4_8_bokehBlur::CalCompress() const { return lens_blur::CalCompress(_quality, PreviewSize()); }

orvik::Vector4 ETEffect_4_4_8_bokehBlur::GetMaterialInfo() const {
    return lens_blur::MaterialInfoEightNine(_blurSize, _blurSigma);
}

void ETEffect_4_4_8_bokehBlur::ReleaseSVD() { lens_blur::ReleasePicture(_textMaterial); }

ETRenderStatus ETEffect_4_4_8_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return lens_blur::Access::RenderEight(*this, rfi, nrfi, output, ext);
}

void ETEffect_4_4_8_bokehBlur::DoRelease() {
    // The effect's own picture goes before the base release; _fileMaterial is left as it is.
    ReleaseSVD();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_4_4_8_bokehBlur);

}  // namespace ET
