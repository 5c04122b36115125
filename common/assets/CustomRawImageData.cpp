#include "common/assets/CustomRawImageData.h"

#include <cstring>
#include <string>

namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(std::span<const std::uint8_t> data, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::int32_t CustomRawImageData::FormatCode(orvik::gpu::TextureFormat format) {
    using orvik::gpu::TextureFormat;
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGBAHalf: return 17;
        case TextureFormat::RGBAFloat: return 20;
        case TextureFormat::R8: return 63;
    }
    throw std::invalid_argument("CustomRawImageData: unknown texture format");
}

std::optional<orvik::gpu::TextureFormat> CustomRawImageData::FormatOfCode(std::int32_t code) {
    using orvik::gpu::TextureFormat;
    switch (code) {
        case 4: return TextureFormat::RGBA32;
        case 17: return TextureFormat::RGBAHalf;
        case 20: return TextureFormat::RGBAFloat;
        case 63: return TextureFormat::R8;
        default: return std::nullopt;
    }
}

std::vector<std::uint8_t> CustomRawImageData::EncodeToCustomRawImageData(const orvik::gpu::Texture2D& texture) {
    const std::vector<std::uint8_t>& raw = texture.GetRawTextureData();
    std::vector<std::uint8_t> out(HeaderSize + raw.size());
    std::memcpy(out.data(), Tag, sizeof Tag);
    PutInt32(out, 7, texture.width());
    PutInt32(out, 11, texture.height());
    PutInt32(out, 15, FormatCode(texture.format()));
    if (!raw.empty()) std::memcpy(out.data() + HeaderSize, raw.data(), raw.size());
    return out;
}

bool CustomRawImageData::ResizeIfNeeded(std::shared_ptr<orvik::gpu::Texture2D>& texture, int width, int height,
                                        std::optional<orvik::gpu::TextureFormat> format) {
    using namespace orvik::gpu;
    if (texture && (!format || texture->format() == *format) && texture->width() == width && texture->height() == height)
        return false;
    const TextureFormat newFormat = format ? *format : (texture ? texture->format() : TextureFormat::RGBA32);
    std::shared_ptr<Texture2D> replacement =
        Texture2D::Create(width, height, newFormat, texture ? texture->name() : std::string());
    if (texture) {
        replacement->setFilterMode(texture->filterMode());
        replacement->setWrapMode(texture->wrapMode());
    }
    replacement->Apply();
    texture = std::move(replacement);
    return true;
}

bool CustomRawImageData::LoadCustomRawImageData(std::shared_ptr<orvik::gpu::Texture2D>& texture,
                                                std::span<const std::uint8_t> data) {
    if (data.size() < HeaderSize) return false;
    const std::int32_t width = GetInt32(data, 7);
    const std::int32_t height = GetInt32(data, 11);
    const std::int32_t code = GetInt32(data, 15);
    if (width <= 0 || height <= 0) return false;
    const std::optional<orvik::gpu::TextureFormat> format = FormatOfCode(code);
    if (!format)
        throw std::invalid_argument("LoadCustomRawImageData: unknown pixel format code " + std::to_string(code));
    const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(orvik::gpu::GlFormatOf(*format).bytesPerPixel);
    // Both sides are below 2^31, so the product of three fits 64 bits.
    const std::uint64_t expected = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bytesPerPixel;
    const std::uint64_t actual = data.size() - HeaderSize;
    if (actual != expected)
        throw std::invalid_argument("LoadCustomRawImageData: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " " + orvik::gpu::ToString(*format) + " needs " + std::to_string(expected) +
                                    " bytes of pixels, the data holds " + std::to_string(actual));
    ResizeIfNeeded(texture, width, height, format);
    texture->LoadRawTextureData(data.data() + HeaderSize, static_cast<std::size_t>(actual));
    texture->Apply();
    return true;
}
