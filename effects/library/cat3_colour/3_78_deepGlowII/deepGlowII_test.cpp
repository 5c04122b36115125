// The glow II versions 3_78_0 and 3_78_1: schemas, the strength mapping and the iteration schedule
// of 3_78_1, its draw sequence on a 1080 x 1920 output, its exact copy at "_BlurSize" 0 and its error
// without a render texture input, the three blur strengths 3_78_0 hands its child, flat pictures
// against the pass formulas, and the dark picture and the bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat3_colour/3_78_deepGlowII/ETEffect_3_78_0_deepGlowII.h"
#include "effects/library/cat3_colour/3_78_deepGlowII/ETEffect_3_78_1_deepGlowII.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace deep_glow_ii_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using Glow1 = ET::ETEffect_3_78_1_deepGlowII;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

constexpr const char* kShader0 = "ETEffect_3_78_0_deepGlowII";
constexpr const char* kShader1 = "ETEffect_3_78_1_deepGlowII";
constexpr const char* kBlur = "ETEffect_4_6_8_dualKawaseBlur";

std::vector<ParamSpec> GlowIISchema(double blurMax) {
    using T = ETParamType;
    return {{"_InputTex", T::RetainInput, "null", "输入/模糊0"},
            {"_Threshold", T::Double, "0.746", "阈值", Style::Slider, 0.01, 1},
            {"_BlurSize", T::Double, "1.5", "半径", Style::Slider, 10, blurMax},
            {"_Intensity", T::Double, "1", "强度", Style::Slider, 0.1, 10},
            {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            {"_Opacity", T::Double, "1", "不透明度", Style::Slider, 0, 1}};
}

TEST(DeepGlowIIKeys, SchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_78_0", &ET::ETEffect_3_78_0_deepGlowII::GetEffectDescription, "<3_78_0>[辉光2]", 20240911,
                   GlowIISchema(60)});
    ExpectKeySpec({"3_78_1", &Glow1::GetEffectDescription, "<3_78_1>[辉光2]", 20240920, GlowIISchema(400)});
}

struct StrengthCase {
    double v;
    int n;
    double k;
};
class DeepGlowIIStrength : public ::testing::TestWithParam<StrengthCase> {};
TEST_P(DeepGlowIIStrength, MapsTheBlurSize) {
    const auto r = Glow1::GetIterAndIntensity(GetParam().v);
    EXPECT_EQ(r.iterations, GetParam().n);
    EXPECT_NEAR(r.intensity, GetParam().k, 1e-12);
}
// Above 100, (v - (b + 1) 100) is 0, so k = c = (n - 5) / n; 17.5 and 22.5 round to the even 18 and 22.
INSTANTIATE_TEST_SUITE_P(Table, DeepGlowIIStrength,
                         ::testing::Values(StrengthCase{0, 5, 0}, StrengthCase{25, 5, 0.5}, StrengthCase{50, 5, 1},
                                           StrengthCase{75, 10, 0.765}, StrengthCase{100, 10, 1},
                                           StrengthCase{150, 18, 13.0 / 18}, StrengthCase{250, 22, 17.0 / 22},
                                           StrengthCase{400, 30, 25.0 / 30}));

struct ScheduleCase {
    int n;
    double k;
    int m;
    int total;
    double step;
    int split;
};
class DeepGlowIISchedule : public ::testing::TestWithParam<ScheduleCase> {};
TEST_P(DeepGlowIISchedule, FollowsTheShorterSide) {
    const ScheduleCase& c = GetParam();
    const auto s = Glow1::MakeSchedule(c.n, c.k, c.m);
    EXPECT_EQ(s.total, c.total);
    EXPECT_NEAR(s.step, c.step, 1e-6);
    EXPECT_EQ(s.split, c.split);
}
// 1080: r = 2.25, (r - 1) 5 0.8 = 5, N = 10, d = 2.25 x 0.5; 48: r = 0.1, trunc(-3.6) = -3, N = 2,
// d = 0.1 x 2.5; 960 with n = 10: r = 2, N = 18, d = 0.5 x 2 x 10 / 18, L = 6.
INSTANTIATE_TEST_SUITE_P(Table, DeepGlowIISchedule,
                         ::testing::Values(ScheduleCase{5, 1.0, 1080, 10, 1.125, 5},
                                           ScheduleCase{5, 1.0, 48, 2, 0.25, 5},
                                           ScheduleCase{10, 0.5, 960, 18, 0.5 * 2.0 * 10 / 18, 6}));

struct StepCase {
    int pass, type;
    float step;
    bool horizontal;
};
class DeepGlowIIBlurStep : public ::testing::TestWithParam<StepCase> {};

// One blur step spreads a single white pixel over the 7 taps (1 6 15 20 15 6 1) / 64, `step` pixels
// apart, along the axis its type picks (even: horizontal, odd: vertical), whichever pass draws it.
TEST_P(DeepGlowIIBlurStep, SpreadsAlongTheAxisOfItsType) {
    const StepCase& c = GetParam();
    const Image in = BrightPixelFixture(32, 32, 16, 16);
    auto e = MakeLoaded("3_78_1");
    e->SetupDoubleValue("_IntensityTransformation", ET::ETShaderFactory::P_IntensityTransformation, c.step);
    e->SetupIntegerValue("_Type", ET::ETShaderFactory::P_Type, c.type);
    e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(in), "");
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), out, *e->GetMaterial(), c.pass);
    const int weights[4] = {20, 15, 6, 1};
    const int stride = static_cast<int>(c.step);
    const Image want = MakeImage(32, 32, [&](int x, int y) -> std::array<int, 4> {
        const int along = c.horizontal ? x - 16 : y - 16;
        const int across = c.horizontal ? y - 16 : x - 16;
        int v = 0;
        if (across == 0 && along % stride == 0 && std::abs(along / stride) <= 3) {
            v = static_cast<int>(std::lround(255.0 * weights[std::abs(along / stride)] / 64.0));
        }
        return {v, v, v, 255};
    });
    EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
}
INSTANTIATE_TEST_SUITE_P(Types, DeepGlowIIBlurStep,
                         ::testing::Values(StepCase{1, 0, 1, true}, StepCase{2, 1, 1, false},
                                           StepCase{1, 1, 2, false}, StepCase{2, 2, 2, true}));

// The draws of 3_78_1 on 1080 x 1920 with "_BlurSize" 50: pass 0, a first stage of 5 iterations
// with the types 0, 1 in each, its composite, a second stage of 5 whose fourth iteration (the one
// after the middle, i = 2) draws with the types 1, 2, and the final composite; steps (i + 1) 1.125.
TEST(DeepGlowIISequence, TwoStagesOfFiveOnAPortraitHd) {
    auto e = MakeLoaded("3_78_1");
    SetDouble(*e, "_BlurSize", 50);
    SetDouble(*e, "_Threshold", 0.5);
    const Image in = Flat(1080, 1920, {230, 210, 190, 255});
    DrawRecorder rec;
    SetTexture(*e, "_InputTex", TargetHolding(in));
    auto out = MakeTarget(1080, 1920);
    RenderInto(*e, out);
    const std::vector<RecordedDraw> own = rec.DrawsOf(kShader1);
    std::vector<int> passes, types;
    std::vector<float> steps;
    for (const RecordedDraw& d : own) {
        passes.push_back(d.pass);
        if (d.pass == 1 || d.pass == 2) types.push_back(d.Int("_Type"));
        if (d.pass == 1) steps.push_back(d.Float("_IntensityTransformation"));
    }
    std::vector<int> wantPasses{0};
    for (int stage = 0; stage < 2; ++stage) {
        for (int i = 0; i < 5; ++i) {
            wantPasses.push_back(1);
            wantPasses.push_back(2);
        }
        wantPasses.push_back(3);
    }
    EXPECT_EQ(passes, wantPasses);
    EXPECT_EQ(types, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                       0, 1, 0, 1, 0, 1, 1, 2, 0, 1}));
    const std::vector<float> stage{1.125f, 2.25f, 3.375f, 4.5f, 5.625f};
    std::vector<float> wantSteps = stage;
    wantSteps.insert(wantSteps.end(), stage.begin(), stage.end());
    EXPECT_EQ(steps, wantSteps);
    ASSERT_EQ(own.size(), 23u);
    EXPECT_EQ(own.back().target.id, out.get());
    // The second composite lays its glow over the first one's result.
    EXPECT_EQ(own.back().Texture("_InputTexBottom").id, own[11].target.id);
    // A flat picture: the blur leaves its bright parts flat, each stage screens them over it once.
    const Rgba px{230 / 255.0, 210 / 255.0, 190 / 255.0, 1};
    const Rgba g = GlowBright(px, 0.5);
    const Image want = MapPixels(in, [&](const Rgba& p) {
        Rgba o{};
        for (size_t k = 0; k < 3; ++k) o[k] = GlowScreen(Byte01(GlowScreen(p[k], g[k])), g[k]);
        o[3] = 1;
        return o;
    });
    EXPECT_LE(MaxDifference(ReadBack(*out), want), 2);
}

// A 48 x 64 gradient with alpha.
Image GlowAlphaGradient() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, 250 - y * 3, (x * 7 + y * 11) % 256, 40 + (x * 4 + y * 3) % 216};
    });
}

TEST(DeepGlowIICopy, ZeroBlurSizeCopiesExactly) {
    auto e = MakeLoaded("3_78_1");
    SetDouble(*e, "_BlurSize", 0);
    SetDouble(*e, "_Threshold", 0.01);
    const Image in = GlowAlphaGradient();
    DrawRecorder rec;
    SetTexture(*e, "_InputTex", TargetHolding(in));
    auto out = MakeTarget(in.w, in.h);
    RenderInto(*e, out);
    EXPECT_EQ(ReadBack(*out), in);
    for (const RecordedDraw& d : rec.DrawsOf(kShader1)) EXPECT_EQ(d.pass, 0);
}

// A blur size past ten times the slider's 400 draws as 4000 does (210 iterations before the size
// scaling), not the 50015 iterations a held 1e6 would map to.
TEST(DeepGlowIIHold, ABlurSizePastTenTimesTheSliderDrawsAsTenTimesIt) {
    auto draws = [](double blurSize) {
        auto e = MakeLoaded("3_78_1");
        SetDouble(*e, "_BlurSize", blurSize);
        SetDouble(*e, "_Threshold", 0.5);
        DrawRecorder rec;
        SetTexture(*e, "_InputTex", TargetHolding(GlowAlphaGradient()));
        RenderInto(*e, MakeTarget(48, 64));
        return rec.DrawsOf(kShader1).size();
    };
    const std::size_t held = draws(4000);
    EXPECT_GT(held, draws(400));
    EXPECT_EQ(draws(1e6), held);
}

// Nothing but a render texture on "_InputTex" (none bound, or an image) fails naming the effect,
// before any draw, and leaves no temporary behind.
TEST(DeepGlowIIInput, WithoutARenderTextureFailsNamingTheEffect) {
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "image input" : "no input");
        auto e = MakeLoaded("3_78_1");
        SetDouble(*e, "_BlurSize", 50);
        if (image) SetTexture(*e, "_InputTex", MakeTexture(GlowAlphaGradient()));
        auto out = MakeTarget(48, 64);
        DrawRecorder rec;
        std::string message;
        try {
            e->Render(nullptr, out).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_NE(message.find("3_78_1"), std::string::npos) << message;
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// 3_78_0 hands its blur child s x 0.3, s + s and (_Intensity - 1) x 10, each blurring the output.
TEST(DeepGlowIIBlurs, HandsTheChildItsThreeStrengths) {
    auto e = MakeLoaded("3_78_0");
    SetDouble(*e, "_BlurSize", 1.5);
    SetDouble(*e, "_Intensity", 2);
    DrawRecorder rec;
    auto out = MakeTarget(48, 64);
    SetTexture(*e, "_InputTex", MakeTexture(GlowAlphaGradient()));
    RenderInto(*e, out);
    std::vector<float> strengths;
    for (const RecordedDraw& d : rec.DrawsOf(kBlur)) {
        const float v = d.Float("_Intensity");
        if (strengths.empty() || strengths.back() != v) strengths.push_back(v);
    }
    EXPECT_EQ(strengths, (std::vector<float>{static_cast<float>(1.5f * 0.3), 3.0f, 10.0f}));
    std::vector<int> passes;
    for (const RecordedDraw& d : rec.DrawsOf(kShader0)) {
        passes.push_back(d.pass);
        EXPECT_EQ(d.target.id, out.get());
    }
    EXPECT_EQ(passes, (std::vector<int>{0, 1, 2}));
}

struct FlatCase {
    std::array<int, 4> colour;
    double threshold, intensity, opacity;
    orvik::Color tint;
};
class DeepGlowIIFlat : public ::testing::TestWithParam<FlatCase> {};

// Blurs leave a flat picture flat. 3_78_0: G = min((B + B + B) / 3 C I, 1), out = screen(c, G o);
// its last blur (strength (I - 1) 10) spreads G, still flat. 3_78_1 on 40 x 32 runs one stage
// (N = 2 < L = 5): out = screen(c, B C I o).
TEST_P(DeepGlowIIFlat, MatchesThePassFormulas) {
    const FlatCase& c = GetParam();
    const Image in = Flat(40, 32, c.colour);
    const Rgba px{c.colour[0] / 255.0, c.colour[1] / 255.0, c.colour[2] / 255.0, c.colour[3] / 255.0};
    const Rgba b = GlowBright(px, c.threshold);
    const double tint[3] = {c.tint.r, c.tint.g, c.tint.b};
    for (const char* key : {"3_78_0", "3_78_1"}) {
        SCOPED_TRACE(key);
        const bool first = std::string(key) == "3_78_0";
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Threshold", c.threshold);
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_BlurSize", first ? 20 : 60);
        SetColor(*e, "_Color", c.tint);
        const Image want = MapPixels(in, [&](const Rgba& p) {
            Rgba o{};
            double most = 0;
            for (size_t k = 0; k < 3; ++k) {
                const double gain = tint[k] * c.tint.a * c.intensity;
                const double g = first ? Byte01(std::min(b[k] * gain, 1.0)) * c.opacity : b[k] * gain * c.opacity;
                most = std::max(most, std::clamp(g, 0.0, 1.0));
                o[k] = GlowScreen(p[k], g);
            }
            o[3] = std::max(p[3], most);
            return o;
        });
        Image out;
        if (first) {
            out = RenderRoot(*e, in);
        } else {
            SetTexture(*e, "_InputTex", TargetHolding(in));
            auto target = MakeTarget(in.w, in.h);
            RenderInto(*e, target);
            out = ReadBack(*target);
        }
        EXPECT_LE(MaxDifference(out, want), 2);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Colours, DeepGlowIIFlat,
    ::testing::Values(FlatCase{{230, 200, 170, 255}, 0.5, 1.0, 1.0, orvik::Color(1, 1, 1, 1)},
                      FlatCase{{250, 120, 60, 255}, 0.2, 2.0, 0.5, orvik::Color(0.5f, 1, 0.25f, 1)},
                      FlatCase{{90, 90, 90, 255}, 0.746, 3.0, 1.0, orvik::Color(1, 1, 1, 1)},
                      FlatCase{{240, 240, 240, 160}, 0.3, 1.5, 0.8, orvik::Color(0, 0.5f, 1, 0.5f)}));

TEST(DeepGlowIILook, DarkStaysDarkAndADiscGetsAHalo) {
    for (const char* key : {"3_78_0", "3_78_1"}) {
        SCOPED_TRACE(key);
        const bool first = std::string(key) == "3_78_0";
        auto render = [&](const Image& in) {
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Threshold", 0.2);
            SetDouble(*e, "_BlurSize", first ? 60 : 400);
            SetDouble(*e, "_Intensity", first ? 2 : 3);
            if (first) return RenderRoot(*e, in);
            SetTexture(*e, "_InputTex", TargetHolding(in));
            auto target = MakeTarget(in.w, in.h);
            RenderInto(*e, target);
            return ReadBack(*target);
        };
        const Image dark = DarkFixture();
        ExpectNotBrighter(dark, render(dark));
        ExpectHaloAroundDisc(render(BrightDisc()));
    }
}

}  // namespace
}  // namespace deep_glow_ii_test
