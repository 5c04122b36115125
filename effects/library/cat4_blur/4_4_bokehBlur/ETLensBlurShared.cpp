/*
 * Turns the user's values into the numbers a lens blur render works with, and looks after the
 * kernel picture. A material info function gives the kernel side k, CalCompress gives the working
 * ratio c, and from these PlanFiveSeven or WorkingSize derives the size of the working image. The
 * picture hangs on a pointer that the effect owns: LoadPicture fills it once and ReleasePicture
 * empties it. The two schema functions list the parameters in the order in which they are added.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>
#include <vector>

namespace ET::lens_blur {

namespace {

std::shared_ptr<ETEffectParamStyle> LensModeList() {
    return ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"增强", "1"}});
}

}  // namespace

ETEffectParamList ParametersFiveSeven() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Double, "1", "Gamma", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Quality", ETParamType::Double, "0.4", "模糊质量", ETEffect::CreateSliderStyle(0.1, 1));
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Double, "0.6", "模糊程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::UrlData, "ET_Bokeh_12.png", "素材");
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0.8", "拉伸", ETEffect::CreateSliderStyle(0.1, 5));
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Int, "0", "旋转角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "效果增强", LensModeList());
    return list;
}

ETEffectParamList ParametersEightNine(double stepMax, double radiusMin, double radiusMax) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Double, "1", "Gamma", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Quality", ETParamType::Double, "0.4", "模糊质量", ETEffect::CreateSliderStyle(0.1, 1));
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Int, "5", "模糊程度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Int, "50", "模糊程度", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::UrlData, "ET_BCCLensBlur_aixin.png", "素材");
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0.8", "拉伸", ETEffect::CreateSliderStyle(0.1, 5));
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Int, "0", "旋转角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "效果增强", LensModeList());
    ETEffect::AddParamDesc(list, "_StepSize", ETParamType::Int, "2", "步长", ETEffect::CreateSliderStyle(1, stepMax));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "1", "均值",
                           ETEffect::CreateSliderStyle(radiusMin, radiusMax));
    return list;
}

double CalCompress(double quality, const ETSizeEntity& preview) {
    const float r = static_cast<float>(std::min(preview.width, preview.height)) / 1080.0f;
    // Small previews work at a higher ratio. With quality 0.4 and a shorter side of 540, r is 0.5
    // and c = 0.4 + 0.6 x 0.5 = 0.7; from 1080 upwards c stays 0.4.
    const double c = r < 1.0f ? quality + (1.0 - quality) * (1.0 - static_cast<double>(r)) : quality;
    return std::min(c, 1.0);
}

orvik::Vector2Int WorkingSize(const orvik::gpu::Texture& input, const orvik::gpu::Texture& output, double c) {
    // The widening comes before the product, so that large textures cannot overflow int.
    const long long outputPixels = static_cast<long long>(output.width()) * output.height();
    const long long inputPixels = static_cast<long long>(input.width()) * input.height();
    const orvik::gpu::Texture& reference = outputPixels < inputPixels ? output : input;
    return {static_cast<int>(std::ceil(c * reference.width())), static_cast<int>(std::ceil(c * reference.height()))};
}

ConvolutionPlan PlanFiveSeven(std::int32_t k, double c, const orvik::gpu::Texture& input,
                              const orvik::gpu::Texture& output) {
    if (k <= kMaxKernelSide) return {k, WorkingSize(input, output, c)};
    // With k = 223 and c = 0.4 the ratio becomes 0.4 x 43 / 223 = 0.0771, so a reference 1920 wide
    // is worked at 149. The product is a double from the left on, so no integer division cuts it
    // to zero.
    return {kMaxKernelSide, WorkingSize(input, output, c * kMaxKernelSide / k)};
}

void LoadPicture(const std::string& path, ETEffect::RenderTexturePtr& picture) {
    // A loaded picture is kept even if the path differs, so whoever changes the path must call
    // ReleasePicture first.
    if (picture) return;
    COMTextureHelper::Texture2DPtr decoded = COMTextureHelper::LoadTexture2D(path);
    if (!decoded) throw std::invalid_argument(kPictureUnreadable);
    picture = COMTextureHelper::NewRenderTexture(decoded->width(), decoded->height(), 0,
                                                 orvik::gpu::RenderTextureFormat::ARGB32, 1, false);
    COMTextureHelper::Blit(decoded, picture);
    // The decoded texture is needed only for the copy; the render texture is what stays.
    COMTextureHelper::ReleaseTexture2D(decoded);
}

void ReleasePicture(ETEffect::RenderTexturePtr& picture) {
    if (!picture) return;
    COMTextureHelper::FreeRenderTexture(picture);
    picture.reset();
}

orvik::Vector4 MaterialInfoFiveSeven(double blurSigma, double maxBlurSize, double scale) {
    // Halves go to the even neighbour whatever rounding mode the thread was left in.
    const int saved = std::fegetround();
    // nearbyint follows the thread's rounding mode, so it is set for this one call and put back
    // after. A product of 2.5 gives b = 2 and k = 3; a product of 0 gives k = -1, which
    // RenderFiveSeven treats as no blur.
    std::fesetround(FE_TONEAREST);
    const double b = std::nearbyint(blurSigma * maxBlurSize * scale);
    std::fesetround(saved);
    const float k = static_cast<float>(2.0 * b - 1.0);
    return {k, k, static_cast<float>(b), static_cast<float>(b)};
}

orvik::Vector4 MaterialInfoEightNine(std::int32_t blurSize, std::int32_t blurSigma) {
    if (blurSize < 1 || blurSigma < 1) return {0, 0, 0, 0};
    // The division is done in float because an integer one would drop the fraction before ceil
    // sees it: 50 / 7 = 7.14 gives b = 8 and k = 17, while 50 / 5 gives b = 10 and k = 21.
    const float b = std::ceil(static_cast<float>(blurSize) / static_cast<float>(blurSigma));
    const float k = 2.0f * b + 1.0f;
    return {k, k, b, 0};
}

}  // namespace ET::lens_blur
