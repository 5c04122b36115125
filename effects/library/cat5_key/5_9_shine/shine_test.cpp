// The radial shadow 5_9_0 and the shines 5_9_1, 5_9_2, 5_9_3: schemas, the copy when there is
// nothing to draw, the pass each chain draws with its textures and working sizes, the R8 path of
// 5_9_3 and its coloured-light task, SetupParams, the cubed solid share, and pixels of the shadow
// and of the rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_9_shine/ETShineEffects.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"

namespace shine_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;

const char* const kShineKeys[] = {"5_9_1", "5_9_2", "5_9_3"};
const char* const kAllKeys[] = {"5_9_0", "5_9_1", "5_9_2", "5_9_3"};

std::string ShaderOf(const std::string& key) {
    return key == "5_9_0" ? "ETEffect_5_9_0_mxRadialShadow" : "ETEffect_" + key + "_shine";
}

// Makes SupportsR8Texture answer `supported` while it lives.
using R8Answer = efftest::ScopedTextureFormatSupport;
using cat5test::SetColor;

// Renders like a host layer: the input in a render texture, into a new w x h target. The copy of
// the picture into that texture is no draw of the effect: a live recorder forgets it.
Image RenderHosted(ET::ETEffect& e, const Image& input, int w = 0, int h = 0) {
    SetTexture(e, "_InputTex", TargetHolding(input));
    if (DrawRecorder::Active()) DrawRecorder::Active()->Clear();
    auto out = MakeTarget(w > 0 ? w : input.w, h > 0 ? h : input.h);
    RenderInto(e, out);
    return ReadBack(*out);
}

// ---- schemas -------------------------------------------------------------------------------------

std::vector<ParamSpec> ShineRows(int version) {
    const bool v3 = version == 3;
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
        {"_Position", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "光线位置", Style::Position},
        DoubleSlider("_Quality", v3 ? "0.5" : "1", "采样比例", v3 ? 0.1 : 0, 1),
        DoubleSlider("_Iterations", v3 ? "2" : "1", "光线长度", 0, 3),
        DoubleSlider("_Radius", "1", "半径", 0, 1),
        DoubleSlider("_Exposure", v3 ? "0" : "1", "亮度", v3 ? 0 : 1, v3 ? 1 : 10),
        DoubleSlider("_Solid", "0.5", "密度梯度", 0, 1),
        DoubleSlider("_Fade", "1", "衰变梯度", 0, 1),
        v3 ? ParamSpec{"_Amount", ETParamType::Int, "200", "迭代次数", Style::Slider, 0, 300}
           : ParamSpec{"_Amount", ETParamType::Int, "100", "迭代次数"},
        DoubleSlider("_Threshold", "0", "亮度阈值", 0, 1),
        {"_Gradient1", ETParamType::Color, "RGBA(1, 0, 0, 1)", "阴影"},
        {"_Gradient2", ETParamType::Color, "RGBA(1, 0.65, 0, 1)", "中间调"},
        {"_Gradient3", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
        {"_Gradient4", ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色4"},
        {"_Gradient5", ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色5"},
        DoubleSlider("_Position1", v3 ? "0.2" : "0.3", "渐变比例", 0, 1),
        DoubleSlider("_Position2", "0.55", "渐变比例", 0, 1),
        DoubleSlider("_Position3", "0.5", "渐变比例", 0, 1),
        DoubleSlider("_Position4", "0.8", "渐变比例", 0, 1),
        {"_Number", ETParamType::Int, v3 ? "1" : "3", "颜色数量", Style::Slider, 1, 5},
        DoubleSlider("_Intensity", "0", "混合不透明度", 0, 1),
    };
    if (version == 1) {
        const std::vector<ParamSpec> shimmer = {
            DoubleSlider("_Contrast", "15", "微光强度", 0, 100),
            DoubleSlider("_Length", "1", "微光数量", 1, 10),
            DoubleSlider("_ScaleX", "5", "缩放x", 0.01, 100),
            DoubleSlider("_ScaleY", "0.2", "缩放y", 0.01, 0.5),
            DoubleSlider("_Brightness", "-0.8", "增强图像亮度", -1, 1),
            DoubleSlider("_Rotation", "0", "相位", 0, 360),
            {"_Loop", ETParamType::Int, "1", "使用循环"},
            DoubleSlider("_Amount1", "0", "循环次数", 0, 10),
            DoubleSlider("_Evolution", "0", "演化", 0, 5),
        };
        rows.insert(rows.end(), shimmer.begin(), shimmer.end());
    }
    if (v3) rows.push_back(DoubleSlider("_Mode", "0.5", "分层优化", 0, 1));
    rows.push_back(DoubleSlider("_Fill", "1", "资源不透明度", 0, 1));
    rows.push_back(DoubleSlider("_Opacity", "1", "光效不透明度", 0, 1));
    return rows;
}

class ShineSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ShineSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Shine, ShineSchema,
    ::testing::Values(
        KeySpec{"5_9_0", &ET::ETEffect_5_9_0_mxRadialShadow::GetEffectDescription, "<5_9_0>[MX][径向阴影]", 20220525,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                 DoubleSlider("_Iterations", "0.3", "强度", 0, 1),
                 DoubleSlider("_Opacity", "1", "阿尔法", 0, 1),
                 DoubleSlider("_Fill", "1", "填充", 0, 1),
                 DoubleSlider("_Solid", "1", "固态", 0, 1),
                 DoubleSlider("_Fade", "1", "褪色", 0, 1),
                 {"_Position", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "位置", Style::Position},
                 {"_Amount", ETParamType::Int, "150", "for次数"},
                 {"_Type", ETParamType::Int, "0", "0=向里，1=向外"}}},
        KeySpec{"5_9_1", &ET::ETEffect_5_9_1_shine::GetEffectDescription, "<5_9_1>[AE][Shine]", 20220725, ShineRows(1)},
        KeySpec{"5_9_2", &ET::ETEffect_5_9_2_shine::GetEffectDescription, "<5_9_2>[AE][Shine]", 20220725, ShineRows(2)},
        KeySpec{"5_9_3", &ET::ETEffect_5_9_3_shine::GetEffectDescription, "<5_9_3>[AE][Shine][性能优化]", 20220725,
                ShineRows(3)}),
    KeySpecName);

// The position rows place X on component 0 and Y on component 1.
TEST(Shine, PositionRowsUseTheFirstTwoComponents) {
    for (const char* key : kAllKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        bool found = false;
        for (const auto& p : e->OrgParameters())
            if (p->paramKey == "_Position") {
                found = true;
                ASSERT_TRUE(p->paramStyle);
                EXPECT_EQ(p->paramStyle->position_X_index, 0);
                EXPECT_EQ(p->paramStyle->position_Y_index, 1);
            }
        EXPECT_TRUE(found);
    }
}

// ---- fixtures --------------------------------------------------------------------------------------

// An opaque white 4 x 4 square at x 20..23, y 14..17 on a transparent 32 x 32 picture.
Image SquareFixture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const bool in = x >= 20 && x < 24 && y >= 14 && y < 18;
        return in ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
}

TEST(Shine, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kAllKeys)
        for (const Image& fixture : {SquareFixture(), GradientFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            for (bool r8 : {true, false}) {
                R8Answer answer(r8);
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Iterations", key == std::string("5_9_0") ? 0.5 : 2.0);
                DrawRecorder rec;
                const Image out = RenderHosted(*e, fixture);  // RenderInto checks the temporaries
                ASSERT_GT(rec.size(), 0u);
                for (const auto& d : rec.Draws()) EXPECT_EQ(d.shader, ShaderOf(key));
                EXPECT_GT(MaxDifference(out, fixture), 20);  // the rays or the shadow show
            }
        }
}

// ---- the copy ------------------------------------------------------------------------------------

TEST(Shine, NothingToDrawCopiesTheInputExactly) {
    struct Case {
        const char* key;
        double iterations, opacity, fill;
        int amount;
        bool copies;
    };
    const Case cases[] = {
        {"5_9_0", 0, 1, 1, 150, true},   {"5_9_0", 0.3, 0, 0, 150, true}, {"5_9_0", 0.3, 0, 0.5, 150, false},
        {"5_9_0", 0.3, 0.5, 0, 150, false}, {"5_9_1", 0, 1, 1, 100, true}, {"5_9_1", 1, 0, 0, 100, false},
        {"5_9_2", 0, 1, 1, 100, true},   {"5_9_2", 1, 1, 1, 0, false},   {"5_9_3", 0, 1, 1, 200, true},
        {"5_9_3", 2, 1, 1, 0, true},     {"5_9_3", 2, 0, 0, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " iterations " + std::to_string(c.iterations) + " opacity " +
                     std::to_string(c.opacity) + " fill " + std::to_string(c.fill) + " amount " +
                     std::to_string(c.amount));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Iterations", c.iterations);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_Fill", c.fill);
        SetInt(*e, "_Amount", c.amount);
        const Image in = GradientFixture();
        DrawRecorder rec;
        const Image out = RenderHosted(*e, in);
        ASSERT_GT(rec.size(), 0u);
        EXPECT_EQ(rec[0].isCopy(), c.copies);
        if (c.copies) {
            EXPECT_EQ(rec.size(), 1u);
            EXPECT_EQ(out, in);
        }
    }
}

// ---- 5_9_0 ---------------------------------------------------------------------------------------

TEST(RadialShadow, TypePicksThePassAndTheRatioIsTheOutputsAspect) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto e = MakeLoaded("5_9_0");
        SetInt(*e, "_Type", type);
        DrawRecorder rec;
        RenderHosted(*e, SquareFixture(), 48, 18);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, type);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
    }
}

TEST(RadialShadow, ATypeOutsideThePassesIsRefusedNamingTheKey) {
    for (int type : {-1, 2}) {
        SCOPED_TRACE(type);
        auto e = MakeLoaded("5_9_0");
        SetInt(*e, "_Type", type);
        SetTexture(*e, "_InputTex", TargetHolding(SquareFixture()));
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        try {
            AwaitRender(e->Render(nullptr, out));
            ADD_FAILURE() << "rendered";
        } catch (const std::out_of_range& ex) {
            EXPECT_EQ(std::string(ex.what()),
                      "效果 key=5_9_0 DoBlit: _Type " + std::to_string(type) + " is outside 0..1");
        }
        EXPECT_EQ(rec.size(), 0u);
    }
}

// Outward, solid, without fade, strength 0.5 about the centre (16, 16): a pixel p is in the shadow
// when the segment from the centre + (p - centre) / 2 to p (without p) meets the square. The
// shadow is the white square's, in _Color (black), under the layer.
TEST(RadialShadow, OutwardShadowLiesBehindTheSquareSeenFromThePoint) {
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        auto e = MakeLoaded("5_9_0");
        SetInt(*e, "_Type", type);
        SetDouble(*e, "_Iterations", 0.5);
        SetDouble(*e, "_Fade", 0);
        SetDouble(*e, "_Solid", 1);
        SetInt(*e, "_Amount", 300);
        SetColor(*e, "_Color", {0, 0, 0, 1});
        const Image out = RenderHosted(*e, SquareFixture());
        // The pixel centre's distance along the row y = 15.5 (centre 16, 16) in the square's
        // row band: the square covers x in [20, 24]. Outward: p covered when some f in [0.5, 1)
        // puts 16 + (x - 16) f inside [20, 24]; inward: f in (1, 1.5].
        auto inShadow = [&](double x) {
            for (int k = 1; k <= 300; ++k) {
                const double f = type == 1 ? 1.0 - 0.5 * k / 300.0 : 1.0 + 0.5 * k / 300.0;
                const double q = 16.0 + (x - 16.0) * f;
                if (q >= 20.0 && q <= 24.0) return true;
            }
            return false;
        };
        for (int x = 0; x < 32; ++x) {
            const double cx = x + 0.5;
            const bool square = x >= 20 && x < 24;
            // Leave out the pixels next to a boundary of the shadow, where filtering decides.
            bool nearEdge = false;
            for (double dx : {-0.75, 0.75})
                if (inShadow(cx + dx) != inShadow(cx)) nearEdge = true;
            if (square || nearEdge) continue;
            SCOPED_TRACE(x);
            if (inShadow(cx)) {
                EXPECT_GE(out.at(x, 15, 3), 250);
                EXPECT_LE(out.at(x, 15, 0), 3);
            } else {
                EXPECT_EQ(out.at(x, 15, 3), 0);
            }
        }
        // The square itself stays white.
        EXPECT_EQ(out.at(21, 15, 0), 255);
        // Off the square's band of rays (far above it) nothing is cast.
        EXPECT_EQ(out.at(22, 28, 3), 0);
    }
}

// The shadow's alpha off the layer against a CPU reference of the rays: copies k = 1..n of the
// silhouette (bilinear, clamped) read at the point + (p - point)(1 + d strength k / n), weighted
// by smoothstep(0, fade, 1 - k / n), between their mean (solid 0) and maximum (solid 1), times
// the opacity. "_Solid" reaches the shader cubed.
double SmoothStepRef(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

TEST(RadialShadow, ShadowAlphaFollowsTheWeightedCopies) {
    struct Case {
        int type;
        double strength, solid, fade, opacity;
        orvik::Vector4 point;
    };
    const Case cases[] = {
        {1, 0.5, 1, 1, 1, {0.5f, 0.5f, 0, 0}},     {1, 0.5, 0, 0, 1, {0.5f, 0.5f, 0, 0}},
        {0, 0.8, 1, 0.5, 0.5, {0.25f, 0.5f, 0, 0}}, {1, 1, 0.5, 1, 1, {0.3f, 0.7f, 0, 0}},
    };
    const Image square = SquareFixture();
    constexpr int n = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " strength " + std::to_string(c.strength) + " solid " +
                     std::to_string(c.solid) + " fade " + std::to_string(c.fade));
        auto e = MakeLoaded("5_9_0");
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Iterations", c.strength);
        SetDouble(*e, "_Solid", c.solid);
        SetDouble(*e, "_Fade", c.fade);
        SetDouble(*e, "_Opacity", c.opacity);
        SetInt(*e, "_Amount", n);
        e->UpdateEffectParameterAsync(Param("_Position", ETParamType::Vector4, c.point));
        const Image out = RenderHosted(*e, square);
        const double d = c.type == 0 ? 1.0 : -1.0;
        const double solid = c.solid * c.solid * c.solid;
        int checked = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (square.at(x, y, 3) != 0) continue;
                const double u = (x + 0.5) / 32.0, v = (y + 0.5) / 32.0;
                double peak = 0, sum = 0;
                for (int k = 1; k <= n; ++k) {
                    const double t = static_cast<double>(k) / n;
                    const double f = 1 + d * c.strength * t;
                    const double qu = c.point.x + (u - c.point.x) * f, qv = c.point.y + (v - c.point.y) * f;
                    const double inside = qu >= 0 && qu <= 1 && qv >= 0 && qv <= 1 ? 1.0 : 0.0;
                    const double w = c.fade > 0 ? SmoothStepRef(0, c.fade, 1 - t) : 1.0;
                    const double a = inside * SampleBilinearClamped(square, qu, qv)[3] * w;
                    peak = std::max(peak, a);
                    sum += a;
                }
                const double coverage = sum / n + (peak - sum / n) * solid;
                EXPECT_NEAR(out.at(x, y, 3), c.opacity * coverage * 255.0, 2.5) << x << " " << y;
                ++checked;
            }
        EXPECT_EQ(checked, 32 * 32 - 16);
    }
}

// The layer lies over its shadow at the opacity "_Fill": the white square at fill 0.5 over the
// black shadow beneath it (its pixel (21, 15) reads the square at 16 + 5.5 f for f from 0.73 on)
// is half white, opaque; at fill 0 the shadow alone shows there.
TEST(RadialShadow, FillIsTheLayersOpacityOverItsShadow) {
    struct Case {
        double fill;
        int red;
    };
    const Case cases[] = {{0.5, 128}, {0, 0}, {1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        auto e = MakeLoaded("5_9_0");
        SetInt(*e, "_Type", 1);
        SetDouble(*e, "_Iterations", 0.5);
        SetDouble(*e, "_Fade", 0);
        SetColor(*e, "_Color", {0, 0, 0, 1});
        SetDouble(*e, "_Fill", c.fill);
        const Image out = RenderHosted(*e, SquareFixture());
        EXPECT_NEAR(out.at(21, 15, 0), c.red, 1.5);
        EXPECT_EQ(out.at(21, 15, 3), 255);
    }
}

// ---- shine: values -------------------------------------------------------------------------------

// "_Solid" reaches every draw cubed, whether a host sets it or SetupParams does.
TEST(Shine, SolidArrivesCubedInEveryDraw) {
    for (const char* key : kAllKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Solid", 0.5);
        DrawRecorder rec;
        RenderHosted(*e, SquareFixture());
        ASSERT_GT(rec.size(), 0u);
        for (const auto& d : rec.Draws()) EXPECT_FLOAT_EQ(d.Float("_Solid"), 0.125f);
    }
    auto e = MakeLoadedAs<ET::ETEffect_5_9_3_shine>("5_9_3");
    e->SetupParams(TargetHolding(SquareFixture()), {0.5f, 0.5f, 0, 0}, {orvik::Color(1, 1, 1, 1)}, {0.5},
                   ET::ETEffect_5_9_3_shine::All, 0.5, 2, 20, 0.5, 0, 1, 0.5, 1, 0, 1, 0, 1, 1);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Solid), 0.125f);
    EXPECT_FLOAT_EQ(static_cast<float>(std::pow(0.3, 3.0)), [] {
        auto f = MakeLoaded("5_9_2");
        f->SetupDoubleValue("_Solid", F::P_Solid, 0.3);
        return f->GetMatFloat(F::P_Solid);
    }());
}

struct SizeCase {
    const char* key;
    int inW, inH, outW, outH;
    double quality, iterations;
    int workW, workH;
};

// The working textures' size, from the rule s = ((1 - it / 3) 0.5 + 0.5) q in single precision.
TEST(Shine, WorkingTexturesHaveTheScaledSize) {
    const SizeCase cases[] = {
        {"5_9_1", 1920, 1080, 1920, 1080, 1, 1, 1600, 900},  // s = 0.8333333
        {"5_9_1", 1920, 1080, 1920, 1080, 1, 3, 960, 540},
        {"5_9_1", 1920, 1080, 64, 36, 1, 3, 960, 540},      // the input's size, whatever the output
        {"5_9_1", 200, 100, 200, 100, 0.5, -3, 100, 50},    // it <= 0: s = q
        {"5_9_2", 200, 100, 200, 100, 0.5, -3, 150, 75},    // (2 x 0.5 + 0.5) x 0.5 = 0.75
        {"5_9_3", 200, 100, 200, 100, 0.5, -3, 150, 75},
        {"5_9_3", 1920, 1080, 1920, 1080, 0.5, 2, 639, 359},  // s = 0.33333331
        {"5_9_2", 1080, 1920, 720, 1280, 0.5, 2, 239, 426},   // the smaller output's size
        {"5_9_2", 100, 50, 50, 100, 0.5, 2, 33, 16},          // equal pixel counts: the input's
        {"5_9_3", 1080, 1920, 720, 1280, 0.5, 2, 239, 426},
        {"5_9_3", 64, 36, 1920, 1080, 1, 1.5, 48, 27},        // a larger output: the input's (s = 0.75)
        // A side that would round to no pixel keeps one: quality 0 is on the sliders.
        {"5_9_1", 200, 100, 200, 100, 0, 1, 1, 1},
        {"5_9_2", 200, 100, 200, 100, 0, 1, 1, 1},
        {"5_9_3", 40, 2, 40, 2, 0.1, 2, 2, 1},                // s = 0.0666..: 2.67 x 0.13
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.inW) + "x" + std::to_string(c.inH) + " -> " +
                     std::to_string(c.outW) + "x" + std::to_string(c.outH) + " q " + std::to_string(c.quality) +
                     " it " + std::to_string(c.iterations));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Quality", c.quality);
        SetDouble(*e, "_Iterations", c.iterations);
        SetInt(*e, "_Amount", 2);  // few samples: only the sizes are looked at
        auto out = MakeTarget(c.outW, c.outH);
        SetTexture(*e, "_InputTex", TargetHolding(Flat(c.inW, c.inH, {200, 100, 50, 255})));
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto targets = rec.Targets(out.get());
        ASSERT_EQ(targets.size(), 2u);
        for (const auto& d : rec.Draws())
            if (d.target.id != out.get()) {
                EXPECT_EQ(d.target.width, c.workW);
                EXPECT_EQ(d.target.height, c.workH);
            }
    }
}

// 5_9_3 with its defaults on a 1920 x 1080 input and output: the whole chain at 639 x 359.
TEST(Shine, TunedVersionWithItsDefaultsWorksAt639By359) {
    auto e = MakeLoaded("5_9_3");
    auto out = MakeTarget(1920, 1080);
    SetTexture(*e, "_InputTex", TargetHolding(Flat(1920, 1080, {250, 250, 250, 255})));
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].target.width, 639);
    EXPECT_EQ(rec[0].target.height, 359);
    EXPECT_EQ(rec[1].target.width, 639);
    EXPECT_EQ(rec[1].target.height, 359);
    EXPECT_EQ(rec[2].target.id, out.get());
}

TEST(Shine, FirstVersionSendsTheUnroundedWorkingSize) {
    struct Case {
        int w, h;
        double iterations;
        float x, y;
    };
    const Case cases[] = {{1920, 1080, 1, 1600, 900}, {1920, 1080, 3, 960, 540}, {101, 51, 3, 50.5f, 25.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " it " + std::to_string(c.iterations));
        auto e = MakeLoaded("5_9_1");
        SetDouble(*e, "_Quality", 1);
        SetDouble(*e, "_Iterations", c.iterations);
        SetInt(*e, "_Amount", 2);
        SetTexture(*e, "_InputTex", TargetHolding(Flat(c.w, c.h, {0, 0, 0, 255})));
        auto out = MakeTarget(c.w, c.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 4u);
        // Sent after the first pass: that one still sees the shader's own default (1, 1, 0, 0).
        EXPECT_EQ(rec[0].Vector("_Size").x, 1.0f);
        EXPECT_EQ(rec[0].Vector("_Size").y, 1.0f);
        for (size_t i = 1; i < 4; ++i) {
            const orvik::Vector4 s = rec[i].Vector("_Size");
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.y, c.y);
            EXPECT_EQ(s.z, 0.0f);
            EXPECT_EQ(s.w, 0.0f);
        }
    }
}

// ---- pass plans ----------------------------------------------------------------------------------

// The draws in order as "pass N:source>target[,second input]"; the input "in", the output "out",
// temporaries A, B by first appearance, ":R8" on single-channel textures.
std::vector<std::string> Plan(const DrawRecorder& rec, const Texture* in, const Texture* out) {
    std::map<const Texture*, std::string> names{{in, "in"}, {out, "out"}};
    auto name = [&](const orvik::gpu::RecordedTexture& t) {
        auto it = names.find(t.id);
        std::string n = it != names.end() ? it->second : std::string(1, static_cast<char>('A' + names.size() - 2));
        if (it == names.end()) names.emplace(t.id, n);
        return n + (t.format == orvik::gpu::GraphicsFormat::R8_UNorm ? ":R8" : "");
    };
    std::vector<std::string> plan;
    for (const auto& d : rec.Draws()) {
        const std::string target = name(d.target);
        std::string step = "pass " + std::to_string(d.pass) + ":" + name(d.Texture("_InputTex")) + ">" + target;
        // The passes from 3 on read a second texture, but for 5_9_1's colouring pass 3.
        if (d.pass >= 3 && !(d.pass == 3 && d.shader == ShaderOf("5_9_1"))) step += "," + name(d.Texture("_InputTex1"));
        plan.push_back(step);
    }
    return plan;
}

TEST(Shine, EachVersionDrawsItsChain) {
    struct Case {
        const char* key;
        std::optional<bool> r8;
        std::vector<std::string> plan;
        std::vector<int> modeR;  // "_ModeR" of each draw (5_9_3)
    };
    const Case cases[] = {
        {"5_9_1", std::nullopt, {"pass 0:in>A", "pass 1:A>B", "pass 3:B>A", "pass 4:in>out,A"}, {}},
        {"5_9_2", std::nullopt, {"pass 0:in>A", "pass 1:A>B", "pass 2:B>A", "pass 3:in>out,A"}, {}},
        {"5_9_3", true, {"pass 1:in>A:R8", "pass 2:A:R8>B", "pass 3:in>out,B"}, {0, 1, 1}},
        {"5_9_3", false, {"pass 0:in>A", "pass 2:A>B", "pass 3:in>out,B"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.r8 ? (*c.r8 ? " R8" : " no R8") : ""));
        R8Answer answer(c.r8);
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Amount", 8);
        auto in = TargetHolding(SquareFixture());
        auto out = MakeTarget(32, 32);
        SetTexture(*e, "_InputTex", in);
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(Plan(rec, in.get(), out.get()), c.plan);
        for (size_t i = 0; i < c.modeR.size() && i < rec.size(); ++i) EXPECT_EQ(rec[i].Int("_ModeR"), c.modeR[i]) << i;
    }
}

// An R8 input is measured by its one channel: "_ModeR" 1 for the extraction, then the working
// texture's answer.
TEST(Shine, TunedVersionTellsTheShaderWhenTheInputIsR8) {
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8);
        R8Answer answer(r8);
        auto e = MakeLoaded("5_9_3");
        auto in = orvik::gpu::RenderTexture::Make(32, 32, 0, orvik::gpu::RenderTextureFormat::R8);
        in->Create();
        orvik::gpu::Graphics::Blit(MakeTexture(SquareFixture()), in);
        SetTexture(*e, "_InputTex", in);
        SetInt(*e, "_Amount", 8);
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(32, 32));
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].Int("_ModeR"), 1);
        EXPECT_EQ(rec[0].pass, r8 ? 1 : 0);
        EXPECT_EQ(rec[1].Int("_ModeR"), r8 ? 1 : 0);
    }
}

// A CPU texture from a host, or no texture from a driving effect.
TEST(Shine, TunedVersionRefusesAnInputThatIsNotARenderTexture) {
    const std::string message = ET::ETDebug::AssertTag() + "<5_9_3> Shine: 输入 _InputTex 不是 RenderTexture";
    {
        auto e = MakeLoaded("5_9_3");
        SetTexture(*e, "_InputTex", MakeTexture(SquareFixture()));
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        try {
            AwaitRender(e->Render(nullptr, out));
            ADD_FAILURE() << "rendered";
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()), message);
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_5_9_3_shine>("5_9_3");
        e->SetupParams(nullptr, {0.5f, 0.5f, 0, 0}, {orvik::Color(1, 1, 1, 1)}, {0.5}, ET::ETEffect_5_9_3_shine::All,
                       0.5, 2, 20, 0.5, 0, 1, 0.5, 1, 0, 1, 0, 1, 1);
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        try {
            e->DoBlit(0, 0, out, 0);
            ADD_FAILURE() << "rendered";
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()), message);
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- 5_9_3 driven by another effect ------------------------------------------------------------------

class ETEffect_5_9_3_shine final : public cat5test::SetterLog<ET::ETEffect_5_9_3_shine> {};

TEST(Shine, SetupParamsSetsItsValuesInItsOrder) {
    auto tex = TargetHolding(SquareFixture());
    auto e = ET::ETEffect::New<ETEffect_5_9_3_shine>();
    e->SetupParams(tex, orvik::Vector4(0.25f, 0.75f, 0, 0), {orvik::Color(0, 1, 0, 1), orvik::Color(1, 0, 0, 1)},
                   {0.375, 0.9}, ET::ETEffect_5_9_3_shine::ColoredLight, 0.5, 2, 40, 0.25, 0.5, 0.75, 0.5, 0.125,
                   0.0625, 2, 0.875, 0.625, 0.25);
    const std::vector<std::string> want = {
        "UrlInput _InputTex texture \"\"", "Double _Iterations 2",        "Double _Quality 0.5",
        "Double _Threshold 0.0625",      "Double _Radius 0.75",          "Double _Solid 0.5",
        "Double _Fade 0.125",            "Double _Intensity 0.875",      "Double _Fill 0.625",
        "Double _Opacity 0.25",          "Double _Exposure 0.5",         "Integer _Amount 40",
        "Vector4 _Position 0.25,0.75,0,0", "Integer _Number 2",          "Double _Mode 0.25",
        "Double _Position1 0.375",       "Color _Gradient1 0,1,0,1"};
    EXPECT_EQ(e->calls, want);
    EXPECT_EQ(e->renderTask, ET::ETEffect_5_9_3_shine::ColoredLight);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Solid), 0.125f);

    // Without colours or stops neither is sent.
    auto f = ET::ETEffect::New<ETEffect_5_9_3_shine>();
    f->SetupParams(tex, orvik::Vector4(0.5f, 0.5f, 0, 0), {}, {}, ET::ETEffect_5_9_3_shine::All, 0.5, 2, 40, 0.25, 0,
                   1, 1, 1, 0, 1, 0, 1, 1);
    EXPECT_EQ(f->calls.size(), want.size() - 2);
    EXPECT_EQ(f->calls.back(), "Double _Mode 0.25");
}

// A host-created instance renders the whole chain; SetupParams with ColoredLight stops after
// the coloured light, which reads the bright parts and the input.
TEST(Shine, DrivenWithColoredLightItDrawsTheLightStraightFromTheBrightParts) {
    for (bool r8 : {true, false}) {
        for (auto task : {ET::ETEffect_5_9_3_shine::ColoredLight, ET::ETEffect_5_9_3_shine::All}) {
            SCOPED_TRACE(std::string(r8 ? "R8 " : "RGBA ") + (task == ET::ETEffect_5_9_3_shine::All ? "All" : "Light"));
            R8Answer answer(r8);
            auto e = MakeLoadedAs<ET::ETEffect_5_9_3_shine>("5_9_3");
            EXPECT_EQ(e->renderTask, ET::ETEffect_5_9_3_shine::All);
            auto in = TargetHolding(SquareFixture());
            auto out = MakeTarget(32, 32);
            e->SetupParams(in, orvik::Vector4(0.5f, 0.5f, 0, 0), {orvik::Color(0, 0, 1, 1)}, {0.2}, task, 1, 2, 16,
                           0.5, 0, 1, 0.5, 1, 0, 1, 0, 1, 1);
            DrawRecorder rec;
            EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            const std::string first = r8 ? "pass 1:in>A:R8" : "pass 0:in>A";
            const std::string a = r8 ? "A:R8" : "A";
            const std::vector<std::string> want =
                task == ET::ETEffect_5_9_3_shine::ColoredLight
                    ? std::vector<std::string>{first, "pass 4:" + a + ">out,in"}
                    : std::vector<std::string>{first, "pass 2:" + a + ">B", "pass 3:in>out,B"};
            EXPECT_EQ(Plan(rec, in.get(), out.get()), want);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
            // The light is blue (the one colour) where the white square is.
            const Image img = ReadBack(*out);
            EXPECT_EQ(img.at(21, 15, 2), 255);
        }
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

// A black picture has no bright part: the shine leaves it as it is.
TEST(Shine, ABlackPictureGetsNoLight) {
    for (const char* key : kShineKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetInt(*e, "_Amount", 16);
        const Image in = Flat(32, 16, {0, 0, 0, 255});
        EXPECT_EQ(RenderHosted(*e, in), in);
    }
}

// On a flat grey picture every ray sample reads the same bright part, so with no decay and the
// brightest sample (_Solid 1) the ray strength is that bright part everywhere: the output is the
// composition of the picture with the gradient's light of it, as computed here.
struct Rgba {
    double r, g, b, a;
};
double Q8(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// Colour 1 at 0, colour k + 1 at b_k = b_(k-1) + (1 - b_(k-1)) share_k, linear between.
Rgba GradientRef(double v, const std::vector<Rgba>& colours, const std::vector<double>& shares) {
    double at = 0;
    for (size_t k = 1; k < colours.size(); ++k) {
        const double next = at + (1 - at) * shares[k - 1];
        if (v < next) {
            const double t = (v - at) / (next - at);
            const Rgba& p = colours[k - 1];
            const Rgba& q = colours[k];
            return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
        }
        at = next;
    }
    return colours.back();
}

TEST(Shine, FlatPictureGetsTheGradientsLightComposedByFillOpacityAndIntensity) {
    struct Case {
        int grey;
        double threshold;
        std::vector<Rgba> colours;
        double fill, opacity, intensity;
    };
    const std::vector<Rgba> threeDefault = {{1, 0, 0, 1}, {1, 0.65, 0, 1}, {1, 1, 1, 1}};
    const Case cases[] = {
        {128, 0, {{0, 1, 0, 1}}, 1, 1, 0},                 // one colour, added
        {64, 0, threeDefault, 1, 1, 0},                    // between colours 1 and 2 (v = 0.25 < 0.3)
        {128, 0, threeDefault, 1, 1, 0},                   // between colours 2 and 3 (0.3 .. 0.685)
        {230, 0, threeDefault, 0.5, 0.5, 0},               // above the last stop: white
        {191, 0.5, {{0, 0, 1, 1}, {1, 0, 0, 1}}, 1, 1, 0},  // threshold: v = (0.75 - 0.5) / 0.5
        {128, 0, {{0, 1, 0, 1}}, 0.5, 0.75, 1},            // laid over the picture
        {128, 0, {{0, 1, 0, 0.5}}, 1, 1, 0.5},             // half added, half over, half-covering colour
    };
    const double shares[] = {0.3, 0.55, 0.5, 0.8};
    for (const char* key : {"5_9_2", "5_9_1"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " grey " + std::to_string(c.grey) + " colours " +
                         std::to_string(c.colours.size()) + " fill " + std::to_string(c.fill) + " intensity " +
                         std::to_string(c.intensity));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Iterations", 1);
            SetDouble(*e, "_Solid", 1);
            SetDouble(*e, "_Fade", 0);
            SetInt(*e, "_Amount", 8);
            SetDouble(*e, "_Threshold", c.threshold);
            SetDouble(*e, "_Fill", c.fill);
            SetDouble(*e, "_Opacity", c.opacity);
            SetDouble(*e, "_Intensity", c.intensity);
            if (key == std::string("5_9_1")) SetDouble(*e, "_Contrast", 0);  // no shimmer
            SetInt(*e, "_Number", static_cast<int>(c.colours.size()));
            for (size_t k = 0; k < c.colours.size(); ++k)
                SetColor(*e, "_Gradient" + std::to_string(k + 1),
                         {static_cast<float>(c.colours[k].r), static_cast<float>(c.colours[k].g),
                          static_cast<float>(c.colours[k].b), static_cast<float>(c.colours[k].a)});
            const Image out = RenderHosted(*e, Flat(16, 8, {c.grey, c.grey, c.grey, 255}));

            const double g = c.grey / 255.0;
            const double v = Q8(std::clamp((g - c.threshold) / (1 - c.threshold), 0.0, 1.0));
            const Rgba col = GradientRef(v, c.colours, std::vector<double>(shares, shares + 4));
            // The light, premultiplied, as the colouring pass stores it, at the light's opacity.
            const Rgba l = {Q8(col.r * col.a * v) * c.opacity, Q8(col.g * col.a * v) * c.opacity,
                            Q8(col.b * col.a * v) * c.opacity, Q8(col.a * v) * c.opacity};
            const Rgba base = {g * c.fill, g * c.fill, g * c.fill, c.fill};
            auto mixed = [&](double bc, double lc, double la) {
                const double added = std::min(bc + lc, 1.0);
                const double over = lc + bc * (1 - la);
                return added + (over - added) * c.intensity;
            };
            const double a = mixed(base.a, l.a, l.a);
            const double want[4] = {mixed(base.r, l.r, l.a) / a, mixed(base.g, l.g, l.a) / a,
                                    mixed(base.b, l.b, l.a) / a, a};
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(out.at(5, 3, ch), std::clamp(want[ch], 0.0, 1.0) * 255.0, 2.0) << "channel " << ch;
        }
}

// 5_9_1's shimmer: the noise about the light strengthens the rays by (noise + _Brightness)
// _Contrast / 10 where it rises above -_Brightness. Looping, it comes back after every
// 5 / max(_Amount1, 1) of evolution; without looping it moves on.
TEST(Shine, ShimmerStrengthensTheRaysAndLoopsWithTheEvolution) {
    const Image in = MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x - 24) * (x - 24) + (y - 24) * (y - 24) < 64) ? 255 : 0;  // a bright disc
        return {v, v, v, 255};
    });
    auto render = [&](double contrast, int loop, double amount1, double evolution) {
        auto e = MakeLoaded("5_9_1");
        SetDouble(*e, "_Iterations", 2.4);
        SetInt(*e, "_Amount", 32);
        SetDouble(*e, "_Brightness", 0);
        SetDouble(*e, "_Contrast", contrast);
        SetInt(*e, "_Loop", loop);
        SetDouble(*e, "_Amount1", amount1);
        SetDouble(*e, "_Evolution", evolution);
        return RenderHosted(*e, in);
    };
    const Image plain = render(0, 1, 2, 0);
    const Image strong = render(100, 1, 2, 0);
    // Stronger, never weaker, somewhere in the rays.
    long gained = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            EXPECT_GE(strong.at(x, y, 1) + 1, plain.at(x, y, 1)) << x << " " << y;
            gained += strong.at(x, y, 1) - plain.at(x, y, 1);
        }
    EXPECT_GT(gained, 48 * 10);
    // Period 5 / 2 = 2.5.
    EXPECT_EQ(render(100, 1, 2, 2.5), strong);
    EXPECT_EQ(render(100, 1, 0, 5.0), strong);  // a loop count of 0 loops once over 0..5
    EXPECT_GT(MaxDifference(render(100, 1, 2, 1.25), strong), 10);
    EXPECT_GT(MaxDifference(render(100, 0, 2, 2.5), render(100, 0, 2, 0)), 10);
}

// One white pixel right of the light in the centre: its rays run outwards along its row, away
// from the light, in the gradient's one colour; nothing lies between it and the light or off
// its row.
TEST(Shine, RaysOfABrightPixelRunAwayFromTheLight) {
    for (const char* key : kShineKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Quality", 1);
        SetDouble(*e, "_Iterations", 1.5);  // reach 1/2: from x to 2 x about the light
        SetDouble(*e, "_Solid", 1);         // the brightest sample
        SetDouble(*e, "_Fade", 0);
        SetInt(*e, "_Amount", 200);
        SetInt(*e, "_Number", 1);
        SetColor(*e, "_Gradient1", {0, 1, 0, 1});
        SetDouble(*e, "_Exposure", key == std::string("5_9_3") ? 0 : 1);
        if (key == std::string("5_9_3")) SetDouble(*e, "_Mode", 0);
        if (key == std::string("5_9_1")) SetDouble(*e, "_Contrast", 0);  // no shimmer
        const Image in = MakeImage(64, 32, [](int x, int y) -> std::array<int, 4> {
            const bool lit = x >= 40 && x < 42 && y >= 15 && y < 17;
            return lit ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
        });
        const Image out = RenderHosted(*e, in);
        // Light at (32, 16); the lit pixels at 40..41 reach out to about 2 x 8 = 16 px from it.
        for (int x : {44, 46}) EXPECT_GT(out.at(x, 16, 1), 60) << x;
        for (int x : {44, 46}) EXPECT_LT(out.at(x, 16, 0), 10) << x;  // green, not white
        for (int x : {4, 20, 30, 36, 60}) EXPECT_LT(out.at(x, 16, 1), 8) << x;
        for (int y : {2, 8, 24, 30}) EXPECT_LT(out.at(46, y, 1), 8) << y;
    }
}

}  // namespace
}  // namespace shine_test
