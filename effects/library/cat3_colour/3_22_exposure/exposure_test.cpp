// Exposure 3_22_0, gamma exposure 3_22_1 and its alpha version 3_22_2: schemas, and the pixels on two
// fixtures against the documented formulas computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_22_exposure/ETExposure.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace exposure_3_22_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const std::vector<ParamSpec> kGammaExposureSchema = {
    {"_InputTex", ETParamType::RetainInput, "null", "输入"},
    {"_Intensity", ETParamType::Double, "0", "程度", Style::Slider, -10, 10},
    {"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, -1, 1},
    {"_GammaCorrection", ETParamType::Double, "1", "伽马校正", Style::Slider, 0.1, 10}};

class ExposureSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ExposureSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Exposure, ExposureSchema,
    ::testing::Values(KeySpec{"3_22_0", &ET::ETEffect_3_22_0_exposure::GetEffectDescription, "<3_22_0>[曝光]", 20220128,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               // no default text: the schema's number is 0
                               {"_Intensity", ETParamType::Double, "0", "程度 -1 ~ 1 默认0"}}},
                      KeySpec{"3_22_1", &ET::ETEffect_3_22_1_exposure::GetEffectDescription, "<3_22_1>[Gamma曝光]",
                              20220128, kGammaExposureSchema},
                      KeySpec{"3_22_2", &ET::ETEffect_3_22_2_exposure::GetEffectDescription,
                              "<3_22_2>[Gamma曝光带Alpha]", 20220128, kGammaExposureSchema}),
    KeySpecName);

// An 8x8 fixture beside the 16x16 gradient: dark to bright ramps with half-transparent pixels.
Image RampFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 36, y * 36, 255 - x * 30, 40 + ((x + y) % 4) * 60};
    });
}
std::vector<Image> ExposureFixtures() { return {GradientFixture(), RampFixture()}; }

double GammaExposure(double x, double stops, double offset, double gamma) {
    return std::pow(std::max(x * std::exp2(stops) + offset, 0.0), 1.0 / gamma);
}

struct ExposureCase {
    const char* key;
    double intensity, offset, gamma;  // offset and gamma unused by 3_22_0
};

// The exposures as a host sets them; each against its formula, alpha treated by 3_22_2 only.
TEST(Exposure, PixelsFollowTheFormulas) {
    const ExposureCase cases[] = {
        {"3_22_0", 0, 0, 1},     {"3_22_0", 1, 0, 1},      {"3_22_0", -1, 0, 1},     {"3_22_0", 0.5, 0, 1},
        {"3_22_1", 0, 0, 1},     {"3_22_1", 1, 0, 1},      {"3_22_1", -1, 0.1, 2.2}, {"3_22_1", 0.5, -0.2, 0.5},
        {"3_22_1", 0, 0, 0.1},   {"3_22_1", -10, 0.3, 1},  {"3_22_2", 0, 0, 1},      {"3_22_2", 1, 0, 1},
        {"3_22_2", -1, 0.1, 2.2}, {"3_22_2", 0.5, -0.2, 0.5}};
    for (const ExposureCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.intensity) + " " + std::to_string(c.offset) + " " +
                     std::to_string(c.gamma));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Intensity", c.intensity);
        const bool gammaVersion = std::string(c.key) != "3_22_0";
        if (gammaVersion) {
            SetDouble(*e, "_Offset", c.offset);
            SetDouble(*e, "_GammaCorrection", c.gamma);
        }
        const bool withAlpha = std::string(c.key) == "3_22_2";
        const auto reference = [&](const Rgba& p) {
            Rgba r = p;
            for (size_t k = 0; k < 4; ++k) {
                if (k == 3 && !withAlpha) continue;
                r[k] = gammaVersion ? GammaExposure(p[k], c.intensity, c.offset, c.gamma) : p[k] * std::exp2(c.intensity);
            }
            return r;
        };
        for (const Image& in : ExposureFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, reference)), 1);
    }
}

// At (0, 0, 1) the gamma exposures leave the input as it is (within one step of 255).
TEST(Exposure, NeutralValuesLeaveTheInput) {
    for (const char* key : {"3_22_0", "3_22_1", "3_22_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        for (const Image& in : ExposureFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// A parent (the light glow, the composite looks) sets the input and the values through the typed
// setters and draws pass 0 itself.
TEST(Exposure, DrivenByAParentThroughTheSetters) {
    const Image in = RampFixture();
    for (const char* key : {"3_22_1", "3_22_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
        e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 2.0);
        e->SetupDoubleValue(F::S_Offset, F::P_Offset, -0.5);
        e->SetupDoubleValue(F::S_GammaCorrection, F::P_GammaCorrection, 1.5);
        auto out = MakeTarget(in.w, in.h);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        const bool withAlpha = std::string(key) == "3_22_2";
        const Image want = MapPixels(in, [&](const Rgba& p) {
            Rgba r = p;
            for (size_t k = 0; k < (withAlpha ? 4u : 3u); ++k) r[k] = GammaExposure(p[k], 2.0, -0.5, 1.5);
            return r;
        });
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
    }
}

}  // namespace
}  // namespace exposure_3_22_test
