// Mosaic tiles 3_2108_0 and 3_2108_1: the tile blend-mode list, schemas, pixels against the CPU
// reference, and the copy and pass choice of 3_2108_1.
#include <gtest/gtest.h>

#include <set>

#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"

namespace magic_effect_mosaic_tile_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// One table serves both keys: they differ in how they draw, not in the parameters they show.
std::vector<ParamSpec> TileSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "0", "格子大小", Style::Slider, 0, 1000},
            {"_ImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "_ImageSize"},
            {"_ExternalTexOpacity", ETParamType::Double, "0", "混合程度", Style::Slider, 0, 1},
            {"_ExtrenalTex1", ETParamType::RetainInput, "null", "样式图1"},
            {"_ExtrenalTex1BlendMode", ETParamType::Int, "0", "混合模式1", Style::List, 0, 0, ExpectedTileModes()},
            {"_ExtrenalTex2", ETParamType::RetainInput, "null", "样式图2"},
            {"_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式2", Style::List, 0, 0, ExpectedTileModes()}};
}

class MosaicTilesSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MosaicTilesSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MosaicTiles, MosaicTilesSchema,
    ::testing::Values(KeySpec{"3_2108_0", &ET::ETEffect_3_2108_0_magicEffectMosaicTile::GetEffectDescription,
                              "<3_2108_0>[R505][马赛克-mosaic_tile]", 20220501, TileSchema()},
                      KeySpec{"3_2108_1", &ET::ETEffect_3_2108_1_magicEffectMosaicTile::GetEffectDescription,
                              "<3_2108_0>[R505][马赛克-mosaic_tile]", 20220501, TileSchema()}),
    KeySpecName);

using StyleFactory = std::shared_ptr<ET::ETEffectParamStyle> (*)();

// Every call builds a new List style of the 25 modes, none of them 13.
TEST(MosaicTiles, ModeStyleIsANewTwentyFiveItemListOnEveryCall) {
    // Both classes are asked through a plain function pointer, so one body checks the two
    // factories.
    for (StyleFactory make : {&ET::ETEffect_3_2108_0_magicEffectMosaicTile::CreateModeSytle,
                              &ET::ETEffect_3_2108_1_magicEffectMosaicTile::CreateModeSytle}) {
        // Both results stay alive for the pointer comparison; had the first been freed before the
        // second was built, a new object could reuse its address and look like the same one.
        const auto a = make(), b = make();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(a->type, Style::List);
        const auto want = ExpectedTileModes();
        ASSERT_EQ(a->list_items.size(), want.size());
        std::set<std::string> values;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(a->list_items[i].title, want[i].first);
            EXPECT_EQ(a->list_items[i].value, want[i].second);
            values.insert(a->list_items[i].value);
        }
        EXPECT_EQ(values.count("13"), 0u);
        EXPECT_EQ(a->list_items.front().title, "Normal");
        EXPECT_EQ(a->list_items[12].title, "Color");
        EXPECT_EQ(a->list_items[13].title, "ColorBurn");
        // The last of the 25 entries has index 24 but value 25, because 13 is skipped. A list
        // position is therefore not a mode value.
        EXPECT_EQ(a->list_items.back().value, "25");
    }
}

// The two mode rows of one schema hold two distinct style objects.
TEST(MosaicTiles, TheTwoModeRowsGetTwoStyles) {
    // Two keys from outside this folder are checked as well, since their schemas have the same two
    // mode rows.
    for (const char* key : {"3_2108_0", "3_2108_1", "3_2102_0", "3_2104_0"}) {
        SCOPED_TRACE(key);
        const auto effect = MakeLoaded(key);
        const auto& schema = effect->OrgParameters();
        std::vector<const ET::ETEffectParamStyle*> styles;
        for (const auto& p : schema)
            if (p->paramKey == "_ExtrenalTex1BlendMode" || p->paramKey == "_ExtrenalTex2BlendMode") styles.push_back(p->paramStyle.get());
        // The assertion ends the test when a row is missing, which keeps the indexing of styles[1]
        // below in range.
        ASSERT_EQ(styles.size(), 2u);
        EXPECT_NE(styles[0], styles[1]);
    }
}

// The parameter is an effect key. What these tests claim must hold for either version, whichever
// pass it picks.
class MosaicTilesKey : public ::testing::TestWithParam<const char*> {};

TEST_P(MosaicTilesKey, TilesOverTheInputMatchTheReference) {
    for (const Image& input : CellFixtures())
        for (const CellCase& c : CellCases()) {
            SCOPED_TRACE(::testing::PrintToString(c));
            // A new effect for each case keeps parameters of the case before from leaking into
            // this one.
            auto e = MakeLoaded(GetParam());
            SetupCells(*e, "_BlurSize", c, input, true);
            EXPECT_LE(MaxDifference(RenderRoot(*e, input), TilesReference(input, c.mode1, c.style1, c.mode2, c.style2, c.amount)), 1);
        }
}

// Over a pixelated input with a 4x1 style laid Normal: pixel x shows texel x mod 4, alpha of the input.
TEST_P(MosaicTilesKey, StyleIsStretchedOverEachTile) {
    // The four texels all differ, so a shifted or mirrored tile shows up: pixel 6 must show texel
    // 2, which is (120, 135, 77).
    const Image style = MakeImage(4, 1, [](int x, int) -> std::array<int, 4> { return {x * 60, 255 - x * 60, 77, 255}; });
    const Image input = GradientFixture();
    auto e = MakeLoaded(GetParam());
    // The fields are cell size, mode 1, mode 2, style 1, style 2 and amount. The opaque white
    // second style under mode 2 must leave the first style's colours as they are.
    SetupCells(*e, "_BlurSize", {4, 0, 2, {0, 0, 0, 0}, {255, 255, 255, 255}, 1.0}, input, true);
    // Set after SetupCells, so that this picture is the last one given for the key.
    SetTexture(*e, "_ExtrenalTex1", MakeTexture(style));
    const Image got = RenderRoot(*e, input);
    for (int y = 0; y < input.h; ++y)
        for (int x = 0; x < input.w; ++x) {
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(x, y, k), style.at(x % 4, 0, k), 1) << x << "," << y;
            EXPECT_EQ(got.at(x, y, 3), input.at(x, y, 3));
        }
}

// The default amount 0 leaves the input as it is, whatever the styles.
TEST_P(MosaicTilesKey, DefaultAmountKeepsTheInput) {
    for (const Image& input : CellFixtures()) {
        auto e = MakeLoaded(GetParam());
        // _ExternalTexOpacity is not set here. A cell size of 4 is above the copy limit of
        // 3_2108_1, so the unchanged picture comes from the amount 0 and not from a copy.
        SetDouble(*e, "_BlurSize", 4);
        SetVector(*e, "_ImageSize", ImageSizeOf(input));
        SetInt(*e, "_ExtrenalTex1BlendMode", 2);
        SetTexture(*e, "_ExtrenalTex1", MakeTexture(Flat(2, 2, {10, 20, 30, 255})));
        SetTexture(*e, "_ExtrenalTex2", MakeTexture(Flat(2, 2, {250, 20, 30, 255})));
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
    }
}

// A key added here runs through all three pixel tests above.
INSTANTIATE_TEST_SUITE_P(MosaicTiles, MosaicTilesKey, ::testing::Values("3_2108_0", "3_2108_1"));

TEST(MosaicTiles, FirstVersionAlwaysDrawsPassZero) {
    // Each row holds the cell size, the two modes and the expected pass. This key draws even at
    // sizes 0 and 0.0009.
    ExpectPassChoice("3_2108_0", "_BlurSize", {{0, 2, 0, 0}, {0.0009, 2, 0, 0}, {4, 2, 0, 0}});
}

TEST(MosaicTiles, LaterVersionCopiesBelowTheLimitAndDrawsTheCrossStitchPairByPassOne) {
    // An expected pass of -1 means a copy with no draw. The limit itself draws, as 0.001 is not
    // below 0.001, and the pair is ordered: (2, 0) takes pass 1 but (0, 2) takes pass 0.
    ExpectPassChoice("3_2108_1", "_BlurSize",
                     {{0.0009, 2, 0, -1}, {0.001, 2, 0, 1}, {0.001, 2, 1, 0}, {28, 2, 0, 1}, {28, 0, 2, 0}, {28, 16, 15, 0}});
}

TEST(MosaicTiles, PassOneOfTheCrossStitchPairMatchesTheReference) {
    const Image input = GradientFixture();
    const CellCase c{4, 2, 0, {200, 150, 100, 255}, {20, 40, 60, 100}, 0.7};
    auto e = MakeLoaded("3_2108_1");
    SetupCells(*e, "_BlurSize", c, input, true);
    // Checked apart from the pixels, because both passes are held to the same reference and the
    // comparison below could not tell which one drew.
    EXPECT_EQ(DrawnPass(*e, input), 1);
    EXPECT_LE(MaxDifference(RenderRoot(*e, input), TilesReference(input, 2, c.style1, 0, c.style2, 0.7)), 1);
}

}  // namespace
}  // namespace magic_effect_mosaic_tile_test
