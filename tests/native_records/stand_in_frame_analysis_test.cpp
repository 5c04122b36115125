#include "platform/host/StandInFrameAnalysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "native/records/NativeRecords.h"
#include "platform/gpu/Texture.h"
#include "platform/host/RecordingHost.h"
#include "platform/tasks/MainThread.h"
#include "support/PixelReadback.h"

namespace stand_in_frame_analysis_test {
namespace {

using orvik::MainThread;
using orvik::host::RecordingHost;
using orvik::host::StandInFrameAnalysis;
using namespace ZRCoreRender;

// What the callbacks saw, copied while the record was valid.
struct Seen {
    int calls = 0;
    void* context = nullptr;
    // Starts at -1, as count does, so a callback that never ran differs from one that reported
    // status 0 or no items.
    int32_t status = -1;
    std::thread::id thread;
    std::optional<NativeFacesDataCopy> faces;
    std::vector<float> floats;
    int32_t count = -1;
    std::vector<ZRBridgeTextureDescription> textures;
    std::vector<ZRBoundsDescription> bounds;
    std::vector<orvik::testing_support::Pixels> pixels;  // of each texture, read during the callback
    bool cleanup = false;  // answer as the engine does: free the blocks the engine owns
};
// The callbacks are plain functions without captures, so their results go through this global. A
// test that delivers several times resets it in between when old values would mislead, since
// pixels is appended to and cleanup stays set.
Seen g_seen;

void Note(void* context, int32_t status) {
    ++g_seen.calls;
    g_seen.context = context;
    g_seen.status = status;
    g_seen.thread = std::this_thread::get_id();
}

// Needs g_seen.textures to be filled first. A zero handle is skipped, so pixels can be shorter
// than textures and the two indices agree just when no handle is zero.
void ReadTextures() {
    for (const auto& t : g_seen.textures) {
        if (t.texture == 0) continue;
        // Wraps the handle the library supplied, with the size from the record, so that its pixels
        // can be read back while the texture still exists.
        auto external = orvik::gpu::ExternalTexture::Create(static_cast<intptr_t>(t.texture), t.width, t.height);
        g_seen.pixels.push_back(orvik::testing_support::ReadBack(external));
    }
}

void OnFaces(void* context, NativeFacesData record, int32_t status) {
    Note(context, status);
    // The copy owns its landmark floats, so the tests can compare them after the callback has
    // returned.
    g_seen.faces = CopyFacesData(record);
}
void OnFloats(void* context, ZRArrayDataDescription record, int32_t status) {
    Note(context, status);
    g_seen.count = record.dataCount;
    // dataCount counts items, not floats: a corner is three floats, so a count of 2 copies 6.
    if (record.dataPtr) g_seen.floats.assign(record.dataPtr, record.dataPtr + record.dataCount * 3);
    // Comes last because it frees the block and zeroes the count that the lines above read.
    if (g_seen.cleanup) Cleanup(record);
}
void OnPosture(void* context, ZRArrayDataDescription record, int32_t status) {
    Note(context, status);
    g_seen.count = record.dataCount;
    // A posture item is 54 floats. This callback does not free the block even when cleanup is set,
    // which leaves it to the library.
    if (record.dataPtr) g_seen.floats.assign(record.dataPtr, record.dataPtr + record.dataCount * 54);
}
void OnTexture(void* context, ZRBridgeTextureDescription record, int32_t status) {
    Note(context, status);
    g_seen.textures = {record};
    ReadTextures();
}
void OnTextureArray(void* context, ZRBridgeTextureArrayDescription record, int32_t status) {
    Note(context, status);
    g_seen.count = record.textureCount;
    // A missing array becomes an empty vector; count, taken straight from the record, is kept
    // beside it for comparison.
    g_seen.textures = textures(record).value_or(std::vector<ZRBridgeTextureDescription>{});
    ReadTextures();
}
void OnHair(void* context, NativeSegmentHairData record, int32_t status) {
    Note(context, status);
    g_seen.count = record.hairCount;
    g_seen.textures = hairTextures(record).value_or(std::vector<ZRBridgeTextureDescription>{});
    g_seen.bounds = hairBounds(record).value_or(std::vector<ZRBoundsDescription>{});
    ReadTextures();
    // Frees both hair arrays, so the textures and bounds must already have been copied out.
    if (g_seen.cleanup) Cleanup(record);
}

class StandInFrameAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen = Seen{};
        // Deliver runs the callback at once when called on the main thread, and the tests rely on
        // that by reading g_seen on the next line.
        ASSERT_TRUE(MainThread::IsMainThread());
    }
    // Drops deliveries that were posted but not run, so that none reaches g_seen during a later
    // test.
    void TearDown() override { MainThread::DiscardPending(); }
};

// Two faces whose landmark floats tell face and index apart.
std::vector<float> TwoFacesOfLandmarks() {
    std::vector<float> p(2 * 212);
    // Face 1 starts at 0.212, so landmarks taken from the wrong face would not compare equal.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<float>(i) / 1000.0f;
    return p;
}

TEST_F(StandInFrameAnalysisTest, ARequestStaysPendingUntilDeliveredWithItsFixtureAndContext) {
    StandInFrameAnalysis lib;
    NativeFacesData faces{};
    faces.face1.faceID = 4;
    faces.face2.faceID = 9;
    faces.faceCount = 2;
    faces.selectedFace = 1;
    // The landmarks are passed apart from the record, whose own points pointer is left null.
    lib.SetFaces(faces, TwoFacesOfLandmarks());

    // Only the address matters: it must come back unchanged as the callback's context.
    int context = 0;
    lib.NativeFaceDetect(0x51, 64, 32, &context, &OnFaces);
    EXPECT_EQ(g_seen.calls, 0) << "a request returns before its callback runs";
    ASSERT_EQ(lib.PendingCount(), 1u);
    // A copy of the list, so the id in it can still be used after the request has been delivered.
    const auto pending = lib.Pending();
    EXPECT_EQ(pending[0].entry, "NativeFaceDetect");
    EXPECT_EQ(pending[0].args["texture"], 0x51);
    EXPECT_EQ(pending[0].args["width"], 64);
    EXPECT_EQ(pending[0].args["height"], 32);
    EXPECT_EQ(pending[0].context, &context);

    ASSERT_TRUE(lib.Deliver(pending[0].id, 0));
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.context, &context);
    EXPECT_EQ(g_seen.status, 0);
    EXPECT_EQ(g_seen.thread, MainThread::Id());
    ASSERT_TRUE(g_seen.faces.has_value());
    EXPECT_EQ(g_seen.faces->faceCount, 2);
    EXPECT_EQ(g_seen.faces->item(1).faceID, 9);
    EXPECT_EQ(g_seen.faces->selectedFace, 1);
    EXPECT_EQ(g_seen.faces->points, TwoFacesOfLandmarks());
    EXPECT_EQ(lib.PendingCount(), 0u);

    // The first delivery took the request off the list, so a second delivery or a late cancel
    // finds nothing, returns false and does not call back.
    EXPECT_FALSE(lib.Deliver(pending[0].id, 0)) << "a request completes exactly once";
    EXPECT_FALSE(lib.Cancel(pending[0].id));
    EXPECT_EQ(g_seen.calls, 1);
}

// Deliver returns true on the other thread once the callback is queued, not once it has run. The
// callback runs when the main thread calls RunPending, with the status passed through unchanged.
TEST_F(StandInFrameAnalysisTest, ADeliveryAskedForOnAnotherThreadRunsOnTheMainThread) {
    StandInFrameAnalysis lib;
    int context = 0;
    lib.NativeCornerDetect(3, 16, 16, 10, 0.01, 5.0, 3.0, &context, &OnFloats);
    const uint64_t id = lib.Pending().at(0).id;
    bool delivered = false;
    std::thread other([&] { delivered = lib.Deliver(id, 7); });
    // Joining first makes it safe to read delivered and shows that the callback did not run on
    // that thread.
    other.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(g_seen.calls, 0) << "posted to the main thread, not run on the asking thread";
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.status, 7);
    EXPECT_EQ(g_seen.context, &context);
    EXPECT_EQ(g_seen.thread, MainThread::Id());
}

TEST_F(StandInFrameAnalysisTest, CancelDeliversStatusTwoWithAnEmptyRecord) {
    StandInFrameAnalysis lib;
    NativeFacesData faces{};
    faces.faceCount = 2;
    // Fixtures are set for both requests, so the empty records below come from the cancellation
    // and not from missing data.
    lib.SetFaces(faces, TwoFacesOfLandmarks());
    lib.SetCorners({1, 2, 3});
    int context = 0;
    lib.NativeFaceDetect(1, 8, 8, &context, &OnFaces);
    ASSERT_TRUE(lib.Cancel(lib.Pending().at(0).id));
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.status, 2);
    EXPECT_EQ(g_seen.context, &context);
    ASSERT_TRUE(g_seen.faces.has_value());
    EXPECT_EQ(g_seen.faces->faceCount, 0);

    g_seen = Seen{};
    // Read before the request, so the later check shows that neither the request nor its
    // cancellation made a block.
    const std::size_t handedOut = lib.BlocksHandedOut();
    lib.NativeCornerDetect(1, 8, 8, 5, 0.1, 1.0, 3.0, &context, &OnFloats);
    EXPECT_EQ(lib.CancelAll(), 1u);
    EXPECT_EQ(g_seen.status, 2);
    EXPECT_EQ(g_seen.count, 0);
    EXPECT_EQ(lib.BlocksHandedOut(), handedOut) << "a cancellation hands out no block";
}

TEST_F(StandInFrameAnalysisTest, UnansweredRequestsAreDroppedWithTheLibrary) {
    int context = 0;
    {
        StandInFrameAnalysis lib;
        lib.NativeFaceDetect(1, 8, 8, &context, &OnFaces);
        lib.NativePersonMasking(1, 8, 8, &context, &OnTexture);
        // Draining the queue does not answer a request: both stay pending until a test delivers or
        // cancels them.
        MainThread::RunPending();
        EXPECT_EQ(lib.PendingCount(), 2u);
        // One delivery posted from another thread but not run yet when the library goes.
        const uint64_t id = lib.Pending().at(1).id;
        std::thread other([&] { lib.Deliver(id); });
        other.join();
        // Posting a delivery takes the request off the pending list at once, before its callback
        // runs, so one of the two remains.
        EXPECT_EQ(lib.PendingCount(), 1u);
    }
    // The library is gone by now, so the delivery posted above must not reach its callback.
    MainThread::RunPending();
    EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(StandInFrameAnalysisTest, EveryRequestIsRecordedWithItsArguments) {
    StandInFrameAnalysis lib;
    int context = 0;
    lib.NativeCornerDetect(5, 100, 50, 40, 0.02, 7.5, 3.0, &context, &OnFloats);
    lib.NativeSegmentSimilar(6, 8, &context, &OnTexture);
    // Requests keeps all four calls, but Pending holds just the two that have a callback to
    // answer.
    lib.NativeSegmentHair(9, 20, 10, nullptr, nullptr);  // no callback: recorded, never pending
    lib.ZRBridgeTextureManagerInit(nullptr);

    const auto all = lib.Requests();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].entry, "NativeCornerDetect");
    EXPECT_EQ(all[0].args["maxCount"], 40);
    EXPECT_DOUBLE_EQ(all[0].args["quality"].get<double>(), 0.02);
    EXPECT_DOUBLE_EQ(all[0].args["mindistance"].get<double>(), 7.5);
    EXPECT_DOUBLE_EQ(all[0].args["blockSize"].get<double>(), 3.0);
    EXPECT_EQ(all[1].entry, "NativeSegmentSimilar");
    EXPECT_EQ(all[1].args["texture"], 6);
    EXPECT_EQ(all[1].args["mask"], 8);
    EXPECT_EQ(all[2].entry, "NativeSegmentHair");
    EXPECT_EQ(all[3].entry, "ZRBridgeTextureManagerInit");
    // Ids grow in the order of the calls, so they also tell which request came first.
    EXPECT_LT(all[0].id, all[1].id);
    EXPECT_EQ(lib.PendingCount(), 2u);
    EXPECT_EQ(all[0].thread, std::this_thread::get_id());
}

// Used for its address: the tests check that the same function pointer is kept and do not call it
// themselves.
ZRBridgeTextureDescription FakeCreate(int32_t, int32_t) { return {}; }

TEST_F(StandInFrameAnalysisTest, KeepsTheBridgeTextureCreator) {
    StandInFrameAnalysis lib;
    EXPECT_EQ(lib.BridgeTextureCreator(), nullptr);
    lib.ZRBridgeTextureManagerInit(&FakeCreate);
    EXPECT_EQ(lib.BridgeTextureCreator(), &FakeCreate);
}

TEST_F(StandInFrameAnalysisTest, FloatBlocksCountWholeItems) {
    StandInFrameAnalysis lib;
    // 108 floats make two postures of 54, and the six corner floats below make two corners of
    // three, so both deliveries report a count of 2.
    std::vector<float> posture(2 * 54);
    for (std::size_t i = 0; i < posture.size(); ++i) posture[i] = static_cast<float>(i);
    lib.SetBodyPosture(posture);
    lib.SetCorners({10, 20, 0.5f, 30, 40, 0.25f});
    lib.NativeBodyPosture(1, 8, 8, nullptr, &OnPosture);
    lib.Deliver(lib.Pending().at(0).id);
    EXPECT_EQ(g_seen.count, 2);
    EXPECT_EQ(g_seen.floats, posture);

    g_seen = Seen{};
    g_seen.cleanup = true;
    lib.NativeCornerDetect(1, 8, 8, 5, 0.1, 1.0, 3.0, nullptr, &OnFloats);
    lib.Deliver(lib.Pending().at(0).id);
    EXPECT_EQ(g_seen.count, 2);
    EXPECT_EQ(g_seen.floats, (std::vector<float>{10, 20, 0.5f, 30, 40, 0.25f}));
}

TEST_F(StandInFrameAnalysisTest, MasksAreGlTexturesHoldingTheFixturePixels) {
    StandInFrameAnalysis lib;
    // 2 x 1: red then half-transparent green (rows bottom-up).
    lib.SetPersonMask({2, 1, {255, 0, 0, 255, 0, 255, 0, 128}});
    lib.NativePersonMasking(1, 8, 8, nullptr, &OnTexture);
    lib.Deliver(lib.Pending().at(0).id);
    ASSERT_EQ(g_seen.textures.size(), 1u);
    EXPECT_TRUE(isValid(g_seen.textures[0]));
    EXPECT_EQ(g_seen.textures[0].width, 2);
    EXPECT_EQ(g_seen.textures[0].height, 1);
    ASSERT_EQ(g_seen.pixels.size(), 1u);
    // The bytes must come back unchanged and in the same order: the colour of the half-transparent
    // pixel is not scaled by its alpha.
    EXPECT_EQ(g_seen.pixels[0].data, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    // No size: no texture, the sizes carried as given.
    g_seen = Seen{};
    lib.SetCommonMask({0, 4, {}});
    lib.NativeSegmentCommon(1, 8, 8, nullptr, &OnTexture);
    lib.Deliver(lib.Pending().at(0).id);
    ASSERT_EQ(g_seen.textures.size(), 1u);
    // A width of 0 gives a zero handle, but the height of 4 is still reported, so a caller has to
    // test isValid and not a single size.
    EXPECT_EQ(g_seen.textures[0].texture, 0u);
    EXPECT_EQ(g_seen.textures[0].height, 4);
    EXPECT_FALSE(isValid(g_seen.textures[0]));

    // Unset: an empty record.
    g_seen = Seen{};
    lib.NativeSegmentSimilar(1, 2, nullptr, &OnTexture);
    lib.Deliver(lib.Pending().at(0).id);
    ASSERT_EQ(g_seen.textures.size(), 1u);
    EXPECT_EQ(g_seen.textures[0].texture, 0u);
    EXPECT_EQ(g_seen.textures[0].width, 0);
}

TEST_F(StandInFrameAnalysisTest, EntityAndHairArraysNameOneTexturePerMask) {
    StandInFrameAnalysis lib;
    lib.SetEntities({{1, 1, {10, 20, 30, 40}}, {1, 1, {50, 60, 70, 80}}});
    lib.NativeEntityRecognize(1, 8, 8, nullptr, &OnTextureArray);
    lib.Deliver(lib.Pending().at(0).id);
    EXPECT_EQ(g_seen.count, 2);
    ASSERT_EQ(g_seen.textures.size(), 2u);
    // Two masks of the same size still get separate textures, so the second does not overwrite the
    // first.
    EXPECT_NE(g_seen.textures[0].texture, g_seen.textures[1].texture);
    ASSERT_EQ(g_seen.pixels.size(), 2u);
    EXPECT_EQ(g_seen.pixels[1].data, (std::vector<uint8_t>{50, 60, 70, 80}));

    g_seen = Seen{};
    g_seen.cleanup = true;
    // The first mask has a size but no pixels: its texture is still made and reads back as 2 x 2 x
    // 4 = 16 zero bytes. Each mask is paired with its own bounds.
    lib.SetHair({{{2, 2, {}}, {0.2f, 0.9f, 0.4f, 0.2f}}, {{1, 1, {1, 2, 3, 4}}, {0.0f, 1.0f, 0.5f, 0.5f}}});
    lib.NativeSegmentHair(1, 8, 8, nullptr, &OnHair);
    lib.Deliver(lib.Pending().at(0).id);
    EXPECT_EQ(g_seen.count, 2);
    ASSERT_EQ(g_seen.textures.size(), 2u);
    ASSERT_EQ(g_seen.bounds.size(), 2u);
    EXPECT_EQ(g_seen.textures[0].width, 2);
    EXPECT_TRUE(isValid(g_seen.textures[1]));
    // Bounds and textures keep the same order: 0.9 - 0.2 / 2 = 0.8 belongs to the first mask.
    EXPECT_NEAR(normalizedCenter(g_seen.bounds[0]).y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(g_seen.bounds[1].normalizedSizeX, 0.5f);
    ASSERT_EQ(g_seen.pixels.size(), 2u);
    EXPECT_EQ(g_seen.pixels[0].data, std::vector<uint8_t>(16, 0)) << "a mask without pixels is zero";
    EXPECT_EQ(g_seen.pixels[1].data, (std::vector<uint8_t>{1, 2, 3, 4}));
}

// Ownership depends on the request. The engine frees the corner block and both hair arrays through
// Cleanup, while the posture and entity blocks stay with the library. The counts must add up: 3 +
// 2 = 5 blocks handed out.
TEST_F(StandInFrameAnalysisTest, BlocksHandedOutAreFreedByTheEngineOrByTheLibrary) {
    StandInFrameAnalysis lib;
    lib.SetCorners({1, 2, 3});
    lib.SetBodyPosture(std::vector<float>(54, 0.5f));
    lib.SetEntities({{1, 1, {}}});
    lib.SetHair({{{1, 1, {}}, {0, 0, 1, 1}}});
    g_seen.cleanup = true;  // the engine's own frees: the corner block and both hair arrays
    const std::size_t freedBefore = HostBlocksFreed();

    lib.NativeCornerDetect(1, 8, 8, 5, 0.1, 1.0, 3.0, nullptr, &OnFloats);
    lib.NativeBodyPosture(1, 8, 8, nullptr, &OnPosture);
    lib.NativeEntityRecognize(1, 8, 8, nullptr, &OnTextureArray);
    lib.NativeSegmentHair(1, 8, 8, nullptr, &OnHair);
    EXPECT_EQ(lib.BlocksHandedOut(), 0u) << "blocks are made at delivery";
    EXPECT_EQ(lib.DeliverAll(), 4u);

    EXPECT_EQ(g_seen.calls, 4);
    EXPECT_EQ(lib.BlocksHandedOut(), 5u);        // corner, posture, entity array, two hair arrays
    // HostBlocksFreed does not include the library's own frees, otherwise the difference would be
    // 5.
    EXPECT_EQ(HostBlocksFreed() - freedBefore, 3u);  // corner and hair, by the engine
    EXPECT_EQ(lib.BlocksFreedByLibrary(), 2u);    // posture and entity array, which the engine never frees
}

// The recording host hands its frame analyses to its stand-in and records them as events too.
TEST_F(StandInFrameAnalysisTest, TheRecordingHostDelegatesItsFrameAnalyses) {
    RecordingHost host;
    NativeFacesData faces{};
    faces.face1.faceID = 3;
    faces.faceCount = 1;
    // One face needs 212 floats, matching the faceCount of 1.
    host.frameAnalysis().SetFaces(faces, std::vector<float>(212, 0.5f));
    int context = 0;
    host.NativeFaceDetect(2, 8, 8, &context, &OnFaces);
    EXPECT_EQ(host.CountOf("NativeFaceDetect"), 1u);
    EXPECT_EQ(host.frameAnalysis().PendingCount(), 1u);
    EXPECT_EQ(host.PendingNativeRequestCount(), 1u);

    EXPECT_EQ(host.AnswerPendingNativeRequests(), 1u);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.context, &context);
    ASSERT_TRUE(g_seen.faces.has_value());
    EXPECT_EQ(g_seen.faces->item(0).faceID, 3);
    EXPECT_EQ(g_seen.faces->points, std::vector<float>(212, 0.5f));

    host.NativeFaceDetect(2, 8, 8, &context, &OnFaces);
    // Status 2 answers as a cancellation does: the record is empty although the face fixture is
    // still set.
    EXPECT_EQ(host.AnswerPendingNativeRequests(2), 1u);
    EXPECT_EQ(g_seen.status, 2);
    EXPECT_EQ(g_seen.faces->faceCount, 0);

    host.ZRBridgeTextureManagerInit(&FakeCreate);
    EXPECT_EQ(host.frameAnalysis().BridgeTextureCreator(), &FakeCreate);
    EXPECT_EQ(host.NativeHelpers().createBridgeTexture, &FakeCreate);
}

}  // namespace
}  // namespace stand_in_frame_analysis_test
