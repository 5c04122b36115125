// Channel remap RGB 3_35_0: schema, the defaults copying the input exactly (alpha included), and
// remaps with the luma "Y" and the constants "0" and "1" against a CPU reference.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_35_channelRemapRGB/ETEffect_3_35_0_channelRemapRGB.h"
#include "effects/library/cat3_colour/testing/ChannelRemapTestSupport.h"

namespace channel_remap_rgb_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

const std::vector<std::pair<std::string, std::string>> kRgbItems = {{"R", "2"}, {"G", "3"}, {"B", "4"}, {"A", "5"},
                                                                    {"Y", "6"}, {"0", "0"}, {"1", "1"}};

TEST(ChannelRemapRGB, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_35_0", &ET::ETEffect_3_35_0_channelRemapRGB::GetEffectDescription, "<3_35_0>[通道重映射][RGB]", 20220803,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Channel_R", ETParamType::Int, "2", "R通道", Style::List, 0, 0, kRgbItems},
                    {"_Channel_G", ETParamType::Int, "3", "G通道", Style::List, 0, 0, kRgbItems},
                    {"_Channel_B", ETParamType::Int, "4", "B通道", Style::List, 0, 0, kRgbItems},
                    {"_Channel_A", ETParamType::Int, "5", "A通道", Style::List, 0, 0, kRgbItems}}});
}

TEST(ChannelRemapRGB, DefaultsCopyTheInputExactly) {
    ExpectRemapDefaultsCopyExactly("3_35_0");
}

// The selection n of one output channel: 0 and 1 constants, 2..5 R, G, B, A, 6 the Rec. 601 luma,
// anything else the channel's own source.
double Pick(int n, const Rgba& p, size_t own) {
    if (n == 0) return 0;
    if (n == 1) return 1;
    if (n >= 2 && n <= 5) return p[static_cast<size_t>(n - 2)];
    if (n == 6) return Luma601(p[0], p[1], p[2]);
    return p[own];
}

struct Remap {
    int r, g, b, a;
};

TEST(ChannelRemapRGB, RemapsMatchTheReference) {
    const Remap remaps[] = {
        {4, 3, 2, 5},   // red and blue swapped
        {6, 6, 6, 5},   // grey by luma
        {5, 6, 0, 1},   // alpha as red, luma as green, blue 0, opaque
        {1, 0, 1, 6},   // constants, luma as alpha
        {3, 3, 3, 2},   // green everywhere, red as alpha
        {9, -1, 4, 7},  // off the list: the channel's own source
    };
    for (const Remap& m : remaps) {
        SCOPED_TRACE(testing::Message() << m.r << " " << m.g << " " << m.b << " " << m.a);
        auto e = MakeLoaded("3_35_0");
        SetInt(*e, "_Channel_R", m.r);
        SetInt(*e, "_Channel_G", m.g);
        SetInt(*e, "_Channel_B", m.b);
        SetInt(*e, "_Channel_A", m.a);
        for (const Image& in : RemapFixtures()) {
            const Image want = MapPixels(in, [&](const Rgba& p) {
                return Rgba{Pick(m.r, p, 0), Pick(m.g, p, 1), Pick(m.b, p, 2), Pick(m.a, p, 3)};
            });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// Hand-computed: (200, 100, 50, 128) with Y = 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2.
TEST(ChannelRemapRGB, LumaAndConstantsByHand) {
    auto e = MakeLoaded("3_35_0");
    SetInt(*e, "_Channel_R", 6);
    SetInt(*e, "_Channel_G", 5);
    SetInt(*e, "_Channel_B", 1);
    SetInt(*e, "_Channel_A", 0);
    const Image out = RenderRoot(*e, Flat(4, 4, {200, 100, 50, 128}));
    EXPECT_EQ(out, Flat(4, 4, {124, 128, 255, 0}));
}

}  // namespace
}  // namespace channel_remap_rgb_test
