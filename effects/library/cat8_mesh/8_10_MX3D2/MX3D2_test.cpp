// The 3D particles generator 8_10_0: schema, the particles alone at mode 999, the blend of the
// particles over the layer through 2_999_0, and the running time integrated from the keyframed
// speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat8_mesh/8_10_MX3D2/ETEffect_8_10_0.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace mx3d2_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Particles = ET::ETEffect_8_10_0_MX3D粒子2;

const char* const kShader = "ETEffect_8_10_0_MX3D粒子2";

ParamSpec IntSlider(const char* key, const char* value, const char* label, double min, double max) {
    return {key, ETParamType::Int, value, label, Style::Slider, min, max};
}

TEST(Particles3D, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{
        "8_10_0", &Particles::GetEffectDescription, "<8_10_0>[MX][3D粒子2]", 20240722,
        {
            {"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "Color BG"},
            DoubleSlider("_Progress", "50", "progress", -10, 1000),
            DoubleSlider("_Scale", "0.4", "缩放", 0.1, 50),
            {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸[0.1-10]", Style::Position},
            DoubleSlider("_Brightness", "1", "亮度", 1, 3),
            DoubleSlider("_Alpha", "1", "阿尔法", 0, 1),
            DoubleSlider("_Angle", "0", "角", -360, 360),
            IntSlider("_Pattern", "0", "new", 0, 1),
            IntSlider("_Autop", "0", "auto_progress", 0, 1),
            IntSlider("_Autor", "0", "auto_rotation", 0, 1),
            DoubleSlider("_Speed", "1", "速度", 0, 10),
            {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0,
             {{"正常", "0"}, {"透明", "999"}, {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"}, {"正片叠底", "11"},
              {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}}},
        }});
}

// A dark photo-like picture: a soft brown vignette over a flat ground, opaque.
Image Photo() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const double dx = (x - 32) / 32.0, dy = (y - 24) / 24.0;
        const double v = 1.0 - 0.5 * (dx * dx + dy * dy);
        return {static_cast<int>(70 * v), static_cast<int>(50 * v), static_cast<int>(35 * v), 255};
    });
}
Image Gradient() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> { return {x * 3, y * 4, 200 - x * 2, 255}; });
}

void SetFrame(ET::ETEffect& e, std::int64_t frame, double speed = 1.0, std::int64_t frames = 64) {
    SetFrameWithKeyFrames(e, 30, frame, "_Speed", ConstantKeyFrames(speed, frames));
}

// Pixels with some coverage, and pixels left fully transparent.
struct Coverage {
    int covered = 0, empty = 0;
};
Coverage CoverageOf(const Image& img) {
    Coverage c;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) (img.at(x, y, 3) > 0 ? c.covered : c.empty)++;
    return c;
}

// By key on two fixtures, like a host layer renders it: Rendered and no temporary held
// (RenderRoot checks both), neither the input nor empty, for the particles alone and for a blend.
TEST(Particles3D, RendersOnBothFixturesInEveryKindOfMode) {
    for (int mode : {999, 20, 0, 22}) {
        for (const Image& input : {Gradient(), Photo()}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            auto e = MakeLoaded("8_10_0");
            SetFrame(*e, 5);
            SetInt(*e, "_BlendMode", mode);
            const Image out = RenderRoot(*e, input);
            EXPECT_GT(MaxDifference(out, input), 16);
            EXPECT_FALSE(out == Flat(input.w, input.h, {0, 0, 0, 0}));
        }
    }
}

// Mode 999: the particles alone, one pass of the class shader into the output and no blend; the
// picture does not depend on the layer, and between the particles the ground stays transparent.
TEST(Particles3D, ModeNineNineNineShowsTheParticlesAlone) {
    auto e = MakeLoaded("8_10_0");
    SetFrame(*e, 3);
    orvik::gpu::DrawRecorder rec;
    const Image a = RenderRoot(*e, Gradient());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    const Image b = RenderRoot(*e, Photo());
    EXPECT_EQ(a, b);
    const Coverage c = CoverageOf(a);
    EXPECT_GT(c.covered, 20);
    EXPECT_GT(c.empty, 20);
}

// Mode 20 goes through 2_999_0 with mode 20 and alpha on: its add child 2_20_1 gets the particles
// (a temporary of the output's size) as top, the layer as bottom and opacity 1, and the output is
// the layer plus the particles (premultiplied), the sum held at white.
TEST(Particles3D, ModeTwentyAddsTheParticlesOverTheLayerThroughTheBlend) {
    auto e = MakeLoaded("8_10_0");
    SetFrame(*e, 3);
    const Image particles = RenderRoot(*e, Photo());  // mode 999

    SetInt(*e, "_BlendMode", 20);
    const Image in = Photo();
    auto layer = MakeTexture(in);
    SetTexture(*e, "_InputTex", layer);
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    const Image got = ReadBack(*out);

    const auto blend = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->CacheMode(), 20);
    EXPECT_EQ(blend->UseAlpha(), 1);
    const auto adds = rec.DrawsOf("ETEffect_2_20_1_blendAdd");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].target.id, out.get());
    EXPECT_EQ(adds[0].Texture("_InputTexBottom").id, layer.get());
    EXPECT_EQ(adds[0].Texture("_InputTexTop").width, in.w);
    EXPECT_EQ(adds[0].Texture("_InputTexTop").height, in.h);
    EXPECT_FLOAT_EQ(adds[0].Float("_Opacity"), 1.0f);
    const auto own = rec.DrawsOf(kShader);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].target.id, adds[0].Texture("_InputTexTop").id);

    int worst = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const double top = particles.at(x, y, c) * particles.at(x, y, 3) / 255.0;
                const int want = std::min(255, static_cast<int>(std::lround(in.at(x, y, c) + top)));
                worst = std::max(worst, std::abs(want - int(got.at(x, y, c))));
            }
    EXPECT_LE(worst, 3);
    EXPECT_GT(MaxDifference(got, in), 16);
}

// "_TimeDate" at frame n is the sum of the speed times the frame's duration over the frames
// before n (0 at frame 0), from the keyframes of "_Speed".
TEST(Particles3D, TimeIsTheSpeedSummedOverTheFramesBefore) {
    struct Case {
        const char* name;
        std::vector<double> speeds;  // per frame from 0
        std::int64_t frame;
        double time;
    };
    std::vector<double> twoThenZero(30, 2.0);
    twoThenZero.resize(45, 0.0);
    std::vector<double> oneThenThree(15, 1.0);
    oneThenThree.resize(31, 3.0);
    const Case cases[] = {
        {"speed 2 for one second", std::vector<double>(31, 2.0), 30, 2.0},
        {"frame 0", std::vector<double>(31, 2.0), 0, 0.0},
        {"speed 0 freezes", std::vector<double>(31, 0.0), 30, 0.0},
        {"speed 2 one second then 0", twoThenZero, 44, 2.0},
        {"speed 1 then 3", oneThenThree, 30, (15 * 1.0 + 15 * 3.0) / 30.0},
        {"default speed 1, one frame", std::vector<double>(2, 1.0), 1, 1.0 / 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("8_10_0");
        auto keys = std::make_shared<std::map<std::int64_t, double>>();
        for (size_t i = 0; i < c.speeds.size(); ++i) (*keys)[static_cast<std::int64_t>(i)] = c.speeds[i];
        SetFrameWithKeyFrames(*e, 30, c.frame, "_Speed", keys);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Photo());
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_NEAR(own[0].Float("_TimeDate"), c.time, 1e-5);
    }
}

// The running time moves the field: with auto progress, one second at speed 2 gives another
// picture; at speed 0 the same frames give the same picture.
TEST(Particles3D, TheFieldMovesWithTheRunningTime) {
    for (double speed : {2.0, 0.0}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        auto e = MakeLoaded("8_10_0");
        SetInt(*e, "_Autop", 1);
        SetFrame(*e, 0, speed);
        const Image first = RenderRoot(*e, Photo());
        SetFrame(*e, 30, speed);
        const Image later = RenderRoot(*e, Photo());
        if (speed > 0) {
            EXPECT_GT(MaxDifference(first, later), 32);
        } else {
            EXPECT_EQ(first, later);
        }
    }
}

// _Position moves the whole field by that fraction of the picture: half a picture's width to the
// right (32 of 64 pixels) brings the left half's particles into the right half.
TEST(Particles3D, PositionShiftsTheField) {
    auto e = MakeLoaded("8_10_0");
    SetFrame(*e, 2);
    SetDouble(*e, "_Scale", 1.0);
    const Image centred = RenderRoot(*e, Photo());
    SetVector(*e, "_Position", orvik::Vector4(0.5f, 0, 0, 0));
    const Image moved = RenderRoot(*e, Photo());
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(moved.at(x + 32, y, c)) - centred.at(x, y, c)));
    EXPECT_LE(worst, 2);
    EXPECT_GT(MaxDifference(centred, moved), 16);
}

// _Alpha weights the particles' coverage: half the alpha, half of every pixel's alpha; 0, none.
TEST(Particles3D, AlphaWeightsTheCoverage) {
    auto e = MakeLoaded("8_10_0");
    SetFrame(*e, 2);
    SetInt(*e, "_BlendMode", 999);
    const Image full = RenderRoot(*e, Photo());
    SetDouble(*e, "_Alpha", 0.5);
    const Image half = RenderRoot(*e, Photo());
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) worst = std::max(worst, std::abs(int(half.at(x, y, 3)) - full.at(x, y, 3) / 2));
    EXPECT_LE(worst, 1);
    SetDouble(*e, "_Alpha", 0.0);
    EXPECT_EQ(CoverageOf(RenderRoot(*e, Photo())).covered, 0);
}


// _Angle turns the field about the picture's centre: at 180 degrees each pixel shows what the
// pixel mirrored through the centre showed unturned.
TEST(Particles3D, AngleTurnsTheFieldAboutTheCentre) {
    auto e = MakeLoaded("8_10_0");
    SetFrame(*e, 2);
    const Image upright = RenderRoot(*e, Photo());
    SetDouble(*e, "_Angle", 180);
    const Image turned = RenderRoot(*e, Photo());
    int off = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(turned.at(x, y, c)) - upright.at(63 - x, 47 - y, c)) > 2) ++off;
    EXPECT_LE(off, 64 * 48 * 4 / 100);
    EXPECT_GT(MaxDifference(upright, turned), 16);
}

}  // namespace
}  // namespace mx3d2_test
