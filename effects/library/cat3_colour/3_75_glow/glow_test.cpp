// Glows 3_75_0 to 3_75_3: schemas, typed setters reading values back into the fields, the child
// chain (threshold, Gaussian, colour intensity, blend) with its bindings, the temporaries' sizes,
// the pixels against CPU references, the dark fixture, the halo around a bright disc and 3_75_3's
// canvas answer.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "effects/library/cat3_colour/3_75_glow/ETGlowBase.h"
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_2_glow.h"
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_3_glow.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::Color;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

const char* const kGlowKeys[] = {"3_75_0", "3_75_1", "3_75_2", "3_75_3"};

std::vector<ParamSpec> GlowSchema(bool sliders) {
    auto slider = [sliders](ParamSpec p, double a, double b) {
        if (sliders) {
            p.style = Style::Slider;
            p.min = a;
            p.max = b;
        }
        return p;
    };
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            slider({"_Threshold", ETParamType::Double, "0.6", "发光阈值"}, 0, 1),
            {"_Mode", ETParamType::Int, "0", "阈值模式 0-RGB通道 1-透明通道"},
            {"_GlowColors", ETParamType::Int, "0", "发光模式 0-原图颜色 1-A&B颜色 2-ArbitraryMap"},
            slider({"_MidPoint", ETParamType::Double, "0.5", "A&B中点"}, -1, 1),
            {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色A"},
            {"_ColorB", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色B"},
            slider({"_Radius", ETParamType::Double, "1", "发光半径"}, 0, 200),
            slider({"_Iterations", ETParamType::Int, "20", "模糊Blit次数"}, 0, 20),
            slider({"_Intensity", ETParamType::Double, "1", "强度系数"}, 0, 1),
            sliders ? ParamSpec{"_BlendMode", ETParamType::Int, "20", "混合模式(-1 不混合，20 相加)"}
                    : ParamSpec{"_BlendMode", ETParamType::Int, "-1", "混合模式(-1 不混合)"}};
}

class GlowSchemaTest : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GlowSchemaTest, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Glow, GlowSchemaTest,
    ::testing::Values(KeySpec{"3_75_0", &ET::ETEffect_3_75_0_glow::GetEffectDescription, "<3_75_0>[发光]", 20211021, GlowSchema(false)},
                      KeySpec{"3_75_1", &ET::ETEffect_3_75_1_glow::GetEffectDescription, "<3_75_1>[发光]", 20211021, GlowSchema(false)},
                      KeySpec{"3_75_2", &ET::ETEffect_3_75_2_glow::GetEffectDescription, "<3_75_2>[发光]", 20220615, GlowSchema(false)},
                      KeySpec{"3_75_3", &ET::ETEffect_3_75_3_glow::GetEffectDescription, "<3_75_3>[发光][撑大]", 20220728,
                              GlowSchema(true)}),
    KeySpecName);

struct GlowKeys {
    const char* threshold;
    const char* gaussShader;  // the shader the Gaussian child's engine draws with
};
GlowKeys KeysOf(const std::string& key) {
    if (key == "3_75_0") return {"ETEffect_3_34_0_threshold", "ETEffect_4_0_0_guassBlur"};
    if (key == "3_75_2") return {"ETEffect_3_34_1_threshold", "ETEffect_4_0_2_guassBlur"};
    return {"ETEffect_3_34_0_threshold", "ETEffect_4_0_2_guassBlur"};
}

std::shared_ptr<ET::ETGlowBase> MakeGlow(const std::string& key) { return MakeLoadedAs<ET::ETGlowBase>(key); }

Rgba Quantized(Rgba p) {
    for (double& x : p) x = std::lround(std::clamp(x, 0.0, 1.0) * 255.0) / 255.0;
    return p;
}

// With radius 0: g = the threshold's pixel (8-bit), then its colour times the intensity (8-bit);
// -1 gives g, add (20) gives clamp(input + g) with alpha max(input alpha, g alpha).
Rgba GlowReference(const Rgba& p, bool ramp, const ThresholdValues& v, double intensity, int blend) {
    Rgba g = Quantized(ThresholdReference(p, ramp, v));
    g = Quantized({g[0] * intensity, g[1] * intensity, g[2] * intensity, g[3]});
    if (blend == -1) return g;
    return {p[0] + g[0], p[1] + g[1], p[2] + g[2], std::max(p[3], g[3])};
}

// ---- typed setters ---------------------------------------------------------------------------

TEST(Glow, FieldsStartAtZero) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = std::dynamic_pointer_cast<ET::ETGlowBase>(ET::ETEffectFactory::GetEffect(key));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->radius, 0.0);
        EXPECT_EQ(e->intensity, 0.0);
        EXPECT_EQ(e->threshold, 0.0);
        EXPECT_EQ(e->midPoint, 0.0);
        EXPECT_EQ(e->iterations, 0);
        EXPECT_EQ(e->glowColors, 0);
        EXPECT_EQ(e->mode, 0);
        EXPECT_EQ(e->blendMode, 0);
        EXPECT_EQ(e->colorA.a, 0.0f);
        EXPECT_EQ(e->colorB.a, 0.0f);
    }
    auto e3 = std::dynamic_pointer_cast<ET::ETEffect_3_75_3_glow>(ET::ETEffectFactory::GetEffect("3_75_3"));
    ASSERT_TRUE(e3);
    EXPECT_EQ(e3->edgeSmoothIntensity, 0.0);
}

// Each double field holds the material's float, so 0.1 becomes float(0.1) widened.
TEST(Glow, TypedSettersReadTheMaterialBackIntoTheFields) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        e->SetupDoubleValue("_Radius", F::P_Radius, 12.3);
        e->SetupDoubleValue("_Intensity", F::P_Intensity, 0.7);
        e->SetupDoubleValue("_Threshold", F::P_Threshold, 0.1);
        e->SetupDoubleValue("_MidPoint", F::P_MidPoint, -0.35);
        e->SetupIntegerValue("_GlowColors", F::P_GlowColors, 2);
        e->SetupIntegerValue("_Iterations", F::P_Iterations, 7);
        e->SetupIntegerValue("_Mode", F::P_Mode, 1);
        e->SetupIntegerValue("_BlendMode", F::P_BlendMode, 22);
        e->SetupColorValue("_ColorA", F::P_ColorA, Color(0.1f, 0.2f, 0.3f, 0.4f));
        e->SetupColorValue("_ColorB", F::P_ColorB, Color(0.5f, 0.6f, 0.7f, 0.8f));
        EXPECT_EQ(e->radius, static_cast<double>(12.3f));
        EXPECT_EQ(e->intensity, static_cast<double>(0.7f));
        EXPECT_EQ(e->threshold, static_cast<double>(0.1f));
        EXPECT_NE(e->threshold, 0.1);
        EXPECT_EQ(e->midPoint, static_cast<double>(-0.35f));
        EXPECT_EQ(e->glowColors, 2);
        EXPECT_EQ(e->iterations, 7);
        EXPECT_EQ(e->mode, 1);
        EXPECT_EQ(e->blendMode, 22);
        EXPECT_EQ(e->colorA.g, 0.2f);
        EXPECT_EQ(e->colorA.a, 0.4f);
        EXPECT_EQ(e->colorB.r, 0.5f);
        EXPECT_EQ(e->colorB.b, 0.7f);
        // The base wrote the material too.
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 12.3f);
        EXPECT_EQ(e->GetMatInteger(F::P_BlendMode), 22);
        // Other keys reach only the material.
        e->SetupDoubleValue("_Opacity", F::P_Opacity, 0.25);
        e->SetupIntegerValue("_Type", F::P_Type, 9);
        e->SetupColorValue("_Color", F::P_Color, Color(1, 0, 0, 1));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.25f);
        EXPECT_EQ(e->radius, static_cast<double>(12.3f));
        EXPECT_EQ(e->mode, 1);
        EXPECT_EQ(e->colorA.r, 0.1f);
    }
}

TEST(Glow, SetupParamsSetsEveryValueThroughTheTypedSetters) {
    auto e = MakeLoadedAs<ET::ETEffect_3_75_2_glow>("3_75_2");
    auto input = MakeTexture(Flat(8, 8, {255, 255, 255, 255}));
    e->SetupParams(input, 0.3, 1, 2, 0.25, Color(1, 0.5f, 0, 1), Color(0, 0, 1, 0.5f), 4.4, 9, 0.6, 20);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), input);
    EXPECT_EQ(e->threshold, static_cast<double>(0.3f));
    EXPECT_EQ(e->mode, 1);
    EXPECT_EQ(e->glowColors, 2);
    EXPECT_EQ(e->midPoint, 0.25);
    EXPECT_EQ(e->colorA.g, 0.5f);
    EXPECT_EQ(e->colorB.a, 0.5f);
    EXPECT_EQ(e->radius, static_cast<double>(4.4f));
    EXPECT_EQ(e->iterations, 9);
    EXPECT_EQ(e->intensity, static_cast<double>(0.6f));
    EXPECT_EQ(e->blendMode, 20);
}

// A parent sets the glow only through SetupParams and draws it: with radius 0 and add the output
// is the input plus the ramp threshold's pixels times the intensity.
TEST(Glow, ChildSetUpByItsParentRendersThoseValues) {
    auto e = MakeLoadedAs<ET::ETEffect_3_75_2_glow>("3_75_2");
    const Image in = GradientFixture();
    const ThresholdValues v{0.3, 0, 1, 0.25, Color(1, 0.5f, 0, 1), Color(0, 0, 1, 0.5f)};
    e->SetupParams(MakeTexture(in), v.threshold, v.mode, v.glowColors, v.mid, v.a, v.b, 0.0, 9, 0.6, 20);
    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    const Image want = MapPixels(in, [&](const Rgba& p) { return GlowReference(p, true, v, 0.6, 20); });
    EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
}

// The host's per-frame application of (keyframed) values goes through the typed setters: the
// fields follow each frame's values, and so does the chain (the Gaussian runs only for radius > 0).
TEST(Glow, HostValuesOfEachFrameReachTheFields) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {255, 255, 255, 255})));
        struct Frame {
            double radius, threshold;
            int blend;
        };
        for (const Frame& f : {Frame{3.5, 0.2, -1}, Frame{0.0, 0.7, 20}, Frame{8.25, 0.45, 22}}) {
            SetDouble(*e, "_Radius", f.radius);
            SetDouble(*e, "_Threshold", f.threshold);
            SetInt(*e, "_BlendMode", f.blend);
            DrawRecorder rec;
            RenderInto(*e, MakeTarget(16, 16));
            EXPECT_EQ(e->radius, static_cast<double>(static_cast<float>(f.radius)));
            EXPECT_EQ(e->threshold, static_cast<double>(static_cast<float>(f.threshold)));
            EXPECT_EQ(e->blendMode, f.blend);
            EXPECT_EQ(rec.DrawsOf(KeysOf(key).gaussShader).empty(), f.radius == 0.0);
            const std::vector<RecordedDraw> th = rec.DrawsOf(KeysOf(key).threshold);
            ASSERT_EQ(th.size(), 1u);
            EXPECT_FLOAT_EQ(th[0].Float("_Threshold"), static_cast<float>(f.threshold));
        }
    }
}

// ---- the chain -------------------------------------------------------------------------------

// The threshold child gets the fields and the input, and draws pass 0 into a temporary that the
// next stage reads; with radius 0 no Gaussian pass is drawn and the colour intensity reads the
// threshold's result; -1 ends with the colour intensity in the output and no blend.
TEST(Glow, ChainBindingsWithAndWithoutGaussianAndBlend) {
    struct Case {
        double radius;
        int blend;
    };
    for (const char* key : kGlowKeys) {
        for (const Case& c : {Case{0.0, -1}, Case{0.0, 20}, Case{6.0, -1}, Case{6.0, 20}}) {
            SCOPED_TRACE(std::string(key) + " radius " + std::to_string(c.radius) + " blend " + std::to_string(c.blend));
            auto e = MakeGlow(key);
            auto input = MakeTexture(GradientFixture());
            SetTexture(*e, "_InputTex", input);
            SetDouble(*e, "_Radius", c.radius);
            SetInt(*e, "_BlendMode", c.blend);
            SetDouble(*e, "_Threshold", 0.35);
            SetDouble(*e, "_MidPoint", 0.2);
            SetInt(*e, "_Mode", 1);
            SetInt(*e, "_GlowColors", 1);
            SetColor(*e, "_ColorA", Color(0.9f, 0.8f, 0.1f, 1));
            SetColor(*e, "_ColorB", Color(0.2f, 0.3f, 0.4f, 0.5f));
            SetDouble(*e, "_Intensity", 0.75);
            auto out = MakeTarget(16, 16);
            DrawRecorder rec;
            RenderInto(*e, out);

            const std::vector<RecordedDraw> th = rec.DrawsOf(KeysOf(key).threshold);
            ASSERT_EQ(th.size(), 1u);
            const RecordedDraw t = th[0];
            EXPECT_EQ(t.pass, 0);
            EXPECT_EQ(t.Texture("_InputTex").id, input.get());
            EXPECT_FLOAT_EQ(t.Float("_Threshold"), 0.35f);
            EXPECT_FLOAT_EQ(t.Float("_MidPoint"), 0.2f);
            EXPECT_EQ(t.Int("_Mode"), 1);
            EXPECT_EQ(t.Int("_GlowColors"), 1);
            EXPECT_FLOAT_EQ(t.Vector("_ColorA").y, 0.8f);
            EXPECT_FLOAT_EQ(t.Vector("_ColorB").w, 0.5f);
            EXPECT_NE(t.target.id, out.get());

            const std::vector<RecordedDraw> gauss = rec.DrawsOf(KeysOf(key).gaussShader);
            const std::vector<RecordedDraw> ci = rec.DrawsOf("ETEffect_3_74_0_colorIntensity");
            ASSERT_EQ(ci.size(), 1u);
            const RecordedDraw intensityDraw = ci[0];
            EXPECT_FLOAT_EQ(intensityDraw.Float("_Intensity"), 0.75f);
            if (c.radius == 0.0) {
                EXPECT_TRUE(gauss.empty());
                EXPECT_EQ(intensityDraw.Texture("_InputTex").id, t.target.id);
            } else {
                ASSERT_FALSE(gauss.empty());
                EXPECT_EQ(gauss.front().Texture("_InputTex").id, t.target.id);
                EXPECT_EQ(intensityDraw.Texture("_InputTex").id, gauss.back().target.id);
                EXPECT_NE(gauss.back().target.id, t.target.id);
            }

            const std::vector<RecordedDraw> blends = rec.DrawsOf("ETEffect_2_20_0_blendAdd");
            if (c.blend == -1) {
                EXPECT_TRUE(blends.empty());
                EXPECT_EQ(intensityDraw.target.id, out.get());
                EXPECT_EQ(rec[rec.size() - 1].shader, "ETEffect_3_74_0_colorIntensity");
            } else {
                ASSERT_EQ(blends.size(), 1u);
                const RecordedDraw b = blends[0];
                EXPECT_EQ(b.target.id, out.get());
                EXPECT_EQ(b.Texture("_InputTexTop").id, intensityDraw.target.id);
                EXPECT_EQ(b.Texture("_InputTexBottom").id, input.get());
                EXPECT_FLOAT_EQ(b.Float("_Opacity"), 1.0f);
                EXPECT_NE(intensityDraw.target.id, out.get());
                EXPECT_NE(intensityDraw.target.id, t.target.id);
            }
        }
    }
}

// The glow never sets the blend's alpha switch: a value its blend child already holds is kept
// (mode 20 then draws the alpha variant), and a fresh child stays without it.
TEST(Glow, BlendAlphaSwitchIsNeverSet) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        SetInt(*e, "_BlendMode", 20);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        RenderInto(*e, MakeTarget(16, 16));
        auto blend = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
        ASSERT_TRUE(blend);
        EXPECT_EQ(blend->UseAlpha(), 0);
        blend->SetupIntegerValue("_UseAlpha", F::P_UseAlpha, 1);
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        EXPECT_EQ(blend->UseAlpha(), 1);
        EXPECT_EQ(rec.DrawsOf("ETEffect_2_20_1_blendAdd").size(), 1u);
        EXPECT_TRUE(rec.DrawsOf("ETEffect_2_20_0_blendAdd").empty());
    }
}

// A blend number without a blend effect fails with the factory's message, and the render leaves
// no temporary behind.
TEST(Glow, BlendModeWithoutABlendEffectFails) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        SetInt(*e, "_BlendMode", 8);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        try {
            e->Render(nullptr, MakeTarget(16, 16)).GetResult();
            ADD_FAILURE() << "rendered with blend mode 8";
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()), "没得这种效果 key=2_8_0");
        }
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// 3_75_3 sets "_SmoothIntensity" 0 on its colour intensity before each draw; the others leave it.
TEST(Glow, OnlyTheEnlargingVersionSetsTheSmoothIntensity) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        e->GetOrCreateCacheEffect("3_74_0")->SetupDoubleValue("_SmoothIntensity", F::P_SmoothIntensity, 0.7);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        const std::vector<RecordedDraw> ci = rec.DrawsOf("ETEffect_3_74_0_colorIntensity");
        ASSERT_EQ(ci.size(), 1u);
        EXPECT_FLOAT_EQ(ci[0].Float("_SmoothIntensity"), std::string(key) == "3_75_3" ? 0.0f : 0.7f);
    }
}

// 3_75_2 works at half size when the larger side exceeds 480 pixels; the others at full size.
TEST(Glow, TemporarySizes) {
    struct Case {
        const char* key;
        int w, h, tw, th;
    };
    const Case cases[] = {{"3_75_2", 1920, 1080, 960, 540}, {"3_75_2", 480, 270, 480, 270}, {"3_75_2", 270, 481, 135, 240},
                          {"3_75_2", 481, 100, 240, 50},     {"3_75_0", 640, 360, 640, 360}, {"3_75_3", 600, 200, 600, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeGlow(c.key);
        SetInt(*e, "_BlendMode", 20);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.w, c.h, {255, 255, 255, 255})));
        auto out = MakeTarget(c.w, c.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        const std::vector<RecordedDraw> th = rec.DrawsOf(KeysOf(c.key).threshold);
        const std::vector<RecordedDraw> ci = rec.DrawsOf("ETEffect_3_74_0_colorIntensity");
        const std::vector<RecordedDraw> bl = rec.DrawsOf("ETEffect_2_20_0_blendAdd");
        ASSERT_EQ(th.size(), 1u);
        ASSERT_EQ(ci.size(), 1u);
        ASSERT_EQ(bl.size(), 1u);
        for (const orvik::gpu::RecordedTexture& t : {th[0].target, ci[0].Texture("_InputTex"), ci[0].target, bl[0].Texture("_InputTexTop")}) {
            EXPECT_EQ(t.width, c.tw);
            EXPECT_EQ(t.height, c.th);
        }
        EXPECT_EQ(bl[0].target.width, c.w);
    }
}

// ---- pixels ----------------------------------------------------------------------------------

TEST(Glow, UnblurredGlowAloneAndAddedMatchTheReference) {
    struct Case {
        ThresholdValues v;
        double intensity;
        int blend;
    };
    const Case cases[] = {
        {{0.45, 0, 0, 0.5}, 0.6, -1},
        {{0.45, 0, 0, 0.5}, 0.6, 20},
        {{0.55, 1, 0, 0.5}, 1.0, 20},
        {{0.3, 0, 1, 0.3, Color(1.0f, 0.7f, 0.2f, 1.0f), Color(0.1f, 0.0f, 0.6f, 0.8f)}, 0.9, 20},
        {{0.25, 0, 2, 0.5, Color(0.0f, 1.0f, 0.5f, 1.0f), Color(0.4f, 0.0f, 0.0f, 1.0f)}, 0.5, -1},
    };
    for (const char* key : kGlowKeys) {
        const bool ramp = std::string(key) == "3_75_2";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " blend " + std::to_string(c.blend) + " colours " + std::to_string(c.v.glowColors));
            auto e = MakeGlow(key);
            SetDouble(*e, "_Radius", 0);
            SetDouble(*e, "_Threshold", c.v.threshold);
            SetInt(*e, "_Mode", c.v.mode);
            SetInt(*e, "_GlowColors", c.v.glowColors);
            SetDouble(*e, "_MidPoint", c.v.mid);
            SetColor(*e, "_ColorA", c.v.a);
            SetColor(*e, "_ColorB", c.v.b);
            SetDouble(*e, "_Intensity", c.intensity);
            SetInt(*e, "_BlendMode", c.blend);
            for (const Image& in : {GradientFixture(), MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
                                        return {x * 5 + 10, y * 4, 255 - x * 3, 255 - y * 3};
                                    })}) {
                const Image want = MapPixels(in, [&](const Rgba& p) { return GlowReference(p, ramp, c.v, c.intensity, c.blend); });
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
            }
        }
    }
}

// A dark image has nothing above the threshold: alone the glow is transparent black, added it
// leaves the input as it is (3_75_3 adds by default).
TEST(Glow, DarkFixtureStaysDark) {
    const Image dark = MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> { return {20 + (x % 8), 30, 25 + (y % 5), 255}; });
    for (const char* key : kGlowKeys) {
        for (int blend : {-1, 20, 1000}) {
            SCOPED_TRACE(std::string(key) + " blend " + std::to_string(blend));
            auto e = MakeGlow(key);
            SetDouble(*e, "_Radius", 30);
            if (blend != 1000) SetInt(*e, "_BlendMode", blend);  // 1000: the host's default
            const bool adds = blend == 20 || (blend == 1000 && std::string(key) == "3_75_3");
            EXPECT_EQ(RenderRoot(*e, dark), adds ? dark : Flat(64, 48, {0, 0, 0, 0}));
        }
    }
}

// A white disc of radius 6 on black: the glow, added or alone, lights a halo just outside the disc that
// fades with the distance and is the same on both sides, leaves the disc white and the far
// corners black.
TEST(Glow, BrightDiscGetsAHalo) {
    const int cx = 32, cy = 24;
    const Image disc = MakeImage(64, 48, [&](int x, int y) -> std::array<int, 4> {
        const int v = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 36 ? 255 : 0;
        return {v, v, v, 255};
    });
    for (const char* key : kGlowKeys) {
      for (int blend : {20, -1}) {
        SCOPED_TRACE(std::string(key) + " blend " + std::to_string(blend));
        auto e = MakeGlow(key);
        SetDouble(*e, "_Radius", 200);
        SetDouble(*e, "_Intensity", 1);
        SetInt(*e, "_BlendMode", blend);
        const Image out = RenderRoot(*e, disc);
        // Added, the disc stays white; alone, its blurred light is brightest there.
        if (blend == 20) {
            EXPECT_EQ(out.at(cx, cy, 0), 255);
        } else {
            EXPECT_GT(out.at(cx, cy, 0), out.at(cx + 7, cy, 0));
        }
        // Outside the disc (distance 7 to 11 from its centre) the light falls step by step and is the
        // same to the left and upwards.
        for (int d = 7; d <= 11; ++d) {
            SCOPED_TRACE(d);
            const int v = out.at(cx + d, cy, 0);
            EXPECT_GT(v, 0);
            EXPECT_LT(out.at(cx + d + 1, cy, 0), v);
            EXPECT_NEAR(out.at(cx - d, cy, 0), v, 3);
            EXPECT_NEAR(out.at(cx, cy - d, 0), v, 3);
            EXPECT_EQ(out.at(cx + d, cy, 1), v);  // white light stays grey
        }
        EXPECT_EQ(out.at(0, 0, 0), 0);
        EXPECT_EQ(out.at(63, 47, 0), 0);
        // Added over the opaque input the alpha stays 1; alone the halo is as transparent as it is dark.
        if (blend == 20) {
            EXPECT_EQ(out.at(cx + 8, cy, 3), 255);
        } else {
            EXPECT_GT(out.at(cx + 8, cy, 3), 0);
            EXPECT_EQ(out.at(0, 0, 3), 0);
        }
      }
        // The input alone has no light there.
        EXPECT_EQ(disc.at(cx + 8, cy, 0), 0);
    }
}

// "_Iterations" is only stored: two renders with different counts draw the same passes and pixels.
TEST(Glow, IterationsTakeNoPartInRendering) {
    for (const char* key : kGlowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeGlow(key);
        SetDouble(*e, "_Radius", 20);
        SetDouble(*e, "_Threshold", 0.3);
        std::vector<Image> images;
        std::vector<size_t> drawCounts;
        for (int iterations : {1, 20, 0}) {
            SetInt(*e, "_Iterations", iterations);
            DrawRecorder rec;
            images.push_back(RenderRoot(*e, GradientFixture()));
            drawCounts.push_back(rec.size());
            EXPECT_EQ(e->iterations, iterations);
        }
        EXPECT_EQ(images[0], images[1]);
        EXPECT_EQ(images[0], images[2]);
        EXPECT_EQ(drawCounts[0], drawCounts[1]);
        EXPECT_EQ(drawCounts[0], drawCounts[2]);
    }
}

// The enlargement is declared but the glow keeps the layer's size.
TEST(Glow, EnlargingVersionAnswersTheUnexpandedSize) {
    auto e = MakeLoadedAs<ET::ETEffect_3_75_3_glow>("3_75_3");
    Modrel::IMdExpandSizeEffect& expanding = *e;
    struct Case {
        orvik::Vector2Int ori, prev;
    };
    for (const Case& c : {Case{{720, 1280}, {800, 1400}}, Case{{1080, 1920}, {1080, 1920}}, Case{{33, 17}, {99, 51}}}) {
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = c.ori;
        s.renderSize = c.prev;
        s.privExpandedSize = c.prev;
        s.expandedSize = c.prev;
        SetDouble(*e, "_Radius", 150);
        const orvik::Vector2Int got = expanding.Expand(0, s);
        EXPECT_EQ(got.x, c.ori.x);
        EXPECT_EQ(got.y, c.ori.y);
    }
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("3_75_1").get()), nullptr);
}

}  // namespace
}  // namespace glow_test
