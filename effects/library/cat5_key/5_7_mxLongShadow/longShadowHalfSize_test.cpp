// Long shadows 5_7_3, 5_7_4, 5_7_5 and 5_7_7: schemas, the half-size path (its temporaries, the
// values sent to the passes, the fade tables) and the single-pass fallback on a device without R8
// or RG16 (what the child is handed), the canvas growth of both paths, SetupParams, the gradient
// children of 5_7_7 and the shadow's pixels on both paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowEffects.h"
#include "effects/library/cat5_key/5_26_RadialGradient/ETRadialGradientEffects.h"
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowHalfSize.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Color.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"
#include "support/ErrorLogCapture.h"

namespace long_shadow_half_size_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::GraphicsFormat;

const char* const kHalfSizeKeys[] = {"5_7_3", "5_7_4", "5_7_5", "5_7_7"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_mxLongShadow"; }

// The device's answers for R8 and RG16 while it lives (nullopt: the device's own).
using FormatSupport = efftest::ScopedTextureFormatSupport;

// The two paths: both formats, or RG16 missing (the fallback).
struct PathCase {
    const char* name;
    bool halfSize;
};
const PathCase kPaths[] = {{"half size", true}, {"fallback", false}};
std::unique_ptr<FormatSupport> Path(const PathCase& p) {
    return std::make_unique<FormatSupport>(true, p.halfSize);
}

std::string FallbackShaderOf(const std::string& key) { return key == "5_7_7" ? ShaderOf("5_7_6") : ShaderOf("5_7_2"); }

using cat5test::SetColor;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> NineRowsAndThreshold() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Degree", ETParamType::Double, "60", "0-360 度", Style::Slider, -600, 600},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            {"_Iterations", ETParamType::Double, "0.3", "强度", Style::Slider, 0, 1},
            {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
            {"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 1},
            {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
            {"_Solid", ETParamType::Double, "1", "固态", Style::Slider, 0, 1},
            {"_Fade", ETParamType::Double, "1", "褪色", Style::Slider, 0, 1},
            {"_Ratio", ETParamType::Double, "0.001", "阈值", Style::Slider, 0, 0.005}};
}

class HalfSizeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalfSizeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    LongShadowHalfSize, HalfSizeSchema,
    ::testing::Values(
        KeySpec{"5_7_3", &ET::ETEffect_5_7_3_mxLongShadow::GetEffectDescription, "<5_7_3>[MX][长阴影]", 20220531,
                NineRowsAndThreshold()},
        KeySpec{"5_7_5", &ET::ETEffect_5_7_5_mxLongShadow::GetEffectDescription, "<5_7_5>[MX][长阴影][矢量锯齿]",
                20220531, NineRowsAndThreshold()},
        KeySpec{"5_7_4", &ET::ETEffect_5_7_4_mxLongShadow::GetEffectDescription,
                "<5_7_4>[MX][长阴影][0.015~0.025强度适配]", 20230531,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                 {"_Degree", ETParamType::Double, "60", "0-360 度", Style::Slider, -600, 600},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                 {"_Iterations", ETParamType::Double, "0.015", "强度", Style::Slider, 0.015, 0.025},
                 {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
                 {"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 1},
                 {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
                 {"_Solid", ETParamType::Double, "1", "固态", Style::Slider, 0, 1},
                 {"_Fade", ETParamType::Double, "1", "褪色", Style::Slider, 0, 1},
                 {"_Amount", ETParamType::Int, "80", "迭代次数", Style::Slider, 1, 150}}},
        KeySpec{"5_7_7", &ET::ETEffect_5_7_7_mxLongShadow::GetEffectDescription, "<5_7_7>[MX][长阴影][优化]", 20240909,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                 {"_Degree", ETParamType::Double, "60", "0-360 度", Style::Slider, -600, 600},
                 {"_Iterations", ETParamType::Double, "0.3", "强度", Style::Slider, 0, 1},
                 {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
                 {"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 1},
                 {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
                 {"_Solid", ETParamType::Double, "1", "固态", Style::Slider, 0, 1},
                 {"_Fade", ETParamType::Double, "1", "褪色", Style::Slider, 0, 1},
                 {"_Ratio", ETParamType::Double, "0.001", "阈值", Style::Slider, 0, 0.005},
                 {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色1"},
                 {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 0)", "颜色2"},
                 {"_Type", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"梯度", "0"}, {"径向", "1"}}},
                 {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Range", ETParamType::Double, "0", "渐变范围", Style::Slider, 0, 100},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360}}}),
    KeySpecName);

// ---- fixtures -------------------------------------------------------------------------------------

// An opaque red side x side square with its lower left corner at (x0, y0) on a transparent w x h picture.
Image Square(int w, int h, int x0, int y0, int side) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const bool in = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
        return in ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
}
Image SquareFixture() { return Square(32, 32, 8, 14, 4); }

// A black opaque shadow: the single colour, or both gradient colours of 5_7_7.
void SetBlackShadow(ET::ETEffect& e, const std::string& key) {
    if (key == "5_7_7") {
        SetColor(e, "_Color1", {0, 0, 0, 1});
        SetColor(e, "_Color2", {0, 0, 0, 1});
    } else {
        SetColor(e, "_Color", {0, 0, 0, 1});
    }
}

// ---- both fixtures, both paths, no temporary left ----------------------------------------------------

TEST(LongShadowHalfSize, EveryKeyRendersBothFixturesOnBothPaths) {
    for (const PathCase& p : kPaths)
        for (const char* key : kHalfSizeKeys)
            for (const Image& fixture : {SquareFixture(), GradientFixture()}) {
                SCOPED_TRACE(std::string(key) + " " + p.name + " " + std::to_string(fixture.w));
                const auto formats = Path(p);
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Degree", 135);
                // 5_7_4's shadow is short by design (under a pixel here): unfaded, so that it shows.
                if (std::string(key) == "5_7_4") {
                    SetDouble(*e, "_Iterations", 0.025);
                    SetDouble(*e, "_Fade", 0);
                }
                SetBlackShadow(*e, key);
                orvik::gpu::DrawRecorder rec;
                const Image out = RenderRoot(*e, fixture);  // also checks that no temporary is held
                ASSERT_FALSE(rec.Draws().empty());
                const auto& last = rec.Draws().back();
                EXPECT_EQ(last.shader, p.halfSize ? ShaderOf(key) : FallbackShaderOf(key));
                if (p.halfSize) {
                    EXPECT_EQ(last.pass, 1);
                }
                // The shadow shows, on the transparent backdrop of the square most.
                EXPECT_GT(MaxDifference(out, fixture), fixture.w == 32 ? 100 : 20);
            }
}

// ---- the half-size path ------------------------------------------------------------------------------

// A 201 x 101 input: A (R8) and B (RG16) of 100 x 50; the alpha into A by 3_8_0's pass 3, pass 0
// from A into B, pass 1 from B into the output; 5_7_7 also draws its gradient C (default format, the
// same size) and hands it to pass 1.
TEST(LongShadowHalfSize, HalfSizePathTakesR8AndRG16TemporariesOfHalfTheInput) {
    const Image input = Square(201, 101, 90, 40, 20);
    for (const char* key : kHalfSizeKeys) {
        SCOPED_TRACE(key);
        const FormatSupport formats(true, true);
        auto e = MakeLoaded(key);
        SetTexture(*e, "_InputTex", MakeTexture(input));
        auto out = MakeTarget(201, 101);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(ShaderOf(key));
        const auto extract = rec.DrawsOf("ETEffect_3_8_0_extractColor");
        ASSERT_EQ(extract.size(), 1u);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(extract[0].pass, 3);
        const auto& a = extract[0].target;
        EXPECT_EQ(a.width, 100);
        EXPECT_EQ(a.height, 50);
        EXPECT_EQ(a.format, GraphicsFormat::R8_UNorm);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].Texture("_InputTexA").id, a.id);
        const auto& b = own[0].target;
        EXPECT_EQ(b.width, 100);
        EXPECT_EQ(b.height, 50);
        EXPECT_EQ(b.format, GraphicsFormat::R8G8_UNorm);
        EXPECT_NE(b.id, a.id);
        EXPECT_EQ(own[1].pass, 1);
        EXPECT_EQ(own[1].target.id, out.get());
        EXPECT_EQ(own[1].Texture("_InputTexA").id, b.id);
        if (std::string(key) == "5_7_7") {
            const auto& c = own[1].Texture("_InputTexB");
            EXPECT_EQ(c.width, 100);
            EXPECT_EQ(c.height, 50);
            EXPECT_EQ(c.format, GraphicsFormat::R8G8B8A8_UNorm);
            EXPECT_GE(rec.CountDrawsInto(c.id), 1u);
        }
    }
}

// α = "_Degree" + 180; the adapter versions send the degree folded into [0, 360) as z.
TEST(LongShadowHalfSize, DirectionIsTheAngleTurnedHalfATurn) {
    struct Case {
        const char* key;
        double degree;
        orvik::Vector4 want;
    };
    const Case cases[] = {
        {"5_7_3", -30, {0.5f, -0.8660254f, 330, 0}}, {"5_7_5", -30, {0.5f, -0.8660254f, 330, 0}},
        {"5_7_7", -30, {0.5f, -0.8660254f, 330, 0}}, {"5_7_4", -30, {0.5f, -0.8660254f, 0, 0}},
        {"5_7_3", 540, {0, 1, 180, 0}},              {"5_7_3", 0, {0, -1, 0, 0}},
        {"5_7_3", 90, {-1, 0, 90, 0}},               {"5_7_4", 90, {-1, 0, 0, 0}},
        {"5_7_3", -600, {-0.8660254f, 0.5f, 120, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " degree " + std::to_string(c.degree));
        const FormatSupport formats(true, true);
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Degree", c.degree);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(own.size(), 2u);
        const orvik::Vector4 d = own[0].Vector("_Direction");
        EXPECT_NEAR(d.x, c.want.x, 2e-6);
        EXPECT_NEAR(d.y, c.want.y, 2e-6);
        EXPECT_NEAR(d.z, c.want.z, 1e-4);
        EXPECT_EQ(d.w, 0.0f);
    }
}

// The solid share smoothed, the length converted by the size record, the aspect of the output.
TEST(LongShadowHalfSize, SolidLengthAndAspectReachThePasses) {
    for (const char* key : kHalfSizeKeys) {
        SCOPED_TRACE(key);
        const FormatSupport formats(true, true);
        auto e = MakeLoaded(key);
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = {500, 300};
        record->expandedSize = {800, 600};
        e->ExpandSize(record);
        SetDouble(*e, "_Iterations", 0.02);
        SetDouble(*e, "_Solid", 0.25);
        SetTexture(*e, "_InputTex", MakeTexture(SquareFixture()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(48, 18));
        const auto own = rec.DrawsOf(ShaderOf(key));
        ASSERT_EQ(own.size(), 2u);
        // SmoothStep(0, 1, 0.25) = 0.0625 x 2.5; 0.02 x 500 / 800 = 0.0125.
        EXPECT_FLOAT_EQ(own[0].Float("_Solid"), 0.15625f);
        EXPECT_FLOAT_EQ(own[0].Float("_Iterations"), 0.0125f);
        EXPECT_FLOAT_EQ(own[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
    }
}

// t = (x - e0) / (e1 - e0) limited to 0..1, t t (3 - 2 t), single precision; x above an empty range
// gives 1, below it 0.
float SmoothStepRef(float e0, float e1, float x) {
    if (e1 == e0) return x > e0 ? 1.0f : 0.0f;
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 5_7_3: entry k = SmoothStep(0, fade, k / 150); 5_7_4: entries 1..N = SmoothStep(0, fade, k / N) for
// N = "_Amount", the rest 0; an "_Amount" past 150 is drawn as 150.
TEST(LongShadowHalfSize, FadeTablesUseTheirEntries) {
    struct Case {
        const char* key;
        double fade;
        int amount;  // 5_7_4 only
        int used;    // entries expected in use
    };
    const Case cases[] = {{"5_7_3", 0.5, 0, 150},  {"5_7_7", 1, 0, 150},     {"5_7_4", 1, 80, 80},
                          {"5_7_4", 0.5, 80, 80},  {"5_7_4", 1, 0, 0},       {"5_7_4", 1, 150, 150},
                          {"5_7_4", 0.3, 1, 1},    {"5_7_4", 1, 200, 150},   {"5_7_4", 0, 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " fade " + std::to_string(c.fade) + " amount " + std::to_string(c.amount));
        const FormatSupport formats(true, true);
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Fade", c.fade);
        if (std::string(c.key) == "5_7_4") SetInt(*e, "_Amount", c.amount);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        const std::vector<float> table = e->GetMatFloatArray(F::P_Values);
        ASSERT_EQ(table.size(), 151u);
        EXPECT_EQ(table[0], 0.0f);
        for (int k = 1; k <= 150; ++k) {
            const float want = k <= c.used ? SmoothStepRef(0.0f, static_cast<float>(c.fade),
                                                           static_cast<float>(k) / static_cast<float>(c.used))
                                           : 0.0f;
            EXPECT_EQ(table[static_cast<size_t>(k)], want) << "entry " << k;
        }
    }
}

// An "_Amount" past the table is not a failed frame: drawn, and logged once per instance.
TEST(LongShadowHalfSize, AmountPastTheTableIsLoggedOnceAndDrawn) {
    const FormatSupport formats(true, true);
    orvik::testing_support::ErrorLogCapture errors;
    auto e = MakeLoaded("5_7_4");
    SetInt(*e, "_Amount", 151);
    SetDouble(*e, "_Iterations", 0.025);
    SetDouble(*e, "_Fade", 0);
    SetBlackShadow(*e, "5_7_4");
    for (int frame = 0; frame < 2; ++frame) {
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, SquareFixture());
        EXPECT_EQ(rec.DrawsOf(ShaderOf("5_7_4")).size(), 2u);
        EXPECT_GT(MaxDifference(out, SquareFixture()), 100);  // a shadow under a pixel long
    }
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("5_7_4"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("151"), std::string::npos);
}

// ---- the copy -------------------------------------------------------------------------------------

TEST(LongShadowHalfSize, NothingToCastCopiesTheInputOnBothPaths) {
    struct Case {
        double iterations, opacity, fill;
        bool copies;
    };
    const Case cases[] = {{0, 1, 1, true}, {0.02, 0, 0, true}, {0.02, 0, 0.5, false}, {0.02, 0.5, 0, false}};
    for (const PathCase& p : kPaths)
        for (const char* key : kHalfSizeKeys)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(key) + " " + p.name + " iterations " + std::to_string(c.iterations) +
                             " opacity " + std::to_string(c.opacity) + " fill " + std::to_string(c.fill));
                const auto formats = Path(p);
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Iterations", c.iterations);
                SetDouble(*e, "_Opacity", c.opacity);
                SetDouble(*e, "_Fill", c.fill);
                const Image in = SquareFixture();
                orvik::gpu::DrawRecorder rec;
                const Image out = RenderRoot(*e, in);
                if (c.copies) {
                    ASSERT_EQ(rec.size(), 1u);
                    EXPECT_TRUE(rec[0].isCopy());
                    EXPECT_EQ(out, in);
                } else {
                    ASSERT_FALSE(rec.Draws().empty());
                    EXPECT_FALSE(rec.Draws().back().isCopy());
                }
            }
}

// ---- the fallback ------------------------------------------------------------------------------------

class ETEffect_5_7_2_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_2_mxLongShadow> {};
class ETEffect_5_7_6_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_6_mxLongShadow> {};
class ETEffect_5_7_3_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_3_mxLongShadow> {};
class ETEffect_5_7_4_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_4_mxLongShadow> {};

std::string N(double v) { return cat5test::SetterLog<ET::ETEffect_5_7_2_mxLongShadow>::Number(v); }
// A value as the material holds it (single precision), then widened.
std::string NF(double v) { return N(static_cast<double>(static_cast<float>(v))); }

// The half-size path runs only with both formats; otherwise the single-pass child draws.
TEST(LongShadowHalfSize, PathNeedsBothFormats) {
    struct Case {
        bool r8, rg16, halfSize;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const char* key : kHalfSizeKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " R8 " + std::to_string(c.r8) + " RG16 " + std::to_string(c.rg16));
            const FormatSupport formats(c.r8, c.rg16);
            auto e = MakeLoaded(key);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, SquareFixture());
            EXPECT_EQ(rec.DrawsOf(ShaderOf(key)).size(), c.halfSize ? 2u : 0u);
            EXPECT_EQ(rec.DrawsOf(FallbackShaderOf(key)).size(), c.halfSize ? 0u : 1u);
        }
}

// A child the effect drives through its own class's setters, found in the cache as another class,
// fails the draw (std::bad_cast) instead of being used: the alpha extraction on the two-pass path,
// the single-pass children on the fallback.
TEST(LongShadowHalfSize, AChildOfAnotherClassFailsTheDraw) {
    struct Case {
        const char* key;
        const char* child;
        bool halfSize;
    };
    const Case cases[] = {{"5_7_3", "3_8_0", true}, {"5_7_4", "3_8_0", true}, {"5_7_3", "5_7_2", false},
                          {"5_7_4", "5_7_2", false}, {"5_7_7", "5_7_6", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " child " + c.child);
        const FormatSupport formats(true, c.halfSize);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn(c.child, "stand-in", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTex", MakeTexture(SquareFixture()));
        EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
    }
}

// The fallback hands 5_7_2 the input, the degree + 180, the colour, the unconverted length, the
// opacity, a scale of 0, the fill, the solid and the fade shares; "_Ratio" and "_Amount" stay behind.
TEST(LongShadowHalfSize, FallbackHandsTheSingleColourChildItsValues) {
    const FormatSupport formats(true, false);
    for (const char* key : {"5_7_3", "5_7_4", "5_7_5"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<ETEffect_5_7_2_mxLongShadow> child;
        ET::ETEffectFactory::ScopedTestRegistration bind("5_7_2", [&child] {
            child = ET::ETEffect::New<ETEffect_5_7_2_mxLongShadow>();
            return child;
        });
        auto e = MakeLoaded(key);
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = {500, 300};
        record->expandedSize = {800, 600};
        e->ExpandSize(record);
        SetDouble(*e, "_Degree", 60);
        SetColor(*e, "_Color", {0.25f, 0.5f, 0.75f, 1});
        SetDouble(*e, "_Iterations", 0.02);
        SetDouble(*e, "_Opacity", 0.8);
        SetDouble(*e, "_Scale", 0.7);
        SetDouble(*e, "_Fill", 0.6);
        SetDouble(*e, "_Solid", 0.4);
        SetDouble(*e, "_Fade", 0.2);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        ASSERT_TRUE(child);
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Double _Degree 240",
                                               "Color _Color 0.25,0.5,0.75,1",     "Double _Iterations " + NF(0.02),
                                               "Double _Opacity " + NF(0.8),        "Double _Scale 0",
                                               "Double _Fill " + NF(0.6),           "Double _Solid " + NF(0.4),
                                               "Double _Fade " + NF(0.2)};
        ASSERT_GE(child->calls.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(child->calls.begin(), child->calls.begin() + 9), want);
        // The child converts the length once: 0.02 x 500 / 800.
        const auto drawn = rec.DrawsOf(ShaderOf("5_7_2"));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].Float("_Iterations"), 0.0125f);
        EXPECT_EQ(drawn[0].target.id, rec.Draws().back().target.id);
    }
}

TEST(LongShadowHalfSize, FallbackOf577HandsTheGradientChildItsValues) {
    const FormatSupport formats(true, false);
    std::shared_ptr<ETEffect_5_7_6_mxLongShadow> child;
    ET::ETEffectFactory::ScopedTestRegistration bind("5_7_6", [&child] {
        child = ET::ETEffect::New<ETEffect_5_7_6_mxLongShadow>();
        return child;
    });
    auto e = MakeLoaded("5_7_7");
    SetDouble(*e, "_Degree", -30);
    SetDouble(*e, "_Iterations", 0.25);
    SetDouble(*e, "_Opacity", 0.5);
    SetDouble(*e, "_Scale", 0.7);
    SetDouble(*e, "_Fill", 0.75);
    SetDouble(*e, "_Solid", 0.125);
    SetDouble(*e, "_Fade", 0.375);
    SetColor(*e, "_Color1", {1, 0, 0, 1});
    SetColor(*e, "_Color2", {0, 0, 1, 0.5f});
    SetInt(*e, "_Type", 1);
    e->UpdateEffectParameterAsync(Param("_Position", ETParamType::Vector4, orvik::Vector4(0.25f, -0.5f, 0, 0)));
    SetDouble(*e, "_Range", 40);
    SetDouble(*e, "_Angle", 90);
    RenderRoot(*e, SquareFixture());
    ASSERT_TRUE(child);
    const std::vector<std::string> want = {
        "UrlInput _InputTex texture \"\"", "Double _Degree 150",     "Double _Iterations 0.25",
        "Double _Opacity 0.5",           "Double _Scale 0",        "Double _Fill 0.75",
        "Double _Solid 0.125",           "Double _Fade 0.375",     "Color _Color1 1,0,0,1",
        "Color _Color2 0,0,1,0.5",       "Integer _Type 1",        "Vector4 _Position 0.25,-0.5,0,0",
        "Double _Range 40",              "Double _Angle 90"};
    ASSERT_GE(child->calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(child->calls.begin(), child->calls.begin() + 14), want);
}

// ---- canvas growth -------------------------------------------------------------------------------------

// Both paths grow by 2 "_Iterations" + 1 of this effect's parameter (not the child's default 0.3).
TEST(LongShadowHalfSize, CanvasGrowsByTheEffectsOwnLengthOnBothPaths) {
    struct Case {
        double iterations;
        orvik::Vector2Int expanded, result;
    };
    const Case cases[] = {
        {0.5, {100, 50}, {200, 100}},
        {0.3, {100, 50}, {160, 80}},
        {0, {100, 50}, {100, 50}},
        {0.25, {5, 7}, {8, 10}},  // 7.5 -> 8 and 10.5 -> 10, ties to even
        {0.02, {1080, 1920}, {1123, 1997}},
    };
    for (const PathCase& p : kPaths)
        for (const char* key : kHalfSizeKeys)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(key) + " " + p.name + " " + std::to_string(c.iterations));
                const auto formats = Path(p);
                auto e = MakeLoaded(key);
                auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
                ASSERT_NE(expanding, nullptr);
                SetDouble(*e, "_Iterations", c.iterations);
                e->SetupDoubleValue("_Iterations", F::P_Iterations, 0.9);  // the parameter counts
                Modrel::MdExpandSizeEntity size;
                size.expandedSize = c.expanded;
                size.privExpandedSize = {1, 1};
                const orvik::Vector2Int got = expanding->Expand(0, size);
                EXPECT_EQ(got.x, c.result.x);
                EXPECT_EQ(got.y, c.result.y);
            }
}

TEST(LongShadowHalfSize, AdapterVersionsAreLayerAdaptersAndTheShortOneIsNot) {
    for (const char* key : {"5_7_3", "5_7_5", "5_7_7"}) {
        auto e = MakeLoaded(key);
        EXPECT_NE(dynamic_cast<ET::ETEffectRVAdapter*>(e.get()), nullptr) << key;
    }
    auto shortOne = MakeLoaded("5_7_4");
    EXPECT_EQ(dynamic_cast<ET::ETEffectRVAdapter*>(shortOne.get()), nullptr);
}

// ---- SetupParams -------------------------------------------------------------------------------------

TEST(LongShadowHalfSize, SetupParamsSetsEveryPropertyInItsOrder) {
    auto tex = MakeTexture(SquareFixture());
    {
        auto e = ET::ETEffect::New<ETEffect_5_7_3_mxLongShadow>();
        // texture, degree, colour, iterations, fill, scale, opacity, solid, fade, ratio
        e->SetupParams(tex, 30, orvik::Color(0.25f, 0.5f, 0.75f, 1), 0.25, 0.5, 0.125, 0.75, 0.375, 0.625, 0.002);
        const std::vector<std::string> want = {
            "UrlInput _InputTex texture \"\"", "Double _Degree 30",    "Double _Iterations 0.25",
            "Color _Color 0.25,0.5,0.75,1",    "Double _Scale 0.125",  "Double _Fill 0.5",
            "Double _Solid 0.375",             "Double _Fade 0.625",   "Double _Opacity 0.75",
            "Double _Ratio " + N(0.002)};
        EXPECT_EQ(e->calls, want);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    }
    {
        auto e = ET::ETEffect::New<ETEffect_5_7_4_mxLongShadow>();
        // texture, degree, colour, iterations, amount, fill, scale, opacity, solid, fade
        e->SetupParams(tex, -45, orvik::Color(1, 0, 0, 1), 0.02, 60, 0.5, 0.125, 0.75, 0.375, 0.625);
        const std::vector<std::string> want = {
            "UrlInput _InputTex texture \"\"", "Double _Degree -45",  "Double _Iterations " + N(0.02),
            "Color _Color 1,0,0,1",            "Double _Scale 0.125", "Double _Fill 0.5",
            "Double _Solid 0.375",             "Double _Fade 0.625",  "Double _Opacity 0.75",
            "Integer _Amount 60"};
        EXPECT_EQ(e->calls, want);
        EXPECT_EQ(e->GetMatInteger(F::P_Amount), 60);
    }
}

// ---- 5_7_7's gradient children ---------------------------------------------------------------------

// A gradient child that logs its setters and the target it is asked to draw into, and draws nothing.
class GradientStandInBase : public ET::ETEffect {
public:
    GradientStandInBase() : ET::ETEffect("Test/Solid") {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t pass,
                              const ExtProducer&) override {
        drawnInto = output.get();
        drawnPass = pass;
        return ET::ETRenderStatus::Rendered;
    }
    const orvik::gpu::Texture* drawnInto = nullptr;
    int drawnPass = -1;
};
class GradientStandIn final : public cat5test::SetterLog<GradientStandInBase> {};
class ETEffect_5_26_1_RadialGradient final : public cat5test::SetterLog<ET::ETEffect_5_26_1_RadialGradient> {};

TEST(LongShadowHalfSize, GradientVersionDrawsItsGradientByType) {
    struct Case {
        int type;
        const char* childKey;
    };
    const Case cases[] = {{0, "3_6_5"}, {1, "5_26_1"}, {2, "5_26_1"}, {-1, "5_26_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " draws " + c.childKey);
        const FormatSupport formats(true, true);
        std::shared_ptr<GradientStandIn> ramp;
        std::shared_ptr<ETEffect_5_26_1_RadialGradient> radial;
        ET::ETEffectFactory::ScopedTestRegistration bindRamp("3_6_5", [&ramp] {
            ramp = ET::ETEffect::New<GradientStandIn>();
            return ramp;
        });
        ET::ETEffectFactory::ScopedTestRegistration bindRadial("5_26_1", [&radial] {
            radial = ET::ETEffect::New<ETEffect_5_26_1_RadialGradient>();
            return radial;
        });
        auto e = MakeLoaded("5_7_7");
        SetColor(*e, "_Color1", {1, 0, 0, 1});
        SetColor(*e, "_Color2", {0, 0.5f, 1, 0.25f});
        SetInt(*e, "_Type", c.type);
        e->UpdateEffectParameterAsync(Param("_Position", ETParamType::Vector4, orvik::Vector4(0.25f, -0.5f, 0, 0)));
        SetDouble(*e, "_Range", 0.25);
        SetDouble(*e, "_Angle", 30);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        const auto own = rec.DrawsOf(ShaderOf("5_7_7"));
        ASSERT_EQ(own.size(), 2u);
        // C, which pass 1 receives as "_InputTexB" (16 x 16 at half of 32 x 32), is what the child drew.
        const auto& gradient = own[1].Texture("_InputTexB");
        EXPECT_EQ(gradient.width, 16);
        EXPECT_EQ(gradient.height, 16);
        if (c.type == 0) {
            ASSERT_TRUE(ramp);
            EXPECT_FALSE(radial);
            const std::vector<std::string> want = {
                "UrlInput _InputTex texture \"\"",  "Vector4 _Position 0.5,0.75,0,0", "Color _Color 1,0,0,1",
                "Vector4 _Position2 0.5,0.25,0,0", "Color _ColorTo 0,0.5,1,0.25",    "Double _Opacity 0",
                "Double _Scale 1",                 "Double _Degree 30",              "Vector4 _Offset 0.25,-0.5,0,0"};
            EXPECT_EQ(ramp->calls, want);
            EXPECT_EQ(ramp->drawnPass, 0);
            EXPECT_EQ(ramp->drawnInto, gradient.id);
        } else {
            ASSERT_TRUE(radial);
            EXPECT_FALSE(ramp);
            // The parent's calls, in the order of SetupParams (the "_Rotation" the gradient derives
            // from its angle left out).
            std::vector<std::string> calls;
            for (const std::string& call : radial->calls)
                if (call.rfind("Vector4 _Rotation", 0) != 0) calls.push_back(call);
            const std::vector<std::string> want = {
                "UrlInput _InputTex texture \"\"", "Color _ColorA 1,0,0,1",      "Color _ColorB 0,0.5,1,0.25",
                "Double _Angle 30",                "Double _Size 0.25",          "Vector4 _Stretch 1,1,1,1",
                "Vector4 _Offset 0.25,-0.5,0,0",   "Double _Opacity 1",          "Double _Gradient 1",
                "Integer _Reverse 0",              "Integer _BlendMode 0"};
            EXPECT_EQ(calls, want);
            const auto drawn = rec.DrawsOf("ETEffect_5_26_1_RadialGradient");
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].pass, 0);
            EXPECT_EQ(drawn[0].target.id, gradient.id);
        }
    }
}

// Pass 1 colours the shadow from C: with one opaque colour at both ends either gradient is that
// colour, and so is the shadow behind the square.
TEST(LongShadowHalfSize, GradientVersionColoursTheShadowFromItsGradient) {
    for (int type : {0, 1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const FormatSupport formats(true, true);
        auto e = MakeLoaded("5_7_7");
        SetColor(*e, "_Color1", {0, 1, 0, 1});
        SetColor(*e, "_Color2", {0, 1, 0, 1});
        SetInt(*e, "_Type", type);
        SetDouble(*e, "_Range", 0.25);
        SetDouble(*e, "_Degree", 270);  // to the right
        SetDouble(*e, "_Iterations", 0.25);
        SetDouble(*e, "_Fade", 0);
        const Image out = RenderRoot(*e, Square(64, 64, 24, 28, 8));
        for (int x : {35, 40, 44}) {
            EXPECT_LE(out.at(x, 32, 0), 3) << x;
            EXPECT_GE(out.at(x, 32, 1), 252) << x;
            EXPECT_LE(out.at(x, 32, 2), 3) << x;
            EXPECT_GE(out.at(x, 32, 3), 240) << x;
        }
    }
}

// ---- pixels ---------------------------------------------------------------------------------------------

// The pixels that break the picture of a red side x side square at (x0, y0) with a black solid
// shadow of len px along (dx, dy): the strip behind the square is black and opaque away from its
// edges, the picture is transparent more than 2 px off it, and the square stays red. The first
// offending pixel is reported.
int StripFailures(const Image& out, int x0, int y0, int side, int len, int dx, int dy) {
    int failures = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const bool square = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
            // Distance behind the square's far edge and distance outside its extent across.
            int along = 0, acrossOut = 0;
            if (dx != 0) {
                along = dx > 0 ? x - (x0 + side - 1) : x0 - x;
                acrossOut = std::max(y0 - y, y - (y0 + side - 1));
            } else {
                along = dy > 0 ? y - (y0 + side - 1) : y0 - y;
                acrossOut = std::max(x0 - x, x - (x0 + side - 1));
            }
            bool ok = true;
            if (square) {
                ok = out.at(x, y, 0) == 255 && out.at(x, y, 3) == 255;
            } else if (acrossOut <= -2 && along >= 1 && along <= len - 2) {
                ok = out.at(x, y, 3) >= 240 && out.at(x, y, 0) <= 3;
            } else if (acrossOut > 2 || along > len + 2 || along < -side - 2) {
                ok = out.at(x, y, 3) <= 3;
            }
            if (!ok && failures++ == 0)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") = " << int(out.at(x, y, 0)) << " "
                              << int(out.at(x, y, 3));
        }
    return failures;
}

// On the half-size path the square's solid shadow lies only along "_Degree" + 180, a quarter of the
// width long.
TEST(LongShadowHalfSize, SquaresShadowLiesAlongTheTurnedAngle) {
    struct Dir {
        double degree;
        int dx, dy;  // the shadow's direction in pixels (rows bottom-up)
    };
    // "_Degree" 270 casts at 90: to the right; 90 at 270: to the left; 180 at 360: up; 0 at 180: down.
    const Dir dirs[] = {{270, 1, 0}, {90, -1, 0}, {180, 0, 1}, {0, 0, -1}};
    for (const char* key : {"5_7_3", "5_7_5", "5_7_7"})
        for (const Dir& d : dirs) {
            SCOPED_TRACE(std::string(key) + " degree " + std::to_string(d.degree));
            const FormatSupport formats(true, true);
            auto e = MakeLoaded(key);
            SetBlackShadow(*e, key);
            SetDouble(*e, "_Degree", d.degree);
            SetDouble(*e, "_Iterations", 0.25);
            SetDouble(*e, "_Fade", 0);
            const Image out = RenderRoot(*e, Square(64, 64, 24, 28, 8));
            EXPECT_EQ(StripFailures(out, 24, 28, 8, 16, d.dx, d.dy), 0);
        }
}

// On a vector layer turned by 90 degrees the shadow is cast turned back by the layer's rotation
// (the adapter's revert rotation (cos, sin) = (0, 1)): "_Degree" 270, to the right on a texture
// layer, goes up in the layer's texture.
TEST(LongShadowHalfSize, AdapterVersionsTurnTheShadowBackOnARotatedVectorLayer) {
    struct Case {
        ET::ETClipType layer;
        int dx, dy;
    };
    const Case cases[] = {{ET::ETClipType::VectorLayer, 0, 1}, {ET::ETClipType::TextLayer, 0, 1}};
    for (const char* key : {"5_7_3", "5_7_7"})
        for (const Case& c : cases) {
            SCOPED_TRACE(key);
            const FormatSupport formats(true, true);
            auto e = MakeLoaded(key);
            ET::ETEffect_Ability_FPS_Struct ctx;
            ctx.FPS = 30;
            ctx.PreviewSize = {64, 64};
            ctx.LayerType = c.layer;
            ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, 90, 0);
            ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-32, -32);
            ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(32, 32);
            e->SetFPSParameter(ctx);
            SetBlackShadow(*e, key);
            SetDouble(*e, "_Degree", 270);
            SetDouble(*e, "_Iterations", 0.25);
            SetDouble(*e, "_Fade", 0);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, Square(64, 64, 24, 28, 8));
            const auto own = rec.DrawsOf(ShaderOf(key));
            ASSERT_EQ(own.size(), 2u);
            const orvik::Vector4 revert = own[0].Vector("_VRRotateRevert");
            EXPECT_NEAR(revert.x, 0.0f, 1e-6);
            EXPECT_NEAR(revert.y, 1.0f, 1e-6);
            EXPECT_EQ(StripFailures(out, 24, 28, 8, 16, c.dx, c.dy), 0);
        }
}

// "_Ratio" is the silhouette's threshold: a square of alpha 1/255 casts no shadow above 0.005 and a
// faint one at 0.001; the opaque square casts its shadow either way.
TEST(LongShadowHalfSize, ThresholdDropsTheFaintestSilhouette) {
    const Image fixture = MakeImage(64, 32, [](int x, int y) -> std::array<int, 4> {
        if (x >= 8 && x < 16 && y >= 12 && y < 20) return {0, 0, 255, 255};
        if (x >= 40 && x < 48 && y >= 12 && y < 20) return {0, 0, 255, 1};
        return {0, 0, 0, 0};
    });
    struct Case {
        double ratio;
        int faintShadowAlpha;
    };
    const Case cases[] = {{0.005, 0}, {0.001, 1}, {0, 1}};
    for (const char* key : {"5_7_3", "5_7_5", "5_7_7"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " ratio " + std::to_string(c.ratio));
            const FormatSupport formats(true, true);
            auto e = MakeLoaded(key);
            SetBlackShadow(*e, key);
            SetDouble(*e, "_Degree", 270);  // to the right
            SetDouble(*e, "_Iterations", 0.125);
            SetDouble(*e, "_Fade", 0);
            SetDouble(*e, "_Ratio", c.ratio);
            const Image out = RenderRoot(*e, fixture);
            EXPECT_GE(out.at(20, 16, 3), 240);                   // behind the opaque square
            EXPECT_EQ(out.at(52, 16, 3), c.faintShadowAlpha);  // behind the faint one
        }
}

// The set of pixels of alpha above half, and whether every pixel of one lies within 2 px
// (Chebyshev) of a pixel of the other.
std::vector<bool> Covered(const Image& img) {
    std::vector<bool> c(static_cast<size_t>(img.w * img.h));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) c[static_cast<size_t>(y * img.w + x)] = img.at(x, y, 3) > 127;
    return c;
}
int PixelsFartherThan2(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h) {
    int far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!a[static_cast<size_t>(y * w + x)]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < w && v < h && b[static_cast<size_t>(v * w + u)];
                }
            if (!near) ++far;
        }
    return far;
}

// Both paths cover the same pixels within 2 px.
TEST(LongShadowHalfSize, BothPathsCoverTheSamePixels) {
    struct Case {
        double degree, iterations, fade, solid;
    };
    const Case cases[] = {{30, 0.3, 0, 1}, {135, 0.2, 0.5, 1}, {250, 0.35, 1, 0.8}};
    // Two squares of 10 and 6 px on a 72 x 48 picture.
    const Image fixture = MakeImage(72, 48, [](int x, int y) -> std::array<int, 4> {
        const bool in = (x >= 30 && x < 40 && y >= 18 && y < 28) || (x >= 12 && x < 18 && y >= 30 && y < 36);
        return in ? std::array<int, 4>{40, 200, 90, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    for (const char* key : kHalfSizeKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " degree " + std::to_string(c.degree));
            Image out[2];
            for (int i = 0; i < 2; ++i) {
                const auto formats = Path(kPaths[i]);
                auto e = MakeLoaded(key);
                SetBlackShadow(*e, key);
                SetDouble(*e, "_Degree", c.degree);
                // 5_7_4's length is short by design: a tenth of the others, over at least 20 entries.
                const bool shortOne = std::string(key) == "5_7_4";
                SetDouble(*e, "_Iterations", shortOne ? c.iterations / 10 : c.iterations);
                SetDouble(*e, "_Fade", c.fade);
                SetDouble(*e, "_Solid", c.solid);
                if (shortOne) SetInt(*e, "_Amount", 40);
                out[i] = RenderRoot(*e, fixture);
            }
            const auto half = Covered(out[0]), single = Covered(out[1]);
            EXPECT_GT(std::count(single.begin(), single.end(), true), 136 + 10);  // the squares and more
            EXPECT_EQ(PixelsFartherThan2(half, single, 72, 48), 0);
            EXPECT_EQ(PixelsFartherThan2(single, half, 72, 48), 0);
        }
}

}  // namespace
}  // namespace long_shadow_half_size_test
