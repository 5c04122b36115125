#pragma once
// How the glow benchmarks measure a glow's width and give Movit's GlowEffect the same one. A glow's
// look cannot be matched exactly (each glow picks its highlights, blurs them and lays them over the
// input in its own way); what is matched is the width of the glow around a bright object: an
// opaque black frame with a white 129x129 square in the middle goes through the glow in float, and
// the light outside the square (the square itself is left out: there the picture is the input,
// brightened or clipped as each glow composes) is fitted, in least squares, with A times the
// square blurred by a Gaussian of sigma s. The fit is blind to the glow's strength (A is free) and
// to how it is laid over the input; pixels clipped to white are left out with the square. Movit's
// `radius` is then searched (secant steps on log radius) until its fitted s is within 2 % of the
// engine glow's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/GlowPeer.h"

namespace orvik::bench::blur {

using orvik::bench::peers::GlowSettings;
using orvik::bench::peers::MovitGlow;

// An opaque black frame with a white side x side square in the middle.
inline FloatImage OpaqueSquare(int side) {
    FloatImage img = Square(side);
    for (std::size_t i = 3; i < img.size(); i += 4) img[i] = 1.0f;
    return img;
}

struct GlowWidth {
    double fitSigma = 0;   // sigma of the best-fitting blurred square
    double amplitude = 0;  // its factor A
    std::size_t clipped = 0;  // pixels outside the square left out as clipped
};

// The light outside the square (red channel) fitted with A * P(x) * P(y), P(t) = Phi((t - c + h) / s)
// - Phi((t - c - h) / s): the square blurred by a Gaussian of sigma s. For each s, A is the
// least-squares factor; s is found by golden-section search on the remaining error. Pixels that
// reach full brightness (0.99 or more) are left out with the square: a glow clipped to white there
// says nothing of its width.
inline GlowWidth MeasureGlow(const char* who, const FloatImage& img, int side) {
    const int x0 = kW / 2 - side / 2, y0 = kH / 2 - side / 2;
    const auto at = [&](int x, int y) { return static_cast<double>(img[(static_cast<std::size_t>(y) * kW + x) * 4]); };
    const auto inSquare = [&](int x, int y) { return x >= x0 && x < x0 + side && y >= y0 && y < y0 + side; };
    const auto inside = [&](int x, int y) { return inSquare(x, y) || at(x, y) >= 0.99; };
    const double cx = x0 + (side - 1) / 2.0, cy = y0 + (side - 1) / 2.0, h = side / 2.0;
    const auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    double gg = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!inside(x, y)) gg += at(x, y) * at(x, y);
    std::vector<double> px(kW), py(kH);
    const auto fit = [&](double s, double* amplitude) {
        for (int x = 0; x < kW; ++x) px[x] = phi((x - cx + h) / s) - phi((x - cx - h) / s);
        for (int y = 0; y < kH; ++y) py[y] = phi((y - cy + h) / s) - phi((y - cy - h) / s);
        double gp = 0, pp = 0;
        for (int y = 0; y < kH; ++y) {
            double row = 0, rowPP = 0;
            for (int x = 0; x < kW; ++x)
                if (!inside(x, y)) {
                    row += at(x, y) * px[x];
                    rowPP += px[x] * px[x];
                }
            gp += row * py[y];
            pp += rowPP * py[y] * py[y];
        }
        if (amplitude) *amplitude = pp > 0 ? gp / pp : 0;
        return pp > 0 ? gg - gp * gp / pp : gg;
    };
    double lo = 1.0, hi = 600.0;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int i = 0; i < 40; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (fit(a, nullptr) < fit(b, nullptr)) hi = b; else lo = a;
    }
    GlowWidth w;
    w.fitSigma = 0.5 * (lo + hi);
    fit(w.fitSigma, &w.amplitude);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!inSquare(x, y) && inside(x, y)) ++w.clipped;
    std::printf("%s: light outside the %dx%d square: best-fitting Gaussian sigma %.3f (factor %.4f; %zu clipped pixels left out)\n",
                who, side, side, w.fitSigma, w.amplitude, w.clipped);
    return w;
}

// Movit's GlowEffect with the given radius and cut-off, the blurred highlights added at weight
// `blurredMixAmount` (1 unless the strength is matched, below).
inline GlowSettings MovitGlowSettings(float radius, float highlightCutoff, float blurredMixAmount = 1.0f) {
    GlowSettings s;
    s.radius = radius;
    s.blurredMixAmount = blurredMixAmount;
    s.highlightCutoff = highlightCutoff;
    return s;
}

// The strength. Movit adds its blurred highlights times `blurred_mix_amount` onto the input, so the
// light it adds grows linearly with that weight (until a value clips); its cost does not depend on
// it. Given the timed frame, the engine glow's picture of it and Movit's at weight 1 (8-bit RGBA,
// same layout), the weight is the least-squares factor that makes Movit's added light
// (movit - input) the engine's (engine - input), over the R, G and B values that neither picture
// clipped to white and where Movit adds light at all.
inline float MatchGlowAmount(const std::vector<std::uint8_t>& input, const std::vector<std::uint8_t>& engine,
                             const std::vector<std::uint8_t>& movitAtOne) {
    double em = 0, mm = 0;
    for (std::size_t i = 0; i < input.size() && i < engine.size() && i < movitAtOne.size(); ++i) {
        if (i % 4 == 3 || engine[i] == 255 || movitAtOne[i] == 255) continue;
        const double m = static_cast<double>(movitAtOne[i]) - input[i];
        if (m <= 0) continue;
        em += (static_cast<double>(engine[i]) - input[i]) * m;
        mm += m * m;
    }
    return mm > 0 && em > 0 ? static_cast<float>(em / mm) : 1.0f;
}

inline GlowWidth MeasureMovitGlow(float radius, float highlightCutoff) {
    char who[64];
    std::snprintf(who, sizeof who, "Movit GlowEffect radius %.3f", radius);
    return MeasureGlow(who, MovitGlow::GlowFloat(kW, kH, MovitGlowSettings(radius, highlightCutoff), OpaqueSquare(kBoxSide)),
                       kBoxSide);
}

struct GlowMatch {
    float radius = 0;
    GlowWidth measured;
};

// Movit's radius whose fitted sigma is within the tolerance of `target`: secant steps on log(fitted
// sigma) against log(radius) from radius = the target sigma.
inline GlowMatch MatchGlow(double target, float highlightCutoff) {
    GlowMatch g;
    g.radius = static_cast<float>(target);
    g.measured = MeasureMovitGlow(g.radius, highlightCutoff);
    double r0 = g.radius, s0 = g.measured.fitSigma;
    double r1 = r0 * target / std::max(s0, 1e-6);
    for (int i = 0; i < 8 && std::abs(g.measured.fitSigma / target - 1.0) > kSigmaTolerance; ++i) {
        g.radius = static_cast<float>(r1);
        g.measured = MeasureMovitGlow(g.radius, highlightCutoff);
        const double s1 = g.measured.fitSigma;
        const double slope = (std::log(s1) - std::log(s0)) / (std::log(r1) - std::log(r0));
        const double next = std::exp(std::log(r1) + (std::log(target) - std::log(s1)) / (slope > 0.05 ? slope : 1.0));
        r0 = r1;
        s0 = s1;
        r1 = next;
    }
    std::printf("Movit GlowEffect: radius %.3f, fitted sigma %.3f (target %.3f)\n", g.radius, g.measured.fitSigma, target);
    return g;
}

}  // namespace orvik::bench::blur
