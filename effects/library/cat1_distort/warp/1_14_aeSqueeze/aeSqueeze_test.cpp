// Squeezes 1_14_0, 1_14_1 and 1_14_2: schemas, the motion tile switched off (1_14_0), the centre
// and mode behind a motion tile, the layer zone and canvas growth of the adapter versions, and the
// pixels against a CPU reference of the squeeze of centred_warp.glsl.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_0_aeSqueeze.h"
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_1_aeSqueeze.h"
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_2_aeSqueeze.h"
#include "effects/library/cat1_distort/testing/CentredWarpTestSupport.h"

namespace ae_squeeze_test {
namespace {

using namespace warptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> ZoneSqueezeParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
            {"_Intensity", ETParamType::Double, "0", "挤压程度", Style::Slider, -1, 1},
            {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "背景色"}};
}

class SqueezeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SqueezeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Squeeze, SqueezeSchema,
    ::testing::Values(KeySpec{"1_14_0",
                              &ET::ETEffect_1_14_0_aeSqueeze::GetEffectDescription,
                              "<1_14_0>[AE挤压]",
                              20220128,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                               {"_Intensity", ETParamType::Double, "0", "挤压程度", Style::Slider, -100, 100},
                               {"_Modulus", ETParamType::Double, "0", "最大形变(系数)", Style::Slider, 0, 2},
                               {"_Color", ETParamType::Color, "RGBA(0, 0, 1, 1)", "背景色"}}},
                      KeySpec{"1_14_1", &ET::ETEffect_1_14_1_aeSqueeze::GetEffectDescription, "<1_14_1>[AE挤压][拼贴]",
                              20230602, ZoneSqueezeParams()},
                      KeySpec{"1_14_2", &ET::ETEffect_1_14_2_aeSqueeze::GetEffectDescription, "<1_14_2>[AE挤压][拼贴]",
                              20230602, ZoneSqueezeParams()}),
    KeySpecName);

TEST(Squeeze, CapabilitiesOfEachVersion) {
    auto v0 = MakeLoaded("1_14_0");
    EXPECT_EQ(dynamic_cast<ET::IMdWarpEffect*>(v0.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(v0.get()), nullptr);
    for (const char* key : {"1_14_1", "1_14_2"}) {
        auto e = MakeLoaded(key);
        EXPECT_NE(dynamic_cast<ET::IMdWarpEffect*>(e.get()), nullptr) << key;
        EXPECT_NE(dynamic_cast<ET::ETEffectRVAdapter*>(e.get()), nullptr) << key;
    }
}

void Squeezing(ET::ETEffect& e, double amount) {
    if (e.EffectName() == "1_14_0") {
        SetDouble(e, "_Intensity", amount * 100);
        SetDouble(e, "_Modulus", 1);
    } else {
        SetDouble(e, "_Intensity", amount);
    }
}

TEST(Squeeze, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"1_14_0", "1_14_1", "1_14_2"})
        for (const Image& fixture : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            Squeezing(*e, 0.6);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, e->ShaderName());
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            EXPECT_GT(MaxDifference(out, fixture), 30);
        }
}

TEST(Squeeze, ZeroAmountLeavesThePictureUnchanged) {
    for (const char* key : {"1_14_0", "1_14_1", "1_14_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, {});
        Squeezing(*e, 0);
        const Image in = CheckerFixture();
        EXPECT_EQ(RenderRoot(*e, in), in);
    }
}

TEST(Squeeze, FirstVersionSwitchesTheMotionTileOff) {
    auto e = MakeLoaded("1_14_0");
    SetFrame(*e, {});
    e->SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 2);
    e->SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 1);
    e->SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.5);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Int("_MotionTileMode"), 0);
    EXPECT_EQ(rec[0].Int("_MotionTileOffsetDirection"), 0);
    EXPECT_EQ(rec[0].Float("_MotionTileOffset"), 0.0f);
}

// ---- centre, mode and zone of 1_14_1 and 1_14_2 --------------------------------------------------

struct ZoneCase {
    const char* name;
    const char* key;
    bool afterMotionTile;
    double scale;                         // layer scale, both axes
    bool enlarged;                        // expansion record: own 32x24 in a 64x48 canvas
    std::vector<orvik::Vector2> centres;  // TransformTextureCenterCoord calls
    orvik::Vector4 centre;                // "_Center" sent
    orvik::Vector4 zone;                  // "_VREffectZone" sent
    int mode;
};

const ZoneCase kZoneCases[] = {
    // No record: the whole canvas; behind a motion tile it shrinks about the middle by the scale.
    {"plain", "1_14_1", false, 1, false, {}, {0, 0, 0, 0}, {0, 0, 1, 1}, 0},
    {"motionTile_scale0.5", "1_14_1", true, 0.5, false, {}, {0, 0, 0, 0}, {0.25f, 0.25f, 0.75f, 0.75f}, 1},
    // With the record, off the motion tile: the layer's own area in the canvas.
    {"enlarged", "1_14_1", false, 1, true, {}, {0, 0, 0, 0}, {0.25f, 0.25f, 0.75f, 0.75f}, 0},
    // Behind it: the 32x24 preview centred in the canvas, then scaled by 0.5 about the middle.
    {"enlarged_motionTile", "1_14_1", true, 0.5, true, {}, {0, 0, 0, 0}, {0.375f, 0.375f, 0.625f, 0.625f}, 1},
    // The centre call counts behind a motion tile only, and the last one wins.
    {"centre_motionTile", "1_14_1", true, 1, false, {{0.9f, 0.2f}, {0.7f, 0.4f}}, {0.2f, -0.1f, 0, 0}, {0, 0, 1, 1}, 1},
    {"centre_noMotionTile", "1_14_1", false, 1, false, {{0.7f, 0.4f}}, {0, 0, 0, 0}, {0, 0, 1, 1}, 0},
    // 1_14_2 never moves its centre.
    {"v2_centre_motionTile", "1_14_2", true, 1, false, {{0.7f, 0.4f}}, {0, 0, 0, 0}, {0, 0, 1, 1}, 1},
    {"v2_enlarged_motionTile",
     "1_14_2",
     true,
     0.5,
     true,
     {{0.1f, 0.1f}},
     {0, 0, 0, 0},
     {0.375f, 0.375f, 0.625f, 0.625f},
     1},
};

TEST(Squeeze, CentreModeAndZoneReachThePass) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded(c.key);
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {32, 24};
        sizes->expandedSize = {64, 48};
        if (c.enlarged) e->ExpandSize(sizes);
        SetFrame(*e, {c.afterMotionTile, c.scale, c.scale, {32, 24}});
        auto& warp = dynamic_cast<ET::IMdWarpEffect&>(*e);
        for (const orvik::Vector2& centre : c.centres) warp.TransformTextureCenterCoord(centre);
        SetDouble(*e, "_Intensity", 0.5);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), c.enlarged ? 64 : 32, c.enlarged ? 48 : 24);
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 centre = rec[0].Vector("_Center"), zone = rec[0].Vector("_VREffectZone");
        EXPECT_NEAR(centre.x, c.centre.x, 1e-6);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-6);
        EXPECT_EQ(centre.z, 0.0f);
        EXPECT_EQ(centre.w, 0.0f);
        EXPECT_NEAR(zone.x, c.zone.x, 1e-6);
        EXPECT_NEAR(zone.y, c.zone.y, 1e-6);
        EXPECT_NEAR(zone.z, c.zone.z, 1e-6);
        EXPECT_NEAR(zone.w, c.zone.w, 1e-6);
        EXPECT_EQ(rec[0].Int("_Mode"), c.mode);
        EXPECT_EQ(rec[0].Int("_VRVectorLayer"), 0);
        const auto* adapter = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        EXPECT_EQ(adapter->adaptScale, c.afterMotionTile);
    }
}

// The centre kept from a call behind a motion tile survives later frames without one.
TEST(Squeeze, CentreIsKeptAcrossFrames) {
    auto e = MakeLoadedAs<ET::ETEffect_1_14_1_aeSqueeze>("1_14_1");
    SetFrame(*e, {true});
    e->TransformTextureCenterCoord({0.6f, 0.75f});
    SetFrame(*e, {false});
    e->TransformTextureCenterCoord({0.1f, 0.1f});  // ignored: not behind a motion tile
    SetDouble(*e, "_Intensity", 0.5);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_NEAR(rec[0].Vector("_Center").x, 0.1f, 1e-6);
    EXPECT_NEAR(rec[0].Vector("_Center").y, 0.25f, 1e-6);
    EXPECT_EQ(rec[0].Int("_Mode"), 0);
}

// Canvas growth: behind a motion tile 1_14_1 fills the preview with the scaled layer (the factor
// never below 1); otherwise, and always for 1_14_2, the canvas stays at privExpandedSize.
TEST(Squeeze, CanvasGrowsToFillThePreviewBehindAMotionTileOnly) {
    struct Case {
        const char* key;
        bool afterMotionTile;
        double sx, sy;
        orvik::Vector2Int preview, priv, expanded, result;
    };
    const Case cases[] = {
        {"1_14_1", true, 0.5, 0.5, {1080, 1920}, {1080, 1920}, {1080, 1920}, {2160, 3840}},
        {"1_14_1", true, 2, 2, {1080, 1920}, {1080, 1920}, {1080, 1920}, {1080, 1920}},
        // The larger of 1080 / (0.8 x 1000) = 1.35 and 1920 / (0.5 x 2000) = 1.92, rounded up.
        {"1_14_1", true, 0.8, 0.5, {1080, 1920}, {1000, 2000}, {1000, 2000}, {1920, 3840}},
        {"1_14_1", false, 0.5, 0.5, {1080, 1920}, {700, 500}, {900, 800}, {700, 500}},
        {"1_14_2", true, 0.5, 0.5, {1080, 1920}, {1080, 1920}, {1080, 1920}, {1080, 1920}},
        {"1_14_2", false, 0.5, 0.5, {1080, 1920}, {700, 500}, {900, 800}, {700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.afterMotionTile ? " motion tile " : " ") + std::to_string(c.sx));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, {c.afterMotionTile, c.sx, c.sy, c.preview});
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = s.renderSize = c.priv;
        s.privExpandedSize = c.priv;
        s.expandedSize = c.expanded;
        const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

// The squeeze of a frame z (-0.5 .. 0.5 from the frame's middle) with amount s and largest
// deformation m.
void SqueezeFrame(double& zx, double& zy, double s, double m) {
    if (s > 0) zx *= 1 + s * m * std::max(0.0, 1 - 4 * zy * zy);
    if (s < 0) zy *= 1 - s * m * std::max(0.0, 1 - 4 * zx * zx);
}

// A read within a hundredth of a pixel of an edge where the output jumps to the background is
// left out: which side it falls on is a matter of rounding.
bool NearEdge(double t, double lo, double hi, int pixels) {
    return std::abs(t - lo) * pixels < 0.01 || std::abs(t - hi) * pixels < 0.01;
}

TEST(Squeeze, WholePicturePixelsFollowTheFormula) {
    struct Case {
        double intensity, modulus;
    };
    const Rgba background{0.2, 0.4, 0.8, 1.0};
    for (const Case& c : {Case{60, 1}, Case{-45, 2}, Case{100, 0.5}, Case{-100, 1.5}}) {
        SCOPED_TRACE("intensity " + std::to_string(c.intensity) + " modulus " + std::to_string(c.modulus));
        auto e = MakeLoaded("1_14_0");
        SetFrame(*e, {});
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Modulus", c.modulus);
        SetColor(*e, "_Color", {0.2f, 0.4f, 0.8f, 1.0f});
        const Image in = SmoothFixture();
        const Image out = RenderRoot(*e, in);
        int background_pixels = 0;
        ExpectPixels(in, out, [&](double u, double v) {
            double zx = u - 0.5, zy = v - 0.5;
            SqueezeFrame(zx, zy, c.intensity / 100, c.modulus);
            const double qx = zx + 0.5, qy = zy + 0.5;
            if (NearEdge(qx, 0, 1, in.w) || NearEdge(qy, 0, 1, in.h)) return Expected::None();
            if (qx < 0 || qx > 1 || qy < 0 || qy > 1) {
                ++background_pixels;
                return Expected::Of(background);
            }
            return Expected::At(qx, qy);
        });
        EXPECT_GT(background_pixels, 10);  // the squeezed picture leaves the background around it
    }
}

// The zone squeeze: the frame is the layer's zone moved by "_Center"; reads that leave the zone
// show the background, or behind a motion tile only those that leave the canvas.
Expected ZoneSqueezeAt(double u, double v, double s, const double zone[4], double shiftX, double shiftY,
                       bool acrossTiles, int w, int h, const Rgba& background) {
    const double lox = zone[0] + shiftX, loy = zone[1] + shiftY;
    const double ex = zone[2] - zone[0], ey = zone[3] - zone[1];
    double zx = (u - lox) / ex - 0.5, zy = (v - loy) / ey - 0.5;
    SqueezeFrame(zx, zy, s, 1);
    if (!acrossTiles) {
        if (NearEdge(zx, -0.5, 0.5, static_cast<int>(ex * w)) || NearEdge(zy, -0.5, 0.5, static_cast<int>(ey * h)))
            return Expected::None();
        if (std::abs(zx) > 0.5 || std::abs(zy) > 0.5) return Expected::Of(background);
    }
    const double qx = lox + (zx + 0.5) * ex, qy = loy + (zy + 0.5) * ey;
    if (NearEdge(qx, 0, 1, w) || NearEdge(qy, 0, 1, h)) return Expected::None();
    if (qx < 0 || qx > 1 || qy < 0 || qy > 1) return Expected::Of(background);
    return Expected::At(qx, qy);
}

TEST(Squeeze, ZonePixelsFollowTheFormula) {
    struct Case {
        const char* name;
        const char* key;
        bool afterMotionTile;
        double scale;
        bool enlarged;
        orvik::Vector2 centre;  // TransformTextureCenterCoord
        double intensity;
        double zone[4];         // the zone by hand (as in CentreModeAndZoneReachThePass)
        double shiftX, shiftY;  // "_Center"
    };
    const Case cases[] = {
        {"whole", "1_14_1", false, 1, false, {0.5f, 0.5f}, 0.7, {0, 0, 1, 1}, 0, 0},
        {"enlarged", "1_14_1", false, 1, true, {0.5f, 0.5f}, -0.8, {0.25, 0.25, 0.75, 0.75}, 0, 0},
        {"motionTile_moved", "1_14_1", true, 0.5, false, {0.6f, 0.45f}, 0.9, {0.25, 0.25, 0.75, 0.75}, 0.1, -0.05},
        {"v2_motionTile", "1_14_2", true, 0.5, false, {0.6f, 0.45f}, -0.6, {0.25, 0.25, 0.75, 0.75}, 0, 0},
    };
    const Rgba background{0.9, 0.1, 0.3, 0.6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded(c.key);
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {24, 16};
        sizes->expandedSize = {48, 32};
        if (c.enlarged) e->ExpandSize(sizes);
        SetFrame(*e, {c.afterMotionTile, c.scale, c.scale, {48, 32}});
        dynamic_cast<ET::IMdWarpEffect&>(*e).TransformTextureCenterCoord(c.centre);
        SetDouble(*e, "_Intensity", c.intensity);
        SetColor(*e, "_Color", {0.9f, 0.1f, 0.3f, 0.6f});
        const Image in = SmoothFixture();
        const Image out = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(out, in), 10);
        ExpectPixels(in, out, [&](double u, double v) {
            return ZoneSqueezeAt(u, v, c.intensity, c.zone, c.shiftX, c.shiftY, c.afterMotionTile, in.w, in.h,
                                 background);
        });
    }
}

// On a text layer the squeeze works in the layer's own frame: a square layer turned by 90 degrees
// squeezes along the canvas's other axis. The 20x20 layer in the middle of a 40x40 preview, turned
// by 90 degrees, has its corners at (x, y) -> (y, -x) about the centre; undone, its zone is
// (0.25, 0.25, 0.75, 0.75).
TEST(Squeeze, TextLayerSqueezesInTheLayersTurnedFrame) {
    auto e = MakeLoaded("1_14_1");
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = {40, 40};
    ctx.LayerType = ET::ETClipType::TextLayer;
    ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, 90, 0);
    ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-10, 10);
    ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(10, -10);
    ctx.SPTR.rectangleUiPoint.top_left = ET::ETVector2Entity(10, 10);
    ctx.SPTR.rectangleUiPoint.bottom_right = ET::ETVector2Entity(-10, -10);
    e->SetFPSParameter(ctx);
    SetDouble(*e, "_Intensity", 0.8);
    SetColor(*e, "_Color", {0, 0, 0, 0});
    const Image in = CheckerFixture();
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Int("_VRVectorLayer"), 1);
    const orvik::Vector4 zone = rec[0].Vector("_VREffectZone");
    EXPECT_NEAR(zone.x, 0.25f, 1e-6);
    EXPECT_NEAR(zone.y, 0.25f, 1e-6);
    EXPECT_NEAR(zone.z, 0.75f, 1e-6);
    EXPECT_NEAR(zone.w, 0.75f, 1e-6);
    // In the layer's frame the canvas's x and y trade places (a quarter turn about the middle; the
    // squeeze is the same for either direction of that turn).
    const double zoneHand[4] = {0.25, 0.25, 0.75, 0.75};
    const Rgba none{0, 0, 0, 0};
    ExpectPixels(
        in, out,
        [&](double u, double v) {
            const Expected turned =
                ZoneSqueezeAt(0.5 - (v - 0.5), 0.5 + (u - 0.5), 0.8, zoneHand, 0, 0, false, in.w, in.h, none);
            if (turned.kind != Expected::Read) return turned;
            return Expected::At(0.5 + (turned.v - 0.5), 0.5 - (turned.u - 0.5));
        },
        2, 0.8);
}

}  // namespace
}  // namespace ae_squeeze_test
