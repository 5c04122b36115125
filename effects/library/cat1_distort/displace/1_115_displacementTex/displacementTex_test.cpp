// Texture relief 1_115_0: schema and the picture lit by the relief of a ramp texture against a
// CPU reference.
//
// Formula: h = Rec. 601 luma of the texture (grey g: h = g), o = one texture pixel along the
// light angle (cos a, sin a); output.rgb = clamp(picture.rgb + _Height x (h(p - o) - h(p + o))),
// alpha kept. On the ramp g(x) = 4x (bytes) that is 4 x 2 x (-cos a) x _Height bytes away from
// the edges: angle 0 -> -8, 180 -> +8, 90 -> 0, 135 (the default) -> +4 x sqrt(2).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "effects/library/cat1_distort/displace/1_115_displacementTex/ETEffect_1_115_0_displacementTex.h"

namespace displacement_tex_test {
namespace {

using namespace displacetest;
using ET::ETParamType;

TEST(DisplacementTex, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_115_0",
                          &ET::ETEffect_1_115_0_displacementTex::GetEffectDescription,
                          "<1_115_0>[纹理置换]",
                          20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                           {"_InputTexTransform", ETParamType::RetainInput, "null", "输入置换图"},
                           {"_Rotation", ETParamType::Double, "135", "光照(-360.00~360.00)"},
                           {"_Height", ETParamType::Double, "1", "纹理对比度(0.00~1.00)"}}});
}

TEST(DisplacementTex, RampTextureLightsThePictureByItsSlopeAlongTheLight) {
    struct Case {
        double angle, height;
    };
    const std::vector<Case> cases = {{0, 1}, {180, 1}, {90, 1}, {135, 1}, {180, 0.5}, {-180, 2}, {0, 0}};
    for (const Case& c : cases) {
        for (const Image& pic : {Checkerboard(), GradientWithAlpha()}) {
            SCOPED_TRACE("angle " + std::to_string(c.angle) + " height " + std::to_string(c.height) + " on " +
                         std::to_string(pic.w) + "x" + std::to_string(pic.h));
            const Image ramp = MakeImage(pic.w, pic.h, [](int x, int) -> std::array<int, 4> {
                return {4 * x, 4 * x, 4 * x, 255};
            });
            auto e = MakeLoaded("1_115_0");
            SetTexture(*e, "_InputTexTransform", MakeTexture(ramp));
            SetDouble(*e, "_Rotation", c.angle);
            SetDouble(*e, "_Height", c.height);
            const Image got = RenderRoot(*e, pic);
            const double add = -8.0 * std::cos(c.angle * M_PI / 180.0) * c.height;
            int worst = 0;
            for (int y = 0; y < pic.h; ++y)
                for (int x = 2; x < pic.w - 2; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        const int want = static_cast<int>(std::lround(std::clamp(pic.at(x, y, k) + add, 0.0, 255.0)));
                        worst = std::max(worst, std::abs(got.at(x, y, k) - want));
                    }
                    worst = std::max(worst, std::abs(got.at(x, y, 3) - pic.at(x, y, 3)));
                }
            EXPECT_LE(worst, 1);
        }
    }
}

}  // namespace
}  // namespace displacement_tex_test
