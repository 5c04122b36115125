// Rainbow particles 5_36_0: schema, the progress integrated from the keyframed speed, the chain of
// particle pass, unmultiply child, layer pass and blend child with the mode its integer picks, and
// the pixels against a CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/library/cat5_key/5_36_rainbowParticles/ETEffect_5_36_0.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace rainbow_particles_test {
namespace {

using namespace efftest;
using ET::ETParamType;

constexpr const char* kShader = "ETEffect_5_36_0_MX七彩粒子";

TEST(RainbowParticles, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_36_0",
                          &ET::ETEffect_5_36_0_MX七彩粒子::GetEffectDescription,
                          "<5_36_0>[MX][七彩粒子]",
                          20240618,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},  // no value from the text
                           {"_Speed", ETParamType::Double, "1", "速度"},
                           {"_Offset", ETParamType::Double, "0", "初始值"},
                           DoubleSlider("_ProgressB", "15", "大小", 1, 20),
                           DoubleSlider("_Brightness", "1", "亮度", 0, 3),
                           DoubleSlider("_IntensityAlpha", "1", "不透明度", 0, 1),
                           DoubleSlider("_Feather", "1", "羽化", 0, 3),
                           {"_Color1", ETParamType::Color, "RGBA(0.4, 0.1, 0.2, 1)", "颜色1"},
                           {"_Color2", ETParamType::Color, "RGBA(0.2, 0, 0.4, 1)", "颜色2"},
                           {"_Color5", ETParamType::Color, "RGBA(0.4, 0.3, 0.2, 1)", "颜色5"},
                           {"_BlendMode", ETParamType::Int, "0", "混合模式"},
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1)}});
}

void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}
void SetNoise(ET::ETEffect& e, const Image& noise) {
    e.UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(noise))));
}

// The host layer hands the noise picture in; an 8 x 8 one of varied texels.
Image NoiseFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {(x * 97 + y * 31) % 256, (x * 41 + y * 113) % 256, (x * 7 + y * 59) % 256, (x * 73 + y * 17) % 256};
    });
}
std::shared_ptr<ET::ETEffect> MakeParticles() {
    auto e = MakeLoaded("5_36_0");
    SetNoise(*e, NoiseFixture());
    return e;
}

// Particles into the output, unmultiplied into t1 (the output's size), the layer into t2 (the
// layer's size), t1 blended over t2 into the output; nothing held afterwards.
TEST(RainbowParticles, RendersBothFixturesThroughTheChain) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeParticles();
        auto in = MakeTexture(fixture);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(24, 20);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // checks that no temporary is left
        ASSERT_EQ(rec.size(), 4u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_EQ(rec[1].shader, "ETEffect_2_3_0_unMult");
        EXPECT_EQ(rec[1].Texture("_InputTex").id, out.get());
        EXPECT_EQ(rec[1].target.width, 24);
        EXPECT_EQ(rec[1].target.height, 20);
        EXPECT_EQ(rec[2].shader, kShader);
        EXPECT_EQ(rec[2].pass, 1);
        EXPECT_EQ(rec[2].Texture("_InputTex").id, in.get());
        EXPECT_EQ(rec[2].target.width, fixture.w);
        EXPECT_EQ(rec[2].target.height, fixture.h);
        EXPECT_EQ(rec[3].shader, "ETEffect_2_0_1_normal");
        EXPECT_EQ(rec[3].target.id, out.get());
        EXPECT_EQ(rec[3].Texture("_InputTexTop").id, rec[1].target.id);
        EXPECT_EQ(rec[3].Texture("_InputTexBottom").id, rec[2].target.id);
        // The particles show: without brightness the same chain gives another picture.
        const Image lit = ReadBack(*out);
        SetDouble(*e, "_Brightness", 0);
        auto dark = MakeTarget(24, 20);
        RenderInto(*e, dark);
        EXPECT_GT(MaxDifference(lit, ReadBack(*dark)), 20);
    }
}

TEST(RainbowParticles, BlendModeIntegerPicksTheBlendChild) {
    struct Case {
        int m, number;
        const char* shader;
    };
    const Case cases[] = {{1, 11, "ETEffect_2_11_0_blendMultiply"}, {2, 22, "ETEffect_2_22_0_blendScreen"},
                          {3, 20, "ETEffect_2_20_1_blendAdd"},      {4, 31, "ETEffect_2_31_0_blendSoftLight"},
                          {0, 0, "ETEffect_2_0_1_normal"},          {5, 0, "ETEffect_2_0_1_normal"},
                          {-1, 0, "ETEffect_2_0_1_normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(ET::ETEffect_5_36_0_MX七彩粒子::BlendModeNumber(c.m), c.number);
        auto e = MakeParticles();
        SetInt(*e, "_BlendMode", c.m);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 4u);
        EXPECT_EQ(rec[3].shader, c.shader);
    }
}

// Within the slider the layer pass always runs (also at 1); above 1 the layer itself is the bottom.
TEST(RainbowParticles, LayerPassRunsUnlessTheOpacityIsAboveOne) {
    for (double opacity : {0.0, 0.5, 1.0, 1.5}) {
        SCOPED_TRACE(opacity);
        auto e = MakeParticles();
        SetDouble(*e, "_Opacity", opacity);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(kShader);
        const auto& blend = rec[rec.size() - 1];
        if (opacity <= 1.0) {
            ASSERT_EQ(own.size(), 2u);
            EXPECT_EQ(own[1].pass, 1);
            EXPECT_EQ(blend.Texture("_InputTexBottom").id, own[1].target.id);
        } else {
            ASSERT_EQ(own.size(), 1u);
            EXPECT_EQ(blend.Texture("_InputTexBottom").id, in.get());
        }
    }
}

TEST(RainbowParticles, ProgressIsTheIntegratedSpeedPlusTheOffset) {
    struct Case {
        std::int64_t frame;
        double speed, offset, progress;
    };
    // At 30 frames per second: frame n gives n speed / 30 + offset.
    const Case cases[] = {{0, 1, 0, 0}, {0, 1, 0.75, 0.75}, {1, 1, 0, 1.0 / 30}, {30, 1, 2, 3}, {12, 2.5, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " offset " + std::to_string(c.offset));
        auto e = MakeParticles();
        SetDouble(*e, "_Offset", c.offset);
        SetFrameWithKeyFrames(*e, 30, c.frame, "_Speed", ConstantKeyFrames(c.speed, c.frame + 1));
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        EXPECT_NEAR(rec.DrawsOf(kShader).at(0).Float("_ProgressA"), c.progress, 1e-5);
    }
}

TEST(RainbowParticles, FailuresOfTheSpeedAndOfTheChildren) {
    {
        auto e = MakeParticles();
        SetFrameWithKeyFrames(*e, 30, 4, "_Speed", ConstantKeyFrames(1, 2));
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        try {
            AwaitRender(e->Render(nullptr, MakeTarget(16, 16)));
            ADD_FAILURE() << "the draw did not fail";
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find("cacheSpeed 超出cache的Key值 nrfi="), std::string::npos) << ex.what();
        }
    }
    for (const char* childKey : {"2_3_0", "2_999_0"}) {
        SCOPED_TRACE(childKey);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn(childKey, "child", log, ET::ETRenderStatus::Rendered);
        auto e = MakeParticles();
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// Without brightness the particles are black, so the unmultiplied top is clear and every mode
// leaves the bottom: the layer with its alpha times the opacity.
TEST(RainbowParticles, DarkParticlesLeaveTheLayerAtItsOpacity) {
    const Image layer = GradientFixture();
    for (int m : {0, 2, 4})
        for (double opacity : {1.0, 0.5, 0.0}) {
            SCOPED_TRACE("mode " + std::to_string(m) + " opacity " + std::to_string(opacity));
            auto e = MakeParticles();
            SetDouble(*e, "_Brightness", 0);
            SetDouble(*e, "_Opacity", opacity);
            SetInt(*e, "_BlendMode", m);
            const Image out = RenderRoot(*e, layer);
            int worst = 0;
            for (int y = 0; y < layer.h; ++y)
                for (int x = 0; x < layer.w; ++x) {
                    const int a = static_cast<int>(std::lround(layer.at(x, y, 3) * opacity));
                    worst = std::max(worst, std::abs(out.at(x, y, 3) - a));
                    if (a < 32) continue;  // too faint for its colour to be held in 8 bits
                    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(out.at(x, y, c) - layer.at(x, y, c)));
                }
            EXPECT_LE(worst, 2);
        }
}

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The particle of pixel (x, y) of a w x h target when every noise texel is q (so every cell's
// particle is alike): cells of size/100 of the height rising by progress / 2 cells, centre 0.25 +
// 0.5 q, radius 0.25 (0.5 + 0.5 q), the edge softened over feather / 3 of it, twinkle 0.5 + 0.5
// sin(2 pi (q + progress)), colour cycling c1 -> c2 -> c5 at fract(2 q + 0.2 progress).
std::array<double, 3> Particle(int w, int h, int x, int y, double q, double size, double progress, double feather,
                               double gain, const std::array<std::array<double, 3>, 3>& colours) {
    const double cell = size * 0.01;
    double px = (x + 0.5) / w * (static_cast<double>(w) / h) / cell;
    double py = (y + 0.5) / h / cell - progress * 0.5;
    px -= std::floor(px);
    py -= std::floor(py);
    const double centre = 0.25 + 0.5 * q, radius = 0.25 * (0.5 + 0.5 * q);
    const double soft = std::clamp(feather / 3, 0.001, 0.999);
    const double glow = 1 - SmoothStep(radius * (1 - soft), radius, std::hypot(px - centre, py - centre));
    const double twinkle = 0.5 + 0.5 * std::sin(6.283185307179586 * (q + progress));
    double k = 2 * q + 0.2 * progress;
    k = (k - std::floor(k)) * 3;
    const int i = std::min(static_cast<int>(k), 2);
    const auto& a = colours[static_cast<size_t>(i)];
    const auto& b = colours[static_cast<size_t>((i + 1) % 3)];
    std::array<double, 3> out{};
    for (size_t c = 0; c < 3; ++c) out[c] = std::clamp((a[c] + (b[c] - a[c]) * (k - i)) * glow * twinkle * gain, 0.0, 1.0);
    return out;
}

// Over an opaque black layer in the normal mode the unmultiplied particles show their own colour.
TEST(RainbowParticles, ParticlesFollowTheModel) {
    struct Look {
        const char* name;
        double size, feather, brightness, alpha, offset;
        int q;
    };
    // Offsets chosen so that the particles twinkle near their brightest (q + progress near 1.25).
    const Look looks[] = {{"default size and feather", 15, 1, 1, 1, 0.45, 128},
                          {"small, hard, bright", 6, 0, 2, 0.8, 0.5, 128},
                          {"large, soft, other noise", 20, 3, 1.5, 1, 0.7, 64}};
    const std::array<std::array<double, 3>, 3> colours = {{{1, 0.2, 0.1}, {0.1, 1, 0.3}, {0.2, 0.3, 1}}};
    constexpr int kW = 40, kH = 20;
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeParticles();
        SetDouble(*e, "_ProgressB", k.size);
        SetDouble(*e, "_Feather", k.feather);
        SetDouble(*e, "_Brightness", k.brightness);
        SetDouble(*e, "_IntensityAlpha", k.alpha);
        SetDouble(*e, "_Offset", k.offset);
        SetColor(*e, "_Color1", orvik::Color(1, 0.2f, 0.1f, 1));
        SetColor(*e, "_Color2", orvik::Color(0.1f, 1, 0.3f, 1));
        SetColor(*e, "_Color5", orvik::Color(0.2f, 0.3f, 1, 1));
        SetNoise(*e, Flat(4, 4, {k.q, k.q, k.q, k.q}));
        SetFrameWithKeyFrames(*e, 30, 9, "_Speed", ConstantKeyFrames(1, 10));
        const Image out = RenderRoot(*e, Flat(kW, kH, {0, 0, 0, 255}));
        const double progress = 9.0 / 30 + k.offset;
        int worst = 0, lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto want = Particle(kW, kH, x, y, k.q / 255.0, k.size, progress, k.feather,
                                           k.brightness * k.alpha, colours);
                lit += want[0] + want[1] + want[2] > 0.2;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(out.at(x, y, c) -
                                                     static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255))));
                EXPECT_EQ(out.at(x, y, 3), 255);
            }
        EXPECT_GT(lit, 10);  // the model has particles to compare
        EXPECT_LE(worst, 3);
    }
}

}  // namespace
}  // namespace rainbow_particles_test
