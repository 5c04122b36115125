// Auto levels 3_2016_0: schema; the analysis size, clip count and histogram walks as pure CPU
// functions on hand-computed cases; the read-back size and the levels the draw sees; the pixels
// against a CPU reference of the shader's formula; the failure without an input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2016_autoLevel/ETEffect_3_2016_0_autoLevel.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

namespace auto_level_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using AutoLevel = ET::ETEffect_3_2016_0_autoLevel;
using LevelRange = AutoLevel::ETEffect_2016_LevelRange;
namespace lr = ET::level_range;

TEST(AutoLevel, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2016_0", &AutoLevel::GetEffectDescription, "<3_2016_0>[自动色阶]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "0 ～ 1.0"}}});
}

// ---- pure measurement ---------------------------------------------------------------------------

struct SizeCase {
    int w, h, max;
    int aw, ah;
};

TEST(AutoLevel, AnalysisSizeKeepsTheAspectWithTheLongerSideAtMost300) {
    const SizeCase cases[] = {
        {1000, 500, 300, 300, 150},  // landscape
        {500, 1000, 300, 150, 300},  // portrait
        {1920, 1080, 300, 300, 168}, // 300 * 1080 / 1920 = 168.75, truncated
        {200, 100, 300, 200, 100},   // small inputs are not enlarged
        {30, 20, 300, 30, 20},
        {300, 300, 300, 300, 300},
        {301, 301, 300, 300, 300},   // square: the w <= h branch
        {1000, 1, 300, 300, 1},      // 0.3 would truncate to 0: kept at one pixel
        {1, 2000, 300, 1, 300},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto [w, h] = lr::AnalysisSize(c.w, c.h, c.max);
        EXPECT_EQ(w, c.aw);
        EXPECT_EQ(h, c.ah);
    }
}

TEST(AutoLevel, ClipCountIsOnePercentAndAtLeastTen) {
    const std::pair<size_t, int> cases[] = {{45000, 450}, {400, 10},  {600, 10},   {20000, 200},
                                            {90000, 900}, {1099, 10}, {1100, 11}, {64, 10}, {0, 10}};
    for (const auto& [pixels, clip] : cases) EXPECT_EQ(lr::ClipCount(pixels), clip) << pixels;
}

TEST(AutoLevel, LumaIsTheFixedPointRec709Sum) {
    struct L {
        int r, g, b, luma;
    };
    // (13933 r + 46871 g + 4732 b) >> 16, by hand.
    const L cases[] = {{255, 255, 255, 255}, {128, 128, 128, 128}, {40, 0, 0, 8},    {200, 255, 255, 243},
                       {5, 0, 0, 1},         {255, 0, 128, 63},    {0, 0, 0, 0},     {150, 100, 100, 110}};
    for (const L& c : cases)
        EXPECT_EQ(lr::Luma(std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)), c.luma) << c.r << "," << c.g << "," << c.b;
}

// Pixels as RGBA bytes: `count` copies of each colour, in order.
struct Run {
    int count;
    std::array<int, 3> rgb;
};
std::vector<std::uint8_t> Pixels(const std::vector<Run>& runs) {
    std::vector<std::uint8_t> px;
    for (const Run& run : runs)
        for (int i = 0; i < run.count; ++i)
            for (int v : {run.rgb[0], run.rgb[1], run.rgb[2], 255}) px.push_back(static_cast<std::uint8_t>(v));
    return px;
}

struct WalkCase {
    const char* what;
    std::vector<Run> runs;
    std::array<int, 8> levels;  // MinR, MaxR, MinG, MaxG, MinB, MaxB, MinA (luma), MaxA
};

std::array<int, 8> Fields(const LevelRange& r) { return {r.MinR, r.MaxR, r.MinG, r.MaxG, r.MinB, r.MaxB, r.MinA, r.MaxA}; }

TEST(AutoLevel, HistogramWalksGiveTheRoundedUpMeanOfTheClippedBins) {
    const std::vector<WalkCase> cases = {
        // A uniform grey v: each channel v..v, reset; the luma walks: [v, 255] up to 127, [0, 255]
        // at 128 (in neither walk), [0, v] from 129 on.
        {"grey 0", {{400, {0, 0, 0}}}, {0, 255, 0, 255, 0, 255, 0, 255}},
        {"grey 40", {{400, {40, 40, 40}}}, {0, 255, 0, 255, 0, 255, 40, 255}},
        {"grey 127", {{400, {127, 127, 127}}}, {0, 255, 0, 255, 0, 255, 127, 255}},
        {"grey 128", {{400, {128, 128, 128}}}, {0, 255, 0, 255, 0, 255, 0, 255}},
        {"grey 129", {{400, {129, 129, 129}}}, {0, 255, 0, 255, 0, 255, 0, 129}},
        {"grey 200", {{400, {200, 200, 200}}}, {0, 255, 0, 255, 0, 255, 0, 200}},
        // One percent at 0, the rest at 200 (1000 pixels, clip count 10): 0 and 200 everywhere.
        {"one percent black", {{10, {0, 0, 0}}, {990, {200, 200, 200}}}, {0, 200, 0, 200, 0, 200, 0, 200}},
        // 400 pixels, clip 10: red bins 3, 5, 8 with 4 each reach 12 at bin 8: ceil(64 / 12) = 6.
        // Their lumas 0, 1, 1 reach 12 at bin 1: ceil(8 / 12) = 1. The rest (150, 100, 100) has
        // luma 110, below the bright walk, so MaxA stays 255.
        {"mean rounded up",
         {{4, {3, 0, 0}}, {4, {5, 0, 0}}, {4, {8, 0, 0}}, {388, {150, 100, 100}}},
         {6, 150, 0, 100, 0, 100, 1, 255}},
        // Red 100..109 is reset, green 100..110 kept; blue, all 0, never reaches the clip in the
        // bright walk and stays 0..255; lumas 92 and 101.
        {"narrow ranges",
         {{200, {100, 100, 0}}, {200, {109, 110, 0}}},
         {0, 255, 100, 110, 0, 255, 92, 255}},
        // Every luma above 127: the dark luma walk finds nothing and MinA stays 0.
        {"bright image", {{200, {150, 150, 150}}, {200, {220, 220, 220}}}, {150, 220, 150, 220, 150, 220, 0, 220}},
        // Red all 255 never reaches the clip in the dark walk (bins 0..254): 0; green all 0 never in
        // the bright walk (bins 255..1): 255; blue 128..128 reset; luma 63 in the dark walk only.
        {"walk ends", {{400, {255, 0, 128}}}, {0, 255, 0, 255, 0, 255, 63, 255}},
        // The clip count is reached across two bins at each end (405 pixels, clip 10):
        // ceil((5 * 20 + 5 * 40) / 10) = 30 and ceil((5 * 240 + 5 * 230) / 10) = 235, in every
        // channel and the luma.
        {"clip across two bins",
         {{5, {20, 20, 20}}, {5, {40, 40, 40}}, {385, {100, 100, 100}}, {5, {230, 230, 230}}, {5, {240, 240, 240}}},
         {30, 235, 30, 235, 30, 235, 30, 235}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(AutoLevel::ETEffect_2016_LevelRange_Plus::LevelRangeOfPixels(Pixels(c.runs))), c.levels);
    }
}

TEST(AutoLevel, RecordColoursAreTheFieldsOver255) {
    LevelRange r;
    r.MinR = 51;
    r.MinG = 0;
    r.MinB = 255;
    r.MinA = 102;
    r.MaxR = 204;
    r.MaxG = 153;
    r.MaxB = 255;
    r.MaxA = 1;
    const orvik::Color mn = r.MinRGBA(), mx = r.MaxRGBA();
    EXPECT_FLOAT_EQ(mn.r, 0.2f);
    EXPECT_FLOAT_EQ(mn.g, 0.0f);
    EXPECT_FLOAT_EQ(mn.b, 1.0f);
    EXPECT_FLOAT_EQ(mn.a, 0.4f);
    EXPECT_FLOAT_EQ(mx.r, 0.8f);
    EXPECT_FLOAT_EQ(mx.g, 0.6f);
    EXPECT_FLOAT_EQ(mx.b, 1.0f);
    EXPECT_FLOAT_EQ(mx.a, 1.0f / 255.0f);
    // A new record starts at 0..255 everywhere.
    EXPECT_EQ(Fields(LevelRange{}), (std::array<int, 8>{0, 255, 0, 255, 0, 255, 0, 255}));
}

// ---- the effect on the GPU ----------------------------------------------------------------------

// The last recorded draw when it is the levels pass, else none.
const orvik::gpu::RecordedDraw* LevelsDraw(const DrawRecorder& rec) {
    if (rec.size() == 0 || rec[rec.size() - 1].shader != "ETEffect_3_2016_0_autoLevel") return nullptr;
    return &rec[rec.size() - 1];
}

void ExpectVector(const orvik::Vector4& got, const std::array<int, 4>& levels) {
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], static_cast<float>(levels[static_cast<size_t>(k)]) / 255.0f) << k;
}

// 1000 x 500, constant along rows: rows 0..2 at 0, rows 3..5 at 60, the rest at 200. Scaled to
// 300 x 150, row j samples source row (j + 0.5) * 500 / 150 - 0.5, so row 0 reads rows 1 and 2
// (0), row 1 rows 4 and 5 (60), and every later row 200: 300 pixels at 0, 300 at 60, 44,400 at 200.
// With the clip count 450 the dark walk stops at 60: ceil(60 * 300 / 600) = 30; the bright walk
// stops at 200. A clip count of 300 or less would give 0, one above 600 would give 198.
TEST(AutoLevel, LargeInputIsReadBackAt300x150WithClipCount450) {
    const Image in = MakeImage(1000, 500, [](int, int y) -> std::array<int, 4> {
        const int v = y < 3 ? 0 : (y < 6 ? 60 : 200);
        return {v, v, v, 255};
    });
    auto e = MakeLoaded("3_2016_0");
    SetTexture(*e, "_InputTex", MakeTexture(in));
    auto out = MakeTarget(64, 32);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 2u);  // the copy for the read-back, then the levels pass
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].target.width, 300);
    EXPECT_EQ(rec[0].target.height, 150);
    ASSERT_EQ(rec[1].shader, "ETEffect_3_2016_0_autoLevel");
    EXPECT_EQ(rec[1].pass, 0);
    ExpectVector(rec[1].Vector("_LevelRangeMin"), {30, 30, 30, 30});
    ExpectVector(rec[1].Vector("_LevelRangeMax"), {200, 200, 200, 200});
}

// A CPU texture already at the analysis size is read directly: no copy, only the levels pass.
// A render texture of the same size goes through the copy.
TEST(AutoLevel, SmallCpuTextureIsReadWithoutACopy) {
    const Image in = Flat(20, 20, {100, 100, 100, 255});  // luma [100, 255], channels reset
    for (bool asRenderTexture : {false, true}) {
        SCOPED_TRACE(asRenderTexture ? "render texture" : "CPU texture");
        auto e = MakeLoaded("3_2016_0");
        std::shared_ptr<orvik::gpu::Texture> tex;
        if (asRenderTexture) tex = TargetHolding(in);
        else tex = MakeTexture(in);
        SetTexture(*e, "_InputTex", tex);
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(20, 20));
        ASSERT_EQ(rec.size(), asRenderTexture ? 2u : 1u);
        const auto& pass = rec[rec.size() - 1];
        EXPECT_EQ(pass.shader, "ETEffect_3_2016_0_autoLevel");
        ExpectVector(pass.Vector("_LevelRangeMin"), {0, 0, 0, 100});
        ExpectVector(pass.Vector("_LevelRangeMax"), {255, 255, 255, 255});
        if (asRenderTexture) {
            EXPECT_TRUE(rec[0].isCopy());
            EXPECT_EQ(rec[0].target.width, 20);
        }
    }
}

TEST(AutoLevel, UniformGreyResetsTheChannelsAndKeepsTheLumaFromV) {
    const std::pair<int, std::array<int, 8>> cases[] = {
        {40, {0, 255, 0, 255, 0, 255, 40, 255}},
        {127, {0, 255, 0, 255, 0, 255, 127, 255}},
        {128, {0, 255, 0, 255, 0, 255, 0, 255}},
        {180, {0, 255, 0, 255, 0, 255, 0, 180}},
    };
    for (const auto& [v, l] : cases) {
        SCOPED_TRACE(v);
        auto e = MakeLoaded("3_2016_0");
        SetTexture(*e, "_InputTex", TargetHolding(Flat(40, 30, {v, v, v, 255})));
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(8, 8));
        ASSERT_EQ(rec.size(), 2u);
        ExpectVector(rec[1].Vector("_LevelRangeMin"), {l[0], l[2], l[4], l[6]});
        ExpectVector(rec[1].Vector("_LevelRangeMax"), {l[1], l[3], l[5], l[7]});
    }
}

// The shader: per channel P = clamp((c - lo) / span), by luma L = clamp((c - lo.w) / span.w),
// levelled = (P + L) / 2, out = c + t (levelled - c) with t = clamp(intensity, 0, 1); alpha kept.
Rgba AutoLevelReference(const Rgba& c, const std::array<double, 4>& lo, const std::array<double, 4>& hi, double intensity) {
    const double t = std::clamp(intensity, 0.0, 1.0);
    const double spanLuma = std::max(hi[3] - lo[3], 1.0 / 255.0);
    Rgba out = c;
    for (size_t k = 0; k < 3; ++k) {
        const double span = std::max(hi[k] - lo[k], 1.0 / 255.0);
        const double p = std::clamp((c[k] - lo[k]) / span, 0.0, 1.0);
        const double l = std::clamp((c[k] - lo[3]) / spanLuma, 0.0, 1.0);
        out[k] = c[k] + t * ((p + l) / 2 - c[k]);
    }
    return out;
}

// 16 x 16: red 20 + 10x (16 pixels per value: 20..170), green 30 + 12y (30..210), blue 128 or 188
// in a checker (128 each: 128..188), alpha varying; the clip count is 10.
Image ColumnsFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {20 + 10 * x, 30 + 12 * y, 128 + 60 * ((x + y) % 2), 255 - 9 * x};
    });
}
// 8 x 8, four quadrants of 16 pixels: red 60..180, green 50..160, blue 70..200.
Image QuadrantFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        const int q = (x / 4) + 2 * (y / 4);
        const std::array<std::array<int, 4>, 4> c{{{60, 90, 120, 255}, {100, 140, 70, 200}, {180, 50, 200, 255}, {140, 160, 90, 128}}};
        return c[static_cast<size_t>(q)];
    });
}

TEST(AutoLevel, PixelsFollowTheLevelsFormula) {
    struct FixtureCase {
        const char* name;
        Image image;
        std::array<int, 3> lo, hi;  // hand-computed channel levels
    };
    const FixtureCase fixtures[] = {{"columns", ColumnsFixture(), {20, 30, 128}, {170, 210, 188}},
                                    {"quadrants", QuadrantFixture(), {60, 50, 70}, {180, 160, 200}}};
    for (const FixtureCase& f : fixtures) {
        for (double intensity : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(std::string(f.name) + " intensity " + std::to_string(intensity));
            auto e = MakeLoaded("3_2016_0");
            SetDouble(*e, "_Intensity", intensity);
            DrawRecorder rec;
            const Image got = RenderRoot(*e, f.image);
            const auto* draw = LevelsDraw(rec);
            ASSERT_NE(draw, nullptr);
            const orvik::Vector4 mn = draw->Vector("_LevelRangeMin"), mx = draw->Vector("_LevelRangeMax");
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(mn[int(k)], float(f.lo[k]) / 255.0f);
                EXPECT_FLOAT_EQ(mx[int(k)], float(f.hi[k]) / 255.0f);
            }
            const std::array<double, 4> lo{mn.x, mn.y, mn.z, mn.w}, hi{mx.x, mx.y, mx.z, mx.w};
            const Image want = MapPixels(f.image, [&](const Rgba& c) { return AutoLevelReference(c, lo, hi, intensity); });
            EXPECT_LE(MaxDifference(got, want), intensity == 0.0 ? 1 : 2);
            if (intensity == 1.0) {
                EXPECT_GT(MaxDifference(got, f.image), 20);  // the stretch is visible
            }
        }
    }
}

// Without an input: a root never given one fails when its parameters are applied (naming the key);
// a parent that binds none, on a fresh effect or after a frame whose end unbound the earlier input,
// reaches the effect's own check. Nothing is drawn, read back or held.
enum class Without { RootNeverGiven, FreshChild, ChildAfterAFrame };

TEST(AutoLevel, MissingInputFailsNamingTheKey) {
    for (const Without how : {Without::RootNeverGiven, Without::FreshChild, Without::ChildAfterAFrame}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto e = MakeLoaded("3_2016_0");
        if (how == Without::ChildAfterAFrame) RenderRoot(*e, Flat(8, 8, {50, 60, 70, 255}));
        auto& pool = ZRTempRTManager::Instance();
        const size_t poolBefore = pool.Count();
        const size_t gpuPoolBefore = orvik::gpu::RenderTexture::TemporaryPoolSize();
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        try {
            if (how == Without::RootNeverGiven) e->Render(nullptr, out).GetResult();
            else e->DoBlit(0, 0, out, 0);
            ADD_FAILURE() << "rendered without an input";
        } catch (const ET::ETAssertError& err) {
            EXPECT_NE(how, Without::RootNeverGiven);
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "效果 key=3_2016_0 没有输入纹理 _InputTex");
        } catch (const std::exception& err) {
            EXPECT_EQ(how, Without::RootNeverGiven) << err.what();
            EXPECT_NE(std::string(err.what()).find("EffectName=3_2016_0"), std::string::npos) << err.what();
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_EQ(pool.Count(), poolBefore);
        EXPECT_EQ(orvik::gpu::RenderTexture::TemporaryPoolSize(), gpuPoolBefore);
    }
}

// The shared black texture bound this frame is an input like any other: the render measures it
// (one pixel, below every clip count: the full ranges) and draws.
TEST(AutoLevel, BlackTextureBoundThisFrameIsAnInput) {
    auto e = MakeLoaded("3_2016_0");
    SetTexture(*e, "_InputTex", orvik::gpu::Texture2D::blackTexture());
    SetDouble(*e, "_Intensity", 1);
    auto out = MakeTarget(4, 4);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_GE(rec.size(), 1u);
    EXPECT_EQ(rec[rec.size() - 1].shader, "ETEffect_3_2016_0_autoLevel");
    EXPECT_EQ(rec[rec.size() - 1].Vector("_LevelRangeMin"), orvik::Vector4(0, 0, 0, 0));
    EXPECT_EQ(rec[rec.size() - 1].Vector("_LevelRangeMax"), orvik::Vector4(1, 1, 1, 1));
    EXPECT_EQ(ReadBack(*out), Flat(4, 4, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace auto_level_test
