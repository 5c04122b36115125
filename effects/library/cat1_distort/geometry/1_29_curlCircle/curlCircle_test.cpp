// Curl circle 1_29_0 and 1_29_1: schemas, "_Scale" times 1.93, the canvas growth, the circle, flat
// part and zone handed to the shader (from the record or a vector layer's corners, with the kept
// rotation centre), the ring switch of 1_29_1, and the pixels of the roll against a CPU model of the
// documented roll whose inverse is checked against the forward roll.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETEffect_1_29_0_curlCircle.h"
#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETEffect_1_29_1_curlCircle.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace curl_circle_test {
namespace {

using namespace bendtest;
using ET::ETParamType;

// The expected schema is written out by hand instead of being taken from CurlCircleParameters(),
// so a change to the order, a label or a bound there has to be repeated here.
std::vector<ParamSpec> CurlCircleParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, -0.5, 1.5},
            {"_Radius", ETParamType::Double, "1", "半径", Style::Slider, 0.01, 10},
            {"_Anchor", ETParamType::Int, "1", "卷曲自", Style::List, 0, 0, {{"左", "0"}, {"右", "1"}}},
            {"_Direction", ETParamType::Int, "0", "卷曲方向", Style::List, 0, 0, {{"上", "0"}, {"下", "1"}}},
            {"_Scale", ETParamType::Double, "1", "拉伸", Style::Slider, 0.01, 10},
            {"_Anchor1", ETParamType::Int, "1", "显示圆环", Style::List, 0, 0, {{"显示", "1"}, {"隐藏", "0"}}}};
}

class CurlCircleSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CurlCircleSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Both specs carry the same version and parameter list; only the key and the description tell the
// two classes apart.
INSTANTIATE_TEST_SUITE_P(
    CurlCircle, CurlCircleSchema,
    ::testing::Values(KeySpec{"1_29_0", &ET::ETEffect_1_29_0_curlCircle::GetEffectDescription,
                              "<1_29_0>[卷曲][MX][CurlCircle]", 20221117, CurlCircleParams()},
                      KeySpec{"1_29_1", &ET::ETEffect_1_29_1_curlCircle::GetEffectDescription,
                              "<1_29_1>[卷曲][MX][显示圆环]", 20221117, CurlCircleParams()}),
    KeySpecName);

const char* const kKeys[] = {"1_29_0", "1_29_1"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_curlCircle"; }

// Not the schema's defaults throughout: the offset is 0.5 instead of 0, and the ring is off
// instead of on, so that 1_29_1 can be compared with a model that has no ring.
struct Knobs {
    double offset = 0.5, radius = 1, scale = 1;
    int anchor = 1, direction = 0, ring = 0;
};
// Sets all six values, so a case that changes one knob still fixes the others.
void Apply(ET::ETEffect& e, const Knobs& k) {
    SetDouble(e, "_Offset", k.offset);
    SetDouble(e, "_Radius", k.radius);
    SetDouble(e, "_Scale", k.scale);
    SetInt(e, "_Anchor", k.anchor);
    SetInt(e, "_Direction", k.direction);
    SetInt(e, "_Anchor1", k.ring);
}

TEST(CurlCircle, ScaleIsStoredTimesOnePointNineThree) {
    for (const char* key : kKeys) {
        auto e = MakeLoaded(key);
        e->SetFPSParameter(Frame());
        SetDouble(*e, "_Scale", 2);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        ASSERT_EQ(rec.size(), 1u);
        // 2 x 1.93 = 3.86, read from the recorded draw and so after the override in the base
        // class.
        EXPECT_NEAR(rec[0].Float("_Scale"), 3.86, 1e-6) << key;
    }
}

TEST(CurlCircle, TheCanvasGrowsByTheRadiusUpToThreePointThree) {
    struct Case {
        double radius;
        int w, h, wantW, wantH;
    };
    // Factor min(3.3, 4 r + 3): 3.04 for r = 0.01 (3.04f x 1000 = 3039.99996, 3040 in single
    // precision), 3.2 for r = 0.05, 3.3 from r = 0.075 on.
    for (const Case& c : {Case{0.01, 1000, 500, 3040, 1520}, Case{0.05, 1000, 500, 3200, 1600},
                          Case{1.0, 1000, 500, 3300, 1650}, Case{0.1, 64, 48, 212, 159}}) {
        // The last case is capped, as 4 x 0.1 + 3 = 3.4: 64 x 3.3 = 211.2 goes up to 212 and 48 x
        // 3.3 = 158.4 up to 159.
        for (const char* key : kKeys) {
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Radius", c.radius);
            Modrel::MdExpandSizeEntity s;
            s.oriRenderSize = {c.w, c.h};
            // Twice the layer's size, so growing from either expanded size instead of
            // oriRenderSize would miss the wanted numbers.
            s.privExpandedSize = {c.w * 2, c.h * 2};
            s.expandedSize = s.privExpandedSize;
            // The cast to a reference throws std::bad_cast if the effect stops implementing the
            // interface, which fails the test.
            const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
            EXPECT_EQ(got.x, c.wantW) << key << " r " << c.radius;
            EXPECT_EQ(got.y, c.wantH) << key << " r " << c.radius;
        }
    }
}

// Expected shader inputs in canvas fractions; flat is (x0, y0, x1, y1), all zero when flatOn is 0.
struct CircleCase {
    Knobs k;
    orvik::Vector4 center;
    float radiusA;
    int flatOn;
    orvik::Vector4 flat;
};

// The zone is the whole canvas here, so the numbers can be followed by hand. For "right", r = 1 x
// 1 and the centre is at (0.5, 1 + 1). For "down", r = 0.5 and the centre lies below the bottom
// edge at 0 - 0.5.
TEST(CurlCircle, TheCircleAndTheFlatPartFollowOffsetRadiusAnchorAndDirection) {
    Knobs right;  // offset 0.5, radius 1, anchor right, direction up
    Knobs behind = right;
    behind.offset = -0.5;
    behind.anchor = 0;
    Knobs down = right;
    down.direction = 1;
    down.offset = 0.25;
    down.anchor = 0;
    down.radius = 0.5;
    Knobs beyond = right;
    beyond.offset = 1.5;
    // The centre is 1.5 zone widths from the left edge, so the flat part has a positive width but
    // is clipped to the zone: min(1.5, 1) = 1.
    Knobs beyondLeft = beyond;
    beyondLeft.anchor = 0;
    const CircleCase cases[] = {
        {right, {0.5f, 2, 0, 0}, 1, 1, {0.5f, 0, 1, 1}},
        {behind, {-0.5f, 2, 0, 0}, 1, 0, {0, 0, 0, 0}},        // no flat part left of the centre
        {down, {0.25f, -0.5f, 0, 0}, 0.5f, 1, {0, 0, 0.25f, 1}},
        {beyond, {1.5f, 2, 0, 0}, 1, 0, {0, 0, 0, 0}},         // the centre beyond the right edge
        {beyondLeft, {1.5f, 2, 0, 0}, 1, 1, {0, 0, 1, 1}},     // the whole layer flat
    };
    for (const char* key : kKeys)
        for (const CircleCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " offset " + std::to_string(c.k.offset) + " anchor " +
                         std::to_string(c.k.anchor));
            auto e = MakeLoaded(key);
            e->SetFPSParameter(Frame());
            Apply(*e, c.k);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, CheckerWithAlpha());
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            ExpectVector(rec[0].Vector("_Center"), c.center);
            EXPECT_FLOAT_EQ(rec[0].Float("_RadiusA"), c.radiusA);
            EXPECT_EQ(rec[0].Int("_Anchor1Next"), c.flatOn);
            ExpectVector(rec[0].Vector("_Anchor2Prev"), c.flat);
            ExpectVector(rec[0].Vector("_Position1"), {0, 0, 1, 1});
            ExpectVector(rec[0].Vector("_Anchor2"), {0.5f, 0.5f, 0, 0});
            // Without a rotation to follow, both records are the identity (cos 0, sin 0, 0, 0).
            ExpectVector(rec[0].Vector("_RotationZ"), {1, 0, 0, 0});
            ExpectVector(rec[0].Vector("_RotationNext"), {1, 0, 0, 0});
            EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);  // the 24 x 16 input
        }
}

TEST(CurlCircle, TheZoneComesFromTheRecord) {
    Modrel::MdExpandSizeEntity record;
    record.oriRenderSize = {100, 50};
    record.privExpandedSize = {100, 50};
    record.expandedSize = {400, 200};
    const auto held = std::make_shared<Modrel::MdExpandSizeEntity>(record);  // held weakly by the effect
    auto e = MakeLoaded("1_29_0");
    e->SetFPSParameter(Frame());
    // The record has to outlive the render, which reads it to find the zone.
    e->ExpandSize(held);
    Knobs k;
    k.radius = 0.5;
    Apply(*e, k);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, CheckerWithAlpha());
    ASSERT_EQ(rec.size(), 1u);
    // The layer covers 0.375 … 0.625 of the canvas four times its size; r = 0.25 x 0.5.
    ExpectVector(rec[0].Vector("_Position1"), {0.375f, 0.375f, 0.625f, 0.625f});
    // The centre is 0.375 + 0.25 x 0.5 = 0.5 across, and 0.625 + 0.125 = 0.75 up, one radius above
    // the zone's top and not the canvas's.
    ExpectVector(rec[0].Vector("_Center"), {0.5f, 0.75f, 0, 0});
    EXPECT_FLOAT_EQ(rec[0].Float("_RadiusA"), 0.125f);
    // With the right anchor the flat part runs from the centre's column to the zone's right edge,
    // over the zone's height only.
    ExpectVector(rec[0].Vector("_Anchor2Prev"), {0.5f, 0.375f, 0.625f, 0.625f});
}

// A 100 x 50 text layer turned by 90 degrees about its centre (110, 55) on a 200 x 100 preview: its
// screen corners are the unturned ones (60, 30) and (160, 80) turned by the layer's rotation.
ET::ETEffect_Ability_FPS_Struct TurnedTextLayer(int motionTile) {
    // Only the two corners that calEffectZone_V reads are filled in.
    ET::ETEffect_Ability_FPS_Struct ctx = Frame(0, 30, {200, 100});
    ctx.LayerType = ET::ETClipType::TextLayer;
    ctx.SPTR.MotionTileMode = motionTile;
    // The subtraction gives corners relative to the preview's centre. The unturned corner (60, 30)
    // is (-50, -25) from the layer's centre; a clockwise quarter turn makes that (-25, 50), which
    // is (85, 105) on screen.
    ctx.SPTR.rectangleUiPoint.bottom_left = {85 - 100, 105 - 50};
    ctx.SPTR.rectangleUiPoint.top_right = {135 - 100, 5 - 50};
    ctx.SPTR.currentRotation.pkgValue_Vector4 = {0, 0, 450, 0};  // 450 mod 360 = 90
    return ctx;
}

TEST(CurlCircle, AVectorLayerTakesItsZoneFromItsCornersWithItsRotationUndone) {
    const float t = 1.5707964f;
    // Built as calRotation builds them: revert uses the angle -t, so its sine and third component
    // come out positive, and apply uses t.
    const orvik::Vector4 revert(std::cos(-t), std::sin(t), t, 0), apply(std::cos(t), std::sin(-t), -t, 0);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        // One effect serves both frames below, because the kept rotation centre is a member; a new
        // effect would start again at (0.5, 0.5).
        auto e = MakeLoaded(key);
        e->SetFPSParameter(TurnedTextLayer(0));
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        // The undone corners over the preview: 60 / 200 and 30 / 100, then 160 / 200 and 80 / 100.
        // The centre is 110 / 200 and 55 / 100.
        ExpectVector(rec[0].Vector("_Position1"), {0.3f, 0.3f, 0.8f, 0.8f}, 1e-5f);
        ExpectVector(rec[0].Vector("_Anchor2"), {0.55f, 0.55f, 0, 0}, 1e-6f);
        ExpectVector(rec[0].Vector("_RotationZ"), revert);
        ExpectVector(rec[0].Vector("_RotationNext"), apply);
        // "_Offset" 0: the centre above the zone's left edge, r = 0.5 x 1 above its top.
        ExpectVector(rec[0].Vector("_Center"), {0.3f, 0.8f + 0.5f, 0, 0}, 1e-5f);

        // In a motion tile: the whole canvas, the rotation centre kept from the frame before; 1_29_0
        // still follows the rotation, 1_29_1 does not.
        e->SetFPSParameter(TurnedTextLayer(1));
        // Empties the recorder so that rec[0] is the motion-tile draw and not the first one.
        rec.Clear();
        RenderRoot(*e, SmoothGradient());
        ExpectVector(rec[0].Vector("_Position1"), {0, 0, 1, 1});
        ExpectVector(rec[0].Vector("_Anchor2"), {0.55f, 0.55f, 0, 0}, 1e-6f);
        const bool follows = std::string(key) == "1_29_0";
        ExpectVector(rec[0].Vector("_RotationZ"), follows ? revert : orvik::Vector4(1, 0, 0, 0));
        ExpectVector(rec[0].Vector("_RotationNext"), follows ? apply : orvik::Vector4(1, 0, 0, 0));
    }
}

TEST(CurlCircle, TheRingOfTheSecondVersionShowsWhenAskedOrWhileEditing) {
    struct Case {
        int ring;
        bool dots;
        int sent;
    };
    // All four combinations; only a ring neither asked for nor shown through the dots sends 0.
    for (const Case& c : {Case{1, false, 1}, Case{1, true, 1}, Case{0, true, 1}, Case{0, false, 0}}) {
        auto e = MakeLoaded("1_29_1");
        auto ctx = Frame(0, 30, {320, 180});
        ctx.ShowUIDots = c.dots;
        e->SetFPSParameter(ctx);
        SetInt(*e, "_Anchor1", c.ring);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].Int("_Anchor1"), c.sent) << c.ring << " " << c.dots;
        ExpectVector(rec[0].Vector("_PreviewSize"), {0, 0, 320, 180});
    }
}

// ---- CPU model of the roll ------------------------------------------------------------------------

struct Roll {
    // Pixels are counted from the bottom left with y up, as in the images the tests read.
    double x0, y0, x1, y1;  // zone in pixels
    double cx, cy, r;       // circle in pixels
    bool left, up;
    double scale;           // as stored (times 1.93)
    bool flatOn;
    double fx0, fx1;        // flat part in pixels (x only: it spans the zone's height)
};

// The layer point shown at pixel p, or none; the inverse is checked against the forward roll
// (the point at the distance q from the centre's column and d from the touched edge lies at
// c + (r + d) (cos a, sin a) with a = a0 -/+ q scale / (r + h / 2)).
std::optional<std::pair<double, double>> ModelRoll(const Roll& m, double px, double py, bool& ambiguous) {
    const double h = m.y1 - m.y0;
    // Polar coordinates about the circle's centre: the radius gives the height within the layer,
    // the angle the position along it.
    const double rho = std::hypot(px - m.cx, py - m.cy);
    const double alpha = std::atan2(py - m.cy, px - m.cx);
    const double d = rho - m.r;
    // The angle rolled since the contact point, which is straight below the centre for "up" and
    // straight above it for "down". It grows away from the flat part: for up and left, a pixel
    // level with the centre on its right has alpha 0 and phi pi / 2, a quarter turn.
    double phi = m.up ? (m.left ? alpha + M_PI / 2 : -M_PI / 2 - alpha) : (m.left ? M_PI / 2 - alpha : alpha - M_PI / 2);
    phi = std::fmod(phi, 2 * M_PI);
    // std::fmod keeps the sign, so a negative angle is moved up by a full turn: -pi / 4 becomes 7
    // pi / 4.
    if (phi < 0) phi += 2 * M_PI;
    // Layer pixels used up per radian, measured at mid-height of the strip. With r = 16, h = 16
    // and a stored scale of 1.93 this is 24 / 1.93, about 12.4; a larger scale stretches the layer
    // over more of the circle.
    const double perAngle = (m.r + h / 2) / m.scale;
    // Leaves out pixels within 0.6 of the strip's inner or outer edge and those at the seam
    // between turns, where edge filtering or rounding could go either way.
    ambiguous = std::fabs(d) < 0.6 || std::fabs(d - h) < 0.6 || phi < 1e-3 || phi > 2 * M_PI - 1e-3;
    std::optional<std::pair<double, double>> hit;
    if (d >= 0 && d <= h) {
        // The radius doesn't grow from turn to turn, so several layer columns can fall on one
        // pixel. On a 16 x 16 layer the upLeft case uses 9.6 / 5.79 = 1.66 pixels per radian,
        // about 10.4 a turn, and the 12.8 pixels beyond the centre need a second turn.
        for (int k = 0; k < 4; ++k) {
            const double along = (phi + 2 * M_PI * k) * perAngle;
            const double x = m.left ? m.cx + along : m.cx - along;
            if (std::fabs(x - m.x0) < 0.6 || std::fabs(x - m.x1) < 0.6) ambiguous = true;
            if (x >= m.x0 && x <= m.x1) {
                // The edge facing the circle touches it, so d counts down from the top edge for
                // "up" and up from the bottom edge for "down".
                const double y = m.up ? m.y1 - d : m.y0 + d;
                // Forward: back to the pixel.
                const double a0 = m.up ? -M_PI / 2 : M_PI / 2;
                const double turn = along / perAngle;
                // Looking along the strip from the contact point, the roll is counterclockwise for
                // up-left and down-right and clockwise for the other two.
                const double a = m.up ? (m.left ? a0 + turn : a0 - turn) : (m.left ? a0 - turn : a0 + turn);
                EXPECT_NEAR(m.cx + (m.r + d) * std::cos(a), px, 1e-6);
                EXPECT_NEAR(m.cy + (m.r + d) * std::sin(a), py, 1e-6);
                // A later turn overwrites an earlier one, so the outermost layer column that still
                // lies in the zone is the one shown.
                hit = std::pair{x, y};
            }
        }
    }
    // The roll is looked up before the flat part and so covers it where the two overlap.
    if (hit) return hit;
    if (m.flatOn && px >= m.fx0 && px <= m.fx1 && py >= m.y0 && py <= m.y1) {
        // The flat part's vertical ends are edges as well, except that a rolled pixel has already
        // returned above.
        if (std::fabs(px - m.fx0) < 0.6 || std::fabs(px - m.fx1) < 0.6) ambiguous = true;
        return std::pair{px, py};
    }
    return std::nullopt;
}

struct RollCase {
    const char* key;
    Knobs k;
};

TEST(CurlCircle, TheLayerIsRolledAroundTheCircleBeyondItsFlatPart) {
    Knobs upRight;  // the defaults but the offset: centre in the middle, r = the layer's height
    Knobs downLeft;
    downLeft.offset = 0.3;
    downLeft.radius = 0.5;
    downLeft.anchor = 0;
    downLeft.direction = 1;
    downLeft.scale = 2;
    Knobs tight;
    tight.offset = 0.7;
    tight.radius = 0.25;
    tight.direction = 1;
    tight.scale = 0.5;
    // A small circle with a strong stretch, so that the roll overlaps itself.
    Knobs upLeft;
    upLeft.offset = 0.2;
    upLeft.radius = 0.1;
    upLeft.anchor = 0;
    upLeft.scale = 3;
    const RollCase cases[] = {{"1_29_0", upRight}, {"1_29_0", downLeft}, {"1_29_1", tight}, {"1_29_1", upLeft}};
    // Summed over all the cases, as a single one need not leave a clear empty pixel.
    int empty = 0;
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()})
        for (const RollCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " offset " + std::to_string(c.k.offset) + " on " +
                         std::to_string(fixture.w));
            auto e = MakeLoaded(c.key);
            e->SetFPSParameter(Frame());
            Apply(*e, c.k);  // ring off, no dots
            const Image out = RenderRoot(*e, fixture);
            const double W = fixture.w, H = fixture.h;
            // Repeats DoBlit's geometry in pixels with the whole image as the zone. In downLeft on
            // a 16-pixel-high image, r = 8 and the centre is 8 below the bottom edge.
            Roll m;
            m.x0 = 0, m.y0 = 0, m.x1 = W, m.y1 = H;
            m.r = H * c.k.radius;
            m.cx = W * c.k.offset;
            m.cy = c.k.direction == 0 ? H + m.r : -m.r;
            m.left = c.k.anchor == 0;
            m.up = c.k.direction == 0;
            m.scale = c.k.scale * 1.93;
            // The same condition as DoBlit's positive width; a centre exactly on the anchored edge
            // has no flat part.
            m.flatOn = m.left ? m.cx > 0 : m.cx < W;
            m.fx0 = m.left ? 0 : std::max(m.cx, 0.0);
            m.fx1 = m.left ? std::min(m.cx, W) : W;
            int rolled = 0;
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x) {
                    bool ambiguous = false;
                    const auto src = ModelRoll(m, x + 0.5, y + 0.5, ambiguous);
                    if (ambiguous) continue;
                    if (!src) {
                        // Where the model finds no layer point, only alpha has to be zero.
                        EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
                        ++empty;
                        continue;
                    }
                    EXPECT_LE(PixelError(out, x, y, Bilinear(fixture, src->first / W, src->second / H)), 3.0)
                        << x << "," << y;
                    // The flat part returns the pixel's own centre unchanged, so an exact
                    // comparison separates it from the roll; without this count a case could pass
                    // on flat pixels alone.
                    if (src->first != x + 0.5) ++rolled;
                }
            EXPECT_GT(rolled, 0);
        }
    EXPECT_GT(empty, 0);
}

TEST(CurlCircle, EveryKeyRendersBothFixturesFlatWhenTheCircleStandsAtTheFarEdge) {
    for (const char* key : kKeys)
        for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            e->SetFPSParameter(Frame());
            Knobs k;
            // The roll takes only the columns left of the centre, and with the centre on the left
            // edge none remain.
            k.offset = 0;  // anchor right: the flat part is the whole layer
            Apply(*e, k);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_LE(MaxDifference(out, fixture), 1);
        }
}

// The ring lies one pixel wide on the circle: with it the picture changes exactly there.
TEST(CurlCircle, TheRingIsDrawnOnTheCircleOnly) {
    Image canvas = Flat(48, 48, {0, 0, 0, 0});
    const Image layer = SmoothGradient();
    // Puts the 16 x 16 layer at 16 to 32 of the canvas, the zone that the record below describes;
    // the two have to agree.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int k = 0; k < 4; ++k) canvas.at(16 + x, 16 + y, k) = layer.at(x, y, k);
    Modrel::MdExpandSizeEntity record;
    record.oriRenderSize = {16, 16};
    record.privExpandedSize = {16, 16};
    record.expandedSize = {48, 48};
    // Made outside the loop so that it stays alive through both renders.
    const auto held = std::make_shared<Modrel::MdExpandSizeEntity>(record);
    Image withRing, without;
    // The two pictures differ in the ring setting alone, and the plain frame is used so that no
    // editor dots turn the ring on.
    for (int ring : {1, 0}) {
        auto e = MakeLoaded("1_29_1");
        e->SetFPSParameter(Frame());
        e->ExpandSize(held);
        Knobs k;
        // r = 16 x 0.25 = 4; the centre is 16 + 16 x 0.5 = 24 across and 32 + 4 = 36 up.
        k.radius = 0.25;  // r = 4 pixels about (24, 36)
        k.ring = ring;
        Apply(*e, k);
        (ring ? withRing : without) = RenderRoot(*e, canvas);
    }
    int changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double dist = std::hypot(x + 0.5 - 24, y + 0.5 - 36);
            // Pixels between 0.5 and 1 from the circle may change or not, which leaves room for a
            // softened edge; nearer ones have to change and farther ones must not.
            const bool onRing = std::fabs(dist - 4) < 1;
            int diff = 0;
            for (int c = 0; c < 4; ++c) diff = std::max(diff, std::abs(withRing.at(x, y, c) - without.at(x, y, c)));
            if (!onRing) {
                EXPECT_EQ(diff, 0) << x << "," << y;
            } else if (std::fabs(dist - 4) < 0.5) {
                EXPECT_GT(diff, 0) << x << "," << y;
                ++changed;
            }
        }
    // The circle is about 25 pixels round, so this demands a good part of it and guards against a
    // ring that was never met.
    EXPECT_GT(changed, 8);
}

}  // namespace
}  // namespace curl_circle_test
