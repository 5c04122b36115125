/*
 * Keeps the parameters of a picture-based lens blur and leaves the drawing to the shared lens_blur
 * code. The setters store gamma, stretch, blur amount, quality, path and rotation in fields, which
 * the shared code can reach through its friend Access. At each render DoBlit derives the kernel
 * extents and the working scale from those fields and passes both on. The reference size behind
 * the extents is fixed at its first positive value, whereas the working scale is computed anew.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_7_bokehBlur.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

std::string ETEffect_4_4_7_bokehBlur::GetEffectDescription() { return "<4_4_7>[镜头模糊][PNG]"; }

std::int32_t ETEffect_4_4_7_bokehBlur::GetVersion() { return 20230807; }

ETEffectParamList ETEffect_4_4_7_bokehBlur::GetParameters() { return lens_blur::ParametersFiveSeven(); }

void ETEffect_4_4_7_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    // An unchanged path keeps the picture already on the GPU; a new one frees it first, so that
    // the old picture is not drawn under the new path.
    if (key != "_Intensity" || value == _fileMaterial) return;
    ReleaseSVD();
    _fileMaterial = value;
}

void ETEffect_4_4_7_bokehBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Degree") {
        // There is no comparison with the previous angle, so the rotation always matches the last
        // value applied.
        _rotation = ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 0, false);
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_4_7_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Balance") _exposure = value;
    else if (key == "_Scale") _scalex = value;
    else if (key == "_BlurSigma") _blurSigma = value;
    else if (key == "_Quality") _quality = value;
    else ETEffect::SetupDoubleValue(key, shaderID, value);
}

double ETEffect_4_4_7_bokehBlur::CalCompress() const { return lens_blur::CalCompress(_quality, PreviewSize()); }

double ETEffect_4_4_7_bokehBlur::maxBlurSize() {
    // The quality and preview size of the first successful call stay built into this value. A
    // later _Quality still changes CalCompress, but no longer the reference size.
    if (_preRatio > 0) return _preRatio;
    const ETSizeEntity preview = PreviewSize();
    // The last factor is 22.5 for a shorter preview side of 1080 and 15 for one of 720; it is then
    // scaled by the ratio of the working scale to the quality.
    _preRatio = CalCompress() / _quality *
                (static_cast<double>(std::min(preview.width, preview.height)) / 1080.0 * 22.5);
    return _preRatio;
}

orvik::Vector4 ETEffect_4_4_7_bokehBlur::GetMaterialInfo() {
    return lens_blur::MaterialInfoFiveSeven(_blurSigma, maxBlurSize(), _scalex);
}

void ETEffect_4_4_7_bokehBlur::ReleaseSVD() { lens_blur::ReleasePicture(_textMaterial); }

ETRenderStatus ETEffect_4_4_7_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // This call also fixes _preRatio on the first render, so the parameters should be applied
    // before it.
    const orvik::Vector4 info = GetMaterialInfo();
    return lens_blur::Access::RenderFiveSeven(*this, info, CalCompress(), rfi, nrfi, output, ext);
}

void ETEffect_4_4_7_bokehBlur::DoRelease() {
    // Only the picture is dropped here; the path, the slider values and _preRatio stay in the
    // effect.
    ReleaseSVD();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_4_4_7_bokehBlur);
// The passes of 4_4_5.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_4_7_bokehBlur, "ETEffect_4_4_5_bokehBlur");

}  // namespace ET
