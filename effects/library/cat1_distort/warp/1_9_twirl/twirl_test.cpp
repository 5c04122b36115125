// Twirls 1_9_0 … 1_9_3: schemas, the adapter 1_9_1 over its 1_9_0 child, the canvas growth and the
// anchor and radius mapped into it (1_9_2), the centre, zone and mode of the motion-tile version
// (1_9_3), and the pixels against a CPU reference of the twirl of centred_warp.glsl.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_0_twirl.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_1_twirl.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_2_twirl.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_3_twirl.h"
#include "effects/library/cat1_distort/testing/CentredWarpTestSupport.h"
#include "support/PackageLayerTestSupport.h"
#include "support/PixelReadback.h"
#include "support/PoolTextures.h"
#include "support/TaskAwait.h"

namespace twirl_test {
namespace {

using namespace warptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// The expected list is written out by hand instead of taken from ETTwirlParameterList, so a change
// to the shared list shows up as a failure here. The anchor's default is spelled with brackets and
// spaces, unlike the string "0.5,0.5,0,0" that the list itself passes.
std::vector<ParamSpec> TwirlParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "扭曲中心"},
            {"_Radius", ETParamType::Double, "0", "扭曲半径", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "0", "扭曲角度", Style::Slider, 0, 1800}};
}

class TwirlSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(TwirlSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// 1_9_1 spells out its own five parameters, since it splits the anchor into two sliders; the other
// three keys reuse TwirlParams.
INSTANTIATE_TEST_SUITE_P(
    Twirl, TwirlSchema,
    ::testing::Values(KeySpec{"1_9_0", &ET::ETEffect_1_9_0_twirl::GetEffectDescription, "<1_9_0>[旋转扭曲]", 20211021,
                              TwirlParams()},
                      KeySpec{"1_9_1",
                              &ET::ETEffect_1_9_1_twirl::GetEffectDescription,
                              "<1_9_1>[旋转扭曲拆XY]",
                              20220105,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_AnchorX", ETParamType::Double, "0.5", "扭曲中心-X", Style::Slider, 0, 1},
                               {"_AnchorY", ETParamType::Double, "0.5", "扭曲中心-Y", Style::Slider, 0, 1},
                               {"_Radius", ETParamType::Double, "0", "扭曲半径", Style::Slider, 0, 1},
                               {"_Angle", ETParamType::Double, "0", "扭曲角度", Style::Slider, 0, 1800}}},
                      KeySpec{"1_9_2", &ET::ETEffect_1_9_2_twirl::GetEffectDescription, "<1_9_2>[旋转扭曲拆XY][正圆]",
                              20220927, TwirlParams()},
                      KeySpec{"1_9_3", &ET::ETEffect_1_9_3_twirl::GetEffectDescription, "<1_9_3>[旋转扭曲][特殊拼贴]",
                              20230901, TwirlParams()}),
    KeySpecName);

// Asks the created objects themselves which interfaces they have. 1_9_3 names just
// ETEffectRVAdapter and IMdWarpEffect as bases, so its canvas interface must come in through them.
TEST(Twirl, CapabilitiesOfEachVersion) {
    struct Case {
        const char* key;
        bool warp, expand, adapter;
    };
    for (const Case& c : {Case{"1_9_0", false, false, false}, Case{"1_9_1", false, false, false},
                          Case{"1_9_2", false, true, false}, Case{"1_9_3", true, true, true}}) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        EXPECT_EQ(dynamic_cast<ET::IMdWarpEffect*>(e.get()) != nullptr, c.warp);
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get()) != nullptr, c.expand);
        EXPECT_EQ(dynamic_cast<ET::ETEffectRVAdapter*>(e.get()) != nullptr, c.adapter);
    }
}

const char* const kTwirlKeys[] = {"1_9_0", "1_9_1", "1_9_2", "1_9_3"};

// The shader that draws a key: 1_9_1 draws through its 1_9_0 child.
std::string DrawnBy(const std::string& key) {
    // The name is built from the key, "1_9_2" giving "ETEffect_1_9_2_twirl"; a child drawing for
    // its owner needs the special case.
    return key == "1_9_1" ? "ETEffect_1_9_0_twirl" : "ETEffect_" + key + "_twirl";
}

TEST(Twirl, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kTwirlKeys)
        for (const Image& fixture : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            SetDouble(*e, "_Radius", 0.35);
            SetDouble(*e, "_Angle", 150);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, DrawnBy(key));
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            // Sizes and shader name would also fit a draw that changes nothing; a difference above
            // 30 shows that the picture was really altered.
            EXPECT_GT(MaxDifference(out, fixture), 30);
        }
}

// Takes each factor away in turn: two full turns within radius 0, and a radius of 0.4 turned by
// nothing. Both must give back the input.
TEST(Twirl, ZeroRadiusOrAngleLeavesThePictureUnchanged) {
    for (const char* key : kTwirlKeys)
        for (const auto& [radius, angle] : {std::pair{0.0, 720.0}, std::pair{0.4, 0.0}}) {
            SCOPED_TRACE(std::string(key) + " radius " + std::to_string(radius));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            SetDouble(*e, "_Radius", radius);
            SetDouble(*e, "_Angle", angle);
            const Image in = CheckerFixture();
            // Compares whole images for equality, with no tolerance, so even a small resampling
            // error in a twirl that should do nothing would fail.
            EXPECT_EQ(RenderRoot(*e, in), in);
        }
}

// ---- 1_9_1 over 1_9_0 ------------------------------------------------------------------------------

TEST(Twirl, AdapterHandsItsChildTheAnchorAndForwardsTheRest) {
    // Loaded as its concrete type because the test calls OwnEffect, which 1_9_1 declares itself.
    auto e = MakeLoadedAs<ET::ETEffect_1_9_1_twirl>("1_9_1");
    SetFrame(*e, {});
    // The two anchor numbers differ, so a swap of x and y would be seen in the vector sent.
    SetDouble(*e, "_AnchorX", 0.3);
    SetDouble(*e, "_AnchorY", 0.6);
    SetDouble(*e, "_Radius", 0.25);
    SetDouble(*e, "_Angle", 90);
    auto input = MakeTexture(SmoothFixture());
    SetTexture(*e, "_InputTex", input);
    orvik::gpu::DrawRecorder rec;
    auto out = MakeTarget(48, 32);
    RenderInto(*e, out);

    const std::shared_ptr<ET::ETEffect> child = e->OwnEffect();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->EffectName(), "1_9_0");
    // A second call returns the same object; if the child were created anew, the values sent to it
    // earlier would be lost.
    EXPECT_EQ(e->OwnEffect(), child);
    EXPECT_EQ(e->GetCacheEffect("1_9_0"), child);
    // The child drew with the picture, radius and angle; the anchor's numbers stayed here.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_1_9_0_twirl");
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Radius), 0.25f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Angle), 90.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_AnchorX), 0.3f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_AnchorY), 0.6f);
    EXPECT_EQ(e->GetMatFloat(F::P_Radius), 0.0f);  // never stored in the adapter's own material
    EXPECT_FALSE(e->NeedRetain());
    // Read from the recorded draw, because the adapter builds this vector within DoBlit; the zero
    // z and w come from there too.
    const orvik::Vector4 anchor = rec[0].Vector("_Anchor");
    EXPECT_FLOAT_EQ(anchor.x, 0.3f);
    EXPECT_FLOAT_EQ(anchor.y, 0.6f);
    EXPECT_EQ(anchor.z, 0.0f);
    EXPECT_EQ(anchor.w, 0.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 0.25f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Angle"), 90.0f);
}

// ---- 1_9_2: the canvas and the mapping into it -----------------------------------------------------

TEST(Twirl, RoundTwirlGrowsTheCanvasByOnePlusTheRadius) {
    struct Case {
        double radius;
        orvik::Vector2Int expanded, result;
    };
    // Ordinary sizes first, such as 1000 x 1.1 = 1100 and 800 x 1.1 = 880, then halves that
    // separate rounding to even from rounding up, which would give 5 for 4.5 and 11 for 10.5.
    const Case cases[] = {{0.5, {1000, 800}, {1500, 1200}},
                          {0.25, {1000, 800}, {1250, 1000}},
                          {0.1, {1000, 800}, {1100, 880}},
                          {0, {1000, 800}, {1000, 800}},
                          {0.5, {5, 3}, {8, 4}},     // 7.5 and 4.5: ties go to the even neighbour
                          {0.5, {7, 9}, {10, 14}}};  // 10.5 -> 10, 13.5 -> 14
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.expanded.x));
        auto e = MakeLoaded("1_9_2");
        SetFrame(*e, {});
        SetDouble(*e, "_Radius", c.radius);
        Modrel::MdExpandSizeEntity s;
        // These three sizes are kept at 64x64, unlike expandedSize, so a result based on the wrong
        // field can't match the table.
        s.oriRenderSize = s.renderSize = s.privExpandedSize = {64, 64};
        s.expandedSize = c.expanded;
        // The reference cast throws std::bad_cast if the interface is missing. Expand looks the
        // radius up for frame 0, so the test needs no draw beforehand.
        const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

TEST(Twirl, RoundTwirlMapsAnchorAndRadiusIntoTheEnlargedCanvas) {
    struct Case {
        bool record;
        orvik::Vector4 anchor;
        double radius;
        orvik::Vector4 sentAnchor;
        float sentRadius;
    };
    // 1000x800 in 1500x1200: per axis 0.5 - (0.5 - a) / 1.5, the radius times 1000 / 1500.
    const Case cases[] = {{true, {0.2f, 0.5f, 0.25f, 0.75f}, 0.5, {0.3f, 0.5f, 0.25f, 0.75f}, 0.33333334f},
                          {true, {0.5f, 0.5f, 0, 0}, 0.3, {0.5f, 0.5f, 0, 0}, 0.2f},
                          {true, {0.9f, 0.05f, 0, 0}, 0.6, {0.76666665f, 0.2f, 0, 0}, 0.4f},
                          {false, {0.2f, 0.5f, 0.25f, 0.75f}, 0.5, {0.2f, 0.5f, 0.25f, 0.75f}, 0.5f}};
    // Third row by hand: x = 0.5 - (0.5 - 0.9) / 1.5 = 0.7667, y = 0.5 - (0.5 - 0.05) / 1.5 = 0.2,
    // radius 0.6 / 1.5 = 0.4. Points move towards the middle, so the centred anchor in the second
    // row stays put.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchor.x) + (c.record ? " with record" : " without record"));
        auto e = MakeLoaded("1_9_2");
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {1000, 800};
        sizes->expandedSize = {1500, 1200};
        // Without the record DoBlit skips the mapping, and the last row expects its anchor and
        // radius unchanged.
        if (c.record) e->ExpandSize(sizes);
        SetFrame(*e, {});
        SetVector(*e, "_Anchor", c.anchor);
        SetDouble(*e, "_Radius", c.radius);
        orvik::gpu::DrawRecorder rec;
        // The real input is 8x8 and the target 150x120, neither being a size in the record; the
        // mapping must therefore come from the record, while the ratio 150 / 120 = 1.25 comes from
        // the target.
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), 150, 120);
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 a = rec[0].Vector("_Anchor");
        EXPECT_NEAR(a.x, c.sentAnchor.x, 1e-6);
        EXPECT_NEAR(a.y, c.sentAnchor.y, 1e-6);
        EXPECT_EQ(a.z, c.sentAnchor.z);
        EXPECT_EQ(a.w, c.sentAnchor.w);
        EXPECT_NEAR(rec[0].Float("_Radius"), c.sentRadius, 1e-6);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.25f);
    }
}

// ---- 1_9_3: centre, zone, mode and canvas ------------------------------------------------------------

TEST(Twirl, MotionTileVersionMovesItsAnchorByTheLastCentre) {
    struct Case {
        const char* name;
        bool afterMotionTile;
        std::vector<orvik::Vector2> centres;
        orvik::Vector4 anchor, sent;
        int mode;
    };
    const Case cases[] = {
        {"noCall", true, {}, {0.4f, 0.6f, 0.1f, 0.2f}, {0.4f, 0.6f, 0.1f, 0.2f}, 1},
        {"motionTile", true, {{0.7f, 0.4f}}, {0.4f, 0.6f, 0.1f, 0.2f}, {0.6f, 0.5f, 0.1f, 0.2f}, 1},
        // The call counts without a motion tile too; the last call wins.
        {"noMotionTile", false, {{0.9f, 0.9f}, {0.25f, 0.75f}}, {0.5f, 0.5f, 0, 0}, {0.25f, 0.75f, 0, 0}, 0},
    };
    // The first row relies on the offset starting at zero. In the second, centre (0.7, 0.4) moves
    // the anchor (0.4, 0.6) by (0.2, -0.1) to (0.6, 0.5). In the third, adding up both calls would
    // send (0.65, 1.15); keeping the last offset alone, (-0.25, 0.25), gives (0.25, 0.75).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoadedAs<ET::ETEffect_1_9_3_twirl>("1_9_3");
        SetFrame(*e, {c.afterMotionTile, 1, 1, {40, 32}});
        for (const orvik::Vector2& centre : c.centres) e->TransformTextureCenterCoord(centre);
        SetVector(*e, "_Anchor", c.anchor);
        SetDouble(*e, "_Radius", 0.3);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), 40, 32);
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 a = rec[0].Vector("_Anchor");
        EXPECT_NEAR(a.x, c.sent.x, 1e-6);
        EXPECT_NEAR(a.y, c.sent.y, 1e-6);
        EXPECT_EQ(a.z, c.sent.z);
        EXPECT_EQ(a.w, c.sent.w);
        EXPECT_EQ(rec[0].Int("_Mode"), c.mode);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.25f);
        // DoBlit writes both flags, so they are looked at after the render.
        EXPECT_EQ(e->adaptScale, c.afterMotionTile);
        EXPECT_FALSE(e->adaptVector);
    }
}

// The zone: the layer's area in an enlarged canvas; behind a motion tile scaled about the middle
// by the layer scale; on a text layer never the layer's turned rectangle (vector adaptation off).
TEST(Twirl, MotionTileVersionSendsTheLayerZone) {
    struct Case {
        const char* name;
        bool afterMotionTile, record;
        double scale;
        ET::ETClipType layer;
        orvik::Vector4 zone;
        int vectorLayer;
    };
    const Case cases[] = {
        {"plain", false, false, 1, ET::ETClipType::ResourceLayer, {0, 0, 1, 1}, 0},
        {"enlarged", false, true, 1, ET::ETClipType::ResourceLayer, {0.25f, 0.25f, 0.75f, 0.75f}, 0},
        {"motionTile", true, false, 0.5, ET::ETClipType::ResourceLayer, {0.25f, 0.25f, 0.75f, 0.75f}, 0},
        {"text", false, false, 1, ET::ETClipType::TextLayer, {0, 0, 1, 1}, 1},
    };
    // A 20x16 layer centred in 40x32 covers half of each axis, from 0.25 to 0.75. The motion-tile
    // row reaches the same zone without a record: a scale of 0.5 leaves 0.5 - 0.25 to 0.5 + 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("1_9_3");
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {20, 16};
        sizes->expandedSize = {40, 32};
        if (c.record) e->ExpandSize(sizes);
        // The context is filled in by hand because the cases need a layer type, a rotation and a
        // rectangle besides the values that the SetFrame calls elsewhere pass.
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.FPS = 30;
        ctx.AfterTheMotionTile = c.afterMotionTile;
        ctx.PreviewSize = {40, 32};
        ctx.LayerType = c.layer;
        ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(c.scale, c.scale, 1, 1);
        ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, 30, 0);
        // An off-centre rectangle, from (-10, -8) to (4, 6): a zone taken from it could not come
        // out as the full (0, 0, 1, 1) expected for text.
        ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-10, -8);
        ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(4, 6);
        e->SetFPSParameter(ctx);
        SetDouble(*e, "_Radius", 0.3);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(40, 32, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 zone = rec[0].Vector("_VREffectZone");
        EXPECT_NEAR(zone.x, c.zone.x, 1e-6);
        EXPECT_NEAR(zone.y, c.zone.y, 1e-6);
        EXPECT_NEAR(zone.z, c.zone.z, 1e-6);
        EXPECT_NEAR(zone.w, c.zone.w, 1e-6);
        EXPECT_EQ(rec[0].Int("_VRVectorLayer"), c.vectorLayer);
        // The frame carries a rotation of 30, yet these values stay at 1 and 0, because DoBlit
        // switches vector adaptation off.
        const orvik::Vector4 revert = rec[0].Vector("_VRRotateRevert");
        EXPECT_EQ(revert.x, 1.0f);
        EXPECT_EQ(revert.y, 0.0f);
    }
}

// Canvas growth: behind a motion tile the adapter's fill (never below 1); otherwise radius 0 keeps
// privExpandedSize and any other radius scales expandedSize by 1 + radius, ties to even.
TEST(Twirl, MotionTileVersionGrowsTheCanvas) {
    struct Case {
        bool afterMotionTile;
        double scale, radius;
        orvik::Vector2Int priv, expanded, result;
    };
    const Case cases[] = {
        {true, 0.5, 0.4, {1080, 1920}, {1080, 1920}, {2160, 3840}},
        {true, 2, 0.4, {1080, 1920}, {1080, 1920}, {1080, 1920}},
        {false, 0.5, 0, {700, 500}, {900, 800}, {700, 500}},
        {false, 0.5, 0.5, {700, 500}, {900, 800}, {1350, 1200}},
        {false, 1, 0.5, {4, 4}, {5, 7}, {8, 10}},  // 7.5 -> 8, 10.5 -> 10
    };
    // Behind a motion tile the factor is 1 / scale: 0.5 doubles 1080x1920, while 2 would halve it
    // and is held at 1. The radius 0.4 has no part in these rows, since it would give 1512x2688.
    // Without the tile it is the scale that has no effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.afterMotionTile ? "motion tile " : "") + std::to_string(c.radius));
        auto e = MakeLoaded("1_9_3");
        SetFrame(*e, {c.afterMotionTile, c.scale, c.scale, {1080, 1920}});
        SetDouble(*e, "_Radius", c.radius);
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = s.renderSize = c.priv;
        s.privExpandedSize = c.priv;
        s.expandedSize = c.expanded;
        // Called through the interface's Expand, although 1_9_3 itself overrides
        // ExpandResourceLayer; the sizes match only if the adapter passes the call on to that
        // override.
        const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

struct TwirlValues {
    // ax and ay are texture coordinates, r is a fraction of the output width, and degrees is the
    // turn at the anchor, which fades to 0 at the rim.
    double ax, ay, r, degrees;
};

// Distances in units of the output width, y divided by `ratio` (1: texture units). Inside the
// radius the point reads from its offset turned clockwise by degrees x (1 - t)^2.
Expected TwirlAt(const TwirlValues& t, double ratio, double u, double v) {
    // Dividing by the ratio brings both axes to the same unit: at 1.5, a v offset of 0.15 counts
    // as 0.1 of the width.
    const double dx = u - t.ax, dy = (v - t.ay) / ratio;
    // 0 at the anchor and 1 on the rim; r must not be 0, as the division would give no usable k.
    const double k = std::hypot(dx, dy) / t.r;
    // The unchanged u and v are handed back as they came, so a caller can compare them exactly to
    // find points the twirl leaves alone.
    if (k >= 1) return Expected::At(u, v);
    // Halfway out, at k = 0.5, a twirl of 90 degrees turns by 90 x 0.25 = 22.5. At the rim the
    // turn is 0, so the two branches meet without a jump.
    const double a = t.degrees * kPi / 180 * (1 - k) * (1 - k);
    const double c = std::cos(a), s = std::sin(a);
    // The turn happens in width units; multiplying by the ratio takes the second component back to
    // texture units. With a = 90 degrees, an offset (d, 0) reads from (0, -d x ratio).
    return Expected::At(t.ax + c * dx + s * dy, t.ay + (-s * dx + c * dy) * ratio);
}

// Sets one twirl on any of the four keys. 1_9_1 has no "_Anchor" parameter and takes the two
// numbers as separate doubles.
void SetTwirl(ET::ETEffect& e, const TwirlValues& t) {
    if (e.EffectName() == "1_9_1") {
        SetDouble(e, "_AnchorX", t.ax);
        SetDouble(e, "_AnchorY", t.ay);
    } else {
        SetVector(e, "_Anchor", {static_cast<float>(t.ax), static_cast<float>(t.ay), 0, 0});
    }
    SetDouble(e, "_Radius", t.r);
    SetDouble(e, "_Angle", t.degrees);
}

// 1_9_0 and 1_9_1 measure in texture units, 1_9_2 and 1_9_3 round in pixels.
TEST(Twirl, PixelsFollowTheTwirlFormula) {
    const TwirlValues cases[] = {
        {0.5, 0.5, 0.4, 90}, {0.4, 0.6, 0.3, 540}, {0.55, 0.45, 0.45, 1800}, {0.3, 0.5, 0.25, 35}};
    const Image in = SmoothFixture();
    for (const char* key : kTwirlKeys)
        for (const TwirlValues& t : cases) {
            SCOPED_TRACE(std::string(key) + " angle " + std::to_string(t.degrees));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            SetTwirl(*e, t);
            const Image out = RenderRoot(*e, in);
            // Rules out a picture that the effect left nearly alone before the formula is
            // compared.
            EXPECT_GT(MaxDifference(out, in), 3);
            const std::string k = key;
            const double ratio = (k == "1_9_0" || k == "1_9_1") ? 1.0 : double(in.w) / in.h;
            // The callback gets an output coordinate and answers with the place its colour should
            // be read from.
            ExpectPixels(in, out, [&](double u, double v) { return TwirlAt(t, ratio, u, v); });
        }
}

// 1_9_2 in a canvas twice the layer's size: the twirl of anchor (0.4, 0.5) and radius 0.6 on the
// layer draws at (0.45, 0.5) with radius 0.3 of the canvas.
TEST(Twirl, RoundTwirlPixelsOnAnEnlargedCanvas) {
    auto e = MakeLoaded("1_9_2");
    auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
    sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {24, 16};
    sizes->expandedSize = {48, 32};
    // With the record, anchor x becomes 0.5 - (0.5 - 0.4) / 2 = 0.45 and the radius 0.6 x 24 / 48
    // = 0.3.
    e->ExpandSize(sizes);
    SetFrame(*e, {});
    SetTwirl(*e, {0.4, 0.5, 0.6, 270});
    const Image in = SmoothFixture();
    const Image out = RenderRoot(*e, in);
    ExpectPixels(in, out, [&](double u, double v) { return TwirlAt({0.45, 0.5, 0.3, 270}, 1.5, u, v); });
}

// 1_9_3 keeps a twirled read inside the layer's zone (here the middle half of a canvas twice the
// layer's size); behind a motion tile the read may leave it.
TEST(Twirl, MotionTileVersionKeepsReadsInTheZoneUnlessBehindAMotionTile) {
    const TwirlValues t{0.4, 0.45, 0.4, 200};
    for (bool afterMotionTile : {false, true}) {
        SCOPED_TRACE(afterMotionTile ? "behind a motion tile" : "plain");
        auto e = MakeLoaded("1_9_3");
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {24, 16};
        sizes->expandedSize = {48, 32};
        e->ExpandSize(sizes);
        SetFrame(*e, {afterMotionTile, 1, 1, {24, 16}});  // behind a motion tile the zone is the same middle half
        SetTwirl(*e, t);
        const Image in = SmoothFixture();
        const Image out = RenderRoot(*e, in);
        int clamped = 0;
        ExpectPixels(in, out, [&](double u, double v) {
            const Expected x = TwirlAt(t, 1.5, u, v);
            const double cu = std::clamp(x.u, 0.25, 0.75), cv = std::clamp(x.v, 0.25, 0.75);
            // Counted before the mode is looked at, so both runs have reads outside the zone to
            // report.
            if (cu != x.u || cv != x.v) ++clamped;
            // A pixel the twirl doesn't move keeps its own colour even when it lies outside the
            // zone; clamping it too would expect the zone's edge smeared over the border. The
            // exact comparison works because TwirlAt returns u and v untouched beyond the radius.
            if (afterMotionTile || (x.u == u && x.v == v)) return x;
            return Expected::At(cu, cv);
        });
        EXPECT_GT(clamped, 20);  // reads that leave the zone exist in both cases
    }
}

// A twirl changes only the pixels within its radius: outside it (with a margin of a thousandth of
// the radius) every pixel is the input's byte for byte.
TEST(Twirl, OnlyPixelsWithinTheRadiusChange) {
    const TwirlValues t{0.45, 0.55, 0.3, 400};
    const Image in = CheckerFixture();
    for (const char* key : kTwirlKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, {});
        SetTwirl(*e, t);
        const Image out = RenderRoot(*e, in);
        // An effect that changed nothing would pass the check outside the radius; this count makes
        // it fail.
        int insideChanged = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
                // With equal sides both ways of measuring distance agree, so one k serves all four
                // keys.
                const double k = std::hypot(u - t.ax, v - t.ay) / t.r;  // square fixture: ratio 1
                bool same = true;
                for (int c = 0; c < 4; ++c) same = same && out.at(x, y, c) == in.at(x, y, c);
                // Pixels between 1 and 1.001 are left unjudged, because rounding could put them on
                // either side of the rim.
                if (k > 1.001) {
                    EXPECT_TRUE(same) << "pixel " << x << "," << y << " outside the radius changed";
                }
                // A twirled pixel may still land on an equal colour, so changes are counted
                // instead of demanded of each pixel.
                if (k < 1 && !same) ++insideChanged;
            }
        EXPECT_GT(insideChanged, 50);
    }
}

// ---- 1_9_2 in an effect-package layer -------------------------------------------------------------

class RoundTwirlInPackageLayer : public packagelayertest::PackageLayerTest {
protected:
    // 50 x 40 has the 5:4 shape of the 1000x800 layer, like the source and target in the test.
    RoundTwirlInPackageLayer() : PackageLayerTest({50.0f, 40.0f}) {}
};

// One clip with 1_9_2 on the chain's picture: anchor (0.2, 0.5) of the layer, radius 0.5, 90
// degrees.
const char* kRoundTwirlPackage =
    R"({"pkgTracks": [{"pkgTrackGuid": "t0", "pkgClips": [{"pkgClipGuid": "c0", "pkgEffects": [)"
    R"({"pkgEffectName": "1_9_2", "pkgEffectGuid": "tw", "pkgParameters": [)"
    R"({"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""},)"
    R"({"pkgParamKey": "_Anchor", "pkgParamType": 3, "pkgParamValue": "0.2,0.5,0,0"},)"
    R"({"pkgParamKey": "_Radius", "pkgParamType": 0, "pkgParamValue": "0.5"},)"
    R"({"pkgParamKey": "_Angle", "pkgParamType": 0, "pkgParamValue": "90"}],)"
    R"( "pkgAfterParameteres": []}]}]}]})";

// The layer grows the 1000 x 800 canvas to 1500 x 1200 and the twirl draws on it with the anchor
// and radius of the layer content mapped into it: (0.2, 0.5) -> (0.3, 0.5), 0.5 -> 0.3333; the
// added border outside the twirl stays transparent.
TEST_F(RoundTwirlInPackageLayer, TwirlKeepsItsPlaceOnTheGrownCanvas) {
    layer_ = std::make_shared<ZRModrelEffectRenderLayer>();
    ASSERT_TRUE(orvik::testing_support::Await(layer_->Prepare(kRoundTwirlPackage)));
    layer_->currentFrameParameters(LayerFrame(1000, 800));
    ZRExpandSizeEntity sizes;
    sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
        sizes.privExpandedSizeInProject = {1000, 800};
    layer_->RenderExpandSize(sizes.Copy());
    EXPECT_EQ(layer_->CalCurrentExpandSize(sizes), orvik::Vector2Int(1500, 1200));

    // Opaque white throughout, so a transparent pixel in the result must come from the added
    // border.
    auto src = TargetHolding(Flat(50, 40, {255, 255, 255, 255}));
    auto target = orvik::gpu::RenderTexture::Make(50, 40);
    orvik::gpu::DrawRecorder rec;
    const auto [scale, wrote] = orvik::testing_support::Await(
        layer_->RenderAsChildEffect(src, target, orvik::Vector2(1.0f, 1.0f), orvik::Vector2(50.0f, 40.0f)));
    EXPECT_TRUE(wrote);
    EXPECT_EQ(scale, orvik::Vector2(1.5f, 1.5f));
    const std::vector<orvik::gpu::RecordedDraw> twirls = rec.DrawsOf("ETEffect_1_9_2_twirl");
    ASSERT_EQ(twirls.size(), 1u);
    EXPECT_NEAR(twirls[0].Vector("_Anchor").x, 0.3f, 1e-6);
    EXPECT_NEAR(twirls[0].Vector("_Anchor").y, 0.5f, 1e-6);
    EXPECT_NEAR(twirls[0].Float("_Radius"), 0.33333334f, 1e-6);
    // Growing both axes by the same factor keeps the ratio: 1500 / 1200 and 50 / 40 are both 1.25.
    EXPECT_NEAR(twirls[0].Float("_RatioWtoH"), 1.25f, 1e-6);
    const auto px = orvik::testing_support::ReadBack(target);
    // In the 50x40 target the layer shrinks to about 33 x 27 pixels, from x 8 to 42 and y 7 to 33.
    // The twirl sits around (15, 20) with a radius near 17 pixels; the corner pixel (1, 1) is
    // about 24 away and out of its reach.
    EXPECT_EQ(px.AtTop(1, 1)[3], 0);     // the border, far from the twirl
    EXPECT_EQ(px.AtTop(48, 38)[3], 0);
    EXPECT_EQ(px.AtTop(25, 20)[3], 255);  // the layer
    // The recorder is emptied first, so that textures it may still hold don't enter the pool
    // count.
    rec.Clear();
    EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
}

}  // namespace
}  // namespace twirl_test
