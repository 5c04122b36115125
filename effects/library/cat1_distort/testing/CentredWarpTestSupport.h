#pragma once
// Helpers of the tests of the warps about a centre (bulge, squeeze, twirl): the two fixtures every
// key is rendered on, frame contexts with a motion tile and a layer scale, Vector4 and colour
// parameters, and the CPU side of a warp: the picture read bilinearly at the texture point that a
// hand-written mapping gives for each output pixel, compared with what the GPU drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace warptest {
using namespace efftest;

constexpr double kPi = 3.141592653589793;

// Fixture 1: 48x32 smooth colour ramps with a varying alpha (smooth, so a bilinear read on the CPU
// and on the GPU agree to a level or two wherever the read lands).
inline Image SmoothFixture() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 4, 30 + y * 6, 220 - x * 2 - y * 3, 255 - ((x + y) % 8) * 6};
    });
}

// Fixture 2: 40x40 checkerboard of 5-pixel squares (any movement shows).
inline Image CheckerFixture() {
    return MakeImage(40, 40, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 5) + (y / 5)) % 2 == 0;
        return a ? std::array<int, 4>{230, 40 + x, 60, 255} : std::array<int, 4>{15, 200, 150 + y, 255};
    });
}

// A frame context: frame 0 at 30 fps, the preview size, behind a motion tile or not, the layer
// scale (x, y) in the clip transform, the layer kind.
struct Frame {
    bool afterMotionTile = false;
    double scaleX = 1, scaleY = 1;
    orvik::Vector2Int preview{0, 0};
    ET::ETClipType layerType = ET::ETClipType::ResourceLayer;
};
inline void SetFrame(ET::ETEffect& e, const Frame& f) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.AfterTheMotionTile = f.afterMotionTile;
    ctx.PreviewSize = f.preview;
    ctx.LayerType = f.layerType;
    ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(f.scaleX, f.scaleY, 1, 1);
    e.SetFPSParameter(ctx);
}

using distorttest::SetColor;
using distorttest::SetVector;

using Rgba = std::array<double, 4>;

// The picture read at texture point (u, v) with bilinear filtering, edges clamped (0..1 per channel).
inline Rgba Bilinear(const Image& img, double u, double v) {
    Rgba r = distorttest::Bilinear(img, u, v);
    for (double& c : r) c /= 255.0;
    return r;
}

// What one output pixel shows: the picture at a texture point, a plain colour, or nothing to
// compare (a pixel on the edge of a region where rounding decides).
struct Expected {
    enum Kind { Read, Colour, Skip } kind = Skip;
    double u = 0, v = 0;
    Rgba colour{};
    static Expected At(double u, double v) { return {Read, u, v, {}}; }
    static Expected Of(Rgba c) { return {Colour, 0, 0, c}; }
    static Expected None() { return {}; }
};

// Compares every output pixel with what `expect` gives for its centre (u, v), within `tolerance`
// levels; at least `minCompared` of the pixels must be compared.
inline void ExpectPixels(const Image& in, const Image& out, const std::function<Expected(double, double)>& expect,
                         int tolerance = 2, double minCompared = 0.9) {
    ASSERT_GT(out.w, 0);
    int worst = 0, compared = 0, reported = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const Expected e = expect((x + 0.5) / out.w, (y + 0.5) / out.h);
            if (e.kind == Expected::Skip) continue;
            const Rgba want = e.kind == Expected::Read ? Bilinear(in, e.u, e.v) : e.colour;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(out.at(x, y, c)) - int(std::lround(want[static_cast<size_t>(c)] * 255)));
                worst = std::max(worst, d);
                if (d > tolerance && reported++ < 8)
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << d;
            }
            ++compared;
        }
    EXPECT_LE(worst, tolerance);
    EXPECT_GE(compared, static_cast<int>(minCompared * out.w * out.h));
}

// The pixels that differ between a and b (same size), as a count.
inline int CountDifferent(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < 4; ++c)
                if (a.at(x, y, c) != b.at(x, y, c)) {
                    ++n;
                    break;
                }
    return n;
}

}  // namespace warptest
