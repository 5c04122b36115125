// The mean blur 4_9_0: schema, the pass schedule with its growing radius on recorded draws, the
// copy without passes, and the pass's pixels against a CPU mean of the square of radius _Radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_9_avgblur/ETEffect_4_9_0_avgblur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace avgblur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;

// Filters the recorded draws down to blur passes, so the closing copy is counted apart from them.
const char* const kShader = "ETEffect_4_9_0_avgblur";

TEST(MeanBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) {
    ExpectKeySpec({"4_9_0",
                   &ET::ETEffect_4_9_0_avgblur::GetEffectDescription,
                   "<4_9_0>[均值模糊]",
                   20220129,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Radius", ETParamType::Double, "8", "模糊半径", Style::Slider, 0, 10},
                    {"_Iterations", ETParamType::Int, "1", "迭代次数", Style::Slider, 1, 20}}});
}

// ---- schedule ----------------------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    int iterations;
    float radius;
    std::vector<float> radii;  // of the passes, by hand: r, r, 2 r, ..., (n - 1) r
    bool fromA;                // the copy into the output: A for an odd count, B for an even one
};
// GoogleTest picks this up to show the case's name in messages instead of the raw bytes of the
// struct.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class MeanBlurSchedule : public ::testing::TestWithParam<ScheduleCase> {};

// Follows the chain of recorded draws: each pass must read what the one before it wrote, with the
// radius listed for it, and the closing copy must take the last target.
TEST_P(MeanBlurSchedule, AlternatesBetweenTwoTemporariesWithAGrowingRadius) {
    const ScheduleCase& c = GetParam();
    auto effect = MakeLoadedAs<ET::ETEffect_4_9_0_avgblur>("4_9_0");
    auto input = MakeTexture(Flat(24, 16, {10, 200, 90, 255}));
    auto out = MakeTarget(24, 16);
    effect->SetupParams(input, c.radius, c.iterations);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);

    // One draw for each radius plus the final copy, so four iterations record five draws.
    ASSERT_EQ(rec.size(), c.radii.size() + 1);
    const auto draws = rec.DrawsOf(kShader);
    ASSERT_EQ(draws.size(), c.radii.size());
    // The temporaries are not known beforehand, so they are learned from the first two draws. This
    // needs at least two passes, so a case with one iteration does not belong in this suite's
    // table.
    const orvik::gpu::Texture* a = draws[0].target.id;
    const orvik::gpu::Texture* b = draws[1].target.id;
    EXPECT_NE(a, b);
    EXPECT_NE(a, out.get());
    EXPECT_NE(b, out.get());
    const orvik::gpu::Texture* previous = input.get();
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        EXPECT_EQ(draws[i].pass, 0);
        EXPECT_EQ(draws[i].target.id, i % 2 == 0 ? a : b);
        EXPECT_EQ(draws[i].target.width, 24);
        EXPECT_EQ(draws[i].target.height, 16);
        EXPECT_EQ(draws[i].Texture("_InputTex").id, previous);
        EXPECT_FLOAT_EQ(draws[i].Float("_Radius"), c.radii[i]);
        // Moves the expected input on: pass 0 reads the source texture, pass 1 reads a, pass 2
        // reads b.
        previous = draws[i].target.id;
    }
    const RecordedDraw& copy = rec[rec.size() - 1];
    ASSERT_TRUE(copy.isCopy());
    EXPECT_EQ(copy.source.id, c.fromA ? a : b);
    EXPECT_EQ(copy.target.id, out.get());
    // The material keeps the radius of a pass after the last: n r.
    EXPECT_FLOAT_EQ(effect->GetMatFloat(F::P_Radius), c.radius * static_cast<float>(c.iterations));
}

// Even and odd counts end in different temporaries, and both are covered. The fractional radius
// shows that the growth is not rounded: 2.5 with three passes gives 2.5, 2.5 and 2 x 2.5 = 5.
INSTANTIATE_TEST_SUITE_P(Cases, MeanBlurSchedule,
                         ::testing::Values(ScheduleCase{"Four_Radius8", 4, 8.0f, {8, 8, 16, 24}, false},
                                           ScheduleCase{"Three_Radius2_5", 3, 2.5f, {2.5f, 2.5f, 5.0f}, true},
                                           ScheduleCase{"Two_Radius1", 2, 1.0f, {1, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single pass goes straight into the output, so exactly one draw is recorded, with no copy after
// it.
TEST(MeanBlurSchedule, OneIterationDrawsOnePassIntoTheOutput) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_9_0_avgblur>("4_9_0");
    auto input = MakeTexture(GradientFixture());
    auto out = MakeTarget(16, 16);
    effect->SetupParams(input, 3, 1);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 3.0f);
    // The growing loop is not entered for n = 1, so the radius on the material stays as it was
    // set.
    EXPECT_FLOAT_EQ(effect->GetMatFloat(F::P_Radius), 3.0f);
}

TEST(MeanBlurSchedule, NoIterationCopiesTheInputExactly) {
    // Below one iteration no pass is drawn: the output is the input, not an undrawn temporary.
    const Image in = GradientFixture();
    // Zero and a negative count take the same branch, because the effect tests n < 1.
    for (int iterations : {0, -3}) {
        SCOPED_TRACE(iterations);
        auto effect = MakeLoadedAs<ET::ETEffect_4_9_0_avgblur>("4_9_0");
        auto input = MakeTexture(in);
        auto out = MakeTarget(16, 16);
        effect->SetupParams(input, 8, iterations);
        DrawRecorder rec;
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        // Compared without a tolerance, since a copy must not alter a single value, even with
        // radius 8 set.
        EXPECT_EQ(ReadBack(*out), in);
    }
}

// ---- pixels -------------------------------------------------------------------------------------------

// The mean of the (2 r + 1) x (2 r + 1) square about each pixel, the pixels at floor(r) + 1 from
// the centre (in x or y) weighted frac(r) on that axis, edge pixels repeated, rounded to 8 bits.
Image MeanByHand(const Image& in, double r) {
    // For r = 2.5, whole is 2, part is 0.5 and last is 3. The weights along one axis are five ones
    // and two halves, which add up to 6 = 2 r + 1.
    const double whole = std::floor(r), part = r - whole;
    // A whole radius has no partly weighted ring, so the loops stop at whole itself.
    const int last = static_cast<int>(whole) + (part > 0 ? 1 : 0);
    // Used for each axis separately and multiplied, so a corner pixel of the outer ring weighs
    // part x part.
    auto weight = [&](int d) { return std::abs(d) <= whole ? 1.0 : part; };
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                double sum = 0;
                for (int dy = -last; dy <= last; ++dy)
                    for (int dx = -last; dx <= last; ++dx)
                        sum += weight(dx) * weight(dy) *
                               in.at(std::clamp(x + dx, 0, in.w - 1), std::clamp(y + dy, 0, in.h - 1), ch);
                // The divisor is the sum of all weights, (2 r + 1) squared, so a flat image keeps
                // its value.
                out.at(x, y, ch) = Byte(static_cast<int>(std::lround(sum / ((2 * r + 1) * (2 * r + 1)))));
            }
    return out;
}

TEST(MeanBlurPixels, OnePassIsTheMeanOfTheSquareOfTheRadius) {
    // The channels carry different patterns, with slopes along x, along y and along both, so
    // mixed-up axes or channels would show as a difference.
    const Image in = MakeImage(24, 20, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 3 + y / 2) % 2) * 100;
        return {x * 10 + checker, 250 - y * 12, (x * 7 + y * 13) % 256, 255 - checker};
    });
    // These radii reach the different shapes of the read list: centre only (0), a lone outer texel
    // (1), a fractional outer texel (2.5), full pairs (4), and 8, the widest box that four reads
    // per side still cover exactly.
    for (double r : {0.0, 1.0, 2.5, 4.0, 8.0}) {
        SCOPED_TRACE(r);
        auto effect = MakeLoaded("4_9_0");
        SetDouble(*effect, "_Radius", r);
        SetInt(*effect, "_Iterations", 1);
        const Image got = RenderRoot(*effect, in);
        // One level of slack allows for rounding in the filtered reads; the reference is worked
        // out in double precision.
        EXPECT_LE(MaxDifference(got, MeanByHand(in, r)), 1);
        // With radius 0 the centre read has weight 1 and there are no others, so here even one
        // level of difference is an error.
        if (r == 0.0) { EXPECT_EQ(got, in) << "radius 0 copies"; }
    }
}

TEST(MeanBlurPixels, EdgePixelsAreRepeatedWhateverTheInputsWrapMode) {
    // An input that repeats is still read with its edges clamped, and keeps its own settings.
    const Image in = MakeImage(24, 20, [](int x, int y) -> std::array<int, 4> { return {x * 10, 250 - y * 12, 0, 255}; });
    auto effect = MakeLoadedAs<ET::ETEffect_4_9_0_avgblur>("4_9_0");
    auto input = MakeTexture(in);
    // Red runs from 0 at the left edge to 230 at the right, so reads that wrapped around would
    // pull the edge columns far from the reference.
    input->setWrapMode(orvik::gpu::TextureWrapMode::Repeat);
    effect->SetupParams(input, 3.0, 1);
    auto out = MakeTarget(24, 20);
    effect->DoBlit(0, 0, out, 0);
    EXPECT_LE(MaxDifference(ReadBack(*out), MeanByHand(in, 3.0)), 1);
    // Checks that the clamping used during the draw was undone afterwards.
    EXPECT_EQ(input->wrapMode(), orvik::gpu::TextureWrapMode::Repeat);
}

TEST(MeanBlurPixels, APointSpreadsIntoTheSquareWithItsTotal) {
    // Radius 2: 25 pixels of 255 / 25 = 10.2 each, nothing beyond.
    auto effect = MakeLoaded("4_9_0");
    SetDouble(*effect, "_Radius", 2);
    SetInt(*effect, "_Iterations", 1);
    const Image got = RenderRoot(*effect, BrightPixelFixture(32, 32, 16, 16));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = std::abs(x - 16) <= 2 && std::abs(y - 16) <= 2;
            // 10.2 is stored as 10 in 8 bits, so the comparison can be exact, both inside the
            // square and outside it.
            EXPECT_EQ(got.at(x, y, 0), inside ? 10 : 0) << x << "," << y;
        }
}

TEST(MeanBlurPixels, IterationsAgreeWithTheMeansInARowByHand) {
    auto effect = MakeLoaded("4_9_0");
    SetDouble(*effect, "_Radius", 1.5);
    SetInt(*effect, "_Iterations", 4);  // radii 1.5, 1.5, 3, 4.5
    const Image flat = Flat(40, 40, {33, 66, 99, 200});
    // The weights of a pass sum to 1, so a flat picture must come through all four passes without
    // drifting.
    EXPECT_EQ(MaxDifference(RenderRoot(*effect, flat), flat), 0);

    SetDouble(*effect, "_Radius", 1.5);  // the render left n r on the material; the host sets it again
    const Image in = MakeImage(40, 40, [](int x, int y) -> std::array<int, 4> {
        const bool spot = std::abs(x - 20) <= 1 && std::abs(y - 20) <= 1;
        return {spot ? 255 : 0, x * 6, ((x / 5 + y / 5) % 2) * 255, 255};
    });
    const Image got = RenderRoot(*effect, in);
    // The innermost call is pass 0. MeanByHand rounds to 8 bits at every stage, just as passes
    // drawn into 8-bit targets would.
    const Image want = MeanByHand(MeanByHand(MeanByHand(MeanByHand(in, 1.5), 1.5), 3.0), 4.5);
    // The slack is 2 here instead of 1, because rounding differences can build up over four
    // passes.
    EXPECT_LE(MaxDifference(got, want), 2);
    // The bright spot spreads evenly: nothing beyond 1 + 2 + 2 + 3 + 5 = 13 pixels, symmetric within.
    for (int y = 1; y < 40; ++y)
        for (int x = 1; x < 40; ++x) {
            if (std::abs(x - 20) > 13 || std::abs(y - 20) > 13) { EXPECT_EQ(got.at(x, y, 0), 0) << x << "," << y; }
            // The spot is centred on 20, so 40 - x is the mirrored column. The loops start at 1
            // because x = 0 would mirror to 40, outside the picture.
            EXPECT_NEAR(got.at(x, y, 0), got.at(40 - x, y, 0), 1) << x << "," << y;
            // Swapping x and y must not matter either. Only channel 0 is checked, as the gradient
            // in channel 1 runs along x alone.
            EXPECT_NEAR(got.at(x, y, 0), got.at(y, x, 0), 1) << x << "," << y;
        }
    // An all-black result would pass the bounds and symmetry checks above, so the centre and a
    // pixel 8 to its right must still be lit.
    EXPECT_GT(got.at(20, 20, 0), 10);
    EXPECT_GT(got.at(28, 20, 0), 0);
}

}  // namespace
}  // namespace avgblur_test
