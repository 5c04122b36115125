// The optical zoom 1_63_0: schema, pass 0 whatever the pass index with every parameter unchanged,
// and the pixels on two fixtures against a CPU reference of the lens as the shader documents it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_63_opticCompesation/ETEffect_1_63_0_opticCompesation.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace optic_compesation_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using F = ET::ETShaderFactory;

// 32 x 24 rings about the centre in three colours, opaque.
Image Rings() {
    // Distances run from the pixel centre to (16, 12), and each band is 3 pixels wide. At r = 7, 7
    // / 3 cuts to 2 and gives the blue band; at r = 10 it cuts to 3, which wraps to 0 and gives
    // red again.
    return MakeImage(32, 24, [](int x, int y) -> std::array<int, 4> {
        const double r = std::hypot(x + 0.5 - 16, y + 0.5 - 12);
        const int band = static_cast<int>(r / 3) % 3;
        return {band == 0 ? 240 : 30, band == 1 ? 220 : 40, band == 2 ? 230 : 50, 255};
    });
}

using Rgba = std::array<double, 4>;

Rgba Sample(const Image& img, double u, double v) { return SampleBilinearClamped(img, u, v); }

// The defaults equal the schema's. The tests fill this struct by position, so reordering the
// fields would silently give their values other meanings.
struct Zoom {
    double warp = 0, strength = 0.01, spread = 1;
    int iterations = 10;
    double size = 1, sx = 1, sy = 1, angle = 0, ox = 0, oy = 0;
};

// Plain rotation by an angle in degrees: (1, 0) turned by 90 becomes (0, 1). ReferenceZoom calls
// it with -angle and later with +angle, so the two turns cancel.
std::array<double, 2> Turn(double x, double y, double degrees) {
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    return {c * x - s * y, s * x + c * y};
}

Image ReferenceZoom(const Image& in, const Zoom& z) {
    // Multiplying x by the aspect ratio puts both axes in the same unit, without which the turn
    // would shear the picture. At 32 x 24 it is 1.3333.
    const double ratio = static_cast<double>(in.w) / in.h;
    // The floor of 0.01 keeps the divisions by size below from reaching zero.
    const double cx = 0.5 + z.ox, cy = 0.5 + z.oy, size = std::max(z.size, 0.01);
    const int n = std::clamp(z.iterations, 1, 15);
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
        // From here the position is in the lens's own axes: centred, turned back, then divided by
        // stretch and size. The loop below reverses these steps in the opposite order, so a factor
        // f of 1 reads the pixel's own place.
        auto t0 = Turn((u - cx) * ratio, v - cy, -z.angle);
        const double dx = t0[0] / z.sx / size, dy = t0[1] / z.sy / size;
        // The factor grows with the squared distance from the lens centre, where it is 1. With
        // warp 15 and a squared distance of 0.25 it is 1 + 0.15 x 0.25 = 1.0375.
        const double warp = 1 + 0.01 * z.warp * (dx * dx + dy * dy);
        Rgba sum{};
        for (int i = 0; i < n; ++i) {
            // The reads spread evenly from -0.5 to 0.5, so three reads give -0.5, 0 and 0.5. A
            // single read takes 0, which also avoids dividing by n - 1 = 0.
            const double t = n > 1 ? static_cast<double>(i) / (n - 1) - 0.5 : 0;
            // With strength 20 and three reads the zoom factors are 0.8, 1 and 1.2.
            const double blur = 1 + t * 0.02 * z.strength;
            for (int k = -1; k <= 1; ++k) {
                // k picks the channel as well as the shift: -1 is red, 0 green, 1 blue. Spread 40
                // gives the factors 0.92, 1 and 1.08.
                const double f = warp * blur * (1 + k * 0.002 * z.spread);
                const auto b = Turn(dx * f * z.sx * size, dy * f * z.sy * size, z.angle);
                const Rgba s = Sample(in, cx + b[0] / ratio, cy + b[1]);
                sum[k + 1] += s[k + 1];
                // Alpha comes from the unshifted green read, so it is added once per step and
                // divides by n like the colours.
                if (k == 0) sum[3] += s[3];
            }
        }
        return {static_cast<int>(std::lround(sum[0] / n * 255)), static_cast<int>(std::lround(sum[1] / n * 255)),
                static_cast<int>(std::lround(sum[2] / n * 255)), static_cast<int>(std::lround(sum[3] / n * 255))};
    });
}

void SetZoom(ET::ETEffect& e, const Zoom& z) {
    SetDouble(e, "_Warp", z.warp);
    SetDouble(e, "_Strength", z.strength);
    SetDouble(e, "_Spread", z.spread);
    SetInt(e, "_Iterations", z.iterations);
    SetDouble(e, "_Size", z.size);
    e.UpdateEffectParameterAsync(
        Param("_Scale", ETParamType::Vector4, orvik::Vector4(float(z.sx), float(z.sy), 0.0f, 0.0f)));
    SetDouble(e, "_Angle", z.angle);
    e.UpdateEffectParameterAsync(
        Param("_Offset", ETParamType::Vector4, orvik::Vector4(float(z.ox), float(z.oy), 0.0f, 0.0f)));
}

TEST(OpticalZoomSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_63_0", &ET::ETEffect_1_63_0_opticCompesation::GetEffectDescription, "<1_63_0>[光学变焦]",
                          20240817,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                           {"_Warp", ETParamType::Double, "0", "强度", Style::Slider, -10, 25},
                           {"_Strength", ETParamType::Double, "0.01", "模糊程度", Style::Slider, 0, 25},
                           {"_Spread", ETParamType::Double, "1", "RGB偏移", Style::Slider, 0.1, 50},
                           {"_Iterations", ETParamType::Int, "10", "迭代次数", Style::Slider, 1, 15},
                           {"_Size", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 10},
                           {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -3600, 3600},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"}}});
}

TEST(OpticalZoomDraw, PassZeroWhateverThePassIndexWithEveryValueUnchanged) {
    auto e = MakeLoaded("1_63_0");
    // Every value differs from its default, so a parameter that failed to arrive would show up as
    // its default below.
    const Zoom z{3, 2, 5, 7, 1.5, 1.2, 0.8, 30, 0.1, -0.05};
    SetZoom(*e, z);
    SetTexture(*e, "_InputTex", MakeTexture(Rings()));
    // The framework applies the values; the pass index given to DoBlit is not used.
    auto out = MakeTarget(32, 24);
    RenderInto(*e, out);
    // The recorder is created after the render, so it holds just the three direct calls that
    // follow.
    DrawRecorder rec;
    for (const int pass : {0, 2, -1}) e->DoBlit(0, 0, out, pass);
    ASSERT_EQ(rec.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rec[i].pass, 0);
        EXPECT_FLOAT_EQ(rec[i].Float("_Warp"), 3.0f);
        EXPECT_FLOAT_EQ(rec[i].Float("_Strength"), 2.0f);
        EXPECT_FLOAT_EQ(rec[i].Float("_Spread"), 5.0f);
        EXPECT_EQ(rec[i].Int("_Iterations"), 7);
        EXPECT_FLOAT_EQ(rec[i].Float("_Size"), 1.5f);
        EXPECT_FLOAT_EQ(rec[i].Vector("_Scale").x, 1.2f);
        EXPECT_FLOAT_EQ(rec[i].Vector("_Scale").y, 0.8f);
        EXPECT_FLOAT_EQ(rec[i].Float("_Angle"), 30.0f);
        EXPECT_FLOAT_EQ(rec[i].Vector("_Offset").x, 0.1f);
        EXPECT_FLOAT_EQ(rec[i].Vector("_Offset").y, -0.05f);
    }
}

struct ZoomCase {
    const char* name;
    Zoom zoom;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class OpticalZoomPixels : public ::testing::TestWithParam<ZoomCase> {};

// The tolerance of 3 levels absorbs the difference between GPU and CPU sampling. The second check
// keeps a shader that merely copies its input from passing when the expected change is small.
TEST_P(OpticalZoomPixels, MatchTheCpuLensOnBothFixtures) {
    for (const Image& in : {Rings(), GradientFixture()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded("1_63_0");
        SetZoom(*e, GetParam().zoom);
        const Image got = RenderRoot(*e, in);
        EXPECT_LE(MaxDifference(got, ReferenceZoom(in, GetParam().zoom)), 3);
        EXPECT_NE(got, in);
    }
}

// The lambda turns each case name into part of the test name, so names must be unique and hold
// only letters, digits or underscores. The "defaults" case still changes the picture, since its
// spread of 1 reads red and blue at the factors 0.998 and 1.002.
INSTANTIATE_TEST_SUITE_P(
    OpticalZoom, OpticalZoomPixels,
    ::testing::Values(ZoomCase{"defaults", {}}, ZoomCase{"warpedAndSpread", {15, 0.01, 40, 10, 1, 1, 1, 0, 0, 0}},
                      ZoomCase{"blurredFewReads", {-5, 20, 1, 3, 1, 1, 1, 0, 0, 0}},
                      ZoomCase{"stretchedTurnedMoved", {8, 5, 10, 6, 0.7, 1.5, 0.6, 35, 0.1, -0.1}}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

// Warp is 0 by default and the other two are set to 0, so every factor is 1 and the reads land on
// their own pixels. One level is left for rounding.
TEST(OpticalZoomPixels, NoWarpBlurOrSpreadLeavesThePicture) {
    for (const Image& in : {Rings(), GradientFixture()}) {
        auto e = MakeLoaded("1_63_0");
        Zoom z;
        z.strength = 0;
        z.spread = 0;
        z.angle = 90;  // a turn of the lens alone changes nothing either
        SetZoom(*e, z);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

}  // namespace
}  // namespace optic_compesation_test
