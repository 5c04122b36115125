// The warp blurs of category 4 (4_25_0, 4_25_1): schemas, the values the DoBlit writes (offset in
// texture units, the mapped size, the speed integral as phase, version 1's seed) and the look on
// both fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_25_WarpblurMX/ETEffect_4_25_0.h"
#include "effects/library/cat4_blur/4_25_WarpblurMX/ETEffect_4_25_1.h"
#include "platform/gpu/DrawRecorder.h"

namespace warpblur_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

// The expected rows in the order WarpBlurParameters adds them, with the version's seed second.
// They are spelled out apart from the production schema, so a change there must be repeated here.
// Vector defaults are expected as "(1, 1, 1, 1)", with brackets, unlike the text in the schema.
std::vector<cat4test::ParamSpec> WarpSchema(cat4test::ParamSpec seedRow) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            seedRow,
            {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            {"_Intensity", ETParamType::Double, "0.25", "强度", Style::Slider, 0, 2.5},
            {"_Evolution", ETParamType::Double, "0", "初始值", Style::Slider, -50, 50},
            {"_Direction", ETParamType::Int, "4", "模式", Style::Slider, 0, 5},
            {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 1, 1000},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸[0.1-10]"},
            {"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 5},
            {"_SingleAxis", ETParamType::Int, "0", "constrain_sample", Style::Slider, 0, 1},
            {"_ScreenSpace", ETParamType::Int, "1", "screenSpace", Style::Slider, 0, 1},
            {"_Octaves", ETParamType::Int, "6", "复杂度", Style::Slider, 1, 9},
            {"_Offs", ETParamType::Double, "0", "偏差", Style::Slider, -1, 1}};
}

TEST(WarpBlurSchema, BothVersionsCreateTheirClassWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec({"4_25_0", &ET::ETEffect_4_25_0_WarpblurMX扭曲模糊::GetEffectDescription,
                             "<4_25_0>[MX][扭曲模糊]", 20240709,
                             WarpSchema({"_Parr", ETParamType::Vector4, "(0, 0, 0, 0)", "种子"})});
    cat4test::ExpectKeySpec({"4_25_1", &ET::ETEffect_4_25_1_WarpblurMX扭曲模糊::GetEffectDescription,
                             "<4_25_1>[MX][扭曲模糊]", 20240809,
                             WarpSchema({"_Shutter", ETParamType::Double, "0", "种子"})});
}

void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, cat4test::KeyFrames speeds) {
    cat4test::SetFrameWithKeyFrames(e, fps, frame, "_Speed", std::move(speeds));
}
cat4test::KeyFrames ConstantSpeed(double v, std::int64_t frames) { return cat4test::ConstantKeyFrames(v, frames); }

// The single recorded draw of one render of `e` into a w x h output.
orvik::gpu::RecordedDraw RenderOnce(ET::ETEffect& e, int w, int h) {
    cat4test::SetTexture(e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(w, h);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(e, out);
    EXPECT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    // Returned by value, since the recorder is gone once this function ends.
    return rec[0];
}

// ---- values written by the DoBlit ---------------------------------------------------------------

struct ScaleCase {
    double scale;
    float scale1;
};
class WarpBlurScale : public ::testing::TestWithParam<std::tuple<const char*, ScaleCase>> {};

TEST_P(WarpBlurScale, ScaleIsMappedOntoTwoLines) {
    const auto& [key, c] = GetParam();
    auto e = cat4test::MakeLoaded(key);
    // The draw reads the speed integral whatever is being tested, so a frame and its speed
    // keyframes are set even here.
    SetFrame(*e, 30, 0, ConstantSpeed(0, 1));
    cat4test::SetDouble(*e, "_Scale", c.scale);
    EXPECT_NEAR(RenderOnce(*e, 16, 16).Float("_Scale1"), c.scale1, 1e-5);
}

// 300.5 lies halfway along the lower line: 299.5 / 599 x 0.99 + 0.01 = 0.505. 600 is the joint,
// where both lines give 1, and 800 is on the upper one: 200 / 400 x 4 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(Sizes, WarpBlurScale,
                         ::testing::Combine(::testing::Values("4_25_0", "4_25_1"),
                                            ::testing::Values(ScaleCase{1, 0.01f}, ScaleCase{600, 1.0f}, ScaleCase{800, 3.0f},
                                                              ScaleCase{1000, 5.0f}, ScaleCase{300.5, 0.505f})));

TEST(WarpBlurOffset, PositionInPixelsBecomesTextureUnitsOfTheOutput) {
    for (const char* key : {"4_25_0", "4_25_1"}) {
        auto e = cat4test::MakeLoaded(key);
        SetFrame(*e, 30, 0, ConstantSpeed(0, 1));
        // The output is not square, so mixing up the axes would show: 8 / 32 = 0.25 and -6 / 24 =
        // -0.25. The 3 and 4 are there to prove that z and w are dropped.
        e->UpdateEffectParameterAsync(cat4test::Param("_Position", ETParamType::Vector4, orvik::Vector4(8, -6, 3, 4)));
        const orvik::Vector4 p1 = RenderOnce(*e, 32, 24).Vector("_Position1");
        EXPECT_FLOAT_EQ(p1.x, 0.25f) << key;
        EXPECT_FLOAT_EQ(p1.y, -0.25f) << key;
        EXPECT_EQ(p1.z, 0.0f);
        EXPECT_EQ(p1.w, 0.0f);
    }
}

TEST(WarpBlurSeed, VersionOneCopiesTheShutterIntoAllFourComponents) {
    auto e = cat4test::MakeLoaded("4_25_1");
    SetFrame(*e, 30, 0, ConstantSpeed(0, 1));
    cat4test::SetDouble(*e, "_Shutter", 0.3);
    // Read from the recorded draw, because this version's schema holds "_Shutter" and no "_Parr":
    // the vector can be right only if WriteSeed ran before the draw.
    const orvik::Vector4 parr = RenderOnce(*e, 16, 16).Vector("_Parr");
    for (float c : {parr.x, parr.y, parr.z, parr.w}) EXPECT_FLOAT_EQ(c, 0.3f);
}

// ---- the phase: the speed integrated over the frames --------------------------------------------

TEST(WarpBlurPhase, ConstantSpeedTwoAtThirtyFpsGivesPhaseOneAtFrameFifteen) {
    for (const char* key : {"4_25_0", "4_25_1"}) {
        auto e = cat4test::MakeLoaded(key);
        // 15 frames x speed 2 / 30 frames a second = 1. The 40 keyframes reach well beyond the
        // frame drawn.
        SetFrame(*e, 30, 15, ConstantSpeed(2, 40));
        EXPECT_NEAR(RenderOnce(*e, 16, 16).Float("_Seed"), 1.0f, 1e-6) << key;
    }
}

TEST(WarpBlurPhase, ZeroSpeedKeepsThePhaseAtZero) {
    auto e = cat4test::MakeLoaded("4_25_0");
    // Compared exactly: adding up zeros leaves no rounding error, whichever frame is drawn.
    for (std::int64_t f : {0, 7, 29}) {
        SetFrame(*e, 30, f, ConstantSpeed(0, 30));
        EXPECT_EQ(RenderOnce(*e, 16, 16).Float("_Seed"), 0.0f) << "frame " << f;
    }
}

TEST(WarpBlurPhase, ChangedSpeedRebuildsThePhaseFromFrameZero) {
    auto e = cat4test::MakeLoaded("4_25_0");
    auto speeds = ConstantSpeed(1, 20);
    SetFrame(*e, 10, 10, speeds);
    EXPECT_NEAR(RenderOnce(*e, 16, 16).Float("_Seed"), 1.0f, 1e-6);  // 10 frames x 1 x 0.1
    // Frames 0 to 4 change after a first render has already summed them at speed 1.
    for (std::int64_t i = 0; i < 5; ++i) (*speeds)[i] = 3;           // the first half now at 3
    SetFrame(*e, 10, 6, speeds);
    // The phase at frame 6 sums frames 0 to 5 and leaves out frame 6 itself. A sum kept from the
    // first render would give 0.6.
    EXPECT_NEAR(RenderOnce(*e, 16, 16).Float("_Seed"), 1.6f, 1e-6);  // 5 x 0.3 + 1 x 0.1
}

TEST(WarpBlurPhase, AFrameWithoutSpeedFailsTheRender) {
    auto e = cat4test::MakeLoaded("4_25_0");
    // Three keyframes are too few for frame 5, whose sum needs frames 0 to 4. The expected message
    // names frame 4, the last one that sum needs.
    SetFrame(*e, 30, 5, ConstantSpeed(1, 3));
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    try {
        (void)e->Render(nullptr, out).GetResult();
        // Reached only when nothing was thrown; the test then fails here.
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& ex) {
        EXPECT_NE(std::string(ex.what()).find("cacheSpeed 超出cache的Key值 nrfi=4"), std::string::npos) << ex.what();
    }
}

// ---- the look on the fixtures -------------------------------------------------------------------

Image RenderWarp(const char* key, const Image& in, double intensity, double phaseSpeed, int direction) {
    auto e = cat4test::MakeLoaded(key);
    // Frame 10 at 25 frames a second turns phaseSpeed into a phase of 0.4 x phaseSpeed, so 1.5
    // gives 0.6. The scale of 600 below maps to a "_Scale1" of 1.
    SetFrame(*e, 25, 10, ConstantSpeed(phaseSpeed, 11));
    cat4test::SetDouble(*e, "_Intensity", intensity);
    cat4test::SetDouble(*e, "_Scale", 600);
    cat4test::SetInt(*e, "_Direction", direction);
    return cat4test::RenderRoot(*e, in);
}

// With no intensity the moving pattern must have no effect, so the phase is left at 0.4 and not at
// zero; one level is allowed for rounding.
TEST(WarpBlurLook, ZeroIntensityIsTheSource) {
    for (const char* key : {"4_25_0", "4_25_1"})
        for (const Image& in : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()})
            EXPECT_LE(cat4test::MaxDifference(RenderWarp(key, in, 0.0, 1.0, 4), in), 1) << key;
}

// Wherever a displaced read lands it finds the same colour, so even the slider's strongest
// intensity must leave the picture alone in all six directions.
TEST(WarpBlurLook, AFlatPictureStaysFlat) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 180});
    for (int dir = 0; dir <= 5; ++dir) EXPECT_LE(cat4test::MaxDifference(RenderWarp("4_25_0", flat, 2.5, 1.0, dir), flat), 1) << dir;
}

TEST(WarpBlurLook, ItSmearsTheFixturesAndMovesWithThePhase) {
    for (const char* key : {"4_25_0", "4_25_1"})
        for (const Image& in : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
            // Phase 0 is the baseline. The repeat below uses a freshly built effect and must match
            // it exactly, so the pattern may not vary from one render to the next; speed 1.5 then
            // moves the phase to 0.6 and must change the picture.
            const Image still = RenderWarp(key, in, 2.5, 0.0, 4);
            EXPECT_GE(cat4test::MaxDifference(still, in), 10) << key << ": the picture is warped";
            EXPECT_EQ(RenderWarp(key, in, 2.5, 0.0, 4), still) << key << ": the same phase draws the same";
            EXPECT_GE(cat4test::MaxDifference(RenderWarp(key, in, 2.5, 1.5, 4), still), 10) << key << ": a new phase moves the pattern";
        }
}

}  // namespace
}  // namespace warpblur_mx_test
