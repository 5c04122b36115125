// Pixel separation 1_55_0: schema, the canvas doubled by "_Offside", one pass with the parameters as
// properties and none of the adapter's zone properties, and the picture: a copy where nothing
// moves, a uniform shift along the tilt by "_Offset", and seeded bands at the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_55_pixelSeparation/ETEffect_1_55_0.h"
#include "effects/library/cat1_distort/testing/AnchorCanvasTestSupport.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace pixel_separation_test {
namespace {

using namespace bendtest;
using ET::ETParamType;

const std::string kShader = "ETEffect_1_55_0_像素分离";

TEST(PixelSeparation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_55_0",
                          &ET::ETEffect_1_55_0_像素分离::GetEffectDescription,
                          "<1_55_0>[MX][像素分离]",
                          20240620,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Threshold", "1", "强度", 1, 3),
                           DoubleSlider("_Offset", "0", "偏移", -200, 200),
                           DoubleSlider("_Delta", "1", "种子", 0, 5),
                           DoubleSlider("_Pixel", "0.025", "平滑化", 0, 1),
                           DoubleSlider("_Angle", "0", "倾斜", -360, 360),
                           DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                           DoubleSlider("_XMax", "80", "最大偏移", -100, 100),
                           {"_Offside", ETParamType::Int, "0", "冲出"},
                           DoubleSlider("_Feather", "1", "羽化", 0, 2)}});
}

// The canvas: the accumulated size (privExpandedSize) x 2 with "_Offside", x 1 without, rounded up;
// neither the layer's own size nor the record's current canvas counts.
TEST(PixelSeparation, OffsideDoublesTheAccumulatedCanvas) {
    struct Case {
        int offside;
        orvik::Vector2Int own, priv, expanded, want;
    };
    const std::vector<Case> cases = {
        {1, {1080, 1920}, {1080, 1920}, {1080, 1920}, {2160, 3840}},
        {0, {1080, 1920}, {1080, 1920}, {1080, 1920}, {1080, 1920}},
        {1, {540, 960}, {1080, 1920}, {1500, 2500}, {2160, 3840}},
        {0, {540, 960}, {1080, 1920}, {1500, 2500}, {1080, 1920}},
        {1, {7, 5}, {7, 5}, {7, 5}, {14, 10}},
        {3, {7, 5}, {9, 11}, {20, 20}, {18, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offside " + std::to_string(c.offside) + " priv " + std::to_string(c.priv.x));
        auto e = MakeLoaded("1_55_0");
        SetInt(*e, "_Offside", c.offside);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
        ASSERT_NE(expanding, nullptr);
        const auto record = anchortest::Record(c.own, c.priv, c.expanded);
        EXPECT_EQ(expanding->Expand(0, *record), c.want);
        auto* adapter = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->ExpandResourceLayer(0, *record), c.want);
    }
}

TEST(PixelSeparation, OnePassWithTheParametersAndNoneOfTheZoneProperties) {
    auto e = MakeLoaded("1_55_0");
    ET::ETEffect_Ability_FPS_Struct ctx = Frame(0, 30, {1080, 1920});
    ctx.LayerType = ET::ETClipType::TextLayer;
    ctx.IsVectorLayer = true;
    e->SetFPSParameter(ctx);
    SetDouble(*e, "_XMax", 55);
    SetDouble(*e, "_Angle", 30);
    SetInt(*e, "_Offside", 1);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, CheckerWithAlpha());
    ASSERT_EQ(rec.size(), 1u);
    const auto& d = rec[0];
    EXPECT_EQ(d.shader, kShader);
    EXPECT_EQ(d.pass, 0);
    EXPECT_FLOAT_EQ(d.Float("_XMax"), 55.0f);
    EXPECT_FLOAT_EQ(d.Float("_Angle"), 30.0f);
    EXPECT_EQ(d.Int("_Offside"), 1);
    for (const char* name : {"_VRRotateCenter", "_VRRotateRevert", "_VRRotateApply", "_VREffectZone"})
        EXPECT_EQ(d.vectors.count(name), 0u) << name;
    EXPECT_EQ(d.ints.count("_VRVectorLayer"), 0u);
}

TEST(PixelSeparation, NothingMovedOrNoOpacityCopiesThePicture) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto still = MakeLoaded("1_55_0");
        SetDouble(*still, "_XMax", 0);
        SetDouble(*still, "_Feather", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*still, in), in), 1);
        auto clear = MakeLoaded("1_55_0");
        SetDouble(*clear, "_Alpha", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*clear, in), in), 1);
    }
}

// _XMax 0: every band moves by _Offset x width / 400 pixels along (cos a, sin a); what comes in from
// beyond the picture is transparent.
TEST(PixelSeparation, OffsetShiftsEveryBandAlongTheTilt) {
    const Image in = CheckerWithAlpha();  // 24 x 16
    struct Case {
        double offset, angle;
        double du, dv;  // the read's offset in texture units
    };
    const std::vector<Case> cases = {
        {40, 0, -0.1, 0},                 // 2.4 px to the right
        {-50, 0, 0.125, 0},               // 3 px to the left
        {40, 90, 0, -2.4 / 16.0},         // 2.4 px up
        {100, 180, 0.25, 0},              // 6 px to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " angle " + std::to_string(c.angle));
        auto e = MakeLoaded("1_55_0");
        SetDouble(*e, "_XMax", 0);
        SetDouble(*e, "_Feather", 0);
        SetDouble(*e, "_Offset", c.offset);
        SetDouble(*e, "_Angle", c.angle);
        const Image got = RenderRoot(*e, in);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const auto want = distorttest::BilinearInside(in, (x + 0.5) / in.w + c.du, (y + 0.5) / in.h + c.dv);
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(got.at(x, y, k), want[static_cast<size_t>(k)], 2.0) << x << "," << y << " channel " << k;
            }
    }
}

// At the defaults (angle 0) the bands run along x: each row band is shifted right by its own seeded
// amount, so some rows differ from the picture, and another seed gives another picture.
TEST(PixelSeparation, DefaultsSeparateTheRowsBySeed) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = MakeLoaded("1_55_0");
        const Image got = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(got, in), 20);
        auto seeded = MakeLoaded("1_55_0");
        SetDouble(*seeded, "_Delta", 3.7);
        EXPECT_GT(MaxDifference(RenderRoot(*seeded, in), got), 10);
        // Shifts go right only: the leftmost column reads from beyond the picture or from itself.
        for (int y = 0; y < in.h; ++y) EXPECT_LE(got.at(0, y, 3), in.at(0, y, 3) + 1) << y;
    }
}

}  // namespace
}  // namespace pixel_separation_test
