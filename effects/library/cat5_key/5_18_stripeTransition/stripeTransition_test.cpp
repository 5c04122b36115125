// Stripe transition 5_18_0: schema, the 0-or-1 checks and their messages, the pass chosen, and the
// pixels against CPU references of the documented passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_18_stripeTransition/ETStripeTransitionEffect.h"
#include "effects/library/cat5_key/testing/BandTransitionTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace stripe_transition_test {
namespace {

using namespace efftest;
using bandtest::OpaqueGradient;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Expected items of both switches, label first, in the order the effect lists them.
const std::vector<std::pair<std::string, std::string>> kOffOn = {{"关", "0"}, {"开", "1"}};

class StripeTransitionSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(StripeTransitionSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in the text form of the parsed value, so the colour declared as "1.0, 1.0,
// 1.0, 1.0" is expected as "RGBA(1, 1, 1, 1)" and the empty texture default as "null". The two
// zeros after Style::List fill the places that hold the range of a slider.
INSTANTIATE_TEST_SUITE_P(
    StripeTransition, StripeTransitionSchema,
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
                  {{"叠加", "0"}, {"正片叠底", "1"}, {"相加", "2"}}}}}),
    KeySpecName);

TEST(StripeTransition, RendersBothFixturesAndLeavesNoTemporary) {
    bandtest::ExpectEveryKeyRendersBothFixtures({"5_18_0"});
}

// ---- stripe transition ------------------------------------------------------------------------------

TEST(StripeTransition, OnlyZeroOrOneIsAcceptedAndAFailureKeepsTheOldValue) {
    const std::string binary = "只能是0 或者 1，现在它的值是：";
    const std::string range = "只能是0到1区间，现在它的值是：";
    struct Case {
        const char* key;
        std::int32_t value;
        const std::string* message;  // null: accepted
    };
    // The refused values lie on both sides of the range, since a negative one fails only through
    // the unsigned comparison. "_Mode" with 2 is accepted, which shows that the limit belongs to
    // particular keys and not to integers in general.
    const Case cases[] = {{"_Shutter", 2, &binary},  {"_Shutter", -1, &binary}, {"_Reverse", 2, &binary},
                          {"_Reverse", -5, &binary}, {"_Smooth", 3, &range},    {"_Smooth", -1, &range},
                          {"_Shutter", 0, nullptr},  {"_Reverse", 1, nullptr},  {"_Smooth", 0, nullptr},
                          {"_Mode", 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoadedAs<ET::ETEffect_5_18_0_条纹过渡>("5_18_0");
        const std::int32_t id = orvik::gpu::Shader::PropertyToID(c.key);
        // 1 differs from the default 0 of these keys, so a failure that reset the property instead
        // of keeping it would be noticed.
        e->SetupIntegerValue(c.key, id, 1);  // the value a failure must keep
        ASSERT_EQ(e->GetMatInteger(id), 1);
        if (!c.message) {
            e->SetupIntegerValue(c.key, id, c.value);
            EXPECT_EQ(e->GetMatInteger(id), c.value);
            continue;
        }
        try {
            e->SetupIntegerValue(c.key, id, c.value);
            // ADD_FAILURE records the error without leaving the test, so the check of the kept
            // value below still runs.
            ADD_FAILURE() << "no exception";
        } catch (const ET::ETAssertError& err) {
            // The whole text is compared, including the single space between key and message, so a
            // change of wording in SetupIntegerValue has to be made here too.
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "[外部设置参数错误] " + c.key + " " +
                                                   *c.message + std::to_string(c.value));
        }
        EXPECT_EQ(e->GetMatInteger(id), 1);
    }
}

TEST(StripeTransition, ShutterChoosesThePassWhateverTheCallerAsksAndSendsTheAspect) {
    struct Case {
        std::int32_t shutter, askedPass, drawnPass;
        int w, h;
        double ratio;
    };
    // The second and third rows ask for the opposite of the pass that "_Shutter" selects, and
    // these two prove that passIndex is ignored. The ratio is w / h, for example 10 / 16 = 0.625.
    const Case cases[] = {{0, 0, 0, 24, 10, 2.4}, {0, 1, 0, 24, 10, 2.4}, {1, 0, 1, 10, 16, 0.625},
                          {1, 1, 1, 19, 10, 1.9}};
    for (const Case& c : cases) {
        auto e = MakeLoaded("5_18_0");
        e->SetupIntegerValue(F::S_Shutter, F::P_Shutter, c.shutter);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(OpaqueGradient(c.w, c.h)), "");
        auto out = MakeTarget(c.w, c.h);
        // Created after the texture and the target, directly before DoBlit, so that the count of
        // one draw concerns that call.
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(-1, -1, out, c.askedPass), ET::ETRenderStatus::Rendered);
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
// One channel of the picture b under the stripe colour s, before the colour's alpha is applied.
// Modes other than 1 and 2 fall through to overlay, the default mode 0.
double BlendCh(int mode, double b, double s) {
    if (mode == 1) return b * s;
    if (mode == 2) return std::min(b + s, 1.0);
    // The picture's value chooses the branch: with s = 0.6, b = 0.25 gives 2 * 0.6 * 0.25 = 0.3
    // and b = 0.75 gives 1 - 2 * 0.4 * 0.25 = 0.8.
    return HardLightCh(s, b);  // overlay: hard light with the layers swapped
}

TEST(StripeTransition, StripesAreBlendedOverThePicture) {
    struct Case {
        double size, width, phase, rotation;
        std::int32_t mode, reverse, shutter;
        orvik::Color color;
    };
    // Each row adds something to the plain first one: a phase, a quarter turn, reversal with a
    // half transparent colour, a width above 1, and the blinds. The last row multiplies by white,
    // which alone would change nothing, so any difference there comes from the blinds' shading.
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
        // A width of 1 or more covers the whole period, so 2.5 counts as 1 and the stripes merge
        // into a full cover.
        const double share = std::min(c.width, 1.0);
        const double r = c.rotation * kPi / 180;
        int compared = 0, striped = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Both axes are measured in picture heights, which keeps a turned stripe
                // undistorted. On 32 x 16 the first column lies at (0.5 / 32 - 0.5) * 2 =
                // -0.96875.
                const double px = ((x + 0.5) / W - 0.5) * W / H, py = (y + 0.5) / H - 0.5;
                const double coord = (px * std::cos(r) + py * std::sin(r)) * c.size + c.phase;
                // Subtracting the floor keeps f in 0 to 1 left of the centre too: with size 4 the
                // first column has coord -3.875, floor -4 and f = 0.125, inside a band of width
                // 0.5.
                const double f = coord - std::floor(coord);
                // Close to an edge a tiny rounding difference could put the shader and this model
                // on opposite sides. A share of 1 has no edges, so nothing is skipped then.
                if (share < 1 && (std::abs(f - share) < 0.02 || f < 0.02 || f > 0.98)) continue;  // on an edge
                bool in_band = f < share;
                if (c.reverse) in_band = !in_band;
                const double m = in_band ? c.color.a : 0.0;
                // The blinds darken the colour from full at the start of a band to half at its
                // end: with share 0.6 and f = 0.3 the factor is 0.75. The minimum holds it at 0.5
                // beyond the band.
                const double shade = c.shutter ? 1 - 0.5 * std::min(f / share, 1.0) : 1.0;
                const double s[3] = {c.color.r * shade, c.color.g * shade, c.color.b * shade};
                ++compared;
                striped += in_band;
                for (int ch = 0; ch < 3; ++ch) {
                    const double b = in.at(x, y, ch) / 255.0;
                    // Moves from the picture towards the blended value by m, so m = 0 leaves the
                    // picture as it is. With b = 0.8, s = 0.5, multiply and alpha 0.5, the blend
                    // is 0.4 and the result 0.6.
                    const double want = b + (BlendCh(c.mode, b, s[ch]) - b) * m;
                    ASSERT_NEAR(out.at(x, y, ch), want * 255, 2.0) << x << ", " << y << " ch " << ch;
                }
                ASSERT_EQ(out.at(x, y, 3), 255);
            }
        // Guards against an empty pass of the loop: more than half of the pixels must really have
        // been compared, and some of them must lie in a stripe.
        EXPECT_GT(compared, W * H / 2);
        EXPECT_GT(striped, 0);
    }
}

TEST(StripeTransition, SmoothRampsTheEdges) {
    auto e = MakeLoaded("5_18_0");
    SetDouble(*e, "_Size", 2);
    SetDouble(*e, "_StepSize", 0.5);
    SetDouble(*e, "_Smooth", 0.5);
    // Multiplying a white picture by opaque black leaves 255 times the uncovered share, so a
    // channel of the output shows the ramp directly.
    SetInt(*e, "_Mode", 1);
    e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, orvik::Color{0, 0, 0, 1}));
    const Image in = Flat(32, 16, {255, 255, 255, 255});
    const Image out = RenderRoot(*e, in);
    // Count 2 on a 32 x 16 picture: a period of 8 px, an edge every 4 px on a pixel boundary, each
    // ramped over a quarter period (2 px): the pixels on both sides of every edge are partly
    // darkened (a quarter or three quarters) instead of jumping 255 -> 0.
    int partial = 0;
    // One row is enough because the rotation stays 0 and the stripes stand upright. The limits 20
    // and 235 leave out pixels that are fully covered or fully clear.
    for (int x = 0; x < 32; ++x)
        if (out.at(x, 8, 0) > 20 && out.at(x, 8, 0) < 235) ++partial;
    // The 32 columns hold 8 stretches of 4 px with a partly darkened pixel at either end, 16 in
    // all. Asking for half of them leaves room for small differences in the ramp, while sharp
    // edges would give none.
    EXPECT_GE(partial, 8);
}

}  // namespace
}  // namespace stripe_transition_test
