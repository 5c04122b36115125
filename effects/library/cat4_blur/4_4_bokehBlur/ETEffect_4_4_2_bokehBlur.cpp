/*
 * Blurs the layer with a kernel read from a file, with separate spans along x and y. The setters
 * keep strength, stretch, quality and path in members and raise _svdChanged, and DoBlit turns
 * these into whole pixel spans through getMaterialInfo. It loads the kernel if marked, prefilters
 * the layer at full size, shrinks the result for the lower qualities, and runs the components
 * straight into the output. TapSteps depends on the loaded kernel's size, so it may be called only
 * after the null check on _svdTxt.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_2_bokehBlur.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehFileBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

namespace ET {

using F = ETShaderFactory;

namespace {

// "_BlurSigma" is held to ten times its slider's maximum (100) either way: the kernel's taps
// spread over the span, and a span far beyond the picture only slows every pass.
constexpr double kMaxBlurSigma = 1000.0;
// A kernel span is held to this many working pixels before it is made an integer.
constexpr double kMaxBlurSpan = 1.0e6;

// The nearest integer, ties to even, then made odd by going one down from an even value (0 stays 0).
float OddBlurSize(double v) {
    // Holding the value first keeps the integer cast in range. The fmax and fmin pair also
    // replaces a NaN with the lower bound, where a plain comparison could let it through.
    const double held = std::fmin(std::fmax(v, -kMaxBlurSpan), kMaxBlurSpan);
    const auto n = static_cast<std::int32_t>(orvik::NumberText::RoundHalfToEven(held));
    // 20 becomes 19, 18.5 rounds to 18 and becomes 17, and 7 stays. Negative values go down too:
    // -4 becomes -5. Anything that rounds to 0 stays 0, which DoBlit takes as no blur.
    return static_cast<float>(n == 0 || n % 2 != 0 ? n : n - 1);
}

}  // namespace

std::string ETEffect_4_4_2_bokehBlur::GetEffectDescription() { return "<4_4_2>[散景模糊、镜头模糊、光圈模糊]"; }

std::int32_t ETEffect_4_4_2_bokehBlur::GetVersion() { return 20220829; }

ETEffectParamList ETEffect_4_4_2_bokehBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Rank", ETParamType::Int, "3", "迭代次数", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Balance", ETParamType::Double, "3", "Gamma", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Quality", ETParamType::Int, "1", "模糊质量", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_BlurSigma", ETParamType::Double, "20", "模糊程度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::UrlData, ETBokehFileBlur::kDefaultKernelFile, "素材");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "拉伸");
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "旋转角度", CreateSliderStyle(0, 360));
    return list;
}

void ETEffect_4_4_2_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Balance) {
        _exposure = value;
    } else if (key == F::S_BlurSigma) {
        // A strength of 20 on a preview 960 wide gives 40 for both axes; the stretch factors are
        // applied later, in getMaterialInfo. The raw value is not passed to the base setter.
        _width = _height = std::clamp(value, -kMaxBlurSigma, kMaxBlurSigma) * PreviewSize().width / 480.0;
        _svdChanged = true;
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETEffect_4_4_2_bokehBlur::SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) {
    if (key == F::S_Scale) {
        // Only x and y are used; z and w of the vector have no effect here.
        _scalex = value.x;
        _scaley = value.y;
        _svdChanged = true;
    } else {
        ETEffect::SetupVector4Value(key, shaderID, value);
    }
}

void ETEffect_4_4_2_bokehBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Quality) {
        // Quality stays in this member and is not written to the material, so DoBlit reads
        // _quality, not _Quality.
        _quality = value;
    } else if (key == F::S_Degree) {
        _angle = value;
        _svdChanged = true;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

void ETEffect_4_4_2_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    // The old kernel texture stays in place for now; CreateSVD frees it when the next draw loads
    // the new path.
    if (key == "_Intensity" && value != _svdFile) {
        _svdFile = value;
        _svdChanged = true;
    }
}

orvik::Vector3 ETEffect_4_4_2_bokehBlur::getMaterialInfo() const {
    // With _width 40 and a stretch of (1, 0.5), the spans are 39 and 19. Each axis is made odd
    // after stretching, so the two need not keep the exact ratio.
    return {OddBlurSize(_width * _scalex), OddBlurSize(_height * _scaley),
            static_cast<float>(orvik::NumberText::RoundHalfToEven(static_cast<double>(_angle)))};
}

ETBokehKernel::TapSteps ETEffect_4_4_2_bokehBlur::TapSteps(const orvik::Vector3& info) const {
    // The kernel spans _BlurSize.x by _BlurSize.y working pixels, turned by _Degree clockwise.
    const float t = -GetMatFloat(F::P_Degree) * 3.14159265f / 180.0f;
    const orvik::Vector2 turn(std::cos(t), std::sin(t));
    const orvik::Vector2 h = ETBokehKernel::Turn({1.0f, 0.0f}, turn), v = ETBokehKernel::Turn({0.0f, 1.0f}, turn);
    // The taps along x lie along the texture's height and those along y along its width, so the
    // divisors are crossed. A span of 39 over 13 taps gives steps of 3 working pixels. The lower
    // bound of 1 avoids a division by zero.
    const float sh = info.x / static_cast<float>(std::max(1, _svdTxt->height()));
    const float sv = info.y / static_cast<float>(std::max(1, _svdTxt->width()));
    return {{h.x * sh, h.y * sh}, {v.x * sv, v.y * sv}};
}

double ETEffect_4_4_2_bokehBlur::getCompressRatio() const {
    // DoBlit repeats these factors inline when it shrinks the image, so a change here has to be
    // made there as well.
    if (_quality > 1) return 1.0;
    return _quality == 1 ? 0.7 : 0.5;
}

ETRenderStatus ETEffect_4_4_2_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const std::int32_t rank = GetMatInteger(F::P_Rank);
    const orvik::Vector3 info = getMaterialInfo();
    // Applying _BlurSigma and _Scale marks the kernel before every render: the file is read anew.
    if (_svdChanged) CreateSVD();
    // This test has to follow the load, because it also catches a kernel that could not be loaded.
    // A zero span on one axis alone is enough to copy the layer unblurred.
    if (rank <= 0 || info.x == 0.0f || info.y == 0.0f || !_svdTxt) {
        DoBlitByShaderID(F::P_InputTex, output);
        return ETRenderStatus::Rendered;
    }
    SetMatFloat(F::P_Exposure, static_cast<float>(_exposure));
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    constexpr auto kFloat = orvik::gpu::RenderTextureFormat::ARGBFloat;
    RenderTexturePtr source = GetTemporary(layer->width(), layer->height(), 0, kFloat);
    // The prefilter runs on the full layer before any shrinking, so it works on original pixels,
    // not on averaged ones. The float target keeps values above 1 for the later passes.
    ETEffect::DoBlit(rfi, nrfi, source, 4);
    if (_quality <= 1) {
        const double k = _quality == 1 ? 0.7 : 0.5;
        const RenderTexturePtr smaller = GetTemporary(std::max(1, static_cast<int>(k * layer->width())),
                                                      std::max(1, static_cast<int>(k * layer->height())), 0, kFloat);
        Blit(source, smaller);
        // The full-size image can go back as soon as the copy is drawn; source then names the
        // smaller one, and the release at the end covers either case.
        ReleaseTemporary(source);
        source = smaller;
    }
    // The sizes are taken from source after the shrink, so the shader gets those of the image it
    // really samples.
    SetMatInteger(F::P_Width, source->width());
    SetMatInteger(F::P_Height, source->height());
    SetMatVector(F::P_BlurSize, orvik::Vector4(info.x, info.y, 0.0f, 0.0f));
    // The callback hands over the output itself, so the combined result needs no further copy.
    ETBokehKernel::Temporaries t = ETBokehKernel::RunComponents(
        *this, rank, source, _svdTxt, _exposure, ETBokehKernel::Passes{0, 1, 2},
        [&](ETBokehKernel::Temporaries&) { return output; }, rfi, nrfi, TapSteps(info));
    ETBokehKernel::Release(*this, t);
    ReleaseTemporary(source);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_4_2_bokehBlur::DoRelease() {
    clearSVD();
    _svdFile.clear();
    ETEffect::DoRelease();
}

void ETEffect_4_4_2_bokehBlur::CreateSVD() {
    // The old texture is released before its pointer is overwritten. If the loader returns none,
    // _svdTxt is null and DoBlit falls back to copying the layer.
    if (_svdTxt) clearSVD();
    _svdTxt = ETBokehKernel::LoadSvdFile(*this, _svdFile);
}

void ETEffect_4_4_2_bokehBlur::clearSVD() {
    if (_svdTxt) COMTextureHelper::ReleaseTexture2D(_svdTxt);
    _svdTxt = nullptr;
}

std::vector<std::uint8_t> ETEffect_4_4_2_bokehBlur::SubByte(const std::vector<std::uint8_t>& srcBytes,
                                                            std::int32_t startIndex, std::int32_t length) {
    return ETBokehKernel::SubByte(srcBytes, startIndex, length);
}

ET_REGISTER_EFFECT(ETEffect_4_4_2_bokehBlur);

}  // namespace ET
