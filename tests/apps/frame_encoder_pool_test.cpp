// The worker pool that encodes exported frames while the engine renders on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "support/StbImageDecoder.h"

#include "apps/orvik/FrameWriter.h"
#include "platform/resources/Resources.h"

namespace frame_encoder_pool_test {

using namespace orvik;
using namespace orvik::cli;
namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-pool-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Byte k of pixel (x, y) of frame i, y counted from the bottom as the GL readback has it.
uint8_t Sample(int i, int x, int y, int k) {
    switch (k) {
        case 0: return uint8_t(x * 30 + i);
        case 1: return uint8_t(y * 40 + 3);
        case 2: return uint8_t(i * 20);
        default: return uint8_t(255 - x * 5 - y);
    }
}

// Frame i as the engine hands it over: rows bottom-up, tightly packed RGBA8.
void FillReadback(std::vector<uint8_t>& bytes, int i, int w, int h) {
    bytes.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) bytes[(std::size_t(y) * w + x) * 4 + k] = Sample(i, x, y, k);
}

TEST(FrameEncoderPool, WritesEveryFrameUnderItsNameWithThePixelsOfItsBuffer) {
    const fs::path dir = freshDir("all");
    const int w = 7, h = 5, frames = 12;
    {
        FrameEncoderPool::Options options;
        options.workers = 3;
        options.maxInFlight = 4;
        FrameEncoderPool pool(dir, options);
        std::vector<uint8_t> buffer;
        for (int i = 0; i < frames; ++i) {
            FillReadback(buffer, i, w, h);
            pool.Submit(std::size_t(i), FrameSize{w, h}, buffer.data(), buffer.size());
            std::fill(buffer.begin(), buffer.end(), 0xAB);  // the engine reuses its buffer at once
        }
        pool.Finish();
        EXPECT_TRUE(pool.TakeFailures().empty());
        EXPECT_LE(pool.peakInFlight(), 4u);
    }
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(i);
        int rw = 0, rh = 0, c = 0;
        unsigned char* px = stbi_load((dir / FrameFileName(std::size_t(i))).c_str(), &rw, &rh, &c, 4);
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        // Image row r (top-down) is readback row h - 1 - r.
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(px[(std::size_t(r) * w + x) * 4 + k], Sample(i, x, h - 1 - r, k))
                        << "x " << x << " row " << r << " byte " << k;
        stbi_image_free(px);
    }
    EXPECT_FALSE(fs::exists(dir / FrameFileName(frames)));
    fs::remove_all(dir);
}

TEST(FrameEncoderPool, KeepsTheFailureOfAFrameThatCannotBeWritten) {
    const fs::path dir = freshDir("fail");
    fs::create_directories(dir / FrameFileName(2));  // a folder where frame 2 should go
    std::vector<uint8_t> buffer;
    FrameEncoderPool::Options options;
    options.workers = 2;
    FrameEncoderPool pool(dir, options);
    for (int i = 0; i < 5; ++i) {
        FillReadback(buffer, i, 4, 4);
        pool.Submit(std::size_t(i), FrameSize{4, 4}, buffer.data(), buffer.size());
    }
    // A buffer of the wrong length is refused at once and never queued.
    EXPECT_THROW(pool.Submit(5, FrameSize{4, 4}, buffer.data(), buffer.size() - 4), FrameError);
    pool.Finish();
    const auto failures = pool.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].index, 2u);
    EXPECT_NE(failures[0].message.find("cannot write PNG"), std::string::npos) << failures[0].message;
    EXPECT_NE(failures[0].message.find(FrameFileName(2)), std::string::npos) << failures[0].message;
    EXPECT_TRUE(pool.TakeFailures().empty()) << "a failure is taken once";
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(fs::is_regular_file(dir / FrameFileName(std::size_t(i)))) << i;
    EXPECT_FALSE(fs::exists(dir / FrameFileName(5)));
    fs::remove_all(dir);
}

TEST(FrameEncoderPool, SubmitWaitsOnlyWhenTheBoundOfFramesIsInFlight) {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    int entered = 0;
    std::vector<std::size_t> encoded;
    FrameEncoderPool::Options options;
    options.workers = 2;
    options.maxInFlight = 3;
    options.encode = [&](const fs::path& file, const Image&) {
        std::unique_lock lock(m);
        ++entered;
        cv.notify_all();
        cv.wait(lock, [&] { return open; });
        encoded.push_back(std::stoul(file.filename().string().substr(6, 5)));
    };
    auto openGate = [&] {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    };
    FrameEncoderPool pool("unused", options);
    std::vector<uint8_t> buffer;
    FillReadback(buffer, 0, 2, 2);
    auto submit = [&](std::size_t i) { pool.Submit(i, FrameSize{2, 2}, buffer.data(), buffer.size()); };

    // Below the bound, Submit returns although no frame has been encoded yet.
    auto first = std::async(std::launch::async, [&] { for (std::size_t i = 0; i < 3; ++i) submit(i); });
    if (first.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        openGate();
        FAIL() << "Submit waited below the bound";
    }
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return entered == 2; });  // both workers hold a frame
    }
    // At the bound, the next Submit waits for a slot...
    auto fourth = std::async(std::launch::async, [&] { submit(3); });
    EXPECT_EQ(fourth.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // ...and returns once a worker has finished a frame.
    openGate();
    fourth.get();
    pool.Finish();
    EXPECT_EQ(pool.peakInFlight(), 3u);
    std::sort(encoded.begin(), encoded.end());
    EXPECT_EQ(encoded, (std::vector<std::size_t>{0, 1, 2, 3}));
}

// Every worker keeps its own encoder: the same frame comes out as the same bytes whichever worker
// writes it, equal to the file of a lone encoder at that level, and reads back as its pixels.
TEST(FrameEncoderPool, TheSameFrameIsTheSameFileWhicheverWorkerWritesIt) {
    const int w = 33, h = 9, copies = 8;
    std::vector<uint8_t> buffer;
    FillReadback(buffer, 3, w, h);
    Image topDown(w, h, 4);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) topDown.at(x, r)[k] = Sample(3, x, h - 1 - r, k);
    for (const int level : {0, 1, kDefaultPngLevel, 9}) {
        SCOPED_TRACE(level);
        const fs::path dir = freshDir("same-" + std::to_string(level));
        {
            FrameEncoderPool::Options options;
            options.pngLevel = level;
            options.workers = 4;
            FrameEncoderPool pool(dir, options);
            std::vector<uint8_t> other;
            for (int i = 0; i < copies; ++i) {
                // Another frame between the copies, so each worker's buffers hold something else.
                FillReadback(other, 100 + i, w + i, h + 2);
                pool.Submit(std::size_t(2 * i), FrameSize{w + i, h + 2}, other.data(), other.size());
                pool.Submit(std::size_t(2 * i + 1), FrameSize{w, h}, buffer.data(), buffer.size());
            }
            pool.Finish();
            EXPECT_TRUE(pool.TakeFailures().empty());
        }
        PngEncoder lone(level, kFramePngFilter);
        const std::span<const uint8_t> want = lone.Encode(topDown);
        for (int i = 0; i < copies; ++i) {
            const std::vector<uint8_t> got = Resources::ReadFileBytes(dir / FrameFileName(std::size_t(2 * i + 1)));
            EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << "copy " << i;
        }
        EXPECT_TRUE(DecodeImage(want).pixels == topDown.pixels);
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace frame_encoder_pool_test
