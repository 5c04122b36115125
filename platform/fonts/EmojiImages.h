#pragma once
// Emoji pictures: the "*.png" files of a folder and their decoding into RGBA textures (stb_image).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"

namespace orvik::fonts {

// The regular files directly in `folder` whose extension is ".png" (letter case as written),
// sorted by file name; empty when the folder cannot be read.
std::vector<std::filesystem::path> ListPngFiles(const std::filesystem::path& folder);

// Decodes PNG (or any other format stb_image reads) into a new RGBA32 texture, rows flipped to
// the GPU layer's bottom-up order; nullptr when the bytes do not decode.
std::shared_ptr<gpu::Texture2D> DecodeImageToTexture(std::span<const uint8_t> bytes, const std::string& name = {});

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace orvik::fonts
