#include "common/TextureExtension.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/VectorExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Image.h"

namespace {

using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::Texture;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;

std::shared_ptr<Texture2D> MakeSolid(std::shared_ptr<Texture2D>& slot, uint64_t& generation, uint8_t alpha,
                                     const char* name) {
    auto& device = orvik::gpu::GpuDevice::Instance();
    if (!slot || !device.IsAlive(generation)) {
        slot = Texture2D::Create(1, 1, TextureFormat::RGBA32, name);
        const uint8_t pixel[4] = {0, 0, 0, alpha};
        slot->LoadRawTextureData(pixel, sizeof pixel);
        slot->Apply();
        generation = device.generation();
    }
    return slot;
}

RenderTextureFormat TargetFormatOf(TextureFormat tf) {
    switch (tf) {
        case TextureFormat::R8: return RenderTextureFormat::R8;
        case TextureFormat::RGBAHalf: return RenderTextureFormat::ARGBHalf;
        case TextureFormat::RGBAFloat: return RenderTextureFormat::ARGBFloat;
        default: return RenderTextureFormat::ARGB32;
    }
}

void RequireSize(int w, int h, const char* what) {
    if (w < 1 || h < 1)
        throw std::invalid_argument(std::string("TextureExtension::") + what + ": invalid size " + std::to_string(w) +
                                    "x" + std::to_string(h));
}

}  // namespace

std::shared_ptr<Texture2D> TextureExtension::blackTexture() {
    static std::shared_ptr<Texture2D> slot;
    static uint64_t generation = 0;
    return MakeSolid(slot, generation, 255, "zr_black_texture");
}

std::shared_ptr<Texture2D> TextureExtension::transparentTexture() {
    static std::shared_ptr<Texture2D> slot;
    static uint64_t generation = 0;
    return MakeSolid(slot, generation, 0, "zr_tranparent_texture");
}

orvik::Vector2Int TextureExtension::TextureSize(const Texture* texture) {
    if (!texture) throw std::invalid_argument("TextureExtension::TextureSize: texture is null");
    return {texture->width(), texture->height()};
}

orvik::Vector2 TextureExtension::TextureSizeF(const Texture* texture) {
    const auto s = TextureSize(texture);
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

nlohmann::ordered_json TextureExtension::ToJson(Texture* texture) {
    nlohmann::ordered_json j;
    j["texture"] = texture ? static_cast<int64_t>(texture->GetNativeTexturePtr()) : int64_t{0};
    j["width"] = texture ? texture->width() : 0;
    j["height"] = texture ? texture->height() : 0;
    return j;
}

bool TextureExtension::ResizeIfNeeded(RenderTexture& rt, int width, int height) {
    if (rt.width() == width && rt.height() == height) return false;
    RequireSize(width, height, "ResizeIfNeeded");
    rt.Release();
    rt.setWidth(width);
    rt.setHeight(height);
    rt.Create();
    rt.DiscardContents();
    return true;
}

bool TextureExtension::ResizeIfNeeded(RenderTexture& rt, const orvik::Vector2Int& size) {
    return ResizeIfNeeded(rt, size.x, size.y);
}

bool TextureExtension::ResizeIfNeeded(RenderTexture& rt, const orvik::Vector2& size) {
    return ResizeIfNeeded(rt, VectorExtension::ToVectorInt(size, true));
}

std::shared_ptr<orvik::gpu::Texture2DArray> TextureExtension::CreateOrResizeTex2DArray(
    std::shared_ptr<orvik::gpu::Texture2DArray> rt, const orvik::Vector2& size, RenderTextureFormat format, int slice) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (rt && rt->width() == w && rt->height() == h && rt->format() == format && rt->depth() == slice &&
        orvik::gpu::GpuDevice::Instance().IsAlive(rt->generation()))
        return rt;
    RequireSize(w, h, "CreateOrResizeTex2DArray");
    if (slice < 1) throw std::invalid_argument("TextureExtension::CreateOrResizeTex2DArray: slice count must be positive");
    return orvik::gpu::Texture2DArray::Create(w, h, slice, format, rt ? rt->name() : std::string());
}

void TextureExtension::Clear(const std::shared_ptr<RenderTexture>& rt, bool clearDepth, const orvik::Color& clearColor) {
    if (!rt) throw std::invalid_argument("TextureExtension::Clear: render texture is null");
    orvik::gpu::CommandBuffer cmd("TextureExtension.Clear");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(clearDepth, true, clearColor);
    cmd.Execute();
}

void TextureExtension::Clear(const std::shared_ptr<RenderTexture>& rt) {
    Clear(rt, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::shared_ptr<Texture>& rt,
                                                         const orvik::Vector2Int& requiredTextureSize, TextureFormat tf,
                                                         bool /*mipChain*/, bool /*linear*/) {
    if (!rt) throw std::invalid_argument("TextureExtension::ToTexture2D: render texture is null");
    const int w = requiredTextureSize.x, h = requiredTextureSize.y;
    RequireSize(w, h, "ToTexture2D");
    const RenderTextureFormat wanted = TargetFormatOf(tf);
    const bool sameLayout = rt->glFormat().internalFormat == orvik::gpu::GlFormatOf(wanted).internalFormat;
    std::shared_ptr<RenderTexture> scratch;
    std::vector<uint8_t> bytes;
    if (rt->width() != w || rt->height() != h || !sameLayout) {
        // A scaled (or converted) copy in a temporary target of the required size and layout.
        scratch = RenderTexture::GetTemporary(w, h, 0, wanted);
        try {
            orvik::gpu::Graphics::Blit(rt, scratch);
            bytes = orvik::gpu::ReadPixelsBlocking(*scratch);
        } catch (...) {
            RenderTexture::ReleaseTemporary(scratch);
            throw;
        }
        RenderTexture::ReleaseTemporary(scratch);
    } else {
        bytes = orvik::gpu::ReadPixelsBlocking(*rt);
    }
    auto texture = Texture2D::Create(w, h, tf);
    texture->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    texture->LoadRawTextureData(bytes);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::shared_ptr<Texture>& rt,
                                                         const orvik::Vector2& requiredTextureSize, TextureFormat tf,
                                                         bool mipChain, bool linear) {
    return ToTexture2D(rt, VectorExtension::ToVectorInt(requiredTextureSize, true), tf, mipChain, linear);
}

std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::shared_ptr<Texture>& rt, int maxLength,
                                                         TextureFormat tf, bool mipChain, bool linear) {
    if (!rt) throw std::invalid_argument("TextureExtension::ToTexture2D: render texture is null");
    const float w = static_cast<float>(rt->width()), h = static_cast<float>(rt->height());
    const float longer = std::max(w, h);
    if (maxLength == std::numeric_limits<int>::max() || longer <= 0.0f)
        return ToTexture2D(rt, orvik::Vector2Int{rt->width(), rt->height()}, tf, mipChain, linear);
    const float k = static_cast<float>(maxLength) / longer;
    return ToTexture2D(rt, orvik::Vector2(w * k, h * k), tf, mipChain, linear);
}

bool TextureExtension::SaveToPath(const std::shared_ptr<Texture>& texture, const std::string& path) {
    if (!texture) return true;
    std::shared_ptr<Texture2D> cpu;
    if (std::dynamic_pointer_cast<RenderTexture>(texture)) {
        cpu = ToTexture2D(texture, orvik::Vector2Int{texture->width(), texture->height()}, TextureFormat::RGBA32);
    } else if (auto t2d = std::dynamic_pointer_cast<Texture2D>(texture)) {
        cpu = t2d->format() == TextureFormat::RGBA32
                  ? t2d
                  : ToTexture2D(texture, orvik::Vector2Int{texture->width(), texture->height()}, TextureFormat::RGBA32);
    } else {
        return true;
    }
    orvik::Image image(cpu->width(), cpu->height(), 4);
    const auto& data = cpu->GetRawTextureData();
    std::copy(data.begin(), data.end(), image.pixels.begin());
    orvik::FlipRows(image);  // texture rows are bottom-up, image rows top-down
    orvik::WritePNG(path, image);
    return true;
}
