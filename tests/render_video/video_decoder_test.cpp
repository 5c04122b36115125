/*
 * Checks the file decoder, the decoder pool and the encoder with small clips whose frames can be
 * told apart by colour. A test asks for the picture at a time, samples one pixel of the returned
 * RGBA rows and maps its colour back to a frame index, so a wrong frame shows up as a wrong
 * number. The decoder's counters of seeks and decoded frames then tell how the picture was
 * reached. The clips are written on first use and shared within the binary, so a test can also run
 * alone.
 */
#include "platform/video/VideoFileDecoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <cstdint>
#include <vector>

#include "platform/video/VideoDecoderPool.h"
#include "platform/video/VideoFileEncoder.h"
#include "tests/render_video/VideoTestSupport.h"

namespace video_decoder_test {

using orvik::video::VideoDecoderPool;
using orvik::video::VideoError;
using orvik::video::VideoFileDecoder;
using videotest::FrameOf;

namespace {

// The frame shown by a decoded picture (rows bottom-up): sampled near the bottom centre.
int FrameShown(const std::vector<std::uint8_t>& rgba, int width) {
    // Row 4 from the bottom, middle column, 4 bytes a pixel: for width 32 that is byte (4 * 32 +
    // 16) * 4 = 576. The picture needs at least 5 rows, or the index runs past the buffer.
    const std::size_t i = (static_cast<std::size_t>(4) * width + width / 2) * 4;
    return FrameOf(rgba[i], rgba[i + 1], rgba[i + 2]);
}

TEST(VideoFileDecoder, ReportsTheStreamOfTheFile) {
    VideoFileDecoder decoder(videotest::Clip());
    EXPECT_EQ(decoder.info().width, 64);
    EXPECT_EQ(decoder.info().height, 48);
    EXPECT_NEAR(decoder.info().frameRate, videotest::kFps, 1e-6);
    // 45 frames at 30 a second last 1.5 s; the tolerance of 0.05 s is one and a half frames.
    EXPECT_NEAR(decoder.info().duration, videotest::kFrames / videotest::kFps, 0.05);
}

TEST(VideoFileDecoder, PictureAtATimeIsTheFrameShownThen) {
    struct Case {
        double time;
        int frame;
    } cases[] = {
        {0.0, 0},                     // the first frame
        {10.0 / 30.0, 10},            // exactly on a frame
        {10.0 / 30.0 + 0.02, 10},     // between frames: the earlier one
        {44.0 / 30.0, 44},            // the last frame
        {5.0, 44},                    // after the end: the last frame is held
        {-1.0, 0},                    // before the start: the first frame
        {22.0 / 30.0, 22},            // back again after the end
    };
    // One decoder serves the whole table, so the order of the rows matters: frame 22 is asked for
    // after the decoder has been past the end and back at the start.
    VideoFileDecoder decoder(videotest::Clip());
    for (const auto& c : cases) {
        const auto& rgba = decoder.FrameAt(c.time, 32, 24);
        ASSERT_EQ(rgba.size(), 32u * 24u * 4u);
        EXPECT_EQ(FrameShown(rgba, 32), c.frame) << "time " << c.time;
        EXPECT_EQ(decoder.lastFrameIndex(), c.frame) << "time " << c.time;
    }
}

TEST(VideoFileDecoder, PicturesAreBottomUpWithTheMovingBlockOnTop) {
    VideoFileDecoder decoder(videotest::Clip());
    const auto& rgba = decoder.FrameAt(0.0, 64, 48);
    // The top rows (last in the buffer) are the dark band; the bottom rows the frame colour.
    const std::size_t top = (static_cast<std::size_t>(47) * 64 + 60) * 4;
    // This is the red byte of column 60 in row 47, the topmost of 48 rows. In a top-down buffer
    // the same place would lie in the bottom row and hold the frame colour.
    EXPECT_LT(rgba[top], 60);
    EXPECT_EQ(FrameShown(rgba, 64), 0);
}

TEST(VideoFileDecoder, PlayingForwardDecodesOnWithoutSeeking) {
    VideoFileDecoder decoder(videotest::Clip());
    for (int i = 0; i < videotest::kFrames; ++i) {
        const auto& rgba = decoder.FrameAt(i / videotest::kFps, 16, 12);
        ASSERT_EQ(FrameShown(rgba, 16), i) << "frame " << i;
    }
    // The first picture counts too: opening the file and showing frame 0 must not need a seek.
    EXPECT_EQ(decoder.seekCount(), 0u);
    // Each frame was decoded once (the decoder may read one frame ahead).
    EXPECT_LE(decoder.decodedFrameCount(), static_cast<std::uint64_t>(videotest::kFrames));

    // The same time again decodes nothing; a jump back seeks once.
    const auto decoded = decoder.decodedFrameCount();
    (void)decoder.FrameAt(44.0 / 30.0, 16, 12);
    EXPECT_EQ(decoder.decodedFrameCount(), decoded);
    EXPECT_EQ(FrameShown(decoder.FrameAt(3.0 / 30.0, 16, 12), 16), 3);
    EXPECT_EQ(decoder.seekCount(), 1u);
}

TEST(VideoFileDecoder, JumpingFarAheadSeeksInsteadOfDecodingEverything) {
    VideoFileDecoder decoder(videotest::Clip());
    (void)decoder.FrameAt(0.0, 16, 12);
    EXPECT_EQ(decoder.seekCount(), 0u);
    // Taken after the first picture, so that what was decoded for frame 0 is left out of the
    // difference below.
    const auto before = decoder.decodedFrameCount();
    EXPECT_EQ(FrameShown(decoder.FrameAt(40.0 / 30.0, 16, 12), 16), 40);
    // Key frames lie at 0, 15 and 30. Starting from 30, frame 40 costs 11 decoded frames (30 to
    // 40), where decoding on from frame 1 would cost 40; the limit of 20 lies between the two.
    EXPECT_EQ(decoder.seekCount(), 1u);
    // From the key frame before frame 40 (one every 15 frames), not from frame 1.
    EXPECT_LT(decoder.decodedFrameCount() - before, 20u);
}

TEST(VideoFileDecoder, FilesThatDoNotOpenNameTheFile) {
    const auto missing = videotest::ClipFolder() / "missing.mp4";
    // The try block spans both the constructor and the first picture, so the error may come from
    // either step.
    for (const auto& file : {missing, videotest::CorruptClip()}) {
        try {
            VideoFileDecoder decoder(file);
            (void)decoder.FrameAt(0.0, 8, 8);
            ADD_FAILURE() << file << " decoded";
        } catch (const VideoError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

TEST(VideoDecoderPool, KeepsOneDecoderPerVideoAndTheMaskSuffixNamesTheSameFile) {
    VideoDecoderPool pool(VideoDecoderPool::FolderResolver(videotest::Clip().parent_path()));
    (void)pool.Decode("clip.mp4", 0.0, 8, 8);
    (void)pool.Decode("clip.mp4:mask", 1.0 / 30.0, 8, 8);
    (void)pool.Decode("clip.mp4", 2.0 / 30.0, 8, 8);
    // Three decodes under two names share one decoder; a second one for the mask would make this
    // 2.
    EXPECT_EQ(pool.openCount(), 1u);
    ASSERT_NE(pool.Find("clip.mp4"), nullptr);
    EXPECT_EQ(pool.Find("clip.mp4")->seekCount(), 0u);
    // One Close is enough after three decodes, and it works through the suffixed name although the
    // plain name opened the file.
    pool.Close("clip.mp4:mask");
    EXPECT_EQ(pool.openCount(), 0u);
}

TEST(VideoDecoderPool, RefusesPathsOutsideItsFolder) {
    const auto resolve = VideoDecoderPool::FolderResolver(videotest::ClipFolder());
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(resolve("clip.mp4"), std::filesystem::weakly_canonical(videotest::Clip()));
    EXPECT_EQ(resolve(videotest::Clip().string()), std::filesystem::weakly_canonical(videotest::Clip()));
    EXPECT_THROW(resolve("../clip.mp4"), VideoError);
    // This one starts inside the folder, but "sub/.." cancels out and the second ".." climbs above
    // it, so looking at the first path element would not be enough.
    EXPECT_THROW(resolve("sub/../../clip.mp4"), VideoError);
    EXPECT_THROW(resolve("/etc/passwd"), VideoError);
    EXPECT_THROW(resolve(""), VideoError);
}

TEST(VideoDecoderPool, RefusesAnythingButARegularFileOfBoundedSize) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart; clearing the folder first matters because mkfifo
    // fails when the name already exists.
    const fs::path dir = fs::temp_directory_path() / ("orvik-video-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening a FIFO for reading blocks until a writer appears, so the refusal has to come from
    // the file's type and not from an attempt to read it.
    ASSERT_EQ(::mkfifo((dir / "pipe.mp4").c_str(), 0600), 0);
    std::ofstream(dir / "huge.mp4").put('x');
    // One byte above the limit of 2^32 bytes, the smallest size that must be refused.
    fs::resize_file(dir / "huge.mp4", VideoDecoderPool::kMaxVideoFileBytes + 1);  // sparse
    const auto resolve = VideoDecoderPool::FolderResolver(dir);
    for (const char* name : {"pipe.mp4"}) {
        try {
            resolve(name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const VideoError& e) {
            EXPECT_EQ(std::string(e.what()), "video '" + std::string(name) + "': not a regular file");
        }
    }
    try {
        resolve("huge.mp4");
        ADD_FAILURE() << "accepted huge.mp4";
    } catch (const VideoError& e) {
        EXPECT_NE(std::string(e.what()).find("4294967297 bytes, more than the limit of 4294967296"), std::string::npos)
            << e.what();
    }
    fs::remove_all(dir);
}

TEST(VideoDecoderPool, AFailedDecodeAnswersFalseWithTheReason) {
    VideoDecoderPool pool(VideoDecoderPool::FolderResolver(videotest::CorruptClip().parent_path()));
    EXPECT_FALSE(pool.DecodeInto("corrupt.mp4", 0.0, 1, 8, 8));
    EXPECT_NE(pool.lastError().find("corrupt.mp4"), std::string::npos) << pool.lastError();
    // A file that failed to open leaves no decoder behind in the pool.
    EXPECT_EQ(pool.openCount(), 0u);
    EXPECT_FALSE(pool.DecodeInto("../outside.mp4", 0.0, 1, 8, 8));
    EXPECT_NE(pool.lastError().find("leaves the project folder"), std::string::npos) << pool.lastError();
}

TEST(VideoFileEncoder, RefusesBadSettings) {
    const auto file = videotest::ClipFolder() / "bad.mp4";
    EXPECT_THROW(orvik::video::VideoFileEncoder(file, 0, 16, 30.0), VideoError);
    EXPECT_THROW(orvik::video::VideoFileEncoder(file, 16, 16, 0.0), VideoError);
    EXPECT_THROW(orvik::video::EncodeSyntheticClip(file, 16, 16, 0, 30.0), VideoError);
    // The encoder does not create missing parent folders.
    EXPECT_THROW(orvik::video::VideoFileEncoder(videotest::ClipFolder() / "no-such-dir" / "x.mp4", 16, 16, 30.0),
                 VideoError);
}

TEST(SyntheticClip, NeighbouringFramesHaveDistantColours) {
    for (int i = 0; i + 1 < orvik::video::kSyntheticClipColourCount; ++i) {
        const auto a = orvik::video::SyntheticClipFrameColour(i), b = orvik::video::SyntheticClipFrameColour(i + 1);
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
        // The largest channel difference counts. FrameOf accepts a distance of up to 12, so with
        // 40 between neighbours a sample that is 12 off in a channel still differs by 28 from the
        // next frame there.
        EXPECT_GE(d, 40) << "frames " << i << " and " << i + 1;
        EXPECT_EQ(orvik::video::IdentifySyntheticClipFrame(a), i);
    }
}

}  // namespace
}  // namespace video_decoder_test
