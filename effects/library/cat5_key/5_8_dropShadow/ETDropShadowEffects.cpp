/*
 * Draws a layer over a coloured, shifted copy of its shape: in one pass for the first two effects,
 * in two passes with a blur between them for the other two. For the blurred pair, the Setup
 * overrides split incoming values between the effect's own material and a cached blur child, and
 * DoBlit reads distance and angle back from that material. The canvas growth methods read the
 * stored parameters instead, so they do not depend on a draw having happened.
 */
#include "effects/library/cat5_key/5_8_dropShadow/ETDropShadowEffects.h"

#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The Gaussian blur that softens the shadow of 5_8_2 and 5_8_3 (cache key and effect key).
const char* const kDropShadowBlurKey = "4_0_0";
// The blur child always runs this many iterations; the "_Iterations" parameter only drives the
// canvas growth.
constexpr std::int32_t kDropShadowBlurIterations = 5;

// 5_8_0 and 5_8_1.
ETEffectParamList DropShadowPlainSchema() {
    // At the default distance 0 the shadow lies exactly under the layer, and the canvas of 5_8_1
    // does not grow.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-720, 720));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", "位置", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// 5_8_2 and 5_8_3: the same rows but for the slider of "_Degree".
ETEffectParamList DropShadowBlurredSchema(double degreeMin, double degreeMax) {
    // Rows are applied to the effect in this order before a draw. The default distance is not 0,
    // so the blur runs unless the distance is set to 0.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "-45", "角度",
                           ETEffect::CreateSliderStyle(degreeMin, degreeMax));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0.18", "距离", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Noise", ETParamType::Double, "0.67", "杂色", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "羽化", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "1.5", "羽化半径", ETEffect::CreateSliderStyle(0, 15));
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "5", "模糊Blit次数", ETEffect::CreateSliderStyle(0, 15));
    ETEffect::AddParamDesc(list, "_BlurImageSize", ETParamType::Int, "1", "缩小倍数");
    return list;
}

// The casts come before the division: 48 x 18 must give 2.667, where integer division would give
// 2.
double DropShadowRatio(const ETEffect::RenderTexturePtr& output) {
    return static_cast<double>(output->width()) / static_cast<double>(output->height());
}

}  // namespace

// ---- 5_8_0 ------------------------------------------------------------------------------------

std::string ETEffect_5_8_0_dropShadow::GetEffectDescription() { return "<5_8_0>[投影]"; }
std::int32_t ETEffect_5_8_0_dropShadow::GetVersion() { return 20220516; }
ETEffectParamList ETEffect_5_8_0_dropShadow::GetParameters() { return DropShadowPlainSchema(); }

ETRenderStatus ETEffect_5_8_0_dropShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    // The shader multiplies the vertical step by this ratio, so a shift has the same length in
    // pixels both ways: on 48 x 24, offset 0.125 is 6 px across and 0.125 * 2 * 24 = 6 px down.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, DropShadowRatio(output));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// ---- 5_8_1 ------------------------------------------------------------------------------------

std::string ETEffect_5_8_1_dropShadow::GetEffectDescription() { return "<5_8_1>[投影]"; }
std::int32_t ETEffect_5_8_1_dropShadow::GetVersion() { return 20220531; }
ETEffectParamList ETEffect_5_8_1_dropShadow::GetParameters() { return DropShadowPlainSchema(); }

ETRenderStatus ETEffect_5_8_1_dropShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, DropShadowRatio(output));
    double offset = FindParam<double>("_Offset", nrfi);
    // Keeps the distance in pixels: 0.5 on a width of 500 is 250 px, and after growth to 1000 the
    // shader gets 0.25, again 250 px. Widths alone suffice because the offset is a fraction of the
    // width.
    if (const auto size = ExpandSize())
        offset *= static_cast<float>(size->oriRenderSize.x) / static_cast<float>(size->expandedSize.x);
    SetupDoubleValue(F::S_Offset, F::P_Offset, offset);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

orvik::Vector2Int ETEffect_5_8_1_dropShadow::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double offset = FindParam<double>("_Offset", nrfi);
    if (offset == 0.0) return sizeEntity.expandedSize;
    // Twice the offset leaves room on both sides, whatever the angle. Offset 0.25 gives the factor
    // 1.5, so 1081 x 1082 becomes 1622 x 1623.
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, 2.0f * static_cast<float>(offset) + 1.0f);
}

// ---- shared by 5_8_2 and 5_8_3 ------------------------------------------------------------------

std::shared_ptr<ETEffect> ETDropShadowBlurredBase::Blur() {
    // Settings forwarded ahead of the draw must reach the same child that DoBlit draws with, so
    // each use fetches it through this one key.
    return GetOrCreateCacheEffect(kDropShadowBlurKey, kDropShadowBlurKey);
}

void ETDropShadowBlurredBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The choice goes by shader id, not by key. Values are forwarded even when the distance is 0
    // and the child will not draw.
    if (shaderID == F::P_Intensity || shaderID == F::P_Radius) {
        Blur()->SetupDoubleValue(key, shaderID, value);
        return;
    }
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

void ETDropShadowBlurredBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // A forwarded "_Iterations" of 9 is replaced by 5 just before the child draws;
    // "_BlurImageSize" stays as forwarded.
    if (shaderID == F::P_Iterations || shaderID == F::P_BlurImageSize) {
        Blur()->SetupIntegerValue(key, shaderID, value);
        return;
    }
    ETEffectRVAdapter::SetupIntegerValue(key, shaderID, value);
}

float ETDropShadowBlurredBase::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& /*sizeEntity*/,
                                      std::int32_t iteration, float radius) const {
    float g = 1.0f;
    const float step = 1.0f + 0.02f * radius;
    // Radius 1.5 and 5 iterations multiply 1.03 five times, giving about 1.15927. A power function
    // could round differently and tip a canvas size to the next pixel.
    for (std::int32_t i = 0; i < iteration; ++i) g *= step;
    return g;
}

orvik::Vector2Int ETDropShadowBlurredBase::ExpandResourceLayer(std::int64_t nrfi,
                                                               const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t n = FindParam<std::int32_t>("_Iterations", nrfi);
    const float r = static_cast<float>(FindParam<double>("_Radius", nrfi));
    const float d = static_cast<float>(FindParam<double>("_Offset", nrfi));
    const float g = Expand(nrfi, sizeEntity, n, r);
    // With the defaults the factor is 1.15927 + 0.36 = 1.51927, so 1000 x 2000 becomes 1519 x
    // 3039. The shift is added to the spread, not multiplied with it.
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, g + 2.0f * d);
}

ETRenderStatus ETDropShadowBlurredBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Must run before ShadowRotation, which in 5_8_2 divides by the effectZone prepared here.
    prepareEffectZoneInfo(nrfi, true, false);
    const float d = GetMatFloat(F::P_Offset);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, ShadowRotation(GetMatFloat(F::P_Degree), d));

    RenderTexturePtr shadow = GetTemporary(output->width(), output->height());
    // The qualified call bypasses virtual dispatch; a plain DoBlit would enter this override
    // again.
    ETEffect::DoBlit(rfi, nrfi, shadow, 0, ext);
    // Without a distance, pass 1 reads the unblurred shape and a single temporary is enough. A
    // negative distance is blurred too.
    if (d != 0.0f) {
        RenderTexturePtr blurred = GetTemporary(output->width(), output->height());
        const auto blur = Blur();
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, shadow, "");
        blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, kDropShadowBlurIterations);
        blur->DoBlit(rfi, nrfi, blurred, 0, ext);
        // The child samples the shape while drawing, so it can be released only now. From here
        // "shadow" names the blurred texture, and the one release at the end covers both branches.
        ReleaseTemporary(shadow);
        shadow = blurred;
    }
    // Bound after the branch, so that pass 1 sees whichever texture survived.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, shadow, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    ReleaseTemporary(shadow);
    return ETRenderStatus::Rendered;
}

// ---- 5_8_2 ------------------------------------------------------------------------------------

std::string ETEffect_5_8_2_dropShadow::GetEffectDescription() { return "<5_8_2>[投影]"; }
std::int32_t ETEffect_5_8_2_dropShadow::GetVersion() { return 20230309; }
ETEffectParamList ETEffect_5_8_2_dropShadow::GetParameters() { return DropShadowBlurredSchema(-720, 720); }

orvik::Vector4 ETEffect_5_8_2_dropShadow::ShadowRotation(float degree, float distance) const {
    // Turns a distance in zone units into texture units, each axis by its own extent. For a zone
    // from 0.25 to 0.75, distance 0.2 at 30 degrees gives x = 0.1732 / 0.5 = 0.3464. The absolute
    // values keep the direction's sign if the corners are swapped.
    const orvik::Vector4 rot = buildRotateInfo(degree);
    return {rot.x * distance / std::fabs(effectZone.z - effectZone.x),
            rot.y * distance / std::fabs(effectZone.w - effectZone.y), rot.z, rot.w};
}

// ---- 5_8_3 ------------------------------------------------------------------------------------

std::string ETEffect_5_8_3_dropShadow::GetEffectDescription() { return "<5_8_3>[投影][规范角度]"; }
std::int32_t ETEffect_5_8_3_dropShadow::GetVersion() { return 20230309; }
ETEffectParamList ETEffect_5_8_3_dropShadow::GetParameters() { return DropShadowBlurredSchema(0, 360); }

orvik::Vector4 ETEffect_5_8_3_dropShadow::ShadowRotation(float degree, float distance) const {
    // With this start, 0 points up, 90 right and 180 down. The zone is not used, so growing the
    // canvas leaves the vector as it is. The last component still carries the degree as given,
    // without the start added.
    const orvik::Vector4 rot = buildRotateInfo(degree, -90.0f);
    return {rot.x * distance, rot.y * distance, rot.z, rot.w};
}

// Within each pair the classes differ in the values they send, not in how they are drawn, which is
// why one program can serve both.
ET_REGISTER_EFFECT(ETEffect_5_8_0_dropShadow);
ET_REGISTER_EFFECT(ETEffect_5_8_1_dropShadow);
// ETEffect_5_8_1_dropShadow draws with the program of ETEffect_5_8_0_dropShadow.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_8_1_dropShadow, "ETEffect_5_8_0_dropShadow");
ET_REGISTER_EFFECT(ETEffect_5_8_2_dropShadow);
ET_REGISTER_EFFECT(ETEffect_5_8_3_dropShadow);
// ETEffect_5_8_3_dropShadow draws with the program of ETEffect_5_8_2_dropShadow.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_8_3_dropShadow, "ETEffect_5_8_2_dropShadow");

}  // namespace ET
