// The split blur (4_21_0): schema, "_Evolution" as the per-frame speed table summed over the clip
// plus "_Phase", the table rebuilt only when the speeds change, the angle conversion, the band map
// in a one-channel temporary softened by the Dual Kawase child, and the displaced layer against a
// CPU reference of the band formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat4_blur/4_21_splitBlur/ETEffect_4_21_0_splitBlur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace split_blur_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;
using SplitBlur = ET::ETEffect_4_21_0_splitBlur;

// The registry key, passed to MakeLoaded to create the effect and expected again inside the text
// of its out-of-clip error.
constexpr const char* kKey = "4_21_0";
constexpr double kPi = std::numbers::pi;

// Scoped override of the R8 capability. The setting is static and outlives the object that made
// it, so the destructor puts it back to nullopt; without that, a test running later in the same
// process would inherit the forced format.
struct ForceR8 {
    explicit ForceR8(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~ForceR8() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// A clip of `total` frames at `fps`, standing at `frame`, whose "_Speed" per frame is read from
// `speeds` on every call.
void SetClip(ET::ETEffect& e, int fps, std::int64_t total, std::int64_t frame, const cat4test::KeyFrames& speeds) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    // RFI and CurrentFrame get the same number, so the clip stands at one frame whichever of the
    // two is read.
    Frames ctx;
    ctx.FPS = fps;
    ctx.TotalFrame = total;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    // The capture copies the handle, not the map behind it. A test that edits the map after
    // SetClip therefore changes what the next call returns, which the rebuild test relies on.
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // A request for another parameter gets an empty map, so "_Speed" is the one keyframed
        // value in these tests.
        if (asked == "_Speed")
            for (const auto& [i, v] : *speeds) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    // The context goes in after all its fields are filled, including the callback that serves the
    // speeds.
    e.SetFPSParameter(ctx);
}

TEST(SplitBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // Names, defaults, ranges, options and version are spelled out here rather than taken from the
    // class, so a deliberate schema change has to be made in both places.
    cat4test::ExpectKeySpec(
        {kKey, &SplitBlur::GetEffectDescription, "<4_21_0>[交叉模糊][AE_SplitBlur]", 20231031,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Intensity", ETParamType::Double, "0.1", "强度", Style::Slider, 0, 0.5},
          {"_Amount", ETParamType::Int, "1", "数量", Style::Slider, 1, 16},
          {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
          {"_Type", ETParamType::Int, "0", "运动样式", Style::List, 0, 0, {{"线性", "0"}, {"三角", "1"}, {"正弦", "2"}}},
          {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10},
          {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 100},
          {"_Smooth", ETParamType::Double, "0", "平滑度", Style::Slider, 0, 1},
          {"_Strength", ETParamType::Double, "0", "扭曲", Style::Slider, 0, 1},
          {"_MotionTileMode", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, {{"镜像", "0"}, {"平铺", "1"}, {"无", "2"}}},
          {"_BlurSize", ETParamType::Double, "0", "模糊程度", Style::Slider, 0, 100}}});
}

// ---- _Evolution ---------------------------------------------------------------------------------

struct EvolutionCase {
    const char* name;
    int fps;
    std::int64_t frames, frame;
    double speed, phase;
    double evolution;  // speed * (frame + 1) / fps + phase
};
class SplitBlurEvolution : public ::testing::TestWithParam<EvolutionCase> {};

// The frame itself counts: frame 0 already carries one frame's worth of speed, hence frame + 1 in
// the expected value.
TEST_P(SplitBlurEvolution, IsTheSpeedSumIncludingTheFrameItselfPlusThePhase) {
    const EvolutionCase& c = GetParam();
    auto e = cat4test::MakeLoaded(kKey);
    SetClip(*e, c.fps, c.frames, c.frame, cat4test::ConstantKeyFrames(c.speed, c.frames));
    cat4test::SetDouble(*e, "_Phase", c.phase);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    // The recorder starts after the setup and before the render, so the draws it holds belong to
    // this one call.
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    // Filtering by shader name leaves out the draws of the blur child, whose shader has another
    // name. What remains is the band map and the final pass.
    const auto draws = rec.DrawsOf("ETEffect_4_21_0_splitBlur");
    ASSERT_EQ(draws.size(), 2u);
    // Both passes must see the same phase, otherwise the map and the displacement would belong to
    // different moments. The tolerance covers the double being read back as a float.
    EXPECT_NEAR(draws[0].Float("_Evolution"), c.evolution, 1e-5);
    EXPECT_NEAR(draws[1].Float("_Evolution"), c.evolution, 1e-5);
}

// Worked values: "Speed2PlusPhase" is 2 * (14 + 1) / 30 + 0.5 = 1.5, and "At25Fps" is 0.5 * (49 +
// 1) / 25 + 10 = 11. The last frame of a 30-frame clip at 30 fps and speed 1 reaches exactly 30 /
// 30 = 1.
INSTANTIATE_TEST_SUITE_P(Cases, SplitBlurEvolution,
                         ::testing::Values(EvolutionCase{"FirstFrameAt30Fps", 30, 30, 0, 1.0, 0.0, 1.0 / 30.0},
                                           EvolutionCase{"LastFrameAt30Fps", 30, 30, 29, 1.0, 0.0, 1.0},
                                           EvolutionCase{"ZeroSpeedKeepsThePhase", 30, 30, 17, 0.0, 2.5, 2.5},
                                           EvolutionCase{"Speed2PlusPhase", 30, 40, 14, 2.0, 0.5, 1.5},
                                           EvolutionCase{"At25Fps", 25, 100, 49, 0.5, 10.0, 11.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitBlurEvolution, TableIsRebuiltOnlyWhenTheSpeedsChange) {
    auto e = cat4test::MakeLoadedAs<SplitBlur>(kKey);
    auto speeds = cat4test::ConstantKeyFrames(1.0, 20);
    // At 10 fps and speed 1 a frame adds 0.1, so frame n holds (n + 1) * 0.1; frame 10 gives 1.1
    // because frames 0 to 10 are eleven frames.
    SetClip(*e, 10, 20, 0, speeds);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(10), 1.1, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(3), 0.4, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(19), 2.0, 1e-12);
    // The three queries jump forwards and backwards through the clip yet cost one rebuild, as the
    // first of them fills the table for the whole clip.
    EXPECT_EQ(e->DisplacementRebuildCount(), 1);

    (*speeds)[2] = 6.0;  // frame 2 now adds 0.6 instead of 0.1
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(1), 0.2, 1e-12) << "earlier frames keep their phase";
    // The queried frame lies before the edited one and its value is the same as before, but the
    // speeds are compared as a whole, so the edit still triggers a rebuild.
    EXPECT_EQ(e->DisplacementRebuildCount(), 2);
    // 0.1 + 0.1 + 0.6 = 0.8: the new speed counts from frame 2 itself.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(2), 0.8, 1e-12);
    // The old 1.1 loses 0.1 and gains 0.6 at frame 2, which gives 1.6.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(10), 1.6, 1e-12) << "later frames follow without a jump";
    // The last two queries saw unchanged speeds and reused the second table.
    EXPECT_EQ(e->DisplacementRebuildCount(), 2);
}

TEST(SplitBlurEvolution, FrameOutsideTheClipFailsNamingTheEffectAndTheFrame) {
    // Valid frames are 0 to 29. The values are the first one past the end, the one just before the
    // start, and one far outside.
    for (std::int64_t frame : {std::int64_t{30}, std::int64_t{-1}, std::int64_t{1000}}) {
        auto e = cat4test::MakeLoadedAs<SplitBlur>(kKey);
        SetClip(*e, 30, 30, frame, cat4test::ConstantKeyFrames(1.0, 30));
        // A try block instead of EXPECT_THROW, because the message has to be examined. The failure
        // after the call is reached when nothing was thrown; an exception of another type is not
        // caught here and fails the test through the framework.
        try {
            e->ComputeOneFrameDisplacement(frame);
            ADD_FAILURE() << "no error for frame " << frame;
        } catch (const ET::ETAssertError& err) {
            const std::string what = err.what();
            EXPECT_NE(what.find("4_21_0"), std::string::npos) << what;
            // The space after the number ends the match, so looking for frame 30 cannot be
            // satisfied by a message about frame 300.
            EXPECT_NE(what.find("帧 " + std::to_string(frame) + " "), std::string::npos) << what;
        }
    }
}

TEST(SplitBlurEvolution, FrameMissingFromTheSpeedTableFails) {
    auto e = cat4test::MakeLoadedAs<SplitBlur>(kKey);
    SetClip(*e, 30, 30, 0, cat4test::ConstantKeyFrames(1.0, 10));  // speeds only for frames 0..9
    // Ten frames of speed 1 at 30 fps. The missing speeds of later frames do not disturb a frame
    // whose own sum is complete.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 10.0 / 30.0, 1e-12);
    // Frame 12 is inside the 30-frame clip but has no speed entry. The call must throw rather than
    // return a made-up value such as the last known sum.
    EXPECT_THROW(e->ComputeOneFrameDisplacement(12), ET::ETAssertError);
}

// ---- angle and passes -----------------------------------------------------------------------------

struct AngleCase {
    // The degrees are what the user sets; the radians are what the shader must receive.
    double degrees, radians;
};
class SplitBlurAngle : public ::testing::TestWithParam<AngleCase> {};

// The sign flip and the quarter turn happen while the parameter is written, so the draws must
// carry the converted value and not the degrees.
TEST_P(SplitBlurAngle, ReachesTheShaderReversedAndTurnedByAQuarter) {
    auto e = cat4test::MakeLoaded(kKey);
    SetClip(*e, 30, 30, 0, cat4test::ConstantKeyFrames(1.0, 30));
    cat4test::SetDouble(*e, "_Angle", GetParam().degrees);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    const auto draws = rec.DrawsOf("ETEffect_4_21_0_splitBlur");
    ASSERT_EQ(draws.size(), 2u);
    // Map and final pass are both checked: bands laid out along one angle and shifted along
    // another would not fit together.
    EXPECT_NEAR(draws[0].Float("_Angle"), GetParam().radians, 1e-6);
    EXPECT_NEAR(draws[1].Float("_Angle"), GetParam().radians, 1e-6);
}

// With value * (-pi) / 180 + pi / 2, 90 degrees gives -pi / 2 + pi / 2 = 0, -90 gives pi, and 45
// gives pi / 4.
INSTANTIATE_TEST_SUITE_P(Cases, SplitBlurAngle,
                         ::testing::Values(AngleCase{0, kPi / 2}, AngleCase{90, 0}, AngleCase{-90, kPi}, AngleCase{45, kPi / 4}));

TEST(SplitBlurPasses, MapInAOneChannelTemporaryBlurredByTheChildThenTheFinalPass) {
    // Runs with and without R8 support, as the temporary's format depends on it.
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "no R8");
        // Has to stand before the render, which is when the format shows. It is destroyed at the
        // end of each round, so the second round sets its own value afresh.
        ForceR8 force(r8);
        auto e = cat4test::MakeLoaded(kKey);
        SetClip(*e, 30, 30, 3, cat4test::ConstantKeyFrames(1.0, 30));
        cat4test::SetDouble(*e, "_BlurSize", 40);
        // The input is 24 x 20 and the target 30 x 26 on purpose: with equal sizes the test could
        // not tell which of the two the map takes its size from.
        cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::Flat(24, 20, {10, 20, 30, 255})));
        auto out = cat4test::MakeTarget(30, 26);
        orvik::gpu::DrawRecorder rec;
        cat4test::RenderInto(*e, out);
        const auto own = rec.DrawsOf("ETEffect_4_21_0_splitBlur");
        ASSERT_EQ(own.size(), 2u);
        const orvik::gpu::RecordedDraw map = own[0];
        const orvik::gpu::RecordedDraw last = own[1];
        EXPECT_EQ(map.pass, 1);
        // The map follows the input's size, not the output's.
        EXPECT_EQ(map.target.width, 24);
        EXPECT_EQ(map.target.height, 20);
        // Without R8 the map falls back to an ordinary four-channel 8-bit texture.
        EXPECT_EQ(map.target.format, r8 ? orvik::gpu::GraphicsFormat::R8_UNorm : orvik::gpu::GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(last.pass, 3);
        EXPECT_EQ(last.target.id, out.get());
        const auto child = rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur");
        ASSERT_FALSE(child.empty()) << "the child blurs the map";
        const orvik::gpu::RecordedDraw childLast = child.back();
        // The final pass must read what the child drew last, which is the blurred map.
        EXPECT_EQ(last.Texture("_InputTex1").id, childLast.target.id);
        // Rules out that the check above is met by the raw map, which would be the case if the
        // child drew back into the texture it was given.
        EXPECT_NE(childLast.target.id, map.target.id);
        // The child keeps the map's format, in the R8 case and in the fallback.
        EXPECT_EQ(last.Texture("_InputTex1").format, map.target.format);
    }
}

// ---- pixels ---------------------------------------------------------------------------------------

// CPU reference of the documented formula for angle 0 (band direction (0, 1)) on an image whose
// colour depends on the row only: the map is the band curve of v, 8-bit; the layer is sampled at
// v + (m - 0.5) * 2 * intensity after the tiling mode, bilinearly with clamped edges.
double Curve(int type, double s) {
    // Subtracting floor keeps the fraction in [0, 1) for negative s as well: -0.25 gives 0.75, so
    // bands continue evenly on both sides of the centre.
    const double f = s - std::floor(s);
    // Rises from 0 to 1 at f = 0.5 and falls back: f = 0.25 and f = 0.75 both give 0.5.
    if (type == 1) return 1.0 - std::abs(2.0 * f - 1.0);
    if (type == 2) return 0.5 + 0.5 * std::sin(2.0 * kPi * s);
    // Climbs towards 1 and drops to 0 at the next whole s.
    return f;
}

Image Reference(const Image& in, int type, int amount, double evolution, double smooth, double intensity, int tile) {
    Image out = in;
    for (int y = 0; y < in.h; ++y) {
        // Pixel centres, hence the added half.
        const double v = (y + 0.5) / in.h;
        // The bands are counted from the middle of the picture, so at v = 0.5 the curve is read at
        // the evolution alone, whatever the amount.
        double c = Curve(type, (v - 0.5) * amount + evolution);
        // Blends the curve towards its smoothstep by the smooth value. With c = 0.25 and smooth =
        // 1 the result is 0.0625 * 2.5 = 0.15625.
        c = c + (c * c * (3 - 2 * c) - c) * smooth;
        // Imitates the 8-bit map. One level is not negligible: at intensity 0.3 on 48 rows it
        // moves the sample by about 0.11 row.
        const double m = std::round(std::clamp(c, 0.0, 1.0) * 255.0) / 255.0;
        // A map value of 0.5 means no shift; 0 and 1 shift by the full intensity, up and down the
        // v axis.
        double v2 = v + (m - 0.5) * 2.0 * intensity;
        bool transparent = false;
        if (tile == 0) {
            // Mirroring repeats with period 2. fmod keeps the sign of its argument, so a negative
            // remainder is lifted by 2: v2 = -0.2 becomes 1.8 and then 0.2, while 1.2 becomes 0.8.
            double r = std::fmod(v2, 2.0);
            if (r < 0) r += 2.0;
            v2 = r >= 1.0 ? 2.0 - r : r;
        } else if (tile == 1) {
            // Plain repetition: -0.2 wraps to 0.8.
            v2 = v2 - std::floor(v2);
        } else if (v2 < 0.0 || v2 > 1.0) {
            // Without tiling a sample outside the layer yields zero in all four channels, not the
            // edge colour.
            transparent = true;
        }
        // Back from UV to row index, with the half pixel removed, then clamped so that the edge
        // rows repeat.
        const double t = std::clamp(v2 * in.h - 0.5, 0.0, double(in.h - 1));
        const int y0 = int(std::floor(t));
        // On the last row both indices coincide, which keeps the read inside the image.
        const int y1 = std::min(y0 + 1, in.h - 1);
        const double k = t - y0;
        for (int x = 0; x < in.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                // Both reads stay in column x, since for angle 0 the shift runs along v alone.
                const double a = in.px[(y0 * in.w + x) * 4 + ch], b = in.px[(y1 * in.w + x) * 4 + ch];
                out.px[(y * in.w + x) * 4 + ch] = transparent ? 0 : cat4test::Byte(int(std::lround(a + (b - a) * k)));
            }
    }
    return out;
}

struct PixelCase {
    const char* name;
    // The type is 0 linear, 1 triangle or 2 sine, as in the schema's list; the amount is the
    // number of bands over the height.
    int type, amount;
    double speed, phase, smooth, intensity;
    // 0 mirrors, 1 repeats, 2 leaves the outside transparent.
    int tile;
};
class SplitBlurPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SplitBlurPixels, MatchTheBandFormula) {
    const PixelCase& c = GetParam();
    // 8 x 48, rows 40 + 4 y in red, 200 - 3 y in green, alpha 255 - 2 y.
    const Image ramp = cat4test::MakeImage(8, 48, [](int, int y) { return std::array<int, 4>{40 + 4 * y, 200 - 3 * y, 90, 255 - 2 * y}; });
    auto e = cat4test::MakeLoaded(kKey);
    const std::int64_t frame = 5;
    SetClip(*e, 30, 30, frame, cat4test::ConstantKeyFrames(c.speed, 30));
    // "_Angle", "_BlurSize" and "_Strength" stay at their default 0, because the reference models
    // neither another direction nor a softened map.
    cat4test::SetInt(*e, "_Type", c.type);
    cat4test::SetInt(*e, "_Amount", c.amount);
    cat4test::SetDouble(*e, "_Phase", c.phase);
    cat4test::SetDouble(*e, "_Smooth", c.smooth);
    cat4test::SetDouble(*e, "_Intensity", c.intensity);
    cat4test::SetInt(*e, "_MotionTileMode", c.tile);
    const Image got = cat4test::RenderRoot(*e, ramp);
    // Frame 5 contributes 6 / 30 of the speed. The phase passes through float because the effect's
    // material holds floats; for "SineTile" the sum is 2 * 0.2 + 0.25 = 0.65.
    const double evolution = c.speed * (frame + 1) / 30.0 + float(c.phase);
    const Image want = Reference(ramp, c.type, c.amount, evolution, c.smooth, c.intensity, c.tile);
    EXPECT_LE(cat4test::MaxDifference(got, want), 3);
    // A lower bound next to the upper one: an effect that returned the layer unchanged must not
    // pass.
    EXPECT_GE(cat4test::MaxDifference(got, ramp), 8) << "the bands move the picture";
}

// The evolutions that result are 0.2, 0.65, 0.1 and 0.3, in the order of the cases.
INSTANTIATE_TEST_SUITE_P(Cases, SplitBlurPixels,
                         ::testing::Values(PixelCase{"TriangleMirror", 1, 2, 1.0, 0.0, 0.0, 0.1, 0},
                                           PixelCase{"SineTile", 2, 3, 2.0, 0.25, 0.0, 0.2, 1},
                                           PixelCase{"SineNone", 2, 1, 0.5, 0.0, 0.0, 0.3, 2},
                                           PixelCase{"TriangleSmoothNone", 1, 4, 1.0, 0.1, 1.0, 0.15, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shift is multiplied by the intensity, so at 0 the content of the map no longer matters,
// although bands and blur are switched on here.
TEST(SplitBlurPixels, ZeroIntensityLeavesTheFixturesUnchanged) {
    const Image checker = cat4test::MakeImage(64, 48, [](int x, int y) {
        return ((x / 8 + y / 8) % 2) ? std::array<int, 4>{230, 40, 60, 255} : std::array<int, 4>{20, 180, 250, 255};
    });
    // The disc adds fully transparent pixels, so a change of alpha or of hidden colour would show
    // too.
    const Image disc = cat4test::MakeImage(40, 40, [](int x, int y) {
        const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
        return d < 14 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    for (const Image& in : {checker, disc}) {
        auto e = cat4test::MakeLoaded(kKey);
        SetClip(*e, 30, 30, 7, cat4test::ConstantKeyFrames(1.0, 30));
        cat4test::SetDouble(*e, "_Intensity", 0);
        cat4test::SetDouble(*e, "_BlurSize", 50);
        cat4test::SetInt(*e, "_Amount", 5);
        // Exact equality is possible because an unshifted sample falls on a pixel centre, where
        // bilinear filtering returns the pixel itself.
        EXPECT_EQ(cat4test::MaxDifference(cat4test::RenderRoot(*e, in), in), 0);
        // The counter-check: the same picture with a real intensity must change clearly, which
        // shows that the fixture is able to reveal movement.
        auto moved = cat4test::MakeLoaded(kKey);
        SetClip(*moved, 30, 30, 7, cat4test::ConstantKeyFrames(1.0, 30));
        cat4test::SetDouble(*moved, "_Intensity", 0.3);
        cat4test::SetInt(*moved, "_Amount", 3);
        cat4test::SetInt(*moved, "_Type", 2);
        EXPECT_GE(cat4test::MaxDifference(cat4test::RenderRoot(*moved, in), in), 50);
    }
}

}  // namespace
}  // namespace split_blur_test
