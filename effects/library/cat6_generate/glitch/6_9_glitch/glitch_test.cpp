// The digital glitch of category 6 (6_9_0): schema, "_Evolution" as the speed summed over the
// frames before the current one plus "_Phase", "_PreviewSize", and the glitch on the fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat6_generate/glitch/6_9_glitch/ETEffect_6_9_0_glitch.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace glitch_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;

constexpr const char* kKey = "6_9_0";

// Defaults are compared in parsed form, not as the schema spells them: "1.0" is expected as "1"
// and "0,0,0,0" as "(0, 0, 0, 0)".
TEST(GlitchSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec({kKey, &ET::ETEffect_6_9_0_glitch::GetEffectDescription, "<6_9_0>[MX][Glitch]", 20231127,
                            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                             {"_Frequency", ETParamType::Double, "0.5", "扭曲范围", Style::Slider, 0, 1},
                             {"_Strength", ETParamType::Double, "0.2", "强度", Style::Slider, 0, 5},
                             {"_Size", ETParamType::Double, "5", "大小", Style::Slider, 0, 10},
                             {"_Warp", ETParamType::Double, "4", "扭曲强度", Style::Slider, 0, 20},
                             {"_Cube", ETParamType::Double, "2", "方块强度", Style::Slider, 0, 20},
                             {"_UseAlpha", ETParamType::Double, "1", "透明度", Style::Slider, 0, 1},
                             {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 5},
                             {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
                             {"_MatrixSize", ETParamType::Double, "8", "调整块的大小", Style::Slider, 0, 20},
                             {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "调整块位置"},
                             {"_MotionTileMode", ETParamType::Int, "2", "拼贴方式", Style::List, 0, 0,
                              {{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}}}});
}

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(efftest::Param(key, ETParamType::Vector4, v));
}

// ---- _Evolution and _PreviewSize ------------------------------------------------------------------

struct EvolutionCase {
    // Becomes the suffix of the test name, so it must be unique within the suite and hold only
    // characters that GoogleTest accepts in names.
    const char* name;
    int fps;
    std::int64_t frame;
    double speed, phase;
    int w, h;
    float evolution;  // (speed x frame) / fps + phase: the frames before `frame`, not `frame` itself
};
class GlitchEvolution : public ::testing::TestWithParam<EvolutionCase> {};

TEST_P(GlitchEvolution, IsTheSpeedSummedBeforeTheFramePlusThePhase) {
    const EvolutionCase& c = GetParam();
    auto e = efftest::MakeLoaded(kKey);
    // The track length is the frame plus 5, so the keyframes reach past the drawn frame and are
    // not empty for frame 0.
    efftest::SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", efftest::ConstantKeyFrames(c.speed, c.frame + 5));
    efftest::SetDouble(*e, "_Phase", c.phase);
    efftest::SetTexture(*e, "_InputTex", efftest::MakeTexture(efftest::GradientFixture()));
    auto out = efftest::MakeTarget(c.w, c.h);
    // Created after the setup and just before the render, so the count below is about this render.
    // The ASSERT on the size stops the test before rec[0] is read from an empty recording.
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].shader, "ETEffect_6_9_0_glitch");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    const orvik::Vector4 size = rec[0].Vector("_PreviewSize");
    EXPECT_EQ(size.x, static_cast<float>(c.w));
    EXPECT_EQ(size.y, static_cast<float>(c.h));
    EXPECT_EQ(size.z, 0.0f);
    EXPECT_EQ(size.w, 0.0f);
}

// The sums can be checked by hand: 10 frames x 2 / 25 + 0.5 = 1.3, and 3 frames x 1 / 30 = 0.1.
// The sizes 24 x 8 and 1080 x 1920 are not square, so a swap of width and height in "_PreviewSize"
// would show.
INSTANTIATE_TEST_SUITE_P(Cases, GlitchEvolution,
                         ::testing::Values(EvolutionCase{"Speed1Frame0IsZero", 30, 0, 1.0, 0.0, 16, 16, 0.0f},
                                           EvolutionCase{"Speed1Frame30IsOne", 30, 30, 1.0, 0.0, 16, 16, 1.0f},
                                           EvolutionCase{"Phase2Frame0IsTwo", 30, 0, 1.0, 2.0, 16, 16, 2.0f},
                                           EvolutionCase{"Speed2At25FpsFrame10PlusPhase", 25, 10, 2.0, 0.5, 24, 8, 1.3f},
                                           EvolutionCase{"PortraitOutputSize", 30, 3, 1.0, 0.0, 1080, 1920, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against a stale sum: one effect instance draws frame 12, then a keyframe changes, then an
// earlier and the same frame are drawn again.
TEST(GlitchEvolutionRebuild, AChangedSpeedKeyframeCountsFromFrameZero) {
    auto e = efftest::MakeLoaded(kKey);
    auto speeds = efftest::ConstantKeyFrames(1, 20);
    efftest::SetTexture(*e, "_InputTex", efftest::MakeTexture(efftest::GradientFixture()));
    auto out = efftest::MakeTarget(16, 16);
    // Sends the keyframes again at 10 fps on each call and records with a new recorder, so rec[0]
    // belongs to the frame just asked for.
    auto evolutionAt = [&](std::int64_t frame) {
        efftest::SetFrameWithKeyFrames(*e, 10, frame, "_Speed", speeds);
        orvik::gpu::DrawRecorder rec;
        efftest::RenderInto(*e, out);
        return rec[0].Float("_Evolution");
    };
    EXPECT_NEAR(evolutionAt(12), 1.2f, 1e-5);
    (*speeds)[0] = 6;  // the first tenth of a second at 6 instead of 1
    // Frames 0 to 2 now add (6 + 1 + 1) / 10 = 0.8. The step back from frame 12 to 3 also shows
    // that the result does not depend on the order in which frames are drawn.
    EXPECT_NEAR(evolutionAt(3), 0.8f, 1e-5);
    // One frame at 6 and eleven at 1 give 17 / 10 = 1.7, where a sum kept from before the edit
    // would still give 1.2.
    EXPECT_NEAR(evolutionAt(12), 1.7f, 1e-5);
}

// ---- the glitch on the fixtures ------------------------------------------------------------------

// 64 x 64, no channel periodic or linear, opaque.
Image Pattern64() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        // The moduli keep each channel within a byte. Pixel (10, 20) becomes 130, 200 and 1210 %
        // 239 = 15.
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

struct Look {
    // These defaults equal those of the schema, so a plain Look draws what a user sees before
    // moving a slider. Keep the two in step.
    double frequency = 0.5, strength = 0.2, size = 5, warp = 4, cube = 2, useAlpha = 1, matrixSize = 8;
    orvik::Vector4 position{0, 0, 0, 0};
    int tileMode = 2;
    double evolution = 0;  // given as the phase, at speed 0
};

// Loads a new effect for each picture, so nothing summed or set for one Look can reach the next,
// and two calls can be compared directly.
Image RenderGlitch(const Image& in, const Look& l) {
    auto e = efftest::MakeLoaded(kKey);
    // A speed of 0 keeps the integral at 0 on frame 4, which leaves "_Evolution" equal to the
    // phase set below.
    efftest::SetFrameWithKeyFrames(*e, 30, 4, "_Speed", efftest::ConstantKeyFrames(0, 8));
    efftest::SetDouble(*e, "_Phase", l.evolution);
    efftest::SetDouble(*e, "_Frequency", l.frequency);
    efftest::SetDouble(*e, "_Strength", l.strength);
    efftest::SetDouble(*e, "_Size", l.size);
    efftest::SetDouble(*e, "_Warp", l.warp);
    efftest::SetDouble(*e, "_Cube", l.cube);
    efftest::SetDouble(*e, "_UseAlpha", l.useAlpha);
    efftest::SetDouble(*e, "_MatrixSize", l.matrixSize);
    SetVector(*e, "_Position", l.position);
    efftest::SetInt(*e, "_MotionTileMode", l.tileMode);
    return efftest::RenderRoot(*e, in);
}

// Puts frequency, strength, warp and cube at the upper ends of their sliders. Tests that expect no
// change use it so that a leak of the effect would be large.
Look Strong() {
    Look l;
    l.frequency = 1, l.strength = 5, l.warp = 20, l.cube = 20;
    return l;
}

TEST(GlitchLook, ZeroStrengthIsTheInput) {
    Look l = Strong();
    // Only the strength is cleared while the other three stay at their maximum, so this shows that
    // strength alone gates the whole displacement.
    l.strength = 0;
    for (const Image& in : {efftest::GradientFixture(), efftest::BrightPixelFixture(), Pattern64()}) {
        EXPECT_EQ(efftest::MaxDifference(RenderGlitch(in, l), in), 0);
    }
}

TEST(GlitchLook, BreaksThePictureAndMovesWithTheEvolution) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Look a;
        a.evolution = 0.3;
        const Image first = RenderGlitch(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 10) << "the default look glitches the picture";
        // Exact equality across two separate effect instances: the glitch must follow from the
        // parameters alone, with no random state of its own.
        EXPECT_EQ(RenderGlitch(in, a), first) << "an equal evolution draws the same glitch";
        Look b = a;
        b.evolution = 1.7;
        EXPECT_GE(efftest::MaxDifference(RenderGlitch(in, b), first), 10) << "another evolution another glitch";
    }
}

// Where the edge repeats, a shifted sample lands on the same colour again, so a difference here
// would mean that the glitch alters colours and not just positions. Mode 0 is left out because it
// can bring in transparent pixels, as the next test shows.
TEST(GlitchLook, AFlatPictureStaysFlatWhenTheEdgeRepeats) {
    const Image flat = efftest::Flat(32, 32, {40, 200, 90, 255});
    for (int mode : {1, 2}) {
        Look l = Strong();
        l.tileMode = mode;
        EXPECT_EQ(efftest::MaxDifference(RenderGlitch(flat, l), flat), 0) << "mode " << mode;
    }
}

TEST(GlitchLook, EdgeModesDecideWhatLiesBeyondTheLayer) {
    const Image in = Pattern64();
    // Counts pixels with alpha 0. Pattern64 is opaque throughout, so such a pixel must have been
    // sampled from beyond the layer.
    auto transparentPixels = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) n += img.at(x, y, 3) == 0;
        return n;
    };
    Look l = Strong();
    l.tileMode = 0;
    EXPECT_GT(transparentPixels(RenderGlitch(in, l)), 0) << "nothing beyond the edge";
    l.tileMode = 1;
    const Image tiled = RenderGlitch(in, l);
    EXPECT_EQ(transparentPixels(tiled), 0);
    l.tileMode = 2;
    const Image mirrored = RenderGlitch(in, l);
    EXPECT_EQ(transparentPixels(mirrored), 0);
    EXPECT_GE(efftest::MaxDifference(tiled, mirrored), 10) << "tiles and mirrored tiles differ";
}

TEST(GlitchLook, UseAlphaWeighsTheInputAlphaAgainstOpaque) {
    const Image half = efftest::Flat(16, 16, {100, 50, 200, 64});
    Look l;
    // Without displacement the flat input stays flat, so reading a single pixel is enough.
    l.strength = 0;
    for (double w : {0.0, 0.5, 1.0}) {
        l.useAlpha = w;
        const Image out = RenderGlitch(half, l);
        // Weight 0 gives 255, weight 1 gives 64, and weight 0.5 gives 127.5 + 32 = 159.5, rounded
        // to 160. The tolerance of 1 below allows the shader to round the other way.
        const int want = static_cast<int>(std::lround((1 - w) * 255 + w * 64));
        EXPECT_NEAR(out.at(5, 7, 3), want, 1) << "_UseAlpha " << w;
        // Red stays at 100 for each weight, so the colour is not scaled along with the alpha.
        EXPECT_EQ(out.at(5, 7, 0), 100);
    }
}

// The adjustable block: without bands and blocks (_Frequency 0) only the rectangle of side
// _MatrixSize x 5 % about (0.5, 0.5) + _Position changes; everything outside it is the input.
struct BlockCase {
    const char* name;
    double matrixSize;
    float px, py;
};
class GlitchBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(GlitchBlock, OnlyTheAdjustableBlockChanges) {
    const BlockCase& c = GetParam();
    const Image in = Pattern64();
    Look l = Strong();
    // Overrides the 1 set by Strong, which turns off bands and blocks but leaves the strength high
    // for the adjustable block.
    l.frequency = 0;
    l.tileMode = 1;
    l.matrixSize = c.matrixSize;
    l.position = {c.px, c.py, 0, 0};
    const Image out = RenderGlitch(in, l);
    // Size 8 gives a half side of 8 x 0.05 / 2 = 0.2, so the centred block spans 0.3 to 0.7 on
    // both axes. Moved by (0.2, -0.1) it spans 0.5 to 0.9 across and 0.2 to 0.6 down the rows.
    const double half = c.matrixSize * 0.05 / 2, cx = 0.5 + c.px, cy = 0.5 + c.py;
    int inside = 0, changedInside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Coordinates of the pixel centre, so column 0 lies at 0.5 / 64 and not on the edge.
            const double u = (x + 0.5) / 64, v = (y + 0.5) / 64;
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(out.at(x, y, k)) - int(in.at(x, y, k))));
            // The border counts as inside, where a change is allowed but not demanded of a single
            // pixel.
            if (std::abs(u - cx) <= half && std::abs(v - cy) <= half) {
                ++inside;
                changedInside += d > 0;
            } else {
                ASSERT_EQ(d, 0) << "outside the block at " << x << "," << y;
            }
        }
    ASSERT_GT(inside, 0);
    // More than half is enough, because a displaced sample can happen to match the pixel it
    // replaces. For the default block 26 x 26 = 676 pixels lie inside, so at least 339 must
    // change.
    EXPECT_GT(changedInside, inside / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlitchBlock,
                         ::testing::Values(BlockCase{"DefaultAtTheCentre", 8, 0, 0}, BlockCase{"Moved", 8, 0.2f, -0.1f},
                                           BlockCase{"Small", 3, -0.23f, 0.17f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glitch_test
