// Blinds 5_20_0 / 5_20_1: schemas, the eased width, the feather kept off the material, the blur
// child and temporaries, SetupParams, 5_20_1's copy and widening, and the pixels against CPU
// references of the documented passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_20_blinds/ETBlindsEffects.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/testing/BandTransitionTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "support/ChildStandIn.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace blinds_test {
namespace {

using namespace efftest;
using bandtest::OpaqueGradient;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> BlindsRows() {
    // The expected schema is written out by hand and not taken from the effects, so a change to a
    // default, caption or slider range in AddBlindsRows has to be made here too. Both keys are
    // held to this one list.
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Transition", ETParamType::Double, "0.35", "过渡", Style::Slider, 0, 1},
            {"_Direction", ETParamType::Double, "0", "方向", Style::Slider, 0, 360},
            {"_Width", ETParamType::Double, "0.1", "宽度", Style::Slider, 0, 1},
            {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 5},
            {"_SmoothIntensity", ETParamType::Double, "0.01", "抗锯齿", Style::Slider, 0, 0.05}};
}

class BlindsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BlindsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Blinds, BlindsSchema,
    ::testing::Values(
        KeySpec{"5_20_0", &ET::ETEffect_5_20_0_blinds::GetEffectDescription, "<5_20_0>[百叶窗]", 20220824,
                BlindsRows()},
        KeySpec{"5_20_1", &ET::ETEffect_5_20_1_blinds::GetEffectDescription,
                "<5_20_1>[百叶窗][百叶窗和原图叠加使用柔光模式]", 20220824, BlindsRows()}),
    KeySpecName);

TEST(Blinds, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    bandtest::ExpectEveryKeyRendersBothFixtures({"5_20_0", "5_20_1"});
}
// ---- blinds: eased width ------------------------------------------------------------------------------

// CPU reference of the easing: the curve x = 1 - (1 - t)^3, y = 0.3 t - 0.3 t^2 + t^3 sampled at
// t = 0, 0.001, ... (single-precision steps) below 1 plus (1, 1); a value takes the y of the last
// sample whose x is not above it.
struct EaseSample {
    // x is the width as it is set, y the eased width it maps to.
    double x, y;
};
std::vector<EaseSample> EaseSamples() {
    std::vector<EaseSample> s;
    // t has to accumulate in single precision. Rounding decides how many steps fall below 1, and a
    // later test compares the size of this list with that of the effect's own samples.
    for (float t = 0.0f; t < 1.0f; t += 0.001f) {
        const double u = t;
        // This is the cubic Bezier with control points (0, 0), (1, 0.1), (1, 0.1), (1, 1)
        // multiplied out. For y, 0.3 t (1 - t)^2 + 0.3 t^2 (1 - t) + t^3 reduces to 0.3 t (1 - t)
        // + t^3.
        s.push_back({1 - std::pow(1 - u, 3), 0.3 * u - 0.3 * u * u + u * u * u});
    }
    // The loop stops short of 1, so the end point is added by hand; without it a width of 1 would
    // ease to about 0.997.
    s.push_back({1, 1});
    return s;
}
double EaseReference(double v) {
    const std::vector<EaseSample> s = EaseSamples();
    // Takes the lower sample without interpolating. For 0.5 the walk stops at t = 0.206, where x
    // is about 0.4994 (the next sample is already at 0.5013), and returns about 0.0578. Values
    // below 0 give the first y, values above 1 the last.
    size_t k = 0;
    while (k + 1 < s.size() && s[k + 1].x <= v) ++k;
    return s[k].y;
}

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
            // Holds the reference itself to independent rounded figures before it is used to judge
            // the effects. The margin covers their rounding: 0.0578 against 0.058, for example.
            EXPECT_NEAR(ref, c.want5201, 6e-4);
        }
        auto b0 = MakeLoaded("5_20_0");
        auto b1 = MakeLoaded("5_20_1");
        b0->SetupDoubleValue(F::S_Width, F::P_Width, c.width);  // as the keyframes set it
        b1->SetupDoubleValue(F::S_Width, F::P_Width, c.width);
        EXPECT_NEAR(b1->GetMatFloat(F::P_Width), ref, c.tolerance);
        // The offset is added after the easing and is not clamped, so 5_20_0 stores 0.01 for a
        // width of 0 and about 1.01 for a width of 1.
        EXPECT_NEAR(b0->GetMatFloat(F::P_Width), ref + 0.01, c.tolerance);
    }
}

TEST(Blinds, TheDefaultWidthArrivesEasedAndTheCurveIsSampledOnce) {
    auto b0 = MakeLoadedAs<ET::ETEffect_5_20_0_blinds>("5_20_0");
    auto b1 = MakeLoadedAs<ET::ETEffect_5_20_1_blinds>("5_20_1");
    RenderRoot(*b0, OpaqueGradient(8, 8));
    RenderRoot(*b1, OpaqueGradient(8, 8));
    // No width is set in this test, so the value comes from the schema default of 0.1 and shows
    // that defaults pass through the easing setter as well.
    EXPECT_NEAR(b1->GetMatFloat(F::P_Width), 0.0100, 2e-4);
    EXPECT_NEAR(b0->GetMatFloat(F::P_Width), 0.0200, 2e-4);
    ASSERT_TRUE(b1->bezierPoints);
    // Kept as a bare address to compare identity: sampling again would put a new object in
    // bezierPoints, even if its contents were equal.
    const auto* first = b1->bezierPoints.get();
    EXPECT_EQ(b1->bezierPoints->size(), EaseSamples().size());
    SetDouble(*b1, "_Width", 0.7);
    EXPECT_EQ(b1->bezierPoints.get(), first);
}

TEST(Blinds, FeatherStaysInItsFieldAndSetsTheBlurChild) {
    for (const char* key : {"5_20_0", "5_20_1"})
        for (double feather : {0.0, 0.3, 5.0}) {
            SCOPED_TRACE(std::string(key) + " feather " + std::to_string(feather));
            auto log = std::make_shared<childstandin::CallLog>();
            auto bind = childstandin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
            // The cast goes to the shared base, since blurSize is declared there and one loop
            // covers both keys.
            auto e = std::dynamic_pointer_cast<ET::ETBlindsBase>(MakeLoaded(key));
            ASSERT_TRUE(e);
            SetDouble(*e, "_Feather", feather);
            SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(16, 12)));
            auto out = MakeTarget(16, 12);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);
            // Exact equality holds because the setter stores the double untouched, while the
            // material's copy stays at 0 since nothing is ever written to it.
            EXPECT_EQ(e->blurSize, feather);
            EXPECT_EQ(e->GetMatFloat(F::P_Feather), 0.0f);
            for (const auto& d : rec.Draws())
                if (!d.isCopy()) { EXPECT_EQ(d.floats.count("_Feather"), 0u) << "pass " << d.pass; }
            // The expected numbers come from the same mapping DoBlit uses, so this test pins the
            // wiring and the call order, not the mapping itself.
            const ET::ETFeatherBlur mapped = ET::ETFeatherToBlur(feather);
            std::vector<std::string> childCalls;
            for (const auto& entry : log->entries) childCalls.push_back(entry.text);
            const std::vector<std::string> want = {"blur.Tex _InputTex", "blur.Double _BlurSize=" + childstandin::Num(mapped.blurSize),
                                                   "blur.Int _Iterations=" + std::to_string(mapped.iterations),
                                                   "blur.Int _Scale=1", "blur.Draw pass 0"};
            EXPECT_EQ(childCalls, want);
            // A feather of 0 maps to a blur size of 0, yet the child is still set up and drawn, as
            // the expected calls above require.
            if (feather == 0.0) { EXPECT_EQ(mapped.blurSize, 0.0); }
        }
}

TEST(Blinds, DrawSequences) {
    struct Case {
        const char* key;
        double transition;
        std::vector<std::string> want;
    };
    // Names after an arrow or an equals sign are the textures involved. 5_20_0 uses two
    // temporaries, T1 for the slats and T2 for their blur; 5_20_1 blurs the output itself and
    // needs just T1. The default feather of 0 accounts for the blur size of 0 and the single
    // iteration. In 5_20_1 the transition only changes which pass comes first.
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
        auto log = std::make_shared<childstandin::CallLog>();
        auto bind = childstandin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Transition", c.transition);
        auto in = MakeTexture(OpaqueGradient(20, 10));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 10);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), c.want);
        // The last draw is the composite. It has to read the texture the blur child drew into,
        // which is the child's last log entry, together with the untouched input picture.
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.Texture("_InputTex1").id, log->entries.back().texture);
        EXPECT_EQ(last.Texture("_InputTex").id, in.get());
        for (const auto& d : rec.Draws()) {
            // Slats, blur and composite all run at the full output size, with no reduced targets
            // in between.
            EXPECT_EQ(d.target.width, 20);
            EXPECT_EQ(d.target.height, 10);
            // 20 / 10 = 2. The check is limited to 5_20_0, whose DoBlit sets the ratio itself.
            if (std::string(c.key) == "5_20_0") { EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 2.0f); }
        }
    }
}

// Wraps the real effect so that its setter calls are recorded in calls. Inside this namespace the
// plain name means this class, and the effect itself has to be written with ET::.
class ETEffect_5_20_0_blinds final : public cat5test::SetterLog<ET::ETEffect_5_20_0_blinds> {};

TEST(Blinds, SetupParamsSetsEveryValueInItsOrderThroughTheEasing) {
    auto e = ET::ETEffect::New<ETEffect_5_20_0_blinds>();
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    // Drops whatever loading recorded, so that the list compared below holds just the calls made
    // by SetupParams.
    e->calls.clear();
    auto tex = MakeTexture(OpaqueGradient(8, 8));
    e->SetupParams(tex, 0.4, 90, 0.5, 1.5, 0.02);
    using L = cat5test::SetterLog<ET::ETEffect>;
    // The log shows each argument as it was passed, so the width appears as 0.5 here although the
    // material ends up with the eased value.
    const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Double _Transition " + L::Number(0.4),
                                           "Double _Direction 90",           "Double _Width 0.5",
                                           "Double _Feather 1.5",            "Double _SmoothIntensity " + L::Number(0.02)};
    EXPECT_EQ(e->calls, want);
    // The curve gives about 0.0578 for 0.5, and the 5_20_0 offset makes it about 0.0678.
    EXPECT_NEAR(e->GetMatFloat(F::P_Width), EaseReference(0.5) + 0.01, 1e-5);
    EXPECT_EQ(e->blurSize, 1.5);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Transition), 0.4f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Direction), 90.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_SmoothIntensity), 0.02f);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
}

// ---- 5_20_1: copy and widening ------------------------------------------------------------------------

TEST(Blinds5201, ZeroWidthCopiesTheInputAndDrawsNothingElse) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto bind = childstandin::BindStandIn("4_6_2", "blur", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_20_1");
    // The first curve sample is (0, 0) and 5_20_1 adds no offset, so the stored width is exactly 0
    // and meets the equality test in DoBlit.
    SetDouble(*e, "_Width", 0);
    // The transition has to be non-zero, because at 0 the width is not looked at and the normal
    // passes would run.
    SetDouble(*e, "_Transition", 0.5);
    const Image img = OpaqueGradient(20, 10);
    auto in = MakeTexture(img);
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(20, 10);
    {
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // The sequence merges the child's log with the recorded draws, so a single copy also
        // proves that the blur was not called.
        EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), std::vector<std::string>{"copy in->out"});
    }
    EXPECT_EQ(MaxDifference(ReadBack(*out), img), 0);
}

TEST(Blinds5201, ANarrowWidthIsRaisedAndWidensTheAntiAliasing) {
    struct Case {
        float width, smooth, wantWidth, wantSmooth;
    };
    // s + (1 - w) s: 0.01 + 0.995 x 0.01 = 0.01995; 0.02 + 0.8 x 0.02 = 0.036.
    const Case cases[] = {{0.001f, 0.01f, 0.005f, 0.01995f}, {0.2f, 0.02f, 0.2f, 0.036f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto e = MakeLoadedAs<ET::ETEffect_5_20_1_blinds>("5_20_1");
        // The qualified call bypasses the easing override, so 0.001 reaches the material as it is
        // and DoBlit sees a width below its floor.
        e->ETEffect::SetupDoubleValue("_Width", F::P_Width, c.width);  // an eased width as it is stored
        e->SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, c.smooth);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(OpaqueGradient(16, 16)), "");
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ET::ETRenderStatus::Rendered);
        // Filtering by effect name leaves out the blur's draws, so the two left are the slats and
        // the composite.
        const auto own = rec.DrawsOf("ETEffect_5_20_1_blinds");
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 1);
        // The first row is lifted from 0.001 to 0.005; the second, at 0.2, is above the floor and
        // keeps its width.
        EXPECT_FLOAT_EQ(own[0].Float("_Width"), c.wantWidth);
        EXPECT_NEAR(own[0].Float("_SmoothIntensity"), c.wantSmooth, 1e-7);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- pixels -------------------------------------------------------------------------------------------

// The covered share of each slat period: pixel centres whose band coordinate (picture heights
// along the direction, over the width) has a fractional part below the transition.
bool SlatCovered(int x, int y, int W, int H, double direction, double width, double transition, bool* onEdge) {
    const double kPi = 3.141592653589793;
    const double r = direction * kPi / 180;
    // Both coordinates are centred and measured in picture heights, so slats keep their width at
    // any angle. On a 48 x 32 picture px runs from about -0.73 to 0.73 and py from about -0.48 to
    // 0.48.
    const double px = ((x + 0.5) / W - 0.5) * W / H, py = (y + 0.5) / H - 0.5;
    // Projects the pixel onto the direction and counts in slat widths: at 0 degrees only px
    // matters, at 90 degrees only py.
    const double c = (px * std::cos(r) + py * std::sin(r)) / width;
    // floor keeps f in [0, 1) left of the centre too: c = -0.3 gives 0.7, where truncation would
    // give -0.3 and mirror the slats.
    const double f = c - std::floor(c);
    *onEdge = std::abs(f - transition) < 0.03 || f < 0.03 || f > 0.97;
    // Pixels within 0.03 of the transition, or of the wrap from 1 to 0, are flagged in onEdge,
    // since rounding there can put them on either side.
    return f < transition;
}

TEST(Blinds, SlatsCutThePictureAndLayItOverInSoftLight) {
    struct Case {
        double transition, direction, width;  // width as keyframed (eased before use)
    };
    // The widths are close to 1 because the curve is flat before that: 0.95 eases to about 0.32
    // picture heights, roughly 10 of the 32 rows. The last two rows cover a transition with no
    // slats and one with everything covered.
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
            // Zero smoothing gives hard slat edges, which the all-or-nothing comparison below
            // relies on. The widening in 5_20_1 leaves it at 0, as it only adds a multiple of it.
            SetDouble(*e, "_SmoothIntensity", 0);
            SetDouble(*e, "_Width", c.width);
        }
        const Image a = RenderRoot(*cut, in);
        const Image b = RenderRoot(*lit, in);
        const double eased = EaseReference(c.width);
        // Repeats the single-precision addition of the setter so that the slat boundaries land
        // where the effect puts them. The two effects have different slat widths, hence two
        // coverage tests per pixel.
        const double widthCut = static_cast<float>(eased) + 0.01f;
        int compared = 0, coveredCount = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool edgeA = false, edgeB = false;
                const bool inner = c.transition > 0 && c.transition < 1;
                const bool coveredA = c.transition >= 1 ||
                                      (c.transition > 0 && SlatCovered(x, y, W, H, c.direction, widthCut, c.transition, &edgeA));
                const bool coveredB = c.transition >= 1 ||
                                      (c.transition > 0 && SlatCovered(x, y, W, H, c.direction, eased, c.transition, &edgeB));
                // One edge flag is enough to skip the pixel for both effects. At transitions 0 and
                // 1 SlatCovered is not called, the flags stay false and every pixel is compared.
                if (inner && (edgeA || edgeB)) continue;
                ++compared;
                coveredCount += coveredA;
                // 5_20_0 cuts covered pixels out through alpha, so colour is compared only where
                // the picture remains.
                ASSERT_EQ(a.at(x, y, 3), coveredA ? 0 : 255) << x << ", " << y;
                if (!coveredA) { ASSERT_EQ(a.at(x, y, 1), in.at(x, y, 1)); }
                // Soft light by 0 gives b - b(1 - b) = b^2; by 0.5 leaves b.
                for (int ch = 0; ch < 3; ++ch) {
                    const double bb = in.at(x, y, ch) / 255.0;
                    // A covered input level of 128 should come out at about 64. The margin of 1.5
                    // levels allows for rounding in the passes.
                    ASSERT_NEAR(b.at(x, y, ch), (coveredB ? bb * bb : bb) * 255, 1.5) << x << ", " << y;
                }
                // 5_20_1 blends and does not cut, so alpha stays opaque under the slats as well.
                ASSERT_EQ(b.at(x, y, 3), 255);
            }
        // Guards against a run in which the edge skipping leaves too little to compare: more than
        // 512 of the 1536 pixels have to be checked.
        EXPECT_GT(compared, W * H / 3);
        if (c.transition > 0) { EXPECT_GT(coveredCount, 0); }
    }
}

}  // namespace
}  // namespace blinds_test
