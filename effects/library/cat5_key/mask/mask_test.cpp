// Layer masks: schemas; the two-input masks against a CPU reference of their mask value; the mirror
// band and the shape against CPU references of their geometry (the shape as an intersection of
// half-planes); the aspect ratio sent on wide and tall outputs; the mask blur's setter sequence to
// its shape child, its draw sequence per mode and its pixels (sharp cut over the blurred input).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/testing/ChildStandInTestSupport.h"
#include "effects/library/cat5_key/mask/ETMaskEffects.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
constexpr double kPi = 3.14159265358979323846;

// Reads one pixel's four channels into an array, so two pixels can be compared with a single
// EXPECT_EQ as well as channel by channel.
std::array<int, 4> Px(const Image& img, int x, int y) {
    return {img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2), img.at(x, y, 3)};
}

// Changes a vector through the same asynchronous parameter update a host edit would use, rather
// than writing to the material directly.
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// ---- schemas -----------------------------------------------------------------------------------

std::vector<ParamSpec> TwoInputSchema() {
    return {{"_InputTexTop", ETParamType::RetainInput, "null", "输入纹理"},
            {"_InputTexBottom", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}};
}
std::vector<ParamSpec> ShapeSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Count", ETParamType::Int, "3", "边数", Style::Slider, 3, 50},
            {"_Radius", ETParamType::Double, "1", "内径", Style::Slider, 0, 2},
            {"_IntensityBlur", ETParamType::Double, "0", "平滑化", Style::Slider, 0, 1},
            {"_Size", ETParamType::Double, "0.2", "大小", Style::Slider, 0, 0.5},
            {"_Scale", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸", Style::Position},
            {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -720, 720},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
            {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}};
}
// Extends the shape mask's schema instead of repeating it, so a change to ShapeSchema changes what
// is expected of both 5_39_0 and 5_42_0. The blur's own two parameters are appended after the ten
// shape rows.
std::vector<ParamSpec> MaskBlurSchema() {
    auto s = ShapeSchema();
    s.push_back({"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200});
    s.push_back({"_Mode", ETParamType::Int, "1", "形状", Style::Slider, 0, 1});
    return s;
}

class MaskSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MaskSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Mask, MaskSchema,
    ::testing::Values(
        KeySpec{"5_5_0", &ET::ETEffect_5_5_0_mask::GetEffectDescription, "<5_5_0>[蒙版]", 20211021, TwoInputSchema()},
        KeySpec{"5_5_1", &ET::ETEffect_5_5_1_mask::GetEffectDescription, "<5_5_1>[二值蒙版]", 20211021, TwoInputSchema()},
        KeySpec{"5_6_0", &ET::ETEffect_5_6_0_reverseMask::GetEffectDescription, "<5_6_0>[反转蒙版]", 20211021,
                TwoInputSchema()},
        KeySpec{"5_38_0", &ET::ETEffect_5_38_0_镜面蒙版::GetEffectDescription, "<5_38_0>[镜面蒙版]", 20240731,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Distance", ETParamType::Double, "0", "强度", Style::Slider, -1, 1},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -720, 720},
                 {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
                 {"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, 0, 1},
                 {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}}},
        KeySpec{"5_39_0", &ET::ETEffect_5_39_0_形状蒙版::GetEffectDescription, "<5_39_0>[形状蒙版]", 20240816,
                ShapeSchema()},
        KeySpec{"5_42_0", &ET::ETEffect_5_42_0_MaskBlur::GetEffectDescription, "<5_42_0>[遮罩模糊]", 20240830,
                MaskBlurSchema()}),
    KeySpecName);

// A position style names which vector component each handle axis edits. Both vectors must map
// horizontal to index 0 and vertical to index 1, because the geometry checks below read only x and
// y of the scale and offset.
TEST(Mask, PositionHandlesDriveComponentsZeroAndOne) {
    for (const char* key : {"5_39_0", "5_42_0"}) {
        auto e = MakeLoaded(key);
        for (const char* p : {"_Scale", "_Offset"}) {
            SCOPED_TRACE(std::string(key) + " " + p);
            const auto entity = e->LoadedParameter(p);
            ASSERT_TRUE(entity && entity->paramStyle);
            EXPECT_EQ(entity->paramStyle->position_X_index, 0);
            EXPECT_EQ(entity->paramStyle->position_Y_index, 1);
        }
    }
}

// ---- two-input masks ---------------------------------------------------------------------------

// Top: colours with alpha 255 or 160; bottom: greys (luma = grey) with alpha 255 or 96, none of
// whose mask values lies near the two-level threshold 0.5.
Image MaskTop() {
    // At the far corner x = 11, y = 7 the colour is 220, 210, 90, so no channel leaves 0 to 255 on
    // the 12 by 8 image. Alpha drops to 160 on the diagonals where x + y is a multiple of 3, which
    // shows whether the top's own alpha is multiplied in.
    return MakeImage(12, 8, [](int x, int y) { return std::array<int, 4>{20 * x, 30 * y, 200 - 10 * x, (x + y) % 3 ? 255 : 160}; });
}
// The size is a parameter because the bottom is read at the same pixel coordinates as the top, so
// it has to be made as large as the top it is paired with.
Image MaskBottom(int w = 12, int h = 8) {
    static const int greys[6] = {0, 64, 100, 160, 200, 255};
    return MakeImage(w, h, [](int x, int y) {
        // Stepping the index by 2 per row shifts the greys between rows. On even rows the mask
        // values are grey / 255, and the nearest to 0.5 are 0.392 (grey 100) and 0.627 (grey 160).
        // On odd rows alpha 96 limits them to 0.376, so rounding cannot flip the two-level mask.
        const int g = greys[(x + 2 * y) % 6];
        return std::array<int, 4>{g, g, g, y % 2 ? 96 : 255};
    });
}

struct TwoInputCase {
    const char* key;
    int kind;  // 0 mask, 1 two-level, 2 inverted
    double opacity;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// without it a failing case would be shown as raw bytes.
void PrintTo(const TwoInputCase& c, std::ostream* os) { *os << c.key << " at " << c.opacity; }
class TwoInputMask : public ::testing::TestWithParam<TwoInputCase> {};
// Recomputes the expected pixel on the CPU for each position: a mask value from the bottom, a
// factor chosen by the mask's kind, then the top's alpha scaled by that factor blended with 1 by
// the opacity.
TEST_P(TwoInputMask, TopAlphaScaledByTheBottomsMaskAtTheAmount) {
    const auto c = GetParam();
    for (const auto& [top, bottom] :
         {std::pair{MaskTop(), MaskBottom()}, std::pair{GradientFixture(), MaskBottom(16, 16)}}) {
        SCOPED_TRACE(top.w);
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTexTop", MakeTexture(top));
        SetTexture(*e, "_InputTexBottom", MakeTexture(bottom));
        SetDouble(*e, "_Opacity", c.opacity);
        auto out = MakeTarget(top.w, top.h);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        int removed = 0;
        for (int y = 0; y < top.h; ++y)
            for (int x = 0; x < top.w; ++x) {
                const auto t = Px(top, x, y);
                const auto b = Px(bottom, x, y);
                // The bottom is grey, so its luma equals the red channel whatever luma weights are
                // used. Grey 160 with alpha 96 gives 0.627 * 0.376 = 0.236.
                const double m = b[0] / 255.0 * (b[3] / 255.0);
                // For that value 0.236 the plain mask keeps 0.236, the two-level mask 0 and the
                // inverted mask 0.764. The threshold itself counts as inside.
                const double k = c.kind == 0 ? m : c.kind == 1 ? (m >= 0.5 ? 1.0 : 0.0) : 1.0 - m;
                // Opacity moves the factor from 1 towards k. With k = 0.236 and opacity 0.5 it is
                // 1 - 0.764 * 0.5 = 0.618, so a top alpha of 255 becomes about 158. At opacity 0
                // the top's alpha is unchanged.
                const double a = t[3] / 255.0 * (1.0 + (k - 1.0) * c.opacity);
                const auto g = Px(got, x, y);
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                EXPECT_NEAR(g[3], a * 255.0, 1.5);
                // An alpha that rounds to zero in 8 bits must clear the colour too, so the whole
                // pixel is compared with transparent black. Otherwise the colour must still be the
                // top's, not darkened by the reduced alpha.
                if (a * 255.0 < 0.5) {
                    ++removed;
                    EXPECT_EQ(g, (std::array<int, 4>{0, 0, 0, 0}));
                } else {
                    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(g[ch], t[ch], 1);
                }
            }
        // Below full opacity a black cell still keeps 1 - opacity of the alpha, and the inverted
        // mask keeps the top over black, so neither is required to remove pixels here.
        if (c.opacity == 1.0 && c.kind != 2) EXPECT_GT(removed, 0);  // the bottom's black cells remove the top
    }
}
INSTANTIATE_TEST_SUITE_P(Mask, TwoInputMask,
                         ::testing::Values(TwoInputCase{"5_5_0", 0, 1.0}, TwoInputCase{"5_5_0", 0, 0.5},
                                           TwoInputCase{"5_5_0", 0, 0.0}, TwoInputCase{"5_5_1", 1, 1.0},
                                           TwoInputCase{"5_5_1", 1, 0.25}, TwoInputCase{"5_6_0", 2, 1.0},
                                           TwoInputCase{"5_6_0", 2, 0.5}));

// ---- procedural masks: the frame in units of the output's height ------------------------------

struct FramePoint {
    double x, y;
};
// Maps a pixel's centre to coordinates with the origin in the middle of the output and one unit
// equal to its height. In a 128 by 72 frame column 0 gives (0.0039 - 0.5) * 128 / 72 = -0.882. The
// offset is subtracted before the aspect factor, so ox is a fraction of the width and oy a
// fraction of the height.
FramePoint PixelInFrame(int px, int py, int w, int h, double ox = 0, double oy = 0) {
    const double u = (px + 0.5) / w, v = (py + 0.5) / h;
    return {(u - 0.5 - ox) * w / h, v - 0.5 - oy};
}

// The constant blue of 128 and full alpha mean that a kept pixel can never be mistaken for
// transparent black, even where red and green wrap round to 0.
Image PatternInput(int w, int h) {
    return MakeImage(w, h, [](int x, int y) { return std::array<int, 4>{(x * 4) % 256, (y * 7) % 256, 128, 255}; });
}

// Compares the cut: where `margin` (positive inside, in units of the output's height) is beyond
// 1.5 pixels the output is the input or transparent black; edge pixels are not compared.
void ExpectCut(const Image& input, const Image& got, const std::function<double(int, int)>& margin, bool invert) {
    // Both sides are counted, so a margin function that puts nearly everything on one side, or
    // into the skipped edge, cannot pass unnoticed.
    int kept = 0, removed = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const double m = margin(x, y);
            // The margin is in heights, so 1.5 / got.h is one and a half pixels: 0.0208 for a
            // 72-row output. Pixels that close to the edge may be antialiased and have no exact
            // expected value.
            if (std::abs(m) < 1.5 / got.h) continue;
            // Inversion swaps the two sides: a margin of 0.1 is kept normally and removed when
            // inverted, and -0.1 the other way round.
            const bool keep = (m > 0) != invert;
            const auto g = Px(got, x, y);
            const auto i = Px(input, x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (keep) {
                ++kept;
                for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(g[ch], i[ch], 1);
            } else {
                ++removed;
                for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(g[ch], 0);
            }
        }
    EXPECT_GT(kept, 40);
    EXPECT_GT(removed, 40);
}

// ---- mirror mask -------------------------------------------------------------------------------

struct MirrorCase {
    const char* name;
    double distance, angle, offset;
    int invert;
};
class MirrorMask : public ::testing::TestWithParam<MirrorCase> {};
// Predicts the band as the points whose distance from a turned and shifted line through the frame
// is below a half width, then leaves the comparison to ExpectCut.
TEST_P(MirrorMask, KeepsTheBandAboutTheTurnedCentreLine) {
    const auto c = GetParam();
    const int w = 128, h = 72;
    const Image input = PatternInput(w, h);
    auto e = MakeLoaded("5_38_0");
    SetDouble(*e, "_Distance", c.distance);
    SetDouble(*e, "_Angle", c.angle);
    SetDouble(*e, "_Offset", c.offset);
    SetInt(*e, "_Invert", c.invert);
    const Image got = RenderRoot(*e, input);
    // Half the frame's diagonal in units of the height. For 128 by 72 it is 0.5 * sqrt(3.16 + 1) =
    // 1.02, and both the band's width and its offset are scaled by it.
    const double halfDiagonal = 0.5 * std::sqrt(double(w) * w / (double(h) * h) + 1.0);
    // Distance runs from -1 to 1 and is mapped to 0 to 1 of the half diagonal. For -0.6 the factor
    // is 0.2, a half width of 0.204, or about 14.7 of the 72 rows on either side of the line.
    const double halfWidth = (c.distance + 1.0) * 0.5 * halfDiagonal;
    const double a = c.angle * kPi / 180.0;
    ExpectCut(input, got, [&](int x, int y) {
        const auto p = PixelInFrame(x, y, w, h);
        // The signed distance along the line's normal, which turns with the angle. The offset
        // therefore moves the band across itself, not along a fixed screen axis: 0.2 shifts it by
        // 0.204, again about 14.7 rows.
        const double across = -std::sin(a) * p.x + std::cos(a) * p.y - c.offset * halfDiagonal;
        return halfWidth - std::abs(across);
    }, c.invert == 1);
}
INSTANTIATE_TEST_SUITE_P(Mask, MirrorMask,
                         ::testing::Values(MirrorCase{"level", -0.6, 0, 0, 0}, MirrorCase{"upright", -0.7, 90, 0, 0},
                                           MirrorCase{"slanted", -0.5, 30, 0, 0},
                                           MirrorCase{"moved", -0.7, 0, 0.2, 0},
                                           MirrorCase{"reversed", -0.6, -45, 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// At -1 the half width is 0. At 1 it equals the half diagonal, the distance from the centre to a
// corner, so the band covers the frame at any angle; 20 degrees is used so that a band fitted only
// to the height would fail. Both ends are compared exactly, with no edge pixels skipped.
TEST(Mask, MirrorDistanceEndsKeepNothingAndEverything) {
    const Image input = PatternInput(32, 18);
    for (const auto& [distance, keepsAll] : {std::pair{-1.0, false}, std::pair{1.0, true}}) {
        auto e = MakeLoaded("5_38_0");
        SetDouble(*e, "_Distance", distance);
        SetDouble(*e, "_Angle", 20);
        const Image got = RenderRoot(*e, input);
        EXPECT_EQ(MaxDifference(got, keepsAll ? input : Flat(32, 18, {0, 0, 0, 0})), 0) << distance;
    }
}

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
    // The apothem is the distance from the centre to the middle of an edge, while the size reaches
    // the corners. A hexagon of size 0.4 has 0.4 * cos(30 degrees) = 0.346.
    const double apothem = c.size * std::cos(kPi / c.count);
    // A margin measured in the unstretched shape grows by at least the smaller scale when taken
    // back to the frame. Using that scale underestimates the real distance, so ExpectCut does not
    // compare a pixel that is too near the edge. The stretched pentagon uses 0.8.
    const double minScale = std::min(c.scale.x, c.scale.y);
    ExpectCut(input, got, [&](int x, int y) {
        // The undoing runs in reverse: the offset is removed first, then the turn, then the
        // stretch. Dividing by the scale before turning back would stretch along the screen's axes
        // instead of the shape's.
        const auto p = PixelInFrame(x, y, w, h, c.offset.x, c.offset.y);
        // turned back into the shape's own axes, then unstretched along them
        const double sx = (std::cos(a) * p.x + std::sin(a) * p.y) / c.scale.x;
        const double sy = (-std::sin(a) * p.x + std::cos(a) * p.y) / c.scale.y;
        // A convex polygon's margin is its smallest distance to any edge line, so the search
        // starts from a value larger than any real margin and goes down.
        double margin = 1e9;
        for (int k = 0; k < c.count; ++k) {
            // Edge normals lie halfway between corners. For a square they point at 45, 135, 225
            // and 315 degrees, so at angle 0 the square stands on a corner.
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
    // The output is square, so a point in units of the height needs no aspect factor before
    // alphaAt turns it into a pixel.
    const int w = 72, h = 72;
    const Image input = Flat(w, h, {200, 100, 50, 255});
    const double size = 0.4, apothem = size * std::cos(kPi / 5);
    // Finds the pixel that contains a point given relative to the centre: 0.32 on the x axis falls
    // at 0.82 * 72 = 59.04, column 59, and 0 falls in row 36.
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
        // The edge point lies 0.8 * 0.324 = 0.259 from the centre at 36 degrees, in pixel (51,
        // 46). The star's inner corner on that direction is at only 0.162, so the same point
        // changes from opaque to transparent.
        EXPECT_EQ(alphaAt(got, 0.8 * apothem * std::cos(edgeDir), 0.8 * apothem * std::sin(edgeDir)), edgeInside ? 255 : 0)
            << radius;
        // At 0.32 along the corner's axis the star's arm is still about 0.028, or two pixels, wide
        // to each side, so the sampled pixel is well inside the arm.
        EXPECT_EQ(alphaAt(got, 0.8 * size, 0.0), 255) << radius;
    }
}

// Feather softens the edge: pixels with partial alpha appear, the centre stays whole, far outside
// stays transparent (the shape, and the mirror band across the middle).
TEST(Mask, FeatherGivesAPartialEdge) {
    const int w = 48, h = 48;
    const Image input = Flat(w, h, {255, 255, 255, 255});
    auto shape = MakeLoaded("5_39_0");
    SetInt(*shape, "_Count", 4);
    SetDouble(*shape, "_Size", 0.3);
    SetDouble(*shape, "_Feather", 0.5);
    auto mirror = MakeLoaded("5_38_0");
    SetDouble(*mirror, "_Distance", -0.6);
    SetDouble(*mirror, "_Feather", 0.1);
    // The two effects have different classes, so the loop goes through base pointers; shape and
    // mirror keep ownership.
    for (auto* e : {shape.get(), mirror.get()}) {
        SCOPED_TRACE(e->EffectName());
        const Image got = RenderRoot(*e, input);
        int partial = 0;
        // The condition adds 0 or 1. Alphas up to 10 and from 245 count as whole, so slight
        // rounding at the ends is not taken for a soft edge.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) partial += Px(got, x, y)[3] > 10 && Px(got, x, y)[3] < 245;
        EXPECT_GT(partial, 20);
        // The mirror band is the tighter case: its half width is 0.2 * 0.707 * 48 = 6.8 rows, so
        // the centre pixel lies within it and row 0 is more than 16 rows beyond its edge.
        EXPECT_EQ(Px(got, 24, 24)[3], 255);
        EXPECT_EQ(Px(got, 0, 0)[3], 0);
    }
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

// ---- the aspect ratio --------------------------------------------------------------------------

class ETEffect_5_38_0_镜面蒙版 final : public cat5test::SetterLog<ET::ETEffect_5_38_0_镜面蒙版> {};
// Inside this namespace the unqualified name means the logging subclass and the ET:: name the real
// effect. The tests below depend on that difference when they name a class to create or cast to.
class ETEffect_5_39_0_形状蒙版 final : public cat5test::SetterLog<ET::ETEffect_5_39_0_形状蒙版> {};

// Renders one frame with a logging subclass and checks the ratio twice: as the setter call the
// effect made, and as the value present when the draw was recorded. It creates the class directly
// so that its call log can be read.
template <class Logged>
void ExpectRatioSent(int w, int h, const std::string& text) {
    auto e = ET::ETEffect::New<Logged>();
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
    // Loading and setting the input also go through setters, so the log is emptied here to leave
    // only the calls made while rendering the frame.
    e->calls.clear();
    DrawRecorder rec;
    auto out = MakeTarget(w, h);
    RenderInto(*e, out);
    // The ratio is the last setter of the frame (after the host's values), and sent once.
    ASSERT_FALSE(e->calls.empty());
    EXPECT_EQ(e->calls.back(), "Double _RatioWtoH " + text);
    // A prefix test by rfind at position 0; the count would expose a second ratio sent earlier in
    // the frame, which comparing only the last call would miss.
    EXPECT_EQ(std::count_if(e->calls.begin(), e->calls.end(),
                            [](const std::string& c) { return c.rfind("Double _RatioWtoH", 0) == 0; }),
              1);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(static_cast<double>(w) / h));
}

// The input is 8 by 8, with a ratio of 1, so the expected 1.78 and 0.5625 can come only from the
// output's size. The long decimal is the full double, not a rounded float.
TEST(Mask, ProceduralMasksSendTheOutputsWidthToHeight) {
    ExpectRatioSent<ETEffect_5_38_0_镜面蒙版>(1920, 1080, "1.7777777777777777");
    ExpectRatioSent<ETEffect_5_38_0_镜面蒙版>(1080, 1920, "0.5625");
    ExpectRatioSent<ETEffect_5_39_0_形状蒙版>(1920, 1080, "1.7777777777777777");
    ExpectRatioSent<ETEffect_5_39_0_形状蒙版>(1080, 1920, "0.5625");
}

// Calls DoBlit directly with pass 3, which a normal render would not show, and expects a single
// draw of pass 0. The ratio must be sent on this path too: 16 / 8 = 2.
TEST(Mask, ProceduralMasksDrawPassZeroWhateverPassIsAsked) {
    for (const char* key : {"5_38_0", "5_39_0"}) {
        auto e = MakeLoaded(key);
        SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
        DrawRecorder rec;
        auto out = MakeTarget(16, 8);
        EXPECT_EQ(e->DoBlit(0, 0, out, 3, {}), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u) << key;
        EXPECT_EQ(rec[0].pass, 0) << key;
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 2.0f) << key;
    }
}

// ---- mask blur ---------------------------------------------------------------------------------

TEST(Mask, MaskBlurSetsTheShapeChildFromItsMaterialEveryFrame) {
    ET::ETEffectFactory::ScopedTestRegistration logged("5_39_0",
                                                       [] { return ET::ETEffect::New<ETEffect_5_39_0_形状蒙版>(); });
    auto e = MakeLoadedAs<ET::ETEffect_5_42_0_MaskBlur>("5_42_0");
    const auto input = MakeTexture(PatternInput(16, 16));
    SetTexture(*e, "_InputTex", input);
    auto frame = [&](int count, double radius, double smooth, double size, orvik::Vector4 scale, double feather,
                     double angle, orvik::Vector4 offset, int invert) {
        SetInt(*e, "_Count", count);
        SetDouble(*e, "_Radius", radius);
        SetDouble(*e, "_IntensityBlur", smooth);
        SetDouble(*e, "_Size", size);
        SetVector(*e, "_Scale", scale);
        SetDouble(*e, "_Feather", feather);
        SetDouble(*e, "_Angle", angle);
        SetVector(*e, "_Offset", offset);
        SetInt(*e, "_Invert", invert);
        // Mode 0 skips the blur and the blend.
        SetInt(*e, "_Mode", 0);
        // The lambda returns a value, so an ASSERT, which returns void, cannot be used in it; a
        // child of the wrong class throws instead.
        auto child = std::dynamic_pointer_cast<ETEffect_5_39_0_形状蒙版>(e->m_shapeMaskEffect());
        if (!child) throw std::runtime_error("the shape child is not the logger");
        // Calls logged while the child was loaded or drawn for the previous frame are dropped, so
        // the returned lists hold one frame only.
        child->calls.clear();
        child->textures.clear();
        RenderInto(*e, MakeTarget(16, 16));
        return std::pair{child->calls, child->textures};
    };
    {
        // These fractions are exact in binary, so storing them as floats leaves their printed text
        // unchanged. The expected ratio comes last because the child adds it itself when it draws,
        // and it is 1 for the 16 by 16 target.
        const auto [calls, textures] = frame(6, 0.5, 0.25, 0.375, {1.5f, 0.75f, 1, 1}, 0.125, -30, {0.25f, -0.5f, 0, 0}, 1);
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Integer _Count 6",
                                               "Double _Radius 0.5",          "Double _IntensityBlur 0.25",
                                               "Double _Size 0.375",          "Vector4 _Scale 1.5,0.75,1,1",
                                               "Double _Feather 0.125",       "Double _Angle -30",
                                               "Vector4 _Offset 0.25,-0.5,0,0", "Integer _Invert 1",
                                               "Double _RatioWtoH 1"};
        EXPECT_EQ(calls, want);
        ASSERT_EQ(textures.size(), 1u);
        // The child receives the very texture given to the parent, not a copy of it.
        EXPECT_EQ(textures[0], input);
    }
    {
        // The next frame's values (a keyframe's) reach the child; floats are widened as stored.
        const auto [calls, textures] = frame(4, 1.5, 0, 0.1, {1, 1, 1, 1}, 0, 90, {0, 0, 0, 0}, 0);
        // The size 0.1 has no exact binary form, so the child is sent the float's value widened to
        // double; the expected text is built from 0.1f for that reason.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Integer _Count 4",
                                               "Double _Radius 1.5",          "Double _IntensityBlur 0",
                                               "Double _Size " + cat5test::SetterLog<ET::ETEffect>::Number(double(0.1f)),
                                               "Vector4 _Scale 1,1,1,1",      "Double _Feather 0",
                                               "Double _Angle 90",            "Vector4 _Offset 0,0,0,0",
                                               "Integer _Invert 0",           "Double _RatioWtoH 1"};
        EXPECT_EQ(calls, want);
    }
}

TEST(Mask, MaskBlurModeZeroCopiesTheCutWithoutBlurOrBlend) {
    auto e = MakeLoaded("5_42_0");
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(16, 16)));
    SetInt(*e, "_Mode", 0);
    DrawRecorder rec;
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    // One draw makes the cut in an intermediate target and the other copies it to the output. A
    // third entry would mean that a blur or blend had run.
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].shader, "ETEffect_5_39_0_形状蒙版");
    EXPECT_NE(rec[0].target.id, out.get());
    EXPECT_TRUE(rec[1].isCopy());
    EXPECT_EQ(rec[1].source.id, rec[0].target.id);
    EXPECT_EQ(rec[1].target.id, out.get());
}

// "_Intensity" 0 still blurs into B and blends the cut A over B into the output.
TEST(Mask, MaskBlurModeOneBlendsTheCutOverTheBlurEvenAtIntensityZero) {
    for (double intensity : {0.0, 40.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("5_42_0");
        SetTexture(*e, "_InputTex", MakeTexture(PatternInput(16, 16)));
        SetDouble(*e, "_Intensity", intensity);
        DrawRecorder rec;
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        // At least one blur draw must lie between the cut and the blend, or the loop below would
        // have nothing to check.
        ASSERT_GE(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_39_0_形状蒙版");
        const auto* a = rec[0].target.id;
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.target.id, out.get());
        ASSERT_FALSE(last.isCopy());
        EXPECT_EQ(last.Texture("_InputTexTop").id, a);
        const auto* b = last.Texture("_InputTexBottom").id;
        EXPECT_NE(b, a);
        EXPECT_NE(b, out.get());
        // Between them only the blur's draws, the last of which fills B.
        bool bFilled = false;
        // The flag is overwritten on each pass, so after the loop it tells whether the last draw
        // before the blend wrote B. A blur that filled B early and then ended elsewhere would
        // leave it false.
        for (size_t i = 1; i + 1 < rec.size(); ++i) {
            EXPECT_NE(rec[i].target.id, out.get());
            EXPECT_NE(rec[i].target.id, a);
            bFilled = rec[i].target.id == b;
        }
        EXPECT_TRUE(bFilled);
    }
}

// The cut is sharp over the blurred input: inside the hexagon the input, outside the Gaussian
// child's own result for the same input and intensity.
TEST(Mask, MaskBlurShowsTheSharpShapeOverTheBlurredInput) {
    const int w = 48, h = 32;
    // Three-pixel squares alternating between 230 and 20 change strongly under a blur, which makes
    // sharp and blurred pixels easy to tell apart.
    const Image input = MakeImage(w, h, [](int x, int y) {
        const int v = ((x / 3 + y / 3) % 2) ? 230 : 20;
        return std::array<int, 4>{v, 255 - v, 90, 255};
    });
    auto blur = MakeLoadedAs<ET::ETEffect_4_0_3_guassBlur>("4_0_3");
    // The reference is drawn by the Gaussian effect itself with the intensity of 60 that the mask
    // blur is given below, so the test does not need its own blur formula.
    blur->SetupParams(MakeTexture(input), 60, 2);
    auto blurredOut = MakeTarget(w, h);
    ASSERT_EQ(blur->DoBlit(0, 0, blurredOut, 0, {}), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(blur->HeldTemporaryCount(), 0u);
    const Image blurred = ReadBack(*blurredOut);
    // If the blur barely changed the input, the comparison below would pass even with the two
    // regions swapped.
    ASSERT_GT(MaxDifference(blurred, input), 50);

    auto e = MakeLoaded("5_42_0");
    SetInt(*e, "_Count", 6);
    SetDouble(*e, "_Size", 0.35);
    SetDouble(*e, "_Intensity", 60);
    const Image got = RenderRoot(*e, input);
    // The same half-plane test as for the shape mask, without turn, stretch or offset, which stay
    // at their defaults. The apothem is 0.303, about 9.7 of the 32 rows.
    const double apothem = 0.35 * std::cos(kPi / 6);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = PixelInFrame(x, y, w, h);
            double margin = 1e9;
            for (int k = 0; k < 6; ++k) {
                const double n = (2 * k + 1) * kPi / 6;
                margin = std::min(margin, apothem - (std::cos(n) * p.x + std::sin(n) * p.y));
            }
            if (std::abs(margin) < 1.5 / h) continue;
            // Either side has an exact source: the input within the hexagon and the reference blur
            // outside it. Pixels within 1.5 rows of the edge were skipped above because they may
            // mix the two.
            const auto& want = margin > 0 ? input : blurred;
            (margin > 0 ? inside : outside)++;
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(Px(got, x, y)[ch], Px(want, x, y)[ch], 1) << x << "," << y;
        }
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
}

TEST(Mask, MaskBlurFailsTheFrameWhenTheShapeChildIsOfAnotherClass) {
    auto log = std::make_shared<cat5standin::CallLog>();
    const auto standIn = cat5standin::BindStandIn("5_39_0", "shape", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoadedAs<ET::ETEffect_5_42_0_MaskBlur>("5_42_0");
    EXPECT_EQ(e->m_shapeMaskEffect(), nullptr);
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
    EXPECT_EQ(e->Render(nullptr, MakeTarget(8, 8)).GetResult(), ET::ETRenderStatus::RenderingError);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
