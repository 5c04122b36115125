#pragma once
// Writing exported frames (RGBA8 read back bottom-up) as top-down PNG files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "apps/orvik/CliOptions.h"

namespace orvik::cli {

class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "frame-00000.png" for index 0.
std::string FrameFileName(std::size_t index);

// Checks the length against size.width*size.height*4, turns the bottom-up rows of the GL readback
// top-down and writes dir/frame-NNNNN.png. Throws FrameError on a length mismatch ("buffer of N
// bytes does not match 64x64 RGBA8 (16384 bytes)") and when the file cannot be written.
std::filesystem::path WriteFrame(const std::filesystem::path& dir, std::size_t index, FrameSize size,
                                 const uint8_t* data, std::size_t length);

}  // namespace orvik::cli
