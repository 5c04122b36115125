// LED lamps 5_24_0: schema, canvas growth, the grid properties, the chain of lamp pass, blur,
// mixes, animation and glow, the speed integrated with the current frame, the failures, and the
// lamps against a CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/library/cat5_key/5_24_LED/ETEffect_5_24_0_LED.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/testing/FrameSpeedTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace led_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr const char* kShader = "ETEffect_5_24_0_LED";

TEST(LED, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ParamSpec type{"_Type", ETParamType::Int, "0", "形状", Style::List};
    type.items = {{"圆形", "0"}, {"方形", "1"}};
    ExpectKeySpec(KeySpec{"5_24_0",
                          &ET::ETEffect_5_24_0_LED::GetEffectDescription,
                          "<5_24_0>[LED]",
                          20231102,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},  // no value from the text
                           {"_Fill", ETParamType::Int, "0", "填充颜色", Style::Slider, 0, 1},
                           {"_Color", ETParamType::Color, "RGBA(1, 0.2, 0, 1)", "颜色"},
                           DoubleSlider("_Scale", "1", "大小", 1, 20),
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Size", ETParamType::Vector4, "(0, 0, 0, 0)", "间距"},
                           DoubleSlider("_Brightness", "1", "亮度", 0, 5),
                           type,
                           DoubleSlider("_Opacity1", "1", "边缘扩展", 0, 1),
                           DoubleSlider("_Opacity2", "1", "不透明度", 0, 1),
                           DoubleSlider("_Amount", "0", "数量", 0, 1),
                           DoubleSlider("_Speed", "1", "速度", 0, 10),
                           DoubleSlider("_Phase", "0", "初始值", 0, 10),
                           DoubleSlider("_BlurSize", "0", "半径", 0, 1),
                           DoubleSlider("_Strength", "0", "强度", 0, 2)}});
}

// A clip of `total` frames at 30 fps at `frame`, "_Speed" `speed` at every frame.
void SetClip(ET::ETEffect& e, std::int64_t frame, std::int64_t total = 40, double speed = 1) {
    cat5test::SetClipFrame(e, 30, frame, total, {{"_Speed", ConstantKeyFrames(speed, total)}});
}

// The host layer hands the noise picture in; a black one switches no lamp off.
std::shared_ptr<ET::ETEffect_5_24_0_LED> MakeLed() {
    auto e = MakeLoadedAs<ET::ETEffect_5_24_0_LED>("5_24_0");
    SetClip(*e, 0);
    SetTexture(*e, "_InputTexNoise", MakeTexture(Flat(4, 4, {0, 0, 0, 255})));
    return e;
}

TEST(LED, RendersBothFixturesThroughTheWholeChain) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLed();
        SetDouble(*e, "_Scale", 10);
        SetDouble(*e, "_BlurSize", 0.5);
        SetDouble(*e, "_Strength", 1);
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
        EXPECT_GT(MaxDifference(out, fixture), 20);
    }
}

TEST(LED, ExpandGrowsTheLayersOwnSizeByHalf) {
    auto e = MakeLed();
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get()), nullptr);
    struct Case {
        orvik::Vector2Int own, sofar;
        std::int64_t frame;
        orvik::Vector2Int result;
    };
    const Case cases[] = {{{1080, 1920}, {1080, 1920}, 0, {1620, 2880}},
                          {{1081, 1920}, {1081, 1920}, 3, {1622, 2880}},  // ceil(1621.5)
                          {{1080, 1920}, {4000, 4000}, 99, {1620, 2880}},  // what earlier effects grew does not count
                          {{7, 5}, {7, 5}, 0, {11, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own.x) + "x" + std::to_string(c.own.y));
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.own;
        size.renderSize = size.expandedSize = size.privExpandedSize = c.sofar;
        const orvik::Vector2Int got = e->Expand(c.frame, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

void ExpectVector(const orvik::Vector4& got, const std::array<double, 4>& want, double tol) {
    EXPECT_NEAR(got.x, want[0], tol);
    EXPECT_NEAR(got.y, want[1], tol);
    EXPECT_NEAR(got.z, want[2], tol);
    EXPECT_NEAR(got.w, want[3], tol);
}

// "_TileSize": the lamp's and the spacing's shares of the cell (lamp = scale x stretch); the
// "_ScaleNext" cell as a fraction of the texture, in units of min(w, h) / 160 pixels, and the
// lamp's growth 1 + 0.175 x edge expansion.
TEST(LED, GridPropertiesFromScaleStretchSpacingAndEdgeExpansion) {
    struct Case {
        const char* name;
        int w, h;
        double scale;
        orvik::Vector4 stretch, gap;
        double edge;
        std::array<double, 4> tile, cell;
    };
    const Case cases[] = {
        {"1920 x 1080 defaults", 1920, 1080, 1, {1, 1, 0, 0}, {0, 0, 0, 0}, 1, {1, 1, 0, 0}, {0.0035156, 0.00625, 1.175, 0}},
        {"scale 2, spacing 1", 1920, 1080, 2, {1, 1, 0, 0}, {1, 1, 0, 0}, 1,
         {2.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 3}, {0.0105469, 0.01875, 1.175, 0}},
        {"no edge expansion", 1920, 1080, 1, {1, 1, 0, 0}, {0, 0, 0, 0}, 0, {1, 1, 0, 0}, {0.0035156, 0.00625, 1, 0}},
        // c = 20 + 10 = 30, d = 10 + 2 = 12; k = 32 / 160 = 0.2
        {"small, stretched", 64, 32, 20, {1, 0.5f, 0, 0}, {10, 2, 0, 0}, 0.4,
         {20.0 / 30, 10.0 / 12, 10.0 / 30, 2.0 / 12}, {0.2 * 30 / 64, 0.2 * 12 / 32, 1.07, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLed();
        SetDouble(*e, "_Scale", c.scale);
        cat5test::SetVector(*e, "_Stretch", c.stretch);
        cat5test::SetVector(*e, "_Size", c.gap);
        SetDouble(*e, "_Opacity1", c.edge);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.w, c.h, {90, 60, 30, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(c.w, c.h));
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 4u);
        ExpectVector(own[0].Vector("_TileSize"), c.tile, 1e-4);
        ExpectVector(own[0].Vector("_ScaleNext"), c.cell, 1e-6);
        EXPECT_EQ(own[0].target.width, c.w);
        EXPECT_EQ(own[0].target.height, c.h);
    }
}

// Pass 0 into rt (the input's size), the blur of rt into the output, pass 1 (layer + output x
// edge) into rt, pass 2 of rt into the output, the glow of the output into rt, pass 1 (layer x
// (1 − opacity) + rt x opacity) into the output. The blur gets the edge expansion x 70 as its
// intensity, mapped by its mode 0 (v <= 50: 4 iterations, above 5): without edge expansion it
// gets 0 and copies the lamps into the output.
TEST(LED, ChainOfPassesAndChildrenWithTheirValues) {
    struct Case {
        double edge, opacity2;
        int iterations;
    };
    const Case cases[] = {{1, 1, 5}, {0.4, 0, 4}, {0, 0.3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("edge " + std::to_string(c.edge) + " opacity " + std::to_string(c.opacity2));
        auto e = MakeLed();
        SetDouble(*e, "_Opacity1", c.edge);
        SetDouble(*e, "_Opacity2", c.opacity2);
        SetDouble(*e, "_BlurSize", 0.25);
        SetDouble(*e, "_Strength", 1.5);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(24, 20);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 4u);
        const auto* rt = own[0].target.id;
        EXPECT_NE(rt, out.get());
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.width, 16);
        EXPECT_EQ(own[0].Texture("_InputTex").id, in.get());
        EXPECT_EQ(own[1].pass, 1);
        EXPECT_EQ(own[1].target.id, rt);
        EXPECT_EQ(own[1].Texture("_InputTex").id, in.get());
        EXPECT_EQ(own[1].Texture("_InputTexBottom").id, out.get());
        EXPECT_NEAR(own[1].Float("_OpacityBottom"), c.edge, 1e-6);
        EXPECT_EQ(own[1].Float("_Opacity"), 1.0f);
        EXPECT_EQ(own[2].pass, 2);
        EXPECT_EQ(own[2].target.id, out.get());
        EXPECT_EQ(own[2].Texture("_InputTex").id, rt);
        EXPECT_EQ(own[3].pass, 1);
        EXPECT_EQ(own[3].target.id, out.get());
        EXPECT_EQ(own[3].Texture("_InputTex").id, in.get());
        EXPECT_EQ(own[3].Texture("_InputTexBottom").id, rt);
        EXPECT_NEAR(own[3].Float("_OpacityBottom"), c.opacity2, 1e-6);
        EXPECT_NEAR(own[3].Float("_Opacity"), 1 - c.opacity2, 1e-6);

        const auto blur = e->BlurEffect();
        EXPECT_EQ(blur->GetMatInteger(F::P_Iterations), c.iterations);
        // The draws between the lamp pass and the first mix are the blur's.
        std::vector<orvik::gpu::RecordedDraw> blurDraws;
        bool afterLamps = false;
        for (const auto& d : rec.Draws()) {
            if (d.shader == kShader) {
                if (afterLamps) break;
                afterLamps = true;
                continue;
            }
            if (afterLamps) blurDraws.push_back(d);
        }
        ASSERT_FALSE(blurDraws.empty());
        EXPECT_EQ(blurDraws.back().target.id, out.get());
        if (c.edge == 0) {
            ASSERT_EQ(blurDraws.size(), 1u);
            EXPECT_TRUE(blurDraws[0].isCopy());
        } else {
            EXPECT_GT(blurDraws.size(), 2u);
            EXPECT_EQ(blurDraws[0].Texture("_InputTex").id, rt);
        }
        const auto glow = e->DeepGlowEffect();
        EXPECT_NEAR(glow->GetMatFloat(F::P_Threshold), 0.01, 1e-7);
        EXPECT_NEAR(glow->GetMatFloat(F::P_ThresholdSmooth), 0.2, 1e-7);
        EXPECT_EQ(glow->GetMatInteger(F::P_Iterations), 8);
        EXPECT_EQ(glow->GetMatInteger(F::P_X1), 6);
        EXPECT_EQ(glow->GetMatInteger(F::P_X2), 6);
        EXPECT_EQ(glow->GetMatInteger(F::P_X3), 3);
        EXPECT_NEAR(glow->GetMatFloat(F::P_Strength), 1.5, 1e-7);
        EXPECT_EQ(glow->GetMatInteger(F::P_SetGlowCol), 1);
        EXPECT_EQ(glow->GetMatInteger(F::P_Requied4Alpha), 0);
        const auto glowDraws = rec.DrawsOf("ETEffect_3_27_4_deepGlow");
        ASSERT_FALSE(glowDraws.empty());
        EXPECT_EQ(glowDraws[0].Texture("_InputTex").id, out.get());
        EXPECT_EQ(glowDraws[glowDraws.size() - 1].target.id, rt);
    }
}

// "_Evolution" = the speeds of frames 0 … n times 1/30, plus "_Phase"; a frame past the clip
// reads its last frame.
TEST(LED, EvolutionIsTheSpeedIntegratedThroughTheCurrentFramePlusThePhase) {
    struct Case {
        std::int64_t frame, total;
        double speed, phase, want;
    };
    const Case cases[] = {{0, 40, 1, 0, 1.0 / 30},   {0, 40, 1, 0.5, 0.5 + 1.0 / 30}, {29, 40, 1, 0, 1},
                          {9, 40, 2.5, 3, 3 + 2.5 * 10 / 30}, {55, 40, 1, 0, 40.0 / 30}, {5, 40, 0, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " speed " + std::to_string(c.speed));
        auto e = MakeLed();
        SetClip(*e, c.frame, c.total, c.speed);
        SetDouble(*e, "_Phase", c.phase);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        EXPECT_NEAR(rec.DrawsOf(kShader).at(2).Float("_Evolution"), c.want, 1e-5);
        EXPECT_NEAR(e->ComputeOneFrameDisplacement(c.frame), c.want - c.phase, 1e-9);
    }
}

// A changed keyframe is seen on the next frame: the whole table is built again.
TEST(LED, ChangedSpeedKeyframeRebuildsTheTable) {
    auto e = MakeLed();
    auto speeds = ConstantKeyFrames(1, 10);
    cat5test::SetClipFrame(*e, 30, 5, 10, {{"_Speed", speeds}});
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(5), 6.0 / 30, 1e-12);
    (*speeds)[2] = 4;
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    EXPECT_NEAR(rec.DrawsOf(kShader).at(2).Float("_Evolution"), 9.0 / 30, 1e-6);
    EXPECT_NEAR(e->speedTable.Displacements().at(9), 13.0 / 30, 1e-12);
    EXPECT_EQ(e->speedTable.Speeds().at(2), 4);
}

TEST(LED, FailuresOfInputSpeedAndChildren) {
    {
        auto e = MakeLed();
        cat5test::SetClipFrame(*e, 30, 2, 10, {{"_Speed", ConstantKeyFrames(1, 6)}});
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        try {
            AwaitRender(e->Render(nullptr, MakeTarget(16, 16)));
            ADD_FAILURE() << "the draw did not fail";
        } catch (const std::out_of_range& ex) {
            const std::string text = ex.what();
            EXPECT_NE(text.find("_Speed"), std::string::npos) << text;
            EXPECT_NE(text.find("frame=6"), std::string::npos) << text;
        }
    }
    for (const char* childKey : {"4_6_8", "3_27_4"}) {
        SCOPED_TRACE(childKey);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn(childKey, "child", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLed();
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
    }
}

// ---- pixels -------------------------------------------------------------------------------------

// With no opacity the second mix gives the layer back.
TEST(LED, NoOpacityLeavesTheLayer) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        auto e = MakeLed();
        SetDouble(*e, "_Opacity2", 0);
        SetDouble(*e, "_Scale", 5);
        EXPECT_LE(MaxDifference(RenderRoot(*e, fixture), fixture), 1);
    }
}

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Without edge expansion, glow or blinking, at full opacity, the picture is the lamp grid: 64 x 32,
// lamp 20 and spacing 10 units of 0.2 px, so 6 px cells from the bottom-left corner whose first
// 4 x 4 px hold the lamp; the circle or square inscribed there, softened over its outer tenth,
// coloured by "_Color" (fill) or by the layer times the brightness.
TEST(LED, LampsFollowTheModel) {
    struct Look {
        const char* name;
        int type, fill;
        double brightness;
        std::array<int, 4> layer;
        std::array<double, 4> colour;  // what a lamp shows
    };
    const Look looks[] = {{"round, filled", 0, 1, 1, {10, 20, 30, 255}, {1, 0.2, 0, 1}},
                          {"square, filled", 1, 1, 1, {10, 20, 30, 255}, {1, 0.2, 0, 1}},
                          {"round, layer at half brightness", 0, 0, 0.5, {200, 100, 60, 255}, {100 / 255.0, 50 / 255.0, 30 / 255.0, 1}}};
    constexpr int kW = 64, kH = 32;
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeLed();
        SetDouble(*e, "_Scale", 20);
        cat5test::SetVector(*e, "_Size", orvik::Vector4(10, 10, 0, 0));
        SetDouble(*e, "_Opacity1", 0);
        SetInt(*e, "_Type", k.type);
        SetInt(*e, "_Fill", k.fill);
        SetDouble(*e, "_Brightness", k.brightness);
        const Image out = RenderRoot(*e, Flat(kW, kH, k.layer));
        int worst = 0, lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double cover = 0;
                const double fx = std::fmod(x + 0.5, 6.0) / 6.0, fy = std::fmod(y + 0.5, 6.0) / 6.0;
                const double qx = (fx - 1.0 / 3) * 3, qy = (fy - 1.0 / 3) * 3;
                const double r = k.type == 1 ? std::max(std::abs(qx), std::abs(qy)) : std::hypot(qx, qy);
                cover = 1 - SmoothStep(0.9, 1.0, r);
                lit += cover > 0.5;
                for (int ch = 0; ch < 4; ++ch) {
                    const double want = std::clamp(k.colour[static_cast<size_t>(ch)] * cover, 0.0, 1.0);
                    worst = std::max(worst, std::abs(out.at(x, y, ch) - static_cast<int>(std::lround(want * 255))));
                }
            }
        EXPECT_GT(lit, kW * kH / 4);
        EXPECT_LE(worst, 2);
    }
}

}  // namespace
}  // namespace led_test
