/*
 * Extracts the detail of a picture by subtracting a blurred, re-exposed copy from it, then tints
 * that detail and overlays the tint on it. Exposure and colour go to their children as soon as
 * they are set, whereas the blur strength waits in the look's own material until DoBlit fetches
 * it. DoBlit sets both blend modes and opacities on each render, so nothing left in the blend
 * instances carries over. Two temporaries and the output are enough for the chain, because the
 * first temporary is used twice.
 */
#include "effects/library/cat9_composite/glow/9_2_HDR/ETEffect_9_2_0_HDR.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using HdrF = ETShaderFactory;

// Mode numbers of the blend effect 2_999_0, which draws 43 with its subtract child and 30 with its
// overlay child.
constexpr std::int32_t kHdrSubtract = 43;
constexpr std::int32_t kHdrOverlay = 30;

}  // namespace

std::string ETEffect_9_2_0_HDR::GetEffectDescription() { return "<9_2_0>[HDR]"; }
std::int32_t ETEffect_9_2_0_HDR::GetVersion() { return 20210413; }

ETEffectParamList ETEffect_9_2_0_HDR::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "62.0", "强度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0.0", "曝光", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0,1.0,1.0,1.0", "颜色");
    return list;
}

std::shared_ptr<ETEffect> ETEffect_9_2_0_HDR::Effect_4_6_5() { return GetOrCreateCacheEffect("4_6_5", "4_6_5"); }
std::shared_ptr<ETEffect> ETEffect_9_2_0_HDR::Effect_3_22_1() { return GetOrCreateCacheEffect("3_22_1", "3_22_1"); }
std::shared_ptr<ETEffect> ETEffect_9_2_0_HDR::Effect_3_0_1() { return GetOrCreateCacheEffect("3_0_1", "3_0_1"); }
std::shared_ptr<ETEffect> ETEffect_9_2_0_HDR::Effect_2_999_0() { return GetOrCreateCacheEffect("2_999_0", "2_999_0"); }
std::shared_ptr<ETEffect> ETEffect_9_2_0_HDR::Effect_2_999_1() { return GetOrCreateCacheEffect("2_999_1", "2_999_0"); }

void ETEffect_9_2_0_HDR::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == HdrF::P_Exposure) {
        // The name changes on the way: an exposure of -0.5 arrives as the child's intensity -0.5,
        // while the look's own intensity means the blur strength and takes the base branch.
        Effect_3_22_1()->SetupDoubleValue(HdrF::S_Intensity, HdrF::P_Intensity, value);
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETEffect_9_2_0_HDR::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    if (shaderID == HdrF::P_Color) {
        Effect_3_0_1()->SetupColorValue(key, shaderID, value);
    } else {
        ETEffect::SetupColorValue(key, shaderID, value);
    }
}

ETRenderStatus ETEffect_9_2_0_HDR::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr picture = GetMatTexture(HdrF::P_InputTex);
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();

    // The blurred copy; the strength is the look's own stored (single-precision) "_Intensity".
    const auto blur = Effect_4_6_5();
    blur->SetupUrlInputValue(HdrF::S_InputTex, HdrF::P_InputTex, picture, "");
    // Must precede the intensity, which the blur maps by its current mode.
    blur->SetupIntegerValue(HdrF::S_Mode, HdrF::P_Mode, 0);
    blur->SetupDoubleValue(HdrF::S_Intensity, HdrF::P_Intensity, GetMatFloat(HdrF::P_Intensity));
    const RenderTexturePtr a = GetTemporary(w, h, 0);
    blur->DoBlit(rfi, nrfi, a, 0, ext);

    // Its exposure (the amount was routed from "_Exposure").
    const auto exposure = Effect_3_22_1();
    exposure->SetupUrlInputValue(HdrF::S_InputTex, HdrF::P_InputTex, a, "");
    // Slightly brightens the copy even at exposure 0. A flat 153 becomes 0.6^(1/1.01) x 255, about
    // 154, so the subtraction below clamps to 0 and flat areas turn black.
    exposure->SetupDoubleValue(HdrF::S_GammaCorrection, HdrF::P_GammaCorrection, 1.01);
    exposure->DoBlit(rfi, nrfi, output, 0, ext);

    // The detail layer: the picture minus the exposed blur.
    const auto subtract = Effect_2_999_0();
    subtract->SetupIntegerValue(HdrF::S_Mode, HdrF::P_Mode, kHdrSubtract);
    // The top layer is taken away from the bottom one, so swapping these two would invert the
    // detail. With exposure -1 a flat 204 is exposed to 103, which leaves 101.
    subtract->SetupUrlInputValue(HdrF::S_InputTexTop, HdrF::P_InputTexTop, output, "");
    subtract->SetupUrlInputValue(HdrF::S_InputTexBottom, HdrF::P_InputTexBottom, picture, "");
    subtract->SetupDoubleValue(HdrF::S_Opacity, HdrF::P_Opacity, 1.0);
    const RenderTexturePtr b = GetTemporary(w, h, 0);
    subtract->DoBlit(rfi, nrfi, b, 0, ext);

    // The tint of the detail layer.
    const auto fill = Effect_3_0_1();
    fill->SetupUrlInputValue(HdrF::S_InputTex, HdrF::P_InputTex, b, "");
    fill->SetupIntegerValue(HdrF::S_Mode, HdrF::P_Mode, 0);
    // Reuses the first temporary, whose blurred copy was last needed by the exposure. The detail
    // layer has to stay intact for the overlay.
    fill->DoBlit(rfi, nrfi, a, 0, ext);

    // The tint over the detail layer.
    const auto overlay = Effect_2_999_1();
    // Where the detail is below half, the overlay gives 2 x tint x detail: a detail of 101 under a
    // white tint comes out as 202.
    overlay->SetupIntegerValue(HdrF::S_Mode, HdrF::P_Mode, kHdrOverlay);
    overlay->SetupUrlInputValue(HdrF::S_InputTexTop, HdrF::P_InputTexTop, a, "");
    overlay->SetupUrlInputValue(HdrF::S_InputTexBottom, HdrF::P_InputTexBottom, b, "");
    overlay->SetupDoubleValue(HdrF::S_Opacity, HdrF::P_Opacity, 1.0);
    const ETRenderStatus status = overlay->DoBlit(rfi, nrfi, output, 0, ext);

    // Both are sources of the overlay, so neither can be given back before it is drawn.
    ReleaseTemporary(b);
    ReleaseTemporary(a);
    return status;
}

// Lets the look be created by its key "9_2_0".
ET_REGISTER_EFFECT(ETEffect_9_2_0_HDR);

}  // namespace ET
