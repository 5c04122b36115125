/*
 * Draws two versions of a flowing liquid look from one shared base class. The base supplies the
 * parameter list, the displacement draw and the helpers that load values into the light and glow
 * children; each version's DoBlit decides the order of draws and the textures used. Both displace
 * the layer, light it, add a glow and light it again, reusing one light child with new values for
 * the second pass. The glow's strength and blur size take another path: the SetupDoubleValue
 * overrides push them into the glow when they are set, and DoBlit leaves them alone.
 */
#include "effects/library/cat9_composite/stylise/9_12_LiquidFlow/ETLiquidFlowEffects.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_3_spctralMap.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

namespace ET {

namespace {

using LiquidFlowF = ETShaderFactory;

// The first light pass's fixed palette (highlight, midtone, shadow) and offset.
const orvik::Color kLiquidFlowLight0(0.6f, 0.706f, 0.0f, 1.0f);
const orvik::Color kLiquidFlowLight2(0.97f, 0.86f, 0.0f, 1.0f);
const orvik::Color kLiquidFlowLight4(0.66f, 0.004f, 0.16f, 1.0f);
// Used by the first light pass alone; the second passes an offset of 0.
constexpr double kLiquidFlowLightOffset = 0.16;
// 9_12_1 hands the glow a somewhat lower strength than the look shows.
constexpr double kLiquidFlowStrengthScale = 0.88;

}  // namespace

// ---- shared -------------------------------------------------------------------------------------

ETEffectParamList ETLiquidFlowEffect::LiquidFlowParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_Noise_S4d.png", "噪声图");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.32", "大小", CreateSliderStyle(0.2, 7));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "10.0", "强度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.5, 0.5, 0, 0", "偏移");
    AddParamDesc(list, "_Speed", ETParamType::Double, "3.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Gradient0", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "高光");
    AddParamDesc(list, "_Gradient2", ETParamType::Color, "0.0, 0.95, 0.62, 1.0", "中间调");
    AddParamDesc(list, "_Gradient4", ETParamType::Color, "0.0, 0.0, 1.0, 1.0", "阴影");
    AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "0.5", "速度", CreateSliderStyle(0, 10));
    // Read like a speed despite its key: SetupSecondLight passes its whole keyframe table, as
    // SetupFirstLight does with _WaveSpeed. It has no slider style, unlike the other Double
    // entries.
    AddParamDesc(list, "_Seed", ETParamType::Double, "0.0", "速度0");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合程度", CreateSliderStyle(0, 1));
    // This value and _BlurSize reach the glow through SetupDoubleValue of each version, not
    // through SetupGlow.
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.6", "亮度", CreateSliderStyle(0.001, 10));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.53", "范围", CreateSliderStyle(0.1, 3));
    return list;
}

std::shared_ptr<ETEffect_1_41_2_turbulentDisplace> ETLiquidFlowEffect::Effect_1_41_2() {
    return ETCachedChildAs<ETEffect_1_41_2_turbulentDisplace>(*this, "1_41_2");
}

ETLiquidFlowEffect::SpeedMap ETLiquidFlowEffect::SpeedTable(const std::string& key) const {
    return FindParamAllKeyFrameValues<double>(key);
}

void ETLiquidFlowEffect::RenderDisplacement(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target,
                                            const ExtProducer& ext) {
    using F = LiquidFlowF;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The speed is taken as its keyframe table rather than as the current value, since the
    // displacement needs the values over time and not just this frame's.
    const SpeedMap speed = SpeedTable("_Speed");
    const auto displace = Effect_1_41_2();
    // Intensity comes before scale here, the reverse of the parameter list. With the defaults the
    // call passes 10.0, 0.32 and phase 0.0. All three are plain numbers, so a swapped pair would
    // still compile and merely look different.
    displace->SetupParams(input, GetMatTexture(F::P_InputTex1), GetMatFloat(F::P_Intensity), GetMatFloat(F::P_Scale),
                          GetMatFloat(F::P_Phase), speed, GetMatVector(F::P_Offset), 1.0);
    displace->DoBlit(rfi, nrfi, target, 0, ext);
}

// Takes the base class so that both versions can pass their own light child. Being const, it
// changes the light and not the look.
void ETLiquidFlowEffect::SetupFirstLight(ETSpctralMapSpeedBase& light, const TexturePtr& input) const {
    light.SetupParams(input, kLiquidFlowLight0, kLiquidFlowLight2, kLiquidFlowLight4, kLiquidFlowLightOffset,
                      GetMatFloat(LiquidFlowF::P_Opacity), SpeedTable("_WaveSpeed"));
}

void ETLiquidFlowEffect::SetupSecondLight(ETSpctralMapSpeedBase& light, const TexturePtr& input) const {
    using F = LiquidFlowF;
    // The same argument order as the first light, with the three colours now read from the look's
    // parameters. Every value is passed again, so nothing from the first pass's setup is relied on
    // when the same child is reused.
    light.SetupParams(input, GetMatColor(F::P_Gradient0), GetMatColor(F::P_Gradient2), GetMatColor(F::P_Gradient4),
                      0.0, GetMatFloat(F::P_Opacity), SpeedTable("_Seed"));
}

// Works on any glow child through the generic setters, so the two versions can use different glow
// effects. The versions differ in the numbers passed: 8 iterations with levels 6, 6, 3 against 5
// iterations with levels 3, 3, 1. _Strength and _BlurSize are deliberately absent, since writing
// them here would replace what SetupDoubleValue forwarded.
void ETLiquidFlowEffect::SetupGlow(ETEffect& glow, const TexturePtr& input, std::int32_t iterations, std::int32_t x1,
                                   std::int32_t x2, std::int32_t x3) {
    using F = LiquidFlowF;
    const orvik::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    glow.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    glow.SetupDoubleValue(F::S_ThresholdSmooth, F::P_ThresholdSmooth, 0.2);
    glow.SetupDoubleValue(F::S_Threshold, F::P_Threshold, 0.9);
    glow.SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    glow.SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
    glow.SetupIntegerValue(F::S_X1, F::P_X1, x1);
    glow.SetupDoubleValue(F::S_Y1, F::P_Y1, 1.0);
    glow.SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, 1.0);
    glow.SetupIntegerValue(F::S_X2, F::P_X2, x2);
    glow.SetupDoubleValue(F::S_Y2, F::P_Y2, 1.0);
    glow.SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, 1.0);
    glow.SetupIntegerValue(F::S_X3, F::P_X3, x3);
    glow.SetupDoubleValue(F::S_Y3, F::P_Y3, 1.0);
    glow.SetupDoubleValue(F::S_Intensity3, F::P_Intensity3, 1.0);
    glow.SetupIntegerValue(F::S_SetGlowCol, F::P_SetGlowCol, 1);
    glow.SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, 1.0);
    glow.SetupColorValue(F::S_Color, F::P_Color, white);
    glow.SetupDoubleValue(F::S_Ratio, F::P_Ratio, 1.0);
    glow.SetupDoubleValue(F::S_AspectAngle, F::P_AspectAngle, 0.0);
}

// The caller owns the result and must hand it back with ReleaseTemporary once the last draw that
// reads it is done.
ETEffect::RenderTexturePtr ETLiquidFlowEffect::TemporaryLike(const RenderTexturePtr& output) {
    return GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                        RenderTextureReadWrite::Default, 1, false);
}

// ---- 9_12_0 ---------------------------------------------------------------------------------------

std::string ETEffect_9_12_0_LiquidFlow::GetEffectDescription() { return "<9_12_0>[液态流动]"; }
std::int32_t ETEffect_9_12_0_LiquidFlow::GetVersion() { return 20210413; }
ETEffectParamList ETEffect_9_12_0_LiquidFlow::GetParameters() { return LiquidFlowParameters(); }

std::shared_ptr<ETEffect_3_19_1_spctralMap> ETEffect_9_12_0_LiquidFlow::Effect_3_19_1() {
    return ETCachedChildAs<ETEffect_3_19_1_spctralMap>(*this, "3_19_1");
}
std::shared_ptr<ETEffect> ETEffect_9_12_0_LiquidFlow::Effect_3_27_4() { return GetOrCreateCacheEffect("3_27_4"); }
std::shared_ptr<ETEffect> ETEffect_9_12_0_LiquidFlow::Effect_2_999_0() { return GetOrCreateCacheEffect("2_999_0"); }

void ETEffect_9_12_0_LiquidFlow::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Fetching the glow here creates it if it is not cached yet, so this can happen before the
    // first draw. DoBlit fetches it through the same getter and finds the forwarded values in
    // place.
    if (key == "_Strength" || key == "_BlurSize") Effect_3_27_4()->SetupDoubleValue(key, shaderID, value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_9_12_0_LiquidFlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = LiquidFlowF;
    // The one step that reads the look's input; everything after it works from the displaced
    // picture in the output.
    RenderDisplacement(rfi, nrfi, output, ext);

    const RenderTexturePtr a = TemporaryLike(output);
    const auto light = Effect_3_19_1();
    SetupFirstLight(*light, output);
    light->DoBlit(rfi, nrfi, a, 0, ext);

    // A second temporary is needed because the blend reads both the output and A, so neither can
    // be its target.
    const RenderTexturePtr b = TemporaryLike(output);
    const auto blend = Effect_2_999_0();
    blend->SetupIntegerValue(F::S_Mode, F::P_Mode, 60);
    blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
    blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, output, "");
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, a, "");
    blend->DoBlit(rfi, nrfi, b, 0, ext);

    // _Strength and _BlurSize stay as the look forwarded them.
    const auto glow = Effect_3_27_4();
    SetupGlow(*glow, b, 8, 6, 6, 3);
    // These three values are set for this version's glow only; 9_12_1 draws its glow with the
    // values from SetupGlow and the forwarded ones.
    glow->SetupIntegerValue(F::S_Requied4Alpha, F::P_Requied4Alpha, 0);
    glow->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    glow->SetupColorValue(F::S_BgColor, F::P_BgColor, orvik::Color(1.0f, 1.0f, 1.0f, 1.0f));
    glow->DoBlit(rfi, nrfi, output, 0, ext);

    // B is free to be overwritten from here on, as the glow has already read it.
    SetupSecondLight(*light, output);
    light->DoBlit(rfi, nrfi, b, 0, ext);

    // Mode, alpha use and opacity stay from the first blend.
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, output, "");
    // The light now lies in B instead of A, so the bottom input has to be set again; left as it
    // was, the blend would use the first light a second time.
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, b, "");
    // The target is A because the output and B are both being read. That is why the finished
    // picture must be copied afterwards.
    const ETRenderStatus status = blend->DoBlit(rfi, nrfi, a, 0, ext);

    ReleaseTemporary(b);
    // The copy has to come before A is released, as A holds the only finished picture.
    Blit(a, output);
    ReleaseTemporary(a);
    return status;
}

// ---- 9_12_1 ---------------------------------------------------------------------------------------

std::string ETEffect_9_12_1_LiquidFlow::GetEffectDescription() { return "<9_12_1>[液态流动]"; }
std::int32_t ETEffect_9_12_1_LiquidFlow::GetVersion() { return 20210413; }
ETEffectParamList ETEffect_9_12_1_LiquidFlow::GetParameters() { return LiquidFlowParameters(); }

std::shared_ptr<ETEffect_3_19_3_spctralMap> ETEffect_9_12_1_LiquidFlow::Effect_3_19_3() {
    return ETCachedChildAs<ETEffect_3_19_3_spctralMap>(*this, "3_19_3");
}
// The key decides which child is fetched, here 3_27_10. SetupDoubleValue and DoBlit both come
// through this getter, so the forwarded values land on the glow that is drawn.
std::shared_ptr<ETEffect> ETEffect_9_12_1_LiquidFlow::Effect_3_27_5() { return GetOrCreateCacheEffect("3_27_10"); }

void ETEffect_9_12_1_LiquidFlow::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_BlurSize")
        Effect_3_27_5()->SetupDoubleValue(key, shaderID, value);
    else if (key == "_Strength")
        Effect_3_27_5()->SetupDoubleValue(key, shaderID, value * kLiquidFlowStrengthScale);
    // The look keeps the unscaled value: a _Strength of 0.6 is stored here as 0.6, while the glow
    // receives 0.6 * 0.88 = 0.528. Because the scaling starts from the incoming value, setting it
    // repeatedly does not shrink it further.
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_9_12_1_LiquidFlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = LiquidFlowF;
    // Starting in T rather than in the output makes the four draws go T, output, T, output, so the
    // last one ends in the output and no final copy is needed.
    const RenderTexturePtr t = TemporaryLike(output);
    RenderDisplacement(rfi, nrfi, t, ext);

    // The light map's overlay pass (its _Opacity not 0) takes the place of a mask blend.
    const auto light = Effect_3_19_3();
    SetupFirstLight(*light, t);
    // Must follow SetupFirstLight, which passes the look's own _Opacity, 0 by default. The 1.0 is
    // meant for this first pass; SetupSecondLight passes the look's _Opacity again.
    light->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    light->DoBlit(rfi, nrfi, output, 0, ext);

    const auto glow = Effect_3_27_5();
    SetupGlow(*glow, output, 5, 3, 3, 1);
    glow->DoBlit(rfi, nrfi, t, 0, ext);

    // The light now reads the glowing picture in T, so T can be released only after this draw.
    SetupSecondLight(*light, t);
    const ETRenderStatus status = light->DoBlit(rfi, nrfi, output, 0, ext);

    ReleaseTemporary(t);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_9_12_0_LiquidFlow);
ET_REGISTER_EFFECT(ETEffect_9_12_1_LiquidFlow);
// Both looks share the one (never drawn) program.
ET_EFFECT_SHADER_VARIANT(ETEffect_9_12_1_LiquidFlow, "ETEffect_9_12_0_LiquidFlow");

}  // namespace ET
