// Bead mosaic cells 3_2104_0..2: schemas, pixels against the CPU reference, the copy below a cell size
// of 0.001 and the pass of the bead pair in the later versions.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2104_magicEffectMosaicPd/ETMosaicBeads.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"

namespace magic_effect_mosaic_pd_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// The rows that all three versions must have. Both mode rows start at 0, unlike those of the look
// 3_2105_0, which start at 16 and 2.
std::vector<ParamSpec> CellSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "0", "格子大小", Style::Slider, 0, 1000},
            {"_ImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "_ImageSize"},
            {"_ExternalTexOpacity", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1},
            {"_ExtrenalTex1", ETParamType::RetainInput, "null", "样式图1"},
            {"_ExtrenalTex1BlendMode", ETParamType::Int, "0", "混合模式1", Style::List, 0, 0, ExpectedTileModes()},
            {"_ExtrenalTex2", ETParamType::RetainInput, "null", "样式图2"},
            {"_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式2", Style::List, 0, 0, ExpectedTileModes()}};
}

class MosaicBeadsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MosaicBeadsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MosaicBeads, MosaicBeadsSchema,
    ::testing::Values(KeySpec{"3_2104_0", &ET::ETEffect_3_2104_0_magicEffectMosaicPd::GetEffectDescription,
                              "<3_2104_0>[R505][马赛克-mosaic_pd]", 20220501, CellSchema()},
                      KeySpec{"3_2104_1", &ET::ETEffect_3_2104_1_magicEffectMosaicPd::GetEffectDescription,
                              "<3_2104_1>[R505][马赛克-mosaic_pd]", 20220501, CellSchema()},
                      KeySpec{"3_2104_2", &ET::ETEffect_3_2104_2_magicEffectMosaicPd::GetEffectDescription,
                              "<3_2104_2>[R505][马赛克-mosaic_pd]", 20231023, CellSchema()}),
    KeySpecName);

// Runs each body below once per key, so the three versions must give the same pictures there
// although the later two choose their pass themselves.
class MosaicBeadsKey : public ::testing::TestWithParam<const char*> {};

// The last argument tells the helper whether to set _ImageSize; the fallback test below passes
// false.
TEST_P(MosaicBeadsKey, CellsWithStylesMatchTheReference) { ExpectCellsMatchReference(GetParam(), "_BlurSize", true); }
TEST_P(MosaicBeadsKey, StyleIsStretchedOverEachCell) { ExpectStyleStretchedOverCells(GetParam(), "_BlurSize", true); }
// At amount zero the styles add nothing, and a one-pixel cell holds just its own pixel, so the
// input must come back.
TEST_P(MosaicBeadsKey, ZeroAmountOnePixelCellsKeepTheInput) { ExpectZeroAmountKeepsInput(GetParam(), "_BlurSize", true); }

// Without _ImageSize the cells follow the input's size.
TEST_P(MosaicBeadsKey, UnsetImageSizeFallsBackToTheInputSize) { ExpectCellsMatchReference(GetParam(), "_BlurSize", false); }

// A mode value that the list does not offer still reaches the material.
TEST_P(MosaicBeadsKey, ModeThirteenIsWrittenToTheMaterial) {
    auto e = MakeLoaded(GetParam());
    // The setter takes the name and the shader ID, and the value is read back by the ID: 13 must
    // arrive unclamped.
    e->SetupIntegerValue("_ExtrenalTex1BlendMode", ET::ETShaderFactory::P_ExtrenalTex1BlendMode, 13);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_ExtrenalTex1BlendMode), 13);
}

INSTANTIATE_TEST_SUITE_P(MosaicBeads, MosaicBeadsKey, ::testing::Values("3_2104_0", "3_2104_1", "3_2104_2"));

TEST(MosaicBeads, FirstVersionAlwaysDrawsPassZero) {
    // Each row is cell size, first mode, second mode and expected pass. Sizes 0 and 0.0009 still
    // draw, as this version has no copy branch, and (16, 2) gets no pass of its own.
    ExpectPassChoice("3_2104_0", "_BlurSize", {{0, 16, 2, 0}, {0.0009, 0, 0, 0}, {3, 16, 2, 0}, {3, 2, 16, 0}});
}

TEST(MosaicBeads, LaterVersionsCopyBelowTheLimitAndDrawTheBeadPairByPassOne) {
    // A pass of -1 stands for the copy. 0.001 is the smallest size here that draws, (2, 16) shows
    // that the order of the modes counts, (16, 15) that both must match, and -3 that a negative
    // size copies too.
    const std::vector<PassCase> cases = {{0, 16, 2, -1},  {0.0009, 16, 2, -1}, {0.001, 16, 2, 1}, {0.001, 0, 0, 0},
                                         {16, 16, 2, 1},  {16, 2, 16, 0},     {4, 16, 15, 0},    {-3, 16, 2, -1}};
    ExpectPassChoice("3_2104_1", "_BlurSize", cases);
    ExpectPassChoice("3_2104_2", "_BlurSize", cases);
}

// Pass 1 draws the bead pair exactly as pass 0 would.
TEST(MosaicBeads, PassOneOfTheBeadPairMatchesTheReference) {
    const Image input = GradientFixture();
    // Cell size 4, modes 16 and 2, two flat style colours and amount 0.8: the size is above the
    // copy limit and the pair is the one that leads to pass 1.
    const CellCase c{4, 16, 2, {60, 90, 120, 255}, {200, 210, 220, 255}, 0.8};
    for (const char* key : {"3_2104_1", "3_2104_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetupCells(*e, "_BlurSize", c, input, true);
        // Needed beside the pixel check: pass 0 would give the same picture, so the pixels alone
        // would not show which pass ran.
        EXPECT_EQ(DrawnPass(*e, input), 1);
        // The reference takes each mode next to its style colour. A difference of 1 is accepted
        // because the GPU and the CPU may round differently.
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), CellsReference(input, 4, 16, c.style1, 2, c.style2, 0.8)), 1);
    }
}

}  // namespace
}  // namespace magic_effect_mosaic_pd_test
