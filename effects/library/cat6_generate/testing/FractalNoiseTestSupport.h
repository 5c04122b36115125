#pragma once
// Helpers of the fractal noise tests: the clip frame context with "_Speed" keyframes and the
// vector setter of StaticNoiseTestSupport.h, the inputs a host layer gives (render-texture input,
// noise picture), and simple picture statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace fractaltest {
using namespace efftest;
using cat6noise::SetClipFrame;
using cat6noise::SetVector;

inline void SetUrlTexture(ET::ETEffect& e, const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::UrlInput, ET::ETTexturePtr(t)));
}

// A render texture of the given format holding the image (an R8 one keeps the red channel).
inline std::shared_ptr<orvik::gpu::RenderTexture> RenderInput(const Image& img,
                                                              orvik::gpu::RenderTextureFormat format =
                                                                  orvik::gpu::RenderTextureFormat::Default) {
    auto rt = orvik::gpu::RenderTexture::Make(img.w, img.h, 0, format);
    rt->Create();
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

// A 32 x 32 noise picture: four independent byte patterns in its four channels.
inline Image NoisePicture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        auto h = [&](int k) {
            unsigned v = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                         static_cast<unsigned>(k) * 83492791u;
            v ^= v >> 13;
            v *= 0x5bd1e995u;
            v ^= v >> 15;
            return static_cast<int>(v & 255u);
        };
        return {h(1), h(2), h(3), h(4)};
    });
}

// The variance of one channel (in levels squared).
inline double Variance(const Image& img, int c) {
    const double n = double(img.w) * img.h;
    const double mean = img.Sum(c) / n;
    double s = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) s += (img.at(x, y, c) - mean) * (img.at(x, y, c) - mean);
    return s / n;
}

// The mean absolute difference of one channel of two images of one size.
inline double MeanDifference(const Image& a, const Image& b, int c) {
    double s = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) s += std::abs(int(a.at(x, y, c)) - int(b.at(x, y, c)));
    return s / (double(a.w) * a.h);
}

// The complexity curve's octave counts for the slider values (to two places).
struct ComplexityPoint {
    double slider, shader;
};
inline constexpr ComplexityPoint kComplexity[] = {{1, 1.0},   {2, 1.51}, {3, 1.95}, {4, 2.52}, {5, 3.28},
                                                  {5.5, 3.95}, {6, 6.0},  {7, 6.0},  {10, 6.0}};

}  // namespace fractaltest
