// The gradient exposure 3_46_0: schema, the rotation its angle setter writes, the pass it draws
// whatever it is given, and the ramp against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_46_gradientExposure/ETEffect_3_46_0_gradientExposure.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace gradient_exposure_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

TEST(GradientExposure, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    using T = ETParamType;
    ExpectKeySpec({"3_46_0", &ET::ETEffect_3_46_0_gradientExposure::GetEffectDescription, "<3_46_0>[梯度曝光]", 20240621,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Strength", T::Double, "1", "强度", Style::Slider, 0, 5},
                    {"_Shadow", T::Int, "0", "阴影"},
                    {"_Opacity", T::Double, "1", "不透明度", Style::Slider, 0, 1},
                    {"_Angle", T::Double, "0", "角度", Style::Slider, -3600, 3600},
                    {"_Offset", T::Double, "0", "偏移", Style::Slider, 0, 1}}});
}

struct RotationCase {
    double angle;
    double r;  // the reduced angle in radians, by hand
};

// "_Rotation" = (cos r, sin(-r), -r, angle), r the angle's remainder by 360 (keeping its sign) in
// radians; "_Angle" itself is stored unreduced. Through the setter and as a host sets it.
TEST(GradientExposure, AngleWritesTheClockwiseRotation) {
    const RotationCase cases[] = {{450, kPi / 2},  {-370, -kPi / 18}, {0, 0},          {30, kPi / 6},
                                  {720, 0},        {-90, -kPi / 2},   {3600, 0},       {1000, 280 * kPi / 180}};
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.angle);
        auto direct = MakeLoaded("3_46_0");
        direct->SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
        auto hosted = MakeLoaded("3_46_0");
        SetDouble(*hosted, "_Angle", c.angle);
        RenderRoot(*hosted, GradientFixture());
        for (ET::ETEffect* e : {direct.get(), hosted.get()}) {
            const orvik::Vector4 v = e->GetMatVector(F::P_Rotation);
            EXPECT_NEAR(v.x, std::cos(c.r), 2e-6);
            EXPECT_NEAR(v.y, std::sin(-c.r), 2e-6);
            EXPECT_NEAR(v.z, -c.r, 2e-6);
            EXPECT_FLOAT_EQ(v.w, static_cast<float>(c.angle));
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), static_cast<float>(c.angle));
        }
    }
}

// A parent's DoBlit with any pass index draws pass 0.
TEST(GradientExposure, DrawsPassZeroWhateverPassItIsGiven) {
    for (int pass : {0, 1, 3}) {
        SCOPED_TRACE(pass);
        auto e = MakeLoaded("3_46_0");
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(GradientFixture()), "");
        e->SetupDoubleValue(F::S_Angle, F::P_Angle, 0);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, pass), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.id, out.get());
    }
}

struct RampCase {
    double angle, strength;
    int shadow;
    double opacity, offset;
};

// The documented ramp: t = (u - 0.5) cos r + (v - 0.5) sin(-r) + 0.5 at the pixel centre (u, v),
// w = clamp((t - offset) / (1 - offset), 0, 1), rgb' = mix(rgb, rgb 2^(±strength w), opacity).
TEST(GradientExposure, PixelsFollowTheAngledRamp) {
    const RampCase cases[] = {{0, 1, 0, 1, 0},     {90, 2, 0, 1, 0},    {450, 2, 0, 1, 0},  {-45, 1.5, 1, 1, 0.2},
                              {180, 5, 0, 0.5, 0}, {30, 0.7, 1, 0.8, 0.6}, {-370, 3, 0, 1, 0.95}, {0, 0, 0, 1, 0}};
    const Image in = GradientFixture();
    for (const RampCase& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " strength " + std::to_string(c.strength));
        auto e = MakeLoaded("3_46_0");
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Strength", c.strength);
        SetInt(*e, "_Shadow", c.shadow);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_Offset", c.offset);
        const double r = std::fmod(c.angle, 360.0) * kPi / 180;
        const double s = c.shadow != 0 ? -c.strength : c.strength;
        const Image want = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            const double t = (u - 0.5) * std::cos(r) + (v - 0.5) * std::sin(-r) + 0.5;
            const double w = std::clamp((t - c.offset) / (1 - c.offset), 0.0, 1.0);
            std::array<int, 4> px{};
            for (int k = 0; k < 3; ++k) {
                const double p = in.at(x, y, k) / 255.0;
                const double q = p + (p * std::exp2(s * w) - p) * c.opacity;
                px[static_cast<size_t>(k)] = static_cast<int>(std::lround(std::clamp(q, 0.0, 1.0) * 255));
            }
            px[3] = in.at(x, y, 3);
            return px;
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

// By hand at angle 0, strength 1: the left column gets 2^(1/32), the right one 2^(31/32); at 90
// the top row 2^(1/32) and the bottom row 2^(31/32) (t runs down the picture).
TEST(GradientExposure, RampRunsLeftToRightAndTurnsClockwise) {
    const Image grey = Flat(16, 16, {100, 100, 100, 255});
    const int dim = static_cast<int>(std::lround(100 * std::exp2(1.0 / 32))), bright = static_cast<int>(std::lround(100 * std::exp2(31.0 / 32)));
    auto e = MakeLoaded("3_46_0");
    SetDouble(*e, "_Angle", 0);
    Image got = RenderRoot(*e, grey);
    EXPECT_NEAR(got.at(0, 8, 0), dim, 1);
    EXPECT_NEAR(got.at(15, 8, 0), bright, 1);
    SetDouble(*e, "_Angle", 90);
    got = RenderRoot(*e, grey);  // rows bottom-up: row 15 is the top
    EXPECT_NEAR(got.at(8, 15, 0), dim, 1);
    EXPECT_NEAR(got.at(8, 0, 0), bright, 1);
}

}  // namespace
}  // namespace gradient_exposure_test
