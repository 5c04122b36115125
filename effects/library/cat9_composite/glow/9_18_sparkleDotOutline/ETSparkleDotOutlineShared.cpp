/*
 * Supplies what the outline looks have in common: their parameter list, a frame-driven seed, the
 * fixed settings of each child effect and the closing render steps. A render reads its parameters
 * into one Values, and the Setup functions pass these on to the children together with constants.
 * BlendThenTone and GlowOverTheLayer chain the children by reusing a few textures, the output
 * among them, as scratch space. Each step therefore has to read a texture before a later step
 * overwrites it. The last draw is the look's own pass, which replaces the scratch picture in the
 * output.
 */
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETSparkleDotOutlineShared.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/effects/COMMath.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat3_colour/3_11_aeTritone/ETEffect_3_11_0_aeTritone.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_10_deepGlow.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

namespace {
using SparkleF = ETShaderFactory;
}  // namespace

namespace sparkle_dot_outline {

ETEffectParamList Parameters() {
    using E = ETEffect;
    ETEffectParamList list;
    E::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    E::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "4.14", "平滑化", E::CreateSliderStyle(0, 10));
    E::AddParamDesc(list, "_Highlight", ETParamType::Color, "1,1,1,1", "高光");
    E::AddParamDesc(list, "_Midtone", ETParamType::Color, "1,1,1,1", "中间调");
    E::AddParamDesc(list, "_Shadow", ETParamType::Color, "0,0,0,1", "阴影");
    E::AddParamDesc(list, "_Size", ETParamType::Int, "9", "大小", E::CreateSliderStyle(1, 500));
    E::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    // The type is Int although the default is written "0.0"; it is read as the integer 0.
    E::AddParamDesc(list, "_Angle", ETParamType::Int, "0.0", "角度", E::CreateSliderStyle(-360, 360));
    // The list values 0 to 4 are the pixelate's pass numbers, and CheckEdgeShape holds the same
    // range, so a change to one needs the other.
    E::AddParamDesc(list, "_EdgeShape", ETParamType::Int, "4", "形状",
                    E::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                        {"四边形", "0"}, {"正方形", "1"}, {"六边形", "2"}, {"三角形", "3"}, {"圆形", "4"}}));
    E::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.39", "半径", E::CreateSliderStyle(0, 3));
    E::AddParamDesc(list, "_Strength", ETParamType::Double, "1.5", "强度", E::CreateSliderStyle(0, 10));
    E::AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "不透明度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Speed", ETParamType::Double, "12", "种子速度", E::CreateSliderStyle(0, 30));
    E::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "第二层透明度", E::CreateSliderStyle(0, 1));
    return list;
}

// With 300 frames at 30 a second and speed 12, span is 12 x (300 / 30) = 120. Frame 4 lies at 4 /
// 300 x 120 = 1.6 and gives seed 1, frame 5 lies at 2.0 and gives 2, so the blocks change every
// two or three frames.
double TwinkleSeed(std::int64_t n, std::int64_t N, std::int32_t fps, double speed) {
    const float frames = static_cast<float>(N);
    const float rate = static_cast<float>(fps);
    const float span = static_cast<float>(speed) * (frames / rate);
    const double seed = COMMath::ValueLerp(static_cast<double>(n), 0.0, static_cast<double>(N), 0.0,
                                           static_cast<double>(span));
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // too. The bounds lie one beyond the 32-bit limits because the fraction is dropped afterwards:
    // 2147483647.5 still fits. Without the check the cast below would be undefined for such
    // values.
    if (!(seed > -2147483649.0 && seed < 2147483648.0))
        throw orvik::NumberOverflowError("sparkle-dot outline: the twinkle seed " + std::to_string(seed) +
                                         " does not fit a 32-bit integer");
    // The cast drops the fraction toward zero, so slightly negative positions share seed 0: with
    // the numbers above, frame -1 lies at -0.4 and gives 0, while frame -3 lies at -1.2 and gives
    // -1.
    return static_cast<double>(static_cast<std::int32_t>(seed));
}

}  // namespace sparkle_dot_outline

ETSparkleDotOutlineLook::Values ETSparkleDotOutlineLook::ReadValues() const {
    using F = SparkleF;
    Values v;
    v.input = GetMatTexture(F::P_InputTex);
    v.intensityBlur = GetMatFloat(F::P_IntensityBlur);
    v.size = GetMatInteger(F::P_Size);
    v.edgeShape = GetMatInteger(F::P_EdgeShape);
    v.offset = GetMatVector(F::P_Offset);
    v.angle = GetMatInteger(F::P_Angle);
    v.highlight = GetMatColor(F::P_Highlight);
    v.midtone = GetMatColor(F::P_Midtone);
    v.shadow = GetMatColor(F::P_Shadow);
    v.blurSize = GetMatFloat(F::P_BlurSize);
    v.strength = GetMatFloat(F::P_Strength);
    v.opacityBottom = GetMatFloat(F::P_OpacityBottom);
    v.speed = GetMatFloat(F::P_Speed);
    v.opacity = GetMatFloat(F::P_Opacity);
    return v;
}

double ETSparkleDotOutlineLook::CurrentSeed(const Values& v) const {
    return sparkle_dot_outline::TwinkleSeed(CurrentFrame(), TotalFrame(), FPS(), v.speed);
}

// The size follows the output, not the layer. The texture arrives uncleared, so a step has to draw
// into it before another reads it.
ETSparkleDotOutlineLook::RenderTexturePtr ETSparkleDotOutlineLook::OutputSizedTemporary(const RenderTexturePtr& output) {
    return GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                        RenderTextureReadWrite::Default, 1, false);
}

void ETSparkleDotOutlineLook::SetupEdges(ETLookupEdgeSingleChannel& edges, const TexturePtr& input,
                                         double intensityBlur) {
    edges.SetupParams(input, intensityBlur, 1, 1, 0, 0);
}

// Size and angle go over as the user set them, because the child converts them itself: a size of 7
// reaches its shader as 0.007, and 30 degrees clockwise as about -0.524 radians. Scaling them here
// would apply the conversion twice.
void ETSparkleDotOutlineLook::SetupPixelate(ETMxPixelateClockwise& pixelate, const TexturePtr& input,
                                            const Values& v) {
    pixelate.SetupParams(input, v.size, orvik::Vector4(1, 1, 0, 0), v.offset, v.angle, 1.0, v.edgeShape);
}

ETEffectParamList ETSparkleDotOutlineLook::GetParameters() { return sparkle_dot_outline::Parameters(); }

std::shared_ptr<ETEffect_4_74_7_lookupEdge> ETSparkleDotOutlineLook::Effect_4_74_7_查找边缘() {
    return ETCachedChildAs<ETEffect_4_74_7_lookupEdge>(*this, "4_74_7");
}
std::shared_ptr<ETEffect_2_999_0_blend> ETSparkleDotOutlineLook::Effect_2_999_0_混合模式() {
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}
std::shared_ptr<ETEffect_3_11_0_aeTritone> ETSparkleDotOutlineLook::Effect_3_11_0_三色调() {
    return ETCachedChildAs<ETEffect_3_11_0_aeTritone>(*this, "3_11_0");
}

// The output is an intermediate here: the tritone reads the blend from it, so toneTarget must be
// another texture. By the time the tritone draws, the blend has finished with A and B, so
// toneTarget may be either of them.
void ETSparkleDotOutlineLook::BlendThenTone(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& b,
                                            const RenderTexturePtr& a, const RenderTexturePtr& output,
                                            const RenderTexturePtr& toneTarget, const Values& v, const ExtProducer& ext) {
    const auto blend = Effect_2_999_0_混合模式();
    SetupBlend(*blend, b, a, v);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    const auto tritone = Effect_3_11_0_三色调();
    SetupTritone(*tritone, output, v);
    tritone->DoBlit(rfi, nrfi, toneTarget, 0, ext);
}

// Called for its throw alone; the pixelate picks its pass from the shape again when it renders.
void ETSparkleDotOutlineLook::CheckEdgeShape(const ETMxPixelateClockwise& pixelate, const Values& v) {
    ETCheckedPassChoice(pixelate, "_EdgeShape", v.edgeShape, 0, 4);
}

void ETSparkleDotOutlineLook::SetupBlend(ETEffect_2_999_0_blend& blend, const TexturePtr& top,
                                         const TexturePtr& bottom, const Values& v) {
    blend.SetupParams(0, 1, top, bottom, v.opacity);
}

void ETSparkleDotOutlineLook::SetupTritone(ETEffect_3_11_0_aeTritone& tritone, const TexturePtr& input,
                                           const Values& v) {
    tritone.SetupParams(input, v.highlight, v.midtone, v.shadow, 0);
}

// The arguments are positional. After the input come threshold 0.01, its smoothing 0.2, 8
// iterations and the radius exactly as the look has it; the look's strength follows the aspect
// angle of 0.
void ETSparkleDotOutlineLook::SetupGlow(ETDeepGlowStepChainBase& glow, const TexturePtr& input, const Values& v) {
    glow.SetupParams(input, 0.01, 0.2, 8, v.blurSize, 1, 6, 1, 1, 6, 1, 1, 3, 1, 1, 1, 0, v.strength, 1,
                     orvik::Color(1, 1, 1, 1), 0, 0, 1, orvik::Color(1, 1, 1, 1));
}

// This glow runs 4 iterations instead of 8 and takes one and a half times the look's radius, so
// the default 0.39 arrives as 0.585. Its parameter list is also shorter, ending at the colour
// opacity, so the two calls can't be swapped.
void ETSparkleDotOutlineLook::SetupLightGlow(ETEffect_3_27_10_deepGlow& glow, const TexturePtr& input,
                                             const Values& v) {
    glow.SetupParams(input, 0.1, 0.25, 4, v.blurSize * 1.5, 1, 3, 1, 1, 3, 0, 1, 1, 1, 1, 1, 0, v.strength, 1,
                     orvik::Color(1, 1, 1, 1), 1);
}

// The pass screens the top, weighted by its alpha, over the bottom, weighted by opacityBottom. A
// top channel of 100 with alpha 128 weighs 0.197, a bottom of 150 at opacity 0.5 weighs 0.294, and
// 0.294 + 0.197 - 0.294 x 0.197 = 0.433, about 110 of 255.
void ETSparkleDotOutlineLook::SetupFinalPass(const TexturePtr& top, const TexturePtr& bottom, double opacityBottom) {
    using F = SparkleF;
    SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, top, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, bottom, "");
    SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, opacityBottom);
}

void ETSparkleDotOutlineLook::RenderFinalPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              const ExtProducer& ext) {
    // The qualified name selects the base class's plain draw. An unqualified DoBlit would dispatch
    // to the version's override, which runs the whole chain and would end up here again without
    // end.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

void ETSparkleDotOutlineDeepGlowLook::SetupParams(const TexturePtr& _InputTexTop, const TexturePtr& _InputTexBottom,
                                                  double _OpacityBottom) {
    SetupFinalPass(_InputTexTop, _InputTexBottom, _OpacityBottom);
}

std::shared_ptr<ETEffect_3_27_4_deepGlow> ETSparkleDotOutlineDeepGlowLook::Effect_3_27_4_深度发光() {
    return ETCachedChildAs<ETEffect_3_27_4_deepGlow>(*this, "3_27_4");
}

void ETSparkleDotOutlineDeepGlowLook::GlowOverTheLayer(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& a,
                                                       const RenderTexturePtr& b, const RenderTexturePtr& c,
                                                       const RenderTexturePtr& output, const Values& v,
                                                       const ExtProducer& ext) {
    BlendThenTone(rfi, nrfi, b, a, output, c, v, ext);
    const auto glow = Effect_3_27_4_深度发光();
    SetupGlow(*glow, c, v);
    // The glow may overwrite B because the blend has already read the twinkle from it; from here B
    // holds the finished glow.
    glow->DoBlit(rfi, nrfi, b, 0, ext);

    SetupParams(b, v.input, v.opacityBottom);
    RenderFinalPass(rfi, nrfi, output, ext);

    // The releases wait until the own pass has drawn, since it still reads the glow from B. The
    // caller takes the temporaries but must not release them again.
    ReleaseTemporary(c);
    ReleaseTemporary(a);
    ReleaseTemporary(b);
}

}  // namespace ET
