// Halo rays 10_2_0: the schema, the ray records (brightness and over-brightness, the colour's
// saturation, even spacing without randomness, the random shares with the seed's noise keys) and
// the on-black mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat10_light/10_2_haloRay/ETEffect_10_2_0_haloRay.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "effects/library/cat10_light/testing/LightStreaksTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace halo_ray_test {
namespace {

using namespace efftest;
using namespace lightstreaktest;
using cat10test::IntList;
using cat10test::IntSlider;
using cat10test::SecondBaseRows;
using ET::ETParamType;
using Halo = ET::ETEffect_10_2_0_haloRay;

std::vector<ParamSpec> HaloRows() {
    std::vector<ParamSpec> rows = SecondBaseRows();
    const std::vector<ParamSpec> rayRows = {
        IntList("_Style", "0", "类型", {{"放射状", "0"}, {"针状", "1"}}),
        IntSlider("_Amount", "10", "数量", 1, 100),
        DoubleSlider("_Width", "1", "长度", 0, 10),
        DoubleSlider("_Thickness", "1", "厚度", 0, 10),
        DoubleSlider("_Offset_A", "0", "扩散", 0, 1),
        DoubleSlider("_Space", "180", "空间", 0, 360),
        DoubleSlider("_OpacityS", "1", "不透明度", 0, 1),
        DoubleSlider("_Random", "0", "随机度", 0, 1),
        IntSlider("_Seed", "0", "随机种子", 0, 1000),
        DoubleSlider("_RandomBightness", "0", "亮度", 0, 1),
        DoubleSlider("_RandomLength", "0", "长度", 0, 1),
        DoubleSlider("_RandomThickness", "0", "厚度", 0, 1),
        DoubleSlider("_RandomOffset", "0", "扩散", 0, 1),
        DoubleSlider("_RandomSpace", "0", "空间", 0, 1),
        DoubleSlider("_RandomOpacity", "0", "不透明度", 0, 1),
        DoubleSlider("_Offset_R", "4", "起点偏移", 0, 10),
        IntSlider("_Fade", "10", "渐变梯度", 1, 20),
        DoubleSlider("_OpacityH", "1", "过度程度", 0, 10),
    };
    rows.insert(rows.end(), rayRows.begin(), rayRows.end());
    return rows;
}

TEST(HaloRay, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"10_2_0", &Halo::GetEffectDescription, "<10_2_0>[射线光Ray]", 20230817, HaloRows()});
}

std::shared_ptr<Halo> MakeHalo() { return MakeLoadedAs<Halo>("10_2_0"); }

std::vector<orvik::Matrix4x4> RenderedRecords(Halo& e) {
    AtFrame(e, 30, 0);
    RenderRoot(e, DarkGradient());
    return Records(e);
}

// val = _Brightness x 2 x (V x _Brightness0), V the value of _Color; B = min(1, val),
// over = max(0, val - 1), row 2 column 3 = 0.4 over + 0.4, saturation S x (1 - _Brightness).
TEST(HaloRay, BrightnessOverBrightnessAndSaturationOfTheRecords) {
    struct Case {
        double brightness, brightness0;
        orvik::Color color;
        float b, over, k, saturation;
    };
    const Case cases[] = {
        {1, 1, {1, 0.5f, 0.25f, 1}, 1, 1, 0.8f, 0},                 // val 2
        {0.5, 1, {1, 0.5f, 0.25f, 1}, 1, 0, 0.4f, 0.375f},          // val 1, S 0.75
        {0.5, 0.5, {0.5f, 0.5f, 0.5f, 1}, 0.25f, 0, 0.4f, 0},       // grey, val 0.25
        {1, 1, {0.2f, 0.4f, 0.8f, 1}, 1, 0.6f, 0.64f, 0},           // val 1.6
        {0.8, 1, {0.2f, 0.4f, 0.8f, 1}, 1, 0.28f, 0.512f, 0.15f},   // val 1.28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brightness) + " " + std::to_string(c.brightness0));
        auto e = MakeHalo();
        SetDouble(*e, "_Brightness", c.brightness);
        SetDouble(*e, "_Brightness0", c.brightness0);
        SetColor(*e, "_Color", c.color);
        SetInt(*e, "_Amount", 6);
        const auto records = RenderedRecords(*e);
        ASSERT_EQ(records.size(), 100u);
        for (int i = 0; i < 6; ++i) {
            const orvik::Matrix4x4& m = records[static_cast<size_t>(i)];
            EXPECT_NEAR(m(2, 2), c.b, 1e-6);
            EXPECT_NEAR(m(3, 1), c.over, 1e-6);
            EXPECT_NEAR(m(2, 3), c.k, 1e-6);
            EXPECT_NEAR(m(2, 1), c.saturation, 1e-6);
            EXPECT_EQ(m(3, 2), 0.0f);
            EXPECT_EQ(m(3, 3), 0.0f);
        }
        // The records past _Amount stay zero.
        for (size_t i = 6; i < records.size(); ++i)
            for (int k = 0; k < 16; ++k) EXPECT_EQ(records[i][k], 0.0f);
    }
}

// Without randomness every ray has the same rectangle and the rays are 360 / n degrees apart from
// -90 degrees, whatever the random shares and the seed say.
TEST(HaloRay, WithoutRandomnessTheRaysAreEvenlySpacedFromMinusNinety) {
    for (int n : {1, 4, 7, 12}) {
        SCOPED_TRACE(n);
        auto e = MakeHalo();
        SetInt(*e, "_Amount", n);
        SetDouble(*e, "_Random", 0);
        for (const char* k : {"_RandomBightness", "_RandomLength", "_RandomThickness", "_RandomOffset", "_RandomSpace",
                              "_RandomOpacity"})
            SetDouble(*e, k, 1);
        SetInt(*e, "_Seed", 9);
        SetDouble(*e, "_Length", 0);  // the light point on the centre (0.5, 0.5)
        SetDouble(*e, "_Offset_A", 0.2);
        SetDouble(*e, "_Width", 1.5);
        SetDouble(*e, "_Thickness", 2);
        SetDouble(*e, "_OpacityS", 0.8);
        // Brightness 0.5 x 2 x (0.7 x 0.5) = 0.35 with the default colour (value 0.70).
        // x0 = 0.5 + 0.2; x1 = x0 + 1.5 x 0.5 x 0.35; th = 0.35 x (1 / 12) x (2 x 0.5).
        const double th = 0.35 / 12.0;
        const auto records = RenderedRecords(*e);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const orvik::Matrix4x4& m = records[static_cast<size_t>(i)];
            EXPECT_NEAR(m(0, 0), 0.7, 1e-6);
            EXPECT_NEAR(m(0, 1), 0.5 - th / 2, 1e-6);
            EXPECT_NEAR(m(0, 2), 0.7 + 0.2625, 1e-6);
            EXPECT_NEAR(m(0, 3), 0.5 + th / 2, 1e-6);
            ExpectRotationRow(m, -(360.0 / n) * i);
            EXPECT_NEAR(m(2, 0), 0.8, 1e-6);
            EXPECT_NEAR(m(2, 2), 0.35, 1e-6);
            EXPECT_NEAR(m(3, 0), 0.2, 1e-6);
        }
    }
}

// With randomness ray i takes f = the noise at key i + 100 x seed.
TEST(HaloRay, RandomSharesFollowTheNoiseOfTheSeedKeys) {
    const double rand = 0.6, rSpace = 0.5, rLength = 0.3, rBright = 0.4, rThick = 0.2, rOpacity = 0.5, rOffset = 0.7;
    const double space = 90, width = 1.5, thickness = 2, offsetA = 0.1, opacityS = 0.9;
    for (int seed : {0, 3, 1000}) {
        SCOPED_TRACE(seed);
        auto e = MakeHalo();
        const int n = 5;
        SetInt(*e, "_Amount", n);
        SetInt(*e, "_Seed", seed);
        SetDouble(*e, "_Random", rand);
        SetDouble(*e, "_RandomSpace", rSpace);
        SetDouble(*e, "_RandomLength", rLength);
        SetDouble(*e, "_RandomBightness", rBright);
        SetDouble(*e, "_RandomThickness", rThick);
        SetDouble(*e, "_RandomOpacity", rOpacity);
        SetDouble(*e, "_RandomOffset", rOffset);
        SetDouble(*e, "_Space", space);
        SetDouble(*e, "_Width", width);
        SetDouble(*e, "_Thickness", thickness);
        SetDouble(*e, "_Offset_A", offsetA);
        SetDouble(*e, "_OpacityS", opacityS);
        SetDouble(*e, "_Length", 0);
        const auto records = RenderedRecords(*e);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const double f = ET::ETMath::readRandom11(i + 100 * seed);
            const double r2 = rand * f;
            const double b = 0.35 * (1 - rand * f * rBright);
            const double angle = rSpace * (rand * ((2 * f - 1) * space)) - (360.0 / n) * i;
            const double offset = offsetA * (1 - rOffset * r2);
            const double th = b * (1.0 / 12.0) * (thickness * 0.5) * (1 - r2 * rThick);
            const orvik::Matrix4x4& m = records[static_cast<size_t>(i)];
            EXPECT_NEAR(m(2, 2), b, 1e-6);
            ExpectRotationRow(m, angle, 3e-5);
            EXPECT_NEAR(m(3, 0), offset, 1e-6);
            EXPECT_NEAR(m(0, 0), 0.5 + offset, 1e-6);
            EXPECT_NEAR(m(0, 2) - m(0, 0), width * 0.5 * b * (1 - r2 * rLength), 1e-6);
            EXPECT_NEAR(m(0, 3) - m(0, 1), th, 1e-6);
            EXPECT_NEAR(m(2, 0), opacityS * (1 - rOpacity * r2), 1e-6);
            EXPECT_DOUBLE_EQ(e->rValues.at(i + 100 * seed), f);
        }
    }
}

// The on-black mode: pass 0 draws the layer premultiplied on opaque black, the rays go over it with
// the normal blend; a half-transparent layer comes out opaque and darkened away from the rays.
TEST(HaloRay, OnBlackModeLaysTheLayerOnBlackFirst) {
    const Image layer = MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> { return {200, 100 + y, 4 * x, 128}; });
    auto e = MakeHalo();
    SetInt(*e, "_Mode", 0);
    AtFrame(*e, 30, 0);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, layer);
    EXPECT_EQ(rec.DrawsOf("ETEffect_10_2_0_haloRay").size(), 2u);  // passes 1 and 0
    // Far from the light point (the default axis puts it near (0.15, 0.85)) the layer on black.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{60, 4}, {50, 10}, {62, 30}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(out.at(x, y, 0), 200 * 128 / 255.0, 2);
        EXPECT_NEAR(out.at(x, y, 1), (100 + y) * 128 / 255.0, 2);
        EXPECT_NEAR(out.at(x, y, 2), 4 * x * 128 / 255.0, 2);
        EXPECT_EQ(out.at(x, y, 3), 255);
    }
}

}  // namespace
}  // namespace halo_ray_test
