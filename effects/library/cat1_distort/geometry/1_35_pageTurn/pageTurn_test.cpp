// Page turn 1_35_0: schema, the light direction record "_Rotation", the corner and direction handed to
// the shader, the two passes through a temporary, the canvas, and the pixels of the turned page (its
// flat part, the part lying turned over, the cylinder, the background with its shadow, the render
// modes) against a CPU model of the documented fold, plus the finishing pass.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "effects/library/cat1_distort/geometry/1_35_pageTurn/ETEffect_1_35_0_pageTurn.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace page_turn_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using PageTurn = ET::ETEffect_1_35_0_pageTurn;

// Shader name expected in the draw record, spelled like the effect class.
const std::string kShader = "ETEffect_1_35_0_pageTurn";

class PageTurnSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PageTurnSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are expected in the printed form of the typed value, not as the schema spells them:
// "0.5, 0.5, 0.0, 0.0" becomes "(0.5, 0.5, 0, 0)" and the empty texture default becomes "null".
// The two zeros after Style::List fill the places where a slider states its ends. A change to a
// label, default, range or the version in GetParameters and its neighbours has to be repeated
// here.
INSTANTIATE_TEST_SUITE_P(
    PageTurn, PageTurnSchema,
    ::testing::Values(KeySpec{
        "1_35_0", &PageTurn::GetEffectDescription, "<1_35_0>[翻页][AE][PageTurn]", 20230208,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
         {"_Direction", ETParamType::Int, "2", "方向", Style::List, 0, 0,
          {{"左上", "0"}, {"右上", "1"}, {"左下", "2"}, {"右下", "3"}}},
         {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "折叠位置"},
         {"_Radius", ETParamType::Double, "0.2", "半径", Style::Slider, 0.001, 2},
         {"_Angle", ETParamType::Double, "0", "光线方向", Style::Slider, 0, 360},
         {"_Mode", ETParamType::Int, "0", "渲染内容", Style::List, 0, 0, {{"前景&背景", "0"}, {"背景", "1"}, {"前景", "2"}}},
         {"_ColorBlack", ETParamType::Int, "1", "背景内容", Style::List, 0, 0, {{"指定颜色", "0"}, {"原图", "1"}}},
         {"_Opacity", ETParamType::Double, "1", "背景不透明度", Style::Slider, 0, 1},
         {"_Color", ETParamType::Color, "RGBA(0.8, 0.8, 0.8, 1)", "背景颜色"},
         {"_Exposure", ETParamType::Double, "0.86", "光线强度", Style::Slider, 0, 1},
         {"_WidthLine", ETParamType::Double, "0.67", "光线宽度", Style::Slider, 0, 1},
         {"_Shadow", ETParamType::Int, "1", "显示卷曲阴影", Style::List, 0, 0, {{"显示", "1"}, {"隐藏", "0"}}},
         {"_Strength", ETParamType::Double, "0.12", "卷曲阴影强度", Style::Slider, 0, 1},
         {"_ColorZoneArr", ETParamType::Int, "0", "显示颜色分块", Style::List, 0, 0, {{"显示", "1"}, {"隐藏", "0"}}},
         {"_Anchor1", ETParamType::Int, "1", "显示页脚锚点", Style::List, 0, 0, {{"显示", "1"}, {"隐藏", "0"}}},
         {"_AntiAliasing", ETParamType::Int, "0", "抗锯齿", Style::List, 0, 0, {{"无", "0"}, {"偏导", "1"}, {"FXAA", "2"}}}}}),
    KeySpecName);

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// One row pairs the two parameters sent to the effect with the three vectors that the first draw
// must carry.
struct CornerCase {
    int direction;
    double angle;
    orvik::Vector4 rotation;   // expected "_Rotation"
    orvik::Vector4 position;   // expected "_Position"
    orvik::Vector4 position2;  // expected "_Position2"
};

TEST(PageTurn, CornerAndLightDirectionFollowDirectionAndAngle) {
    // In single precision the cosine of this angle is a tiny non-zero number, so the rows use the
    // computed values and the comparison below allows 1e-6.
    const float c90 = std::cos(-1.5707963f), s90 = std::sin(-1.5707963f);
    const CornerCase cases[] = {
        {3, 0, {1, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},
        {3, 90, {c90, s90, 90, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}},   // turned clockwise by 90 degrees
        {0, 360, {1, 0, 360, 0}, {0, 0, 0, 1}, {-1, 0, 0, 0}},     // 360: not turned
        {1, 0, {1, 0, 0, 0}, {0, 0, 1, 1}, {0, -1, 0, 0}},
        {2, 0, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}},
        {1, -90, {std::cos(1.5707963f), std::sin(1.5707963f), -90, 0}, {0, 0, 1, 1}, {1, 0, 0, 0}},
        {7, 0, {1, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},          // any other value: bottom right
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + " angle " + std::to_string(c.angle));
        auto e = MakeLoaded("1_35_0");
        // The frame size is given explicitly because the last check of the loop expects it back in
        // "_PreviewSize".
        e->SetFPSParameter(Frame(0, 30, {640, 360}));
        SetInt(*e, "_Direction", c.direction);
        SetDouble(*e, "_Angle", c.angle);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        // An ASSERT, because the lines below index the first record and must not run when nothing
        // was drawn.
        ASSERT_EQ(rec.size(), 2u);
        ExpectVector(rec[0].Vector("_Rotation"), c.rotation, 1e-6f);
        ExpectVector(rec[0].Vector("_Position"), c.position, 1e-6f);
        ExpectVector(rec[0].Vector("_Position2"), c.position2, 1e-6f);
        ExpectVector(rec[0].Vector("_PreviewSize"), {0, 0, 640, 360});
    }
}

TEST(PageTurn, CalCornerOnAnyZone) {
    auto e = MakeLoadedAs<PageTurn>("1_35_0");
    // The zone lies off the origin and is twice as high as wide (0.4 by 0.8), so a wrong pivot or
    // swapped axes would change the results.
    const orvik::Vector4 zone(0.2f, 0.1f, 0.6f, 0.9f);
    struct Case {
        int dir;
        orvik::Vector2 anchor, other;
    };
    // The other point: (x0, y1) turned about (x0, y0): -90 -> (x0 - 0.8, y0), -180 -> (x0, y0 - 0.8),
    // 90 -> (x0 + 0.8, y0), unturned for 2.
    for (const Case& c : {Case{0, {0.2f, 0.9f}, {-0.6f, 0.1f}}, Case{1, {0.6f, 0.9f}, {0.2f, -0.7f}},
                          Case{2, {0.2f, 0.1f}, {0.2f, 0.9f}}, Case{3, {0.6f, 0.1f}, {1.0f, 0.1f}}}) {
        // Written straight to the material, where calCorner reads the direction; no draw is
        // needed.
        e->SetupIntegerValue("_Direction", orvik::gpu::Shader::PropertyToID("_Direction"), c.dir);
        const orvik::Vector2 a = e->calCorner(zone, true), o = e->calCorner(zone, false);
        EXPECT_NEAR(a.x, c.anchor.x, 1e-6) << c.dir;
        EXPECT_NEAR(a.y, c.anchor.y, 1e-6) << c.dir;
        EXPECT_NEAR(o.x, c.other.x, 1e-6) << c.dir;
        EXPECT_NEAR(o.y, c.other.y, 1e-6) << c.dir;
    }
}

TEST(PageTurn, TheCanvasReturnsToTheLayersOwnSize) {
    auto e = MakeLoadedAs<PageTurn>("1_35_0");
    e->SetFPSParameter(Frame(0, 30, {1920, 1080}));
    Modrel::MdExpandSizeEntity s;
    // The three sizes differ from the frame, and the layer's own size differs from the expanded
    // ones, so the result shows which of them was used.
    s.oriRenderSize = {100, 60};
    s.privExpandedSize = {300, 200};
    s.expandedSize = {300, 200};
    // Called through the interface, as a host would reach it; the reference cast throws if the
    // effect does not implement it, which fails the test.
    const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
    EXPECT_EQ(got.x, 100);
    EXPECT_EQ(got.y, 60);
}

TEST(PageTurn, PassZeroDrawsThePageIntoATemporaryThatPassOneFinishes) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("1_35_0");
        e->SetFPSParameter(Frame());
        // Input and output are created here so that their identities can be compared with those in
        // the draw records.
        auto input = MakeTexture(fixture);
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(fixture.w, fixture.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // Rendered, no temporary left
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_EQ(rec[1].target.id, out.get());
        // Closes the chain: the texture sampled by pass 1 has to be the very target that pass 0
        // filled.
        EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
    }
}

// ---- CPU model of the turned page -----------------------------------------------------------------

struct PageSetup {
    double cx, cy;           // corner, page units (x times the aspect)
    double fx, fy;           // fold point, y upwards
    // Radius of the cylinder the paper rolls over, with the page height as 1.
    double R;
    double aspect;
};
// The values also index the counters in the page test below, so a further zone needs a longer
// array there.
enum class Zone { Page, CylinderFront, CylinderBack, Turned, Background };
struct PagePixel {
    Zone zone;
    double qx, qy;  // page point shown (page units)
    // Positive towards the turned corner, negative over the part of the page that stays flat.
    double x;       // distance from the line where the paper leaves the page
    // Set close to a zone boundary or paper edge, where a pixel may fairly belong to either side;
    // the tests skip such pixels.
    bool ambiguous;
};

// Finds which page point is visible at (px, py) by unrolling the paper: flat up to a line, half
// round a cylinder, then flat again, lying back over the page. The fold point must differ from the
// corner, since the direction between them is divided by their distance.
PagePixel ModelPage(const PageSetup& s, double px, double py) {
    auto onPage = [&](double x, double y) { return x >= 0 && y >= 0 && x <= s.aspect && y <= 1; };
    auto nearEdge = [&](double x, double y) {
        // The margin is in page heights: on a page 32 pixels high it is about 1.3 pixels.
        const double m = 0.04;
        return std::fabs(x) < m || std::fabs(y) < m || std::fabs(x - s.aspect) < m || std::fabs(y - 1) < m;
    };
    const double dcf = std::hypot(s.cx - s.fx, s.cy - s.fy);
    const double nx = (s.cx - s.fx) / dcf, ny = (s.cy - s.fy) / dcf;
    // Places the line so that the corner lands on the fold point. A corner at distance d from the
    // line spends pi R on the half cylinder and comes to rest d - pi R beyond the line, so it has
    // moved 2d - pi R. With R = 0.05 and a fold point 0.707 away, d is 0.432: the corner ends
    // 0.275 past the line, and the two add up to 0.707.
    const double lx = s.cx - nx * (dcf + M_PI * s.R) / 2, ly = s.cy - ny * (dcf + M_PI * s.R) / 2;
    const double x = (px - lx) * nx + (py - ly) * ny;
    PagePixel r{Zone::Background, 0, 0, x, std::fabs(x) < 0.04 || std::fabs(x - s.R) < 0.04};
    if (x < 0) {
        // Paper lying over this pixel left the line, went round the half cylinder and came back by
        // |x|, so its page point is pi R + |x| past the line. Seen from the pixel that is pi R +
        // 2|x|: for R = 0.05 and x = -0.1, about 0.357.
        const double k = M_PI * s.R - 2 * x;
        const double qx = px + nx * k, qy = py + ny * k;
        if (nearEdge(qx, qy)) r.ambiguous = true;
        // The turned sheet lies on top, so it is tried first; the flat page shows only where the
        // sheet does not reach.
        if (onPage(qx, qy)) return {Zone::Turned, qx, qy, x, r.ambiguous};
        return {Zone::Page, px, py, x, r.ambiguous};
    }
    if (x <= s.R) {
        // Two layers of the cylinder lie at the same x, at arc lengths R a and R (pi - a) from the
        // line. For R = 0.25 and x = 0.125, a is pi/6 and the lengths are 0.131 and 0.654. The
        // bound x <= R keeps the arcsine within its domain.
        const double a = std::asin(x / s.R);
        const double ux = px - x * nx + nx * s.R * (M_PI - a), uy = py - x * ny + ny * s.R * (M_PI - a);
        const double dx = px - x * nx + nx * s.R * a, dy = py - x * ny + ny * s.R * a;
        if (nearEdge(ux, uy) || nearEdge(dx, dy)) r.ambiguous = true;
        // The upper layer hides the lower one, so the order of these two tests decides which is
        // seen.
        if (onPage(ux, uy)) return {Zone::CylinderBack, ux, uy, x, r.ambiguous};
        if (onPage(dx, dy)) return {Zone::CylinderFront, dx, dy, x, r.ambiguous};
    }
    // Reached beyond the cylinder, or where neither of its layers has paper; the page point stays
    // (0, 0) and means nothing here.
    return r;
}

struct TurnCase {
    const char* name;
    int direction;
    orvik::Vector4 anchor;  // fold point from the top-left, y down
    double radius;
    // Raw values of "_Mode", "_ColorBlack" and "_Shadow", as the schema lists them.
    int mode, colorBlack, shadow;
    double opacity;
};

TEST(PageTurn, TheTurnedPageShowsItsPartsAndWhatItUncovers) {
    const TurnCase cases[] = {
        {"bottom left to the centre, grey behind", 2, {0.5f, 0.5f, 0, 0}, 0.2, 0, 0, 0, 1},
        {"top right, picture behind at half opacity", 1, {0.4f, 0.6f, 0, 0}, 0.3, 0, 1, 0, 0.5},
        {"bottom right, shadowed grey", 3, {0.3f, 0.45f, 0, 0}, 0.15, 0, 0, 1, 1},
        {"top left, only the paper", 0, {0.7f, 0.7f, 0, 0}, 0.25, 2, 0, 0, 1},
        {"bottom left, only the background", 2, {0.6f, 0.3f, 0, 0}, 0.2, 1, 0, 0, 1},
        // A cylinder of radius 0.3 and 0.2 of the page height, wider than the corner's way: no part
        // lies turned over yet.
        {"bottom left, wide cylinder", 2, {0.5f, 0.5f, 0, 0}, 1.2, 0, 0, 0, 1},
        {"bottom right, wide cylinder", 3, {0.2f, 0.3f, 0, 0}, 0.8, 0, 1, 1, 1},
    };
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()})
        for (const TurnCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w));
            // Starts each case with no temporaries kept from the render before.
            EmptyTemporaryPool();
            auto e = MakeLoaded("1_35_0");
            e->SetFPSParameter(Frame());
            SetInt(*e, "_Direction", c.direction);
            SetVector(*e, "_Anchor", c.anchor);
            SetDouble(*e, "_Radius", c.radius);
            SetInt(*e, "_Mode", c.mode);
            SetInt(*e, "_ColorBlack", c.colorBlack);
            SetInt(*e, "_Shadow", c.shadow);
            SetDouble(*e, "_Opacity", c.opacity);
            SetDouble(*e, "_Exposure", 0);  // unlit: every part shows its picture as it is
            // The handle is switched off because its ring would cover pixels that the model
            // predicts as paper or background.
            SetInt(*e, "_Anchor1", 0);
            const Image out = RenderRoot(*e, fixture);

            const double aspect = double(fixture.w) / fixture.h;
            const double cornerX = (c.direction == 0 || c.direction == 2) ? 0 : 1;
            const double cornerY = c.direction <= 1 ? 1 : 0;
            // Brings the parameters into the model's units: x is stretched by the aspect, y is
            // flipped to point upwards, and the cylinder radius is a quarter of "_Radius". The
            // second case, with anchor (0.4, 0.6) and radius 0.3, has its fold point at height 0.4
            // and R = 0.075.
            const PageSetup s{cornerX * aspect, cornerY, c.anchor.x * aspect, 1 - c.anchor.y, c.radius / 4, aspect};
            int counts[5] = {0, 0, 0, 0, 0};
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x) {
                    // Samples at pixel centres; row 0 is the bottom row, in line with the model's
                    // upward y.
                    const PagePixel m = ModelPage(s, (x + 0.5) / out.w * aspect, (y + 0.5) / out.h);
                    if (m.ambiguous) continue;
                    std::array<double, 4> want;
                    if (m.zone == Zone::Background) {
                        if (c.mode == 2) {
                            want = {0, 0, 0, 0};
                        } else {
                            // 204 is 0.8 of 255, the default "_Color", which these cases leave
                            // unset; the other choice is the input picture at the same pixel.
                            want = c.colorBlack == 0 ? std::array<double, 4>{204, 204, 204, 255}
                                                     : std::array<double, 4>{double(fixture.at(x, y, 0)),
                                                                             double(fixture.at(x, y, 1)),
                                                                             double(fixture.at(x, y, 2)),
                                                                             double(fixture.at(x, y, 3))};
                            // Opacity scales alpha alone, leaving the colour channels as they are:
                            // at 0.5 an opaque pixel expects 127.5.
                            want[3] *= c.opacity;
                            if (c.shadow == 1) {
                                // The shadow is strongest at the cylinder's edge, x = R, and fades
                                // smoothly to nothing at x = 3R. With the default strength 0.12
                                // the grey 204 is expected as 179.5 at R, 191.8 at 2R and 204 from
                                // 3R on.
                                const double t = std::clamp((m.x - s.R) / (2 * s.R), 0.0, 1.0);
                                const double k = 1 - 0.12 * (1 - t * t * (3 - 2 * t));
                                for (int ch = 0; ch < 3; ++ch) want[size_t(ch)] *= k;
                            }
                        }
                    } else if (c.mode == 1) {
                        want = {0, 0, 0, 0};
                    } else {
                        // Turned and curled parts show the picture at the page point the model
                        // found; dividing by the aspect brings x back to 0..1.
                        want = Bilinear(fixture, m.qx / aspect, m.qy);
                    }
                    EXPECT_LE(PixelError(out, x, y, want), 3.0) << x << "," << y << " zone " << int(m.zone);
                    ++counts[int(m.zone)];
                }
            // The counters make sure that the comparisons took place: without them a case whose
            // pixels were all skipped would pass.
            EXPECT_GT(counts[int(Zone::Page)], 0);
            EXPECT_GT(counts[int(Zone::Background)], 0);
            const double way = std::hypot(s.cx - s.fx, s.cy - s.fy);
            // Paper lies turned over only once the corner's way exceeds the half circumference pi
            // R. The extra 0.1 leaves room for the strip of ambiguous pixels, which could
            // otherwise swallow a narrow turned part. With R = 0.3 the half circumference is
            // already 0.94, so the wide cylinder on a square page takes the other branch.
            if (way > M_PI * s.R + 0.1) {
                EXPECT_GT(counts[int(Zone::Turned)], 0);
            } else {
                EXPECT_GT(counts[int(Zone::CylinderBack)] + counts[int(Zone::CylinderFront)], 4);
            }
        }
}

// With no distance between corner and fold point ModelPage has no direction to work with, so the
// result is compared with the whole input. Nothing is uncovered: showing only the background must
// give a fully transparent image, and the other two modes the picture itself.
TEST(PageTurn, AFoldPointOnTheCornerLeavesThePageFlat) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()})
        for (int mode : {0, 1, 2}) {
            EmptyTemporaryPool();
            auto e = MakeLoaded("1_35_0");
            e->SetFPSParameter(Frame());
            SetInt(*e, "_Direction", 2);
            SetVector(*e, "_Anchor", {0, 1, 0, 0});  // the bottom-left corner itself
            SetInt(*e, "_Mode", mode);
            SetInt(*e, "_Anchor1", 0);
            const Image out = RenderRoot(*e, fixture);
            EXPECT_LE(MaxDifference(out, mode == 1 ? Flat(fixture.w, fixture.h, {0, 0, 0, 0}) : fixture), 1)
                << fixture.w << " mode " << mode;
        }
}

// The cylinder is lit: with the light falling along the curl its two sides differ from the unlit
// picture, while the flat paper keeps its colours.
TEST(PageTurn, LightShadesTheCylinderOnly) {
    // A single grey makes every difference come from the light, whichever page point a pixel
    // shows.
    const Image fixture = Flat(32, 32, {160, 160, 160, 255});
    Image lit, unlit;
    for (double exposure : {1.0, 0.0}) {
        auto e = MakeLoaded("1_35_0");
        e->SetFPSParameter(Frame());
        SetDouble(*e, "_Radius", 1.0);  // R = 0.25: a wide cylinder
        SetDouble(*e, "_Exposure", exposure);
        SetInt(*e, "_Anchor1", 0);
        SetInt(*e, "_Shadow", 0);
        (exposure > 0 ? lit : unlit) = RenderRoot(*e, fixture);
    }
    // Repeats the effect's defaults, bottom-left corner and centre fold point, with R = 1.0 / 4.
    // The way of 0.707 is shorter than pi R = 0.785, so the corner is still on the cylinder here.
    const PageSetup s{0, 0, 0.5, 0.5, 0.25, 1};
    int shaded = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const PagePixel m = ModelPage(s, (x + 0.5) / 32, (y + 0.5) / 32);
            if (m.ambiguous) continue;
            const int d = std::abs(lit.at(x, y, 0) - unlit.at(x, y, 0));
            if (m.zone == Zone::Page || m.zone == Zone::Turned || m.zone == Zone::Background) {
                EXPECT_LE(d, 1) << x << "," << y;
            } else if (m.x > 0.3 * s.R) {
                // Shading is demanded only beyond 0.3 R; nearer to the line, cylinder pixels are
                // left unchecked.
                EXPECT_GT(d, 2) << x << "," << y;
                ++shaded;
            }
        }
    EXPECT_GT(shaded, 0);
}

TEST(PageTurn, TheFinishingPassSmoothsEdgesAndDrawsTheHandle) {
    const Image smooth = SmoothGradient();
    // No anti-aliasing and no handle: pass 1 copies.
    for (int aa : {0, 1, 2}) {
        auto e = MakeLoaded("1_35_0");
        e->SetFPSParameter(Frame());
        // Folding at the corner itself keeps the page flat, so pass 0 passes the picture on and
        // what is measured is pass 1.
        SetVector(*e, "_Anchor", {0, 1, 0, 0});
        SetInt(*e, "_AntiAliasing", aa);
        SetInt(*e, "_Anchor1", 0);
        const Image out = RenderRoot(*e, smooth);
        // A smooth picture has no edge to smooth.
        EXPECT_LE(MaxDifference(out, smooth), aa == 0 ? 0 : 2) << aa;
    }
    // A hard edge is softened by both kinds, each pixel staying within the range of its neighbours.
    const Image edge = MakeImage(16, 16, [](int x, int) -> std::array<int, 4> {
        // The edge runs between columns 7 and 8.
        const int v = x < 8 ? 0 : 255;
        return {v, v, v, 255};
    });
    for (int aa : {1, 2}) {
        auto e = MakeLoaded("1_35_0");
        e->SetFPSParameter(Frame());
        SetVector(*e, "_Anchor", {0, 1, 0, 0});
        SetInt(*e, "_AntiAliasing", aa);
        SetInt(*e, "_Anchor1", 0);
        const Image out = RenderRoot(*e, edge);
        // The columns beside the edge must move towards each other, while columns 2 and 13, five
        // further out, keep their exact values.
        EXPECT_GT(out.at(7, 8, 0), 20) << aa;
        EXPECT_LT(out.at(8, 8, 0), 235) << aa;
        EXPECT_EQ(out.at(2, 8, 0), 0) << aa;
        EXPECT_EQ(out.at(13, 8, 0), 255) << aa;
    }
    // The handle: a ring of 5 pixels about the fold point (the middle of a 32 x 32 page).
    Image with, without;
    // The page is black, so brightness in the first render can only come from the ring, and the
    // second must equal its input exactly.
    for (int handle : {1, 0}) {
        auto e = MakeLoaded("1_35_0");
        e->SetFPSParameter(Frame());
        SetVector(*e, "_Anchor", {0, 1, 0, 0});
        SetInt(*e, "_Anchor1", handle);
        (handle ? with : without) = RenderRoot(*e, Flat(32, 32, {0, 0, 0, 255}));
    }
    // The fold point of the flat page is (0, 0) here: the ring lies about the bottom-left corner.
    EXPECT_GT(with.at(3, 3, 0), 100);   // distance 4.95 from (0, 0)
    // Distances are taken from pixel centres, so this pixel lies at (0.5, 0.5) and the next one
    // checked at (10.5, 10.5), 14.8 away.
    EXPECT_EQ(with.at(0, 0, 0), 0);     // distance 0.7: inside the ring
    EXPECT_EQ(with.at(10, 10, 0), 0);   // far outside
    EXPECT_EQ(MaxDifference(without, Flat(32, 32, {0, 0, 0, 255})), 0);
}

}  // namespace
}  // namespace page_turn_test
