// Shape mask 5_39_0: schema, the shape against a CPU reference of its geometry (an intersection of
// half-planes), the star, the feathered edge, full smoothing, and the aspect ratio sent on wide and
// tall outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_39_shapeMask/ETShapeMaskEffect.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/testing/MaskTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace shape_mask_test {
namespace {

using namespace efftest;
using namespace masktest;
using ET::ETParamType;
using cat5test::SetVector;

class ShapeMaskKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ShapeMaskKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ShapeMaskKey, ShapeMaskKeySchema,
    ::testing::Values(
        KeySpec{"5_39_0", &ET::ETEffect_5_39_0_形状蒙版::GetEffectDescription, "<5_39_0>[形状蒙版]", 20240816,
                ShapeSchema()}),
    KeySpecName);

TEST(Mask, ShapeMaskPositionHandlesDriveComponentsZeroAndOne) { ExpectPositionHandlesDriveComponentsZeroAndOne("5_39_0"); }

// ---- shape mask --------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    int count;
    double size, angle;
    orvik::Vector4 scale, offset;
    int invert;
};
class ShapeMask : public ::testing::TestWithParam<ShapeCase> {};
// The regular polygon, stretched along its own axes and then turned by the angle (a corner on its
// own x axis): in its own frame inside every edge's half-plane, whose normals point at
// (2k + 1) pi / n and lie the apothem size cos(pi / n) from the centre.
TEST_P(ShapeMask, KeepsTheRegularPolygonTransparentOutside) {
    const auto c = GetParam();
    const int w = 128, h = 72;
    const Image input = PatternInput(w, h);
    auto e = MakeLoaded("5_39_0");
    SetInt(*e, "_Count", c.count);
    SetDouble(*e, "_Size", c.size);
    SetDouble(*e, "_Angle", c.angle);
    SetVector(*e, "_Scale", c.scale);
    SetVector(*e, "_Offset", c.offset);
    SetInt(*e, "_Invert", c.invert);
    const Image got = RenderRoot(*e, input);
    const double a = c.angle * kPi / 180.0;
    const double apothem = c.size * std::cos(kPi / c.count);
    const double minScale = std::min(c.scale.x, c.scale.y);
    ExpectCut(input, got, [&](int x, int y) {
        const auto p = PixelInFrame(x, y, w, h, c.offset.x, c.offset.y);
        // turned back into the shape's own axes, then unstretched along them
        const double sx = (std::cos(a) * p.x + std::sin(a) * p.y) / c.scale.x;
        const double sy = (-std::sin(a) * p.x + std::cos(a) * p.y) / c.scale.y;
        double margin = 1e9;
        for (int k = 0; k < c.count; ++k) {
            const double n = (2 * k + 1) * kPi / c.count;
            margin = std::min(margin, apothem - (std::cos(n) * sx + std::sin(n) * sy));
        }
        return margin * minScale;
    }, c.invert == 1);
}
INSTANTIATE_TEST_SUITE_P(
    Mask, ShapeMask,
    ::testing::Values(ShapeCase{"hexagon", 6, 0.4, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, 0},
                      ShapeCase{"hexagonTurned30", 6, 0.4, 30, {1, 1, 1, 1}, {0, 0, 0, 0}, 0},
                      ShapeCase{"triangle", 3, 0.45, 90, {1, 1, 1, 1}, {0, 0, 0, 0}, 0},
                      ShapeCase{"squareMoved", 4, 0.3, 0, {1, 1, 1, 1}, {0.15f, -0.1f, 0, 0}, 0},
                      ShapeCase{"pentagonStretched", 5, 0.3, 10, {1.5f, 0.8f, 1, 1}, {0, 0, 0, 0}, 0},
                      ShapeCase{"hexagonReversed", 6, 0.35, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Inner radius below 1 makes a star: the point on an edge's middle direction at 0.8 of the apothem
// is inside the pentagon but outside the star with inner corners at half the apothem; the point
// towards a corner at 0.8 of the size stays inside both.
TEST(Mask, InnerRadiusBelowOneCutsTheEdgesIntoAStar) {
    const int w = 72, h = 72;
    const Image input = Flat(w, h, {200, 100, 50, 255});
    const double size = 0.4, apothem = size * std::cos(kPi / 5);
    auto alphaAt = [&](const Image& img, double fx, double fy) {
        const int px = static_cast<int>(std::floor((fx + 0.5) * w)), py = static_cast<int>(std::floor((fy + 0.5) * h));
        return Px(img, px, py)[3];
    };
    for (const auto& [radius, edgeInside] : {std::pair{1.0, true}, std::pair{0.5, false}}) {
        auto e = MakeLoaded("5_39_0");
        SetInt(*e, "_Count", 5);
        SetDouble(*e, "_Size", size);
        SetDouble(*e, "_Radius", radius);
        const Image got = RenderRoot(*e, input);
        const double edgeDir = kPi / 5;
        EXPECT_EQ(alphaAt(got, 0.8 * apothem * std::cos(edgeDir), 0.8 * apothem * std::sin(edgeDir)), edgeInside ? 255 : 0)
            << radius;
        EXPECT_EQ(alphaAt(got, 0.8 * size, 0.0), 255) << radius;
    }
}

TEST(Mask, ShapeFeatherGivesAPartialEdge) {
    auto shape = MakeLoaded("5_39_0");
    SetInt(*shape, "_Count", 4);
    SetDouble(*shape, "_Size", 0.3);
    SetDouble(*shape, "_Feather", 0.5);
    ExpectPartialEdge(*shape);
}

// Full smoothing rounds any shape into the circle of radius "_Size".
TEST(Mask, FullSmoothingGivesTheCircleOfTheSize) {
    const int w = 128, h = 72;
    const Image input = PatternInput(w, h);
    auto e = MakeLoaded("5_39_0");
    SetInt(*e, "_Count", 3);
    SetDouble(*e, "_Size", 0.3);
    SetDouble(*e, "_IntensityBlur", 1);
    const Image got = RenderRoot(*e, input);
    ExpectCut(input, got, [&](int x, int y) {
        const auto p = PixelInFrame(x, y, w, h);
        return 0.3 - std::hypot(p.x, p.y);
    }, false);
}

class ETEffect_5_39_0_形状蒙版 final : public cat5test::SetterLog<ET::ETEffect_5_39_0_形状蒙版> {};

TEST(Mask, ShapeMaskSendsTheOutputsWidthToHeight) {
    ExpectRatioSent<ETEffect_5_39_0_形状蒙版>(1920, 1080, "1.7777777777777777");
    ExpectRatioSent<ETEffect_5_39_0_形状蒙版>(1080, 1920, "0.5625");
}

TEST(Mask, ShapeMaskDrawsPassZeroWhateverPassIsAsked) { ExpectDrawsPassZeroWhateverPassIsAsked("5_39_0"); }

}  // namespace
}  // namespace shape_mask_test
