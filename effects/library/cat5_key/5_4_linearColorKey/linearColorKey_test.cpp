// Linear colour key 5_4_0: schema and the key pass against a CPU reference of its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_4_linearColorKey/ETLinearColorKeyEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5LumaReference.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace linear_color_key_test {
namespace {

using namespace efftest;
using cat5test::Luma601;
using cat5test::SetColor;
using orvik::gpu::DrawRecorder;
using ET::ETParamType;

// Defaults are compared as the text of the parsed value, hence "RGBA(1, 0, 0, 1)" for the schema's
// "1, 0, 0, 1". List options are compared with their labels and numbers.
TEST(LinearKey, HasItsSchemaDescriptionAndDate) {
    ExpectKeySpec(KeySpec{"5_4_0", &ET::ETEffect_5_4_0_linearColorKey::GetEffectDescription, "<5_4_0>[线性颜色键]", 20221110,
         {{"_InputTex", ETParamType::RetainInput, "null", ""},
          {"_Color", ETParamType::Color, "RGBA(1, 0, 0, 1)", "主色"},
          {"_ColorTolerance", ETParamType::Double, "0.01", "颜色容差", Style::Slider, 0.01, 1},
          {"_Fade", ETParamType::Double, "0.001", "柔和度", Style::Slider, 0.001, 1},
          {"_Invert", ETParamType::Int, "0", "蒙版反相", Style::Slider, 0, 1},
          {"_Type", ETParamType::Int, "0", "匹配类型", Style::List, 0, 0,
           {{"RGB", "0"}, {"Luma", "1"}, {"AVG", "2"}, {"R", "3"}, {"G", "4"}, {"B", "5"}}},
          {"_Mode", ETParamType::Int, "0", "视图", Style::List, 0, 0, {{"输出", "0"}, {"仅遮罩", "1"}, {"源+遮罩", "2"}}},
          {"_ColorA", ETParamType::Color, "RGBA(1, 0, 0, 0.5)", "快速蒙版色"}}});
}

// ---- 5_4_0 -------------------------------------------------------------------------------------

// Red rises and green falls along x, blue steps with y; the top row is half transparent.
Image KeyRamp() {
    // The 64 columns step by 4, so red covers 0 .. 252 and green mirrors it; the four rows give
    // blue 40, 100, 160 and 220.
    return MakeImage(64, 4, [](int x, int y) -> std::array<int, 4> {
        return {4 * x, 252 - 4 * x, 40 + 60 * y, y == 3 ? 128 : 255};
    });
}

// The distance by match type, from the key rules: RGB distance / sqrt 3, luma, mean, one channel.
double KeyDistance(const double* c, const double* k, int type) {
    // Every measure is scaled to 0 .. 1, so one tolerance means a comparable distance for each
    // type. Inputs are colours in 0 .. 1, and alpha takes no part.
    switch (type) {
        case 1: return std::abs(Luma601(c) - Luma601(k));
        case 2: return std::abs((c[0] + c[1] + c[2]) - (k[0] + k[1] + k[2])) / 3.0;
        // Types 3, 4 and 5 map to the channel indices 0, 1 and 2.
        case 3: case 4: case 5: return std::abs(c[type - 3] - k[type - 3]);
        default:
            // Black against white has the distance sqrt 3, which the division brings to 1.
            return std::sqrt((c[0] - k[0]) * (c[0] - k[0]) + (c[1] - k[1]) * (c[1] - k[1]) + (c[2] - k[2]) * (c[2] - k[2])) /
                   std::sqrt(3.0);
    }
}

// The type and mode hold the numbers of the "_Type" and "_Mode" lists in the schema.
struct LinearKeyCase {
    int type;
    double tolerance, fade;
    int invert, mode;
};

TEST(LinearKey, EachMeasureToleranceSoftnessInvertAndViewMatchTheKeyRules) {
    // Close to a pixel of the ramp: x = 32, y = 1 holds (128, 124, 100), about (0.50, 0.49, 0.39),
    // so even the narrow tolerances find something to key out.
    const double key[3] = {0.5, 0.5, 0.4};
    const double quick[4] = {0.0, 0.0, 1.0, 0.5};  // a quick-mask colour other than the default
    const LinearKeyCase cases[] = {
        {0, 0.10, 0.10, 0, 0}, {1, 0.05, 0.10, 0, 0}, {2, 0.02, 0.05, 0, 0}, {3, 0.10, 0.20, 0, 0},
        {4, 0.10, 0.20, 0, 0}, {5, 0.05, 0.10, 0, 0}, {0, 0.10, 0.10, 1, 0}, {0, 0.20, 0.001, 0, 0},
        {0, 0.10, 0.10, 0, 1}, {3, 0.10, 0.20, 1, 1}, {0, 0.10, 0.10, 0, 2}, {4, 0.10, 0.20, 1, 2},
    };
    // The ramp reaches both sides of every case; the checkered gradient is a second picture.
    const Image fixtures[] = {KeyRamp(), GradientFixture()};
    for (const Image& ramp : fixtures)
    for (const auto& c : cases) {
        // The width tells the two fixtures apart; the coverage check at the end applies to the
        // ramp only.
        const bool isRamp = ramp.w == 64;
        SCOPED_TRACE(std::string(isRamp ? "ramp " : "gradient ") + "type " + std::to_string(c.type) + " tol " + std::to_string(c.tolerance) + " fade " +
                     std::to_string(c.fade) + " invert " + std::to_string(c.invert) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded("5_4_0");
        SetColor(*e, "_Color", orvik::Color(key[0], key[1], key[2], 1));
        SetColor(*e, "_ColorA", orvik::Color(quick[0], quick[1], quick[2], quick[3]));
        SetDouble(*e, "_ColorTolerance", c.tolerance);
        SetDouble(*e, "_Fade", c.fade);
        SetInt(*e, "_Invert", c.invert);
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Mode", c.mode);
        DrawRecorder rec;
        const Image out = RenderRoot(*e, ramp);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        int keyedOut = 0, kept = 0;
        for (int y = 0; y < ramp.h; ++y)
            for (int x = 0; x < ramp.w; ++x) {
                double px[4];
                for (int i = 0; i < 4; ++i) px[i] = ramp.at(x, y, i) / 255.0;
                const double d = KeyDistance(px, key, c.type);
                // With a softness of 0.001 the matte goes from 0 to 1 within a thousandth, so a
                // tiny rounding of the distance could flip the pixel.
                if (c.fade < 0.01 && std::abs(d - c.tolerance) < 0.005) continue;  // on the hard edge
                // Zero up to the tolerance, then a linear rise over the softness. With both at
                // 0.10, a distance of 0.15 gives 0.5 and anything from 0.20 on is fully kept.
                double keep = std::clamp((d - c.tolerance) / c.fade, 0.0, 1.0);
                if (c.invert) keep = 1.0 - keep;
                // Counted after the inversion, so the totals describe the final matte.
                keyedOut += keep < 0.01;
                kept += keep > 0.99;
                double want[4];
                if (c.mode == 1) {
                    // The mask view shows the matte as opaque grey, multiplied by the source
                    // alpha: a fully kept pixel of the half transparent row appears as 128, not
                    // white.
                    for (int i = 0; i < 3; ++i) want[i] = keep * px[3];
                    want[3] = 1.0;
                } else if (c.mode == 2) {
                    // The quick-mask colour covers what the key removes. With its alpha of 0.5, a
                    // fully keyed-out pixel lies halfway between source and blue, a fully kept one
                    // is unchanged, and the source alpha stays as it is.
                    for (int i = 0; i < 3; ++i) want[i] = px[i] + (quick[i] - px[i]) * quick[3] * (1.0 - keep);
                    want[3] = px[3];
                } else {
                    // The normal output scales alpha only; the colour is not multiplied by the
                    // matte, even where the pixel is keyed out.
                    for (int i = 0; i < 3; ++i) want[i] = px[i];
                    want[3] = px[3] * keep;
                }
                for (int i = 0; i < 4; ++i)
                    ASSERT_NEAR(out.at(x, y, i), want[i] * 255.0, 2.5) << "x " << x << " y " << y << " channel " << i;
            }
        // On the ramp every case keys some pixels out and keeps others: the comparison covers both sides.
        if (isRamp) {
            EXPECT_GT(keyedOut, 0);
            EXPECT_GT(kept, 0);
        }
    }
}

}  // namespace
}  // namespace linear_color_key_test
