// Chessboard 5_19_0: schema, the squares against a CPU model, the five ways of laying them over
// the layer, SetupParams' order and the failure of a foreign blend child.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_19_Chessboard/ETEffect_5_19_0_Chessboard.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace chessboard_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr const char* kShader = "ETEffect_5_19_0_Chessboard";

TEST(Chessboard, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ParamSpec mode{"_Mode", ETParamType::Int, "0", "混合模式", Style::List};
    mode.items = {{"无", "0"}, {"正常", "1"}, {"叠加", "2"}, {"柔光", "3"}, {"变暗", "4"}};
    ExpectKeySpec(KeySpec{"5_19_0",
                          &ET::ETEffect_5_19_0_Chessboard::GetEffectDescription,
                          "<5_19_0>[棋盘]",
                          20231102,
                          {{"_InputTex", ETParamType::RetainInput, "null", ""},
                           {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                           {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "锚点"},
                           DoubleSlider("_Size", "0.09090909", "大小", 0, 1),
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Feather", ETParamType::Vector4, "(0, 0, 0, 0)", "羽化"},
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           mode}});
}

// Every mode draws both fixtures into a target of its own size and leaves no temporary. Overlay
// and soft light leave black and white as they are, so over the black fixture with its white pixel
// they change nothing; darken turns that pixel, which a square covers, red.
TEST(Chessboard, EveryModeRendersBothFixtures) {
    for (int m : {0, 1, 2, 3, 4})
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            const bool blackStays = fixture.w == 32 && (m == 2 || m == 3);
            SCOPED_TRACE("mode " + std::to_string(m) + " width " + std::to_string(fixture.w));
            auto e = MakeLoaded("5_19_0");
            SetInt(*e, "_Mode", m);
            SetDouble(*e, "_Size", 0.25);
            cat5test::SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
            const Image out = RenderRoot(*e, fixture);
            if (blackStays)
                EXPECT_LE(MaxDifference(out, fixture), 1);
            else
                EXPECT_GT(MaxDifference(out, fixture), 20);  // the squares show
        }
}

struct Board {
    double size, sx, sy, ax, ay;
};

// The squares model: the pixel's offset from the centre in target heights, less the anchor, over
// the square's side; the square of an even index sum is lit. Pixels whose centre lies within a
// hundredth of a square of an edge are left out: -1.
int LitAt(const Board& b, int w, int h, int x, int y) {
    const double px = (((x + 0.5) / w - 0.5) * w / h - b.ax) / (b.size * b.sx);
    const double py = (((y + 0.5) / h - 0.5) - b.ay) / (b.size * b.sy);
    const auto nearEdge = [](double t) { return std::abs(t - std::round(t)) < 0.01; };
    if (nearEdge(px) || nearEdge(py)) return -1;
    const long k = static_cast<long>(std::floor(px)) + static_cast<long>(std::floor(py));
    return (k % 2 + 2) % 2 == 0 ? 1 : 0;
}

void SetBoard(ET::ETEffect& e, const Board& b) {
    SetDouble(e, "_Size", b.size);
    cat5test::SetVector(e, "_Stretch", orvik::Vector4(static_cast<float>(b.sx), static_cast<float>(b.sy), 0, 0));
    cat5test::SetVector(e, "_Anchor", orvik::Vector4(static_cast<float>(b.ax), static_cast<float>(b.ay), 0, 0));
}

TEST(Chessboard, ModeZeroShowsAlternatingSquaresOfTheSize) {
    struct Case {
        const char* name;
        int w, h;
        Board board;
        std::array<double, 4> colour;
        double opacity;
    };
    const Case cases[] = {
        {"default size, 2 px squares", 44, 22, {0.09090909, 1, 1, 0, 0}, {1, 1, 1, 1}, 1},
        {"4 px squares, red", 32, 16, {0.25, 1, 1, 0, 0}, {1, 0, 0, 1}, 1},
        {"stretched 8 x 2 px", 32, 16, {0.25, 2, 0.5, 0, 0}, {0.2, 0.6, 0.9, 1}, 1},
        {"anchored off centre, half opaque", 40, 20, {0.2, 1, 1, 0.1, 0.05}, {0, 1, 0, 0.8}, 0.5},
        {"odd size, squares across pixels", 30, 18, {0.3, 1.3, 0.7, -0.07, 0.11}, {0.5, 0.25, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("5_19_0");
        SetBoard(*e, c.board);
        cat5test::SetColor(*e, "_Color",
                           orvik::Color(static_cast<float>(c.colour[0]), static_cast<float>(c.colour[1]),
                                        static_cast<float>(c.colour[2]), static_cast<float>(c.colour[3])));
        SetDouble(*e, "_Opacity", c.opacity);
        const Image out = RenderRoot(*e, Flat(c.w, c.h, {10, 200, 30, 255}));
        int worst = 0, lit = 0, dark = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int on = LitAt(c.board, c.w, c.h, x, y);
                if (on < 0) continue;
                (on ? lit : dark)++;
                const int a = static_cast<int>(std::lround(c.colour[3] * c.opacity * on * 255));
                worst = std::max(worst, std::abs(out.at(x, y, 3) - a));
                if (on)
                    for (int k = 0; k < 3; ++k)
                        worst = std::max(worst, std::abs(out.at(x, y, k) -
                                                         static_cast<int>(std::lround(c.colour[static_cast<size_t>(k)] * 255))));
            }
        EXPECT_GT(lit, c.w * c.h / 4);
        EXPECT_GT(dark, c.w * c.h / 4);
        EXPECT_LE(worst, 1);
    }
}

// A feather blends the squares over that share of a square about each edge: away from the edges
// the board is the sharp one, on an edge it is half lit.
TEST(Chessboard, FeatherSoftensOnlyAboutTheEdges) {
    auto e = MakeLoaded("5_19_0");
    const Board b{0.5, 1, 1, 0, 0};  // 8 px squares on 32 x 16, edges at x = 0, 8, 16, 24
    SetBoard(*e, b);
    cat5test::SetVector(*e, "_Feather", orvik::Vector4(0.5f, 0, 0, 0));
    const Image out = RenderRoot(*e, Flat(32, 16, {0, 0, 0, 255}));
    for (int y : {1, 6, 9, 14}) {
        SCOPED_TRACE(y);
        // Column 11 (centre 11.5) is 3.5 px = 0.4375 squares from the edge at 8 and 16: beyond
        // the feather's half width of 0.25 squares.
        const int sharp = LitAt(b, 32, 16, 11, y);
        EXPECT_NEAR(out.at(11, y, 3), sharp * 255, 1);
        // Columns 15 and 16 straddle the edge at 16 by half a pixel (1/16 square): smoothstep over
        // [-0.25, 0.25] gives 0.5 -/+ 0.1846 of the lit side.
        const int right = LitAt(b, 32, 16, 17, y);
        const double t = (1.0 / 16 + 0.25) / 0.5, k = t * t * (3 - 2 * t);
        EXPECT_NEAR(out.at(16, y, 3), 255 * (right ? k : 1 - k), 2);
        EXPECT_NEAR(out.at(15, y, 3), 255 * (right ? 1 - k : k), 2);
    }
}

TEST(Chessboard, ModePicksCopyDarkenPassOrBlendChild) {
    struct Case {
        int mode;
        const char* blendShader;  // nullptr: no blend child
    };
    const Case cases[] = {{0, nullptr},
                          {4, nullptr},
                          {1, "ETEffect_2_0_1_normal"},
                          {2, "ETEffect_2_30_0_blendOverlay"},
                          {3, "ETEffect_2_31_0_blendSoftLight"},
                          {7, "ETEffect_2_0_1_normal"},
                          {-1, "ETEffect_2_0_1_normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("5_19_0");
        SetInt(*e, "_Mode", c.mode);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 12);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_GE(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 20);
        EXPECT_EQ(rec[0].target.height, 12);
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.target.id, out.get());
        if (c.mode == 0) {
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_TRUE(last.isCopy());
        } else if (c.mode == 4) {
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(last.shader, kShader);
            EXPECT_EQ(last.pass, 1);
            EXPECT_EQ(last.Texture("_InputTex1").id, rec[0].target.id);
            EXPECT_EQ(last.Texture("_InputTex").id, in.get());
        } else {
            EXPECT_EQ(last.shader, c.blendShader);
            EXPECT_EQ(last.Texture("_InputTexTop").id, rec[0].target.id);
            EXPECT_EQ(last.Texture("_InputTexBottom").id, in.get());
            EXPECT_EQ(ET::ETEffect_5_19_0_Chessboard::BlendModeOf(c.mode), c.mode == 2 ? 30 : c.mode == 3 ? 31 : 0);
        }
    }
}

// Darken (4) moves the layer towards min(layer, colour) by the squares' alpha; normal (1) lays the
// squares over it. Both keep the layer where no square is lit.
TEST(Chessboard, DarkenAndNormalOverTheLayerFollowTheModel) {
    const Image layer = MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 6, 250 - y * 10, 128, 255};
    });
    const Board b{0.25, 1, 1, 0, 0};
    const std::array<double, 4> colour = {0.2, 0.9, 0.4, 1};
    for (int mode : {4, 1})
        for (double opacity : {1.0, 0.5}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " opacity " + std::to_string(opacity));
            auto e = MakeLoaded("5_19_0");
            SetBoard(*e, b);
            SetInt(*e, "_Mode", mode);
            SetDouble(*e, "_Opacity", opacity);
            cat5test::SetColor(*e, "_Color", orvik::Color(0.2f, 0.9f, 0.4f, 1));
            const Image out = RenderRoot(*e, layer);
            int worst = 0;
            for (int y = 0; y < layer.h; ++y)
                for (int x = 0; x < layer.w; ++x) {
                    const int on = LitAt(b, layer.w, layer.h, x, y);
                    ASSERT_GE(on, 0);
                    const double a = on * opacity;
                    for (int k = 0; k < 3; ++k) {
                        const double base = layer.at(x, y, k) / 255.0, top = colour[static_cast<size_t>(k)];
                        const double target = mode == 4 ? std::min(base, top) : top;
                        const double want = base + (target - base) * a;
                        worst = std::max(worst, std::abs(out.at(x, y, k) - static_cast<int>(std::lround(want * 255))));
                    }
                    worst = std::max(worst, std::abs(out.at(x, y, 3) - 255));
                }
            EXPECT_LE(worst, 2);
        }
}

class ETEffect_5_19_0_Chessboard final : public cat5test::SetterLog<ET::ETEffect_5_19_0_Chessboard> {};

TEST(Chessboard, SetupParamsSetsEveryPropertyInItsOrder) {
    auto tex = MakeTexture(GradientFixture());
    auto e = ET::ETEffect::New<ETEffect_5_19_0_Chessboard>();
    e->SetupParams(tex, orvik::Color(0.25f, 0.5f, 0.75f, 1), orvik::Vector4(0.125f, -0.25f, 0, 0), 0.5,
                   orvik::Vector4(2, 0.5f, 0, 0), orvik::Vector4(0.25f, 0, 0, 0), 0.75, 3);
    const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"",  "Color _Color 0.25,0.5,0.75,1",
                                           "Vector4 _Anchor 0.125,-0.25,0,0",  "Double _Size 0.5",
                                           "Vector4 _Stretch 2,0.5,0,0",       "Vector4 _Feather 0.25,0,0,0",
                                           "Double _Opacity 0.75",             "Integer _Mode 3"};
    EXPECT_EQ(e->calls, want);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 3);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Size), 0.5f);
}

TEST(Chessboard, ForeignBlendChildFailsTheDraw) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto reg = childstandin::BindStandIn("2_999_0", "blend", log, ET::ETRenderStatus::Rendered);
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        auto e = MakeLoaded("5_19_0");
        SetInt(*e, "_Mode", mode);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
    }
    // The modes without the child still draw.
    auto e = MakeLoaded("5_19_0");
    SetInt(*e, "_Mode", 4);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    RenderInto(*e, MakeTarget(16, 16));
}

}  // namespace
}  // namespace chessboard_test
