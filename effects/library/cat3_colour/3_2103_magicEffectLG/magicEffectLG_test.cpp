// Brick mosaic look 3_2103_0: schema, the copy at the defaults, the lookup and cell children's draws with their
// sizes and forwarded values, the picture against the children run by hand and against a CPU
// reference on block pictures.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2103_magicEffectLG/ETEffect_3_2103_0_magicEffectLG.h"
#include "effects/library/cat3_colour/testing/Cat3MosaicLookTestSupport.h"

namespace magic_effect_lg_test {
namespace {

using namespace cat3test;
using namespace cat3test::mosaic;
using ET::ETParamType;

const CellLookSpec kBrickLook{"3_2103_0", "_Size", kBrickCellShader, 16, 15, 0.9, 0.6};

TEST(BrickLook, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2103_0", &ET::ETEffect_3_2103_0_magicEffectLG::GetEffectDescription, "<3_2103_0>[R505][马赛克-砖块]", 20220501,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexLut", ETParamType::RetainInput, "null", "_InputTexLut"},
                           {"_Size", ETParamType::Double, "0", "格子大小", Style::Slider, 0, 1},
                           {"_ExtrenalTex1", ETParamType::RetainInput, "null", "样式图1"},
                           {"_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExtrenalTex2", ETParamType::RetainInput, "null", "样式图2"},
                           {"_ExtrenalTex2BlendMode", ETParamType::Int, "15", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExternalTexOpacity", ETParamType::Double, "0.9", "混合程度", Style::Slider, 0, 1},
                           {"_Intensity", ETParamType::Double, "0.6", "滤镜程度", Style::Slider, 0, 1}}});
    // The two list rows hold two distinct style objects.
    auto e = MakeLoaded("3_2103_0");
    const auto& schema = e->OrgParameters();
    EXPECT_NE(schema[4]->paramStyle, schema[6]->paramStyle);
}

TEST(BrickLook, DefaultsCopyTheInputExactly) { ExpectDefaultsCopyTheInput(kBrickLook); }
TEST(BrickLook, LookupThenCellsSizedFromTheOutputWidth) { ExpectCellChain(kBrickLook); }
TEST(BrickLook, ForwardsTexturesModesAndAmountsToItsChildren) { ExpectForwarding(kBrickLook); }

TEST(BrickLook, PictureIsTheLookupThenTheCellsRunByHand) { ExpectPictureOfTheChildChain(kBrickLook); }

// The lookup and the cells on block pictures against the CPU reference, with the schema's blend
// modes and with Multiply as the second mode.
TEST(BrickLook, BlockPicturesMatchTheReference) {
    ExpectBlocksMatchTheReference(kBrickLook, kBrickLook.mode2);
    ExpectBlocksMatchTheReference(kBrickLook, 2);
}

}  // namespace
}  // namespace magic_effect_lg_test
