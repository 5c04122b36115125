/*
 * Draws a light source and finishes it in one of three ways: 10_3_0 spreads it through a blur
 * pyramid, 10_3_1 and 10_3_2 composite it with the input through a 10_0_0 child, and 10_3_3 draws
 * it straight into the output. Each DoBlit first calls calculateLightSource with the anchor and
 * then DrawLight, which runs the base class's pass. Child effects are cached and keep their inputs
 * between uses, so those are set again before each child draw. Temporary textures are released
 * only after the last draw that reads them.
 */
#include "effects/library/cat10_light/10_3_lightSource/ETLightSourceEffects.h"

#include <typeinfo>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_1_dualKawaseBlur.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using RenderTexturePtr = ETEffect::RenderTexturePtr;
using TexturePtr = ETEffect::TexturePtr;
using ExtProducer = ETEffect::ExtProducer;

// The light pass of a light source: the first light base's DoBlit (which writes _PreviewSize) with
// the caller's pass into target.
ETRenderStatus DrawLight(ETEffect_10_0_0_lightBase& e, std::int64_t rfi, std::int64_t nrfi,
                         const RenderTexturePtr& target, std::int32_t passIndex, const ExtProducer& ext) {
    // The qualified name switches off virtual dispatch. A plain e.DoBlit would land in the
    // override that called this helper and recurse without end.
    return e.ETEffect_10_0_0_lightBase::DoBlit(rfi, nrfi, target, passIndex, ext);
}

// A blur child cached under its own key (two independent 4_6_1 instances).
std::shared_ptr<ETEffect_4_6_1_dualKawaseBlur> KawaseChild(ETEffect& parent, const std::string& key) {
    // The cache key, not the effect id, separates the instances; with one shared key, the fold
    // blur would run on the instance whose pyramid is still being read.
    return ETCachedChildAs<ETEffect_4_6_1_dualKawaseBlur>(parent, key, "4_6_1");
}

// The ten-level blur of 10_3_0's pyramid and the two-level blur of its fold steps.
void SetupKawase(ETEffect_4_6_1_dualKawaseBlur& blur, const TexturePtr& input, double blurSize,
                 std::int32_t iterations) {
    // Every input is written on each call because the fold loop reuses one blur with a new texture
    // per step; a value left out here would carry over from the previous step.
    blur.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    blur.SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    blur.SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    blur.SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur.SetupIntegerValue(F::S_Channel, F::P_Channel, 15);
}
}  // namespace

namespace light_source {
// Shared by 10_3_0, 10_3_1 and 10_3_3, and the start of the gamma list, so a row added here
// appears in all four effects.
ETEffectParamList Parameters() {
    ETEffectParamList list = ETEffect_10_0_0_lightBase::GetParameters();
    ETEffect::AddParamDesc(list, "_Brightness0", ETParamType::Double, "1.0", "亮度", ETEffect::CreateSliderStyle(0, 10));
    return list;
}
ETEffectParamList GammaParameters() {
    ETEffectParamList list = Parameters();
    ETEffect::AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1.0", "Gamma",
                           ETEffect::CreateSliderStyle(0, 10));
    return list;
}
}  // namespace light_source

// ---- 10_3_0 ----------------------------------------------------------------------------------------

std::string ETEffect_10_3_0_lightSource::GetEffectDescription() { return "<10_3_0>[光源]"; }
std::int32_t ETEffect_10_3_0_lightSource::GetVersion() { return 20230819; }
ETEffectParamList ETEffect_10_3_0_lightSource::GetParameters() { return light_source::Parameters(); }

std::shared_ptr<ETEffect_4_6_1_dualKawaseBlur> ETEffect_10_3_0_lightSource::GetEffect_4_6_1() {
    return KawaseChild(*this, "pyramid");
}
// Returns a second 4_6_1 instance, despite the 4_6_2 in its name. It blurs single levels while the
// "pyramid" instance holds them.
std::shared_ptr<ETEffect_4_6_1_dualKawaseBlur> ETEffect_10_3_0_lightSource::GetEffect_4_6_2() {
    return KawaseChild(*this, "render");
}
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_10_3_0_lightSource::GetEffect_2_999_0() {
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}

// Draws the light at the input's size, blurs it into a pyramid, then folds the levels back
// together from the last to the first. The caller's passIndex selects only the light pass; the
// children run pass 0. Returns Rendered whatever the inner draws return.
ETRenderStatus ETEffect_10_3_0_lightSource::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    calculateLightSource(GetMatVector(F::P_Anchor));

    const RenderTexturePtr light = GetTemporary(input->width(), input->height(), 0,
                                                orvik::gpu::RenderTextureFormat::ARGB32,
                                                RenderTextureReadWrite::Default, 1, false);
    DrawLight(*this, rfi, nrfi, light, passIndex, ext);

    const auto pyramidBlur = GetEffect_4_6_1();
    // The fold loop needs the level textures after this blur has returned, so they are kept until
    // the explicit clear below.
    pyramidBlur->autoCleanPyramid = false;
    SetupKawase(*pyramidBlur, light, 4.0, k_pyramidLevels);
    // This fills the levels. What it puts in output is interim, because fold step 0 writes to
    // output again.
    pyramidBlur->DoBlit(rfi, nrfi, output, 0);

    const auto levelBlur = GetEffect_4_6_2();
    const auto blend = GetEffect_2_999_0();
    ETDualKawasePyramid::Pyramid& levels = *pyramidBlur->getPyramid();
    // The order must be descending, as each step reads the result the step before left in levels[n
    // + 1].down. With ten levels n runs from 8 to 0: step 8 combines levels 8 and 9 into
    // levels[8].down, and step 7 takes that as its deeper input.
    for (std::int32_t n = k_pyramidLevels - 2; n >= 0; --n) {
        SetupKawase(*levelBlur, levels[n].down, 1.0, 2);
        // The blur goes to up because down is its input. The blend then reads up and can write
        // down, so neither draw reads the texture it writes.
        levelBlur->DoBlit(rfi, nrfi, levels[n].up, 0);
        blend->SetupParams(0, 1, levels[n].up, levels[n + 1].down, 1.0);
        blend->DoBlit(rfi, nrfi, n == 0 ? output : levels[n].down, 0);
    }

    pyramidBlur->clearEffectTemporaryData();
    ReleaseTemporary(light);
    return ETRenderStatus::Rendered;
}

// ---- 10_3_1, 10_3_2 ----------------------------------------------------------------------------------

std::shared_ptr<ETEffect_10_0_0_lightBase> ETLightSourceComposited::GetEffect_10_0_0() {
    return ETCachedChildAs<ETEffect_10_0_0_lightBase>(*this, "10_0_0");
}

// Draws the light into a temporary texture, then lets the 10_0_0 child combine it with the input.
// The caller's passIndex applies to the light pass, while the composite uses pass 0 and supplies
// the returned status.
ETRenderStatus ETLightSourceComposited::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t passIndex, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    adaptVector = false;
    prepareEffectZoneInfo(nrfi);
    calculateLightSource(GetMatVector(F::P_Anchor));

    const RenderTexturePtr light = GetTemporary(input->width(), input->height(), 0,
                                                orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);
    DrawLight(*this, rfi, nrfi, light, passIndex, ext);

    const auto composite = GetEffect_10_0_0();
    // The point handles are drawn only if ShowUIDots allows it; otherwise 0 is passed even when
    // _ShowPoint is set.
    composite->SetupParams(input, light, GetMatColor(F::P_GlowColors), GetMatInteger(F::P_Mode),
                           ShowUIDots() ? GetMatInteger(F::P_ShowPoint) : 0, GetMatVector(F::P_Anchor),
                           GetMatVector(F::P_Anchor2));
    // The child is a separate instance with its own fields, so this effect's rotation, zone and
    // vector-layer flag must be handed over before it draws.
    composite->SetupRVParams(rotateCenter, rotateRevert, rotateApply, effectZone, isVectorLayer());
    const ETRenderStatus status = composite->DoBlit(rfi, nrfi, output, 0);
    // The composite samples light while it draws, hence the status is stored first and the texture
    // released before returning.
    ReleaseTemporary(light);
    return status;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_10_3_1_lightSource, "<10_3_1>[光源]", 20230819, light_source::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_10_3_1_lightSource, "ETEffect_10_3_0_lightSource");
ET_EFFECT_VARIANT_DEFINE(ETEffect_10_3_2_lightSource, "<10_3_2>[光源][修正Gamma]", 20230905,
                         light_source::GammaParameters());
// Uses the same shader as 10_3_1, with LIGHT_SOURCE_GAMMA defined as 1; the define goes together
// with the _GammaCorrection row that only this variant lists.
ET_EFFECT_SHADER_VARIANT(ETEffect_10_3_2_lightSource, "ETEffect_10_3_0_lightSource",
                         {"LIGHT_SOURCE_GAMMA", "1"});

// ---- 10_3_3 ----------------------------------------------------------------------------------------

std::string ETEffect_10_3_3_lightSource::GetEffectDescription() { return "<10_3_3>[光源]"; }
std::int32_t ETEffect_10_3_3_lightSource::GetVersion() { return 20230819; }
ETEffectParamList ETEffect_10_3_3_lightSource::GetParameters() { return light_source::Parameters(); }

std::shared_ptr<ETEffect_10_0_0_lightBase> ETEffect_10_3_3_lightSource::GetEffect_10_0_0() {
    return ETCachedChildAs<ETEffect_10_0_0_lightBase>(*this, "10_0_0");
}

// Needs no temporary texture or child: the light pass writes to output directly and its status is
// returned unchanged.
ETRenderStatus ETEffect_10_3_3_lightSource::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    adaptVector = false;
    prepareEffectZoneInfo(nrfi);
    calculateLightSource(GetMatVector(F::P_Anchor));
    return DrawLight(*this, rfi, nrfi, output, passIndex, ext);
}

// Loads one record into the effect's own inputs, replacing all sixteen values, and draws nothing;
// the next DoBlit uses them. The input texture is not part of a record and has to be set
// separately.
void ETEffect_10_3_3_lightSource::SetupLightSourceParam(const LightSourceParam& param) {
    SetupColorValue(F::S_Color, F::P_Color, param.Color);
    SetupColorValue(F::S_GlowColors, F::P_GlowColors, param.GlowColors);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, param.Brightness);
    SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, param.Brightness0);
    SetupVector4Value(F::S_Offset, F::P_Offset, param.Offset);
    SetupIntegerValue(F::S_Type, F::P_Type, param.Type);
    SetupDoubleValue(F::S_Angle, F::P_Angle, param.Angle);
    SetupDoubleValue(F::S_Length, F::P_Length, param.Length);
    SetupDoubleValue(F::S_Density, F::P_Density, param.Density);
    SetupDoubleValue(F::S_Phase, F::P_Phase, param.Phase);
    SetupDoubleValue(F::S_Distance, F::P_Distance, param.Distance);
    SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, param.ShowPoint);
    SetupIntegerValue(F::S_Mode, F::P_Mode, param.Mode);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, param.Anchor);
    SetupVector4Value(F::S_Stretch, F::P_Stretch, param.Stretch);
    SetupDoubleValue(F::S_Scale, F::P_Scale, param.Scale);
}

// Stores a record and returns the new list size, so its index is the result minus 1: the first
// call returns 1 for index 0. Neighbouring arguments often share a type, so swapped values compile
// silently; mode and scale come last, after the vectors.
std::int32_t ETEffect_10_3_3_lightSource::addLightSourceParam(
    const orvik::Color& color, const orvik::Color& glowColors, double brightness, double brightness0,
    const orvik::Vector4& offset, std::int32_t type, double angle, double length, double density, double phase,
    double distance, std::int32_t showPoint, const orvik::Vector4& anchor, const orvik::Vector4& stretch,
    std::int32_t mode, double scale) {
    LightSourceParam p;
    p.Color = color;
    p.GlowColors = glowColors;
    p.Brightness = brightness;
    p.Brightness0 = brightness0;
    p.Offset = offset;
    p.Type = type;
    p.Angle = angle;
    p.Length = length;
    p.Density = density;
    p.Phase = phase;
    p.Distance = distance;
    p.ShowPoint = showPoint;
    p.Anchor = anchor;
    p.Stretch = stretch;
    p.Mode = mode;
    p.Scale = scale;
    m_lightSourceParams.push_back(p);
    return static_cast<std::int32_t>(m_lightSourceParams.size());
}

std::int32_t ETEffect_10_3_3_lightSource::cleanLightSourceParams() {
    m_lightSourceParams.clear();
    // Read after the clear, so the result is 0, not the number of records removed.
    return static_cast<std::int32_t>(m_lightSourceParams.size());
}

ET_REGISTER_EFFECT(ETEffect_10_3_0_lightSource);
ET_REGISTER_EFFECT(ETEffect_10_3_3_lightSource);
// 10_3_3 also draws with the shader named after 10_3_0, so a change to that shader reaches 10_3_1,
// 10_3_2 and 10_3_3 too.
ET_EFFECT_SHADER_VARIANT(ETEffect_10_3_3_lightSource, "ETEffect_10_3_0_lightSource");

}  // namespace ET
