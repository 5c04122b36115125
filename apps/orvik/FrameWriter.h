#pragma once
// Writing exported frames (RGBA8 read back bottom-up) as top-down PNG files.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "apps/orvik/CliOptions.h"
#include "platform/resources/Image.h"

namespace orvik::cli {

class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames are written with one row filter for every row ("sub": the fastest to encode, and at the
// fast levels smaller than libpng's per-row choice for rendered frames) by PngEncoder.
constexpr PngFilter kFramePngFilter = PngFilter::Sub;

// "frame-00000.png" for index 0.
std::string FrameFileName(std::size_t index);

// Makes `dir` (and its parents) when it is missing and checks that a file can be made in it, by
// creating and removing a probe file. Throws FrameError "cannot create the output folder '<dir>':
// <reason>" or "cannot write into the output folder '<dir>': <reason>".
void PrepareOutputFolder(const std::filesystem::path& dir);

// Throws FrameError unless `length` is size.width*size.height*4 ("buffer of N bytes does not match
// 64x64 RGBA8 (16384 bytes)", or that no textureInfo gave the size yet).
void CheckFrameBuffer(FrameSize size, const uint8_t* data, std::size_t length);

// Checks the buffer (CheckFrameBuffer), turns the bottom-up rows of the GL readback top-down and
// writes dir/frame-NNNNN.png at compression level `pngLevel` (0..9). Throws FrameError when the buffer does not
// fit and when the file cannot be written.
std::filesystem::path WriteFrame(const std::filesystem::path& dir, std::size_t index, FrameSize size,
                                 const uint8_t* data, std::size_t length, int pngLevel = kDefaultPngLevel);

// Encodes frames as dir/frame-NNNNN.png on a few worker threads while the engine renders on; the
// frame of index i gets the number firstNumber + i.
//
// Submit() copies the frame during the call (the engine reuses its buffer), so the caller's bytes
// are free when it returns. It never waits while fewer than maxInFlight frames are queued or being
// encoded; at the bound it waits until a worker has finished one. Memory thus stays at most
// maxInFlight frame copies, whose buffers are reused from frame to frame. A frame that cannot be
// written is kept as a failure for TakeFailures(); Finish() (and the destructor) return once every
// submitted frame is written or failed. Without an Options::encode of its own, each worker keeps one
// PngEncoder (its compressor and buffers) for all the frames it writes.
class FrameEncoderPool {
public:
    // Writes one top-down image to a path; throws on failure (its what() is the failure text).
    using Encoder = std::function<void(const std::filesystem::path&, const Image&)>;

    struct Options {
        int pngLevel = kDefaultPngLevel;
        std::size_t workers = DefaultWorkerCount();
        std::size_t maxInFlight = 0;  // 0: workers + 2
        std::size_t firstNumber = 0;  // the file number of index 0
        Encoder encode;               // empty: a PngEncoder per worker at pngLevel with kFramePngFilter
    };
    struct Failure {
        std::size_t index;
        std::string message;
        bool operator==(const Failure&) const = default;
    };

    // Up to four workers, one less than the hardware threads (the engine keeps one).
    static std::size_t DefaultWorkerCount();

    FrameEncoderPool(std::filesystem::path dir, Options options);
    ~FrameEncoderPool();
    FrameEncoderPool(const FrameEncoderPool&) = delete;
    FrameEncoderPool& operator=(const FrameEncoderPool&) = delete;

    // Checks the buffer as CheckFrameBuffer does (FrameError, nothing queued), copies it with its
    // rows turned top-down and queues it as dir/FrameFileName(firstNumber + index).
    void Submit(std::size_t index, FrameSize size, const uint8_t* data, std::size_t length);
    // Waits until every submitted frame is written or failed.
    void Finish();
    // The failures not taken yet, by frame index (not file number).
    std::vector<Failure> TakeFailures();

    std::size_t maxInFlight() const { return maxInFlight_; }
    std::size_t workerCount() const { return workers_.size(); }
    // The most frames that were ever in flight at once.
    std::size_t peakInFlight() const;

private:
    struct Job {
        std::size_t index;
        Image image;
    };
    void Work(std::size_t worker);

    const std::filesystem::path dir_;
    Encoder encode_;
    std::vector<std::unique_ptr<PngEncoder>> encoders_;  // one per worker when encode_ is empty
    std::size_t maxInFlight_;
    std::size_t firstNumber_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::vector<Image> spare_;  // buffers of finished frames, reused by later ones
    std::size_t inFlight_ = 0;  // queued or being encoded
    std::size_t peakInFlight_ = 0;
    std::vector<Failure> failures_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace orvik::cli
