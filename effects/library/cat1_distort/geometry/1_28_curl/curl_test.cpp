// Curl 1_28_0 and 1_28_1: schemas, "_Angle" in radians (turning the other way in 1_28_1), the
// layer's corners and ratios from the expand-size record or a vector layer's screen corners, the
// canvas growth, and the pixels of the bent strip against a CPU model of its pieces whose inverse
// is checked against the forward bend.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/geometry/1_28_curl/ETCurlBase.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace curl_test {
namespace {

using namespace bendtest;
using ET::ETParamType;

std::vector<ParamSpec> CurlParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Anchor", ETParamType::Int, "0", "原点", Style::List, 0, 0, {{"左", "0"}, {"右", "1"}, {"顶部", "2"}, {"底部", "3"}}},
            {"_Angle", ETParamType::Double, "0", "角", Style::Slider, -180, 180},
            {"_Offset", ETParamType::Double, "0", "开始", Style::Slider, 0, 1},
            {"_Style", ETParamType::Int, "0", "开始之前", Style::List, 0, 0,
             {{"冻结", "0"}, {"弯曲到同侧", "1"}, {"弯曲到对面", "2"}}},
            {"_AnchorPrev", ETParamType::Double, "0.75", "调整首端", Style::Slider, 0, 1},
            {"_AnchorNext", ETParamType::Double, "0.25", "调整尾端", Style::Slider, 0, 1}};
}

class CurlSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CurlSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Curl, CurlSchema,
    ::testing::Values(KeySpec{"1_28_0", &ET::ETEffect_1_28_0_curl::GetEffectDescription, "<1_28_0>[Curl][MX][弯曲]",
                              20221020, CurlParams()},
                      KeySpec{"1_28_1", &ET::ETEffect_1_28_1_curl::GetEffectDescription,
                              "<1_28_1>[Curl][MX][弯曲][校正角度调整的方向：正为顺时针，负为逆时针]", 20221020,
                              CurlParams()}),
    KeySpecName);

const char* const kCurlKeys[] = {"1_28_0", "1_28_1"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_curl"; }

TEST(Curl, AngleArrivesInRadiansTurningTheOtherWayInTheSecondVersion) {
    struct Case {
        const char* key;
        double degrees, radians;
    };
    for (const Case& c : {Case{"1_28_0", 90, 1.5707963}, Case{"1_28_1", 90, -1.5707963}, Case{"1_28_0", -45, -0.7853982},
                          Case{"1_28_1", 180, -3.1415927}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.degrees));
        auto e = MakeLoaded(c.key);
        e->SetFPSParameter(Frame());
        SetDouble(*e, "_Angle", c.degrees);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Angle"), c.radians, 1e-6);
    }
}

// The corners and ratios handed to the shader.
struct CornerCase {
    const char* name;
    std::optional<Modrel::MdExpandSizeEntity> record;
    ET::ETEffect_Ability_FPS_Struct ctx;
    orvik::Vector4 position1, position2;
    float ratioWtoH, ratioHtoW, scaleX, scaleY, rotationZ;
};

ET::ETEffect_Ability_FPS_Struct VectorLayer(int motionTile) {
    ET::ETEffect_Ability_FPS_Struct ctx = Frame(0, 30, {200, 100});
    ctx.LayerType = ET::ETClipType::VectorLayer;
    ctx.SPTR.MotionTileMode = motionTile;
    ctx.SPTR.rectangleUiPoint.bottom_left = {-40, -20};
    ctx.SPTR.rectangleUiPoint.top_left = {-40, 30};
    ctx.SPTR.rectangleUiPoint.bottom_right = {60, -20};
    ctx.SPTR.rectangleUiPoint.top_right = {60, 30};
    ctx.SPTR.currentRotation.pkgValue_Vector4 = {0, 0, 30, 0};
    return ctx;
}

TEST(Curl, CornersComeFromTheRecordOrTheScreenCornersOfAVectorLayer) {
    Modrel::MdExpandSizeEntity record;
    record.oriRenderSize = {100, 50};
    record.privExpandedSize = {100, 50};
    record.expandedSize = {330, 165};
    const float lo = 0.5f - 0.5f / 3.3f, hi = 0.5f + 0.5f / 3.3f;
    const CornerCase cases[] = {
        // No record: the whole canvas, unscaled, output width over height (24 / 16).
        {"no record", std::nullopt, Frame(), {0, 0, 0, 1}, {1, 0, 1, 1}, 1.5f, 1 / 1.5f, 1, 1, 0},
        // The layer's own area in the middle of the canvas grown 3.3 times.
        {"record", record, Frame(), {lo, lo, lo, hi}, {hi, lo, hi, hi}, 1.5f, 1 / 1.5f, 3.3f, 3.3f, 0},
        // A vector layer: corners over the 200 x 100 preview from its centre, 100 x 50 on screen, 30 degrees.
        {"vector layer", std::nullopt, VectorLayer(0), {0.3f, 0.3f, 0.3f, 0.8f}, {0.8f, 0.3f, 0.8f, 0.8f}, 2, 0.5f, 2, 2,
         0.5235988f},
        // In a motion tile a vector layer takes the ordinary corners.
        {"vector layer in a motion tile", std::nullopt, VectorLayer(1), {0, 0, 0, 1}, {1, 0, 1, 1}, 1.5f, 1 / 1.5f, 1, 1, 0},
    };
    for (const char* key : kCurlKeys)
        for (const CornerCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            auto e = MakeLoaded(key);
            e->SetFPSParameter(c.ctx);
            // The effect holds the record weakly, as the host layer owns it.
            const auto held = c.record ? std::make_shared<Modrel::MdExpandSizeEntity>(*c.record) : nullptr;
            if (held) e->ExpandSize(held);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, CheckerWithAlpha());
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            ExpectVector(rec[0].Vector("_Position1"), c.position1, 1e-6f);
            ExpectVector(rec[0].Vector("_Position2"), c.position2, 1e-6f);
            EXPECT_NEAR(rec[0].Float("_RatioWtoH"), c.ratioWtoH, 1e-6);
            EXPECT_NEAR(rec[0].Float("_RatioHtoW"), c.ratioHtoW, 1e-6);
            EXPECT_NEAR(rec[0].Float("_ScaleX"), c.scaleX, 1e-6);
            EXPECT_NEAR(rec[0].Float("_ScaleY"), c.scaleY, 1e-6);
            EXPECT_NEAR(rec[0].Float("_RotationZ"), c.rotationZ, 1e-6);
        }
}

TEST(Curl, TheCanvasGrowsThreePointThreeTimesTheLayer) {
    struct Case {
        int w, h, wantW, wantH;
    };
    // 1000 x 3.3f = 3299.99995 and 500 x 3.3f = 1649.99998 round to 3300 and 1650 in single
    // precision; 75 x 3.3f = 247.49999 goes up to 248.
    for (const Case& c : {Case{1000, 500, 3300, 1650}, Case{100, 75, 330, 248}, Case{1, 1, 4, 4}}) {
        for (const char* key : kCurlKeys) {
            auto e = MakeLoaded(key);
            Modrel::MdExpandSizeEntity s;
            s.oriRenderSize = {c.w, c.h};
            s.privExpandedSize = {c.w * 2, c.h * 2};  // not what the curl grows from
            s.expandedSize = s.privExpandedSize;
            const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
            EXPECT_EQ(got.x, c.wantW) << key;
            EXPECT_EQ(got.y, c.wantH) << key;
        }
    }
}

TEST(Curl, EveryKeyRendersBothFixturesAsACopyWithoutABend) {
    for (const char* key : kCurlKeys)
        for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            e->SetFPSParameter(Frame());
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(MaxDifference(out, fixture), 0);
        }
}

// ---- CPU model of the strip ----------------------------------------------------------------------

struct V2 {
    double x, y;
};
V2 Add(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 Sub(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 Mul(V2 a, double k) { return {a.x * k, a.y * k}; }
V2 Rot(V2 a, double t) { return {std::cos(t) * a.x - std::sin(t) * a.y, std::sin(t) * a.x + std::cos(t) * a.y}; }
V2 Normal(V2 d) { return {-d.y, d.x}; }
double Len(V2 a) { return std::hypot(a.x, a.y); }

struct Piece {
    double start, len, theta;
    V2 o, d;  // frame at the start of the piece
};

// The strip point (tau, s) of a piece bent forward: straight o + tau d + s n, an arc
// c - (rho - s) rot(n, tau / rho) with c = o + rho n.
V2 Forward(const Piece& p, double tau, double s) {
    const V2 n = Normal(p.d);
    if (std::fabs(p.theta) < 1e-9) return Add(Add(p.o, Mul(p.d, tau)), Mul(n, s));
    const double rho = p.len / p.theta;
    return Sub(Add(p.o, Mul(n, rho)), Mul(Rot(n, tau / rho), rho - s));
}

struct CurlSetup {
    int anchor = 0;
    double angleRadians = 0, offset = 0, prev = 0.75, next = 0.25;
    int style = 0;
    V2 a{0, 0};            // bottom-left corner of the layer, in output pixels
    double w = 16, h = 16; // the layer's size in output pixels
};

// The source of an output pixel centre in the layer (pixels), or none; `ambiguous` when it lies
// within a small margin of a piece's or the strip's edge.
std::optional<V2> ModelCurl(const CurlSetup& c, V2 P, bool& ambiguous) {
    V2 origin{0, c.h / 2}, td{1, 0};
    double len = c.w, halfWidth = c.h / 2;
    if (c.anchor == 1) origin = {c.w, c.h / 2}, td = {-1, 0};
    if (c.anchor == 2) origin = {c.w / 2, c.h}, td = {0, -1}, len = c.h, halfWidth = c.w / 2;
    if (c.anchor == 3) origin = {c.w / 2, 0}, td = {0, 1}, len = c.h, halfWidth = c.w / 2;
    const V2 tn = Normal(td);
    const V2 l = Sub(P, c.a);
    const V2 p{(l.x - origin.x) * td.x + (l.y - origin.y) * td.y, (l.x - origin.x) * tn.x + (l.y - origin.y) * tn.y};

    const double t0 = c.offset * len, t1 = t0 + (len - t0) * (1 - c.next);
    const double head = c.style == 1 ? c.angleRadians * c.prev : c.style == 2 ? -c.angleRadians * c.prev : 0;
    std::vector<Piece> pieces;
    V2 o{0, 0}, d{1, 0};
    for (auto [start, plen, theta] : {std::tuple{0.0, t0, head}, std::tuple{t0, t1 - t0, c.angleRadians},
                                      std::tuple{t1, len - t1, 0.0}}) {
        if (plen <= 1e-4) continue;
        pieces.push_back({start, plen, theta, o, d});
        const Piece& q = pieces.back();
        o = Forward(q, plen, 0);
        d = Rot(d, theta);
    }
    std::optional<V2> hit;
    ambiguous = false;
    for (const Piece& q : pieces) {
        const V2 n = Normal(q.d);
        double tau, s;
        if (std::fabs(q.theta) < 1e-9) {
            tau = (p.x - q.o.x) * q.d.x + (p.y - q.o.y) * q.d.y;
            s = (p.x - q.o.x) * n.x + (p.y - q.o.y) * n.y;
        } else {
            // Polar coordinates about the arc's centre.
            const double rho = q.len / q.theta, sg = rho < 0 ? -1 : 1;
            const V2 v = Sub(Add(q.o, Mul(n, rho)), p);
            const V2 dir = Mul(v, sg / Len(v));
            tau = std::atan2(n.x * dir.y - n.y * dir.x, n.x * dir.x + n.y * dir.y) * rho;
            s = rho - sg * Len(v);
        }
        const double margin = 0.6;
        if (tau >= -margin && tau <= q.len + margin && std::fabs(s) <= halfWidth + margin) {
            const bool inside = tau >= 0 && tau <= q.len && std::fabs(s) <= halfWidth;
            const bool firm = tau >= margin && tau <= q.len - margin && std::fabs(s) <= halfWidth - margin;
            // A piece's inner end joins the next one continuously; only the strip's own ends and
            // sides are edges.
            const bool atJoint = (tau < margin && q.start > 0) || (tau > q.len - margin && q.start + q.len < len);
            if (!firm && !atJoint) ambiguous = true;
            if (inside) {
                // The inverse agrees with the bend forward.
                const V2 back = Forward(q, tau, s);
                EXPECT_NEAR(back.x, p.x, 1e-6);
                EXPECT_NEAR(back.y, p.y, 1e-6);
                const double t = q.start + tau;
                hit = Add(c.a, Add(origin, Add(Mul(td, t), Mul(tn, s))));
            }
        }
    }
    return hit;
}

struct BendCase {
    const char* key;
    int anchor;
    double degrees, offset;
    int style;
    double prev, next;
};

TEST(Curl, TheBentStripShowsTheLayerAlongItsPieces) {
    const BendCase cases[] = {
        {"1_28_0", 0, 90, 0.0, 0, 0.75, 0.0},    // one quarter-circle arc over the whole layer
        {"1_28_0", 0, 120, 0.3, 0, 0.75, 0.25},  // frozen head, arc, straight tail
        {"1_28_0", 1, -60, 0.4, 1, 0.5, 0.25},   // from the right edge, head bent to the same side
        {"1_28_0", 3, 45, 0.5, 2, 0.75, 0.3},    // from the bottom, head bent to the other side
        {"1_28_1", 2, 70, 0.2, 1, 0.6, 0.1},     // from the top, clockwise
        {"1_28_1", 0, -150, 0.0, 0, 0.75, 0.5},
    };
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()})
        for (const BendCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " anchor " + std::to_string(c.anchor) + " angle " +
                         std::to_string(c.degrees) + " on " + std::to_string(fixture.w));
            auto e = MakeLoaded(c.key);
            e->SetFPSParameter(Frame());
            SetInt(*e, "_Anchor", c.anchor);
            SetDouble(*e, "_Angle", c.degrees);
            SetDouble(*e, "_Offset", c.offset);
            SetInt(*e, "_Style", c.style);
            SetDouble(*e, "_AnchorPrev", c.prev);
            SetDouble(*e, "_AnchorNext", c.next);
            const Image out = RenderRoot(*e, fixture);

            CurlSetup m;
            m.anchor = c.anchor;
            m.angleRadians = c.degrees / 57.29577951308232 * (std::string(c.key) == "1_28_1" ? -1 : 1);
            m.offset = c.offset;
            m.style = c.style;
            m.prev = c.prev;
            m.next = c.next;
            m.w = fixture.w;
            m.h = fixture.h;
            int shown = 0, empty = 0;
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x) {
                    bool ambiguous = false;
                    const std::optional<V2> src = ModelCurl(m, {x + 0.5, y + 0.5}, ambiguous);
                    if (ambiguous) continue;
                    if (!src) {
                        EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
                        ++empty;
                        continue;
                    }
                    EXPECT_LE(PixelError(out, x, y, Bilinear(fixture, src->x / fixture.w, src->y / fixture.h)), 3.0)
                        << x << "," << y;
                    ++shown;
                }
            EXPECT_GT(shown, out.w * out.h / 8);
            EXPECT_GT(empty, 0);
        }
}

// On a canvas grown around the layer the strip bends out of the layer's own area.
TEST(Curl, OnAGrownCanvasTheBentLayerLeavesItsOwnArea) {
    const Image layer = SmoothGradient();
    Image canvas = Flat(48, 48, {0, 0, 0, 0});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int k = 0; k < 4; ++k) canvas.at(16 + x, 16 + y, k) = layer.at(x, y, k);
    Modrel::MdExpandSizeEntity record;
    record.oriRenderSize = {16, 16};
    record.privExpandedSize = {16, 16};
    record.expandedSize = {48, 48};
    auto e = MakeLoaded("1_28_0");
    e->SetFPSParameter(Frame());
    const auto held = std::make_shared<Modrel::MdExpandSizeEntity>(record);  // held weakly by the effect
    e->ExpandSize(held);
    SetDouble(*e, "_Angle", 180);
    SetDouble(*e, "_AnchorNext", 0);
    const Image out = RenderRoot(*e, canvas);

    CurlSetup m;
    m.angleRadians = M_PI;
    m.next = 0;
    m.a = {16, 16};
    int outsideOwnArea = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            bool ambiguous = false;
            const std::optional<V2> src = ModelCurl(m, {x + 0.5, y + 0.5}, ambiguous);
            if (ambiguous) continue;
            if (!src) {
                EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
                continue;
            }
            EXPECT_LE(PixelError(out, x, y, Bilinear(canvas, src->x / 48, src->y / 48)), 3.0) << x << "," << y;
            if (y >= 32) ++outsideOwnArea;
        }
    // A half turn over 16 pixels (radius 5.1) carries the far end up above the layer.
    EXPECT_GT(outsideOwnArea, 20);
}

}  // namespace
}  // namespace curl_test
