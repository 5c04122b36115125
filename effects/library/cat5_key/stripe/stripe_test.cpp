// Stripe transition 5_18_0 and blinds 5_20_0 / 5_20_1: schemas, the 0-or-1 checks and their
// messages, the pass chosen, the eased width, the feather kept off the material, the blur child and
// temporaries, SetupParams, 5_20_1's copy and widening, and the pixels against CPU references of
// the documented passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/testing/ChildStandInTestSupport.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/stripe/ETStripeEffects.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Order matters as well as content, because the schema check compares the list items with those
// the effect offers.
const std::vector<std::pair<std::string, std::string>> kOffOn = {{"关", "0"}, {"开", "1"}};

// Expected rows for both blinds keys. The input's default is declared as an empty string but is
// expected as "null", the form a texture parameter takes once it is parsed.
std::vector<ParamSpec> BlindsRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Transition", ETParamType::Double, "0.35", "过渡", Style::Slider, 0, 1},
            {"_Direction", ETParamType::Double, "0", "方向", Style::Slider, 0, 360},
            {"_Width", ETParamType::Double, "0.1", "宽度", Style::Slider, 0, 1},
            {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 5},
            {"_SmoothIntensity", ETParamType::Double, "0.01", "抗锯齿", Style::Slider, 0, 0.05}};
}

// Each KeySpec becomes one test case, so a new key needs only another entry in the list below.
class StripeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(StripeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Expected defaults are in parsed form: the colour is declared as "1.0, 1.0, 1.0, 1.0" and
// compared as "RGBA(1, 1, 1, 1)".
INSTANTIATE_TEST_SUITE_P(
    Stripe, StripeSchema,
    ::testing::Values(
        KeySpec{"5_18_0", &ET::ETEffect_5_18_0_条纹过渡::GetEffectDescription, "<5_18_0>[条纹过渡]", 20231023,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                 {"_Size", ETParamType::Double, "10", "数量", Style::Slider, 0, 100},
                 {"_StepSize", ETParamType::Double, "0.5", "宽度", Style::Slider, 0, 4},
                 {"_Phase", ETParamType::Double, "0", "相位", Style::Slider, -2, 2},
                 {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, -360, 360},
                 {"_Smooth", ETParamType::Double, "0", "平滑", Style::Slider, 0, 1},
                 {"_Shutter", ETParamType::Int, "0", "百叶窗", Style::List, 0, 0, kOffOn},
                 {"_Reverse", ETParamType::Int, "0", "反转", Style::List, 0, 0, kOffOn},
                 {"_Mode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                  {{"叠加", "0"}, {"正片叠底", "1"}, {"相加", "2"}}}}},
        KeySpec{"5_20_0", &ET::ETEffect_5_20_0_blinds::GetEffectDescription, "<5_20_0>[百叶窗]", 20220824,
                BlindsRows()},
        KeySpec{"5_20_1", &ET::ETEffect_5_20_1_blinds::GetEffectDescription,
                "<5_20_1>[百叶窗][百叶窗和原图叠加使用柔光模式]", 20220824, BlindsRows()}),
    KeySpecName);

// Red rises and blue falls along x while green rises along y, so a swapped or mirrored axis
// changes the pixels. Alpha stays 255, which lets the references below blend without weighting by
// the picture's alpha.
Image OpaqueGradient(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {40 + x * 5, 30 + y * 10, 220 - x * 4, 255}; });
}

TEST(Stripe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    // Each combination gets a newly loaded effect, so no setting or cached state carries over from
    // one fixture to the next.
    for (const char* key : {"5_18_0", "5_20_0", "5_20_1"})
        for (const Image& fixture : {GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            const Image out = RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            // The margin of 10 levels keeps a plain copy with small rounding differences from
            // passing as a drawn effect.
            EXPECT_GT(MaxDifference(out, fixture), 10) << "the defaults draw stripes or slats";
        }
}

// ---- stripe transition ------------------------------------------------------------------------------

TEST(StripeTransition, OnlyZeroOrOneIsAcceptedAndAFailureKeepsTheOldValue) {
    // Two wordings for one and the same check: _Shutter and _Reverse report the first, _Smooth the
    // second.
    const std::string binary = "只能是0 或者 1，现在它的值是：";
    const std::string range = "只能是0到1区间，现在它的值是：";
    struct Case {
        const char* key;
        std::int32_t value;
        const std::string* message;  // null: accepted
    };
    // Negative values cover the unsigned comparison, which turns -1 into a huge number and so
    // rejects it too. _Mode 2 shows that the limit applies to the three named keys and not to
    // integers in general.
    const Case cases[] = {{"_Shutter", 2, &binary},  {"_Shutter", -1, &binary}, {"_Reverse", 2, &binary},
                          {"_Reverse", -5, &binary}, {"_Smooth", 3, &range},    {"_Smooth", -1, &range},
                          {"_Shutter", 0, nullptr},  {"_Reverse", 1, nullptr},  {"_Smooth", 0, nullptr},
                          {"_Mode", 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoadedAs<ET::ETEffect_5_18_0_条纹过渡>("5_18_0");
        const std::int32_t id = orvik::gpu::Shader::PropertyToID(c.key);
        // Starting from 1 makes both outcomes visible: an accepted 0 has to replace it, and a
        // rejected value has to leave it alone.
        e->SetupIntegerValue(c.key, id, 1);  // the value a failure must keep
        ASSERT_EQ(e->GetMatInteger(id), 1);
        if (!c.message) {
            e->SetupIntegerValue(c.key, id, c.value);
            EXPECT_EQ(e->GetMatInteger(id), c.value);
            continue;
        }
        // An exception of another type is not caught here and fails the test by itself. Reaching
        // the line after the setter means that the value was let through.
        try {
            e->SetupIntegerValue(c.key, id, c.value);
            ADD_FAILURE() << "no exception";
        } catch (const ET::ETAssertError& err) {
            // The whole text is compared: tag, prefix, key, wording and the offending number, so
            // _Shutter with 2 has to end in "2".
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "[外部设置参数错误] " + c.key + " " +
                                                   *c.message + std::to_string(c.value));
        }
        // Holds because the assertion throws before the base setter is called.
        EXPECT_EQ(e->GetMatInteger(id), 1);
    }
}

// The second and third cases ask for the opposite pass, which proves that the argument is ignored.
// The ratios are width over height: 24 / 10 = 2.4, 10 / 16 = 0.625 and 19 / 10 = 1.9, so both
// landscape and portrait are covered.
TEST(StripeTransition, ShutterChoosesThePassWhateverTheCallerAsksAndSendsTheAspect) {
    struct Case {
        std::int32_t shutter, askedPass, drawnPass;
        int w, h;
        double ratio;
    };
    const Case cases[] = {{0, 0, 0, 24, 10, 2.4}, {0, 1, 0, 24, 10, 2.4}, {1, 0, 1, 10, 16, 0.625},
                          {1, 1, 1, 19, 10, 1.9}};
    for (const Case& c : cases) {
        auto e = MakeLoaded("5_18_0");
        e->SetupIntegerValue(F::S_Shutter, F::P_Shutter, c.shutter);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(OpaqueGradient(c.w, c.h)), "");
        auto out = MakeTarget(c.w, c.h);
        // Created after the parameters and the input are set, so that the count below belongs to
        // the DoBlit call alone.
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(-1, -1, out, c.askedPass), ET::ETRenderStatus::Rendered);
        // Exactly one draw: the stripes need neither a temporary nor a child effect.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_18_0_条纹过渡");
        EXPECT_EQ(rec[0].pass, c.drawnPass);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(c.ratio));
    }
}

// CPU reference of the stripes: the band coordinate of the pixel centre (picture heights from the
// centre along the turned axis, times the count, plus the phase), the share min(width, 1) of each
// period covered, blended by the mode with the colour's alpha as strength.
double HardLightCh(double b, double s) { return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }
// Here b is the picture and s the stripe colour. Overlay takes its branch from the picture: b =
// 0.25 and s = 0.5 give 2 x 0.25 x 0.5 = 0.25. The sum is capped at 1 as the target cannot hold
// more, and any mode other than 1 or 2 counts as overlay.
double BlendCh(int mode, double b, double s) {
    if (mode == 1) return b * s;
    if (mode == 2) return std::min(b + s, 1.0);
    return HardLightCh(s, b);  // overlay: hard light with the layers swapped
}

TEST(StripeTransition, StripesAreBlendedOverThePicture) {
    struct Case {
        double size, width, phase, rotation;
        std::int32_t mode, reverse, shutter;
        orvik::Color color;
    };
    // Each case adds one thing to the plain multiply: a phase with the additive mode, a
    // right-angle turn with overlay, reversal with half alpha, a width above 1 that covers
    // everything, and the shutter's shading.
    const Case cases[] = {{4, 0.5, 0, 0, 1, 0, 0, {0.5f, 1.0f, 0.0f, 1.0f}},
                          {4, 0.3, 0.25, 0, 2, 0, 0, {0.2f, 0.4f, 0.1f, 1.0f}},
                          {8, 0.5, 0.1, 90, 0, 0, 0, {0.9f, 0.2f, 0.6f, 1.0f}},
                          {4, 0.5, 0, 0, 1, 1, 0, {0.0f, 0.5f, 1.0f, 0.5f}},
                          {3, 2.5, 0, 30, 1, 0, 0, {0.3f, 0.3f, 0.3f, 1.0f}},
                          {4, 0.6, 0, 0, 1, 0, 1, {1.0f, 1.0f, 1.0f, 1.0f}}};
    const int W = 32, H = 16;
    const double kPi = 3.141592653589793;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " rotation " + std::to_string(c.rotation) + " shutter " +
                     std::to_string(c.shutter));
        auto e = MakeLoaded("5_18_0");
        SetDouble(*e, "_Size", c.size);
        SetDouble(*e, "_StepSize", c.width);
        SetDouble(*e, "_Phase", c.phase);
        SetDouble(*e, "_Rotation", c.rotation);
        SetInt(*e, "_Mode", c.mode);
        SetInt(*e, "_Reverse", c.reverse);
        SetInt(*e, "_Shutter", c.shutter);
        e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, c.color));
        const Image in = OpaqueGradient(W, H);
        const Image out = RenderRoot(*e, in);
        // A width of 1 already fills the period, so 2.5 behaves like 1 and leaves no gaps.
        const double share = std::min(c.width, 1.0);
        const double r = c.rotation * kPi / 180;
        int compared = 0, striped = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Pixel centres are measured from the middle in picture heights on both axes, so a
                // turned stripe keeps its thickness. At 32 x 16 the first column lies at (0.5 / 32
                // - 0.5) x 2 = -0.96875.
                const double px = ((x + 0.5) / W - 0.5) * W / H, py = (y + 0.5) / H - 0.5;
                const double coord = (px * std::cos(r) + py * std::sin(r)) * c.size + c.phase;
                // Subtracting the floor keeps the fraction between 0 and 1 for negative
                // coordinates too, so the pattern continues unbroken left of the centre.
                const double f = coord - std::floor(coord);
                // Close to an edge a small rounding difference may put the pixel on either side,
                // so those pixels are left out. A full share has no edges and every pixel is
                // compared.
                if (share < 1 && (std::abs(f - share) < 0.02 || f < 0.02 || f > 0.98)) continue;  // on an edge
                bool in_band = f < share;
                if (c.reverse) in_band = !in_band;
                const double m = in_band ? c.color.a : 0.0;
                // The shutter darkens the colour from full at the start of the band to half at its
                // end: with a share of 0.6, f = 0.3 gives 0.75.
                const double shade = c.shutter ? 1 - 0.5 * std::min(f / share, 1.0) : 1.0;
                const double s[3] = {c.color.r * shade, c.color.g * shade, c.color.b * shade};
                ++compared;
                striped += in_band;
                for (int ch = 0; ch < 3; ++ch) {
                    const double b = in.at(x, y, ch) / 255.0;
                    // The colour's alpha decides how far the picture moves towards the blended
                    // value; at alpha 0.5 it goes half the way, and outside a band m is 0 and the
                    // picture stays.
                    const double want = b + (BlendCh(c.mode, b, s[ch]) - b) * m;
                    ASSERT_NEAR(out.at(x, y, ch), want * 255, 2.0) << x << ", " << y << " ch " << ch;
                }
                ASSERT_EQ(out.at(x, y, 3), 255);
            }
        // Guards the test itself: if the edge rule skipped most of the picture, or no pixel lay in
        // a band, the comparisons above would prove little.
        EXPECT_GT(compared, W * H / 2);
        EXPECT_GT(striped, 0);
    }
}

// Black multiplied over white turns the coverage directly into brightness: a quarter covered gives
// about 191 and three quarters about 64, both well inside the limits used below.
TEST(StripeTransition, SmoothRampsTheEdges) {
    auto e = MakeLoaded("5_18_0");
    SetDouble(*e, "_Size", 2);
    SetDouble(*e, "_StepSize", 0.5);
    SetDouble(*e, "_Smooth", 0.5);
    SetInt(*e, "_Mode", 1);
    e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, orvik::Color{0, 0, 0, 1}));
    const Image in = Flat(32, 16, {255, 255, 255, 255});
    const Image out = RenderRoot(*e, in);
    // Count 2 on a 32 x 16 picture: a period of 8 px, an edge every 4 px on a pixel boundary, each
    // ramped over a quarter period (2 px): the pixels on both sides of every edge are partly
    // darkened (a quarter or three quarters) instead of jumping 255 -> 0.
    int partial = 0;
    // One row is enough because without rotation every row is the same.
    for (int x = 0; x < 32; ++x)
        if (out.at(x, 8, 0) > 20 && out.at(x, 8, 0) < 235) ++partial;
    // Four periods with two edges each make eight edges, so the limit asks for at least one
    // softened pixel per edge on average.
    EXPECT_GE(partial, 8);
}

// ---- blinds: eased width ------------------------------------------------------------------------------

// CPU reference of the easing: the curve x = 1 - (1 - t)^3, y = 0.3 t - 0.3 t^2 + t^3 sampled at
// t = 0, 0.001, ... (single-precision steps) below 1 plus (1, 1); a value takes the y of the last
// sample whose x is not above it.
struct EaseSample {
    // x is the width that comes in, y the eased width that goes out.
    double x, y;
};
// The formulas are the cubic Bezier curve through the control points (0, 0), (1, 0.1), (1, 0.1),
// (1, 1) written out. The step is added up in float on purpose: computing t in double would shift
// the samples and could change their number, which another test compares with the effect's own
// list.
std::vector<EaseSample> EaseSamples() {
    std::vector<EaseSample> s;
    for (float t = 0.0f; t < 1.0f; t += 0.001f) {
        const double u = t;
        s.push_back({1 - std::pow(1 - u, 3), 0.3 * u - 0.3 * u * u + u * u * u});
    }
    // The loop stops below t = 1, so the end point is added by hand; it is what lets a width of 1
    // ease to exactly 1.
    s.push_back({1, 1});
    return s;
}
// The result is a staircase without interpolation between samples. A width of 0 stays on the first
// sample and gives 0, and 1 walks to the last one and gives 1.
double EaseReference(double v) {
    const std::vector<EaseSample> s = EaseSamples();
    size_t k = 0;
    while (k + 1 < s.size() && s[k + 1].x <= v) ++k;
    return s[k].y;
}

// Width 0.5 is met near t = 0.206, where y is about 0.058; 5_20_1 stores that and 5_20_0 stores
// about 0.068. The reference is first held against the rounded figures, so an error in it cannot
// quietly become the expectation.
TEST(Blinds, WidthIsEasedAnd5200AddsAHundredth) {
    struct Case {
        double width, want5201;  // the documented approximate results (-1: none)
        double tolerance;        // against the sampled reference; at 1 many samples share x = 1
    };
    const Case cases[] = {{0.1, 0.0100, 1e-5}, {0.5, 0.058, 1e-5}, {1.0, 1.0, 0.01}, {0.0, 0.0, 1e-5},
                          {0.3, -1, 1e-5},     {0.8, -1, 1e-5},    {0.95, -1, 1e-5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const double ref = EaseReference(c.width);
        if (c.want5201 >= 0) {
            EXPECT_NEAR(ref, c.want5201, 6e-4);
        }
        auto b0 = MakeLoaded("5_20_0");
        auto b1 = MakeLoaded("5_20_1");
        // Goes through the overridden setter, because the base setter would store the width as it
        // is given.
        b0->SetupDoubleValue(F::S_Width, F::P_Width, c.width);  // as the keyframes set it
        b1->SetupDoubleValue(F::S_Width, F::P_Width, c.width);
        EXPECT_NEAR(b1->GetMatFloat(F::P_Width), ref, c.tolerance);
        EXPECT_NEAR(b0->GetMatFloat(F::P_Width), ref + 0.01, c.tolerance);
    }
}

// No width is set here, so the values show that the schema default of 0.1 also passes through the
// easing when the effect loads.
TEST(Blinds, TheDefaultWidthArrivesEasedAndTheCurveIsSampledOnce) {
    auto b0 = MakeLoadedAs<ET::ETEffect_5_20_0_blinds>("5_20_0");
    auto b1 = MakeLoadedAs<ET::ETEffect_5_20_1_blinds>("5_20_1");
    RenderRoot(*b0, OpaqueGradient(8, 8));
    RenderRoot(*b1, OpaqueGradient(8, 8));
    EXPECT_NEAR(b1->GetMatFloat(F::P_Width), 0.0100, 2e-4);
    EXPECT_NEAR(b0->GetMatFloat(F::P_Width), 0.0200, 2e-4);
    ASSERT_TRUE(b1->bezierPoints);
    const auto* first = b1->bezierPoints.get();
    // Equal sizes mean that the effect steps through t exactly as the reference does, including
    // the added end point.
    EXPECT_EQ(b1->bezierPoints->size(), EaseSamples().size());
    SetDouble(*b1, "_Width", 0.7);
    // The same pointer after another width shows that the curve was reused and not sampled again.
    EXPECT_EQ(b1->bezierPoints.get(), first);
}

// Covers no feather, a small one and the slider's maximum, for both versions, since the handling
// sits in their common base class.
TEST(Blinds, FeatherStaysInItsFieldAndSetsTheBlurChild) {
    for (const char* key : {"5_20_0", "5_20_1"})
        for (double feather : {0.0, 0.3, 5.0}) {
            SCOPED_TRACE(std::string(key) + " feather " + std::to_string(feather));
            auto log = std::make_shared<cat5standin::CallLog>();
            auto bind = cat5standin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
            // The cast gives access to blurSize, which the general effect type does not have.
            auto e = std::dynamic_pointer_cast<ET::ETBlindsBase>(MakeLoaded(key));
            ASSERT_TRUE(e);
            SetDouble(*e, "_Feather", feather);
            SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(16, 12)));
            auto out = MakeTarget(16, 12);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);
            EXPECT_EQ(e->blurSize, feather);
            // The material still reads 0 even at feather 5, because the override returns before
            // the base setter.
            EXPECT_EQ(e->GetMatFloat(F::P_Feather), 0.0f);
            // Copies are passed over, as they do not draw with the effect's own material values.
            for (const auto& d : rec.Draws())
                if (!d.isCopy()) EXPECT_EQ(d.floats.count("_Feather"), 0u) << "pass " << d.pass;
            const ET::ETFeatherBlur mapped = ET::ETFeatherToBlur(feather);
            std::vector<std::string> childCalls;
            for (const auto& entry : log->entries) childCalls.push_back(entry.text);
            // The order is part of the expectation: input, size, iterations and scale have to be
            // set before the child draws.
            const std::vector<std::string> want = {"blur.Tex _InputTex", "blur.Double _BlurSize=" + cat5standin::Num(mapped.blurSize),
                                                   "blur.Int _Iterations=" + std::to_string(mapped.iterations),
                                                   "blur.Int _Scale=1", "blur.Draw pass 0"};
            EXPECT_EQ(childCalls, want);
            if (feather == 0.0) EXPECT_EQ(mapped.blurSize, 0.0);
        }
}

// T1 and T2 stand for the temporaries. 5_20_0 needs two, as its slats never touch the output
// before the last pass; 5_20_1 draws them straight into the output and needs one for the blur. The
// third case has transition 0, which changes only the first pass.
TEST(Blinds, DrawSequences) {
    struct Case {
        const char* key;
        double transition;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"5_20_0", 0.35,
         {"own pass 0->T1", "blur.Tex _InputTex=T1", "blur.Double _BlurSize=0", "blur.Int _Iterations=1",
          "blur.Int _Scale=1", "blur.Draw pass 0=T2", "own pass 1->out"}},
        {"5_20_1", 0.35,
         {"own pass 1->out", "blur.Tex _InputTex=out", "blur.Double _BlurSize=0", "blur.Int _Iterations=1",
          "blur.Int _Scale=1", "blur.Draw pass 0=T1", "own pass 2->out"}},
        {"5_20_1", 0.0,
         {"own pass 0->out", "blur.Tex _InputTex=out", "blur.Double _BlurSize=0", "blur.Int _Iterations=1",
          "blur.Int _Scale=1", "blur.Draw pass 0=T1", "own pass 2->out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.transition));
        auto log = std::make_shared<cat5standin::CallLog>();
        auto bind = cat5standin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Transition", c.transition);
        auto in = MakeTexture(OpaqueGradient(20, 10));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 10);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(cat5standin::Sequence(*log, rec, in.get(), out.get()), c.want);
        const auto& last = rec[rec.size() - 1];
        // Ties the two logs together: what the final pass samples as _InputTex1 has to be the very
        // texture the blur drew into.
        EXPECT_EQ(last.Texture("_InputTex1").id, log->entries.back().texture);
        // The original picture stays bound next to the blurred slats, because the final pass
        // combines the two.
        EXPECT_EQ(last.Texture("_InputTex").id, in.get());
        // Every draw runs at the full output size, so the blur input is not scaled down on the
        // way.
        for (const auto& d : rec.Draws()) {
            EXPECT_EQ(d.target.width, 20);
            EXPECT_EQ(d.target.height, 10);
            if (std::string(c.key) == "5_20_0") EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 2.0f);
        }
    }
}

// Inside this namespace the plain name means this logging subclass; the effect itself is reached
// with the ET prefix. The log works because SetupParams calls its setters virtually.
class ETEffect_5_20_0_blinds final : public cat5test::SetterLog<ET::ETEffect_5_20_0_blinds> {};

TEST(Blinds, SetupParamsSetsEveryValueInItsOrderThroughTheEasing) {
    auto e = ET::ETEffect::New<ETEffect_5_20_0_blinds>();
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    // Drops whatever was logged while loading, so the list starts with the first call of
    // SetupParams.
    e->calls.clear();
    auto tex = MakeTexture(OpaqueGradient(8, 8));
    e->SetupParams(tex, 0.4, 90, 0.5, 1.5, 0.02);
    using L = cat5test::SetterLog<ET::ETEffect>;
    // The log holds the arguments as they were passed, so width appears as 0.5 here although the
    // material holds about 0.068 afterwards.
    const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Double _Transition " + L::Number(0.4),
                                           "Double _Direction 90",           "Double _Width 0.5",
                                           "Double _Feather 1.5",            "Double _SmoothIntensity " + L::Number(0.02)};
    EXPECT_EQ(e->calls, want);
    EXPECT_NEAR(e->GetMatFloat(F::P_Width), EaseReference(0.5) + 0.01, 1e-5);
    EXPECT_EQ(e->blurSize, 1.5);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Transition), 0.4f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Direction), 90.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_SmoothIntensity), 0.02f);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
}

// ---- 5_20_1: copy and widening ------------------------------------------------------------------------

TEST(Blinds5201, ZeroWidthCopiesTheInputAndDrawsNothingElse) {
    auto log = std::make_shared<cat5standin::CallLog>();
    auto bind = cat5standin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_20_1");
    // Zero eases to the first sample, which is exactly 0, and 5_20_1 adds no offset, so the
    // comparison with zero in DoBlit holds.
    SetDouble(*e, "_Width", 0);
    // The copy is reached only with a nonzero transition; at 0 the width is not looked at.
    SetDouble(*e, "_Transition", 0.5);
    const Image img = OpaqueGradient(20, 10);
    auto in = MakeTexture(img);
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(20, 10);
    {
        // The recorder lives in its own block so that reading the target back afterwards is not
        // part of the recorded sequence.
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // A single copy and nothing else also means that the blur child was never called.
        EXPECT_EQ(cat5standin::Sequence(*log, rec, in.get(), out.get()), std::vector<std::string>{"copy in->out"});
    }
    EXPECT_EQ(MaxDifference(ReadBack(*out), img), 0);
}

// The first case lies below the minimum of 0.005 and is raised to it, and the wider smoothing is
// computed from the raised width. The second is wide enough to stay at 0.2, so only its smoothing
// changes.
TEST(Blinds5201, ANarrowWidthIsRaisedAndWidensTheAntiAliasing) {
    struct Case {
        float width, smooth, wantWidth, wantSmooth;
    };
    // s + (1 - w) s: 0.01 + 0.995 x 0.01 = 0.01995; 0.02 + 0.8 x 0.02 = 0.036.
    const Case cases[] = {{0.001f, 0.01f, 0.005f, 0.01995f}, {0.2f, 0.02f, 0.2f, 0.036f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto e = MakeLoadedAs<ET::ETEffect_5_20_1_blinds>("5_20_1");
        // The base setter is named explicitly because the override would ease 0.2 down to about
        // 0.02 and the case would test another width.
        e->ETEffect::SetupDoubleValue("_Width", F::P_Width, c.width);  // an eased width as it is stored
        e->SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, c.smooth);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(OpaqueGradient(16, 16)), "");
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ET::ETRenderStatus::Rendered);
        // Filters by shader name, since the real blur child draws here as well; the two draws left
        // are the slats and the final pass.
        const auto own = rec.DrawsOf("ETEffect_5_20_1_blinds");
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 1);
        EXPECT_FLOAT_EQ(own[0].Float("_Width"), c.wantWidth);
        EXPECT_NEAR(own[0].Float("_SmoothIntensity"), c.wantSmooth, 1e-7);
        // The blur's temporary has to be given back by the time DoBlit returns.
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- pixels -------------------------------------------------------------------------------------------

// The covered share of each slat period: pixel centres whose band coordinate (picture heights
// along the direction, over the width) has a fractional part below the transition.
bool SlatCovered(int x, int y, int W, int H, double direction, double width, double transition, bool* onEdge) {
    // A period is as long as the width in picture heights: 0.32 on a picture 32 pixels high
    // repeats about every 10 pixels. The caller leaves out pixels marked as on an edge, where
    // rounding could decide either way.
    const double kPi = 3.141592653589793;
    const double r = direction * kPi / 180;
    const double px = ((x + 0.5) / W - 0.5) * W / H, py = (y + 0.5) / H - 0.5;
    const double c = (px * std::cos(r) + py * std::sin(r)) / width;
    // The floor makes the fraction run from 0 to 1 on both sides of the centre, whereas a
    // truncating remainder would turn negative on the left.
    const double f = c - std::floor(c);
    *onEdge = std::abs(f - transition) < 0.03 || f < 0.03 || f > 0.97;
    return f < transition;
}

TEST(Blinds, SlatsCutThePictureAndLayItOverInSoftLight) {
    struct Case {
        double transition, direction, width;  // width as keyframed (eased before use)
    };
    // The widths look large because easing shrinks them: 0.95 becomes about 0.32, while 0.5 would
    // become 0.058, under two pixels per period at this height. Transitions 0 and 1 cover the
    // ends, where no slat edge exists.
    const Case cases[] = {{0.35, 0, 0.95}, {0.6, 90, 0.98}, {0.5, 45, 0.95}, {0.0, 0, 0.95}, {1.0, 0, 0.95}};
    const int W = 48, H = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE("transition " + std::to_string(c.transition) + " direction " + std::to_string(c.direction));
        const Image in = OpaqueGradient(W, H);
        auto cut = MakeLoaded("5_20_0");
        auto lit = MakeLoaded("5_20_1");
        for (auto* e : {cut.get(), lit.get()}) {
            SetDouble(*e, "_Transition", c.transition);
            SetDouble(*e, "_Direction", c.direction);
            // Without smoothing a pixel is either covered or not, which the yes-or-no reference
            // relies on.
            SetDouble(*e, "_SmoothIntensity", 0);
            SetDouble(*e, "_Width", c.width);
        }
        const Image a = RenderRoot(*cut, in);
        const Image b = RenderRoot(*lit, in);
        const double eased = EaseReference(c.width);
        // Adds the offset in single precision as the effect does, so both use the same period.
        const double widthCut = static_cast<float>(eased) + 0.01f;
        int compared = 0, coveredCount = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool edgeA = false, edgeB = false;
                // Only a transition strictly between 0 and 1 has slat edges, so at the ends no
                // pixel is skipped.
                const bool inner = c.transition > 0 && c.transition < 1;
                const bool coveredA = c.transition >= 1 ||
                                      (c.transition > 0 && SlatCovered(x, y, W, H, c.direction, widthCut, c.transition, &edgeA));
                const bool coveredB = c.transition >= 1 ||
                                      (c.transition > 0 && SlatCovered(x, y, W, H, c.direction, eased, c.transition, &edgeB));
                // The two versions differ by 0.01 in width, so their edges lie in different
                // places; a pixel is compared only if it is clear of both.
                if (inner && (edgeA || edgeB)) continue;
                ++compared;
                coveredCount += coveredA;
                // 5_20_0 cuts the covered part out of the picture: alpha becomes 0 there, and
                // elsewhere the pixel stays opaque with its old colour.
                ASSERT_EQ(a.at(x, y, 3), coveredA ? 0 : 255) << x << ", " << y;
                if (!coveredA) ASSERT_EQ(a.at(x, y, 1), in.at(x, y, 1));
                // Soft light by 0 gives b - b(1 - b) = b^2; by 0.5 leaves b.
                for (int ch = 0; ch < 3; ++ch) {
                    const double bb = in.at(x, y, ch) / 255.0;
                    // 5_20_1 keeps the picture whole and darkens the covered part: a channel at
                    // 0.5 drops to 0.25, while uncovered channels keep their value within 1.5
                    // levels.
                    ASSERT_NEAR(b.at(x, y, ch), (coveredB ? bb * bb : bb) * 255, 1.5) << x << ", " << y;
                }
                ASSERT_EQ(b.at(x, y, 3), 255);
            }
        // A third is asked for, as two sets of edges are left out. The second check is dropped at
        // transition 0, where nothing is covered.
        EXPECT_GT(compared, W * H / 3);
        if (c.transition > 0) EXPECT_GT(coveredCount, 0);
    }
}

}  // namespace
