#pragma once
// Helpers of the static noise, grain and denoise family tests (test_effects_cat6_generate): the
// shared family test helpers under cat6noise, a clip frame context with "_Speed" keyframes (also
// used by the grain and fractal tests), a CPU copy of the lattice hash the noise shaders
// draw their randoms from (resources/shaders/lib/fbm.glsl), and picture statistics.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace cat6noise {
using namespace efftest;
using orvik::gpu::DrawRecorder;

// orvikLatticeHash of the integer lattice point (x, y, z), computed as the shader does.
inline double LatticeHash(int x, int y, int z) {
    const std::uint32_t qx = static_cast<std::uint32_t>(x + 32768), qy = static_cast<std::uint32_t>(y + 32768),
                        qz = static_cast<std::uint32_t>(z + 32768);
    std::uint32_t h = (qx * 73856093u) ^ (qy * 19349663u) ^ (qz * 83492791u);
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return static_cast<double>(h >> 8u) / 16777216.0;
}

inline int ToByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// The variance of one channel over the image (bytes).
inline double Variance(const Image& img, int c) {
    const double n = static_cast<double>(img.w) * img.h;
    double s = 0, s2 = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double v = img.at(x, y, c);
            s += v;
            s2 += v * v;
        }
    return s2 / n - (s / n) * (s / n);
}

// A frame context at `frame` of a clip of `total` frames at `fps` whose "_Speed" keyframes are
// `speed` (read on every call).
inline void SetClipFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, KeyFrames speed) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.GetAllKeyFramesByParam = [speed](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed" && speed)
            for (const auto& [i, v] : *speed) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// The shared vector setter (one function, so test files of one unity batch that also see
// efftest's never find two).
using efftest::SetVector;

// A mid-grey 64 x 64 picture with a checker of two greys (some contrast for the effects that
// read the layer's luminance).
inline Image GreyChecker64() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 8 + y / 8) % 2) ? 150 : 100;
        return {v, v, v, 255};
    });
}

}  // namespace cat6noise
