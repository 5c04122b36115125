// The soft glows 3_29_0, 3_29_1 (built, not registered) and 3_29_2: schemas, what each hands its blur
// child, the temporary's size, the slots of the picture and the glow, the failure without an input,
// the composite against a CPU form of its formula where the blur copies, and the dark picture and
// the bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_0_softGlow.h"
#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_1_softGlow.h"
#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_2_softGlow.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_6_guassBlur.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"

namespace soft_glow_blur_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> SoftGlowSchema(const char* blurSize, const char* brightness, const char* contrast, const char* luma,
                                      const char* opacityColor, const char* opacity) {
    using T = ETParamType;
    return {{"_InputTex", T::RetainInput, "null", "输入"},
            {"_BlurSize", T::Double, blurSize, "扩散", Style::Slider, 0, 200},
            {"_Brightness", T::Double, brightness, "亮度", Style::Slider, 0, 2},
            {"_Contrast", T::Double, contrast, "对比度", Style::Slider, 0, 1},
            {"_Luma", T::Double, luma, "亮光", Style::Slider, 0, 1},
            {"_Color", T::Color, "RGBA(1, 0, 0, 1)", "颜色"},
            {"_OpacityColor", T::Double, opacityColor, "颜色混合程度", Style::Slider, 0, 1},
            {"_Opacity", T::Double, opacity, "混合程度", Style::Slider, 0, 1},
            {"_OpacityMask", T::Double, "0", "外发光", Style::Slider, 0, 1}};
}

std::vector<KeySpec> RegisteredSpecs() {
    std::vector<ParamSpec> fast = SoftGlowSchema("10", "1", "0.2", "0.5", "0.25", "1");
    fast.push_back({"_Top", ETParamType::Int, "1", "提速方案", Style::List, 0, 0, {{"双重模糊", "0"}, {"快高斯", "1"}}});
    return {
        {"3_29_0", [] { return ET::ETEffect_3_29_0_softGlow::GetEffectDescription(); }, "<3_29_0>[柔和发光]", 20220616,
         SoftGlowSchema("0", "0", "0", "0", "0", "0")},
        {"3_29_2", [] { return ET::ETEffect_3_29_2_softGlow::GetEffectDescription(); }, "<3_29_2>[柔和发光]", 20220616, fast},
    };
}

class SoftGlowBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SoftGlowBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Keys, SoftGlowBlurSchema, ::testing::ValuesIn(RegisteredSpecs()), KeySpecName);

std::shared_ptr<ET::ETEffect_3_29_1_softGlow> MakeUnregistered() {
    auto e = ET::ETEffect::New<ET::ETEffect_3_29_1_softGlow>();
    if (!e->LoadEffectAsync("").GetResult()) throw std::runtime_error("could not load 3_29_1");
    return e;
}

TEST(SoftGlowBlurUnregistered, Key3_29_1IsNotCreatedByKeyButItsClassHasTheSchemaOf3_29_0) {
    try {
        ET::ETEffectFactory::GetEffect("3_29_1");
        ADD_FAILURE() << "3_29_1 was created by key";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "没得这种效果 key=3_29_1");
    }

    auto effect = MakeUnregistered();
    EXPECT_EQ(effect->ShaderName(), "ETEffect_3_29_1_softGlow");
    EXPECT_EQ(effect->EffectName(), "3_29_1");
    EXPECT_EQ(effect->GetVersion(), 20220616);
    EXPECT_EQ(ET::ETEffect_3_29_1_softGlow::GetEffectDescription(), "<3_29_1>[柔和发光-撑大]");
    const auto& schema = effect->OrgParameters();
    const auto want = SoftGlowSchema("0", "0", "0", "0", "0", "0");
    ASSERT_EQ(schema.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(schema[i]->paramKey, want[i].key);
        EXPECT_EQ(schema[i]->paramType, want[i].type) << want[i].key;
        EXPECT_EQ(ET::ParamValueToString(schema[i]->paramValue), want[i].value) << want[i].key;
        EXPECT_EQ(schema[i]->paramDesc, want[i].label) << want[i].key;
    }
    EXPECT_EQ(effect->blurMode, 2);
    effect->BlurIntensity(50.0f);
    EXPECT_EQ(effect->BlurIntensity(), 0.0f);
    Modrel::MdExpandSizeEntity size;
    EXPECT_THROW(effect->Expand(0, size), std::logic_error);
}

// ---- effects of the three keys ------------------------------------------------------------------

// The effect under test: "3_29_1" is made from its class, the others by key; `top` sets 3_29_2's _Top.
struct Variant {
    const char* name;
    const char* key;
    int top;  // -1: not 3_29_2
};
const Variant kVariants[] = {{"3_29_0", "3_29_0", -1}, {"3_29_1", "3_29_1", -1}, {"3_29_2_fastGauss", "3_29_2", 1},
                             {"3_29_2_dualKawase", "3_29_2", 0}};

std::shared_ptr<ET::ETEffect> Make(const Variant& v) {
    std::shared_ptr<ET::ETEffect> e = std::string(v.key) == "3_29_1" ? MakeUnregistered() : MakeLoaded(v.key);
    if (v.top >= 0) SetInt(*e, "_Top", v.top);
    return e;
}

std::string ShaderOf(const Variant& v) { return std::string("ETEffect_") + v.key + "_softGlow"; }

// The input as a render texture (the dual Kawase blur takes nothing else), rendered once into a
// w x h target (the input's size by default); the draws recorded.
struct Rendered {
    Image out;
    std::vector<RecordedDraw> draws;
    const orvik::gpu::Texture* input = nullptr;
    const orvik::gpu::Texture* output = nullptr;
};
Rendered RenderRecorded(ET::ETEffect& e, const Image& in, int w = 0, int h = 0) {
    auto tex = TargetHolding(in);
    SetTexture(e, "_InputTex", tex);
    auto out = MakeTarget(w > 0 ? w : in.w, h > 0 ? h : in.h);
    Rendered r;
    {
        DrawRecorder rec;
        RenderInto(e, out);
        r.draws = rec.Draws();
    }
    r.out = ReadBack(*out);
    r.input = tex.get();
    r.output = out.get();
    return r;
}

std::vector<RecordedDraw> DrawsOf(const Rendered& r, const std::string& shader) {
    std::vector<RecordedDraw> d;
    for (const RecordedDraw& x : r.draws)
        if (!x.isCopy() && x.shader == shader) d.push_back(x);
    return d;
}

// ---- what the children receive ------------------------------------------------------------------

// 3_29_2's fast Gaussian: _Radius 4 (v / 200)^2 and _BlurImageSize 2; the dual Kawase child is not made.
TEST(SoftGlowBlurChildren, FastGaussianRadiusIsFourTimesTheSquaredShareOfTwoHundred) {
    struct Case {
        double blurSize;  // nan: the default
        float radius;
    };
    for (const Case c : {Case{std::nan(""), 0.01f}, Case{200, 4.0f}, Case{100, 1.0f}, Case{50, 0.25f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.blurSize);
        auto e = MakeLoaded("3_29_2");
        if (!std::isnan(c.blurSize)) SetDouble(*e, "_BlurSize", c.blurSize);
        RenderRecorded(*e, Flat(16, 16, {90, 120, 150, 255}));
        const auto gauss = e->GetCacheEffect("4_0_2");
        ASSERT_NE(gauss, nullptr);
        EXPECT_FLOAT_EQ(gauss->GetMatFloat(F::P_Radius), c.radius);
        EXPECT_EQ(gauss->GetMatInteger(F::P_BlurImageSize), 2);
        EXPECT_EQ(e->GetCacheEffect("4_6_6"), nullptr);
    }
}

// _Top 0 hands _BlurSize to 4_6_6 as its _Intensity, which maps 10 to 1 pass of size 1, drawn at
// 1 x min(16, 16) / 480.
TEST(SoftGlowBlurChildren, DualKawaseReceivesTheBlurSizeAsItsIntensity) {
    auto e = MakeLoaded("3_29_2");
    SetInt(*e, "_Top", 0);
    const Rendered r = RenderRecorded(*e, Flat(16, 16, {90, 120, 150, 255}));
    const auto blur = e->GetCacheEffect("4_6_6");
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->GetMatFloat(F::P_Intensity), 10.0f);
    EXPECT_EQ(blur->GetMatInteger(F::P_Iterations), 1);
    EXPECT_EQ(e->GetCacheEffect("4_0_2"), nullptr);
    const auto draws = DrawsOf(r, "ETEffect_4_6_6_dualKawaseBlur");
    EXPECT_EQ(draws.size(), 2u);  // one level down, one up
    for (const RecordedDraw& d : draws) EXPECT_FLOAT_EQ(d.Float("_BlurSize"), 16.0f / 480.0f);
}

// 3_29_0 and 3_29_1 give _BlurSize to their Gaussian's 0..200 slider (37.5 -> 5 iterations at
// 37.5 / 50 = 0.75 on the engine), both directions; their own _BlurSize stays unset.
TEST(SoftGlowBlurChildren, GaussianVersionsForwardTheBlurSizeToTheSlider) {
    for (const Variant& v : {kVariants[0], kVariants[1]}) {
        SCOPED_TRACE(v.name);
        auto e = Make(v);
        SetDouble(*e, "_BlurSize", 37.5);
        RenderRecorded(*e, Flat(16, 16, {90, 120, 150, 255}));
        std::shared_ptr<ET::ETEffect_4_0_3_guassBlur> slider;
        if (std::string(v.key) == "3_29_0") {
            slider = std::dynamic_pointer_cast<ET::ETEffect_4_0_3_guassBlur>(e->GetCacheEffect("4_0_3"));
        } else {
            auto canvas = std::dynamic_pointer_cast<ET::ETEffect_4_0_6_guassBlur>(e->GetCacheEffect("4_0_6"));
            ASSERT_NE(canvas, nullptr);
            slider = canvas->GetMainEffect();
        }
        ASSERT_NE(slider, nullptr);
        const auto& engine = slider->GetMainEffect();
        EXPECT_FLOAT_EQ(engine->GetMatFloat(F::P_Intensity), 0.75f);
        EXPECT_EQ(engine->GetMatInteger(F::P_Iterations), 5);
        EXPECT_EQ(engine->GetMatInteger(F::P_Mode), 2);
        EXPECT_EQ(e->GetMatFloat(F::P_BlurSize), 0.0f);
    }
}

// 3_29_2's temporary: the output when it has fewer pixels than the input, else the input (ties too).
TEST(SoftGlowBlurChildren, FastVersionWorksAtTheSmallerOfInputAndOutput) {
    struct Case {
        int inW, inH, outW, outH, tW, tH;
    };
    for (const Case c : {Case{64, 32, 32, 16, 32, 16}, Case{32, 16, 64, 32, 32, 16}, Case{64, 16, 32, 32, 64, 16}}) {
        for (const int top : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " -> " + std::to_string(c.outW) + "x" +
                         std::to_string(c.outH) + " _Top " + std::to_string(top));
            auto e = MakeLoaded("3_29_2");
            SetInt(*e, "_Top", top);
            const Rendered r = RenderRecorded(*e, Flat(c.inW, c.inH, {90, 120, 150, 255}), c.outW, c.outH);
            const auto own = DrawsOf(r, "ETEffect_3_29_2_softGlow");
            ASSERT_EQ(own.size(), 1u);
            EXPECT_EQ(own[0].Texture("_InputTex").width, c.tW);
            EXPECT_EQ(own[0].Texture("_InputTex").height, c.tH);
            EXPECT_EQ(own[0].target.id, r.output);
        }
    }
}

// One pass of the effect's shader into the output: the blur's result and the picture on their
// slots, 3_29_1 the other way round.
TEST(SoftGlowBlurDraws, GlowAndPictureGoToTheirSlots) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        auto e = Make(v);
        SetDouble(*e, "_BlurSize", 100);
        const Rendered r = RenderRecorded(*e, GradientFixture());
        const auto own = DrawsOf(r, ShaderOf(v));
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, r.output);
        const RecordedDraw* lastBlur = nullptr;
        for (const RecordedDraw& d : r.draws)
            if (d.target.id != r.output) lastBlur = &d;
        ASSERT_NE(lastBlur, nullptr);
        const bool swapped = std::string(v.key) == "3_29_1";
        EXPECT_EQ(own[0].Texture(swapped ? "_InputTexGlow" : "_InputTex").id, lastBlur->target.id);
        EXPECT_EQ(own[0].Texture(swapped ? "_InputTex" : "_InputTexGlow").id, r.input);
    }
}

// ---- failure ------------------------------------------------------------------------------------

// Without an input every version fails naming its key, on a fresh effect and after a frame whose end
// unbound the earlier input, and draws nothing and keeps no temporary.
TEST(SoftGlowBlurFailure, WithoutAnInputEveryVersionFails) {
    for (const Variant& v : kVariants) {
        for (const bool afterAFrame : {false, true}) {
            SCOPED_TRACE(std::string(v.name) + (afterAFrame ? " after a frame" : " fresh"));
            auto e = Make(v);
            if (afterAFrame) RenderRecorded(*e, Flat(8, 8, {50, 60, 70, 255}));
            auto out = MakeTarget(8, 8);
            DrawRecorder rec;
            try {
                e->DoBlit(0, 0, out, 0);
                ADD_FAILURE() << "rendered without an input";
            } catch (const ET::ETAssertError& err) {
                EXPECT_EQ(std::string(err.what()),
                          ET::ETDebug::AssertTag() + "效果 key=" + v.key + " 没有输入纹理 _InputTex");
            }
            EXPECT_EQ(rec.size(), 0u);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        }
    }
}

// ---- the composite ------------------------------------------------------------------------------

struct Look {
    double brightness, contrast, luma;
    orvik::Color tint;
    double opacityColor, opacity, opacityMask;
};

void Apply(ET::ETEffect& e, const Look& l) {
    SetDouble(e, "_Brightness", l.brightness);
    SetDouble(e, "_Contrast", l.contrast);
    SetDouble(e, "_Luma", l.luma);
    SetColor(e, "_Color", l.tint);
    SetDouble(e, "_OpacityColor", l.opacityColor);
    SetDouble(e, "_Opacity", l.opacity);
    SetDouble(e, "_OpacityMask", l.opacityMask);
}

// The composite of picture c and blurred copy b, written out by hand: the copy's gain and contrast
// about 0.5, the share above _Luma of its luma, the tint, the screen over the picture by _Opacity
// and the outer glow over the transparent parts by _OpacityMask.
Rgba Composite(const Rgba& c, const Rgba& b, const Look& l) {
    std::array<double, 3> g{}, glow{};
    for (size_t k = 0; k < 3; ++k) g[k] = std::clamp((b[k] * l.brightness - 0.5) * (1 + l.contrast) + 0.5, 0.0, 1.0);
    const double y = Luma601(g[0], g[1], g[2]);
    const double w = l.luma >= 1 ? 0.0 : std::clamp((y - l.luma) / (1 - l.luma), 0.0, 1.0);
    const double tint[3] = {l.tint.r, l.tint.g, l.tint.b};
    for (size_t k = 0; k < 3; ++k) glow[k] = g[k] * w * (1 + (tint[k] - 1) * l.opacityColor);
    const double outer = l.opacityMask * (1 - c[3]);
    const double a = c[3] + outer * std::max({glow[0], glow[1], glow[2]});
    Rgba r{};
    for (size_t k = 0; k < 3; ++k) {
        const double inside = c[k] + (GlowScreen(c[k], glow[k]) - c[k]) * l.opacity;
        r[k] = a > 0 ? (inside * c[3] + glow[k] * outer) / a : 0.0;
    }
    r[3] = a;
    return r;
}

// Colours and an alpha that runs from 0 to 252, so the outer glow has transparent parts to fill.
Image AlphaGradient() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 16 + 8, 255 - y * 16, (x * y * 3) % 256, ((x + 2 * y) % 8) * 36};
    });
}

const Look kLooks[] = {
    {1, 0, 0, orvik::Color(1, 1, 1, 1), 0, 1, 0},                 // a plain screen of the copy by its luma
    {1, 0.2, 0.5, orvik::Color(1, 0, 0, 1), 0.25, 1, 0},         // 3_29_2's defaults
    {2, 0.5, 0.3, orvik::Color(0.2f, 0.6f, 1, 1), 0.8, 0.6, 1},  // strong gain, tinted, outer glow
    {0.7, 1, 0.1, orvik::Color(1, 0.5f, 0, 1), 1, 0.3, 0.5},
    {1.5, 0, 1, orvik::Color(1, 1, 1, 1), 0, 1, 1},  // _Luma 1: nothing glows
};

// _BlurSize 0 makes every blur child copy its input, so the glow is the picture itself and the
// output is the composite of each pixel with itself.
TEST(SoftGlowBlurComposite, UnblurredGlowMatchesTheFormula) {
    const Image in = AlphaGradient();
    for (const Variant& v : kVariants) {
        for (size_t i = 0; i < std::size(kLooks); ++i) {
            SCOPED_TRACE(std::string(v.name) + " look " + std::to_string(i));
            auto e = Make(v);
            SetDouble(*e, "_BlurSize", 0);
            Apply(*e, kLooks[i]);
            const Image want = MapPixels(in, [&](const Rgba& p) { return Composite(p, p, kLooks[i]); });
            EXPECT_LE(MaxDifference(RenderRecorded(*e, in).out, want), 2);
        }
    }
}

// With _Opacity 0 and no outer glow the picture comes through unchanged however wide the blur: the
// picture is read from its own slot, not from the blur.
TEST(SoftGlowBlurComposite, NoOpacityGivesThePicture) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        auto e = Make(v);
        SetDouble(*e, "_BlurSize", 200);
        Apply(*e, {2, 0, 0, orvik::Color(1, 1, 1, 1), 0, 0, 0});
        const Image disc = BrightDisc();
        EXPECT_LE(MaxDifference(RenderRecorded(*e, disc).out, disc), 1);
    }
}

TEST(SoftGlowBlurLook, DarkStaysDarkAndADiscGetsAHalo) {
    const Look glowing{2, 0, 0.3, orvik::Color(1, 1, 1, 1), 0, 1, 0};
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const Image dark = DarkFixture();
        if (v.top >= 0) {
            auto defaults = Make(v);  // 3_29_2 at its defaults
            ExpectNotBrighter(dark, RenderRecorded(*defaults, dark).out);
        }
        auto e = Make(v);
        SetDouble(*e, "_BlurSize", 200);
        Apply(*e, glowing);
        ExpectNotBrighter(dark, RenderRecorded(*e, dark).out);
        ExpectHaloAroundDisc(RenderRecorded(*e, BrightDisc()).out);
    }
}

TEST(SoftGlowBlurMapValue, NegativeRangesMapEachSideOnItsOwn) {
    struct Case {
        float min, max, value, toMin, toMax, want;
    };
    for (const Case c : {Case{-1, 1, -0.5f, -10, 10, -5}, Case{-1, 1, 0.5f, -10, 10, 5}, Case{0, 200, 50, 0, 1, 0.25f},
                         Case{0, 200, 10, 0, 1, 0.05f}}) {
        EXPECT_FLOAT_EQ(ET::ETEffect_3_29_2_softGlow::mapValue(c.min, c.max, c.value, c.toMin, c.toMax), c.want)
            << c.min << " " << c.max << " " << c.value;
    }
}

}  // namespace
}  // namespace soft_glow_blur_test
