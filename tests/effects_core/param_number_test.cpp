// Numbers given to effect parameters: values that are not finite are refused when the effect
// renders, naming the effect, the parameter and the value; finite values are held to the
// parameter limit (one million either way) before an effect computes with them; an image
// parameter given a number fails instead of drawing from no texture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core_test_effects.h"
#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRenderTexture.h"

namespace param_number_test {
namespace {

using ET::ETEffect;
using ET::ETEffectFactory;
using ET::ETParamType;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct NumberRow {
    double given;
    std::optional<double> number;    // as a Double parameter holds it
    std::optional<std::int32_t> integer;  // as an Int parameter holds it
};

TEST(ParamNumber, RealsAreHeldToTheLimitAndIntsRoundHalfToEven) {
    const std::vector<NumberRow> rows = {
        {0.25, 0.25, 0},
        {2.5, 2.5, 2},
        {-3.5, -3.5, -4},
        {7200.0, 7200.0, 7200},
        {999999.5, 999999.5, 1000000},
        {1e30, 1e6, 1000000},
        {-1e30, -1e6, -1000000},
        {static_cast<double>(kIntMin), -1e6, -1000000},
        {kNaN, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt},
        {-kInf, std::nullopt, std::nullopt},
    };
    for (const NumberRow& r : rows) {
        SCOPED_TRACE(r.given);
        EXPECT_EQ(ET::BoundedParamNumber(r.given), r.number);
        EXPECT_EQ(ET::BoundedParamInt(r.given), r.integer);
    }
}

TEST(ParamNumber, ValuesAreHeldComponentByComponentAndAnyNonFiniteOneRefusesTheWhole) {
    ET::ETParamValue i = kIntMin;
    EXPECT_TRUE(ET::BoundParamValue(i));
    EXPECT_EQ(std::get<std::int32_t>(i), -1000000);
    ET::ETParamValue v = orvik::Vector4(0.5f, 1e30f, -1e30f, -3.0f);
    EXPECT_TRUE(ET::BoundParamValue(v));
    EXPECT_EQ(ET::ParamValueToString(v), "(0.5, 1000000, -1000000, -3)");
    ET::ETParamValue c = orvik::Color(1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f);
    EXPECT_FALSE(ET::BoundParamValue(c));
    EXPECT_EQ(ET::ParamValueToString(c), "RGBA(1, NaN, 0.5, 1)");
    ET::ETParamValue text = std::string("NaN");
    EXPECT_TRUE(ET::BoundParamValue(text));
    EXPECT_EQ(std::get<std::string>(text), "NaN");
}

struct LoopRow {
    const char* key;
    double sliderMax;  // 0: no slider
    double given;
    double held;
};

// Loop counts are held to ten times their slider's maximum; other keys (radii among them), keys
// without a slider and sliders ending at zero or below are not held.
TEST(ParamNumber, LoopCountsAreHeldToTenTimesTheirSlider) {
    const std::vector<LoopRow> rows = {
        {"_Iterations", 10, 24, 24},        {"_Iterations", 10, 100, 100},
        {"_Iterations", 10, 101, 100},      {"_Iterations", 10, 2147483647, 100},
        {"_Iterations", 10, -2147483647, -2147483647},
        {"_Count", 50, 1e6, 500},           {"_Count", 50, 499.5, 499.5},
        {"_Quality", 7, 1e6, 70},           {"_Amount", 200, 2147483647, 2000},
        {"_Radius", 50, 1e6, 1e6},
        {"_Mode", 1, 1000, 1000},           {"_Iterations", 0, 1000, 1000},
        {"_Count", -1, 1000, 1000},
    };
    for (const LoopRow& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.given));
        const auto style = r.sliderMax != 0 ? ETEffect::CreateSliderStyle(0, r.sliderMax) : nullptr;
        EXPECT_EQ(ET::HeldLoopCount(r.key, style.get(), static_cast<std::int32_t>(r.given)),
                  static_cast<std::int32_t>(r.held));
        if (std::string(r.key) != "_Amount") {
            EXPECT_EQ(ET::HeldLoopCount(r.key, style.get(), r.given), r.held);
        }
    }
    // A Double _Amount is a strength, not a count.
    const auto slider = ETEffect::CreateSliderStyle(0, 1);
    EXPECT_EQ(ET::HeldLoopCount("_Amount", slider.get(), 50.0), 50.0);
}

ET::ETEffectParamEntityPtr Param(const std::string& key, ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}

class ParamNumberRender : public ::testing::Test {
protected:
    ETEffectFactory::ScopedTestRegistration scale_{core_test::kScaleKey,
                                                   [] { return ETEffect::New<core_test::ETEffect_9_901_0_coreTestScale>(); }};
    ETEffectFactory::ScopedTestRegistration mix_{core_test::kMixKey,
                                                 [] { return ETEffect::New<core_test::ETEffect_9_900_0_coreTestMix>(); }};
    std::shared_ptr<ZRTempRenderTexture> output_ = ZRTempRenderTexture::ZRGetTemporary(4, 4, "param_number_output");
    std::shared_ptr<orvik::gpu::Texture2D> input_ = orvik::gpu::Texture2D::Create(4, 4);

    void TearDown() override { ZRTempRenderTexture::ZRReleaseTemporary(output_); }

    std::shared_ptr<ETEffect> Loaded() {
        auto e = ETEffectFactory::GetEffect(core_test::kMixKey);
        EXPECT_TRUE(e->LoadEffectAsync("").GetResult());
        e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(input_)));
        return e;
    }

    // "" when the render drew, else its message.
    std::string Render(ETEffect& e) {
        try {
            EXPECT_EQ(e.Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
        } catch (const std::exception& ex) {
            EXPECT_EQ(e.HeldTemporaryCount(), 0u);
            return ex.what();
        }
        return "";
    }
};

struct GivenRow {
    const char* param;
    ETParamType kind;
    ET::ETParamValue value;
    const char* held;     // the loaded parameter afterwards
    const char* refusal;  // the render's message, "" when it draws
};

TEST_F(ParamNumberRender, EachValueIsHeldOrRefusedAndAnAcceptedValueLiftsTheRefusal) {
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<GivenRow> rows = {
        {"_Amount", ETParamType::Double, 0.75, "0.75", ""},
        {"_Amount", ETParamType::Double, 1e30, "1000000", ""},
        {"_Steps", ETParamType::Int, kIntMin, "-1000000", ""},
        {"_Offset", ETParamType::Vector4, orvik::Vector4(0, 1e30f, 0, 0), "(0, 1000000, 0, 0)", ""},
        // refused: the parameter keeps the value it had
        {"_Amount", ETParamType::Double, kNaN, "0.25",
         "效果 key=9_900_0 paramKey=_Amount paramValue=NaN: the value is not a finite number"},
        {"_Amount", ETParamType::Double, -kInf, "0.25",
         "效果 key=9_900_0 paramKey=_Amount paramValue=-Infinity: the value is not a finite number"},
        {"_Tint", ETParamType::Color, orvik::Color(1, fNaN, 1, 1), "RGBA(1, 1, 1, 1)",
         "效果 key=9_900_0 paramKey=_Tint paramValue=RGBA(1, NaN, 1, 1): the value is not a finite number"},
        // a package's Int text that is no finite number arrives as a double
        {"_Steps", ETParamType::Int, kNaN, "1",
         "效果 key=9_900_0 paramKey=_Steps paramValue=NaN: the value is not a finite number"},
    };
    for (const GivenRow& r : rows) {
        SCOPED_TRACE(std::string(r.param) + " = " + ET::ParamValueToString(r.value));
        const auto e = Loaded();
        e->UpdateEffectParameterAsync(Param(r.param, r.kind, r.value));
        EXPECT_EQ(ET::ParamValueToString(e->LoadedParameter(r.param)->paramValue), r.held);
        EXPECT_EQ(Render(*e), r.refusal);
        // The refusal stays until a value is accepted; then the effect draws again.
        EXPECT_EQ(Render(*e), r.refusal);
        e->UpdateEffectParameterAsync(Param(r.param, r.kind, e->LoadedParameter(r.param)->paramValue));
        EXPECT_EQ(Render(*e), "");
    }
}

TEST_F(ParamNumberRender, AnImageParameterGivenANumberFailsNamingItAndAnImageDrawsAgain) {
    const auto e = Loaded();
    e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::Double, 3.0));
    EXPECT_EQ(Render(*e), "效果 key=9_900_0 paramKey=_InputTex: an image parameter was given paramType=Double paramValue=3");
    e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::Vector4, orvik::Vector4(1, 2, 3, 4)));
    EXPECT_EQ(Render(*e),
              "效果 key=9_900_0 paramKey=_InputTex: an image parameter was given paramType=Vector4 paramValue=(1, 2, 3, 4)");
    e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(input_)));
    EXPECT_EQ(Render(*e), "");
}

// The Gaussian blur draws from its _InputTex's size: given a number there it used to reach the
// draw with no texture at all.
TEST_F(ParamNumberRender, TheGaussianBlurGivenANumberForItsImageFails) {
    auto e = ETEffectFactory::GetEffect("4_0_4");
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::Double, 1.0));
    EXPECT_EQ(Render(*e), "效果 key=4_0_4 paramKey=_InputTex: an image parameter was given paramType=Double paramValue=1");
    e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(input_)));
    EXPECT_EQ(Render(*e), "");
}

}  // namespace
}  // namespace param_number_test
