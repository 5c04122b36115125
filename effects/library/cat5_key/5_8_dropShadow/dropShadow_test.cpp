// Drop shadows 5_8_0 to 5_8_3: schemas, the distance sent to the shader, the canvas growth, the
// blur child (forwarded settings, temporaries and the order of the draws), the direction vector,
// and the shadow's pixels: where it lies, how soft it is, and how it turns with a rotated layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_8_dropShadow/ETDropShadowEffects.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/ChildStandIn.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace drop_shadow_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.14159265358979323846;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_dropShadow"; }

std::vector<ParamSpec> PlainRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            DoubleSlider("_Degree", "0", "角度", -720, 720),
            DoubleSlider("_Offset", "0", "位置", 0, 10),
            DoubleSlider("_Opacity", "1", "不透明度", 0, 1)};
}

std::vector<ParamSpec> BlurredRows(double degreeMin, double degreeMax) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            DoubleSlider("_Degree", "-45", "角度", degreeMin, degreeMax),
            DoubleSlider("_Offset", "0.18", "距离", 0, 1),
            DoubleSlider("_Noise", "0.67", "杂色", 0, 1),
            DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
            DoubleSlider("_Intensity", "1", "羽化", 0, 1),
            DoubleSlider("_Radius", "1.5", "羽化半径", 0, 15),
            {"_Iterations", ETParamType::Int, "5", "模糊Blit次数", Style::Slider, 0, 15},
            {"_BlurImageSize", ETParamType::Int, "1", "缩小倍数"}};
}

class DropShadowSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(DropShadowSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    DropShadow, DropShadowSchema,
    ::testing::Values(KeySpec{"5_8_0", &ET::ETEffect_5_8_0_dropShadow::GetEffectDescription, "<5_8_0>[投影]", 20220516,
                              PlainRows()},
                      KeySpec{"5_8_1", &ET::ETEffect_5_8_1_dropShadow::GetEffectDescription, "<5_8_1>[投影]", 20220531,
                              PlainRows()},
                      KeySpec{"5_8_2", &ET::ETEffect_5_8_2_dropShadow::GetEffectDescription, "<5_8_2>[投影]", 20230309,
                              BlurredRows(-720, 720)},
                      KeySpec{"5_8_3", &ET::ETEffect_5_8_3_dropShadow::GetEffectDescription,
                              "<5_8_3>[投影][规范角度]", 20230309, BlurredRows(0, 360)}),
    KeySpecName);

// An opaque red s x s square with its lower left corner at (x0, y0) on a transparent w x h picture.
Image Square(int w, int h, int x0, int y0, int s) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const bool in = x >= x0 && x < x0 + s && y >= y0 && y < y0 + s;
        return in ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
}

// ---- every key, both fixtures -------------------------------------------------------------------

TEST(DropShadow, EveryKeyRendersBothFixturesAndReleasesItsTemporaries) {
    struct Case {
        const char* key;
        std::vector<int> ownPasses;  // the passes of its own shader, in order
        bool blurs;
    };
    const Case cases[] = {{"5_8_0", {0}, false}, {"5_8_1", {0}, false}, {"5_8_2", {0, 1}, true}, {"5_8_3", {0, 1}, true}};
    for (const Case& c : cases)
        for (const Image& fixture : {Square(32, 32, 8, 14, 4), GradientFixture()}) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(c.key);
            SetDouble(*e, "_Offset", 0.25);
            SetDouble(*e, "_Degree", 30);
            SetColor(*e, "_Color", {0, 0, 1, 1});
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
            const auto own = rec.DrawsOf(ShaderOf(c.key));
            ASSERT_EQ(own.size(), c.ownPasses.size());
            for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i].pass, c.ownPasses[i]);
            EXPECT_EQ(rec.DrawsOf("ETEffect_4_0_0_guassBlur").empty(), !c.blurs);
            // The blue shadow shows on the transparent parts of either fixture.
            EXPECT_GT(MaxDifference(out, fixture), 60);
        }
}

// ---- 5_8_0 and 5_8_1: the hard shadow against a CPU reference ------------------------------------

// The layer over its shadow, as the shader of 5_8_0 composes it: the coverage at uv - shift
// (nothing outside the picture), shift = offset (cos, -sin) with the vertical part times w / h.
Image HardShadowReference(const Image& in, double offset, double degree, const std::array<double, 4>& color,
                          double opacity) {
    const double r = degree * kPi / 180.0;
    const double sx = offset * std::cos(r), sy = -offset * std::sin(r) * in.w / in.h;
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / in.w - sx, v = (y + 0.5) / in.h - sy;
        const bool inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
        const double cover = inside ? SampleBilinearClamped(in, u, v)[3] : 0.0;
        const double as = in.at(x, y, 3) / 255.0;
        const double ab = color[3] * opacity * cover;
        const double ao = as + ab * (1 - as);
        std::array<int, 4> px{0, 0, 0, 0};
        if (ao <= 1e-9) return px;  // transparent black where nothing covers
        for (int k = 0; k < 3; ++k)
            px[static_cast<size_t>(k)] =
                static_cast<int>(std::lround((as * in.at(x, y, k) / 255.0 + (1 - as) * ab * color[static_cast<size_t>(k)]) /
                                             ao * 255.0));
        px[3] = static_cast<int>(std::lround(ao * 255.0));
        return px;
    });
}

TEST(DropShadow, PlainShadowLiesAtTheDistanceAndAngle) {
    struct Case {
        double offset, degree, opacity;
        int w, h;
    };
    // 0.25 of 32 px = 8 px; 90 moves down, on a wide target too (the vertical step by w / h).
    const Case cases[] = {{0.25, 0, 1, 32, 32},   {0.25, 90, 1, 32, 32},  {0.25, 180, 0.5, 32, 32},
                          {0.25, 270, 1, 32, 32}, {0.2, 45, 1, 32, 32},   {0.125, 90, 1, 48, 24},
                          {0.125, -30, 1, 48, 24}, {0, 0, 1, 32, 32},     {0.25, 720 + 90, 1, 32, 32}};
    for (const char* key : {"5_8_0", "5_8_1"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " offset " + std::to_string(c.offset) + " degree " +
                         std::to_string(c.degree) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Offset", c.offset);
            SetDouble(*e, "_Degree", c.degree);
            SetDouble(*e, "_Opacity", c.opacity);
            SetColor(*e, "_Color", {0, 0, 1, 1});
            const Image in = Square(c.w, c.h, c.w / 2 - 2, c.h / 2 - 2, 4);
            const Image out = RenderRoot(*e, in);
            const Image want = HardShadowReference(in, c.offset, c.degree, {0, 0, 1, 1}, c.opacity);
            EXPECT_LE(MaxDifference(out, want), 2);
        }
}

// The square's shadow by hand: 8 px to the right, blue, the square kept red.
TEST(DropShadow, PlainShadowByHand) {
    auto e = MakeLoaded("5_8_0");
    SetDouble(*e, "_Offset", 0.25);
    SetColor(*e, "_Color", {0, 0, 1, 1});
    const Image out = RenderRoot(*e, Square(32, 32, 8, 14, 4));
    EXPECT_EQ(out.at(9, 15, 0), 255);          // the square
    EXPECT_EQ(out.at(17, 15, 2), 255);         // its shadow at x 16..19
    EXPECT_EQ(out.at(17, 15, 3), 255);
    EXPECT_EQ(out.at(13, 15, 3), 0);           // between them
    EXPECT_EQ(out.at(21, 15, 3), 0);           // beyond the shadow
}

// 5_8_1 converts the parameter (not the material) to the enlarged texture on every render.
TEST(DropShadow, EnlargedCanvasVersionConvertsTheDistance) {
    struct Case {
        bool record;
        orvik::Vector2Int ori, expanded;
        float sent;
    };
    const Case cases[] = {{false, {0, 0}, {0, 0}, 0.5f},
                          {true, {500, 300}, {1000, 600}, 0.25f},   // a canvas doubled earlier: half
                          {true, {1081, 1081}, {1622, 1622}, static_cast<float>(0.5 * (1081.0f / 1622.0f))},
                          {true, {400, 400}, {400, 400}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expanded.x));
        auto e = MakeLoaded("5_8_1");
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = c.ori;
        sizes->expandedSize = c.expanded;
        if (c.record) e->ExpandSize(sizes);
        SetDouble(*e, "_Offset", 0.5);
        for (int frame = 0; frame < 3; ++frame) {
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Square(32, 32, 8, 14, 4));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_FLOAT_EQ(rec[0].Float("_Offset"), c.sent) << "render " << frame;
        }
    }
    // 5_8_0 sends the distance as it is.
    auto plain = MakeLoaded("5_8_0");
    auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
    sizes->oriRenderSize = {500, 300};
    sizes->expandedSize = {1000, 600};
    plain->ExpandSize(sizes);
    SetDouble(*plain, "_Offset", 0.5);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*plain, Square(48, 18, 8, 4, 4));
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_Offset"), 0.5f);
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
}

// ---- canvas growth --------------------------------------------------------------------------------

Modrel::IMdExpandSizeEffect& Expanding(ET::ETEffect& e) { return dynamic_cast<Modrel::IMdExpandSizeEffect&>(e); }

TEST(DropShadow, EnlargedCanvasVersionGrowsByTwiceTheDistance) {
    struct Case {
        double offset;
        orvik::Vector2Int expanded, result;
    };
    const Case cases[] = {
        {0, {1081, 700}, {1081, 700}},
        {0.5, {1081, 700}, {2162, 1400}},
        {1, {100, 50}, {300, 150}},
        {0.25, {1081, 1082}, {1622, 1623}},  // 1621.5 -> 1622 (even), 1623 exactly
        {0.25, {5, 7}, {8, 10}},             // 7.5 -> 8, 10.5 -> 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.expanded.x));
        auto e = MakeLoaded("5_8_1");
        SetDouble(*e, "_Offset", c.offset);
        e->SetupDoubleValue("_Offset", F::P_Offset, 3.0);  // the parameter counts, not the material
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = size.privExpandedSize = {100, 100};
        size.expandedSize = c.expanded;
        const orvik::Vector2Int got = Expanding(*e).Expand(0, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
    auto plain = MakeLoaded("5_8_0");
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(plain.get()), nullptr);
}

// (1 + 0.02 r)^n by n single-precision multiplications, 1 for n below 1.
float SpreadReference(int n, float r) {
    float g = 1.0f;
    for (int i = 0; i < n; ++i) g *= 1.0f + 0.02f * r;
    return g;
}

TEST(DropShadow, BlurredVersionsGrowByTheBlurSpreadAndTheDistance) {
    struct Case {
        int iterations;
        double radius, offset;
        orvik::Vector2Int expanded, result;
    };
    const Case cases[] = {
        // the defaults: 1.03^5 + 0.36 = 1.5192739; 1519.27 -> 1519, 3038.55 -> 3039
        {5, 1.5, 0.18, {1000, 2000}, {1519, 3039}},
        {5, 1.5, 0.18, {10000, 100}, {15193, 152}},
        {0, 1.5, 0, {1081, 700}, {1081, 700}},   // no distance, no passes: unchanged
        {0, 7, 0.25, {1081, 700}, {1622, 1050}},  // g = 1 without passes: factor 1.5
        {-3, 7, 0.25, {1081, 700}, {1622, 1050}},
        {5, 1.5, 0, {1000, 500}, {1159, 580}},    // 1.03^5 = 1.1592741: only the blur's spread
        {1, 15, 0.5, {100, 10}, {230, 23}},       // 1.3 + 1
    };
    for (const char* key : {"5_8_2", "5_8_3"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " n " + std::to_string(c.iterations) + " r " + std::to_string(c.radius) +
                         " d " + std::to_string(c.offset));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Iterations", c.iterations);
            SetDouble(*e, "_Radius", c.radius);
            SetDouble(*e, "_Offset", c.offset);
            Modrel::MdExpandSizeEntity size;
            size.oriRenderSize = size.privExpandedSize = {100, 100};
            size.expandedSize = c.expanded;
            const orvik::Vector2Int got = Expanding(*e).Expand(0, size);
            EXPECT_EQ(got.x, c.result.x);
            EXPECT_EQ(got.y, c.result.y);
        }
}

TEST(DropShadow, BlurSpreadFactor) {
    struct Case {
        int iterations;
        float radius, factor;
    };
    const Case cases[] = {{5, 1.5f, 1.1592741f}, {0, 3, 1}, {-1, 3, 1}, {1, 15, 1.3f}, {15, 15, SpreadReference(15, 15)}};
    auto e = MakeLoadedAs<ET::ETEffect_5_8_2_dropShadow>("5_8_2");
    auto f = MakeLoadedAs<ET::ETEffect_5_8_3_dropShadow>("5_8_3");
    Modrel::MdExpandSizeEntity size;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(e->Expand(0, size, c.iterations, c.radius), c.factor) << c.iterations << " " << c.radius;
        EXPECT_FLOAT_EQ(f->Expand(0, size, c.iterations, c.radius), c.factor) << c.iterations << " " << c.radius;
    }
    EXPECT_FLOAT_EQ(SpreadReference(5, 1.5f) + 2.0f * 0.18f, 1.5192739f);
}

// ---- the blur child ---------------------------------------------------------------------------------

// The blur settings reach the child as they are set, not this material; the child then blurs the
// shadow shape with 5 iterations into a second temporary, and pass 1 reads that one. With no
// distance the child draws nothing and pass 1 reads the shape itself.
TEST(DropShadow, BlurChildGetsTheSettingsAndSoftensTheShape) {
    using childstandin::BindStandIn;
    using childstandin::CallLog;
    for (const char* key : {"5_8_2", "5_8_3"})
        for (const double offset : {0.2, 0.0}) {
            SCOPED_TRACE(std::string(key) + " offset " + std::to_string(offset));
            auto log = std::make_shared<CallLog>();
            const auto binding = BindStandIn("4_0_0", "blur", log, ET::ETRenderStatus::RenderingError);
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Offset", offset);
            SetDouble(*e, "_Intensity", 0.4);
            SetDouble(*e, "_Radius", 2.5);
            SetInt(*e, "_Iterations", 9);
            SetInt(*e, "_BlurImageSize", 2);
            const auto in = MakeTexture(Square(32, 32, 8, 14, 4));
            SetTexture(*e, "_InputTex", in);
            auto out = MakeTarget(32, 32);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);  // Rendered although the child reports an error; nothing held
            const std::vector<std::string> got = childstandin::Sequence(*log, rec, in.get(), out.get());
            // The parameters are applied in schema order before the draw.
            std::vector<std::string> want = {"blur.Double _Intensity=0.4", "blur.Double _Radius=2.5",
                                             "blur.Int _Iterations=9", "blur.Int _BlurImageSize=2", "own pass 0->T1"};
            if (offset != 0) {
                want.insert(want.end(), {"blur.Tex _InputTex=T1", "blur.Int _Iterations=5", "blur.Draw pass 0=T2",
                                         "own pass 1->out"});
            } else {
                want.push_back("own pass 1->out");
            }
            EXPECT_EQ(got, want);
            const auto& last = rec[rec.size() - 1];
            ASSERT_FALSE(last.isCopy());
            if (offset == 0) EXPECT_EQ(last.Texture("_InputTex1").id, rec[0].target.id);
            else EXPECT_NE(last.Texture("_InputTex1").id, rec[0].target.id);
            EXPECT_EQ(rec[0].target.width, 32);
            EXPECT_EQ(rec[0].target.height, 32);
            // Forwarded values never land on the effect's own material.
            EXPECT_FALSE(rec[0].floats.count("_Intensity") && rec[0].floats.at("_Intensity") == 0.4f);
            EXPECT_FALSE(rec[0].floats.count("_Radius") && rec[0].floats.at("_Radius") == 2.5f);
        }
}

// ---- the direction vector -----------------------------------------------------------------------------

TEST(DropShadow, RotationIsTheDirectionTimesTheDistance) {
    struct Case {
        const char* key;
        double degree, offset;
        bool doubledCanvas;  // zone 0.25..0.75 in x and y, else the whole texture
        double t;            // the direction in degrees
    };
    const Case cases[] = {
        {"5_8_2", -45, 0.18, false, -45}, {"5_8_2", 30, 0.2, true, 30},    {"5_8_2", -90, 0.1, false, -90},
        {"5_8_2", 400, 0.1, false, 40},   {"5_8_3", 0, 0.1, false, -90},   {"5_8_3", 90, 0.2, true, 0},
        {"5_8_3", 200, 0.3, false, 110},  {"5_8_3", 500, 0.1, false, 50}, {"5_8_3", -45, 0.18, true, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " degree " + std::to_string(c.degree));
        auto e = MakeLoaded(c.key);
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();  // the tree holds it weakly
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {16, 16};
        sizes->expandedSize = {32, 32};
        if (c.doubledCanvas) e->ExpandSize(sizes);
        SetDouble(*e, "_Degree", c.degree);
        SetDouble(*e, "_Offset", c.offset);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Square(32, 32, 8, 14, 4));
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(own.size(), 2u);
        const double t = c.t * kPi / 180.0;
        // 5_8_2 measures the distance in units of the zone (here 0.5 of the texture), 5_8_3 not.
        const double unit = (c.doubledCanvas && std::string(c.key) == "5_8_2") ? 2.0 : 1.0;
        const orvik::Vector4 rot = own[0].Vector("_Rotation");
        EXPECT_NEAR(rot.x, std::cos(t) * c.offset * unit, 2e-6);
        EXPECT_NEAR(rot.y, -std::sin(t) * c.offset * unit, 2e-6);
        EXPECT_NEAR(rot.z, -t, 2e-6);
        EXPECT_FLOAT_EQ(rot.w, static_cast<float>(c.degree));
    }
}

// ---- the soft shadow's pixels ---------------------------------------------------------------------------

struct Moments {
    double mass = 0, cx = 0, cy = 0, vx = 0, vy = 0;
};

// The alpha moments of the pixels outside the square (x0, y0, side s), in pixel centres.
Moments ShadowMoments(const Image& out, int x0, int y0, int s) {
    Moments m;
    auto outside = [&](int x, int y) { return !(x >= x0 && x < x0 + s && y >= y0 && y < y0 + s); };
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (outside(x, y)) {
                const double a = out.at(x, y, 3);
                m.mass += a;
                m.cx += a * x;
                m.cy += a * y;
            }
    m.cx /= m.mass;
    m.cy /= m.mass;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (outside(x, y)) {
                const double a = out.at(x, y, 3);
                m.vx += a * (x - m.cx) * (x - m.cx);
                m.vy += a * (y - m.cy) * (y - m.cy);
            }
    m.vx /= m.mass;
    m.vy /= m.mass;
    return m;
}

void SetUpSoftShadow(ET::ETEffect& e, double degree, double offset) {
    SetDouble(e, "_Degree", degree);
    SetDouble(e, "_Offset", offset);
    SetDouble(e, "_Noise", 0);
    SetColor(e, "_Color", {0, 0, 0, 1});
}

// A 20 px square in the middle of 240 x 240: its shadow, 60 px away (0.25 of the width), keeps its
// mass and centre at the asked distance and angle, and is spread beyond the square's own variance
// (20^2 - 1) / 12 in both x and y.
TEST(DropShadow, BlurredShadowLiesAtTheDistanceAndAngleSoftInXAndY) {
    struct Case {
        const char* key;
        double degree;
        double t;  // the direction in degrees
    };
    const Case cases[] = {{"5_8_2", 0, 0},    {"5_8_2", 90, 90},   {"5_8_2", -45, -45},
                          {"5_8_3", 90, 0},   {"5_8_3", 180, 90},  {"5_8_3", 0, -90}, {"5_8_3", 315, 225}};
    const int n = 240, s = 20, x0 = 110, y0 = 110;
    const double squareVariance = (s * s - 1) / 12.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " degree " + std::to_string(c.degree));
        auto e = MakeLoaded(c.key);
        SetUpSoftShadow(*e, c.degree, 0.25);
        const Image out = RenderRoot(*e, Square(n, n, x0, y0, s));
        const Moments m = ShadowMoments(out, x0, y0, s);
        const double t = c.t * kPi / 180.0;
        const double centre = x0 + (s - 1) / 2.0;
        EXPECT_NEAR(m.cx, centre + 60 * std::cos(t), 0.5);
        EXPECT_NEAR(m.cy, centre - 60 * std::sin(t), 0.5);
        EXPECT_NEAR(m.mass, s * s * 255.0, s * s * 255.0 * 0.03);
        EXPECT_GT(m.vx, squareVariance + 1.0);
        EXPECT_GT(m.vy, squareVariance + 1.0);
        // The shadow is black; the square stays red and opaque.
        const int sx = static_cast<int>(std::lround(centre + 60 * std::cos(t)));
        const int sy = static_cast<int>(std::lround(centre - 60 * std::sin(t)));
        EXPECT_GT(out.at(sx, sy, 3), 200);
        EXPECT_LE(out.at(sx, sy, 0), 1);
        EXPECT_EQ(out.at(x0 + 5, y0 + 5, 0), 255);
        EXPECT_EQ(out.at(x0 + 5, y0 + 5, 3), 255);
    }
}

// A vector layer turned by 90 degrees turns its shadow with it; a texture layer's content is turned
// after the effect, so its shadow is not turned here; no layer rotation, no turn.
TEST(DropShadow, ShadowTurnsWithARotatedVectorLayer) {
    struct Case {
        bool vectorLayer;
        double layerRotation;
        double t;  // the expected direction in degrees
    };
    // 5_8_3 at 90 (and 5_8_2 at 0) points right; a vector layer turned by a turns it by a the way
    // the layer turns (90: down).
    const Case cases[] = {{true, 90, 90}, {true, 0, 0}, {false, 90, 0}, {true, -30, -30}};
    const int n = 240, s = 20, x0 = 110, y0 = 110;
    for (const char* key : {"5_8_3", "5_8_2"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + (c.vectorLayer ? " vector layer " : " texture layer ") +
                         std::to_string(c.layerRotation));
            auto e = MakeLoaded(key);
            ET::ETEffect_Ability_FPS_Struct ctx;
            ctx.FPS = 30;
            ctx.LayerType = c.vectorLayer ? ET::ETClipType::VectorLayer : ET::ETClipType::ResourceLayer;
            ctx.PreviewSize = {n, n};
            ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, c.layerRotation, 0);
            ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-n / 2, -n / 2);
            ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(n / 2, n / 2);
            e->SetFPSParameter(ctx);
            SetUpSoftShadow(*e, std::string(key) == "5_8_3" ? 90 : 0, 0.25);
            const Image out = RenderRoot(*e, Square(n, n, x0, y0, s));
            const Moments m = ShadowMoments(out, x0, y0, s);
            const double t = c.t * kPi / 180.0;
            const double centre = x0 + (s - 1) / 2.0;
            // 5_8_2 measures its distance in the layer's zone: the preview-filling square turned
            // back by a spans |cos a| + |sin a| of the width, so its rightward shadow shrinks so.
            const double a = c.layerRotation * kPi / 180.0;
            const double zoneWidth = c.vectorLayer ? std::fabs(std::cos(a)) + std::fabs(std::sin(a)) : 1.0;
            const double length = std::string(key) == "5_8_2" ? 60 / zoneWidth : 60;
            EXPECT_NEAR(m.cx, centre + length * std::cos(t), 0.5);
            EXPECT_NEAR(m.cy, centre - length * std::sin(t), 0.5);
        }
}

// With no distance there is no blur: pass 1 lays the layer over its unblurred shape at the
// opacity, exactly as the source-over of the straight colours.
TEST(DropShadow, UnblurredShadowIsComposedBehindTheLayer) {
    for (const char* key : {"5_8_2", "5_8_3"})
        for (const double opacity : {1.0, 0.5}) {
            SCOPED_TRACE(std::string(key) + " opacity " + std::to_string(opacity));
            auto e = MakeLoaded(key);
            SetUpSoftShadow(*e, 30, 0);
            SetColor(*e, "_Color", {0, 0, 1, 0.8f});
            SetDouble(*e, "_Opacity", opacity);
            const Image in = GradientFixture();
            const Image out = RenderRoot(*e, in);
            const Image want = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
                const double as = in.at(x, y, 3) / 255.0;
                const double ab = 0.8 * opacity * as;
                const double ao = as + ab * (1 - as);
                if (ao <= 0) return {0, 0, 0, 0};
                const double rgb[3] = {0, 0, 1};
                std::array<int, 4> px{};
                for (int k = 0; k < 3; ++k)
                    px[static_cast<size_t>(k)] = static_cast<int>(
                        std::lround((as * in.at(x, y, k) / 255.0 + (1 - as) * ab * rgb[k]) / ao * 255.0));
                px[3] = static_cast<int>(std::lround(ao * 255.0));
                return px;
            });
            EXPECT_LE(MaxDifference(out, want), 3);
        }
}

// The grain of "_Noise" on a shadow seen through a half-transparent layer: none at 0 (every pixel
// alike), a per-pixel change of the shadow's alpha within 5 % at 1: the layer's alpha a = 128 / 255
// over a black shadow of alpha a (1 + g) gives a + a (1 + g) (1 - a), |g| < 0.05.
TEST(DropShadow, NoiseGrainsTheShadow) {
    const double a = 128 / 255.0;
    const double flat = (a + a * (1 - a)) * 255.0;
    const double spread = a * 0.05 * (1 - a) * 255.0;  // 1.6 levels either way
    for (const char* key : {"5_8_2", "5_8_3"})
        for (const double noise : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(key) + " noise " + std::to_string(noise));
            auto e = MakeLoaded(key);
            SetUpSoftShadow(*e, 90, 0);
            SetDouble(*e, "_Noise", noise);
            const Image out = RenderRoot(*e, Flat(32, 32, {255, 255, 255, 128}));
            int lo = 255, hi = 0;
            double sum = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int v = out.at(x, y, 3);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                    sum += v;
                }
            EXPECT_NEAR(sum / (32 * 32), flat, 1.0);
            EXPECT_GE(lo, std::floor(flat - spread - 1));
            EXPECT_LE(hi, std::ceil(flat + spread + 1));
            if (noise == 0) EXPECT_LE(hi - lo, 1);
            else EXPECT_GE(hi - lo, 2);
        }
}

}  // namespace
}  // namespace drop_shadow_test
