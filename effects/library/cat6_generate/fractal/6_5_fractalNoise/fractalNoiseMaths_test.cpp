// The fractal noises' maths against CPU references: the noise types' interpolation between
// lattice texels, the octave sum (weights 1, then f · 0.5^(i-1) · max(1.18 - 0.18 i, 0); each
// octave 2.12 times finer) and the spline type's smoothing of the lattice. Over a noise picture
// (6_5_3) the base noise is the test's own picture, so the reference is complete; the one-pass
// noises (6_5_0, 6_6_0) hash their own lattice, so their reference combines single-octave renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/testing/FractalNoiseTestSupport.h"

namespace fractal_noise_maths_test {
namespace {

using namespace fractaltest;
using orvik::Vector4;
using orvik::gpu::DrawRecorder;

constexpr double kRatio = 2.12;  // frequency ratio of consecutive octaves
constexpr int kSize = 32;        // output side

// The weight of octave i (1, 2, ...) of a complexity of `octaves` octaves.
double OctaveWeight(int i, double octaves) {
    if (i == 1) return 1.0;
    const double f = octaves - (i - 1) >= 1.0 ? 1.0 : octaves - std::floor(octaves);
    return f * std::pow(0.5, i - 1) * std::max(1.18 - 0.18 * i, 0.0);
}

double Quantised(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// The interpolation weight of a cell position t for noise type 0 (block), 1 (linear) or 2 (soft
// linear: the cubic ease 3t² - 2t³, flat at both lattice points).
double Fade(double t, int fade) {
    if (fade == 0) return 0.0;
    if (fade == 1) return t;
    return t * t * (3.0 - 2.0 * t);
}

// The first channel of the noise picture as a repeating lattice, read at lattice point (x, y)
// with the noise type's interpolation between the four texels around it.
double LatticeRead(const Image& picture, double x, double y, int fade) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto texel = [&](int a, int b) {
        return picture.at(((a % picture.w) + picture.w) % picture.w, ((b % picture.h) + picture.h) % picture.h, 0) / 255.0;
    };
    const double wx = Fade(x - fx, fade), wy = Fade(y - fy, fade);
    const double lower = texel(ix, iy) + (texel(ix + 1, iy) - texel(ix, iy)) * wx;
    const double upper = texel(ix, iy + 1) + (texel(ix + 1, iy + 1) - texel(ix, iy + 1)) * wx;
    return lower + (upper - lower) * wy;
}

// 6_5_3 at evolution 0 over `picture` into a kSize x kSize output: returns the picture and the
// complexity the octave passes received.
struct Rendered {
    Image out;
    double octaves = 0;
};
Rendered RenderOverPicture(const Image& picture, const std::function<void(ET::ETEffect&)>& configure) {
    auto e = MakeLoaded("6_5_3");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(0.0, 30));
    SetTexture(*e, "_InputTex", RenderInput(Flat(kSize, kSize, {0, 0, 0, 255})));
    SetUrlTexture(*e, "_InputTex1", MakeTexture(picture));
    configure(*e);
    auto out = MakeTarget(kSize, kSize);
    Rendered r;
    {
        DrawRecorder rec;
        RenderInto(*e, out);
        for (const auto& d : rec.DrawsOf("ETEffect_6_5_3_fractalNoiseBase"))
            if (d.floats.count("_Amplitude") && d.pass <= 3) r.octaves = d.Float("_Iterations");
    }
    r.out = ReadBack(*out);
    return r;
}

// Largest and mean difference (levels) of the first channel from a reference of 0..1 values.
struct Misfit {
    double worst = 0, mean = 0;
};
Misfit Compare(const Image& got, const std::function<double(int, int)>& want) {
    Misfit m;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const double d = std::abs(got.at(x, y, 0) - want(x, y) * 255.0);
            m.worst = std::max(m.worst, d);
            m.mean += d / (double(got.w) * got.h);
        }
    return m;
}

// One octave over the picture, scale 1.5 about anchor (0.37, 0.61): the lattice point of pixel
// (x, y) is ((x + 0.5) / 32 - 0.37, (y + 0.5) / 32 - 0.61) · 8 / 1.5 (eight lattice texels per
// output height at scale 1), so the pixels fall at many places inside their cells.
TEST(FractalNoiseMaths, NoiseTypesInterpolateTheLatticeBetweenTexels) {
    const Image picture = NoisePicture();
    const double scale = 1.5, ax = 0.37, ay = 0.61;
    auto point = [&](int p, double a) { return ((p + 0.5) / kSize - a) * 8.0 / scale; };
    for (int fade : {0, 1, 2}) {
        SCOPED_TRACE("noise type " + std::to_string(fade));
        const Rendered r = RenderOverPicture(picture, [&](ET::ETEffect& e) {
            SetInt(e, "_Fade", fade);
            SetDouble(e, "_Iterations", 1);
            SetDouble(e, "_Scale", scale);
            SetVector(e, "_Anchor", Vector4(float(ax), float(ay), 0, 0));
        });
        const Misfit m = Compare(r.out, [&](int x, int y) { return LatticeRead(picture, point(x, ax), point(y, ay), fade); });
        EXPECT_LE(m.worst, 1.01);
    }
    // The fixture tells the soft type from the linear one.
    double apart = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            apart = std::max(apart, std::abs(LatticeRead(picture, point(x, ax), point(y, ay), 2) -
                                             LatticeRead(picture, point(x, ax), point(y, ay), 1)) * 255.0);
    EXPECT_GT(apart, 20.0);
}

// Complexity 4 (the curve gives 2.52: two whole octaves and a third of weight 0.52) at scale 2
// about anchor (0.45, 0.55): octave i reads the lattice at scale 2 / 2.12^(i-1); the first octave
// sets the value, each later one adds weight · (octave - 0.5); every octave pass stores 8 bits.
// With perspective on, octave i's anchor moves by 1 + 0.5 + ... (i - 1 terms) in both axes.
TEST(FractalNoiseMaths, OctavesAddWeightedFinerLattices) {
    const Image picture = NoisePicture();
    const double scale = 2, ax = 0.45, ay = 0.55;
    for (int mode : {0, 1})
        for (int fade : {1, 2}) {
            SCOPED_TRACE("perspective " + std::to_string(mode) + ", noise type " + std::to_string(fade));
            const Rendered r = RenderOverPicture(picture, [&](ET::ETEffect& e) {
                SetInt(e, "_Fade", fade);
                SetInt(e, "_Mode", mode);
                SetDouble(e, "_Iterations", 4);
                SetDouble(e, "_Scale", scale);
                SetVector(e, "_Anchor", Vector4(float(ax), float(ay), 0, 0));
            });
            ASSERT_NEAR(r.octaves, 2.52, 0.005);
            const int count = static_cast<int>(std::ceil(r.octaves));
            ASSERT_EQ(count, 3);
            auto want = [&](int x, int y) {
                double v = 0, shift = 0;
                for (int i = 1; i <= count; ++i) {
                    const double s = scale / std::pow(kRatio, i - 1);
                    const double px = ((x + 0.5) / kSize - ax - shift) * 8.0 / s;
                    const double py = ((y + 0.5) / kSize - ay - shift) * 8.0 / s;
                    const double octave = LatticeRead(picture, px, py, fade);
                    v = Quantised(i == 1 ? octave : v + OctaveWeight(i, r.octaves) * (octave - 0.5));
                    if (mode != 0) shift += std::pow(0.5, i - 1);
                }
                return v;
            };
            const Misfit m = Compare(r.out, want);
            EXPECT_LE(m.worst, 2.01);
            EXPECT_LT(m.mean, 0.5);
        }
}

// The spline type smooths the lattice before reading it. A lattice of columns 0 (x < 16) and 255
// (x >= 16), read at the texel centres (scale 0.25 about anchor 0.5 + 1/64: pixel x reads texel
// x - 16, repeating), stays a function of x alone, turns its two steps into even ramps several
// texels wide and keeps its mean.
TEST(FractalNoiseMaths, SplineSmoothsTheLatticeBeforeReadingIt) {
    const Image step = MakeImage(32, 32, [](int x, int) -> std::array<int, 4> {
        const int v = x < 16 ? 0 : 255;
        return {v, 0, 0, 255};
    });
    const float anchor = 0.5f + 1.0f / 64;
    for (int fade : {0, 3}) {
        SCOPED_TRACE("noise type " + std::to_string(fade));
        const Image out = RenderOverPicture(step, [&](ET::ETEffect& e) {
                              SetInt(e, "_Fade", fade);
                              SetDouble(e, "_Iterations", 1);
                              SetDouble(e, "_Scale", 0.25);
                              SetVector(e, "_Anchor", Vector4(anchor, anchor, 0, 0));
                          }).out;
        // Pixel x shows lattice column (x + 16) mod 32.
        std::vector<double> column(32);
        for (int x = 0; x < kSize; ++x) {
            column[static_cast<size_t>((x + 16) % 32)] = out.at(x, 0, 0);
            for (int y = 1; y < kSize; ++y) ASSERT_NEAR(out.at(x, y, 0), out.at(x, 0, 0), 1) << x << ", " << y;
        }
        if (fade == 0) {
            // Block noise shows the lattice itself.
            for (int c = 0; c < 32; ++c) EXPECT_EQ(column[static_cast<size_t>(c)], c < 16 ? 0 : 255) << c;
            continue;
        }
        double sum = 0;
        for (double v : column) sum += v;
        EXPECT_NEAR(sum / 32, 127.5, 3.0);
        // The step between columns 15 and 16 becomes a ramp: odd about the step, rising, and
        // still short of its ends three columns away on either side.
        for (int k = 0; k < 8; ++k) {
            const double above = column[static_cast<size_t>(16 + k)], below = column[static_cast<size_t>(15 - k)];
            EXPECT_NEAR(above + below, 255, 4) << k;
            EXPECT_GE(above + 0.5, column[static_cast<size_t>(15 + k)]) << k;
        }
        EXPECT_GT(column[13], 20);
        EXPECT_LT(column[18], 235);
        EXPECT_GT(column[16] - column[15], 10);
    }
}

// ---- the one-pass noises ------------------------------------------------------------------------------

// Octave i of a one-pass noise is the noise of a single octave at scale / 2.12^(i-1) (its anchor
// moved by the noise's fixed octave shift of (19.7, 7.3) noise units per octave, four units a
// texture height at scale 1, and its evolution by 31 per octave, which keep the octaves from lining
// up). So the sum of the octaves is checked against single-octave renders of the same effect.
struct OnePassCase {
    const char* key;
    double complexity;  // the slider value
    double octaves;     // what the shader receives: through the curve for 6_5_0, as it is for 6_6_0
    bool fold;          // turbulence folds each octave, |2 n - 1|; the single-octave renders hold it already
};

Image RenderOnePass(const std::string& key, double complexity, double scale, double ax, double ay, double evolution) {
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(kSize, kSize, {0, 0, 0, 255})));
    SetDouble(*e, "_Iterations", complexity);
    SetDouble(*e, "_Scale", scale);
    SetVector(*e, "_Anchor", Vector4(float(ax), float(ay), 0, 0));
    SetDouble(*e, "_Evolution", evolution);
    auto out = MakeTarget(kSize, kSize);
    RenderInto(*e, out);
    return ReadBack(*out);
}

TEST(FractalNoiseMaths, OnePassOctavesAddWeightedFinerNoise) {
    const OnePassCase cases[] = {{"6_5_0", 4, 2.52, false}, {"6_5_0", 3, 1.95, false}, {"6_6_0", 2.5, 2.5, true}};
    const double scale = 1.6, ax = 0.4, ay = 0.55, evolution = 0.3;
    for (const OnePassCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " complexity " + std::to_string(c.complexity));
        const Image sum = RenderOnePass(c.key, c.complexity, scale, ax, ay, evolution);
        const int count = static_cast<int>(std::ceil(c.octaves - 1e-9));
        std::vector<Image> octave;
        for (int i = 1; i <= count; ++i) {
            const double s = scale / std::pow(kRatio, i - 1);
            const double moved = (i - 1) * s / 4.0;
            octave.push_back(RenderOnePass(c.key, 1, s, ax - 19.7 * moved, ay - 7.3 * moved, evolution + 31.0 * (i - 1)));
        }
        const Misfit m = Compare(sum, [&](int x, int y) {
            double v = 0;
            for (int i = 1; i <= count; ++i) {
                const double n = octave[static_cast<size_t>(i - 1)].at(x, y, 0) / 255.0;
                v = i == 1 ? n : v + OctaveWeight(i, c.octaves) * (n - 0.5);
            }
            return std::clamp(v, 0.0, 1.0);
        });
        EXPECT_LE(m.worst, 2.01);
        EXPECT_LT(m.mean, 0.6);
        // The later octaves matter in this fixture: without them the picture is another one.
        EXPECT_GT(MeanDifference(sum, octave[0], 0), 2.0);
    }
}

}  // namespace
}  // namespace fractal_noise_maths_test
