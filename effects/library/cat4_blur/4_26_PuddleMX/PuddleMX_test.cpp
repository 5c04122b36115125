// The puddle ripples of category 4 (4_26_0): schema, "_Distance" as the speed integral plus the
// start value, and the ripples on both fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_26_PuddleMX/ETEffect_4_26_0.h"
#include "platform/gpu/DrawRecorder.h"

namespace puddle_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_26_0";

TEST(PuddleSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The expected defaults are the parsed values, not the declared strings: the empty texture
    // default reads back as "null", and "0,0,0,0" as "(0, 0, 0, 0)".
    cat4test::ExpectKeySpec({kKey, &ET::ETEffect_4_26_0_PuddleMX水波纹::GetEffectDescription, "<4_26_0>[MX][水波纹]", 20240709,
                             {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                              {"_Autop", ETParamType::Int, "1", "auto_progress", Style::Slider, 0, 1},
                              {"_Lowh", ETParamType::Int, "0", "new_wave", Style::Slider, 0, 1},
                              {"_Evolution", ETParamType::Double, "1", "progress", Style::Slider, -10, 100},
                              {"_Scale", ETParamType::Double, "1", "scale", Style::Slider, 0.1, 50},
                              {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "offset"},
                              {"_Angle", ETParamType::Double, "0", "angle", Style::Slider, -3600, 3600},
                              {"_NumberDrips", ETParamType::Double, "20", "amount", Style::Slider, 0, 30},
                              {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
                              {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10},
                              {"_Offset", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10}}});
}

// ---- _Distance: the accumulated speed plus _Offset ----------------------------------------------

struct DistanceCase {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold no
    // spaces or punctuation.
    const char* name;
    int fps;
    std::int64_t frame;
    double speed, offset;
    // The expected "_Distance": speed x frame / fps + offset, which holds because the speed is
    // constant.
    float distance;
};
class PuddleDistance : public ::testing::TestWithParam<DistanceCase> {};

// Renders one frame and reads "_Distance" back from the recorded draw, so the check covers what
// reached the shader and not just the helper's return value. The draw itself must be a single
// shader pass, number 0, straight into the target.
TEST_P(PuddleDistance, IsTheSpeedIntegralPlusTheOffset) {
    const DistanceCase& c = GetParam();
    auto e = cat4test::MakeLoaded(kKey);
    // The keyframes run past the rendered frame, so the integral has a speed for each frame it
    // needs.
    cat4test::SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", cat4test::ConstantKeyFrames(c.speed, c.frame + 5));
    cat4test::SetDouble(*e, "_Offset", c.offset);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    // Created after the input and the target, so that the count below covers the effect's own
    // draws alone.
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    // An ASSERT and not an EXPECT, because the lines below index rec[0].
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_NEAR(rec[0].Float("_Distance"), c.distance, 1e-5);
}

// Worked values: 50 frames x 1 / 25 fps = 2, and 15 frames x 2 / 30 fps = 1. Frame 0 has no frames
// before it, so even speed 4 adds nothing and the offset 1.25 is left; zero speed likewise leaves
// the offset at any frame.
INSTANTIATE_TEST_SUITE_P(Cases, PuddleDistance,
                         ::testing::Values(DistanceCase{"Speed1At25FpsFrame50", 25, 50, 1.0, 0.0, 2.0f},
                                           DistanceCase{"PlusOffset", 25, 50, 1.0, 0.5, 2.5f},
                                           DistanceCase{"Speed2At30FpsFrame15", 30, 15, 2.0, 0.0, 1.0f},
                                           DistanceCase{"ZeroSpeedIsTheOffset", 30, 40, 0.0, 3.0, 3.0f},
                                           DistanceCase{"FrameZero", 30, 0, 4.0, 1.25, 1.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses one effect object for both renders, so a sum kept from the first render would show up in
// the second. The second render also goes back in time, from frame 12 to frame 3.
TEST(PuddleDistanceRebuild, ChangedSpeedRebuildsFromFrameZero) {
    auto e = cat4test::MakeLoaded(kKey);
    auto speeds = cat4test::ConstantKeyFrames(1, 20);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    // Captures speeds by reference and passes the same keyframe object on each call, so the edit
    // between the calls is seen by the second one. The recorder is local to the call, which makes
    // rec[0] the draw of this frame.
    auto distanceAt = [&](std::int64_t frame) {
        cat4test::SetFrameWithKeyFrames(*e, 10, frame, "_Speed", speeds);
        orvik::gpu::DrawRecorder rec;
        cat4test::RenderInto(*e, out);
        return rec[0].Float("_Distance");
    };
    // 12 frames at speed 1 and 10 fps: 12 / 10 = 1.2.
    EXPECT_NEAR(distanceAt(12), 1.2f, 1e-5);
    (*speeds)[0] = 6;  // one tenth of a second at 6 instead of 1
    // Frames 0, 1 and 2 now sum to 6 + 1 + 1 = 8, and 8 / 10 fps = 0.8. A sum left over from the
    // old keyframes would give 0.3.
    EXPECT_NEAR(distanceAt(3), 0.8f, 1e-5);
}

// ---- the ripples on the fixtures ----------------------------------------------------------------

Image RenderPuddle(const Image& in, double drips, double alpha, double evolution, double speed, int autop = 1, int newWave = 0) {
    // A fresh effect for each picture, so two calls can differ only through their arguments.
    auto e = cat4test::MakeLoaded(kKey);
    // Frame 10 at 25 fps makes "_Distance" 0.4 x speed, as "_Offset" keeps its default 0: speed
    // 0.7 gives 0.28, and speed 0 gives 0.
    cat4test::SetFrameWithKeyFrames(*e, 25, 10, "_Speed", cat4test::ConstantKeyFrames(speed, 11));
    cat4test::SetDouble(*e, "_NumberDrips", drips);
    cat4test::SetDouble(*e, "_Alpha", alpha);
    cat4test::SetDouble(*e, "_Evolution", evolution);
    cat4test::SetInt(*e, "_Autop", autop);
    cat4test::SetInt(*e, "_Lowh", newWave);
    return cat4test::RenderRoot(*e, in);
}

// Two separate ways to switch the effect off, no drops at full opacity and 30 drops at opacity 0.
// Both must return the source exactly, with no rounding allowance.
TEST(PuddleLook, NoDropsOrZeroAlphaIsTheSource) {
    for (const Image& in : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        EXPECT_EQ(cat4test::MaxDifference(RenderPuddle(in, 0, 1, 1, 1), in), 0);
        EXPECT_EQ(cat4test::MaxDifference(RenderPuddle(in, 30, 0, 1, 1), in), 0);
    }
}

// The ripples shift where the source is read, and in a single colour each shifted read finds the
// same value. Any change here would mean that the effect adds light or colour of its own, or
// alters the alpha 180.
TEST(PuddleLook, AFlatPictureStaysFlat) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 180});
    EXPECT_EQ(cat4test::MaxDifference(RenderPuddle(flat, 30, 1, 1, 1), flat), 0);
}

// The picture at speed 0 is the baseline. It must first differ from the source, since otherwise
// the later comparisons would say nothing about moving ripples.
TEST(PuddleLook, RipplesMoveWithTheDistanceOnlyWhenAutoProgressIsOn) {
    for (const Image& in : {cat4test::GradientFixture(), cat4test::BrightPixelFixture(64, 64, 32, 32)}) {
        const Image still = RenderPuddle(in, 30, 1, 1, 0);
        EXPECT_GE(cat4test::MaxDifference(still, in), 10) << "the drops ripple the picture";
        EXPECT_EQ(RenderPuddle(in, 30, 1, 1, 0), still) << "the same time draws the same";
        EXPECT_GE(cat4test::MaxDifference(RenderPuddle(in, 30, 1, 1, 0.7), still), 10) << "the speed moves the ripples";
        // Both renders have "_Autop" at 0 and differ in speed alone, 0.7 against 0, so they must
        // be equal to the last bit.
        EXPECT_EQ(RenderPuddle(in, 30, 1, 1, 0.7, 0), RenderPuddle(in, 30, 1, 1, 0, 0)) << "without auto progress the speed is ignored";
        EXPECT_GE(cat4test::MaxDifference(RenderPuddle(in, 30, 1, 1.9, 0, 0), still), 10) << "progress moves them by hand";
    }
}

TEST(PuddleLook, NewWavesFallElsewhere) {
    // At progress 3 every drop is in a later life than its first, so with new_wave its centre moved.
    const Image in = cat4test::GradientFixture();
    // Speed 0 keeps "_Distance" at 0, and the two renders differ in "_Lowh" alone, so the whole
    // difference comes from the new drop centres.
    EXPECT_GE(cat4test::MaxDifference(RenderPuddle(in, 30, 1, 3, 0, 1, 1), RenderPuddle(in, 30, 1, 3, 0, 1, 0)), 10);
}

}  // namespace
}  // namespace puddle_mx_test
