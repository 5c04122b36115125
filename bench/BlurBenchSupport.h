#pragma once
// What the blur benchmarks share: 1080x1920 float probe images, an effect made by key and fed as a
// host layer feeds a root effect, its float rendering of a probe, and the timed fixture (one
// effect over a frame whose every pixel differs, so no pass can be folded away).
#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/FrameLoop.h"

namespace orvik::bench::blur {

constexpr int kW = 1080, kH = 1920;

using FloatImage = std::vector<float>;  // RGBA, kW x kH, rows bottom first

// A bright side x side square in the middle of a black frame.
inline FloatImage Square(int side) {
    FloatImage img(static_cast<std::size_t>(kW) * kH * 4, 0.0f);
    const int x0 = kW / 2 - side / 2, y0 = kH / 2 - side / 2;
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x)
            for (int c = 0; c < 4; ++c) img[(static_cast<std::size_t>(y) * kW + x) * 4 + c] = 1.0f;
    return img;
}

inline std::vector<std::uint8_t> ToBytes(const FloatImage& img) {
    std::vector<std::uint8_t> b(img.size());
    for (std::size_t i = 0; i < img.size(); ++i)
        b[i] = static_cast<std::uint8_t>(std::lround(std::clamp(img[i], 0.0f, 1.0f) * 255.0f));
    return b;
}

inline ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value),
                                                     orvik::gpu::Shader::PropertyToID(key));
}

// The effect of `key`, loaded, with `input` as its "_InputTex" and then `values` written as a host
// layer writes a root effect's parameters.
inline std::shared_ptr<ET::ETEffect> MakeEffect(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& input,
                                               const std::vector<ET::ETEffectParamEntityPtr>& values) {
    auto effect = ET::ETEffectFactory::GetEffect(key);
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench: " + key + " did not load");
    effect->UpdateEffectParameterAsync(Param("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input)));
    for (const auto& v : values) effect->UpdateEffectParameterAsync(v);
    return effect;
}

// The status of one render of `effect` into `out`. A render still pending when Render returns (an
// effect that computes on a worker and comes back through the main thread's queue) is finished by
// running frames here; the calling thread must then be the bound main thread.
inline ET::ETRenderStatus RenderAndWait(ET::ETEffect& effect, const std::shared_ptr<orvik::gpu::RenderTexture>& out) {
    auto task = effect.Render(nullptr, out);
    if (!task.IsCompleted() && !orvik::FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 60.0))
        throw std::runtime_error("bench: the render did not end");
    return task.GetResult();
}

using EffectMaker = std::function<std::shared_ptr<ET::ETEffect>(const std::shared_ptr<orvik::gpu::Texture>&)>;

// What the effect makes of `probe` (uploaded as 8 bits), read back from a float target.
inline FloatImage RenderFloat(const EffectMaker& make, const FloatImage& probe) {
    using namespace orvik::gpu;
    auto input = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench probe");
    input->LoadRawTextureData(ToBytes(probe));
    input->Apply();
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGBFloat, 1, "bench probe out");
    out->Create();
    auto effect = make(input);
    if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
        throw std::runtime_error("bench: the effect did not render the probe");
    const std::vector<std::uint8_t> bytes = ReadPixelsBlocking(*out);
    FloatImage img(bytes.size() / sizeof(float));
    std::memcpy(img.data(), bytes.data(), img.size() * sizeof(float));
    return img;
}

// The timed frame: every pixel different, opaque.
inline const std::vector<std::uint8_t>& FrameBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4);
        for (std::size_t i = 0; i < b.size() / 4; ++i) {
            b[4 * i + 0] = static_cast<std::uint8_t>(i);
            b[4 * i + 1] = static_cast<std::uint8_t>(i >> 8);
            b[4 * i + 2] = static_cast<std::uint8_t>(i >> 16);
            b[4 * i + 3] = 255;
        }
        return b;
    }();
    return bytes;
}

// One effect over the timed frame into an 8-bit target; the first render (compilation,
// allocation) happens before any timing.
struct EffectFixture {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    explicit EffectFixture(const EffectMaker& make) {
        using namespace orvik::gpu;
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        effect = make(frame);
        RenderOnce();
        glFinish();
    }

    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: the effect did not render");
    }

    // One render of the timed frame, read back (8-bit RGBA, rows in the frame's order).
    std::vector<std::uint8_t> Picture() {
        RenderOnce();
        return orvik::gpu::ReadPixelsBlocking(*out);
    }
};

// The R, G and B of every pixel of an RGBA picture (its alpha left out), for a comparison of the
// colours alone where both sides leave the alpha as it was.
inline std::vector<std::uint8_t> ColourValues(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

// One frame of a Movit peer (MakeCurrent, RenderAndFinish, ReadBack, Restore), read back: its
// picture of the frame it was given, rows in that frame's order.
template <class MovitPeer>
std::vector<std::uint8_t> MovitPicture(MovitPeer& peer) {
    peer.MakeCurrent();
    peer.RenderAndFinish();
    std::vector<std::uint8_t> picture = peer.ReadBack();
    peer.Restore();
    return picture;
}

// A render texture of the frame size holding `rgba` (rows in buffer order).
inline std::shared_ptr<orvik::gpu::RenderTexture> UploadAsRenderTexture(const std::vector<std::uint8_t>& rgba, const char* name) {
    using namespace orvik::gpu;
    auto staging = Texture2D::Create(kW, kH, TextureFormat::RGBA32, std::string(name) + " staging");
    staging->LoadRawTextureData(rgba);
    staging->Apply();
    auto rt = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, name);
    rt->Create();
    Graphics::Blit(staging, rt);
    return rt;
}

// One effect over the timed frame (in a render texture) into an 8-bit target; the first render
// (compilation, allocation) happens before any timing.
struct RenderTextureFixture {
    std::shared_ptr<orvik::gpu::RenderTexture> frame, out;
    std::shared_ptr<ET::ETEffect> effect;

    explicit RenderTextureFixture(const EffectMaker& make) {
        using namespace orvik::gpu;
        frame = UploadAsRenderTexture(FrameBytes(), "bench frame");
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        effect = make(frame);
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: the effect did not render");
    }
    std::vector<std::uint8_t> Picture() {
        RenderOnce();
        return orvik::gpu::ReadPixelsBlocking(*out);
    }
};

// The draws of one render of `f` (any fixture with RenderOnce()), by kind (shader and pass, or a
// copy, and the target's size) in order of first use, with the pixels drawn in all: one line after
// `who`.
template <class Fixture>
void PrintDraws(const char* who, Fixture& f) {
    std::vector<std::string> order;
    std::map<std::string, int> count;
    double pixels = 0;
    std::size_t total = 0;
    {
        orvik::gpu::DrawRecorder rec;
        f.RenderOnce();
        glFinish();
        for (const orvik::gpu::RecordedDraw& d : rec.Draws()) {
            const std::string kind = (d.isCopy() ? std::string("copy") : d.shader + " pass " + std::to_string(d.pass)) + " -> " +
                                     std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
            if (count[kind]++ == 0) order.push_back(kind);
            pixels += static_cast<double>(d.target.width) * d.target.height;
        }
        total = rec.size();
    }
    std::printf("%s: %zu draws, %.2f Mpixel drawn:", who, total, pixels / 1e6);
    for (const std::string& kind : order) std::printf(" %s x%d;", kind.c_str(), count[kind]);
    std::printf("\n");
}

}  // namespace orvik::bench::blur
