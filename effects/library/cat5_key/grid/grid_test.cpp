// Grids 5_1_0..5_1_3, the simple grid 5_57_0 and the colour grid 5_59_0: schemas, the grid's
// pixels against a CPU reference, the wrappers' flat fill at a density 0 and their child's values,
// 5_1_3's temporaries and blend, the integrated speeds and 5_59_0's blend mode numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/ChildStandInTestSupport.h"
#include "effects/library/cat5_key/grid/ETGridEffects.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// The update is asynchronous: the value is applied when the effect renders, so a material getter
// called between this and the next render can still show the old value.
void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// Expected items for 5_1_3's _Mode row. They are read from CreateModeListStyle itself, so the
// schema test can tell whether the key uses that list, but not whether the titles and numbers in
// the list are right.
std::vector<std::pair<std::string, std::string>> ModeItems() {
    std::vector<std::pair<std::string, std::string>> items;
    const auto style = ET::ETEffect::CreateModeListStyle();  // held: the loop reads its items
    for (const auto& item : style->list_items) items.emplace_back(item.title, item.value);
    return items;
}

// The six line and cell rows common to 5_1_0 through 5_1_3. The slider maximum of the two
// densities is the one difference between the versions: 1 for 5_1_0 and 5_1_3, 5 for the two
// wrappers 5_1_1 and 5_1_2.
std::vector<ParamSpec> LineRows(double densityMax) {
    return {{"_ColorLine", ETParamType::Color, "RGBA(1, 1, 1, 1)", "线填充颜色"},
            {"_ColorGrid", ETParamType::Color, "RGBA(0, 0, 0, 0)", "格子填充颜色"},
            {"_IntensityHorizontal", ETParamType::Double, "0.25", "横向 格子密度", Style::Slider, 0, densityMax},
            {"_IntensityVertical", ETParamType::Double, "0.25", "竖向 格子密度", Style::Slider, 0, densityMax},
            {"_WidthLine", ETParamType::Double, "0.01", "线宽", Style::Slider, 0, 0.5},
            {"_IntensityBlur", ETParamType::Double, "0", "羽化 0 ～ 0.5", Style::Slider, 0, 0.5}};
}
// Joins two row lists with the head's rows first. The head is taken by value, so it can be
// extended and returned without touching the caller's list. Calls nest: 5_1_3 puts input and
// anchor before the line rows, then appends its three blend rows to that result.
std::vector<ParamSpec> Rows(std::vector<ParamSpec> head, const std::vector<ParamSpec>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// One run per KeySpec, so a schema mismatch is reported against the key it belongs to.
class GridSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GridSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Each KeySpec holds the key, its description function, the expected description text, the version
// number and the parameter rows. A change to a default, title or slider range of an effect has to
// be repeated here.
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
                      {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}})},
        KeySpec{"5_57_0", &ET::ETEffect_5_57_0_simpleGrid::GetEffectDescription, "<5_57_0>[简单网格]", 20240704,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "网格色"},
                 {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 1)", "背景色"},
                 {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
                 {"_Height", ETParamType::Double, "1", "高度", Style::Slider, 0.01, 10},
                 {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                 {"_Space", ETParamType::Double, "1", "粗细", Style::Slider, 0.01, 10},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, -360, 360},
                 {"_Fade", ETParamType::Double, "0", "雾", Style::Slider, 0, 1},
                 {"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 10},
                 {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
                 {"_Mirror", ETParamType::Int, "0", "镜像", Style::Slider, 0, 1},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                  {{"正常", "0"}, {"透明", "99"}, {"相加", "20"}, {"正片叠底", "11"}, {"叠加", "30"}, {"柔光", "31"}, {"滤色", "22"}}}}},
        KeySpec{"5_59_0", &ET::ETEffect_5_59_0_MX彩色网格::GetEffectDescription, "<5_59_0>[MX][彩色网格]", 20240705,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Speed", ETParamType::Double, "10", "速度", Style::Slider, 0, 100},
                 {"_Offset", ETParamType::Double, "0", "初始值", Style::Slider, 0, 100},
                 {"_ProgressB", ETParamType::Double, "2.5", "hue", Style::Slider, 0, 100},
                 {"_Scale", ETParamType::Double, "10", "blend_screen", Style::Slider, 0, 20},
                 {"_Brightness", ETParamType::Double, "1", "brightness", Style::Slider, 1, 3},
                 {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
                 {"_BlendMode", ETParamType::Int, "0", "blendmode", Style::Slider, 0, 4},
                 {"_Mode", ETParamType::Int, "0", "模式", Style::Slider, 0, 1},
                 {"_Intensity", ETParamType::Double, "2", "颜色", Style::Slider, 1, 7}}}),
    KeySpecName);

// Alpha is 255 throughout. The channel formulas stay within 0 to 255 up to 29 x 13 pixels; at the
// 24 x 10 used here the last pixel is (207, 180, 108). A larger size would need smaller factors.
Image OpaqueGradient(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {x * 9, y * 20, 200 - x * 4, 255}; });
}

// A smoke test: it checks sizes and that rendering succeeds, and leaves the pixel values to the
// tests below.
TEST(Grid, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"5_1_0", "5_1_1", "5_1_2", "5_1_3", "5_57_0", "5_59_0"})
        for (const Image& fixture : {GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            // Five key frames cover frames 0 to 4, the current one included. The same track is
            // given to every key, also to those whose schema has no _Speed.
            SetFrameWithKeyFrames(*e, 30, 4, "_Speed", ConstantKeyFrames(2, 5));
            if (e->NeedRetain()) {  // the grid versions without an input
                // With no layer to take a size from, the fixture serves here just as a pair of
                // dimensions for the target.
                auto out = MakeTarget(fixture.w, fixture.h);
                RenderInto(*e, out);
                EXPECT_EQ(ReadBack(*out).w, fixture.w);
                continue;
            }
            const Image out = RenderRoot(*e, fixture);  // Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
        }
}

// CPU reference of the grid: columns `sx` apart and rows `sy` apart (units of the height, x scaled
// by w / h) through the anchor, lines `width` wide, no feathering; a spacing of 0 is all line.
bool OnGridLine(int x, int y, int w, int h, double ax, double ay, double sx, double sy, double width) {
    // Pixel centres are used, hence the + 0.5. On 40 x 20 with ax = 0.5, column 20 gives (20.5 /
    // 40 - 0.5) * 2 = 0.025 height units, so x and y distances share one unit and the line width
    // means the same in both directions.
    const double px = ((x + 0.5) / w - ax) * w / h;
    const double py = (y + 0.5) / h - ay;
    auto near = [width](double d, double s) {
        // This must come before the division: a spacing of 0 would make k infinite or NaN, and the
        // comparison below would then report a cell instead of a line.
        if (s <= 0) return true;
        const double k = d / s;
        // k - round(k) is the signed distance to the nearest line in spacings, and * s brings it
        // back to height units. With s = 0.25 and width = 0.1, d = 0.275 gives k = 1.1 and a
        // distance of 0.025, on the line; d = 0.325 gives k = 1.3 and 0.075, in the cell.
        return std::abs(k - std::round(k)) * s <= width / 2;
    };
    // A pixel belongs to a line if it is near a column or near a row, so crossings count once and
    // get no special colour.
    return near(px, sx) || near(py, sy);
}

// Compares each pixel with OnGridLine, allowing one level of rounding per channel. A failed ASSERT
// leaves just this helper, so the calling test carries on with its next case.
void ExpectGrid(const Image& out, double ax, double ay, double sx, double sy, double width,
                std::array<int, 4> line, std::array<int, 4> cell) {
    int lines = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const bool on = OnGridLine(x, y, out.w, out.h, ax, ay, sx, sy, width);
            lines += on;
            const auto& want = on ? line : cell;
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 1) << x << "," << y << " channel " << c;
        }
    // Both kinds of pixel have to occur, otherwise a flat image could pass. This also means the
    // helper can't be used with a spacing of 0, where the reference is all line; such cases
    // compare against Flat instead.
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, out.w * out.h);
}

// 40 x 20 and anchors on odd multiples of 1/40: no pixel centre lies on a line's edge.
TEST(LineGrid, DrawsLinesAndCellsAboutTheAnchor) {
    struct Case {
        double ax, ay, sx, sy, width;
    };
    // The second case has unequal spacings and an anchor off the centre, so swapped axes would
    // show. In the third, 40 x 20 is two height units wide and the columns are 1 apart, which puts
    // lines at columns 0, 19, 20 and 39: the middle pair and one pixel at each edge.
    const Case cases[] = {{0.5, 0.5, 0.25, 0.25, 0.1}, {0.3, 0.6, 0.25, 0.5, 0.1}, {0.5, 0.5, 1.0, 0.2, 0.08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ax) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
        auto e = MakeLoaded("5_1_0");
        EXPECT_TRUE(e->NeedRetain());
        SetVector(*e, "_Anchor", orvik::Vector4(static_cast<float>(c.ax), static_cast<float>(c.ay), 0, 0));
        SetColor(*e, "_ColorLine", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_ColorGrid", orvik::Color(0, 0, 1, 0.6f));
        SetDouble(*e, "_IntensityHorizontal", c.sx);
        SetDouble(*e, "_IntensityVertical", c.sy);
        SetDouble(*e, "_WidthLine", c.width);
        // The recorder has to be alive before the render, as the pass number and the uniforms are
        // read from the draw it captured.
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(40, 20);
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 2.0f);
        // The cell alpha 0.6 becomes 0.6 * 255 = 153 while blue stays at 255: the colour is
        // written without being multiplied by its alpha.
        ExpectGrid(ReadBack(*out), c.ax, c.ay, c.sx, c.sy, c.width, {255, 0, 0, 255}, {0, 0, 255, 153});
    }
}

// Runs both wrappers through the same colours and geometry, so they can be held to one reference
// although they take the anchor in different forms.
TEST(GridWrappers, AZeroDensityFillsWithTheLineColourElseTheGridIsDrawn) {
    struct Case {
        const char* key;
        double sx, sy;
        bool filled;
    };
    // One density at 0 is enough for the fill, whichever axis it is, and the other one is then
    // ignored. This agrees with OnGridLine, where a spacing of 0 on either axis makes each pixel a
    // line pixel.
    const Case cases[] = {{"5_1_1", 0, 0.25, true},  {"5_1_1", 0.25, 0, true}, {"5_1_1", 0.25, 0.5, false},
                          {"5_1_2", 0, 0.25, true},  {"5_1_2", 0.5, 0, true},  {"5_1_2", 0.25, 0.5, false},
                          {"5_1_1", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
        auto e = MakeLoaded(c.key);
        EXPECT_TRUE(e->NeedRetain());
        // 5_1_1 takes the anchor as two doubles and 5_1_2 as one vector. Both branches set the
        // point (0.3, 0.6), which the ExpectGrid call below relies on.
        if (std::string(c.key) == "5_1_1") {
            SetDouble(*e, "_AnchorX", 0.3);
            SetDouble(*e, "_AnchorY", 0.6);
        } else {
            SetVector(*e, "_Anchor", orvik::Vector4(0.3f, 0.6f, 0, 0));
        }
        SetColor(*e, "_ColorLine", orvik::Color(0, 1, 0, 1));
        SetColor(*e, "_ColorGrid", orvik::Color(0.2f, 0.2f, 0.2f, 1));
        SetDouble(*e, "_IntensityHorizontal", c.sx);
        SetDouble(*e, "_IntensityVertical", c.sy);
        SetDouble(*e, "_WidthLine", 0.1);
        auto out = MakeTarget(40, 20);
        RenderInto(*e, out);
        const Image img = ReadBack(*out);
        if (c.filled) {
            // The fill is compared exactly, with no tolerance. The grey cell colour set above
            // would show up at once if the grid were drawn instead.
            EXPECT_EQ(img, Flat(40, 20, {0, 255, 0, 255}));
        } else {
            ExpectGrid(img, 0.3, 0.6, c.sx, c.sy, 0.1, {0, 255, 0, 255}, {51, 51, 51, 255});
        }
    }
}

// Pins down which material holds which value: the line values go to the child, while the split
// anchor stays on the wrapper. The typed loader is needed to reach OwnEffect and the material
// getters.
TEST(GridWrappers, ValuesLiveInTheGridChild) {
    auto e = MakeLoadedAs<ET::ETEffect_5_1_1_grids>("5_1_1");
    SetDouble(*e, "_AnchorX", 0.25);
    SetDouble(*e, "_WidthLine", 0.2);
    SetColor(*e, "_ColorLine", orvik::Color(0.5f, 0, 0, 1));
    RenderInto(*e, MakeTarget(8, 4));  // the host's values are applied at render
    // Fetched after the render, when the forwarded values have arrived in the child's material.
    const auto child = e->OwnEffect();
    EXPECT_EQ(e->GetMatFloat(F::P_AnchorX), 0.25f);
    EXPECT_EQ(child->GetMatFloat(F::P_AnchorX), 0.0f);  // never forwarded (the child does not declare it)
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_WidthLine), 0.2f);
    EXPECT_EQ(e->GetMatFloat(F::P_WidthLine), 0.01f);  // the wrapper's own material keeps its default
    EXPECT_FLOAT_EQ(child->GetMatColor(F::P_ColorLine).r, 0.5f);

    // Here the child declares _Anchor too, so the vector can be forwarded under its own name. 0.2
    // differs from the default 0.5, so a value that was not passed on would be noticed.
    auto merged = MakeLoadedAs<ET::ETEffect_5_1_2_grids>("5_1_2");
    SetVector(*merged, "_Anchor", orvik::Vector4(0.1f, 0.2f, 0, 0));
    RenderInto(*merged, MakeTarget(8, 4));
    EXPECT_FLOAT_EQ(merged->OwnEffect()->GetMatVector(F::P_Anchor).y, 0.2f);
}

// ---- 5_1_3: grid blended over the layer --------------------------------------------------------

TEST(BlendedGrid, TakesOneTemporaryAtFullBottomOpacityAndTwoBelow) {
    // The expected sequence lists the effect's own draws and the calls on the blend child in one
    // order. T1 and T2 are the temporaries, in and out the layer and the target.
    struct Case {
        double opacityBottom;
        std::vector<std::string> sequence;
    };
    // At a bottom opacity of 1 the layer itself is the blend's bottom texture. At 0.5 pass 1 first
    // writes a faded copy to T2, and that copy takes the layer's place. _Mode 22 reaches the child
    // unchanged, unlike in 5_59_0, which maps its mode numbers.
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
        auto log = std::make_shared<cat5standin::CallLog>();
        auto reg = cat5standin::BindStandIn("2_999_0", "blend", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_1_3");
        SetInt(*e, "_Mode", 22);
        SetDouble(*e, "_Opacity", 0.75);
        SetDouble(*e, "_OpacityBottom", c.opacityBottom);
        auto in = MakeTexture(OpaqueGradient(24, 10));
        SetTexture(*e, "_InputTex", in);
        // The output differs from the 24 x 10 layer in size and in ratio (2.5 against 2.4), so the
        // checks below can tell which of the two each pass was sized by.
        auto out = MakeTarget(30, 12);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(cat5standin::Sequence(*log, rec, in.get(), out.get()), c.sequence);
        EXPECT_EQ(rec[0].target.width, 30);  // the grid at the output's size
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 30.0f / 12.0f);
        // The second own draw exists just in the case with _OpacityBottom 0.5.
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
    SetDouble(*e, "_WidthLine", 0.1);
    SetDouble(*e, "_OpacityBottom", 0.5);
    const Image layer = Flat(40, 20, {40, 80, 200, 255});
    const Image out = RenderRoot(*e, layer);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // Anchor 0.5 and spacing 0.25 are the schema defaults, which this test leaves unset;
            // if those defaults change, these arguments must follow.
            const bool on = OnGridLine(x, y, 40, 20, 0.5, 0.5, 0.25, 0.25, 0.1);
            // Half of 255 is 127.5, hence 128. The layer's colour stays at (40, 80, 200) as its
            // alpha drops, and the line colour fully covers the layer.
            const std::array<int, 4> want = on ? std::array<int, 4>{255, 255, 0, 255} : std::array<int, 4>{40, 80, 200, 128};
            for (int c = 0; c < 4; ++c) ASSERT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 2) << x << "," << y;
        }
}

// ---- animated grids --------------------------------------------------------------------------

TEST(SimpleGrid, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        std::int32_t fps;
        std::int64_t frame;
        double speed, phase, evolution;
    };
    // speed × frame / fps + phase
    const Case cases[] = {{30, 0, 3, 0.5, 0.5}, {30, 30, 3, 0.5, 3.5}, {30, 15, 3, 0, 1.5}, {25, 10, 2, 1, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " " + std::to_string(c.frame));
        auto e = MakeLoaded("5_57_0");
        SetDouble(*e, "_Phase", c.phase);
        // The track needs frame + 1 keys to reach from frame 0 to the current one. With a constant
        // speed the integral is simply speed times elapsed seconds.
        SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", ConstantKeyFrames(c.speed, c.frame + 1));
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

TEST(SimpleGrid, LinesOverTheBackgroundScrolledByTheEvolution) {
    // Cells of _Scale × 0.1 = 1 height unit (20 pixels), x pixel-true (× 2 on 40 × 20); lines
    // 0.025 × _Space = 0.1 cell from their centre fully in _Color1, background beyond 0.2 (the
    // anti-aliasing band is 0.1 cell). Rows move by the evolution: q.y = v - 0.5 + evolution.
    struct Case {
        double phase;
        int blendMode;
    };
    // A phase of 0.25 is a quarter of the 20 pixel cell, so the horizontal line moves 5 pixels,
    // from around y = 10 to around y = 5. The columns stay put. The last case repeats the shifted
    // grid with blend mode 99, which leaves the background transparent.
    const Case cases[] = {{0, 0}, {0.25, 0}, {0.25, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + " " + std::to_string(c.blendMode));
        auto e = MakeLoaded("5_57_0");
        SetDouble(*e, "_Scale", 10);
        SetDouble(*e, "_Space", 4);
        SetDouble(*e, "_Phase", c.phase);
        SetInt(*e, "_BlendMode", c.blendMode);
        SetColor(*e, "_Color1", orvik::Color(1, 0.5f, 0, 1));
        SetColor(*e, "_Color2", orvik::Color(0, 0, 1, 1));
        // At frame 0 the speed of 3 has added nothing yet, so the evolution equals the phase and
        // qy below can use c.phase directly.
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(3, 1));
        // The green layer differs from both grid colours, so a layer showing through would fail
        // the comparison.
        const Image out = RenderRoot(*e, Flat(40, 20, {0, 255, 0, 255}));
        int lines = 0, background = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const double qx = ((x + 0.5) / 40 - 0.5) * 2, qy = (y + 0.5) / 20 - 0.5 + c.phase;
                // Distance to the nearest whole number, in cells: lines are centred on whole
                // values of qx and qy, so the result runs from 0 on a line's centre to 0.5 in
                // mid-cell.
                auto dist = [](double q) { return std::abs(q - std::round(q)); };
                const double d = std::min(dist(qx), dist(qy));
                std::array<int, 4> want;
                // 0.09 and 0.21 keep 0.01 clear of the limits 0.1 and 0.2. On this size the
                // distances are odd multiples of 0.025, so 0.075 counts as line, 0.125 and 0.175
                // are skipped and 0.225 is background.
                if (d < 0.09) {
                    want = {255, 128, 0, 255};
                    ++lines;
                } else if (std::max(dist(qx), 0.0) > 0.21 && dist(qy) > 0.21) {
                    // -1 marks a channel that is not compared: with mode 99 the background must
                    // have alpha 0, and the colour beneath it is left open.
                    want = c.blendMode == 99 ? std::array<int, 4>{-1, -1, -1, 0} : std::array<int, 4>{0, 0, 255, 255};
                    ++background;
                } else {
                    continue;  // the anti-aliased edge
                }
                for (int k = 0; k < 4; ++k)
                    if (want[static_cast<size_t>(k)] >= 0)
                        ASSERT_NEAR(out.at(x, y, k), want[static_cast<size_t>(k)], 1) << x << "," << y << " " << k;
            }
        // Guards against a test that skips its way to success. With these settings 288 pixels are
        // classed as line and 288 as background in each case, well above both limits.
        EXPECT_GT(lines, 20);
        EXPECT_GT(background, 100);
    }
}

TEST(ColourGrid, BlendModeNumbers) {
    // Modes 1 to 4 map to 20, 22, 11 and 31, numbers that 5_57_0's mode list offers directly.
    // Anything else, negative values included, falls back to 0. The 22 case shows that a number
    // from the target range is not passed through as it is.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 20}, {2, 22}, {3, 11}, {4, 31}, {5, 0}, {-1, 0}, {22, 0}};
    for (const auto& [mode, number] : cases) EXPECT_EQ(ET::ETEffect_5_59_0_MX彩色网格::BlendModeNumber(mode), number) << mode;
}

TEST(ColourGrid, PatternGoesThroughTheBlendChildWithTheProgress) {
    // Covers a mapped mode, normal, and 5, which lies outside the slider's 0 to 4 and must reach
    // the child as 0.
    for (const auto& [blendMode, number] : std::vector<std::pair<int, int>>{{2, 22}, {0, 0}, {5, 0}, {3, 11}}) {
        SCOPED_TRACE(blendMode);
        auto log = std::make_shared<cat5standin::CallLog>();
        auto reg = cat5standin::BindStandIn("2_999_0", "blend", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_59_0");
        SetInt(*e, "_BlendMode", blendMode);
        SetDouble(*e, "_Offset", 4);
        SetFrameWithKeyFrames(*e, 30, 60, "_Speed", ConstantKeyFrames(10, 61));
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 10);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // The pattern is the top texture and the unmodified layer the bottom one, so one temporary
        // is enough whatever the mode.
        const std::vector<std::string> want = {"own pass 0->T1",
                                               "blend.Int _Mode=" + std::to_string(number),
                                               "blend.Int _UseAlpha=1",
                                               "blend.Tex _InputTexTop=T1",
                                               "blend.Tex _InputTexBottom=in",
                                               "blend.Double _Opacity=1",
                                               "blend.Draw pass 0=out"};
        EXPECT_EQ(cat5standin::Sequence(*log, rec, in.get(), out.get()), want);
        // Frame 60 at 30 fps is 2 seconds: 10 * 2 + 4 = 24, with _Offset added after the
        // integration.
        EXPECT_NEAR(rec[0].Float("_ProgressA"), 10.0 * 60 / 30 + 4, 1e-4);
        EXPECT_EQ(rec[0].target.width, 20);
        EXPECT_EQ(rec[0].target.height, 10);
    }
}

TEST(ColourGrid, BlendMode2ScreensThePatternOverTheLayer) {
    // The normal blend of an opaque pattern shows the pattern P itself; screen gives L + P - L P.
    const Image layer = Flat(32, 16, {100, 150, 60, 255});
    // Each call builds a fresh effect at the same frame and speed. The pattern must be identical
    // in both runs, because the first result serves as P in the check of the second.
    auto render = [&](int blendMode) {
        auto e = MakeLoaded("5_59_0");
        SetInt(*e, "_BlendMode", blendMode);
        SetFrameWithKeyFrames(*e, 30, 3, "_Speed", ConstantKeyFrames(10, 4));
        return RenderRoot(*e, layer);
    };
    const Image pattern = render(0);
    const Image screened = render(2);
    int differs = 0;
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const double l = layer.at(x, y, c) / 255.0, p = pattern.at(x, y, c) / 255.0;
                // For example, L = 100 and P = 200 give 100 + 200 - 100 * 200 / 255, about 222. P
                // was read back already rounded to 8 bits, so the result can't be expected to
                // match exactly.
                ASSERT_NEAR(screened.at(x, y, c), (l + p - l * p) * 255.0, 2.0) << x << "," << y << " " << c;
                differs += pattern.at(x, y, c) != layer.at(x, y, c);
            }
    // If the pattern run had merely returned the layer, no channel would differ and the comparison
    // would say nothing about the pattern.
    EXPECT_GT(differs, 0);
}

}  // namespace
