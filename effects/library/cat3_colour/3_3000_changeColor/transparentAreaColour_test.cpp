// The transparent-area colour 3_3000_0: its schema, and that it repaints exactly the pixels of
// alpha 0 and copies every other pixel, however small its coverage.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_3000_changeColor/ETEffect_3_3000_0_changeColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace transparent_area_colour_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(TransparentAreaColour, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_3000_0",
                   &ET::ETEffect_3_3000_0_changeColor::GetEffectDescription,
                   "<3_3000_0>[替换全透明区域颜色]",
                   20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "新颜色"}}});
}

// Columns of alpha 0, 1/255 and 255 (with colours that differ per pixel, so a copy from the
// wrong place shows): only the alpha-0 column takes the colour, the others keep their bytes.
Image AlphaColumns() {
    return MakeImage(12, 6, [](int x, int y) -> std::array<int, 4> {
        const int alphas[3] = {0, 1, 255};
        return {20 * x + 5, 40 * y + 3, 200 - 10 * x, alphas[x % 3]};
    });
}

TEST(TransparentAreaColour, RepaintsOnlyFullyTransparentPixels) {
    for (const Color c : {Color(1, 1, 1, 1), Color(0.2f, 0.6f, 0.4f, 0.8f), Color(1, 0, 0, 0)}) {
        SCOPED_TRACE(c.g);
        auto e = MakeLoaded("3_3000_0");
        SetColor(*e, "_Color", c);
        const Image in = AlphaColumns();
        const Image got = RenderRoot(*e, in);
        ASSERT_EQ(got.w, in.w);
        const int want[4] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)),
                             int(std::lround(c.a * 255))};
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x)
                for (int k = 0; k < 4; ++k) {
                    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(k));
                    if (in.at(x, y, 3) == 0)
                        EXPECT_NEAR(got.at(x, y, k), want[k], 1);
                    else
                        EXPECT_EQ(got.at(x, y, k), in.at(x, y, k));
                }
    }
}

// The schema default is opaque white; an opaque image is copied exactly.
TEST(TransparentAreaColour, DefaultPaintsWhiteAndKeepsCoveredImagesExactly) {
    auto e = MakeLoaded("3_3000_0");
    EXPECT_EQ(RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0})), Flat(8, 8, {255, 255, 255, 255}));
    const Image opaque = BrightPixelFixture();
    EXPECT_EQ(RenderRoot(*e, opaque), opaque);
}

}  // namespace
}  // namespace transparent_area_colour_test
