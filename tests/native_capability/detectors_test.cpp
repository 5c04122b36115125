// The frame capability's GPU detectors: highlight masks and corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "native/capability/ZRFrameCapability.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/tasks/MainThread.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"

namespace detectors_test {
namespace {

using ZRCoreRender::ZRFrameCapability;
using PointList = ZRFrameCapability::PointList3;

// Material names, used to pick one shader's draws out of everything a DrawRecorder saw. The tests
// count those draws to tell a cached answer from a new pass, so a renamed material must be renamed
// here too.
constexpr const char* kHighlight = "ZRFrameCapability/magiceffect_detector_highlight";
constexpr const char* kHighlightV2 = "ZRFrameCapability/magiceffect_detector_highlightV2";
constexpr const char* kContrast = "ZRFrameCapability/magiceffect_detector_corner_contrast";

// ---- the documented shader maths, on 8-bit values ----
float Luma(const std::uint8_t* p) { return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f; }
// Hermite ramp from 0 at e0 to 1 at e1. With edges 0.45 and 0.55 and x = 0.5, t is 0.5 and the
// result 0.25 * 2 = 0.5. The edges must differ, because their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::fmin(std::fmax((x - e0) / (e1 - e0), 0.0f), 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// A higher intensity lowers the threshold. Intensity 0.5 ramps from 0.45 to 0.55, so grey 128 with
// luma 0.502 gives about 0.53; intensity 0.2 ramps from 0.75 to 0.85 and leaves the same grey at
// 0.
float HighlightOf(float l, float intensity) {
    const float t = 1.0f - intensity;
    return SmoothStep(t - 0.05f, t + 0.05f, l);
}
// Full between lo and hi, fading out over 0.05 on the outer side of each bound. With 0.3 and 0.6,
// a luma of 0.275 or 0.625 gives 0.5, and anything from 0.3 to 0.6 gives 1.
float BandOf(float l, float lo, float hi) {
    return SmoothStep(lo - 0.05f, lo, l) * (1.0f - SmoothStep(hi, hi + 0.05f, l));
}

// A frame of w x h pixels: mostly greys around the thresholds the tests use, plus a few colours.
std::shared_ptr<orvik::gpu::Texture2D> TinyFrame(int w, int h) {
    static const std::vector<orvik::Color32> palette = {
        {0, 0, 0, 255},       {255, 255, 255, 255}, {128, 128, 128, 255}, {120, 120, 120, 255},
        {135, 135, 135, 255}, {255, 0, 0, 255},     {0, 255, 0, 255},     {40, 90, 200, 255},
        {80, 80, 80, 255},    {160, 150, 140, 255}, {70, 70, 70, 255},    {200, 30, 90, 255},
    };
    std::vector<orvik::Color32> pixels;
    // The step of 5 shares no factor with the 12 colours, so any twelve pixels in a row hold each
    // colour once. A 4 x 3 frame therefore covers the whole palette.
    for (int i = 0; i < w * h; ++i) pixels.push_back(palette[(i * 5) % palette.size()]);
    auto t = orvik::gpu::Texture2D::Create(w, h);
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

// Fixture with a recording host whose frame-analysis library answers only when told to: a corner
// query stays pending until the test calls DeliverAll or CancelAll. That lets a test look at the
// capability's state between request and reply, or change the frame in between.
class DetectorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(orvik::MainThread::IsMainThread());
        host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        capability = ZRFrameCapability::Instance();
    }
    void TearDown() override {
        // The fixture drops its own reference first, then waits for the release while the host is
        // still installed. Queued main-thread work is discarded before the host goes, so nothing
        // left over runs in the next test.
        capability.reset();
        orvik::testing_support::Await(ZRFrameCapability::Release());
        orvik::MainThread::DiscardPending();
        orvik::host::HostEnvironment::Reset();
    }
    orvik::host::StandInFrameAnalysis& library() { return host->frameAnalysis(); }
    // Requests() is a log: delivered and cancelled requests stay in it. The counts in the tests
    // are therefore totals since SetUp, not the number still waiting.
    std::vector<orvik::host::StandInFrameAnalysis::Request> CornerRequests() const {
        std::vector<orvik::host::StandInFrameAnalysis::Request> out;
        for (auto& r : host->frameAnalysis().Requests())
            if (r.entry == "NativeCornerDetect") out.push_back(r);
        return out;
    }
    // The default 8 x 6 is small enough that neither the source copy nor the highlight mask is
    // scaled, so the tests can expect the frame's own size.
    void NewFrame(int w = 8, int h = 6) { capability->UpdateSourceFrameTextureAndReset(TinyFrame(w, h)); }

    std::shared_ptr<orvik::host::RecordingHost> host;
    std::shared_ptr<ZRFrameCapability> capability;
};

// ---- shaders ----

TEST_F(DetectorsTest, TheHighlightShadersFollowTheirLuminanceFormulas) {
    NewFrame(4, 3);
    // The expected values are worked out from the copy the shader samples, not from the palette,
    // so rounding done while copying doesn't count as a shader error.
    const auto source = orvik::testing_support::ReadBack(capability->sourceTexture);
    struct Case {
        bool band;
        float a, b;  // intensity, or min and max
    };
    // The threshold cases leave b at 0 and don't use it. The narrow band from 0.45 to 0.52 puts
    // greys 120, 128 and 135 near its edges.
    for (const Case c : {Case{false, 0.5f, 0}, Case{false, 0.2f, 0}, Case{true, 0.3f, 0.6f}, Case{true, 0.45f, 0.52f}}) {
        const auto mask = c.band ? capability->GetHighLightDetectResultV2(c.a, c.b)
                                 : capability->GetHighLightDetectResult(c.a);
        const auto out = orvik::testing_support::ReadBack(mask);
        ASSERT_EQ(out.width, 4);
        ASSERT_EQ(out.height, 3);
        for (std::size_t i = 0; i < 12; ++i) {
            const float l = Luma(&source.data[i * 4]);
            const float want = c.band ? BandOf(l, c.a, c.b) : HighlightOf(l, c.a);
            // The mask is grey, so all three colour channels must carry the same value. One and a
            // half 8-bit steps allow for rounding in the output.
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(out.data[i * 4 + ch] / 255.0f, want, 1.5f / 255.0f)
                    << (c.band ? "band " : "threshold ") << c.a << " pixel " << i << " channel " << ch;
            EXPECT_EQ(out.data[i * 4 + 3], 255);
        }
    }
}

TEST_F(DetectorsTest, TheContrastShaderPushesLumaAwayFromItsNeighbourhoodMean) {
    NewFrame(5, 4);
    const auto source = orvik::testing_support::ReadBack(capability->sourceTexture);
    const int w = source.width, h = source.height;
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 4);
    // Intensity 0 must leave plain luma, and 1.5 must strengthen the difference from the mean.
    for (const float intensity : {0.0f, 1.5f}) {
        // The contrast pass is drawn before the query starts waiting for the library, so its
        // texture can be read while the task is still pending.
        auto corners = capability->GetCornerDataResult(10, 0.01f, 1.0f, 3.0f, intensity);
        ASSERT_NE(capability->constractTexture, nullptr);
        const auto out = orvik::testing_support::ReadBack(capability->constractTexture);
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        // Coordinates outside the image take the nearest edge pixel. At (0,0) the 3 x 3 window
        // thus reads the corner pixel four times, and the divisor stays 9 everywhere.
        const auto lumaAt = [&](int x, int y) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
            return Luma(&source.data[(y * w + x) * 4]);
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) sum += lumaAt(x + dx, y + dy);
                const float l = lumaAt(x, y);
                // For a luma of 0.5, a mean of 0.4 and intensity 1.5 this gives 0.5 + 1.5 * 0.1 =
                // 0.65. The mean includes the pixel itself.
                const float want = std::clamp(l + intensity * (l - sum / 9.0f), 0.0f, 1.0f);
                EXPECT_NEAR(out.data[(y * w + x) * 4] / 255.0f, want, 1.5f / 255.0f)
                    << "intensity " << intensity << " at " << x << "," << y;
            }
        // Ends this round's query before the next one. The other intensity makes a different key,
        // so the second round draws and asks again.
        library().DeliverAll();
        ASSERT_TRUE(corners.IsCompleted());
    }
}

// ---- highlight queries ----

TEST_F(DetectorsTest, WithoutASourceCopyEveryDetectorAnswersEmpty) {
    // The answer is the shared black texture. It isn't stored as the mask, which stays null below,
    // so a later frame doesn't find it as a cached result.
    EXPECT_EQ(capability->GetHighLightDetectResult(0.5f), orvik::gpu::Texture2D::blackTexture());
    EXPECT_EQ(capability->GetHighLightDetectResultV2(0.2f, 0.8f), orvik::gpu::Texture2D::blackTexture());
    EXPECT_EQ(capability->highLightMask, nullptr);
    auto corners = capability->GetCornerDataResult(5, 0.1f, 2.0f, 3.0f, 1.0f);
    ASSERT_TRUE(corners.IsCompleted());
    ASSERT_NE(corners.GetResult(), nullptr);
    EXPECT_TRUE(corners.GetResult()->empty());
    EXPECT_TRUE(capability->cornerDataCacheDict.empty());
    EXPECT_TRUE(CornerRequests().empty());
    // Not cached: every call makes a list of its own.
    EXPECT_NE(capability->GetCornerDataResultSynchronously(5, 0.1f, 2.0f, 3.0f, 1.0f), corners.GetResult());
}

TEST_F(DetectorsTest, AHighlightMaskIsReusedForAnIntensityEqualWithinTheFloatTolerance) {
    NewFrame();
    orvik::gpu::DrawRecorder draws;
    const auto first = capability->GetHighLightDetectResult(0.5f);
    // This literal is a different float, two steps above 0.5, so an exact comparison would draw a
    // second time.
    const auto second = capability->GetHighLightDetectResult(0.5000001f);
    EXPECT_EQ(draws.DrawsOf(kHighlight).size(), 1u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first, capability->highLightMask);
    ASSERT_EQ(draws.DrawsOf(kHighlight).size(), 1u);
    EXPECT_FLOAT_EQ(draws.DrawsOf(kHighlight)[0].Float("_Intensity"), 0.5f);
    EXPECT_EQ(draws.DrawsOf(kHighlight)[0].target.id, first.get());
    EXPECT_EQ(draws.DrawsOf(kHighlight)[0].source.id, capability->sourceTexture.get());
    // The source copy's own size (it is below the mask's limit of 720).
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first->height(), 6);

    // There is one mask texture per frame, and a new intensity draws over it. A caller still
    // holding the earlier result sees the new picture.
    EXPECT_EQ(capability->GetHighLightDetectResult(0.6f), first);  // the one mask, drawn again
    ASSERT_EQ(draws.DrawsOf(kHighlight).size(), 2u);
    EXPECT_FLOAT_EQ(draws.DrawsOf(kHighlight)[1].Float("_Intensity"), 0.6f);
    EXPECT_FLOAT_EQ(capability->lastHighlightIntensity, 0.6f);
}

TEST_F(DetectorsTest, TheBandVariantReusesOnlyForItsOwnEqualBounds) {
    NewFrame();
    orvik::gpu::DrawRecorder draws;
    const auto mask = capability->GetHighLightDetectResultV2(0.2f, 0.8f);
    EXPECT_EQ(capability->GetHighLightDetectResultV2(0.2f, 0.8f), mask);
    EXPECT_EQ(capability->GetHighLightDetectResultV2(0.2000001f, 0.8000001f), mask);
    EXPECT_EQ(draws.DrawsOf(kHighlightV2).size(), 1u);
    struct Case {
        float min, max;
    };
    // Either bound differing draws again.
    for (const Case c : {Case{0.2f, 0.9f}, Case{0.3f, 0.9f}}) {
        // Each case is compared with the bounds of the call before it: first only the maximum
        // changes, from 0.8 to 0.9, then only the minimum, from 0.2 to 0.3.
        const std::size_t before = draws.DrawsOf(kHighlightV2).size();
        EXPECT_EQ(capability->GetHighLightDetectResultV2(c.min, c.max), mask);
        ASSERT_EQ(draws.DrawsOf(kHighlightV2).size(), before + 1);
        EXPECT_FLOAT_EQ(draws.DrawsOf(kHighlightV2).back().Float("_RangeMin"), c.min);
        EXPECT_FLOAT_EQ(draws.DrawsOf(kHighlightV2).back().Float("_RangeMax"), c.max);
    }
    // The threshold variant keeps its own remembered value: none yet, so it draws.
    EXPECT_FLOAT_EQ(capability->lastHighlightIntensity, -1.0f);
    capability->GetHighLightDetectResult(0.3f);
    EXPECT_EQ(draws.DrawsOf(kHighlight).size(), 1u);
    EXPECT_EQ(draws.DrawsOf(kHighlightV2).size(), 3u);
}

TEST_F(DetectorsTest, ANewFrameForgetsTheHighlightMask) {
    NewFrame();
    const auto mask = capability->GetHighLightDetectResult(0.5f);
    NewFrame(4, 4);
    EXPECT_EQ(capability->highLightMask, nullptr);
    // -1 means that no intensity is remembered. Without this reset the same 0.5 would look cached
    // although its mask is gone.
    EXPECT_FLOAT_EQ(capability->lastHighlightIntensity, -1.0f);
    // The mask's GPU storage is released even though the test still holds the pointer, so a mask
    // must not be used beyond its frame.
    EXPECT_FALSE(std::static_pointer_cast<orvik::gpu::RenderTexture>(mask)->IsCreated());
    orvik::gpu::DrawRecorder draws;
    const auto next = capability->GetHighLightDetectResult(0.5f);
    EXPECT_EQ(draws.DrawsOf(kHighlight).size(), 1u);
    EXPECT_EQ(next->width(), 4);
}

// ---- corners ----

TEST_F(DetectorsTest, EqualCornerQueriesShareOnePassOneRequestAndOneList) {
    NewFrame();
    // A flat run of x, y, z triples, so six numbers make two corners.
    library().SetCorners({1, 2, 3, 4, 5, 6});
    const std::size_t freedBefore = ZRCoreRender::HostBlocksFreed();
    orvik::gpu::DrawRecorder draws;
    auto first = capability->GetCornerDataResult(4, 0.25f, 2.0f, 3.9f, 1.5f);
    // Asked while the first query is still waiting. It must join that detection, not start a
    // second pass and request.
    auto second = capability->GetCornerDataResult(4, 0.25f, 2.0f, 3.9f, 1.5f);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_EQ(draws.DrawsOf(kContrast).size(), 1u);
    EXPECT_FLOAT_EQ(draws.DrawsOf(kContrast)[0].Float("_Intensity"), 1.5f);
    EXPECT_EQ(draws.DrawsOf(kContrast)[0].source.id, capability->sourceTexture.get());
    EXPECT_EQ(draws.DrawsOf(kContrast)[0].target.id, capability->constractTexture.get());
    EXPECT_EQ(capability->constractTexture->width(), 8);
    EXPECT_EQ(capability->constractTexture->height(), 6);

    const auto requests = CornerRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& args = requests[0].args;
    EXPECT_EQ(args["maxCount"].get<int>(), 4);
    EXPECT_DOUBLE_EQ(args["quality"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(args["mindistance"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(args["blockSize"].get<double>(), 3.0);  // 3.9 cut toward zero
    EXPECT_EQ(args["texture"].get<std::uint64_t>(),
              static_cast<std::uint64_t>(capability->constractTexture->GetNativeTexturePtr()));
    EXPECT_EQ(args["width"].get<int>(), 8);
    EXPECT_EQ(args["height"].get<int>(), 6);

    EXPECT_EQ(library().DeliverAll(), 1u);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    const auto list = first.GetResult();
    EXPECT_EQ(second.GetResult(), list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], orvik::Vector3(1, 2, 3));
    EXPECT_EQ((*list)[1], orvik::Vector3(4, 5, 6));
    // The flag turns true only with the reply, and only because corners were found.
    EXPECT_TRUE(capability->CornerDataIsValid);
    // The corner block is the engine's: freed once, after copying; the library frees none of its own.
    EXPECT_EQ(ZRCoreRender::HostBlocksFreed() - freedBefore, 1u);
    EXPECT_EQ(library().BlocksFreedByLibrary(), 0u);

    // Cached now: answered at once, synchronously too, with no further pass or request.
    auto third = capability->GetCornerDataResult(4, 0.25f, 2.0f, 3.9f, 1.5f);
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.GetResult(), list);
    EXPECT_EQ(capability->GetCornerDataResultSynchronously(4, 0.25f, 2.0f, 3.9f, 1.5f), list);
    EXPECT_EQ(draws.DrawsOf(kContrast).size(), 1u);
    EXPECT_EQ(CornerRequests().size(), 1u);
    EXPECT_EQ(ZRCoreRender::HostBlocksFreed() - freedBefore, 1u);
}

TEST_F(DetectorsTest, DistinctParameterSetsGetDistinctKeysAndDetections) {
    NewFrame();
    // The key joins the five values with a bar between them. Without it the first two sets would
    // both read 123231. Block size enters the key as given, 3.9, although the library is sent 3.
    struct Case {
        int maxCount;
        float quality, mindistance, blockSize, constract;
        const char* key;
    };
    // Each pair differed only where the joined default texts would collide or round alike.
    const std::vector<Case> cases = {
        {1, 23.0f, 2.0f, 3.0f, 1.0f, "1|23|2|3|1"},
        {12, 3.0f, 2.0f, 3.0f, 1.0f, "12|3|2|3|1"},
        {5, 0.1f, 2.5f, 3.9f, 1e-7f, "5|0.1|2.5|3.9|1e-07"},
        // One unit in the last place above 0.1: seven significant digits would print both as 0.1.
        {5, std::nextafter(0.1f, 1.0f), 2.5f, 3.9f, 1e-7f, "5|0.10000001|2.5|3.9|1e-07"},
    };
    for (const auto& c : cases) capability->GetCornerDataResult(c.maxCount, c.quality, c.mindistance, c.blockSize, c.constract);
    EXPECT_EQ(CornerRequests().size(), cases.size());
    // The entries exist although no reply has come: a query claims its key when it starts, which
    // is what lets equal queries find it and wait.
    ASSERT_EQ(capability->cornerDataCacheDict.size(), cases.size());
    for (const auto& c : cases) EXPECT_EQ(capability->cornerDataCacheDict.count(c.key), 1u) << c.key;
    // Ends the four open detections, so none is left waiting at TearDown.
    library().CancelAll();
}

TEST_F(DetectorsTest, ACancelledDetectionReleasesItsWaitersAndFreesItsKey) {
    NewFrame();
    library().SetCorners({7, 8, 9});
    const std::size_t freedBefore = ZRCoreRender::HostBlocksFreed();
    auto first = capability->GetCornerDataResult(3, 0.5f, 1.0f, 3.0f, 1.0f);
    auto waiter = capability->GetCornerDataResult(3, 0.5f, 1.0f, 3.0f, 1.0f);
    ASSERT_EQ(CornerRequests().size(), 1u);
    // Two callers but one request, so one cancellation must release both.
    EXPECT_EQ(library().CancelAll(), 1u);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(waiter.IsCompleted());
    // Cancelling isn't an error for the caller: the task completes with an empty list and doesn't
    // throw.
    EXPECT_TRUE(first.GetResult()->empty());
    EXPECT_TRUE(waiter.GetResult()->empty());
    EXPECT_FALSE(capability->CornerDataIsValid);
    EXPECT_TRUE(capability->cornerDataCacheDict.empty());
    EXPECT_EQ(ZRCoreRender::HostBlocksFreed(), freedBefore);  // a cancelled record carries nothing to free

    // The key is free: the next query asks again and gets the corners.
    auto retry = capability->GetCornerDataResult(3, 0.5f, 1.0f, 3.0f, 1.0f);
    EXPECT_FALSE(retry.IsCompleted());
    ASSERT_EQ(CornerRequests().size(), 2u);
    library().DeliverAll();
    ASSERT_TRUE(retry.IsCompleted());
    ASSERT_EQ(retry.GetResult()->size(), 1u);
    EXPECT_EQ((*retry.GetResult())[0], orvik::Vector3(7, 8, 9));
    EXPECT_TRUE(capability->CornerDataIsValid);
}

TEST_F(DetectorsTest, AFailedDetectionFailsItsQueryAndFreesItsKey) {
    NewFrame();
    // A loader that finds no material: the query fails after it claimed its key.
    auto loader = std::move(capability->resourceShaderLoader);
    // The replacement's create function returns null for every name. The real loader is kept aside
    // so that the retry below can use it.
    capability->resourceShaderLoader = std::make_unique<
        ZRCoreRender::Common::AutoCachedLoader<std::string, std::shared_ptr<orvik::gpu::Material>>>(
        [](const std::string&) { return std::shared_ptr<orvik::gpu::Material>(); },
        [](const std::shared_ptr<orvik::gpu::Material>&) {});
    auto failed = capability->GetCornerDataResult(3, 0.5f, 1.0f, 3.0f, 1.0f);
    // The query fails before it sends a request, so the task is complete at once. The error is
    // kept in the task and thrown only by GetResult.
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
    // If the failed query kept its key, every later equal query would find it claimed and never
    // start a detection of its own.
    EXPECT_TRUE(capability->cornerDataCacheDict.empty());
    EXPECT_TRUE(CornerRequests().empty());
    // A highlight query fails the same way and keeps its remembered value.
    EXPECT_THROW(capability->GetHighLightDetectResult(0.5f), std::runtime_error);
    EXPECT_FLOAT_EQ(capability->lastHighlightIntensity, -1.0f);

    capability->resourceShaderLoader = std::move(loader);
    library().SetCorners({1, 1, 1});
    auto retry = capability->GetCornerDataResult(3, 0.5f, 1.0f, 3.0f, 1.0f);
    ASSERT_EQ(CornerRequests().size(), 1u);
    library().DeliverAll();
    ASSERT_TRUE(retry.IsCompleted());
    EXPECT_EQ(retry.GetResult()->size(), 1u);
}

TEST_F(DetectorsTest, AQueryThatMustWaitCannotBeAnsweredSynchronously) {
    NewFrame();
    library().SetCorners({1, 2, 3});
    // The throw comes after the detection has started, so a caller who catches it can ask again
    // once the reply is in.
    EXPECT_THROW(capability->GetCornerDataResultSynchronously(2, 0.5f, 1.0f, 3.0f, 1.0f), std::logic_error);
    // The detection it started goes on and fills its entry.
    ASSERT_EQ(CornerRequests().size(), 1u);
    library().DeliverAll();
    // The same call now succeeds, because the entry is filled and nothing has to wait.
    const auto list = capability->GetCornerDataResultSynchronously(2, 0.5f, 1.0f, 3.0f, 1.0f);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0], orvik::Vector3(1, 2, 3));
    EXPECT_EQ(CornerRequests().size(), 1u);
}

TEST_F(DetectorsTest, CornersOfAFrameThatEndedReachTheirCallersButNotTheNewFrame) {
    NewFrame();
    library().SetCorners({1, 2, 3});
    const std::size_t freedBefore = ZRCoreRender::HostBlocksFreed();
    auto late = capability->GetCornerDataResult(2, 0.5f, 1.0f, 3.0f, 1.0f);
    auto lateWaiter = capability->GetCornerDataResult(2, 0.5f, 1.0f, 3.0f, 1.0f);
    // The frame changes between request and reply, so the reply below belongs to a frame whose
    // caches are already gone.
    NewFrame();
    EXPECT_EQ(capability->constractTexture, nullptr);
    library().DeliverAll();
    ASSERT_TRUE(late.IsCompleted());
    ASSERT_TRUE(lateWaiter.IsCompleted());
    EXPECT_EQ(late.GetResult()->size(), 1u);
    EXPECT_EQ(lateWaiter.GetResult(), late.GetResult());
    // The late corners go to the two callers who asked for them, but they aren't written into the
    // new frame's cache and don't set its flag.
    EXPECT_TRUE(capability->cornerDataCacheDict.empty());
    EXPECT_FALSE(capability->CornerDataIsValid);
    EXPECT_EQ(ZRCoreRender::HostBlocksFreed() - freedBefore, 1u);
    // The new frame detects afresh.
    capability->GetCornerDataResult(2, 0.5f, 1.0f, 3.0f, 1.0f);
    // One request from the old frame and one from the new, although the parameters are equal.
    EXPECT_EQ(CornerRequests().size(), 2u);
    library().CancelAll();
}

TEST_F(DetectorsTest, ADetectionWithNoCornersLeavesTheFlagFalseAndIsCached) {
    NewFrame();
    auto first = capability->GetCornerDataResult(2, 0.5f, 1.0f, 3.0f, 1.0f);
    library().DeliverAll();  // the empty fixture: count 0
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.GetResult()->empty());
    // The flag tells whether corners were found, not whether the detection has finished. An empty
    // result is still cached, so it isn't asked for again.
    EXPECT_FALSE(capability->CornerDataIsValid);
    EXPECT_EQ(capability->GetCornerDataResultSynchronously(2, 0.5f, 1.0f, 3.0f, 1.0f), first.GetResult());
    EXPECT_EQ(CornerRequests().size(), 1u);
}

TEST_F(DetectorsTest, TheCornerCleanUpForgetsEntriesButNotListsHandedOut) {
    NewFrame();
    library().SetCorners({1, 2, 3});
    auto query = capability->GetCornerDataResult(2, 0.5f, 1.0f, 3.0f, 1.0f);
    library().DeliverAll();
    const auto list = query.GetResult();
    // The clean-up drops the cache's reference without clearing the list itself, so the list held
    // here keeps its corner.
    capability->CornerDetectorCleanup();
    EXPECT_TRUE(capability->cornerDataCacheDict.empty());
    EXPECT_EQ(capability->constractTexture, nullptr);
    EXPECT_FALSE(capability->CornerDataIsValid);
    EXPECT_EQ(list->size(), 1u);
}

}  // namespace
}  // namespace detectors_test
