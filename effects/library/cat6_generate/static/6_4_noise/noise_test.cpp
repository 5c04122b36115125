// Noisify 6_4_0: schema, and every pixel against a CPU copy of the shader's hash for amounts from
// none to pure noise, on two fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "effects/library/cat6_generate/static/6_4_noise/ETEffect_6_4_0_noise.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace noise_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

TEST(Noisify, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_4_0", &ET::ETEffect_6_4_0_noise::GetEffectDescription, "<6_4_0>[噪声化]", 20220516,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Noise", ETParamType::Double, "0", "噪声程度", Style::Slider, 0, 1}}});
}

// rgb = mix(c, n, amount), n_k the hash of (x, y, k + 3); alpha untouched; amount 0 copies.
TEST(Noisify, EachChannelMovesTowardsItsOwnRandomValue) {
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        for (const double amount : {0.0, 0.35, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "amount " << amount << " w " << input.w);
            auto e = MakeLoaded("6_4_0");
            SetDouble(*e, "_Noise", amount);
            const Image out = RenderRoot(*e, input);
            if (amount == 0.0) {
                EXPECT_EQ(out, input);
                continue;
            }
            int worst = 0;
            for (int y = 0; y < input.h; ++y)
                for (int x = 0; x < input.w; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        const double c = input.at(x, y, k) / 255.0;
                        const int want = ToByte(c + (LatticeHash(x, y, k + 3) - c) * amount);
                        worst = std::max(worst, std::abs(want - out.at(x, y, k)));
                    }
                    ASSERT_EQ(out.at(x, y, 3), input.at(x, y, 3));
                }
            EXPECT_LE(worst, 1);
        }
    }
}

}  // namespace
}  // namespace noise_test
