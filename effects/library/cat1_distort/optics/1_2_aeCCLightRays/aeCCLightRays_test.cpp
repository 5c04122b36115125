// The light-rays family 1_2_0 and 1_2_1: schemas, the exact copy at intensity 0, the centre that
// 1_2_1 assembles from its two sliders for its 1_2_0 child, and the pixels of both keys on two
// fixtures against a CPU reference of the rays as the shader documents them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "effects/library/cat1_distort/optics/1_2_aeCCLightRays/ETEffect_1_2_0_aeCCLightRays.h"
#include "effects/library/cat1_distort/optics/1_2_aeCCLightRays/ETEffect_1_2_1_aeCCLightRays.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace ae_cc_light_rays_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// The split test expects this name for a 1_2_1 draw as well, which shows that the child's shader
// did the work.
const char* const kRaysShader = "ETEffect_1_2_0_aeCCLightRays";

// ---- fixtures -----------------------------------------------------------------------------------

// 24 x 16 dark blue, opaque, with a bright yellow 4 x 4 square at [13, 17) x [8, 12), just up and
// right of the centre pixel (12, 8).
Image Spotlight() {
    return MakeImage(24, 16, [](int x, int y) -> std::array<int, 4> {
        if (x >= 13 && x < 17 && y >= 8 && y < 12) return {250, 230, 40, 255};
        return {20, 20, 60, 255};
    });
}

// ---- CPU reference ------------------------------------------------------------------------------

using Rgba = std::array<double, 4>;

// Channels are used as fractions from 0 to 1; ReferenceRays multiplies by 255 when it writes a
// pixel.
Rgba Sample(const Image& img, double u, double v) { return SampleBilinearClamped(img, u, v); }

// The defaults match the schema defaults, so {} means an untouched effect. The test cases fill
// this struct by position, so reordering the fields would silently change them: {0.3, 0.6, 2.0, 0,
// 0.25, 0.5} is centre (0.3, 0.6), intensity 2, softness 0, radius 0.25, scale 0.5.
struct Rays {
    double cx = 0.5, cy = 0.5, intensity = 0.5, softness = 40, radius = 0.5, scale = 1;
};

// Weight of a source point at distance d: 1 inside the soft rim, 0 from the radius outwards, and a
// smooth step between. With radius 0.5 and soft 0.4 the rim starts at 0.3, so d = 0.4 gives t =
// 0.5 and weight 0.5. With soft 0 the rim has no width and one of the two early returns is taken,
// so the division by zero is not reached.
double SourceWeight(double d, double radius, double soft) {
    const double inner = radius * (1 - soft);
    if (d <= inner) return 1;
    if (d >= radius) return 0;
    const double t = (d - inner) / (radius - inner);
    return 1 - t * t * (3 - 2 * t);
}

// The rays: source within the radius (soft rim), gathered along the segment from the centre to
// the pixel at 32 points, faded beyond the radius by exp(-excess / (0.5 scale)), added premultiplied.
Image ReferenceRays(const Image& in, const Rays& r, int w, int h) {
    // Scaling the horizontal offset by the ratio measures distances in image heights, which keeps
    // the radius circular. On 24 x 16, 4 pixels across are 4 / 24 * 1.5 = 0.25, the same as 4
    // pixels down.
    const double ratio = static_cast<double>(w) / h;
    // Softness is a percentage: 40 becomes 0.4, and values outside 0 to 100 are clamped.
    const double soft = std::clamp(r.softness / 100, 0.0, 1.0);
    auto dist = [&](double u, double v) { return std::hypot((u - r.cx) * ratio, v - r.cy); };
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        Rgba rays{};
        // Starting at 1 leaves out the centre itself, and k = 32 lands on the pixel being
        // computed. Dividing by 32 makes the sum an average.
        for (int k = 1; k <= 32; ++k) {
            const double qu = r.cx + (u - r.cx) * k / 32, qv = r.cy + (v - r.cy) * k / 32;
            const double m = SourceWeight(dist(qu, qv), r.radius, soft);
            const Rgba s = Sample(in, qu, qv);
            // Colour is weighted by alpha here, so transparent source pixels add no light; the
            // division by a further down undoes it.
            for (int c = 0; c < 3; ++c) rays[c] += m * s[c] * s[3] / 32;
            rays[3] += m * s[3] / 32;
        }
        const double d = dist(u, v), len = 0.5 * r.scale;
        // Within the radius the excess is 0 and the fade is 1. With radius 0.5 and scale 1, d =
        // 0.7 gives exp(-0.2 / 0.5), about 0.67. Scale 0 would divide by zero, so it becomes a
        // hard cut at the radius instead.
        const double fade = len > 0 ? std::exp(-std::max(d - r.radius, 0.0) / len) : (d <= r.radius ? 1 : 0);
        const Rgba src = Sample(in, u, v);
        const double a = std::clamp(src[3] + r.intensity * fade * rays[3], 0.0, 1.0);
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) {
            // A pixel with no alpha gets black rather than a division by zero. On an opaque input
            // a stays 1, so the rays simply add to the colour until it clamps.
            const double rgb = a > 0 ? std::clamp((src[c] * src[3] + r.intensity * fade * rays[c]) / a, 0.0, 1.0) : 0;
            out[c] = static_cast<int>(std::lround(rgb * 255));
        }
        out[3] = static_cast<int>(std::lround(a * 255));
        return out;
    });
}

// Gives both keys the same picture settings. Just the centre differs: one vector for 1_2_0, two
// sliders for any other key.
void SetRays(ET::ETEffect& e, const std::string& key, const Rays& r) {
    if (key == "1_2_0") {
        e.UpdateEffectParameterAsync(
            Param("_Center", ETParamType::Vector4, orvik::Vector4(float(r.cx), float(r.cy), 0.0f, 0.0f)));
    } else {
        SetDouble(e, "_PositionX", r.cx);
        SetDouble(e, "_PositionY", r.cy);
    }
    SetDouble(e, "_Intensity", r.intensity);
    SetDouble(e, "_WarpSoftness", r.softness);
    SetDouble(e, "_Radius", r.radius);
    SetDouble(e, "_Scale", r.scale);
}

// ---- schemas ------------------------------------------------------------------------------------

class LightRaysSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LightRaysSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

// These five entries are shared because both keys declare them alike; the centre parameters are
// written out per key below.
const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"};
const ParamSpec kIntensity{"_Intensity", ETParamType::Double, "0.5", "强度", Style::Slider, 0, 10};
const ParamSpec kSoftness{"_WarpSoftness", ETParamType::Double, "40", "经纱柔软度"};
const ParamSpec kRadius{"_Radius", ETParamType::Double, "0.5", "半径", Style::Slider, 0, 2};
const ParamSpec kScale{"_Scale", ETParamType::Double, "1", "缩放"};

INSTANTIATE_TEST_SUITE_P(
    LightRays, LightRaysSchema,
    ::testing::Values(
        KeySpec{"1_2_0", &ET::ETEffect_1_2_0_aeCCLightRays::GetEffectDescription, "<1_2_0>[AE][CC Light Rays]",
                20211021,
                {kInput,
                 {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点", Style::Position},
                 kIntensity, kSoftness, kRadius, kScale}},
        KeySpec{"1_2_1", &ET::ETEffect_1_2_1_aeCCLightRays::GetEffectDescription, "<1_2_1>[AE][CC Light Rays拆XY]",
                20220105,
                {kInput,
                 {"_PositionX", ETParamType::Double, "0.5", "锚点-X", Style::Slider, 0, 1},
                 {"_PositionY", ETParamType::Double, "0.5", "锚点-Y", Style::Slider, 0, 1},
                 kIntensity, kSoftness, kRadius, kScale}}),
    KeySpecName);

TEST(LightRaysSchema, CentreHandleUsesParametersZeroAndOne) {
    auto e = MakeLoaded("1_2_0");
    // Index 1 is "_Center", declared straight after "_InputTex", so this test depends on the order
    // in GetParameters.
    const auto& style = e->OrgParameters()[1]->paramStyle;
    ASSERT_TRUE(style);
    EXPECT_EQ(style->position_X_index, 0);
    EXPECT_EQ(style->position_Y_index, 1);
}

// ---- intensity 0 ----------------------------------------------------------------------------------

TEST(LightRaysCopy, IntensityZeroCopiesTheInputExactlyWithoutAPass) {
    for (const char* key : {"1_2_0", "1_2_1"}) {
        for (const Image& in : {Spotlight(), GradientFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w));
            auto e = MakeLoaded(key);
            Rays r;
            r.intensity = 0;
            SetRays(*e, key, r);
            DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            EXPECT_EQ(got, in);
            // One draw that is a copy rules out a shader pass. For 1_2_1 it also shows that the
            // zero intensity reached the child, since the child makes that choice.
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

struct RaysCase {
    const char* name;
    const char* key;
    Rays rays;
};
// GoogleTest finds this by name and prints the case name in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const RaysCase& c, std::ostream* os) { *os << c.name; }

class LightRaysPixels : public ::testing::TestWithParam<RaysCase> {};

TEST_P(LightRaysPixels, MatchTheCpuRaysOnBothFixtures) {
    const RaysCase& c = GetParam();
    for (const Image& in : {Spotlight(), GradientFixture()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded(c.key);
        SetRays(*e, c.key, c.rays);
        const Image got = RenderRoot(*e, in);  // also: no temporary left
        // Up to 3 of 255 levels are allowed for differences between GPU and CPU arithmetic.
        EXPECT_LE(MaxDifference(got, ReferenceRays(in, c.rays, in.w, in.h)), 3);
        // Guards against an effect that just copies, which could pass the tolerance above if the
        // rays were faint.
        EXPECT_NE(got, in);
    }
}

// Beyond the defaults, the cases reach the edges of the formula: softness 0 for the hard rim,
// softness 100 for a rim that starts at the centre, and scale 0 for rays that stop at the radius.
INSTANTIATE_TEST_SUITE_P(
    LightRays, LightRaysPixels,
    ::testing::Values(RaysCase{"k0Defaults", "1_2_0", {}},
                      RaysCase{"k0OffCentreHard", "1_2_0", {0.3, 0.6, 2.0, 0, 0.25, 0.5}},
                      RaysCase{"k0NoFade", "1_2_0", {0.5, 0.5, 1.0, 100, 0.2, 0}},
                      RaysCase{"k1Defaults", "1_2_1", {}},
                      RaysCase{"k1SlidersAsCentre", "1_2_1", {0.2, 0.7, 1.5, 20, 0.4, 2}}),
    [](const ::testing::TestParamInfo<RaysCase>& info) { return std::string(info.param.name); });

TEST(LightRaysPixels, TheBrightSquareStreamsOutwardsAwayFromTheCentre) {
    // Centre (0.5, 0.5) is the pixel corner (12, 8); the square sits up and right of it inside the
    // radius 0.3 (4.8 pixels). Pixel (21, 14) lies beyond the square on a line from the centre and
    // gathers yellow; pixel (3, 2), opposite, gathers only the blue background.
    const Image in = Spotlight();
    auto e = MakeLoaded("1_2_0");
    SetRays(*e, "1_2_0", {0.5, 0.5, 3.0, 0, 0.3, 1});
    const Image got = RenderRoot(*e, in);
    EXPECT_GT(got.at(21, 14, 0), in.at(21, 14, 0) + 60);  // red rises towards the yellow
    // By the reference formula, pixel (3, 2) is about 0.63 from the centre, 15 of its 32 samples
    // lie within the radius and the fade is about 0.51. Background red 20 then gains 3 * 0.51 * 20
    // * 15 / 32, about 14, which fits under the 25 allowed.
    EXPECT_LE(got.at(3, 2, 0), in.at(3, 2, 0) + 25);      // only a blue glow
}

// ---- 1_2_1 hands its child the centre ----------------------------------------------------------------

TEST(LightRaysSplit, ChildReceivesTheCentreOfTheTwoSlidersAndTheOutputRatio) {
    auto e = MakeLoadedAs<ET::ETEffect_1_2_1_aeCCLightRays>("1_2_1");
    SetRays(*e, "1_2_1", {0.2, 0.7, 1.0, 40, 0.5, 1});
    SetTexture(*e, "_InputTex", MakeTexture(Spotlight()));
    auto out = MakeTarget(24, 16);
    DrawRecorder rec;
    RenderInto(*e, out);
    // A single draw means that the parent adds none of its own around the child's.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, kRaysShader);
    EXPECT_EQ(rec[0].pass, 0);
    const orvik::Vector4 c = rec[0].Vector("_Center");
    EXPECT_FLOAT_EQ(c.x, 0.2f);
    EXPECT_FLOAT_EQ(c.y, 0.7f);
    EXPECT_EQ(c.z, 0.0f);
    EXPECT_EQ(c.w, 0.0f);
    // 24 / 16, set by the child from the target it was handed.
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 1.0f);
    // The sliders stay in the parent; the child is the cached 1_2_0.
    EXPECT_EQ(e->OwnEffect().get(), e->OwnEffect().get());
    // Answered by the child, as the parent forwards the question.
    EXPECT_FALSE(e->NeedRetain());
}

}  // namespace
}  // namespace ae_cc_light_rays_test
