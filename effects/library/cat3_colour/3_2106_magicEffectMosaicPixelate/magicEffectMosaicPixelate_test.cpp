// Pixelation 3_2106_0..2: schemas, cells against the CPU reference, one-pixel cells as identity
// and the copy below a cell size of 0.001 of the later versions.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2106_magicEffectMosaicPixelate/ETMosaicPixelate.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"

namespace magic_effect_mosaic_pixelate_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// The rows that all three versions must have. There are no styles, modes or amount, and _BlurSize
// has no slider, unlike in the bead cells.
std::vector<ParamSpec> PixelateSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "0", "_BlurSize"},
            {"_ImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "_ImageSize"}};
}

class PixelateSchemaTest : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PixelateSchemaTest, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MosaicPixelate, PixelateSchemaTest,
    ::testing::Values(KeySpec{"3_2106_0", &ET::ETEffect_3_2106_0_magicEffectMosaicPixelate::GetEffectDescription,
                              "<3_2106_0>[R505][马赛克MosaicPixelate]", 20220501, PixelateSchema()},
                      KeySpec{"3_2106_1", &ET::ETEffect_3_2106_1_magicEffectMosaicPixelate::GetEffectDescription,
                              "<3_2106_1>[R505][马赛克MosaicPixelate]", 20220501, PixelateSchema()},
                      KeySpec{"3_2106_2", &ET::ETEffect_3_2106_2_magicEffectMosaicPixelate::GetEffectDescription,
                              "<3_2106_2>[R505][马赛克MosaicPixelate][仅用于十字绣特效]", 20220501, PixelateSchema()}),
    KeySpecName);

class PixelateKey : public ::testing::TestWithParam<const char*> {};

// Every pixel takes the pixel at its cell's centre; a cell size of 1 (and 0.5, raised to 1) copies.
TEST_P(PixelateKey, CellsTakeTheirCentrePixel) {
    // Covers whole, fractional and sub-pixel sizes. 0.5 lies above 0.001, so the later versions
    // draw it too and do not take the copy branch.
    for (const Image& input : CellFixtures())
        for (double size : {4.0, 3.0, 2.6, 5.0, 7.3, 1.0, 0.5}) {
            SCOPED_TRACE(size);
            // A new effect for each picture and size, so no value is left over from the run
            // before.
            auto e = MakeLoaded(GetParam());
            SetDouble(*e, "_BlurSize", size);
            SetVector(*e, "_ImageSize", ImageSizeOf(input));
            // The axes are independent: the source column follows from x and the width, the source
            // row from y and the height.
            const Image want = MapXY(input.w, input.h, [&](int x, int y) {
                return PixelOf(input, CellCentre(x, size, input.w), CellCentre(y, size, input.h));
            });
            // Exact equality is possible because each output pixel is one input pixel, with no
            // averaging that could round.
            EXPECT_EQ(RenderRoot(*e, input), want);
        }
}

// 16x16 in cells of 4: pixel (5, 9) lies in cell (1, 2), whose centre pixel is (6, 10).
TEST_P(PixelateKey, HandComputedCell) {
    const Image input = GradientFixture();
    auto e = MakeLoaded(GetParam());
    SetDouble(*e, "_BlurSize", 4);
    SetVector(*e, "_ImageSize", ImageSizeOf(input));
    const Image got = RenderRoot(*e, input);
    // 5 / 4 and 9 / 4 round down to 1 and 2, and the centre lies 2 pixels into the cell: 1 * 4 + 2
    // = 6 and 2 * 4 + 2 = 10. All four channels must match.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.at(5, 9, k), input.at(6, 10, k));
}

INSTANTIATE_TEST_SUITE_P(MosaicPixelate, PixelateKey, ::testing::Values("3_2106_0", "3_2106_1", "3_2106_2"));

TEST(MosaicPixelate, FirstVersionAlwaysDrawsPassZero) {
    // Sizes 0 and 0.0009 expect pass 0, not -1, as this version has no copy branch.
    ExpectPassChoice("3_2106_0", "_BlurSize", {{0, 0, 0, 0}, {0.0009, 0, 0, 0}, {4, 0, 0, 0}}, false);
}

TEST(MosaicPixelate, LaterVersionsCopyBelowTheLimitAndOtherwiseDrawPassZero) {
    // A pass of -1 stands for the copy. The rows with modes (16, 15) and (2, 0) must still give
    // pass 0: the later versions are set up with the pair (-1, -1), which none of these rows
    // matches.
    const std::vector<PassCase> cases = {{0, 0, 0, -1}, {0.0009, 0, 0, -1}, {0.001, 0, 0, 0}, {4, 16, 15, 0}, {4, 2, 0, 0}};
    ExpectPassChoice("3_2106_1", "_BlurSize", cases, false);
    ExpectPassChoice("3_2106_2", "_BlurSize", cases, false);
}

}  // namespace
}  // namespace magic_effect_mosaic_pixelate_test
