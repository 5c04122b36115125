#include "platform/resources/ImageHeader.h"

#include <fstream>
#include <limits>
#include <system_error>

// stb_image's header readers only (its decoders go unused and are dropped), a copy of its own
// beside the one the emoji pictures decode with.
#include "platform/resources/StbImageStatic.h"

namespace orvik {

namespace {

std::optional<ImageHeaderSize> Sized(int ok, int width, int height) {
    if (!ok || width <= 0 || height <= 0) return std::nullopt;
    return ImageHeaderSize{width, height};
}

// stb_image's reader callbacks over a file stream.
int ReadBytes(void* user, char* data, int size) {
    auto& in = *static_cast<std::ifstream*>(user);
    in.read(data, size);
    return static_cast<int>(in.gcount());
}
void SkipBytes(void* user, int n) {
    auto& in = *static_cast<std::ifstream*>(user);
    in.clear();  // a short read before leaves failbit set, which would stop the seek
    in.seekg(n, std::ios::cur);
}
int AtEnd(void* user) {
    auto& in = *static_cast<std::ifstream*>(user);
    return in.peek() == std::ifstream::traits_type::eof() ? 1 : 0;
}

}  // namespace

std::optional<ImageHeaderSize> ReadImageHeaderSize(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    const int ok = stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels);
    return Sized(ok, width, height);
}

std::optional<ImageHeaderSize> ReadImageHeaderSize(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const stbi_io_callbacks callbacks{ReadBytes, SkipBytes, AtEnd};
    int width = 0, height = 0, channels = 0;
    const int ok = stbi_info_from_callbacks(&callbacks, &in, &width, &height, &channels);
    return Sized(ok, width, height);
}

}  // namespace orvik
