// Channel viewer 3_4000_0: schema, "Org" as an exact copy and every channel of the list against a
// CPU reference.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/library/cat3_colour/3_4000_viewChannel/ETEffect_3_4000_0_viewChannel.h"
#include "effects/library/cat3_colour/testing/Cat3SamplingTestSupport.h"

namespace view_channel_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

class ViewChannelSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ViewChannelSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The channel numbers are repeated here as literals, so renumbering an entry in GetParameters
// fails this test even if the picture for that number is still right.
INSTANTIATE_TEST_SUITE_P(
    ViewChannel, ViewChannelSchema,
    ::testing::Values(KeySpec{"3_4000_0", &ET::ETEffect_3_4000_0_viewChannel::GetEffectDescription, "<3_4000_0>[查看通道]",
                              20240117,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Channel", ETParamType::Int, "-1", "通道", Style::List, 0, 0,
                                {{"Org", "-1"},
                                 {"R", "0"},
                                 {"G", "1"},
                                 {"B", "2"},
                                 {"A", "3"},
                                 {"HSV-H", "4"},
                                 {"HSV-S", "5"},
                                 {"HSV-V", "6"},
                                 {"HSL-H", "7"},
                                 {"HSL-S", "8"},
                                 {"HSL-L", "9"},
                                 {"Gray", "10"}}}}}),
    KeySpecName);

// Built on the first call and then shared by the tests. The flat image has four different channel
// values and an alpha below 255, so a mixed-up channel or an alpha passed through shows up.
const std::vector<Image>& Fixtures() {
    static const std::vector<Image> f = {ColourCheckerboard(), GradientFixture(), Flat(8, 8, {255, 0, 128, 64})};
    return f;
}

// The first loop relies on the parameter's default, the second sets -1 explicitly; both must
// return every pixel unchanged, alpha included.
TEST(ViewChannel, OrgCopiesTheInputExactly) {
    auto e = MakeLoaded("3_4000_0");  // the default is "Org"
    for (const Image& in : Fixtures()) EXPECT_EQ(RenderRoot(*e, in), in);
    SetInt(*e, "_Channel", -1);
    for (const Image& in : Fixtures()) EXPECT_EQ(RenderRoot(*e, in), in);
}

// One row of the reference table: the number written to "_Channel", a label for the failure trace,
// and the function that computes the expected grey from a normalised pixel.
struct ChannelCase {
    int channel;
    const char* name;
    std::function<double(const Rgba&)> value;  // the grey shown, 0..1
};

TEST(ViewChannel, EachChannelShowsItsValueAsOpaqueGrey) {
    const std::vector<ChannelCase> cases = {
        {0, "R", [](const Rgba& p) { return p[0]; }},
        {1, "G", [](const Rgba& p) { return p[1]; }},
        {2, "B", [](const Rgba& p) { return p[2]; }},
        {3, "A", [](const Rgba& p) { return p[3]; }},
        {4, "HSV-H", [](const Rgba& p) { return RgbToHsv(p[0], p[1], p[2])[0]; }},
        {5, "HSV-S", [](const Rgba& p) { return RgbToHsv(p[0], p[1], p[2])[1]; }},
        {6, "HSV-V", [](const Rgba& p) { return RgbToHsv(p[0], p[1], p[2])[2]; }},
        {7, "HSL-H", [](const Rgba& p) { return RgbToHsl(p[0], p[1], p[2])[0]; }},
        {8, "HSL-S", [](const Rgba& p) { return RgbToHsl(p[0], p[1], p[2])[1]; }},
        {9, "HSL-L", [](const Rgba& p) { return RgbToHsl(p[0], p[1], p[2])[2]; }},
        {10, "Gray", [](const Rgba& p) { return Luma601(p[0], p[1], p[2]); }},
    };
    for (const ChannelCase& cc : cases) {
        SCOPED_TRACE(cc.name);
        // Each channel gets a new effect, which then renders all the fixtures in turn.
        auto e = MakeLoaded("3_4000_0");
        SetInt(*e, "_Channel", cc.channel);
        for (const Image& in : Fixtures()) {
            const Image want = MapPixels(in, [&](const Rgba& p) {
                const double v = cc.value(p);
                // The value fills all three colour channels and alpha becomes 1 whatever the input
                // had. For the flat pixel (255, 0, 128, 64), channel 3 gives grey 64 with alpha
                // 255.
                return Rgba{v, v, v, 1.0};
            });
            // One 8-bit step is allowed because some values fall between two steps: the HSL
            // lightness of (255, 0, 128) is 0.5, or 127.5, which may be stored as 127 or 128.
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

}  // namespace
}  // namespace view_channel_test
