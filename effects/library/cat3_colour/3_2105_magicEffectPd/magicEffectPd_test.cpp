// Bead mosaic look 3_2105_0: schema, the copy at the defaults, the lookup and cell children's draws with their
// sizes and forwarded values, the picture against the children run by hand and against a CPU
// reference on block pictures.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2105_magicEffectPd/ETEffect_3_2105_0_magicEffectPd.h"
#include "effects/library/cat3_colour/testing/Cat3MosaicLookTestSupport.h"

namespace magic_effect_pd_test {
namespace {

using namespace cat3test;
using namespace cat3test::mosaic;
using ET::ETParamType;

const CellLookSpec kBeadLook{"3_2105_0", "_BlurSize", kBeadCellShader, 16, 2, 0.7, 0.9};

TEST(BeadLook, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2105_0", &ET::ETEffect_3_2105_0_magicEffectPd::GetEffectDescription, "<3_2105_0>[R505][马赛克-拼豆]", 20220501,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexLut", ETParamType::RetainInput, "null", "_InputTexLut"},
                           {"_BlurSize", ETParamType::Double, "0", "格子大小", Style::Slider, 0, 1},
                           {"_ExtrenalTex1", ETParamType::RetainInput, "null", "样式图1"},
                           {"_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExtrenalTex2", ETParamType::RetainInput, "null", "样式图2"},
                           {"_ExtrenalTex2BlendMode", ETParamType::Int, "2", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExternalTexOpacity", ETParamType::Double, "0.7", "混合程度", Style::Slider, 0, 1},
                           {"_Intensity", ETParamType::Double, "0.9", "滤镜程度", Style::Slider, 0, 1}}});
    // The two list rows hold two distinct style objects.
    auto e = MakeLoaded("3_2105_0");
    const auto& schema = e->OrgParameters();
    EXPECT_NE(schema[4]->paramStyle, schema[6]->paramStyle);
}

TEST(BeadLook, DefaultsCopyTheInputExactly) { ExpectDefaultsCopyTheInput(kBeadLook); }
TEST(BeadLook, LookupThenCellsSizedFromTheOutputWidth) { ExpectCellChain(kBeadLook); }
TEST(BeadLook, ForwardsTexturesModesAndAmountsToItsChildren) { ExpectForwarding(kBeadLook); }

TEST(BeadLook, PictureIsTheLookupThenTheCellsRunByHand) { ExpectPictureOfTheChildChain(kBeadLook); }

// The lookup and the cells on block pictures against the CPU reference, with the schema's blend
// modes and with Multiply as the second mode.
TEST(BeadLook, BlockPicturesMatchTheReference) {
    ExpectBlocksMatchTheReference(kBeadLook, kBeadLook.mode2);
    ExpectBlocksMatchTheReference(kBeadLook, 2);
}

}  // namespace
}  // namespace magic_effect_pd_test
