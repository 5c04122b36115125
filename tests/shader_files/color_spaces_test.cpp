// The colour-space conversions of lib/color.glsl against hand-computed values, and their round
// trips. Each pixel of an 8x1 target converts one fixture colour; results are read back as 8-bit
// channels, so they are compared within one step of 1/255.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace color_spaces_test {
namespace {

using Rgb = std::array<double, 3>;

// The fixture colours, one per pixel (the same list is in the shader below).
const std::vector<Rgb> kColours = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0.5, 0.5, 0.5}, {0.2, 0.4, 0.6}, {1, 1, 1}, {0.6, 0.3, 0.15},
};

const char* kShader = R"(#property _Mode int 0
#pass 0 blend=off
#include "lib/color.glsl"
const vec3 kColours[8] = vec3[8](vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), vec3(1, 1, 0), vec3(0.5),
                                 vec3(0.2, 0.4, 0.6), vec3(1), vec3(0.6, 0.3, 0.15));
void main() {
    vec3 c = kColours[int(gl_FragCoord.x)];
    vec3 r;
    if (_Mode == 0) r = orvikRgbToHsv(c);
    else if (_Mode == 1) r = orvikRgbToHsl(c);
    else if (_Mode == 2) r = orvikRgbToYuv(c);
    else if (_Mode == 3) r = orvikHsvToRgb(orvikRgbToHsv(c));
    else if (_Mode == 4) r = orvikHslToRgb(orvikRgbToHsl(c));
    else r = orvikYuvToRgb(orvikRgbToYuv(c));
    fragColor = vec4(r, 1.0);
}
)";

std::vector<Rgb> Convert(int mode) {
    auto shader = orvik::gpu::Shader::FromSource(kShader, "Test/ColourSpaces");
    orvik::gpu::Material material(shader);
    material.SetInt("_Mode", mode);
    auto target = orvik::gpu::RenderTexture::Make(8, 1);
    target->Create();
    orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), target, material, 0);
    const auto px = orvik::gpu::ReadPixelsBlocking(*target);
    std::vector<Rgb> out;
    for (size_t i = 0; i < kColours.size(); ++i)
        out.push_back({px[i * 4] / 255.0, px[i * 4 + 1] / 255.0, px[i * 4 + 2] / 255.0});
    return out;
}

void ExpectNear(const std::vector<Rgb>& got, const std::vector<Rgb>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(got[i][ch], want[i][ch], 1.0 / 255.0 + 1e-9) << what << " colour " << i << " channel " << ch;
}

// Hue, saturation and value / lightness worked by hand: e.g. (0.2, 0.4, 0.6) has max 0.6, min 0.2,
// spread 0.4, blue largest: h = (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12; s_v = 0.4 / 0.6; l = 0.4,
// s_l = 0.4 / (1 - |0.8 - 1|) = 0.5. (0.6, 0.3, 0.15): red largest, h = (0.3 - 0.15) / 0.45 / 6 = 1/18.
TEST(ColourSpaces, RgbToHsvAndHsl) {
    ExpectNear(Convert(0),
               {{0, 1, 1}, {1.0 / 3, 1, 1}, {2.0 / 3, 1, 1}, {1.0 / 6, 1, 1}, {0, 0, 0.5}, {7.0 / 12, 2.0 / 3, 0.6},
                {0, 0, 1}, {1.0 / 18, 0.75, 0.6}},
               "hsv");
    ExpectNear(Convert(1),
               {{0, 1, 0.5}, {1.0 / 3, 1, 0.5}, {2.0 / 3, 1, 0.5}, {1.0 / 6, 1, 0.5}, {0, 0, 0.5}, {7.0 / 12, 0.5, 0.4},
                {0, 0, 1}, {1.0 / 18, 0.45 / 0.75, 0.375}},
               "hsl");
}

// Full-range Rec. 601: Y = 0.299 R + 0.587 G + 0.114 B, Cb = 0.5 + (B - Y) / 1.772,
// Cr = 0.5 + (R - Y) / 1.402.
TEST(ColourSpaces, RgbToYuv) {
    std::vector<Rgb> want;
    for (const Rgb& c : kColours) {
        const double y = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        want.push_back({y, std::clamp(0.5 + (c[2] - y) / 1.772, 0.0, 1.0), std::clamp(0.5 + (c[0] - y) / 1.402, 0.0, 1.0)});
    }
    ExpectNear(Convert(2), want, "yuv");
}

TEST(ColourSpaces, ConversionsRoundTrip) {
    ExpectNear(Convert(3), kColours, "hsv round trip");
    ExpectNear(Convert(4), kColours, "hsl round trip");
    ExpectNear(Convert(5), kColours, "yuv round trip");
}

}  // namespace
}  // namespace color_spaces_test
