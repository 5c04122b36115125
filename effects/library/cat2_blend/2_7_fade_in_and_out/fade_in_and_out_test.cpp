// The fade 2_7_0: its opacity table over the clip, the frames it draws at that opacity and the
// frames it copies unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_7_fade_in_and_out/ETEffect_2_7_0_fade_in_and_out.h"

namespace fade_in_and_out_test {
namespace {

using namespace cat2test;
using effectshadertest::Compare;
using effectshadertest::MakeTexture;
using effectshadertest::TopFixture;
using Fade = ET::ETEffect_2_7_0_fade_in_and_out;

// Largest difference from the reference image that a drawn frame may show. Copied frames are
// compared exactly instead.
constexpr int kTolerance = 2;

// The ramps are not mirror images: the fade-in has its fifth step at 1.0 on frame 4, while the
// fade-out's full step falls on frame 95. Only four frames at the end are therefore below 1.
TEST(FadeTable, FiveFrameFadesOverAHundredFrameClip) {
    const auto table = Fade::BuildOpacityTable(5, 5, 0, 100);
    ASSERT_EQ(table.size(), 100u);
    const std::vector<float> in = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const std::vector<float> out = {0.8f, 0.6f, 0.4f, 0.2f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(table.at(i), in[i]) << i;
    for (int i = 5; i <= 95; ++i) EXPECT_FLOAT_EQ(table.at(i), 1.0f) << i;
    for (int i = 96; i < 100; ++i) EXPECT_FLOAT_EQ(table.at(i), out[i - 96]) << i;
}

// Each row lists the opacities from first onward, and the lookup adds first to the position, so
// rows with a non-zero first also check that the keys are clip frame indices and not offsets.
TEST(FadeTable, EdgeShapes) {
    struct Row {
        std::int32_t timeIn, timeOut, first, end;
        std::vector<float> want;  // frames first .. end - 1
    };
    // In the row {0, 2, 3, 7} the fade-out starts after frame 7 - 2 = 5, so frame 5 is still 1 and
    // only frame 6 drops to 1/2.
    const Row rows[] = {
        // A fade-in longer than the clip rises by 1 / timeIn and never reaches 1.
        {10, 0, 0, 4, {0.1f, 0.2f, 0.3f, 0.4f}},
        // Overlapping fades multiply.
        {4, 4, 10, 14, {0.25f * 1.0f, 0.5f * 0.75f, 0.75f * 0.5f, 1.0f * 0.25f}},
        // Only a fade-out.
        {0, 2, 3, 7, {1.0f, 1.0f, 1.0f, 0.5f}},
        // Negative fades are no fades.
        {-3, -3, 0, 3, {1.0f, 1.0f, 1.0f}},
        // An empty clip has no table.
        {5, 5, 7, 7, {}},
        {5, 5, 9, 7, {}},
    };
    for (const Row& r : rows) {
        const auto table = Fade::BuildOpacityTable(r.timeIn, r.timeOut, r.first, r.end);
        // Fatal on a size mismatch, because at() below would throw for a missing frame.
        ASSERT_EQ(table.size(), r.want.size()) << r.timeIn << "/" << r.timeOut;
        for (size_t k = 0; k < r.want.size(); ++k)
            EXPECT_FLOAT_EQ(table.at(r.first + static_cast<std::int64_t>(k)), r.want[k]) << r.timeIn << "/" << r.timeOut << " k " << k;
    }
}

// Both ramps cover all three frames, so their tiny factors multiply: frame 0 gets about 1/2^31 *
// 3/2^31, near 6.5e-19. That is still above zero in a float.
TEST(FadeTable, ExtremeFadesNeitherOverflowNorDivideByZero) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const auto table = Fade::BuildOpacityTable(kMax, kMax, 0, 3);
    ASSERT_EQ(table.size(), 3u);
    for (const auto& [i, v] : table) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LT(v, 1e-8f);
    }
}

// One effect object serves all renders of a test, so its table survives from one RenderAt call to
// the next. The caching and rebuilding tests depend on this.
class FadeRenderTest : public ::testing::Test {
protected:
    Pixels topPx = TopFixture();
    // Declared after topPx because members are initialised in declaration order and the texture is
    // made from those pixels.
    std::shared_ptr<orvik::gpu::Texture2D> input = MakeTexture(topPx);
    std::shared_ptr<Fade> fade = std::dynamic_pointer_cast<Fade>(MakeLoaded("2_7_0"));

    // A fatal failure in SetUp skips the test body, which would otherwise dereference a null
    // pointer.
    void SetUp() override { ASSERT_TRUE(fade); }

    // The defaults give a clip of 0..100 at 10 fps, where a fade of 0.5 s is 5 frames.
    Pixels RenderAt(std::int64_t frame, double fadeIn, double fadeOut, std::int64_t first = 0, std::int64_t end = 100,
                    int fps = 10) {
        ET::ETEffect_Ability_FPS_Struct context;
        context.FPS = fps;
        context.CurrentFrame = context.RFI = frame;
        context.TotalFrame = end;
        context.ClipStartIndex = first;
        context.ClipEndIndex = end;
        fade->SetFPSParameter(context);
        fade->UpdateEffectParameterAsync(Texture("_InputTex", input));
        fade->UpdateEffectParameterAsync(Double("_FadeIn", fadeIn));
        fade->UpdateEffectParameterAsync(Double("_FadeOut", fadeOut));
        return RenderOnce(*fade);
    }

    // The effect has a single input, so the top pixels fill both image arguments of the reference.
    Pixels AtOpacity(double opacity) { return ReferenceImage(CaseOf("2_7_0").reference, topPx, topPx, opacity); }
};

// Frames 4 and 95 are the inner edges of the two ramps, both at full opacity; 3 and 96 are the
// first ones below it.
TEST_F(FadeRenderTest, DrawsEachFrameOfTheClipAtItsOpacity) {
    const std::map<std::int64_t, double> frames = {{0, 0.2},  {1, 0.4},  {2, 0.6},  {3, 0.8},  {4, 1.0}, {50, 1.0},
                                                   {95, 1.0}, {96, 0.8}, {97, 0.6}, {98, 0.4}, {99, 0.2}};
    for (const auto& [frame, opacity] : frames) {
        const auto d = Compare(RenderAt(frame, 0.5, 0.5), AtOpacity(opacity));
        EXPECT_LE(d.max, kTolerance) << "frame " << frame << ": " << d.where;
    }
    // The table holds the whole clip, not just the eleven frames rendered.
    EXPECT_EQ(fade->ValuePairs().size(), 100u);
}

TEST_F(FadeRenderTest, CopiesTheInputOutsideTheClip) {
    // Frame 100 is the clip's end index, which is exclusive, so it already counts as outside. The
    // copy has to match the input exactly.
    for (std::int64_t frame : {-1, 100, 150}) EXPECT_EQ(RenderAt(frame, 0.5, 0.5), topPx) << "frame " << frame;
}

TEST_F(FadeRenderTest, WithoutFadesCopiesTheInputAndBuildsNoTable) {
    // At 10 fps, 0.05 s and 0.09 s are 0.5 and 0.9 frames, and both truncate to 0.
    EXPECT_EQ(RenderAt(0, 0.0, 0.0), topPx);
    // Fades shorter than one frame truncate to none.
    EXPECT_EQ(RenderAt(0, 0.05, 0.09), topPx);
    // With both counts at 0, DoBlit skips UpdateCache, so the table is still the empty one the
    // object started with.
    EXPECT_TRUE(fade->ValuePairs().empty());
}

TEST_F(FadeRenderTest, RebuildsTheTableWhenAnInputChanges) {
    RenderAt(2, 0.5, 0.5);
    // Frame 2 is the third step of five: 3/5 = 0.6. With the ten-frame fade-in below it becomes
    // 3/10 = 0.3.
    EXPECT_FLOAT_EQ(fade->ValuePairs().at(2), 0.6f);
    // A longer fade-in: 10 frames.
    const auto d = Compare(RenderAt(2, 1.0, 0.5), AtOpacity(0.3));
    EXPECT_LE(d.max, kTolerance) << d.where;
    // Another clip end.
    RenderAt(2, 1.0, 0.5, 0, 40);
    EXPECT_EQ(fade->ValuePairs().size(), 40u);
    // Frame 39 is now the last of the clip and gets 1/5 from the fade-out. With the former end of
    // 100 it was at 1.
    EXPECT_FLOAT_EQ(fade->ValuePairs().at(39), 0.2f);
}

TEST_F(FadeRenderTest, AHugeFadeStaysAlmostTransparentWithoutOverflow) {
    // 1e30 s saturates to 2147483647 frames, so frame 1 has an opacity of 2/2^31, about 9e-10,
    // which draws like 0.
    const auto d = Compare(RenderAt(1, 1e30, 0.0, 0, 3), AtOpacity(0.0));
    EXPECT_LE(d.max, kTolerance) << d.where;
}

// ---- schema ----------------------------------------------------------------------------------------

using cat2test::ExpectKeySpec;
using cat2test::KeySpec;
using cat2test::KeySpecName;
using cat2test::ParamSpec;
using cat2test::Style;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    // A function-local static, so the returned reference stays valid for the suite instantiated
    // from it.
    static const std::vector<KeySpec> specs = {
        {"2_7_0", &ET::ETEffect_2_7_0_fade_in_and_out::GetEffectDescription, 20221009, true,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                         {"_FadeIn", ETParamType::Double, "0.5", "淡入", Style::Slider, 0, 10},
                                         {"_FadeOut", ETParamType::Double, "0.5", "淡出", Style::Slider, 0, 10}})},
    };
    return specs;
}

class Cat2Fadeinandout_7Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Fadeinandout_7Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Fadeinandout_7Schema, ::testing::ValuesIn(Specs()), KeySpecName);


}  // namespace
}  // namespace fade_in_and_out_test
