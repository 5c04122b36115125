// White noise 6_0_0: schema, and the noise of every pixel against a CPU copy of the shader's hash
// (grey and coloured, several strengths), on two fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "effects/library/cat6_generate/static/6_0_noiseWhite/ETEffect_6_0_0_noiseWhite.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace noise_white_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

TEST(NoiseWhite, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_0_0", &ET::ETEffect_6_0_0_noiseWhite::GetEffectDescription, "<6_0_0>[白噪声]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "1", "干扰系数"},
                           {"_Type", ETParamType::Int, "0", "彩色"}}});
}

// rgb = c + (n - 0.5) * intensity, n the hash of (x, y, k): k = 0 for every channel when grey,
// k = channel when coloured; alpha untouched. Two renders of one setting are equal.
TEST(NoiseWhite, EveryPixelGetsItsHashScaledByTheStrength) {
    struct Case {
        int type;
        double intensity;
    };
    const std::vector<Case> cases = {{0, 1.0}, {0, 0.3}, {1, 1.0}, {1, 0.6}, {0, 0.0}};
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << " intensity " << c.intensity << " w " << input.w);
            auto e = MakeLoaded("6_0_0");
            SetInt(*e, "_Type", c.type);
            SetDouble(*e, "_Intensity", c.intensity);
            const Image out = RenderRoot(*e, input);
            int worst = 0;
            for (int y = 0; y < input.h; ++y)
                for (int x = 0; x < input.w; ++x)
                    for (int k = 0; k < 3; ++k) {
                        const double n = LatticeHash(x, y, c.type == 1 ? k : 0);
                        const int want = ToByte(input.at(x, y, k) / 255.0 + (n - 0.5) * c.intensity);
                        worst = std::max(worst, std::abs(want - out.at(x, y, k)));
                        ASSERT_EQ(out.at(x, y, 3), input.at(x, y, 3));
                    }
            EXPECT_LE(worst, 1);
            EXPECT_EQ(RenderRoot(*e, input), out);
        }
    }
}

}  // namespace
}  // namespace noise_white_test
