#pragma once
// The raw texture container: a CPU texture's size, pixel format and raw pixels behind a 7-byte
// tag, little-endian:
//
//   offset  size  content
//   0       7     the ASCII tag "%ZR_RAW" (no terminator)
//   7       4     width, signed 32-bit
//   11      4     height, signed 32-bit
//   15      4     pixel format code, signed 32-bit (FormatCode below; 8-bit RGBA is 4)
//   19      rest  the raw pixels in the format's layout (rows bottom-up), mip levels included
//                 (textures of this engine have one level)
//
// Containers are untrusted input: everything is checked before the caller's texture is touched.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gpu/Texture.h"

class CustomRawImageData {
public:
    CustomRawImageData() = delete;

    static constexpr char Tag[7] = {'%', 'Z', 'R', '_', 'R', 'A', 'W'};
    static constexpr std::size_t HeaderSize = 19;

    // The codes of the runtime's texture-format enumeration for the formats of this engine:
    // RGBA32 4, RGBAHalf 17, RGBAFloat 20, R8 63.
    static std::int32_t FormatCode(orvik::gpu::TextureFormat format);
    // The format of a code; absent for a code this engine has no format for.
    static std::optional<orvik::gpu::TextureFormat> FormatOfCode(std::int32_t code);

    // The container bytes: 19 + the raw data length.
    static std::vector<std::uint8_t> EncodeToCustomRawImageData(const orvik::gpu::Texture2D& texture);

    // Loads a container into the texture and uploads it; true when loaded.
    //   - fewer than 19 bytes, or a width or height of 0 or less: false, texture unchanged;
    //   - the tag is not compared;
    //   - an unknown format code, or pixel data whose length does not match the size and format:
    //     std::invalid_argument naming the mismatch, texture unchanged;
    //   - otherwise the texture is brought to that size and format (a texture of another format
    //     or size is replaced, for the caller, by a new one keeping its name and sampling state;
    //     a null texture is created) and receives the pixels.
    static bool LoadCustomRawImageData(std::shared_ptr<orvik::gpu::Texture2D>& texture, std::span<const std::uint8_t> data);

    // Brings a CPU texture to (width, height) and, when given, a format: a texture of another
    // format or size is replaced by a new zeroed one keeping its name and sampling state. Whether
    // the texture changed.
    static bool ResizeIfNeeded(std::shared_ptr<orvik::gpu::Texture2D>& texture, int width, int height,
                               std::optional<orvik::gpu::TextureFormat> format = std::nullopt);
};
