/*
 * Turns RGBA8 frames whose rows run bottom-up into top-down PNG files, either one at a time on the
 * caller's thread or through a pool of worker threads. Both ways check the buffer against the
 * frame size first, because the row copy does no checks of its own. In the pool a frame goes from
 * the copy made in Submit through queue_ to a worker, and its pixel buffer then waits in spare_
 * for a later Submit. One mutex guards this shared state, and one condition variable, changed_,
 * serves producers, workers and Finish alike.
 */
#include "apps/orvik/FrameWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace orvik::cli {

namespace {

// Copies the bottom-up RGBA8 rows of `data` top-down into `image` (already of the frame's shape).
void CopyFlipped(const uint8_t* data, Image& image) {
    const std::size_t rowBytes = image.rowBytes();
    // With a height of 3, row 0 is read from offset 2 * rowBytes and row 2 from offset 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.row(y), data + static_cast<std::size_t>(image.height - 1 - y) * rowBytes, rowBytes);
}

}  // namespace

std::string FrameFileName(std::size_t index) {
    // 32 bytes hold even a 20-digit index: 6 + 20 + 4 characters and the terminator make 31. The
    // width of 5 is a minimum, so index 100000 gives "frame-100000.png".
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05zu.png", index);
    return name;
}

void PrepareOutputFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec))
        throw FrameError("cannot create the output folder '" + dir.string() + "': " +
                         (ec ? ec.message() : std::string("it is not a folder")));
    // A folder may exist and still refuse new files (permissions, a read-only mount, /proc): the
    // frames would then fail one by one after the engine has rendered them.
    static std::atomic<unsigned> probes{0};
    // Each try takes a new number from probes, so a name already in use is passed over; after nine
    // names in use the error is reported.
    for (int attempt = 0;; ++attempt) {
        const fs::path probe =
            dir / (".orvik-probe-" + std::to_string(::getpid()) + "-" + std::to_string(probes++));
        // O_EXCL refuses an existing file, so the unlink below removes only a file created here.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return;
        }
        // Saved at once, since building the message may change errno.
        const int error = errno;
        if (error == EEXIST && attempt < 8) continue;  // a leftover of another run
        throw FrameError("cannot write into the output folder '" + dir.string() + "': " +
                         std::generic_category().message(error));
    }
}

void CheckFrameBuffer(FrameSize size, const uint8_t* data, std::size_t length) {
    if (size.width < 1 || size.height < 1)
        throw FrameError("buffer of " + std::to_string(length) +
                         " bytes arrived before any textureInfo gave the frame size");
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t expected =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    if (!data || length != expected)
        throw FrameError("buffer of " + std::to_string(length) + " bytes does not match " +
                         std::to_string(size.width) + "x" + std::to_string(size.height) + " RGBA8 (" +
                         std::to_string(expected) + " bytes)");
}

std::filesystem::path WriteFrame(const std::filesystem::path& dir, std::size_t index, FrameSize size,
                                 const uint8_t* data, std::size_t length, int pngLevel) {
    CheckFrameBuffer(size, data, length);
    const std::filesystem::path file = dir / FrameFileName(index);
    try {
        Image image(size.width, size.height, 4);
        CopyFlipped(data, image);  // GL readback rows are bottom-up
        WritePNG(file, image, pngLevel, kFramePngFilter);
    } catch (const ImageError& e) {
        // Callers get image errors as FrameError, with the same text.
        throw FrameError(e.what());
    }
    return file;
}

// ---- FrameEncoderPool ----

std::size_t FrameEncoderPool::DefaultWorkerCount() {
    // hardware_concurrency() may return 0 when the count is unknown. 0 and 1 both give one worker,
    // 4 gives three and 16 gives four.
    const unsigned hw = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(hw > 1 ? hw - 1 : 1, 1, 4);
}

FrameEncoderPool::FrameEncoderPool(std::filesystem::path dir, Options options)
    : dir_(std::move(dir)), encode_(std::move(options.encode)), firstNumber_(options.firstNumber) {
    // With no worker, queued frames would never finish and Finish would wait forever.
    const std::size_t workers = std::max<std::size_t>(options.workers, 1);
    maxInFlight_ = options.maxInFlight > 0 ? options.maxInFlight : workers + 2;
    // A custom encode_ is shared by all workers and called without the lock, so with several
    // workers it must allow concurrent calls.
    if (!encode_) {
        encoders_.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i)
            encoders_.push_back(std::make_unique<PngEncoder>(options.pngLevel, kFramePngFilter));
    }
    // Threads start last because Work reads encoders_, encode_ and dir_ without the lock.
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this, i] { Work(i); });
}

FrameEncoderPool::~FrameEncoderPool() {
    {
        std::unique_lock lock(mutex_);
        // Frames still in flight are written before the workers are told to stop.
        changed_.wait(lock, [&] { return inFlight_ == 0; });
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void FrameEncoderPool::Submit(std::size_t index, FrameSize size, const uint8_t* data, std::size_t length) {
    CheckFrameBuffer(size, data, length);
    Image image;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return inFlight_ < maxInFlight_; });
        // The slot is taken before the copy, so frames being copied count towards the bound too,
        // while the copy itself runs without holding up the workers.
        ++inFlight_;
        peakInFlight_ = std::max(peakInFlight_, inFlight_);
        // A spare buffer of this shape, or any spare to reshape (the frame size rarely changes).
        auto it = std::find_if(spare_.begin(), spare_.end(), [&](const Image& s) {
            return s.width == size.width && s.height == size.height;
        });
        if (it == spare_.end() && !spare_.empty()) it = spare_.begin();
        if (it != spare_.end()) {
            image = std::move(*it);
            spare_.erase(it);
        }
    }
    try {
        if (image.width != size.width || image.height != size.height || image.channels != 4)
            image = Image(size.width, size.height, 4);
        CopyFlipped(data, image);
    } catch (...) {
        std::lock_guard lock(mutex_);
        // Gives the slot back when allocation or copying fails; otherwise Finish and the
        // destructor would wait for a frame that was never queued.
        --inFlight_;
        changed_.notify_all();
        throw;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{index, std::move(image)});
    }
    // Wakes all waiters, because a single wake-up could reach a thread waiting for something else,
    // such as Finish, and leave the job lying.
    changed_.notify_all();
}

void FrameEncoderPool::Work(std::size_t worker) {
    PngEncoder* const encoder = encoders_.empty() ? nullptr : encoders_[worker].get();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping_ is set; jobs still queued are taken first.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        std::string failure;
        try {
            const std::filesystem::path file = dir_ / FrameFileName(firstNumber_ + job.index);
            if (encoder)
                encoder->Write(file, job.image);
            else
                encode_(file, job.image);
        } catch (const std::exception& e) {
            failure = e.what();
            // An empty text means success further down, so a failure needs some message.
            if (failure.empty()) failure = "the frame could not be written";
        } catch (...) {
            failure = "the frame could not be written";
        }
        {
            std::lock_guard lock(mutex_);
            if (!failure.empty()) failures_.push_back(Failure{job.index, std::move(failure)});
            spare_.push_back(std::move(job.image));
            // Lowered under the same lock that records the failure, so TakeFailures after Finish
            // sees the failures of all the frames waited for.
            --inFlight_;
        }
        changed_.notify_all();
    }
}

void FrameEncoderPool::Finish() {
    std::unique_lock lock(mutex_);
    // Stops nothing: the pool accepts further frames afterwards.
    changed_.wait(lock, [&] { return inFlight_ == 0; });
}

std::vector<FrameEncoderPool::Failure> FrameEncoderPool::TakeFailures() {
    std::vector<Failure> out;
    {
        std::lock_guard lock(mutex_);
        out.swap(failures_);
    }
    // Workers finish in no fixed order, so failures are sorted here.
    std::sort(out.begin(), out.end(), [](const Failure& a, const Failure& b) { return a.index < b.index; });
    return out;
}

std::size_t FrameEncoderPool::peakInFlight() const {
    std::lock_guard lock(mutex_);
    return peakInFlight_;
}

}  // namespace orvik::cli
