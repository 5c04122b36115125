#pragma once
// Fixture images, drawing and comparison helpers of the effect shader tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "support/EffectBlendReference.h"

namespace effectshadertest {

using orvik::effect_reference::RGBA;

constexpr int kW = 16, kH = 16;

// RGBA8 pixels, rows bottom-up.
using Pixels = std::vector<uint8_t>;

inline uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Top fixture: red along x, green along y, blue along the diagonal; alpha runs through the whole
// range (0 and 255 included) in a pattern unrelated to the colour gradients.
inline Pixels TopFixture() {
    Pixels px(static_cast<size_t>(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>((y * kW + x) * 4);
            px[i] = Byte(x * 17);
            px[i + 1] = Byte(y * 17);
            px[i + 2] = Byte((x + y) * 8 + 3);
            px[i + 3] = Byte(((x * 5 + y * 11) % 16) * 17);
        }
    return px;
}

// Bottom fixture: colours falling where the top's rise, a mid-grey band, and its own alpha pattern.
inline Pixels BottomFixture() {
    Pixels px(static_cast<size_t>(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>((y * kW + x) * 4);
            px[i] = Byte(255 - y * 17);
            px[i + 1] = Byte(x == 7 || x == 8 ? 128 : 255 - x * 15);
            px[i + 2] = Byte(((x * 3 + y * 7) % 16) * 17);
            px[i + 3] = Byte(y < 2 ? 0 : (y > 13 ? 255 : 40 + ((x * 7 + y * 3) % 16) * 13));
        }
    return px;
}

inline std::shared_ptr<orvik::gpu::Texture2D> MakeTexture(const Pixels& px, int w = kW, int h = kH) {
    auto t = orvik::gpu::Texture2D::Create(w, h);
    t->setFilterMode(orvik::gpu::FilterMode::Point);
    t->LoadRawTextureData(px);
    t->Apply();
    return t;
}

inline std::shared_ptr<orvik::gpu::RenderTexture> MakeTarget(int w = kW, int h = kH) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h);
    rt->Create();
    return rt;
}

inline RGBA At(const Pixels& px, int x, int y, int w = kW) {
    const size_t i = static_cast<size_t>((y * w + x) * 4);
    return {px[i] / 255.0, px[i + 1] / 255.0, px[i + 2] / 255.0, px[i + 3] / 255.0};
}

inline uint8_t Quantize(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

inline std::shared_ptr<orvik::gpu::Material> MaterialOf(const std::string& shaderName) {
    auto shader = orvik::gpu::Shader::Find(shaderName);
    if (!shader) throw std::runtime_error("shader not found: " + shaderName);
    return std::make_shared<orvik::gpu::Material>(shader);
}

// Draws one pass of the material into a new target and reads it back.
inline Pixels Draw(orvik::gpu::Material& material, int pass, int w = kW, int h = kH) {
    auto rt = MakeTarget(w, h);
    // The effect shaders read only their own properties; the blit source (_MainTex) goes unused.
    orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), rt, material, pass);
    return orvik::gpu::ReadPixelsBlocking(*rt);
}

// The largest channel difference between two images, with where it is, for failure messages.
struct Difference {
    int max = 0;
    std::string where;
};

inline Difference Compare(const Pixels& got, const Pixels& want, int w = kW) {
    Difference d;
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
        const int diff = std::abs(int(got[i]) - int(want[i]));
        if (diff > d.max) {
            const size_t p = i / 4;
            d.max = diff;
            d.where = "pixel (" + std::to_string(p % w) + ", " + std::to_string(p / w) + ") channel " +
                      std::to_string(i % 4) + ": got " + std::to_string(got[i]) + ", want " + std::to_string(want[i]);
        }
    }
    if (got.size() != want.size()) d = {255, "size " + std::to_string(got.size()) + " vs " + std::to_string(want.size())};
    return d;
}

// The expected image of a per-pixel function of the position.
template <class F>
Pixels Expected(F f, int w = kW, int h = kH) {
    Pixels px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const RGBA c = f(x, y);
            const size_t i = static_cast<size_t>((y * w + x) * 4);
            px[i] = Quantize(c.r);
            px[i + 1] = Quantize(c.g);
            px[i + 2] = Quantize(c.b);
            px[i + 3] = Quantize(c.a);
        }
    return px;
}

}  // namespace effectshadertest
