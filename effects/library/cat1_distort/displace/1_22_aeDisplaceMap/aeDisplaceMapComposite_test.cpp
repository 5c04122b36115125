// Composite displacement map 1_22_5 with its helpers 1_22_6 and 1_22_7: schemas, the pass of the
// three wrap choices, the size table, the canvas growth, the paths by layer kind and by the map
// view and blend choices, the failure without a layer input, and the pixels against a CPU
// reference of the displacement.
//
// Displacement (canvas pixels from the canvas centre, y up): the box is _Size[0] x _Size[1], the map
// _Size[4] x _Size[5] x _Scale x _ScaleAndOffset.xy centred at (_Position.x, -_Position.y) x the
// box and turned clockwise by _Angle; a point p on the map reads the picture at
// p + (2 c - 1) x _Intensity.xy % of the box, c the map channel of _ModeX / _ModeY.
// Worked case, 64 x 48 output: box 30.5 x 22.5 (W / 2 - 1.5), an 8 x 8 map fitted 22.5 x 22.5, so
// 21 x 21 in the table; _Intensity.x = 400 / 30.5 with a red map byte 255 moves 4 pixels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_5_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_6_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_7_aeDisplaceMap.h"
#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"

namespace ae_displace_map_composite_test {
namespace {

using namespace displacetest;
using ET::ETClipType;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const char* const kShader5 = "ETEffect_1_22_5_aeDisplaceMap";
const char* const kShader6 = "ETEffect_1_22_6_aeDisplaceMap";
const char* const kShader7 = "ETEffect_1_22_7_aeDisplaceMap";

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> CompositeRows() {
    const std::vector<std::pair<std::string, std::string>> channels = {{"R", "0"},    {"G", "1"},    {"B", "2"},
                                                                       {"亮度", "3"}, {"色相", "4"}, {"饱和度", "5"}};
    const std::vector<std::pair<std::string, std::string>> wraps = {{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}};
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
            {"_Intensity", ETParamType::Vector4, "(1, 1, 0, 0)", "偏移"},
            {"_ModeX", ETParamType::Int, "0", "水平置换", Style::List, 0, 0, channels},
            {"_ModeY", ETParamType::Int, "0", "垂直置换", Style::List, 0, 0, channels},
            {"_NumPixels", ETParamType::Int, "0", "像素回绕", Style::List, 0, 0, wraps},
            {"_MotionTileMode", ETParamType::Int, "0", "置换拼贴", Style::List, 0, 0, wraps},
            {"_ShowTexture", ETParamType::Int, "0", "显示纹理"},
            {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0, 5},
            {"_ScaleAndOffset", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
            {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            {"_MotionTileCount", ETParamType::Int, "0", "纹理拼贴", Style::List, 0, 0, wraps},
            {"_BlendMode",
             ETParamType::Int,
             "999",
             "混合模式",
             Style::List,
             0,
             0,
             {{"正常", "0"},
              {"透明", "999"},
              {"相加", "20"},
              {"滤色", "22"},
              {"叠加", "30"},
              {"正片叠底", "11"},
              {"柔光", "31"},
              {"强光", "32"},
              {"亮光", "34"},
              {"颜色加深", "13"}}}};
}

class AeDisplaceMapCompositeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(AeDisplaceMapCompositeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    AeDisplaceMapComposite, AeDisplaceMapCompositeSchema,
    ::testing::Values(
        KeySpec{"1_22_5", &ET::ETEffect_1_22_5_aeDisplaceMap::GetEffectDescription, "<1_22_5>[置换图]", 20240730,
                CompositeRows()},
        KeySpec{"1_22_6", &ET::ETEffect_1_22_6_aeDisplaceMap::GetEffectDescription, "<1_22_6>[置换图]", 20240730, {}},
        KeySpec{"1_22_7", &ET::ETEffect_1_22_7_aeDisplaceMap::GetEffectDescription, "<1_22_7>[置换图]", 20240815, {}}),
    KeySpecName);

// ---- helpers --------------------------------------------------------------------------------------

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// The frame context of a host layer of the kind whose own input picture is `map` (none: no input).
void SetLayer(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& map,
              ETClipType kind = ETClipType::ResourceLayer, bool afterMotionTile = false) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = kind;
    ctx.IsVectorLayer = kind == ETClipType::TextLayer || kind == ETClipType::VectorLayer;
    ctx.AfterTheMotionTile = afterMotionTile;
    ctx.GetLayerInputTexture = [map]() { return map; };
    e.SetFPSParameter(ctx);
}

// The three wrap values (_NumPixels, _MotionTileCount, _MotionTileMode).
void SetWraps(ET::ETEffect& e, int numPixels, int motionTileCount, int motionTileMode) {
    SetInt(e, "_NumPixels", numPixels);
    SetInt(e, "_MotionTileCount", motionTileCount);
    SetInt(e, "_MotionTileMode", motionTileMode);
}

std::shared_ptr<ET::ETEffect_1_22_5_aeDisplaceMap> Make5() {
    return MakeLoadedAs<ET::ETEffect_1_22_5_aeDisplaceMap>("1_22_5");
}

// ---- pass, size table, canvas ----------------------------------------------------------------------

TEST(AeDisplaceMapComposite, TheThreeWrapChoicesSelectThePass) {
    struct Case {
        int numPixels, motionTileCount, motionTileMode, pass;
    };
    const std::vector<Case> cases = {{0, 0, 0, 27}, {3, 3, 3, 1},  {2, 3, 3, 2},  {2, 3, 1, 20},
                                     {1, 2, 3, 6},  {3, 1, 2, 16}, {2, 2, 2, 14}, {7, -1, 3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numPixels) + " " + std::to_string(c.motionTileCount) + " " +
                     std::to_string(c.motionTileMode));
        auto e = Make5();
        SetLayer(*e, ConstantMap(8, 8, {128, 128, 128, 255}));
        SetWraps(*e, c.numPixels, c.motionTileCount, c.motionTileMode);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Checkerboard());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader5);
        EXPECT_EQ(rec[0].pass, c.pass);
    }
}

void ExpectTable(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "index " << i;
}

TEST(AeDisplaceMapComposite, SizeTableFitsTheMapIntoTheLayersBox) {
    struct Case {
        int w, h, mapW, mapH;
        std::vector<float> table;
    };
    const std::vector<Case> cases = {
        // Box 498.5 x 298.5; a square map is as high as the box.
        {1000, 600, 16, 16, {498.5f, 298.5f, 1000, 600, 297, 297}},
        // 4 : 1 is wider than the box: as wide as the box, 498.5 / 4 high.
        {1000, 600, 40, 10, {498.5f, 298.5f, 1000, 600, 497, 498.5f / 4 - 1.5f}},
        // A tall map in a 64 x 48 canvas: box 30.5 x 22.5, map 11.25 x 22.5.
        {64, 48, 8, 16, {30.5f, 22.5f, 64, 48, 11.25f - 1.5f, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " map " + std::to_string(c.mapW) + "x" +
                     std::to_string(c.mapH));
        auto e = Make5();
        SetLayer(*e, ConstantMap(c.mapW, c.mapH, {128, 128, 128, 255}));
        RenderRoot(*e, Checkerboard(), c.w, c.h);
        ExpectTable(e->GetMatFloatArray(F::P_Size), c.table);
    }
}

TEST(AeDisplaceMapComposite, TheCanvasDoublesTheInputOfTheEffect) {
    struct Case {
        orvik::Vector2Int priv, want;
    };
    const std::vector<Case> cases = {{{540, 960}, {1080, 1920}}, {{333, 101}, {666, 202}}, {{1, 1}, {2, 2}}};
    for (const Case& c : cases) {
        auto e = Make5();
        Modrel::MdExpandSizeEntity record;
        record.oriRenderSize = {100, 100};
        record.expandedSize = {4000, 4000};
        record.privExpandedSize = c.priv;
        Modrel::IMdExpandSizeEffect& expanding = *e;
        EXPECT_EQ(expanding.Expand(0, record), c.want);
    }
    // It never changes the layer input it is given; it answers a present transparent black.
    const auto colour = Make5()->WillOverWriteEngineLayerInput();
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(*colour, orvik::Color(0, 0, 0, 0));
}

TEST(AeDisplaceMapComposite, WithoutALayerInputTheDrawFails) {
    auto e = Make5();
    SetLayer(*e, nullptr);
    e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(Checkerboard()), "");
    orvik::gpu::DrawRecorder rec;
    std::string message = "<no exception>";
    try {
        e->DoBlit(0, 0, MakeTarget(64, 48), 0);
    } catch (const std::runtime_error& ex) {
        message = ex.what();
    }
    EXPECT_EQ(message, "置换图 GetLayerInputTexture 获取到 null");
    EXPECT_EQ(rec.size(), 0u);
}

// ---- paths -------------------------------------------------------------------------------------

// Every value of the schema set apart from its default, and the pass the wraps select (2, 1, 3:
// t = 1, 2, 0, pass 1 + 1 + 6 = 8).
void SetEveryValue(ET::ETEffect& e) {
    SetVector(e, "_Intensity", {3, -2, 0, 0});
    SetInt(e, "_ModeX", 4);
    SetInt(e, "_ModeY", 5);
    SetWraps(e, 2, 1, 3);
    SetDouble(e, "_Scale", 1.5);
    SetVector(e, "_ScaleAndOffset", {0.5f, 2, 1, 1});
    SetDouble(e, "_Angle", 30);
    SetVector(e, "_Position", {0.1f, -0.2f, 0, 0});
}

void ExpectEveryValue(const orvik::gpu::RecordedDraw& d, int showTexture, int blendMode) {
    EXPECT_EQ(d.Vector("_Intensity"), orvik::Vector4(3, -2, 0, 0));
    EXPECT_EQ(d.Int("_ModeX"), 4);
    EXPECT_EQ(d.Int("_ModeY"), 5);
    EXPECT_EQ(d.Int("_NumPixels"), 2);
    EXPECT_EQ(d.Int("_MotionTileCount"), 1);
    EXPECT_EQ(d.Int("_MotionTileMode"), 3);
    EXPECT_EQ(d.Int("_ShowTexture"), showTexture);
    EXPECT_EQ(d.Int("_BlendMode"), blendMode);
    EXPECT_FLOAT_EQ(d.Float("_Scale"), 1.5f);
    EXPECT_EQ(d.Vector("_ScaleAndOffset"), orvik::Vector4(0.5f, 2, 1, 1));
    EXPECT_FLOAT_EQ(d.Float("_Angle"), 30.0f);
    EXPECT_EQ(d.Vector("_Position"), orvik::Vector4(0.1f, -0.2f, 0, 0));
}

TEST(AeDisplaceMapComposite, AdjustmentTextAndVectorLayersAndMotionTilesDrawThroughTheWholeCanvasChild) {
    struct Case {
        ETClipType kind;
        bool afterMotionTile;
        const char* shader;
    };
    const std::vector<Case> cases = {
        {ETClipType::AdjustmentLayer, false, kShader6}, {ETClipType::TextLayer, false, kShader6},
        {ETClipType::VectorLayer, false, kShader6},     {ETClipType::ResourceLayer, true, kShader6},
        {ETClipType::ResourceLayer, false, kShader5},   {ETClipType::GroupLayer, false, kShader5},
        {ETClipType::EmptyLayer, false, kShader5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + (c.afterMotionTile ? " after a motion tile" : ""));
        auto e = Make5();
        const auto map = ConstantMap(8, 8, {128, 128, 128, 255});
        SetLayer(*e, map, c.kind, c.afterMotionTile);
        SetEveryValue(*e);
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(64, 48);
        SetTexture(*e, "_InputTex", MakeTexture(Checkerboard()));
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        const auto& d = rec[0];
        EXPECT_EQ(d.shader, c.shader);
        EXPECT_EQ(d.pass, 8);
        EXPECT_EQ(d.target.id, out.get());
        EXPECT_EQ(d.Texture("_InputTexTransform").id, map.get());
        ExpectEveryValue(d, 0, 999);
        if (std::string(c.shader) == kShader6) {
            auto child = e->GetCacheEffect("1_22_6");
            ASSERT_TRUE(child);
            ExpectTable(child->GetMatFloatArray(F::P_Size), {61, 45, 62.5f, 46.5f, 59.5f, 43.5f});
        }
    }
}

TEST(AeDisplaceMapComposite, TheMapViewAloneOrBlendedUnderTheDisplacedPicture) {
    struct Case {
        ETClipType kind;
        int blendMode;
        const char* displacer;  // the shader that draws the displaced picture
    };
    const std::vector<Case> cases = {
        {ETClipType::ResourceLayer, 999, kShader5}, {ETClipType::ResourceLayer, 0, kShader5},
        {ETClipType::ResourceLayer, 22, kShader5},  {ETClipType::TextLayer, 999, kShader6},
        {ETClipType::TextLayer, 0, kShader6},       {ETClipType::AdjustmentLayer, 11, kShader6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " blend " + std::to_string(c.blendMode));
        auto e = Make5();
        SetLayer(*e, ConstantMap(16, 8, {200, 60, 30, 255}), c.kind);
        SetEveryValue(*e);
        SetInt(*e, "_ShowTexture", 1);
        SetInt(*e, "_BlendMode", c.blendMode);
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(64, 48);
        SetTexture(*e, "_InputTex", MakeTexture(Checkerboard()));
        RenderInto(*e, out);
        const auto views = rec.DrawsOf(kShader7);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].pass, 8);
        ExpectEveryValue(views[0], 1, c.blendMode);
        // The view's table: the canvas factor 2 on the layer's canvas, 1 on the whole canvas.
        const auto view =
            (c.kind == ETClipType::ResourceLayer ? e : e->GetCacheEffect("1_22_6"))->GetCacheEffect("1_22_7");
        ASSERT_TRUE(view);
        if (c.kind == ETClipType::ResourceLayer)
            ExpectTable(view->GetMatFloatArray(F::P_Size), {30.5f, 22.5f, 64, 48, 29, 13.75f});
        else
            ExpectTable(view->GetMatFloatArray(F::P_Size), {62.5f, 46.5f, 64, 48, 61, 29.75f});
        if (c.blendMode == 999) {
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(views[0].target.id, out.get());
            continue;
        }
        // Displaced picture into A, view into B, then the blend of the mode: A over B into the output.
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, c.displacer);
        EXPECT_EQ(rec[0].pass, 8);
        const auto* a = rec[0].target.id;
        const auto* b = rec[1].target.id;
        EXPECT_EQ(rec[1].shader, kShader7);
        EXPECT_NE(a, out.get());
        EXPECT_NE(b, out.get());
        EXPECT_NE(a, b);
        EXPECT_EQ(rec[0].target.width, 64);
        EXPECT_EQ(rec[0].target.height, 48);
        const std::string blendShader = c.blendMode == 0 ? "ETEffect_2_0_1_normal" : "";
        EXPECT_EQ(rec[2].target.id, out.get());
        if (!blendShader.empty()) { EXPECT_EQ(rec[2].shader, blendShader); }
        EXPECT_EQ(rec[2].Texture("_InputTexTop").id, a);
        EXPECT_EQ(rec[2].Texture("_InputTexBottom").id, b);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// The picture moved by (dx, dy) pixels (reads at x + dx), transparent beyond its edges; linear
// filtering for fractional moves.
Image MovedBy(const Image& in, double dx, double dy) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double sx = x + 0.5 + dx, sy = y + 0.5 + dy;
        if (sx < 0 || sy < 0 || sx > in.w || sy > in.h) return {0, 0, 0, 0};
        const double X = sx - 0.5, Y = sy - 0.5;
        const int x0 = int(std::floor(X)), y0 = int(std::floor(Y));
        const double fx = X - x0, fy = Y - y0;
        std::array<int, 4> c{};
        for (int k = 0; k < 4; ++k) {
            auto at = [&](int i, int j) {
                return double(in.at(std::clamp(i, 0, in.w - 1), std::clamp(j, 0, in.h - 1), k));
            };
            c[k] = int(std::lround((at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                                   (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy));
        }
        return c;
    });
}

// 1_22_5 by key on both fixtures: a red map covering the canvas (tiled) moves the picture by a
// whole number of pixels along the channel's axis; the picture's wrap "无" leaves transparency.
TEST(AeDisplaceMapComposite, EveryKeyMovesThePictureOnBothFixtures) {
    struct Case {
        Image in;
        orvik::Vector4 intensity;
        int modeX, modeY;
        int dx, dy;
    };
    const std::vector<Case> cases = {
        // Box 30.5 x 22.5: 400 / 30.5 % of 30.5 is 4 pixels; G 0 moves y by -1 x 0 = 0.
        {Checkerboard(), {400.0f / 30.5f, 0, 0, 0}, 0, 1, 4, 0},
        // Box 22.5 x 30.5 on the tall fixture: R 1 on y with -400 / 30.5 moves 4 pixels down.
        {GradientWithAlpha(), {0, -400.0f / 30.5f, 0, 0}, 1, 0, 0, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.w) + "x" + std::to_string(c.in.h));
        auto e = Make5();
        SetLayer(*e, ConstantMap(8, 8, {255, 0, 128, 255}));
        SetWraps(*e, 3, 1, 3);
        SetVector(*e, "_Intensity", c.intensity);
        SetInt(*e, "_ModeX", c.modeX);
        SetInt(*e, "_ModeY", c.modeY);
        const Image got = RenderRoot(*e, c.in);
        EXPECT_LE(MaxDifference(got, MovedBy(c.in, c.dx, c.dy)), 1);
    }
    // 1_22_6 by key on both fixtures, as 1_22_5 drives it: box W - 3, canvas W - 1.5; a move of
    // 4 texels is 4 x 62.5 / 64 canvas pixels, 390.625 / 61 % of the box.
    for (const Image& in : {Checkerboard(), GradientWithAlpha()}) {
        SCOPED_TRACE(std::string("1_22_6 on ") + std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoadedAs<ET::ETEffect_1_22_6_aeDisplaceMap>("1_22_6");
        const float cw = in.w - 1.5f, bw = in.w - 3.0f;
        e->SetupParam(MakeTexture(in), ConstantMap(4, 4, {0, 0, 0, 255}), {4 * cw / in.w / (0.01f * bw), 0, 0, 0}, 2, 2,
                      3, 3, 0, 1.0, {1, 1, 1, 1}, 0, {0, 0, 0, 0}, 1, 999, 7);
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 7);
        // B 0 is the amount -1: the picture moves the other way.
        EXPECT_LE(MaxDifference(ReadBack(*out), MovedBy(in, -4, 0)), 1);
    }
}

// The map is only where it is placed when it is not tiled: inside its rectangle the picture moves,
// outside it stays. Rectangle (pixels of the 64 x 48 canvas): half-size 10.5 x scale x stretch,
// centre (32, 24) + (x, -y) x (30.5, 22.5), turned clockwise by the angle.
TEST(AeDisplaceMapComposite, AnUntiledMapMovesOnlyWhereItIsPlaced) {
    struct Case {
        double scale;
        orvik::Vector4 stretch, position;
        double angle;
    };
    const std::vector<Case> cases = {{1, {1, 1, 1, 1}, {0, 0, 0, 0}, 0},
                                     {2, {1, 0.5f, 1, 1}, {0.25f, 0, 0, 0}, 0},
                                     {1.2, {1.5f, 1, 1, 1}, {-0.1f, 0.3f, 0, 0}, 30}};
    const Image in = Checkerboard();
    const Image moved = MovedBy(in, 4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " angle " + std::to_string(c.angle));
        auto e = Make5();
        SetLayer(*e, ConstantMap(8, 8, {255, 0, 128, 255}));
        SetWraps(*e, 3, 3, 3);
        SetVector(*e, "_Intensity", {400.0f / 30.5f, 0, 0, 0});
        SetInt(*e, "_ModeY", 2);  // B 128: 1 / 255 of a move, nothing on 22.5 pixels at 0 %
        SetDouble(*e, "_Scale", c.scale);
        SetVector(*e, "_ScaleAndOffset", c.stretch);
        SetVector(*e, "_Position", c.position);
        SetDouble(*e, "_Angle", c.angle);
        const Image got = RenderRoot(*e, in);
        const double hx = 10.5 * c.scale * c.stretch.x, hy = 10.5 * c.scale * c.stretch.y;
        const double cx = c.position.x * 30.5, cy = -c.position.y * 22.5;
        const double t = c.angle * std::numbers::pi / 180;
        int inside = 0, outside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const double lx = x + 0.5 - 32 - cx, ly = y + 0.5 - 24 - cy;
                const double mx = std::cos(t) * lx - std::sin(t) * ly, my = std::sin(t) * lx + std::cos(t) * ly;
                const double edge = std::min(hx - std::fabs(mx), hy - std::fabs(my));
                if (std::fabs(edge) < 0.05) continue;
                const Image& want = edge > 0 ? moved : in;
                (edge > 0 ? inside : outside)++;
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(got.at(x, y, k), want.at(x, y, k), 1) << "pixel " << x << ", " << y;
            }
        EXPECT_GT(inside, 100);
        EXPECT_GT(outside, 100);
    }
}

// The wraps at work on the 64 x 48 canvas, box x in [16.75, 47.25]: a point read 4 pixels to the
// right of x = 45.5 (49.5) comes back into the box at 19.0 (tile) or 45.0 (mirror); the tiled
// result repeats the box across the canvas.
TEST(AeDisplaceMapComposite, WrapsFoldReadsAndResultIntoTheBox) {
    const Image in = Checkerboard();
    auto render = [&](int numPixels, int motionTileMode) {
        auto e = Make5();
        SetLayer(*e, ConstantMap(8, 8, {255, 0, 128, 255}));
        SetWraps(*e, numPixels, 1, motionTileMode);
        SetVector(*e, "_Intensity", {400.0f / 30.5f, 0, 0, 0});
        SetInt(*e, "_ModeY", 2);
        return RenderRoot(*e, in);
    };
    auto lerpX = [&](double X, int y, int k) {
        const int x0 = int(std::floor(X));
        const double f = X - x0;
        return in.at(x0, y, k) * (1 - f) + in.at(x0 + 1, y, k) * f;
    };
    const Image tile = render(1, 3), mirror = render(2, 3), none = render(3, 3);
    for (int k = 0; k < 4; ++k) {
        // Texture point 19.0 is texel coordinate 18.5: half of texels 18 and 19.
        EXPECT_NEAR(tile.at(45, 20, k), lerpX(18.5, 20, k), 2);
        EXPECT_NEAR(mirror.at(45, 20, k), lerpX(44.5, 20, k), 2);
        EXPECT_EQ(none.at(45, 20, k), in.at(49, 20, k));
    }
    // Displacement tiled: canvas x = 5.5 lies 30.5 left of 36.0 in the box, so it shows what the
    // box shows there, 40.0 (texels 39 and 40).
    const Image tiled = render(3, 1);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(tiled.at(5, 20, k), lerpX(39.5, 20, k), 2);
}

// The channels of a map colour (255, 0, 0): R 1, G 0, B 0, luma 0.299, hue 0, saturation 1; the
// move is (2 c - 1) x 400 / 30.5 % of 30.5 = (2 c - 1) x 4 pixels.
TEST(AeDisplaceMapComposite, EachChannelModeDrivesTheMove) {
    const std::vector<std::pair<int, double>> cases = {{0, 1}, {1, 0}, {2, 0}, {3, 0.299}, {4, 0}, {5, 1}};
    const Image in = Checkerboard();
    for (const auto& [mode, channel] : cases) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        auto e = Make5();
        SetLayer(*e, ConstantMap(8, 8, {255, 0, 0, 255}));
        SetWraps(*e, 3, 1, 3);
        SetVector(*e, "_Intensity", {400.0f / 30.5f, 0, 0, 0});
        SetInt(*e, "_ModeX", mode);
        const Image got = RenderRoot(*e, in);
        EXPECT_LE(MaxDifference(got, MovedBy(in, (2 * channel - 1) * 4, 0)), 2);
    }
}

// 1_22_7 by key on both fixtures: the map itself, fitted into the box (scale 2) and laid where the
// displacement lays it; transparent off the map, or the map repeated when it is tiled.
TEST(AeDisplaceMapComposite, TheMapViewShowsThePlacedMap) {
    for (const Image& map : {Checkerboard(), GradientWithAlpha()}) {
        for (int pass : {1, 7}) {
            SCOPED_TRACE(std::to_string(map.w) + "x" + std::to_string(map.h) + " pass " + std::to_string(pass));
            auto e = MakeLoadedAs<ET::ETEffect_1_22_7_aeDisplaceMap>("1_22_7");
            e->SetupParam(MakeTexture(map), MakeTexture(map), {1, 1, 0, 0}, 0, 0, 3, 3, 1, 1.0, {1, 1, 1, 1}, 0,
                          {0, 0, 0, 0}, pass == 7 ? 1 : 3, 999, 2.0f, pass);
            auto out = MakeTarget(map.w, map.h);
            EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            const Image got = ReadBack(*out);
            const auto table = e->GetMatFloatArray(F::P_Size);
            const double hw = 0.5 * table[4], hh = 0.5 * table[5];
            int checked = 0;
            for (int y = 0; y < map.h; ++y)
                for (int x = 0; x < map.w; ++x) {
                    double u = (x + 0.5 - 0.5 * map.w) / (2 * hw) + 0.5, v = (y + 0.5 - 0.5 * map.h) / (2 * hh) + 0.5;
                    const bool on = u > 0 && u < 1 && v > 0 && v < 1;
                    if (std::fabs(u - std::round(u)) < 0.02 || std::fabs(v - std::round(v)) < 0.02) continue;
                    ++checked;
                    u -= std::floor(u);
                    v -= std::floor(v);
                    for (int k = 0; k < 4; ++k) {
                        double want = 0;
                        if (on || pass == 7) {
                            const double X = u * map.w - 0.5, Y = v * map.h - 0.5;
                            const int x0 = int(std::floor(X)), y0 = int(std::floor(Y));
                            const double fx = X - x0, fy = Y - y0;
                            auto at = [&](int i, int j) {
                                return double(map.at(std::clamp(i, 0, map.w - 1), std::clamp(j, 0, map.h - 1), k));
                            };
                            want = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                                   (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
                        }
                        ASSERT_NEAR(got.at(x, y, k), want, 2) << "pixel " << x << ", " << y;
                    }
                }
            EXPECT_GT(checked, map.w * map.h / 2);
        }
    }
}

TEST(AeDisplaceMapComposite, HelpersWithoutAMapFailNamingThemselves) {
    for (const char* key : {"1_22_6", "1_22_7"}) {
        auto e = MakeLoaded(key);
        std::string message = "<no exception>";
        try {
            e->DoBlit(0, 0, MakeTarget(8, 8), 0);
        } catch (const std::invalid_argument& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message,
                  std::string("效果 key=") + key + " DoBlit: no map (_InputTexTransform); SetupParam gives it");
    }
}

}  // namespace
}  // namespace ae_displace_map_composite_test
