// Fuse-bead looks 9_16_0 and 9_16_1: schema, the routing of their values (style pictures, modes
// and blend amount to the bead cells, the lookup picture to the lookup, "_Intensity" kept), the
// chain lookup -> bead cells -> mask in order with the cells after the temporary's width, the copy
// at a cell size of 0 and the pictures with the real children.
#include <gtest/gtest.h>

#include "effects/library/cat9_composite/testing/MosaicLookTestSupport.h"
#include "effects/library/cat9_composite/mosaic/9_16_magicEffectPd/ETFuseBeadLook.h"

namespace magic_effect_pd_test {
namespace {

using namespace mosaiclooktest;

const CellLook kLook{{"9_16_0", "9_16_1"},
                     "_BlurSize",
                     "3_2104_",
                     "beads",
                     "ETEffect_3_2104_2_magicEffectMosaicPd",
                     "ET_R505_Mosaic_PD",
                     /*tile2Mode=*/"2",
                     /*opacity=*/"0.7",
                     /*intensity=*/"0.9",
                     /*lutTakesIntensity=*/false};

TEST(FuseBeadLooks, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_16_0", &ET::ETEffect_9_16_0_magicEffectPd::GetEffectDescription,
                          "<9_16_0>[R505][马赛克-拼豆]", 20220501, CellLookSchema(kLook)});
    ExpectKeySpec(KeySpec{"9_16_1", &ET::ETEffect_9_16_1_magicEffectPd::GetEffectDescription,
                          "<9_16_1>[R505][马赛克-拼豆][适配新引擎]", 20231023, CellLookSchema(kLook)});
}

class FuseBeadChain : public ::testing::TestWithParam<CellChainCase> {};

// 0.3 at a 1080-pixel temporary: 0.335 × 108 = 36.18; an input of 540 under a 1080 output: the
// temporary is the input's, 0.335 × 54 = 18.09; 7 acts as 1: 1 × 108; 0.01: 0.0595 × 108 = 6.426.
TEST_P(FuseBeadChain, ChildrenRunInTheOrderOfTheStepsWithTheTemporarysCellSize) { ExpectCellChain(kLook, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Looks, FuseBeadChain,
                         ::testing::Values(CellChainCase{"9_16_0", "beads1", 1080, 1080, 0.3, "36.18"},
                                           CellChainCase{"9_16_1", "beads2", 1080, 1080, 0.3, "36.18"},
                                           CellChainCase{"9_16_0", "beads1", 540, 1080, 0.3, "18.09"},
                                           CellChainCase{"9_16_1", "beads2", 1080, 1080, 7.0, "108"},
                                           CellChainCase{"9_16_0", "beads1", 1080, 1080, 0.01, "6.426"}));

// A cell size of 0 or below copies the input bit for bit, with no child drawn.
TEST(FuseBeadLooks, CellSizeZeroOrBelowCopiesTheInputExactly) { ExpectCellSizeZeroOrBelowCopies(kLook); }

// The real bead cells draw their pass 1 for the default modes 16 and 2 and pass 0 for any other
// pair; the mask takes the input as top and the temporary as bottom.
TEST(FuseBeadLooks, OtherTileModesSwitchTheBeadCellsToPassZero) {
    ExpectTileModesPickTheCellPass(kLook, {{16, 2, 1}, {16, 3, 0}, {0, 2, 0}});
}

// With the real children and the shipped pictures both looks change both fixtures and render the
// same picture twice.
TEST(FuseBeadLooks, RenderBothFixturesWithTheRealChildren) {
    ExpectBothFixturesChangeWithTheRealChildren({kLook.keys[0], kLook.keys[1]}, kLook.cellKey, kLook.pictures);
}

}  // namespace
}  // namespace magic_effect_pd_test
