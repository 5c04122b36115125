// Feathers 4_10_0 .. 4_10_3: schemas, what each parent hands its children, the ping-pong of the
// iterated feather, the enlarged canvas, and the pixels against out = in * mask alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_0_mxFeather.h"
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_1_mxFeather.h"
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_2_mxFeather.h"
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_3_mxFeather.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_1_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_4_dualKawaseBlur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace mx_feather_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::string OwnShader(const std::string& key) { return "ETEffect_" + key + "_mxFeather"; }

class FeatherSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FeatherSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Feather, FeatherSchema,
    ::testing::Values(
        KeySpec{"4_10_0", &ET::ETEffect_4_10_0_mxFeather::GetEffectDescription, "<4_10_0>[羽化]", 20211021,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Feather", ETParamType::Double, "0.2", "羽化", Style::Slider, 0, 1},
                 {"_Iterations", ETParamType::Int, "1", "迭代次数", Style::Slider, 1, 10}}},
        KeySpec{"4_10_1", &ET::ETEffect_4_10_1_mxFeather::GetEffectDescription, "<4_10_1>[羽化]", 20220602,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_BlurSize", ETParamType::Double, "2", "强度", Style::Slider, 0, 8},
                 {"_Scale", ETParamType::Int, "1", "下采样比例", Style::Slider, 1, 5},
                 {"_Iterations", ETParamType::Int, "1", "迭代次数", Style::Slider, 1, 10},
                 {"_InputShadow", ETParamType::Int, "128", "色阶输入黑色", Style::Slider, 0, 255},
                 {"_Midtone", ETParamType::Double, "0.345", "色阶中间调", Style::Slider, 0.1, 1.8},
                 {"_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", Style::Slider, 0, 255}}},
        KeySpec{"4_10_2", &ET::ETEffect_4_10_2_mxFeather::GetEffectDescription,
                "<4_10_2>[羽毛][适配多特效(撑大)(调用适配后的模糊算法效果4_6_4)]", 20220909,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_BlurSize", ETParamType::Double, "2", "强度", Style::Slider, 0, 8},
                 {"_Iterations", ETParamType::Int, "2", "迭代次数", Style::Slider, 1, 4},
                 {"_InputShadow", ETParamType::Int, "128", "色阶输入黑色", Style::Slider, 0, 255},
                 {"_Midtone", ETParamType::Double, "0.345", "色阶中间调", Style::Slider, 0.1, 1.8},
                 {"_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", Style::Slider, 0, 255}}},
        KeySpec{"4_10_3", &ET::ETEffect_4_10_3_mxFeather::GetEffectDescription,
                "<4_10_3>[羽毛][适配多特效(撑大)(调用适配后的模糊算法效果4_6_5)]", 20220909,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_BlurSize", ETParamType::Double, "0", "强度", Style::Slider, 0, 200},
                 {"_Strength", ETParamType::Double, "6", "强度", Style::Slider, 5, 20},
                 {"_InputShadow", ETParamType::Int, "128", "色阶输入黑色", Style::Slider, 0, 255},
                 {"_Midtone", ETParamType::Double, "0.345", "色阶中间调", Style::Slider, 0.1, 1.8},
                 {"_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", Style::Slider, 0, 255}}}),
    KeySpecName);

// A 48x64 colour gradient whose alpha is 128 everywhere: every blur of it keeps alpha 128 away
// from the canvas edge, so the feathered result there is in * 128 / 255 on all four channels.
Image HalfAlphaGradient() {
    return MakeImage(48, 64, [](int x, int y) { return std::array<int, 4>{x * 5, y * 4, 200 - x * 2, 128}; });
}

// Every key renders (no temporary left, checked by RenderRoot) and, away from the edge, the
// output is the input scaled by the mask's alpha 128 / 255.
TEST(Feather, EveryKeyFadesTheLayerByTheMaskAlpha) {
    for (const char* key : {"4_10_0", "4_10_1", "4_10_2", "4_10_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const Image in = HalfAlphaGradient();
        const Image out = RenderRoot(*e, in);
        ASSERT_EQ(out.w, in.w);
        ASSERT_EQ(out.h, in.h);
        int worst = 0;
        for (int y = 12; y < in.h - 12; ++y) {
            for (int x = 12; x < in.w - 12; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const size_t i = (static_cast<size_t>(y) * in.w + x) * 4 + c;
                    const int expected = static_cast<int>(std::lround(in.px[i] * 128.0 / 255.0));
                    worst = std::max(worst, std::abs(expected - static_cast<int>(out.px[i])));
                }
            }
        }
        EXPECT_LE(worst, 3);
    }
}

// _Feather 0 copies the input: one plain copy, no child created, nothing else drawn.
TEST(Feather, ZeroFeatherCopiesWithoutChildOrTemporary) {
    auto e = MakeLoaded("4_10_0");
    SetDouble(*e, "_Feather", 0.0);
    const Image in = HalfAlphaGradient();
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(MaxDifference(out, in), 0);
    EXPECT_EQ(e->GetCacheEffect("1_1_0"), nullptr);
    EXPECT_EQ(e->GetCacheEffect("4_0_2"), nullptr);
}

struct FeatherAmount {
    double feather;
    float k;       // (1 - feather) * 0.05 + 0.95
    float radius;  // 10 * feather
};

// What the transform and the Gaussian child receive for a feather amount.
TEST(Feather, ChildrenGetTheShrinkAndTheBlurRadius) {
    const std::vector<FeatherAmount> cases = {{0.2, 0.99f, 2.0f}, {1.0, 0.95f, 10.0f}, {0.5, 0.975f, 5.0f},
                                              {0.05, 0.9975f, 0.5f}};
    for (const FeatherAmount& c : cases) {
        SCOPED_TRACE(c.feather);
        auto e = MakeLoaded("4_10_0");
        if (c.feather != 0.2) SetDouble(*e, "_Feather", c.feather);  // 0.2 is the default
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(32, 24, {200, 100, 50, 255}));
        const auto transforms = rec.DrawsOf("ETEffect_1_1_0_Transform");
        ASSERT_EQ(transforms.size(), 1u);
        const orvik::Vector4 scale = transforms[0].Vector("_Scale");
        EXPECT_NEAR(scale.x, c.k, 1e-6);
        EXPECT_NEAR(scale.y, c.k, 1e-6);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        EXPECT_FLOAT_EQ(scale.w, 0.0f);
        auto blur = e->GetCacheEffect("4_0_2");
        ASSERT_NE(blur, nullptr);
        EXPECT_FLOAT_EQ(blur->GetMatFloat(F::P_Radius), c.radius);
        EXPECT_FLOAT_EQ(blur->GetMatFloat(F::P_Intensity), 1.0f);
        EXPECT_EQ(blur->GetMatInteger(F::P_Mode), 2);
        EXPECT_EQ(blur->GetMatInteger(F::P_BlurImageSize), 1);
        EXPECT_EQ(blur->GetMatInteger(F::P_Iterations), 4);
    }
}

struct IterationCase {
    int set;
    int draws;  // of the feather's own pass
};

// Each iteration feeds its result to the next, alternating two buffers; only the last draws into
// the output. An iteration count below 1 runs once.
TEST(Feather, IterationsPingPongAndOnlyTheLastDrawsIntoTheOutput) {
    const std::vector<IterationCase> cases = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {4, 4}};
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.set);
        auto e = MakeLoaded("4_10_0");
        SetInt(*e, "_Iterations", c.set);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(32, 24, {10, 20, 30, 255})));
        auto out = MakeTarget(32, 24);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(OwnShader("4_10_0"));
        ASSERT_EQ(static_cast<int>(own.size()), c.draws);
        for (int i = 0; i < c.draws; ++i) {
            SCOPED_TRACE(i);
            const bool last = i == c.draws - 1;
            EXPECT_EQ(own[i].target.id == out.get(), last);
            if (i > 0) {
                EXPECT_EQ(own[i].Texture("_InputTex").id, own[i - 1].target.id);
            }
            if (i > 1) {
                EXPECT_EQ(own[i - 2].target.id == own[i - 1].target.id, false);
            }
            if (i > 1 && !last) {
                EXPECT_EQ(own[i].target.id, own[i - 2].target.id);
            }
        }
        EXPECT_EQ(static_cast<int>(rec.DrawsOf("ETEffect_1_1_0_Transform").size()), c.draws);
    }
}

struct LevelCase {
    const char* key;
    int inputShadow, outputHighlight;
    double midtone;
};

// The blur amount, gamma and iterations stay in fields; the levels child gets channel 16, input
// black and output white from this effect's material, output black 0, input white 255 and the gamma.
TEST(Feather, LevelsChildGetsTheMaterialValuesAndTheGamma) {
    const std::vector<LevelCase> cases = {{"4_10_1", 100, 200, 0.5}, {"4_10_2", 40, 250, 1.2}, {"4_10_3", 128, 255, 0.345}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_InputShadow", c.inputShadow);
        SetInt(*e, "_OutputHighlight", c.outputHighlight);
        SetDouble(*e, "_Midtone", c.midtone);
        SetDouble(*e, "_BlurSize", 3.0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, HalfAlphaGradient());
        const auto levels = rec.DrawsOf("ETEffect_3_12_0_aeColorGradation");
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].Int("_Channel"), 16);
        EXPECT_FLOAT_EQ(levels[0].Float("_InputShadow"), static_cast<float>(c.inputShadow));
        EXPECT_FLOAT_EQ(levels[0].Float("_OutputShadow"), 0.0f);
        EXPECT_FLOAT_EQ(levels[0].Float("_Midtone"), static_cast<float>(c.midtone));
        EXPECT_FLOAT_EQ(levels[0].Float("_InputHighlight"), 255.0f);
        EXPECT_FLOAT_EQ(levels[0].Float("_OutputHighlight"), static_cast<float>(c.outputHighlight));
        const auto own = rec.DrawsOf(OwnShader(c.key));
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].floats.count("_Midtone"), 0u);
        EXPECT_EQ(own[0].floats.count("_BlurSize"), 0u);
        // The mask is the second blur's result, drawn just before the feather's own pass.
        ASSERT_GE(rec.size(), 2u);
        EXPECT_EQ(rec[rec.size() - 1].shader, OwnShader(c.key));
        EXPECT_EQ(own[0].Texture("_InputTexGauss").id, rec[rec.size() - 2].target.id);
        EXPECT_NE(own[0].Texture("_InputTexGauss").id, levels[0].target.id);
    }
}

// Version 1: _BlurSize, _Iterations and _Scale drive the first blur; the second uses 3 and 3.
TEST(Feather, VersionOneFieldsDriveTheFirstBlur) {
    auto e = MakeLoadedAs<ET::ETEffect_4_10_1_mxFeather>("4_10_1");
    SetDouble(*e, "_BlurSize", 5.0);
    SetInt(*e, "_Iterations", 2);
    SetInt(*e, "_Scale", 4);
    SetDouble(*e, "_Midtone", 0.8);
    RenderRoot(*e, HalfAlphaGradient());  // the host's values are applied with the frame
    EXPECT_DOUBLE_EQ(e->m_blurIntensity, 5.0);
    EXPECT_EQ(e->m_blurInerations, 2);
    EXPECT_EQ(e->m_blurDownSampleScaling, 4);
    EXPECT_DOUBLE_EQ(e->m_colorLevelMidtione, 0.8);
    auto child = std::dynamic_pointer_cast<ET::ETEffect_4_6_1_dualKawaseBlur>(e->GetCacheEffect("4_6_1"));
    ASSERT_NE(child, nullptr);
    // The child holds what the second blur set last.
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_BlurSize), 5.0f);
    EXPECT_EQ(child->GetMatInteger(F::P_Iterations), 3);
    EXPECT_EQ(child->m_downSampleScalingFactor, 3);
    EXPECT_EQ(child->GetMatInteger(F::P_Channel), 15);
}

// Version 2: the first blur runs _Iterations on the layer, the second 3 on the levelled mask; the
// child always down-samples by 2 and blurs all four channels.
TEST(Feather, VersionTwoBlursWithFactorTwo) {
    auto e = MakeLoadedAs<ET::ETEffect_4_10_2_mxFeather>("4_10_2");
    SetDouble(*e, "_BlurSize", 5.0);
    SetInt(*e, "_Iterations", 4);
    const auto input = MakeTexture(HalfAlphaGradient());
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(48, 64);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    EXPECT_EQ(e->m_blurInerations, 4);
    EXPECT_DOUBLE_EQ(e->m_blurIntensity, 5.0);
    auto child = std::dynamic_pointer_cast<ET::ETEffect_4_6_4_dualKawaseBlur>(e->GetCacheEffect("4_6_4"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_downSampleScalingFactor, 2);
    EXPECT_EQ(child->GetMatInteger(F::P_Iterations), 3);
    EXPECT_EQ(child->GetMatInteger(F::P_Channel), 15);  // (_BlurSize is rescaled by the child's own run)
    // The first child draw reads the layer itself.
    const auto blurs = rec.DrawsOf("ETEffect_4_6_4_dualKawaseBlur");
    ASSERT_FALSE(blurs.empty());
    EXPECT_EQ(blurs[0].Texture("_InputTex").id, input.get());
}

struct StrengthCase {
    double blurSize, strength;
    float second;  // blurSize / strength
};

// Version 3's second blur gets _BlurSize / _Strength (one sixth at the default strength 6).
TEST(Feather, VersionThreeSecondBlurIsBlurSizeOverStrength) {
    const std::vector<StrengthCase> cases = {{60.0, 6.0, 10.0f}, {30.0, 0.0, 0.0f}, {100.0, 20.0, 5.0f}, {12.0, 8.0, 1.5f}};
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.blurSize);
        auto e = MakeLoadedAs<ET::ETEffect_4_10_3_mxFeather>("4_10_3");
        SetDouble(*e, "_BlurSize", c.blurSize);
        if (c.strength != 0.0) SetDouble(*e, "_Strength", c.strength);  // 0 here: keep the default 6
        const float expected = c.strength != 0.0 ? c.second : static_cast<float>(c.blurSize / 6.0);
        RenderRoot(*e, HalfAlphaGradient());
        auto child = e->GetCacheEffect("4_6_8");
        ASSERT_NE(child, nullptr);
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Intensity), expected);
        EXPECT_EQ(child->GetMatInteger(F::P_Mode), 0);
    }
}

// The entries set the six keys in their argument order through the effect's own setters.
TEST(Feather, SetupParamsEntriesSetTheKeys) {
    const auto tex = MakeTexture(HalfAlphaGradient());
    auto e3 = MakeLoadedAs<ET::ETEffect_4_10_3_mxFeather>("4_10_3");
    e3->SetupParams(tex, 42.0, 7.0, 90, 0.6, 230);
    EXPECT_EQ(e3->GetMatTexture(F::P_InputTex), tex);
    EXPECT_DOUBLE_EQ(e3->m_blurIntensity, 42.0);
    EXPECT_FLOAT_EQ(e3->GetMatFloat(F::P_Strength), 7.0f);
    EXPECT_EQ(e3->GetMatInteger(F::P_InputShadow), 90);
    EXPECT_DOUBLE_EQ(e3->m_colorLevelMidtione, 0.6);
    EXPECT_EQ(e3->GetMatInteger(F::P_OutputHighlight), 230);

    auto e2 = MakeLoadedAs<ET::ETEffect_4_10_2_mxFeather>("4_10_2");
    e2->SetupParams(tex, 3.5, 4, 60, 1.1, 210);
    EXPECT_EQ(e2->GetMatTexture(F::P_InputTex), tex);
    EXPECT_DOUBLE_EQ(e2->m_blurIntensity, 3.5);
    EXPECT_EQ(e2->m_blurInerations, 4);
    EXPECT_EQ(e2->GetMatInteger(F::P_InputShadow), 60);
    EXPECT_DOUBLE_EQ(e2->m_colorLevelMidtione, 1.1);
    EXPECT_EQ(e2->GetMatInteger(F::P_OutputHighlight), 210);
}

struct ExpandCase {
    int w, h, ew, eh;
};

// Versions 2 and 3 enlarge the canvas by half, rounding up; versions 0 and 1 do not enlarge.
TEST(Feather, ExpandEnlargesByHalf) {
    const std::vector<ExpandCase> cases = {{1920, 1080, 2880, 1620}, {33, 7, 50, 11}, {1, 1, 2, 2}};
    for (const char* key : {"4_10_2", "4_10_3"}) {
        auto e = MakeLoaded(key);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
        ASSERT_NE(expanding, nullptr) << key;
        for (const ExpandCase& c : cases) {
            Modrel::MdExpandSizeEntity entity;
            entity.oriRenderSize = {c.w, c.h};
            const orvik::Vector2Int got = expanding->Expand(0, entity);
            EXPECT_EQ(got.x, c.ew) << key << " " << c.w;
            EXPECT_EQ(got.y, c.eh) << key << " " << c.h;
        }
    }
    for (const char* key : {"4_10_0", "4_10_1"}) {
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded(key).get()), nullptr) << key;
    }
}

}  // namespace

// A strength that is not above 0 would divide the second blur by zero: it is refused with the
// key and value, and the stored strength stays as it was.
TEST(Feather, VersionThreeRefusesAStrengthThatIsNotAboveZero) {
    for (const double bad : {0.0, -2.5}) {
        SCOPED_TRACE(bad);
        auto e = MakeLoadedAs<ET::ETEffect_4_10_3_mxFeather>("4_10_3");
        e->SetupDoubleValue(F::S_Strength, F::P_Strength, 8.0);
        try {
            e->SetupParams(MakeTexture(HalfAlphaGradient()), 30.0, bad, 0, 1.0, 255);
            ADD_FAILURE() << "no exception";
        } catch (const ET::ETAssertError& err) {
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() +
                                                   "[外部设置参数错误] _Strength 参数必须 > 0，现在它的值是：" +
                                                   (bad == 0.0 ? "0" : "-2.5"));
        }
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Strength), 8.0f);
    }
}

}  // namespace mx_feather_test
