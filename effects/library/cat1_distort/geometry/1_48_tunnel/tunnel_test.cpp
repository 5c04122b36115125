// Tunnel 1_48_0: schema, the integrated speed ("_Evolution") with its phase, recomputed when the
// keyframes change and failing on a missing speed, and the pixels of the tunnel walls, their fog and
// mouth and the blend over the layer against a CPU model of the documented mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/testing/BendTestSupport.h"
#include "effects/library/cat1_distort/geometry/1_48_tunnel/ETEffect_1_48_0_tunnel.h"

namespace tunnel_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using Tunnel = ET::ETEffect_1_48_0_tunnel;

const std::string kShader = "ETEffect_1_48_0_tunnel";

class TunnelSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(TunnelSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Tunnel, TunnelSchema,
    ::testing::Values(KeySpec{
        "1_48_0", &Tunnel::GetEffectDescription, "<1_48_0>[隧道]", 20231225,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
         {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         {"_Depth", ETParamType::Double, "0.3", "深度", Style::Slider, 0.01, 10},
         {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
         {"_Clip", ETParamType::Double, "0.995", "擦除", Style::Slider, 0.01, 2},
         {"_Intensity", ETParamType::Double, "1", "拼贴", Style::Slider, 1, 8},
         {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "中心点"},
         {"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 10},
         {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
         {"_Mirror", ETParamType::Int, "0", "镜像", Style::Slider, 0, 1},
         {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色"},
         {"_Distance", ETParamType::Double, "0", "距离", Style::Slider, 0, 1},
         {"_Feather", ETParamType::Double, "0.5", "羽化", Style::Slider, 0, 1},
         {"_Mode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
          {{"正常", "0"}, {"透明", "99"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}}}}}),
    KeySpecName);

// "_Evolution" of one render at `frame` with the speed keyframes `speeds`.
float EvolutionAt(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, const KeyFrames& speeds) {
    SetFrameWithKeyFrames(e, fps, frame, "_Speed", speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, SmoothGradient());
    EXPECT_EQ(rec.size(), 1u);
    return rec.size() == 1 ? rec[0].Float("_Evolution") : -1.0f;
}

TEST(Tunnel, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    auto e = MakeLoaded("1_48_0");
    SetDouble(*e, "_Phase", 0.5);
    const KeyFrames speeds = ConstantKeyFrames(2.0, 60);
    // 2 · 30 · (1/30) + 0.5 = 2.5 at frame 30; only the phase at frame 0.
    EXPECT_NEAR(EvolutionAt(*e, 30, 0, speeds), 0.5, 1e-6);
    EXPECT_NEAR(EvolutionAt(*e, 30, 30, speeds), 2.5, 1e-5);
    EXPECT_NEAR(EvolutionAt(*e, 30, 15, speeds), 1.5, 1e-5);
}

TEST(Tunnel, ARampOfSpeedsIsSummedOverThePastFramesAndRecomputedWhenTheKeyframesChange) {
    auto e = MakeLoaded("1_48_0");
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i < 100; ++i) (*speeds)[i] = 10.0 * double(i) / 99.0;  // 0 … 10
    // p(n) = sum of (10 i / 99) / 30 over i < n = (10 / 99) · n (n - 1) / 2 / 30.
    float previous = -1;
    for (std::int64_t n : {0, 1, 2, 10, 30, 60, 99}) {
        const double want = 10.0 / 99.0 * double(n * (n - 1)) / 2.0 / 30.0;
        const float got = EvolutionAt(*e, 30, n, speeds);
        EXPECT_NEAR(got, want, 1e-4) << "frame " << n;
        EXPECT_GE(got, previous) << "frame " << n;
        previous = got;
    }
    // Going back to an earlier frame gives that frame's sum again.
    EXPECT_NEAR(EvolutionAt(*e, 30, 10, speeds), 10.0 / 99.0 * 45.0 / 30.0, 1e-5);
    // New keyframes: a constant speed 3 gives 3 n / 30.
    for (std::int64_t i = 0; i < 100; ++i) (*speeds)[i] = 3.0;
    EXPECT_NEAR(EvolutionAt(*e, 30, 60, speeds), 6.0, 1e-5);
}

TEST(Tunnel, AMissingSpeedFailsTheRender) {
    auto e = MakeLoaded("1_48_0");
    SetFrameWithKeyFrames(*e, 30, 5, "_Speed", ConstantKeyFrames(1.0, 3));  // speeds of frames 0, 1, 2
    SetTexture(*e, "_InputTex", MakeTexture(SmoothGradient()));
    auto out = MakeTarget(16, 16);
    EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }), "cacheSpeed 超出cache的Key值 nrfi=4");
}

// CPU model of the tunnel (see the shader's header): the wall colour at an output pixel, or none
// when the pixel lies outside the mouth, and whether the pixel lies near a seam of the wrapped
// coordinates or too deep (those are not compared).
struct Wall {
    bool inside = false;
    bool compare = false;
    double u = 0, v = 0, fog = 0;
};
struct TunnelParams {
    double depth = 0.3, angle = 0, clip = 0.995, intensity = 1, evolution = 0, distance = 0, feather = 0.5;
    bool mirror = false;
};
double Wrap(double x, bool mirror) { return mirror ? 1 - std::fabs(1 - (x - 2 * std::floor(x / 2))) : x - std::floor(x); }
Wall ModelTunnel(int i, int j, int w, int h, const TunnelParams& p) {
    const double half = 0.5 * std::min(w, h);
    const double dx = (i + 0.5 - 0.5 * w) / half, dy = (j + 0.5 - 0.5 * h) / half;
    const double r = std::hypot(dx, dy);
    Wall out;
    out.inside = r <= p.clip;
    const double su = (std::atan2(dy, dx) / (2 * M_PI) + p.angle / 360) * p.intensity;
    const double sv = p.depth / r * p.intensity + p.evolution;
    out.u = Wrap(su, p.mirror);
    out.v = Wrap(sv, p.mirror);
    auto nearSeam = [](double x) { return std::fabs(x - std::round(x)) < 0.03; };
    out.compare = r > 0.3 && std::fabs(r - p.clip) > 0.05 && !nearSeam(su) && !nearSeam(sv) && !nearSeam(su / 2 + 0.5) &&
                  !nearSeam(sv / 2 + 0.5);
    const double t = 1 - r / p.clip;
    out.fog = p.feather > 0 ? std::clamp((t - p.distance) / p.feather, 0.0, 1.0) : (t >= p.distance ? 1.0 : 0.0);
    return out;
}

struct WallCase {
    const char* name;
    TunnelParams p;
};

TEST(Tunnel, TheWallsShowTheLayerAtTheirDepthAndAngle) {
    TunnelParams deep;
    deep.depth = 0.8;
    deep.intensity = 2;
    deep.angle = 45;
    deep.evolution = 0.25;
    TunnelParams mirrored = deep;
    mirrored.mirror = true;
    mirrored.evolution = 1.3;
    TunnelParams plain;
    plain.evolution = 0.6;
    const WallCase cases[] = {{"plain", plain}, {"deep", deep}, {"mirrored", mirrored}};
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        for (const WallCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            TunnelParams p = c.p;
            p.clip = 2;        // the mouth outside the picture
            p.distance = 1;    // no fog
            auto e = MakeLoaded("1_48_0");
            e->SetFPSParameter(Frame());
            SetDouble(*e, "_Depth", p.depth);
            SetDouble(*e, "_Angle", p.angle);
            SetDouble(*e, "_Clip", p.clip);
            SetDouble(*e, "_Intensity", p.intensity);
            SetDouble(*e, "_Phase", p.evolution);  // frame 0: the evolution is the phase
            SetDouble(*e, "_Distance", p.distance);
            SetInt(*e, "_Mirror", p.mirror ? 1 : 0);
            SetInt(*e, "_Mode", 99);  // the tunnel alone
            const Image out = RenderRoot(*e, fixture);
            int compared = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const Wall m = ModelTunnel(i, j, out.w, out.h, p);
                    if (!m.compare) continue;
                    EXPECT_LE(PixelError(out, i, j, Bilinear(fixture, m.u, m.v)), 3.0) << i << "," << j;
                    ++compared;
                }
            EXPECT_GT(compared, out.w * out.h / 3);
        }
    }
}

TEST(Tunnel, FogFillsTheFarEndAndTheLayerShowsOutsideTheMouth) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        for (int mode : {0, 99}) {
            auto e = MakeLoaded("1_48_0");
            e->SetFPSParameter(Frame());
            SetInt(*e, "_Mode", mode);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // the defaults: fog to black over half the depth
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, kShader);
            const TunnelParams p;
            int outside = 0, fogged = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const Wall m = ModelTunnel(i, j, out.w, out.h, p);
                    const double half = 0.5 * std::min(out.w, out.h);
                    const double r = std::hypot((i + 0.5 - 0.5 * out.w) / half, (j + 0.5 - 0.5 * out.h) / half);
                    if (r > p.clip + 0.02) {
                        // Outside the mouth: the layer itself (normal), transparent (tunnel alone).
                        const std::array<double, 4> want =
                            mode == 0 ? std::array<double, 4>{double(fixture.at(i, j, 0)), double(fixture.at(i, j, 1)),
                                                              double(fixture.at(i, j, 2)), double(fixture.at(i, j, 3))}
                                      : std::array<double, 4>{0, 0, 0, 0};
                        EXPECT_LE(PixelError(out, i, j, want), 1.0) << i << "," << j;
                        ++outside;
                    } else if (m.fog >= 1.0) {
                        // Deep inside: the opaque black of "_Color".
                        EXPECT_LE(PixelError(out, i, j, {0, 0, 0, 255}), 1.0) << i << "," << j;
                        ++fogged;
                    }
                }
            EXPECT_GT(outside, 0);
            EXPECT_GT(fogged, 0);
        }
    }
}

// The blend numbers: multiply of an opaque white tunnel (fog of white everywhere) keeps the layer,
// add of it gives white, overlay of white gives white where the layer is not black.
TEST(Tunnel, TheModeBlendsTheTunnelOverTheLayer) {
    struct ModeCase {
        int mode;
        bool keepsLayer;  // else white
    };
    for (const ModeCase& c : {ModeCase{11, true}, ModeCase{20, false}, ModeCase{0, false}}) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("1_48_0");
        e->SetFPSParameter(Frame());
        e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, orvik::Color(1, 1, 1, 1)));
        SetDouble(*e, "_Clip", 2);
        SetDouble(*e, "_Feather", 0);
        SetDouble(*e, "_Distance", -1);  // fog everywhere inside the mouth
        SetInt(*e, "_Mode", c.mode);
        const Image fixture = SmoothGradient();
        const Image out = RenderRoot(*e, fixture);
        EXPECT_LE(MaxDifference(out, c.keepsLayer ? fixture : Flat(16, 16, {255, 255, 255, 255})), 1);
    }
}

}  // namespace
}  // namespace tunnel_test
