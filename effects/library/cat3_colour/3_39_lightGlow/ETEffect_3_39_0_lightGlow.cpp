/*
 * Draws a glow around the bright parts of a picture by passing it back and forth between two
 * temporaries, t1 and t2. DoBlit reads its settings from the effect's own material, sends the
 * picture through cached child effects, and finishes with passes 0 and 1 of its own shader. The
 * free functions in light_glow turn strengths and sizes into blur settings and touch no effect
 * state. FastGauss draws with the same material as the composite, so it rebinds "_InputTex" and
 * toggles a shader keyword there; the order of reads, binds and resets therefore matters.
 */
#include "effects/library/cat3_colour/3_39_lightGlow/ETEffect_3_39_0_lightGlow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

namespace light_glow {

// For mx below 4 the size is a straight line in sqrt(a), through (q, q) and (mx / 4, 1 + 0.5 ln
// mx). With s = 0.075, a is 0.3863 and mx is 2, so q = 0.25, c = 4.386 and the size is 1.8796 in 2
// passes. With s = 0.15, a is 0.7955 and mx is already 4, which leaves plain sqrt(a) = 0.8919.
KawaseSize SmoothedKawaseSize(double s) {
    double a = (s + s + 5.0 + s * s * s) * s;
    std::int32_t b = 4;
    if (a < 1.0) {
        // At s = 0 the ceiling is 0; the floor of 1 keeps the logarithm below finite and gives
        // size 0 in 1 pass.
        const std::int32_t mx = std::max(static_cast<std::int32_t>(std::ceil(4.0 * a)), 1);
        double c = 1.0;
        double q = 0.0;
        if (mx < 4) {
            q = (mx - 1) * 0.25;
            c = (0.5 * std::log(static_cast<double>(mx)) + 1.0 - q) / (mx * 0.25 - q);
            // c is computed from the old q, so this must come after it.
            q = q * (1.0 - c);
        }
        b = mx;
        a = q + std::sqrt(a) * c;
    }
    return {a, b};
}

// A side of 20 at range 0.5 gives 10; 48 at 0.01 gives 0.48, which truncates to 0 and is raised to
// 1.
std::int32_t SampledSide(std::int32_t side, float sampleRange) {
    return std::max(static_cast<std::int32_t>(sampleRange * static_cast<float>(side)), 1);
}

// For s = 1.5, e = 7, m = 1080: k = 2.25, f = 7, n = 14, spread = 1.125 and sigma is about 8.1.
// Apart from truncation, spread is k / (0.2 + 0.8 k), so it is 1 at m = 480 and levels off towards
// 1.25 on large targets.
double FastGaussSigma(double s, std::int32_t e, std::int32_t m) {
    const float k = static_cast<float>(m) / 480.0f;
    const double f = static_cast<double>((k - 1.0f) * static_cast<float>(e)) * 0.8;
    // A small target with few iterations would make n 0; it is held at 1.
    const auto n = std::max(static_cast<std::int32_t>(e + f), 1);
    const float spread = k * (static_cast<float>(e) / static_cast<float>(n));
    return s * static_cast<double>(4.8f) * static_cast<double>(spread);
}

}  // namespace light_glow

std::string ETEffect_3_39_0_lightGlow::GetEffectDescription() { return "<3_39_0>[浅色发光]"; }

std::int32_t ETEffect_3_39_0_lightGlow::GetVersion() { return 20220616; }

// "_Iterations" and "_SampleRange" are read here only by FastGauss, the engine "_Top" selects by
// default. "_Color", "_OpacityColor" and "_Opacity" are not read in this code.
ETEffectParamList ETEffect_3_39_0_lightGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.9921, 0.9933, 0, 1", "颜色");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "70", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.5", "扩散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.6", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_OpacityColor", ETParamType::Double, "0.25", "颜色混合", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.5", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Top", ETParamType::Int, "2", "合并blit",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"CS", "0"}, {"双重模糊", "1"}, {"快高斯", "2"}}));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "7", "迭代次数", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_SampleRange", ETParamType::Double, "1", "采样比例", CreateSliderStyle(0, 1));
    return list;
}

// Both blurs of a frame share this cached child, so input, size and pass count are set anew on
// each call. The count goes to the child; the effect's own "_Iterations" plays no part on this
// path.
void ETEffect_3_39_0_lightGlow::KawaseBlur(double s, const TexturePtr& x, const RenderTexturePtr& y) {
    const light_glow::KawaseSize k = light_glow::SmoothedKawaseSize(s);
    const std::shared_ptr<ETEffect> kawase = GetOrCreateCacheEffect("4_6_2", "4_6_2");
    kawase->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, x, "");
    kawase->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, k.blurSize);
    kawase->SetupIntegerValue(F::S_Iterations, F::P_Iterations, k.iterations);
    kawase->SetupDoubleValue(F::S_Scale, F::P_Scale, 1.0);
    kawase->DoBlit(-1, -1, y, 0);
}

void ETEffect_3_39_0_lightGlow::FastGauss(std::int64_t rfi, std::int64_t nrfi, double s, const TexturePtr& x,
                                          const RenderTexturePtr& y) {
    const std::int32_t e = GetMatInteger(F::P_Iterations);
    if (e <= 0) {
        // Nothing to blur: the next stage gets the input as it is.
        Blit(x, y);
        return;
    }
    const float r = GetMatFloat(F::P_SampleRange);
    // The temporaries are sized from y, whatever the size of x. Sigma below also uses y's full
    // sides, so "_SampleRange" does not change it.
    const RenderTexturePtr p = GetTemporary(light_glow::SampledSide(y->width(), r), light_glow::SampledSide(y->height(), r));
    const RenderTexturePtr q = GetTemporary(light_glow::SampledSide(y->width(), r), light_glow::SampledSide(y->height(), r));
    SetMatFloat(F::P_BlurSigma,
                static_cast<float>(light_glow::FastGaussSigma(s, e, std::min(y->width(), y->height()))));
    const MaterialPtr material = GetMaterial();
    for (std::int32_t i = 0; i < e; ++i) {
        // From the second iteration on, both passes read a picture already blurred by sigma in
        // both directions: the shader's smooth-input variant reads it with fewer, wider-spaced taps.
        if (i > 0 && sparseSmoothReads_)
            material->EnableKeyword(light_glow::kSmoothInputKeyword);
        else
            material->DisableKeyword(light_glow::kSmoothInputKeyword);
        // Each round goes through q and ends in p, so no draw reads the texture it writes and p
        // holds the result after any number of rounds.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, i == 0 ? x : TexturePtr(p), "");
        ETEffect::DoBlit(rfi, nrfi, q, 2);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, q, "");
        ETEffect::DoBlit(rfi, nrfi, p, 3);
    }
    // The last round leaves the keyword on when e is above 1; the composite passes use this
    // material and must draw without it.
    material->DisableKeyword(light_glow::kSmoothInputKeyword);
    Blit(p, y);
    ReleaseTemporary(p);
    ReleaseTemporary(q);
}

ETRenderStatus ETEffect_3_39_0_lightGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const float th = GetMatFloat(F::P_Threshold);
    const float fe = GetMatFloat(F::P_Feather);
    const float st = GetMatFloat(F::P_Strength);
    // Fetched before any blur runs, because FastGauss binds its own textures to "_InputTex".
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    const std::int32_t top = GetMatInteger(F::P_Top);
    ETDebug::Assert(source != nullptr, [] { return std::string("<3_39_0> 浅色发光：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_39_0> 浅色发光：没有输出纹理"); });

    // Pixel counts decide, not single sides: 48 x 20 and 40 x 24 both hold 960, so the source's
    // size is kept. The products are 64-bit so that large sides cannot overflow.
    const bool sourceFits = static_cast<std::int64_t>(source->width()) * source->height() <=
                            static_cast<std::int64_t>(output->width()) * output->height();
    const std::int32_t w = sourceFits ? source->width() : output->width();
    const std::int32_t h = sourceFits ? source->height() : output->height();

    const RenderTexturePtr t1 = GetTemporary(w, h);
    const std::shared_ptr<ETEffect> key = GetOrCreateCacheEffect("5_3_1");
    key->SetupIntegerValue(F::S_Type, F::P_Type, 1);
    key->SetupDoubleValue(F::S_Threshold, F::P_Threshold, th);
    // With tolerance, thinning and feather at 0 the key is a hard cut at the threshold.
    key->SetupDoubleValue(F::S_Tolerance, F::P_Tolerance, 0.0);
    key->SetupIntegerValue(F::S_EdgeThin, F::P_EdgeThin, 0);
    key->SetupDoubleValue(F::S_EdgeFeather, F::P_EdgeFeather, 0.0);
    key->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
    key->DoBlit(rfi, nrfi, t1, 0);
    const RenderTexturePtr t2 = GetTemporary(w, h);

    // First blur, t1 into t2.
    if (top == 0) {
        const std::shared_ptr<ETEffect> gauss = GetOrCreateCacheEffect("4_0_2");
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
        gauss->SetupDoubleValue(F::S_Radius, F::P_Radius, fe * 5.0f);
        gauss->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 4);
        gauss->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 2);
        gauss->DoBlit(rfi, nrfi, t2, 0);
    } else if (top == 2) {
        // The default feather 0.5 gives strength 1.5 here and 3.0 in the second blur.
        FastGauss(rfi, nrfi, fe * 5.0f * 0.6f, t1, t2);
    } else {
        KawaseBlur(fe * 1.5f, t1, t2);
    }

    // Brighten, t2 into t1.
    const std::shared_ptr<ETEffect> exposure = GetOrCreateCacheEffect("3_22_2");
    exposure->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t2, "");
    // Strength 0.6 gives an exposure of 3, or 4.5 after the fast Gaussian.
    exposure->SetupDoubleValue(F::S_Intensity, F::P_Intensity, top == 2 ? st * 5.0f * 1.5f : st * 5.0f);
    exposure->SetupDoubleValue(F::S_Offset, F::P_Offset, 0.0);
    exposure->SetupDoubleValue(F::S_GammaCorrection, F::P_GammaCorrection, 1.0);
    exposure->DoBlit(rfi, nrfi, t1, 0);

    // Second, wider blur, t1 into t2.
    if (top == 0) {
        // This is the child used for the first blur, now reading the brightened t1 at twice the
        // radius.
        const std::shared_ptr<ETEffect> gauss = GetOrCreateCacheEffect("4_0_2");
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
        gauss->SetupDoubleValue(F::S_Radius, F::P_Radius, fe * 10.0f);
        gauss->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 4);
        gauss->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 2);
        gauss->DoBlit(rfi, nrfi, t2, 0);
    } else if (top == 2) {
        FastGauss(rfi, nrfi, fe * 10.0f * 0.6f, t1, t2);
    } else {
        KawaseBlur(fe * 3.0f, t1, t2);
    }

    // Composite: the glow over the source into t1, then mixed with the source into the output.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t2, "");
    SetMatFloat(F::P_OpacityH, st);
    // t1 can be overwritten here, since the second blur has already consumed the exposure result.
    ETEffect::DoBlit(rfi, nrfi, t1, 0, ext);
    // "_InputTex" still holds the source, so pass 1 sees the untouched picture beside the
    // composite.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t1, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);

    // Released only now because the final pass still reads t1.
    ReleaseTemporary(t2);
    ReleaseTemporary(t1);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_39_0_lightGlow);

}  // namespace ET
