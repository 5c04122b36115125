#pragma once
// The streak render schemes of category 4, written once for the linear (4_3_*), zoom (4_11_*)
// and rotation (4_12_*) streaks:
//
//   iterative      (4_3_0, 4_11_0, 4_12_0): n passes 0 ping-pong between two temporaries of the
//                  output's size, each combining the streak so far with the source taken at a
//                  signed offset; the blend dispatcher 2_999_0 mixes the result over the source.
//   work canvas    (4_3_1, 4_12_1, 4_12_2): pass 0 (or a plain copy) puts the source on a work
//                  canvas, passes 1 streak the canvas step by step, pass 2 maps it back and mixes.
//   square canvas  (4_3_2, 4_3_3, 4_3_4): the work-canvas scheme on a square canvas of the
//                  picture's diagonal, with the step count chosen by the second search form.
//
// The schemes draw through the calling effect: its own setters (so a class's SetupDoubleValue
// override sees every value written), its material's passes and its temporaries. A class that
// runs a scheme names ETStreakAccess its friend so the scheme can take and give back its
// temporaries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Vector.h"

namespace ET::cat4_streaks {

// A number of streak passes and the step of the first one (the later ones take multiples).
struct StreakSteps {
    std::int32_t count = 0;
    double step = 0.0;
    bool operator==(const StreakSteps&) const = default;
};

// First search form (work canvas of 4_3_1): a = k r n (n + 1) / 480; from i = n (a >= 1) or
// i = 1, the first i with 0 < a W / (k i (i + 1)) <= 1, at most i = 2n.
StreakSteps AdaptiveResolutionSearch(std::int32_t n, double r, std::int32_t W, std::int32_t k);
// Second search form (square canvas): from i = n, the first i with
// 0 < 2 W ratio / (i (i + 1) k) <= 1, at most i = 98.
StreakSteps AdaptiveResolutionSquare(std::int32_t n, double ratio, std::int32_t W, std::int32_t k);
// The enlargement that lets a W / H = r picture turn by any angle on its canvas:
// max(sqrt(r^2 + 1) / r, sqrt(r^2 + 1)).
double ScaleRatio(double r);
// The intensity curve of the square-canvas versions 3 and 4 (single precision): [0, 0.012]
// onto [0, 0.0054], above that the line through (0.012, 0.0054) and (0.12, 0.12), unclamped.
float SquareCanvasIntensity(float v);

// The list of the four channel modes: "最小" 0, "最大" 1, "平均" 2, "关闭" 3.
std::shared_ptr<ETEffectParamStyle> ChannelModeList();
// The four channel-mode rows "_ModeR" .. "_ModeA" (Int "1", the channel-mode list).
void AddChannelModes(ETEffectParamList& list);
// "_Balance" (Double "0", "偏差", slider -1 to 1) and "_Opacity" (Double "1", "混合程度", slider 0 to 1).
void AddBalanceAndOpacity(ETEffectParamList& list);

// "_InputTex" (RetainInput, "输入") and "_Anchor" (Vector4 "(0.5,0.5, 0, 0)", "中心"): the first rows
// of the zoom and rotation streaks.
void AddInputAndAnchor(ETEffectParamList& list);

// What the schemes need of an effect beyond its public interface.
struct ETStreakAccess {
    template <class E>
    static ETEffect::RenderTexturePtr Temporary(E& e, std::int32_t w, std::int32_t h) {
        return e.GetTemporary(w, h);
    }
    template <class E>
    static void Release(E& e, const ETEffect::RenderTexturePtr& rt) {
        e.ReleaseTemporary(rt);
    }
};

// Gives the scheme's temporaries back when the draw ends, thrown or not.
template <class E>
class HeldTemporaries {
public:
    explicit HeldTemporaries(E& e) : e_(e) {}
    ~HeldTemporaries() {
        for (auto& rt : rts_)
            if (rt) ETStreakAccess::Release(e_, rt);
    }
    HeldTemporaries(const HeldTemporaries&) = delete;
    HeldTemporaries& operator=(const HeldTemporaries&) = delete;
    ETEffect::RenderTexturePtr Take(std::int32_t w, std::int32_t h) {
        auto rt = ETStreakAccess::Temporary(e_, w, h);
        for (auto& slot : rts_)
            if (!slot) return slot = rt;
        return rt;  // unreachable: a scheme takes two at most
    }

private:
    E& e_;
    ETEffect::RenderTexturePtr rts_[2];
};

namespace detail {
using F = ETShaderFactory;

inline void SetTex(ETEffect& e, const char* key, int id, const ETEffect::TexturePtr& t) { e.SetupUrlInputValue(key, id, t, ""); }
inline void DrawPass(ETEffect& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& target,
                     std::int32_t pass, const ETEffect::ExtProducer& ext) {
    e.ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
}
// W and H of the schemes: the smaller of the output's and the source's size per axis.
inline std::int32_t Smaller(std::int32_t a, std::int32_t b) { return std::min(a, b); }
}  // namespace detail

// ---- iterative scheme ----------------------------------------------------------------------------

// How a version reads its intensity: first multiplied by `intensityFactor`; `_Mode` 1 then adds
// 1.33 (linear, zoom) or multiplies by 1.33 (rotation); the count becomes n x 1.5 either way.
struct IterativeVariant {
    float intensityFactor = 1.0f;
    bool boostMultiplies = false;
};

template <class E>
ETRenderStatus RunIterative(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                            const ETEffect::ExtProducer& ext, IterativeVariant variant) {
    using detail::F;
    std::int32_t n = e.GetMatInteger(F::P_Iterations);
    const ETEffect::TexturePtr source = e.GetMatTexture(F::P_InputTex);
    const std::int32_t mode = e.GetMatInteger(F::P_Mode);
    float intensity = e.GetMatFloat(F::P_Intensity) * variant.intensityFactor;
    const float balance = e.GetMatFloat(F::P_Balance);
    if (mode == 1) {
        n = static_cast<std::int32_t>(static_cast<double>(n) * 1.5);
        intensity = variant.boostMultiplies ? intensity * 1.33f : intensity + 1.33f;
    }
    if (!(intensity > 0.0f) || n < 1) {
        ETEffect::Blit(source, output);
        return ETRenderStatus::Rendered;
    }

    HeldTemporaries<E> held(e);
    const auto a = held.Take(output->width(), output->height());
    const auto b = held.Take(output->width(), output->height());
    ETEffect::Blit(source, a);
    detail::SetTex(e, F::S_InputTex2, F::P_InputTex2, source);

    const std::int32_t h = n / 2;
    const float stepSize = intensity / static_cast<float>(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const float offset = stepSize * (balance * static_cast<float>(h) + static_cast<float>(i - h));
        e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, offset);
        const bool even = i % 2 == 0;
        detail::SetTex(e, F::S_InputTex, F::P_InputTex, even ? a : b);
        detail::DrawPass(e, rfi, nrfi, even ? b : a, 0, ext);
    }

    // Mode and alpha switch first: the dispatcher forwards the later values to the child they select.
    const auto blend = e.GetOrCreateCacheEffect("2_999_0", "2_999_0");
    blend->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 0);
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, source, "");
    blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, e.GetMatFloat(F::P_Opacity));
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, n % 2 == 1 ? b : a, "");
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

// ---- work-canvas scheme --------------------------------------------------------------------------

// The passes of one frame on the work canvas: pass-1 count and step, canvas size.
struct CanvasPlan {
    StreakSteps steps;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How a version runs the work-canvas scheme.
struct WorkCanvasVariant {
    // `_RatioWtoH` is written before the test that may end in a copy (else after it).
    bool ratioBeforeTest = true;
    // The canvas starts as a plain copy of the source instead of a pass 0.
    bool canvasIsCopy = false;
};

// plan(W, H, intensity, iterations) -> CanvasPlan, called once the frame streaks; `_Scale` is
// set to ScaleRatio(W / H) just before it.
template <class E, class Plan>
ETRenderStatus RunWorkCanvas(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                             const ETEffect::ExtProducer& ext, WorkCanvasVariant variant, Plan plan) {
    using detail::F;
    const ETEffect::TexturePtr source = e.GetMatTexture(F::P_InputTex);
    const float intensity = e.GetMatFloat(F::P_Intensity);
    const std::int32_t n = e.GetMatInteger(F::P_Iterations);
    const std::int32_t W = detail::Smaller(output->width(), source->width());
    const std::int32_t H = detail::Smaller(output->height(), source->height());
    const double r = static_cast<double>(W) / static_cast<double>(H);
    if (variant.ratioBeforeTest) e.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, r);
    if (intensity <= 0.0f || n < 1) {
        ETEffect::Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    if (!variant.ratioBeforeTest) e.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, r);
    e.SetupDoubleValue(F::S_Scale, F::P_Scale, ScaleRatio(r));
    const CanvasPlan p = plan(W, H, intensity, n);

    HeldTemporaries<E> held(e);
    ETEffect::RenderTexturePtr latest, other;
    if (variant.canvasIsCopy) {
        latest = held.Take(p.width, p.height);
        ETEffect::Blit(source, latest);
        other = held.Take(p.width, p.height);
    } else {
        other = held.Take(p.width, p.height);
        latest = held.Take(p.width, p.height);
        detail::DrawPass(e, rfi, nrfi, latest, 0, ext);
    }
    for (std::int32_t i = 0; i < p.steps.count && p.steps.step > 0.0; ++i) {
        detail::SetTex(e, F::S_InputTex, F::P_InputTex, latest);
        e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(i + 1) * p.steps.step);
        detail::DrawPass(e, rfi, nrfi, other, 1, ext);
        std::swap(latest, other);
    }
    detail::SetTex(e, F::S_InputTex, F::P_InputTex, source);
    detail::SetTex(e, F::S_InputTex2, F::P_InputTex2, latest);
    detail::DrawPass(e, rfi, nrfi, output, 2, ext);
    return ETRenderStatus::Rendered;
}

// ---- square-canvas scheme ------------------------------------------------------------------------

struct SquareCanvasVariant {
    // W / H divided in single precision and widened (else in double precision).
    bool singlePrecisionRatio = false;
    // `_Scale` = (larger, smaller of D / W and D / H) instead of (D / W, D / H).
    bool largerScaleFirst = false;
};

// The canvas side: the picture's diagonal rounded up, the squares summed as 32-bit integers.
inline std::int32_t SquareCanvasSide(std::int32_t W, std::int32_t H) {
    // Wrapping like the 32-bit sum it is (no picture comes near 46341 pixels a side).
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(W) * static_cast<std::uint32_t>(W) +
                                               static_cast<std::uint32_t>(H) * static_cast<std::uint32_t>(H));
    return static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(sum))));
}

template <class E>
ETRenderStatus RunSquareCanvas(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                               const ETEffect::ExtProducer& ext, SquareCanvasVariant variant) {
    using detail::F;
    const ETEffect::TexturePtr source = e.GetMatTexture(F::P_InputTex);
    const float R = e.GetMatFloat(F::P_Intensity);
    if (R <= 0.0f) {
        ETEffect::Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t W = detail::Smaller(output->width(), source->width());
    const std::int32_t H = detail::Smaller(output->height(), source->height());
    const double r = variant.singlePrecisionRatio
                         ? static_cast<double>(static_cast<float>(W) / static_cast<float>(H))
                         : static_cast<double>(W) / static_cast<double>(H);
    e.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, r);
    const StreakSteps steps = AdaptiveResolutionSquare(1, R, std::max(W, H), 4);
    const std::int32_t D = SquareCanvasSide(W, H);
    const double sx = static_cast<double>(D) / W, sy = static_cast<double>(D) / H;
    const orvik::Vector4 scale = variant.largerScaleFirst
                                     ? orvik::Vector4(float(std::max(sx, sy)), float(std::min(sx, sy)), 0.0f, 0.0f)
                                     : orvik::Vector4(float(sx), float(sy), 0.0f, 0.0f);
    e.SetupVector4Value(F::S_Scale, F::P_Scale, scale);
    const double degrees = e.GetMatFloat(F::P_Angle);
    e.SetupDoubleValue(F::S_Angle, F::P_Angle, (degrees + 90.0) * std::numbers::pi / 180.0);

    HeldTemporaries<E> held(e);
    ETEffect::RenderTexturePtr latest = held.Take(D, D);
    detail::DrawPass(e, rfi, nrfi, latest, 0, ext);
    ETEffect::RenderTexturePtr other = held.Take(D, D);
    const double t = r * steps.step;
    for (std::int32_t i = 0; i < steps.count && t > 0.0; ++i) {
        detail::SetTex(e, F::S_InputTex, F::P_InputTex, latest);
        e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, t * static_cast<double>(i + 1));
        detail::DrawPass(e, rfi, nrfi, other, 1, ext);
        std::swap(latest, other);
    }
    detail::SetTex(e, F::S_InputTex, F::P_InputTex, source);
    detail::SetTex(e, F::S_InputTex2, F::P_InputTex2, latest);
    detail::DrawPass(e, rfi, nrfi, output, 2, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace ET::cat4_streaks
