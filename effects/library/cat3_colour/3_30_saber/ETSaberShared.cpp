/*
 * Holds what the saber variants have in common: the builders of their parameter schemas, the
 * arithmetic for glow blurs and working sizes, and the draw chain of the older variants. In those
 * variants the integer and double setters copy chosen keys into fields as well as into the
 * material. The draws then feed the fields to child effects, while the shader's own passes read
 * the material. Each draw runs the same path: edge mask, four glow blurs, two noises, composite.
 * Intermediate textures are reused between steps, so the order of the calls matters.
 */
#include "effects/library/cat3_colour/3_30_saber/ETSaberShared.h"

#include <algorithm>
#include <cmath>

#include "common/effects/COMMath.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

namespace ET::saber {

namespace {

using E = ETEffect;

// "_OpacityBottom" … "_Pregamma"; `sizesReal` for 3_30_4, whose "_Size" and "_Distance" are reals.
void AddLookRows(ETEffectParamList& l, bool sizesReal) {
    E::AddParamDesc(l, "_OpacityBottom", ETParamType::Double, "0", "源透明度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(l, "_OpacityColor", ETParamType::Double, "1.0", "Core不透明度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(l, "_Color", ETParamType::Color, "(1, 1, 1, 1)", "Core颜色");
    E::AddParamDesc(l, "_GlowColors", ETParamType::Color, "(0, 0.66, 1, 1)", "Glow颜色");
    E::AddParamDesc(l, "_Opacity", ETParamType::Double, "1.0", "Glow不透明度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(l, "_Strength", ETParamType::Double, "0.0", "发光强度", E::CreateSliderStyle(-5, 5));
    E::AddParamDesc(l, "_Transition", ETParamType::Double, "1.0", "GlowSpread", E::CreateSliderStyle(0.1, 2));
    E::AddParamDesc(l, "_GammaCorrection", ETParamType::Double, "1.25", "Gamma", E::CreateSliderStyle(0.01, 10));
    E::AddParamDesc(l, "_Brightness", ETParamType::Double, "1.0", "亮度", E::CreateSliderStyle(0, 5));
    E::AddParamDesc(l, "_Saturation", ETParamType::Double, "1.0", "饱和度", E::CreateSliderStyle(0, 2));
    // The row type has to agree with the setter that receives the value. 3_30_4 writes both keys
    // with SetupDoubleValue, while ETSaberClassic picks them up in SetupIntegerValue, and a real
    // row there would never reach its fields. The range of "_Distance" differs too: -20 to 20 for
    // reals, -10 to 100 for integers.
    if (sizesReal) {
        E::AddParamDesc(l, "_Size", ETParamType::Double, "0", "边缘宽度", E::CreateSliderStyle(-10, 10));
        E::AddParamDesc(l, "_Distance", ETParamType::Double, "0", "边缘距离", E::CreateSliderStyle(-20, 20));
    } else {
        E::AddParamDesc(l, "_Size", ETParamType::Int, "0", "边缘宽度", E::CreateSliderStyle(-10, 10));
        E::AddParamDesc(l, "_Distance", ETParamType::Int, "0", "边缘距离", E::CreateSliderStyle(-10, 100));
    }
    E::AddParamDesc(l, "_Iterations", ETParamType::Int, "1", "边缘迭代", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(l, "_Radius", ETParamType::Double, "2", "GlowBias", E::CreateSliderStyle(1, 5));
    E::AddParamDesc(l, "_Premultiplied", ETParamType::Double, "1.1", "GlowIntensityMultiplier", E::CreateSliderStyle(0, 2));
    E::AddParamDesc(l, "_Ratio", ETParamType::Double, "1.0", "GlowSizeMultiplier", E::CreateSliderStyle(0, 10));
    E::AddParamDesc(l, "_Pregamma", ETParamType::Double, "1.0", "GlowPreGamma", E::CreateSliderStyle(0.1, 5));
}

// The four glow blurs with their texture slots (none where `slots` is false).
void AddBlurRows(ETEffectParamList& l, bool slots) {
    // Must stay the first row and is added whatever `slots` says: ReworkedParameters drops exactly
    // one leading row from this list because it has already added its own "_InputTex".
    E::AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入/模糊0");
    E::AddParamDesc(l, "_Iterations0", ETParamType::Int, "4", "迭代0", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(l, "_RadiusA", ETParamType::Double, "1.74", "半径0", E::CreateSliderStyle(0, 8));
    E::AddParamDesc(l, "_Intensity", ETParamType::Double, "0.53", "intensity", E::CreateSliderStyle(-10, 1));
    // Without slots the key is left out of the schema, but BindComposite still fills the slot in
    // the material at draw time. In the reworked schema the same name belongs to the noise
    // picture, so this row would clash with it.
    if (slots) E::AddParamDesc(l, "_InputTex1", ETParamType::RetainInput, "", "模糊1");
    E::AddParamDesc(l, "_Iterations1", ETParamType::Int, "3", "迭代1", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(l, "_RadiusB", ETParamType::Double, "1.58", "半径1", E::CreateSliderStyle(0, 8));
    E::AddParamDesc(l, "_Intensity1", ETParamType::Double, "0.03", "intensity1", E::CreateSliderStyle(-10, 1));
    if (slots) E::AddParamDesc(l, "_InputTex2", ETParamType::RetainInput, "", "模糊2");
    E::AddParamDesc(l, "_Iterations2", ETParamType::Int, "1", "迭代2", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(l, "_RadiusC", ETParamType::Double, "0.12", "半径2", E::CreateSliderStyle(0, 8));
    E::AddParamDesc(l, "_Intensity2", ETParamType::Double, "-1.14", "intensity2", E::CreateSliderStyle(-10, 1));
    if (slots) E::AddParamDesc(l, "_InputTexGlow", ETParamType::RetainInput, "", "模糊3");
    E::AddParamDesc(l, "_Iterations3", ETParamType::Int, "1", "迭代3", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(l, "_RadiusD", ETParamType::Double, "2.78", "半径3", E::CreateSliderStyle(0, 8));
    E::AddParamDesc(l, "_Intensity3", ETParamType::Double, "1.0", "intensity3", E::CreateSliderStyle(-10, 1));
}

// One noise's rows from "_Amount…" to its complexity ("_X1" / "_X2").
void AddNoiseRows(ETEffectParamList& l, const char* amount, const char* invert, const char* invertLabel, char n,
                  const char* anchor, const char* anchorLabel) {
    // A string of one character, so '1' yields keys such as "_Contrast1" and "_X1". The letter
    // only goes into labels: C for the core noise, G for any other digit.
    const std::string d(1, n);
    const std::string letter = n == '1' ? "C" : "G";
    // The amount, invert and anchor keys are passed in because they don't follow the digit: the
    // second noise uses "_Amount1", "_Type" and "_AnchorNext".
    E::AddParamDesc(l, amount, ETParamType::Double, "0.042", "扭曲强度", E::CreateSliderStyle(-0.2, 0.2));
    E::AddParamDesc(l, invert, ETParamType::Int, "0", invertLabel);
    E::AddParamDesc(l, "_Contrast" + d, ETParamType::Double, "1.0", letter + "对比度", E::CreateSliderStyle(0, 4));
    E::AddParamDesc(l, "_Brightness" + d, ETParamType::Double, "0.0", letter + "亮度", E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(l, "_Rotation" + d, ETParamType::Double, "0.0", letter + "旋转", E::CreateSliderStyle(0, 360));
    E::AddParamDesc(l, "_Scale" + d, ETParamType::Double, "0.45", letter + "缩放", E::CreateSliderStyle(0, 6));
    E::AddParamDesc(l, anchor, ETParamType::Vector4, "0.5,0.5,0,0", anchorLabel);
    E::AddParamDesc(l, "_X" + d, ETParamType::Double, "5.0", letter + "复杂度", E::CreateSliderStyle(1, 10));
}

// With slots the schema gains six texture rows, each placed before the group of values that
// belongs to it: the source, three further blurs and two noises. Without them "_InputTex" is the
// only texture row. The evolution rows are added here, not in AddNoiseRows, because the reworked
// schema names them differently.
ETEffectParamList ClassicOrLean(bool slots) {
    ETEffectParamList l;
    if (slots) E::AddParamDesc(l, "_InputTexBottom", ETParamType::RetainInput, "", "输入原图");
    AddLookRows(l, false);
    AddBlurRows(l, slots);
    if (slots) E::AddParamDesc(l, "_InputTex3", ETParamType::RetainInput, "", "noiseCore");
    AddNoiseRows(l, "_Amount", "_Invert", "C反转", '1', "_Anchor", "C锚点");
    E::AddParamDesc(l, "_Y1", ETParamType::Double, "0.0", "C演化", E::CreateSliderStyle(0, 720));
    if (slots) E::AddParamDesc(l, "_InputTex4", ETParamType::RetainInput, "", "noiseGlow");
    AddNoiseRows(l, "_Amount1", "_Type", "G反转", '2', "_AnchorNext", "G锚点");
    E::AddParamDesc(l, "_Y2", ETParamType::Double, "0.0", "G演化", E::CreateSliderStyle(0, 720));
    return l;
}

}  // namespace

ETEffectParamList ClassicParameters() { return ClassicOrLean(true); }
ETEffectParamList LeanParameters() { return ClassicOrLean(false); }

// Differs from the classic schema in its two leading texture rows, its real-valued sizes,
// "_Evolution" and "_Phase" in place of "_Y1" and "_Y2", and a closing "_Speed".
// ETEffect_3_30_4_saber::SetupParams writes the same keys, so a key renamed here must be renamed
// there as well.
ETEffectParamList ReworkedParameters() {
    ETEffectParamList l;
    E::AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入/模糊0");
    E::AddParamDesc(l, "_InputTex1", ETParamType::UrlInput, "ET_Noise_S4d.png", "ET_Noise_S4d.png");
    AddLookRows(l, true);
    ETEffectParamList blurs;
    AddBlurRows(blurs, false);
    // begin() + 1 relies on AddBlurRows having added at least its first row; keeping that row
    // would list "_InputTex" twice.
    l.insert(l.end(), blurs.begin() + 1, blurs.end());  // without its "_InputTex"
    AddNoiseRows(l, "_Amount", "_Invert", "C反转", '1', "_Anchor", "C锚点");
    E::AddParamDesc(l, "_Evolution", ETParamType::Double, "0.0", "C相位", E::CreateSliderStyle(0, 720));
    AddNoiseRows(l, "_Amount1", "_Type", "G反转", '2', "_AnchorNext", "G锚点");
    E::AddParamDesc(l, "_Phase", ETParamType::Double, "0.0", "G相位", E::CreateSliderStyle(0, 720));
    E::AddParamDesc(l, "_Speed", ETParamType::Double, "0.0", "速度", E::CreateSliderStyle(0, 10));
    return l;
}

// Scales the radii by r, the fourth by a further 0.3, and spends fewer iterations on blurs that
// became small. With the schema defaults and r = 0.5 the radii 1.74, 1.58, 0.12 and 2.78 become
// 0.87, 0.79, 0.06 and 0.417, and the counts 4, 3, 1 and 1 become 2, 2, 1 and 1.
GlowBlurs AdaptGlow(double r, const GlowBlurs& given) {
    GlowBlurs out = given;
    for (size_t i = 0; i < 3; ++i) out.radius[i] = given.radius[i] * r;
    out.radius[3] = given.radius[3] * (r * 0.3);
    // Counts change only when r is below 1 and the scaled radius is too: at r = 1 the third
    // default radius of 0.12 keeps its full count. Rounding up and the floor of 1 keep at least
    // one iteration, even at r = 0.
    if (r < 1.0) {
        for (size_t i = 0; i < 4; ++i)
            if (out.radius[i] < 1.0)
                out.count[i] = std::max(static_cast<std::int32_t>(std::ceil(r * static_cast<double>(given.count[i]))), 1);
    }
    return out;
}

// The rule of AdaptGlow for values read from the material as floats. The products are formed in
// float and widened afterwards, which can change a rounded-up count: 0.1f times 10 is 1 in float,
// giving 1 iteration, while widening 0.1f first gives slightly more than 1 and so 2. Keep the
// casts where they are.
GlowBlurs AdaptGlowSingle(float r, const std::array<float, 4>& radius, const std::array<std::int32_t, 4>& count) {
    GlowBlurs out;
    out.count = count;
    for (size_t i = 0; i < 3; ++i) out.radius[i] = static_cast<double>(r * radius[i]);
    out.radius[3] = static_cast<double>(r * radius[3]) * 0.3;
    if (r < 1.0f) {
        for (size_t i = 0; i < 4; ++i)
            if (out.radius[i] < 1.0)
                out.count[i] = std::max(static_cast<std::int32_t>(std::ceil(r * static_cast<float>(count[i]))), 1);
    }
    return out;
}

// The size drops in one step: a longer side of 480 is kept, and from 481 on both sides are halved
// and truncated, so 480x300 stays as it is but 481x300 becomes 240x150.
orvik::Vector2Int HalvedWorkingSize(std::int32_t w, std::int32_t h) {
    const double f = std::max(w, h) < 481 ? 1.0 : 0.5;
    return {static_cast<std::int32_t>(std::trunc(f * w)), static_cast<std::int32_t>(std::trunc(f * h))};
}

SmoothWorkingSize SmoothWorking(std::int32_t W, std::int32_t H) {
    // k is 1 up to a longer side of 480, then falls gradually, to 0.8 at 600 and 0.5 at 960, where
    // the clamp holds it for larger images. This avoids the jump HalvedWorkingSize makes between
    // 480 and 481, and the upper bound keeps small images from being enlarged.
    const double k = std::clamp(480.0 / static_cast<double>(std::max(W, H)), 0.5, 1.0);
    const double s = COMMath::ValueLerp(k, 0.25, 1.0, 0.5, 1.0);
    // The scale is returned with the size because 3_30_4 also divides its dilation amounts by it.
    return {s, {static_cast<std::int32_t>(std::trunc(s * W)), static_cast<std::int32_t>(std::trunc(s * H))}};
}

// Each iteration adds a quarter of the base size: the default of 4 gives a factor of 2, so 100x50
// becomes 200x100, and 3 gives 1.75. Quarters are exact in float, so the factor itself brings in
// no rounding error before the result is rounded up.
orvik::Vector2Int ExpandedCanvas(const orvik::Vector2Int& base, std::int32_t iterations0) {
    return ETMath::CeilVector2Int(base, static_cast<float>(iterations0) * 0.25f + 1.0f);
}

}  // namespace ET::saber

namespace ET {

using F = ETShaderFactory;

// Copies the keys that DoBlit hands to child effects into fields, then forwards every key, matched
// or not, to the base so that the material gets it too. A value that reaches the material without
// passing through here leaves the field at its old value, and the children would draw with that.
void ETSaberClassic::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Size) edgesize = value;
    else if (key == F::S_Distance) distance = value;
    else if (key == F::S_Iterations) iterations = value;
    else if (key == F::S_Iterations0) iterations0 = value;
    else if (key == F::S_Iterations1) iterations1 = value;
    else if (key == F::S_Iterations2) iterations2 = value;
    else if (key == F::S_Iterations3) iterations3 = value;
    else if (key == F::S_Invert) invertC = value;
    else if (key == F::S_Type) invertG = value;
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// Same scheme for the reals. The field names follow the use, not the key: "_RadiusA" to "_RadiusD"
// become radius0 to radius3, and "_Y1" and "_Y2" the two evolutions. Adding a real parameter for a
// child needs a branch here as well as a schema row.
void ETSaberClassic::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Ratio) radiusRatio = value;
    else if (key == F::S_Radius) radius = value;
    else if (key == F::S_RadiusA) radius0 = value;
    else if (key == F::S_RadiusB) radius1 = value;
    else if (key == F::S_RadiusC) radius2 = value;
    else if (key == F::S_RadiusD) radius3 = value;
    else if (key == F::S_Contrast1) contrastC = value;
    else if (key == F::S_Brightness1) brightnessC = value;
    else if (key == F::S_Rotation1) rotationC = value;
    else if (key == F::S_Scale1) scaleC = value;
    else if (key == F::S_X1) complexC = value;
    else if (key == F::S_Y1) evolutionC = value;
    else if (key == F::S_Contrast2) contrastG = value;
    else if (key == F::S_Brightness2) brightnessG = value;
    else if (key == F::S_Rotation2) rotationG = value;
    else if (key == F::S_Scale2) scaleG = value;
    else if (key == F::S_X2) complexG = value;
    else if (key == F::S_Y2) evolutionG = value;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Runs twice per draw, once with the edge distance and once with the edge size, so the intensity
// is rewritten each time while the ratio stays at 1. The child is given -1 for both frame
// arguments and no ExtProducer: what it should use is set just before the draw.
void ETSaberClassic::dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t intensity) {
    const auto child = dilateEffect();
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    child->SetupDoubleValue(F::S_Ratio, F::P_Ratio, 1.0);
    child->SetupIntegerValue(F::S_Intensity, F::P_Intensity, intensity);
    child->DoBlit(-1, -1, outputTex, 0);
}

// Serves both the softening of the mask and the four glow blurs, so size, iterations and scale are
// all written on each call; leaving one out would let the value of the previous blur through.
void ETSaberClassic::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                                std::int32_t blurIterations, std::int32_t blurDownSampleScale) {
    const auto child = blurEffect();
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    child->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    child->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurIterations);
    child->SetupIntegerValue(F::S_Scale, F::P_Scale, blurDownSampleScale);
    child->DoBlit(-1, -1, outputTex, 0);
}

void ETSaberClassic::noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t invert,
                                 double contrast, double brightness, double rotation, double scale,
                                 const orvik::Vector4& anchor, double complex, double evolution) {
    const auto child = noiseEffect();
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    child->SetupIntegerValue(F::S_Invert, F::P_Invert, invert);
    child->SetupDoubleValue(F::S_Contrast, F::P_Contrast, contrast);
    child->SetupDoubleValue(F::S_Brightness, F::P_Brightness, brightness);
    child->SetupDoubleValue(F::S_Rotation, F::P_Rotation, rotation);
    child->SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
    child->SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    child->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    // The noise complexity goes into the child's "_Iterations" as a double. The same key is an
    // integer on the blur child and on this class, so the setter depends on which effect receives
    // it.
    child->SetupDoubleValue(F::S_Iterations, F::P_Iterations, complex);
    child->SetupDoubleValue(F::S_Evolution, F::P_Evolution, evolution);
    child->DoBlit(-1, -1, outputTex, 0);
}

// Computed from the mirrored fields at each call, so it reflects the latest setter calls and
// leaves the stored radii and counts unscaled.
saber::GlowBlurs ETSaberClassic::AdaptedGlow() const {
    return saber::AdaptGlow(radiusRatio, {{radius0, radius1, radius2, radius3}, {iterations0, iterations1, iterations2, iterations3}});
}

ETEffect::TexturePtr ETSaberClassic::RequireInput() const { return level_range::RequireInput(*this); }

// Position in `blurs` decides the slot: 0 to 2 go to "_InputTex", "_InputTex1" and "_InputTex2",
// and 3 goes to "_InputTexGlow". It replaces the source in "_InputTex", so the caller must have
// fetched that texture beforehand and pass it in as `input`.
void ETSaberClassic::BindComposite(const TexturePtr& input, const std::array<RenderTexturePtr, 4>& blurs,
                                   const RenderTexturePtr& coreNoise, const RenderTexturePtr& glowNoise) {
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, blurs[0], "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurs[1], "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, blurs[2], "");
    SetupUrlInputValue(F::S_InputTexGlow, F::P_InputTexGlow, blurs[3], "");
    SetupUrlInputValue(F::S_InputTex3, F::P_InputTex3, coreNoise, "");
    SetupUrlInputValue(F::S_InputTex4, F::P_InputTex4, glowNoise, "");
}

ETRenderStatus ETSaberClassic::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Fetched first, since "_InputTex" is rebound to a mask a few steps later while the noises and
    // the composite still need the source. The temporaries follow the input's size; the output's
    // size plays no part.
    const TexturePtr input = RequireInput();
    const std::int32_t W = input->width();
    const std::int32_t H = input->height();
    std::array<RenderTexturePtr, 6> t;
    for (auto& x : t) x = GetTemporary(W, H);
    // The names are references to the array elements, so the loop at the end releases the same six
    // textures.
    auto& [t1, t2, t3, t4, t5, t6] = t;

    // t1 and t2 take turns as source and target: dilated source in t2, softened in t1, edge band
    // of pass 0 in t2, final edge in t1. Every step needs the result of the one before it.
    dilateRender(input, t2, distance);
    blurRender(t2, t1, radius, iterations, downSample);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
    ETEffect::DoBlit(rfi, nrfi, t2, 0, ext);
    dilateRender(t2, t1, edgesize);

    const saber::GlowBlurs glow = AdaptedGlow();
    const std::array<RenderTexturePtr, 4> blurs = {t2, t3, t4, t5};
    // t2 can be the first target because its edge band already went into t1. t1 is the source of
    // all four blurs and must not be written inside this loop.
    for (size_t i = 0; i < 4; ++i) blurRender(t1, blurs[i], glow.radius[i], glow.count[i], downSample);

    // The anchors have no mirrored field, unlike the other noise values, so they are read back
    // from the material.
    const orvik::Vector4 anchorC = GetMatVector(F::P_Anchor);
    const orvik::Vector4 anchorG = GetMatVector(F::P_AnchorNext);
    // Reuses t1 now that the blurs are done with it. Here both noises are fed the source image,
    // whereas 3_30_4 feeds them its first glow blur.
    noiseRender(input, t1, invertC, contrastC, brightnessC, rotationC, scaleC, anchorC, complexC, evolutionC);
    noiseRender(input, t6, invertG, contrastG, brightnessG, rotationG, scaleG, anchorG, complexG, evolutionG);

    BindComposite(input, blurs, t1, t6);
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    for (const auto& x : t) ReleaseTemporary(x);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETEffect_3_30_1_saber::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t passIndex, const ExtProducer& ext) {
    // Set before the shared draw so that the value is in the material when the composite runs. The
    // casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would give 1.
    // The key matches no mirrored field, so the setter only passes it on.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETSaberClassic::DoBlit(rfi, nrfi, output, passIndex, ext);
}

orvik::Vector2Int ETEffect_3_30_2_saber::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return saber::ExpandedCanvas(sizeEntity.oriRenderSize, FindParam<std::int32_t>(F::S_Iterations0, nrfi));
}

orvik::Vector2Int ETEffect_3_30_3_saber::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return saber::ExpandedCanvas(sizeEntity.oriRenderSize, FindParam<std::int32_t>(F::S_Iterations0, nrfi));
}

ETRenderStatus ETEffect_3_30_3_saber::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = RequireInput();
    // Sized from the output, unlike the base draw, which follows the input: a 1920x1080 output
    // works at 960x540. The dilation and blur values are passed on unscaled.
    const orvik::Vector2Int size = saber::HalvedWorkingSize(output->width(), output->height());
    const auto take = [&] {
        return GetTemporary(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::R8, RenderTextureReadWrite::Default, 1, false);
    };

    const RenderTexturePtr t1 = take();
    // Reduces the source to a single-channel mask, which the later steps work on. It must run
    // while "_InputTex" still holds the source, so before the rebinding below.
    ETEffect::DoBlit(rfi, nrfi, t1, 2, ext);
    const RenderTexturePtr t2 = take();
    dilateRender(t1, t2, distance);
    blurRender(t2, t1, radius, iterations, downSample);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
    ETEffect::DoBlit(rfi, nrfi, t2, 0, ext);
    dilateRender(t2, t1, edgesize);

    const saber::GlowBlurs glow = AdaptedGlow();
    // The edge in t1 feeds all four blurs, and t2 is free again as its band has been dilated into
    // t1. Only the remaining three blurs need new textures.
    blurRender(t1, t2, glow.radius[0], glow.count[0], downSample);
    const RenderTexturePtr t3 = take();
    blurRender(t1, t3, glow.radius[1], glow.count[1], downSample);
    const RenderTexturePtr t4 = take();
    blurRender(t1, t4, glow.radius[2], glow.count[2], downSample);
    const RenderTexturePtr t5 = take();
    blurRender(t1, t5, glow.radius[3], glow.count[3], downSample);

    // Overwrites the edge mask, which nothing reads any more. The noises sample the source at its
    // own size and draw at the reduced one.
    noiseRender(input, t1, invertC, contrastC, brightnessC, rotationC, scaleC, GetMatVector(F::P_Anchor), complexC, evolutionC);
    const RenderTexturePtr t6 = take();
    noiseRender(input, t6, invertG, contrastG, brightnessG, rotationG, scaleG, GetMatVector(F::P_AnchorNext), complexG,
                evolutionG);

    BindComposite(input, {t2, t3, t4, t5}, t1, t6);
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Each texture from take() must be listed here, and only after the composite, which still
    // samples all six.
    for (const auto& x : {t1, t2, t3, t4, t5, t6}) ReleaseTemporary(x);
    return ETRenderStatus::Rendered;
}

// The first three variants share ClassicParameters, so a schema change there reaches all of them;
// 3_30_3 alone uses the list without the extra texture rows.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_30_0_saber, "<3_30_0>[带电边缘]", 20220706, saber::ClassicParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_30_1_saber, "<3_30_1>[带电边缘]", 20220817, saber::ClassicParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_30_2_saber, "<3_30_2>[带电边缘][适配多特效(撑大)]", 20221103, saber::ClassicParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_30_3_saber, "<3_30_3>[带电边缘][内存优化]", 20230215, saber::LeanParameters());
// 3_30_1 hands the composite the aspect ratio; 3_30_2 draws as 3_30_0; 3_30_3 has its own file
// (pass 2 and the single-channel masks).
ET_EFFECT_SHADER_VARIANT(ETEffect_3_30_1_saber, "ETEffect_3_30_0_saber", {"ORVIK_SABER_ASPECT", "1"});
ET_EFFECT_SHADER_VARIANT(ETEffect_3_30_2_saber, "ETEffect_3_30_0_saber");

}  // namespace ET
