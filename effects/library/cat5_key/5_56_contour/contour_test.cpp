// Contour line 5_56_0: schema, the doubled canvas, the two passes and their temporary, and the
// lines around a straight content edge against a CPU reference.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat5_key/5_56_contour/ETEffect_5_56_0.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace contour_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using ET::ETParamType;

// Both passes are expected under this one shader name, so only the pass index tells them apart.
const char* const kShader = "ETEffect_5_56_0_contour_轮廓线";

TEST(Contour, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The expected values are in read-back form: the schema's "1, 1, 1, 1" comes back as "RGBA(1,
    // 1, 1, 1)" and the empty text of the texture as "null".
    ExpectKeySpec(KeySpec{"5_56_0",
                          &ET::ETEffect_5_56_0_contour_轮廓线::GetEffectDescription,
                          "<5_56_0>[MX][轮廓线]",
                          20240624,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                           DoubleSlider("_Offset", "10", "外凸", 0, 150),
                           DoubleSlider("_Width", "5", "宽度", 0, 100),
                           DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                           DoubleSlider("_Fill", "1", "混合程度", 0, 1),
                           {"_Count", ETParamType::Int, "1", "数量", Style::Slider, 1, 10},
                           DoubleSlider("_Phase", "0", "相位", -999, 999),
                           {"_Fade", ETParamType::Int, "0", "褪色", Style::Slider, 0, 1}}});
}

// The canvas is the previous enlargement doubled, rounded up, whatever the parameters and the
// current enlargement say.
TEST(Contour, ExpandDoublesThePreviousEnlargement) {
    struct Case {
        orvik::Vector2Int previous, want;
    };
    // Odd sizes double exactly, and an empty size stays empty: no minimum is put in its place.
    const Case cases[] = {{{1000, 800}, {2000, 1600}}, {{1, 3}, {2, 6}}, {{0, 0}, {0, 0}}, {{1921, 1081}, {3842, 2162}}};
    // Width 0 draws no line at all, yet the canvas must still double.
    for (const double width : {5.0, 0.0})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.previous.x) + " width " + std::to_string(width));
            auto e = MakeLoaded("5_56_0");
            SetDouble(*e, "_Width", width);
            SetDouble(*e, "_Offset", 150);
            // Expand is called through the interface, so the test also fails if the effect stops
            // offering it.
            auto expand = std::dynamic_pointer_cast<Modrel::IMdExpandSizeEffect>(e);
            ASSERT_TRUE(expand);
            Modrel::MdExpandSizeEntity size;
            // These three sizes differ from every previous size in the table, so reading the wrong
            // field shows: expandedSize, for one, would give 10000 x 14.
            size.oriRenderSize = {640, 360};
            size.renderSize = {700, 400};
            size.expandedSize = {5000, 7};
            size.privExpandedSize = c.previous;
            const orvik::Vector2Int got = expand->Expand(3, size);
            EXPECT_EQ(got.x, c.want.x);
            EXPECT_EQ(got.y, c.want.y);
        }
}

// Pass 0 into a temporary of the output's size, pass 1 into the output reading it as
// "_InputTex2"; the temporary is given back and nothing is logged. Both fixtures are opaque
// everywhere, all content: no line, the picture comes back unchanged.
TEST(Contour, LinesGoThroughATemporaryIntoTheComposition) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_56_0");
        SetTexture(*e, "_InputTex", MakeTexture(fixture));
        auto out = MakeTarget(fixture.w, fixture.h);
        // Log and recorder are both set up before the draw, so they catch both passes; a pass
        // status other than Rendered would leave a line in the log.
        orvik::testing_support::ErrorLogCapture log;
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // checks that no temporary is held
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, fixture.w);
        EXPECT_EQ(rec[0].target.height, fixture.h);
        EXPECT_EQ(rec[1].shader, kShader);
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_EQ(rec[1].target.id, out.get());
        // Ties the passes together: the texture read here must be the very one pass 0 drew into,
        // not just one of the same size.
        EXPECT_EQ(rec[1].Texture("_InputTex2").id, rec[0].target.id);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_LE(MaxDifference(ReadBack(*out), fixture), 1);
    }
}

// ---- pixels ------------------------------------------------------------------------------------

struct Look {
    // The defaults repeat those of the schema, so an unchanged Look is the effect as it is first
    // applied.
    double offset = 10, width = 5, alpha = 1, fill = 1, phase = 0;
    int count = 1, fade = 0;
    std::array<double, 4> color{1, 1, 1, 1};
};

// Three different colour values make a swapped channel visible, and full alpha leaves "_Fill" as
// the only thing that lowers the layer's opacity.
const std::array<int, 4> kLayer{200, 50, 90, 255};

// Content where `across` (the column, or the row) is below 8; a pixel at `across` >= 8 lies
// across - 7 pixels from it.
Image EdgeFixture(bool alongRows) {
    // The long side runs across the edge and leaves 24 empty pixels, distances 1 to 24; the
    // default line needs distances 10 to 14, columns 17 to 21.
    const int w = alongRows ? 8 : 32, h = alongRows ? 32 : 8;
    return MakeImage(w, h, [alongRows](int x, int y) -> std::array<int, 4> {
        return (alongRows ? y : x) < 8 ? kLayer : std::array<int, 4>{0, 0, 0, 0};
    });
}

// Line k covers the distances d with u = d - offset - (phase mod 2 width) in [2 k width, 2 k width +
// width); the layer at its alpha times fill over the lines.
std::array<int, 4> PixelRef(const Look& l, int across) {
    // Lines never reach into the content, so only the layer counts here: a fill of 0.5 gives alpha
    // 127.5, rounded to 128, with the colour unchanged.
    if (across < 8) return {kLayer[0], kLayer[1], kLayer[2], static_cast<int>(std::lround(255 * l.fill))};
    // Must come before the period is used, since a width of 0 would divide the phase by zero.
    if (l.width <= 0) return {0, 0, 0, 0};
    const double d = across - 7, period = 2 * l.width;
    // Taking the floor keeps the shift in [0, period) for negative phases too: phase -1 with
    // period 3 gives 2, so an offset of 1 starts the lines at distance 3. Phase 9 with period 4
    // gives 1.
    const double u = d - l.offset - (l.phase - period * std::floor(l.phase / period));
    if (u < 0) return {0, 0, 0, 0};
    const double k = std::floor(u / period);
    // The second half of each period is a gap. With offset 0, width 2 and count 3 the lines cover
    // distances 1, then 4 and 5, then 8 and 9; distance 12 has k = 3 and stays empty.
    if (k >= l.count || u - k * period >= l.width) return {0, 0, 0, 0};
    // The innermost line keeps full strength: with a count of 3 the fading gives 1, 2/3 and 1/3,
    // alpha 255, 170 and 85.
    const double a = l.color[3] * l.alpha * (l.fade != 0 ? 1 - k / l.count : 1);
    // The colour is not multiplied by the alpha, so a faint line keeps its full colour values.
    return {static_cast<int>(std::lround(l.color[0] * 255)), static_cast<int>(std::lround(l.color[1] * 255)),
            static_cast<int>(std::lround(l.color[2] * 255)), static_cast<int>(std::lround(a * 255))};
}

TEST(Contour, LinesAroundAStraightEdgeAgreeWithTheReference) {
    std::vector<std::pair<std::string, Look>> cases;
    // Each case starts from a fresh default Look, and its lambda changes only the fields it names.
    auto add = [&](const std::string& name, auto change) {
        Look l;
        change(l);
        cases.emplace_back(name, l);
    };
    add("defaults: one white line 10 px out, 5 px wide", [](Look&) {});
    add("close thin line", [](Look& l) { l.offset = 2; l.width = 3; l.color = {0, 1, 0, 1}; });
    add("three fading lines on the edge", [](Look& l) { l.offset = 0; l.width = 2; l.count = 3; l.fade = 1; });
    add("three lines without fading", [](Look& l) { l.offset = 0; l.width = 2; l.count = 3; });
    // The lines start at distance 3 and repeat every 3, so a width of 1.5 covers the whole pixels
    // 3 and 4, then 6 and 7.
    add("negative phase moves the lines out", [](Look& l) { l.offset = 1; l.width = 1.5; l.count = 2; l.phase = -1; });
    add("phase beyond a period", [](Look& l) { l.offset = 1; l.width = 2; l.count = 2; l.phase = 9; });
    // The two opacities multiply, 0.5 from the colour by 0.6 from "_Alpha", so the line has 0.3
    // while the layer has 0.5 from the fill.
    add("coloured, half opaque, half filled",
        [](Look& l) { l.offset = 3; l.width = 4; l.alpha = 0.6; l.fill = 0.5; l.color = {0.2, 0.4, 1, 0.5}; });
    // Offset 0 would put a line right at the edge if any width were left.
    add("no width, no line", [](Look& l) { l.width = 0; l.offset = 0; });
    // Running both directions catches a distance that is right along one axis only.
    for (const bool alongRows : {false, true}) {
        const Image in = EdgeFixture(alongRows);
        for (const auto& [name, look] : cases) {
            SCOPED_TRACE(name + (alongRows ? " (rows)" : " (columns)"));
            // A new effect for each case, so no parameter carries over from the one before.
            auto e = MakeLoaded("5_56_0");
            SetDouble(*e, "_Offset", look.offset);
            SetDouble(*e, "_Width", look.width);
            SetDouble(*e, "_Alpha", look.alpha);
            SetDouble(*e, "_Fill", look.fill);
            SetDouble(*e, "_Phase", look.phase);
            SetInt(*e, "_Count", look.count);
            SetInt(*e, "_Fade", look.fade);
            SetColor(*e, "_Color", {static_cast<float>(look.color[0]), static_cast<float>(look.color[1]),
                                    static_cast<float>(look.color[2]), static_cast<float>(look.color[3])});
            const Image out = RenderRoot(*e, in);
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const std::array<int, 4> want = PixelRef(look, alongRows ? y : x);
                    // Where nothing is drawn the alpha must be exactly 0, so even a faint fringe
                    // fails; the colour is skipped because it can't be seen there.
                    if (want[3] == 0) {
                        EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
                        continue;
                    }
                    // Drawn pixels may differ by 2 steps of 255 in each channel, which leaves room
                    // for rounding but not for a line that is a pixel out of place.
                    for (int c = 0; c < 4; ++c)
                        EXPECT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 2) << x << "," << y << " channel " << c;
                }
        }
    }
}

}  // namespace
}  // namespace contour_test
