// Smear 1_42_0: schema, the canvas twice the layer's size, the handles switch, the anchors mapped
// into an enlarged canvas, the radius below which it copies, and the pixels against the push.
//
// Push (canvas texture coordinates, distances in units of the canvas height with x x W / H):
// D = (_AnchorNext - _Anchor) x _Range; the point p at distance d from _Anchor reads the picture at
// p - D x min(_Strength x (1 - (d / r)^2)^2, 1) inside r = _Radius x 0.0005, p outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/AnchorCanvasTestSupport.h"
#include "effects/library/cat1_distort/stylise/1_42_smear/ETEffect_1_42_0_smear.h"

namespace smear_test {
namespace {

using namespace anchortest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const char* const kShader = "ETEffect_1_42_0_smear";

TEST(Smear, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_42_0",
                   &ET::ETEffect_1_42_0_smear::GetEffectDescription,
                   "<1_42_0>[涂抹]",
                   20230207,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "起始点"},
                    {"_AnchorNext", ETParamType::Vector4, "(1, 0.5, 0, 0)", "终点"},
                    {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 3},
                    {"_Range", ETParamType::Double, "1", "达成", Style::Slider, 0, 3},
                    {"_Radius", ETParamType::Double, "150", "半径", Style::Slider, 0, 500},
                    {"_Mode", ETParamType::Int, "1", "显示", Style::Slider, 0, 1}}});
}

TEST(Smear, TheCanvasIsTwiceTheLayersOwnSize) {
    auto e = MakeLoadedAs<ET::ETEffect_1_42_0_smear>("1_42_0");
    Modrel::IMdExpandSizeEffect& expanding = *e;
    EXPECT_EQ(expanding.Expand(0, *Record({1080, 1920}, {1500, 1500}, {1700, 1700})), orvik::Vector2Int(2160, 3840));
    EXPECT_EQ(expanding.Expand(0, *Record({333, 101}, {1, 1}, {1, 1})), orvik::Vector2Int(666, 202));
}

// Radius 5 or less copies the input (no pass); from 6 on the pass gets radius x 0.0005.
TEST(Smear, SmallRadiiCopyTheInput) {
    struct Case {
        double radius;
        bool copies;
        float sent;
    };
    const std::vector<Case> cases = {
        {0, true, 0}, {5, true, 0}, {6, false, 0.003f}, {150, false, 0.075f}, {500, false, 0.25f}};
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
        for (const Case& c : cases) {
            SCOPED_TRACE("radius " + std::to_string(c.radius) + " on " + std::to_string(in.w));
            auto e = MakeLoaded("1_42_0");
            SetFrame(*e, false);
            SetDouble(*e, "_Radius", c.radius);
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            if (c.copies) {
                EXPECT_TRUE(rec[0].isCopy());
                EXPECT_EQ(got, in);
            } else {
                EXPECT_EQ(rec[0].shader, kShader);
                EXPECT_EQ(rec[0].pass, 0);
                EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), c.sent);
                // 6 is a fraction of a pixel here; the larger radii move pixels.
                if (c.radius >= 150) { EXPECT_NE(got, in); }
            }
        }
}

TEST(Smear, HandlesFollowTheEditorNotTheParameter) {
    struct Case {
        bool showUIDots;
        int parameter;
        int sent;
    };
    for (const Case& c : std::vector<Case>{{true, 0, 1}, {true, 1, 1}, {false, 1, 0}, {false, 0, 0}}) {
        auto e = MakeLoaded("1_42_0");
        SetFrame(*e, c.showUIDots, {720, 1280});
        SetInt(*e, "_Mode", c.parameter);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Smooth64x48());
        EXPECT_EQ(rec[0].Int("_Mode"), c.sent);
        EXPECT_EQ(rec[0].Vector("_PreviewSize"), orvik::Vector4(0, 0, 720, 1280));
    }
}

TEST(Smear, AnchorsAreMappedIntoTheExpandedCanvas) {
    struct Case {
        bool record;
        orvik::Vector4 anchor, next, sentAnchor, sentNext;
    };
    const std::vector<Case> cases = {
        // Twice the layer's size: the centre stays, the right edge's middle moves to 0.75.
        {true, {0.5f, 0.5f, 0, 0}, {1, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}},
        // 0.5 - (0.5 - p) / 2, z and w kept.
        {true, {0.2f, 0.8f, 3, 4}, {0, 1, 5, 6}, {0.35f, 0.65f, 3, 4}, {0.25f, 0.75f, 5, 6}},
        // No record: as set.
        {false, {0.2f, 0.8f, 3, 4}, {1, 0.5f, 0, 0}, {0.2f, 0.8f, 3, 4}, {1, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        auto e = MakeLoaded("1_42_0");
        SetFrame(*e, false);
        const auto record = Record({32, 24}, {32, 24}, {64, 48});  // the effect holds it weakly
        if (c.record) e->ExpandSize(record);
        SetVector(*e, "_Anchor", c.anchor);
        SetVector(*e, "_AnchorNext", c.next);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Smooth64x48());
        const auto a = rec[0].Vector("_Anchor"), n = rec[0].Vector("_AnchorNext");
        for (const auto& [got, want] : {std::pair{a, c.sentAnchor}, std::pair{n, c.sentNext}}) {
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
            EXPECT_EQ(got.w, want.w);
        }
    }
}

struct SmearCase {
    const char* name;
    orvik::Vector4 anchor, next;
    double strength, range, radius;
};

// The push read of the output point (x, y) (texture coordinates).
std::array<double, 4> Pushed(const Image& in, const SmearCase& c, double x, double y) {
    const double stretchX = double(in.w) / in.h, r = c.radius * 0.0005;
    const double px = x * stretchX, py = y;
    const double Dx = (c.next.x - c.anchor.x) * stretchX * c.range, Dy = (c.next.y - c.anchor.y) * c.range;
    const double d = std::hypot(px - c.anchor.x * stretchX, py - c.anchor.y) / r;
    const double f = d < 1 ? (1 - d * d) * (1 - d * d) : 0;
    const double w = std::min(c.strength * f, 1.0);
    std::array<double, 4> out{};
    for (int k = 0; k < 4; ++k) out[k] = ReadInside(in, (px - Dx * w) / stretchX, py - Dy * w, k);
    return out;
}

TEST(Smear, RendersThePushOnBothFixtures) {
    const std::vector<SmearCase> cases = {
        {"defaults", {0.5f, 0.5f, 0, 0}, {1, 0.5f, 0, 0}, 1, 1, 150},
        {"strong short push up and left", {0.4f, 0.6f, 0, 0}, {0.3f, 0.7f, 0, 0}, 2.5, 0.5, 400},
        {"weak long push", {0.6f, 0.3f, 0, 0}, {0.2f, 0.5f, 0, 0}, 0.4, 1.5, 300},
    };
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
        for (const SmearCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_42_0");
            SetFrame(*e, false);
            SetVector(*e, "_Anchor", c.anchor);
            SetVector(*e, "_AnchorNext", c.next);
            SetDouble(*e, "_Strength", c.strength);
            SetDouble(*e, "_Range", c.range);
            SetDouble(*e, "_Radius", c.radius);
            const Image got = RenderRoot(*e, in);
            int moved = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const auto want = Pushed(in, c, (x + 0.5) / in.w, (y + 0.5) / in.h);
                    for (int k = 0; k < 4; ++k) ASSERT_NEAR(got.at(x, y, k), want[k], 2) << "pixel " << x << ", " << y;
                    moved += got.at(x, y, 0) != in.at(x, y, 0);
                }
            EXPECT_GT(moved, 20);
        }
}

// A strong push moves the content at the start point whole: within 0.65 of the radius
// (strength 3 x f >= 1) the output shows the picture 8 pixels back along the push.
TEST(Smear, TheStartPointsContentMovesTheWholePush) {
    const Image in = Smooth64x48();
    auto e = MakeLoaded("1_42_0");
    SetFrame(*e, false);
    SetVector(*e, "_AnchorNext", {0.5f + 8.0f / 64, 0.5f, 0, 0});
    SetDouble(*e, "_Strength", 3);
    SetDouble(*e, "_Radius", 500);  // 0.25 of 48: 12 pixels
    const Image got = RenderRoot(*e, in);
    for (int y = 21; y <= 26; ++y)
        for (int x = 29; x <= 34; ++x)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.at(x, y, k), in.at(x - 8, y, k), 1) << x << ", " << y;
    // Far outside the radius nothing moves.
    EXPECT_EQ(got.at(2, 2, 0), in.at(2, 2, 0));
    EXPECT_EQ(got.at(60, 44, 1), in.at(60, 44, 1));
}

// With handles: a white dot over each anchor and a black ring around it, 1.2 % of the preview's
// shorter side (12 pixels at 1000), the dot 0.6 of that.
TEST(Smear, HandlesAreDrawnOverTheAnchors) {
    const Image in = Smooth64x48();
    auto e = MakeLoaded("1_42_0");
    SetFrame(*e, true, {1000, 1000});
    SetVector(*e, "_Anchor", {16.5f / 64, 24.5f / 48, 0, 0});
    SetVector(*e, "_AnchorNext", {48.5f / 64, 24.5f / 48, 0, 0});
    const Image got = RenderRoot(*e, in);
    for (int x : {16, 48}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got.at(x, 24, k), 255);
        // 10 pixels above: in the ring.
        EXPECT_EQ(got.at(x, 34, 0), 0);
        EXPECT_EQ(got.at(x, 34, 3), 255);
    }
    // 15 pixels away from both: no handle (the push only).
    EXPECT_NE(got.at(32, 24, 0), 255);
}

}  // namespace
}  // namespace smear_test
