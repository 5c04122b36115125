// Radial wipe 5_21_0: schema, the blur child and temporaries, the feather-to-blur mapping it uses,
// and the pixels against CPU references of the documented passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_21_radialWipe/ETRadialWipeEffect.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "support/ErrorLogCapture.h"
#include "effects/library/cat5_key/testing/WipeTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace radial_wipe_test {
namespace {

using namespace efftest;
using namespace wipetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Runs the schema check once per KeySpec, so another key of this family needs a new row in the
// instantiation and no new test body.
class RadialWipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RadialWipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// A row lists the key, the description function with its expected text, the version, then one
// entry per parameter in schema order. Defaults are written in their parsed form, "null" for the
// texture and "(0.5, 0.5, 0, 0)" for the vector. Entries without Style::Slider, such as _Anchor,
// carry no range.
INSTANTIATE_TEST_SUITE_P(
    RadialWipe, RadialWipeSchema,
    ::testing::Values(
        KeySpec{"5_21_0", &ET::ETEffect_5_21_0_radialWipe::GetEffectDescription, "<5_21_0>[径向擦除]", 20220825,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_Transition", ETParamType::Double, "0.35", "过渡", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "0", "起始角度", Style::Slider, 0, 360},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "擦除中心"},
                 {"_Type", ETParamType::Int, "0", "擦除方向", Style::Slider, 0, 2},
                 {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 5},
                 {"_SmoothIntensity", ETParamType::Double, "0.3", "抗锯齿", Style::Slider, 0, 1}}}),
    KeySpecName);

TEST(RadialWipe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    ExpectEveryKeyRendersBothFixtures({"5_21_0"});
}

// ---- feather-to-blur mapping --------------------------------------------------------------------------

TEST(FeatherBlurMapping, MapsTheFeatherToIterationsAndSize) {
    struct Case {
        double feather;
        int iterations;
        double size;
    };
    // The rows sit on and just past the points where the iteration count steps: 0.25 still gives 1
    // and 0.3 gives 2, 0.5 gives 2 and 0.6 gives 3, 0.75 gives 3 and 0.9 gives 4. From 1 upwards
    // the size equals the feather (5 gives 5), and a negative feather gives the same result as 0.
    const Case cases[] = {{0, 1, 0},           {0.1, 1, 1.2649},  {0.25, 1, 2.0},   {0.3, 2, 1.5559},
                          {0.5, 2, 2.2550},    {0.6, 3, 1.6525},  {0.75, 3, 2.0363}, {0.9, 4, 0.9487},
                          {1, 4, 1},           {5, 4, 5},          {-0.5, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feather);
        const ET::ETFeatherBlur got = ET::ETFeatherToBlur(c.feather);
        EXPECT_EQ(got.iterations, c.iterations);
        // The table is rounded to four decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(got.blurSize, c.size, 5e-5);
    }
    // Within one count the size grows; where the count steps up it falls back.
    EXPECT_LT(ET::ETFeatherToBlur(0.26).blurSize, ET::ETFeatherToBlur(0.25).blurSize);
    EXPECT_LT(ET::ETFeatherToBlur(0.51).blurSize, ET::ETFeatherToBlur(0.5).blurSize);
    EXPECT_LT(ET::ETFeatherToBlur(0.76).blurSize, ET::ETFeatherToBlur(0.75).blurSize);
    // 0.6 and 0.7 lie in the same three-iteration range, so this line checks the growth inside a
    // count, while the lines above check the drop across a step.
    EXPECT_LT(ET::ETFeatherToBlur(0.6).blurSize, ET::ETFeatherToBlur(0.7).blurSize);
}

// ---- radial wipe --------------------------------------------------------------------------------------

// A stand-in for the blur child: logs its setters and draws, copies its input into the target and
// returns the status it is told to.
ET::ETRenderStatus gBlurStandInStatus = ET::ETRenderStatus::Rendered;
struct BlurDraw {
    std::int64_t rfi, nrfi;
    // Kept for comparing addresses only; the record does not own the texture.
    const orvik::gpu::Texture* target;
    std::int32_t pass;
};
std::vector<BlurDraw> gBlurDraws;

class ETEffect_4_6_2_dualKawaseBlur final : public cat5test::SetterLog<ET::ETEffect> {
public:
    // Copies before it returns the status, so even a reported error leaves the target filled and
    // the wipe's last pass has something to read. The copy also appears in the DrawRecorder as a
    // draw of its own.
    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              std::int32_t passIndex, const ExtProducer&) override {
        gBlurDraws.push_back({rfi, nrfi, output.get(), passIndex});
        Blit(GetMatTexture(F::P_InputTex), output);
        return gBlurStandInStatus;
    }
};

struct BlurStandIn {
    // Resets both globals, so every loop round starts with an empty log and a Rendered status. A
    // test that wants another status must set it after constructing this object.
    BlurStandIn() {
        gBlurDraws.clear();
        gBlurStandInStatus = ET::ETRenderStatus::Rendered;
    }
    ET::ETEffectFactory::ScopedTestRegistration registration{
        "4_6_2", [] { return ET::ETEffect::New<ETEffect_4_6_2_dualKawaseBlur>(); }};
};

TEST(RadialWipe, BlursTheSweepThroughItsChildWithTheMappedFeather) {
    struct Case {
        double feather;
        const char* size;
        int iterations;
    };
    // Feather 0 is included on purpose: the blur child still runs, with size 0 and one iteration,
    // so the sequence of three draws is the same for every feather here.
    const Case cases[] = {{0, "0", 1}, {0.3, "1.5558", 2}, {5, "5", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feather);
        BlurStandIn standIn;
        auto e = MakeLoadedAs<ET::ETEffect_5_21_0_radialWipe>("5_21_0");
        SetDouble(*e, "_Feather", c.feather);
        orvik::gpu::DrawRecorder rec;
        SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(16, 16)));
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        // The member holds the raw feather, not the mapped size. Exact equality with 0.3 also
        // shows that the value was not rounded through a float on the way.
        EXPECT_EQ(e->blurSize, c.feather);
        EXPECT_EQ(e->GetMatFloat(F::P_Feather), 0.0f);  // never written to the material

        // Pass 0 into t1, the blur's copy t1 -> t2, pass 1 into the output reading t2.
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_21_0_radialWipe");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_TRUE(rec[1].isCopy());
        EXPECT_EQ(rec[2].shader, "ETEffect_5_21_0_radialWipe");
        EXPECT_EQ(rec[2].pass, 1);
        EXPECT_EQ(rec[2].target.id, out.get());
        // Textures are identified by address. The checks below require three different ones, since
        // a pass that read the texture it draws into would have no defined result.
        const orvik::gpu::Texture* t1 = rec[0].target.id;
        const orvik::gpu::Texture* t2 = rec[1].target.id;
        EXPECT_NE(t1, out.get());
        EXPECT_NE(t2, out.get());
        EXPECT_NE(t1, t2);
        EXPECT_EQ(rec[1].source.id, t1);
        EXPECT_EQ(rec[2].Texture("_InputTex1").id, t2);
        EXPECT_EQ(rec[0].target.width, 16);
        EXPECT_EQ(rec[0].target.height, 16);

        auto blur = std::dynamic_pointer_cast<ETEffect_4_6_2_dualKawaseBlur>(e->GetCacheEffect("4_6_2"));
        ASSERT_TRUE(blur);
        // blurEffect() must hand back the cached instance; a fresh child would have an empty
        // setter log.
        EXPECT_EQ(blur, std::dynamic_pointer_cast<ETEffect_4_6_2_dualKawaseBlur>(e->blurEffect()));
        const ET::ETFeatherBlur mapped = ET::ETFeatherToBlur(c.feather);
        EXPECT_EQ(mapped.iterations, c.iterations);
        // Wider than the tolerance of the mapping test because the table here holds 1.5558 for
        // feather 0.3, where that test holds 1.5559.
        EXPECT_NEAR(mapped.blurSize, std::stod(c.size), 1e-4);
        // The whole log is compared, so the order of the setters and the absence of extra ones are
        // checked too. The size text is built from the mapped value, as the table's rounded one
        // would not match digit for digit.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"",
                                               "Double _BlurSize " + cat5test::SetterLog<ET::ETEffect>::Number(mapped.blurSize),
                                               "Integer _Iterations " + std::to_string(c.iterations),
                                               "Integer _Scale 1"};
        EXPECT_EQ(blur->calls, want);
        ASSERT_EQ(gBlurDraws.size(), 1u);
        // The child is drawn with -1 for both rfi and nrfi, not with the values the wipe itself
        // received.
        EXPECT_EQ(gBlurDraws[0].rfi, -1);
        EXPECT_EQ(gBlurDraws[0].nrfi, -1);
        EXPECT_EQ(gBlurDraws[0].target, t2);
        EXPECT_EQ(gBlurDraws[0].pass, 0);
    }
}

TEST(RadialWipe, AStatusTheWipeDoesNotPassOnIsLoggedOnceWithTheKey) {
    BlurStandIn standIn;
    // Has to follow the BlurStandIn above, whose constructor sets the status back to Rendered.
    gBlurStandInStatus = ET::ETRenderStatus::RenderingError;
    auto e = MakeLoaded("5_21_0");
    // Opened after the effect is loaded, so the count below covers the two renders only.
    orvik::testing_support::ErrorLogCapture log;
    RenderRoot(*e, OpaqueGradient(16, 16));  // still Rendered, no temporary left
    RenderRoot(*e, OpaqueGradient(16, 16));
    // Two renders of one instance with the same failing child give a single line, so the note is
    // kept per instance and not per draw.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Effect=5_21_0"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("status=1"), std::string::npos) << log.lines[0];
}

// The angular position of a pixel centre about the anchor, clockwise from the start angle, 0..1.
double TurnOf(double px, double py, double ax, double ay, double startDegrees) {
    // The x difference goes first in atan2, so 0 points along +y and the angle grows towards +x. A
    // pixel straight to the +x side gives 90 degrees, a turn of 0.25.
    double deg = std::atan2(px - ax, py - ay) * 180 / kPi - startDegrees;
    double t = deg / 360.0;
    // Subtracting the floor also wraps negative turns: the -x side gives -90 degrees, so -0.25 -
    // (-1) = 0.75.
    return t - std::floor(t);
}

// Without feather or anti-aliasing the wipe removes the pixels whose position q (clockwise,
// counter-clockwise or both ways) is below the transition (the real 4_6_2 copies at size 0).
TEST(RadialWipe, SweepRemovesThePixelsBehindTheTransition) {
    struct Case {
        double transition, angle;
        std::int32_t type;
        orvik::Vector4 anchor;
    };
    // The last two rows are the end points, where the whole image is kept at transition 0 and
    // removed at 1. The others vary direction, start angle and an anchor off the centre.
    const Case cases[] = {{0.25, 0, 0, {0.5f, 0.5f, 0, 0}},  {0.25, 0, 1, {0.5f, 0.5f, 0, 0}},
                          {0.3, 90, 2, {0.5f, 0.5f, 0, 0}},  {0.6, 45, 0, {0.25f, 0.75f, 0, 0}},
                          {0, 0, 0, {0.5f, 0.5f, 0, 0}},     {1, 0, 1, {0.5f, 0.5f, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("transition " + std::to_string(c.transition) + " type " + std::to_string(c.type));
        auto e = MakeLoaded("5_21_0");
        SetDouble(*e, "_Transition", c.transition);
        SetDouble(*e, "_Angle", c.angle);
        SetInt(*e, "_Type", c.type);
        SetVector(*e, "_Anchor", c.anchor);
        // The schema default is 0.3, which would leave partial alpha along the edge; the test
        // expects exactly 0 or 255.
        SetDouble(*e, "_SmoothIntensity", 0);
        const Image in = OpaqueGradient(32, 32);
        const Image out = RenderRoot(*e, in);
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double turn = TurnOf(x + 0.5, y + 0.5, c.anchor.x * 32, c.anchor.y * 32, c.angle);
                // Type 2 folds both sides onto one scale: turns 0.1 and 0.9 both give q = 0.2 and
                // vanish together.
                const double q = c.type == 1 ? 1 - turn : (c.type == 2 ? 2 * std::min(turn, 1 - turn) : turn);
                // Near the transition, and near the start ray where q jumps between 0 and 1, float
                // rounding may decide either way, so those pixels are not compared.
                if (std::abs(q - c.transition) < 0.01 || q < 0.01 || q > 0.99) continue;  // on an edge
                const bool kept = c.transition <= 0 || (c.transition < 1 && q >= c.transition);
                ++compared;
                ASSERT_EQ(out.at(x, y, 3), kept ? 255 : 0) << x << ", " << y << " q " << q;
                // Colour is compared for kept pixels alone, and in channel 1 only; a removed pixel
                // is judged by its alpha.
                if (kept) { ASSERT_EQ(out.at(x, y, 1), in.at(x, y, 1)); }
            }
        // Of 1024 pixels more than 900 must have been compared, so the skipping above cannot empty
        // the test.
        EXPECT_GT(compared, 900);
    }
}

TEST(RadialWipe, FeatherSoftensOnlyTheEdge) {
    auto hard = MakeLoaded("5_21_0");
    auto soft = MakeLoaded("5_21_0");
    // Both instances get the same settings and differ only in the feather set below, so a
    // difference between the images comes from it.
    for (auto* e : {hard.get(), soft.get()}) {
        SetDouble(*e, "_Transition", 0.5);
        SetDouble(*e, "_SmoothIntensity", 0);
    }
    SetDouble(*soft, "_Feather", 1);
    const Image in = OpaqueGradient(32, 32);
    const Image a = RenderRoot(*hard, in);
    const Image b = RenderRoot(*soft, in);
    // Transition 0.5 clockwise from up wipes the right half; the edge is the vertical centre line.
    int partial = 0;
    // Columns 15 and 16 lie on either side of the centre line x = 16. In the upper half the centre
    // at 15.5 has a turn just under 1 and is kept, the one at 16.5 a turn just over 0 and is
    // wiped.
    for (int y = 4; y < 28; ++y) {
        EXPECT_EQ(a.at(15, y, 3), 255);
        EXPECT_EQ(a.at(16, y, 3), 0);
        if (b.at(15, y, 3) > 0 && b.at(15, y, 3) < 255) ++partial;
        if (b.at(16, y, 3) > 0 && b.at(16, y, 3) < 255) ++partial;
        EXPECT_EQ(b.at(2, y, 3), 255);   // far from the edge: unchanged
        EXPECT_EQ(b.at(29, y, 3), 0);
    }
    // 24 rows with two edge columns give at most 48 partial pixels.
    EXPECT_GT(partial, 30);
}

}  // namespace
}  // namespace radial_wipe_test
