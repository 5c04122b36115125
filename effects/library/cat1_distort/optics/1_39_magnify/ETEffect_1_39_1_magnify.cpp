/*
 * Composes a magnifier lens over a blurred, faded copy of the same picture. DoBlit builds the
 * background first, then the mask, then the lens content, and hands lens and background to a blend
 * child that writes the output. One blur type serves both the background and the mask edge, but
 * each blur child expects its strength on its own scale, so the same parameter is converted
 * differently in each branch. Temporaries are reused and released as soon as their content has
 * been read, which ties the steps to their present order.
 */
#include "effects/library/cat1_distort/optics/1_39_magnify/ETEffect_1_39_1_magnify.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_39_1_magnify::GetEffectDescription() { return "<1_39_1>[放大镜]"; }

std::int32_t ETEffect_1_39_1_magnify::GetVersion() { return 20210410; }

ETEffectParamList ETEffect_1_39_1_magnify::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.18", "半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "1.5", "放大百分比", CreateSliderStyle(1, 5));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.6", "扭曲强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心");
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.075", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "50", "模糊程度", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // The stored value is the number in the second string, not the position in the list, and
    // DoBlit passes it unchanged to the blend child as its mode; 22, for example, selects the
    // screen blend.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"正常", "0"},  {"变暗", "10"},  {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
                     {"变亮", "21"}, {"滤色", "22"},  {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"},
                     {"柔光", "31"}, {"强光", "32"},  {"亮光", "34"},     {"线性光", "33"},   {"点光", "35"},
                     {"强混合", "36"}, {"差值", "40"}, {"排除", "42"},     {"相减", "43"}}));
    // DoBlit tests for 1 and 2 only, so 0 and any number outside this list take the Gaussian
    // branch.
    AddParamDesc(list, "_Top", ETParamType::Int, "1", "模糊类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"高斯模糊", "0"}, {"双重模糊", "1"}, {"快速高斯模糊", "2"}}));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::EtEffect_0_0_0() { return GetOrCreateCacheEffect("0_0_0", "0_0_0"); }
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::EtEffect_2_999_0() {
    return GetOrCreateCacheEffect("2_999_0", "2_999_0");
}
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::EtEffect_2_6_0() { return GetOrCreateCacheEffect("2_6_0", "2_6_0"); }
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::ETEffect_1_11_2() {
    return GetOrCreateCacheEffect("1_11_2", "1_11_2");
}
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::ETEffect_1_1_4() { return GetOrCreateCacheEffect("1_1_4", "1_1_4"); }
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::ETEffect_4_0_3() { return GetOrCreateCacheEffect("4_0_3", "4_0_3"); }
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::ETEffect_4_0_7() { return GetOrCreateCacheEffect("4_0_7", "4_0_7"); }
std::shared_ptr<ETEffect> ETEffect_1_39_1_magnify::ETEffect_4_6_2() { return GetOrCreateCacheEffect("4_6_2", "4_6_2"); }

// Turns one strength into a pair that grows together: weak blurs use fewer iterations, stronger
// ones keep 4 and grow in size alone. x must not be negative, because the square root below would
// then have no real value.
ETEffect_1_39_1_magnify::SmoothBlur ETEffect_1_39_1_magnify::SmoothBlurSettings(double x) {
    // At x = 0.25 this is 5.265625 x 0.25 = 1.3164, which is not below 1 and is returned as it
    // stands with 4 iterations. The branch below serves x up to about 0.19.
    double b = (x + 5.0 + x * x * x) * x;
    std::int32_t iterations = 4;
    if (b < 1.0) {
        // Since b is below 1, m is a whole number from 1 to 4. The lower bound matters at x = 0,
        // where ceil gives 0 and the logarithm below would be infinite.
        const double m = std::max(std::ceil(4.0 * b), 1.0);
        double d = 1.0;
        double e = 0.0;
        if (m < 4.0) {
            const double e0 = (m - 1.0) * 0.25;
            // The divisor is m / 4 - (m - 1) / 4, which is 0.25 for each m, so it cannot become
            // zero. For x = 0.075, b is 0.3807 and m is 2, giving e0 = 0.25, d = 4.386 and e =
            // -0.847.
            d = (0.5 * std::log(m) + 1.0 - e0) / (0.25 * m - e0);
            e = e0 * (1.0 - d);
        }
        iterations = static_cast<std::int32_t>(m);
        // The raw b is replaced only here, after m has been derived from it. Continuing x = 0.075:
        // -0.847 + 0.617 x 4.386 = 1.8597. With m = 4, d and e keep 1 and 0, and the size is
        // simply the square root of b.
        b = e + std::sqrt(b) * d;
    }
    return {iterations, b};
}

void ETEffect_1_39_1_magnify::renderSmoothBlur(std::int32_t isBg, const TexturePtr& input,
                                               const RenderTexturePtr& output) {
    // Both sources end up on the 0 to 1 scale that SmoothBlurSettings takes: strength 50 becomes
    // 0.25, while the feather already lies there.
    const float v = isBg == 1 ? GetMatFloat(F::P_Strength) / 200.0f : GetMatFloat(F::P_Feather);
    const SmoothBlur s = SmoothBlurSettings(static_cast<double>(v));
    const std::shared_ptr<ETEffect> kawase = ETEffect_4_6_2();
    kawase->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    kawase->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, s.blurSize);
    kawase->SetupIntegerValue(F::S_Iterations, F::P_Iterations, s.iterations);
    kawase->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    kawase->DoBlit(-1, -1, output, 0);
}

ETRenderStatus ETEffect_1_39_1_magnify::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Fetched before anything is bound, because the material's input is replaced by the bulged
    // picture further down.
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(in != nullptr, [] { return std::string("<1_39_1> 放大镜：参数未找到：_InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_39_1> 放大镜：没有输出纹理"); });
    const orvik::Vector4 center = GetMatVector(F::P_Center);
    const float radius = GetMatFloat(F::P_Radius);
    const float range = GetMatFloat(F::P_Range);
    const float intensity = GetMatFloat(F::P_Intensity);
    const float feather = GetMatFloat(F::P_Feather);
    const float strength = GetMatFloat(F::P_Strength);
    const float opacity = GetMatFloat(F::P_Opacity);
    const std::int32_t blend = GetMatInteger(F::P_BlendMode);

    // The products are formed in 64 bits, as a pixel count may exceed 32. Areas are compared, not
    // sides: a 40 x 30 input with a 30 x 40 output is a tie and keeps the input's size.
    const bool outputSmaller = static_cast<std::int64_t>(output->width()) * output->height() <
                               static_cast<std::int64_t>(in->width()) * in->height();
    const std::int32_t gw = outputSmaller ? output->width() : in->width();
    const std::int32_t gh = outputSmaller ? output->height() : in->height();
    // Strength 50 gives 0.25 / -3 + 1 = 0.9167, then s = 0.9583, so a side of 1000 becomes 958
    // after truncation. The slider's maximum of 200 gives 5/6.
    const float s = ((strength / 200.0f) / -3.0f + 1.0f) * 0.5f + 0.5f;
    const std::int32_t bw = static_cast<std::int32_t>(s * static_cast<float>(gw));
    const std::int32_t bh = static_cast<std::int32_t>(s * static_cast<float>(gh));

    // The background: the input copied small, blurred, faded.
    const RenderTexturePtr b1 = GetTemporary(bw, bh);
    const std::shared_ptr<ETEffect> copy = EtEffect_0_0_0();
    copy->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
    copy->DoBlit(rfi, nrfi, b1, 0, ext);

    const std::int32_t blurType = GetMatInteger(F::P_Top);
    const RenderTexturePtr b2 = GetTemporary(bw, bh);
    if (blurType == 1) {
        renderSmoothBlur(1, b1, b2);
    } else if (blurType == 2) {
        const std::shared_ptr<ETEffect> fast = ETEffect_4_0_7();
        fast->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b1, "");
        fast->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        // This child takes a fraction where the Gaussian branch below takes the slider value
        // itself: strength 50 is 0.25 here and 50 there.
        fast->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(strength / 200.0f));
        fast->SetupDoubleValue(F::S_Radius, F::P_Radius, 1.0);
        fast->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
        fast->DoBlit(rfi, nrfi, b2, 0, ext);
    } else {
        const std::shared_ptr<ETEffect> gauss = ETEffect_4_0_3();
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b1, "");
        gauss->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        gauss->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(strength));
        gauss->DoBlit(rfi, nrfi, b2, 0, ext);
    }
    ReleaseTemporary(b1);

    const RenderTexturePtr b3 = GetTemporary(bw, bh);
    const std::shared_ptr<ETEffect> fade = EtEffect_2_6_0();
    fade->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b2, "");
    fade->SetupDoubleValue(F::S_Opacity, F::P_Opacity, static_cast<double>(opacity));
    // The fade must be drawn before the mask pass, which overwrites b2; from here on the
    // background lives in b3.
    fade->DoBlit(rfi, nrfi, b3, 0, ext);

    // The lens mask at the small size, feathered.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
    // The ratio uses the working size, not the truncated small one: 540 / 960 is 0.5625, whereas
    // 517 / 920 would be 0.5620 and distort the lens slightly.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(gw) / static_cast<double>(gh));
    ETEffect::DoBlit(rfi, nrfi, b2, 0, ext);

    const RenderTexturePtr mf = GetTemporary(bw, bh);
    if (blurType == 1) {
        // The 0 makes the helper read the feather instead of the strength.
        renderSmoothBlur(0, b2, mf);
    } else if (blurType == 2) {
        const std::shared_ptr<ETEffect> fast = ETEffect_4_0_7();
        fast->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b2, "");
        fast->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        fast->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(feather));
        fast->SetupDoubleValue(F::S_Radius, F::P_Radius, 1.0);
        fast->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
        fast->DoBlit(rfi, nrfi, mf, 0, ext);
    } else {
        const std::shared_ptr<ETEffect> gauss = ETEffect_4_0_3();
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b2, "");
        gauss->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        // The Gaussian scale again runs to 200, so feather 0.075 becomes 15, while the fast branch
        // above passes 0.075 unscaled.
        gauss->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(feather * 200.0f));
        gauss->DoBlit(rfi, nrfi, mf, 0, ext);
    }
    ReleaseTemporary(b2);

    // The lens: enlarged, bulged, cut out.
    const RenderTexturePtr z = GetTemporary(gw, gh);
    const std::shared_ptr<ETEffect> transform = ETEffect_1_1_4();
    // The lens starts from the original input rather than the reduced copy, so its content does
    // not suffer from the background's shrinking or blur.
    transform->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
    // The lens centre is in texture coordinates (y up), the transform's anchor in canvas fractions
    // from the top-left corner (y down): the same point, so the picture is enlarged about the lens.
    transform->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(center.x, 1.0f - center.y, center.z, center.w));
    transform->SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4(range, range, 1.0f, 1.0f));
    transform->DoBlit(rfi, nrfi, z, 0, ext);

    const RenderTexturePtr zb = GetTemporary(gw, gh);
    const std::shared_ptr<ETEffect> bulge = ETEffect_1_11_2();
    bulge->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, z, "");
    // The bulge takes the centre with y up, so unlike the transform's anchor it is passed without
    // flipping.
    bulge->SetupVector4Value(F::S_Center, F::P_Center, center);
    bulge->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(intensity) * 0.04);
    bulge->SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(radius));
    bulge->SetupDoubleValue(F::S_ConeRadius, F::P_ConeRadius, 5.0);
    bulge->DoBlit(rfi, nrfi, zb, 0, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, zb, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, mf, "");
    // z can be the target now because the bulge has already read the enlarged picture from it, and
    // this pass reads zb and mf. Afterwards z holds the cut-out lens.
    ETEffect::DoBlit(rfi, nrfi, z, 1, ext);
    ReleaseTemporary(mf);
    ReleaseTemporary(zb);

    // The lens over the background; the mode and the alpha flag select the blend variant that
    // then receives the pictures.
    const std::shared_ptr<ETEffect> mix = EtEffect_2_999_0();
    mix->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
    mix->SetupIntegerValue(F::S_Mode, F::P_Mode, blend);
    mix->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, z, "");
    mix->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, b3, "");
    mix->DoBlit(rfi, nrfi, output, 0, ext);
    // z and b3 are the blend's two pictures, so they can be given back only after its blit.
    ReleaseTemporary(z);
    ReleaseTemporary(b3);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_39_1_magnify);

}  // namespace ET
