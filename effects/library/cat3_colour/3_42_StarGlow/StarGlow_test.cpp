// The star glow 3_42_0 / 3_42_1: schema, the values kept out of the material, the working size
// and the eight directions, the seeded tints, 3_42_1's iteration count and one-pass mode, the
// formats with and without R8, and the streaks a bright disc sends out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat3_colour/3_42_StarGlow/ETStarGlowEffects.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace star_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_StarGlow"; }
const char* const kKeys[] = {"3_42_0", "3_42_1"};

struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// The noise picture of the resources, as the host hands "_InputTexNoise" over.
std::shared_ptr<orvik::gpu::Texture2D> NoiseTexture() {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ET_Noise256", "png"),
                                          orvik::Resources::ResolvePath("ET_Noise256", "png").string());
    orvik::FlipRows(img);
    auto t = orvik::gpu::Texture2D::Create(img.width, img.height);
    t->LoadRawTextureData(img.pixels);
    t->Apply();
    return t;
}

std::shared_ptr<ET::ETStarGlowEffect> Loaded(const std::string& key) {
    auto e = MakeLoadedAs<ET::ETStarGlowEffect>(key);
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
    return e;
}

TEST(StarGlowKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    std::vector<ParamSpec> schema = {
        {"_InputTex", T::RetainInput, "null", "输入"},
        {"_ColorA", T::Color, "RGBA(1, 0, 0, 1)", "颜色A"},
        {"_InputTexNoise", T::UrlInput, "null", "随机纹理Shader用"},
        {"_Random", T::Double, "0.4", "随机度", Style::Slider, 0, 1},
        {"_Seed", T::Int, "1", "种子", Style::Slider, 0, 1000},
        {"_Length", T::Double, "0.5", "长度", Style::Slider, 0, 1},
        {"_Brightness", T::Double, "0.1", "亮度", Style::Slider, 0, 1},
        {"_Amount", T::Double, "0.1", "数量", Style::Slider, 0, 2},
        {"_Intensity", T::Double, "0.01", "细节", Style::Slider, 0, 2},
        {"_Opacity", T::Double, "1", "光效不透明度", Style::Slider, 0, 1},
        {"_Threshold", T::Double, "0.3", "阈值", Style::Slider, 0, 1},
        {"_ThresholdSmooth", T::Double, "0.1", "阈值羽化", Style::Slider, 0, 1},
        {"_Angle", T::Double, "0", "角度", Style::Slider, -3600, 3600},
        {"_BlendMode", T::Int, "22", "混合模式", Style::List, 0, 0,
         {{"变亮", "21"}, {"滤色", "22"}, {"叠加", "30"}, {"柔光", "31"}, {"强光", "32"}, {"相加", "20"}}},
        {"_OpacityBottom", T::Double, "1", "原图不透明度", Style::Slider, 0, 1},
        {"_Iterations", T::Int, "150", "迭代次数", Style::Slider, 1, 500},
        {"_Ratio", T::Double, "0.5", "下采样", Style::Slider, 0, 1},
        {"_Style", T::Double, "0.3", "样式", Style::Slider, 0.1, 1},
        {"_Mode", T::Int, "1", "渲染方式", Style::List, 0, 0, {{"正常", "0"}, {"变暗", "1"}}}};
    ExpectKeySpec({"3_42_0", &ET::ETEffect_3_42_0_StarGlow::GetEffectDescription, "<3_42_0>[闪耀星光]", 20231023, schema});
    schema.back().items.emplace_back("叠加", "2");
    ExpectKeySpec({"3_42_1", &ET::ETEffect_3_42_1_StarGlow::GetEffectDescription, "<3_42_1>[闪耀星光]", 20240420, schema});
}

// 32 x 32, a bright square on dark grey.
Image Small() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const bool lit = x >= 12 && x < 20 && y >= 12 && y < 20;
        return lit ? std::array<int, 4>{250, 240, 230, 255} : std::array<int, 4>{30, 30, 30, 255};
    });
}

// "_Ratio", "_Length", "_Angle", "_Random", "_Mode", "_Seed" and "_ColorA" stay in the effect
// (single precision): the material never holds them, while the other keys reach it.
TEST(StarGlowSetup, KeepsItsOwnValuesOutOfTheMaterial) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = Loaded(key);
        const ET::ETStarGlowEffect& fresh = *e;
        EXPECT_EQ(fresh.Ratio(), 1.0f);
        EXPECT_EQ(fresh.ColorA().r + fresh.ColorA().g + fresh.ColorA().b + fresh.ColorA().a, 0.0f);
        SetDouble(*e, "_Ratio", 0.3);
        SetDouble(*e, "_Length", 0.7);
        SetDouble(*e, "_Angle", -12.5);
        SetDouble(*e, "_Random", 0.1);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Seed", 42);
        SetColor(*e, "_ColorA", orvik::Color(0.2f, 0.4f, 0.6f, 0.8f));
        SetDouble(*e, "_Threshold", 0.45);
        SetInt(*e, "_Iterations", 7);
        DrawRecorder rec;
        RenderRoot(*e, Small());
        EXPECT_EQ(e->Ratio(), 0.3f);
        EXPECT_EQ(e->Length(), 0.7f);
        EXPECT_EQ(e->Angle(), -12.5f);
        EXPECT_EQ(e->Random(), 0.1f);
        EXPECT_EQ(e->Mode(), 0);
        EXPECT_EQ(e->Seed(), 42);
        EXPECT_EQ(e->ColorA().b, 0.6f);
        const RecordedDraw first = rec.DrawsOf(ShaderOf(key)).at(0);
        EXPECT_NEAR(first.Float("_Threshold"), 0.45, 1e-7);
        EXPECT_EQ(first.Int("_Iterations"), 7);
        EXPECT_NEAR(first.Float("_StepSize"), 0.7, 1e-7);
        EXPECT_EQ(first.target.width, 9);  // 32 x 0.3 = 9.6
        for (const char* kept : {"_Ratio", "_Length", "_Angle", "_Random", "_Seed", "_Mode", "_ColorA"})
            EXPECT_EQ(first.floats.count(kept) + first.ints.count(kept) + first.vectors.count(kept), 0u) << kept;
    }
}

struct SizeCase {
    int inW, inH, outW, outH;
    double ratio;
    int workW, workH;
    float w2h;
};
class StarGlowSize : public ::testing::TestWithParam<SizeCase> {};

// The working size is the input's (or the output's, when the input has more pixels) times the
// ratio, truncated; w2h is taken before truncating. With "_Angle" 0 streak idx's direction is
// (-1, -1) turned by 45 idx degrees, its y times w2h; its rotation record is for 45 idx + 45.
TEST_P(StarGlowSize, WorksAtTheRatioAlongTheEightDirections) {
    const SizeCase& c = GetParam();
    auto e = Loaded("3_42_0");
    SetDouble(*e, "_Ratio", c.ratio);
    SetInt(*e, "_Iterations", 1);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(c.inW, c.inH, {40, 40, 40, 255})));
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*e, out);
    const std::vector<RecordedDraw> own = rec.DrawsOf("ETEffect_3_42_0_StarGlow");
    ASSERT_EQ(own.size(), 1u + 16u + 1u);
    for (size_t i = 0; i + 1 < own.size(); ++i) {
        EXPECT_EQ(own[i].target.width, c.workW);
        EXPECT_EQ(own[i].target.height, c.workH);
    }
    EXPECT_EQ(own.back().target.id, out.get());
    EXPECT_EQ(own.back().pass, 5);
    const double r2 = std::sqrt(2.0);
    const double dirs[8][2] = {{-1, -1}, {-r2, 0}, {-1, 1}, {0, r2}, {1, 1}, {r2, 0}, {1, -1}, {0, -r2}};
    for (int idx = 0; idx < 8; ++idx) {
        SCOPED_TRACE(idx);
        const RecordedDraw& streak = own[static_cast<size_t>(1 + 2 * idx)];
        EXPECT_EQ(streak.Int("_Affect"), idx);
        const orvik::Vector4 d = streak.Vector("_Direction");
        EXPECT_NEAR(d.x, dirs[idx][0], 1e-5);
        EXPECT_NEAR(d.y, dirs[idx][1] * c.w2h, 1e-5);
        const orvik::Vector4 rot = streak.Vector("_Rotation");
        const double theta = std::fmod(45.0 * idx + 45.0, 360.0) * M_PI / 180.0;
        EXPECT_NEAR(rot.x, std::cos(theta), 1e-5);
        EXPECT_NEAR(rot.y, -std::sin(theta), 1e-5);
        EXPECT_NEAR(rot.z, -theta, 1e-5);
        EXPECT_NEAR(rot.w, 45.0 * idx + 45.0, 1e-4);
    }
}
INSTANTIATE_TEST_SUITE_P(Sizes, StarGlowSize,
                         ::testing::Values(SizeCase{1920, 1080, 1920, 1080, 0.5, 960, 540, 1.7777778f},
                                           SizeCase{64, 40, 32, 20, 0.5, 16, 10, 1.6f},
                                           SizeCase{30, 50, 64, 64, 0.3, 9, 15, 0.6f},
                                           SizeCase{33, 21, 33, 21, 1.0, 33, 21, 33.0f / 21.0f}));

// A turned star: "_Angle" 30 turns direction 0 to (-cos 30 - sin 30, sin 30 - cos 30) and its
// rotation record to 75 degrees; -400 keeps the remainder's sign (-40 for direction 0).
TEST(StarGlowAngle, TurnsDirectionsAndRotations) {
    struct Case {
        double angle;
        double rho0, theta0;  // degrees of direction 0 and of its record, after the remainder
    };
    for (const Case c : {Case{30, 30, 75}, Case{-400, -40, -355}, Case{725, 5, 50}}) {
        SCOPED_TRACE(c.angle);
        auto e = Loaded("3_42_0");
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Ratio", 1.0);
        SetInt(*e, "_Iterations", 1);
        DrawRecorder rec;
        RenderRoot(*e, Flat(20, 20, {10, 10, 10, 255}));
        const RecordedDraw s0 = rec.DrawsOf("ETEffect_3_42_0_StarGlow").at(1);
        const double r = c.rho0 * M_PI / 180.0, t = c.theta0 * M_PI / 180.0;
        EXPECT_NEAR(s0.Vector("_Direction").x, -std::cos(r) - std::sin(r), 1e-4);
        EXPECT_NEAR(s0.Vector("_Direction").y, std::sin(r) - std::cos(r), 1e-4);
        EXPECT_NEAR(s0.Vector("_Rotation").x, std::cos(t), 1e-4);
        EXPECT_NEAR(s0.Vector("_Rotation").y, -std::sin(t), 1e-4);
        EXPECT_NEAR(s0.Vector("_Rotation").z, -t, 1e-4);
    }
}

struct TintCase {
    double random;
    int seed;
    orvik::Color a;
};
class StarGlowTint : public ::testing::TestWithParam<TintCase> {};

// Streak idx's tint is "_ColorA" with its hue moved by "_Random" times the noise table's value
// at idx + 100 seed, in HSV and back, alpha kept; the same on every run and every frame.
TEST_P(StarGlowTint, ShiftsTheHueBySeededValues) {
    const TintCase& c = GetParam();
    const auto hsv = RgbToHsv(c.a.r, c.a.g, c.a.b);
    std::vector<std::array<double, 3>> expected;
    for (int idx = 0; idx < 8; ++idx)
        expected.push_back(HsvToRgb(hsv[0] + c.random * ET::ETMath::readRandom11(idx + c.seed * 100), hsv[1], hsv[2]));
    for (const char* key : kKeys)
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(std::string(key) + " run " + std::to_string(run));
            auto e = Loaded(key);
            SetDouble(*e, "_Random", c.random);
            SetInt(*e, "_Seed", c.seed);
            SetColor(*e, "_ColorA", c.a);
            SetInt(*e, "_Iterations", 1);
            SetInt(*e, "_Mode", 0);
            for (int frame = 0; frame < 2; ++frame) {
                DrawRecorder rec;
                RenderRoot(*e, Small());
                std::vector<RecordedDraw> acc;
                for (const RecordedDraw& d : rec.DrawsOf(ShaderOf(key)))
                    if (d.pass == 4) acc.push_back(d);
                ASSERT_EQ(acc.size(), 8u);
                for (size_t idx = 0; idx < 8; ++idx) {
                    const orvik::Vector4 col = acc[idx].Vector("_Color");
                    EXPECT_NEAR(col.x, expected[idx][0], 2e-5) << idx;
                    EXPECT_NEAR(col.y, expected[idx][1], 2e-5) << idx;
                    EXPECT_NEAR(col.z, expected[idx][2], 2e-5) << idx;
                    EXPECT_EQ(col.w, c.a.a);
                }
                for (int idx = 0; idx < 8; ++idx)
                    EXPECT_EQ(e->GetrValue(idx, c.seed), ET::ETMath::readRandom11(idx + c.seed * 100));
            }
        }
}
INSTANTIATE_TEST_SUITE_P(Seeds, StarGlowTint,
                         ::testing::Values(TintCase{0.0, 1, orvik::Color(1, 0, 0, 1)},
                                           TintCase{0.0, 9, orvik::Color(0.2f, 0.5f, 0.9f, 0.6f)},
                                           TintCase{0.4, 1, orvik::Color(1, 0, 0, 1)},
                                           TintCase{1.0, 7, orvik::Color(0.3f, 0.9f, 0.6f, 1)},
                                           TintCase{0.7, 640, orvik::Color(0.9f, 0.8f, 0.1f, 0.5f)}));

struct IterationCase {
    const char* key;
    int mode;
    double length;
    int iterations;
    int expected;
};
class StarGlowIterations : public ::testing::TestWithParam<IterationCase> {};

// 3_42_1 outside mode 0 replaces "_Iterations" by the length times 250, truncated; 3_42_0 and
// mode 0 keep the parameter.
TEST_P(StarGlowIterations, FollowTheLengthIn3_42_1Only) {
    const IterationCase& c = GetParam();
    auto e = Loaded(c.key);
    SetInt(*e, "_Mode", c.mode);
    SetDouble(*e, "_Length", c.length);
    SetInt(*e, "_Iterations", c.iterations);
    SetDouble(*e, "_Ratio", 0.25);
    DrawRecorder rec;
    RenderRoot(*e, Small());
    for (const RecordedDraw& d : rec.DrawsOf(ShaderOf(c.key))) EXPECT_EQ(d.Int("_Iterations"), c.expected);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_Iterations), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Modes, StarGlowIterations,
                         ::testing::Values(IterationCase{"3_42_1", 1, 0.5, 300, 125},
                                           IterationCase{"3_42_1", 2, 0.3, 300, 75},
                                           IterationCase{"3_42_1", 1, 0.999, 3, 249},
                                           IterationCase{"3_42_1", 0, 0.5, 300, 300},
                                           IterationCase{"3_42_0", 1, 0.5, 300, 300}));

// 3_42_1 mode 2 draws the eight streaks in one pass into the cleared accumulator: nothing is
// drawn by passes 2 to 4, and the picture is the eight-pass one (mode 1) up to the rounding of
// each streak and sum to bytes there.
TEST(StarGlowOnePass, DrawsTheEightStreaksAtOnce) {
    const Image disc = BrightDisc();
    Image byMode[3];
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        auto e = Loaded("3_42_1");
        SetInt(*e, "_Mode", mode);
        SetDouble(*e, "_Random", 0.6);
        SetDouble(*e, "_Length", 0.2);
        DrawRecorder rec;
        byMode[mode] = RenderRoot(*e, disc);
        const std::vector<RecordedDraw> own = rec.DrawsOf("ETEffect_3_42_1_StarGlow");
        std::vector<int> passes;
        for (const RecordedDraw& d : own) passes.push_back(d.pass);
        const std::vector<int> eight = {0, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 5};
        const std::vector<int> r8eight = {1, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 5};
        if (mode == 2) {
            ASSERT_EQ(own.size(), 3u);
            EXPECT_EQ(own[1].pass, 6);
            EXPECT_EQ(own[2].Texture("_InputTex1").id, own[1].target.id);
            EXPECT_EQ(own[1].Texture("_InputTex").id, own[0].target.id);
        } else {
            EXPECT_TRUE(passes == eight || passes == r8eight);
        }
    }
    EXPECT_LE(MaxDifference(byMode[1], byMode[2]), 6);
    EXPECT_GT(MaxDifference(byMode[1], disc), 30);  // the streaks are there in both
}

// The threshold and streak maps are R8 where the device renders R8 (passes 1 and 3), else
// Default (passes 0 and 2); the accumulators are Default either way; the pictures agree.
TEST(StarGlowFormats, UseR8WhenSupported) {
    Image results[2];
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "Default");
        R8Override force(r8);
        auto e = Loaded("3_42_0");
        SetDouble(*e, "_Length", 0.3);
        DrawRecorder rec;
        results[r8 ? 0 : 1] = RenderRoot(*e, BrightDisc());
        const std::vector<RecordedDraw> own = rec.DrawsOf("ETEffect_3_42_0_StarGlow");
        ASSERT_EQ(own.size(), 18u);
        const GraphicsFormat map = r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm;
        EXPECT_EQ(own[0].pass, r8 ? 1 : 0);
        EXPECT_EQ(own[0].target.format, map);
        EXPECT_EQ(own[1].pass, r8 ? 3 : 2);
        EXPECT_EQ(own[1].target.format, map);
        EXPECT_EQ(own[2].target.format, GraphicsFormat::R8G8B8A8_UNorm);
        // Even streaks add into B from A, odd ones into A from B; the final pass reads A.
        EXPECT_EQ(own[2].Texture("_InputTex1").id, own[4].target.id);
        EXPECT_EQ(own[4].Texture("_InputTex1").id, own[2].target.id);
        EXPECT_EQ(own[17].Texture("_InputTex1").id, own[16].target.id);
    }
    EXPECT_LE(MaxDifference(results[0], results[1]), 2);
}

class StarGlowLook : public ::testing::TestWithParam<const char*> {};

// A white disc sends white streaks out along the axes and the diagonals (just outside the disc
// lit, more than further out), a red star tints only red, and a picture below the threshold is
// left as it is.
TEST_P(StarGlowLook, StreaksAroundABrightDiscDarkStaysDark) {
    const std::string key = GetParam();
    auto e = Loaded(key);
    SetDouble(*e, "_Random", 0);
    SetColor(*e, "_ColorA", orvik::Color(1, 1, 1, 1));
    const Image disc = BrightDisc();
    const Image out = RenderRoot(*e, disc);
    ExpectHaloAroundDisc(out);
    const int m = kDiscSize / 2;
    const int diag = static_cast<int>(kDiscRadius / std::sqrt(2.0)) + 4;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) EXPECT_GE(out.at(m + sx * diag, m + sy * diag, 1), 12) << sx << "," << sy;

    SetColor(*e, "_ColorA", orvik::Color(1, 0, 0, 1));
    const Image red = RenderRoot(*e, disc);
    EXPECT_GE(red.at(m + kDiscRadius + 4, m, 0), 12);
    for (int y = 0; y < kDiscSize; y += 3)
        for (int x = 0; x < kDiscSize; x += 3)
            if (disc.at(x, y, 1) == 0) {
                ASSERT_LE(red.at(x, y, 1), 1) << x << "," << y;
                ASSERT_LE(red.at(x, y, 2), 1) << x << "," << y;
            }

    const Image dark = DarkFixture();
    EXPECT_LE(MaxDifference(RenderRoot(*e, dark), dark), 1);
}
INSTANTIATE_TEST_SUITE_P(Keys, StarGlowLook, ::testing::Values("3_42_0", "3_42_1"));

struct StreakCase {
    const char* key;
    int mode;
    int tolerance;  // the one-pass mode sums the streaks before storing them
};
class StarGlowStreaks : public ::testing::TestWithParam<StreakCase> {};

// Against the passes' formulas on a few bright pixels at full size, n samples per streak: threshold map T (stored in
// bytes), streak idx s = 10 brightness (1/n) sum_k T(uv - reach k/n) (1 - k/n)^(1/style) with
// reach = direction length 2.5 amount (no sparkle at "_Intensity" 0), the tinted sum in bytes,
// screened over the picture.
TEST_P(StarGlowStreaks, MatchTheirFormulas) {
    const StreakCase& c = GetParam();
    const double length = 0.3, amount = 0.4, brightness = 0.3, random = 0.5;
    const int seed = 3;
    const orvik::Color a(1, 0.3f, 0.1f, 1);
    const Image in = MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        if (x == 10 && y == 12) return {255, 255, 255, 255};
        if (x == 21 && y == 20) return {200, 200, 200, 255};
        if (x == 5 && y == 26) return {60, 60, 60, 255};  // below the threshold
        return {0, 0, 0, 255};
    });
    auto e = Loaded(c.key);
    SetInt(*e, "_Mode", c.mode);
    SetInt(*e, "_Iterations", 6);
    SetDouble(*e, "_Ratio", 1);
    SetDouble(*e, "_Length", length);
    SetDouble(*e, "_Amount", amount);
    SetDouble(*e, "_Brightness", brightness);
    SetDouble(*e, "_Style", 1);
    SetDouble(*e, "_Intensity", 0);
    SetDouble(*e, "_Random", random);
    SetInt(*e, "_Seed", seed);
    SetColor(*e, "_ColorA", a);
    const Image out = RenderRoot(*e, in);
    // 3_42_1 outside mode 0 samples length 250 = 75 times.
    const int n = std::string(c.key) == "3_42_1" && c.mode >= 1 ? 75 : 6;

    // The threshold map: v = luma s.a, kept by smoothstep(0.3, 0.4, v).
    const Image map = MapPixels(in, [](const Rgba& p) -> Rgba {
        const double v = Luma601(p[0], p[1], p[2]) * p[3];
        const double t = std::clamp((v - 0.3) / 0.1, 0.0, 1.0);
        const double k = v * t * t * (3 - 2 * t);
        return {k, k, k, 1};
    });
    const double r2 = std::sqrt(2.0);
    const double dirs[8][2] = {{-1, -1}, {-r2, 0}, {-1, 1}, {0, r2}, {1, 1}, {r2, 0}, {1, -1}, {0, -r2}};
    const auto hsv = RgbToHsv(a.r, a.g, a.b);
    std::vector<std::array<double, 3>> acc(32 * 32, {0, 0, 0});
    for (int idx = 0; idx < 8; ++idx) {
        const auto tint = HsvToRgb(hsv[0] + random * ET::ETMath::readRandom11(idx + seed * 100), hsv[1], hsv[2]);
        const double rx = dirs[idx][0] * length * 2.5 * amount, ry = dirs[idx][1] * length * 2.5 * amount;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double u = (x + 0.5) / 32, v = (y + 0.5) / 32;
                double sum = 0;
                for (int k = 0; k < n; ++k) {
                    const double t = static_cast<double>(k) / n, pu = u - rx * t, pv = v - ry * t;
                    if (pu < 0 || pu > 1 || pv < 0 || pv > 1) break;
                    sum += SampleBilinearClamped(map, pu, pv)[0] * (1 - t);
                }
                double streak = 10 * brightness * sum / n;
                if (c.mode != 2) streak = Byte01(streak);
                auto& px = acc[static_cast<size_t>(y * 32 + x)];
                for (size_t ch = 0; ch < 3; ++ch) {
                    px[ch] += tint[ch] * streak;
                    if (c.mode != 2) px[ch] = Byte01(px[ch]);
                }
            }
    }
    const Image want = MakeImage(32, 32, [&](int x, int y) -> std::array<int, 4> {
        std::array<int, 4> o{0, 0, 0, 255};
        for (size_t ch = 0; ch < 3; ++ch) {
            const double b = in.at(x, y, static_cast<int>(ch)) / 255.0;
            const double g = Byte01(acc[static_cast<size_t>(y * 32 + x)][ch]);
            o[ch] = static_cast<int>(std::lround((b + g - b * g) * 255));
        }
        return o;
    });
    EXPECT_LE(MaxDifference(out, want), c.tolerance);
    EXPECT_GT(MaxDifference(out, in), 40);  // streaks were drawn
}
INSTANTIATE_TEST_SUITE_P(Keys, StarGlowStreaks,
                         ::testing::Values(StreakCase{"3_42_0", 1, 3}, StreakCase{"3_42_1", 0, 3}, StreakCase{"3_42_1", 1, 3},
                                           StreakCase{"3_42_1", 2, 4}));

// Frame after frame, and on a new effect, the same parameters give the same picture.
TEST(StarGlowFrames, AFirstFrameEqualsTheSameFrameRenderedLater) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto fresh = Loaded(key);
        const Image first = RenderRoot(*fresh, BrightDisc());
        auto used = Loaded(key);
        Image later;
        for (int i = 0; i < 3; ++i) later = RenderRoot(*used, BrightDisc());
        EXPECT_EQ(first.px, later.px);
    }
}

}  // namespace
}  // namespace star_glow_test
