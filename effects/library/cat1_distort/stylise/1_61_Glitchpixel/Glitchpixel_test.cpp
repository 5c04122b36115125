// Glitch pixels 1_61_0: schema, "_Rotation" sent in radians, "_Progress" = "_Offset" + the speed
// integrated over the frames before the current one, the two passes (1 into a temporary of the
// output's size, then 0 reading it into the output), and the picture: a copy with no push and no
// channel shift, the red channel read apart along the turned direction.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_61_Glitchpixel/ETEffect_1_61_0_Glitchpixel.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace glitchpixel_test {
namespace {

using namespace bendtest;
using ET::ETParamType;

const std::string kShader = "ETEffect_1_61_0_Glitchpixel";

TEST(Glitchpixel, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_61_0",
                          &ET::ETEffect_1_61_0_Glitchpixel::GetEffectDescription,
                          "<1_61_0>[MX故障像素]",
                          20240704,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                           {"_Repeat", ETParamType::Int, "0", "回弹"},
                           DoubleSlider("_ProgressA", "1", "强度", 0, 100),
                           DoubleSlider("_Scale", "1", "大小", 0.1, 5),
                           DoubleSlider("_Angle", "0", "偏移", -3600, 3600),
                           DoubleSlider("_ProgressR", "0.08", "R", -10, 100),
                           DoubleSlider("_ProgressG", "0.07", "G", -10, 100),
                           DoubleSlider("_ProgressB", "0", "B", -10, 100),
                           DoubleSlider("_Speed", "2", "速度", 0, 10),
                           DoubleSlider("_Offset", "0", "初始值", 0, 1000),
                           DoubleSlider("_Rotation", "0", "旋转", 0, 360)}});
}

// What one render left behind. `output` serves as an identity to compare with recorded target ids;
// DrawAt gives up its own handle to the target on return, so pixels should not be read through it.
struct Drawn {
    std::vector<orvik::gpu::RecordedDraw> draws;
    const orvik::gpu::Texture* output = nullptr;
};

Drawn DrawAt(ET::ETEffect& e, std::int64_t frame, const KeyFrames& speeds, const Image& in = SmoothGradient()) {
    SetFrameWithKeyFrames(e, 30, frame, "_Speed", speeds);
    SetTexture(e, "_InputTex", MakeTexture(in));
    auto out = MakeTarget(in.w, in.h);
    // The recorder has to exist before the render whose draws it collects. Filtering by shader
    // name afterwards keeps draws made with other shaders out of the counts.
    orvik::gpu::DrawRecorder rec;
    RenderInto(e, out);
    return {rec.DrawsOf(kShader), out.get()};
}

TEST(Glitchpixel, PassOneIntoATemporaryThenPassZeroReadingItIntoTheOutput) {
    auto e = MakeLoaded("1_61_0");
    // The checker fixture is 24 x 16, so a temporary created with width and height swapped would
    // fail the size checks below.
    const Drawn d = DrawAt(*e, 4, ConstantKeyFrames(2.0, 10), CheckerWithAlpha());
    ASSERT_EQ(d.draws.size(), 2u);
    EXPECT_EQ(d.draws[0].pass, 1);
    EXPECT_NE(d.draws[0].target.id, d.output);
    EXPECT_EQ(d.draws[0].target.width, 24);
    EXPECT_EQ(d.draws[0].target.height, 16);
    EXPECT_EQ(d.draws[1].pass, 0);
    EXPECT_EQ(d.draws[1].target.id, d.output);
    EXPECT_EQ(d.draws[1].Texture("_InputTex").id, d.draws[0].target.id);
    // Pass 1 must still see the source picture; this fails if the temporary is bound as input
    // before pass 1 is drawn.
    EXPECT_NE(d.draws[0].Texture("_InputTex").id, d.draws[0].target.id);
}

TEST(Glitchpixel, RotationReachesBothPassesInRadians) {
    struct Case {
        double degrees;
        float radians;
    };
    const std::vector<Case> cases = {{0, 0.0f},
                                     {180, float(std::numbers::pi)},
                                     {90, float(std::numbers::pi / 2)},
                                     {360, float(2 * std::numbers::pi)},
                                     {45, float(std::numbers::pi / 4)}};
    for (const Case& c : cases) {
        auto e = MakeLoaded("1_61_0");
        SetDouble(*e, "_Rotation", c.degrees);
        const Drawn d = DrawAt(*e, 0, ConstantKeyFrames(1.0, 5));
        ASSERT_EQ(d.draws.size(), 2u);
        // Both draws are checked because the angle is set on the effect once, not per pass, and
        // has to be in force for each of them.
        for (const auto& draw : d.draws) EXPECT_FLOAT_EQ(draw.Float("_Rotation"), c.radians) << c.degrees;
    }
}

// "_Progress" = Offset + the sum of speed x tpf over the frames before n.
TEST(Glitchpixel, ProgressIsTheOffsetPlusTheIntegratedSpeed) {
    struct Case {
        double speed, offset;
        std::int64_t frame;
        double progress;
    };
    // At 30 fps each past frame adds speed / 30: speed 2 at frame 15 gives 15 x 2 / 30 = 1, and
    // speed 6 at frame 1 gives 0.2 on top of the offset 100. Frame 0 has no past frames, so its
    // sum is empty and the offset remains.
    const std::vector<Case> cases = {
        {0.0, 12.5, 0, 12.5}, {0.0, 12.5, 7, 12.5}, {0.0, 12.5, 29, 12.5},  // speed 0: the offset in every frame
        {2.0, 0.0, 0, 0.0},   {2.0, 0.0, 15, 1.0},  {2.0, 3.0, 30, 5.0},
        {6.0, 100.0, 1, 100.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " frame " + std::to_string(c.frame));
        auto e = MakeLoaded("1_61_0");
        SetDouble(*e, "_Offset", c.offset);
        // Forty keyframes cover every past frame of the latest case, frame 30.
        const Drawn d = DrawAt(*e, c.frame, ConstantKeyFrames(c.speed, 40));
        ASSERT_EQ(d.draws.size(), 2u);
        EXPECT_NEAR(d.draws[0].Float("_Progress"), c.progress, 1e-4);
        EXPECT_NEAR(d.draws[1].Float("_Progress"), c.progress, 1e-4);
    }
}

// The same effect draws frame 20 twice with different speeds: 20 x 3 / 30 = 2, then 20 x 1.5 / 30
// = 1. A sum cached per frame number would still give 2 the second time.
TEST(Glitchpixel, ChangedSpeedKeyframesAreIntegratedAnew) {
    auto e = MakeLoaded("1_61_0");
    KeyFrames speeds = ConstantKeyFrames(3.0, 40);
    EXPECT_NEAR(DrawAt(*e, 20, speeds).draws.at(0).Float("_Progress"), 2.0, 1e-4);
    // KeyFrames is a pointer, so this edits the map already handed to the effect, and its identity
    // does not change. Noticing the edit takes a fresh look at the values.
    for (auto& entry : *speeds) entry.second = 1.5;
    EXPECT_NEAR(DrawAt(*e, 20, speeds).draws.at(0).Float("_Progress"), 1.0, 1e-4);
}

// Turns off the block push and the three channel shifts. Red and green need it most, since their
// defaults are 0.08 and 0.07 rather than 0. Scale, rotation, speed and offset keep their values,
// so callers can still vary them.
void NoGlitch(ET::ETEffect& e) {
    SetDouble(e, "_ProgressA", 0);
    SetDouble(e, "_Angle", 0);
    SetDouble(e, "_ProgressR", 0);
    SetDouble(e, "_ProgressG", 0);
    SetDouble(e, "_ProgressB", 0);
}

TEST(Glitchpixel, NoPushAndNoChannelShiftCopiesThePicture) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = MakeLoaded("1_61_0");
        NoGlitch(*e);
        // A turned direction must not matter once every shift along it has zero length, and
        // neither must the nonzero progress of frame 9.
        SetDouble(*e, "_Rotation", 30);
        SetFrameWithKeyFrames(*e, 30, 9, "_Speed", ConstantKeyFrames(2.0, 10));
        // One level of difference is allowed for rounding on the way through two passes.
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// Red alone read apart: its read lies 0.2 x _ProgressR picture heights back along the direction
// (cos r, sin r), transparent beyond the picture; green and blue stay; alpha is the larger of the
// red and the unshifted reads.
TEST(Glitchpixel, RedIsReadApartAlongTheTurnedDirection) {
    const Image in = CheckerWithAlpha();  // 24 x 16
    struct Case {
        double rotation, progressR;
        double du, dv;  // the red read's offset in texture units
    };
    // The shift is measured in picture heights, so its horizontal part has to be converted to
    // widths: 0.2 x 16 = 3.2 pixels, and 3.2 / 24 = 0.133 of the width. The vertical part is
    // already a fraction of the height and needs no factor.
    const std::vector<Case> cases = {
        {0, 1.0, -0.2 * 16.0 / 24.0, 0},   // 3.2 px to the left
        {90, 1.0, 0, -0.2},                // 3.2 px down
        {180, 0.5, 0.1 * 16.0 / 24.0, 0},  // 1.6 px to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        auto e = MakeLoaded("1_61_0");
        // NoGlitch comes before "_ProgressR" is set, because it would reset that value to 0.
        NoGlitch(*e);
        SetDouble(*e, "_Rotation", c.rotation);
        SetDouble(*e, "_ProgressR", c.progressR);
        // Speed 0 at frame 0 keeps "_Progress" at the default offset 0, so the red shift is the
        // one thing under test.
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.0, 5));
        const Image got = RenderRoot(*e, in);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                // Texture coordinates are taken at pixel centres: x = 0 is u = 0.5 / 24, about
                // 0.021. Without the half pixel the expected red would be sampled beside the place
                // the shader reads.
                const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
                const auto red = distorttest::BilinearInside(in, u + c.du, v + c.dv);
                ASSERT_NEAR(got.at(x, y, 0), red[0], 2.0) << x << "," << y;
                // Green and blue are compared exactly, since with no shift they are read at the
                // pixel's own centre and nothing is interpolated. Red and alpha get two levels
                // because the shifted read falls between pixels.
                ASSERT_EQ(got.at(x, y, 1), in.at(x, y, 1));
                ASSERT_EQ(got.at(x, y, 2), in.at(x, y, 2));
                ASSERT_NEAR(got.at(x, y, 3), std::max(red[3], double(in.at(x, y, 3))), 2.0) << x << "," << y;
            }
    }
}

// Counterpart of the copy test: it fails if the default parameters leave the picture almost
// untouched. Frame 3 gives a progress of 3 x 2 / 30 = 0.2.
TEST(Glitchpixel, DefaultsChangeBothFixtures) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = MakeLoaded("1_61_0");
        SetFrameWithKeyFrames(*e, 30, 3, "_Speed", ConstantKeyFrames(2.0, 10));
        EXPECT_GT(MaxDifference(RenderRoot(*e, in), in), 20);
    }
}

}  // namespace
}  // namespace glitchpixel_test
