// The global lens adjustment 10_10_0: its schema, the tint of pass 0 as a host layer renders it,
// and both passes through SetupParams and DoBlit as the composite flares drive it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat10_light/10_10_lensTuningGlobal/ETEffect_10_10_0_lensTuningGlobal.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace lens_tuning_global_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::Color;

TEST(LensTuningGlobal, KeySpec) {
    ExpectKeySpec({"10_10_0",
                   &ET::ETEffect_10_10_0_lensTuningGlobal::GetEffectDescription,
                   "<10_10_0>[镜头光晕-全局调整]",
                   20230911,
                   {{"_InputTex", ETParamType::RetainInput, "null", ""},
                    {"_GlowColors", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"}}});
}

// An opaque fixture with no flat channel.
Image PhotoLike() {
    return MakeImage(20, 12, [](int x, int y) -> std::array<int, 4> {
        return {30 + x * 11, 200 - y * 13, (x * y * 7) % 256, 255};
    });
}

// Pass 0 by hand: every channel times the colour's.
void ExpectTint(const Image& got, const Image& in, const Color& c) {
    ASSERT_EQ(got.w, in.w);
    const float k[4] = {c.r, c.g, c.b, c.a};
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_NEAR(got.at(x, y, ch), in.at(x, y, ch) * k[ch], 1.0) << x << "," << y << " channel " << ch;
}

// Pass 1 by hand: the Rec. 601 luma in the colour, alpha times the colour's alpha.
void ExpectToning(const Image& got, const Image& in, const Color& c) {
    ASSERT_EQ(got.w, in.w);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double luma = 0.299 * in.at(x, y, 0) + 0.587 * in.at(x, y, 1) + 0.114 * in.at(x, y, 2);
            const double want[4] = {luma * c.r, luma * c.g, luma * c.b, in.at(x, y, 3) * c.a};
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_NEAR(got.at(x, y, ch), want[ch], 1.5) << x << "," << y << " channel " << ch;
        }
}

const std::vector<Color> kColours = {Color(0.5f, 1.0f, 0.25f, 1.0f), Color(1.0f, 0.2f, 0.6f, 0.5f)};

TEST(LensTuningGlobal, RenderedByKeyTintsTheLayer) {
    for (const Image& input : {GradientFixture(), PhotoLike()}) {
        for (const Color& c : kColours) {
            SCOPED_TRACE(std::to_string(input.w) + " colour " + std::to_string(c.r) + "," + std::to_string(c.g));
            auto e = MakeLoaded("10_10_0");
            SetColor(*e, "_GlowColors", c);
            const Image got = RenderRoot(*e, input);
            EXPECT_GT(MaxDifference(got, input), 20);
            ExpectTint(got, input, c);
        }
    }
}

// As a child: SetupParams, then DoBlit with the pass asked for; Rendered for both passes.
TEST(LensTuningGlobal, SetupParamsAndEitherPass) {
    const Image input = PhotoLike();
    for (int pass : {0, 1}) {
        for (const Color& c : kColours) {
            SCOPED_TRACE("pass " + std::to_string(pass));
            auto e = MakeLoadedAs<ET::ETEffect_10_10_0_lensTuningGlobal>("10_10_0");
            e->SetupParams(MakeTexture(input), c);
            auto out = MakeTarget(input.w, input.h);
            EXPECT_EQ(e->DoBlit(0, 0, out, pass), ET::ETRenderStatus::Rendered);
            const Image got = ReadBack(*out);
            if (pass == 0) ExpectTint(got, input, c);
            else ExpectToning(got, input, c);
        }
    }
}

}  // namespace
}  // namespace lens_tuning_global_test
