// The colour grading 3_2999_0: its schema, the stored midtone gammas and vividness, the grading
// pass against a CPU reference, and when its denoise and sharpen children run.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2999_ColorMixing/ETEffect_3_2999_0_ColorMixing.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace color_mixing_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

TEST(ColorMixing, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2999_0",
                   &ET::ETEffect_3_2999_0_ColorMixing::GetEffectDescription,
                   "<3_2999_0>[综合调色]",
                   20240814,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Exposure", ETParamType::Double, "0", "曝光", Style::Slider, -10, 10},
                    {"_GammaCorrection", ETParamType::Double, "1", "伽马", Style::Slider, 0.1, 10},
                    {"_Brightness", ETParamType::Double, "0", "亮度", Style::Slider, -1, 1},
                    {"_Contrast", ETParamType::Double, "0", "对比度", Style::Slider, -1, 1},
                    {"_Highlight", ETParamType::Double, "1", "高光", Style::Slider, 0, 2},
                    {"_Shadow", ETParamType::Double, "1", "阴影", Style::Slider, 0, 2},
                    {"_Midtone_R", ETParamType::Double, "0", "红色伽马", Style::Slider, -100, 100},
                    {"_Midtone_G", ETParamType::Double, "0", "绿色伽马", Style::Slider, -100, 100},
                    {"_Midtone_B", ETParamType::Double, "0", "蓝色伽马", Style::Slider, -100, 100},
                    {"_Hue", ETParamType::Double, "0", "色相", Style::Slider, -360, 360},
                    {"_Saturation", ETParamType::Double, "0", "[饱和度] -1 ~ 1", Style::Slider, -1, 1},
                    {"_Vividness", ETParamType::Double, "0", "自然饱和度", Style::Slider, -1, 1},
                    {"_Radius", ETParamType::Double, "0", "降噪", Style::Slider, 0, 3},
                    {"_Sharpen", ETParamType::Double, "0", "[清晰度] 0 ~ 1", Style::Slider, 0, 1}}});
}

// ---- stored values ---------------------------------------------------------------------------

struct StoredCase {
    const char* key;
    double value;
    double stored;  // by hand: 1 / (c v + 1), c = 0.0899 above 0 and 0.0099 otherwise; vividness x 0.9 above 0
};

TEST(ColorMixing, StoresMidtoneGammasAndScaledVividness) {
    const StoredCase cases[] = {
        {"_Midtone_R", 100, 1 / 9.99},        // 0.1001
        {"_Midtone_R", -100, 1 / 0.01},       // 100
        {"_Midtone_R", 0, 1},                 //
        {"_Midtone_G", 50, 1 / 5.495},        //
        {"_Midtone_B", -50, 1 / 0.505},       //
        {"_Vividness", 0.5, 0.45},            //
        {"_Vividness", -0.5, -0.5},           // negative values stay
        {"_Vividness", 1.0, 0.9},             //
        {"_Exposure", 2.5, 2.5},              // other keys unchanged
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoaded("3_2999_0");
        SetDouble(*e, c.key, c.value);
        RenderRoot(*e, Flat(4, 4, {100, 100, 100, 255}));
        EXPECT_NEAR(e->GetMatFloat(orvik::gpu::Shader::PropertyToID(c.key)), c.stored, 1e-5 * std::abs(c.stored));
    }
}

TEST(ColorMixing, TheGradingPassReadsTheGammasAsOneVector) {
    auto e = MakeLoaded("3_2999_0");
    SetDouble(*e, "_Midtone_R", 100);
    SetDouble(*e, "_Midtone_G", -100);
    auto out = MakeTarget(8, 8);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {10, 20, 30, 255})));
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);  // no child at the default radius and sharpness
    EXPECT_EQ(rec[0].shader, "ETEffect_3_2999_0_ColorMixing");
    EXPECT_EQ(rec[0].target.id, out.get());
    const orvik::Vector4 m = rec[0].Vector("_Midtone");
    EXPECT_NEAR(m.x, 1 / 9.99, 1e-6);
    EXPECT_NEAR(m.y, 100.0, 1e-3);
    EXPECT_FLOAT_EQ(m.z, 1.0f);
    EXPECT_FLOAT_EQ(m.w, 1.0f);
}

// ---- pixels ------------------------------------------------------------------------------------

struct Grade {
    double exposure = 0, gamma = 1, brightness = 0, contrast = 0, highlight = 1, shadow = 1;
    double midtone[3] = {0, 0, 0};  // slider values
    double hue = 0, saturation = 0, vividness = 0;
};

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The grading written out from the pass's documented steps.
Rgba GradeReference(const Rgba& p, const Grade& g) {
    std::array<double, 3> c{};
    for (int i = 0; i < 3; ++i) {
        c[i] = p[i] * std::exp2(g.exposure);
        c[i] = std::pow(std::max(c[i], 0.0), 1 / g.gamma);
        c[i] = (c[i] + g.brightness - 0.5) * (1 + g.contrast) + 0.5;
    }
    const double l = Luma601(Clamp01(c[0]), Clamp01(c[1]), Clamp01(c[2]));
    for (int i = 0; i < 3; ++i) {
        c[i] *= 1 + 0.5 * (g.highlight - 1) * l * l;
        c[i] = 1 - (1 - c[i]) * (1 - 0.5 * (g.shadow - 1) * (1 - l) * (1 - l));
        const double v = g.midtone[i], k = v > 0 ? 0.0899 : 0.0099;
        c[i] = std::pow(Clamp01(c[i]), 1 / (k * v + 1));
    }
    if (g.hue != 0) {
        auto hsv = RgbToHsv(c[0], c[1], c[2]);
        c = HsvToRgb(hsv[0] + g.hue / 360, hsv[1], hsv[2]);
    }
    const double l2 = Luma601(c[0], c[1], c[2]);
    for (double& v : c) v = Clamp01(l2 + (v - l2) * (1 + g.saturation));
    const double viv = g.vividness > 0 ? 0.9 * g.vividness : g.vividness;
    const double l3 = Luma601(c[0], c[1], c[2]);
    const double chroma = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
    for (double& v : c) v = l3 + (v - l3) * (1 + viv * (1 - chroma));
    return {c[0], c[1], c[2], p[3]};
}

void SetGrade(ET::ETEffect& e, const Grade& g) {
    SetDouble(e, "_Exposure", g.exposure);
    SetDouble(e, "_GammaCorrection", g.gamma);
    SetDouble(e, "_Brightness", g.brightness);
    SetDouble(e, "_Contrast", g.contrast);
    SetDouble(e, "_Highlight", g.highlight);
    SetDouble(e, "_Shadow", g.shadow);
    SetDouble(e, "_Midtone_R", g.midtone[0]);
    SetDouble(e, "_Midtone_G", g.midtone[1]);
    SetDouble(e, "_Midtone_B", g.midtone[2]);
    SetDouble(e, "_Hue", g.hue);
    SetDouble(e, "_Saturation", g.saturation);
    SetDouble(e, "_Vividness", g.vividness);
}

TEST(ColorMixing, NeutralValuesKeepTheInput) {
    auto e = MakeLoaded("3_2999_0");
    SetGrade(*e, Grade{});
    for (const Image& in : ColourFixtures({37, 180, 250, 128})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    // The schema defaults without any value set do the same.
    auto fresh = MakeLoaded("3_2999_0");
    const Image in = GradientFixture();
    EXPECT_LE(MaxDifference(RenderRoot(*fresh, in), in), 1);
}

TEST(ColorMixing, GradingFollowsTheReference) {
    std::vector<std::pair<const char*, Grade>> cases;
    auto add = [&](const char* name, auto set) {
        Grade g;
        set(g);
        cases.emplace_back(name, g);
    };
    add("exposure", [](Grade& g) { g.exposure = 0.7; });
    add("gamma", [](Grade& g) { g.gamma = 2.2; });
    add("brightness and contrast", [](Grade& g) { g.brightness = -0.1; g.contrast = 0.4; });
    add("highlights and shadows", [](Grade& g) { g.highlight = 1.6; g.shadow = 0.4; });
    add("midtones", [](Grade& g) { g.midtone[0] = 40; g.midtone[1] = -30; g.midtone[2] = 100; });
    add("hue", [](Grade& g) { g.hue = 120; });
    add("saturation", [](Grade& g) { g.saturation = -0.6; });
    add("vividness", [](Grade& g) { g.vividness = 0.5; });
    add("together", [](Grade& g) {
        g.exposure = -0.5; g.gamma = 0.8; g.contrast = -0.3; g.shadow = 1.5; g.midtone[1] = 20;
        g.hue = -45; g.saturation = 0.3; g.vividness = -0.4;
    });
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.first);
        const Grade& g = entry.second;
        auto e = MakeLoaded("3_2999_0");
        SetGrade(*e, g);
        for (const Image& in : ColourFixtures({200, 90, 30, 255})) {
            const Image want = MapPixels(in, [&](const Rgba& p) { return GradeReference(p, g); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
        // Each case visibly changes the colour gradient.
        const Image in = GradientFixture();
        EXPECT_GT(MaxDifference(RenderRoot(*e, in), in), 2);
    }
}

// ---- the children ------------------------------------------------------------------------------

struct ChildCase {
    double radius, sharpen;
    bool denoise, sharpens;
};

// The stored single-precision value is compared with the double threshold: 0.001 and 0.1 are
// stored slightly above and run their child; 0 and 0.05 do not.
TEST(ColorMixing, DenoiseAndSharpenRunAboveTheirThresholds) {
    const ChildCase cases[] = {
        {0.0, 0.0, false, false},  {0.001, 0.0, true, false}, {0.0009, 0.0, false, false}, {0.0, 0.1, false, true},
        {0.0, 0.05, false, false}, {1.5, 0.6, true, true},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " / " + std::to_string(c.sharpen));
        auto e = MakeLoaded("3_2999_0");
        SetDouble(*e, "_Radius", c.radius);
        SetDouble(*e, "_Sharpen", c.sharpen);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);

        // The grading first, then for each child: a copy of the output into a temporary, the
        // child from that temporary into the output.
        size_t expected = 1 + (c.denoise ? 2 : 0) + (c.sharpens ? 2 : 0);
        ASSERT_EQ(rec.size(), expected);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_2999_0_ColorMixing");
        size_t i = 1;
        if (c.denoise) {
            EXPECT_TRUE(rec[i].isCopy());
            EXPECT_EQ(rec[i].source.id, out.get());
            const auto& d = rec[i + 1];
            EXPECT_EQ(d.shader, "ETEffect_6_11_1_MXDenoise");
            EXPECT_EQ(d.target.id, out.get());
            EXPECT_EQ(d.Texture("_InputTex").id, rec[i].target.id);
            EXPECT_FLOAT_EQ(d.Float("_Radius"), static_cast<float>(c.radius));
            EXPECT_EQ(d.Int("_Iterations"), 80);
            EXPECT_FLOAT_EQ(d.Float("_Opacity"), 1.0f);
            i += 2;
        }
        if (c.sharpens) {
            EXPECT_TRUE(rec[i].isCopy());
            EXPECT_EQ(rec[i].source.id, out.get());
            const auto& s = rec[i + 1];
            EXPECT_EQ(s.shader, "ETEffect_3_2011_0_sharpen");
            EXPECT_EQ(s.target.id, out.get());
            EXPECT_EQ(s.Texture("_InputTex").id, rec[i].target.id);
            EXPECT_FLOAT_EQ(s.Float("_Intensity"), static_cast<float>(c.sharpen));
        }
        EXPECT_EQ(static_cast<bool>(e->GetCacheEffect("6_11_1")), c.denoise);
        EXPECT_EQ(static_cast<bool>(e->GetCacheEffect("3_2011_0")), c.sharpens);
    }
}

// The sharpened output itself: a grey dot on a darker grey becomes an unsharp mask of the graded
// image (3x3 mean m, c + 2 I (c - m), edges clamped); here the grading is neutral.
TEST(ColorMixing, SharpenChildSharpensTheGradedOutput) {
    const Image in = MakeImage(5, 5, [](int x, int y) -> std::array<int, 4> {
        const int v = (x == 2 && y == 2) ? 128 : 64;
        return {v, v, v, 255};
    });
    auto e = MakeLoaded("3_2999_0");
    SetDouble(*e, "_Sharpen", 0.5);
    const Image got = RenderRoot(*e, in);
    const Image want = MakeImage(5, 5, [&](int x, int y) -> std::array<int, 4> {
        double m = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) m += in.at(std::clamp(x + i, 0, 4), std::clamp(y + j, 0, 4), 0) / 255.0 / 9;
        const double c = in.at(x, y, 0) / 255.0;
        const int v = int(std::lround(Clamp01(c + 2 * 0.5 * (c - m)) * 255));
        return {v, v, v, 255};
    });
    EXPECT_LE(MaxDifference(got, want), 1);
    EXPECT_GT(got.at(2, 2, 0), 170);  // 128 pushed up to about 185
}

}  // namespace
}  // namespace color_mixing_test
