// Film burn 5_52_0: schema (the noise input takes no value from its text), the one pass and the
// values it takes, the noise picture reaching the pass as a texture input, and the picture against
// a CPU reference of the burn on flat noise pictures (where the burn depends on the distance to the
// anchor and the noise value alone), with the ends of the degree and the transparent type.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_52_burnFilm/ETEffect_5_52_0_burnFilm.h"
#include "effects/library/cat5_key/testing/BurnFadeTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/Shader.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace burn_film_test {
namespace {

using namespace efftest;
using burnfadetest::NoisePicture;
using burnfadetest::SetNoise;
using cat5test::SetColor;
using cat5test::SetVector;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

TEST(BurnFilm, KeyHasItsSchemaDescriptionAndDate) {
    ExpectKeySpec(KeySpec{"5_52_0", &ET::ETEffect_5_52_0_burnFilm::GetEffectDescription, "<5_52_0>[胶片灼烧]", 20231106,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},  // no value from the text
                           {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色"},
                           DoubleSlider("_Intensity", "0", "程度", 0, 1),
                           {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "位置"},
                           {"_Seed", ETParamType::Int, "17", "种子", Style::Slider, 0, 100},
                           {"_Type", ETParamType::Int, "0", "透明", Style::Slider, 0, 1},
                           DoubleSlider("_Scale", "1.32", "缩放", 0.01, 10),
                           DoubleSlider("_Smooth", "0.3", "过渡", 0.01, 1)}});
}

TEST(BurnFilm, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    // Degree 0 by default: nothing burns.
    burnfadetest::ExpectEveryKeyRendersBothFixtures({{"5_52_0", true, false}});
}

struct Look {
    double intensity = 0, scale = 1.32, smooth = 0.3;
    int seed = 17, type = 0;
    orvik::Vector4 anchor{0.5f, 0.5f, 0, 0};
    orvik::Color color{0, 0, 0, 1};
};

std::shared_ptr<ET::ETEffect> Loaded(const Look& l, const std::shared_ptr<orvik::gpu::Texture>& noise) {
    auto e = MakeLoaded("5_52_0");
    SetDouble(*e, "_Intensity", l.intensity);
    SetDouble(*e, "_Scale", l.scale);
    SetDouble(*e, "_Smooth", l.smooth);
    SetInt(*e, "_Seed", l.seed);
    SetInt(*e, "_Type", l.type);
    SetVector(*e, "_Anchor", l.anchor);
    SetColor(*e, "_Color", l.color);
    if (noise) SetNoise(*e, noise);
    return e;
}

Image Picture(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {20 + x * 4, 240 - y * 5, 90 + x * 2, 230 - x}; });
}

Image FlatNoise(int v) { return Flat(16, 16, {v, v, v, 255}); }

TEST(BurnFilm, OnAFlatNoisePictureTheBurnFollowsTheDistanceFromTheAnchor) {
    // d = distance to the anchor / distance of the farthest corner (aspect w / h), g = 0.65 d + 0.35 n,
    // s = clamp((degree (1 + w) - g) / w, 0, 1) with w = max(smooth, 0.01); rgb = mix(input, colour, s)
    // + (1, 0.55, 0.15) 4 s (1 - s), limited to 0..1; alpha mix(input, colour, s), or for the
    // transparent type input alpha (1 - s). Seed and scale only move the noise, so they change
    // nothing on a flat noise picture.
    struct Case {
        Look look;
        int noise, w, h;
    };
    auto look = [](double intensity, int type, double smooth, orvik::Vector4 anchor, orvik::Color color) {
        Look l;
        l.intensity = intensity;
        l.type = type;
        l.smooth = smooth;
        l.anchor = anchor;
        l.color = color;
        return l;
    };
    const orvik::Color black{0, 0, 0, 1}, red{1, 0, 0, 1}, clear{0.2f, 0.3f, 0.9f, 0.4f};
    std::vector<Case> cases = {
        {look(0, 0, 0.3, {0.5f, 0.5f, 0, 0}, black), 128, 32, 32},
        {look(1, 0, 0.3, {0.5f, 0.5f, 0, 0}, red), 128, 32, 32},
        {look(1, 1, 0.3, {0.5f, 0.5f, 0, 0}, red), 255, 32, 32},
        {look(0.5, 0, 0.3, {0.5f, 0.5f, 0, 0}, black), 128, 32, 32},
        {look(0.4, 0, 0.2, {0.3f, 0.6f, 0, 0}, red), 0, 48, 24},
        {look(0.6, 1, 0.1, {0.8f, 0.2f, 0, 0}, black), 255, 24, 40},
        {look(0.35, 0, 0.005, {0.5f, 0.5f, 0, 0}, clear), 64, 32, 32},  // the width's floor 0.01
        {look(0.5, 1, 1.0, {0.0f, 1.0f, 0, 0}, clear), 200, 32, 32},
    };
    Look moved = look(0.5, 0, 0.3, {0.4f, 0.4f, 0, 0}, red);
    moved.seed = 93;
    moved.scale = 0.05;
    cases.push_back({moved, 100, 32, 32});
    for (const Case& c : cases) {
        const Look& l = c.look;
        SCOPED_TRACE("degree " + std::to_string(l.intensity) + " type " + std::to_string(l.type) + " noise " +
                     std::to_string(c.noise) + " size " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const Image in = Picture(c.w, c.h);
        auto e = Loaded(l, MakeTexture(FlatNoise(c.noise)));
        const Image out = RenderRoot(*e, in);
        const double aspect = double(c.w) / c.h, n = c.noise / 255.0, w = std::max(l.smooth, 0.01);
        const double ax = l.anchor.x, ay = l.anchor.y;
        const double farX = std::max(ax, 1 - ax) * aspect, farY = std::max(ay, 1 - ay);
        const double far = std::sqrt(farX * farX + farY * farY);
        const std::array<double, 4> col{l.color.r, l.color.g, l.color.b, l.color.a};
        const std::array<double, 3> glow{1.0, 0.55, 0.15};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double dx = ((x + 0.5) / c.w - ax) * aspect, dy = (y + 0.5) / c.h - ay;
                const double d = std::sqrt(dx * dx + dy * dy) / far;
                const double g = 0.65 * d + 0.35 * n;
                const double s = std::clamp((l.intensity * (1 + w) - g) / w, 0.0, 1.0);
                for (int ch = 0; ch < 4; ++ch) {
                    const double src = in.at(x, y, ch) / 255.0;
                    double want = src + (col[ch] - src) * s;
                    if (ch < 3) want = std::clamp(want + glow[ch] * 4 * s * (1 - s), 0.0, 1.0);
                    if (ch == 3 && l.type != 0) want = src * (1 - s);
                    ASSERT_NEAR(out.at(x, y, ch), want * 255.0, 1.5) << "pixel " << x << "," << y << " channel " << ch;
                }
            }
    }
}

TEST(BurnFilm, TheNoisePictureReachesThePassAsATextureInputAndShapesTheBurn) {
    auto noise = MakeTexture(NoisePicture());
    Look l;
    l.intensity = 0.5;
    {
        auto e = Loaded(l, noise);
        DrawRecorder rec;
        RenderRoot(*e, Picture(32, 32));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_52_0_burnFilm");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Texture("_InputTexNoise").id, noise.get());
        EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 0.5f);
        EXPECT_FLOAT_EQ(rec[0].Float("_Scale"), 1.32f);
        EXPECT_FLOAT_EQ(rec[0].Float("_Smooth"), 0.3f);
        EXPECT_EQ(rec[0].Int("_Seed"), 17);
        EXPECT_EQ(rec[0].Int("_Type"), 0);
        EXPECT_EQ(rec[0].Vector("_Anchor"), orvik::Vector4(0.5f, 0.5f, 0, 0));
    }
    // The text of the schema loads nothing: without a picture from the host the input is empty.
    {
        auto e = MakeLoaded("5_52_0");
        // Only the shader's own empty default: no 256 x 256 noise picture came from the text.
        const auto held = e->GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTexNoise"));
        if (held) {
            EXPECT_EQ(held->name().find("ET_Noise256"), std::string::npos);
            EXPECT_LT(held->width(), 256);
        }
    }
    // The noise picture shapes the burn: the real picture differs from a flat one, and the seed and
    // the scale move it.
    const Image in = Picture(32, 32);
    const Image withNoise = RenderRoot(*Loaded(l, noise), in);
    const Image flat = RenderRoot(*Loaded(l, MakeTexture(FlatNoise(128))), in);
    EXPECT_GT(MaxDifference(withNoise, flat), 40);
    Look seeded = l;
    seeded.seed = 60;
    EXPECT_GT(MaxDifference(RenderRoot(*Loaded(seeded, noise), in), withNoise), 40);
    Look scaled = l;
    scaled.scale = 0.2;
    EXPECT_GT(MaxDifference(RenderRoot(*Loaded(scaled, noise), in), withNoise), 40);
}

}  // namespace
}  // namespace burn_film_test
