// Matte edge 5_41_0: schema, the layer input it reads from the frame context (and the failure
// without one), the fitted size it hands its shader, the pass by "_ShowTexture" and the edge and
// texture pixels by hand.
#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_41_matteEdge/ETEffect_5_41_0.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace matte_edge_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using cat5test::SetVector;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const char* const kShader = "ETEffect_5_41_0_MX哑光边缘";

TEST(MatteEdge, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const char* const colour = "RGBA(1, 0.86, 0.46, 0.33)";
    ExpectKeySpec(KeySpec{"5_41_0",
                          &ET::ETEffect_5_41_0_MX哑光边缘::GetEffectDescription,
                          "<5_41_0>[MX][哑光边缘]",
                          20240820,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Thickness", "5", "边缘大小", 0, 1),
                           DoubleSlider("_Feather", "0.5", "羽毛", 0, 1),
                           {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                           {"_Color1", ETParamType::Color, colour, "颜色1"},
                           DoubleSlider("_Threshold1", "0", "阈值", 0, 1),
                           {"_Color2", ETParamType::Color, colour, "颜色2"},
                           DoubleSlider("_Threshold2", "0", "阈值", 0, 1),
                           {"_Color3", ETParamType::Color, colour, "颜色3"},
                           DoubleSlider("_Threshold3", "0", "阈值", 0, 1),
                           {"_Color4", ETParamType::Color, colour, "颜色4"},
                           DoubleSlider("_Threshold4", "0", "阈值", 0, 1),
                           {"_ShowTexture", ETParamType::Int, "0", "显示纹理"},
                           DoubleSlider("_Scale", "1", "大小", 0, 5),
                           {"_ScaleAndOffset", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                           DoubleSlider("_Angle", "0", "角度", -360, 360),
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_MotionTileCount", ETParamType::Int, "0", "纹理拼贴", Style::List, 0, 0,
                            {{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}}}});
}

TEST(MatteEdge, TheHostMayReplaceTheLayerInputByTransparentBlack) {
    auto e = MakeLoaded("5_41_0");
    auto displace = std::dynamic_pointer_cast<Modrel::IMdDisplaceMapEffect>(e);
    ASSERT_TRUE(displace);
    const std::optional<orvik::Color> colour = displace->WillOverWriteEngineLayerInput();
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(colour->r, 0.0f);
    EXPECT_EQ(colour->g, 0.0f);
    EXPECT_EQ(colour->b, 0.0f);
    EXPECT_EQ(colour->a, 0.0f);
}

// A matte edge whose frame context hands out `layer` as the layer input.
std::shared_ptr<ET::ETEffect> MatteEdgeWithLayer(const std::shared_ptr<orvik::gpu::Texture2D>& layer) {
    auto e = MakeLoaded("5_41_0");
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.GetLayerInputTexture = [layer] { return layer; };
    e->SetFPSParameter(ctx);
    return e;
}

std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& err) {
        return err.what();
    }
    return "(nothing thrown)";
}

TEST(MatteEdge, WithoutALayerInputTheRenderFailsBeforeAnything) {
    for (const int show : {0, 1}) {
        SCOPED_TRACE(show);
        auto e = MakeLoaded("5_41_0");
        e->SetFPSParameter(ET::ETEffect_Ability_FPS_Struct{});
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        SetInt(*e, "_ShowTexture", show);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }), "置换图 GetLayerInputTexture 获取到 null");
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// U = W - 1.5, V = H - 1.5; the layer input w x h fitted into U x V: (U, U h / w) when w / h > U /
// V, else (V w / h, V); the last two entries 1.5 less.
TEST(MatteEdge, SizeCarriesTheFittedLayerInput) {
    struct Case {
        int outW, outH, inW, inH;
        std::array<float, 6> size;
    };
    const Case cases[] = {
        {1920, 1080, 1080, 1920, {1918.5f, 1078.5f, 1920, 1080, 605.15625f, 1077}},
        // 1.7777778 is narrower than 1918.5 / 1078.5 = 1.7788595: fitted 1917.3334 x 1078.5.
        {1920, 1080, 1920, 1080, {1918.5f, 1078.5f, 1920, 1080, 1915.8334f, 1077}},
        {1080, 1920, 1920, 1080, {1078.5f, 1918.5f, 1080, 1920, 1077, 605.15625f}},
        // 32 x 16 holding 16 x 16: fitted 14.5 x 14.5.
        {32, 16, 16, 16, {30.5f, 14.5f, 32, 16, 13, 13}},
    };
    for (const Case& c : cases)
        for (const int show : {1, 0}) {
            if (show == 0 && c.outW > 64) continue;  // the edge passes on small targets only
            SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " of " + std::to_string(c.inW) + "x" +
                         std::to_string(c.inH) + " show " + std::to_string(show));
            auto layer = MakeTexture(Flat(c.inW, c.inH, {0, 0, 255, 255}));
            auto e = MatteEdgeWithLayer(layer);
            SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {0, 255, 0, 255})));
            SetInt(*e, "_ShowTexture", show);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, MakeTarget(c.outW, c.outH));
            const std::vector<float> got = e->GetMatFloatArray(F::P_Size);
            ASSERT_EQ(got.size(), 6u);
            for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(got[i], c.size[i]) << i;
            ASSERT_FALSE(rec.Draws().empty());
            EXPECT_EQ(rec.Draws().back().Texture("_InputTexTransform").id, layer.get());
        }
}

// "_ShowTexture" 1 alone draws pass 2 into the output; any other value the edge (pass 0) into a
// temporary of the output's size and pass 1 into the output reading it as "_InputTex1". No
// temporary is left and nothing is logged.
TEST(MatteEdge, ShowTextureOneDrawsTheTextureViewEveryOtherValueTheEdge) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()})
        for (const int show : {1, 0, 2, -1, 5}) {
            SCOPED_TRACE(std::to_string(fixture.w) + " show " + std::to_string(show));
            auto e = MatteEdgeWithLayer(MakeTexture(fixture));
            SetTexture(*e, "_InputTex", MakeTexture(fixture));
            SetInt(*e, "_ShowTexture", show);
            auto out = MakeTarget(24, 20);
            orvik::testing_support::ErrorLogCapture log;
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);
            EXPECT_TRUE(log.lines.empty());
            if (show == 1) {
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_EQ(rec[0].shader, kShader);
                EXPECT_EQ(rec[0].pass, 2);
                EXPECT_EQ(rec[0].target.id, out.get());
                continue;
            }
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_NE(rec[0].target.id, out.get());
            EXPECT_EQ(rec[0].target.width, 24);
            EXPECT_EQ(rec[0].target.height, 20);
            EXPECT_EQ(rec[1].pass, 1);
            EXPECT_EQ(rec[1].target.id, out.get());
            EXPECT_EQ(rec[1].Texture("_InputTex1").id, rec[0].target.id);
        }
}

// ---- pixels by hand ----------------------------------------------------------------------------
//
// A 16 x 16 layer on a 32 x 16 output is fitted to 14.5 x 14.5 about the centre: it covers x from
// 8.75 to 23.25 and y from 0.75 to 15.25. On row 8 the pixel centres 9.5 and 22.5 lie 0.75 px
// inside its left and right border, 16.5 at least 6.75 px from every border, 3.5 outside it.

using Rgba = std::array<int, 4>;
const Rgba kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

void ExpectPixel(const Image& out, int x, int y, const Rgba& want) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)], 1) << x << "," << y << " channel " << c;
}

struct EdgeCase {
    const char* name;
    double thickness;
    int invert;
    std::array<double, 4> thresholds;
    float edgeAlpha;        // of _Color4
    Rgba border, interior;  // at x 9 and 22, at x 16
};

TEST(MatteEdgeByHand, EdgeAlongTheInnerBorderOfTheLayerPicture) {
    // Thickness 20: r = 20 / 100 x 14.5 = 2.9 px, so the ring reaches beyond the border from x 9
    // and 22 (e = 1) but not from 16 (e = 0). The colour is the highest whose threshold e reaches.
    const Rgba white{255, 255, 255, 255}, magenta{255, 0, 255, 255};
    const EdgeCase cases[] = {
        {"all thresholds 0: colour 4", 20, 0, {0, 0, 0, 0}, 1, white, kBlue},
        {"threshold 4 beyond e: colour 3", 20, 0, {0, 0.5, 0.9, 1.5}, 1, magenta, kBlue},
        {"threshold 1 beyond e: no edge", 20, 0, {1.2, 0, 0, 0}, 1, kBlue, kBlue},
        {"half opaque colour over the picture", 20, 0, {0, 0, 0, 0}, 0.5f, {128, 128, 255, 255}, kBlue},
        {"inverted: the inside away from the border", 20, 1, {0, 0, 0, 0}, 1, kBlue, white},
        {"no thickness, no edge", 0, 0, {0, 0, 0, 0}, 1, kBlue, kBlue},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MatteEdgeWithLayer(MakeTexture(Flat(16, 16, kBlue)));
        SetDouble(*e, "_Thickness", c.thickness);
        SetDouble(*e, "_Feather", 0);
        SetInt(*e, "_Invert", c.invert);
        SetColor(*e, "_Color1", {1, 0, 0, 1});
        SetColor(*e, "_Color2", {1, 1, 0, 1});
        SetColor(*e, "_Color3", {1, 0, 1, 1});
        SetColor(*e, "_Color4", {1, 1, 1, c.edgeAlpha});
        const char* const keys[] = {"_Threshold1", "_Threshold2", "_Threshold3", "_Threshold4"};
        for (size_t i = 0; i < 4; ++i) SetDouble(*e, keys[i], c.thresholds[i]);
        const Image out = RenderRoot(*e, Flat(32, 16, kGreen));
        ExpectPixel(out, 9, 8, c.border);
        ExpectPixel(out, 22, 8, c.border);
        ExpectPixel(out, 16, 8, c.interior);
        ExpectPixel(out, 3, 8, kGreen);  // beyond the picture: the effect input
        ExpectPixel(out, 29, 8, kGreen);
    }
}

struct TextureCase {
    const char* name;
    double scale, angle;
    orvik::Vector4 stretch, position;
    int tile;
    std::vector<std::pair<int, char>> pixels;  // column on row 8: 'r' red, 'b' blue, '0' transparent
};

// The texture view of a layer red on its left half, blue on its right. Without a turn the picture
// coordinate of column x is ((x + 0.5 - 16) / 14.5 - position) / scale + 0.5: with scale 1, x 12 is
// 0.259 (red), 20 is 0.810 (blue), 4 is -0.293 and 27 is 1.293 (beyond the picture).
TEST(MatteEdgeByHand, TextureViewPlacesScalesTurnsAndTilesTheLayerPicture) {
    const orvik::Vector4 one{1, 1, 1, 1}, none{0, 0, 0, 0};
    const TextureCase cases[] = {
        {"placed", 1, 0, one, none, 3, {{12, 'r'}, {20, 'b'}, {4, '0'}, {27, '0'}}},
        {"no tiling value is none", 1, 0, one, none, 0, {{12, 'r'}, {4, '0'}, {27, '0'}}},
        {"tiled: 0.707 and 0.293", 1, 0, one, none, 1, {{12, 'r'}, {4, 'b'}, {27, 'r'}}},
        {"mirrored: 0.293 and 0.707", 1, 0, one, none, 2, {{12, 'r'}, {4, 'r'}, {27, 'b'}}},
        // x 12: 0.017, 19: 0.983, 10: -0.397, 20: 1.121.
        {"scaled by half", 0.5, 0, one, none, 3, {{12, 'r'}, {19, 'b'}, {10, '0'}, {20, '0'}}},
        {"stretched by half", 1, 0, {0.5, 1, 1, 1}, none, 3, {{12, 'r'}, {19, 'b'}, {10, '0'}, {20, '0'}}},
        {"turned half round", 1, 180, one, none, 3, {{12, 'b'}, {20, 'r'}, {4, '0'}}},
        // x 16: 0.0345 - 0.25 + 0.5 = 0.2845, 24: 0.836.
        {"moved by a quarter", 1, 0, one, {0.25, 0, 0, 0}, 3, {{16, 'r'}, {24, 'b'}, {5, '0'}}},
    };
    const Image layer = MakeImage(16, 16, [](int x, int) -> std::array<int, 4> {
        return x < 8 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MatteEdgeWithLayer(MakeTexture(layer));
        SetInt(*e, "_ShowTexture", 1);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Angle", c.angle);
        SetVector(*e, "_ScaleAndOffset", c.stretch);
        SetVector(*e, "_Position", c.position);
        SetInt(*e, "_MotionTileCount", c.tile);
        const Image out = RenderRoot(*e, Flat(32, 16, kGreen));
        for (const auto& [x, want] : c.pixels) {
            SCOPED_TRACE(x);
            ExpectPixel(out, x, 8, want == 'r' ? Rgba{255, 0, 0, 255} : want == 'b' ? kBlue : Rgba{0, 0, 0, 0});
        }
    }
}

}  // namespace
}  // namespace matte_edge_test
