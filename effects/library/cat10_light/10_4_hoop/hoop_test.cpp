// The chroma hoop 10_4_0: its schema, the size test that skips the drawing (with the horizontal
// axis weighed by width / height), where its ring of rays lies, its colours and its handles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_4_hoop/ETEffect_10_4_0_hoop.h"
#include "effects/library/cat10_light/testing/RayRingTestSupport.h"

namespace hoop_test {
namespace {

using namespace raytest;

TEST(Hoop, KeySpec) {
    std::vector<ParamSpec> rows = RayRingRows("0.5");
    rows.push_back(DoubleSlider("_Ratio", "1", "比例", 0.01, 10));
    ExpectKeySpec({"10_4_0", &ET::ETEffect_10_4_0_hoop::GetEffectDescription, "<10_4_0>[色度环hoop]", 20230822, rows});
}

// Rendered by key like a host layer renders it, with a distance that makes a hoop.
TEST(Hoop, RendersOnTwoFixtures) {
    for (const Image& input : {GradientFixture(), PhotoFixture()}) {
        SCOPED_TRACE(input.w);
        auto hoop = MakeLoaded("10_4_0");
        SetDouble(*hoop, "_Distance", 0.5);
        const Image got = RenderRoot(*hoop, input);
        EXPECT_GT(MaxDifference(got, input), 10);
        EXPECT_FALSE(got == Flat(input.w, input.h, {0, 0, 0, 0}));
        // Screened over an opaque layer, the light only brightens it.
        for (int y = 0; y < input.h; ++y)
            for (int x = 0; x < input.w; ++x)
                for (int c = 0; c < 3; ++c) {
                    if (input.at(x, y, 3) == 255) {
                        ASSERT_GE(got.at(x, y, c) + 1, input.at(x, y, c)) << x << "," << y;
                    }
                }
    }
}

// Twice the radius |E - C| x _Scale x |_Distance| at most 0.005: nothing is drawn, the light is
// the built-in (opaque) black and the output steps run on it. Screen: the opaque layer unchanged;
// on black (mode 0): black covers the layer on black; transparent (99): black unmultiplied is
// transparent everywhere.
struct SizeCase {
    const char* name;
    double length, distance, scale, scale3, range;
    bool drawn;
};

TEST(Hoop, DrawsNothingWhenTheHoopIsTooSmall) {
    const std::vector<SizeCase> cases = {
        {"distance 0", 0.5, 0.0, 3.07, 0, 0.5, false},
        {"length 0", 0.0, 0.5, 3.07, 0, 0.5, false},
        {"scale 0", 0.5, 0.5, 0.0, 0, 0.5, false},
        // range 1 gives the strength 1 everywhere: scale x (1 x -1 + 1) = 0 after the triggering.
        {"scale triggered to 0", 0.5, 0.5, 1.0, -1, 1.0, false},
        {"scale triggered to half", 0.5, 0.5, 1.0, -0.5, 1.0, true},
        {"plain hoop", 0.5, 0.5, 1.0, 0, 0.5, true},
    };
    const Image input = PhotoFixture(24, 24);
    for (const SizeCase& c : cases) {
        for (int mode : {22, 0, 99}) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            auto hoop = MakeLoaded("10_4_0");
            SetDouble(*hoop, "_Length", c.length);
            SetDouble(*hoop, "_Distance", c.distance);
            SetDouble(*hoop, "_Scale", c.scale);
            SetDouble(*hoop, "_Scale3", c.scale3);
            SetDouble(*hoop, "_Range", c.range);
            SetInt(*hoop, "_Mode", mode);
            const Image got = RenderRoot(*hoop, input);
            if (mode == 22) {
                if (c.drawn) EXPECT_GT(MaxDifference(got, input), 10);
                else EXPECT_LE(MaxDifference(got, input), 1);
            } else if (mode == 0) {
                const Image black = Flat(input.w, input.h, {0, 0, 0, 255});
                if (c.drawn) EXPECT_GT(MaxDifference(got, black), 50);
                else EXPECT_EQ(MaxDifference(got, black), 0);
            } else {
                if (c.drawn) EXPECT_GT(TotalLight(got), 100.0);
                else EXPECT_EQ(got, Flat(input.w, input.h, {0, 0, 0, 0}));
            }
        }
    }
}

// On a 64 x 16 layer a horizontal axis counts four times its texture-space length: with
// _Scale 1 and _Distance 0.5 the measure is 4 x length (angle 90, along +x) or length (angle 0,
// along +y). Seen in mode 0 on an opaque flat layer: drawn, the layer shows away from the light
// point; skipped, black covers it.
struct WideCase {
    double angle, length;
    bool drawn;  // 4 L (horizontal) or L (vertical) above 0.005
};

TEST(Hoop, WideLayerWeighsTheHorizontalAxisByTheAspect) {
    const std::vector<WideCase> cases = {
        {90, 0.002, true},    // 0.008 (unweighted 0.002 would skip it)
        {90, 0.0015, true},   // 0.006 (unweighted 0.0015)
        {90, 0.001, false},   // 0.004
        {90, 0.0005, false},  // 0.002
        {0, 0.002, false},    // 0.002
        {0, 0.004, false},    // 0.004
        {0, 0.006, true},     // 0.006
    };
    const Image input = Flat(64, 16, {200, 150, 100, 255});
    for (const WideCase& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " length " + std::to_string(c.length));
        auto hoop = MakeLoaded("10_4_0");
        SetAxis(*hoop, {0.5, 0.5, c.angle, c.length, 0.5});
        SetDouble(*hoop, "_Scale", 1.0);
        SetInt(*hoop, "_Mode", 0);
        const Image got = RenderRoot(*hoop, input);
        const auto p = Axis{0.5, 0.5, c.angle, c.length, 0.5}.LightPoint();
        int far = 0, asLayer = 0, asBlack = 0;
        for (int y = 0; y < got.h; ++y)
            for (int x = 0; x < got.w; ++x) {
                if (std::hypot(x + 0.5 - p[0] * got.w, y + 0.5 - p[1] * got.h) < 4.0) continue;
                ++far;
                const bool layer = std::abs(got.at(x, y, 0) - 200) <= 1 && std::abs(got.at(x, y, 1) - 150) <= 1 &&
                                   std::abs(got.at(x, y, 2) - 100) <= 1 && got.at(x, y, 3) == 255;
                const bool black = got.at(x, y, 0) == 0 && got.at(x, y, 1) == 0 && got.at(x, y, 2) == 0 &&
                                   got.at(x, y, 3) == 255;
                asLayer += layer ? 1 : 0;
                asBlack += black ? 1 : 0;
            }
        if (c.drawn) EXPECT_EQ(asLayer, far);
        else EXPECT_EQ(asBlack, far);
    }
}

// The ring of rays lies around the light point, with the radius |E - C| x _Scale x _Distance
// (layer heights): its brightness-weighted centre is the light point and its brightness peaks at
// that radius. Rays of equal length (_RandomWidth 0) keep the ring symmetric.
struct PlaceCase {
    Axis axis;
    double scale, scale3;
    double radius;  // in layer heights: length x scale after the triggering x distance
};

TEST(Hoop, RingOfRaysAroundTheLightPoint) {
    const std::vector<PlaceCase> cases = {
        {{0.5, 0.5, 90, 0.4, 0.5}, 1.0, 0, 0.2},
        {{0.5, 0.5, 90, 0.4, 0.5, -0.2, 0.1}, 1.0, 0, 0.2},  // the offset moves the ring, not its size
        {{0.5, 0.5, 90, 0.4, 0.75}, 1.0, 0, 0.3},
        {{0.5, 0.5, 0, 0.3, 1.0}, 1.0, 0, 0.3},  // distance 1: the ring sits around the centre
        // The triggering is taken at the far end (0.75, 0.5): strength 2 x 0.25 = 0.5 (edge,
        // range 0.5), scale 1.6 x (0.5 x -1 + 1) = 0.8, radius 0.25 x 0.8 (0.4 untriggered; at
        // the light point, the centre, the strength would be 0).
        {{0.5, 0.5, 90, 0.25, 1.0}, 1.6, -1, 0.2},
    };
    const int n = 48;
    for (const PlaceCase& c : cases) {
        const auto p = c.axis.LightPoint();
        SCOPED_TRACE("light point " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        auto hoop = MakeLoaded("10_4_0");
        SetAxis(*hoop, c.axis);
        SetDouble(*hoop, "_Scale", c.scale);
        SetDouble(*hoop, "_Scale3", c.scale3);
        SetVector(*hoop, "_Stretch", orvik::Vector4(1, 1, 0, 0));
        SetDouble(*hoop, "_RandomWidth", 0.0);
        SetDouble(*hoop, "_BlurSize", 0.2);
        SetInt(*hoop, "_Mode", 99);
        const Image got = RenderRoot(*hoop, Flat(n, n, {0, 0, 0, 255}));
        ASSERT_NO_FATAL_FAILURE(ExpectRingOfLightAt(got, p, c.radius * n, n));
    }
}

// Before the rays are drawn, _Anchor and _Anchor2 are moved by _Offset; a skipped hoop leaves them
// as they were. The handles always mark the unshifted centre and far end.
TEST(Hoop, OffsetMovesTheAnchorsOnlyWhenDrawn) {
    using F = ET::ETShaderFactory;
    // Centre (0.5, 0.5), along +x, length 0.4: far end (0.9, 0.5); offset (-0.2, 0.1).
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "skipped");
        auto hoop = MakeLoadedAs<ET::ETEffect_10_4_0_hoop>("10_4_0");
        SetAxis(*hoop, {0.5, 0.5, 90, 0.4, drawn ? 0.5 : 0.0, -0.2, 0.1});
        SetShowUIDots(*hoop, true);
        RenderRoot(*hoop, Flat(16, 16, {0, 0, 0, 255}));
        const orvik::Vector4 anchor = hoop->GetMatVector(F::P_Anchor), end = hoop->GetMatVector(F::P_Anchor2);
        EXPECT_NEAR(anchor.x, drawn ? 0.3 : 0.5, 1e-6);
        EXPECT_NEAR(anchor.y, drawn ? 0.6 : 0.5, 1e-6);
        EXPECT_NEAR(end.x, drawn ? 0.7 : 0.9, 1e-6);
        EXPECT_NEAR(end.y, drawn ? 0.6 : 0.5, 1e-6);
        const orvik::Vector4 centre = hoop->UIpointsDict->At("center"), far = hoop->UIpointsDict->At("lightSource");
        EXPECT_NEAR(centre.x, 0.5, 1e-6);
        EXPECT_NEAR(centre.y, 0.5, 1e-6);
        EXPECT_NEAR(far.x, 0.9, 1e-6);
        EXPECT_NEAR(far.y, 0.5, 1e-6);
    }
}

// _Type 0: the single colour _Color; _Type 1: the spectrum across each ray.
TEST(Hoop, SingleColourOrSpectrum) {
    auto render = [](int type) {
        auto hoop = MakeLoaded("10_4_0");
        SetAxis(*hoop, {0.5, 0.5, 90, 0.4, 0.75});
        SetDouble(*hoop, "_Scale", 1.0);
        SetVector(*hoop, "_Stretch", orvik::Vector4(1, 1, 0, 0));
        SetColor(*hoop, "_Color", orvik::Color(1, 0, 0, 1));
        SetInt(*hoop, "_Type", type);
        SetDouble(*hoop, "_Width", 1.0);
        SetDouble(*hoop, "_BlurSize", 0.0);
        SetDouble(*hoop, "_Brightness0", 1.0);
        return RenderRoot(*hoop, Flat(48, 48, {0, 0, 0, 255}));
    };
    const Image single = render(0), spectrum = render(1);
    ExpectSingleColourAndSpectrum(single, spectrum, {1, 2}, {0, 2});  // red; red and blue
}

// Mode 0: the light over the layer on black (pass 0), so a half-transparent layer turns opaque on
// black away from the hoop.
TEST(Hoop, OnBlackModeLaysTheLightOverTheLayerOnBlack) {
    const Image input = MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> {
        return {200 - x * 4, 100 + y * 3, 50, 128 + (x + y) % 3 * 40};
    });
    const Axis axis{0.5, 0.5, -45, 0.5, 0.5};
    auto hoop = MakeLoaded("10_4_0");
    SetAxis(*hoop, axis);
    SetDouble(*hoop, "_Scale", 0.5);  // radius 0.5 x 0.5 x 0.5 = 0.125
    SetInt(*hoop, "_Mode", 0);
    const Image got = RenderRoot(*hoop, input);
    EXPECT_GT(ExpectLayerOnBlackAwayFrom(got, input, axis.LightPoint(), 0.3), 50);
    EXPECT_GT(MaxDifference(got, input), 50);
}

// With the handle dots shown, the points are drawn over the output near the axis centre, and
// every temporary (the light copy included) goes back.
TEST(Hoop, HandlesShowOnlyWithUIDots) {
    ExpectHandlesOnlyWithUIDots("10_4_0", [](ET::ETEffect& hoop) { SetDouble(hoop, "_Distance", 0.5); });
}

}  // namespace
}  // namespace hoop_test
