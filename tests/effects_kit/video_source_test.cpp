// The core-render kit's frame sources: the frame-index choice against an outer time line, the
// source on the platform player and the source on the host decoder entries, each delivering
// frames of a generated clip into a render target.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gpu/Readback.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/video/VideoFileEncoder.h"
#include "platform/video/VideoFramePlayer.h"
#include "render/kit/ZRVideoSource.h"
#include "render/kit/ZRVideoSourceEngine.h"
#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/video/ZRVideoSourceiOS.h"


namespace video_source_test {
namespace {

using ZRCoreRender::ZRVideoSource;
using ZRCoreRender::ZRVideoSourceDescription;
using ZRCoreRender::ZRVideoSourceLoopType;

// Twelve frames at twelve per second make a clip of one second. The sizes 32 x 24 and 40 x 30
// asked for below keep its 4:3 shape.
constexpr int kClipW = 64, kClipH = 48, kClipFrames = 12;
constexpr double kClipFps = 12.0;

// The frame a texture shows, from a pixel in the lower three quarters of the picture (rows are
// bottom-up). -1 when the colour is not close to any frame colour.
int FrameShown(orvik::gpu::Texture& tex) {
    const auto bytes = orvik::gpu::ReadPixelsBlocking(tex);
    const int x = tex.width() / 2, y = tex.height() / 4;
    // Four bytes a pixel, rows without padding. For a 32 x 24 texture x is 16 and y is 6, so the
    // offset is (6 * 32 + 16) * 4 = 832.
    const size_t at = (static_cast<size_t>(y) * tex.width() + x) * 4;
    int distance = 0;
    const int frame = orvik::video::IdentifySyntheticClipFrame({bytes[at], bytes[at + 1], bytes[at + 2]}, &distance);
    // Video coding is lossy and shifts colours a little, so a near match has to count. -1 is no
    // frame index, so an unclear picture fails the comparison.
    return distance <= 24 ? frame : -1;
}

class VideoSources : public ::testing::Test {
protected:
    // The clip is encoded once for a suite, not for each test. HostDecoderSource inherits this and
    // the clean-up, so its suite makes the clip again for itself.
    static void SetUpTestSuite() {
        orvik::video::QuietFfmpegLogs();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("orvik-kit-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        clip_ = dir_ / "clip.mp4";
        orvik::video::EncodeSyntheticClip(clip_, kClipW, kClipH, kClipFrames, kClipFps);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not break the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    // The host environment is shared by the process; a host installed by one test must not reach
    // the next.
    void TearDown() override { orvik::host::HostEnvironment::Reset(); }

    template <class T>
    static T Await(orvik::Task<T> task) {
        // Does not wait, despite its name: the task has to be complete already. Host tests must
        // therefore answer pending requests before they call this.
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

    static inline std::filesystem::path dir_;
    static inline std::filesystem::path clip_;
};

TEST(VideoSourceDescription, ValidityNeedsEveryField) {
    // The 0.0f between height and path is part of a valid description, so that field may be zero.
    ZRVideoSourceDescription d{12, 30.0, 64, 48, 0.0f, "a.mp4"};
    EXPECT_TRUE(d.isValid());
    // Works on a copy, so one field is broken at a time and the original stays valid for the next
    // case.
    auto broken = [&](auto mutate) {
        ZRVideoSourceDescription c = d;
        mutate(c);
        return c.isValid();
    };
    EXPECT_FALSE(broken([](auto& c) { c.frameCount = 0; }));
    EXPECT_FALSE(broken([](auto& c) { c.frameRate = 0.0; }));
    EXPECT_FALSE(broken([](auto& c) { c.frameWidth = 0; }));
    EXPECT_FALSE(broken([](auto& c) { c.frameHeight = -1; }));
    EXPECT_FALSE(broken([](auto& c) { c.videoPath.clear(); }));
}

TEST(VideoSourceDescription, FrameIndexFollowsTheLoopType) {
    const ZRVideoSourceDescription d{10, 30.0, 8, 8, 0.0f, "v"};
    struct Case {
        ZRVideoSourceLoopType type;
        std::int64_t idx;
        double rate;
        std::int64_t count;
        std::int64_t expected;
    };
    // Loop and Keep first turn the outer index into clip frames, clip rate / outer rate * index.
    // Loop then wraps: 25 becomes 25 mod 10 = 5. Keep stops at the end: 30 / 15 * 40 = 80 becomes
    // 9. Flexible scales by the whole-number ratio of the frame counts. An unknown type gives the
    // same 9 as Keep.
    const std::vector<Case> cases = {
        {ZRVideoSourceLoopType::Loop, 7, 60.0, 100, 3},       // 30/60*7 = 3.5 -> 3
        {ZRVideoSourceLoopType::Loop, 25, 30.0, 100, 5},      // wraps
        {ZRVideoSourceLoopType::Flexible, 3, 30.0, 4, 6},     // 3 * (10 / 4)
        {ZRVideoSourceLoopType::Flexible, 3, 30.0, 20, 0},    // 10 / 20 = 0 in integers
        {ZRVideoSourceLoopType::Keep, 4, 15.0, 100, 8},       // 30/15*4
        {ZRVideoSourceLoopType::Keep, 40, 15.0, 100, 9},      // held at the last frame
        {static_cast<ZRVideoSourceLoopType>(7), 40, 15.0, 100, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZRVideoSource::ChooseFrameIndex(d, c.idx, c.rate, c.count, c.type), c.expected)
            << "type " << static_cast<int>(c.type) << " idx " << c.idx;
    }
    // Flexible divides by the outer frame count, so zero must be refused before the division.
    EXPECT_THROW(ZRVideoSource::ChooseFrameIndex(d, 1, 30.0, 0, ZRVideoSourceLoopType::Flexible), std::invalid_argument);
    EXPECT_THROW(ZRVideoSource::ChooseFrameIndex({}, 1, 30.0, 1, ZRVideoSourceLoopType::Loop), std::logic_error);
}

TEST_F(VideoSources, LoadFromFileRefusesEmptyAndMissingPaths) {
    // Bad input completes the task with null and does not fault it, so callers test the pointer.
    EXPECT_EQ(Await(ZRVideoSource::LoadFromFile("", true)), nullptr);
    EXPECT_EQ(Await(ZRVideoSource::LoadFromFile((dir_ / "missing.mp4").string(), true)), nullptr);
    // A file that is no video gives an invalid description and no source.
    const auto junk = dir_ / "junk.mp4";
    { std::FILE* f = std::fopen(junk.c_str(), "wb"); std::fputs("not a video", f); std::fclose(f); }
    EXPECT_EQ(Await(ZRVideoSource::LoadFromFile(junk.string(), true)), nullptr);
}

TEST_F(VideoSources, PlayerSourcePlaysTheClipFrameByFrame) {
    auto source = Await(ZRVideoSource::LoadFromFile(clip_.string(), true));
    ASSERT_NE(source, nullptr);
    const ZRVideoSourceDescription& d = source->VideoDescription();
    EXPECT_EQ(d.frameCount, kClipFrames);
    EXPECT_DOUBLE_EQ(d.frameRate, kClipFps);
    EXPECT_EQ(d.frameWidth, kClipW);
    EXPECT_EQ(d.frameHeight, kClipH);
    EXPECT_EQ(d.videoPath, clip_.string());
    EXPECT_TRUE(source->Loop);
    ASSERT_NE(source->transformMaterial, nullptr);

    // The player plays on by itself: each request hands out the next frame, at the size asked.
    auto first = Await(source->SeekFrame(5, 32, 24));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 32);
    EXPECT_EQ(first->height(), 24);
    // Frame 5 was asked for, yet the first picture arrives: this source ignores the index and
    // advances by one with each request.
    EXPECT_EQ(FrameShown(*first), 0);
    EXPECT_EQ(FrameShown(*Await(source->SeekFrame(0, 32, 24))), 1);
    // The time-line request asks at the description's size.
    auto synced = Await(source->SyncFrameWithExternalReferenceTimeLine(3, 30.0, 90, 1, 1, ZRVideoSourceLoopType::Loop));
    EXPECT_EQ(synced->width(), kClipW);
    // The time-line request takes its turn in the same sequence: two frames went out before it, so
    // this is the third.
    EXPECT_EQ(FrameShown(*synced), 2);

    // After the last frame the looping player starts again.
    for (int i = 3; i < kClipFrames; ++i) EXPECT_EQ(FrameShown(*Await(source->SeekFrame(i, 32, 24))), i);
    // The index 0 is not what brings frame 0 back. The player has run past frame 11 and, with
    // looping on, begins anew.
    EXPECT_EQ(FrameShown(*Await(source->SeekFrame(0, 32, 24))), 0);

    source->Cleanup();
    // The clean-up clears the description as well, so a used-up source can be recognised by
    // isValid().
    EXPECT_FALSE(source->VideoDescription().isValid());
    EXPECT_EQ(source->transformMaterial, nullptr);
    auto after = source->SeekFrame(0, 8, 8);
    // Seeking after the clean-up does not throw from the call; the error waits in the task until
    // GetResult().
    EXPECT_TRUE(after.IsFaulted());
    EXPECT_THROW(after.GetResult(), std::logic_error);
}

TEST_F(VideoSources, PlayerReportsAnErrorForABadFile) {
    orvik::video::VideoFramePlayer player;
    std::string error;
    player.SetUrl(dir_ / "missing.mp4");
    // Setting the handler after the path is early enough, because the error is reported to it
    // later on.
    player.SetErrorHandler([&](const std::string& m) { error = m; });
    player.Prepare();
    player.Play();
    // After a failed preparation Play() does not start anything, and the request for a frame
    // answers -1.
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NE(error.find("missing.mp4"), std::string::npos) << error;
    EXPECT_EQ(player.PresentNextFrame(), -1);
}

class HostDecoderSource : public VideoSources {
protected:
    void SetUp() override {
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
    }
    void TearDown() override {
        // Answers what is still open while the host is installed. The table of pending requests is
        // static, so leftovers would show up in the next test's count.
        host_->AnswerPendingNativeRequests();
        VideoSources::TearDown();
        host_.reset();
    }
    std::shared_ptr<orvik::host::RecordingHost> host_;
};

TEST_F(HostDecoderSource, DeliversTheRequestedFrameThroughTheHostEntries) {
    // Names the folder in which the host looks up relative paths such as "clip.mp4".
    host_->EnableVideoDecoding(dir_);
    host_->SetNativeVideoDecoding(true);
    ZRCoreRender::ZRVideoSourceiOS source;

    auto prepared = source.Prepare("clip.mp4");
    EXPECT_FALSE(prepared.IsCompleted());  // waits for the host's callback
    // The return value is the number of requests answered, so this also shows that Prepare() sent
    // exactly one.
    EXPECT_EQ(host_->AnswerPendingNativeRequests(), 1u);
    const ZRVideoSourceDescription d = Await(prepared);
    EXPECT_EQ(d.frameCount, kClipFrames);
    EXPECT_DOUBLE_EQ(d.frameRate, kClipFps);
    EXPECT_EQ(d.frameWidth, kClipW);
    // The path stays as the caller gave it; the folder is not put in front.
    EXPECT_EQ(d.videoPath, "clip.mp4");
    EXPECT_EQ(source.VideoDescription().frameCount, kClipFrames);
    ASSERT_NE(source.outputVideoTexture(), nullptr);
    // The output exists as soon as the source is prepared, but it is just 2 wide until a frame
    // arrives and gives it the size asked for.
    EXPECT_EQ(source.outputVideoTexture()->width(), 2);

    source.Loop = true;
    auto manager = ZRCoreRender::ZRBridgeTextureManager::Instance();
    // The manager is shared, so the test compares against this starting count and does not assume
    // an empty one.
    const std::size_t registeredBefore = manager->Count();
    std::shared_ptr<ZRCoreRender::ZRBridgeTexture> previous;
    // With looping on, the request for 14 in a clip of 12 frames must show frame 14 mod 12 = 2.
    for (const auto& [requested, expected] : std::vector<std::pair<int, int>>{{7, 7}, {14, 2}, {0, 0}}) {
        auto seek = source.SeekFrame(requested, 40, 30);
        ASSERT_EQ(host_->AnswerPendingNativeRequests(), 1u);
        auto tex = Await(seek);
        // The source resizes and refills one output texture, so callers who keep the pointer see
        // the next frame in it.
        ASSERT_EQ(tex, source.outputVideoTexture());
        EXPECT_EQ(tex->width(), 40);
        EXPECT_EQ(tex->height(), 30);
        EXPECT_EQ(FrameShown(*tex), expected) << "requested " << requested;
        // Each frame arrives in a new registered bridge texture holding a copy of it; the one
        // before is given back to the manager, which releases its GPU memory.
        const auto bridge = source.lastBridgeTexture();
        ASSERT_NE(bridge, nullptr);
        EXPECT_NE(bridge, previous);
        EXPECT_EQ(bridge->width(), 40);
        EXPECT_EQ(FrameShown(*bridge), expected);
        // A round trip: a description made from the bridge texture must lead the manager back to
        // the very same object.
        EXPECT_EQ(manager->BridgeTextureDescriptionToBridgeTexture(
                      ZRCoreRender::ZRBridgeTextureExtension::ToBridgeTextureDescription(*bridge)),
                  bridge);
        // One above the start in each round, not growing: the new bridge texture is registered and
        // the one before is taken out.
        EXPECT_EQ(manager->Count(), registeredBefore + 1);
        if (previous) {
            // The test's own reference keeps the old object alive, so its emptied state can be
            // read after it was given back.
            EXPECT_EQ(previous->texturePtr(), 0);
            EXPECT_FALSE(previous->IsCreated());
        }
        previous = bridge;
    }
    const auto seeks = host_->EventsOf("NativeVideoDecoderSeekFrame");
    ASSERT_EQ(seeks.size(), 3u);
    // The source wraps the index before it calls the host, which therefore receives 2 and not 14.
    EXPECT_EQ(seeks[1].args["targetFrameIndex"], 2);  // taken modulo the frame count

    source.Cleanup();
    EXPECT_EQ(source.outputVideoTexture(), nullptr);
    EXPECT_EQ(source.lastBridgeTexture(), nullptr);
    // The last bridge texture went back to the manager too.
    EXPECT_EQ(previous->texturePtr(), 0);
    EXPECT_FALSE(previous->IsCreated());
    EXPECT_EQ(manager->Count(), registeredBefore);
    const auto cleanups = host_->EventsOf("NativeVideoDecoderCleanup");
    ASSERT_EQ(cleanups.size(), 1u);
    EXPECT_EQ(cleanups[0].args["videoPath"], "clip.mp4");
    // Counts requests still waiting for an answer. Zero shows that the finished ones left no entry
    // behind.
    EXPECT_EQ(ZRCoreRender::ZRVideoSourceiOS::PendingRequestCount(), 0u);
}

TEST_F(HostDecoderSource, AnEmptyAnswerLeavesTheOutputAsItWas) {
    // Without the opt-in the host answers with empty records.
    ZRCoreRender::ZRVideoSourceiOS source;
    auto prepared = source.Prepare("clip.mp4");
    host_->AnswerPendingNativeRequests();
    // An empty record from the host is not a fault: the task completes with an invalid
    // description, which the caller has to check.
    EXPECT_FALSE(Await(prepared).isValid());
    auto seek = source.SeekFrame(3, 16, 16);
    host_->AnswerPendingNativeRequests();
    auto tex = Await(seek);
    ASSERT_NE(tex, nullptr);
    // The output is still handed back without a frame, so its size tells more here than a null
    // check.
    EXPECT_EQ(tex->width(), 2);  // not resized: there was no frame
    EXPECT_EQ(source.lastBridgeTexture(), nullptr);  // and no transparent stand-in was made
    source.Cleanup();
}

TEST_F(HostDecoderSource, StaleOrForeignContextsAreIgnored) {
    ZRCoreRender::ZRVideoSourceiOS source;
    auto prepared = source.Prepare("clip.mp4");
    EXPECT_EQ(ZRCoreRender::ZRVideoSourceiOS::PendingRequestCount(), 1u);
    // A context nobody handed out completes nothing.
    ZRCoreRender::ZRVideoSourceiOS::OnNativeVideoDecoderInitCompleted(reinterpret_cast<void*>(0x5eed5eed), {});
    // The contexts must be looked up among the pending requests before use. The made-up address
    // above points to no object, so reading through it could crash.
    ZRCoreRender::ZRVideoSourceiOS::OnNativeVideoDecoderSeekFrameCompleted(nullptr, {});
    EXPECT_FALSE(prepared.IsCompleted());
    // The real request is still waiting: the two strange answers neither completed nor removed it.
    EXPECT_EQ(ZRCoreRender::ZRVideoSourceiOS::PendingRequestCount(), 1u);
    host_->AnswerPendingNativeRequests();
    EXPECT_TRUE(prepared.IsCompleted());
    EXPECT_EQ(ZRCoreRender::ZRVideoSourceiOS::PendingRequestCount(), 0u);
    source.Cleanup();
}

TEST_F(HostDecoderSource, ASourceDestroyedWhileWaitingIsNotTouchedByTheLateAnswer) {
    host_->EnableVideoDecoding(dir_);
    host_->SetNativeVideoDecoding(true);
    // Held by pointer so that the test can destroy the source between the request and its answer.
    auto source = std::make_unique<ZRCoreRender::ZRVideoSourceiOS>();
    auto prepared = source->Prepare("clip.mp4");
    host_->AnswerPendingNativeRequests();
    ASSERT_TRUE(Await(prepared).isValid());
    auto seek = source->SeekFrame(1, 16, 16);
    // From here on the pending request has no living source. The late answer has to notice that
    // and must not write to the freed object.
    source.reset();
    EXPECT_EQ(host_->AnswerPendingNativeRequests(), 1u);
    // The task still completes, with null, so code waiting for the frame is not left hanging.
    EXPECT_EQ(Await(seek), nullptr);
}

TEST_F(HostDecoderSource, RefusesAPathOutsideTheVideoFolder) {
    // The allowed folder is one level below the clip, so "../clip.mp4" points at the file the
    // fixture made. The refusal is about leaving the folder.
    host_->EnableVideoDecoding(dir_ / "sub");
    host_->SetNativeVideoDecoding(true);
    ZRCoreRender::ZRVideoSourceiOS source;
    auto prepared = source.Prepare("../clip.mp4");
    host_->AnswerPendingNativeRequests();
    // The refusal arrives as an empty description, the same way as other failures of the host, and
    // not as an exception.
    EXPECT_EQ(Await(prepared).frameCount, 0);
    source.Cleanup();
}

}  // namespace
}  // namespace video_source_test
