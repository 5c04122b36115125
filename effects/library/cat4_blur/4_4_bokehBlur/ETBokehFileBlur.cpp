/*
 * Builds the parameter lists of the file-kernel bokeh blurs and ties the effect class to the
 * templates of ETBokehFileBlur. The members hand over *this, so the templates work on the object's
 * own _svdTxt, _svdFile and _exposure. Setters leave material values and a kernel path behind; the
 * next render loads the kernel if it is absent, prepares the layer at a reduced size and runs the
 * components.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehFileBlur.h"

namespace ET {

namespace {

void AddHighlightRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", ETEffect::CreateSliderStyle(0, 1));
}

void AddKernelRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::UrlData, ETBokehFileBlur::kDefaultKernelFile, "素材");
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "拉伸");
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "0", "旋转角度", ETEffect::CreateSliderStyle(0, 360));
}

}  // namespace

ETEffectParamList ETBokehFileBlur::ParametersOfVersions1And3() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The value lands in _exposure, and the last combining pass takes 1 / _exposure, so the range
    // must stay clear of 0.
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Double, "3", "Gamma", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Double, "0.5", "模糊程度", ETEffect::CreateSliderStyle(0, 1));
    AddHighlightRows(list);
    AddKernelRows(list);
    ETEffect::AddParamDesc(list, "_Rank", ETParamType::Int, "3", "迭代次数", ETEffect::CreateSliderStyle(1, 8));
    ETEffect::AddParamDesc(list, "_Quality", ETParamType::Double, "0.8", "模糊质量", ETEffect::CreateSliderStyle(0.1, 1));
    return list;
}

ETEffectParamList ETBokehFileBlur::ParametersOfVersion4() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Rank", ETParamType::Int, "3", "迭代次数", ETEffect::CreateSliderStyle(1, 8));
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Double, "3", "Gamma", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Quality", ETParamType::Double, "0.5", "模糊质量", ETEffect::CreateSliderStyle(0.1, 1));
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Double, "0.5", "模糊程度", ETEffect::CreateSliderStyle(0, 1));
    AddHighlightRows(list);
    AddKernelRows(list);
    return list;
}

// For 90, t is about -1.5708 and the result about (0, -1, 90, 0). A value of 0 or below gives the
// pair (0, 0), which ETBokehKernel::Turn takes as no rotation.
orvik::Vector4 ETBokehFileBlur::RotationOfDegree(double value) {
    const auto t = static_cast<float>(value * -3.1415926 / 180.0);
    const auto v = static_cast<float>(value);
    if (value > 0) return {std::cos(t), std::sin(t), v, 0.0f};
    return {0.0f, 0.0f, v, 0.0f};
}

// The template writes numbers through the qualified ETEffect::SetupDoubleValue, which bypasses
// this override and so cannot recurse. A _BlurSigma of 0.5 at preview width 960 is stored as 1.
void ETBokehFileBlurEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETBokehFileBlur::SetupDouble(*this, key, shaderID, value);
}

// Keys other than "_Intensity" are dropped here, not passed to the base setter; an unchanged path
// keeps the loaded kernel.
void ETBokehFileBlurEffect::SetupUrlDataValue(const std::string& key, const std::string& value) {
    ETBokehFileBlur::SetupUrlData(*this, key, value);
}

ETRenderStatus ETBokehFileBlurEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    return ETBokehFileBlur::DoBlitVersions1And3(*this, rfi, nrfi, output);
}

void ETBokehFileBlurEffect::DoRelease() { ETBokehFileBlur::Release(*this); }

void ETBokehFileBlurEffect::CreateSVD() { ETBokehFileBlur::CreateSVD(*this); }

void ETBokehFileBlurEffect::clearSVD() { ETBokehFileBlur::ClearSVD(*this); }

std::vector<std::uint8_t> ETBokehFileBlurEffect::SubByte(const std::vector<std::uint8_t>& srcBytes,
                                                          std::int32_t startIndex, std::int32_t length) {
    return ETBokehKernel::SubByte(srcBytes, startIndex, length);
}

// With _Quality 0.8, _BlurSigma 0.3 and _Scale (1, 1), the share is 0.7 and the ratio 0.56, so an
// output 1920 wide is worked at 1075 pixels.
float ETBokehFileBlurEffect::calDownsampleRatio() const { return ETBokehFileBlur::CalDownsampleRatio(*this); }

ET_EFFECT_VARIANT_DEFINE(ETEffect_4_4_1_bokehBlur, "<4_4_1>[散景模糊]", 20220615,
                         ETBokehFileBlur::ParametersOfVersions1And3());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_4_3_bokehBlur, "<4_4_3>[散景模糊]", 20220615,
                         ETBokehFileBlur::ParametersOfVersions1And3());
ET_EFFECT_SHADER_VARIANT(ETEffect_4_4_3_bokehBlur, "ETEffect_4_4_1_bokehBlur");

}  // namespace ET
