// TV damage and scan lines (6_20_0): schema, "_Wave" as "_CamProgress" plus the speed summed over
// the frames before the current one, the scan lines against a CPU reference, the damage on the
// fixtures, and the two-pass form DoBlit_TV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/glitch/6_20_tvDamage/ETEffect_6_20_0.h"
#include "effects/library/cat6_generate/testing/GlitchGeneratorTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "support/EffectFamilyTestSupport.h"

namespace tv_damage_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;
using TvDamage = ET::ETEffect_6_20_0_MX电视损坏和扫描线;

constexpr const char* kKey = "6_20_0";
// The shader name expected in the recorded draws; passes 0 and 1 share it and differ only in their
// pass number.
constexpr const char* kShader = "ETEffect_6_20_0_MX电视损坏和扫描线";

TEST(TvDamageSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec({kKey, &TvDamage::GetEffectDescription, "<6_20_0>[MX][电视损坏和扫描线]", 20240807,
                            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                             {"_ScalinesOptb", ETParamType::Int, "800", "数量", Style::Slider, 500, 1500},
                             {"_ScalinesOpta", ETParamType::Double, "0.35", "不透明度", Style::Slider, 0, 2},
                             {"_WidthLine", ETParamType::Double, "0", "宽度-白线", Style::Slider, -3, 3},
                             {"_BottomStaticOpt", ETParamType::Double, "0", "杂色-底部错误", Style::Slider, 0, 1},
                             {"_HorzFuzzOpt", ETParamType::Double, "0", "强度-大小", Style::Slider, 0, 3},
                             {"_IntensityHorizontal", ETParamType::Double, "0", "宽度", Style::Slider, 0, 3},
                             {"_ScalinesOpt", ETParamType::Double, "1", "扫描线-隐藏-1", Style::Slider, 0, 1},
                             {"_RGBOffsetOpt", ETParamType::Double, "0", "RGB偏移-隐藏-0", Style::Slider, 0, 1},
                             {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 2},
                             {"_Ggg", ETParamType::Double, "0.1", "波", Style::Slider, 0.1, 2},
                             {"_Hardoff", ETParamType::Double, "1", "硬偏移", Style::Slider, 0.1, 1},
                             {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 1},
                             {"_CamProgress", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1}}});
}

// One row of the phase test; `name` ends up in the gtest case name and so has to be unique.
struct WaveCase {
    const char* name;
    int fps;
    std::int64_t frame;
    double speed, initial;
    float wave;  // speed x frame / fps + initial
};
class TvDamageWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(TvDamageWave, IsTheInitialValuePlusTheSummedSpeed) {
    const WaveCase& c = GetParam();
    auto e = efftest::MakeLoaded(kKey);
    // Key frames are laid out to three past the frame under test, so that the speed stays constant
    // over all the frames summed.
    efftest::SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", efftest::ConstantKeyFrames(c.speed, c.frame + 3));
    efftest::SetDouble(*e, "_CamProgress", c.initial);
    cat6glitch::ExpectOneDrawWritingThePhase(*e, kShader, "_Wave", c.wave);
}

// Frame 0 yields the initial value alone. The others give 1 x 45 / 30 + 0 = 1.5 and 0.5 x 12 / 24
// + 0.75 = 1.0, at two different frame rates.
INSTANTIATE_TEST_SUITE_P(Cases, TvDamageWave,
                         ::testing::Values(WaveCase{"Frame0IsTheInitialValue", 30, 0, 1, 0.3, 0.3f},
                                           WaveCase{"Frame45Speed1", 30, 45, 1, 0, 1.5f},
                                           WaveCase{"HalfSpeedAt24Fps", 24, 12, 0.5, 0.75, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Defaults match the schema. Two fields are easily confused: `wave` is the strength "_Ggg", while
// `initial` goes to "_CamProgress" and so sets the phase "_Wave".
struct Look {
    int lines = 800;
    double opacity = 0.35, white = 0, bottom = 0, fuzz = 0, width = 0, showLines = 1, rgb = 0, seed = 0, wave = 0.1,
           hard = 1, initial = 0;
};

// Makes a new effect at frame 0, where the speed of 1 adds nothing and "_Wave" equals `l.initial`.
// The setters also take values outside the slider ranges, such as the `wave` of 0 used below.
std::shared_ptr<ET::ETEffect> Make(const Look& l) {
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetFrameWithKeyFrames(*e, 30, 0, "_Speed", efftest::ConstantKeyFrames(1, 3));
    efftest::SetInt(*e, "_ScalinesOptb", l.lines);
    efftest::SetDouble(*e, "_ScalinesOpta", l.opacity);
    efftest::SetDouble(*e, "_WidthLine", l.white);
    efftest::SetDouble(*e, "_BottomStaticOpt", l.bottom);
    efftest::SetDouble(*e, "_HorzFuzzOpt", l.fuzz);
    efftest::SetDouble(*e, "_IntensityHorizontal", l.width);
    efftest::SetDouble(*e, "_ScalinesOpt", l.showLines);
    efftest::SetDouble(*e, "_RGBOffsetOpt", l.rgb);
    efftest::SetDouble(*e, "_Seed", l.seed);
    efftest::SetDouble(*e, "_Ggg", l.wave);
    efftest::SetDouble(*e, "_Hardoff", l.hard);
    efftest::SetDouble(*e, "_CamProgress", l.initial);
    return e;
}

Image Render(const Image& in, const Look& l) {
    auto e = Make(l);
    return efftest::RenderRoot(*e, in);
}

// Scan lines alone (no wave, fuzz, offset, line or static) on a flat picture: row y (texture
// v = (y + 0.5) / h) is the colour times 1 - show x opacity / 2 x (1 - s), with
// s = 0.5 + 0.5 sin(2 pi (v x count / 2 + 2 wave)).
TEST(TvDamageLook, ScanLinesDarkenRowsAsTheirSine) {
    const Image flat = efftest::Flat(8, 64, {200, 150, 100, 255});
    struct Case {
        int count;
        double opacity, show, wave;
    };
    // The cases span the range of the line count and vary opacity, visibility and phase together.
    // The darkest possible row has the factor 0.825, 0.2 and 0.5 respectively.
    for (const Case& c : {Case{500, 0.35, 1, 0.1}, Case{800, 1.6, 1, 0.37}, Case{1500, 2, 0.5, 0.8}}) {
        Look l;
        l.lines = c.count;
        l.opacity = c.opacity;
        l.showLines = c.show;
        // Switches off the distortion "_Ggg"; the case's own `wave` is the phase and goes into
        // `initial`.
        l.wave = 0;
        l.initial = c.wave;
        const Image out = Render(flat, l);
        for (int y = 0; y < 64; ++y) {
            // Samples at the centre of the row. For row 0 with count 500 and phase 0.1, v is
            // 0.0078, s about 0.91 and k about 0.984, so 200 becomes about 197.
            const double v = (y + 0.5) / 64.0;
            const double s = 0.5 + 0.5 * std::sin(2 * M_PI * (v * c.count * 0.5 + 2 * c.wave));
            const double k = 1 - c.show * c.opacity * 0.5 * (1 - s);
            // The picture is flat and the lines run along x, so a single column stands for the
            // row. The tolerance of 1.5 leaves room for rounding to whole levels.
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(out.at(3, y, ch), flat.at(3, y, ch) * k, 1.5) << "count " << c.count << " row " << y;
            // The lines darken the colour only; alpha must stay opaque.
            ASSERT_EQ(out.at(3, y, 3), 255);
        }
    }
}

TEST(TvDamageLook, HiddenScanLinesAndNoDamageLeaveTheInput) {
    Look l;
    l.showLines = 0;
    // Has to be cleared as well, because its default of 0.1 is not neutral; the other damage
    // settings already default to 0.
    l.wave = 0;
    for (const Image& in : {efftest::GradientFixture(), efftest::BrightPixelFixture()}) EXPECT_EQ(Render(in, l), in);
}

// Static alone: the rows above the last tenth keep the picture, the last rows turn to static.
TEST(TvDamageLook, StaticCoversOnlyTheBottomRows) {
    // With 60 rows the last tenth is rows 54 to 59, which is why the exact check below ends at row
    // 53.
    const Image flat = efftest::Flat(32, 60, {90, 120, 150, 255});
    Look l;
    l.showLines = 0;
    l.wave = 0;
    l.bottom = 1;
    const Image out = Render(flat, l);
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(out.at(x, y, 1), 120) << x << "," << y;
    // Only the very last row is judged: at least 17 of its 32 pixels must be more than 20 levels
    // away from the flat green of 120.
    int changed = 0;
    for (int x = 0; x < 32; ++x) changed += std::abs(int(out.at(x, 59, 1)) - 120) > 20;
    EXPECT_GT(changed, 16) << "the last row is mostly static";
}

TEST(TvDamageLook, DamagesBothFixturesAndMovesWithTheWave) {
    for (const Image& in : {efftest::GradientFixture(), efftest::BrightPixelFixture()}) {
        // Turns on fuzz, channel split, hard jumps and static together; the scan lines and the
        // distortion keep their defaults.
        Look a;
        a.fuzz = 2;
        a.width = 1;
        a.rgb = 0.5;
        a.hard = 0.4;
        a.bottom = 1;
        a.initial = 0.2;
        const Image first = Render(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 30);
        // A blank picture would pass the difference check above, so it is ruled out separately.
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        // Repeating the render must give identical pixels, so that the change below can be put
        // down to the phase.
        EXPECT_EQ(Render(in, a), first);
        Look b = a;
        // Moves "_Wave" from 0.2 to 0.65 and leaves the rest of the look alone.
        b.initial = 0.65;
        EXPECT_GE(efftest::MaxDifference(Render(in, b), first), 30);
    }
}

// ---- the two-pass form ---------------------------------------------------------------------------

Image Pattern64() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

// Keeps the original input beside the effect, because DoBlit_TV replaces the effect's "_InputTex"
// with its temporary.
struct TwoPass {
    std::shared_ptr<TvDamage> effect;
    std::shared_ptr<orvik::gpu::Texture2D> input;
};

// Asks for the concrete class, since DoBlit_TV is not an override and is called on that type
// directly.
TwoPass MakeTwoPass(double smear) {
    auto e = efftest::MakeLoadedAs<TvDamage>(kKey);
    // Set up for frame 8, which the tests also pass to the draw calls; with speed 0.5 and initial
    // value 0.25 the phase is 0.65.
    efftest::SetFrameWithKeyFrames(*e, 10, 8, "_Speed", efftest::ConstantKeyFrames(0.5, 20));
    const auto id = [](const char* k) { return orvik::gpu::Shader::PropertyToID(k); };
    e->SetupDoubleValue("_CamProgress", id("_CamProgress"), 0.25);
    e->SetupDoubleValue("_IntensityHorizontal", id("_IntensityHorizontal"), smear);
    auto input = efftest::MakeTexture(Pattern64());
    e->SetupUrlInputValue("_InputTex", id("_InputTex"), input, "");
    return {e, input};
}

TEST(TvDamageTwoPass, PreparesIntoATemporaryThenDrawsPassZeroFromIt) {
    TwoPass tp = MakeTwoPass(0);
    // The height of 48 differs from the input's 64, so the size checks below can tell an
    // output-sized temporary from an input-sized one.
    auto out = efftest::MakeTarget(64, 48);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(tp.effect->DoBlit_TV(8, 8, out, 0), ET::ETRenderStatus::Rendered);
    // The temporary must be released by the time the call returns.
    EXPECT_EQ(tp.effect->HeldTemporaryCount(), 0u);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 1);
    EXPECT_NE(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].target.width, 64);
    EXPECT_EQ(rec[0].target.height, 48);
    // Pass 1 reads the original input, and pass 0 below reads what pass 1 has drawn; the pair of
    // checks fixes this chain.
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tp.input.get());
    EXPECT_EQ(rec[1].shader, kShader);
    EXPECT_EQ(rec[1].pass, 0);
    EXPECT_EQ(rec[1].target.id, out.get());
    EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
    EXPECT_NEAR(rec[1].Float("_Wave"), 0.65f, 1e-5);  // 0.25 + 8 x 0.5 / 10
}

// Without smear the prepared layer is the layer, so both forms draw the same picture; a smear
// makes them differ.
TEST(TvDamageTwoPass, MatchesTheOnePassFormWithoutSmear) {
    for (double smear : {0.0, 2.0}) {
        TwoPass tp = MakeTwoPass(smear);
        auto two = efftest::MakeTarget(64, 64);
        tp.effect->DoBlit_TV(8, 8, two, 0);
        // Puts the original input back; without it the one-pass form would draw from the binding
        // left by the two-pass call, and the comparison would be void.
        tp.effect->SetupUrlInputValue("_InputTex", orvik::gpu::Shader::PropertyToID("_InputTex"), tp.input, "");
        auto one = efftest::MakeTarget(64, 64);
        EXPECT_EQ(tp.effect->DoBlit(8, 8, one, 0), ET::ETRenderStatus::Rendered);
        // One level of difference is allowed without smear, because the two-pass form stores the
        // picture once more in between. With a smear of 2 the prepared layer itself differs, so at
        // least 10 levels are expected.
        const int d = efftest::MaxDifference(efftest::ReadBack(*two), efftest::ReadBack(*one));
        if (smear == 0)
            EXPECT_LE(d, 1);
        else
            EXPECT_GE(d, 10);
    }
}

}  // namespace
}  // namespace tv_damage_test
