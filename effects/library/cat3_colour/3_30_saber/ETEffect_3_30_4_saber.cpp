/*
 * Draws a glowing edge in two shader passes around helper effects, on small single-channel targets
 * where the device supports them. Parameters come from the schema or from a parent through
 * SetupParams, and DoBlit reads them back from the material; the two speed tables live in optional
 * fields instead, with "_Speed" as their fallback. DoBlit builds an edge mask, blurs it four ways,
 * derives two noises from the first blur and composites everything over the input. Its input slots
 * are rebound along the way, so the source texture and the noise picture have to be fetched before
 * their slots are overwritten.
 */
#include "effects/library/cat3_colour/3_30_saber/ETEffect_3_30_4_saber.h"

#include <algorithm>
#include <array>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "effects/library/cat3_colour/3_30_saber/ETSaberShared.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_2_fractalNoiseTurbulence.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_30_4_saber::GetEffectDescription() { return "<3_30_4>[带电边缘][内存优化][参数修改]"; }
std::int32_t ETEffect_3_30_4_saber::GetVersion() { return 20230415; }
ETEffectParamList ETEffect_3_30_4_saber::GetParameters() { return saber::ReworkedParameters(); }

// The argument order differs from the order of the writes: "_Color" is the third argument but is
// written fifth, and "_Radius" comes before "_Iterations". Long runs of neighbouring doubles, with
// integers between them that convert silently, mean that a swapped pair in a call still compiles,
// so match arguments by name.
void ETEffect_3_30_4_saber::SetupParams(
    const TexturePtr& _InputTex, const TexturePtr& _InputTex1, const orvik::Color& _Color, double _OpacityBottom,
    double _OpacityColor, const orvik::Color& _GlowColors, double _Opacity, double _Strength, double _Transition,
    double _GammaCorrection, double _Brightness, double _Saturation, double _Size, double _Distance, double _Radius,
    std::int32_t _Iterations, double _Premultiplied, double _Ratio, double _Pregamma, std::int32_t _Iterations0,
    double _RadiusA, double _Intensity, std::int32_t _Iterations1, double _RadiusB, double _Intensity1,
    std::int32_t _Iterations2, double _RadiusC, double _Intensity2, std::int32_t _Iterations3, double _RadiusD,
    double _Intensity3, double _Amount, std::int32_t _Invert, double _Contrast1, double _Brightness1, double _Rotation1,
    double _Scale1, const orvik::Vector4& _Anchor, double _X1, double _Evolution, const SpeedTable& _SpeedC,
    double _Amount1, std::int32_t _Type, double _Contrast2, double _Brightness2, double _Rotation2, double _Scale2,
    const orvik::Vector4& _AnchorNext, double _X2, double _Phase, const SpeedTable& _SpeedG) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, _InputTex1, "");
    SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, _OpacityBottom);
    SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, _OpacityColor);
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupColorValue(F::S_GlowColors, F::P_GlowColors, _GlowColors);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupDoubleValue(F::S_Transition, F::P_Transition, _Transition);
    SetupDoubleValue(F::S_GammaCorrection, F::P_GammaCorrection, _GammaCorrection);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Saturation, F::P_Saturation, _Saturation);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupDoubleValue(F::S_Distance, F::P_Distance, _Distance);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Premultiplied, F::P_Premultiplied, _Premultiplied);
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, _Ratio);
    SetupDoubleValue(F::S_Pregamma, F::P_Pregamma, _Pregamma);
    SetupIntegerValue(F::S_Iterations0, F::P_Iterations0, _Iterations0);
    SetupDoubleValue(F::S_RadiusA, F::P_RadiusA, _RadiusA);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupIntegerValue(F::S_Iterations1, F::P_Iterations1, _Iterations1);
    SetupDoubleValue(F::S_RadiusB, F::P_RadiusB, _RadiusB);
    SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, _Intensity1);
    SetupIntegerValue(F::S_Iterations2, F::P_Iterations2, _Iterations2);
    SetupDoubleValue(F::S_RadiusC, F::P_RadiusC, _RadiusC);
    SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, _Intensity2);
    SetupIntegerValue(F::S_Iterations3, F::P_Iterations3, _Iterations3);
    SetupDoubleValue(F::S_RadiusD, F::P_RadiusD, _RadiusD);
    SetupDoubleValue(F::S_Intensity3, F::P_Intensity3, _Intensity3);
    SetupDoubleValue(F::S_Amount, F::P_Amount, _Amount);
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast1, F::P_Contrast1, _Contrast1);
    SetupDoubleValue(F::S_Brightness1, F::P_Brightness1, _Brightness1);
    SetupDoubleValue(F::S_Rotation1, F::P_Rotation1, _Rotation1);
    SetupDoubleValue(F::S_Scale1, F::P_Scale1, _Scale1);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_X1, F::P_X1, _X1);
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, _Evolution);
    // The table has no material slot, so it is kept in the optional. An empty map still counts as
    // set: GetspeedCValue then returns the empty table and does not fall back to "_Speed".
    speedC = _SpeedC;
    SetupDoubleValue(F::S_Amount1, F::P_Amount1, _Amount1);
    // "_Type" is the invert flag of the glow noise, the counterpart of "_Invert" for the core
    // noise; DoBlit passes it to noiseRender as `invert`.
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupDoubleValue(F::S_Contrast2, F::P_Contrast2, _Contrast2);
    SetupDoubleValue(F::S_Brightness2, F::P_Brightness2, _Brightness2);
    SetupDoubleValue(F::S_Rotation2, F::P_Rotation2, _Rotation2);
    SetupDoubleValue(F::S_Scale2, F::P_Scale2, _Scale2);
    SetupVector4Value(F::S_AnchorNext, F::P_AnchorNext, _AnchorNext);
    SetupDoubleValue(F::S_X2, F::P_X2, _X2);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    speedG = _SpeedG;
}

// Returned by value, so a caller may change its copy without touching the stored table. Both
// getters fall back to the same "_Speed" key, so without a parent the core and glow noises move at
// one speed.
ETEffect_3_30_4_saber::SpeedTable ETEffect_3_30_4_saber::GetspeedCValue() const {
    return speedC ? *speedC : FindParamAllKeyFrameValues<double>(F::S_Speed);
}

ETEffect_3_30_4_saber::SpeedTable ETEffect_3_30_4_saber::GetspeedGValue() const {
    return speedG ? *speedG : FindParamAllKeyFrameValues<double>(F::S_Speed);
}

// The cast needs the complete child class, which is why its header is included here while the
// class header only forward-declares it. If "1_7_5" produced another type the cast would give
// null, and DoBlit uses the result without a check.
std::shared_ptr<ETEffect_1_7_5_dilateErode> ETEffect_3_30_4_saber::dilateEffect() {
    return std::dynamic_pointer_cast<ETEffect_1_7_5_dilateErode>(GetOrCreateCacheEffect("1_7_5"));
}

std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_3_30_4_saber::blurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_7_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_7"));
}

std::shared_ptr<ETEffect_6_6_2_fractalNoiseTurbulence> ETEffect_3_30_4_saber::noiseEffect() {
    return std::dynamic_pointer_cast<ETEffect_6_6_2_fractalNoiseTurbulence>(GetOrCreateCacheEffect("6_6_2"));
}

// Both noises of a frame go through this one helper, so every parameter is written again before
// each draw and nothing carries over from the core noise to the glow noise. The floats come from
// the material and are widened to the doubles the child takes.
void ETEffect_3_30_4_saber::noiseRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                        const TexturePtr& picture, std::int32_t invert, float contrast, float brightness,
                                        float rotation, float scale, const orvik::Vector4& anchor, float complexity,
                                        float phase, const SpeedTable& speed, const RenderTexturePtr& target,
                                        const ExtProducer& ext) {
    const auto noise = noiseEffect();
    noise->SetupParams(input, picture, invert, static_cast<double>(contrast), static_cast<double>(brightness),
                       static_cast<double>(rotation), static_cast<double>(scale), anchor, 0, static_cast<double>(complexity),
                       static_cast<double>(phase), speed);
    noise->DoBlit(rfi, nrfi, target, 0, ext);
}

// Grows privExpandedSize, whereas 3_30_2 and 3_30_3 grow oriRenderSize by the same rule. The
// iteration count is looked up as a parameter for nrfi, not read from the material, so it does not
// depend on an earlier SetupParams.
orvik::Vector2Int ETEffect_3_30_4_saber::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return saber::ExpandedCanvas(sizeEntity.privExpandedSize, FindParam<std::int32_t>(F::S_Iterations0, nrfi));
}

ETRenderStatus ETEffect_3_30_4_saber::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Held in a local for the whole draw, because the "_InputTex" slot is rebound to masks below
    // and the composite still needs the source.
    const TexturePtr input = level_range::RequireInput(*this);
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_30_4> 带电边缘：没有输出纹理"); });
    // The smaller side of each pair is taken, so a 1920x1080 input drawn to a 960x540 output is
    // sized from 960x540.
    const std::int32_t W = std::min(output->width(), input->width());
    const std::int32_t H = std::min(output->height(), input->height());
    const saber::SmoothWorkingSize working = saber::SmoothWorking(W, H);
    const double s = working.scale;
    const auto format =
        COMTextureHelper::SupportsR8Texture() ? orvik::gpu::RenderTextureFormat::R8 : orvik::gpu::RenderTextureFormat::Default;
    // Each temporary has the same size and format, which lets the steps below swap their roles
    // freely. Every one taken must also appear in the release list at the end.
    const auto take = [&] {
        return GetTemporary(working.size.x, working.size.y, 0, format, RenderTextureReadWrite::Default, 1, false);
    };
    const auto dilate = dilateEffect();
    const auto blur = blurEffect();

    const RenderTexturePtr a = take();
    // The qualified call runs the base class's draw of a shader pass; an unqualified one would
    // re-enter this override, which ignores its pass index. It has to come before "_InputTex" is
    // rebound, since that slot still holds the source here.
    ETEffect::DoBlit(rfi, nrfi, a, 2, ext);
    const RenderTexturePtr b = take();
    // The division by s makes the amount depend on the working scale: a "_Distance" of 8 gives 8 /
    // 4 = 2 at s = 1 and 8 / 2 = 4 at s = 0.5. "_Size" below works the same way with 12 in place
    // of 4.
    dilate->SetupParams(a, static_cast<double>(GetMatFloat(F::P_Distance)) / (s * 4.0), 2, 1);
    dilate->DoBlit(rfi, nrfi, b, 0, ext);
    blur->SetupParams(b, static_cast<double>(GetMatFloat(F::P_Radius)), GetMatInteger(F::P_Iterations));
    // From here a and b alternate as source and target, so no step reads the texture it is
    // writing. Writing into a is fine because the dilation has already consumed the content mask.
    blur->DoBlit(rfi, nrfi, a, 0, ext);
    // Pass 0 takes its source from the material and not from an argument, so the blurred mask must
    // be bound before the draw.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
    ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
    dilate->SetupParams(b, static_cast<double>(GetMatFloat(F::P_Size)) / (s * 12.0), 2, 2);
    dilate->DoBlit(rfi, nrfi, a, 0, ext);

    const saber::GlowBlurs glow = saber::AdaptGlowSingle(
        GetMatFloat(F::P_Ratio),
        {GetMatFloat(F::P_RadiusA), GetMatFloat(F::P_RadiusB), GetMatFloat(F::P_RadiusC), GetMatFloat(F::P_RadiusD)},
        {GetMatInteger(F::P_Iterations0), GetMatInteger(F::P_Iterations1), GetMatInteger(F::P_Iterations2),
         GetMatInteger(F::P_Iterations3)});
    // One blur child serves all four glows, so each SetupParams must be followed by its own DoBlit
    // before the next set of values. All four read the finished edge in a, which must stay
    // untouched until the last of them; b can be overwritten as its band was consumed by the
    // dilation.
    blur->SetupParams(a, glow.radius[0], glow.count[0]);
    blur->DoBlit(rfi, nrfi, b, 0, ext);
    const RenderTexturePtr c = take();
    blur->SetupParams(a, glow.radius[1], glow.count[1]);
    blur->DoBlit(rfi, nrfi, c, 0, ext);
    const RenderTexturePtr d = take();
    blur->SetupParams(a, glow.radius[2], glow.count[2]);
    blur->DoBlit(rfi, nrfi, d, 0, ext);
    const RenderTexturePtr e = take();
    blur->SetupParams(a, glow.radius[3], glow.count[3]);
    blur->DoBlit(rfi, nrfi, e, 0, ext);

    // Fetched now because "_InputTex1" is rebound to the second glow blur before the composite;
    // read any later, the slot would give a blur instead of the noise picture.
    const TexturePtr picture = GetMatTexture(F::P_InputTex1);
    // The core noise may overwrite a, as the last glow blur has been drawn. Both noises are fed
    // the first glow blur b, so b has to survive until the composite, and the glow noise needs a
    // target of its own.
    noiseRender(rfi, nrfi, b, picture, GetMatInteger(F::P_Invert), GetMatFloat(F::P_Contrast1), GetMatFloat(F::P_Brightness1),
                GetMatFloat(F::P_Rotation1), GetMatFloat(F::P_Scale1), GetMatVector(F::P_Anchor), GetMatFloat(F::P_X1),
                GetMatFloat(F::P_Evolution), GetspeedCValue(), a, ext);
    const RenderTexturePtr g = take();
    noiseRender(rfi, nrfi, b, picture, GetMatInteger(F::P_Type), GetMatFloat(F::P_Contrast2), GetMatFloat(F::P_Brightness2),
                GetMatFloat(F::P_Rotation2), GetMatFloat(F::P_Scale2), GetMatVector(F::P_AnchorNext), GetMatFloat(F::P_X2),
                GetMatFloat(F::P_Phase), GetspeedGValue(), g, ext);

    // The composite reads everything through the material: the source at the bottom, the four
    // blurs in radius order with the last under "_InputTexGlow", then the core and glow noises in
    // slots 3 and 4.
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, c, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, d, "");
    SetupUrlInputValue(F::S_InputTexGlow, F::P_InputTexGlow, e, "");
    SetupUrlInputValue(F::S_InputTex3, F::P_InputTex3, a, "");
    SetupUrlInputValue(F::S_InputTex4, F::P_InputTex4, g, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Released only after pass 1 has sampled them. The output belongs to the caller and is not in
    // the list.
    for (const auto& t : {a, b, c, d, e, g}) ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_30_4_saber);
// The passes of 3_30_3 (the content single-channel).
ET_EFFECT_SHADER_VARIANT(ETEffect_3_30_4_saber, "ETEffect_3_30_3_saber");

}  // namespace ET
