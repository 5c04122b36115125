/*
 * Draws a picture repeatedly with positions, scales, turns and opacities worked out on the CPU for
 * each pass. Expand leaves a canvas ratio behind, and DoBlit divides its lengths by it, so Expand
 * has to come before a render on the enlarged canvas. DoBlit then turns the summed speed into a
 * phase, combines it with hashed values per copy, and writes the results as shader inputs before
 * each draw. Displacements and hashes are kept in members and dropped when the speeds or the seed
 * change, so a frame's result does not depend on which frames were rendered before it.
 */
#include "effects/library/cat1_distort/optics/1_44_scatterRepeat/ETEffect_1_44_0_scatterRepeat.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;

namespace scatter_detail {
constexpr double kPi = 3.141592653589793;
}  // namespace scatter_detail

std::string ETEffect_1_44_0_scatterRepeat::GetEffectDescription() { return "<1_44_0>[MX分散重复]"; }
std::int32_t ETEffect_1_44_0_scatterRepeat::GetVersion() { return 20230727; }

ETEffectParamList ETEffect_1_44_0_scatterRepeat::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Amount", ETParamType::Int, "1", "数量", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.2", "半径", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Speed", ETParamType::Double, "5", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Int, "0", "种子", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.0, 0.0, 0, 0", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "0, 0, 0, 0", "拉伸");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "随机开关", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "混合", CreateSliderStyle(0, 2));
    return list;
}

orvik::Vector2Int ETEffect_1_44_0_scatterRepeat::Expand(std::int64_t /*nrfi*/,
                                                        const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The ratio is a fixed 2 and is not multiplied up, so calling Expand again leaves it at 2 even
    // when the size passed in has already grown.
    ratio = 2.0f;
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, 2.0f);
}

std::map<std::int64_t, double> ETEffect_1_44_0_scatterRepeat::GetSpeedValue() const {
    return FindParamAllKeyFrameValues<double>("_Speed");
}

double ETEffect_1_44_0_scatterRepeat::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    // Leaving here keeps a missing frame rate away from tpf(), and a negative index away from the
    // table, whose keys start at 0.
    if (nrfi < 0 || FPS() <= 0) return 0.0;
    const std::map<std::int64_t, double> speeds = GetSpeedValue();
    const double fallback = GetMatFloat(F::P_Speed);
    // The fallback speed belongs to the cache key because it fills the gaps in the table: with no
    // keyframes at all, a changed "_Speed" would otherwise return old sums. A frame beyond the
    // stored range misses the lookup and falls through to a longer rebuild.
    if (speeds == cacheOneFrameSpeed && fallback == cacheFallbackSpeed) {
        const auto hit = cacheOneFrameDisplacement.find(nrfi);
        if (hit != cacheOneFrameDisplacement.end()) return hit->second;
    }
    cacheOneFrameSpeed = speeds;
    cacheFallbackSpeed = fallback;
    // Reaching at least nrfi + 1 frames guarantees that the at() below finds its key: frame 14 of
    // a 10-frame clip integrates 15 frames.
    const std::int64_t frames = std::max(TotalFrame(), nrfi + 1);
    cacheOneFrameDisplacement.clear();
    const double step = tpf();
    double sum = 0.0;
    for (std::int64_t k = 0; k < frames; ++k) {
        const auto speed = speeds.find(k);
        sum += (speed != speeds.end() ? speed->second : fallback) * step;
        cacheOneFrameDisplacement[k] = sum;
    }
    return cacheOneFrameDisplacement.at(nrfi);
}

// Both caches share one cachedSeed, so a new seed has to empty them together; clearing just one
// would leave the other with values of the old seed. The key is the index alone, without add, so a
// given cache must be used with one constant add.
double ETEffect_1_44_0_scatterRepeat::Cached(std::map<std::int32_t, double>& cache, std::int32_t i, float add) {
    if (seed != cachedSeed) {
        rValues.clear();
        rCycles.clear();
        cachedSeed = seed;
    }
    const auto hit = cache.find(i);
    if (hit != cache.end()) return hit->second;
    // The sum is made in float and widened afterwards. Adding in double would hash slightly
    // different numbers and so move the copies.
    const float x = static_cast<float>(i + seed) + add;
    const double v = ETMath::RandomHash11(static_cast<double>(x));
    cache.emplace(i, v);
    return v;
}

double ETEffect_1_44_0_scatterRepeat::GetrValue(std::int32_t i) { return Cached(rValues, i, 33.33f); }
double ETEffect_1_44_0_scatterRepeat::GetrCycle(std::int32_t i) { return Cached(rCycles, i, 77.77f); }

ETRenderStatus ETEffect_1_44_0_scatterRepeat::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using scatter_detail::kPi;
    const std::int32_t n = GetMatInteger(F::P_Amount);
    // This branch returns before "_OpacityBottom" is rewritten further down, so pass 2 receives
    // the parameter as it was set, for example 1.5, while passes 0 and 1 receive the part above 1,
    // here 0.5. The seed member is not updated on this path either.
    if (n == 0) {
        ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t w = output->width(), h = output->height();
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    RenderTexturePtr picture = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);

    // Without an expand record the layer fills the canvas, from (0, 0) to (1, 1). With one, the
    // corners are expressed in canvas coordinates: a 16 x 8 layer centred in 32 x 16 gives (0.25,
    // 0.25, 0.75, 0.75).
    orvik::Vector4 anchor(0, 0, 1, 1);
    if (const auto record = ExpandSize()) {
        using Modrel::MdExpandSizeEntity;
        const orvik::Vector2 p0 =
            MdExpandSizeEntity::算法_计算点位_左下为0_右上为1({0, 0}, record->expandedSize, record->oriRenderSize);
        const orvik::Vector2 p1 =
            MdExpandSizeEntity::算法_计算点位_左下为0_右上为1({1, 1}, record->expandedSize, record->oriRenderSize);
        anchor = {p0.x, p0.y, p1.x, p1.y};
    }
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);

    const double D = ComputeOneFrameDisplacement(nrfi);
    const double phase = GetMatFloat(F::P_Phase);
    const float R = GetMatFloat(F::P_Radius) / ratio;
    // Has to be set before the first GetrValue or GetrCycle call below, since Cached compares this
    // member with the seed its stored values belong to.
    seed = GetMatInteger(F::P_Seed);
    // "_Position", "_Scale", "_Rotation", "_Opacity" and "_OpacityBottom" are read into locals
    // first because the passes write their per-copy values under the same or related names;
    // reading "_Position" inside the loop would pick up the previous copy's result.
    const orvik::Vector4 P0 = GetMatVector(F::P_Position);
    const orvik::Vector4 P(P0.x / ratio, P0.y / ratio, P0.z / ratio, P0.w / ratio);
    const float S = GetMatFloat(F::P_Scale);
    const float rot = GetMatFloat(F::P_Rotation);
    const float op = GetMatFloat(F::P_Opacity);
    const float ob = GetMatFloat(F::P_OpacityBottom);

    // The first copy: at the base position, wobbling.
    const double g = GetrValue(0) + (D + phase);
    // The index rises by one each time g passes a multiple of pi, which is where sin(g) is zero.
    // The random direction therefore changes while the wobble is at rest, and the copy does not
    // jump.
    const double k = GetrCycle(static_cast<std::int32_t>(g / kPi));
    // The hash k lies in [0, 1), so the peak of each half swing falls between half of R and R.
    const double a = std::sin(g) * ((k * 0.5 + 0.5) * R);
    SetupVector4Value(F::S_Position, F::P_Position,
                      {static_cast<float>(P.x + std::sin(2 * kPi * k) * a), static_cast<float>(P.y + std::cos(2 * kPi * k) * a),
                       P.z, P.w});
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, {S, S, 0, 0});
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, rot);
    // A negative "_Opacity" dims all copies alike, -0.5 giving 0.5; a positive one leaves this at
    // 1 and acts through fade in the loop.
    const float O = std::min(op, 0.0f) + 1.0f;
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, O);
    // "_OpacityBottom" serves two ranges: up to 1 it sets the tint strength used in the loop, and
    // the excess above 1 is what the passes receive, so 1.5 means full tint and 0.5 here.
    SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, std::max(0.0f, ob - 1.0f));
    ETEffect::DoBlit(rfi, nrfi, picture, 0, ext);

    if (n >= 2) {
        const std::int32_t type = GetMatInteger(F::P_Type);
        const orvik::Vector4 F0 = GetMatVector(F::P_Offset);
        const orvik::Vector4 Fo(F0.x / ratio, F0.y / ratio, F0.z / ratio, F0.w / ratio);
        const float ang = GetMatFloat(F::P_Angle);
        const orvik::Vector4 T = GetMatVector(F::P_Stretch);
        const float tint = std::min(1.0f, ob);
        const float fade = 1.0f - std::max(0.0f, op);
        const float nf = static_cast<float>(n);

        RenderTexturePtr other = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                              RenderTextureReadWrite::Default, 1, false);
        for (std::int32_t i = 2; i <= n; ++i) {
            // Steps: fixed shares of the totals (L = i - 1), or random shares (L = 1).
            const float share = type == 0 ? 1.0f / nf : static_cast<float>(GetrValue(i));
            // With fixed shares copy i gets (i - 1) / n of each total, so for n = 4 the last copy
            // reaches 3/4, not the whole.
            const float L = type == 0 ? static_cast<float>(i - 1) : 1.0f;
            const orvik::Vector4 stepOffset(Fo.x * share, Fo.y * share, Fo.z * share, Fo.w * share);
            const orvik::Vector4 stepStretch(T.x * share, T.y * share, T.z * share, T.w * share);
            const float stepAngle = ang * share, stepFade = fade * share, stepTint = tint * share;

            const double v = GetrValue(i);
            const double G = v * i + (D + phase);
            // The factor 10000 gives each copy its own block of indices, so copies draw different
            // wobble directions as long as G stays below 10000 half swings.
            const double q = GetrCycle(10000 * i + static_cast<std::int32_t>(G / kPi));
            const double b = std::sin(G) * ((q * 0.5 + 0.5) * R);
            SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, picture, "");
            SetupVector4Value(F::S_Position, F::P_Position,
                              {static_cast<float>(P.x + (R * std::cos(2 * kPi * v) + std::sin(2 * kPi * q) * b) +
                                                  stepOffset.x * L),
                               static_cast<float>(P.y + (R * std::sin(2 * kPi * v) + std::cos(2 * kPi * q) * b) +
                                                  stepOffset.y * L),
                               P.z + stepOffset.z * L, P.w + stepOffset.w * L});
            SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext,
                              {S + stepStretch.x * L, S + stepStretch.y * L, stepStretch.z * L, stepStretch.w * L});
            SetupDoubleValue(F::S_Rotation, F::P_Rotation, rot + stepAngle * L);
            SetupDoubleValue(F::S_Opacity, F::P_Opacity, O * (1.0f - stepFade * L));
            SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, stepTint * L);
            ETEffect::DoBlit(rfi, nrfi, other, 1, ext);
            // After the swap picture is the newest result and other the one before it, which the
            // next pass may overwrite. The order matters: a pass must not read the texture it
            // draws into.
            std::swap(picture, other);
        }
        ReleaseTemporary(other);
    }
    Blit(picture, output);
    ReleaseTemporary(picture);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_44_0_scatterRepeat);

}  // namespace ET
