// Displacement 1_144_0: schema, the pixels moved by a constant map and their mix with the
// unmoved picture.
//
// Offset formula (pixels of a W x H picture): dx = (2R - 1) x _IntensityHorizontal x W,
// dy = (2G - 1) x _IntensityVertical x H (R, G as byte / 255); moved(x, y) = picture(x + dx,
// y + dy), edge pixels repeated; output = moved + (picture - moved) x _Intensity. Worked case:
// R = 255, horizontal 0.0625, W = 64 -> +4; G = 0, vertical 0.125, H = 48 -> -6.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "effects/library/cat1_distort/displace/1_144_displace/ETEffect_1_144_0_displace.h"

namespace displace_test {
namespace {

using namespace displacetest;
using ET::ETParamType;

TEST(Displace, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_144_0",
                          &ET::ETEffect_1_144_0_displace::GetEffectDescription,
                          "<1_144_0>[置换映射,map,纹理]",
                          20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                           {"_InputTexTransform", ETParamType::RetainInput, "null", "输入变形图"},
                           {"_IntensityHorizontal", ETParamType::Double, "0.05", "变形影响系数水平(0~1)"},
                           {"_IntensityVertical", ETParamType::Double, "0.05", "变形影响系数竖直(0~1)"},
                           {"_Intensity", ETParamType::Double, "0", "混合原图(0~1)"}}});
}

int WholePixels(int byte, double strength, int size) {
    const double px = Amount(byte) * strength * size;
    EXPECT_NEAR(px, std::round(px), 1e-9) << "case is not a whole-pixel shift";
    return static_cast<int>(std::lround(px));
}

TEST(Displace, ConstantMapShiftsAndMixesWithTheUnmovedPicture) {
    struct Case {
        std::array<int, 4> map;
        double horizontal, vertical, mix;
    };
    const std::vector<Case> cases = {{{255, 0, 0, 255}, 0.0625, 0.125, 0.0},
                                     {{0, 255, 99, 255}, 0.125, 0.0625, 0.0},
                                     {{255, 255, 0, 255}, 0.0625, 0.0625, 1.0},
                                     {{0, 0, 0, 255}, 0.125, 0.125, 0.5},
                                     {{255, 0, 0, 255}, 0.0625, 0.0, 0.25}};
    for (const Case& c : cases) {
        for (const Image& pic : {Checkerboard(), GradientWithAlpha()}) {
            const int dx = WholePixels(c.map[0], c.horizontal, pic.w), dy = WholePixels(c.map[1], c.vertical, pic.h);
            SCOPED_TRACE("shift " + std::to_string(dx) + "," + std::to_string(dy) + " mix " + std::to_string(c.mix) +
                         " on " + std::to_string(pic.w) + "x" + std::to_string(pic.h));
            auto e = MakeLoaded("1_144_0");
            SetTexture(*e, "_InputTexTransform", ConstantMap(pic.w, pic.h, c.map));
            SetDouble(*e, "_IntensityHorizontal", c.horizontal);
            SetDouble(*e, "_IntensityVertical", c.vertical);
            SetDouble(*e, "_Intensity", c.mix);
            const Image got = RenderRoot(*e, pic);
            const Image moved = Shifted(pic, dx, dy, Tiling::Stretch);
            const Image want = MakeImage(pic.w, pic.h, [&](int x, int y) -> std::array<int, 4> {
                std::array<int, 4> r{};
                for (int k = 0; k < 4; ++k)
                    r[static_cast<size_t>(k)] = static_cast<int>(
                        std::lround(moved.at(x, y, k) + (pic.at(x, y, k) - moved.at(x, y, k)) * c.mix));
                return r;
            });
            EXPECT_LE(MaxDifference(got, want), 1);
        }
    }
}

}  // namespace
}  // namespace displace_test
