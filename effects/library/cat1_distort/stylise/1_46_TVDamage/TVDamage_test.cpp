// TV ripple 1_46_0: schema, the phase (the speed integrated over the frames 0 to n, the current
// frame included, negated with the phase), its table kept between frames and rebuilt on a changed
// keyframe, the lookup failures, and the picture: copies where the look is off and outside the
// ripple bands, whose place follows the phase.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_46_TVDamage/ETEffect_1_46_0_TVDamage.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace tv_damage_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using TVDamage = ET::ETEffect_1_46_0_TVDamage;

const std::string kShader = "ETEffect_1_46_0_TVDamage";

TEST(TVDamage, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_46_0",
                          &TVDamage::GetEffectDescription,
                          "<1_46_0>[电视波纹]",
                          20231007,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                           DoubleSlider("_Intensity", "0.1", "强度", 0, 1),
                           DoubleSlider("_Amount", "2", "数量", 1, 10),
                           DoubleSlider("_Range", "0.1", "范围", 0, 1),
                           DoubleSlider("_Speed", "1", "速度", 0, 10),
                           DoubleSlider("_Phase", "0", "初始值", 0, 10),
                           {"_MotionTileMode", ETParamType::Int, "0", "拼贴", Style::List, 0, 0,
                            {{"无", "0"}, {"镜像", "1"}, {"平铺", "2"}}},
                           DoubleSlider("_Width", "1", "宽度", 0, 100),
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           DoubleSlider("_Height", "1", "随机宽度", 0.1, 5),
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"}}});
}

// The host hands the noise picture in; here a 16 x 16 picture of scattered values.
std::shared_ptr<TVDamage> Loaded() {
    auto e = MakeLoadedAs<TVDamage>("1_46_0");
    const Image noise = MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        const int v = (x * 97 + y * 57 + x * y * 31) % 256;
        return {v, (v * 7) % 256, (v * 13) % 256, 255};
    });
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(noise))));
    return e;
}

// A frame of a clip of totalFrames frames at fps in which "_Speed" has the keyframes `speeds`.
void SetClipFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t totalFrames, const KeyFrames& speeds) {
    SetFrameWithKeyFrames(e, fps, frame, "_Speed", speeds);
    ET::ETEffect_Ability_FPS_Struct ctx = e.FrameContext();
    ctx.TotalFrame = totalFrames;
    e.SetFPSParameter(ctx);
}

float EvolutionAt(ET::ETEffect& e, std::int64_t frame, std::int64_t totalFrames, const KeyFrames& speeds) {
    SetClipFrame(e, 30, frame, totalFrames, speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, SmoothGradient());
    const auto draws = rec.DrawsOf(kShader);
    EXPECT_EQ(draws.size(), 1u);
    if (draws.size() != 1u) return -1e9f;
    EXPECT_EQ(draws[0].pass, 0);
    return draws[0].Float("_Evolution");
}

// Constant speed s at 30 fps: d(n) = (n + 1) s / 30, "_Evolution" = -(d(n) + Phase).
TEST(TVDamage, EvolutionIsMinusTheRunningSumIncludingTheFrameAndThePhase) {
    struct Case {
        double speed, phase;
        std::int64_t frame;
    };
    const std::vector<Case> cases = {{1.0, 0.0, 0}, {1.0, 0.0, 29}, {2.5, 0.75, 0},
                                     {2.5, 0.75, 10}, {2.5, 0.75, 59}, {0.0, 3.0, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " phase " + std::to_string(c.phase) + " frame " +
                     std::to_string(c.frame));
        auto e = Loaded();
        SetDouble(*e, "_Phase", c.phase);
        const double want = -(double(c.frame + 1) * c.speed / 30.0 + c.phase);
        EXPECT_NEAR(EvolutionAt(*e, c.frame, 60, ConstantKeyFrames(c.speed, 60)), want, 1e-5);
    }
    // Frame 0 holds s / 30 and frame 29 holds s.
    auto e = Loaded();
    EvolutionAt(*e, 0, 30, ConstantKeyFrames(3.0, 30));
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(0), 0.1, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(29), 3.0, 1e-12);
    EXPECT_EQ(e->OffsetTable().Displacements().size(), 30u);
}

TEST(TVDamage, TheTableIsKeptUntilAKeyframeChangesThenRebuiltWhole) {
    auto e = Loaded();
    SetDouble(*e, "_Phase", 0.5);
    KeyFrames speeds = ConstantKeyFrames(2.0, 60);
    EXPECT_NEAR(EvolutionAt(*e, 20, 60, speeds), -(21 * 2.0 / 30 + 0.5), 1e-5);
    // An unchanged speed table is reused: no second build, the same value.
    EXPECT_EQ(e->OffsetTable().BuildCount(), 1u);
    EXPECT_NEAR(EvolutionAt(*e, 20, 60, speeds), -(21 * 2.0 / 30 + 0.5), 1e-5);
    EXPECT_NEAR(EvolutionAt(*e, 40, 60, speeds), -(41 * 2.0 / 30 + 0.5), 1e-5);
    EXPECT_EQ(e->OffsetTable().BuildCount(), 1u);
    // One keyframe changed (frame 10: 2 -> 5): the next render rebuilds every frame; frames from 10
    // on gain 3 / 30, earlier ones keep their sums.
    (*speeds)[10] = 5.0;
    EXPECT_NEAR(EvolutionAt(*e, 20, 60, speeds), -(21 * 2.0 / 30 + 3.0 / 30 + 0.5), 1e-5);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 10 * 2.0 / 30, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(59), 60 * 2.0 / 30 + 3.0 / 30, 1e-12);
    EXPECT_EQ(e->OffsetTable().BuildCount(), 2u);
    EXPECT_EQ(e->OffsetTable().Speeds(), *speeds);
    // The speeds come from the frame context every time.
    EXPECT_TRUE(e->cacheSpeed.empty());
}

TEST(TVDamage, AFrameOutsideTheClipOrWithoutASpeedFailsTheLookup) {
    auto e = Loaded();
    SetClipFrame(*e, 30, 30, 30, ConstantKeyFrames(1.0, 30));
    EXPECT_THROW(e->ComputeOneFrameDisplacement(30), std::out_of_range);
    // Speeds of frames 0 to 9 only, in a clip of 20 frames.
    SetClipFrame(*e, 30, 5, 20, ConstantKeyFrames(1.0, 10));
    EXPECT_THROW(e->ComputeOneFrameDisplacement(5), std::out_of_range);
    // The same on a render.
    auto rendered = Loaded();
    SetClipFrame(*rendered, 30, 5, 20, ConstantKeyFrames(1.0, 10));
    SetTexture(*rendered, "_InputTex", MakeTexture(SmoothGradient()));
    auto out = MakeTarget(16, 16);
    EXPECT_THROW(rendered->Render(nullptr, out).GetResult(), std::out_of_range);
    EXPECT_EQ(rendered->HeldTemporaryCount(), 0u);
}

TEST(TVDamage, NoStrengthOrNoOpacityCopiesThePicture) {
    for (const char* key : {"_Intensity", "_Opacity"})
        for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
            SCOPED_TRACE(key);
            auto e = Loaded();
            SetClipFrame(*e, 30, 7, 30, ConstantKeyFrames(1.0, 30));
            SetDouble(*e, key, 0);
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
        }
}

// The bands: with _Amount 2 and _Height 1 a row at v lies in cell coordinate t = 2 v - _Evolution;
// only rows whose fract(t) lies within 0.5 +- (_Range / 2 + 0.15) can move, every other row is a
// copy. At speed 0 the phase alone places the bands.
TEST(TVDamage, OnlyTheRowsOfTheBandsMoveAndTheBandsFollowThePhase) {
    const Image in = CheckerWithAlpha();
    for (double phase : {0.0, 0.25, 0.6}) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        auto e = Loaded();
        SetClipFrame(*e, 30, 3, 30, ConstantKeyFrames(0.0, 30));
        SetDouble(*e, "_Phase", phase);
        SetDouble(*e, "_Intensity", 0.5);
        SetDouble(*e, "_Range", 0.2);
        const Image got = RenderRoot(*e, in);
        int movedRows = 0;
        for (int y = 0; y < in.h; ++y) {
            const double t = 2.0 * (y + 0.5) / in.h + phase;
            const double f = t - std::floor(t);
            int rowDiff = 0;
            for (int x = 0; x < in.w; ++x)
                for (int c = 0; c < 4; ++c) rowDiff = std::max(rowDiff, std::abs(got.at(x, y, c) - in.at(x, y, c)));
            if (std::fabs(f - 0.5) > 0.25 + 1e-3) {
                EXPECT_LE(rowDiff, 1) << "row " << y << " lies outside the bands";
            } else if (std::fabs(f - 0.5) < 0.1) {
                movedRows += rowDiff > 10;
            }
        }
        EXPECT_GT(movedRows, 0);
    }
}

TEST(TVDamage, DefaultsChangeBothFixtures) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = Loaded();
        SetClipFrame(*e, 30, 4, 30, ConstantKeyFrames(1.0, 30));
        EXPECT_GT(MaxDifference(RenderRoot(*e, in), in), 10);
    }
}

}  // namespace
}  // namespace tv_damage_test
