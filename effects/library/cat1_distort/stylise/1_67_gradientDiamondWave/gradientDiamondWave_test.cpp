// Gradient diamond wave 1_67_0: schema, the integrated speed from the phase ("_Evolution"), the
// transition's ends, and the wave against a CPU reference of the diamond cells on both fixtures,
// each with a back side of its own.
//
// Wave (centred texture point p, x times W / H): p turned by -rotation, divided by scale x
// stretch; the cell point c repeated (mirror, tile, one cell) and centred; d = c turned by -angle;
// g = |d.x| + |d.y|; w = g amount + offset - evolution repeated by the style (mirror, tile,
// clamp), 1 - w inverted; the picture where w >= transition, else the back side in the shadow
// 1 - 0.5 sin(pi transition) (1 - (transition - w) / transition); facets shaded by
// 1 + contrast (n . l).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_67_gradientDiamondWave/ETEffect_1_67_0_gradientDiamondWave.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"

namespace gradient_diamond_wave_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using distorttest::SetVector;
using Diamond = ET::ETEffect_1_67_0_gradientDiamondWave;

const char* const kShader = "ETEffect_1_67_0_gradientDiamondWave";

TEST(GradientDiamondWave, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const std::vector<std::pair<std::string, std::string>> tiling = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
    ExpectKeySpec({"1_67_0",
                   &Diamond::GetEffectDescription,
                   "<1_67_0>[梯度钻石波]",
                   20240919,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTex1", ETParamType::RetainInput, "null", "背面"},
                    DoubleSlider("_Transition", "0.5", "过渡", 0, 1),
                    {"_Amount", ETParamType::Int, "2", "数量", Style::Slider, 2, 20},
                    DoubleSlider("_Angle", "0", "角度", -360, 360),
                    {"_Mode", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                    DoubleSlider("_Scale", "1", "缩放", 0.01, 10),
                    {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                    DoubleSlider("_Rotation", "0", "角度", -360, 360),
                    DoubleSlider("_Offset", "0", "偏移", -1, 1),
                    {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, tiling},
                    {"_Style", ETParamType::Int, "1", "动画", Style::List, 0, 0, tiling},
                    // The default lies below the slider's minimum.
                    DoubleSlider("_Width", "0", "宽度", 0.01, 10),
                    DoubleSlider("_Angle1", "0", "角度", -360, 360),
                    DoubleSlider("_Contrast", "0", "对比度", 0, 1),
                    DoubleSlider("_Speed", "0.1", "速度", 0, 10),
                    DoubleSlider("_Phase", "0", "初始值", 0, 2)}});
}

// The back side of each fixture: another picture of its size.
Image BackOf(const Image& front) {
    return MakeImage(front.w, front.h, [&](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 4 + y / 4) % 2) * 90;
        return {240 - checker, 30 + checker, 60 + y * 2, front.at(x, y, 3) == 255 ? 255 : 200 - x};
    });
}

Image RenderWave(ET::ETEffect& e, const Image& front, const Image& back) {
    SetTexture(e, "_InputTex1", MakeTexture(back));
    return RenderRoot(e, front);
}

// Speed 0.1 at 30 fps: "_Evolution" starts at the phase and grows by 0.1 / 30 each frame.
TEST(GradientDiamondWave, EvolutionGrowsByTheSpeedPerFrameFromThePhase) {
    for (double phase : {0.0, 0.7}) {
        for (std::int64_t frame : {0, 1, 2, 15, 30, 89}) {
            SCOPED_TRACE("phase " + std::to_string(phase) + " frame " + std::to_string(frame));
            auto e = MakeLoaded("1_67_0");
            SetFrameWithKeyFrames(*e, 30, frame, "_Speed", ConstantKeyFrames(0.1, 90));
            SetDouble(*e, "_Phase", phase);
            orvik::gpu::DrawRecorder rec;
            RenderWave(*e, GradientFixture(), BackOf(GradientFixture()));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_NEAR(rec[0].Float("_Evolution"), phase + frame * (0.1 / 30), 1e-6);
        }
    }
}

TEST(GradientDiamondWave, TransitionZeroShowsThePictureOneTheBackSide) {
    for (const Image& front : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        const Image back = BackOf(front);
        for (double t : {0.0, 1.0}) {
            SCOPED_TRACE(std::to_string(front.w) + " transition " + std::to_string(t));
            auto e = MakeLoaded("1_67_0");
            SetFrameWithKeyFrames(*e, 30, 7, "_Speed", ConstantKeyFrames(0.1, 90));
            SetDouble(*e, "_Transition", t);
            EXPECT_LE(MaxDifference(RenderWave(*e, front, back), t == 0 ? front : back), 1);
        }
    }
}

struct WaveCase {
    const char* name;
    double transition = 0.5;
    int amount = 2;
    double angle = 0;
    int invert = 0;
    double scale = 1;
    orvik::Vector4 stretch{1, 1, 1, 1};
    double rotation = 0, offset = 0;
    int repeat = 1, style = 1;
    double phase = 0;
};

double Mirror(double x) { return 1 - std::fabs(x - 2 * std::floor(x / 2) - 1); }

// Whether pixel (x, y) shows the picture (1), the back side (0) or nothing (-1, outside the one
// cell); `unsure` near a decision's edge.
int Side(const Image& in, const WaveCase& c, int x, int y, bool* unsure, double* wave) {
    const double k = std::numbers::pi / 180;
    double px = ((x + 0.5) / in.w - 0.5) * in.w / in.h, py = (y + 0.5) / in.h - 0.5;
    const double r = c.rotation * k;
    double qx = (std::cos(r) * px + std::sin(r) * py) / (c.scale * c.stretch.x);
    double qy = (-std::sin(r) * px + std::cos(r) * py) / (c.scale * c.stretch.y);
    *unsure = false;
    double cx = 0, cy = 0;
    if (c.repeat == 0) {
        cx = Mirror(qx + 0.5) - 0.5;
        cy = Mirror(qy + 0.5) - 0.5;
    } else if (c.repeat == 2) {
        if (std::fabs(qx) > 0.5 || std::fabs(qy) > 0.5) {
            *unsure = std::fabs(std::fabs(qx) - 0.5) < 1e-3 || std::fabs(std::fabs(qy) - 0.5) < 1e-3;
            return -1;
        }
        cx = qx;
        cy = qy;
    } else {
        cx = qx + 0.5 - std::floor(qx + 0.5) - 0.5;
        cy = qy + 0.5 - std::floor(qy + 0.5) - 0.5;
        *unsure = std::fabs(std::fabs(cx) - 0.5) < 1e-3 || std::fabs(std::fabs(cy) - 0.5) < 1e-3;
    }
    const double a = c.angle * k;
    const double dx = std::cos(a) * cx + std::sin(a) * cy, dy = -std::sin(a) * cx + std::cos(a) * cy;
    double w = (std::fabs(dx) + std::fabs(dy)) * c.amount + c.offset - c.phase;
    if (c.style == 0) {
        w = Mirror(w);
    } else if (c.style == 2) {
        w = std::clamp(w, 0.0, 1.0);
    } else {
        const double f = w - std::floor(w);
        *unsure = *unsure || f < 1e-3 || f > 1 - 1e-3;
        w = f;
    }
    if (c.invert == 1) w = 1 - w;
    *wave = w;
    *unsure = *unsure || std::fabs(w - c.transition) < 1e-3;
    return w >= c.transition ? 1 : 0;
}

TEST(GradientDiamondWave, TheWaveSplitsPictureAndBackSideOnBothFixtures) {
    std::vector<WaveCase> cases(7);
    cases[0].name = "defaults";
    cases[1].name = "turned diamonds, six rings, inverted";
    cases[1].amount = 6, cases[1].angle = 30, cases[1].invert = 1, cases[1].transition = 0.3;
    cases[2].name = "small stretched cells turned, mirrored";
    cases[2].scale = 0.4, cases[2].stretch = {1.5f, 0.7f, 1, 1}, cases[2].rotation = 20, cases[2].repeat = 0;
    cases[3].name = "one cell, transparent outside";
    cases[3].scale = 0.6, cases[3].repeat = 2, cases[3].transition = 0.7;
    cases[4].name = "mirrored wave with an offset and a phase";
    cases[4].style = 0, cases[4].offset = 0.35, cases[4].phase = 1.2, cases[4].amount = 3;
    cases[5].name = "clamped wave";
    cases[5].style = 2, cases[5].amount = 2, cases[5].transition = 0.8, cases[5].offset = -0.2;
    cases[6].name = "large cells, many rings";
    cases[6].scale = 3, cases[6].amount = 20, cases[6].transition = 0.45, cases[6].rotation = -75;
    for (const Image& front : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
        for (const WaveCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(front.w) + "x" + std::to_string(front.h));
            const Image back = BackOf(front);
            auto e = MakeLoaded("1_67_0");
            SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.1, 90));
            SetDouble(*e, "_Transition", c.transition);
            SetInt(*e, "_Amount", c.amount);
            SetDouble(*e, "_Angle", c.angle);
            SetInt(*e, "_Mode", c.invert);
            SetDouble(*e, "_Scale", c.scale);
            SetVector(*e, "_Stretch", c.stretch);
            SetDouble(*e, "_Rotation", c.rotation);
            SetDouble(*e, "_Offset", c.offset);
            SetInt(*e, "_Repeat", c.repeat);
            SetInt(*e, "_Style", c.style);
            SetDouble(*e, "_Phase", c.phase);
            const Image got = RenderWave(*e, front, back);
            int fronts = 0, backs = 0;
            for (int y = 0; y < front.h; ++y)
                for (int x = 0; x < front.w; ++x) {
                    bool unsure = false;
                    double w = 0;
                    const int side = Side(front, c, x, y, &unsure, &w);
                    if (unsure) continue;
                    const double shadow =
                        1 - 0.5 * std::sin(std::numbers::pi * c.transition) * (1 - (c.transition - w) / c.transition);
                    for (int k = 0; k < 4; ++k) {
                        double want = side < 0 ? 0 : (side == 1 ? front : back).at(x, y, k);
                        if (side == 0 && k < 3) want *= shadow;
                        ASSERT_NEAR(got.at(x, y, k), want, 1.5) << "pixel " << x << ", " << y << " side " << side;
                    }
                    fronts += side == 1;
                    backs += side == 0;
                }
            // Every case shows both pictures.
            EXPECT_GT(fronts, front.w * front.h / 20);
            EXPECT_GT(backs, front.w * front.h / 20);
        }
}

// The host hands both inputs the same picture (so do the sweeps over every key): at the defaults
// the back side's rings still show, darkened by the shadow behind the wave front, at most by
// 1 - 0.5 sin(pi / 2) = 0.5; the alpha stays.
TEST(GradientDiamondWave, OnePictureOnBothSidesStillShowsTheRings) {
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(in.w);
        auto e = MakeLoaded("1_67_0");
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.1, 90));
        const Image got = RenderWave(*e, in, in);
        int darker = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                for (int k = 0; k < 3; ++k) {
                    ASSERT_LE(got.at(x, y, k), in.at(x, y, k) + 1);
                    ASSERT_GE(got.at(x, y, k) + 1.5, in.at(x, y, k) * 0.5);
                }
                ASSERT_EQ(got.at(x, y, 3), in.at(x, y, 3));
                darker += got.at(x, y, 2) + 10 < in.at(x, y, 2);
            }
        EXPECT_GT(darker, in.w * in.h / 10);
        EXPECT_GT(MaxDifference(got, in), 40);
    }
}

// With everything on the picture (transition 0), contrast shades the four facets of each diamond
// by 1 + contrast (n . l): at light angle 0 the right-hand facets (n = (1, +-1) / sqrt 2) are
// brighter by contrast / sqrt 2, the left-hand ones darker by as much.
TEST(GradientDiamondWave, ContrastShadesTheFacets) {
    const Image front = Flat(32, 32, {100, 150, 50, 255});
    auto e = MakeLoaded("1_67_0");
    SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.1, 90));
    SetDouble(*e, "_Transition", 0);
    SetDouble(*e, "_Contrast", 0.5);
    const Image got = RenderWave(*e, front, Flat(32, 32, {0, 0, 0, 255}));
    const double lit = 1 + 0.5 / std::sqrt(2.0), dark = 1 - 0.5 / std::sqrt(2.0);
    // One cell spans the square picture; pixel 24 lies right of its centre, pixel 7 left of it.
    for (int y : {4, 12, 20, 28}) {
        EXPECT_NEAR(got.at(24, y, 0), std::min(255.0, 100 * lit), 1.5);
        EXPECT_NEAR(got.at(24, y, 1), std::min(255.0, 150 * lit), 1.5);
        EXPECT_NEAR(got.at(7, y, 0), 100 * dark, 1.5);
        EXPECT_NEAR(got.at(7, y, 2), 50 * dark, 1.5);
        EXPECT_EQ(got.at(7, y, 3), 255);
    }
}

}  // namespace
}  // namespace gradient_diamond_wave_test
