// The scale wipes 1_33_0 and 1_33_1: schemas, the stored forms of "_Angle" and "_Stretch", the
// values handed to the pass ("_PreviewSize", "_Center", "_ParamData", "_Rotation"), the canvas
// rule of 1_33_0, and both keys' pixels on both fixtures against a CPU model of the stretch.
//
// CPU model, in picture pixels with y up: the line passes through the anchor A = (ax W,
// (1 − ay) H) at the given angle α counter-clockwise from the horizontal; n = (−sin α, cos α)
// (up at α = 0). A point P with d = (P − A) · n of the sign of the stored stretch S reads the
// picture at P − (1 − f) d n, f = max(1 − |S| / 10, 0); every other point reads itself. With the
// marker on, a white disc of radius R / 2 inside a black ring of radius R = 8 preview pixels (in
// picture heights: 8 / preview height) covers the anchor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETScaleWipeShared.h"
#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace scale_wipe_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;
using orvik::Vector4;
using orvik::gpu::DrawRecorder;

const char* const kKeys[] = {"1_33_0", "1_33_1"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_scaleWipe"; }

// ---- schemas --------------------------------------------------------------------------------------

class ScaleWipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ScaleWipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

std::vector<ParamSpec> Rows(const char* centerLabel) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
            {"_Stretch", ETParamType::Double, "0", "拉伸程度", Style::Slider, -10, 10},
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
            {"_Center", ETParamType::Int, "0", centerLabel, Style::List, 0, 0, {{"隐藏", "0"}, {"显示", "1"}}}};
}

INSTANTIATE_TEST_SUITE_P(ScaleWipe, ScaleWipeSchema,
                         ::testing::Values(KeySpec{"1_33_0", &ET::ETEffect_1_33_0_scaleWipe::GetEffectDescription,
                                                   "<1_33_0>[AE][片段拉伸 scale wipe]", 20221220, Rows("旋转中心")},
                                           KeySpec{"1_33_1", &ET::ETEffect_1_33_1_scaleWipe::GetEffectDescription,
                                                   "<1_33_1>[AE][片段拉伸]", 20230921, Rows("显示锚点")}),
                         KeySpecName);

// ---- helpers --------------------------------------------------------------------------------------

struct Wipe {
    double stretch = 0, angle = 0;
    Vector4 anchor{0.5f, 0.5f, 0, 0};
    int center = 0;
};

std::shared_ptr<ET::ETEffect> WipeEffect(const std::string& key, const Wipe& w, bool dots = false,
                                         orvik::Vector2Int preview = {0, 0}) {
    auto e = MakeLoaded(key);
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.ShowUIDots = dots;
    ctx.PreviewSize = preview;
    e->SetFPSParameter(ctx);
    SetDouble(*e, "_Stretch", w.stretch);
    SetDouble(*e, "_Angle", w.angle);
    SetVector(*e, "_Anchor", w.anchor);
    SetInt(*e, "_Center", w.center);
    return e;
}

// The one draw of the key's shader while rendering the effect on the picture.
orvik::gpu::RecordedDraw DrawOf(const std::string& key, ET::ETEffect& e, const Image& in) {
    DrawRecorder rec;
    RenderRoot(e, in);
    const auto draws = rec.DrawsOf(ShaderOf(key));
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(rec.size(), 1u);
    if (draws.empty()) throw std::runtime_error("no draw of " + ShaderOf(key));
    return draws[0];
}

// ---- stored values --------------------------------------------------------------------------------

struct StoredCase {
    double given;
    float angle;    // stored for "_Angle" = given
    float stretch;  // stored for "_Stretch" = given
};

// "_Angle" becomes 360 − (value mod 360) with the remainder of the value's sign; "_Stretch" is
// scaled by 0.985 unless it is 0.
TEST(ScaleWipeValues, AngleAndStretchAreStoredInTheirTransformedForm) {
    const std::vector<StoredCase> cases{{30, 330, 29.55f},  {-30, 390, -29.55f}, {0, 360, 0},
                                        {90, 270, 88.65f},      {720, 360, 709.2f},  {-400, 400, -394},
                                        {2, 358, 1.97f},        {-4, 364, -3.94f},   {10, 350, 9.85f}};
    for (const char* key : kKeys) {
        for (const StoredCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.given));
            Wipe w;
            w.stretch = c.given;
            w.angle = c.given;
            auto e = WipeEffect(key, w);
            const auto d = DrawOf(key, *e, Square());
            EXPECT_FLOAT_EQ(d.Float("_Angle"), c.angle);
            EXPECT_FLOAT_EQ(d.Float("_Stretch"), c.stretch);
        }
    }
}

// The line values for the stored angle. Hand values:
// - "_Angle" 0 stores 360: a = single(2 pi) = 6.2831855, so "_Rotation" = (1, 0, 6.2831855, 0)
//   within rounding and the line is horizontal through the anchor: "_ParamData" =
//   (−1, t ≈ 0, anchor.y, 1).
// - "_Angle" 30 stores 330: t = tan(330°) = −0.5773503; with the anchor (0.25, 0.5) on the
//   32 x 16 picture (r = 2): anchor.y − t × 0.25 × 2 = 0.7886751; 1 / sqrt(t² + 1) = 0.8660254;
//   "_Rotation" = (cos 330°, −sin 330°, a, 0) = (0.8660254, 0.5, 5.7595865, 0).
// - "_Angle" 90 stores 270: a = 4.712389, whose tangent is very large: |t| > 1e6 and the factor
//   below 1e-6; "_Rotation" = (0, 1, 4.712389, 0) within rounding.
TEST(ScaleWipeValues, LineIsSentAsSlopeFormAndRotation) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        {
            Wipe w;
            w.anchor = {0.3f, 0.7f, 0, 0};
            auto e = WipeEffect(key, w);
            const auto d = DrawOf(key, *e, Wide());
            const Vector4 p = d.Vector("_ParamData"), r = d.Vector("_Rotation");
            EXPECT_FLOAT_EQ(p.x, -1);
            EXPECT_NEAR(p.y, 0, 1e-6);
            EXPECT_NEAR(p.z, 0.7, 1e-6);
            EXPECT_FLOAT_EQ(p.w, 1);
            EXPECT_NEAR(r.x, 1, 1e-6);
            EXPECT_NEAR(r.y, 0, 1e-6);
            EXPECT_FLOAT_EQ(r.z, 6.2831855f);
            EXPECT_EQ(r.w, 0);
        }
        {
            Wipe w;
            w.angle = 30;
            w.anchor = {0.25f, 0.5f, 0, 0};
            auto e = WipeEffect(key, w);
            const auto d = DrawOf(key, *e, Wide());
            const Vector4 p = d.Vector("_ParamData"), r = d.Vector("_Rotation");
            EXPECT_FLOAT_EQ(p.x, -1);
            EXPECT_NEAR(p.y, -0.5773503, 1e-6);
            EXPECT_NEAR(p.z, 0.7886751, 1e-6);
            EXPECT_NEAR(p.w, 0.8660254, 1e-6);
            EXPECT_NEAR(r.x, 0.8660254, 1e-6);
            EXPECT_NEAR(r.y, 0.5, 1e-6);
            EXPECT_FLOAT_EQ(r.z, 5.7595865f);
        }
        {
            Wipe w;
            w.angle = 90;
            auto e = WipeEffect(key, w);
            const auto d = DrawOf(key, *e, Square());
            const Vector4 p = d.Vector("_ParamData"), r = d.Vector("_Rotation");
            EXPECT_GT(std::abs(p.y), 1e6);
            EXPECT_LT(p.w, 1e-6);
            EXPECT_GT(p.w, 0);
            EXPECT_NEAR(r.x, 0, 1e-6);
            EXPECT_NEAR(r.y, 1, 1e-6);
            EXPECT_FLOAT_EQ(r.z, 4.712389f);
        }
    }
}

// "_Center" sent: 1 when the material holds 1 or the editor shows its handles, else 0;
// "_PreviewSize" = (0, 0, preview width, preview height).
TEST(ScaleWipeValues, CenterFollowsTheEditorHandlesAndPreviewSizeIsSent) {
    struct Row {
        int center;
        bool dots;
        int sent;
    };
    for (const char* key : kKeys)
        for (const Row& row : std::vector<Row>{{0, false, 0}, {0, true, 1}, {1, false, 1}, {1, true, 1}}) {
            SCOPED_TRACE(std::string(key) + " center " + std::to_string(row.center) + " dots " + std::to_string(row.dots));
            Wipe w;
            w.center = row.center;
            auto e = WipeEffect(key, w, row.dots, {720, 1280});
            const auto d = DrawOf(key, *e, Square());
            EXPECT_EQ(d.Int("_Center"), row.sent);
            EXPECT_EQ(d.Vector("_PreviewSize"), (Vector4{0, 0, 720, 1280}));
        }
}

// 1_33_0 sets the canvas back to the layer's own size whatever earlier effects made it; 1_33_1
// has no canvas rule at all.
TEST(ScaleWipeCanvas, FirstVersionReturnsToTheLayersOwnSize) {
    auto e = MakeLoaded("1_33_0");
    auto* expand = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
    ASSERT_NE(expand, nullptr);
    for (const auto& [ori, grown] : std::vector<std::pair<orvik::Vector2Int, orvik::Vector2Int>>{
             {{540, 960}, {1080, 1920}}, {{301, 77}, {301, 77}}, {{64, 48}, {97, 73}}}) {
        Modrel::MdExpandSizeEntity record;
        record.oriRenderSize = ori;
        record.renderSize = grown;
        record.expandedSize = grown;
        record.privExpandedSize = grown;
        EXPECT_EQ(expand->Expand(0, record), ori);
    }
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("1_33_1").get()), nullptr);
}

// ---- pixels ---------------------------------------------------------------------------------------

struct Geometry {
    double d, nx, ny, px, py;
};
Geometry At(const Image& in, const Wipe& w, double u, double v) {
    const double a = w.angle * std::numbers::pi / 180.0;
    Geometry g{0, -std::sin(a), std::cos(a), u * in.w, v * in.h};
    g.d = (g.px - w.anchor.x * in.w) * g.nx + (g.py - (1 - w.anchor.y) * in.h) * g.ny;
    return g;
}

double Stored(double stretch) { return stretch == 0 ? 0 : stretch * 0.985; }

std::array<double, 2> SourceOf(const Image& in, const Wipe& w, double u, double v) {
    const Geometry g = At(in, w, u, v);
    const double s = Stored(w.stretch);
    if (s == 0 || g.d * s <= 0) return {u, v};
    const double k = (1 - std::max(1 - std::abs(s) / 10, 0.0)) * g.d;
    return {(g.px - k * g.nx) / in.w, (g.py - k * g.ny) / in.h};
}

Image CpuWipe(const Image& in, const Wipe& w) {
    return Picture(in.w, in.h, [&](double u, double v) {
        const auto s = SourceOf(in, w, u, v);
        return BilinearInside(in, s[0], s[1]);
    });
}

// Pixels away from the line whose reads land away from the picture's border.
bool Clear(const Image& in, const Wipe& w, int x, int y) {
    const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
    if (std::abs(At(in, w, u, v).d) < 1e-3) return false;
    const auto s = SourceOf(in, w, u, v);
    const double px = s[0] * in.w, py = s[1] * in.h, e = 1e-3;
    return std::abs(px) > e && std::abs(px - in.w) > e && std::abs(py) > e && std::abs(py - in.h) > e;
}

struct PixelCase {
    const char* name;
    Wipe w;
    int tolerance;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class ScaleWipePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ScaleWipePixels, BothKeysMatchTheCpuStretchOnBothFixtures) {
    const PixelCase& c = GetParam();
    for (const char* key : kKeys)
        for (const Image& in : {Wide(), Square()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = WipeEffect(key, c.w);
            const Image got = RenderRoot(*e, in);  // also: no temporary left
            EXPECT_LE(MaxDifferenceWhere(got, CpuWipe(in, c.w), [&](int x, int y) { return Clear(in, c.w, x, y); }),
                      c.tolerance);
            if (c.w.stretch != 0) {
                EXPECT_NE(got, in);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    ScaleWipe, ScaleWipePixels,
    ::testing::Values(PixelCase{"noStretchCopies", {0, 37, {0.3f, 0.6f, 0, 0}, 0}, 0},
                      PixelCase{"horizontalLineTopStretched", {5, 0, {0.5f, 0.5f, 0, 0}, 0}, 2},
                      PixelCase{"verticalLineLeftStretched", {3, 90, {0.3f, 0.5f, 0, 0}, 0}, 2},
                      PixelCase{"negativeStretchOtherSide", {-6, 30, {0.6f, 0.4f, 0, 0}, 0}, 2},
                      PixelCase{"strongStretchTurnedPastAHalfTurn", {9, 200, {0.5f, 0.7f, 0, 0}, 0}, 2},
                      PixelCase{"fullStretchNegativeAngle", {10, -45, {0.2f, 0.2f, 0, 0}, 0}, 2}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// Hand-checked on the 16 x 16 fixture (green = 250 − 15 y, rows bottom-up): a horizontal line
// through the middle, "_Stretch" 10 (stored 9.85, f = 0.015). The lower half keeps itself
// exactly; the top row (centre 15.5, d = 7.5) reads at 8 + 0.015 × 7.5 = 8.1125, between the
// centres of rows 7 and 8: 0.3875 × 145 + 0.6125 × 130 = 135.8.
TEST(ScaleWipePixels, TopHalfSmearsTheRowsAtTheLine) {
    const Image in = Square();
    Wipe w;
    w.stretch = 10;
    auto e = WipeEffect("1_33_1", w);
    const Image got = RenderRoot(*e, in);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(PixelOf(got, 5, y), PixelOf(in, 5, y)) << y;
    EXPECT_NEAR(got.at(5, 15, 1), 136, 1);
}

// The marker over the anchor (0.5, 0.5) of the 32 x 16 picture, centre (16, 8) in pixels. With a
// preview 16 high the radius is 8 / 16 of the picture's height, 8 pixels: pixel (16, 8) (distance
// 0.7) white, (21, 8) (5.5) in the black ring, (25, 8) (9.5) the picture. With a preview 32 high
// the radius is 4 pixels: (19, 8) (3.5) black, (21, 8) the picture. Without "_Center" and
// handles nothing is drawn.
TEST(ScaleWipePixels, MarkerCoversTheAnchorWhenShown) {
    const Image in = Wide();
    const std::array<int, 4> white{255, 255, 255, 255}, black{0, 0, 0, 255};
    struct Row {
        int center;
        bool dots;
        int previewHeight, x;
        bool picture;
        std::array<int, 4> marker;
    };
    for (const Row& r : std::vector<Row>{{1, false, 16, 16, false, white},
                                         {1, false, 16, 21, false, black},
                                         {1, false, 16, 25, true, {}},
                                         {0, true, 16, 16, false, white},
                                         {1, false, 32, 19, false, black},
                                         {1, false, 32, 21, true, {}},
                                         {0, false, 16, 16, true, {}}}) {
        for (const char* key : kKeys) {
            SCOPED_TRACE(std::string(key) + " x " + std::to_string(r.x) + " preview " + std::to_string(r.previewHeight));
            Wipe w;
            w.center = r.center;
            auto e = WipeEffect(key, w, r.dots, {32, r.previewHeight});
            const Image got = RenderRoot(*e, in);
            EXPECT_EQ(PixelOf(got, r.x, 8), r.picture ? PixelOf(in, r.x, 8) : r.marker);
        }
    }
}

}  // namespace
}  // namespace scale_wipe_test
