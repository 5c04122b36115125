/*
 * Converts between GPU textures, CPU textures, colour arrays and image files, and resizes, clears
 * and inspects textures on the way. Reads from the GPU go through ReadPixelsAs, which delivers
 * pixels in a requested size and layout and draws through a temporary target when the source does
 * not already match. These reads block the caller until the bytes have arrived. Texture rows run
 * bottom-up and image rows top-down, so both loading and saving a file flip them.
 */
#include "common/TextureExtension.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/VectorExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "common/ZRLogger.h"
#include "common/assets/CustomRawImageData.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace {

using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::Texture;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;

// The caller's slot and generation form a pair: the generation records the GPU device the cached
// pixel was made on. Once that device is no longer alive, the texture is built again instead of
// being handed out dead. Only alpha differs between the callers; the colour is black for both.
std::shared_ptr<Texture2D> MakeSolid(std::shared_ptr<Texture2D>& slot, uint64_t& generation, uint8_t alpha,
                                     const char* name) {
    auto& device = orvik::gpu::GpuDevice::Instance();
    if (!slot || !device.IsAlive(generation)) {
        slot = Texture2D::Create(1, 1, TextureFormat::RGBA32, name);
        const uint8_t pixel[4] = {0, 0, 0, alpha};
        slot->LoadRawTextureData(pixel, sizeof pixel);
        slot->Apply();
        // Left at its old value, this would make the test above judge the new texture by the dead
        // device and rebuild it on every call.
        generation = device.generation();
    }
    return slot;
}

// Picks the render target whose pixels are read back for tf: one byte per pixel for R8, eight for
// RGBAHalf, sixteen for RGBAFloat, and four in the default case.
RenderTextureFormat TargetFormatOf(TextureFormat tf) {
    switch (tf) {
        case TextureFormat::R8: return RenderTextureFormat::R8;
        case TextureFormat::RGBAHalf: return RenderTextureFormat::ARGBHalf;
        case TextureFormat::RGBAFloat: return RenderTextureFormat::ARGBFloat;
        default: return RenderTextureFormat::ARGB32;
    }
}

// Callers run this before they create or release GPU objects, so a bad size throws with nothing
// half done. `what` is the calling method's name and goes into the message, as in
// "TextureExtension::ToTexture2D: invalid size 0x5".
void RequireSize(int w, int h, const char* what) {
    if (w < 1 || h < 1)
        throw std::invalid_argument(std::string("TextureExtension::") + what + ": invalid size " + std::to_string(w) +
                                    "x" + std::to_string(h));
}

// The pixels of `src` at (w, h) in the layout of `tf`: read directly when size and layout
// already match, else through a scaled (or converted) copy in a temporary target.
std::vector<uint8_t> ReadPixelsAs(const std::shared_ptr<Texture>& src, int w, int h, TextureFormat tf) {
    const RenderTextureFormat wanted = TargetFormatOf(tf);
    // Compares the internal GL formats, not the texture classes, so a Texture2D and a render
    // target with the same storage both take the direct read.
    const bool sameLayout = src->glFormat().internalFormat == orvik::gpu::GlFormatOf(wanted).internalFormat;
    if (src->width() == w && src->height() == h && sameLayout) return orvik::gpu::ReadPixelsBlocking(*src);
    auto scratch = RenderTexture::GetTemporary(w, h, 0, wanted);
    std::vector<uint8_t> bytes;
    // The scratch target has to be handed back on both paths, so a failing draw or readback
    // releases it and then passes the exception on.
    try {
        // This one draw does both the scaling to w x h and the conversion to the wanted format.
        orvik::gpu::Graphics::Blit(src, scratch);
        bytes = orvik::gpu::ReadPixelsBlocking(*scratch);
    } catch (...) {
        RenderTexture::ReleaseTemporary(scratch);
        throw;
    }
    RenderTexture::ReleaseTemporary(scratch);
    return bytes;
}

}  // namespace

// The statics keep the texture between calls, so callers share one object, and a change to its
// pixels would show everywhere it is used.
std::shared_ptr<Texture2D> TextureExtension::blackTexture() {
    static std::shared_ptr<Texture2D> slot;
    static uint64_t generation = 0;
    return MakeSolid(slot, generation, 255, "zr_black_texture");
}

// Keeps a slot of its own: sharing one with blackTexture would return whichever alpha was created
// first.
std::shared_ptr<Texture2D> TextureExtension::transparentTexture() {
    static std::shared_ptr<Texture2D> slot;
    static uint64_t generation = 0;
    return MakeSolid(slot, generation, 0, "zr_tranparent_texture");
}

// A null texture throws here, whereas ToJson reports it as zeros.
orvik::Vector2Int TextureExtension::TextureSize(const Texture* texture) {
    if (!texture) throw std::invalid_argument("TextureExtension::TextureSize: texture is null");
    return {texture->width(), texture->height()};
}

orvik::Vector2 TextureExtension::TextureSizeF(const Texture* texture) {
    const auto s = TextureSize(texture);
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// ordered_json keeps insertion order, so the keys are written as texture, width, height. A null
// texture still yields all three keys, each with the value 0.
nlohmann::ordered_json TextureExtension::ToJson(Texture* texture) {
    nlohmann::ordered_json j;
    j["texture"] = texture ? static_cast<int64_t>(texture->GetNativeTexturePtr()) : int64_t{0};
    j["width"] = texture ? texture->width() : 0;
    j["height"] = texture ? texture->height() : 0;
    return j;
}

// Returns true when the storage was rebuilt. The old picture is gone then, and the caller has to
// draw again. An unchanged size returns first and costs nothing.
bool TextureExtension::ResizeIfNeeded(RenderTexture& rt, int width, int height) {
    if (rt.width() == width && rt.height() == height) return false;
    // Checked before Release, so an invalid size throws while the target is still intact.
    RequireSize(width, height, "ResizeIfNeeded");
    // Only the storage is dropped and allocated anew. The RenderTexture object stays the same, so
    // other holders of it see the new size.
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

// Converts before comparing, so the test is made on whole pixels and a fractional size does not by
// itself force a rebuild on each call.
bool TextureExtension::ResizeIfNeeded(RenderTexture& rt, const orvik::Vector2& size) {
    return ResizeIfNeeded(rt, VectorExtension::ToVectorInt(size, true));
}

// Returns rt itself when it already fits, else a new array without the old layers' contents. rt is
// passed by value, so the caller must keep the returned pointer.
std::shared_ptr<orvik::gpu::Texture2DArray> TextureExtension::CreateOrResizeTex2DArray(
    std::shared_ptr<orvik::gpu::Texture2DArray> rt, const orvik::Vector2& size, RenderTextureFormat format, int slice) {
    // The casts cut toward zero: 256.9 x 128.2 asks for 256 x 128, and a side of 0.5 becomes 0,
    // which RequireSize rejects.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Size, format and layer count can all match on an array whose device is gone, so the
    // generation is tested as well.
    if (rt && rt->width() == w && rt->height() == h && rt->format() == format && rt->depth() == slice &&
        orvik::gpu::GpuDevice::Instance().IsAlive(rt->generation()))
        return rt;
    RequireSize(w, h, "CreateOrResizeTex2DArray");
    if (slice < 1) throw std::invalid_argument("TextureExtension::CreateOrResizeTex2DArray: slice count must be positive");
    return orvik::gpu::Texture2DArray::Create(w, h, slice, format, rt ? rt->name() : std::string());
}

// clearDepth decides about depth only; colour is cleared in either case.
void TextureExtension::Clear(const std::shared_ptr<RenderTexture>& rt, bool clearDepth, const orvik::Color& clearColor) {
    if (!rt) throw std::invalid_argument("TextureExtension::Clear: render texture is null");
    orvik::gpu::CommandBuffer cmd("TextureExtension.Clear");
    // The target has to be set before the clear is recorded, because the clear applies to the
    // current target.
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(clearDepth, true, clearColor);
    cmd.Execute();
}

void TextureExtension::Clear(const std::shared_ptr<RenderTexture>& rt) {
    Clear(rt, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// Stretches the source to exactly the requested size; the aspect ratio is the caller's concern. tf
// goes to both the read and Create, because the bytes are loaded raw, without conversion.
std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::shared_ptr<Texture>& rt,
                                                         const orvik::Vector2Int& requiredTextureSize, TextureFormat tf,
                                                         bool /*mipChain*/, bool /*linear*/) {
    if (!rt) throw std::invalid_argument("TextureExtension::ToTexture2D: render texture is null");
    const int w = requiredTextureSize.x, h = requiredTextureSize.y;
    RequireSize(w, h, "ToTexture2D");
    std::vector<uint8_t> bytes = ReadPixelsAs(rt, w, h, tf);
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

// Scales the longer side to maxLength and keeps the proportions. 2000 x 1000 with maxLength 500
// gives k = 0.25 and 500 x 250. Smaller sources are enlarged: 100 x 50 with 200 gives k = 2 and
// 200 x 100.
std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::shared_ptr<Texture>& rt, int maxLength,
                                                         TextureFormat tf, bool mipChain, bool linear) {
    if (!rt) throw std::invalid_argument("TextureExtension::ToTexture2D: render texture is null");
    const float w = static_cast<float>(rt->width()), h = static_cast<float>(rt->height());
    const float longer = std::max(w, h);
    // The largest int stands for "no limit" and keeps the source size. The second test avoids
    // dividing by zero; an empty source then fails in RequireSize.
    if (maxLength == std::numeric_limits<int>::max() || longer <= 0.0f)
        return ToTexture2D(rt, orvik::Vector2Int{rt->width(), rt->height()}, tf, mipChain, linear);
    const float k = static_cast<float>(maxLength) / longer;
    return ToTexture2D(rt, orvik::Vector2(w * k, h * k), tf, mipChain, linear);
}

bool TextureExtension::SaveToPath(const std::shared_ptr<Texture>& texture, const std::string& path) {
    if (!texture) return true;
    std::shared_ptr<Texture2D> cpu;
    // A render target is read back from the GPU first, since the image below is filled from a CPU
    // texture's raw bytes.
    if (std::dynamic_pointer_cast<RenderTexture>(texture)) {
        cpu = ToTexture2D(texture, orvik::Vector2Int{texture->width(), texture->height()}, TextureFormat::RGBA32);
    } else if (auto t2d = std::dynamic_pointer_cast<Texture2D>(texture)) {
        // An RGBA32 texture is used as it is, without a copy. Other formats are converted, because
        // the image has four 8-bit channels per pixel.
        cpu = t2d->format() == TextureFormat::RGBA32
                  ? t2d
                  : ToTexture2D(texture, orvik::Vector2Int{texture->width(), texture->height()}, TextureFormat::RGBA32);
    } else {
        return true;
    }
    orvik::Image image(cpu->width(), cpu->height(), 4);
    const auto& data = cpu->GetRawTextureData();
    // The bytes are copied before the flip, so the rows of the caller's own texture keep their
    // order.
    std::copy(data.begin(), data.end(), image.pixels.begin());
    orvik::FlipRows(image);  // texture rows are bottom-up, image rows top-down
    orvik::WritePNG(path, image);
    return true;
}

// The copy has the source's size and the given format. It comes from Make, not GetTemporary, so it
// belongs to the caller and is not one to pass to ReleaseTemporary.
std::shared_ptr<RenderTexture> TextureExtension::CreateRenderTextureCopy(const std::shared_ptr<Texture>& texture,
                                                                         RenderTextureFormat format) {
    if (!texture) throw std::invalid_argument("TextureExtension::CreateRenderTextureCopy: texture is null");
    auto copy = RenderTexture::Make(texture->width(), texture->height(), 0, format);
    copy->Create();
    copy->DiscardContents();
    orvik::gpu::Graphics::Blit(texture, copy);
    return copy;
}

// Where the device cannot render to R8 the target has the default format, so callers should ask
// the target for its format before assuming one byte per pixel. It is a temporary target, to be
// given back with ReleaseTemporary.
std::shared_ptr<RenderTexture> TextureExtension::GetR8TemporaryRT(int width, int height) {
    RequireSize(width, height, "GetR8TemporaryRT");
    const bool r8 = orvik::gpu::GpuDevice::Instance().SupportsRenderTextureFormat(RenderTextureFormat::R8);
    return RenderTexture::GetTemporary(width, height, 0, r8 ? RenderTextureFormat::R8 : RenderTextureFormat::Default);
}

// Refills an existing texture, so its holders see the new pixels without exchanging pointers. Null
// arguments throw, while a size mismatch is only logged and leaves the target as it was.
void TextureExtension::ToTargetTexture2D(const std::shared_ptr<Texture>& rt,
                                         const std::shared_ptr<Texture2D>& targetTexture) {
    if (!rt) throw std::invalid_argument("TextureExtension::ToTargetTexture2D: render texture is null");
    if (!targetTexture) throw std::invalid_argument("TextureExtension::ToTargetTexture2D: target texture is null");
    if (rt->width() != targetTexture->width() || rt->height() != targetTexture->height()) {
        ZRLogger::LogError("ToTargetTexture2D : Invalid TargetTexture");
        return;
    }
    // The layout is taken from the target's own format, since the raw load does not convert.
    targetTexture->LoadRawTextureData(ReadPixelsAs(rt, rt->width(), rt->height(), targetTexture->format()));
    targetTexture->Apply();
}

namespace {

// Common body of the two colour-array overloads. A bad size or a wrong number of colours gives
// null, not an exception: 4 x 3 needs exactly 12 entries.
template <typename Pixel>
std::shared_ptr<Texture2D> TextureOfColors(const std::vector<Pixel>& colors, const orvik::Vector2Int& size,
                                           TextureFormat tf) {
    // The signs are tested first because a negative side would turn into a huge size_t.
    // Multiplying as size_t keeps large sizes from overflowing int.
    if (size.x < 1 || size.y < 1 ||
        colors.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y))
        return nullptr;
    auto texture = Texture2D::Create(size.x, size.y, tf);
    texture->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    // if constexpr compiles just the setter that fits Pixel; with a plain if, both calls would
    // have to accept the vector.
    if constexpr (std::is_same_v<Pixel, orvik::Color32>)
        texture->SetPixels32(colors);
    else
        texture->SetPixels(colors);
    texture->Apply();
    return texture;
}

}  // namespace

std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::vector<orvik::Color32>& colors,
                                                         const orvik::Vector2Int& requiredTextureSize, TextureFormat tf,
                                                         bool /*mipChain*/, bool /*linear*/) {
    return TextureOfColors(colors, requiredTextureSize, tf);
}

std::shared_ptr<Texture2D> TextureExtension::ToTexture2D(const std::vector<orvik::Color>& colors,
                                                         const orvik::Vector2Int& requiredTextureSize, TextureFormat tf,
                                                         bool /*mipChain*/, bool /*linear*/) {
    return TextureOfColors(colors, requiredTextureSize, tf);
}

// The flag tells whether a new texture was made. With false, the first member is the caller's own
// texture, so changing or discarding it affects the original. tf matters only when the size
// differs; a matching size keeps the present format.
std::pair<std::shared_ptr<Texture2D>, bool> TextureExtension::Scale(const std::shared_ptr<Texture2D>& texture,
                                                                    const orvik::Vector2Int& requiredTextureSize,
                                                                    TextureFormat tf, bool mipChain, bool linear) {
    if (!texture) throw std::invalid_argument("TextureExtension::Scale: texture is null");
    if (texture->width() == requiredTextureSize.x && texture->height() == requiredTextureSize.y)
        return {texture, false};
    return {ToTexture2D(std::static_pointer_cast<Texture>(texture), requiredTextureSize, tf, mipChain, linear), true};
}

std::pair<std::shared_ptr<Texture2D>, bool> TextureExtension::Scale(const std::shared_ptr<Texture2D>& texture,
                                                                    const orvik::Vector2& requiredTextureSize,
                                                                    TextureFormat tf, bool mipChain, bool linear) {
    return Scale(texture, VectorExtension::ToVectorInt(requiredTextureSize, true), tf, mipChain, linear);
}

// The pointer is taken by reference so that the callee can replace it; copies of the old pointer
// held elsewhere would not follow. The size is checked before the call, even when it equals the
// present one.
bool TextureExtension::ResizeIfNeeded(std::shared_ptr<Texture2D>& texture, const orvik::Vector2Int& size,
                                      std::optional<TextureFormat> format) {
    RequireSize(size.x, size.y, "ResizeIfNeeded");
    return CustomRawImageData::ResizeIfNeeded(texture, size.x, size.y, format);
}

bool TextureExtension::ResizeIfNeeded(std::shared_ptr<Texture2D>& texture, const orvik::Vector2& size,
                                      std::optional<TextureFormat> format) {
    return ResizeIfNeeded(texture, VectorExtension::ToVectorInt(size, true), format);
}

// Gives null when the path is not a regular file or its bytes cannot be decoded. Only ImageError
// is caught, so other exceptions reach the caller.
std::shared_ptr<Texture2D> TextureExtension::ImagePathToTexture2D(const std::string& path,
                                                                  orvik::gpu::TextureWrapMode wrapMode,
                                                                  orvik::gpu::FilterMode filterMode) {
    // With an error_code, is_regular_file answers false on a file system error instead of
    // throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        ZRLogger::LogError("Extension ImagePathToTexture2D , File Not Found : " + path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes = orvik::Resources::ReadFileBytes(path);
    orvik::Image image;
    try {
        image = orvik::DecodeImage(bytes, path);
    } catch (const orvik::ImageError&) {
        return nullptr;
    }
    // Expand to RGBA: gray -> (g, g, g, 255), gray + alpha -> (g, g, g, a), RGB -> alpha 255.
    const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    std::vector<uint8_t> rgba(n * 4);
    const int c = image.channels;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = image.pixels.data() + i * static_cast<size_t>(c);
        uint8_t* q = rgba.data() + i * 4;
        q[0] = p[0];
        q[1] = c >= 3 ? p[1] : p[0];
        q[2] = c >= 3 ? p[2] : p[0];
        // With two channels the second byte is alpha, not green: (80, 200) becomes (80, 80, 80,
        // 200).
        q[3] = c == 4 ? p[3] : (c == 2 ? p[1] : 255);
    }
    // The decoded rows start at the top and the texture expects the bottom row first; without the
    // flip the picture would be upside down.
    orvik::FlipRows(rgba.data(), static_cast<size_t>(image.width) * 4, static_cast<size_t>(image.height));
    auto texture = Texture2D::Create(image.width, image.height, TextureFormat::RGBA32);
    texture->setFilterMode(filterMode);
    texture->setWrapMode(wrapMode);
    texture->LoadRawTextureData(rgba);
    texture->Apply();
    return texture;
}

namespace {

// 8-bit RGBA bytes of a CPU texture, rows bottom-up; other formats are converted on the GPU.
std::vector<uint8_t> Rgba32Of(const std::shared_ptr<Texture2D>& texture) {
    if (texture->format() == TextureFormat::RGBA32) return texture->GetRawTextureData();
    return ReadPixelsAs(texture, texture->width(), texture->height(), TextureFormat::RGBA32);
}

// Finds the smallest box around the pixels whose channel is strictly above threshold: 0 accepts
// every non-zero value, 255 accepts none. Both corners are inclusive, so hits at (2, 1) and (5, 3)
// give a box 5 - 2 + 1 = 4 pixels wide. The result also carries the number of hits and the total
// number of pixels.
TextureExtension::PixelBounds BoundsOfChannel(const std::shared_ptr<Texture2D>& texture, uint8_t threshold,
                                              int channel, const char* what) {
    if (!texture) throw std::invalid_argument(std::string("TextureExtension::") + what + ": texture is null");
    const int w = texture->width(), h = texture->height();
    const std::vector<uint8_t> px = Rgba32Of(texture);
    // The box starts inside out, so the first hit sets both corners. Without a hit it stays at lo
    // = (w, h) and hi = (0, 0), so look at the count before using the corners.
    orvik::Vector2Int lo{w, h}, hi{0, 0};
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row 0 is the bottom row, so y in the result grows upward.
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (px[i * 4 + static_cast<size_t>(channel)] <= threshold) continue;
            lo.x = std::min(lo.x, x);
            lo.y = std::min(lo.y, y);
            hi.x = std::max(hi.x, x);
            hi.y = std::max(hi.y, y);
            ++count;
        }
    }
    return {lo, hi, count, w * h};
}

}  // namespace

TextureExtension::PixelBounds TextureExtension::AABBWithColorAlphaChannel(const std::shared_ptr<Texture2D>& texture,
                                                                          uint8_t color32Threshold) {
    // Alpha is byte 3 of an RGBA pixel.
    return BoundsOfChannel(texture, color32Threshold, 3, "AABBWithColorAlphaChannel");
}

TextureExtension::PixelBounds TextureExtension::AABBWithColorRedChannel(const std::shared_ptr<Texture2D>& texture,
                                                                        uint8_t color32Threshold) {
    // Red is byte 0 of an RGBA pixel.
    return BoundsOfChannel(texture, color32Threshold, 0, "AABBWithColorRedChannel");
}

// Tells whether more than kEnough pixels are brighter than kLevel in a tested channel. The whole
// target is read back at full size, so the early stop below saves scanning time but not the
// transfer.
bool TextureExtension::CheckRenderTextureHasModify(const std::shared_ptr<Texture>& rt, int chanel) {
    if (!rt) throw std::invalid_argument("TextureExtension::CheckRenderTextureHasModify: render texture is null");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> px = ReadPixelsAs(rt, rt->width(), rt->height(), TextureFormat::RGBA32);
    bool tested[3] = {false, false, false};
    // -1 tests red, green and blue together, and 0 to 2 test one of them. Any other value tests
    // nothing, so the result is false. Alpha is not examined.
    if (chanel == -1) tested[0] = tested[1] = tested[2] = true;
    else if (chanel >= 0 && chanel <= 2) tested[chanel] = true;
    constexpr uint8_t kLevel = 10;
    constexpr int kEnough = 10;
    const size_t n = px.size() / 4;
    int qualified = 0;
    // One channel above the level is enough, and a pixel counts once however many channels pass. A
    // value of 10 does not count, 11 does.
    auto qualifies = [&](size_t i) {
        for (size_t c = 0; c < 3; ++c)
            if (tested[c] && px[i * 4 + c] > kLevel) return true;
        return false;
    };
    // Outward from the middle: the middle to the end, then the middle back to the start.
    const size_t mid = n / 2;
    // Both loops share the count and stop at the eleventh hit, so content near the middle of the
    // data ends the scan early.
    for (size_t i = mid; i < n && qualified <= kEnough; ++i) qualified += qualifies(i) ? 1 : 0;
    // Testing and then decrementing lets the unsigned index reach 0 without wrapping in the body.
    // With n = 4, mid is 2: the first loop visits 2 and 3, this one 1 and 0, so no pixel is
    // counted twice.
    for (size_t i = mid; i-- > 0 && qualified <= kEnough;) qualified += qualifies(i) ? 1 : 0;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ZRLogger::Log("检测当前像素点耗时:" + std::to_string(ms) + " ,结果：" + (qualified > 0 ? "True" : "False"));
    // Exactly ten qualifying pixels still give false.
    return qualified > kEnough;
}
