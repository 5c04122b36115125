// Grids 5_1_0..5_1_3: schemas, the grid's pixels against a CPU reference, the wrappers' flat fill at
// a density 0 and their child's values, and 5_1_3's temporaries and blend.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_1_grids/ETGridEffects.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/GridTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace grids_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using cat5test::SetVector;
using gridtest::OpaqueGradient;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Takes the items from the same function as the effect, so the schema test checks that "_Mode"
// uses the shared list, not what the list contains.
std::vector<std::pair<std::string, std::string>> ModeItems() {
    std::vector<std::pair<std::string, std::string>> items;
    const auto style = ET::ETEffect::CreateModeListStyle();  // held: the loop reads its items
    for (const auto& item : style->list_items) items.emplace_back(item.title, item.value);
    return items;
}

// The expected counterpart of AddGridLineRows, written out by hand so that a change of a label,
// default or range there shows up as a failure. Colours are given in their parsed form, "RGBA(1,
// 1, 1, 1)" for "1,1,1,1".
std::vector<ParamSpec> LineRows(double densityMax) {
    return {{"_ColorLine", ETParamType::Color, "RGBA(1, 1, 1, 1)", "线填充颜色"},
            {"_ColorGrid", ETParamType::Color, "RGBA(0, 0, 0, 0)", "格子填充颜色"},
            {"_IntensityHorizontal", ETParamType::Double, "0.25", "横向 格子密度", Style::Slider, 0, densityMax},
            {"_IntensityVertical", ETParamType::Double, "0.25", "竖向 格子密度", Style::Slider, 0, densityMax},
            {"_WidthLine", ETParamType::Double, "0.01", "线宽", Style::Slider, 0, 0.5},
            {"_IntensityBlur", ETParamType::Double, "0", "羽化 0 ～ 0.5", Style::Slider, 0, 0.5}};
}
// The head is taken by value and extended, so calls can be nested: 5_1_3 joins its first two rows
// with the line rows, then adds its last three.
std::vector<ParamSpec> Rows(std::vector<ParamSpec> head, const std::vector<ParamSpec>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class GridSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GridSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The density limit is 1 for 5_1_0 and 5_1_3 but 5 for the two wrappers. A new grid key needs an
// entry here and in the render test below.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridSchema,
    ::testing::Values(
        KeySpec{"5_1_0", &ET::ETEffect_5_1_0_grids::GetEffectDescription, "<5_1_0>[网格]", 20211021,
                Rows({{"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"}}, LineRows(1))},
        KeySpec{"5_1_1", &ET::ETEffect_5_1_1_grids::GetEffectDescription, "<5_1_1>[网格]", 20211021,
                Rows({{"_AnchorX", ETParamType::Double, "0.5", "锚点 X"}, {"_AnchorY", ETParamType::Double, "0.5", "锚点 Y"}},
                     LineRows(5))},
        KeySpec{"5_1_2", &ET::ETEffect_5_1_2_grids::GetEffectDescription, "<5_1_2>[网格][合XY]", 20220501,
                Rows({{"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"}}, LineRows(5))},
        KeySpec{"5_1_3", &ET::ETEffect_5_1_3_grids::GetEffectDescription, "<5_1_3>[网格][2023改]", 20230511,
                Rows(Rows({{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"}},
                          LineRows(1)),
                     {{"_OpacityBottom", ETParamType::Double, "1", "原图Alpha 0 ～ 1", Style::Slider, 0, 1},
                      {"_Mode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, ModeItems()},
                      {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}})}),
    KeySpecName);

TEST(Grid, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    gridtest::ExpectEveryKeyRendersBothFixtures({"5_1_0", "5_1_1", "5_1_2", "5_1_3"});
}


// CPU reference of the grid: columns `sx` apart and rows `sy` apart (units of the height, x scaled
// by w / h) through the anchor, lines `width` wide, no feathering; a spacing of 0 is all line.
bool OnGridLine(int x, int y, int w, int h, double ax, double ay, double sx, double sy, double width) {
    // Evaluated from left to right in double. Grouping it as (w / h) would divide integers and
    // turn 30 / 12 into 2. On 40 x 20 with the anchor at 0.5, pixel 24 gives (0.6125 - 0.5) * 2 =
    // 0.225.
    const double px = ((x + 0.5) / w - ax) * w / h;
    const double py = (y + 0.5) / h - ay;
    auto near = [width](double d, double s) {
        // Must come before the division by s below.
        if (s <= 0) return true;
        const double k = d / s;
        // The distance to the nearest line, counted in spacings and scaled back to units of the
        // height. For d 0.225 and s 0.25, k is 0.9 and the nearest line is number 1, so the
        // distance is 0.1 * 0.25 = 0.025; with width 0.1 the limit is 0.05 and the pixel is on the
        // line.
        return std::abs(k - std::round(k)) * s <= width / 2;
    };
    // A pixel belongs to the lines if either direction hits, so crossings count once.
    return near(px, sx) || near(py, sy);
}

void ExpectGrid(const Image& out, double ax, double ay, double sx, double sy, double width,
                std::array<int, 4> line, std::array<int, 4> cell) {
    int lines = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const bool on = OnGridLine(x, y, out.w, out.h, ax, ay, sx, sy, width);
            // Adds 1 for a line pixel and 0 for a cell pixel.
            lines += on;
            const auto& want = on ? line : cell;
            // Allows one step of 255 for rounding. A failed ASSERT leaves this helper at once, so
            // a wrong image reports its first bad value instead of thousands; the calling test
            // goes on.
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 1) << x << "," << y << " channel " << c;
        }
    // Both kinds of pixel must occur. Otherwise parameters that give an all-line or all-cell
    // picture would pass without testing a pattern.
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, out.w * out.h);
}

// 40 x 20 and anchors on odd multiples of 1/40: no pixel centre lies on a line's edge.
TEST(LineGrid, DrawsLinesAndCellsAboutTheAnchor) {
    struct Case {
        double ax, ay, sx, sy, width;
    };
    // Measured in units of the height, pixel centres lie at odd multiples of 0.025 from these
    // anchors, while the spacings are even multiples and the half widths are 0.05 or 0.04. No
    // centre meets an edge, so float rounding cannot flip a pixel; keep this when adding cases. In
    // the last case the spacing 1.0 on an image two heights wide puts lines at the centre and
    // along the left and right borders.
    const Case cases[] = {{0.5, 0.5, 0.25, 0.25, 0.1}, {0.3, 0.6, 0.25, 0.5, 0.1}, {0.5, 0.5, 1.0, 0.2, 0.08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ax) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
        auto e = MakeLoaded("5_1_0");
        EXPECT_TRUE(e->NeedRetain());
        SetVector(*e, "_Anchor", orvik::Vector4(static_cast<float>(c.ax), static_cast<float>(c.ay), 0, 0));
        SetColor(*e, "_ColorLine", orvik::Color(1, 0, 0, 1));
        // The cell is expected as alpha 0.6 * 255 = 153 with blue still at 255, so the output
        // colour is not multiplied by its alpha.
        SetColor(*e, "_ColorGrid", orvik::Color(0, 0, 1, 0.6f));
        // The horizontal density is the distance between columns, the vertical one that between
        // rows; unequal values in two of the cases would expose a swap.
        SetDouble(*e, "_IntensityHorizontal", c.sx);
        SetDouble(*e, "_IntensityVertical", c.sy);
        SetDouble(*e, "_WidthLine", c.width);
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(40, 20);
        RenderInto(*e, out);
        // An ASSERT, because the next lines index the first record. A single draw also shows that
        // 5_1_0 uses no intermediate pass.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 2.0f);
        ExpectGrid(ReadBack(*out), c.ax, c.ay, c.sx, c.sy, c.width, {255, 0, 0, 255}, {0, 0, 255, 153});
    }
}

TEST(GridWrappers, AZeroDensityFillsWithTheLineColourElseTheGridIsDrawn) {
    struct Case {
        const char* key;
        double sx, sy;
        bool filled;
    };
    // Each wrapper gets a zero in one direction at a time, as either alone must trigger the fill,
    // plus a case without zeros that must still draw lines.
    const Case cases[] = {{"5_1_1", 0, 0.25, true},  {"5_1_1", 0.25, 0, true}, {"5_1_1", 0.25, 0.5, false},
                          {"5_1_2", 0, 0.25, true},  {"5_1_2", 0.5, 0, true},  {"5_1_2", 0.25, 0.5, false},
                          {"5_1_1", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
        auto e = MakeLoaded(c.key);
        EXPECT_TRUE(e->NeedRetain());
        // The same anchor takes two routes: 5_1_1 joins it from two doubles at draw time, 5_1_2
        // forwards the vector when it is set. Both must match the same reference picture.
        if (std::string(c.key) == "5_1_1") {
            SetDouble(*e, "_AnchorX", 0.3);
            SetDouble(*e, "_AnchorY", 0.6);
        } else {
            SetVector(*e, "_Anchor", orvik::Vector4(0.3f, 0.6f, 0, 0));
        }
        SetColor(*e, "_ColorLine", orvik::Color(0, 1, 0, 1));
        // An opaque grey that differs from the line colour, so cells drawn by mistake would spoil
        // the flat fill. 0.2 * 255 gives the 51 expected below.
        SetColor(*e, "_ColorGrid", orvik::Color(0.2f, 0.2f, 0.2f, 1));
        SetDouble(*e, "_IntensityHorizontal", c.sx);
        SetDouble(*e, "_IntensityVertical", c.sy);
        SetDouble(*e, "_WidthLine", 0.1);
        auto out = MakeTarget(40, 20);
        RenderInto(*e, out);
        const Image img = ReadBack(*out);
        if (c.filled) {
            // Compared exactly, since 0 and 1 convert to 0 and 255 without rounding.
            EXPECT_EQ(img, Flat(40, 20, {0, 255, 0, 255}));
        } else {
            ExpectGrid(img, 0.3, 0.6, c.sx, c.sy, 0.1, {0, 255, 0, 255}, {51, 51, 51, 255});
        }
    }
}

TEST(GridWrappers, ValuesLiveInTheGridChild) {
    // The concrete type is needed to reach OwnEffect.
    auto e = MakeLoadedAs<ET::ETEffect_5_1_1_grids>("5_1_1");
    SetDouble(*e, "_AnchorX", 0.25);
    SetDouble(*e, "_WidthLine", 0.2);
    SetColor(*e, "_ColorLine", orvik::Color(0.5f, 0, 0, 1));
    RenderInto(*e, MakeTarget(8, 4));  // the host's values are applied at render
    const auto child = e->OwnEffect();
    // 0.25 has an exact float form, so plain equality holds; 0.2 below does not, hence the
    // tolerant comparison there.
    EXPECT_EQ(e->GetMatFloat(F::P_AnchorX), 0.25f);
    EXPECT_EQ(child->GetMatFloat(F::P_AnchorX), 0.0f);  // never forwarded (the child does not declare it)
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_WidthLine), 0.2f);
    EXPECT_EQ(e->GetMatFloat(F::P_WidthLine), 0.01f);  // the wrapper's own material keeps its default
    EXPECT_FLOAT_EQ(child->GetMatColor(F::P_ColorLine).r, 0.5f);

    // The merged wrapper forwards its anchor through the vector setter, so the child must hold it
    // after the render. The y value 0.2 differs from both x and the default 0.5.
    auto merged = MakeLoadedAs<ET::ETEffect_5_1_2_grids>("5_1_2");
    SetVector(*merged, "_Anchor", orvik::Vector4(0.1f, 0.2f, 0, 0));
    RenderInto(*merged, MakeTarget(8, 4));
    EXPECT_FLOAT_EQ(merged->OwnEffect()->GetMatVector(F::P_Anchor).y, 0.2f);
}

// ---- 5_1_3: grid blended over the layer --------------------------------------------------------

TEST(BlendedGrid, TakesOneTemporaryAtFullBottomOpacityAndTwoBelow) {
    struct Case {
        double opacityBottom;
        std::vector<std::string> sequence;
    };
    // The two sequences differ only in the extra pass 1 and in the bottom texture: the layer
    // itself at 1.0, the second temporary at 0.5. Mode 22 must reach the blend unmapped, and
    // "_Opacity" must go to the blend, not to "_OpacityBottom".
    const Case cases[] = {
        {1.0,
         {"own pass 0->T1", "blend.Int _Mode=22", "blend.Int _UseAlpha=1", "blend.Tex _InputTexTop=T1",
          "blend.Tex _InputTexBottom=in", "blend.Double _Opacity=0.75", "blend.Draw pass 0=out"}},
        {0.5,
         {"own pass 0->T1", "own pass 1->T2", "blend.Int _Mode=22", "blend.Int _UseAlpha=1",
          "blend.Tex _InputTexTop=T1", "blend.Tex _InputTexBottom=T2", "blend.Double _Opacity=0.75",
          "blend.Draw pass 0=out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacityBottom);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn("2_999_0", "blend", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_1_3");
        SetInt(*e, "_Mode", 22);
        SetDouble(*e, "_Opacity", 0.75);
        SetDouble(*e, "_OpacityBottom", c.opacityBottom);
        // The layer's size differs from the output's in both directions, and so does its ratio,
        // 2.4 against 2.5. A target or an aspect ratio taken from the wrong one is therefore
        // noticed.
        auto in = MakeTexture(OpaqueGradient(24, 10));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(30, 12);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // Comparing the whole list also fixes the order: own passes first, then the child's
        // values, then its draw.
        EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), c.sequence);
        EXPECT_EQ(rec[0].target.width, 30);  // the grid at the output's size
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 30.0f / 12.0f);
        // Only the case below opacity 1 has a second record to look at; that it exists there is
        // already required by the sequence.
        if (rec.size() > 1) {
            EXPECT_EQ(rec[1].target.width, 24);  // the faded layer at the layer's size
            EXPECT_EQ(rec[1].target.height, 10);
        }
    }
}

TEST(BlendedGrid, NormalBlendShowsTheGridOverTheFadedLayer) {
    // Opaque lines over transparent cells, normal blend at full opacity: lines in the line colour,
    // the layer with half its alpha elsewhere.
    auto e = MakeLoaded("5_1_3");
    SetColor(*e, "_ColorLine", orvik::Color(1, 1, 0, 1));
    SetColor(*e, "_ColorGrid", orvik::Color(0, 0, 0, 0));
    // The anchor and both densities keep their defaults, 0.5 and 0.25, which are the numbers given
    // to OnGridLine below.
    SetDouble(*e, "_WidthLine", 0.1);
    // Half of 255 is 127.5, expected as 128 in the layer's alpha; its colour stays unchanged.
    SetDouble(*e, "_OpacityBottom", 0.5);
    const Image layer = Flat(40, 20, {40, 80, 200, 255});
    const Image out = RenderRoot(*e, layer);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const bool on = OnGridLine(x, y, 40, 20, 0.5, 0.5, 0.25, 0.25, 0.1);
            // On a line the opaque top hides the layer completely. In a cell the top has alpha 0,
            // so the faded layer must come through with its own alpha.
            const std::array<int, 4> want = on ? std::array<int, 4>{255, 255, 0, 255} : std::array<int, 4>{40, 80, 200, 128};
            // The tolerance is 2 here, as a value passes through a temporary and a blend and can
            // be rounded more than once.
            for (int c = 0; c < 4; ++c) ASSERT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 2) << x << "," << y;
        }
}

}  // namespace
}  // namespace grids_test
