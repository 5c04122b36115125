// The aperture ring 10_5_0: its schema, the ring of rays at the light point (drawn on every
// render, with no size test), the layer on black of mode 0 and its handles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_5_ring/ETEffect_10_5_0_ring.h"
#include "effects/library/cat10_light/testing/RayRingTestSupport.h"

namespace ring_test {
namespace {

using namespace raytest;

TEST(Ring, KeySpec) {
    std::vector<ParamSpec> rows = RayRingRows("0.1");
    ExpectKeySpec({"10_5_0", &ET::ETEffect_10_5_0_ring::GetEffectDescription, "<10_5_0>[光圈ring]", 20230913, rows});
}

// Rendered by key like a host layer renders it, with its defaults.
TEST(Ring, RendersOnTwoFixtures) {
    for (const Image& input : {GradientFixture(), PhotoFixture()}) {
        SCOPED_TRACE(input.w);
        auto ring = MakeLoaded("10_5_0");
        const Image got = RenderRoot(*ring, input);
        EXPECT_GT(MaxDifference(got, input), 10);
        EXPECT_FALSE(got == Flat(input.w, input.h, {0, 0, 0, 0}));
    }
}

// The ring's centre is the light point of the axis and its radius a quarter of the layer's height
// x _Scale x _Stretch; a zero length or distance draws it all the same (no size test).
struct PlaceCase {
    Axis axis;
    double scale, stretch;
    double radius;  // layer heights: 0.25 x scale x stretch
};

TEST(Ring, RingOfRaysAtTheLightPoint) {
    const std::vector<PlaceCase> cases = {
        {{0.5, 0.5, 180, 0.2, 0.0}, 0.8, 1.0, 0.2},
        {{0.5, 0.5, 90, 0.2, 0.5}, 1.2, 1.0, 0.3},
        {{0.5, 0.5, -45, 0.5, 1.0, 0.1, -0.1}, 0.8, 1.0, 0.2},
        {{0.5, 0.5, 0, 0.0, 0.0}, 1.6, 0.5, 0.2},  // length 0: the ring sits on the centre
    };
    const int n = 48;
    for (const PlaceCase& c : cases) {
        const auto p = c.axis.LightPoint();
        SCOPED_TRACE("light point " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        auto ring = MakeLoaded("10_5_0");
        SetAxis(*ring, c.axis);
        SetDouble(*ring, "_Scale", c.scale);
        SetVector(*ring, "_Stretch", orvik::Vector4(static_cast<float>(c.stretch), static_cast<float>(c.stretch), 0, 0));
        SetDouble(*ring, "_RandomWidth", 0.0);
        SetInt(*ring, "_Mode", 99);
        const Image got = RenderRoot(*ring, Flat(n, n, {0, 0, 0, 255}));
        ASSERT_NO_FATAL_FAILURE(ExpectRingOfLightAt(got, p, c.radius * n, n));
    }
}

// The ring moves nothing: _Anchor keeps the centre and _Anchor2 the unshifted far end, whatever
// the offset.
TEST(Ring, AnchorsStayUnshifted) {
    using F = ET::ETShaderFactory;
    auto ring = MakeLoaded("10_5_0");
    SetAxis(*ring, {0.5, 0.5, 90, 0.4, 0.5, -0.2, 0.1});
    RenderRoot(*ring, Flat(16, 16, {0, 0, 0, 255}));
    const orvik::Vector4 anchor = ring->GetMatVector(F::P_Anchor), end = ring->GetMatVector(F::P_Anchor2);
    const orvik::Vector4 light = ring->GetMatVector(F::P_Anchor1);
    EXPECT_NEAR(anchor.x, 0.5, 1e-6);
    EXPECT_NEAR(anchor.y, 0.5, 1e-6);
    EXPECT_NEAR(end.x, 0.9, 1e-6);
    EXPECT_NEAR(end.y, 0.5, 1e-6);
    // The light point: 0.5 + 0.4 x (1 - 0.5) - 0.2 = 0.5, 0.5 + 0.1.
    EXPECT_NEAR(light.x, 0.5, 1e-6);
    EXPECT_NEAR(light.y, 0.6, 1e-6);
}

// _Stretch (x, y) stretches the ring per axis: twice as wide as high, the light spreads twice as
// far horizontally as vertically about the light point.
TEST(Ring, StretchShapesTheRing) {
    const int n = 64;
    auto ring = MakeLoaded("10_5_0");
    SetAxis(*ring, {0.5, 0.5, 0, 0.0, 0.0});
    SetDouble(*ring, "_Scale", 1.0);
    SetVector(*ring, "_Stretch", orvik::Vector4(1.2f, 0.6f, 0, 0));  // semi-axes 0.3 and 0.15 heights
    SetDouble(*ring, "_RandomWidth", 0.0);
    SetInt(*ring, "_Mode", 99);
    const Image got = RenderRoot(*ring, Flat(n, n, {0, 0, 0, 255}));
    double s = 0, sxx = 0, syy = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double l = Light(got, x, y), dx = x + 0.5 - 0.5 * n, dy = y + 0.5 - 0.5 * n;
            s += l;
            sxx += l * dx * dx;
            syy += l * dy * dy;
        }
    ASSERT_GT(s, 1000.0);
    EXPECT_NEAR(std::sqrt(sxx / syy), 2.0, 0.2);
}

// Mode 0: the light over the layer on black (pass 0), so a half-transparent layer turns opaque on
// black away from the ring.
TEST(Ring, OnBlackModeLaysTheLightOverTheLayerOnBlack) {
    const Image input = MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> {
        return {200 - x * 4, 100 + y * 3, 50, 128 + (x + y) % 3 * 40};
    });
    const Axis axis{0.5, 0.5, -45, 0.5, 0.0};  // the defaults: light point (0.146, 0.854)
    auto ring = MakeLoaded("10_5_0");
    SetInt(*ring, "_Mode", 0);
    const Image got = RenderRoot(*ring, input);
    // Default radius 0.25 x 3.07 x 0.189 = 0.145 heights, rays up to half of it beyond.
    EXPECT_GT(ExpectLayerOnBlackAwayFrom(got, input, axis.LightPoint(), 0.3), 100);
    EXPECT_GT(MaxDifference(got, input), 50);
}

// _Type 1 runs the spectrum once around the ring; _Type 0 keeps the single colour.
TEST(Ring, SpectrumAroundTheRing) {
    auto render = [](int type) {
        auto ring = MakeLoaded("10_5_0");
        SetAxis(*ring, {0.5, 0.5, 0, 0.0, 0.0});
        SetDouble(*ring, "_Scale", 1.2);
        SetVector(*ring, "_Stretch", orvik::Vector4(1, 1, 0, 0));
        SetColor(*ring, "_Color", orvik::Color(0, 0, 1, 1));
        SetDouble(*ring, "_Density", 1.0);
        SetInt(*ring, "_Type", type);
        SetDouble(*ring, "_Brightness0", 1.0);
        return RenderRoot(*ring, Flat(48, 48, {0, 0, 0, 255}));
    };
    const Image single = render(0), spectrum = render(1);
    ExpectSingleColourAndSpectrum(single, spectrum, {0, 1}, {0, 1});  // blue; red and green
}

TEST(Ring, HandlesShowOnlyWithUIDots) { ExpectHandlesOnlyWithUIDots("10_5_0"); }

}  // namespace
}  // namespace ring_test
