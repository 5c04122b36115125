// The frame capability: the source copy per frame, the requests to the host's frame-analysis
// library (its stand-in here) and the analyses cached per frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/capability/ZRFrameCapability.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/Texture.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/StandInFrameAnalysis.h"
#include "platform/tasks/MainThread.h"
#include "support/PixelReadback.h"

namespace frame_capability_test {
namespace {

using orvik::MainThread;
using orvik::Vector2;
using orvik::Vector3;
using orvik::host::RecordingHost;
using orvik::host::StandInFrameAnalysis;
using namespace ZRCoreRender;
using TexturePtr = ZRFrameCapability::TexturePtr;

// Builds a mask with all four channels of every pixel set to one value: Mask(4, 2, 255) is 32
// bytes of 255. The cast comes first so that the whole product is computed in std::size_t.
StandInFrameAnalysis::MaskFixture Mask(int w, int h, std::uint8_t value) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, value)};
}

class FrameCapabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MainThread::IsMainThread());
        host = std::make_shared<RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        lib = &host->frameAnalysis();
        cap = ZRFrameCapability::Instance();
        bridgeBefore = ZRBridgeTextureManager::Instance()->Count();
        freedBefore = HostBlocksFreed();
    }
    void TearDown() override {
        // Releasing the capability has to end every open request, which the next line checks for
        // each test. The bridge manager follows, and the host goes last.
        ZRFrameCapability::Release().GetResult();
        EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
        ZRBridgeTextureManager::Release().GetResult();
        lib = nullptr;
        host.reset();
        orvik::host::HostEnvironment::Reset();
        MainThread::DiscardPending();
    }

    void NewFrame(int w = 64, int h = 32) { cap->UpdateSourceFrameTextureAndReset(orvik::gpu::Texture2D::Create(w, h)); }
    // Unsigned difference from the SetUp value, as in BridgeTextures. It would wrap to a huge
    // number if the count ever fell below its start.
    std::size_t EngineFreed() const { return HostBlocksFreed() - freedBefore; }
    std::size_t BridgeTextures() const { return ZRBridgeTextureManager::Instance()->Count() - bridgeBefore; }
    // Counts every request of that entry since SetUp, whether delivered, cancelled or waiting.
    // Compare with PendingCount for the open ones.
    std::size_t RequestsOf(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& r : lib->Requests()) n += r.entry == entry;
        return n;
    }
    // Needs at least one pending request, since it takes the last element without checking.
    uint64_t LastPending() const { return lib->Pending().back().id; }

    std::shared_ptr<RecordingHost> host;
    // Points into the host and doesn't own anything, so TearDown clears it before letting the host
    // go.
    StandInFrameAnalysis* lib = nullptr;
    std::shared_ptr<ZRFrameCapability> cap;
    std::size_t bridgeBefore = 0;
    std::size_t freedBefore = 0;
};

// ---- source copy ----

TEST_F(FrameCapabilityTest, TheSourceCopyFitsTheFrameIntoThreeHundredTwentyPixelsRoundingHalfToEven) {
    struct Case {
        int w, h, expectW, expectH;
    };
    // The longer side sets the scale: 1920 to 320 is one sixth, which takes 1080 to 180. A 200 x
    // 100 frame already fits and isn't enlarged.
    const Case cases[] = {
        {1920, 1080, 320, 180}, {1080, 1920, 180, 320}, {1000, 1000, 320, 320}, {200, 100, 200, 100},
        {640, 361, 320, 180},  // 180.5 -> 180
        {640, 363, 320, 182},  // 181.5 -> 182
        {3000, 4, 320, 1},     // 0.43 -> 0, kept at one pixel
    };
    for (const Case& c : cases) {
        NewFrame(c.w, c.h);
        ASSERT_NE(cap->sourceTexture, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(cap->sourceTexture->width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(cap->sourceTexture->height(), c.expectH) << c.w << "x" << c.h;
    }
}

TEST_F(FrameCapabilityTest, TheSourceCopyHoldsTheFramesPixels) {
    auto frame = orvik::gpu::Texture2D::Create(640, 320);
    // One colour throughout, so halving the size must give the same colour whatever filter is
    // used.
    frame->SetPixels32(std::vector<orvik::Color32>(640 * 320, orvik::Color32(200, 40, 10, 255)));
    frame->Apply();
    cap->UpdateSourceFrameTextureAndReset(frame);
    const auto pixels = orvik::testing_support::ReadBack(cap->sourceTexture);
    ASSERT_EQ(pixels.width, 320);
    ASSERT_EQ(pixels.height, 160);
    // Byte offsets of the first, the middle and the last pixel. The copy is 320 * 160 * 4 = 204800
    // bytes, so each offset falls on a red channel.
    for (std::size_t i : {std::size_t{0}, pixels.data.size() / 2, pixels.data.size() - 4}) {
        EXPECT_EQ(pixels.data[i], 200);
        EXPECT_EQ(pixels.data[i + 1], 40);
        EXPECT_EQ(pixels.data[i + 2], 10);
    }
}

TEST_F(FrameCapabilityTest, EveryFrameDropsTheCachesAndDrawsANewHashWhileANullFrameChangesNothing) {
    auto frame = orvik::gpu::Texture2D::Create(64, 32);
    cap->UpdateSourceFrameTextureAndReset(frame);
    const auto firstCopy = cap->sourceTexture;
    const std::int32_t first = cap->DetectResultsHash;
    auto mask = cap->GetPersonMaskingResult();
    lib->DeliverAll();
    ASSERT_NE(cap->personMaskTexture, nullptr);
    EXPECT_EQ(BridgeTextures(), 1u);

    // A null frame is ignored entirely: the hash stays, and so does the cached mask.
    cap->UpdateSourceFrameTextureAndReset(nullptr);
    EXPECT_EQ(cap->DetectResultsHash, first);
    EXPECT_NE(cap->personMaskTexture, nullptr);

    // The very same texture counts as a new frame. The capability doesn't compare frames, so every
    // call drops the cached analyses.
    cap->UpdateSourceFrameTextureAndReset(frame);
    const std::int32_t second = cap->DetectResultsHash;
    EXPECT_NE(second, first);
    EXPECT_EQ(cap->personMaskTexture, nullptr);
    EXPECT_EQ(BridgeTextures(), 0u) << "the dropped mask is unregistered";
    EXPECT_EQ(cap->sourceTexture, firstCopy) << "same size: the same render texture";

    cap->UpdateSourceFrameTextureAndReset(frame);
    EXPECT_NE(cap->DetectResultsHash, second);
}

TEST_F(FrameCapabilityTest, WithoutASourceCopyEveryQueryAnswersEmptyAtOnceWithoutARequest) {
    const auto black = orvik::gpu::Texture2D::blackTexture();
    auto faces = cap->GetFaceDetectResult();
    auto body = cap->GetBodyPostureResult();
    auto entities = cap->GetEntityRecognizeResult();
    auto hair = cap->GetSegmentHairResult();
    ASSERT_TRUE(faces.IsCompleted() && body.IsCompleted() && entities.IsCompleted() && hair.IsCompleted());
    EXPECT_TRUE(faces.GetResult()->empty());
    EXPECT_TRUE(body.GetResult()->empty());
    EXPECT_TRUE(entities.GetResult()->empty());
    EXPECT_TRUE(hair.GetResult()->empty());
    // Queries for a texture answer with the shared black texture, while the list queries above
    // give empty lists. None of them returns null, so callers needn't check for it here.
    for (auto task : {cap->GetPersonMaskingResult(), cap->GetSegmentCommonResult(),
                      cap->GetSegmentSimilarResult(orvik::gpu::Texture2D::Create(2, 2))}) {
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.GetResult(), black);
    }
    EXPECT_TRUE(lib->Requests().empty());
    EXPECT_EQ(cap->detectedFaceData, nullptr) << "an empty answer is not cached";
}

// ---- requests ----

TEST_F(FrameCapabilityTest, ARequestHandsTheLibraryTheTextureItsSizeAndAContextFreedAtItsCompletion) {
    auto texture = orvik::gpu::RenderTexture::Make(48, 24);
    // The Native calls go straight to the library. They use neither the source copy nor the
    // caches, so no frame is needed here.
    auto request = cap->NativeCornerDetect(texture, 40, 0.25, 7.5, 3);
    ASSERT_EQ(lib->PendingCount(), 1u);
    const auto r = lib->Pending()[0];
    EXPECT_EQ(r.entry, "NativeCornerDetect");
    EXPECT_EQ(r.args["texture"], static_cast<std::uint64_t>(texture->GetNativeTexturePtr()));
    EXPECT_EQ(r.args["width"], 48);
    EXPECT_EQ(r.args["height"], 24);
    EXPECT_EQ(r.args["maxCount"], 40);
    EXPECT_DOUBLE_EQ(r.args["quality"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(r.args["mindistance"].get<double>(), 7.5);
    EXPECT_DOUBLE_EQ(r.args["blockSize"].get<double>(), 3.0);
    // The handle passed as context is registered until the reply arrives. The count must be back
    // at zero after each completion, or a handle has leaked.
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 1u);

    lib->SetCorners({1, 2, 3});
    ASSERT_TRUE(lib->Deliver(r.id));
    ASSERT_TRUE(request.IsCompleted()) << "the waiter resumes inside the callback";
    const auto result = request.GetResult();
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.record.dataCount, 1);
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
    EXPECT_EQ(EngineFreed(), 0u) << "a raw request frees nothing: the analysis owns that";
    // The record's block belongs to whoever made the raw request, so the test frees it after
    // checking that the engine hasn't.
    ZRCoreRender::Cleanup(const_cast<ZRArrayDataDescription&>(result.record));
}

TEST_F(FrameCapabilityTest, StatusesOtherThanTwoDeliverTheRecordAndTwoCancels) {
    auto texture = orvik::gpu::RenderTexture::Make(8, 8);
    // 54 floats are 18 points of three, which is one person, hence a dataCount of 1 below.
    lib->SetBodyPosture(std::vector<float>(54, 1.0f));
    // Only status 2 means cancelled. Any other value passes the record on, so the status can't be
    // used to tell success from failure.
    for (const int status : {0, 1, 3}) {
        auto request = cap->NativeBodyPosture(texture);
        ASSERT_TRUE(lib->Deliver(LastPending(), status));
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_FALSE(request.GetResult().cancelled) << status;
        EXPECT_EQ(request.GetResult().record.dataCount, 1) << status;
    }
    lib->SetBodyPosture({});
    {
        auto request = cap->NativeBodyPosture(texture);
        ASSERT_TRUE(lib->Deliver(LastPending(), 0));
        EXPECT_FALSE(request.GetResult().cancelled) << "an empty record is still a record";
        EXPECT_EQ(request.GetResult().record.dataCount, 0);
        EXPECT_EQ(request.GetResult().record.dataPtr, nullptr);
    }
    auto cancelled = cap->NativeBodyPosture(texture);
    ASSERT_TRUE(lib->Cancel(LastPending()));
    ASSERT_TRUE(cancelled.IsCompleted());
    // A cancelled request still completes, so a waiting caller is resumed and has to look at the
    // flag before it reads the record.
    EXPECT_TRUE(cancelled.GetResult().cancelled);
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
}

TEST_F(FrameCapabilityTest, AContextOfAnotherRecordTypeIsFreedWithoutEffect) {
    auto texture = orvik::gpu::RenderTexture::Make(8, 8);
    auto body = cap->NativeBodyPosture(texture);
    ASSERT_EQ(ZRFrameCapability::PendingRequestCount(), 1u);
    void* context = lib->Pending()[0].context;
    // A face reply is sent with the handle of a body request. The handle is used up all the same,
    // but the body task isn't resumed with a record of the wrong type.
    ZRFrameCapability::OnFaceDetectCompleted(context, NativeFacesData{}, 0);
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
    EXPECT_FALSE(body.IsCompleted());
    // The library's own reply now names a freed handle: nothing happens.
    lib->SetBodyPosture(std::vector<float>(54, 1.0f));
    lib->DeliverAll();
    EXPECT_FALSE(body.IsCompleted());
}

TEST_F(FrameCapabilityTest, ALibraryThatIsNotInstalledFailsTheRequestAtOnceAndHoldsNoHandle) {
    NewFrame();
    // The host is removed after the frame was copied. Without a source copy the query would answer
    // empty and never reach the library.
    orvik::host::HostEnvironment::Reset();
    auto faces = cap->GetFaceDetectResult();
    ASSERT_TRUE(faces.IsCompleted());
    // The missing library shows up as a failed task, not as an exception from the query call
    // itself.
    EXPECT_ANY_THROW(faces.GetResult());
    auto mask = cap->GetPersonMaskingResult();
    ASSERT_TRUE(mask.IsCompleted());
    EXPECT_ANY_THROW(mask.GetResult());
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
    EXPECT_EQ(cap->detectedFaceData, nullptr) << "a failed query leaves the frame to be asked again";
    // Puts the host back, so that TearDown runs under the same conditions as in the other tests.
    orvik::host::HostEnvironment::InstallAll(host);
}

// ---- faces ----

TEST_F(FrameCapabilityTest, FacesTakeTheirLandmarksPullTheInnerLipAndMeasureTheHeadWidth) {
    // 212 floats per face: 106 points with x and y. Face 1 therefore starts at index 212.
    std::vector<float> points(2 * 212, 0.0f);
    auto set = [&](int face, int k, float x, float y) {
        points[212 * face + 2 * k] = x;
        points[212 * face + 2 * k + 1] = y;
    };
    set(0, 0, 0.5f, 0.5f);
    set(0, 32, 0.6f, 0.5f);
    set(0, 103, 0.40f, 0.70f);
    set(0, 97, 0.50f, 0.70f);
    set(0, 102, 0.0f, 0.0f);
    set(0, 98, 1.0f, 0.0f);
    set(0, 101, 0.0f, 1.0f);
    set(0, 99, 0.0f, 0.0f);
    set(1, 0, 0.1f, 0.2f);
    NativeFacesData record{};
    record.face1 = {0.3f, 0.1f, 0.2f, 7};  // yaw, pitch, roll, id
    record.face2 = {0.0f, 0.0f, 0.0f, 12};
    record.faceCount = 2;
    lib->SetFaces(record, points);
    NewFrame();
    auto query = cap->GetFaceDetectResult();
    lib->DeliverAll();
    ASSERT_TRUE(query.IsCompleted());
    const auto faces = query.GetResult();
    ASSERT_EQ(faces->size(), 2u);
    EXPECT_TRUE(cap->FaceDetectDataIsValid);
    EXPECT_EQ(faces, cap->detectedFaceData);
    const auto& f = *(*faces)[0];
    ASSERT_EQ(f.OrgPoints.size(), 106u);
    // The distance between points 0 and 32, here (0.5, 0.5) and (0.6, 0.5).
    EXPECT_NEAR(f.HeadWidthRatio, 0.1f, 1e-6f);
    // Each inner lip point moves 12 percent of the way to its partner. Point 103 goes toward 97:
    // 0.40 + 0.12 * 0.10 = 0.412. Likewise 102 goes toward 98, from 0 to 0.12, and 101 toward 99,
    // from 1 to 0.88.
    EXPECT_NEAR(f.OrgPoints[103].x, 0.412f, 1e-6f);
    EXPECT_NEAR(f.OrgPoints[103].y, 0.70f, 1e-6f);
    EXPECT_NEAR(f.OrgPoints[102].x, 0.12f, 1e-6f);
    EXPECT_NEAR(f.OrgPoints[101].y, 0.88f, 1e-6f);
    // Both further lists hold the points after the lip was moved, not the raw ones from the
    // library.
    EXPECT_EQ(f.allPoints, f.OrgPoints);
    EXPECT_EQ(f.SmoothPoints, f.OrgPoints);
    EXPECT_EQ(f.faceId, "7");
    EXPECT_TRUE(f.isValid);
    ASSERT_NE(f.FaceState, nullptr);
    EXPECT_FLOAT_EQ(f.FaceState->headYaw, 0.3f);
    EXPECT_FLOAT_EQ(f.FaceState->headPitch, 0.1f);
    EXPECT_FLOAT_EQ(f.FaceState->headRoll, 0.2f);
    EXPECT_EQ((*faces)[1]->faceId, "12");
    EXPECT_FLOAT_EQ((*faces)[1]->OrgPoints[0].x, 0.1f);
    EXPECT_FLOAT_EQ((*faces)[1]->OrgPoints[0].y, 0.2f);

    // Answered from the cache; the frame's clean-up empties the list its holders see.
    auto again = cap->GetFaceDetectResult();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.GetResult(), faces);
    EXPECT_EQ(RequestsOf("NativeFaceDetect"), 1u);
    NewFrame();
    // The list is cleared in place, so everyone who holds it sees it empty. A caller who needs the
    // faces beyond this frame has to copy them.
    EXPECT_TRUE(faces->empty());
    EXPECT_FALSE(cap->FaceDetectDataIsValid);
}

TEST_F(FrameCapabilityTest, MoreThanSixFacesYieldSix) {
    NativeFacesData record{};
    record.faceCount = 7;
    // Points for all seven faces are supplied, so the limit of six comes from the capability and
    // not from missing data.
    lib->SetFaces(record, std::vector<float>(7 * 212, 0.25f));
    NewFrame();
    auto query = cap->GetFaceDetectResult();
    lib->DeliverAll();
    EXPECT_EQ(query.GetResult()->size(), 6u);
}

TEST_F(FrameCapabilityTest, ACancelledFaceQueryLeavesTheFrameAnEmptyListWithoutASecondRequest) {
    NativeFacesData record{};
    record.faceCount = 1;
    lib->SetFaces(record, std::vector<float>(212, 0.5f));
    NewFrame();
    auto first = cap->GetFaceDetectResult();
    // Face queries don't wait for each other. The second caller gets the list that the first query
    // has already stored, which stays empty until the reply fills it.
    auto concurrent = cap->GetFaceDetectResult();
    ASSERT_TRUE(concurrent.IsCompleted()) << "a second caller gets the pending list at once";
    ASSERT_TRUE(lib->Cancel(LastPending()));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.GetResult()->empty());
    // The empty list remains the frame's answer after a cancellation. The mask queries differ:
    // they cache nothing when cancelled and ask again.
    auto later = cap->GetFaceDetectResult();
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_TRUE(later.GetResult()->empty());
    EXPECT_EQ(RequestsOf("NativeFaceDetect"), 1u);
}

// ---- body posture ----

TEST_F(FrameCapabilityTest, ABodyRecordOfTwoPersonsGivesTwoListsOfEighteenPoints) {
    std::vector<float> floats(2 * 54);
    // Each float equals its index, so the expected points can be read off: the second person
    // starts at 54, and their last point starts at 54 + 17 * 3 = 105.
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i] = static_cast<float>(i);
    lib->SetBodyPosture(floats);
    NewFrame();
    auto query = cap->GetBodyPostureResult();
    auto concurrent = cap->GetBodyPostureResult();
    ASSERT_TRUE(concurrent.IsCompleted());
    // Holds the list before the reply, to show below that the same object is filled and not
    // replaced.
    const auto shared = concurrent.GetResult();
    EXPECT_TRUE(shared->empty());
    lib->DeliverAll();
    const auto body = query.GetResult();
    EXPECT_EQ(body, shared) << "the waiting caller's list is filled";
    ASSERT_EQ(body->size(), 2u);
    EXPECT_EQ((*body)[0].size(), 18u);
    ASSERT_EQ((*body)[1].size(), 18u);
    EXPECT_EQ((*body)[1][0], Vector3(54, 55, 56));
    EXPECT_EQ((*body)[1][17], Vector3(105, 106, 107));
    EXPECT_EQ((*body)[0][1], Vector3(3, 4, 5));
    EXPECT_TRUE(cap->BodyPostureDataIsValid);
    // The engine only copies the points out. Freeing this block as well would free it twice, as
    // the next check shows the library doing it.
    EXPECT_EQ(EngineFreed(), 0u) << "the posture block is the library's";
    EXPECT_EQ(lib->BlocksFreedByLibrary(), 1u);
    EXPECT_EQ(RequestsOf("NativeBodyPosture"), 1u);

    NewFrame();
    EXPECT_EQ(body->size(), 2u) << "the body clean-up forgets the list without emptying it";
    // The next frame gets a list of its own, so the points held by earlier callers stay as they
    // were.
    EXPECT_EQ(cap->detectedBodyData, nullptr);
    EXPECT_FALSE(cap->BodyPostureDataIsValid);
}

// ---- masks ----

TEST_F(FrameCapabilityTest, APersonMaskWithoutHandleIsATransparentTwoByTwoTextureCachedForTheFrame) {
    // A mask of size zero with no bytes stands for a reply without a texture handle.
    lib->SetPersonMask({0, 0, {}});
    NewFrame();
    auto query = cap->GetPersonMaskingResult();
    lib->DeliverAll();
    ASSERT_TRUE(query.IsCompleted());
    const TexturePtr mask = query.GetResult();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 2);
    EXPECT_EQ(mask->height(), 2);
    // The flag stays false although a texture is cached, so it tells a real mask from the
    // transparent placeholder.
    EXPECT_FALSE(cap->PersonMaskingDataIsValid);
    const auto pixels = orvik::testing_support::ReadBack(mask);
    // 2 * 2 pixels of four bytes, all zero.
    EXPECT_EQ(pixels.data, std::vector<std::uint8_t>(16, 0));
    auto again = cap->GetPersonMaskingResult();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.GetResult(), mask);
    EXPECT_EQ(RequestsOf("NativePersonMasking"), 1u);
}

TEST_F(FrameCapabilityTest, AValidMaskIsCopiedIntoABridgeTextureAndACancelledOneIsAskedForAgain) {
    lib->SetCommonMask(Mask(4, 2, 255));
    NewFrame();
    auto cancelled = cap->GetSegmentCommonResult();
    lib->CancelAll();
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.GetResult(), orvik::gpu::Texture2D::blackTexture());
    // Nothing is stored for a cancelled mask, which is why the next query sends a second request.
    // The black texture went only to the waiting caller.
    EXPECT_EQ(cap->segmentCommonTexture, nullptr);

    auto query = cap->GetSegmentCommonResult();
    EXPECT_EQ(RequestsOf("NativeSegmentCommon"), 2u);
    lib->DeliverAll();
    const TexturePtr mask = query.GetResult();
    EXPECT_EQ(mask, cap->segmentCommonTexture);
    EXPECT_TRUE(cap->SegmentCommonDataIsValid);
    EXPECT_EQ(mask->width(), 4);
    EXPECT_EQ(orvik::testing_support::ReadBack(mask).data, std::vector<std::uint8_t>(32, 255));
    EXPECT_EQ(BridgeTextures(), 1u);
    // The clean-up can also be called by itself, without a new frame, and it unregisters the
    // mask's texture just the same.
    cap->CleanupDetectorResult();
    EXPECT_EQ(BridgeTextures(), 0u);
}

TEST_F(FrameCapabilityTest, EntityTexturesAreCopiedInOrderAndReleasedWithTheFrame) {
    // The two masks differ in size and value, so a changed order would be noticed.
    lib->SetEntities({Mask(2, 2, 10), Mask(3, 1, 20)});
    NewFrame();
    auto query = cap->GetEntityRecognizeResult();
    lib->DeliverAll();
    const auto list = query.GetResult();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->width(), 3);
    EXPECT_EQ(orvik::testing_support::ReadBack((*list)[0]).data[0], 10);
    EXPECT_TRUE(cap->EntityRecognizeDataIsValid);
    EXPECT_EQ(EngineFreed(), 0u) << "the entity array is the library's";
    EXPECT_EQ(BridgeTextures(), 2u);
    NewFrame();
    // Like the face list, this one is emptied in place, and the textures in it are unregistered
    // with it.
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(BridgeTextures(), 0u);
}

TEST_F(FrameCapabilityTest, HairMasksKeepTheirBoundsAndBothArraysAreFreedOnce) {
    // The four bounds all differ, so a mix-up of the fields would show when the last one is read
    // back below.
    ZRBoundsDescription bounds{0.1f, 0.2f, 0.3f, 0.4f};
    lib->SetHair({{Mask(2, 2, 50), bounds}, {Mask(2, 2, 60), {}}});
    NewFrame();
    auto query = cap->GetSegmentHairResult();
    lib->DeliverAll();
    const auto hair = query.GetResult();
    ASSERT_EQ(hair->size(), 2u);
    EXPECT_TRUE(cap->SegmentHairDataIsValid);
    EXPECT_FLOAT_EQ((*hair)[0].hairTextureBounds.normalizedSizeY, 0.4f);
    EXPECT_EQ(orvik::testing_support::ReadBack((*hair)[1].hairTexture).data[0], 60);
    // One array holds the masks and one their bounds. Both are handed over to the engine, unlike
    // the entity array, so it has to free both after copying.
    EXPECT_EQ(EngineFreed(), 2u);
    EXPECT_EQ(lib->BlocksFreedByLibrary(), 0u);
    const auto first = (*hair)[0].hairTexture;
    NewFrame();
    EXPECT_TRUE(hair->empty());
    // The texture object survives because the test holds it, but its native pointer is cleared. A
    // mask kept past its frame no longer refers to an image.
    EXPECT_EQ(first->texturePtr(), 0);
    EXPECT_EQ(BridgeTextures(), 0u);
    EXPECT_EQ(EngineFreed(), 2u);
}

TEST_F(FrameCapabilityTest, AHairRecordWithOneArrayMissingStillFreesTheOther) {
    NewFrame();
    auto query = cap->GetSegmentHairResult();
    void* context = lib->Pending()[0].context;
    // Only the bounds array is set while the count says one entry, so the masks can't be read. The
    // block is allocated here because the completion takes it over and frees it.
    NativeSegmentHairData record{};
    record.hairBoundsPtr = static_cast<ZRBoundsDescription*>(std::malloc(sizeof(ZRBoundsDescription)));
    record.hairCount = 1;
    ZRFrameCapability::OnSegmentHairCompleted(context, record, 0);
    ASSERT_TRUE(query.IsCompleted());
    EXPECT_TRUE(query.GetResult()->empty());
    // For hair the flag becomes true even with an empty list, so it doesn't promise that there is
    // an entry to read.
    EXPECT_TRUE(cap->SegmentHairDataIsValid);
    EXPECT_EQ(EngineFreed(), 1u);
    // A second reply for the same request must not free the block again.
    lib->CancelAll();  // the stand-in's own reply names a freed handle
    EXPECT_EQ(EngineFreed(), 1u);
}

// ---- sharing, late replies, release ----

// One kind of query whose concurrent callers share one request: its library entry, its result's
// identity, and how many bridge textures one result registers.
struct SharedKind {
    const char* entry;
    // Returns the result's address as a plain pointer, so that lists and textures can go through
    // the same loop. The mask matters only to the similar query.
    std::function<orvik::Task<const void*>(ZRFrameCapability&, const TexturePtr& mask)> query;
    std::size_t textures;
};

// Waits for a task and gives the address of its result. The task is taken by value, so it lives as
// long as the coroutine does. The address keeps nothing alive: it is meaningful only while the
// capability still caches the object.
template <class T>
orvik::Task<const void*> Identity(orvik::Task<std::shared_ptr<T>> task) {
    const std::shared_ptr<T> value = co_await task;
    co_return static_cast<const void*>(value.get());
}

// The texture count is 1 for each kind because SetAllMasks supplies one entity and one hair mask.
// It has to change if that fixture does.
std::vector<SharedKind> SharedKinds() {
    return {
        {"NativeEntityRecognize", [](ZRFrameCapability& c, const TexturePtr&) { return Identity(c.GetEntityRecognizeResult()); }, 1},
        {"NativePersonMasking", [](ZRFrameCapability& c, const TexturePtr&) { return Identity(c.GetPersonMaskingResult()); }, 1},
        {"NativeSegmentCommon", [](ZRFrameCapability& c, const TexturePtr&) { return Identity(c.GetSegmentCommonResult()); }, 1},
        {"NativeSegmentHair", [](ZRFrameCapability& c, const TexturePtr&) { return Identity(c.GetSegmentHairResult()); }, 1},
        {"NativeSegmentSimilar", [](ZRFrameCapability& c, const TexturePtr& m) { return Identity(c.GetSegmentSimilarResult(m)); }, 1},
    };
}

// Gives each kind one small mask with a fill value of its own. Faces, body points and corners
// aren't set here.
void SetAllMasks(StandInFrameAnalysis& lib) {
    lib.SetEntities({Mask(2, 2, 1)});
    lib.SetPersonMask(Mask(2, 2, 2));
    lib.SetCommonMask(Mask(2, 2, 3));
    lib.SetHair({{Mask(2, 2, 4), {}}});
    lib.SetSimilarMask(Mask(2, 2, 5));
}

TEST_F(FrameCapabilityTest, ConcurrentQueriesOfOneKindShareOneRequestAndOneResult) {
    SetAllMasks(*lib);
    auto mask = orvik::gpu::RenderTexture::Make(4, 4);
    for (const SharedKind& kind : SharedKinds()) {
        // Starts each kind with empty caches, so that the first query of the pair has to ask the
        // library.
        NewFrame();
        const std::size_t before = RequestsOf(kind.entry);
        auto a = kind.query(*cap, mask);
        // Asked before any reply has come. Without sharing, this would send a second request, and
        // its texture would replace the first one while that stayed registered.
        auto b = kind.query(*cap, mask);
        EXPECT_EQ(RequestsOf(kind.entry), before + 1) << kind.entry;
        lib->DeliverAll();
        ASSERT_TRUE(a.IsCompleted() && b.IsCompleted()) << kind.entry;
        EXPECT_EQ(a.GetResult(), b.GetResult()) << kind.entry;
        EXPECT_EQ(BridgeTextures(), kind.textures) << kind.entry << ": no overwritten texture left registered";
        // Asked after the reply, so this one is answered from the cache, without waiting.
        auto c = kind.query(*cap, mask);
        ASSERT_TRUE(c.IsCompleted());
        EXPECT_EQ(c.GetResult(), a.GetResult()) << kind.entry;
        EXPECT_EQ(RequestsOf(kind.entry), before + 1) << kind.entry;
        cap->CleanupDetectorResult();
        EXPECT_EQ(BridgeTextures(), 0u) << kind.entry;
    }
}

TEST_F(FrameCapabilityTest, TheSimilarMaskIsCachedPerMaskItWasAskedWith) {
    lib->SetSimilarMask(Mask(2, 2, 9));
    NewFrame();
    auto maskA = orvik::gpu::RenderTexture::Make(4, 4);
    auto maskB = orvik::gpu::RenderTexture::Make(4, 4);
    auto a = cap->GetSegmentSimilarResult(maskA);
    lib->DeliverAll();
    auto b = cap->GetSegmentSimilarResult(maskB);
    ASSERT_EQ(RequestsOf("NativeSegmentSimilar"), 2u) << "another mask asks the library again";
    // The request for the first mask was delivered already, so the only one waiting is the second.
    EXPECT_EQ(lib->Pending()[0].args["mask"], static_cast<std::uint64_t>(maskB->GetNativeTexturePtr()));
    lib->DeliverAll();
    EXPECT_NE(a.GetResult(), b.GetResult());
    // The second mask's result doesn't push out the first: both stay cached and registered until
    // the clean-up.
    auto a2 = cap->GetSegmentSimilarResult(maskA);
    ASSERT_TRUE(a2.IsCompleted());
    EXPECT_EQ(a2.GetResult(), a.GetResult());
    EXPECT_EQ(RequestsOf("NativeSegmentSimilar"), 2u);
    EXPECT_EQ(BridgeTextures(), 2u);
    cap->CleanupDetectorResult();
    EXPECT_EQ(BridgeTextures(), 0u);
}

TEST_F(FrameCapabilityTest, AReplyArrivingAfterANewFrameIsDroppedAndItsEngineBlocksFreed) {
    SetAllMasks(*lib);
    NativeFacesData faces{};
    faces.faceCount = 1;
    lib->SetFaces(faces, std::vector<float>(212, 0.5f));
    lib->SetBodyPosture(std::vector<float>(54, 1.0f));
    NewFrame();
    auto mask = orvik::gpu::RenderTexture::Make(4, 4);
    auto oldFaces = cap->GetFaceDetectResult();
    auto oldBody = cap->GetBodyPostureResult();
    auto oldPerson = cap->GetPersonMaskingResult();
    auto oldHair = cap->GetSegmentHairResult();
    auto oldEntities = cap->GetEntityRecognizeResult();
    auto oldSimilar = cap->GetSegmentSimilarResult(mask);
    const std::size_t oldRequests = lib->PendingCount();

    NewFrame();
    auto newFaces = cap->GetFaceDetectResult();
    auto newPerson = cap->GetPersonMaskingResult();
    EXPECT_EQ(lib->PendingCount(), oldRequests + 2) << "the new frame asks anew";
    // Only the old frame's replies arrive.
    for (std::size_t i = 0; i < oldRequests; ++i) ASSERT_TRUE(lib->Deliver(lib->Pending()[0].id));

    ASSERT_TRUE(oldFaces.IsCompleted() && oldBody.IsCompleted() && oldPerson.IsCompleted() &&
                oldHair.IsCompleted() && oldEntities.IsCompleted() && oldSimilar.IsCompleted());
    // The reply did hold a face, but its frame has ended, so the caller gets an empty list. Corner
    // queries behave differently and still hand late results to their callers.
    EXPECT_TRUE(oldFaces.GetResult()->empty());
    EXPECT_TRUE(oldBody.GetResult()->empty());
    EXPECT_EQ(oldPerson.GetResult(), orvik::gpu::Texture2D::blackTexture());
    EXPECT_TRUE(oldHair.GetResult()->empty());
    EXPECT_TRUE(oldEntities.GetResult()->empty());
    EXPECT_EQ(oldSimilar.GetResult(), orvik::gpu::Texture2D::blackTexture());
    // The new frame's caches are untouched: its own queries still wait.
    EXPECT_FALSE(newFaces.IsCompleted());
    ASSERT_NE(cap->detectedFaceData, nullptr);
    // This is the new query's list, still waiting for its own reply. Had the old reply been
    // written into the cache, one face would be in it.
    EXPECT_TRUE(cap->detectedFaceData->empty());
    EXPECT_FALSE(cap->FaceDetectDataIsValid);
    EXPECT_EQ(cap->detectedBodyData, nullptr);
    EXPECT_FALSE(newPerson.IsCompleted());
    EXPECT_EQ(cap->personMaskTexture, nullptr);
    EXPECT_EQ(cap->hairMasks, nullptr);
    EXPECT_EQ(BridgeTextures(), 0u) << "no texture made for a dropped reply";
    // Dropping a reply doesn't lift the duty to free what it carries. The masks and the bounds
    // still belong to the engine.
    EXPECT_EQ(EngineFreed(), 2u) << "the dropped hair record's arrays";

    // Delivers the two requests left, those of the new frame, to show that the dropped replies did
    // them no harm.
    lib->DeliverAll();
    ASSERT_TRUE(newPerson.IsCompleted());
    EXPECT_EQ(newPerson.GetResult(), cap->personMaskTexture);
    ASSERT_TRUE(newFaces.IsCompleted());
    EXPECT_EQ(newFaces.GetResult()->size(), 1u);
}

TEST_F(FrameCapabilityTest, ReleaseEndsPendingRequestsAndALateReplyOnlyFreesTheEngineBlocks) {
    SetAllMasks(*lib);
    NewFrame();
    auto mask = orvik::gpu::RenderTexture::Make(4, 4);
    auto faces = cap->GetFaceDetectResult();
    auto body = cap->GetBodyPostureResult();
    auto entities = cap->GetEntityRecognizeResult();
    auto person = cap->GetPersonMaskingResult();
    auto common = cap->GetSegmentCommonResult();
    auto hair = cap->GetSegmentHairResult();
    auto similar = cap->GetSegmentSimilarResult(mask);
    // One open request for each of the seven kinds. Corners aren't among them; the next test
    // covers those.
    ASSERT_EQ(ZRFrameCapability::PendingRequestCount(), 7u);

    // Release doesn't wait for the library. It resumes the waiting queries itself, and each ends
    // with the same empty answer as a cancelled one.
    auto released = ZRFrameCapability::Release();
    ASSERT_TRUE(released.IsCompleted());
    released.GetResult();
    EXPECT_FALSE(ZRFrameCapability::HasInstance());
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
    const auto black = orvik::gpu::Texture2D::blackTexture();
    ASSERT_TRUE(faces.IsCompleted() && body.IsCompleted() && entities.IsCompleted() && person.IsCompleted() &&
                common.IsCompleted() && hair.IsCompleted() && similar.IsCompleted());
    EXPECT_TRUE(faces.GetResult()->empty());
    EXPECT_TRUE(body.GetResult()->empty());
    EXPECT_TRUE(entities.GetResult()->empty());
    EXPECT_EQ(person.GetResult(), black);
    EXPECT_EQ(common.GetResult(), black);
    EXPECT_TRUE(hair.GetResult()->empty());
    EXPECT_EQ(similar.GetResult(), black);
    // The fixture's pointer keeps the released object alive, so its cleared state can still be
    // looked at.
    EXPECT_EQ(cap->sourceTexture, nullptr);

    // The library answers anyway: only the hair arrays, which are the engine's, are freed.
    EXPECT_EQ(lib->DeliverAll(), 7u);
    // The contexts are gone, yet the completion still has to free the record's two arrays. Nothing
    // is copied and no texture is made.
    EXPECT_EQ(EngineFreed(), 2u);
    EXPECT_EQ(BridgeTextures(), 0u);
    // Makes a new instance, so TearDown again has one to release.
    cap = ZRFrameCapability::Instance();
}

TEST_F(FrameCapabilityTest, ReleaseEndsAPendingCornerDetectionAndALateReplyFreesItsBlock) {
    lib->SetCorners({1, 2, 3, 4, 5, 6});
    NewFrame();
    auto corners = cap->GetCornerDataResult(10, 0.1f, 5.0f, 3.0f, 1.0f);
    // The highlight mask is drawn at once and needs no reply. It is here so that Release has one
    // to drop.
    auto highlight = cap->GetHighLightDetectResult(0.5f);
    ASSERT_EQ(RequestsOf("NativeCornerDetect"), 1u);
    ASSERT_FALSE(corners.IsCompleted());

    ZRFrameCapability::Release().GetResult();
    ASSERT_TRUE(corners.IsCompleted());
    EXPECT_TRUE(corners.GetResult()->empty());
    EXPECT_EQ(ZRFrameCapability::PendingRequestCount(), 0u);
    // The pending entry is removed too, so the late reply finds nothing to fill.
    EXPECT_TRUE(cap->cornerDataCacheDict.empty());
    EXPECT_EQ(cap->highLightMask, nullptr);
    EXPECT_EQ(cap->constractTexture, nullptr);
    EXPECT_FLOAT_EQ(cap->lastHighlightIntensity, -1.0f);

    EXPECT_EQ(lib->DeliverAll(), 1u);
    EXPECT_EQ(EngineFreed(), 1u) << "the corner block is the engine's, answered or not";
    cap = ZRFrameCapability::Instance();
}

TEST_F(FrameCapabilityTest, EveryHostBlockGivenToTheEngineIsFreedOnceAndNoBridgeTextureOutlivesTheFrame) {
    SetAllMasks(*lib);
    // Several entries per kind, because blocks are freed per array and textures are released per
    // entry. Two hair masks still mean just two arrays.
    lib->SetHair({{Mask(2, 2, 4), {}}, {Mask(1, 1, 4), {}}});
    lib->SetEntities({Mask(2, 2, 1), Mask(2, 2, 1), Mask(2, 2, 1)});
    lib->SetBodyPosture(std::vector<float>(3 * 54, 1.0f));
    auto mask = orvik::gpu::RenderTexture::Make(4, 4);
    NewFrame();
    auto faces = cap->GetFaceDetectResult();
    auto body = cap->GetBodyPostureResult();
    auto entities = cap->GetEntityRecognizeResult();
    auto person = cap->GetPersonMaskingResult();
    auto common = cap->GetSegmentCommonResult();
    auto hair = cap->GetSegmentHairResult();
    auto similar = cap->GetSegmentSimilarResult(mask);
    lib->DeliverAll();
    // Three entities, the person mask, the common mask, two hair masks and the similar mask: eight
    // textures.
    EXPECT_EQ(BridgeTextures(), 3u + 1u + 1u + 2u + 1u);
    // Handed out: posture block, entity array, two hair arrays.
    EXPECT_EQ(lib->BlocksHandedOut(), 4u);
    // The posture block and the entity array are freed by the library and the two hair arrays by
    // the engine. Together that is the four blocks handed out, each freed once.
    EXPECT_EQ(lib->BlocksFreedByLibrary(), 2u);
    EXPECT_EQ(EngineFreed(), 2u);
    cap->CleanupDetectorResult();
    EXPECT_EQ(BridgeTextures(), 0u);
    // The clean-up unregisters textures but frees no blocks, as those went right after copying.
    EXPECT_EQ(EngineFreed(), 2u);
}

}  // namespace
}  // namespace frame_capability_test
