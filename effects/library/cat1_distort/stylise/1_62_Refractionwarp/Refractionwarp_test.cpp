// Refraction warp 1_62_0: schema, "_X1" / "_Y1" (the integrated "_SpeedX" and "_SpeedY", constant
// and ramped, no jump), one pass or two with a temporary of the output's size given back, and the
// pixels: the drift moves the surface as the position does, the transparent pass makes pass 0's
// picture transparent by its luma, pass 0 against a CPU model of the refraction (the value noise
// written out), no refraction and no highlight copy, and the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/stylise/1_62_Refractionwarp/ETEffect_1_62_0_Refractionwarp.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/PoolTextures.h"

namespace refraction_warp_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Refraction = ET::ETEffect_1_62_0_Refractionwarp;

const std::string kShader = "ETEffect_1_62_0_Refractionwarp";

TEST(Refractionwarp, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_62_0", &Refraction::GetEffectDescription, "<1_62_0>[MX扭曲折射]", 20240704,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                    {"_Autop", ETParamType::Int, "1", "Auto Progress"},
                    DoubleSlider("_Progress", "1", "初始值", -100, 100),
                    DoubleSlider("_Speeed", "1", "AutoProg Speed", 0, 100),
                    DoubleSlider("_Scale", "1", "缩放", 0.1, 50),
                    {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "position"},
                    DoubleSlider("_Intensity", "2.4", "复杂度", 0, 100),
                    DoubleSlider("_Frequency", "6", "Frequency", 0, 100),
                    DoubleSlider("_Emboss", "0.5", "强度", 0, 100),
                    {"_Steps", ETParamType::Int, "8", "Steps", Style::Slider, 0, 15},
                    {"_Angle", ETParamType::Int, "7", "Angle", Style::Slider, 0, 15},
                    DoubleSlider("_Delta", "60", "Delta", 0, 100),
                    DoubleSlider("_Gain", "700", "Gain", 0, 1000),
                    DoubleSlider("_ReflectionCutOff", "0.012", "Cut Off", 0, 100),
                    DoubleSlider("_ReflectionIntensity", "200", "Intensity", 0, 500),
                    DoubleSlider("_Speed", "0.2", "Octaves", 0, 10),
                    DoubleSlider("_SpeedX", "0.3", "X Speed", 0, 10),
                    DoubleSlider("_SpeedY", "0.3", "Y Speed", 0, 10),
                    DoubleSlider("_Alpha", "1", "Alpha", 0, 1),
                    {"_Transparent", ETParamType::Int, "1", "透明", Style::Slider, 0, 1}}});
}

// A frame context at `frame` of a `fps` clip whose "_SpeedX" and "_SpeedY" have the keyframe values
// xs and ys.
void SetFrameWithSpeeds(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, KeyFrames xs, KeyFrames ys) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    // The lambda holds its own copies of the two shared pointers, so the maps stay alive as long
    // as the effect keeps this context, even after the caller's pointers are gone.
    ctx.GetAllKeyFramesByParam = [xs, ys](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // A parameter other than the two speeds gets an empty map, so a lookup under a wrong name
        // cannot pick up either speed by accident.
        const KeyFrames values = asked == "_SpeedX" ? xs : asked == "_SpeedY" ? ys : nullptr;
        if (values)
            for (const auto& [i, v] : *values) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

struct Drift {
    float x, y;
};

// The drift both passes received in one render at `frame` (they must agree).
Drift DriftAt(ET::ETEffect& e, std::int64_t frame, const KeyFrames& xs, const KeyFrames& ys) {
    SetFrameWithSpeeds(e, 25, frame, xs, ys);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, distorttest::Smooth64x48());
    const auto draws = rec.DrawsOf(kShader);
    EXPECT_EQ(draws.size(), 2u);  // "_Transparent" 1
    // EXPECT_EQ does not stop the function, so this return avoids indexing draws that do not
    // exist. The drifts expected by the callers are zero or more, so -1 fails their checks too.
    if (draws.size() != 2) return {-1, -1};
    EXPECT_EQ(draws[1].Float("_X1"), draws[0].Float("_X1"));
    EXPECT_EQ(draws[1].Float("_Y1"), draws[0].Float("_Y1"));
    return {draws[0].Float("_X1"), draws[0].Float("_Y1")};
}

TEST(Refractionwarp, TheDriftIsTheIntegratedXAndYSpeedWithoutAPhase) {
    struct Case {
        std::int64_t frame;
        double x, y;  // 0.3 n / 25 and 0.8 n / 25
    };
    auto e = MakeLoaded("1_62_0");
    // A progress different from the default makes a mix-up visible: if it were added, the drift at
    // frame 0 would be 0.7 instead of 0.
    SetDouble(*e, "_Progress", 0.7);  // no phase is added to the drift
    const KeyFrames xs = ConstantKeyFrames(0.3, 60), ys = ConstantKeyFrames(0.8, 60);
    // The frames go 0, 50, 5 on a single effect, so the sum must follow from the frame asked for
    // and not from what was rendered before. Frame 5 gives 5 x 0.3 / 25 = 0.06 although frame 50
    // was drawn just before it.
    for (const Case c : {Case{0, 0, 0}, Case{50, 0.6, 1.6}, Case{5, 0.06, 0.16}}) {
        SCOPED_TRACE(c.frame);
        const Drift d = DriftAt(*e, c.frame, xs, ys);
        EXPECT_NEAR(d.x, c.x, 1e-5);
        EXPECT_NEAR(d.y, c.y, 1e-5);
    }
}

// "_SpeedX" keyframed from 0 at frame 0 to s = 4 at frame 50, then kept; "_SpeedY" constant 0.5:
// X1 = the sum of s k / 50 / 25 over k < n, growing by at most s / 25 a frame; Y1 = 0.5 n / 25.
TEST(Refractionwarp, ARampedSpeedIsSummedOverThePastFramesWithoutAJump) {
    const double s = 4.0;
    auto xs = std::make_shared<std::map<std::int64_t, double>>();
    // Seventy keys cover every frame rendered below, and the last twenty of them are on the flat
    // part or at its start.
    for (std::int64_t k = 0; k < 70; ++k) (*xs)[k] = k <= 50 ? s * double(k) / 50.0 : s;
    const KeyFrames ys = ConstantKeyFrames(0.5, 70);
    auto e = MakeLoaded("1_62_0");
    float previous = 0;
    for (std::int64_t n = 0; n < 60; n += 1) {
        SCOPED_TRACE(n);
        // Closed form of the sum. Up to n = 51 all past frames lie on the ramp, and 0 + 1 + ... +
        // (n - 1) = n (n - 1) / 2 is scaled by s / (50 x 25). At n = 51 that is 1275 x 4 / 1250 =
        // 4.08, which equals 25.5 x 4 / 25, so the two branches meet. Each later frame adds 4 / 25
        // = 0.16, giving 4.24 at n = 52.
        const double want = n <= 51 ? double(n * (n - 1)) / 2.0 * s / 1250.0 : (25.5 + double(n - 51)) * s / 25.0;
        const Drift d = DriftAt(*e, n, xs, ys);
        EXPECT_NEAR(d.x, want, 2e-5);
        EXPECT_NEAR(d.y, 0.5 * double(n) / 25.0, 1e-5);
        EXPECT_GE(d.x, previous);
        // Speed times time would break this bound: between frames 49 and 50 that product grows
        // from 7.6832 to 8, by more than 0.16. The 1e-5 leaves room for single precision.
        EXPECT_LE(d.x - previous, s / 25 + 1e-5);
        previous = d.x;
    }
}

TEST(Refractionwarp, TransparentOneDrawsTwoPassesThroughATemporaryOfTheOutputsSize) {
    const Image fixture = distorttest::Smooth64x48();
    // The value 2 is there to show that the second pass depends on being equal to 1, not on being
    // nonzero.
    for (int transparent : {0, 1, 2}) {
        SCOPED_TRACE(transparent);
        auto e = MakeLoaded("1_62_0");
        SetFrameWithSpeeds(*e, 25, 4, ConstantKeyFrames(0.3, 10), ConstantKeyFrames(0.3, 10));
        SetInt(*e, "_Transparent", transparent);
        SetTexture(*e, "_InputTex", MakeTexture(fixture));
        // With a 64 x 48 input, a temporary sized after the input instead of the output would fail
        // the checks on 40 and 30.
        auto out = MakeTarget(40, 30);  // not the input's size
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // Checked before the branch, so it holds for the one-pass and the two-pass route alike.
        EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
        if (transparent != 1) {
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(rec[0].target.id, out.get());
            continue;
        }
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 40);
        EXPECT_EQ(rec[0].target.height, 30);
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTex1").id, rec[0].target.id);

        // Drawn again outside Render (no safety net at its end): the effect gives the temporary
        // back itself.
        rec.Clear();
        // Frame 4 is passed for both indices to match the context set above. The recorder was
        // cleared, so the count of 2 belongs to this call alone.
        EXPECT_EQ(e->DoBlit(4, 4, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(rec.size(), 2u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
    }
}

// Renders one frame with a new effect, so no state passes between calls and parameters not named
// keep their defaults. The speeds 0.3 and 0.1 at 25 fps fix the drift by frame: (0, 0) at 0,
// (0.12, 0.04) at 10 and (0.6, 0.2) at 50. Expected values in the tests below depend on these
// numbers.
Image RenderRefraction(const Image& input, std::int64_t frame, const std::map<std::string, double>& doubles,
                       const std::map<std::string, int>& ints, orvik::Vector4 position = {0, 0, 0, 0}) {
    auto e = MakeLoaded("1_62_0");
    SetFrameWithSpeeds(*e, 25, frame, ConstantKeyFrames(0.3, 60), ConstantKeyFrames(0.1, 60));
    for (const auto& [k, v] : doubles) SetDouble(*e, k, v);
    for (const auto& [k, v] : ints) SetInt(*e, k, v);
    distorttest::SetVector(*e, "_Position", position);
    return RenderRoot(*e, input);
}

// CPU model of pass 0 (see the shader's header), with the value noise of lib/fbm.glsl written out:
// the lattice hash of a point, smoothstep-blended over the cube's corners.
double LatticeHash(double x, double y, double z) {
    // The shift by 32768 is added while the number is still signed, so lattice coordinates down to
    // -32768 become non-negative before the conversion: -1 turns into 32767. The picture is
    // centred on the origin, so negative coordinates do occur.
    const std::uint32_t qx = std::uint32_t(std::int32_t(std::floor(x)) + 32768);
    const std::uint32_t qy = std::uint32_t(std::int32_t(std::floor(y)) + 32768);
    const std::uint32_t qz = std::uint32_t(std::int32_t(std::floor(z)) + 32768);
    // The products are meant to wrap modulo 2^32, which unsigned arithmetic guarantees. The
    // constants, shifts and their order must match the shader's hash, because any change gives
    // unrelated noise.
    std::uint32_t h = (qx * 73856093u) ^ (qy * 19349663u) ^ (qz * 83492791u);
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1, and 24 bits
    // also fit a single-precision float exactly.
    return double(h >> 8u) / 16777216.0;
}
double ValueNoise(double x, double y, double z) {
    const double ix = std::floor(x), iy = std::floor(y), iz = std::floor(z);
    // Smoothstep weight: 0 at 0, 0.15625 at 0.25, 0.5 at 0.5 and 1 at 1. Its slope is zero at both
    // ends, so the noise has no crease where two cells meet, which matters because the refraction
    // is built from slopes.
    auto s = [](double f) { return f * f * (3 - 2 * f); };
    const double ux = s(x - ix), uy = s(y - iy), uz = s(z - iz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    auto corner = [&](int dx, int dy, int dz) { return LatticeHash(ix + dx, iy + dy, iz + dz); };
    const double a = lerp(corner(0, 0, 0), corner(1, 0, 0), ux), b = lerp(corner(0, 1, 0), corner(1, 1, 0), ux);
    const double c = lerp(corner(0, 0, 1), corner(1, 0, 1), ux), d = lerp(corner(0, 1, 1), corner(1, 1, 1), ux);
    // The corners are blended along x, then y, then z. At a lattice point all three weights are 0
    // and the result is that corner's hash.
    return lerp(lerp(a, b, uy), lerp(c, d, uy), uz);
}

// Parameters of the CPU model, with the schema's defaults. Some names differ from the keys:
// lacunarity is "_Intensity", octaveSpeed is "_Speed" and reflection is "_ReflectionIntensity".
// The comparison test does not send octaveSpeed, speeed, delta or cutOff to the effect, so they
// must stay at their defaults unless they are also added to its parameter list. The drift has to
// agree with the frame rendered.
struct Surface {
    int steps = 8, angle = 7, autop = 1;
    double gain = 700, lacunarity = 2.4, octaveSpeed = 0.2, frequency = 6, scale = 1, progress = 1, speeed = 1;
    double emboss = 0.5, delta = 60, cutOff = 0.012, reflection = 200, alpha = 1;
    double driftX = 0, driftY = 0;
};

// Height of the surface as a weighted mean of noise octaves. At least one octave is summed, so
// `total` is 1 or more and the division is defined; it also keeps the height between 0 and 1 for
// any gain. The default gain 700 gives weights 1, 0.7, 0.49 and so on, and gain 0 leaves the first
// octave alone.
double Height(const Surface& s, double px, double py, double z) {
    const int steps = std::clamp(s.steps, 1, 15);
    const double g = std::clamp(s.gain / 1000, 0.0, 1.0), l = std::clamp(s.lacunarity, 1.0, 8.0);
    // Angle steps are 22.5 degrees, so the default 7 turns each octave by 157.5 degrees against
    // the one before.
    const double a = s.angle * 22.5 * 3.141592653589793 / 180;
    double sum = 0, weight = 1, total = 0;
    for (int k = 0; k < steps; ++k) {
        // Octave k drifts 1 + 0.2 k times as fast by default, so k = 2 moves at 1.4 times the
        // drift. The drift is added to the sample point and not to px and py, which keeps it out
        // of the rotation and scaling of later octaves.
        const double m = 1 + k * s.octaveSpeed;
        sum += weight * ValueNoise(px + m * s.driftX, py + m * s.driftY, z + k);
        total += weight;
        weight *= g;
        // Both new coordinates are computed before either is stored, since each needs the old px
        // and the old py.
        const double tx = (std::cos(a) * px - std::sin(a) * py) * l, ty = (std::sin(a) * px + std::cos(a) * py) * l;
        px = tx;
        py = ty;
    }
    return sum / total;
}

distorttest::Rgba ModelPass0(const Image& in, int i, int j, const Surface& s) {
    const double aspect = double(in.w) / in.h;
    const double u = (i + 0.5) / in.w, v = (j + 0.5) / in.h;
    // The floor of 0.1 keeps a scale of 0 from dividing by zero. The coarse surface gets 3 / 1.5 =
    // 2.
    const double f = s.frequency / std::max(s.scale, 0.1);
    // Coordinates are centred and x is stretched by the aspect, so the noise cells are square in
    // pixels. At 64 x 48 and frequency 6, x spans about -4 to 4 and y about -3 to 3.
    const double px = (u - 0.5) * aspect * f, py = (v - 0.5) * f;
    // With auto progress the depth into the noise grows with the length of the drift: at frame 10
    // it is 1 + hypot(0.12, 0.04), about 1.126. With it off the depth stays at `progress`.
    const double z = s.progress + (s.autop == 1 ? s.speeed * std::hypot(s.driftX, s.driftY) : 0.0);
    // Step of the slope measurement: delta 60 gives 0.06. The lower limit of 0.001 keeps the
    // divisions below away from zero.
    const double h = std::max(s.delta, 1.0) / 1000;
    const double n0 = Height(s, px, py, z);
    const double sx = (Height(s, px + h, py, z) - n0) / h, sy = (Height(s, px, py + h, z) - n0) / h;
    // Dividing the x shift by the aspect makes equal slopes move the read by equal pixel
    // distances. For slope 1 and emboss 0.5 at 64 x 48, that is 0.01 x 48 = 0.48 pixels down and
    // 0.0075 x 64 = 0.48 pixels across.
    const distorttest::Rgba c = distorttest::Bilinear(in, u - sx * 0.02 * s.emboss / aspect, v - sy * 0.02 * s.emboss);
    // Multiplying by h turns the slopes back into height differences, and 0.70710678 is 1 /
    // sqrt(2), so `e` is the rise along the diagonal.
    const double e = h * (sx + sy) * 0.70710678;
    // With the defaults, e = 0.112 gives (0.112 - 0.012) x 200 / 100 = 0.2. Rises up to the
    // cut-off give no highlight, and from 0.512 on it is full.
    const double highlight = std::clamp((e - s.cutOff) * s.reflection / 100, 0.0, 1.0);
    distorttest::Rgba out{};
    for (int ch = 0; ch < 4; ++ch) {
        // A highlight pulls the colours towards 255 and leaves alpha as refracted. The next line
        // then mixes all four channels over the source, alpha included.
        const double refracted = ch < 3 ? c[ch] + (255 - c[ch]) * highlight : c[3];
        out[ch] = in.at(i, j, ch) + (refracted - in.at(i, j, ch)) * std::clamp(s.alpha, 0.0, 1.0);
    }
    return out;
}

// Pass 0 against the model: the defaults at frame 10 (drift 0.3 x 10 / 25, 0.1 x 10 / 25), and a
// coarse surface of three octaves with strong refraction, no auto progress and half alpha.
TEST(Refractionwarp, PassZeroIsThePictureRefractedThroughTheNoiseSurface) {
    Surface defaults;
    defaults.driftX = 0.12;
    defaults.driftY = 0.04;
    // Copied after the drift is set, so both surfaces share the drift of frame 10.
    Surface coarse = defaults;
    coarse.steps = 3;
    coarse.angle = 3;
    coarse.gain = 500;
    coarse.lacunarity = 2;
    coarse.frequency = 3;
    coarse.scale = 1.5;
    coarse.emboss = 2;
    coarse.autop = 0;
    coarse.progress = 4.3;
    coarse.alpha = 0.5;
    coarse.reflection = 400;
    struct Case {
        const char* name;
        Surface s;
    };
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
        for (const Case& c : {Case{"defaults", defaults}, Case{"coarse", coarse}}) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w));
            const Surface& s = c.s;
            // "_Transparent" is 0 so that the output is pass 0's own picture, without the fade by
            // luma.
            const Image out = RenderRefraction(fixture, 10,
                                               {{"_Gain", s.gain},
                                                {"_Intensity", s.lacunarity},
                                                {"_Frequency", s.frequency},
                                                {"_Scale", s.scale},
                                                {"_Emboss", s.emboss},
                                                {"_Progress", s.progress},
                                                {"_Alpha", s.alpha},
                                                {"_ReflectionIntensity", s.reflection}},
                                               {{"_Steps", s.steps}, {"_Angle", s.angle}, {"_Autop", s.autop}, {"_Transparent", 0}});
            double worst = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const distorttest::Rgba want = ModelPass0(fixture, i, j, s);
                    for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::fabs(out.at(i, j, ch) - want[ch]));
                }
            EXPECT_LE(worst, 3.0);
            // Without this check, a render and a model that both left the picture nearly unchanged
            // would also agree.
            EXPECT_GT(MaxDifference(out, fixture), 5);
        }
}

// The transparent pass keeps pass 0's colour and multiplies its alpha by "_Alpha" and its Rec. 601
// luma (pass 0 itself mixes by "_Alpha" over the picture).
TEST(Refractionwarp, TheTransparentPassFadesPassZerosPictureByItsLuma) {
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        for (double alpha : {1.0, 0.6}) {
            SCOPED_TRACE(std::to_string(fixture.w) + " alpha " + std::to_string(alpha));
            const Image plain = RenderRefraction(fixture, 10, {{"_Alpha", alpha}}, {{"_Transparent", 0}});
            // "_Alpha" acts twice here, in pass 0's mix and again in the fade. For an opaque grey
            // of 128 and alpha 0.6, the expected alpha is 255 x 0.6 x 128 / 255 = 76.8.
            const Image faded = RenderRefraction(fixture, 10, {{"_Alpha", alpha}}, {{"_Transparent", 1}});
            EXPECT_GT(MaxDifference(plain, fixture), 5);
            for (int j = 0; j < plain.h; ++j)
                for (int i = 0; i < plain.w; ++i) {
                    for (int c = 0; c < 3; ++c) EXPECT_NEAR(faded.at(i, j, c), plain.at(i, j, c), 1) << i << "," << j;
                    const double luma =
                        (0.299 * plain.at(i, j, 0) + 0.587 * plain.at(i, j, 1) + 0.114 * plain.at(i, j, 2)) / 255;
                    EXPECT_NEAR(faded.at(i, j, 3), plain.at(i, j, 3) * alpha * luma, 1.5) << i << "," << j;
                }
        }
    }
}

TEST(Refractionwarp, WithoutRefractionAndHighlightsOrAtAlphaZeroThePictureIsKept) {
    struct Case {
        const char* name;
        std::map<std::string, double> doubles;
    };
    // Two separate ways to get a copy: zero emboss removes the shift while zero reflection removes
    // the highlight, and zero alpha discards the refracted result whatever it is. Frame 20 has a
    // nonzero drift, so the copy cannot come from a surface at rest.
    const Case cases[] = {{"no emboss, no reflection", {{"_Emboss", 0.0}, {"_ReflectionIntensity", 0.0}}},
                          {"alpha 0", {{"_Alpha", 0.0}}}};
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w));
            EXPECT_LE(MaxDifference(RenderRefraction(fixture, 20, c.doubles, {{"_Transparent", 0}}), fixture), 1);
        }
}

// With one octave and no auto progress, the drift (X1, Y1) = (0.6, 0.2) at frame 50 moves the
// surface exactly as "_Position" (0.6, 0.2) does at frame 0; auto progress also changes it as it
// drifts.
TEST(Refractionwarp, TheDriftMovesTheSurfaceAsThePositionDoes) {
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(fixture.w);
        const std::map<std::string, double> strong{{"_Emboss", 3.0}};
        // One octave is needed because further octaves drift at their own rates, so the drift
        // would no longer be one common shift of the surface. Auto progress is off because it
        // would also change the depth with the drift.
        const Image drifted = RenderRefraction(fixture, 50, strong, {{"_Steps", 1}, {"_Autop", 0}, {"_Transparent", 0}});
        const Image placed =
            RenderRefraction(fixture, 0, strong, {{"_Steps", 1}, {"_Autop", 0}, {"_Transparent", 0}}, {0.6f, 0.2f, 0, 0});
        const Image still = RenderRefraction(fixture, 0, strong, {{"_Steps", 1}, {"_Autop", 0}, {"_Transparent", 0}});
        EXPECT_LE(MaxDifference(drifted, placed), 1);
        // The picture at rest must differ clearly, or the match above would also pass with a drift
        // that does nothing.
        EXPECT_GT(MaxDifference(drifted, still), 5);
        // With auto progress the depth moves from 1 to 1 + hypot(0.6, 0.2), about 1.63, so the
        // surface changes shape as well as place.
        const Image evolving = RenderRefraction(fixture, 50, strong, {{"_Steps", 1}, {"_Autop", 1}, {"_Transparent", 0}});
        EXPECT_GT(MaxDifference(evolving, drifted), 5);
    }
}

TEST(Refractionwarp, TheDefaultsVisiblyChangeBothFixtures) {
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        auto e = MakeLoaded("1_62_0");
        // One keyframe is enough at frame 0, because the drift sums past frames and there are none
        // yet.
        SetFrameWithSpeeds(*e, 30, 0, ConstantKeyFrames(0.3, 1), ConstantKeyFrames(0.3, 1));
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);
        EXPECT_EQ(rec.DrawsOf(kShader).size(), 2u);
        EXPECT_GT(MaxDifference(out, fixture), 30);
        // Rendered again without the fade, so that the change measured above cannot come from the
        // transparent pass alone.
        const Image opaque = RenderRefraction(fixture, 0, {}, {{"_Transparent", 0}});
        EXPECT_GT(MaxDifference(opaque, fixture), 5);
    }
}

}  // namespace
}  // namespace refraction_warp_test
