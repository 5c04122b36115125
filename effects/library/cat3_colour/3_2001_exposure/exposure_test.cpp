// Exposure 3_2001_0: schema and the pixels against clamp(c * 2^v) per colour channel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/library/cat3_colour/3_2001_exposure/ETEffect_3_2001_0_exposure.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace exposure_3_2001_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(Exposure, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2001_0", &ET::ETEffect_3_2001_0_exposure::GetEffectDescription, "<3_2001_0>[曝光]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0"}}});
}

TEST(Exposure, PixelsScaleByPowersOfTwo) {
    // The flat colour covers clipping and alpha: at v = 0.5 its blue 200 becomes about 283 and
    // must stop at 255, while alpha 160 must not move.
    const std::vector<Image> inputs = {GradientFixture(), Flat(8, 8, {100, 30, 200, 160})};
    for (double v : {-1.0, -0.4, 0.0, 0.5, 1.0})
        for (const Image& in : inputs) {
            SCOPED_TRACE(testing::Message() << v << " on " << in.w);
            auto e = MakeLoaded("3_2001_0");
            SetDouble(*e, "_Intensity", v);
            const double f = std::pow(2.0, v);
            // The products are not clamped here and can pass 1, so the reference relies on
            // MapPixels to saturate them.
            const Image want = MapPixels(in, [&](const Rgba& p) { return Rgba{p[0] * f, p[1] * f, p[2] * f, p[3]}; });
            const Image got = RenderRoot(*e, in);
            // One byte step of difference is allowed for rounding.
            EXPECT_LE(MaxDifference(got, want), 1);
            // 2^0 = 1, so the output is also held against the input itself, without going through
            // the computed reference.
            if (v == 0.0) { EXPECT_LE(MaxDifference(got, in), 1); }
        }
    // By hand: one stop up doubles 100 to 200 and clips 200 to 255; one stop down halves.
    auto e = MakeLoaded("3_2001_0");
    // Doubling whole bytes leaves nothing to round, so these checks are exact. Alpha would read
    // 255 instead of 160 if it were scaled too.
    SetDouble(*e, "_Intensity", 1.0);
    const Image up = RenderRoot(*e, Flat(4, 4, {100, 30, 200, 160}));
    EXPECT_EQ(up.at(2, 2, 0), 200);
    EXPECT_EQ(up.at(2, 2, 1), 60);
    EXPECT_EQ(up.at(2, 2, 2), 255);
    EXPECT_EQ(up.at(2, 2, 3), 160);
}

}  // namespace
}  // namespace exposure_3_2001_test
