// Mosaic cells 3_2102_0..2: schemas, pixels against the CPU reference, the copy below a cell size
// of 0.001 and the pass of the brick pair in the later versions.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2102_magicEffect_mosaic/ETMosaicCells.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"

namespace magic_effect_mosaic_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// The schema expected of all three keys. The two numbers after the style are the slider's range;
// the list rows leave them at 0 and take their items from ExpectedTileModes() instead. The default
// _Size of 0 lies below 0.001, so the later versions copy the input until a size is set.
std::vector<ParamSpec> CellSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Size", ETParamType::Double, "0", "格子大小", Style::Slider, 0, 1000},
            {"_ExtrenalTex1", ETParamType::UrlInput, "null", "样式图1"},
            {"_ExtrenalTex1BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, ExpectedTileModes()},
            {"_ExtrenalTex2", ETParamType::UrlInput, "null", "样式图2"},
            {"_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, ExpectedTileModes()},
            {"_ExternalTexOpacity", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1}};
}

class MosaicCellsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MosaicCellsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Each key must report its own description; the version differs for 3_2102_2 alone.
INSTANTIATE_TEST_SUITE_P(
    MosaicCells, MosaicCellsSchema,
    ::testing::Values(KeySpec{"3_2102_0", &ET::ETEffect_3_2102_0_magicEffect_mosaic::GetEffectDescription,
                              "<3_2102_0>[R505][马赛克-mosaic]", 20220501, CellSchema()},
                      KeySpec{"3_2102_1", &ET::ETEffect_3_2102_1_magicEffect_mosaic::GetEffectDescription,
                              "<3_2102_1>[R505][马赛克-mosaic]", 20220501, CellSchema()},
                      KeySpec{"3_2102_2", &ET::ETEffect_3_2102_2_magicEffect_mosaic::GetEffectDescription,
                              "<3_2102_2>[R505][马赛克-mosaic]", 20231023, CellSchema()}),
    KeySpecName);

// The parameter is the effect key, so every TEST_P of this suite runs once per key and states
// behaviour that the three versions share.
class MosaicCellsKey : public ::testing::TestWithParam<const char*> {};

TEST_P(MosaicCellsKey, CellsWithStylesMatchTheReference) { ExpectCellsMatchReference(GetParam(), "_Size", false); }
TEST_P(MosaicCellsKey, StyleIsStretchedOverEachCell) { ExpectStyleStretchedOverCells(GetParam(), "_Size", false); }
TEST_P(MosaicCellsKey, ZeroAmountOnePixelCellsKeepTheInput) { ExpectZeroAmountKeepsInput(GetParam(), "_Size", false); }

// The brick parent also hands over _ImageSize; the cells follow it.
TEST_P(MosaicCellsKey, ImageSizeFromTheParentGivesTheSameCells) { ExpectCellsMatchReference(GetParam(), "_Size", true); }

// A mode value that the list does not offer still reaches the material.
TEST_P(MosaicCellsKey, ModeThirteenIsWrittenToTheMaterial) {
    // The value is set by name and property ID together and read back by the ID, so both have to
    // mean the same parameter.
    auto e = MakeLoaded(GetParam());
    e->SetupIntegerValue("_ExtrenalTex1BlendMode", ET::ETShaderFactory::P_ExtrenalTex1BlendMode, 13);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_ExtrenalTex1BlendMode), 13);
}

INSTANTIATE_TEST_SUITE_P(MosaicCells, MosaicCellsKey, ::testing::Values("3_2102_0", "3_2102_1", "3_2102_2"));

TEST(MosaicCells, FirstVersionAlwaysDrawsPassZero) {
    // A row holds the size, the first mode, the second mode and the expected pass. Sizes 0 and
    // 0.0009 still draw with pass 0 here, where the later versions copy.
    ExpectPassChoice("3_2102_0", "_Size", {{0, 16, 15, 0}, {0.0009, 0, 0, 0}, {3, 16, 15, 0}, {3, 15, 16, 0}});
}

TEST(MosaicCells, LaterVersionsCopyBelowTheLimitAndDrawTheBrickPairByPassOne) {
    // An expected pass of -1 stands for the copy. The limit itself still draws: 0.0009 copies
    // while 0.001 gives pass 1. A negative size such as -3 is below the limit too and copies. The
    // pair must match in full and in order, so (15, 16) and (16, 2) both give pass 0.
    const std::vector<PassCase> cases = {{0, 16, 15, -1},     {0.0009, 16, 15, -1}, {0.001, 16, 15, 1},
                                         {0.001, 0, 0, 0},    {16, 16, 15, 1},      {16, 15, 16, 0},
                                         {4, 16, 2, 0},       {-3, 16, 15, -1}};
    // Both later keys run the same table, so a change to the draw choice of one of them alone
    // fails here.
    ExpectPassChoice("3_2102_1", "_Size", cases);
    ExpectPassChoice("3_2102_2", "_Size", cases);
}

// Pass 1 draws the brick pair exactly as pass 0 would.
TEST(MosaicCells, PassOneOfTheBrickPairMatchesTheReference) {
    const Image input = GradientFixture();
    // Cells of 4 pixels, modes 16 and 15, one flat colour per style and an opacity of 0.8; the
    // same values go to CellsReference below and must be changed together.
    const CellCase c{4, 16, 15, {60, 90, 120, 255}, {200, 210, 220, 255}, 0.8};
    for (const char* key : {"3_2102_1", "3_2102_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetupCells(*e, "_Size", c, input, false);
        // The pass is checked apart from the picture, because a draw by pass 0 should give the
        // same pixels and the comparison below could not tell the two apart.
        EXPECT_EQ(DrawnPass(*e, input), 1);
        // A difference of 1 is let through for rounding between the shader's result and the CPU
        // reference.
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), CellsReference(input, 4, 16, c.style1, 15, c.style2, 0.8)), 1);
    }
}

}  // namespace
}  // namespace magic_effect_mosaic_test
