// Mask to colour 5_44_0: schema and the mask pass against a CPU reference of its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_44_wb2alphaAddColor/ETMaskToColorEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5LumaReference.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace mask_to_color_test {
namespace {

using namespace efftest;
using cat5test::Luma601;
using cat5test::SetColor;
using ET::ETParamType;

TEST(MaskToColor, HasItsSchemaDescriptionAndDate) {
    // Defaults are compared in the form they take once parsed: the empty input default reads
    // "null" and "0,0,0,0" reads "RGBA(0, 0, 0, 0)".
    ExpectKeySpec(KeySpec{"5_44_0", &ET::ETEffect_5_44_0_wb2alphaAddColor::GetEffectDescription,
         "<5_44_0>[蒙版黑色变透明，白色使用Color颜色代替]", 20211021,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_InputTexMask", ETParamType::RetainInput, "null", "white back input Texture"},
          {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "替换的颜色"}}});
}

// ---- 5_44_0 ------------------------------------------------------------------------------------

TEST(MaskToColor, BlackIsTransparentAndWhiteShowsTheColourOverThePicture) {
    // Red rises and green falls across the width, so a shifted pixel shows. The second row has
    // alpha 160, which tests how the colour's alpha raises that of the picture.
    const Image pictures[] = {MakeImage(64, 2, [](int x, int y) -> std::array<int, 4> {
                                  return {3 * x, 200 - 2 * x, 90, y == 0 ? 255 : 160};
                              }),
                              GradientFixture()};
    struct Case {
        std::array<double, 4> color;
    };
    // Colour alpha 0, 1 and 0.5: picture untouched, picture fully replaced, and an even mix.
    const Case cases[] = {{{0, 0, 0, 0}}, {{0, 0, 1, 1}}, {{1, 0.5, 0, 0.5}}};
    for (const Image& picture : pictures)
    for (const auto& c : cases) {
        // Four bands across: black, white, mid grey, and white at half alpha.
        const Image mask = MakeImage(picture.w, picture.h, [&](int x, int) -> std::array<int, 4> {
            // Integer division gives four equal bands: at width 64, x 0 to 15 is band 0 and x 48
            // to 63 is band 3.
            const int band = x * 4 / picture.w;
            const int v = band == 0 ? 0 : band == 2 ? 128 : 255;
            return {v, v, v, band == 3 ? 128 : 255};
        });
        SCOPED_TRACE("colour alpha " + std::to_string(c.color[3]) + " blue " + std::to_string(c.color[2]));
        auto e = MakeLoaded("5_44_0");
        SetTexture(*e, "_InputTexMask", MakeTexture(mask));
        SetColor(*e, "_Color", orvik::Color(c.color[0], c.color[1], c.color[2], c.color[3]));
        const Image out = RenderRoot(*e, picture);
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x) {
                double m[4], p[4];
                for (int i = 0; i < 4; ++i) m[i] = mask.at(x, y, i) / 255.0, p[i] = picture.at(x, y, i) / 255.0;
                // Luma times the mask's own alpha. Opaque mid grey and white at alpha 128 both
                // come to 128 / 255, about 0.502.
                const double w = Luma601(m) * m[3];
                const double a = c.color[3];
                // The mask weight does not enter the colour channels, so the output is not
                // premultiplied.
                for (int i = 0; i < 3; ++i)
                    ASSERT_NEAR(out.at(x, y, i), (p[i] + (c.color[i] - p[i]) * a) * 255.0, 2.5) << "x " << x << " c " << i;
                // For picture alpha 160, colour alpha 0.5 and weight 0.502: 0.627 rises to 0.814,
                // and times 0.502 that gives about 104 of 255.
                ASSERT_NEAR(out.at(x, y, 3), (p[3] + (1.0 - p[3]) * a) * w * 255.0, 2.5) << "x " << x;
                // This condition is band 0, where alpha must be exactly 0 rather than merely
                // within the 2.5 tolerance.
                if (x * 4 < picture.w) { ASSERT_EQ(out.at(x, y, 3), 0) << "black must be transparent, x " << x; }
            }
    }
}

}  // namespace
}  // namespace mask_to_color_test
