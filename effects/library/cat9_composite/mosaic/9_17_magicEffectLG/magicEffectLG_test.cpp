// Brick looks 9_17_0 and 9_17_1: schema, the routing of their values (style pictures, modes and
// blend amount to the brick cells, the lookup picture to the lookup, "_Intensity" kept for the
// lookup's strength), the chain lookup -> brick cells -> mask in order with the cells after the
// temporary's width, the copy at a cell size of 0 and the pictures with the real children.
#include <gtest/gtest.h>

#include "effects/library/cat9_composite/testing/MosaicLookTestSupport.h"
#include "effects/library/cat9_composite/mosaic/9_17_magicEffectLG/ETBrickLook.h"

namespace magic_effect_lg_test {
namespace {

using namespace mosaiclooktest;

const CellLook kLook{{"9_17_0", "9_17_1"},
                     "_Size",
                     "3_2102_",
                     "bricks",
                     "ETEffect_3_2102_2_magicEffect_mosaic",
                     "ET_R505_Mosaic_LG",
                     /*tile2Mode=*/"15",
                     /*opacity=*/"0.9",
                     /*intensity=*/"0.6",
                     /*lutTakesIntensity=*/true};

TEST(BrickLooks, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_17_0", &ET::ETEffect_9_17_0_magicEffectLG::GetEffectDescription,
                          "<9_17_0>[R505][马赛克-砖块]", 20220501, CellLookSchema(kLook)});
    ExpectKeySpec(KeySpec{"9_17_1", &ET::ETEffect_9_17_1_magicEffectLG::GetEffectDescription,
                          "<9_17_1>[R505][马赛克-砖块][适配新引擎]", 20231023, CellLookSchema(kLook)});
}

class BrickChain : public ::testing::TestWithParam<CellChainCase> {};

// 0.3 at a 1080-pixel temporary: 0.335 × 108 = 36.18; an input of 540 under a 1080 output: the
// temporary is the input's, 0.335 × 54 = 18.09; 7 acts as 1: 1 × 108; 0.01: 0.0595 × 108 = 6.426.
// The lookup gets "_LutControlParam" (1, 0, 0, "_Intensity") before it draws.
TEST_P(BrickChain, ChildrenRunInTheOrderOfTheStepsWithTheTemporarysCellSize) { ExpectCellChain(kLook, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Looks, BrickChain,
                         ::testing::Values(CellChainCase{"9_17_0", "bricks1", 1080, 1080, 0.3, "36.18"},
                                           CellChainCase{"9_17_1", "bricks2", 1080, 1080, 0.3, "36.18"},
                                           CellChainCase{"9_17_0", "bricks1", 540, 1080, 0.3, "18.09"},
                                           CellChainCase{"9_17_1", "bricks2", 1080, 1080, 7.0, "108"},
                                           CellChainCase{"9_17_0", "bricks1", 1080, 1080, 0.01, "6.426"}));

// A cell size of 0 or below copies the input bit for bit, with no child drawn.
TEST(BrickLooks, CellSizeZeroOrBelowCopiesTheInputExactly) { ExpectCellSizeZeroOrBelowCopies(kLook); }

// The real brick cells draw their pass 1 for the default modes 16 and 15 and pass 0 for any other
// pair; the lookup's strength is the look's "_Intensity" (default 0.6); the mask takes the input as
// top and the temporary as bottom.
TEST(BrickLooks, OtherTileModesSwitchTheBrickCellsToPassZero) {
    ExpectTileModesPickTheCellPass(kLook, {{16, 15, 1}, {16, 2, 0}, {0, 15, 0}});
}

// With the real children and the shipped pictures both looks change both fixtures and render the
// same picture twice.
TEST(BrickLooks, RenderBothFixturesWithTheRealChildren) {
    ExpectBothFixturesChangeWithTheRealChildren({kLook.keys[0], kLook.keys[1]}, kLook.cellKey, kLook.pictures);
}

}  // namespace
}  // namespace magic_effect_lg_test
