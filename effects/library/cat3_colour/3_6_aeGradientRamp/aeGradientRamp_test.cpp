// Gradient ramp 3_6_0 and its version adapters 3_6_1 ... 3_6_5: schemas; the ramp's pixels against a
// CPU ramp (monotonic between its points, their colours there); its points on an enlarged canvas;
// and the points each adapter hands its 3_6_0 child, against hand-computed ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_6_aeGradientRamp/ETEffect_3_6_0_aeGradientRamp.h"
#include "effects/library/cat3_colour/3_6_aeGradientRamp/ETGradientRampAdapters.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_gradient_ramp_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.14159265358979323846;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> SplitSpec(const char* px, const char* py, const char* ax, const char* ay) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_PositionX", ETParamType::Double, px, "渐变起点-X", Style::Slider, 0, 1},
            {"_PositionY", ETParamType::Double, py, "渐变起点-Y", Style::Slider, 0, 1},
            {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "起始颜色"},
            {"_AnchorX", ETParamType::Double, ax, "渐变终点-X", Style::Slider, 0, 1},
            {"_AnchorY", ETParamType::Double, ay, "渐变终点-Y", Style::Slider, 0, 1},
            {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "结束颜色"},
            {"_Opacity", ETParamType::Double, "0", "与原始图像混合", Style::Slider, 0, 1}};
}

std::vector<ParamSpec> ScaledSplitSpec() {
    std::vector<ParamSpec> s = SplitSpec("0.25", "0.5", "0.75", "0.5");
    s.push_back({"_Scale", ETParamType::Double, "1", "放大缩小", Style::Slider, 0, 30});
    s.push_back({"_Degree", ETParamType::Double, "0", "角度0-360", Style::Slider, -360, 360});
    s.push_back({"_X1", ETParamType::Double, "0", "偏移X", Style::Slider, -2, 2});
    s.push_back({"_Y1", ETParamType::Double, "0", "偏移Y", Style::Slider, -2, 2});
    return s;
}

std::vector<ParamSpec> TurnSpec() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Position", ETParamType::Vector4, "(0.25, 0.5, 0, 0)", "渐变起点"},
            {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "起始颜色"},
            {"_Position2", ETParamType::Vector4, "(0.75, 0.5, 0, 0)", "渐变终点"},
            {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "结束颜色"},
            {"_Opacity", ETParamType::Double, "0", "与原始图像混合", Style::Slider, 0, 1},
            {"_Scale", ETParamType::Double, "1", "放大缩小", Style::Slider, 0, 30},
            {"_Degree", ETParamType::Double, "0", "角度0-360", Style::Slider, -360, 360},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"}};
}

class GradientRampSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GradientRampSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    GradientRamp, GradientRampSchema,
    ::testing::Values(
        KeySpec{"3_6_0", &ET::ETEffect_3_6_0_aeGradientRamp::GetEffectDescription, "<3_6_0>[AE][梯度渐变]", 20220129,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "渐变起点", Style::Position},
                 {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "起始颜色"},
                 {"_Position2", ETParamType::Vector4, "(1, 1, 1, 1)", "渐变终点", Style::Position},
                 {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "结束颜色"},
                 {"_Opacity", ETParamType::Double, "0", "与原始图像混合", Style::Slider, 0, 1}}},
        KeySpec{"3_6_1", &ET::ETEffect_3_6_1_aeGradientRamp::GetEffectDescription, "<3_6_1>[AE][梯度渐变拆XY]", 20220105,
                SplitSpec("0", "0", "1", "1")},
        KeySpec{"3_6_2", &ET::ETEffect_3_6_2_aeGradientRamp::GetEffectDescription, "<3_6_2>[AE][梯度渐变拆XY缩放旋转]",
                20220129, ScaledSplitSpec()},
        KeySpec{"3_6_3", &ET::ETEffect_3_6_3_aeGradientRamp::GetEffectDescription, "<3_6_3>[AE][梯度渐变缩放旋转]",
                20220501, TurnSpec()},
        KeySpec{"3_6_4", &ET::ETEffect_3_6_4_aeGradientRamp::GetEffectDescription,
                "<3_6_4>[AE][梯度渐变缩放旋转][顺时针旋转，默认上黑下白]", 20230511, TurnSpec()},
        KeySpec{"3_6_5", &ET::ETEffect_3_6_5_aeGradientRamp::GetEffectDescription, "<3_6_5>[AE][梯度渐变缩放旋转]",
                20240911, TurnSpec()}),
    KeySpecName);

// The ramp's points are editable on screen by their x (index 0) and y (index 1).
TEST(GradientRamp, PointsArePositionsByTheirFirstTwoComponents) {
    auto e = MakeLoaded("3_6_0");
    for (const char* key : {"_Position", "_Position2"}) {
        SCOPED_TRACE(key);
        const auto p = e->LoadedParameter(key);
        ASSERT_TRUE(p && p->paramStyle);
        EXPECT_EQ(p->paramStyle->position_X_index, 0);
        EXPECT_EQ(p->paramStyle->position_Y_index, 1);
    }
}

// ---- the ramp's pixels ----------------------------------------------------------------------------

struct Ramp {
    orvik::Vector4 start, end;  // x, y from the top-left corner, y down
    Rgba c0, c1;
    double opacity;
};

// The CPU ramp: distances in picture heights, t the projection onto start -> end clamped to 0..1,
// the ramp colour mixed with the input by the opacity (0 the ramp alone, 1 the input alone).
Image RampReference(const Image& in, const Ramp& r) {
    const double a = static_cast<double>(in.w) / in.h;
    const double sx = r.start.x * a, sy = 1 - r.start.y, ex = r.end.x * a, ey = 1 - r.end.y;
    const double dx = ex - sx, dy = ey - sy, len2 = dx * dx + dy * dy;
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double px = (x + 0.5) / in.w * a, py = (y + 0.5) / in.h;
        const double t = len2 > 0 ? std::clamp(((px - sx) * dx + (py - sy) * dy) / len2, 0.0, 1.0) : 0.0;
        std::array<int, 4> out{};
        for (size_t k = 0; k < 4; ++k) {
            const double ramp = r.c0[k] + (r.c1[k] - r.c0[k]) * t;
            const double v = ramp * (1 - r.opacity) + in.at(x, y, static_cast<int>(k)) / 255.0 * r.opacity;
            out[k] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        }
        return out;
    });
}

orvik::Color ToColor(const Rgba& c) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
}

void SetRamp(ET::ETEffect& e, const Ramp& r) {
    SetVector(e, "_Position", r.start);
    SetVector(e, "_Position2", r.end);
    SetColor(e, "_Color", ToColor(r.c0));
    SetColor(e, "_ColorTo", ToColor(r.c1));
    SetDouble(e, "_Opacity", r.opacity);
}

// A 24x16 picture (non-square, so a ramp that ignored the aspect would tilt) with varied colour
// and alpha.
Image WideFixture() {
    return MakeImage(24, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 10, 250 - y * 15, (x * 7 + y * 11) % 256, 120 + y * 8};
    });
}

TEST(GradientRamp, PixelsFollowTheLinearRamp) {
    const Ramp ramps[] = {
        {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, 0},             // the defaults
        {{0.2f, 0.5f, 0, 0}, {0.8f, 0.5f, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}, 0},   // horizontal
        {{0.5f, 0.1f, 0, 0}, {0.5f, 0.9f, 0, 0}, {0.2, 0.9, 0.1, 1}, {1, 1, 0, 0.5}, 0.25},
        {{0.9f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.7f, 0, 0}, {1, 1, 1, 1}, {0, 0.5, 0, 0.8}, 0.6},  // diagonal
        {{0.3f, 0.3f, 0, 0}, {0.7f, 0.6f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}, 1},   // the input alone
        {{0.4f, 0.4f, 0, 0}, {0.4f, 0.4f, 0, 0}, {0.6, 0.2, 0.4, 1}, {0, 1, 0, 1}, 0},  // one point: start colour
    };
    const Image in = WideFixture();
    for (const Ramp& r : ramps) {
        SCOPED_TRACE(std::to_string(r.start.x) + "," + std::to_string(r.start.y) + " -> " + std::to_string(r.end.x) +
                     "," + std::to_string(r.end.y) + " opacity " + std::to_string(r.opacity));
        auto e = MakeLoaded("3_6_0");
        SetRamp(*e, r);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), RampReference(in, r)), 1);
    }
}

// Between its points the ramp only climbs (here every channel rises from start to end), the
// pixels at the points carry the two colours, and beyond them the colours stay.
TEST(GradientRamp, MonotonicBetweenItsPointsWithTheirColoursThere) {
    struct Case {
        int w, h;
        int x0, y0, x1, y1;  // the pixels (rows from the top) whose centres are the points
    };
    const Case cases[] = {{40, 8, 4, 3, 35, 3}, {12, 30, 5, 2, 5, 27}, {32, 32, 3, 4, 28, 29}};
    const Rgba c0{0.1, 0.2, 0.0, 1}, c1{0.9, 1.0, 0.6, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeLoaded("3_6_0");
        const Ramp r{{static_cast<float>((c.x0 + 0.5) / c.w), static_cast<float>((c.y0 + 0.5) / c.h), 0, 0},
                     {static_cast<float>((c.x1 + 0.5) / c.w), static_cast<float>((c.y1 + 0.5) / c.h), 0, 0},
                     c0,
                     c1,
                     0};
        SetRamp(*e, r);
        const Image got = RenderRoot(*e, Flat(c.w, c.h, {30, 60, 90, 255}));
        // The pixel at row-from-top y is image row h - 1 - y (rows are stored bottom-up).
        const auto px = [&](int x, int yTop, int k) { return static_cast<int>(got.at(x, c.h - 1 - yTop, k)); };
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const int ki = static_cast<int>(k);
            EXPECT_NEAR(px(c.x0, c.y0, ki), c0[k] * 255, 2);
            EXPECT_NEAR(px(c.x1, c.y1, ki), c1[k] * 255, 2);
            // Walk the pixels on the segment between the points, in steps of one pixel.
            const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
            int previous = px(c.x0, c.y0, ki);
            for (int i = 1; i <= steps; ++i) {
                const int x = c.x0 + (c.x1 - c.x0) * i / steps, y = c.y0 + (c.y1 - c.y0) * i / steps;
                EXPECT_GE(px(x, y, ki), previous) << "step " << i;
                previous = px(x, y, ki);
            }
            EXPECT_GT(previous, px(c.x0, c.y0, ki) + 100);
        }
        // Beyond the points: the corners before the start and after the end hold the two colours.
        EXPECT_NEAR(px(0, 0, 0), c0[0] * 255, 1);
        EXPECT_NEAR(px(c.w - 1, c.h - 1, 0), c1[0] * 255, 1);
    }
}

// ---- the enlarged canvas ----------------------------------------------------------------------

std::shared_ptr<Modrel::MdExpandSizeEntity> Enlarged(orvik::Vector2Int ori, orvik::Vector2Int expanded) {
    auto r = std::make_shared<Modrel::MdExpandSizeEntity>();
    r->oriRenderSize = r->renderSize = r->privExpandedSize = ori;
    r->expandedSize = expanded;
    return r;
}

// Drawn once with the record (when given) at w x h; the one draw made.
orvik::gpu::RecordedDraw DrawOnce(ET::ETEffect& e, int w, int h,
                                  const std::shared_ptr<Modrel::MdExpandSizeEntity>& record = nullptr) {
    if (record) e.ExpandSize(record);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, Flat(8, 8, {10, 20, 30, 255}), w, h);
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1u) return {};
    EXPECT_EQ(rec[0].shader, "ETEffect_3_6_0_aeGradientRamp");
    return rec[0];
}

void ExpectPoint(const orvik::Vector4& got, const orvik::Vector4& want, double tolerance = 1e-6) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
    EXPECT_NEAR(got.w, want.w, tolerance);
}

// 0.5 - (0.5 - p) / (expanded / original) per axis; the last two components stay.
TEST(GradientRamp, PointsMoveIntoAnEnlargedCanvas) {
    struct Case {
        const char* name;
        orvik::Vector2Int ori, expanded;
        orvik::Vector4 start, end, sentStart, sentEnd;
    };
    const Case cases[] = {
        {"twice both ways", {40, 20}, {80, 40}, {0, 0, 0.3f, 0.7f}, {1, 1, 1, 1}, {0.25f, 0.25f, 0.3f, 0.7f},
         {0.75f, 0.75f, 1, 1}},
        {"twice both ways, inner points", {40, 20}, {80, 40}, {0.2f, 0.6f, 0, 0}, {0.5f, 0.9f, 0, 0},
         {0.35f, 0.55f, 0, 0}, {0.5f, 0.7f, 0, 0}},
        {"wider only", {40, 20}, {60, 20}, {0.2f, 0.6f, 0, 0}, {1, 0, 0, 0}, {0.3f, 0.6f, 0, 0},
         {0.8333333f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_6_0");
        SetVector(*e, "_Position", c.start);
        SetVector(*e, "_Position2", c.end);
        const auto draw = DrawOnce(*e, c.expanded.x, c.expanded.y, Enlarged(c.ori, c.expanded));
        ExpectPoint(draw.Vector("_Position"), c.sentStart);
        ExpectPoint(draw.Vector("_Position2"), c.sentEnd);
        EXPECT_FLOAT_EQ(draw.Float("_RatioWtoH"), static_cast<float>(double(c.expanded.x) / c.expanded.y));
    }
    // Without a record the points are drawn as given, and the aspect is the output's.
    auto e = MakeLoaded("3_6_0");
    SetVector(*e, "_Position", {0, 0, 0.3f, 0.7f});
    SetVector(*e, "_Position2", {1, 1, 1, 1});
    const auto draw = DrawOnce(*e, 30, 12);
    ExpectPoint(draw.Vector("_Position"), {0, 0, 0.3f, 0.7f}, 0);
    ExpectPoint(draw.Vector("_Position2"), {1, 1, 1, 1}, 0);
    EXPECT_FLOAT_EQ(draw.Float("_RatioWtoH"), 2.5f);
}

// A child 3_6_0 maps what its parent handed it with the root's record: 3_6_1's sliders (0, 0) and
// (1, 1) arrive at (0.25, 0.25) and (0.75, 0.75) on a canvas twice as large.
TEST(GradientRamp, ChildMapsItsParentsPointsWithTheRootsRecord) {
    auto e = MakeLoaded("3_6_1");
    SetDouble(*e, "_PositionX", 0);
    SetDouble(*e, "_PositionY", 0);
    SetDouble(*e, "_AnchorX", 1);
    SetDouble(*e, "_AnchorY", 1);
    const auto record = Enlarged({16, 16}, {32, 32});
    const auto draw = DrawOnce(*e, 32, 32, record);
    ExpectPoint(draw.Vector("_Position"), {0.25f, 0.25f, 0, 0});
    ExpectPoint(draw.Vector("_Position2"), {0.75f, 0.75f, 0, 0});
}

// ---- the adapters -------------------------------------------------------------------------------

// 3_6_1: the four sliders become the child's points; colours, opacity and input reach the child,
// and the sliders stay out of the child's material.
TEST(GradientRamp, SplitSlidersBecomeTheChildsPoints) {
    auto e = MakeLoadedAs<ET::ETEffect_3_6_1_aeGradientRamp>("3_6_1");
    SetDouble(*e, "_PositionX", 0.1);
    SetDouble(*e, "_PositionY", 0.8);
    SetDouble(*e, "_AnchorX", 0.7);
    SetDouble(*e, "_AnchorY", 0.3);
    SetColor(*e, "_Color", {0.2f, 0.4f, 0.6f, 1});
    SetColor(*e, "_ColorTo", {1, 0.5f, 0, 0.5f});
    SetDouble(*e, "_Opacity", 0.375);
    const auto draw = DrawOnce(*e, 20, 10);
    ExpectPoint(draw.Vector("_Position"), {0.1f, 0.8f, 0, 0}, 0);
    ExpectPoint(draw.Vector("_Position2"), {0.7f, 0.3f, 0, 0}, 0);
    ExpectPoint(draw.Vector("_Color"), {0.2f, 0.4f, 0.6f, 1}, 0);
    ExpectPoint(draw.Vector("_ColorTo"), {1, 0.5f, 0, 0.5f}, 0);
    EXPECT_EQ(draw.Float("_Opacity"), 0.375f);
    EXPECT_EQ(e->GetMatFloat(F::P_PositionX), 0.1f);
    EXPECT_EQ(e->GetMatFloat(F::P_AnchorY), 0.3f);
    // The child is the one under "3_6_0", made with the adapter; the sliders never reached it.
    ASSERT_TRUE(e->OwnEffect());
    EXPECT_EQ(e->OwnEffect(), e->GetCacheEffect("3_6_0"));
    for (const int id : {int(F::P_PositionX), int(F::P_PositionY), int(F::P_AnchorX), int(F::P_AnchorY)})
        EXPECT_FALSE(e->OwnEffect()->GetMaterial()->HasProperty(id)) << id;
    EXPECT_EQ(e->NeedRetain(), e->OwnEffect()->NeedRetain());
    // Integer values go to the child as well, for 3_6_1 and 3_6_2 alike.
    for (const char* key : {"3_6_1", "3_6_2"}) {
        SCOPED_TRACE(key);
        auto adapter = MakeLoaded(key);
        adapter->SetupIntegerValue(F::S_Mode, F::P_Mode, 7);
        const auto child = adapter->GetCacheEffect("3_6_0");
        ASSERT_TRUE(child);
        EXPECT_EQ(child->GetMatInteger(F::P_Mode), 7);
        EXPECT_FALSE(adapter->GetMaterial()->HasProperty(F::P_Mode));
    }
}

// 3_6_2: y divided by the aspect, scaled and turned about the middle of the points, moved by
// (_X1, _Y1), y multiplied back by the aspect. At neutral values the sliders pass unchanged.
TEST(GradientRamp, ScaledSplitSlidersTurnAboutTheirMiddle) {
    struct Case {
        const char* name;
        double px, py, ax, ay, scale, degree, x1, y1;
        int w, h;
        orvik::Vector4 sentStart, sentEnd;
    };
    // 40x20, a = 2. (0.25, 0.5) and (0.75, 0.5): y / a = 0.25, middle (0.5, 0.25), offsets
    // (-0.25, 0) and (0.25, 0). A quarter turn gives (0, -0.25) and (0, 0.25); doubled (0, -0.5)
    // and (0, 0.5); then x + 0.5, y: 2 (0.25 -+ 0.5) -> -0.5 and 1.5.
    // With _X1 0.1, _Y1 -0.05 after a half turn at scale 1: (0.25, 0) + (0.1, -0.05) -> x 0.85,
    // y 2 (0.25 - 0.05) = 0.4 for the start, x 0.35 for the end.
    const Case cases[] = {
        {"neutral", 0.25, 0.5, 0.75, 0.5, 1, 0, 0, 0, 40, 20, {0.25f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}},
        {"neutral, any sliders", 0.1, 0.9, 0.6, 0.2, 1, 0, 0, 0, 30, 40, {0.1f, 0.9f, 0, 0}, {0.6f, 0.2f, 0, 0}},
        {"quarter turn doubled", 0.25, 0.5, 0.75, 0.5, 2, 90, 0, 0, 40, 20, {0.5f, -0.5f, 0, 0}, {0.5f, 1.5f, 0, 0}},
        {"half turn moved", 0.25, 0.5, 0.75, 0.5, 1, 180, 0.1, -0.05, 40, 20, {0.85f, 0.4f, 0, 0},
         {0.35f, 0.4f, 0, 0}},
        {"scale zero", 0.2, 0.2, 0.6, 0.8, 0, 30, 0, 0, 20, 20, {0.4f, 0.5f, 0, 0}, {0.4f, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_6_2");
        SetDouble(*e, "_PositionX", c.px);
        SetDouble(*e, "_PositionY", c.py);
        SetDouble(*e, "_AnchorX", c.ax);
        SetDouble(*e, "_AnchorY", c.ay);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Degree", c.degree);
        SetDouble(*e, "_X1", c.x1);
        SetDouble(*e, "_Y1", c.y1);
        SetDouble(*e, "_Opacity", 0.5);
        const auto draw = DrawOnce(*e, c.w, c.h);
        ExpectPoint(draw.Vector("_Position"), c.sentStart, 1e-6);
        ExpectPoint(draw.Vector("_Position2"), c.sentEnd, 1e-6);
        // The four sliders and the opacity went to the child; the scale, rotation and offset did not.
        const auto child = e->GetCacheEffect("3_6_0");
        ASSERT_TRUE(child);
        EXPECT_EQ(child->GetMatFloat(F::P_PositionX), static_cast<float>(c.px));
        EXPECT_EQ(child->GetMatFloat(F::P_AnchorY), static_cast<float>(c.ay));
        EXPECT_EQ(draw.Float("_Opacity"), 0.5f);
        for (const int id : {int(F::P_Scale), int(F::P_Degree), int(F::P_X1), int(F::P_Y1)})
            EXPECT_FALSE(child->GetMaterial()->HasProperty(id)) << id;
    }
}

// Hand rotation about the centre of a w x h output in pixels: q = ((p - 0.5) (w, h)) s, turned
// by deg, plus the offset in pixels, back to fractions.
orvik::Vector4 TurnedInPixels(orvik::Vector4 p, double s, double deg, orvik::Vector4 o, int w, int h) {
    const double qx = (p.x - 0.5) * w * s, qy = (p.y - 0.5) * h * s, r = deg * kPi / 180;
    const double fx = qx * std::cos(r) - qy * std::sin(r), fy = qx * std::sin(r) + qy * std::cos(r);
    return {static_cast<float>((fx + o.x * w) / w + 0.5), static_cast<float>((fy + o.y * h) / h + 0.5), 0, 0};
}

// 3_6_3 and 3_6_5 behave alike: the points scaled and turned about the centre of the output in
// pixels (so the aspect stays), moved by _Offset; a whole number of half turns turns 0.001
// degree more.
TEST(GradientRamp, TurnVersionsTurnAboutTheCentreInPixels) {
    struct Case {
        const char* name;
        orvik::Vector4 p, p2;
        double scale, degree;
        orvik::Vector4 offset;
        double turnedBy;  // the rotation the child's points show
    };
    const Case cases[] = {
        {"zero turns by 0.001", {0.25f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}, 1, 0, {0, 0, 0, 0}, 0.001},
        {"zero, other points", {0.1f, 0.2f, 0.5f, 0.5f}, {0.9f, 0.7f, 0, 0}, 1, 0, {0, 0, 0, 0}, 0.001},
        {"half turn", {0.25f, 0.3f, 0, 0}, {0.75f, 0.5f, 0, 0}, 1, -180, {0, 0, 0, 0}, -179.999},
        {"quarter turn", {0.25f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}, 1, 90, {0, 0, 0, 0}, 90},
        {"scaled, turned and moved", {0.2f, 0.4f, 0, 0}, {0.9f, 0.6f, 0, 0}, 1.5, 30, {0.1f, -0.2f, 0, 0}, 30},
        {"scale zero: the centre plus the offset", {0.2f, 0.4f, 0, 0}, {0.9f, 0.6f, 0, 0}, 0, 45, {0.1f, 0.05f, 0, 0},
         45},
    };
    const int w = 40, h = 20;
    for (const char* key : {"3_6_3", "3_6_5"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            auto e = MakeLoaded(key);
            SetVector(*e, "_Position", c.p);
            SetVector(*e, "_Position2", c.p2);
            SetDouble(*e, "_Scale", c.scale);
            SetDouble(*e, "_Degree", c.degree);
            SetVector(*e, "_Offset", c.offset);
            SetColor(*e, "_Color", {0.1f, 0.2f, 0.3f, 0.4f});
            SetColor(*e, "_ColorTo", {0.9f, 0.8f, 0.7f, 0.6f});
            SetDouble(*e, "_Opacity", 0.25);
            const auto draw = DrawOnce(*e, w, h);
            ExpectPoint(draw.Vector("_Position"), TurnedInPixels(c.p, c.scale, c.turnedBy, c.offset, w, h), 2e-6);
            ExpectPoint(draw.Vector("_Position2"), TurnedInPixels(c.p2, c.scale, c.turnedBy, c.offset, w, h), 2e-6);
            ExpectPoint(draw.Vector("_Color"), {0.1f, 0.2f, 0.3f, 0.4f}, 0);
            ExpectPoint(draw.Vector("_ColorTo"), {0.9f, 0.8f, 0.7f, 0.6f}, 0);
            EXPECT_EQ(draw.Float("_Opacity"), 0.25f);
        }
    }
}

// At _Degree 0 the points are not handed on exactly: 0.001 degree about the centre moves the
// start (0.25, 0.5) of a 40x20 output, 10 px left of the centre, by 10 px * sin(0.001 deg) =
// 1.745e-4 px = 8.7266e-6 of the height towards the top; a quarter turn puts it 10 px (half the
// height) above the centre, on the top edge.
TEST(GradientRamp, TurnVersionAtZeroDegreesIsNotExactlyTheGivenPoints) {
    auto e = MakeLoaded("3_6_3");
    SetVector(*e, "_Position", {0.25f, 0.5f, 0, 0});
    SetVector(*e, "_Position2", {0.75f, 0.5f, 0, 0});
    auto draw = DrawOnce(*e, 40, 20);
    EXPECT_NE(draw.Vector("_Position").y, 0.5f);
    EXPECT_NEAR(draw.Vector("_Position").y, 0.5 - 8.7266e-6, 1e-7);
    EXPECT_NEAR(draw.Vector("_Position2").y, 0.5 + 8.7266e-6, 1e-7);

    SetVector(*e, "_Position", {0.25f, 0.5f, 0, 0});
    SetVector(*e, "_Position2", {0.75f, 0.5f, 0, 0});
    SetDouble(*e, "_Degree", 90);
    draw = DrawOnce(*e, 40, 20);
    ExpectPoint(draw.Vector("_Position"), {0.5f, 0.0f, 0, 0}, 1e-6);
    ExpectPoint(draw.Vector("_Position2"), {0.5f, 1.0f, 0, 0}, 1e-6);
}

// The typed setup of 3_6_3 and 3_6_5 (what the long shadows call) keeps the values on the effect
// itself; a draw of pass 0 then hands them to the child like parameters do.
TEST(GradientRamp, TurnVersionsTypedSetupKeepsTheValuesOnTheEffect) {
    const Image in = WideFixture();
    for (const char* key : {"3_6_3", "3_6_5"}) {
        SCOPED_TRACE(key);
        auto e = std::dynamic_pointer_cast<ET::ETGradientRampTurnEffect>(MakeLoaded(key));
        ASSERT_TRUE(e);
        e->SetupParams(MakeTexture(in), {0.2f, 0.3f, 0, 0}, {1, 0, 0, 1}, {0.8f, 0.6f, 0, 0}, {0, 0, 1, 0.5f}, 0.2, 2,
                       90, {0.05f, 0.1f, 0, 0});
        EXPECT_EQ(e->GetMatVector(F::P_Position).x, 0.2f);
        EXPECT_EQ(e->GetMatColor(F::P_ColorTo).b, 1.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_Scale), 2.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_Degree), 90.0f);
        EXPECT_EQ(e->GetMatVector(F::P_Offset).y, 0.1f);
        // The child is made at the first draw; the values wait on the effect.
        EXPECT_EQ(e->GetCacheEffect("3_6_0"), nullptr);

        auto out = MakeTarget(in.w, in.h);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        const Ramp expected{TurnedInPixels({0.2f, 0.3f, 0, 0}, 2, 90, {0.05f, 0.1f, 0, 0}, in.w, in.h),
                            TurnedInPixels({0.8f, 0.6f, 0, 0}, 2, 90, {0.05f, 0.1f, 0, 0}, in.w, in.h),
                            {1, 0, 0, 1},
                            {0, 0, 1, 0.5},
                            0.2};
        EXPECT_LE(MaxDifference(ReadBack(*out), RampReference(in, expected)), 1);
    }
}

// 3_6_4: the points a quarter turn further about their middle (y in picture heights), then
// scaled and moved by _Offset. The defaults on a 32x16 output (a = 2) run from (0.5, 0.5 - 0.25 a)
// to (0.5, 0.5 + 0.25 a): from the top edge down to the bottom edge.
TEST(GradientRamp, QuarterTurnVersionRunsDownByDefault) {
    struct Case {
        const char* name;
        int w, h;
        double scale, degree;
        orvik::Vector4 offset, sentStart, sentEnd;
    };
    // 32x16 defaults: y / a = 0.25, middle (0.5, 0.25), offsets (-0.25, 0), (0.25, 0).
    //   quarter turn: (0, -0.25), (0, 0.25) -> y 2 (0.25 -+ 0.25) = 0, 1.
    //   _Degree 90 (a half turn in all): (0.25, 0), (-0.25, 0); scale 0.5: (0.125, 0), (-0.125, 0);
    //   offset (0.1, 0.05): x 0.5 + 0.125 + 0.1 = 0.725 and 0.475, y 2 (0.25 + 0.05) = 0.6.
    // 10x20 defaults (a = 0.5): y / a = 1, quarter turn -> y 0.5 (1 -+ 0.25) = 0.375, 0.625.
    const Case cases[] = {
        {"defaults", 32, 16, 1, 0, {0, 0, 0, 0}, {0.5f, 0.0f, 0, 0}, {0.5f, 1.0f, 0, 0}},
        {"defaults, tall", 10, 20, 1, 0, {0, 0, 0, 0}, {0.5f, 0.375f, 0, 0}, {0.5f, 0.625f, 0, 0}},
        {"turned, scaled, moved", 32, 16, 0.5, 90, {0.1f, 0.05f, 0, 0}, {0.725f, 0.6f, 0, 0}, {0.475f, 0.6f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_6_4");
        SetVector(*e, "_Position", {0.25f, 0.5f, 0, 0});
        SetVector(*e, "_Position2", {0.75f, 0.5f, 0, 0});
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Degree", c.degree);
        SetVector(*e, "_Offset", c.offset);
        // Drawn twice: the host sets the points again before each draw, so both draws agree.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const auto draw = DrawOnce(*e, c.w, c.h);
            ExpectPoint(draw.Vector("_Position"), c.sentStart, 1e-6);
            ExpectPoint(draw.Vector("_Position2"), c.sentEnd, 1e-6);
            const auto child = e->GetCacheEffect("3_6_0");
            ASSERT_TRUE(child);
            for (const int id : {int(F::P_Offset), int(F::P_Scale), int(F::P_Degree)})
                EXPECT_FALSE(child->GetMaterial()->HasProperty(id)) << id;
        }
    }
}

// The default 3_6_4 ramp is drawn from transparent black at the top to white at the bottom.
TEST(GradientRamp, QuarterTurnVersionDefaultsAreBlackAboveWhiteBelow) {
    auto e = MakeLoaded("3_6_4");
    SetVector(*e, "_Position", {0.25f, 0.5f, 0, 0});
    SetVector(*e, "_Position2", {0.75f, 0.5f, 0, 0});
    SetColor(*e, "_Color", {0, 0, 0, 0});
    SetColor(*e, "_ColorTo", {1, 1, 1, 1});
    SetDouble(*e, "_Scale", 1);
    SetDouble(*e, "_Degree", 0);
    const Image in = Flat(32, 16, {200, 100, 50, 255});
    const Ramp expected{{0.5f, 0, 0, 0}, {0.5f, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, 0};
    const Image got = RenderRoot(*e, in);
    EXPECT_LE(MaxDifference(got, RampReference(in, expected)), 1);
    // The stored rows are bottom-up: row 0 is the bottom of the picture.
    EXPECT_GT(got.at(16, 0, 0), 240);
    EXPECT_LT(got.at(16, 15, 3), 15);
}

// Every key renders by key on a small fixture to the ramp its points describe.
TEST(GradientRamp, EveryKeyRendersItsRamp) {
    struct Case {
        const char* key;
        orvik::Vector4 start, end;  // the ramp that the settings below describe
    };
    // 24x16 (a = 1.5). 3_6_2 and 3_6_3/3_6_5 at a quarter turn about their middle / the centre,
    // 3_6_4 at _Degree -90, which undoes its quarter turn.
    // 3_6_2: (0.2, 0.3), (0.6, 0.5); y / a: 0.2, 0.33333; middle (0.4, 0.26667); offsets (-0.2,
    // -0.06667), (0.2, 0.06667) -> turned (0.06667, -0.2), (-0.06667, 0.2) -> x 0.46667, 0.33333,
    // y 1.5 (0.26667 -+ 0.2) = 0.1, 0.7.
    // 3_6_3: pixels (-7.2, -3.2), (2.4, 0) -> turned (3.2, -7.2), (0, 2.4) -> (0.63333, 0.05),
    // (0.5, 0.65).
    const Case cases[] = {
        {"3_6_0", {0.2f, 0.3f, 0, 0}, {0.6f, 0.5f, 0, 0}},
        {"3_6_1", {0.2f, 0.3f, 0, 0}, {0.6f, 0.5f, 0, 0}},
        {"3_6_2", {0.4666667f, 0.1f, 0, 0}, {0.3333333f, 0.7f, 0, 0}},
        {"3_6_3", {0.6333333f, 0.05f, 0, 0}, {0.5f, 0.65f, 0, 0}},
        {"3_6_4", {0.2f, 0.3f, 0, 0}, {0.6f, 0.5f, 0, 0}},
        {"3_6_5", {0.6333333f, 0.05f, 0, 0}, {0.5f, 0.65f, 0, 0}},
    };
    const Image in = WideFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        const std::string k = c.key;
        if (k == "3_6_1" || k == "3_6_2") {
            SetDouble(*e, "_PositionX", 0.2);
            SetDouble(*e, "_PositionY", 0.3);
            SetDouble(*e, "_AnchorX", 0.6);
            SetDouble(*e, "_AnchorY", 0.5);
        } else {
            SetVector(*e, "_Position", {0.2f, 0.3f, 0, 0});
            SetVector(*e, "_Position2", {0.6f, 0.5f, 0, 0});
        }
        if (k == "3_6_2" || k == "3_6_3" || k == "3_6_5") SetDouble(*e, "_Degree", 90);
        if (k == "3_6_4") SetDouble(*e, "_Degree", -90);
        if (k != "3_6_0" && k != "3_6_1") SetDouble(*e, "_Scale", 1);
        SetColor(*e, "_Color", {0.9f, 0.1f, 0.2f, 1});
        SetColor(*e, "_ColorTo", {0.1f, 0.8f, 1, 0.7f});
        SetDouble(*e, "_Opacity", 0.3);
        const Ramp expected{c.start, c.end, {0.9, 0.1, 0.2, 1}, {0.1, 0.8, 1, 0.7}, 0.3};
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), RampReference(in, expected)), 1);
    }
}

}  // namespace
}  // namespace ae_gradient_ramp_test
