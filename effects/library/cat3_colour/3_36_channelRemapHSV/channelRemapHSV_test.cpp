// Channel remap HSV 3_36_0: schema, the defaults copying the input exactly (alpha included), and
// remaps of hue, saturation, value and alpha with the constants "0" and "1" against a CPU reference.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_36_channelRemapHSV/ETEffect_3_36_0_channelRemapHSV.h"
#include "effects/library/cat3_colour/testing/ChannelRemapTestSupport.h"

namespace channel_remap_hsv_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

const std::vector<std::pair<std::string, std::string>> kHsvItems = {{"H", "2"}, {"S", "3"}, {"V", "4"},
                                                                    {"A", "5"}, {"0", "0"}, {"1", "1"}};

TEST(ChannelRemapHSV, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_36_0", &ET::ETEffect_3_36_0_channelRemapHSV::GetEffectDescription, "<3_36_0>[通道重映射][HSV]", 20220803,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Channel_H", ETParamType::Int, "2", "H通道", Style::List, 0, 0, kHsvItems},
                    {"_Channel_S", ETParamType::Int, "3", "S通道", Style::List, 0, 0, kHsvItems},
                    {"_Channel_V", ETParamType::Int, "4", "V通道", Style::List, 0, 0, kHsvItems},
                    {"_Channel_A", ETParamType::Int, "5", "A通道", Style::List, 0, 0, kHsvItems}}});
}

TEST(ChannelRemapHSV, DefaultsCopyTheInputExactly) {
    ExpectRemapDefaultsCopyExactly("3_36_0");
}

struct Remap {
    int h, s, v, a;
};

// The selection n of one component over (h, s, v, a): 0 and 1 constants, 2..5 the sources, anything
// else the component's own source; then back to RGB.
Rgba RemapReference(const Rgba& p, const Remap& m) {
    const auto hsv = RgbToHsv(p[0], p[1], p[2]);
    const Rgba src{hsv[0], hsv[1], hsv[2], p[3]};
    auto pick = [&](int n, size_t own) {
        if (n == 0) return 0.0;
        if (n == 1) return 1.0;
        if (n >= 2 && n <= 5) return src[static_cast<size_t>(n - 2)];
        return src[own];
    };
    const auto rgb = HsvToRgb(pick(m.h, 0), pick(m.s, 1), pick(m.v, 2));
    return {rgb[0], rgb[1], rgb[2], pick(m.a, 3)};
}

TEST(ChannelRemapHSV, RemapsMatchTheReference) {
    const Remap remaps[] = {
        {2, 1, 4, 5},   // full saturation
        {2, 3, 1, 5},   // full value
        {2, 0, 4, 1},   // grey of the value, opaque
        {4, 3, 2, 0},   // hue from the value, value from the hue, transparent
        {0, 5, 3, 4},   // red hue, saturation from alpha, value from saturation, alpha from value
        {1, 3, 4, 5},   // hue 1 turn: red
        {7, 3, -2, 5},  // off the list: the component's own source
    };
    for (const Remap& m : remaps) {
        SCOPED_TRACE(testing::Message() << m.h << " " << m.s << " " << m.v << " " << m.a);
        auto e = MakeLoaded("3_36_0");
        SetInt(*e, "_Channel_H", m.h);
        SetInt(*e, "_Channel_S", m.s);
        SetInt(*e, "_Channel_V", m.v);
        SetInt(*e, "_Channel_A", m.a);
        for (const Image& in : RemapFixtures())
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return RemapReference(p, m); })), 2);
    }
}

// Hand-computed: (255, 0, 0, 255) is hue 0, saturation 1, value 1. Hue from the value (1 turn) is
// red again; saturation 0 gives white; value from "0" black.
TEST(ChannelRemapHSV, PureRedByHand) {
    struct Case {
        Remap m;
        std::array<int, 4> out;
    };
    const Case cases[] = {{{4, 3, 4, 5}, {255, 0, 0, 255}}, {{2, 0, 4, 5}, {255, 255, 255, 255}}, {{2, 3, 0, 5}, {0, 0, 0, 255}},
                          {{2, 3, 4, 0}, {255, 0, 0, 0}}};
    for (const Case& c : cases) {
        auto e = MakeLoaded("3_36_0");
        SetInt(*e, "_Channel_H", c.m.h);
        SetInt(*e, "_Channel_S", c.m.s);
        SetInt(*e, "_Channel_V", c.m.v);
        SetInt(*e, "_Channel_A", c.m.a);
        EXPECT_EQ(RenderRoot(*e, Flat(4, 4, {255, 0, 0, 255})), Flat(4, 4, c.out));
    }
}

}  // namespace
}  // namespace channel_remap_hsv_test
