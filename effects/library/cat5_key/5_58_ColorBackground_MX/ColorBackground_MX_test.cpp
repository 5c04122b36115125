// Colour background 5_58_0: schema, the progress integrated from the keyframed speed, the order of
// its pattern pass, blur child and background pass, and the pixels against a CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/library/cat5_key/5_58_ColorBackground_MX/ETEffect_5_58_0.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace color_background_mx_test {
namespace {

using namespace efftest;
using ET::ETParamType;

constexpr const char* kShader = "ETEffect_5_58_0_ColorBackground_MX彩色背景";

TEST(ColourBackground, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_58_0",
                          &ET::ETEffect_5_58_0_ColorBackground_MX彩色背景::GetEffectDescription,
                          "<5_58_0>[MX][彩色背景]",
                          20240708,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Speed", "1", "速度", 0, 5),
                           DoubleSlider("_Offset", "1", "初始值", 0, 5),
                           DoubleSlider("_IntensityRed", "1", "红色大小", 0, 2),
                           DoubleSlider("_IntensityGreen", "1", "绿色大小", 0, 2),
                           DoubleSlider("_IntensityBlue", "1", "蓝色大小", 0, 2),
                           DoubleSlider("_Alpha", "1", "阿尔法", 0, 1),
                           DoubleSlider("_Intensity", "0", "模糊", 0, 150)}});
}

// The pattern pass into the output, the blur child's work into one temporary, the background pass
// (layer and temporary) into the output; nothing held afterwards.
TEST(ColourBackground, RendersBothFixturesPatternBlurThenBackground) {
    // The pattern shows where the layer is not opaque: the gradient's alpha pattern, and all of a
    // transparent picture but its one white pixel.
    const Image lone = MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        return x == 16 && y == 8 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    for (const Image& fixture : {GradientFixture(), lone}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_58_0");
        auto in = MakeTexture(fixture);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(fixture.w, fixture.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // checks that no temporary is left
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, out.get());
        EXPECT_EQ(own[1].pass, 1);
        EXPECT_EQ(own[1].target.id, out.get());
        EXPECT_EQ(own[1].Texture("_InputTex").id, in.get());
        // With the default blur 0 the child copies the pattern into the temporary.
        ASSERT_EQ(rec.size(), 3u);
        ASSERT_TRUE(rec[1].isCopy());
        EXPECT_EQ(rec[1].source.id, out.get());
        EXPECT_NE(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].target.width, fixture.w);
        EXPECT_EQ(rec[1].target.height, fixture.h);
        EXPECT_EQ(own[1].Texture("_InputTex1").id, rec[1].target.id);
        EXPECT_GT(MaxDifference(ReadBack(*out), fixture), 30);
    }
}

TEST(ColourBackground, ProgressIsTheIntegratedSpeedPlusTheOffset) {
    struct Case {
        std::int64_t frame;
        double offset;
        double progress;
    };
    // At 30 frames per second with the speed 1: frame n gives n / 30 + offset.
    const Case cases[] = {{0, 1, 1}, {0, 2.5, 2.5}, {1, 0, 1.0 / 30}, {15, 1, 1.5}, {45, 0.25, 1.75}, {90, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " offset " + std::to_string(c.offset));
        auto e = MakeLoaded("5_58_0");
        SetDouble(*e, "_Offset", c.offset);
        SetFrameWithKeyFrames(*e, 30, c.frame, "_Speed", ConstantKeyFrames(1, c.frame + 1));
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_NEAR(own[0].Float("_Progress"), c.progress, 1e-5);
    }
    // A changing speed: frame 3 sums the speeds of frames 0, 1 and 2 over 30.
    auto e = MakeLoaded("5_58_0");
    SetDouble(*e, "_Offset", 0.5);
    auto speeds = std::make_shared<std::map<std::int64_t, double>>(std::map<std::int64_t, double>{
        {0, 1}, {1, 2}, {2, 4.5}, {3, 5}});
    SetFrameWithKeyFrames(*e, 30, 3, "_Speed", speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    EXPECT_NEAR(rec.DrawsOf(kShader).at(0).Float("_Progress"), 7.5 / 30 + 0.5, 1e-5);
}

TEST(ColourBackground, AFrameWithoutItsSpeedFailsTheDraw) {
    auto e = MakeLoaded("5_58_0");
    SetFrameWithKeyFrames(*e, 30, 5, "_Speed", ConstantKeyFrames(1, 3));  // speeds of frames 0..2 only
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    try {
        AwaitRender(e->Render(nullptr, MakeTarget(16, 16)));
        ADD_FAILURE() << "the draw did not fail";
    } catch (const std::exception& ex) {
        EXPECT_NE(std::string(ex.what()).find("cacheSpeed 超出cache的Key值 nrfi="), std::string::npos) << ex.what();
    }
}

TEST(ColourBackground, ABlurChildOfAnotherClassFailsTheDraw) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto reg = childstandin::BindStandIn("4_6_8", "blur", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_58_0");
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
}

// ---- pixels --------------------------------------------------------------------------------------

struct Look {
    const char* name;
    double red = 1, green = 1, blue = 1, alpha = 1, offset = 1;
};

// The pattern of the pixel at (u, v) for progress p: 0.5 + 0.5 sin(2 pi u + 2 p), 0.5 + 0.5 sin(2 pi
// v + 3 p + 2), 0.5 + 0.5 sin(pi (u + v) + 5 p + 4), times the channel sizes, clamped.
std::array<double, 3> Pattern(const Look& k, double u, double v, double p) {
    const double tau = 6.283185307179586;
    const double w[3] = {0.5 + 0.5 * std::sin(tau * u + 2 * p), 0.5 + 0.5 * std::sin(tau * v + 3 * p + 2),
                         0.5 + 0.5 * std::sin(tau * 0.5 * (u + v) + 5 * p + 4)};
    const double sizes[3] = {k.red, k.green, k.blue};
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i) out[i] = std::clamp(w[i] * sizes[i], 0.0, 1.0);
    return out;
}

Image LayerFixture(int w, int h) {
    // Opaque on the left third, half transparent in the middle, transparent on the right.
    return MakeImage(w, h, [w](int x, int y) -> std::array<int, 4> {
        const int a = x < w / 3 ? 255 : (x < 2 * w / 3 ? 128 : 0);
        return {(x * 19 + y * 7) % 256, 40 + (y * 13) % 200, 90, a};
    });
}

// The layer source-over the pattern at coverage alpha.
std::array<double, 4> Over(const std::array<double, 4>& layer, const std::array<double, 3>& bg, double alpha) {
    const double al = layer[3], ab = std::clamp(alpha, 0.0, 1.0);
    const double ao = al + ab * (1 - al);
    std::array<double, 4> out{};
    for (size_t i = 0; i < 3; ++i) out[i] = ao > 0 ? std::clamp((al * layer[i] + (1 - al) * ab * bg[i]) / ao, 0.0, 1.0) : 0;
    out[3] = ao;
    return out;
}

// Unblurred ("_Intensity" 0, so the child's copy is the pattern itself): the layer over the
// pattern at "_Alpha", at frame 12 of a 30 fps clip with the speed 1.
TEST(ColourBackground, LayerLiesOverThePatternAtItsAlpha) {
    const Look looks[] = {{"defaults"},
                          {"channel sizes", 2, 0.5, 0, 1, 1},
                          {"half alpha", 1, 1, 1, 0.5, 0.2},
                          {"no alpha", 1, 1, 1, 0, 3}};
    constexpr int kW = 36, kH = 12;
    const Image layer = LayerFixture(kW, kH);
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeLoaded("5_58_0");
        SetDouble(*e, "_IntensityRed", k.red);
        SetDouble(*e, "_IntensityGreen", k.green);
        SetDouble(*e, "_IntensityBlue", k.blue);
        SetDouble(*e, "_Alpha", k.alpha);
        SetDouble(*e, "_Offset", k.offset);
        SetFrameWithKeyFrames(*e, 30, 12, "_Speed", ConstantKeyFrames(1, 13));
        const Image out = RenderRoot(*e, layer);
        const double progress = 12.0 / 30 + k.offset;
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::array<double, 4> l{};
                for (int c = 0; c < 4; ++c) l[static_cast<size_t>(c)] = layer.at(x, y, c) / 255.0;
                const auto want = Over(l, Pattern(k, (x + 0.5) / kW, (y + 0.5) / kH, progress), k.alpha);
                if (want[3] == 0) {
                    EXPECT_EQ(out.at(x, y, 3), 0);
                    continue;
                }
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(out.at(x, y, c) -
                                                     static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255))));
            }
        EXPECT_LE(worst, 2);
    }
}

// With a blur the pattern goes through the dual Kawase child: a flat pattern (every channel size 0,
// so black) stays flat, and the layer lies over black at the alpha; a varied one comes out softened.
TEST(ColourBackground, BlurredPatternLiesUnderTheLayer) {
    constexpr int kW = 36, kH = 12;
    const Image layer = LayerFixture(kW, kH);
    {
        auto e = MakeLoaded("5_58_0");
        SetDouble(*e, "_IntensityRed", 0);
        SetDouble(*e, "_IntensityGreen", 0);
        SetDouble(*e, "_IntensityBlue", 0);
        SetDouble(*e, "_Alpha", 0.75);
        SetDouble(*e, "_Intensity", 60);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, layer);
        EXPECT_GT(rec.size(), 3u);  // the blur's own passes between the two of the effect
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::array<double, 4> l{};
                for (int c = 0; c < 4; ++c) l[static_cast<size_t>(c)] = layer.at(x, y, c) / 255.0;
                const auto want = Over(l, {0, 0, 0}, 0.75);
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(out.at(x, y, c) -
                                                     static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255))));
            }
        EXPECT_LE(worst, 2);
    }
    // Varied pattern: the blurred background differs from the sharp one where the layer is clear.
    auto render = [&](double blur) {
        auto e = MakeLoaded("5_58_0");
        SetDouble(*e, "_Intensity", blur);
        SetDouble(*e, "_IntensityRed", 2);
        return RenderRoot(*e, Flat(kW, kH, {0, 0, 0, 0}));
    };
    EXPECT_GT(MaxDifference(render(0), render(100)), 10);
}

}  // namespace
}  // namespace color_background_mx_test
