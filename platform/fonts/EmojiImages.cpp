/*
 * Finds PNG files in a folder, reads files into memory and decodes image bytes into RGBA textures.
 * An unreadable file comes back as an empty buffer, which the decoder answers with null, so
 * callers can chain the steps and test only the final pointer.
 */
#include "platform/fonts/EmojiImages.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/resources/StbImageStatic.h"

namespace orvik::fonts {

std::vector<std::filesystem::path> ListPngFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) return files;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        // The comparison is case-sensitive, so "A.PNG" is skipped.
        if (it->path().extension() == ".png") files.push_back(it->path());
    }
    // Directory iteration order is unspecified; sorting by name makes the result repeatable.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::shared_ptr<gpu::Texture2D> DecodeImageToTexture(std::span<const uint8_t> bytes, const std::string& name) {
    // The decoder takes its length as an int, so larger buffers must be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) return nullptr;
    std::shared_ptr<gpu::Texture2D> texture;
    try {
        texture = gpu::Texture2D::Create(w, h, gpu::TextureFormat::RGBA32, name);
        const size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
        // Rows are flipped: with h = 3, decoded row 0, the top one, lands in row 2.
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(h - 1 - y) * row, decoded + static_cast<size_t>(y) * row, row);
        texture->LoadRawTextureData(pixels);
        texture->Apply();
    } catch (...) {
        // The decoded buffer is a raw allocation, so it must be freed here before the exception
        // moves on.
        stbi_image_free(decoded);
        throw;
    }
    stbi_image_free(decoded);
    return texture;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orvik::fonts
