// Rain on the ground 1_58_0: schema, "_Evolution" (the integrated speed plus the phase, constant and
// ramped speeds, no jump), the copy below an opacity of 0.01, and the pixels of the drop ripples
// against a CPU model of the rings on the noise picture loaded by name.
//
// The rings (see the shader's header): cells _Size / 1000 of the height across (x scaled by the
// width / height ratio, stretched, moved by the offset); cell k's drop sits at k + 0.2 + 0.6 n.rg of
// its noise texel n (texel k mod 256), its ring of age t = fract(evolution + n.b) has the radius t R
// cells (R the "_Amount") and the height (1 - t)^2 (0.5 + 0.5 n.a); profile w = sin(pi e)
// (1 - e^2)^2 with e = (d - t R) / 0.15 inside |e| < 1. The picture is read moved outward by
// height x w x 0.15 cells per ring and lightened by 0.35 x the sum of height x max(w, 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/stylise/1_58_rainDropsFloor/ETEffect_1_58_0_rainDropsFloor.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace rain_drops_floor_test {
namespace {

using namespace efftest;
using distorttest::Bilinear;
using distorttest::Rgba;
using ET::ETParamType;
using RainDrops = ET::ETEffect_1_58_0_rainDropsFloor;

const std::string kShader = "ETEffect_1_58_0_rainDropsFloor";
constexpr double kPi = 3.141592653589793;

TEST(RainDropsFloor, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_58_0", &RainDrops::GetEffectDescription, "<1_58_0>[雨滴地面]", 20240617,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
                    {"_Amount", ETParamType::Int, "1", "半径", Style::Slider, 1, 4},
                    DoubleSlider("_Size", "100", "大小", 1, 10),
                    {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                    DoubleSlider("_Speed", "0", "速度", 0, 10),
                    DoubleSlider("_Phase", "0", "初始值", 0, 10),
                    DoubleSlider("_Intensity", "1", "不透明度", 0, 1)}});
}

// The noise picture by name, as the host loads a picture (rows turned bottom-up), and its texture.
const Image& NoisePicture() {
    static const Image img = distorttest::PictureByName("ET_Noise256");
    return img;
}
void BindNoise(ET::ETEffect& e) {
    e.UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(NoisePicture()))));
}

// "_Evolution" of the one draw at `frame` of a `fps` clip with the "_Speed" keyframes `speeds`.
float EvolutionAt(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, const KeyFrames& speeds) {
    SetFrameWithKeyFrames(e, fps, frame, "_Speed", speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, distorttest::Smooth64x48());
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1) return -1;
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    return rec[0].Float("_Evolution");
}

TEST(RainDropsFloor, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        std::int64_t frame;
        double evolution;  // 0.8 n / 25 + 0.3
    };
    auto e = MakeLoaded("1_58_0");
    BindNoise(*e);
    SetDouble(*e, "_Phase", 0.3);
    const KeyFrames speeds = ConstantKeyFrames(0.8, 60);
    for (const Case c : {Case{0, 0.3}, Case{50, 1.9}, Case{10, 0.62}}) {
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(EvolutionAt(*e, 25, c.frame, speeds), c.evolution, 1e-5);
    }
}

// Speed keyframed from 0 at frame 0 to s = 3 at frame 50, then kept: evolution = phase + the sum of
// s k / 50 / 25 over k < n: no jump, at most s / 25 a frame.
TEST(RainDropsFloor, ARampedSpeedIsSummedOverThePastFramesWithoutAJump) {
    const double s = 3.0, phase = 0.5;
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t k = 0; k < 70; ++k) (*speeds)[k] = k <= 50 ? s * double(k) / 50.0 : s;
    auto e = MakeLoaded("1_58_0");
    BindNoise(*e);
    SetDouble(*e, "_Phase", phase);
    float previous = float(phase);
    for (std::int64_t n : {0, 1, 2, 5, 10, 20, 40, 50, 51, 60}) {
        SCOPED_TRACE(n);
        // By hand: n (n - 1) / 2 x s / 1250 up to n = 51; 60: (25.5 + 9) s / 25.
        const double want = phase + (n <= 51 ? double(n * (n - 1)) / 2.0 * s / 1250.0 : (25.5 + double(n - 51)) * s / 25.0);
        const float got = EvolutionAt(*e, 25, n, speeds);
        EXPECT_NEAR(got, want, 1e-5);
        EXPECT_GE(got, previous);
        previous = got;
    }
}

TEST(RainDropsFloor, BelowAnOpacityOfAHundredthTheInputIsCopied) {
    struct Case {
        double intensity;
        bool copies;
    };
    const Image fixture = distorttest::SmoothAlpha48x64();
    for (const Case c : {Case{0.005, true}, Case{0.0, true}, Case{0.0099, true}, Case{0.01, false}, Case{1.0, false}}) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoaded("1_58_0");
        BindNoise(*e);
        SetFrameWithKeyFrames(*e, 25, 3, "_Speed", ConstantKeyFrames(1.0, 10));
        SetDouble(*e, "_Intensity", c.intensity);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].isCopy(), c.copies);
        if (c.copies) {
            EXPECT_EQ(out, fixture);
        } else {
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_NEAR(rec[0].Float("_Evolution"), 3.0 / 25.0, 1e-6);
            // At a hundredth the rings move the levels by less than half a level; fully they show.
            if (c.intensity == 1.0) {
                EXPECT_GT(MaxDifference(out, fixture), 10);
            }
        }
    }
}

struct Rain {
    int amount = 1;
    double size = 100, evolution = 0.3, intensity = 1;
    std::array<double, 2> offset{0, 0}, stretch{1, 1};
};

void Apply(ET::ETEffect& e, const Rain& r) {
    SetInt(e, "_Amount", r.amount);
    SetDouble(e, "_Size", r.size);
    SetDouble(e, "_Phase", r.evolution);  // at frame 0 the evolution is the phase
    SetDouble(e, "_Intensity", r.intensity);
    distorttest::SetVector(e, "_Offset", {float(r.offset[0]), float(r.offset[1]), 0, 0});
    distorttest::SetVector(e, "_Stretch", {float(r.stretch[0]), float(r.stretch[1]), 0, 0});
}

Image RenderRain(const Image& input, const Rain& r) {
    auto e = MakeLoaded("1_58_0");
    BindNoise(*e);
    SetFrameWithKeyFrames(*e, 25, 0, "_Speed", ConstantKeyFrames(0.0, 1));
    Apply(*e, r);
    return RenderRoot(*e, input);
}

Rgba ModelPixel(const Image& in, int i, int j, const Rain& r) {
    const Image& noise = NoisePicture();
    const double aspect = double(in.w) / in.h;
    const double cx = r.size / 1000 * r.stretch[0], cy = r.size / 1000 * r.stretch[1];
    const double u = (i + 0.5) / in.w, v = (j + 0.5) / in.h;
    const double px = (u - 0.5) * aspect / cx - r.offset[0], py = (v - 0.5) / cy - r.offset[1];
    const int reach = std::clamp(r.amount, 1, 4);
    double sx = 0, sy = 0, light = 0;
    for (int dj = -reach; dj <= reach; ++dj)
        for (int di = -reach; di <= reach; ++di) {
            const double kx = std::floor(px) + di, ky = std::floor(py) + dj;
            const int tx = int(kx - 256 * std::floor(kx / 256)), ty = int(ky - 256 * std::floor(ky / 256));
            auto n = [&](int c) { return noise.at(tx, ty, c) / 255.0; };
            const double dx = px - (kx + 0.2 + 0.6 * n(0)), dy = py - (ky + 0.2 + 0.6 * n(1));
            const double t = r.evolution + n(2) - std::floor(r.evolution + n(2));
            const double d = std::hypot(dx, dy);
            const double e = (d - t * reach) / 0.15;
            const double w = std::fabs(e) < 1 ? std::sin(kPi * e) * (1 - e * e) * (1 - e * e) : 0.0;
            const double height = (1 - t) * (1 - t) * (0.5 + 0.5 * n(3));
            if (d > 1e-5) {
                sx += dx / d * height * w * 0.15;
                sy += dy / d * height * w * 0.15;
            }
            light += height * std::max(w, 0.0);
        }
    const Rgba read = Bilinear(in, u + sx * cx / aspect, v + sy * cy);
    const double lift = std::clamp(0.35 * light, 0.0, 1.0);
    Rgba out{};
    for (int c = 0; c < 4; ++c) {
        const double rain = c < 3 ? read[c] + (255 - read[c]) * lift : read[3];
        out[c] = in.at(i, j, c) + (rain - in.at(i, j, c)) * std::clamp(r.intensity, 0.0, 1.0);
    }
    return out;
}

double WorstError(const Image& out, const Image& in, const Rain& r) {
    double worst = 0;
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) {
            const Rgba want = ModelPixel(in, i, j, r);
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::fabs(out.at(i, j, c) - want[c]));
        }
    return worst;
}

// Evolutions are chosen half a noise level away from the ages' wrap (x.5 / 255), so float and
// double agree on every ring's age.
TEST(RainDropsFloor, ThePixelsShowTheRingsOfTheDropsPlacedByTheNoisePicture) {
    struct Case {
        const char* name;
        Rain r;
    };
    const Rain defaults;  // evolution 0.3 = 76.5 / 255
    Rain wide;
    wide.amount = 3;
    wide.size = 200;
    wide.stretch = {1.5, 0.8};
    wide.offset = {0.3, -0.7};
    wide.evolution = 0.7;  // 178.5 / 255
    Rain small;
    small.size = 60;
    small.amount = 2;
    small.evolution = 2.5 / 255;
    small.intensity = 0.5;
    const Case cases[] = {{"defaults", defaults}, {"wide stretched rings", wide}, {"small cells at half opacity", small}};
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            const Image out = RenderRain(fixture, c.r);
            EXPECT_LE(WorstError(out, fixture, c.r), 3.0);
            EXPECT_GT(MaxDifference(out, fixture), 10);
        }
    }
}

// The ages wrap after one unit of evolution: 1.3 shows the picture of 0.3; 0.8 another.
TEST(RainDropsFloor, TheRingsRepeatAfterOneUnitOfEvolution) {
    const Image fixture = distorttest::Smooth64x48();
    Rain r;
    const Image base = RenderRain(fixture, r);
    r.evolution = 1.3;
    EXPECT_LE(MaxDifference(RenderRain(fixture, r), base), 1);
    r.evolution = 0.8;
    EXPECT_GT(MaxDifference(RenderRain(fixture, r), base), 10);
}

TEST(RainDropsFloor, TheDefaultsVisiblyChangeBothFixtures) {
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        auto e = MakeLoaded("1_58_0");
        BindNoise(*e);
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.0, 1));
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_GT(MaxDifference(out, fixture), 10);
        Rain defaults;
        defaults.evolution = 0;  // speed 0 and phase 0
        EXPECT_LE(WorstError(out, fixture, defaults), 3.0);
    }
}

}  // namespace
}  // namespace rain_drops_floor_test
