// Glitch offset (6_15_0): schema, one pass of its own at the keyframed evolution (no speed of its
// own: the same glitch on every frame while "_Progress" stays), and the offset on the fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/glitch/6_15_glitchOffset/ETEffect_6_15_0.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace glitch_offset_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;

constexpr const char* kKey = "6_15_0";

TEST(GlitchOffsetSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec(
        {kKey, &ET::ETEffect_6_15_0_GlitchOffsetMX故障偏移::GetEffectDescription, "<6_15_0>[MX][故障偏移]", 20240718,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Type", ETParamType::Int, "0", "type", Style::Slider, 0, 2},
          {"_LowThreshold", ETParamType::Double, "0.005", "lowThreshold"},
          {"_HighThreshold", ETParamType::Double, "1", "highThreshold"},
          {"_Feather", ETParamType::Double, "0", "feather"},
          {"_Progress", ETParamType::Double, "0.65", "evolution", Style::Slider, 0, 100},
          {"_GlitchAmplitude", ETParamType::Double, "2", "amplitude", Style::Slider, -100, 100},
          {"_Seed", ETParamType::Double, "0", "seed", Style::Slider, -100, 100},
          {"_GlitchNarrowness", ETParamType::Double, "4", "seed", Style::Slider, -100, 100},
          {"_GlitchBlockiness", ETParamType::Double, "0.5", "blockiness", Style::Slider, 0, 1},
          {"_GlitchMinimizer", ETParamType::Double, "8", "minimizer", Style::Slider, 0, 20},
          {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
          {"_ColorRed", ETParamType::Int, "0", "rcolor", Style::Slider, 0, 1},
          {"_ColorGreen", ETParamType::Int, "0", "gcolor", Style::Slider, 0, 1},
          {"_ColorBlue", ETParamType::Int, "0", "bcolor", Style::Slider, 0, 1}}});
}

// Opaque, every pixel brighter than the default low threshold, no channel linear.
Image Pattern64() {
    // The channels span 20 to 250, 20 to 240 and 20 to 238. Even the darkest possible pixel is
    // near 0.08 on a scale of 0 to 1, far over the low threshold of 0.005, so the brightness
    // window does not hide bands from the tests.
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {20 + (x * 7 + y * 3) % 231, 20 + (x * x + 5 * y) % 221, 20 + (y * y * 3 + x) % 219, 255};
    });
}

// The defaults repeat those of GetParameters, so Look{} stands for the default look. A default
// changed there has to be changed here too.
struct Look {
    int type = 0;
    double low = 0.005, high = 1, feather = 0, progress = 0.65, amplitude = 2, seed = 0, narrowness = 4,
           blockiness = 0.5, minimizer = 8, alpha = 1;
    int red = 0, green = 0, blue = 0;
};

std::shared_ptr<ET::ETEffect> Make(const Look& l, std::int64_t frame = 3) {
    auto e = efftest::MakeLoaded(kKey);
    // The schema has no "_Speed", yet keyframes for it are supplied on purpose: if the effect
    // picked them up, its phase would drift with the frame and the tests below would notice.
    efftest::SetFrameWithKeyFrames(*e, 30, frame, "_Speed", efftest::ConstantKeyFrames(1, frame + 5));
    efftest::SetInt(*e, "_Type", l.type);
    efftest::SetDouble(*e, "_LowThreshold", l.low);
    efftest::SetDouble(*e, "_HighThreshold", l.high);
    efftest::SetDouble(*e, "_Feather", l.feather);
    efftest::SetDouble(*e, "_Progress", l.progress);
    efftest::SetDouble(*e, "_GlitchAmplitude", l.amplitude);
    efftest::SetDouble(*e, "_Seed", l.seed);
    efftest::SetDouble(*e, "_GlitchNarrowness", l.narrowness);
    efftest::SetDouble(*e, "_GlitchBlockiness", l.blockiness);
    efftest::SetDouble(*e, "_GlitchMinimizer", l.minimizer);
    efftest::SetDouble(*e, "_Alpha", l.alpha);
    efftest::SetInt(*e, "_ColorRed", l.red);
    efftest::SetInt(*e, "_ColorGreen", l.green);
    efftest::SetInt(*e, "_ColorBlue", l.blue);
    return e;
}

Image Render(const Image& in, const Look& l, std::int64_t frame = 3) {
    auto e = Make(l, frame);
    return efftest::RenderRoot(*e, in);
}

TEST(GlitchOffsetPass, OnePassWithTheEvolutionAsGiven) {
    auto e = Make(Look{});
    efftest::SetTexture(*e, "_InputTex", efftest::MakeTexture(Pattern64()));
    auto out = efftest::MakeTarget(64, 64);
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_6_15_0_GlitchOffsetMX故障偏移");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    // Integrating the supplied speed would add 3 frames / 30 fps = 0.1 and give 0.75, so 0.65
    // shows that nothing was added.
    EXPECT_NEAR(rec[0].Float("_Progress"), 0.65f, 1e-7);
}

TEST(GlitchOffsetLook, TheDefaultGlitchIsTheSameOnEveryFrame) {
    const Image in = Pattern64();
    const Image first = Render(in, Look{}, 0);
    EXPECT_GE(efftest::MaxDifference(first, in), 10) << "the default look moves bands";
    // Exact equality is required, because the frame number must not reach the noise at all.
    for (std::int64_t frame : {1, 17, 90}) EXPECT_EQ(Render(in, Look{}, frame), first) << "frame " << frame;
    Look keyed;
    keyed.progress = 4.2;  // as a keyframed evolution would give at a later frame
    // The frames differ as well, 17 against 0, but the loop above has shown that the frame alone
    // changes nothing, so the difference comes from the evolution.
    EXPECT_GE(efftest::MaxDifference(Render(in, keyed, 17), first), 10);
}

TEST(GlitchOffsetLook, GlitchesBothFixturesAndFollowsTheEvolution) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Look a;
        a.amplitude = 6;
        a.minimizer = 1;
        a.type = 2;
        const Image first = Render(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 10);
        // A fully transparent result would satisfy the difference check too, so it is excluded
        // here.
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        EXPECT_EQ(Render(in, a), first);
        Look b = a;
        // Only the evolution differs from the first render.
        b.progress = 2.9;
        EXPECT_GE(efftest::MaxDifference(Render(in, b), first), 10);
    }
}

// Cases that leave every pixel where it is: no amplitude, the glitch mixed in at alpha 0, or a
// brightness window above every pixel.
struct StillCase {
    // Each case turns off one thing and leaves the others active, so a failure points at a single
    // parameter.
    const char* name;
    double amplitude, alpha, low;
};
class GlitchOffsetStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(GlitchOffsetStill, LeavesTheInput) {
    const StillCase& c = GetParam();
    Look l;
    l.amplitude = c.amplitude;
    l.alpha = c.alpha;
    l.low = c.low;
    l.minimizer = 0;
    // All three channel shifts are switched on, so the still cases must hold back the colour split
    // as well as the band offset.
    l.red = l.green = l.blue = 1;
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) EXPECT_EQ(Render(in, l), in);
}

// The last two cases use an amplitude of 20, ten times the default, so that only the alpha or the
// window can keep the picture still. Brightness ends at 1, which puts a low threshold of 1.5 out
// of reach.
INSTANTIATE_TEST_SUITE_P(Cases, GlitchOffsetStill,
                         ::testing::Values(StillCase{"NoAmplitude", 0, 1, 0.005}, StillCase{"AlphaZero", 20, 0, 0.005},
                                           StillCase{"WindowAboveEveryPixel", 20, 1, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture constant along x: horizontal offsets (type 0) move nothing away from the left and
// right edges; vertical ones (type 1) move the stripes.
TEST(GlitchOffsetLook, TheTypeSetsTheDirection) {
    const Image stripes = efftest::MakeImage(64, 64, [](int, int y) -> std::array<int, 4> {
        // Neighbouring rows differ by 37 or, where the modulo wraps, by 183, so a shift of a
        // single row already exceeds the 30 asked for below. The values stay between 30 and 249,
        // inside the default brightness window.
        const int v = 30 + (y * 37) % 220;
        return {v, v, v, 255};
    });
    Look l;
    l.amplitude = 1;  // at most 10 % of the layer: 6.4 pixels
    l.minimizer = 0;
    auto middleChange = [&](const Image& out) {
        int d = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 8; x < 56; ++x) d = std::max(d, std::abs(int(out.at(x, y, 1)) - int(stripes.at(x, y, 1))));
        return d;
    };
    EXPECT_EQ(middleChange(Render(stripes, l)), 0);
    // Same amplitude and picture as before; only the direction changes.
    l.type = 1;
    EXPECT_GE(middleChange(Render(stripes, l)), 30);
}

TEST(GlitchOffsetLook, ChannelSwitchesSplitTheirChannelOnly) {
    const Image in = Pattern64();
    Look l;
    l.amplitude = 4;
    l.minimizer = 0;
    // The reference already contains the band offset, so comparing against it and not against the
    // input isolates what the red switch adds.
    const Image plain = Render(in, l);
    l.red = 1;
    const Image red = Render(in, l);
    int dr = 0, dg = 0, db = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Keeps the largest difference per channel over the whole picture, so one stray green
            // or blue pixel is enough to fail the test.
            dr = std::max(dr, std::abs(int(red.at(x, y, 0)) - int(plain.at(x, y, 0))));
            dg = std::max(dg, std::abs(int(red.at(x, y, 1)) - int(plain.at(x, y, 1))));
            db = std::max(db, std::abs(int(red.at(x, y, 2)) - int(plain.at(x, y, 2))));
        }
    EXPECT_GE(dr, 10);
    EXPECT_EQ(dg, 0);
    EXPECT_EQ(db, 0);
}

}  // namespace
}  // namespace glitch_offset_test
