/*
 * Turns CPU textures into PNG or JPEG bytes and brings GPU textures back into CPU memory. Both
 * encoders share ToImage, whose empty image becomes an empty byte vector, so callers must test for
 * that. ToRGBA32Texture2D produces a copy in a format the encoders accept, going through
 * DrawIntoTemporary when the source is not already a suitable target. Temporary targets are
 * released on the exception paths too.
 */
#include "common/debug/TextureEncoding.h"

#include <stdexcept>
#include <string>

#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Image.h"

namespace {

// The texture's pixels as a top-down image, or an empty image for formats without an 8-bit form.
orvik::Image ToImage(const orvik::gpu::Texture2D& texture) {
    using orvik::gpu::TextureFormat;
    const TextureFormat format = texture.format();
    // Other formats are reported by an empty image instead of an exception;
    // IOExtension::SaveTexture relies on this to start its retry.
    if (format != TextureFormat::RGBA32 && format != TextureFormat::R8) return {};
    const int channels = format == TextureFormat::RGBA32 ? 4 : 1;
    const std::vector<std::uint8_t>& data = texture.GetRawTextureData();
    orvik::Image image(texture.width(), texture.height(), channels);
    // The raw bytes replace the image's buffer whole, so their length has to match before FlipRows
    // works on the rows.
    if (data.size() != image.pixels.size())
        throw std::runtime_error("TextureEncoding: " + texture.Describe() + " holds " + std::to_string(data.size()) +
                                 " bytes of pixels, expected " + std::to_string(image.pixels.size()));
    image.pixels = data;
    orvik::FlipRows(image);
    return image;
}

}  // namespace

std::vector<std::uint8_t> TextureEncoding::EncodeToPNG(const orvik::gpu::Texture2D& texture) {
    const orvik::Image image = ToImage(texture);
    if (image.empty()) return {};
    return orvik::EncodePNG(image);
}

std::vector<std::uint8_t> TextureEncoding::EncodeToJPG(const orvik::gpu::Texture2D& texture, int quality) {
    const orvik::Image image = ToImage(texture);
    if (image.empty()) return {};
    return orvik::EncodeJPG(image, quality);
}

std::shared_ptr<orvik::gpu::RenderTexture> TextureEncoding::DrawIntoTemporary(
    const std::shared_ptr<orvik::gpu::Texture>& texture, int width, int height) {
    using namespace orvik::gpu;
    if (!texture) throw std::invalid_argument("TextureEncoding::DrawIntoTemporary: the texture is null");
    std::shared_ptr<RenderTexture> target = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::ARGB32);
    try {
        Graphics::Blit(texture, target);
    } catch (...) {
        // Until the return, this function holds the target; a failed draw has to give it back here
        // because the caller never receives it.
        RenderTexture::ReleaseTemporary(target);
        throw;
    }
    return target;
}

std::shared_ptr<orvik::gpu::Texture2D> TextureEncoding::ToRGBA32Texture2D(
    const std::shared_ptr<orvik::gpu::Texture>& texture) {
    using namespace orvik::gpu;
    if (!texture) throw std::invalid_argument("TextureEncoding::ToRGBA32Texture2D: the texture is null");
    const int w = texture->width();
    const int h = texture->height();
    std::vector<std::uint8_t> pixels;
    const auto* rt = dynamic_cast<const RenderTexture*>(texture.get());
    // Anything that is not a render texture leaves rt null and takes the drawing path, as do
    // render textures in other formats.
    const bool direct = rt && (rt->format() == RenderTextureFormat::ARGB32 || rt->format() == RenderTextureFormat::Default);
    if (direct) {
        pixels = ReadPixelsBlocking(*texture);
    } else {
        std::shared_ptr<RenderTexture> temporary = DrawIntoTemporary(texture, w, h);
        try {
            pixels = ReadPixelsBlocking(*temporary);
        } catch (...) {
            RenderTexture::ReleaseTemporary(temporary);
            throw;
        }
        // The pixels are in CPU memory by now, so the target can go back to the pool.
        RenderTexture::ReleaseTemporary(temporary);
    }
    std::shared_ptr<Texture2D> copy = Texture2D::Create(w, h, TextureFormat::RGBA32, texture->name());
    copy->setWrapMode(TextureWrapMode::Clamp);
    copy->LoadRawTextureData(pixels);
    copy->Apply();
    return copy;
}
