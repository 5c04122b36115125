// orvik_make_clip: writes the engine's synthetic test clip (a moving block over a colour that
// identifies each frame) as an H.264 MP4 (MPEG-4 Part 2 when libx264 is missing).
//
//   orvik_make_clip [--noise[=AMPLITUDE]] [--bitrate=BITS_PER_SECOND] <out.mp4> <width> <height> <frames> <fps>
//
// --noise adds per-pixel grain (amplitude 24 unless given, at most 127) so that the clip costs
// what a camera clip costs to decode; with it the clip is encoded at 10 Mbit/s unless --bitrate
// says otherwise. Without options the clip is the plain synthetic clip at the default quality.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/VideoFileEncoder.h"

namespace {

constexpr int kDefaultNoiseAmplitude = 24;
constexpr std::int64_t kNoiseBitRate = 10'000'000;

int Usage() {
    std::cerr << "usage: orvik_make_clip [--noise[=AMPLITUDE]] [--bitrate=BITS_PER_SECOND] <out.mp4> <width> <height> "
                 "<frames> <fps>\n";
    return 2;
}

template <class Int>
bool ParseInt(std::string_view text, Int min, Int max, Int& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    orvik::video::SyntheticClipOptions options;
    bool noise = false, bitRateGiven = false;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--noise") {
            noise = true;
            options.noise.amplitude = kDefaultNoiseAmplitude;
        } else if (arg.starts_with("--noise=")) {
            noise = true;
            if (!ParseInt(arg.substr(8), 1, 127, options.noise.amplitude)) {
                std::cerr << "orvik_make_clip: the noise amplitude must be an integer from 1 to 127\n";
                return 2;
            }
        } else if (arg.starts_with("--bitrate=")) {
            bitRateGiven = true;
            if (!ParseInt<std::int64_t>(arg.substr(10), 10'000, 2'000'000'000, options.bitRate)) {
                std::cerr << "orvik_make_clip: the bit rate must be an integer from 10000 to 2000000000 bits per second\n";
                return 2;
            }
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (noise && !bitRateGiven) options.bitRate = kNoiseBitRate;
    if (positional.size() != 5) return Usage();
    int width = 0, height = 0, frames = 0;
    if (!ParseInt(positional[1], 2, 8192, width) || !ParseInt(positional[2], 2, 8192, height)) {
        std::cerr << "orvik_make_clip: width and height must be integers from 2 to 8192\n";
        return 2;
    }
    if (!ParseInt(positional[3], 1, 100000, frames)) {
        std::cerr << "orvik_make_clip: frames must be an integer from 1 to 100000\n";
        return 2;
    }
    const std::string fpsText(positional[4]);
    char* end = nullptr;
    const double fps = std::strtod(fpsText.c_str(), &end);
    if (end == fpsText.c_str() || *end != '\0' || !(fps > 0.0) || fps > 1000.0) {
        std::cerr << "orvik_make_clip: fps must be a number above 0 and at most 1000\n";
        return 2;
    }
    const std::string out(positional[0]);
    orvik::video::QuietFfmpegLogs();
    try {
        const std::string codec = orvik::video::EncodeSyntheticClip(out, width, height, frames, fps, options);
        std::cout << out << ": " << frames << " frames " << width << "x" << height << " at " << fps << " fps ("
                  << codec;
        if (noise) std::cout << ", noise " << options.noise.amplitude;
        if (options.bitRate > 0) std::cout << ", " << options.bitRate << " bit/s";
        std::cout << ")\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "orvik_make_clip: " << e.what() << "\n";
        return 1;
    }
}
