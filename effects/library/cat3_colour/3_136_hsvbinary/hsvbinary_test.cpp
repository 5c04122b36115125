// Black-and-white split 3_136_0: schema and the split by mode, channel weights and type against a
// CPU reference.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_136_hsvbinary/ETEffect_3_136_0_hsvbinary.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace hsvbinary_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(HsvBinary, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_136_0", &ET::ETEffect_3_136_0_hsvbinary::GetEffectDescription, "<3_136_0>[多模式黑白分割图]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Level", ETParamType::Double, "0.8", "程度"},
                    {"_Channel", ETParamType::Vector4, "(0, 0, 1, 0)", "通道(RGB, HSV模式生效)"},
                    {"_Mode", ETParamType::Int, "8", "颜色模式 1(灰度) 2(明度) 4(RGB) 8(HSV)"},
                    {"_Type", ETParamType::Int, "1", "1-低值为白色"}}});
}

struct Split {
    double level;
    orvik::Vector4 channel;
    int mode, type;
};

// The measure: 1 the Rec. 601 grey, 2 the HSL lightness, 4 the RGB and 8 the HSV components as
// their mean weighted by the channel; type 1 turns values below the level white, else black.
Rgba SplitReference(const Rgba& p, const Split& s) {
    double v;
    if (s.mode == 1) {
        v = Luma601(p[0], p[1], p[2]);
    } else if (s.mode == 2) {
        v = (std::max({p[0], p[1], p[2]}) + std::min({p[0], p[1], p[2]})) / 2;
    } else {
        const auto c = s.mode == 4 ? std::array<double, 3>{p[0], p[1], p[2]} : RgbToHsv(p[0], p[1], p[2]);
        const double total = s.channel.x + s.channel.y + s.channel.z;
        v = (c[0] * s.channel.x + c[1] * s.channel.y + c[2] * s.channel.z) / total;
    }
    const bool low = v < s.level;
    const double white = s.type == 1 ? (low ? 1 : 0) : (low ? 0 : 1);
    return {white, white, white, p[3]};
}

TEST(HsvBinary, SplitByModeChannelAndType) {
    // Levels of four decimals, off the measures of the fixtures' 8-bit channels, so no pixel sits on the edge.
    const Split cases[] = {
        {0.8013, {0, 0, 1, 0}, 8, 1},  // as the defaults: HSV value, low is white
        {0.4537, {0, 1, 0, 0}, 8, 0},  // HSV saturation, high is white
        {0.5021, {1, 1, 1, 0}, 4, 1},  // the RGB mean
        {0.3011, {0, 0, 1, 0}, 4, 0},  // blue only
        {0.4973, {0, 0, 0, 0}, 1, 1},  // grey; the channel is not used
        {0.4219, {0, 0, 0, 0}, 2, 0},  // HSL lightness
    };
    for (const Split& s : cases) {
        SCOPED_TRACE(std::to_string(s.mode) + " level " + std::to_string(s.level));
        auto e = MakeLoaded("3_136_0");
        SetDouble(*e, "_Level", s.level);
        SetVector(*e, "_Channel", s.channel);
        SetInt(*e, "_Mode", s.mode);
        SetInt(*e, "_Type", s.type);
        for (const Image& in : ColourFixtures({90, 200, 160, 255})) {
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return SplitReference(p, s); })), 2);
        }
    }
}

// The bright pixel with the defaults (HSV value, level 0.8, low is white): black background turns
// white and the white pixel black.
TEST(HsvBinary, DefaultsInvertTheBrightPixel) {
    auto e = MakeLoaded("3_136_0");
    const Image got = RenderRoot(*e, BrightPixelFixture());
    const Image want = MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        const int v = (x == 16 && y == 8) ? 0 : 255;
        return {v, v, v, 255};
    });
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace hsvbinary_test
