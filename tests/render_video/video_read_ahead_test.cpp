// Playing forward with the work for the next picture done in the background: the decoder's frame
// decoded ahead (VideoFileDecoder::DecodeAheadInBackground) and the pool's picture converted ahead
// (PlanarRgbaUploader::ConvertAhead through VideoDecoderPool::DecodeInto). Whatever the requests
// (forward, the same time again, back, far ahead, another video, another size, the mask of the same
// video, a closed decoder), every picture is byte for byte the picture a fresh decoder gives for
// that time, and shows the frame the time falls on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"
#include "platform/video/PlanarRgbaUpload.h"
#include "platform/video/VideoDecoderPool.h"
#include "platform/video/VideoFileDecoder.h"
#include "platform/video/VideoFileEncoder.h"
#include "support/PixelReadback.h"
#include "tests/render_video/VideoTestSupport.h"

namespace video_read_ahead_test {
namespace {

using orvik::video::VideoDecoderPool;
using orvik::video::VideoFileDecoder;

constexpr int kWidth = 64, kHeight = 48;

// A 64x48 clip of videotest::kFrames frames with grain, so that no two rows or frames are alike.
std::filesystem::path GrainClip(const std::string& name, std::uint32_t seed) {
    const auto file = videotest::ClipFolder() / name;
    if (!std::filesystem::exists(file)) {
        orvik::video::SyntheticClipOptions options;
        options.noise.amplitude = 24;
        options.noise.seed = seed;
        orvik::video::EncodeSyntheticClip(file, kWidth, kHeight, videotest::kFrames, videotest::kFps, options);
    }
    return file;
}

// The frame a picture (RGBA rows bottom-up) shows: its lower area averaged over 16x4 pixels, which
// the grain does not move off the frame colour.
int FrameShown(const std::vector<std::uint8_t>& rgba, int width) {
    int sum[3] = {0, 0, 0};
    for (int y = 2; y < 6; ++y)
        for (int x = width / 2 - 8; x < width / 2 + 8; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c];
    return videotest::FrameOf(sum[0] / 64, sum[1] / 64, sum[2] / 64);
}

// The first byte where two pictures differ, -1 when they are the same (sizes too).
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

// What a decoder opened for this request alone gives.
std::vector<std::uint8_t> FreshPicture(const std::filesystem::path& clip, double time, int width, int height) {
    VideoFileDecoder fresh(clip);
    return fresh.FrameAt(time, width, height);
}

struct Request {
    double time;
    int frame;  // the frame shown at that time: the last one at or before it
};

constexpr double F = 1.0 / videotest::kFps;

// Forward, the same time again, between frames, back, far ahead (a seek), on, past the end, back
// to the start.
const Request kRequests[] = {
    {0 * F, 0},  {1 * F, 1},  {2 * F, 2},         {3 * F, 3},  {3 * F, 3},  {4 * F + 0.02, 4}, {5 * F, 5},
    {1 * F, 1},  {2 * F, 2},  {40 * F, 40},       {41 * F, 41}, {43 * F, 43}, {44 * F, 44},     {5.0, 44},
    {0.0, 0},    {1 * F, 1},
};

TEST(VideoDecodeAhead, EveryPictureIsTheOneAFreshDecoderGives) {
    const auto clip = GrainClip("grain-a.mp4", 1);
    VideoFileDecoder decoder(clip);
    for (const Request& r : kRequests) {
        const std::vector<std::uint8_t> picture = decoder.FrameAt(r.time, kWidth, kHeight);
        decoder.DecodeAheadInBackground();
        EXPECT_EQ(FirstDifference(picture, FreshPicture(clip, r.time, kWidth, kHeight)), -1) << "time " << r.time;
        EXPECT_EQ(FrameShown(picture, kWidth), r.frame) << "time " << r.time;
        EXPECT_EQ(decoder.lastFrameIndex(), r.frame) << "time " << r.time;
    }
}

TEST(VideoDecodeAhead, PlanesAndPicturesAtOtherSizesStayTheDecodersOwn) {
    // The planes of a picture stay as they were while the next frame decodes behind them; a
    // request at another size converts the frame the time falls on.
    const auto clip = GrainClip("grain-a.mp4", 1);
    VideoFileDecoder decoder(clip);
    VideoFileDecoder reference(clip);
    for (int i = 0; i < 20; ++i) {
        const double time = i * F;
        const orvik::video::PlanarPicture* planes = decoder.PlanarPictureAt(time, kWidth, kHeight);
        ASSERT_NE(planes, nullptr);
        const orvik::gpu::YuvPlanes420 before = planes->planes;
        const std::vector<std::uint8_t> luma(before.data[0], before.data[0] + static_cast<std::size_t>(before.stride[0]) * kHeight);
        ASSERT_TRUE(decoder.DecodeAheadInBackground()) << "frame " << i;
        EXPECT_TRUE(decoder.hasDecodedAhead());
        EXPECT_FALSE(decoder.DecodeAheadInBackground()) << "one frame ahead at most";
        const orvik::video::PlanarPicture* refPlanes = reference.PlanarPictureAt(time, kWidth, kHeight);
        ASSERT_NE(refPlanes, nullptr);
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* ours = luma.data() + static_cast<std::size_t>(y) * before.stride[0];
            const std::uint8_t* theirs = refPlanes->planes.data[0] + static_cast<std::ptrdiff_t>(y) * refPlanes->planes.stride[0];
            ASSERT_TRUE(std::equal(ours, ours + kWidth, theirs)) << "frame " << i << ", luma row " << y;
            // The planes handed over are untouched by the decoding ahead.
            ASSERT_TRUE(std::equal(ours, ours + kWidth, before.data[0] + static_cast<std::ptrdiff_t>(y) * before.stride[0]))
                << "frame " << i << ", luma row " << y;
        }
        if (i % 5 == 4) {  // now and then a smaller picture of the same time
            const auto& small = decoder.FrameAt(time, 32, 24);
            EXPECT_EQ(FirstDifference(small, FreshPicture(clip, time, 32, 24)), -1) << "frame " << i;
            decoder.DecodeAheadInBackground();
        }
    }
    // Played forward from the start: no seek, and no frame decoded twice.
    EXPECT_EQ(decoder.seekCount(), 0u);
    EXPECT_LE(decoder.decodedFrameCount(), 22u);
}

TEST(VideoDecodeAhead, ADecoderClosesWhileItDecodesAhead) {
    const auto clip = GrainClip("grain-a.mp4", 1);
    for (double time : {0.0, 10 * F, 44 * F}) {
        auto decoder = std::make_unique<VideoFileDecoder>(clip);
        (void)decoder->FrameAt(time, kWidth, kHeight);
        const bool started = decoder->DecodeAheadInBackground();
        // After the last frame there is nothing to decode ahead.
        EXPECT_EQ(started, time < 44 * F) << "time " << time;
        EXPECT_EQ(decoder->hasDecodedAhead(), started);
        decoder.reset();  // waits for the worker, frees the frame it decoded
    }
}

// ---- The uploader's pictures converted ahead ---------------------------------------------------

TEST(VideoDecodeAhead, TheUploaderKeepsTwoPicturesByTheirKeys) {
    using orvik::video::ConvertedPictureKey;
    const auto clip = GrainClip("grain-a.mp4", 1);
    VideoFileDecoder first(clip), second(clip), third(clip);
    const orvik::video::PlanarPicture* frame0 = first.PlanarPictureAt(0.0, kWidth, kHeight);
    const orvik::video::PlanarPicture* frame1 = second.PlanarPictureAt(1 * F, kWidth, kHeight);
    const orvik::video::PlanarPicture* frame2 = third.PlanarPictureAt(2 * F, kWidth, kHeight);
    ASSERT_TRUE(frame0 && frame1 && frame2);
    const ConvertedPictureKey key0{1, 0.0, kWidth, kHeight}, key1{1, 1 * F, kWidth, kHeight}, key2{1, 2 * F, kWidth, kHeight};
    const ConvertedPictureKey other{2, 1 * F, kWidth, kHeight};
    auto target = orvik::gpu::RenderTexture::Make(kWidth, kHeight);
    target->Create();
    const auto texture = [&] { return orvik::testing_support::ReadBack(target).data; };

    orvik::video::PlanarRgbaUploader uploader;
    EXPECT_FALSE(uploader.ConvertAhead(*frame1, ConvertedPictureKey{}));  // no key, nothing to find it by
    ASSERT_TRUE(uploader.ConvertAhead(*frame1, key1));
    EXPECT_TRUE(uploader.HasConverted(key1));
    EXPECT_FALSE(uploader.HasConverted(other));
    EXPECT_FALSE(uploader.HasConverted(ConvertedPictureKey{1, 1 * F, 32, 24}));
    ASSERT_TRUE(uploader.UploadConverted(target->GetNativeTexturePtr(), key1));
    const auto shown1 = texture();
    EXPECT_EQ(FirstDifference(shown1, FreshPicture(clip, 1 * F, kWidth, kHeight)), -1);
    EXPECT_FALSE(uploader.UploadConverted(target->GetNativeTexturePtr(), key0));  // never converted
    EXPECT_EQ(FirstDifference(texture(), shown1), -1) << "nothing written";

    // Uploaded, then a picture converted ahead beside it: both are kept, each under its own key.
    uploader.Upload(target->GetNativeTexturePtr(), *frame0, key0);
    EXPECT_EQ(FirstDifference(texture(), FreshPicture(clip, 0.0, kWidth, kHeight)), -1);
    ASSERT_TRUE(uploader.ConvertAhead(*frame2, key2, key0));
    ASSERT_TRUE(uploader.UploadConverted(target->GetNativeTexturePtr(), key2));
    EXPECT_EQ(FirstDifference(texture(), FreshPicture(clip, 2 * F, kWidth, kHeight)), -1);
    ASSERT_TRUE(uploader.UploadConverted(target->GetNativeTexturePtr(), key0));
    EXPECT_EQ(FirstDifference(texture(), FreshPicture(clip, 0.0, kWidth, kHeight)), -1);
    EXPECT_FALSE(uploader.HasConverted(key1)) << "two pictures kept at most";

    uploader.ForgetSource(1);
    EXPECT_FALSE(uploader.HasConverted(key0));
    EXPECT_FALSE(uploader.HasConverted(key2));
}

// ---- Through the pool, into textures ----------------------------------------------------------

struct PoolRequest {
    const char* video;  // "a", "a:mask" or "b"
    double time;
    int frame;
    int width = kWidth, height = kHeight;
    bool closeFirst = false;  // close the video's decoder before the request
};

TEST(VideoDecodeAhead, PoolTexturesHoldWhatAFreshDecoderGives) {
    const auto a = GrainClip("grain-a.mp4", 1), b = GrainClip("grain-b.mp4", 2);
    VideoDecoderPool pool(VideoDecoderPool::FolderResolver(videotest::ClipFolder()));
    pool.SetGpuConversion(VideoDecoderPool::GpuConversion::Never);
    const PoolRequest requests[] = {
        {"a", 0 * F, 0},  {"a", 1 * F, 1},  {"a", 2 * F, 2},  {"a", 3 * F, 3},  {"a", 3 * F, 3},   // forward, again
        {"a:mask", 3 * F, 3},  {"a", 4 * F, 4},  {"a:mask", 4 * F, 4},                            // with its mask
        {"a", 1 * F, 1},  {"a", 2 * F, 2},                                                         // back
        {"a", 30 * F, 30}, {"a", 31 * F, 31},                                                      // far ahead
        {"b", 31 * F, 31}, {"a", 32 * F, 32}, {"b", 32 * F, 32}, {"a", 33 * F, 33},               // two videos
        {"a", 34 * F, 34, 32, 24}, {"a", 35 * F, 35}, {"a", 36 * F, 36},                           // another size
        {"a", 37 * F, 37, kWidth, kHeight, true}, {"a", 38 * F, 38},                               // reopened
        {"a", 43 * F + 0.01, 43}, {"a", 44 * F, 44}, {"a", 5.0, 44}, {"b", 0.0, 0}, {"b", 1 * F, 1},
    };
    auto full = orvik::gpu::RenderTexture::Make(kWidth, kHeight);
    auto small = orvik::gpu::RenderTexture::Make(32, 24);
    full->Create();
    small->Create();
    for (const PoolRequest& r : requests) {
        const std::string video = r.video;
        const std::string path = (video[0] == 'a' ? "grain-a.mp4" : "grain-b.mp4") + video.substr(1);
        const auto& clip = video[0] == 'a' ? a : b;
        if (r.closeFirst) pool.Close(path);
        auto& target = r.width == kWidth ? full : small;
        const std::string what = video + " at " + std::to_string(r.time) + " s";
        ASSERT_TRUE(pool.DecodeInto(path, r.time, target->GetNativeTexturePtr(), r.width, r.height))
            << what << ": " << pool.lastError();
        const auto texture = orvik::testing_support::ReadBack(target);
        EXPECT_EQ(FirstDifference(texture.data, FreshPicture(clip, r.time, r.width, r.height)), -1) << what;
        EXPECT_EQ(FrameShown(texture.data, r.width), r.frame) << what;
    }
    EXPECT_EQ(pool.openCount(), 2u);
}

TEST(VideoDecodeAhead, PlayingOneVideoForwardUploadsPicturesConvertedAhead) {
    const auto clip = GrainClip("grain-a.mp4", 1);
    (void)GrainClip("grain-b.mp4", 2);
    VideoDecoderPool pool(VideoDecoderPool::FolderResolver(videotest::ClipFolder()));
    pool.SetGpuConversion(VideoDecoderPool::GpuConversion::Never);
    auto target = orvik::gpu::RenderTexture::Make(kWidth, kHeight);
    target->Create();
    // The first request does not know the video plays on; the second converts the third's
    // picture ahead, and so on: frames 2 to 9 find theirs converted.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(pool.DecodeInto("grain-a.mp4", i * F, target->GetNativeTexturePtr(), kWidth, kHeight)) << pool.lastError();
    EXPECT_EQ(pool.convertedAheadCount(), 8u);
    // Requests alternating between two videos find nothing converted ahead: each picture is
    // converted for its request.
    for (int i = 10; i < 16; ++i) {
        ASSERT_TRUE(pool.DecodeInto("grain-b.mp4", i * F, target->GetNativeTexturePtr(), kWidth, kHeight)) << pool.lastError();
        ASSERT_TRUE(pool.DecodeInto("grain-a.mp4", i * F, target->GetNativeTexturePtr(), kWidth, kHeight)) << pool.lastError();
    }
    EXPECT_EQ(pool.convertedAheadCount(), 8u);
    const auto texture = orvik::testing_support::ReadBack(target);
    EXPECT_EQ(FirstDifference(texture.data, FreshPicture(clip, 15 * F, kWidth, kHeight)), -1);
    // Played on, the video's pictures are converted ahead again from its second request.
    for (int i = 16; i < 20; ++i)
        ASSERT_TRUE(pool.DecodeInto("grain-a.mp4", i * F, target->GetNativeTexturePtr(), kWidth, kHeight)) << pool.lastError();
    EXPECT_EQ(pool.convertedAheadCount(), 11u);
}

}  // namespace
}  // namespace video_read_ahead_test
