// Grid wipe 5_22_0: schema, the aspect sent over the keyframed one, and the cells by their progress.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_22_gridWipe/ETGridWipeEffect.h"
#include "effects/library/cat5_key/testing/WipeTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace grid_wipe_test {
namespace {

using namespace efftest;
using namespace wipetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

class GridWipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GridWipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are expected in parsed form: the schema's "" for the texture reads back as "null" and
// "0.5, 0.5, 0, 0" as "(0.5, 0.5, 0, 0)". _RatioWtoH and _Anchor have no slider and so no range
// here.
INSTANTIATE_TEST_SUITE_P(
    GridWipe, GridWipeSchema,
    ::testing::Values(
        KeySpec{"5_22_0", &ET::ETEffect_5_22_0_gridWipe::GetEffectDescription, "<5_22_0>[网格擦除]", 20220825,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_Transition", ETParamType::Double, "0.25", "过渡", Style::Slider, 0, 1},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "擦除中心"},
                 {"_Angle", ETParamType::Double, "0", "旋转角度", Style::Slider, 0, 360},
                 {"_BorderWidth", ETParamType::Double, "0.5", "边界宽度", Style::Slider, 0, 1},
                 {"_TileSize", ETParamType::Double, "10", "网格数", Style::Slider, 1, 25},
                 {"_Type", ETParamType::Int, "0", "形状", Style::Slider, 0, 2},
                 {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                 {"_RatioWtoH", ETParamType::Double, "0", "宽高比"}}}),
    KeySpecName);

TEST(GridWipe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    ExpectEveryKeyRendersBothFixtures({"5_22_0"});
}

// ---- grid wipe ----------------------------------------------------------------------------------------

TEST(GridWipe, TheKeyframedAspectIsOverwrittenByTheOutputs) {
    // Not square on purpose: its ratio is 1.5, which differs from the schema's 0 and from the
    // keyed 7.5.
    const Image in = OpaqueGradient(24, 16);
    auto plain = MakeLoaded("5_22_0");
    auto keyed = MakeLoaded("5_22_0");
    SetDouble(*keyed, "_RatioWtoH", 7.5);
    // One recorder spans both renders, so rec[0] is the plain draw and rec[1] the keyed one.
    orvik::gpu::DrawRecorder rec;
    const Image a = RenderRoot(*plain, in);
    const Image b = RenderRoot(*keyed, in);
    EXPECT_EQ(a, b);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_FLOAT_EQ(rec[1].Float("_RatioWtoH"), 1.5f);
    EXPECT_EQ(rec[1].pass, 0);
    EXPECT_NE(a, in);  // the default transition wipes part of it
}

// Cells of 1 / tiles of the height about the anchor; a cell's progress local = clamp(T (1 + B) - B d),
// d its centre's distance over half the diagonal; kept: the shape of size 1 - local (invert 0) or
// outside the shape of size local (invert 1).
bool GridKeepRef(double u, double v, double ratio, double tiles, double transition, double border, int type,
                 int invert, double* margin) {
    // x is scaled by the ratio so that both axes are in units of the height and the cells come out
    // square. The reference fixes the anchor at the centre and has no rotation, so it holds only
    // for the default _Anchor and _Angle.
    const double px = (u - 0.5) * ratio, py = v - 0.5;
    const double cx = px * tiles, cy = py * tiles;
    // Position inside the cell, from -0.5 to 0.5 with 0 at the cell's centre.
    const double fx = cx - std::floor(cx) - 0.5, fy = cy - std::floor(cy) - 0.5;
    const double ox = (std::floor(cx) + 0.5) / tiles, oy = (std::floor(cy) + 0.5) / tiles;
    // A cell cut by the image border can have its centre outside the image, farther away than the
    // corner; the cap keeps its distance at 1.
    const double d = std::min(std::hypot(ox, oy) / std::hypot(ratio * 0.5, 0.5), 1.0);
    // With transition 0.4 and border 0.5 a cell at distance 0.2 gets 0.6 - 0.1 = 0.5 and one at
    // distance 1 gets 0.1, so the wipe runs from the centre outwards. At transition 0 the result
    // is 0 for every cell and at 1 it is 1, whatever the border.
    const double local = std::clamp(transition * (1 + border) - border * d, 0.0, 1.0);
    const double size = invert == 0 ? 1 - local : local;
    double measure = 0, limit = 0;
    // Type 1 is a circle, 2 a diamond, the rest a square. Each limit is scaled so that size 1 just
    // covers the cell: its corner is at distance 0.70711, has |x| + |y| = 1 and a larger
    // coordinate of 0.5.
    if (type == 1) measure = std::hypot(fx, fy), limit = 0.70711 * size;
    else if (type == 2) measure = std::abs(fx) + std::abs(fy), limit = size;
    else measure = std::max(std::abs(fx), std::abs(fy)), limit = 0.5 * size;
    *margin = std::abs(measure - limit);
    // Without the size test the exact centre of a cell would still count as inside at size 0, as 0
    // <= 0.
    const bool inside = size > 0 && measure <= limit;
    return invert == 0 ? inside : !inside;
}

TEST(GridWipe, CellsShrinkOrOpenByTheirProgress) {
    struct Case {
        double transition, border, tiles;
        std::int32_t type, invert;
    };
    // The last two rows are the end points with a border: transition 0 keeps every cell whole,
    // transition 1 leaves none.
    const Case cases[] = {{0.5, 0, 4, 0, 0}, {0.5, 0, 4, 1, 0}, {0.5, 0, 4, 2, 0}, {0.4, 0.5, 5, 0, 0},
                          {0.6, 1, 3, 1, 1}, {0.3, 0, 4, 2, 1}, {0, 0.5, 4, 0, 0}, {1, 0.5, 4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("transition " + std::to_string(c.transition) + " border " + std::to_string(c.border) +
                     " type " + std::to_string(c.type) + " invert " + std::to_string(c.invert));
        auto e = MakeLoaded("5_22_0");
        SetDouble(*e, "_Transition", c.transition);
        SetDouble(*e, "_BorderWidth", c.border);
        SetDouble(*e, "_TileSize", c.tiles);
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Invert", c.invert);
        const Image in = OpaqueGradient(32, 32);
        const Image out = RenderRoot(*e, in);
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                double margin = 0;
                // The ratio is 1 because the image is 32 x 32; another shape would need its own.
                const bool keep = GridKeepRef((x + 0.5) / 32, (y + 0.5) / 32, 1.0, c.tiles, c.transition, c.border,
                                              c.type, c.invert, &margin);
                // Within 0.01 of a shape's edge the shader's float rounding may fall on either
                // side.
                if (margin < 0.01) continue;
                ++compared;
                ASSERT_EQ(out.at(x, y, 3), keep ? 255 : 0) << x << ", " << y;
            }
        // Guards against a margin that skips nearly everything: more than 700 of the 1024 pixels
        // must be compared.
        EXPECT_GT(compared, 700);
    }
}

}  // namespace
}  // namespace grid_wipe_test
