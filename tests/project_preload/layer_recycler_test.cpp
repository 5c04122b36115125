// The layer resource recycler: which layers free, restore and pre-render around each frame, and
// how a list is cut into chunks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PreloadTestLayers.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Awaitables.h"
#include "render/ZRLayerResourceRecycler.h"

namespace preloadtest::layer_recycler_test {
namespace {

using R = ZRLayerResourceRecycler;

// The recycler keeps its lists in static state and compares each frame with the one before. The
// fixture resets that state and reuses the same four layer objects, so a layer named in two frames
// counts as the same layer.
class RecyclerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers remembered from an earlier test would otherwise be recycled in this test's first
        // request.
        R::Reset();
        CallLog().clear();
        for (const char* n : {"A", "B", "C", "D"}) layers_[n] = std::make_shared<TestLayer>(ZRRenderLayerType::Photo, n);
    }
    void TearDown() override { R::Reset(); }

    ZRPreloadedFrameRenderDataPtr Frame(const std::vector<std::string>& names) {
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(10);
        for (const auto& n : names) {
            // The entity and the parameter set are new for each frame and only the layer is
            // shared, so what is recycled or restored is decided by layer.
            frame->SetLayer(std::make_shared<OrvikEntity>(n, ZRRenderLayerType::Photo), layers_[n]);
            frame->SetParameter(layers_[n], std::make_shared<ZRLayerParameters>());
        }
        return frame;
    }
    // One frame request as the engine makes it; the log of the calls.
    std::vector<std::string> Request(const ZRPreloadedFrameRenderDataPtr& frame, std::optional<R::Chunks>* chunksOut = nullptr) {
        CallLog().clear();
        auto chunks = R::LayerResourceRecyclingBeforeRender(frame).GetResult();
        R::LayerResourceRestoreAndExecutePreRender(frame).GetResult();
        // Marks where drawing would happen, so the log shows which hooks ran before it and which
        // after.
        CallLog().push_back("render");
        if (chunksOut) *chunksOut = chunks;
        // Takes the chunks the first step returned, so the same layers get Before and After. On a
        // first frame there are none, and the call does nothing.
        R::LayerResourceRecyclingAfterRender(chunks).GetResult();
        return CallLog();
    }
    std::map<std::string, std::shared_ptr<TestLayer>> layers_;
};

using Log = std::vector<std::string>;

// Going from A, B, C to B, D: A and C have left and are recycled, D is new and is restored, and B
// is in both and gets neither. Pre-rendering runs for the current layers each time.
TEST_F(RecyclerTest, FramesABCThenBDRecycleAndRestoreOnlyWhatChanged) {
    std::optional<R::Chunks> chunks;
    EXPECT_EQ(Request(Frame({"A", "B", "C"}), &chunks),
              (Log{"A:Restore", "B:Restore", "C:Restore", "A:PreRender", "B:PreRender", "C:PreRender", "render"}));
    EXPECT_FALSE(chunks.has_value());

    EXPECT_EQ(Request(Frame({"B", "D"}), &chunks),
              (Log{"A:Before", "C:Before", "D:Restore", "B:PreRender", "D:PreRender", "render", "A:After", "C:After"}));
    ASSERT_TRUE(chunks.has_value());
    // Two layers left, and two divided by three rounds up to one layer a chunk, so there are two
    // chunks.
    EXPECT_EQ(chunks->size(), 2u);

    // The same frame again: nothing but the pre-render steps.
    EXPECT_EQ(Request(Frame({"B", "D"}), &chunks), (Log{"B:PreRender", "D:PreRender", "render"}));
    ASSERT_TRUE(chunks.has_value());
    // A repeated frame gives an empty list, while a first frame gives no list at all.
    EXPECT_TRUE(chunks->empty());
}

TEST_F(RecyclerTest, TheFramesRootLayerAndNonReceiversOnlyMissWhatTheyShould) {
    auto frame = Frame({"A", "B"});
    // The root layer is restored like the others but gets no pre-render step.
    frame->rootLayer = layers_["A"];
    EXPECT_EQ(Request(frame), (Log{"A:Restore", "B:Restore", "B:PreRender", "render"}));
}

TEST_F(RecyclerTest, AFrameWithoutAMapForgetsBothLists) {
    Request(Frame({"A"}));
    auto cleaned = Frame({"B"});
    // Cleanup takes the frame's maps away. A is then not recycled although it has left, and both
    // remembered lists are dropped.
    cleaned->Cleanup();
    std::optional<R::Chunks> chunks;
    EXPECT_EQ(Request(cleaned, &chunks), (Log{"render"}));
    EXPECT_FALSE(chunks.has_value());
    EXPECT_FALSE(R::lastBeforeRenderRecyclingLayerList().has_value());
    EXPECT_FALSE(R::lastRestoreLayerList().has_value());
    // The next frame restores like a first frame and recycles nothing.
    EXPECT_EQ(Request(Frame({"C"})), (Log{"C:Restore", "C:PreRender", "render"}));
}

TEST(RecyclerChunks, AtMostThreeChunksOfCeilingNOverThree) {
    const std::vector<std::pair<int, std::vector<std::size_t>>> cases{
        {0, {}}, {1, {1}}, {3, {1, 1, 1}}, {4, {2, 2}}, {7, {3, 3, 1}}, {9, {3, 3, 3}}, {10, {4, 4, 2}}};
    for (const auto& [n, sizes] : cases) {
        R::LayerList layers;
        for (int i = 0; i < n; ++i) layers.push_back(std::make_shared<TestLayer>(ZRRenderLayerType::Photo));
        // The chunk size is n / 3 rounded up: 7 gives 3, so 3, 3, 1, and 4 gives 2, so 2, 2 with
        // no third chunk.
        const auto chunks = R::SplitList(layers);
        std::vector<std::size_t> got;
        // Runs on from one chunk to the next, so a lost, repeated or reordered layer fails the
        // comparison.
        std::size_t at = 0;
        for (const auto& c : chunks) {
            got.push_back(c.size());
            for (const auto& l : c) EXPECT_EQ(l, layers[at++]) << n;  // consecutive, in list order
        }
        EXPECT_EQ(got, sizes) << n;
    }
}

// A receiver whose restore waits one frame: the chunks interleave, the layers of one chunk do not.
class WaitingLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
    orvik::Task<void> LayerResourceRestore() override {
        CallLog().push_back(name + ":begin");
        co_await orvik::NextFrame();
        CallLog().push_back(name + ":end");
    }
};

TEST(RecyclerConcurrency, SevenReceiversRunAsThreeChunksInParallel) {
    // The restore waits for a frame, so the test binds the main thread and resets the runtime
    // before it drives the loop itself.
    orvik::MainThread::Bind();
    orvik::Runtime::ResetForTests();
    R::Reset();
    CallLog().clear();
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(10);
    for (int i = 1; i <= 7; ++i) {
        auto l = std::make_shared<WaitingLayer>(ZRRenderLayerType::Photo, std::to_string(i));
        frame->SetLayer(std::make_shared<OrvikEntity>("n" + std::to_string(i), ZRRenderLayerType::Photo), l);
        frame->SetParameter(l, std::make_shared<ZRLayerParameters>());
    }
    auto task = R::LayerResourceRestoreAndExecutePreRender(frame);
    // The longest chunk waits three times, so ten frames are ample. The cap makes a task that
    // never finishes fail the check below instead of hanging.
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    ASSERT_TRUE(task.IsCompleted());
    task.GetResult();
    // Seven layers with a begin and an end each make 14 entries; the pre-render entries after them
    // are cut off.
    const std::vector<std::string> restoreOrder(CallLog().begin(), CallLog().begin() + 14);
    // The chunks are 1 2 3, 4 5 6 and 7. Their first layers all begin at once, and after each
    // frame a chunk ends one layer and begins its next.
    EXPECT_EQ(restoreOrder, (Log{"1:begin", "4:begin", "7:begin", "1:end", "2:begin", "4:end", "5:begin", "7:end",
                                 "2:end", "3:begin", "5:end", "6:begin", "3:end", "6:end"}));
    // The recycler, the runtime and the thread binding are shared by the process, so they are put
    // back for the tests that follow.
    R::Reset();
    orvik::Runtime::ResetForTests();
    orvik::MainThread::Unbind();
}

}  // namespace
}  // namespace preloadtest::layer_recycler_test
