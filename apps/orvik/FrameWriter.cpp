#include "apps/orvik/FrameWriter.h"

#include <cstdio>
#include <cstring>

#include "platform/resources/Image.h"

namespace orvik::cli {

std::string FrameFileName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05zu.png", index);
    return name;
}

std::filesystem::path WriteFrame(const std::filesystem::path& dir, std::size_t index, FrameSize size,
                                 const uint8_t* data, std::size_t length) {
    if (size.width < 1 || size.height < 1)
        throw FrameError("buffer of " + std::to_string(length) +
                         " bytes arrived before any textureInfo gave the frame size");
    const std::size_t expected =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    if (!data || length != expected)
        throw FrameError("buffer of " + std::to_string(length) + " bytes does not match " +
                         std::to_string(size.width) + "x" + std::to_string(size.height) + " RGBA8 (" +
                         std::to_string(expected) + " bytes)");
    const std::filesystem::path file = dir / FrameFileName(index);
    try {
        Image image(size.width, size.height, 4);
        std::memcpy(image.pixels.data(), data, expected);
        FlipRows(image);  // GL readback rows are bottom-up
        WritePNG(file, image);
    } catch (const ImageError& e) {
        throw FrameError(e.what());
    }
    return file;
}

}  // namespace orvik::cli
