// The mosaic looks' shared values: the cell-size field from the user value, the working size and
// the cell size in pixels.
#include <gtest/gtest.h>

#include <memory>

#include "effects/library/cat9_composite/ETMosaicLook.h"
#include "support/EffectFamilyTestSupport.h"

namespace mosaic_look_test {
namespace {

using namespace ET::mosaic_look;

// clamp(v, 0, 1) × 0.95 + 0.05, worked by hand.
TEST(MosaicLookValues, CellSizeFieldMapsZeroToOneOntoTheSmallestCellToOne) {
    struct Case {
        double v, field;
    };
    for (const Case c : {Case{-3.0, 0.05}, Case{0.0, 0.05}, Case{0.01, 0.0595}, Case{0.24, 0.278}, Case{0.3, 0.335},
                         Case{0.5, 0.525}, Case{1.0, 1.0}, Case{2.5, 1.0}}) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(CellSizeField(c.v), c.field, 1e-12);
    }
    // Only the values at or below 0 reach the copy threshold.
    EXPECT_LE(CellSizeField(0.0), kSmallestCell);
    EXPECT_GT(CellSizeField(0.001), kSmallestCell);
}

// field × (w / 1000 × 100): 0.278 × 108 and 0.335 × 108 from the looks' defaults, 1 × 54.
TEST(MosaicLookValues, CellPixelsFollowTheWidth) {
    EXPECT_NEAR(CellPixels(0.278, 1080), 30.024, 1e-9);
    EXPECT_NEAR(CellPixels(0.335, 1080), 36.18, 1e-9);
    EXPECT_NEAR(CellPixels(1.0, 540), 54.0, 1e-9);
    EXPECT_NEAR(CellPixels(0.0595, 200), 1.19, 1e-9);
}

TEST(MosaicLookValues, WorkingSizeIsTheInputsOnlyWhenTheInputIsNarrower) {
    struct Case {
        int inW, inH, outW, outH, wantW, wantH;
    };
    for (const Case c : {Case{540, 300, 1080, 600, 540, 300},  // narrower: the input's width and height
                         Case{1080, 300, 1080, 600, 1080, 600},  // as wide: the output's
                         Case{2000, 100, 1080, 600, 1080, 600},  // wider: the output's
                         Case{500, 900, 1080, 600, 500, 900}}) {  // narrower but taller: still the input's
        SCOPED_TRACE(c.inW);
        auto in = efftest::MakeTarget(c.inW, c.inH);
        auto out = efftest::MakeTarget(c.outW, c.outH);
        const orvik::Vector2Int got = WorkingSize(in.get(), *out);
        EXPECT_EQ(got.x, c.wantW);
        EXPECT_EQ(got.y, c.wantH);
    }
}

TEST(MosaicLookValues, ImageSizeIsReciprocalsThenSizeInSinglePrecision) {
    const orvik::Vector4 v = ImageSize(1080, 6);
    EXPECT_EQ(v.x, 1.0f / 1080.0f);
    EXPECT_EQ(v.y, 1.0f / 6.0f);
    EXPECT_EQ(v.z, 1080.0f);
    EXPECT_EQ(v.w, 6.0f);
}

}  // namespace
}  // namespace mosaic_look_test
