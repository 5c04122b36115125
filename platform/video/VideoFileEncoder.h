#pragma once
// VideoFileEncoder: writes RGBA pictures to an MP4 file (H.264 through libx264 when the FFmpeg
// build has it, else MPEG-4 Part 2), and the synthetic test clip that the tools, tests and
// benchmarks generate with it.
//
// The synthetic clip shows motion and identifies each frame by colour: the lower three quarters
// of frame i are filled with SyntheticClipFrameColour(i) (a lattice colour, 216 distinct ones, far
// apart from one frame to the next), the top quarter is dark with a white block that moves to the
// right by a few pixels per frame. IdentifySyntheticClipFrame maps a sampled colour back to the
// frame index.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/VideoFileDecoder.h"

namespace orvik::video {

class VideoFileEncoder {
public:
    // Opens the output. Odd sizes are encoded without chroma subsampling (H.264 only). A positive
    // `bitRate` (bits per second) encodes at that average rate; 0 keeps the default quality-based
    // rate. Throws VideoError naming the file on failure.
    VideoFileEncoder(const std::filesystem::path& file, int width, int height, double fps, std::int64_t bitRate = 0);
    ~VideoFileEncoder();
    VideoFileEncoder(const VideoFileEncoder&) = delete;
    VideoFileEncoder& operator=(const VideoFileEncoder&) = delete;

    // Adds one picture: width * height RGBA8 pixels, rows top-down (as image files store them).
    void AddFrame(const std::uint8_t* rgbaTopDown);
    // Flushes the encoder and completes the file. Further frames are refused.
    void Finish();

    const std::string& codecName() const noexcept { return codecName_; }
    std::int64_t frameCount() const noexcept { return frames_; }

private:
    struct Impl;
    void WritePackets();
    [[noreturn]] void Fail(const std::string& what, int averror = 0) const;

    std::filesystem::path file_;
    int width_ = 0, height_ = 0;
    std::string codecName_;
    std::int64_t frames_ = 0;
    bool finished_ = false;
    std::unique_ptr<Impl> impl_;
};

using Rgb8 = std::array<std::uint8_t, 3>;

// Number of distinct frame colours of the synthetic clip (the pattern repeats after it).
inline constexpr int kSyntheticClipColourCount = 216;

Rgb8 SyntheticClipFrameColour(int frameIndex);
// The frame index in [0, kSyntheticClipColourCount) whose colour is nearest to `sample`;
// `distance` (optional) receives the largest channel difference to that colour.
int IdentifySyntheticClipFrame(const Rgb8& sample, int* distance = nullptr);
// Frame `frameIndex` of the synthetic clip, RGBA8 rows top-down.
void RenderSyntheticClipFrame(int frameIndex, int width, int height, std::vector<std::uint8_t>& rgbaTopDown);
// Lowers FFmpeg's own console logging to errors only (tools, tests and benchmarks).
void QuietFfmpegLogs();
// Film-like grain over the synthetic clip: every pixel of every frame moves by a pseudo-random
// amount in [-amplitude, amplitude] on each channel (the same for a given frame, pixel and seed),
// so the encoder spends a realistic number of bits. The lower area still identifies the frame: the
// grain averages out over a sample window.
struct SyntheticClipNoise {
    int amplitude = 0;  // 0: no grain; at most 127
    std::uint32_t seed = 1;
};
void AddSyntheticClipNoise(int frameIndex, int width, int height, const SyntheticClipNoise& noise,
                           std::vector<std::uint8_t>& rgbaTopDown);

struct SyntheticClipOptions {
    SyntheticClipNoise noise;
    std::int64_t bitRate = 0;  // bits per second; 0: the encoder's default quality-based rate
};
// Encodes `frames` frames of the synthetic clip; returns the codec used. Throws VideoError.
std::string EncodeSyntheticClip(const std::filesystem::path& file, int width, int height, int frames, double fps,
                                const SyntheticClipOptions& options = {});

}  // namespace orvik::video
