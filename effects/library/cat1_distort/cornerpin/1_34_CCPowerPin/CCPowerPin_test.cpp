// Corner pin 1_34_0 … 1_34_3: schemas, the coincidence nudge and the angle fix against hand-worked
// cases, Expand, the "_Amount" check, the homography against a CPU square-to-quad mapping (the
// material's matrix, the picture inside the quad and the quad's corners measured on its
// anti-aliased edges), the degenerate quad (pass 2 in versions 1 to 3, the render failure in
// version 0, also as the host layer sees it), and the layer-kind paths of versions 2 and 3.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETEffect_1_34_0_CCPowerPin.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"
#include "support/PackageLayerTestSupport.h"
#include "support/PoolTextures.h"
#include "support/TaskAwait.h"

namespace cornerpin_test {
namespace {

using namespace efftest;
using distorttest::Bilinear;
using distorttest::SetVector;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Pin = ET::ETCCPowerPinEffect;
using V2 = orvik::Vector2;

const std::string kAssert = "⚠️Orvik Assert⚠️ ";
const char* const kKeys[] = {"1_34_0", "1_34_1", "1_34_2", "1_34_3"};
const char* const kGuardedKeys[] = {"1_34_1", "1_34_2", "1_34_3"};

// ---- a small CPU homography, independent of the effect ---------------------------------------------

struct H3 {
    double m[3][3];
};

// The projective map of the unit square onto the quad q0 … q3, the images of (0, 0), (1, 0), (1, 1)
// and (0, 1), in closed form.
H3 SquareToQuad(const std::array<std::array<double, 2>, 4>& q) {
    const double x0 = q[0][0], y0 = q[0][1], x1 = q[1][0], y1 = q[1][1];
    const double x2 = q[2][0], y2 = q[2][1], x3 = q[3][0], y3 = q[3][1];
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    const double g = (sx * dy2 - dx2 * sy) / den;
    const double h = (dx1 * sy - sx * dy1) / den;
    return H3{{{x1 - x0 + g * x1, x3 - x0 + h * x3, x0}, {y1 - y0 + g * y1, y3 - y0 + h * y3, y0}, {g, h, 1}}};
}

H3 Inverse(const H3& a) {
    const auto& m = a.m;
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1], c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                 c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    H3 r{};
    r.m[0][0] = c00 / det;
    r.m[1][0] = c01 / det;
    r.m[2][0] = c02 / det;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

std::array<double, 2> Apply(const H3& h, double x, double y) {
    const double w = h.m[2][0] * x + h.m[2][1] * y + h.m[2][2];
    return {(h.m[0][0] * x + h.m[0][1] * y + h.m[0][2]) / w, (h.m[1][0] * x + h.m[1][1] * y + h.m[1][2]) / w};
}

// A point through the material's 4 x 4 form of a homography: (x, y, 1, 1), divided by the third component.
V2 ApplyMaterial(const orvik::Matrix4x4& m, V2 p) {
    const orvik::Vector4 q = m * orvik::Vector4(p.x, p.y, 1, 1);
    return {q.x / q.z, q.y / q.z};
}

// ---- frames and effects --------------------------------------------------------------------------

ET::ETEffect_Ability_FPS_Struct Frame(ET::ETClipType kind = ET::ETClipType::ResourceLayer, bool markers = false,
                                      orvik::Vector2Int preview = {400, 200}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = preview;
    ctx.LayerType = kind;
    ctx.ShowUIDots = markers;
    return ctx;
}

// A text layer whose clip rectangle spans x -50 … 50 and y -25 … 25 of a 200 x 100 render: in
// fractions (0.25 … 0.75) on both axes.
ET::ETEffect_Ability_FPS_Struct TextLayer() {
    ET::ETEffect_Ability_FPS_Struct ctx = Frame(ET::ETClipType::TextLayer);
    ctx.SPTR.renderSize = ET::ETSizeEntity(200, 100);
    ctx.SPTR.rectangleUiPoint.top_left = {-50, 25};
    ctx.SPTR.rectangleUiPoint.top_right = {50, 25};
    ctx.SPTR.rectangleUiPoint.bottom_right = {50, -25};
    ctx.SPTR.rectangleUiPoint.bottom_left = {-50, -25};
    return ctx;
}

using Corners = std::array<V2, 4>;  // leftTop, rightTop, rightBottom, leftBottom (y down)
const Corners kDefaultCorners = {V2{0, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}};
// 1/1000 along a diagonal, per axis.
const float kDiagonal = 0.001f / std::sqrt(2.0f);

void SetCorners(ET::ETEffect& e, const Corners& c) {
    const char* keys[] = {"_LeftTop", "_RightTop", "_RightBottom", "_LeftBottom"};
    for (size_t i = 0; i < 4; ++i) SetVector(e, keys[i], {c[i].x, c[i].y, 0, 0});
}

std::shared_ptr<ET::ETEffect> PinWith(const char* key, const Corners& c,
                                      const ET::ETEffect_Ability_FPS_Struct& ctx = Frame()) {
    auto e = MakeLoaded(key);
    SetCorners(*e, c);
    e->SetFPSParameter(ctx);
    return e;
}

// The CPU homography of the pin on the layer itself (no canvas record), solve space (y up): the unit
// square's corners onto the flipped corners, leftBottom the image of (0, 0).
H3 ExpectedPin(const Corners& c) {
    auto f = [&c](size_t i) { return std::array<double, 2>{c[i].x, 1.0 - c[i].y}; };
    return SquareToQuad({f(3), f(2), f(1), f(0)});
}

void ExpectMatrixIs(const orvik::Matrix4x4& got, const H3& want, double tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(got(r, col), want.m[r][col], tolerance) << "row " << r << " column " << col;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got(i, 3), 0.0f);
        EXPECT_EQ(got(3, i), 0.0f);
    }
    EXPECT_EQ(got(3, 3), 1.0f);
}

void ExpectIdentity(const orvik::Matrix4x4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, 1e-6f) << r << "," << c;
}

template <class Fn>
std::string ThrownText(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

void ExpectNear(V2 got, V2 want, float tolerance = 1e-6f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// ---- schema --------------------------------------------------------------------------------------

KeySpec Spec(const char* key, std::string (*description)(), const char* text, int version) {
    return KeySpec{key,
                   description,
                   text,
                   version,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_LeftTop", ETParamType::Vector4, "(0, 0, 0, 0)", "1-左上点", Style::Position},
                    {"_RightTop", ETParamType::Vector4, "(1, 0, 0, 0)", "2-右上点", Style::Position},
                    {"_RightBottom", ETParamType::Vector4, "(1, 1, 0, 0)", "3-右下点", Style::Position},
                    {"_LeftBottom", ETParamType::Vector4, "(0, 1, 0, 0)", "4-左下点", Style::Position},
                    DoubleSlider("_Amount", "2", "抗锯齿像素", 0, 10)}};
}

class CornerPinSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CornerPinSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(GetParam());
    // Every corner is a position of its own x (index 0) and y (index 1).
    auto e = MakeLoaded(GetParam().key);
    for (size_t i = 1; i <= 4; ++i) {
        const auto& style = e->OrgParameters()[i]->paramStyle;
        ASSERT_TRUE(style);
        EXPECT_EQ(style->position_X_index, 0);
        EXPECT_EQ(style->position_Y_index, 1);
    }
}
INSTANTIATE_TEST_SUITE_P(
    CornerPin, CornerPinSchema,
    ::testing::Values(Spec("1_34_0", &ET::ETEffect_1_34_0_CCPowerPin::GetEffectDescription,
                           "<1_34_0>[AE][CC Power Pin 边角定位]", 20230208),
                      Spec("1_34_1", &ET::ETEffect_1_34_1_CCPowerPin::GetEffectDescription,
                           "<1_34_1>[AE][CC Power Pin 边角定位][处理4点共线]", 20230906),
                      Spec("1_34_2", &ET::ETEffect_1_34_2_CCPowerPin::GetEffectDescription,
                           "<1_34_2>[AE][CC Power Pin 边角定位][处理新引擎锚点错乱]", 20231008),
                      Spec("1_34_3", &ET::ETEffect_1_34_3_CCPowerPin::GetEffectDescription,
                           "<1_34_3>[AE][CC Power Pin 边角定位][处理新引擎锚点错乱]", 20240228)),
    KeySpecName);

// ---- the geometric routines -------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    Corners in, out;
};

TEST(CornerPin, CheckNudgesTheFirstCoincidingCornerOnly) {
    const CheckCase cases[] = {
        {"apart", {V2{0, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}, {V2{0, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}},
        // leftTop on rightBottom, rightTop on leftBottom: only leftTop moves.
        {"two pairs", {V2{0.5f, 0.5f}, V2{0.2f, 0.8f}, V2{0.5f, 0.5f}, V2{0.2f, 0.8f}},
         {V2{0.5001f, 0.5f}, V2{0.2f, 0.8f}, V2{0.5f, 0.5f}, V2{0.2f, 0.8f}}},
        {"leftTop on rightTop", {V2{1, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}, {V2{1.0001f, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}},
        {"rightTop on leftBottom", {V2{0, 0}, V2{0, 1}, V2{1, 1}, V2{0, 1}},
         {V2{0, 0}, V2{0.0002f, 1}, V2{1, 1}, V2{0, 1}}},
        {"rightBottom on leftBottom", {V2{0, 0}, V2{1, 0}, V2{0, 1}, V2{0, 1}},
         {V2{0, 0}, V2{1, 0}, V2{0.0003f, 1}, V2{0, 1}}},
        // 1e-6 apart (squared 1e-12): coinciding; 2e-5 apart (squared 4e-10): not.
        {"nearly on", {V2{0.3f, 0.3f}, V2{0.300001f, 0.3f}, V2{1, 1}, V2{0, 1}},
         {V2{0.3001f, 0.3f}, V2{0.300001f, 0.3f}, V2{1, 1}, V2{0, 1}}},
        {"just apart", {V2{0.3f, 0.3f}, V2{0.30002f, 0.3f}, V2{1, 1}, V2{0, 1}},
         {V2{0.3f, 0.3f}, V2{0.30002f, 0.3f}, V2{1, 1}, V2{0, 1}}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Corners got = Pin::Check(c.in[0], c.in[1], c.in[2], c.in[3]);
        for (size_t i = 0; i < 4; ++i) ExpectNear(got[i], c.out[i], 1e-7f);
    }
}

struct AngleCase {
    const char* name;
    Corners in, out;
};

TEST(CornerPin, CheckAngleMovesReflexVerticesAcrossTheirDiagonal) {
    const AngleCase cases[] = {
        {"rectangle", kDefaultCorners, kDefaultCorners},
        // rightBottom pushed in to (0.3, 0.3): the foot of its perpendicular on the diagonal from
        // rightTop to leftBottom is (0.5, 0.5), plus 1/1000 onward.
        {"concave", {V2{0, 0}, V2{1, 0}, V2{0.3f, 0.3f}, V2{0, 1}}, {V2{0, 0}, V2{1, 0}, V2{0.5f + kDiagonal, 0.5f + kDiagonal}, V2{0, 1}}},
        // The bow tie (0, 0), (1, 0), (0, 1), (1, 1): 315 degrees at rightTop and leftTop; the good
        // vertices rightBottom (0, 1) and leftBottom (1, 1) meet at (0.5, 1), 1/700 apart.
        {"crossed", {V2{0, 0}, V2{1, 0}, V2{0, 1}, V2{1, 1}},
         {V2{0, 0}, V2{1, 0}, V2{0.5f + 1 / 700.0f, 1}, V2{0.5f - 1 / 700.0f, 1}}},
        // rightTop (0.3, 0.5) inside the triangle of the others, its neighbours on x = 0: it moves
        // 1/100 + 1/1000 away from the opposite vertex (1, 0.5).
        {"neighbours share x", {V2{0, 0}, V2{0.3f, 0.5f}, V2{0, 1}, V2{1, 0.5f}},
         {V2{0, 0}, V2{0.289f, 0.5f}, V2{0, 1}, V2{1, 0.5f}}},
        // The same turned a quarter: neighbours on y = 0, the vertex moves down 0.011.
        {"neighbours share y", {V2{0, 0}, V2{0.5f, 0.3f}, V2{1, 0}, V2{0.5f, 1}},
         {V2{0, 0}, V2{0.5f, 0.289f}, V2{1, 0}, V2{0.5f, 1}}},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Corners p = c.in;
        Pin::CheckAngle(p);
        for (size_t i = 0; i < 4; ++i) ExpectNear(p[i], c.out[i], 2e-6f);
    }
}

TEST(CornerPin, AnglesAndTheirNormalisation) {
    // y down: the untouched rectangle has 270 at every vertex, normalised to 90.
    EXPECT_NEAR(Pin::GetAngle({0, 0}, {1, 0}, {1, 1}), 270.0f, 1e-4f);
    EXPECT_NEAR(Pin::GetAngle({1, 1}, {1, 0}, {0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Pin::GetAngle({0, 1}, {0, 0}, {1, 0}), 270.0f, 1e-4f);
    const auto three = Pin::CheckAngles(270, 200, 190, 30);
    EXPECT_FLOAT_EQ(three[0], 90);
    EXPECT_FLOAT_EQ(three[1], 160);
    EXPECT_FLOAT_EQ(three[2], 170);
    EXPECT_FLOAT_EQ(three[3], 330);
    const auto two = Pin::CheckAngles(270, 200, 180, 30);
    EXPECT_FLOAT_EQ(two[0], 270);
    EXPECT_FLOAT_EQ(two[2], 180);
    ExpectNear(Pin::UnitVector({3, -4}), {0.6f, -0.8f});
    ExpectNear(Pin::UnitVector({0, 0}), {0, 0});
    // The foot of (0, 0) on the line through (1, 0) and (0, 1).
    ExpectNear(Pin::VerticalIntersectionOfALineAndAPoint({1, 0}, {0, 1}, {0, 0}, {5, 5}), {0.5f, 0.5f});
}

// ---- Expand ------------------------------------------------------------------------------------------

struct ExpandCase {
    const char* name;
    Corners corners;
    bool markers, showUI;
    orvik::Vector2Int want;
};

TEST(CornerPin, ExpandGrowsTheCanvasUntilTheCornersFit) {
    // expandedSize 540 x 960, preview 1080 x 1920: the markers add max(1920 / 960, 1080 / 540) x 0.04 = 0.08.
    const ExpandCase cases[] = {
        {"inside", {V2{0.1f, 0}, V2{1, 0.2f}, V2{0.9f, 1}, V2{0, 0.8f}}, false, true, {540, 960}},
        {"x = -0.25", {V2{-0.25f, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}, false, true, {810, 1440}},
        {"y = 1.5 beats x = 1.25", {V2{0, 0}, V2{1.25f, 0}, V2{1, 1.5f}, V2{0, 1}}, false, true, {1080, 1920}},
        {"y = -0.125", {V2{0, -0.125f}, V2{1, 0}, V2{1, 1}, V2{0, 1}}, false, true, {675, 1200}},
        {"markers", kDefaultCorners, true, true, {584, 1037}},
        {"markers and x = -0.25", {V2{-0.25f, 0}, V2{1, 0}, V2{1, 1}, V2{0, 1}}, true, true, {854, 1517}},
        {"markers kept off by SetupParams", kDefaultCorners, true, false, {540, 960}},
    };
    Modrel::MdExpandSizeEntity record;
    record.oriRenderSize = record.renderSize = record.privExpandedSize = {500, 900};
    record.expandedSize = {540, 960};
    for (const char* key : kKeys)
        for (const ExpandCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            auto e = MakeLoadedAs<Pin>(key);
            SetCorners(*e, c.corners);
            e->SetFPSParameter(Frame(ET::ETClipType::ResourceLayer, c.markers, {1080, 1920}));
            if (!c.showUI) e->SetupParams(nullptr, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}, false);
            const orvik::Vector2Int got = e->Expand(0, record);
            EXPECT_EQ(got.x, c.want.x);
            EXPECT_EQ(got.y, c.want.y);
        }
}

// ---- "_Amount" -----------------------------------------------------------------------------------------

TEST(CornerPin, NegativeAmountFailsTheAssertionAndIsNotStored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoadedAs<Pin>(key);
        EXPECT_EQ(ThrownText([&] { e->SetupDoubleValue("_Amount", F::P_Amount, nan); }),
                  kAssert + "[外部设置参数错误] _Amount 不能小于0，现在它的值是：NaN");
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Amount), 2.0f);
        e->SetupDoubleValue("_Amount", F::P_Amount, 0.0);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Amount), 0.0f);

        // Through the host's parameter step.
        auto r = PinWith(key, kDefaultCorners);
        SetDouble(*r, "_Amount", -1);
        SetTexture(*r, "_InputTex", MakeTexture(distorttest::Smooth64x48()));
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(ThrownText([&] { AwaitRender(r->Render(nullptr, out)); }),
                  kAssert + "[外部设置参数错误] _Amount 不能小于0，现在它的值是：-1");
    }
}

// ---- the homography and the picture ------------------------------------------------------------

TEST(CornerPin, DefaultCornersGiveTheIdentityAndKeepThePictureInside) {
    for (const char* key : kKeys)
        for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
            SCOPED_TRACE(std::string(key) + " on " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = PinWith(key, kDefaultCorners);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, e->ShaderName());
            EXPECT_EQ(rec[0].pass, 0);
            ExpectIdentity(e->GetMatMatrix(F::P_MatrixSize));
            EXPECT_FLOAT_EQ(rec[0].Float("_Ratio"), 1.0f);
            EXPECT_FLOAT_EQ(rec[0].Float("_Scale"), 1.0f);
            const orvik::Vector4 size = rec[0].Vector("_Size");
            EXPECT_EQ(size.x, float(fixture.w));
            EXPECT_EQ(size.y, float(fixture.h));
            EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), float(fixture.w) / float(fixture.h));
            const orvik::Vector4 preview = rec[0].Vector("_PreviewSize");
            EXPECT_EQ(preview.z, 400.0f);
            EXPECT_EQ(preview.w, 200.0f);
            // Inside, the picture is untouched; the outermost pixels (centres half a pixel inside the
            // edge of a 2-pixel fade) keep three quarters of their alpha.
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const bool border = i == 0 || j == 0 || i == out.w - 1 || j == out.h - 1;
                    const bool corner = (i == 0 || i == out.w - 1) && (j == 0 || j == out.h - 1);
                    if (corner) continue;
                    const double k = border ? 0.75 : 1.0;
                    for (int ch = 0; ch < 4; ++ch)
                        ASSERT_NEAR(out.at(i, j, ch), fixture.at(i, j, ch) * k, 1.5) << i << "," << j << " ch " << ch;
                }
        }
}

struct QuadCase {
    const char* name;
    Corners corners;
};
const QuadCase kQuads[] = {
    {"perspective", {V2{0.1f, 0.15f}, V2{0.85f, 0.05f}, V2{0.95f, 0.9f}, V2{0.2f, 0.8f}}},
    {"strong perspective", {V2{0.3f, 0.1f}, V2{0.7f, 0.1f}, V2{0.98f, 0.95f}, V2{0.02f, 0.95f}}},
    {"turned", {V2{0.5f, 0.05f}, V2{0.95f, 0.45f}, V2{0.55f, 0.95f}, V2{0.08f, 0.5f}}},
};

// Inside the quad every pixel shows the layer where the CPU's inverse homography takes its centre.
TEST(CornerPin, EveryKeyDrawsThePictureThroughTheHomography) {
    for (const char* key : kKeys)
        for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
            for (const QuadCase& q : kQuads) {
                SCOPED_TRACE(std::string(key) + " " + q.name + " on " + std::to_string(fixture.w) + "x" +
                             std::to_string(fixture.h));
                auto e = PinWith(key, q.corners);
                const Image out = RenderRoot(*e, fixture, 80, 60);
                const H3 h = ExpectedPin(q.corners);
                ExpectMatrixIs(e->GetMatMatrix(F::P_MatrixSize), h, 2e-4);
                const H3 inv = Inverse(h);
                int inside = 0, outside = 0;
                for (int j = 0; j < out.h; ++j)
                    for (int i = 0; i < out.w; ++i) {
                        const double x = (i + 0.5) / out.w, y = (j + 0.5) / out.h;
                        const auto s = Apply(inv, x, y);
                        // The pixel's distance from the quad's edges in output pixels, through the
                        // source distance of its neighbours: well inside, well outside, or skipped.
                        bool allIn = true, allOut = true;
                        for (int dy = -2; dy <= 2; ++dy)
                            for (int dx = -2; dx <= 2; ++dx) {
                                const auto n = Apply(inv, (i + 0.5 + dx) / out.w, (j + 0.5 + dy) / out.h);
                                const bool in = n[0] >= 0 && n[0] <= 1 && n[1] >= 0 && n[1] <= 1;
                                allIn = allIn && in;
                                allOut = allOut && !in;
                            }
                        if (allOut) {
                            ASSERT_EQ(out.at(i, j, 3), 0) << i << "," << j;
                            ++outside;
                        } else if (allIn) {
                            const auto want = Bilinear(fixture, s[0], s[1]);
                            for (int ch = 0; ch < 4; ++ch)
                                ASSERT_NEAR(out.at(i, j, ch), want[size_t(ch)], 3.0) << i << "," << j << " ch " << ch;
                            ++inside;
                        }
                    }
                EXPECT_GT(inside, out.w * out.h / 4);
                EXPECT_GT(outside, out.w * out.h / 20);
            }
}

// A checkerboard pinned to four points: its cells where the CPU homography puts them, and its four
// corners, measured as the meeting points of the quad's anti-aliased edges (alpha 1/2 on the edge,
// falling linearly over "_Amount" = 2 pixels), within half a pixel of the CPU's corners.
TEST(CornerPin, PinnedCheckerboardCornersLandWithinHalfAPixel) {
    constexpr int cell = 8;
    const Image checker = MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
        return dark ? std::array<int, 4>{30, 40, 50, 255} : std::array<int, 4>{220, 210, 200, 255};
    });
    const int W = 160, H = 120;
    for (const char* key : kKeys)
        for (const QuadCase& q : kQuads) {
            SCOPED_TRACE(std::string(key) + " " + q.name);
            auto e = PinWith(key, q.corners);
            const Image out = RenderRoot(*e, checker, W, H);
            const H3 h = ExpectedPin(q.corners);
            const H3 inv = Inverse(h);

            // The cells: a pixel whose footprint (its corners, half a texel of filter added) lies in one
            // cell shows that cell's colour.
            int cells = 0;
            for (int j = 0; j < H; ++j)
                for (int i = 0; i < W; ++i) {
                    int cx = -1, cy = -1;
                    bool one = true;
                    for (int k = 0; k < 4 && one; ++k) {
                        const auto s = Apply(inv, (i + (k & 1)) / double(W), (j + (k >> 1)) / double(H));
                        const double u = s[0] * 64, v = s[1] * 64;
                        for (double du : {-0.6, 0.6})
                            for (double dv : {-0.6, 0.6}) {
                                const int x = int(std::floor((u + du) / cell)), y = int(std::floor((v + dv) / cell));
                                if (x < 0 || y < 0 || x >= 8 || y >= 8) one = false;
                                if (cx < 0 && one) cx = x, cy = y;
                                if (x != cx || y != cy) one = false;
                            }
                    }
                    // Two pixels in from the quad's edges the fade is over.
                    for (int dy = -2; dy <= 2 && one; dy += 4)
                        for (int dx = -2; dx <= 2 && one; dx += 4) {
                            const auto s = Apply(inv, (i + 0.5 + dx) / W, (j + 0.5 + dy) / H);
                            if (s[0] < 0 || s[0] > 1 || s[1] < 0 || s[1] > 1) one = false;
                        }
                    if (!one) continue;
                    const auto want = checker.px.begin() + (cy * cell * 64 + cx * cell) * 4;
                    for (int ch = 0; ch < 4; ++ch) ASSERT_NEAR(out.at(i, j, ch), want[ch], 2) << i << "," << j;
                    ++cells;
                }
            EXPECT_GT(cells, W * H / 8);

            // The corners in output pixels, (0, 0) the bottom-left corner of the output.
            std::array<std::array<double, 2>, 4> corner;
            const double sq[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // leftTop … leftBottom, y up
            for (size_t k = 0; k < 4; ++k) {
                const auto p = Apply(h, sq[k][0], sq[k][1]);
                corner[k] = {p[0] * W, p[1] * H};
            }
            // Signed distance (positive inside) of a point from edge k, for the quad's winding.
            double area = 0;
            for (size_t k = 0; k < 4; ++k) {
                const auto& a = corner[k];
                const auto& b = corner[(k + 1) % 4];
                area += a[0] * b[1] - b[0] * a[1];
            }
            auto edgeDistance = [&](size_t k, double x, double y) {
                const auto& a = corner[k];
                const auto& b = corner[(k + 1) % 4];
                const double ex = b[0] - a[0], ey = b[1] - a[1];
                return (area > 0 ? 1 : -1) * (ex * (y - a[1]) - ey * (x - a[0])) / std::hypot(ex, ey);
            };
            // Each edge fitted as a x + b y + c = d over the pixels of its fade, d the distance the
            // alpha tells: (alpha - 1/2) x 2 pixels.
            std::array<std::array<double, 3>, 4> line{};
            for (size_t k = 0; k < 4; ++k) {
                double n[3][4] = {};
                int used = 0;
                for (int j = 0; j < H; ++j)
                    for (int i = 0; i < W; ++i) {
                        const double x = i + 0.5, y = j + 0.5;
                        const int alpha = out.at(i, j, 3);
                        if (alpha == 0 || alpha == 255 || std::fabs(edgeDistance(k, x, y)) > 1.5) continue;
                        bool alone = true;
                        for (size_t o = 0; o < 4; ++o)
                            if (o != k && edgeDistance(o, x, y) < 4) alone = false;
                        if (!alone) continue;
                        const double d = (alpha / 255.0 - 0.5) * 2.0;
                        const double row[3] = {x, y, 1};
                        for (int r = 0; r < 3; ++r) {
                            for (int c = 0; c < 3; ++c) n[r][c] += row[r] * row[c];
                            n[r][3] += row[r] * d;
                        }
                        ++used;
                    }
                ASSERT_GT(used, 10) << "edge " << k;
                // The 3 x 3 normal equations by Cramer's rule.
                auto det3 = [](double a[3][3]) {
                    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
                };
                double a[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) a[r][c] = n[r][c];
                const double d0 = det3(a);
                for (int c = 0; c < 3; ++c) {
                    double m[3][3];
                    for (int r = 0; r < 3; ++r)
                        for (int cc = 0; cc < 3; ++cc) m[r][cc] = cc == c ? n[r][3] : n[r][cc];
                    line[k][size_t(c)] = det3(m) / d0;
                }
            }
            // Corner k is where edge k - 1 (from corner k - 1) meets edge k (from corner k).
            for (size_t k = 0; k < 4; ++k) {
                const auto& l1 = line[(k + 3) % 4];
                const auto& l2 = line[k];
                const double det = l1[0] * l2[1] - l1[1] * l2[0];
                const double x = (-l1[2] * l2[1] + l2[2] * l1[1]) / det;
                const double y = (-l1[0] * l2[2] + l2[0] * l1[2]) / det;
                EXPECT_LT(std::hypot(x - corner[k][0], y - corner[k][1]), 0.5)
                    << "corner " << k << " measured (" << x << ", " << y << "), expected (" << corner[k][0] << ", "
                    << corner[k][1] << ")";
            }
        }
}

// ---- markers ---------------------------------------------------------------------------------------

TEST(CornerPin, MarkersShowOnTheCornersOnlyWhenTheInstanceMayShowThem) {
    const Corners c = kQuads[0].corners;
    for (const char* key : kKeys)
        for (bool showUI : {true, false}) {
            SCOPED_TRACE(std::string(key) + (showUI ? " markers" : " markers kept off"));
            auto e = MakeLoadedAs<Pin>(key);
            e->SetFPSParameter(Frame(ET::ETClipType::ResourceLayer, true, {160, 120}));
            auto tex = MakeTexture(Flat(40, 30, {0, 0, 255, 255}));
            auto v = [&c](size_t i) { return orvik::Vector4(c[i].x, c[i].y, 0, 0); };
            e->SetupParams(tex, v(0), v(1), v(2), v(3), showUI);
            orvik::gpu::DrawRecorder rec;
            auto out = MakeTarget(160, 120);
            // As a parent draws it: its values set, then DoBlit.
            EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            const Image img = ReadBack(*out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, showUI ? 1 : 0);
            // The leftTop corner (0.1, 0.15), y down: pixel (16, 102) from the bottom.
            const int x = 16, y = 102;
            if (showUI) {
                for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(img.at(x, y, ch), 255) << ch;
            } else {
                EXPECT_LT(img.at(x, y, 0), 20);
            }
            // The middle stays the blue picture.
            EXPECT_EQ(img.at(80, 60, 0), 0);
            EXPECT_EQ(img.at(80, 60, 2), 255);
        }
}

// ---- the degenerate quad -----------------------------------------------------------------------------

// Four corners on the line y = 0.5 in an order no angle fix changes (none lies between its neighbours).
const Corners kOnALine = {V2{0, 0.5f}, V2{1, 0.5f}, V2{0.25f, 0.5f}, V2{0.75f, 0.5f}};

TEST(CornerPin, VersionZeroFailsTheRenderOnADegenerateQuad) {
    auto e = PinWith("1_34_0", kOnALine);
    SetTexture(*e, "_InputTex", MakeTexture(distorttest::Smooth64x48()));
    auto out = MakeTarget(32, 24);
    EXPECT_EQ(ThrownText([&] { AwaitRender(e->Render(nullptr, out)); }), "解不出啊！");
}

TEST(CornerPin, LaterVersionsDrawPassTwoOnADegenerateQuad) {
    for (const char* key : kGuardedKeys)
        for (bool markers : {false, true}) {
            SCOPED_TRACE(std::string(key) + (markers ? " with markers" : ""));
            auto e = PinWith(key, kOnALine, Frame(ET::ETClipType::ResourceLayer, markers, {64, 48}));
            // What an earlier frame left: a matrix, a size and the marker switch of the other state.
            orvik::Matrix4x4 earlier = orvik::Matrix4x4::identity;
            earlier(0, 2) = 0.25f;
            e->SetupMatrixValue("_MatrixSize", F::P_MatrixSize, earlier);
            e->SetupVector4Value("_Size", F::P_Size, {7, 9, 0, 0});
            e->SetupIntegerValue("_ShowPoint", F::P_ShowPoint, markers ? 0 : 1);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, distorttest::Smooth64x48());
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, e->ShaderName());
            EXPECT_EQ(rec[0].pass, 2);
            EXPECT_EQ(rec[0].Int("_ShowPoint"), markers ? 1 : 0);
            EXPECT_EQ(e->GetMatMatrix(F::P_MatrixSize)(0, 2), 0.25f);
            const orvik::Vector4 size = rec[0].Vector("_Size");
            EXPECT_EQ(size.x, 7.0f);
            EXPECT_EQ(size.y, 9.0f);
            // The opening still ran.
            EXPECT_EQ(rec[0].Vector("_PreviewSize").z, 64.0f);
            EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 64.0f / 48.0f);
            // Pass 2: transparent, the markers on the corner properties when they show.
            EXPECT_EQ(out.at(32, 5, 3), 0);
            EXPECT_EQ(out.at(32, 44, 3), 0);
            if (markers) {
                // rightBottom (0.25, 0.5), on y = 0.5 the same in both spaces: pixel (16, 24).
                for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(out.at(16, 24, ch), 255) << ch;
            } else {
                EXPECT_EQ(out.Sum(3), 0);
            }
        }
}

// ---- the paths of versions 1 to 3 by layer kind and canvas record -------------------------------------

struct PathCase {
    const char* name;
    const char* key;
    ET::ETEffect_Ability_FPS_Struct ctx;
    bool record;
    Corners corners;
    // The corner properties after the render, in order (z = w = 0).
    Corners sent;
    float ratio, scale;
    // Source points and where the material's matrix must take them (solve space).
    std::array<V2, 2> from, to;
};

TEST(CornerPin, VersionsChooseTheirPathByLayerKindAndRecord) {
    // The record: the layer 100 x 50 in a 200 x 100 canvas (this effect's enlargement only), so
    // E(p) = 0.5 - (0.5 - p) / 2; the preview 400 wide over a render 100 wide gives "_Scale" 4.
    // A text layer's clip rectangle spans 0.25 … 0.75 (TextLayer()).
    const Corners moved = {V2{0, 0}, V2{1, 0}, V2{1.1f, 1.2f}, V2{0, 1}};
    // rightBottom's offset (0.1, 0.2) goes to the clip rectangle's top_right point (0.75, 0.75).
    const V2 rb{0.85f, 0.95f};
    const V2 rbE{0.675f, 0.725f};  // E(rb)
    const V2 movedE{0.8f, 0.85f};  // E(1.1, 1.2)
    const PathCase cases[] = {
        // Version 1 on a text layer with a record maps the clip quad; version 2 does not.
        {"v1 text record", "1_34_1", TextLayer(), true, moved,
         {V2{0.375f, 0.375f}, V2{rbE.x, 1 - rbE.y}, V2{0.625f, 0.625f}, V2{0.375f, 0.625f}}, 2, 4,
         {V2{0.625f, 0.375f}, V2{0.375f, 0.625f}}, {V2{rbE.x, 1 - rbE.y}, V2{0.375f, 0.625f}}},
        {"v2 text record", "1_34_2", TextLayer(), true, moved,
         {V2{0.25f, 0.25f}, V2{rb.x, 1 - rb.y}, V2{0.75f, 0.75f}, V2{0.25f, 0.75f}}, 1, 1,
         {V2{0.75f, 0.25f}, V2{0.25f, 0.75f}}, {V2{rb.x, 1 - rb.y}, V2{0.25f, 0.75f}}},
        // Resource layer without a record: version 2 writes (x, 1 - y); version 1 leaves the corners.
        {"v2 resource", "1_34_2", Frame(), false, moved,
         {V2{0, 1}, V2{1, 1}, V2{1.1f, -0.2f}, V2{0, 0}}, 1, 1,
         {V2{1, 0}, V2{0, 0}}, {V2{1.1f, -0.2f}, V2{0, 0}}},
        {"v1 resource", "1_34_1", Frame(), false, moved, moved, 1, 1,
         {V2{1, 0}, V2{0, 0}}, {V2{1.1f, -0.2f}, V2{0, 0}}},
        // Resource layer with a record: versions 2 and 3 map the corners into the canvas.
        {"v2 resource record", "1_34_2", Frame(), true, moved,
         {V2{0.25f, 0.75f}, V2{0.75f, 0.75f}, V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.25f}}, 2, 4,
         {V2{0.75f, 0.25f}, V2{0.25f, 0.75f}}, {V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.75f}}},
        {"v3 resource record", "1_34_3", Frame(), true, moved,
         {V2{0.25f, 0.75f}, V2{0.75f, 0.75f}, V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.25f}}, 2, 4,
         {V2{0.75f, 0.25f}, V2{0.25f, 0.75f}}, {V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.75f}}},
        {"v3 group record", "1_34_3", Frame(ET::ETClipType::GroupLayer), true, moved,
         {V2{0.25f, 0.75f}, V2{0.75f, 0.75f}, V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.25f}}, 2, 4,
         {V2{0.75f, 0.25f}, V2{0.25f, 0.75f}}, {V2{movedE.x, 1 - movedE.y}, V2{0.25f, 0.75f}}},
        // Version 3 on an adjustment or text layer with a record: plain corners, nothing mapped.
        {"v3 adjustment record", "1_34_3", Frame(ET::ETClipType::AdjustmentLayer), true, moved,
         {V2{0, 1}, V2{1, 1}, V2{1.1f, -0.2f}, V2{0, 0}}, 1, 1,
         {V2{1, 0}, V2{0, 0}}, {V2{1.1f, -0.2f}, V2{0, 0}}},
        {"v3 text record", "1_34_3", TextLayer(), true, moved,
         {V2{0, 1}, V2{1, 1}, V2{1.1f, -0.2f}, V2{0, 0}}, 1, 1,
         {V2{1, 0}, V2{0, 0}}, {V2{1.1f, -0.2f}, V2{0, 0}}},
        // A concave quad: the corner properties keep rightBottom where it was put, the solve takes
        // it fixed, (0.5, 0.5) plus 1/1000 along (1, 1) / sqrt 2 (y down).
        {"v2 concave", "1_34_2", Frame(), false, {V2{0, 0}, V2{1, 0}, V2{0.3f, 0.3f}, V2{0, 1}},
         {V2{0, 1}, V2{1, 1}, V2{0.3f, 0.7f}, V2{0, 0}}, 1, 1,
         {V2{1, 0}, V2{0, 0}}, {V2{0.5f + kDiagonal, 0.5f - kDiagonal}, V2{0, 0}}},
        // Version 0 on a text layer with a record, as version 1.
        {"v0 text record", "1_34_0", TextLayer(), true, moved,
         {V2{0.375f, 0.375f}, V2{rbE.x, 1 - rbE.y}, V2{0.625f, 0.625f}, V2{0.375f, 0.625f}}, 2, 4,
         {V2{0.625f, 0.375f}, V2{0.375f, 0.625f}}, {V2{rbE.x, 1 - rbE.y}, V2{0.375f, 0.625f}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = PinWith(c.key, c.corners, c.ctx);
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = record->renderSize = record->privExpandedSize = {100, 50};
        record->expandedSize = {200, 100};
        if (c.record) e->ExpandSize(record);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, distorttest::Smooth64x48(), 40, 20);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        const char* keys[] = {"_LeftTop", "_RightTop", "_RightBottom", "_LeftBottom"};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(keys[i]);
            const orvik::Vector4 v = rec[0].Vector(keys[i]);
            EXPECT_NEAR(v.x, c.sent[i].x, 1e-6);
            EXPECT_NEAR(v.y, c.sent[i].y, 1e-6);
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_EQ(v.w, 0.0f);
        }
        EXPECT_FLOAT_EQ(rec[0].Float("_Ratio"), c.ratio);
        EXPECT_FLOAT_EQ(rec[0].Float("_Scale"), c.scale);
        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_MatrixSize);
        for (size_t k = 0; k < 2; ++k) ExpectNear(ApplyMaterial(m, c.from[k]), c.to[k], 2e-5f);
    }
}

TEST(CornerPin, VersionThreeRefusesEmptyAndCameraLayers) {
    const std::pair<ET::ETClipType, const char*> cases[] = {{ET::ETClipType::EmptyLayer, "EmptyLayer"},
                                                            {ET::ETClipType::CameraLayer, "CameraLayer"}};
    for (const auto& [kind, name] : cases) {
        SCOPED_TRACE(name);
        auto e = PinWith("1_34_3", kDefaultCorners, Frame(kind));
        SetTexture(*e, "_InputTex", MakeTexture(distorttest::Smooth64x48()));
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(ThrownText([&] { AwaitRender(e->Render(nullptr, out)); }),
                  std::string("<1_34_3> 不支持这种类型的渲染：") + name);
    }
    // The other versions draw such a layer as a resource layer.
    for (const char* key : {"1_34_0", "1_34_1", "1_34_2"}) {
        auto e = PinWith(key, kDefaultCorners, Frame(ET::ETClipType::EmptyLayer));
        const Image out = RenderRoot(*e, distorttest::Smooth64x48());
        EXPECT_EQ(out.at(32, 24, 0), distorttest::Smooth64x48().at(32, 24, 0)) << key;
    }
}

// ---- as a child, through SetupParams ------------------------------------------------------------------

TEST(CornerPin, SetupParamsThenDoBlitPinsTheInputWithoutMarkers) {
    auto e = MakeLoadedAs<ET::ETEffect_1_34_0_CCPowerPin>("1_34_0");
    e->SetFPSParameter(Frame(ET::ETClipType::ResourceLayer, true));
    const Image fixture = distorttest::Smooth64x48();
    const Corners c = kQuads[1].corners;
    auto v = [&c](size_t i) { return orvik::Vector4(c[i].x, c[i].y, 0.5f, 0.25f); };
    e->SetupParams(MakeTexture(fixture), v(0), v(1), v(2), v(3), false);
    EXPECT_FALSE(e->enableShowUI);
    // The corners are stored unchanged, z and w included.
    const orvik::Vector4 lt = e->GetMatVector(F::P_LeftTop);
    EXPECT_EQ(lt.z, 0.5f);
    EXPECT_EQ(lt.w, 0.25f);
    orvik::gpu::DrawRecorder rec;
    auto out = MakeTarget(64, 48);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    ExpectMatrixIs(e->GetMatMatrix(F::P_MatrixSize), ExpectedPin(c), 2e-4);
    const Image img = ReadBack(*out);
    // The layer's centre (0.5, 0.5) lands where the CPU homography takes it.
    const auto p = Apply(ExpectedPin(c), 0.5, 0.5);
    const int i = int(p[0] * 64), j = int(p[1] * 48);
    const auto s = Apply(Inverse(ExpectedPin(c)), (i + 0.5) / 64, (j + 0.5) / 48);
    const auto want = Bilinear(fixture, s[0], s[1]);
    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(img.at(i, j, ch), want[size_t(ch)], 3.0);
    EXPECT_EQ(img.at(1, 46, 3), 0);  // near the top-left: outside the narrowed top edge
}

// ---- on an effect-package layer ------------------------------------------------------------------

// A package of one corner pin on the chain's picture, its four corners on the line y = 0.5.
std::string PinOnALinePackage(const std::string& key) {
    std::string corners;
    const char* names[] = {"_LeftTop", "_RightTop", "_RightBottom", "_LeftBottom"};
    for (size_t i = 0; i < 4; ++i)
        corners += std::string(R"(, {"pkgParamKey": ")") + names[i] + R"(", "pkgParamType": 3, "pkgParamValue": ")" +
                   std::to_string(kOnALine[i].x) + ",0.5,0,0\"}";
    return R"({"pkgTracks": [{"pkgTrackGuid": "t0", "pkgClips": [{"pkgClipGuid": "c0", "pkgEffects": [)"
           R"({"pkgEffectName": ")" + key + R"(", "pkgEffectGuid": "cp", "pkgParameters": [)"
           R"({"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""})" + corners +
           R"(], "pkgAfterParameteres": []}]}]}]})";
}

class CornerPinInPackageLayer : public packagelayertest::PackageLayerTest {
protected:
    CornerPinInPackageLayer() : PackageLayerTest({64.0f, 48.0f}) {}

    void RenderPackage(const std::string& json) {
        layer_ = std::make_shared<ZRModrelEffectRenderLayer>();
        ASSERT_TRUE(orvik::testing_support::Await(layer_->Prepare(json)));
        auto provider = std::make_shared<ZROrvikParameterProvider>();
        orvik::testing_support::Await(provider->UpdateParameters(std::nullopt));
        orvik::testing_support::Await(layer_->OnParameterResourceChanged(provider));
        layer_->currentFrameParameters(LayerFrame(64, 48));
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {64, 48};
        layer_->RenderExpandSize(sizes.Copy());
        layer_->CalCurrentExpandSize(sizes);
        auto src = TargetHolding(distorttest::Smooth64x48());
        auto target = orvik::gpu::RenderTexture::Make(64, 48);
        orvik::testing_support::Await(
            layer_->RenderAsChildEffect(src, target, orvik::Vector2(1.0f, 1.0f), orvik::Vector2(64.0f, 48.0f)));
    }
};

// Version 0's singular solve reaches the host layer, which logs the failed render naming the
// inverse's message; versions 1 to 3 draw their pass 2 without an error.
TEST_F(CornerPinInPackageLayer, TheHostLogsVersionZerosSingularSolveAndTheOthersDrawPassTwo) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        orvik::testing_support::ErrorLogCapture errors;
        orvik::gpu::DrawRecorder rec;
        RenderPackage(PinOnALinePackage(key));
        const std::string shader = "ETEffect_" + std::string(key) + "_CCPowerPin";
        const auto draws = rec.DrawsOf(shader);
        if (std::string(key) == "1_34_0") {
            bool logged = false;
            for (const std::string& line : errors.lines)
                logged = logged || (line.find("1_34_0") != std::string::npos && line.find("解不出啊！") != std::string::npos);
            EXPECT_TRUE(logged);
            EXPECT_TRUE(draws.empty());
        } else {
            for (const std::string& line : errors.lines) ADD_FAILURE() << line;
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].pass, 2);
        }
        rec.Clear();
        orvik::testing_support::Await(layer_->Cleanup());
        layer_.reset();
        EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
    }
}

}  // namespace
}  // namespace cornerpin_test
