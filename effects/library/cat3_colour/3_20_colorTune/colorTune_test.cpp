// Colour tune 3_20_0: schema, the defaults as the identity, and the tune of each channel choice
// (including 8, the luma) on two fixtures against the documented formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat3_colour/3_20_colorTune/ETEffect_3_20_0_colorTune.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace color_tune_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// Empty fixture that only carries the KeySpec; the checks are in ExpectKeySpec, and another key
// would need just another value in the instantiation.
class ColorTuneSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ColorTuneSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ColorTune, ColorTuneSchema,
    ::testing::Values(KeySpec{"3_20_0", &ET::ETEffect_3_20_0_colorTune::GetEffectDescription, "<3_20_0>[色彩调整/色轮]",
                              20220417,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Channel", ETParamType::Int, "1", "通道(1:红; 2:绿; 4:蓝; 7:RGB; 8:IDK)", Style::List, 0, 0,
                                {{"红色", "1"}, {"绿色", "2"}, {"蓝色", "4"}, {"RGB", "7"}, {"IDK", "8"}}},
                               {"_Shadow", ETParamType::Double, "0", "暗部", Style::Slider, -1, 1},
                               {"_Midtone", ETParamType::Double, "0", "中灰", Style::Slider, -0.99, 1},
                               {"_Highlight", ETParamType::Double, "1", "亮部", Style::Slider, 0.01, 15.99},
                               {"_Offset", ETParamType::Double, "25", "偏移量", Style::Slider, -175, 225}}}),
    KeySpecName);

// One set of slider values. The neutral set is {0, 0, 1, 25}, as the offset counts from 25.
struct Tune {
    double shadow, midtone, highlight, offset;
};

// gain, lift, offset around 25 in 1/200 steps, then the midtone power 1 / (1 + m).
double TuneValue(double x, const Tune& t) {
    double y = x * t.highlight;
    // The lift moves black to the shadow value and leaves 1 where it is. The gain before it is not
    // clamped, so a value above 1 is pulled down by a positive shadow: 1.5 with 0.3 gives 1.35.
    y = y + t.shadow * (1 - y);
    y = y + (t.offset - 25) / 200;
    // The clamp has to come before the power, since a negative base with a fractional exponent
    // gives NaN. A midtone of 1 is a square root and -0.99 is the power 100; -1 would divide by
    // zero.
    return std::pow(std::clamp(y, 0.0, 1.0), 1 / (1 + t.midtone));
}

Rgba TuneReference(const Rgba& p, int channel, const Tune& t) {
    Rgba r = p;
    // Bit 8 is tested first and returns, so it overrides the colour bits and 15 gives the same
    // result as 8.
    if (channel & 8) {
        // The tune runs on the luma, and its change d is added to the three channels. They are
        // clamped one by one, so their differences survive only where none reaches 0 or 1.
        const double y = Luma601(p[0], p[1], p[2]), d = TuneValue(y, t) - y;
        for (size_t k = 0; k < 3; ++k) r[k] = std::clamp(p[k] + d, 0.0, 1.0);
        return r;
    }
    // Bit k selects channel k: 3 tunes red and green, and 0 leaves the pixel as it was. Alpha
    // comes through in the copy r.
    for (size_t k = 0; k < 3; ++k)
        if (channel & (1 << k)) r[k] = TuneValue(p[k], t);
    return r;
}

// An 8x8 fixture beside the 16x16 gradient: dark to bright ramps, alpha varying.
Image RampFixture() {
    // Red and green run from 0 to 252, blue falls from 255 to 3 and alpha runs from 90 to 230, so
    // the channels differ in most pixels.
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 36, y * 36, 255 - (x + y) * 18, 90 + x * 20};
    });
}

TEST(ColorTune, ChannelsFollowTheFormula) {
    // The last tune puts the sliders at their ends. Gain, lift and offset reduce to 31.98 * x, and
    // the power 100 then acts almost as a threshold: level 7 ends at 0 and level 8 at 255.
    const Tune tunes[] = {{0, 0, 1, 25}, {0.3, 0, 1, 25}, {-0.4, 0.5, 1.5, 25}, {0.1, -0.5, 0.8, 105},
                          {0, 0.8, 2, -55}, {-1, -0.99, 15.99, 225}};
    // 3, 0 and 15 are not in the schema's list; they check that the value is read as bits and not
    // as a choice.
    for (const int channel : {1, 2, 4, 7, 8, 3, 0, 15}) {
        for (const Tune& t : tunes) {
            SCOPED_TRACE("channel " + std::to_string(channel) + " tune " + std::to_string(t.shadow) + "," +
                         std::to_string(t.midtone) + "," + std::to_string(t.highlight) + "," + std::to_string(t.offset));
            auto e = MakeLoaded("3_20_0");
            SetInt(*e, "_Channel", channel);
            SetDouble(*e, "_Shadow", t.shadow);
            SetDouble(*e, "_Midtone", t.midtone);
            SetDouble(*e, "_Highlight", t.highlight);
            SetDouble(*e, "_Offset", t.offset);
            for (const Image& in : {GradientFixture(), RampFixture()})
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) {
                              return TuneReference(p, channel, t);
                          })),
                          1);
        }
    }
}

// The schema's defaults leave the picture unchanged, whatever the channel.
TEST(ColorTune, DefaultsAreTheIdentity) {
    for (const int channel : {1, 7, 8}) {
        SCOPED_TRACE(channel);
        auto e = MakeLoaded("3_20_0");
        // Only the channel is set, so the four tune values come from the schema. With them the
        // formula is x * 1 + 0 + 0 raised to the power 1.
        SetInt(*e, "_Channel", channel);
        for (const Image& in : {GradientFixture(), RampFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// Hand-computed pixels: red alone lifted by 0.5 (0.2 -> 0.6), the others kept; the luma shifted
// by an offset of +50 (+0.25) moves all three channels alike.
TEST(ColorTune, HandComputedPixels) {
    struct Case {
        int channel;
        Tune tune;
        std::array<int, 4> in, out;
    };
    // In the second case a gain of 2 turns 51, 102 and 153 into 102, 204 and 306; the last is
    // clamped to 255, and alpha stays 128.
    const Case cases[] = {
        {1, {0.5, 0, 1, 25}, {51, 51, 51, 255}, {153, 51, 51, 255}},
        {7, {0, 0, 2, 25}, {51, 102, 153, 128}, {102, 204, 255, 128}},
        {8, {0, 0, 1, 75}, {51, 51, 51, 255}, {115, 115, 115, 255}},
        {4, {0, 1, 1, 25}, {0, 0, 64, 255}, {0, 0, 128, 255}},  // sqrt(0.251) = 0.501
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        auto e = MakeLoaded("3_20_0");
        SetInt(*e, "_Channel", c.channel);
        SetDouble(*e, "_Shadow", c.tune.shadow);
        SetDouble(*e, "_Midtone", c.tune.midtone);
        SetDouble(*e, "_Highlight", c.tune.highlight);
        SetDouble(*e, "_Offset", c.tune.offset);
        EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, c.in)), Flat(4, 4, c.out)), 1);
    }
}

}  // namespace
}  // namespace color_tune_test
