// Smooth bevel 1_54_0: schema, Expand, the three layer-kind paths (the screen rectangle of a text or
// vector layer, the 10-pixel margin of an adjustment layer, the relief at 1 / "_Amount1" of other
// layers) with their textures and rectangles, a layer wholly off the preview, "_Amount1" below 1,
// and the pictures (flat areas kept, the edge facing the light lit, nothing drawn outside the
// layer's rectangle).
//
// Screen rectangle (W x H preview, corners in pixels from its centre, single precision, truncated):
// x0 = max(0, W/2 + minX - 4), y0 = max(0, H/2 + minY - 4), x1 = min(W, W/2 + maxX + 4),
// y1 = min(H, H/2 + maxY + 4).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/stylise/1_54_Smoothbevelnew/ETEffect_1_54_0_Smoothbevelnew.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "render/ZRTempRTManager.h"

namespace smoothbevelnew_test {
namespace {

using namespace efftest;
using ET::ETClipType;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

const char* const kShader = "ETEffect_1_54_0_Smoothbevelnew";

struct Corners {
    double blx, bly, brx, bry, tlx, tly, trx, try_;
};

// A frame context on a layer of that kind in a w x h preview, the layer's corners on screen.
void SetLayer(ET::ETEffect& e, ETClipType kind, int w, int h, const Corners& c = {}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.TotalFrame = 30;
    ctx.PreviewSize = {w, h};
    ctx.LayerType = kind;
    ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(c.blx, c.bly);
    ctx.SPTR.rectangleUiPoint.bottom_right = ET::ETVector2Entity(c.brx, c.bry);
    ctx.SPTR.rectangleUiPoint.top_left = ET::ETVector2Entity(c.tlx, c.tly);
    ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(c.trx, c.try_);
    e.SetFPSParameter(ctx);
}

Corners Box(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y0, x0, y1, x1, y1}; }

TEST(Smoothbevelnew, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_54_0",
                   &ET::ETEffect_1_54_0_Smoothbevelnew::GetEffectDescription,
                   "<1_54_0>[MX平滑斜面]",
                   20240617,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                    DoubleSlider("_Radius", "10", "半径", 0, 100),
                    DoubleSlider("_Angle_d", "45", "角度-漫射", 0, 360),
                    DoubleSlider("_Angle_s", "45", "角度-高光", 0, 360),
                    DoubleSlider("_Intensity_d", "0.5", "强度-漫射", 0, 1),
                    DoubleSlider("_Intensity_s", "1", "强度-高光", 0, 1),
                    DoubleSlider("_Elevation_d", "0", "高度-漫射", 0, 5),
                    DoubleSlider("_Elevation_s", "2.2", "高度-高光", 0, 5),
                    {"_Spec", ETParamType::Int, "35", "迭代次数", Style::Slider, 1, 50},
                    {"_Color_d", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色-漫射"},
                    {"_Color_s", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色-高光"},
                    {"_Amount1", ETParamType::Int, "2", "下采样系数"},
                    {"_Alpha_d", ETParamType::Double, "1", "0-1"},
                    {"_Alpha_s", ETParamType::Double, "1", "0-1"}}});
}

// The layer's own size (privExpandedSize) x 1.1 in single precision, rounded up; the canvas so far
// (expandedSize) does not count.
TEST(Smoothbevelnew, ExpandGrowsTheLayersSizeByATenthRoundedUp) {
    struct Case {
        orvik::Vector2Int own, canvas, result;
    };
    const Case cases[] = {{{1080, 1920}, {1080, 1920}, {1188, 2112}},
                          {{1080, 1920}, {3000, 3000}, {1188, 2112}},
                          {{101, 7}, {101, 7}, {112, 8}},  // 111.1 and 7.7 rounded up
                          {{10, 20}, {40, 40}, {11, 22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own.x) + "x" + std::to_string(c.own.y));
        auto e = MakeLoaded("1_54_0");
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = s.renderSize = s.privExpandedSize = c.own;
        s.expandedSize = c.canvas;
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
        ASSERT_NE(expanding, nullptr);
        EXPECT_EQ(expanding->Expand(0, s), c.result);
    }
}

// Text and vector layers: the rectangle cut out (pass 5 with its "_Rect"), relief (3) and lighting
// (4) at its size; the draw back into the output is the command list's, not a recorded blit.
TEST(Smoothbevelnew, TextAndVectorLayersWorkOnTheirScreenRectangle) {
    struct Case {
        const char* name;
        ETClipType kind;
        int W, H;
        Corners corners;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"text", ETClipType::TextLayer, 1080, 1920, Box(-100, -50, 100, 50), 436, 906, 644, 1014},
        {"vector", ETClipType::VectorLayer, 1080, 1920, Box(-100, -50, 100, 50), 436, 906, 644, 1014},
        // 540 - 100.7 - 4 = 435.3, 540 + 100.7 + 4 = 644.7, 960 -+ 54.5: truncated.
        {"fractional", ETClipType::TextLayer, 1080, 1920, Box(-100.7, -50.5, 100.7, 50.5), 435, 905, 644, 1014},
        // Turned: the bounding box of the four corners.
        {"turned", ETClipType::TextLayer, 1080, 1920, {-50, -80, 90, -40, -90, 40, 50, 80}, 446, 876, 634, 1044},
        // Partly off the preview: clipped to 0..W and 0..H.
        {"clipped", ETClipType::TextLayer, 1080, 1920, Box(400, -990, 700, -900), 936, 0, 1080, 64},
        {"small", ETClipType::VectorLayer, 64, 48, Box(-10, -6, 12, 8), 18, 14, 48, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("1_54_0");
        SetLayer(*e, c.kind, c.W, c.H, c.corners);
        auto in = MakeTexture(Flat(c.W, c.H, {100, 120, 140, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.W, c.H);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 3u);
        const int w = c.x1 - c.x0, h = c.y1 - c.y0;
        const auto& cut = rec[0];
        EXPECT_EQ(cut.shader, kShader);
        EXPECT_EQ(cut.pass, 5);
        EXPECT_EQ(cut.Texture("_InputTex").id, in.get());
        const orvik::Vector4 rect = cut.Vector("_Rect");
        EXPECT_FLOAT_EQ(rect.x, float(c.x0) / float(c.W));
        EXPECT_FLOAT_EQ(rect.y, float(c.y0) / float(c.H));
        EXPECT_FLOAT_EQ(rect.z, float(c.x1) / float(c.W));
        EXPECT_FLOAT_EQ(rect.w, float(c.y1) / float(c.H));
        const auto& relief = rec[1];
        EXPECT_EQ(relief.pass, 3);
        EXPECT_EQ(relief.Texture("_InputTex").id, cut.target.id);
        const auto& light = rec[2];
        EXPECT_EQ(light.pass, 4);
        EXPECT_EQ(light.Texture("_InputTex").id, cut.target.id);
        EXPECT_EQ(light.Texture("_InputTex1").id, relief.target.id);
        for (const auto* d : {&cut, &relief, &light}) {
            EXPECT_EQ(d->target.width, w);
            EXPECT_EQ(d->target.height, h);
            EXPECT_NE(d->target.id, out.get());
        }
    }
}

// The result lands in the layer's rectangle of a transparent output: outside it nothing, inside
// the picture with its flat middle unchanged and its bevelled border lit.
TEST(Smoothbevelnew, TheTextLayerResultFillsOnlyItsRectangle) {
    const int W = 1080, H = 1920, x0 = 436, y0 = 906, x1 = 644, y1 = 1014;
    auto e = MakeLoaded("1_54_0");
    SetLayer(*e, ETClipType::TextLayer, W, H, Box(-100, -50, 100, 50));
    const Image in = Flat(W, H, {100, 120, 140, 255});
    auto out = TargetHolding(Flat(W, H, {7, 7, 7, 7}));
    SetTexture(*e, "_InputTex", MakeTexture(in));
    RenderInto(*e, out);
    const Image got = ReadBack(*out);
    int outsideNonZero = 0, insideTransparent = 0, borderChanged = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (!inside) {
                for (int k = 0; k < 4; ++k) outsideNonZero += got.at(x, y, k) != 0;
                continue;
            }
            insideTransparent += got.at(x, y, 3) != 255;
            const bool border = x < x0 + 4 || x >= x1 - 4 || y < y0 + 4 || y >= y1 - 4;
            if (border && std::abs(int(got.at(x, y, 0)) - 100) > 8) ++borderChanged;
        }
    EXPECT_EQ(outsideNonZero, 0);
    EXPECT_EQ(insideTransparent, 0);
    EXPECT_GT(borderChanged, 100);
    // The middle is 50 px from every side of the rectangle, beyond the radius 10: flat, unchanged.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(540, 960, k), in.at(540, 960, k), 2);
}

// A text or vector layer wholly off the preview: the output is cleared to transparent and no
// temporary is taken (none is in the pool afterwards; an on-screen layer leaves its three).
TEST(Smoothbevelnew, ALayerOffThePreviewGivesATransparentOutputWithoutTemporaries) {
    struct Case {
        const char* name;
        ETClipType kind;
        Corners corners;
        bool seen;
    };
    const Case cases[] = {
        {"right of it", ETClipType::TextLayer, Box(40, -5, 60, 5), false},
        {"below it", ETClipType::VectorLayer, Box(-5, -80, 5, -40), false},
        {"left and above", ETClipType::TextLayer, Box(-90, 30, -40, 70), false},
        {"on it", ETClipType::TextLayer, Box(-5, -5, 5, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
        auto e = MakeLoaded("1_54_0");
        SetLayer(*e, c.kind, 64, 48, c.corners);
        auto out = TargetHolding(Flat(64, 48, {9, 90, 200, 255}));
        SetTexture(*e, "_InputTex", MakeTexture(distorttest::Smooth64x48()));
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(ZRTempRTManager::Instance().GetStrTemp().empty(), !c.seen);
        EXPECT_EQ(rec.size(), c.seen ? 3u : 0u);
        if (!c.seen) {
            EXPECT_EQ(ReadBack(*out), Flat(64, 48, {0, 0, 0, 0}));
        }
    }
}

// Adjustment layers: three textures of the preview plus 20 px; the picture placed 10 px inside the
// first (by the command list), relief (3) and lighting (4) there, the inner area (pass 5, "_Rect"
// 10 px in) copied into the output.
TEST(Smoothbevelnew, AnAdjustmentLayerWorksWithATenPixelMargin) {
    struct Case {
        int W, H;
    };
    for (const Case& c : {Case{1080, 1920}, Case{64, 48}}) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        auto e = MakeLoaded("1_54_0");
        SetLayer(*e, ETClipType::AdjustmentLayer, c.W, c.H);
        auto in = MakeTexture(Flat(c.W, c.H, {100, 120, 140, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.W, c.H);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 3u);
        const auto& relief = rec[0];
        const auto& light = rec[1];
        const auto& copy = rec[2];
        EXPECT_EQ(relief.pass, 3);
        EXPECT_EQ(light.pass, 4);
        EXPECT_EQ(copy.pass, 5);
        for (const auto* d : {&relief, &light}) {
            EXPECT_EQ(d->target.width, c.W + 20);
            EXPECT_EQ(d->target.height, c.H + 20);
        }
        const auto placed = relief.Texture("_InputTex");
        EXPECT_EQ(placed.width, c.W + 20);
        EXPECT_EQ(placed.height, c.H + 20);
        EXPECT_NE(placed.id, in.get());
        EXPECT_EQ(light.Texture("_InputTex").id, placed.id);
        EXPECT_EQ(light.Texture("_InputTex1").id, relief.target.id);
        EXPECT_EQ(copy.target.id, out.get());
        EXPECT_EQ(copy.Texture("_InputTex").id, light.target.id);
        const orvik::Vector4 rect = copy.Vector("_Rect");
        EXPECT_FLOAT_EQ(rect.x, 10.0f / float(c.W));
        EXPECT_FLOAT_EQ(rect.y, 10.0f / float(c.H));
        EXPECT_FLOAT_EQ(rect.z, 1.0f - 10.0f / float(c.W));
        EXPECT_FLOAT_EQ(rect.w, 1.0f - 10.0f / float(c.H));
    }
}

// Other layers: the relief at (output / a) by integer division, a = "_Amount1", at least 1 (a
// smaller factor would enlarge the relief, 0 would divide by zero), and at least one pixel per axis
// (a factor above the output's size would ask for an empty texture); then the lighting into the
// output from the input and that relief.
TEST(Smoothbevelnew, OtherLayersRenderTheReliefReduced) {
    struct Case {
        ETClipType kind;
        int amount;
        int outW, outH;
        int reliefW, reliefH;
    };
    const Case cases[] = {
        {ETClipType::ResourceLayer, 2, 1080, 1920, 540, 960},
        {ETClipType::ResourceLayer, 0, 1080, 1920, 1080, 1920},
        {ETClipType::ResourceLayer, 3, 64, 48, 21, 16},
        {ETClipType::ResourceLayer, 1, 64, 48, 64, 48},
        {ETClipType::ResourceLayer, -3, 64, 48, 64, 48},
        {ETClipType::ResourceLayer, 50, 64, 48, 1, 1},      // 64 / 50 = 1, 48 / 50 = 0 -> 1
        {ETClipType::ResourceLayer, 100, 64, 48, 1, 1},
        {ETClipType::GroupLayer, 2, 65, 47, 32, 23},
        {ETClipType::CameraLayer, 4, 64, 48, 16, 12},
        {ETClipType::EmptyLayer, 2, 64, 48, 32, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " a " + std::to_string(c.amount) + " " +
                     std::to_string(c.outW) + "x" + std::to_string(c.outH));
        auto e = MakeLoaded("1_54_0");
        SetLayer(*e, c.kind, c.outW, c.outH);
        SetInt(*e, "_Amount1", c.amount);
        auto in = MakeTexture(Flat(c.outW, c.outH, {100, 120, 140, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].pass, 3);
        EXPECT_EQ(rec[0].Texture("_InputTex").id, in.get());
        EXPECT_EQ(rec[0].target.width, c.reliefW);
        EXPECT_EQ(rec[0].target.height, c.reliefH);
        EXPECT_EQ(rec[1].pass, 4);
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTex").id, in.get());
        EXPECT_EQ(rec[1].Texture("_InputTex1").id, rec[0].target.id);
    }
}

// The light from 45 degrees (up and to the right) lightens the bevel of the picture's right edge,
// which faces it, and darkens the left one; from 225 degrees the other way round. The flat middle
// keeps its colour. Specular off, so only the diffuse light acts.
TEST(Smoothbevelnew, TheEdgeFacingTheLightIsLit) {
    const Image in = Flat(64, 48, {100, 120, 140, 255});
    for (double angle : {45.0, 225.0}) {
        SCOPED_TRACE(angle);
        auto e = MakeLoaded("1_54_0");
        SetLayer(*e, ETClipType::ResourceLayer, 64, 48);
        SetInt(*e, "_Amount1", 1);
        SetDouble(*e, "_Angle_d", angle);
        SetDouble(*e, "_Intensity_s", 0);
        const Image got = RenderRoot(*e, in);
        const int left = got.at(1, 24, 1), right = got.at(62, 24, 1);
        if (angle == 45.0) {
            EXPECT_GT(right, 120 + 8);
            EXPECT_LT(left, 120 - 8);
        } else {
            EXPECT_LT(right, 120 - 8);
            EXPECT_GT(left, 120 + 8);
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.at(32, 24, k), in.at(32, 24, k), 2);
    }
}

// The key renders on both fixtures (as a video layer and as a text layer over the whole preview)
// and changes the picture at its defaults.
TEST(Smoothbevelnew, RendersAndChangesThePictureAtDefaults) {
    for (const Image& input : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        for (ETClipType kind : {ETClipType::ResourceLayer, ETClipType::TextLayer}) {
            SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h) + " kind " +
                         std::to_string(static_cast<int>(kind)));
            auto e = MakeLoaded("1_54_0");
            SetLayer(*e, kind, input.w, input.h, Box(-input.w / 2.0, -input.h / 2.0, input.w / 2.0, input.h / 2.0));
            const Image got = RenderRoot(*e, input);
            EXPECT_GT(MaxDifference(got, input), 8);
            EXPECT_GT(got.Sum(3), input.Sum(3) / 2);
        }
    }
}

}  // namespace
}  // namespace smoothbevelnew_test
