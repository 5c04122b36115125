// orvik_make_clip: writes the engine's synthetic test clip (a moving block over a colour that
// identifies each frame) as an H.264 MP4 (MPEG-4 Part 2 when libx264 is missing).
//
//   orvik_make_clip <out.mp4> <width> <height> <frames> <fps>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/video/VideoFileEncoder.h"

namespace {

int Usage() {
    std::cerr << "usage: orvik_make_clip <out.mp4> <width> <height> <frames> <fps>\n";
    return 2;
}

bool ParseInt(std::string_view text, int min, int max, int& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return Usage();
    int width = 0, height = 0, frames = 0;
    if (!ParseInt(argv[2], 2, 8192, width) || !ParseInt(argv[3], 2, 8192, height)) {
        std::cerr << "orvik_make_clip: width and height must be integers from 2 to 8192\n";
        return 2;
    }
    if (!ParseInt(argv[4], 1, 100000, frames)) {
        std::cerr << "orvik_make_clip: frames must be an integer from 1 to 100000\n";
        return 2;
    }
    char* end = nullptr;
    const double fps = std::strtod(argv[5], &end);
    if (end == argv[5] || *end != '\0' || !(fps > 0.0) || fps > 1000.0) {
        std::cerr << "orvik_make_clip: fps must be a number above 0 and at most 1000\n";
        return 2;
    }
    orvik::video::QuietFfmpegLogs();
    try {
        const std::string codec = orvik::video::EncodeSyntheticClip(argv[1], width, height, frames, fps);
        std::cout << argv[1] << ": " << frames << " frames " << width << "x" << height << " at " << fps << " fps ("
                  << codec << ")\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "orvik_make_clip: " << e.what() << "\n";
        return 1;
    }
}
