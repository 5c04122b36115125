/*
 * Builds a glow by chaining five cached child effects and passing textures between them by hand.
 * DoBlit reads the parameters once, then sets a child's inputs and draws it straight away, so
 * setting and drawing must stay paired: the additive blend and the streak are reused with new
 * inputs. The picture grows from the layer upward, with each blend taking the previous result as
 * its bottom texture. The recoloured highlights feed the haze and both streaks, so they outlive
 * most of the chain.
 */
#include "effects/library/cat9_composite/glow/9_14_HazyStarlight/ETEffect_9_14_0_HazyStarlight.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Color.h"

namespace ET {

namespace {

using HazyF = ETShaderFactory;

// The additive blend's inputs, always in this order: top, bottom, opacity, compensation colour.
void SetAdd(ETEffect& add, const ETEffect::TexturePtr& top, const ETEffect::TexturePtr& bottom, double opacity) {
    // One blend instance serves three draws, so all four inputs are written each time and nothing
    // carries over from the draw before.
    add.SetupUrlInputValue(HazyF::S_InputTexTop, HazyF::P_InputTexTop, top, "");
    add.SetupUrlInputValue(HazyF::S_InputTexBottom, HazyF::P_InputTexBottom, bottom, "");
    add.SetupDoubleValue(HazyF::S_Opacity, HazyF::P_Opacity, opacity);
    add.SetupColorValue(HazyF::S_Color, HazyF::P_Color, orvik::Color(0, 0, 0, 0));
}

// The length goes into the blur's intensity input. Both streak draws use this helper and differ
// only in the angle.
void SetStreak(ETEffect& streak, const ETEffect::TexturePtr& source, float angle, float length) {
    streak.SetupUrlInputValue(HazyF::S_InputTex, HazyF::P_InputTex, source, "");
    streak.SetupDoubleValue(HazyF::S_Angle, HazyF::P_Angle, angle);
    streak.SetupDoubleValue(HazyF::S_Intensity, HazyF::P_Intensity, length);
}

}  // namespace

std::string ETEffect_9_14_0_HazyStarlight::GetEffectDescription() { return "<9_14_0>[朦胧星光]"; }

std::int32_t ETEffect_9_14_0_HazyStarlight::GetVersion() { return 20210410; }

// The tests pin names, order, defaults, labels and slider ranges, so a change here needs a
// matching one there.
ETEffectParamList ETEffect_9_14_0_HazyStarlight::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The range spans ten turns each way, and DoBlit passes the angle on unwrapped: 400 gives
    // streaks at 400 and 490.
    AddParamDesc(list, "_Rotation", ETParamType::Double, "100", "星光角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Radius", ETParamType::Double, "100", "光线长度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "178", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Modulus", ETParamType::Int, "0", "是否更柔和",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"否", "0"}, {"是", "1"}}));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_9_14_0_HazyStarlight::Get5_3_2() { return GetOrCreateCacheEffect("5_3_2"); }
std::shared_ptr<ETEffect> ETEffect_9_14_0_HazyStarlight::Get3_72_0() { return GetOrCreateCacheEffect("3_72_0"); }
std::shared_ptr<ETEffect> ETEffect_9_14_0_HazyStarlight::Get4_6_2() { return GetOrCreateCacheEffect("4_6_5"); }
std::shared_ptr<ETEffect> ETEffect_9_14_0_HazyStarlight::Get4_135_6() { return GetOrCreateCacheEffect("4_135_6"); }
std::shared_ptr<ETEffect> ETEffect_9_14_0_HazyStarlight::Get2_20_0() { return GetOrCreateCacheEffect("2_20_0"); }

ETRenderStatus ETEffect_9_14_0_HazyStarlight::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = HazyF;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const float angle = GetMatFloat(F::P_Rotation);
    const float length = GetMatFloat(F::P_Radius);
    const float threshold = GetMatFloat(F::P_Threshold);
    const orvik::Color colorTo = GetMatColor(F::P_ColorTo);
    const int w = output->width();
    const int h = output->height();
    // Each call takes a texture that must be handed back with ReleaseTemporary; an early return
    // added below would have to release those still held.
    auto temporary = [&] {
        return GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                            false);
    };

    // Keep what is brighter than the threshold.
    const auto key = Get5_3_2();
    key->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    key->SetupIntegerValue(F::S_Type, F::P_Type, 1);
    key->SetupDoubleValue(F::S_Threshold, F::P_Threshold, threshold);
    key->SetupDoubleValue(F::S_Tolerance, F::P_Tolerance, 0);
    key->SetupIntegerValue(F::S_EdgeThin, F::P_EdgeThin, 0);
    key->SetupDoubleValue(F::S_EdgeFeather, F::P_EdgeFeather, 0);
    // The output serves as scratch space here, which saves a temporary. The input stays untouched
    // because the first blend still needs it.
    key->DoBlit(rfi, nrfi, output, 0, ext);

    // Its white becomes the chosen colour: S holds the recoloured highlights.
    const auto recolour = Get3_72_0();
    recolour->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    recolour->SetupColorValue(F::S_ColorFrom, F::P_ColorFrom, orvik::Color(1, 1, 1, 1));
    recolour->SetupDoubleValue(F::S_Limit, F::P_Limit, 1);
    recolour->SetupColorValue(F::S_ColorTo, F::P_ColorTo, colorTo);
    const RenderTexturePtr highlights = temporary();
    recolour->DoBlit(rfi, nrfi, highlights, 0, ext);

    // A tenth of the haze over the layer.
    const RenderTexturePtr haze = temporary();
    const auto blur = Get4_6_2();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, highlights, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 47);
    blur->DoBlit(rfi, nrfi, haze, 0, ext);

    const auto add = Get2_20_0();
    SetAdd(*add, haze, input, 0.1);
    const RenderTexturePtr hazed = temporary();
    add->DoBlit(rfi, nrfi, hazed, 0, ext);
    // Releasing as soon as a texture has been consumed keeps the peak at four temporaries:
    // highlights, hazed, streakTex and once.
    ReleaseTemporary(haze);

    // The first streak; it is consumed before the second one overwrites it.
    const RenderTexturePtr streakTex = temporary();
    const auto streak = Get4_135_6();
    SetStreak(*streak, highlights, angle, length);
    streak->DoBlit(rfi, nrfi, streakTex, 0, ext);

    // The layer is already contained in hazed, so the input is not added again.
    SetAdd(*add, streakTex, hazed, 1);
    const RenderTexturePtr once = temporary();
    add->DoBlit(rfi, nrfi, once, 0, ext);
    ReleaseTemporary(hazed);

    // The second streak, a quarter turn further.
    SetStreak(*streak, highlights, angle + 90.0f, length);
    streak->DoBlit(rfi, nrfi, streakTex, 0, ext);
    ReleaseTemporary(highlights);

    SetAdd(*add, streakTex, once, 1);
    // Neither source is the output, so the final picture can replace the key result left there.
    add->DoBlit(rfi, nrfi, output, 0, ext);

    ReleaseTemporary(once);
    ReleaseTemporary(streakTex);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_9_14_0_HazyStarlight);

}  // namespace ET
