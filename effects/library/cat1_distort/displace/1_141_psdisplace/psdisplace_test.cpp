// Displacement 1_141_0 (the map in _InputTex, the picture in _InputTexTransform): schema and the
// pixels moved by a constant map.
//
// Offset formula (pixels of a W x H picture): dx = (2R - 1) x 0.1 x _Intensity x W,
// dy = (2G - 1) x 0.1 x _Intensity x H (R, G as byte / 255); output(x, y) = picture(x + dx,
// y + dy), edge pixels repeated. Worked cases: R = 255, intensity 0.625, W = 64 -> +4;
// G = 0, intensity 1.25, H = 48 -> -6.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "effects/library/cat1_distort/displace/1_141_psdisplace/ETEffect_1_141_0_psdisplace.h"

namespace psdisplace_test {
namespace {

using namespace displacetest;
using ET::ETParamType;

TEST(PsDisplace, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_141_0",
                          &ET::ETEffect_1_141_0_psdisplace::GetEffectDescription,
                          "<1_141_0>[PS置换]",
                          20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入置换图"},
                           {"_InputTexTransform", ETParamType::RetainInput, "null", "输入原图"},
                           {"_Intensity", ETParamType::Double, "1", "强度(0.00~1.00)"}}});
}

int WholePixels(int byte, double intensity, int size) {
    const double px = Amount(byte) * 0.1 * intensity * size;
    EXPECT_NEAR(px, std::round(px), 1e-9) << "case is not a whole-pixel shift";
    return static_cast<int>(std::lround(px));
}

TEST(PsDisplace, ConstantMapShiftsBothFixturesByTheExpectedPixels) {
    struct Case {
        std::array<int, 4> map;
        double intensity;
    };
    const std::vector<Case> cases = {
        {{255, 0, 0, 255}, 0.625}, {{0, 255, 200, 255}, 1.25}, {{255, 255, 0, 255}, 0.0}, {{0, 0, 0, 255}, 0.625}};
    for (const Case& c : cases) {
        for (const Image& pic : {Checkerboard(), GradientWithAlpha()}) {
            const int dx = WholePixels(c.map[0], c.intensity, pic.w), dy = WholePixels(c.map[1], c.intensity, pic.h);
            SCOPED_TRACE("shift " + std::to_string(dx) + "," + std::to_string(dy) + " on " + std::to_string(pic.w) +
                         "x" + std::to_string(pic.h));
            auto e = MakeLoaded("1_141_0");
            SetTexture(*e, "_InputTexTransform", MakeTexture(pic));
            SetDouble(*e, "_Intensity", c.intensity);
            // The root input is the map here.
            const Image got = RenderRoot(*e, Flat(pic.w, pic.h, c.map));
            EXPECT_LE(MaxDifference(got, Shifted(pic, dx, dy, Tiling::Stretch)), 1);
        }
    }
}

}  // namespace
}  // namespace psdisplace_test
