// The advanced vignette 5_31_0: schema, the retained input it asks for, one draw of pass 0, and
// its pixels against a CPU model of the ellipse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_31_ellipse/ETEffect_5_31_0_ellipse.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"

namespace ellipse_test {
namespace {

using namespace efftest;
using ET::ETParamType;

TEST(EllipseVignette, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // Some expected defaults are spelt differently from the strings given in GetParameters: the
    // empty texture default is expected as "null" and the colour with an "RGBA" prefix.
    ExpectKeySpec(KeySpec{"5_31_0", &ET::ETEffect_5_31_0_ellipse::GetEffectDescription, "<5_31_0>[高级暗角]", 20220121,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                           {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心点"},
                           {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "暗角颜色"},
                           DoubleSlider("_MidPoint", "0", "中距半径", -100, 100),
                           DoubleSlider("_Roundness", "0", "圆度", 0, 100),
                           DoubleSlider("_Feather", "0.2", "羽化", 0, 100),
                           {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}}});
}

TEST(EllipseVignette, AsksForTheRetainedTextureBelow) {
    auto e = MakeLoaded("5_31_0");
    EXPECT_TRUE(e->NeedRetain());
}

TEST(EllipseVignette, RendersBothFixturesWithOnePassZeroDraw) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_31_0");
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_31_0_ellipse");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(out.w, fixture.w);
        EXPECT_EQ(out.h, fixture.h);
    }
}

// A light, half-transparent-in-places layer, so darkening and colouring both show.
Image LightLayer(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        // Colours stay between 180 and 249, so both a black and a coloured cover move them
        // clearly. Alpha cycles through 255, 215, 175 and 135, which would reveal a cover that
        // altered it.
        return {200 + (x * 7) % 50, 180 + (y * 11) % 70, 220 - (x + y) % 40, 255 - ((x + 3 * y) % 4) * 40};
    });
}

TEST(EllipseVignette, DefaultsBlackenTheCornersAndKeepTheCentre) {
    // Even sides put the centre between four pixels. Those lie about 0.04 from it in the model's
    // measure, well inside the radius 0.5, while the corner pixels lie at about 0.96, past the
    // rim's end at 0.502.
    const Image in = LightLayer(32, 20);
    auto e = MakeLoaded("5_31_0");
    const Image out = RenderRoot(*e, in);
    // The centre four pixels are the layer's; every corner pixel is black with the layer's alpha.
    for (int y : {9, 10})
        for (int x : {15, 16})
            for (int c = 0; c < 4; ++c) EXPECT_EQ(out.at(x, y, c), in.at(x, y, c)) << x << "," << y;
    for (int y : {0, in.h - 1})
        for (int x : {0, in.w - 1}) {
            for (int c = 0; c < 3; ++c) EXPECT_LE(out.at(x, y, c), 1) << x << "," << y;
            EXPECT_EQ(out.at(x, y, 3), in.at(x, y, 3));
        }
}

// Values are in the effect's slider units, and the defaults repeat the schema's, so a look states
// only what it changes.
struct Look {
    const char* name;
    std::array<double, 2> center = {0.5, 0.5};
    std::array<double, 4> color = {0, 0, 0, 1};
    double midPoint = 0, roundness = 0, feather = 0.2;
    int invert = 0;
};

// Takes a position within the rim; the clamp lets the caller pass distances on either side of it,
// giving 0 inside and 1 outside.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The model: the pixel centre's offset from the centre, x times 1 + (w / h - 1) k (k the roundness
// share); its length over sqrt(1/2) against the radius 0.5 + 0.5 midpoint / 100 and the rim
// feather / 100; the colour's share of the pixel is the smoothed position in the rim times its
// alpha (inverted: one minus the smoothed position).
std::array<double, 4> Expected(const Look& k, int w, int h, int x, int y, const Image& in) {
    const double kr = std::clamp(k.roundness / 100.0, 0.0, 1.0);
    // Roundness 0 measures x as a share of the width, so the shape follows the picture. At 100 on
    // 24 x 14 the factor is 24 / 14, about 1.714, which measures x in heights and makes a circle
    // in pixels; at 50 it is about 1.357.
    const double px = ((x + 0.5) / w - k.center[0]) * (1 + (static_cast<double>(w) / h - 1) * kr);
    const double py = (y + 0.5) / h - k.center[1];
    // Dividing by sqrt(1/2) makes the picture's corner exactly 1 for a centred, unrounded ellipse.
    const double d = std::hypot(px, py) / std::sqrt(0.5);
    // A midpoint of -60 gives radius 0.2, 40 gives 0.7 and 100 gives 1.
    const double r = std::clamp(0.5 + 0.5 * k.midPoint / 100.0, 0.0, 1.0);
    // The floor keeps the division below defined when the feather is 0.
    const double f = std::max(k.feather / 100.0, 1e-4);
    double t = Smooth((d - r) / f);
    // Inversion comes before the colour's alpha is applied, so a half-transparent cover still
    // hides at most half of a pixel when inverted.
    if (k.invert != 0) t = 1 - t;
    const double share = t * k.color[3];
    std::array<double, 4> out{};
    for (int c = 0; c < 3; ++c) {
        const double s = in.at(x, y, c) / 255.0;
        out[static_cast<size_t>(c)] = s + (k.color[static_cast<size_t>(c)] - s) * share;
    }
    // The cover never touches alpha, whatever its own alpha is.
    out[3] = in.at(x, y, 3) / 255.0;
    return out;
}

TEST(EllipseVignette, PixelsFollowTheEllipseModel) {
    std::vector<Look> looks(7);
    looks[0].name = "soft defaults";
    looks[0].feather = 40;
    looks[1].name = "red cover, wider, off centre";
    looks[1].color = {1, 0, 0, 1};
    looks[1].midPoint = 40;
    looks[1].feather = 30;
    looks[1].center = {0.35, 0.6};
    looks[2].name = "round in pixels";
    looks[2].roundness = 100;
    looks[2].feather = 25;
    looks[3].name = "half round, small radius";
    looks[3].roundness = 50;
    looks[3].midPoint = -60;
    looks[3].feather = 50;
    looks[4].name = "inverted";
    looks[4].invert = 1;
    looks[4].feather = 35;
    looks[5].name = "half-transparent blue cover";
    looks[5].color = {0, 0, 1, 0.5};
    looks[5].feather = 60;
    looks[6].name = "radius past the corners";
    // The radius becomes 1, while the corner pixels of 24 x 14 reach only about 0.94, so the layer
    // must come through unchanged.
    looks[6].midPoint = 100;
    looks[6].feather = 10;
    // The sides differ on purpose: on a square picture the roundness factor is 1 and the round
    // looks would prove nothing.
    const int w = 24, h = 14;
    const Image in = LightLayer(w, h);
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeLoaded("5_31_0");
        // Every parameter except the input is set for each look, so none of the compared values
        // comes from the schema defaults.
        cat5test::SetVector(*e, "_Center", orvik::Vector4(static_cast<float>(k.center[0]), static_cast<float>(k.center[1]), 0, 0));
        cat5test::SetColor(*e, "_Color", orvik::Color(static_cast<float>(k.color[0]), static_cast<float>(k.color[1]),
                                                      static_cast<float>(k.color[2]), static_cast<float>(k.color[3])));
        SetDouble(*e, "_MidPoint", k.midPoint);
        SetDouble(*e, "_Roundness", k.roundness);
        SetDouble(*e, "_Feather", k.feather);
        SetInt(*e, "_Invert", k.invert);
        const Image out = RenderRoot(*e, in);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto want = Expected(k, w, h, x, y, in);
                for (int c = 0; c < 4; ++c) {
                    const int diff = std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255)));
                    // The fatal assertion ends the test at the first wrong pixel instead of
                    // reporting hundreds; looks after it are then not checked.
                    ASSERT_LE(diff, 2) << x << "," << y << " channel " << c;
                }
            }
    }
}

}  // namespace
}  // namespace ellipse_test
