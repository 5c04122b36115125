/*
 * Holds the schema, the typed setters and the render that the glow versions share. Parameter
 * values enter through the setters, which write the material and mirror it into fields; DoBlit
 * hands those fields to cached child effects and chains them through temporaries. The input
 * texture is the one value DoBlit takes from the material itself. Subclasses steer the chain
 * through the child keys, TemporaryScale and BeforeIntensity. Values have to be set before
 * drawing, because the fields start at zero and not at the schema's defaults.
 */
#include "effects/library/cat3_colour/3_75_glow/ETGlowBase.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

namespace glow {

ETEffectParamList Parameters(bool sliders) {
    // Without sliders the style is null and the range is dropped. The range is only part of the
    // style: no setter in this file clamps to it.
    auto slider = [sliders](double a, double b) { return sliders ? ETEffect::CreateSliderStyle(a, b) : nullptr; };
    ETEffectParamList l;
    ETEffect::AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(l, "_Threshold", ETParamType::Double, "0.6", "发光阈值", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Mode", ETParamType::Int, "0", "阈值模式 0-RGB通道 1-透明通道");
    ETEffect::AddParamDesc(l, "_GlowColors", ETParamType::Int, "0", "发光模式 0-原图颜色 1-A&B颜色 2-ArbitraryMap");
    ETEffect::AddParamDesc(l, "_MidPoint", ETParamType::Double, "0.5", "A&B中点", slider(-1, 1));
    ETEffect::AddParamDesc(l, "_ColorA", ETParamType::Color, "1,1,1,1", "颜色A");
    ETEffect::AddParamDesc(l, "_ColorB", ETParamType::Color, "0,0,0,1", "颜色B");
    ETEffect::AddParamDesc(l, "_Radius", ETParamType::Double, "1.0", "发光半径", slider(0, 200));
    ETEffect::AddParamDesc(l, "_Iterations", ETParamType::Int, "20", "模糊Blit次数", slider(0, 20));
    ETEffect::AddParamDesc(l, "_Intensity", ETParamType::Double, "1.0", "强度系数", slider(0, 1));
    // The default decides how an untouched glow ends: 20 makes DoBlit add it over the input, -1
    // outputs the glow alone.
    if (sliders)
        ETEffect::AddParamDesc(l, "_BlendMode", ETParamType::Int, "20", "混合模式(-1 不混合，20 相加)");
    else
        ETEffect::AddParamDesc(l, "_BlendMode", ETParamType::Int, "-1", "混合模式(-1 不混合)");
    return l;
}

}  // namespace glow

void ETGlowBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, value);
    // The key selects the field but the read uses the fixed property ID, so key and shaderID must
    // name the same property; otherwise the field would pick up a value this call did not write.
    if (key == F::S_Radius) radius = GetMatFloat(F::P_Radius);
    else if (key == F::S_Intensity) intensity = GetMatFloat(F::P_Intensity);
    else if (key == F::S_Threshold) threshold = GetMatFloat(F::P_Threshold);
    else if (key == F::S_MidPoint) midPoint = GetMatFloat(F::P_MidPoint);
}

void ETGlowBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    ETEffect::SetupIntegerValue(key, shaderID, value);
    if (key == F::S_GlowColors) glowColors = GetMatInteger(F::P_GlowColors);
    else if (key == F::S_Iterations) iterations = GetMatInteger(F::P_Iterations);
    else if (key == F::S_Mode) mode = GetMatInteger(F::P_Mode);
    else if (key == F::S_BlendMode) blendMode = GetMatInteger(F::P_BlendMode);
}

void ETGlowBase::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    ETEffect::SetupColorValue(key, shaderID, value);
    if (key == F::S_ColorA) colorA = GetMatColor(F::P_ColorA);
    else if (key == F::S_ColorB) colorB = GetMatColor(F::P_ColorB);
}

ETRenderStatus ETGlowBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    // The children stay cached between renders and keep what was set on them, so the fields are
    // passed on again at each draw.
    const std::shared_ptr<ETEffect> thresholdChild = GetOrCreateCacheEffect(ThresholdKey());
    const std::shared_ptr<ETEffect> gauss = GetOrCreateCacheEffect(GaussKey());
    const std::shared_ptr<ETEffect> colorIntensity = GetOrCreateCacheEffect("3_74_0");
    const std::shared_ptr<ETEffect> blend = GetOrCreateCacheEffect("2_999_0");
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("发光没有输入纹理 _InputTex"); });

    const double s = TemporaryScale(output->width(), output->height());
    // The cast drops the fraction: a side of 481 at scale 0.5 gives 240.5 and becomes 240.
    const auto w = static_cast<std::int32_t>(output->width() * s);
    const auto h = static_cast<std::int32_t>(output->height() * s);
    // All three are taken whichever branches run, which lets the releases at the end be
    // unconditional. They are separate so that no stage reads the texture it is drawing into.
    const RenderTexturePtr t1 = GetTemporary(w, h);
    const RenderTexturePtr t2 = GetTemporary(w, h);
    const RenderTexturePtr t3 = GetTemporary(w, h);

    thresholdChild->SetupDoubleValue(F::S_Threshold, F::P_Threshold, threshold);
    thresholdChild->SetupDoubleValue(F::S_MidPoint, F::P_MidPoint, midPoint);
    thresholdChild->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    thresholdChild->SetupIntegerValue(F::S_GlowColors, F::P_GlowColors, glowColors);
    thresholdChild->SetupColorValue(F::S_ColorA, F::P_ColorA, colorA);
    thresholdChild->SetupColorValue(F::S_ColorB, F::P_ColorB, colorB);
    thresholdChild->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    thresholdChild->DoBlit(rfi, nrfi, t1, 0);

    // The exact comparison works because 0 survives the trip through the material's float
    // unchanged. Any other radius, however small, still runs the Gaussian.
    if (radius == 0.0) {
        colorIntensity->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
    } else {
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
        gauss->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        // On the Gaussian child "_Intensity" carries the blur radius; the glow's own intensity
        // goes to the colour-intensity child below.
        gauss->SetupDoubleValue(F::S_Intensity, F::P_Intensity, radius);
        gauss->DoBlit(rfi, nrfi, t2, 0);
        colorIntensity->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t2, "");
    }
    // The hook runs after the input is bound and before "_Intensity" is written, so an
    // "_Intensity" set inside it would be overwritten.
    BeforeIntensity(*colorIntensity);
    colorIntensity->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);

    if (blendMode == -1) {
        colorIntensity->DoBlit(rfi, nrfi, output, 0);
    } else {
        // The scaled glow needs its own texture here, because the blend reads it while drawing
        // into the output.
        colorIntensity->DoBlit(rfi, nrfi, t3, 0);
        // The blend's alpha switch ("_UseAlpha") is never set: it stays off.
        blend->SetupIntegerValue(F::S_Mode, F::P_Mode, blendMode);
        // With mode 20, an input red of 0.5 under a glow of 0.8 scaled by intensity 0.75 gives 0.5
        // + 0.6, which the output clamps to 1.
        blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
        blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, t3, "");
        // The bottom layer is the original input and not a temporary, so its detail survives when
        // the glow was made at half size.
        blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
        blend->DoBlit(rfi, nrfi, output, 0);
    }

    // A failing child leaves these to the end-of-render check of the tree.
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    ReleaseTemporary(t3);
    return ETRenderStatus::Rendered;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_75_0_glow, "<3_75_0>[发光]", 20211021, glow::Parameters(false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_75_1_glow, "<3_75_1>[发光]", 20211021, glow::Parameters(false));
// 3_75_0, 3_75_1 and 3_75_2 hold the same values (3_75_3 its own _BlendMode default).
ET_EFFECT_SHADER_VARIANT(ETEffect_3_75_1_glow, "ETEffect_3_75_0_glow");
ET_EFFECT_SHADER_VARIANT(ETEffect_3_75_2_glow, "ETEffect_3_75_0_glow");

}  // namespace ET
