#pragma once
// Helpers of the polar-coordinate tests (1_23_0 and 1_24_0): the two fixtures, the linear-filtered
// read of a picture as the GPU does it, and the check of a render against the expected read point
// of each pixel, leaving out pixels where the read point jumps (the seam of the turn, the rims of
// the rings, the centre).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace polartest {
using namespace efftest;

// Smooth pictures (a read a little off its point changes little): 64 x 48 and 48 x 64.
using distorttest::Smooth64x48;
using distorttest::SmoothAlpha48x64;

// Channel c of the picture read with linear filtering at texture point (u, v), edge texels
// repeated.
inline double Bilinear(const Image& in, double u, double v, int c) {
    return distorttest::Bilinear(in, u, v)[static_cast<size_t>(c)];
}

// Where the pixel at texture point (x, y) of the output reads: (u, v, alpha weight), or nothing
// for a transparent pixel; `decided` false leaves the pixel out of the check.
struct Read {
    bool decided = true;
    bool transparent = false;
    double u = 0, v = 0, weight = 1;
};

// Every decided pixel shows the read (each channel within 3 levels, alpha times the weight); at
// least `minDecided` of the pixels are decided.
inline void ExpectReads(const Image& got, const Image& in, const std::function<Read(double, double)>& readAt,
                        double minDecided = 0.7) {
    int decided = 0, bad = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const Read r = readAt((x + 0.5) / got.w, (y + 0.5) / got.h);
            if (!r.decided) continue;
            ++decided;
            std::array<double, 4> want{0, 0, 0, 0};
            if (!r.transparent) {
                for (int c = 0; c < 4; ++c) want[c] = Bilinear(in, r.u, r.v, c);
                want[3] *= r.weight;
            }
            bool ok = true;
            for (int c = 0; c < 4; ++c) ok = ok && std::fabs(got.at(x, y, c) - want[c]) <= 3.0;
            if (!ok && ++bad <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows (" << int(got.at(x, y, 0)) << ", "
                              << int(got.at(x, y, 1)) << ", " << int(got.at(x, y, 2)) << ", " << int(got.at(x, y, 3))
                              << "), expected (" << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3]
                              << ") read at (" << r.u << ", " << r.v << ")";
        }
    EXPECT_EQ(bad, 0);
    EXPECT_GE(decided, int(minDecided * got.w * got.h));
}

// The turn of (dx, dy) in [0, 1), 0 at the right, counter-clockwise.
inline double Turn(double dx, double dy) {
    const double a = std::atan2(dy, dx) / (2 * std::numbers::pi);
    return a - std::floor(a);
}

// The column of a turn repeated n times (odd repeats backwards with mirror), and whether the turn
// lies clear (by 0.015 of a turn) of the places where the column jumps: the start of the turn and,
// without mirror, the seams between repeats.
inline double Repeat(double a, double n, bool mirror, bool& clear) {
    const double t = a * n;
    const double f = t - std::floor(t);
    clear = std::min(a, 1 - a) > 0.015 && (mirror || std::min(f, 1 - f) / n > 0.015);
    if (!mirror) return f;
    const double m = std::fmod(t, 2.0);
    return m <= 1 ? m : 2 - m;
}

}  // namespace polartest
