#pragma once
// Helpers of the glow family tests: the glow thresholds' (3_34_0, 3_34_1) values as a host sets
// them and the CPU reference of their pass (the threshold and glow 3_75 tests), and for the
// threshold glows (fast glow, glow II, soft light) the CPU forms of the bright-part weight and the
// screen that their shaders document, the bright-disc fixture and the two checks every glow
// passes (a dark picture stays dark, a bright disc gets a halo).
#include <algorithm>
#include <cmath>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace cat3test {

struct ThresholdValues {
    double threshold = 0.6;
    int mode = 0, glowColors = 0;
    double mid = 0.5;
    orvik::Color a{1, 1, 1, 1}, b{0, 0, 0, 1};
};

// Gives the values to a root threshold the way a host layer does (so they hold through its
// per-frame parameter application).
inline void Apply(ET::ETEffect& e, const ThresholdValues& v) {
    SetDouble(e, "_Threshold", v.threshold);
    SetDouble(e, "_MidPoint", v.mid);
    SetInt(e, "_Mode", v.mode);
    SetInt(e, "_GlowColors", v.glowColors);
    SetColor(e, "_ColorA", v.a);
    SetColor(e, "_ColorB", v.b);
}

// The measure m (alpha in mode 1, else the Rec. 601 luma); kept: 3_34_0 all of it when m > t,
// 3_34_1 clamp((m - t) / (1 - t)); colour 0 the pixel, 1 mix(B, A, clamp(q - mid + 0.5)) with
// q = (m - t) / (1 - t) and alpha times the pixel's, 2 mix(B, A, channel) per channel; all times
// the kept amount.
inline Rgba ThresholdReference(const Rgba& p, bool ramp, const ThresholdValues& v) {
    const double m = v.mode == 1 ? p[3] : Luma601(p[0], p[1], p[2]);
    const double t = v.threshold;
    const double q = t >= 1 ? 1 : std::clamp((m - t) / (1 - t), 0.0, 1.0);
    const double k = ramp ? (t >= 1 ? 0 : q) : (m > t ? 1 : 0);
    Rgba r = p;
    if (v.glowColors == 1) {
        const double s = std::clamp(q - v.mid + 0.5, 0.0, 1.0);
        for (int c = 0; c < 4; ++c) r[static_cast<size_t>(c)] = v.b[c] + s * (v.a[c] - v.b[c]);
        r[3] *= p[3];
    } else if (v.glowColors == 2) {
        for (int c = 0; c < 3; ++c) r[static_cast<size_t>(c)] = v.b[c] + p[static_cast<size_t>(c)] * (v.a[c] - v.b[c]);
    }
    for (double& x : r) x *= k;
    return r;
}

// ---- threshold glows ----------------------------------------------------------------------------

// w = clamp((Y - t) / max(1 - t, 1/1024), 0, 1), Y the Rec. 601 luma of the straight colour.
inline double GlowWeight(const Rgba& c, double t) {
    return std::clamp((Luma601(c[0], c[1], c[2]) - t) / std::max(1.0 - t, 1.0 / 1024.0), 0.0, 1.0);
}
// The bright parts on opaque black: (c.rgb c.a w, 1), each channel rounded to a byte as the
// texture holding them stores it.
inline Rgba GlowBright(const Rgba& c, double t) {
    const double w = GlowWeight(c, t);
    Rgba r{};
    for (size_t k = 0; k < 3; ++k) r[k] = std::round(c[k] * c[3] * w * 255.0) / 255.0;
    r[3] = 1.0;
    return r;
}
// b + g - b g with g clamped to [0, 1].
inline double GlowScreen(double b, double g) {
    const double s = std::clamp(g, 0.0, 1.0);
    return b + s - b * s;
}
inline double Byte01(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// 240 x 240 opaque black with a white disc of radius 40 around the centre (the glows scale
// their reach with the picture's shorter side, so the disc is not tiny).
constexpr int kDiscSize = 240, kDiscRadius = 40;
inline Image BrightDisc() {
    return MakeImage(kDiscSize, kDiscSize, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - kDiscSize / 2, dy = y + 0.5 - kDiscSize / 2;
        const int v = dx * dx + dy * dy <= kDiscRadius * kDiscRadius ? 255 : 0;
        return {v, v, v, 255};
    });
}

// The disc stays white inside, and the black just outside it (4 pixels off the rim, on both axes
// and both sides) is lit by the glow, more there than 16 pixels further out.
inline void ExpectHaloAroundDisc(const Image& out) {
    ASSERT_EQ(out.w, kDiscSize);
    const int c = kDiscSize / 2;
    EXPECT_GE(out.at(c, c, 0), 250);
    const int nearOff = kDiscRadius + 4, farOff = kDiscRadius + 20;
    const int nearPts[4][2] = {{c + nearOff, c}, {c - nearOff - 1, c}, {c, c + nearOff}, {c, c - nearOff - 1}};
    const int farPts[4][2] = {{c + farOff, c}, {c - farOff - 1, c}, {c, c + farOff}, {c, c - farOff - 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int nearV = out.at(nearPts[i][0], nearPts[i][1], 1);
        EXPECT_GE(nearV, 12) << "no halo next to the disc";
        EXPECT_GT(nearV, out.at(farPts[i][0], farPts[i][1], 1));
    }
}

// A dark grey picture, every channel below the glow thresholds.
inline Image DarkFixture() {
    return MakeImage(48, 40, [](int x, int y) -> std::array<int, 4> { return {20 + (x % 5), 24 + (y % 4), 30, 255}; });
}
// No channel of the output is brighter than the picture's (one level of rounding allowed).
inline void ExpectNotBrighter(const Image& in, const Image& out) {
    ASSERT_EQ(in.w, out.w);
    ASSERT_EQ(in.h, out.h);
    int worst = -255;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 3; ++c) worst = std::max(worst, int(out.at(x, y, c)) - int(in.at(x, y, c)));
    EXPECT_LE(worst, 1);
}

}  // namespace cat3test
