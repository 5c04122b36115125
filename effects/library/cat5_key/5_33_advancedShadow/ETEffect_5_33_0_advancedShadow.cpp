/*
 * Draws a layer over two soft shadows made from copies of itself. DoBlit maps the gamma slider and
 * picks one of three paths by layer type, and each path builds the same three textures: the bottom
 * shadow P1, the top shadow P2 and the top shadow's edge P3. A path fills them through the blur
 * and feather children or by plain copies, turns the scale and offset sliders into shader values,
 * and ends with the compose pass. The material is the shared state: passes read their inputs from
 * it, so every value has to be set before the pass that uses it, and temporaries are released
 * after their last reader.
 */
#include "effects/library/cat5_key/5_33_advancedShadow/ETEffect_5_33_0_advancedShadow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// These numbers select passes of this effect's shader, so they have to follow the pass order
// there.
constexpr std::int32_t kComposePass = 0;
constexpr std::int32_t kZonePass = 1;
constexpr std::int32_t kEdgePass = 2;
constexpr std::int32_t kAdjustmentZonePass = 3;

// A size given as a product: single precision, cut to an integer.
std::int32_t Cut(float v) { return static_cast<std::int32_t>(v); }

// Narrows the divisor to float once, then divides all four components. The divisor must not be
// zero; callers pass mapped scales, which start at 0.1 for slider values from 1.
orvik::Vector4 Divided(const orvik::Vector4& v, double s) {
    const float f = static_cast<float>(s);
    return {v.x / f, v.y / f, v.z / f, v.w / f};
}

}  // namespace

ETEffectParamList ETEffect_5_33_0_advancedShadow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    // Both size sliders are geometric: 1..100 becomes a scale of 0.1..10, so 25 gives about 0.305
    // and 75 about 3.126. The default top shadow is therefore smaller than the layer and the
    // bottom one larger.
    AddParamDesc(list, "_Scale2", ETParamType::Double, "25", "大小", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Offset_B", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移");
    AddParamDesc(list, "_Color2", ETParamType::Color, "(0, 0, 0, 1)", "边缘颜色");
    AddParamDesc(list, "_TextBgCornerStrength", ETParamType::Double, "0", "边缘强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.35", "边缘羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_OpacityTop", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "(1, 0.3333, 0.4, 1)", "颜色");
    AddParamDesc(list, "_CenterStrength", ETParamType::Double, "0", "着色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.35", "模糊程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale1", ETParamType::Double, "75", "大小", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Offset_A", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amount", ETParamType::Int, "20", "数量", CreateSliderStyle(1, 500));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1", "伽马", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "饱和度", CreateSliderStyle(-1, 1));
    return list;
}

// The tests compare this text and the version number exactly, so a change to either needs the same
// change there.
std::string ETEffect_5_33_0_advancedShadow::GetEffectDescription() { return "<5_33_0>[高级投影-MX-FillBehind]"; }
std::int32_t ETEffect_5_33_0_advancedShadow::GetVersion() { return 20231225; }

orvik::Vector2Int ETEffect_5_33_0_advancedShadow::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                      const Modrel::MdExpandSizeEntity& sizeEntity) {
    // A 101 x 60 canvas gives 151.5 x 90 and becomes 152 x 90.
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, 1.5f);
}

// ---- helpers -----------------------------------------------------------------------------------

orvik::Vector2Int ETEffect_5_33_0_advancedShadow::WorkingSize(const TexturePtr& input, const RenderTexturePtr& output) {
    // The product is taken in 64 bits so that large textures cannot overflow it. Sizes are
    // compared by pixel count and taken whole, never width from one and height from the other: 200
    // x 100 against 100 x 200 is a tie and gives 200 x 100.
    const std::int64_t in = static_cast<std::int64_t>(input->width()) * input->height();
    const std::int64_t out = static_cast<std::int64_t>(output->width()) * output->height();
    if (out < in) return {output->width(), output->height()};
    return {input->width(), input->height()};
}

// Returned as its own class because Blur calls SetupParams on it, while the feather is driven
// through the general setters.
std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_5_33_0_advancedShadow::BlurChild() {
    return ETCachedChildAs<ETEffect_4_6_8_dualKawaseBlur>(*this, "4_6_8");
}

std::shared_ptr<ETEffect> ETEffect_5_33_0_advancedShadow::FeatherChild() { return GetOrCreateCacheEffect("4_10_3"); }

void ETEffect_5_33_0_advancedShadow::Blur(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                                          const RenderTexturePtr& target) {
    const auto blur = BlurChild();
    const double strength = static_cast<double>(GetMatFloat(F::P_Strength));
    // A slider value of 0.35 reaches the child as 35.
    blur->SetupParams(source, ETMath::MapValue(0, 1, strength, 0, 100), 0);
    blur->DoBlit(rfi, nrfi, target, 0, {});
}

// The feather's own setup order (_InputTex, _BlurSize, _Strength, _InputShadow, _Midtone,
// _OutputHighlight) through its setters: 4_10_3 is created by key, not included.
void ETEffect_5_33_0_advancedShadow::Feather(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                                             const RenderTexturePtr& target, double reach) {
    const auto feather = FeatherChild();
    // The slider is stretched over 0..reach, so 0.35 gives a blur size of 35 at reach 100 and 28
    // at reach 80.
    const double size = ETMath::MapValue(0, 1, static_cast<double>(GetMatFloat(F::P_Feather)), 0, reach);
    // One child serves both feather calls of a draw, so the source and size have to be set again
    // before each blit.
    feather->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
    feather->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, size);
    feather->SetupDoubleValue(F::S_Strength, F::P_Strength, 6);
    feather->SetupIntegerValue(F::S_InputShadow, F::P_InputShadow, 128);
    feather->SetupDoubleValue(F::S_Midtone, F::P_Midtone, 0.345);
    feather->SetupIntegerValue(F::S_OutputHighlight, F::P_OutputHighlight, 255);
    feather->DoBlit(rfi, nrfi, target, 0, {});
}

// A bottom shadow with zero opacity would not show, so its blur is skipped. The callers then still
// fill P1 with a plain copy, because the compose pass is given that texture in either case.
bool ETEffect_5_33_0_advancedShadow::BottomBlurred() const {
    return GetMatFloat(F::P_Strength) > 0 && GetMatFloat(F::P_OpacityBottom) > 0;
}

// Decides two things at once: whether P2 is feathered or copied, and whether the edge texture P3
// is drawn at all.
bool ETEffect_5_33_0_advancedShadow::TopFeathered() const {
    return GetMatFloat(F::P_OpacityTop) > 0 && GetMatFloat(F::P_Feather) > 0;
}

double ETEffect_5_33_0_advancedShadow::EdgeStrength() const {
    return static_cast<double>(GetMatFloat(F::P_TextBgCornerStrength));
}

// ---- drawing -------------------------------------------------------------------------------------

ETRenderStatus ETEffect_5_33_0_advancedShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t passIndex,
                                                      const ExtProducer& ext) {
    prepareEffectZoneInfo(nrfi);
    // The mapped value overwrites the slider value in the material, turning 1 into 0.1. This must
    // happen once per draw, since a second mapping would treat 0.1 as a slider position. The
    // scales further down are replaced in the same way.
    SetMatFloat(F::P_GammaCorrection, static_cast<float>(ETMath::MapValue10TimesLinear(
                                          static_cast<double>(GetMatFloat(F::P_GammaCorrection)))));
    // Resource, group and empty layers take the default branch and continue below with the input
    // texture itself.
    switch (LayerType()) {
        case ETClipType::TextLayer:
        case ETClipType::VectorLayer:
            DoBlitV(rfi, nrfi, output, passIndex);
            return ETRenderStatus::Rendered;
        case ETClipType::AdjustmentLayer:
            return DoBlitA(rfi, nrfi, output, passIndex, {});
        default:
            break;
    }

    const TexturePtr T = GetMatTexture(F::P_InputTex);
    const orvik::Vector2Int S = WorkingSize(T, output);
    const float W = static_cast<float>(S.x), H = static_cast<float>(S.y);

    const double s1 = ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale1)));
    SetMatFloat(F::P_Scale1, static_cast<float>(s1));
    // The shadow texture shrinks with the scale but stops at the working size, as a larger one
    // would hold no more detail than its source. A scale of 3.126 keeps 400 x 300, while 0.305
    // cuts it to 122 x 91.
    const float k1 = static_cast<float>(std::min(s1, 1.0));
    const RenderTexturePtr P1 = GetTemporary(Cut(W * k1), Cut(H * k1));
    if (BottomBlurred()) Blur(rfi, nrfi, T, P1);
    else Blit(T, P1);

    const double s2 = ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale2)));
    SetMatFloat(F::P_Scale2, static_cast<float>(s2));
    const float k2 = static_cast<float>(std::min(1.0, s2));
    const std::int32_t w2 = Cut(W * k2), h2 = Cut(H * k2);
    const RenderTexturePtr P2 = GetTemporary(w2, h2);
    // P3 is requested differently from P2 because the branch without feathering never draws into
    // it, and the compose pass must then read it as transparent.
    const RenderTexturePtr P3 = GetTemporary(w2, h2, 0, orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, true);
    if (TopFeathered()) {
        Feather(rfi, nrfi, T, P2, 100);
        const RenderTexturePtr R2 = GetTemporary(w2, h2);
        // The edge pass reads _InputTex, which is still the layer here: Feather binds its source
        // on the child, not on this effect.
        ETEffect::DoBlit(rfi, nrfi, R2, kEdgePass, {});
        // The edge strength shortens the second feather: 0 gives a reach of 100, 0.5 gives 90 and
        // 1 gives 80.
        Feather(rfi, nrfi, R2, P3, (1 - EdgeStrength()) * 20 + 80);
        ReleaseTemporary(R2);
    } else {
        Blit(T, P2);
    }

    // The shadow is enlarged by its scale when drawn, which would enlarge the offset too, so the
    // offset is divided by it first. An offset of 0.25 at scale 2 is stored as 0.125 and still
    // moves the shadow by 0.25.
    SetMatVector(F::P_Offset_A, Divided(GetMatVector(F::P_Offset_A), s1));
    SetMatVector(F::P_Offset_B, Divided(GetMatVector(F::P_Offset_B), s2));
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, P1, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, P2, "");
    SetupUrlInputValue(F::S_InputTex3, F::P_InputTex3, P3, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, kComposePass, ext);
    // The compose pass samples these three textures, so they go back only after it has been drawn.
    ReleaseTemporary(P1);
    ReleaseTemporary(P2);
    ReleaseTemporary(P3);
    return status;
}

ETRenderStatus ETEffect_5_33_0_advancedShadow::DoBlitV(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/) {
    const bool bottomBlurred = BottomBlurred();
    const bool topFeathered = TopFeathered();
    // The mapped scales stay in locals until just before the compose pass, so the zone and edge
    // passes run while the material still holds the slider values.
    const double s2 = ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale2)));
    const double s1 = ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale1)));

    // The zone grown about its centre to 1.5 times its extent.
    const orvik::Vector4 zone = effectZone;
    const float ex = zone.z - zone.x, ey = zone.w - zone.y;
    // A quarter of the extent is added on each side, which makes 1.5 in total. A zone from 0 to
    // 0.5 becomes -0.125 to 0.625, so the grown zone may reach outside 0..1.
    const float mx = zone.x - ex / 4, my = zone.y - ey / 4;
    const float Ex = 1.5f * ex, Ey = 1.5f * ey;
    // Needed by the zone pass below and still in place for the compose pass, which works in the
    // same grown zone.
    SetMatVector(F::P_VREffectZone, {mx, my, mx + Ex, my + Ey});

    const TexturePtr T = GetMatTexture(F::P_InputTex);
    const orvik::Vector2Int S = WorkingSize(T, output);
    // Keeps the pixel density of the working size: a 32 pixel layer with a grown extent of 0.75
    // gives a zone texture of 24 pixels.
    const float w = static_cast<float>(S.x) * Ex, h = static_cast<float>(S.y) * Ey;
    const RenderTexturePtr Z = GetTemporary(Cut(w), Cut(h));
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, T, "");
    ETEffect::DoBlit(rfi, nrfi, Z, kZonePass, {});

    // Q is a scratch texture at full zone size, used in turn for the blur, the first feather and
    // the edge pass. Each result must be copied or read before the next one overwrites it. Unlike
    // the texture path, the blur runs at full size here and is scaled down afterwards.
    const RenderTexturePtr Q = GetTemporary(Cut(w), Cut(h));
    const float k1 = static_cast<float>(std::min(s1, 1.0));
    const RenderTexturePtr P1 = GetTemporary(Cut(w * k1), Cut(h * k1));
    if (bottomBlurred) {
        Blur(rfi, nrfi, Z, Q);
        Blit(Q, P1);
    } else {
        Blit(Z, P1);
    }

    const float k2 = static_cast<float>(std::min(s2, 1.0));
    const std::int32_t w2 = Cut(w * k2), h2 = Cut(h * k2);
    const RenderTexturePtr P2 = GetTemporary(w2, h2);
    const RenderTexturePtr P3 = GetTemporary(w2, h2, 0, orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, true);
    if (topFeathered) {
        Feather(rfi, nrfi, Z, Q, 100);
        // Has to come before the edge pass, which draws into Q again and would otherwise leave the
        // edge in P2.
        Blit(Q, P2);
        // The edge is taken from the cut zone; with the input still bound, the pass would read the
        // whole layer.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, Z, "");
        ETEffect::DoBlit(rfi, nrfi, Q, kEdgePass, {});
        // The reach runs from 90 down to 80 here, a narrower span than the 100 to 80 of the other
        // two paths.
        Feather(rfi, nrfi, Q, P3, (1 - EdgeStrength()) * 10 + 80);
    } else {
        Blit(Z, P2);
    }
    ReleaseTemporary(Q);
    ReleaseTemporary(Z);

    // The layer's centre, off the canvas centre, in units of the enlarged zone.
    const float dx = (rotateCenter.x - 0.5f) / Ex, dy = (rotateCenter.y - 0.5f) / Ey;
    const auto displaced = [&](const orvik::Vector4& o, double s) {
        // The centre's shift is added before the division so that it is scaled together with the
        // offset. With an offset of 0.1, a shift of -0.333 and a scale of 3.126, x becomes about
        // -0.075.
        return Divided({o.x + dx, o.y + dy, o.z + rotateCenter.z, o.w + rotateCenter.w}, s);
    };
    SetMatVector(F::P_Offset_A, displaced(GetMatVector(F::P_Offset_A), s1));
    SetMatVector(F::P_Offset_B, displaced(GetMatVector(F::P_Offset_B), s2));

    SetMatFloat(F::P_Scale1, static_cast<float>(s1));
    SetMatFloat(F::P_Scale2, static_cast<float>(s2));
    // The compose pass draws the layer itself on top, so the input replaces the zone texture,
    // which has already been released.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, T, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, P1, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, P2, "");
    SetupUrlInputValue(F::S_InputTex3, F::P_InputTex3, P3, "");
    ETEffect::DoBlit(rfi, nrfi, output, kComposePass, {});
    ReleaseTemporary(P1);
    ReleaseTemporary(P2);
    ReleaseTemporary(P3);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETEffect_5_33_0_advancedShadow::DoBlitA(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    // The span from 1/6 to 5/6 is two thirds of the width, leaving a rim of a sixth on each side
    // for the blur to spread into.
    const float lo = 1.0f / 6.0f, hi = 5.0f / 6.0f;
    // The zone and its centre are fixed here, whatever rectangle the layer has.
    SetupRVParams({0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {lo, lo, hi, hi}, false);

    const TexturePtr T = GetMatTexture(F::P_InputTex);
    const orvik::Vector2Int S = WorkingSize(T, output);
    const float W = static_cast<float>(S.x), H = static_cast<float>(S.y);
    const RenderTexturePtr Z = GetTemporary(S.x, S.y);
    ETEffect::DoBlit(rfi, nrfi, Z, kAdjustmentZonePass, ext);

    // The factor 1.5 undoes the shrinking to two thirds, so the slider keeps its meaning: 50.5
    // maps to 1, and 1.5 x 2/3 shows the content at its own size. It also raises the texture size,
    // so slider 25 gives 0.458 and 183 x 137 out of 400 x 300.
    const double s1 = 1.5 * ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale1)));
    SetMatFloat(F::P_Scale1, static_cast<float>(s1));
    const float k1 = static_cast<float>(std::min(s1, 1.0));
    const RenderTexturePtr P1 = GetTemporary(Cut(W * k1), Cut(H * k1));
    if (BottomBlurred()) Blur(rfi, nrfi, Z, P1);
    else Blit(Z, P1);

    const double s2 = 1.5 * ETMath::MapValue10TimesLinear(static_cast<double>(GetMatFloat(F::P_Scale2)));
    SetMatFloat(F::P_Scale2, static_cast<float>(s2));
    const float k2 = static_cast<float>(std::min(1.0, s2));
    const std::int32_t w2 = Cut(W * k2), h2 = Cut(H * k2);
    const RenderTexturePtr P2 = GetTemporary(w2, h2);
    const RenderTexturePtr P3 = GetTemporary(w2, h2, 0, orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, true);
    if (TopFeathered()) {
        Feather(rfi, nrfi, Z, P2, 100);
        const RenderTexturePtr R2 = GetTemporary(w2, h2);
        // The zone pass read the input from this slot; the edge must come from the shrunk content,
        // or it would not line up with P2.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, Z, "");
        ETEffect::DoBlit(rfi, nrfi, R2, kEdgePass, {});
        Feather(rfi, nrfi, R2, P3, (1 - EdgeStrength()) * 20 + 80);
        ReleaseTemporary(R2);
    } else {
        Blit(Z, P2);
    }
    ReleaseTemporary(Z);

    // The divisors include the 1.5, matching the scales the compose pass gets, so the offset on
    // screen stays what the slider says.
    SetMatVector(F::P_Offset_A, Divided(GetMatVector(F::P_Offset_A), s1));
    SetMatVector(F::P_Offset_B, Divided(GetMatVector(F::P_Offset_B), s2));
    // Puts the full-size layer back, since the shrunk copy serves the shadows alone.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, T, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, P1, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, P2, "");
    SetupUrlInputValue(F::S_InputTex3, F::P_InputTex3, P3, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, kComposePass, ext);
    ReleaseTemporary(P1);
    ReleaseTemporary(P2);
    ReleaseTemporary(P3);
    return status;
}

// Makes the class available to the factory, through which the tests create it by the key 5_33_0.
ET_REGISTER_EFFECT(ETEffect_5_33_0_advancedShadow);

}  // namespace ET
