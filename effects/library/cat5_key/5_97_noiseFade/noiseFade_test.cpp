// Noise fade 5_97_0: schema, the shader seed spread from the user's seed through the noise table
// (read once per seed for the effect's life), pass 0 whatever pass is asked, the noise picture
// reaching the pass as a texture input, and the picture against a CPU reference of the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/support/ETMath.h"
#include "effects/library/cat5_key/5_97_noiseFade/ETEffect_5_97_0_noiseFade.h"
#include "effects/library/cat5_key/testing/BurnFadeTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/Shader.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace noise_fade_test {
namespace {

using namespace efftest;
using burnfadetest::NoisePicture;
using burnfadetest::OpaqueishPicture;
using burnfadetest::SetNoise;
using cat5test::SetColor;
using cat5test::SetVector;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// The noise table's byte at `index` over 255, read straight from the table.
double TableValue(int index) { return ET::ETMath::ImageData256x256()[static_cast<size_t>(index % 65535)] / 255.0; }
// The seed the shader receives for the user's seed s: the table value at 100 s, times 1000, truncated.
int SpreadSeed(int s) { return static_cast<int>(TableValue(100 * s) * 1000); }

TEST(NoiseFade, KeyHasItsSchemaDescriptionAndDate) {
    ExpectKeySpec(KeySpec{"5_97_0", &ET::ETEffect_5_97_0_noiseFade::GetEffectDescription, "<5_97_0>[噪波过渡]", 20240919,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},  // no value from the text
                           {"_Color", ETParamType::Color, "RGBA(1, 0.6, 0, 1)", "颜色"},
                           DoubleSlider("_Strength", "0.5", "程度", 0, 1),
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
                           DoubleSlider("_Size", "1", "大小", 0.1, 10),
                           {"_Seed", ETParamType::Int, "1", "种子", Style::Slider, 0, 100},
                           DoubleSlider("_Opacity", "1", "透明", 0, 1),
                           {"_Intensity", ETParamType::Int, "500", "密度", Style::Slider, 1, 1000}}});
    auto e = MakeLoadedAs<ET::ETEffect_5_97_0_noiseFade>("5_97_0");
    EXPECT_TRUE(e->rValues.empty());
    // Only the shader's own empty default: no 256 x 256 noise picture came from the text.
    const auto held = e->GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTexNoise"));
    if (held) {
        EXPECT_EQ(held->name().find("ET_Noise256"), std::string::npos);
        EXPECT_LT(held->width(), 256);
    }
}

TEST(NoiseFade, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    burnfadetest::ExpectEveryKeyRendersBothFixtures({{"5_97_0", true, true}});
}

TEST(NoiseFade, TheShaderSeedIsSpreadFromTheNoiseTableOncePerSeed) {
    auto e = MakeLoadedAs<ET::ETEffect_5_97_0_noiseFade>("5_97_0");
    SetNoise(*e, MakeTexture(NoisePicture()));
    const Image in = GradientFixture();
    struct Step {
        int seed;
        std::vector<int> keys;  // the keys the cache holds afterwards
    };
    // Seeds 0 and 1 read the table at 0 and 100; a seed met again adds nothing.
    const Step steps[] = {{0, {0}}, {1, {0, 100}}, {1, {0, 100}}, {0, {0, 100}}, {7, {0, 100, 700}}, {42, {0, 100, 700, 4200}}};
    for (const Step& s : steps) {
        SCOPED_TRACE("seed " + std::to_string(s.seed));
        SetInt(*e, "_Seed", s.seed);
        DrawRecorder rec;
        RenderRoot(*e, in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Int("_Seed"), SpreadSeed(s.seed));
        EXPECT_GE(rec[0].Int("_Seed"), 0);
        EXPECT_LE(rec[0].Int("_Seed"), 1000);
        std::vector<int> keys;
        for (const auto& [k, v] : e->rValues) {
            keys.push_back(k);
            EXPECT_DOUBLE_EQ(v, TableValue(k));
        }
        EXPECT_EQ(keys, s.keys);
    }
    // The value of a seed met before comes from the cache, not from the table again.
    e->rValues[100] = 0.25;
    SetInt(*e, "_Seed", 1);
    DrawRecorder rec;
    RenderRoot(*e, in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Int("_Seed"), 250);
}

TEST(NoiseFade, GetrValueReadsTheTableAtTheIndexPlusAHundredTimesTheSeed) {
    auto e = MakeLoadedAs<ET::ETEffect_5_97_0_noiseFade>("5_97_0");
    struct Case {
        int i, seed, key;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 100}, {3, 1, 103}, {5, 0, 5}, {0, 100, 10000}, {7, 700, 70007}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + " " + std::to_string(c.seed));
        EXPECT_DOUBLE_EQ(e->GetrValue(c.i, c.seed), TableValue(c.key));  // 70007 wraps at 65535
        EXPECT_EQ(e->rValues.count(c.key), 1u);
    }
    EXPECT_EQ(e->rValues.size(), std::size(cases));
}

TEST(NoiseFade, AnyPassIndexDrawsPassZero) {
    for (int pass : {0, 1, 3, -1}) {
        SCOPED_TRACE(pass);
        auto e = MakeLoadedAs<ET::ETEffect_5_97_0_noiseFade>("5_97_0");
        // As a parent sets a child: straight onto the material, then DoBlit.
        e->SetupIntegerValue("_Seed", orvik::gpu::Shader::PropertyToID("_Seed"), 3);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, pass), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Int("_Seed"), SpreadSeed(3));
    }
}

struct Look {
    double strength = 0.5, size = 1, opacity = 1;
    int seed = 1, intensity = 500;
    orvik::Vector4 position{0, 0, 0, 0};
    orvik::Color color{1, 0.6f, 0, 1};
};

// 16 x 16, every red value distinct: (x × 16 + y × 7) mod 256, in texture order.
Image CellNoise() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> { return {(x * 16 + y * 7) % 256, 0, 0, 255}; });
}

TEST(NoiseFade, EachCellFadesOrGlowsByItsNoiseTexel) {
    // Cells over the height: density / 10 / size; cell c = floor((uv - 0.5 - position) (w / h, 1)
    // cells), shifted by the spread seed (37, 61) texels, repeated over the noise picture; n = red / 256.
    // With k = strength 1.1: n < k - 0.1 fades (alpha × (1 - opacity)), n < k shows the colour
    // (alpha × colour alpha), else the input stays.
    struct Case {
        Look look;
        int w, h;
    };
    auto look = [](double strength, int intensity, double size, int seed, orvik::Vector4 position, double opacity) {
        Look l;
        l.strength = strength;
        l.intensity = intensity;
        l.size = size;
        l.seed = seed;
        l.position = position;
        l.opacity = opacity;
        return l;
    };
    std::vector<Case> cases = {
        {look(0.0, 80, 1, 1, {0, 0, 0, 0}, 1), 64, 64},           // nothing fades
        {look(1.0, 80, 1, 1, {0, 0, 0, 0}, 1), 64, 64},           // everything fades
        {look(0.5, 80, 1, 1, {0, 0, 0, 0}, 1), 64, 64},
        {look(0.3, 80, 1, 0, {0, 0, 0, 0}, 0.4), 64, 64},
        {look(0.6, 160, 2, 5, {0.1f, -0.05f, 0, 0}, 1), 64, 64},  // the size halves the density
        {look(0.45, 120, 0.5, 13, {0.0f, 0.0f, 0, 0}, 0.7), 48, 32},
        {look(0.7, 50, 1, 100, {-0.3f, 0.2f, 0, 0}, 1), 40, 40},
    };
    Look tinted = look(0.55, 80, 1, 2, {0, 0, 0, 0}, 1);
    tinted.color = {0.2f, 0.9f, 0.4f, 0.5f};
    cases.push_back({tinted, 64, 64});
    const Image noise = CellNoise();
    for (const Case& c : cases) {
        const Look& l = c.look;
        SCOPED_TRACE("strength " + std::to_string(l.strength) + " density " + std::to_string(l.intensity) + " seed " +
                     std::to_string(l.seed) + " size " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeLoaded("5_97_0");
        SetDouble(*e, "_Strength", l.strength);
        SetDouble(*e, "_Size", l.size);
        SetDouble(*e, "_Opacity", l.opacity);
        SetInt(*e, "_Seed", l.seed);
        SetInt(*e, "_Intensity", l.intensity);
        SetVector(*e, "_Position", l.position);
        SetColor(*e, "_Color", l.color);
        SetNoise(*e, MakeTexture(noise));
        const Image in = OpaqueishPicture(c.w, c.h);
        const Image out = RenderRoot(*e, in);
        const int spread = SpreadSeed(l.seed);
        const double cells = l.intensity / (10.0 * l.size), aspect = double(c.w) / c.h;
        const double k = l.strength * 1.1;
        int checked = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double qx = ((x + 0.5) / c.w - 0.5 - l.position.x) * aspect * cells;
                const double qy = ((y + 0.5) / c.h - 0.5 - l.position.y) * cells;
                auto nearEdge = [](double q) { return std::abs(q - std::round(q)) < 1e-3; };
                if (nearEdge(qx) || nearEdge(qy)) continue;
                const int px = (((static_cast<int>(std::floor(qx)) + spread * 37) % 16) + 16) % 16;
                const int py = (((static_cast<int>(std::floor(qy)) + spread * 61) % 16) + 16) % 16;
                const double n = noise.at(px, py, 0) / 256.0;
                if (std::abs(n - (k - 0.1)) < 1e-4 || std::abs(n - k) < 1e-4) continue;
                ++checked;
                std::array<double, 4> want{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0,
                                           in.at(x, y, 3) / 255.0};
                if (n < k - 0.1)
                    want[3] *= 1 - l.opacity;
                else if (n < k)
                    want = {l.color.r, l.color.g, l.color.b, want[3] * l.color.a};
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_NEAR(out.at(x, y, ch), want[ch] * 255.0, 1.0) << "pixel " << x << "," << y << " channel " << ch;
            }
        EXPECT_GT(checked, c.w * c.h * 9 / 10);
    }
}

TEST(NoiseFade, TheNoisePictureReachesThePassAsATextureInput) {
    auto noise = MakeTexture(NoisePicture());
    auto e = MakeLoaded("5_97_0");
    SetNoise(*e, noise);
    DrawRecorder rec;
    const Image in = OpaqueishPicture();
    const Image out = RenderRoot(*e, in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_5_97_0_noiseFade");
    EXPECT_EQ(rec[0].Texture("_InputTexNoise").id, noise.get());
    // Another picture gives other cells.
    auto other = MakeLoaded("5_97_0");
    SetNoise(*other, MakeTexture(CellNoise()));
    EXPECT_GT(MaxDifference(RenderRoot(*other, in), out), 100);
}

}  // namespace
}  // namespace noise_fade_test
