// Highlights 3_2004_0: schema, what its colour lookup child receives, the pixels of the bundled grade in
// both directions, the direction of the grade, and a missing lookup image.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2004_highlight/ETEffect_3_2004_0_highlight.h"
#include "effects/library/cat3_colour/testing/LookupAdjustmentTestSupport.h"

namespace highlight_test {
namespace {

using namespace cat3test;

TEST(Highlight, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2004_0", &ET::ETEffect_3_2004_0_highlight::GetEffectDescription, "<3_2004_0>[高光]", 20211021, LookupAdjustmentSchema()});
}

TEST(Highlight, ChildReceivesTheLayoutAndTheControlOfTheStrength) { ExpectChildControls("3_2004_0"); }

TEST(Highlight, PixelsAreTheBundledGradeInBothDirections) { ExpectBundledGradePixels("3_2004_0", "ETEffect_3_2004_0_highlight"); }

TEST(Highlight, GradeMovesItsOwnWay) {
    ExpectGradeMoves("3_2004_0", {GradeCase{{210, 210, 210, 255}, {1, 1, 1}},  // a highlight brightens
                               GradeCase{{20, 20, 20, 200}, {0, 0, 0}}});  // a shadow is left alone
}

TEST(Highlight, MissingLookupImageFailsNamingIt) { ExpectMissingLookupFails("3_2004_0", "ETEffect_3_2004_0_highlight"); }

TEST(Highlight, LookupTextureIsLoadedOnceAndFreedOnRelease) {
    auto e = MakeLoadedAs<ET::ETLookupAdjustmentBase>("3_2004_0");
    EXPECT_EQ(e->texKey, "ETEffect_3_2004_0_highlight");
    EXPECT_FALSE(e->_tex);
    SetDouble(*e, "_Intensity", 0.5);
    RenderRoot(*e, Flat(8, 8, {200, 200, 200, 255}));
    const auto first = e->_tex;
    ASSERT_TRUE(first && first->IsCreated());
    EXPECT_EQ(first->width(), 512);
    EXPECT_TRUE(e->GetCacheEffect("3_2000_0"));
    // The persistent copy holds the image (its top row is the texture's last row).
    const Image held = ReadBack(*first);
    const LookupImage ref = BundledLookup("ETEffect_3_2004_0_highlight");
    EXPECT_EQ(held.at(511, 0, 0), std::lround(ref.texel(511, 511)[0] * 255));
    EXPECT_EQ(held.at(3, 511, 1), std::lround(ref.texel(3, 0)[1] * 255));

    // Without the resource a later frame still renders: the texture is kept, not reloaded.
    {
        EmptyResourceRoot none;
        EXPECT_NO_THROW(RenderRoot(*e, Flat(8, 8, {200, 200, 200, 255})));
    }
    EXPECT_EQ(e->_tex, first);
    e->DoRelease();
    EXPECT_FALSE(e->_tex);
    EXPECT_FALSE(first->IsCreated());
}

}  // namespace
}  // namespace highlight_test
