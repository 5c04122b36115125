// The mirror flip 1_5_0: schema (with the order of its editor list) and every mode on both
// fixtures against CPU flips of the pixel indices.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "effects/library/cat1_distort/transform/1_5_mirrorFlip/ETEffect_1_5_0_mirrorFlip.h"
#include "support/EffectFamilyTestSupport.h"

namespace mirror_flip_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;

TEST(MirrorFlipSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_5_0",
                   &ET::ETEffect_1_5_0_mirrorFlip::GetEffectDescription,
                   "<1_5_0>[镜像翻转]",
                   20220121,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Mode", ETParamType::Int, "0", "翻转类型", Style::List, 0, 0,
                     {{"垂直翻转", "1"}, {"水平翻转", "2"}, {"水平+垂直翻转", "3"}, {"无", "0"}}}}});
}

// The flipped picture: a vertical flip exchanges rows y and h − 1 − y, a horizontal one columns
// x and w − 1 − x.
Image CpuFlip(const Image& in, bool vertical, bool horizontal) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const int sx = horizontal ? in.w - 1 - x : x, sy = vertical ? in.h - 1 - y : y;
        return PixelOf(in, sx, sy);
    });
}

struct FlipCase {
    const char* name;
    int mode;
    bool vertical, horizontal;
};
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class MirrorFlipPixels : public ::testing::TestWithParam<FlipCase> {};

TEST_P(MirrorFlipPixels, MatchesTheCpuFlipExactlyOnBothFixtures) {
    const FlipCase& c = GetParam();
    for (const Image& in : {Wide(), Square()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded("1_5_0");
        SetInt(*e, "_Mode", c.mode);
        const Image got = RenderRoot(*e, in);  // also: no temporary left
        EXPECT_EQ(got, CpuFlip(in, c.vertical, c.horizontal));
        if (c.vertical || c.horizontal) {
            EXPECT_NE(got, in);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MirrorFlip, MirrorFlipPixels,
                         ::testing::Values(FlipCase{"none", 0, false, false}, FlipCase{"vertical", 1, true, false},
                                           FlipCase{"horizontal", 2, false, true}, FlipCase{"both", 3, true, true}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

// Hand-checked corners on the 32 x 16 fixture: a vertical flip brings the top-left pixel
// (0, 15) to the bottom-left, a horizontal flip brings the bottom-right pixel (31, 0) to the
// bottom-left.
TEST(MirrorFlipPixels, CornersLandWhereEachFlipSendsThem) {
    const Image in = Wide();
    for (const auto& [mode, from] : std::array<std::pair<int, std::array<int, 2>>, 3>{
             {{1, {0, 15}}, {2, {31, 0}}, {3, {31, 15}}}}) {
        auto e = MakeLoaded("1_5_0");
        SetInt(*e, "_Mode", mode);
        EXPECT_EQ(PixelOf(RenderRoot(*e, in), 0, 0), PixelOf(in, from[0], from[1])) << "mode " << mode;
    }
}

}  // namespace
}  // namespace mirror_flip_test
