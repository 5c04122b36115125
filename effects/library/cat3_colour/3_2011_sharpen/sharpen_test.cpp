// Clarity 3_2011_0: schema, the parent's setter, and the unsharp mask against a CPU reference.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2011_sharpen/ETEffect_3_2011_0_sharpen.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace sharpen_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

TEST(Sharpen, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2011_0", &ET::ETEffect_3_2011_0_sharpen::GetEffectDescription, "<3_2011_0>[清晰度]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "清晰度 0 ～ 1.0", Style::Slider, 0, 1}}});
}

// A grey field with bright and dark pixels and a coloured edge.
Image SharpenFixture() {
    return MakeImage(12, 10, [](int x, int y) -> std::array<int, 4> {
        if (x == 4 && y == 4) return {220, 200, 180, 255};
        if (x == 8 && y == 6) return {20, 40, 60, 200};
        return x < 6 ? std::array<int, 4>{100, 110, 120, 255} : std::array<int, 4>{140, 90, 60, 255};
    });
}

// rgb' = clamp(c + 2 I (c - mean of the 3x3 pixels, edge pixels repeated)), alpha kept.
Image SharpenReference(const Image& in, double intensity) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) sum += in.at(std::clamp(x + i, 0, in.w - 1), std::clamp(y + j, 0, in.h - 1), c);
            const double v = in.at(x, y, c) + 2 * intensity * (in.at(x, y, c) - sum / 9);
            out[static_cast<size_t>(c)] = static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
        }
        out[3] = in.at(x, y, 3);
        return out;
    });
}

TEST(Sharpen, PixelsMoveAwayFromTheirNeighbourhoodMean) {
    for (double intensity : {0.25, 0.6, 1.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("3_2011_0");
        SetDouble(*e, "_Intensity", intensity);
        for (const Image& in : {GradientFixture(), SharpenFixture()})
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), SharpenReference(in, intensity)), 1);
    }
}

// By hand: grey 100 around one pixel 190; its mean is (8 * 100 + 190) / 9 = 110, so at I = 0.5 it
// becomes 190 + (190 - 110) = 255 (clipped from 270), its neighbours 100 + (100 - 110) = 90, and a
// flat image stays flat.
TEST(Sharpen, OneBrightPixelByHand) {
    auto e = MakeLoaded("3_2011_0");
    SetDouble(*e, "_Intensity", 0.5);
    Image in = Flat(9, 9, {100, 100, 100, 255});
    for (int c = 0; c < 3; ++c) in.at(4, 4, c) = 190;
    const Image out = RenderRoot(*e, in);
    EXPECT_EQ(out.at(4, 4, 0), 255);
    EXPECT_NEAR(out.at(3, 4, 1), 90, 1);
    EXPECT_NEAR(out.at(5, 5, 2), 90, 1);
    EXPECT_NEAR(out.at(0, 0, 0), 100, 1);
    const Image flat = Flat(8, 8, {30, 140, 250, 128});
    EXPECT_LE(MaxDifference(RenderRoot(*e, flat), flat), 1);
}

TEST(Sharpen, ZeroStrengthKeepsTheInput) {
    auto e = MakeLoaded("3_2011_0");
    for (const Image& in : {GradientFixture(), SharpenFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

// What a parent does: bind the input and the strength through the setter, then draw pass 0.
TEST(Sharpen, SetupParamsBindsInputAndStrength) {
    auto e = MakeLoadedAs<ET::ETEffect_3_2011_0_sharpen>("3_2011_0");
    const Image in = SharpenFixture();
    e->SetupParams(MakeTexture(in), 0.6);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Intensity), 0.6f);
    auto out = MakeTarget(in.w, in.h);
    e->DoBlit(0, 0, out, 0);
    EXPECT_LE(MaxDifference(ReadBack(*out), SharpenReference(in, 0.6)), 1);
}

}  // namespace
}  // namespace sharpen_test
