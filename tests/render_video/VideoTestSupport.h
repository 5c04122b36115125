#pragma once
// Clips for the video tests: the synthetic clip (frame i identified by its colour) written once
// per test binary into a temporary folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/video/VideoFileEncoder.h"

namespace videotest {

namespace fs = std::filesystem;

inline constexpr double kFps = 30.0;
inline constexpr int kFrames = 45;

// The folder of this binary's clips, removed when the binary exits.
inline const fs::path& ClipFolder() {
    struct Folder {
        fs::path path;
        Folder() : path(fs::temp_directory_path() / ("orvik-video-" + std::to_string(::getpid()))) {
            fs::create_directories(path);
            orvik::video::QuietFfmpegLogs();
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// clip.mp4: 64x48, kFrames frames at kFps, a key frame every half second.
inline fs::path Clip() {
    const fs::path file = ClipFolder() / "clip.mp4";
    if (!fs::exists(file)) orvik::video::EncodeSyntheticClip(file, 64, 48, kFrames, kFps);
    return file;
}

// corrupt.mp4: MP4-looking bytes that hold no video.
inline fs::path CorruptClip() {
    const fs::path file = ClipFolder() / "corrupt.mp4";
    if (!fs::exists(file)) {
        std::ofstream out(file, std::ios::binary);
        out << std::string("\0\0\0\x18" "ftypmp42", 12) << std::string(4096, '\x5a');
    }
    return file;
}

// The frame index that a sampled RGB colour identifies; -1 when it is not near any frame colour.
inline int FrameOf(int r, int g, int b) {
    int distance = 0;
    const int index = orvik::video::IdentifySyntheticClipFrame(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)}, &distance);
    return distance <= 12 ? index : -1;
}

}  // namespace videotest
