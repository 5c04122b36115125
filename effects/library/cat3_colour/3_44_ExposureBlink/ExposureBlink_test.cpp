// The exposure blink 3_44_0: schema, the values its setter converts, the swing "_Degree" from the
// frame context in both modes, and the pixels of the scaled gamma exposure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_44_ExposureBlink/ETEffect_3_44_0_ExposureBlink.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace exposure_blink_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

TEST(ExposureBlink, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    using T = ETParamType;
    ExpectKeySpec({"3_44_0", &ET::ETEffect_3_44_0_ExposureBlink::GetEffectDescription, "<3_44_0>[曝光闪烁]", 20240619,
                   {{"_InputTex", T::RetainInput, "null", ""},
                    {"_Type", T::Int, "0", "闪烁样式", Style::List, 0, 0, {{"模式1", "0"}, {"模式2", "1"}}},
                    {"_Frequency", T::Double, "6", "频率", Style::Slider, 0.1, 12},
                    {"_Exposure", T::Double, "0.5", "曝光", Style::Slider, -2, 2},
                    {"_GammaCorrection", T::Double, "1", "伽马", Style::Slider, 0.01, 9.99},
                    {"_Offset", T::Double, "0", "偏移", Style::Slider, -0.9, 0.9},
                    {"_Opacity", T::Double, "0.5", "不透明度", Style::Slider, 0, 1}}});
}

void SetFrame(ET::ETEffect& e, int fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}

struct StoredCase {
    const char* key;
    double value, stored;
};

// The gamma is stored inverted, the exposure as 2^value and the frequency doubled; the offset and
// the opacity as they are. Through the setter a parent calls, and as a host sets them.
TEST(ExposureBlink, SetterStoresConvertedValues) {
    const StoredCase cases[] = {{"_Exposure", 0, 1},        {"_Exposure", 1, 2},         {"_Exposure", -2, 0.25},
                                {"_Exposure", 0.5, 1.41421356}, {"_GammaCorrection", 2, 0.5}, {"_GammaCorrection", 0.25, 4},
                                {"_Frequency", 6, 12},      {"_Frequency", 0.1, 0.2},    {"_Offset", -0.3, -0.3},
                                {"_Opacity", 0.4, 0.4}};
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        const int id = orvik::gpu::Shader::PropertyToID(c.key);
        auto direct = MakeLoaded("3_44_0");
        direct->SetupDoubleValue(c.key, id, c.value);
        EXPECT_NEAR(direct->GetMatFloat(id), c.stored, 1e-6);

        auto hosted = MakeLoaded("3_44_0");
        SetDouble(*hosted, c.key, c.value);
        SetFrame(*hosted, 30, 3);
        RenderRoot(*hosted, GradientFixture());
        EXPECT_NEAR(hosted->GetMatFloat(id), c.stored, 1e-6);
    }
}

struct DegreeCase {
    int type;
    double frequency, opacity;
    int fps;
    std::int64_t frame;
};

// "_Degree" = b x "_Opacity": b = cos(n / fps x 2f x pi) in mode 0, |cos(n / fps x f x pi)| in
// mode 1 (f the slider frequency); at frame 0 it is the opacity in both modes.
TEST(ExposureBlink, DegreeSwingsWithTheFrameContext) {
    const DegreeCase cases[] = {{0, 6, 0.5, 30, 0},   {1, 6, 0.5, 30, 0},  {0, 3.7, 0.8, 25, 0}, {1, 3.7, 0.8, 25, 0},
                                {0, 1.3, 0.7, 30, 7}, {1, 1.3, 0.7, 30, 7}, {0, 6, 1, 24, 2},    {1, 6, 1, 24, 2},
                                {0, 0.5, 0.6, 29, 100}, {1, 0.5, 0.6, 29, 100}};
    for (const DegreeCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " f " + std::to_string(c.frequency) + " frame " +
                     std::to_string(c.frame));
        auto e = MakeLoaded("3_44_0");
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Frequency", c.frequency);
        SetDouble(*e, "_Opacity", c.opacity);
        SetFrame(*e, c.fps, c.frame);
        RenderRoot(*e, GradientFixture());
        // The stored values are floats: the doubled frequency and the opacity as the effect reads them.
        const double f = static_cast<float>(2 * c.frequency), o = static_cast<float>(c.opacity);
        const double phase = static_cast<double>(c.frame) / c.fps * f * kPi;
        const double b = c.type == 1 ? std::abs(std::cos(phase / 2)) : std::cos(phase);
        EXPECT_NEAR(e->GetMatFloat(F::P_Degree), b * o, 1e-6);
        if (c.frame == 0) {
            EXPECT_NEAR(e->GetMatFloat(F::P_Degree), o, 1e-7);
        }
    }
}

// A frame context without a frame rate has no clip time: the swing is the opacity, not NaN.
TEST(ExposureBlink, ContextWithoutFrameRateIsTakenAtTimeZero) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto e = MakeLoaded("3_44_0");
        SetInt(*e, "_Type", type);
        SetDouble(*e, "_Opacity", 0.3);
        SetFrame(*e, 0, 5);
        RenderRoot(*e, GradientFixture());
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Degree), 0.3f);
    }
}

// rgb' = pow(max(rgb x 2^(v d) + offset x d, 0), (1 / gamma)^d) for the swing d of the frame;
// alpha kept. Frame 0 is the full exposure; a frame a quarter period on in mode 0 (d = 0) leaves
// the input; half a period on (d = -opacity) the opposite exposure.
TEST(ExposureBlink, PixelsFollowTheScaledGammaExposure) {
    struct Case {
        int type;
        double exposure, gamma, offset, opacity;
        std::int64_t frame;  // at 30 fps, frequency 2.5: a period is 6 frames in mode 0
    };
    const Case cases[] = {{0, 1, 2, 0.1, 1, 0},      {0, 1, 2, 0.1, 1, 3},    {0, -0.7, 0.6, -0.2, 0.8, 0},
                          {0, 1.5, 1, 0, 0.9, 6},     {1, 1, 2, 0.1, 0.5, 2},  {1, -2, 3, 0.3, 1, 5},
                          {0, 2, 9.99, 0.9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " exposure " + std::to_string(c.exposure) + " frame " +
                     std::to_string(c.frame));
        auto e = MakeLoaded("3_44_0");
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Frequency", 2.5);
        SetDouble(*e, "_Exposure", c.exposure);
        SetDouble(*e, "_GammaCorrection", c.gamma);
        SetDouble(*e, "_Offset", c.offset);
        SetDouble(*e, "_Opacity", c.opacity);
        SetFrame(*e, 30, c.frame);
        const double phase = static_cast<double>(c.frame) / 30.0 * 5.0 * kPi;
        const double d = (c.type == 1 ? std::abs(std::cos(phase / 2)) : std::cos(phase)) * c.opacity;
        const auto reference = [&](const Rgba& p) {
            Rgba r = p;
            for (size_t k = 0; k < 3; ++k)
                r[k] = std::pow(std::max(p[k] * std::exp2(c.exposure * d) + c.offset * d, 0.0), std::pow(1.0 / c.gamma, d));
            return r;
        };
        for (const Image& in : ColourFixtures({180, 90, 30, 200})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, reference)), 1);
    }
}

// A quarter period on in mode 0 the swing is 0 and the picture is left as it is.
TEST(ExposureBlink, ZeroSwingLeavesTheInput) {
    auto e = MakeLoaded("3_44_0");
    SetDouble(*e, "_Frequency", 2.5);  // mode 0: cos(n / 30 x 5 pi) is 0 at n = 3
    SetDouble(*e, "_Exposure", 2);
    SetDouble(*e, "_GammaCorrection", 3);
    SetDouble(*e, "_Offset", 0.5);
    SetDouble(*e, "_Opacity", 1);
    SetFrame(*e, 30, 3);
    for (const Image& in : ColourFixtures({40, 200, 120, 255})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace exposure_blink_test
