// The frame preload: visible nodes, jobs per group, 3D grouping, layer preparation with child
// effects and bind placement, the bounded frame cache, and move and bind with the display kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PreloadTestLayers.h"
#include "common/ZRLogger.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityResolver.h"
#include "project/params/ZRLayer3DParameters.h"
#include "project/parameters/ZRValueType.h"
#include "project/transform/MdTransformExtension.h"
#include "project/transform/MdTransform.h"

namespace preloadtest::frame_preload_test {
namespace {

using Policy = ZREntityResolverPreloadPolicyV3;
using LayerPtr = std::shared_ptr<ZRRenderLayerBase>;

// Collects the error texts logged during its lifetime. Create it before the call whose errors are
// checked, since earlier texts are not seen. The handler holds a pointer to this object, so the
// destructor has to remove it.
class ErrorLog {
public:
    ErrorLog() : id_(ZRLogger::OnErrorAction.Add([this](const std::string& t) { texts.push_back(t); })) {}
    ~ErrorLog() { ZRLogger::OnErrorAction.Remove(id_); }
    // Matches a substring, so a test may give just the telling part of a message.
    bool Contains(const std::string& part) const {
        for (const auto& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Declared before id_ because members are built in declaration order: the vector has to exist
    // before the handler that appends to it is registered.
    std::vector<std::string> texts;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

// Gives the JSON form of a vector parameter. std::to_string writes six decimals, so 0.5 becomes
// 0.500000 and smaller fractions are rounded away.
std::string V3(float x, float y, float z) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"z\":" + std::to_string(z) + "}";
}

OrvikParameterWire Wire(std::string name, ZRValueType type, std::string value) {
    OrvikParameterWire w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    return w;
}

// Makes an enabled node with no parameters, children or binding. The times are on the parent's
// timeline: start 50 with duration 10 is not visible at time 1.
OrvikEntityPtr Node(std::string guid, ZRRenderLayerType type, double start, double duration, bool enable3D = false) {
    auto e = std::make_shared<OrvikEntity>(std::move(guid), type);
    e->enable = true;
    e->enable3D = enable3D;
    e->start = start;
    e->duration = duration;
    return e;
}

// Replaces the node's whole parameter list, so call it before adding other parameters.
void Place(OrvikEntity& e, orvik::Vector3 t, orvik::Vector3 r, orvik::Vector3 s) {
    e.parameters = std::make_shared<OrvikParameterList>();
    e.parameters->push_back(Wire("Translate", ZRValueType::Vector3, V3(t.x, t.y, t.z)));
    e.parameters->push_back(Wire("Rotation", ZRValueType::Vector3, V3(r.x, r.y, r.z)));
    e.parameters->push_back(Wire("Scale", ZRValueType::Vector3, V3(s.x, s.y, s.z)));
}

// The child list is optional and is created for the first child. Only the list is filled: no
// parent link is set here, the tests read those after a resolver has been built on the tree.
void Add(const OrvikEntityPtr& parent, const OrvikEntityPtr& child) {
    if (!parent->childEntities) parent->childEntities.emplace();
    parent->childEntities->push_back(child);
}

// A missing list and an empty one both give an empty result, so a test that must tell them apart
// has to look at the optional itself.
std::vector<std::string> Guids(const std::optional<OrvikEntityList>& list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& n : *list) out.push_back(n->guid);
    return out;
}

// ---- ReBuild3DGroup -----------------------------------------------------------------------------------

std::shared_ptr<TestLayer> MakeLayer(const char* name, bool is3D, bool particle = false) {
    auto l = std::make_shared<TestLayer>(particle ? ZRRenderLayerType::ParticleSystem : ZRRenderLayerType::Photo, name);
    // Grouping reads the 3D flag from the current set, and the checks read its results from there,
    // so a layer needs a set before it is queued.
    l->SetCurrent(is3D);
    return l;
}

// Returns a reference into the layer's current set. The layer must have one, and the reference is
// good only while that set lives.
const ZRLayer3DParameters& P3D(const LayerPtr& l) { return l->currentFrameParameters()->layer3DParameters; }

// The particle layers wait until the 3D group is over: P1 moves behind C, and both particle layers
// come out just before D, the 2D layer that ends the group. The order among ordinary layers and
// among particle layers stays as queued.
TEST(ReBuild3DGroupTest, GroupsThreeDLayersAndBatchesParticlesBeforeTheNext2DLayer) {
    auto a = MakeLayer("A", false), b = MakeLayer("B", true), p1 = MakeLayer("P1", true, true);
    auto c = MakeLayer("C", true), p2 = MakeLayer("P2", true, true), d = MakeLayer("D", false);
    ZRRenderJob job;
    job.layerQueue = {a, b, p1, c, p2, d};
    Policy::ReBuild3DGroup(job);

    ASSERT_EQ(job.layerQueue.size(), 6u);
    const std::vector<LayerPtr> expected{a, b, c, p1, p2, d};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(job.layerQueue[i], expected[i]) << i;

    EXPECT_TRUE(P3D(b).isFirst3DLayer);
    EXPECT_EQ(P3D(b).layerIndexWith3D, 0);
    // The group count is 2, for B and C. The two particle layers are not part of it.
    EXPECT_EQ(P3D(b).layer3DGroupCount, 2);
    EXPECT_EQ(P3D(b).layerIndex, 1);
    EXPECT_FALSE(P3D(c).isFirst3DLayer);
    EXPECT_EQ(P3D(c).layerIndexWith3D, 1);
    // C stood at position 3 in the input, behind P1, but gets index 2: a particle layer that is
    // held back takes no number ahead of it.
    EXPECT_EQ(P3D(c).layerIndex, 2);
    EXPECT_TRUE(P3D(p1).isFirstParticleLayer);
    EXPECT_FALSE(P3D(p1).isLastParticleLayer);
    EXPECT_FALSE(P3D(p2).isFirstParticleLayer);
    EXPECT_TRUE(P3D(p2).isLastParticleLayer);
}

// Five layers go in and four come out, because the hidden one is dropped from the queue. B, A, C
// and P keep their order.
TEST(ReBuild3DGroupTest, HiddenLayersAdvanceTheCounterAnd2DLayersEndTheGroup) {
    auto hidden = MakeLayer("H", true);
    hidden->performRendering = false;
    auto b = MakeLayer("B", true), a = MakeLayer("A", false), c = MakeLayer("C", true), p = MakeLayer("P", true, true);
    ZRRenderJob job;
    job.layerQueue = {hidden, b, a, c, p};
    Policy::ReBuild3DGroup(job);
    ASSERT_EQ(job.layerQueue.size(), 4u);
    EXPECT_EQ(job.layerQueue[0], b);
    EXPECT_EQ(job.layerQueue[3], p);
    EXPECT_EQ(P3D(b).layerIndex, 1);  // the hidden layer counted
    EXPECT_EQ(P3D(b).layer3DGroupCount, 1);
    EXPECT_TRUE(P3D(c).isFirst3DLayer);  // a new group after the 2D layer
    // The numbers run on across groups: H used 0, B has 1, A used 2, so C gets 3 although it opens
    // a new group.
    EXPECT_EQ(P3D(c).layerIndex, 3);
    // A single pending particle layer is both first and last of its batch.
    EXPECT_TRUE(P3D(p).isFirstParticleLayer);
    EXPECT_TRUE(P3D(p).isLastParticleLayer);
}

// A particle layer without the 3D flag is an error and not a layer to be skipped: the exception
// leaves ReBuild3DGroup, and its text says that particle layers support 3D only.
TEST(ReBuild3DGroupTest, A2DParticleLayerFailsThePreload) {
    ZRRenderJob job;
    job.layerQueue = {MakeLayer("B", true), MakeLayer("P", false, true)};
    try {
        Policy::ReBuild3DGroup(job);
        FAIL() << "a 2D particle layer was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "粒子图层仅支持3D");
    }
}

// A bound node needs its parent's transform first, so the chain is queued from its far end. The
// node itself appears twice, first with render false to be prepared and then with render true to
// be drawn, while its bind parents are prepared only.
TEST(CollectPreloadLayersTest, QueuesTheBindChainTopmostFirstThenTheNodeDrawn) {
    auto top = Node("top", ZRRenderLayerType::Photo, 0, 1);
    auto mid = Node("mid", ZRRenderLayerType::Photo, 0, 1);
    auto n = Node("n", ZRRenderLayerType::Photo, 0, 1);
    // The nodes are linked by hand because no resolver runs here. The local variables keep top and
    // mid alive for the whole test.
    mid->bindParent = top;
    n->bindParent = mid;
    std::vector<Policy::EntityPrepareNode> stack;
    std::deque<Policy::EntityPrepareNode> queue;
    Policy::CollectPreloadLayers(n, 0, 0, stack, queue);
    ASSERT_EQ(queue.size(), 4u);
    const std::vector<std::pair<std::string, bool>> expected{{"top", false}, {"mid", false}, {"n", false}, {"n", true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(queue[i].entity->guid, expected[i].first) << i;
        EXPECT_EQ(queue[i].render, expected[i].second) << i;
    }
    // These are plain nodes without children, so no group is left on the stack to be visited.
    EXPECT_TRUE(stack.empty());
}

// ---- Whole frames through the resolver ----------------------------------------------------------------

class FramePreloadTest : public ::testing::Test {
protected:
    // Builds the tree but no resolver, so a test can still change nodes before it calls Make().
    void SetUp() override {
        host_ = std::make_shared<orvik::host::RecordingHost>();
        // The host is installed before a resolver exists, and TearDown removes it only after the
        // resolver has been cleaned up.
        orvik::host::HostEnvironment::InstallAll(host_);
        // root -> [ A (2D), G (group) -> [ B (3D), C ], T bound to A, late (out of time) ]
        root_ = Node("root", ZRRenderLayerType::Root, 0, 100);
        a_ = Node("A", ZRRenderLayerType::Photo, 0, 100);
        // The offsets, angles and scales of A and G differ, so a move between their spaces that
        // skipped the conversion would show in the matrices.
        Place(*a_, {10, 20, 0}, {0, 0, 30}, {2, 2, 1});
        g_ = Node("G", ZRRenderLayerType::Root, 0, 100);
        Place(*g_, {-5, 7, 0}, {0, 0, 45}, {0.5f, 0.5f, 1});
        b_ = Node("B", ZRRenderLayerType::Photo, 0, 100, true);
        c_ = Node("C", ZRRenderLayerType::Photo, 0, 100);
        t_ = Node("T", ZRRenderLayerType::Text, 0, 100);
        // Binding names its target by guid. T stays a child of the root for drawing, only its
        // transform hangs under A.
        t_->bind = "A";
        // Visible from 50 to 60, so it is absent from the frames the tests load at 0 to 10
        // seconds.
        late_ = Node("late", ZRRenderLayerType::Photo, 50, 10);
        Add(root_, a_);
        Add(root_, g_);
        Add(g_, b_);
        Add(g_, c_);
        Add(root_, t_);
        Add(root_, late_);
    }
    void TearDown() override {
        // Waits for the cleanup to finish while the host is still installed. The check covers a
        // test that ended before Make().
        if (resolver_) resolver_->Cleanup().GetResult();
        orvik::host::HostEnvironment::Reset();
    }
    void Make() { resolver_ = std::make_shared<ZREntityResolver>(root_); }
    // The closing false asks for the neighbouring frames as well, so one call loads three frames:
    // at 30 frames a second, those at t - 1/30, t and t + 1/30.
    ZRPreloadedFrameRenderDataPtr Preload(double t, double rate = 30.0) {
        return resolver_->Preload(t, std::nullopt, std::nullopt, rate, {64, 64}, {64, 64}, false).GetResult();
    }
    // Gives null for a node that has no layer in the frame, so a comparison with an expected layer
    // fails instead of crashing.
    LayerPtr LayerOf(const ZRPreloadedFrameRenderDataPtr& f, const OrvikEntityPtr& n) {
        return std::dynamic_pointer_cast<ZRRenderLayerBase>(f->GetLayer(n));
    }

    // First among the members, so it is built before resolver_ and destroyed after it. The factory
    // still has the test classes when the resolver goes away.
    ScopedTestLayerClasses classes_;
    std::shared_ptr<orvik::host::RecordingHost> host_;
    OrvikEntityPtr root_, a_, g_, b_, c_, t_, late_;
    std::shared_ptr<ZREntityResolver> resolver_;
};

// A group's content has to be ready before the group is drawn into its parent. G's job is
// therefore on top and has G's layer as its output, and the job below queues that same layer
// between A and T.
TEST_F(FramePreloadTest, BuildsOneJobPerVisibleGroupInnermostOnTop) {
    Make();
    auto frame = Preload(1.0);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->RenderJobCount(), 2u);
    const ZRRenderJob& inner = frame->RenderJobFromTop(0);
    const ZRRenderJob& outer = frame->RenderJobFromTop(1);
    ASSERT_EQ(inner.layerQueue.size(), 2u);
    EXPECT_EQ(inner.layerQueue[0], LayerOf(frame, b_));
    EXPECT_EQ(inner.layerQueue[1], LayerOf(frame, c_));
    EXPECT_EQ(std::dynamic_pointer_cast<ZRRenderLayerBase>(inner.output), LayerOf(frame, g_));
    ASSERT_EQ(outer.layerQueue.size(), 3u);  // "late" is out of render time
    EXPECT_EQ(outer.layerQueue[0], LayerOf(frame, a_));
    EXPECT_EQ(outer.layerQueue[1], LayerOf(frame, g_));
    EXPECT_EQ(outer.layerQueue[2], LayerOf(frame, t_));
    EXPECT_EQ(frame->GetLayer(late_), nullptr);
    EXPECT_EQ(frame->rootLayer, LayerOf(frame, root_));
    EXPECT_TRUE(P3D(LayerOf(frame, b_)).isFirst3DLayer);
}

TEST_F(FramePreloadTest, LayersTakeTheCurrentSetAndTheNeighboursSets) {
    Make();
    auto frame = Preload(2.0);
    const auto layer = LayerOf(frame, a_);
    // Both sides are the same set object: the layer points to the one the frame stores and not to
    // a copy.
    EXPECT_EQ(layer->currentFrameParameters(), frame->GetParameter(layer));
    ASSERT_NE(layer->previousFrameParameters(), nullptr);
    ASSERT_NE(layer->nextFrameParameters(), nullptr);
    EXPECT_NE(layer->previousFrameParameters(), layer->currentFrameParameters());
    // Time 2.0 lies well inside the node's 0 to 100 range, so clamping does not touch the
    // neighbours' times, each one thirtieth of a second away.
    EXPECT_DOUBLE_EQ(layer->previousFrameParameters()->renderTime(), 2.0 - 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(layer->nextFrameParameters()->renderTime(), 2.0 + 1.0 / 30.0);
    // The node's local time is clamped to [0, duration].
    EXPECT_DOUBLE_EQ(frame->GetParameter(b_)->renderTime(), 2.0);
    EXPECT_TRUE(frame->GetParameter(b_)->enable3D());
}

TEST_F(FramePreloadTest, ABoundNodeIsPlacedUnderACopyOfItsBindParentsTransform) {
    Make();
    // Only the current frame: the neighbours would prepare the node again, and the node's
    // transform is the one its latest preparation set.
    auto frame = resolver_->Preload(1.0, std::nullopt, std::nullopt, 30.0, {64, 64}, {64, 64}, true).GetResult();
    auto tTransform = frame->GetParameter(t_)->currentCompoundTransform();
    auto aTransform = frame->GetParameter(a_)->currentCompoundTransform();
    ASSERT_NE(tTransform->parent(), nullptr);
    EXPECT_NE(tTransform->parent(), aTransform);  // a copy, not the parent's own transform
    EXPECT_EQ(tTransform->parent()->localPosition(), aTransform->localPosition());
    // The node points at the very transform of its set, which is why a later preparation of the
    // same node would replace it.
    EXPECT_EQ(t_->transform, tTransform);
}

// Flattening keeps what a 2D node can follow: the x position and the z angle survive, while the x
// and y angles and the depth become 0.
TEST_F(FramePreloadTest, A2DNodeBoundToA3DParentSeesItFlattened) {
    a_->enable3D = true;
    // None of the position and angle parts is zero, so a part that was wrongly kept or dropped is
    // visible in the result.
    Place(*a_, {10, 20, 30}, {40, 50, 60}, {1, 1, 1});
    Make();
    auto frame = Preload(1.0);
    auto parent = frame->GetParameter(t_)->currentCompoundTransform()->parent();
    ASSERT_NE(parent, nullptr);
    const auto aTransform = frame->GetParameter(a_)->currentCompoundTransform();
    EXPECT_FLOAT_EQ(parent->localEulerAngles().x, 0.0f);
    EXPECT_FLOAT_EQ(parent->localEulerAngles().y, 0.0f);
    EXPECT_FLOAT_EQ(parent->localEulerAngles().z, aTransform->localEulerAngles().z);
    EXPECT_FLOAT_EQ(parent->localPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(parent->localPosition().x, aTransform->localPosition().x);
}

TEST_F(FramePreloadTest, TheFirstActiveCameraLightsThe3DLayersAndIsNotDrawn) {
    auto cam1 = Node("cam1", ZRRenderLayerType::Camera, 0, 100);
    auto cam2 = Node("cam2", ZRRenderLayerType::Camera, 0, 100);
    Add(g_, cam1);
    Add(g_, cam2);
    Make();
    auto frame = Preload(1.0);
    // Cameras are visited from the last list entry to the first: cam2 supplies the matrices.
    auto camera2 = std::dynamic_pointer_cast<TestCameraLayer>(LayerOf(frame, cam2));
    ASSERT_NE(camera2, nullptr);
    camera2->matrices.fov = 12.5f;  // (the matrices are read at preparation: rebuild the frame)
    (void)resolver_->UpdateRootEntityForWork("root").GetResult();
    frame = Preload(1.0);
    const ZRRenderJob& inner = frame->RenderJobFromTop(0);
    // Cameras are queued first; the one reached second is drawn as an ordinary layer.
    ASSERT_EQ(inner.layerQueue.size(), 3u);
    EXPECT_EQ(inner.layerQueue[0], LayerOf(frame, cam1));
    EXPECT_EQ(inner.layerQueue[1], LayerOf(frame, b_));
    EXPECT_EQ(inner.layerQueue[2], LayerOf(frame, c_));
    EXPECT_FLOAT_EQ(frame->GetParameter(b_)->cameraMatrices().fov, 12.5f);
    // C is a 2D layer of the same group and keeps the default 2D matrices, so the camera affects
    // 3D layers only.
    EXPECT_FLOAT_EQ(frame->GetParameter(c_)->cameraMatrices().fov, CameraMatrices::default2DMatrices.fov);
}

TEST_F(FramePreloadTest, AnAdjustmentLayerParentsTheLayersBelowItToItsTransform) {
    auto adjust = Node("adj", ZRRenderLayerType::Adjust, 0, 100);
    // Added last in G's list. The layers below it are the entries before it, B and C.
    Add(g_, adjust);
    Make();
    auto frame = Preload(1.0);
    const auto set = frame->GetParameter(adjust);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsTransformWillRoundToChildLayers());
    // B is 3D and C is 2D, so both kinds are shown to be parented to the moved transform.
    for (const auto& below : {b_, c_}) {
        auto parent = frame->GetParameter(below)->currentCompoundTransform()->parent();
        ASSERT_NE(parent, nullptr) << below->guid;
        EXPECT_EQ(parent->localPosition(), orvik::Vector3(5.0f, 0.0f, 0.0f)) << below->guid;
    }
    // Layers of other groups are not moved.
    EXPECT_NE(frame->GetParameter(a_)->currentCompoundTransform()->parent()->localPosition(), orvik::Vector3(5.0f, 0.0f, 0.0f));
}

// Of the three entries only fx is attached. The disabled one is passed over, and the Photo node is
// refused with an error that names its host, guid and type, yet the frame is still made.
TEST_F(FramePreloadTest, ChildEffectsAreAttachedSkippingDisabledAndWrongKinds) {
    auto fx = Node("fx", ZRRenderLayerType::MdEffect, 0, 1);
    auto off = Node("off", ZRRenderLayerType::MdEffect, 0, 1);
    off->enable = false;
    auto wrong = Node("wrong", ZRRenderLayerType::Photo, 0, 1);
    a_->childEffects = OrvikEntityList{fx, off, wrong};
    Make();
    ErrorLog errors;
    auto frame = Preload(1.0);
    auto host = std::dynamic_pointer_cast<TestLayer>(LayerOf(frame, a_));
    ASSERT_TRUE(host->childEffects.has_value());
    ASSERT_EQ(host->childEffects->size(), 1u);
    EXPECT_TRUE(errors.Contains("A加载子效果[guid:wrong type:Photo]失败，子效果类型错误！")) << errors.texts.size();
    // A refused or disabled entry must not have a layer created for it, since nothing would use
    // that layer.
    EXPECT_FALSE(resolver_->layerFactory()->RenderLayerIsLoaded(wrong));
    EXPECT_FALSE(resolver_->layerFactory()->RenderLayerIsLoaded(off));
    // The child effect's set runs on the host's local time and is 2D.
    auto fxLayer = std::dynamic_pointer_cast<ZRRenderLayerBase>((*host->childEffects)[0]);
    ASSERT_NE(frame->GetParameter(fxLayer), nullptr);
    EXPECT_DOUBLE_EQ(frame->GetParameter(fxLayer)->renderTime(), 1.0);
}

// NaN compares false with every number, so a test for "rate <= 0" alone would let it through. It
// must end like 0 and -30, with a null frame and a logged error instead of an exception.
TEST_F(FramePreloadTest, FrameRateNotPositiveGivesNoFrame) {
    Make();
    for (double rate : {0.0, -30.0, std::numeric_limits<double>::quiet_NaN()}) {
        ErrorLog errors;
        EXPECT_EQ(Preload(1.0, rate), nullptr) << rate;
        EXPECT_TRUE(errors.Contains("预加载渲染时间戳 1 的Layers错误，工程预设 frameRate 小于等于0！")) << rate;
    }
}

// The same request gives back the same object. The count stays at 3, the frame and its two
// neighbours, so the repeat added nothing to the cache.
TEST_F(FramePreloadTest, TheSameRequestReusesTheCachedFrame) {
    Make();
    auto first = Preload(3.0);
    auto again = Preload(3.0);
    EXPECT_EQ(first, again);
    EXPECT_EQ(resolver_->layerPreloader()->LoadedCount(), 3u);
}

// Plays ten seconds, 300 steps of 1/30. The bound is checked after each step and not just at the
// end, so a passing excess would be caught too.
TEST_F(FramePreloadTest, ALongPlaybackKeepsTheFrameCacheBoundedAndTheCurrentFramesValid) {
    Make();
    auto firstFrame = Preload(0.0);
    ZRPreloadedFrameRenderDataPtr frame;
    for (int i = 1; i <= 300; ++i) {
        frame = Preload(i / 30.0);
        ASSERT_LE(resolver_->layerPreloader()->LoadedCount(), ZREntityResolver::kMaxRetainedFrameReferences);
        ASSERT_TRUE(frame->HasCollections()) << i;
        // Ten seconds is before "late" starts, so the tree shows the same two groups in each
        // frame.
        ASSERT_EQ(frame->RenderJobCount(), 2u) << i;
    }
    // The test's own pointer keeps the frame object alive, but its collections have been taken
    // back. A holder of an old frame must ask HasCollections() before using it.
    EXPECT_FALSE(firstFrame->HasCollections());  // given back long ago
    // The current frame's layers still carry the sets and child effects this frame gave them.
    const auto layer = frame->GetLayer(a_);
    EXPECT_EQ(layer->currentFrameParameters(), frame->GetParameter(layer));
    EXPECT_GT(layer->currentFrameParameters()->Count(), 0u);
}

// Preparing one node needs the groups above it and the cameras that may light it, here the root,
// G, B and cam. C and A add nothing to B's placement and are left out.
TEST_F(FramePreloadTest, AFocusedFrameHoldsTheChainOfGroupsDownToTheNode) {
    auto cam = Node("cam", ZRRenderLayerType::Camera, 0, 100);
    Add(g_, cam);
    Make();
    auto frame = resolver_->EnsureEntityFrameRenderData(b_, 1.0, 30.0, {64, 64}, {64, 64}).GetResult();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetParameter(b_), nullptr);
    EXPECT_NE(frame->GetParameter(g_), nullptr);
    EXPECT_NE(frame->GetParameter(cam), nullptr);  // an in-time camera beside the node
    EXPECT_EQ(frame->GetParameter(c_), nullptr);   // an ordinary sibling is not needed
    EXPECT_EQ(frame->GetParameter(a_), nullptr);
}

// ---- Move and bind ------------------------------------------------------------------------------------

TEST_F(FramePreloadTest, MovingALayerToTheEndOfItsOwnParentKeepsIt) {
    Make();
    // Index 4 counts the list as it is before the move, with A still in it: [A, G, T, late]. Once
    // A is taken out the end is position 3, and A lands there.
    const auto r = resolver_->MoveEntity("A", false, "root", 4, false, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(Guids(root_->childEntities), (std::vector<std::string>{"G", "T", "late", "A"}));
    EXPECT_EQ(a_->physicalParent.lock(), root_);
    // The node leaves a list and comes back into it, and must not drop out of the lookup table on
    // the way.
    EXPECT_TRUE(resolver_->entityLookupTable().contains("A"));
}

// A move that cannot be done returns success false and logs why. The tree and both child lists
// stay as they were, even though keeping the display was asked for.
TEST_F(FramePreloadTest, RefusedMovesChangeNothing) {
    Make();
    struct Case {
        const char* source;
        const char* target;
        std::int32_t index;
        bool childEffect;
        const char* error;
    };
    // G has two children, so 0 to 2 are valid and 3 is not. C has no child effects, so only 0 is
    // valid there. G cannot go into B, which is inside G, nor A into itself. The texts are matched
    // exactly, down to letter case and blanks.
    const Case cases[] = {
        {"A", "nope", 0, false, "移动A=>nope 是否操作子特效:False index:0 失败。渲染缓存内没有找到 source/target！"},
        {"A", "G", 3, false, "移动A=>G 是否操作子特效:false index:3 失败。InsertIndex:3 无效！"},
        {"A", "G", -1, false, "InsertIndex:-1 无效！"},
        {"G", "B", 0, false, "移动G=>B失败 是否操作子特效:false，循环绑定 / 父级有效性检查发生异常。"},
        {"A", "A", 0, false, "循环绑定"},
        {"fx", "C", 1, true, "移动fx=>C 是否操作子特效:true index:1 失败。InsertIndex:1 无效！ "},
    };
    auto fx = Node("fx", ZRRenderLayerType::MdEffect, 0, 1);
    b_->childEffects = OrvikEntityList{fx};
    // The effect was attached after Make(), so the table has to be rebuilt before a move can find
    // "fx" by its guid.
    resolver_->ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ErrorLog errors;
        const auto r = resolver_->MoveEntity(c.source, true, c.target, c.index, c.childEffect, 30.0, {64, 64}, {64, 64}, 1.0)
                           .GetResult();
        EXPECT_FALSE(r.success);
        // No placement comes back with a refusal, so a caller has nothing it could write to the
        // node by mistake.
        EXPECT_FALSE(r.trans.has_value());
        EXPECT_TRUE(errors.Contains(c.error));
    }
    EXPECT_EQ(Guids(root_->childEntities), (std::vector<std::string>{"A", "G", "T", "late"}));
    EXPECT_EQ(Guids(g_->childEntities), (std::vector<std::string>{"B", "C"}));
}

// The childEffect flag must agree with the kind of the node. Moving the Photo A as an effect, or
// fx as an ordinary child, throws a logic_error, unlike the refusals above that return a result.
TEST_F(FramePreloadTest, MovesOfTheWrongKindFailTheRequest) {
    auto fx = Node("fx", ZRRenderLayerType::MdEffect, 0, 1);
    b_->childEffects = OrvikEntityList{fx};
    Make();
    EXPECT_THROW(resolver_->MoveEntity("A", false, "C", 0, true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult(), std::logic_error);
    EXPECT_THROW(resolver_->MoveEntity("fx", false, "G", 0, false, 30.0, {64, 64}, {64, 64}, 1.0).GetResult(), std::logic_error);
    // A child-effect move of an effect node is made.
    const auto r = resolver_->MoveEntity("fx", false, "C", 0, true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(Guids(c_->childEffects), (std::vector<std::string>{"fx"}));
    EXPECT_TRUE(Guids(b_->childEffects).empty());
    // The effect is tied to its new host through effectParent, in step with the two child effect
    // lists.
    EXPECT_EQ(fx->effectParent.lock(), c_);
}

// The world matrix of a node in its focused frame.
orvik::Matrix4x4 World(ZREntityResolver& r, const OrvikEntityPtr& n) {
    // Uses the same time, rate and sizes as the move and bind calls of the tests, so matrices
    // taken before and after describe the same moment.
    return r.EnsureEntityTransform(n, 1.0, 30.0, {64, 64}, {64, 64}).GetResult()->localToWorldMatrix();
}

// Writes the reply's placement back into the node's parameters, as the host does.
void WriteBack(ZREntityResolver& r, const OrvikEntityPtr& n, const std::vector<std::pair<std::string, orvik::Vector3>>& parts) {
    // A separate entity with the same guid carries the new values, so the update goes through the
    // resolver instead of writing to the live node.
    auto copy = std::make_shared<OrvikEntity>(n->guid, n->type);
    copy->parameters = std::make_shared<OrvikParameterList>();
    for (const auto& [key, v] : parts) {
        // Place() gives the nodes no anchor, so an Anchor part of the reply is not written back.
        if (key == "Anchor") continue;
        copy->parameters->push_back(Wire(key, ZRValueType::Vector3, V3(v.x, v.y, v.z)));
    }
    r.UpdateEntity(copy, OrvikEntityUpdateType::Parameter, false).GetResult();
}

// The tolerance covers float arithmetic and the six decimals that V3 writes.
void ExpectSameMatrix(const orvik::Matrix4x4& a, const orvik::Matrix4x4& b) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(a(row, col), b(row, col), 1e-3) << row << "," << col;
}

// Where the node appears: a group draws its children's composite with its own placement, so the
// groups between the working root and the node apply on top of the node's placement in its frame.
orvik::Matrix4x4 Screen(ZREntityResolver& r, const OrvikEntityPtr& n) {
    orvik::Matrix4x4 m = World(r, n);
    // Climbs by the physical parent even for a bound node, because binding changes the transform
    // but not the group that draws the node. It stops below the working root.
    for (auto p = n->physicalParent.lock(); p && p != r.CurrentWorkingEntity(); p = p->physicalParent.lock()) {
        // The group goes on the left, so the node's placement applies first and the outermost
        // group last. For A inside G the result is World(G) * World(A); directly under the root it
        // is World(A) alone.
        m = World(r, p) * m;
    }
    return m;
}

TEST_F(FramePreloadTest, MoveWithTheDisplayKeptKeepsThePlacementOnScreen) {
    Make();
    // Has to be taken before the move, as afterwards A is measured inside G.
    const auto before = Screen(*resolver_, a_);
    const auto r = resolver_->MoveEntity("A", true, "G", 1, false, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
    // Success alone does not move the picture back: the reply carries the new parts, and the
    // display is kept only once they are written to the node.
    ASSERT_TRUE(r.success);
    ASSERT_TRUE(r.trans && r.oldTrans);
    EXPECT_EQ(Guids(g_->childEntities), (std::vector<std::string>{"B", "A", "C"}));
    // The old parts are the node's own placement (host convention: y and the angles negated back).
    EXPECT_FLOAT_EQ(MdTransformExtension::Find(*r.oldTrans, "Translate")->x, 10.0f);
    EXPECT_FLOAT_EQ(MdTransformExtension::Find(*r.oldTrans, "Translate")->y, 20.0f);
    WriteBack(*resolver_, a_, *r.trans);
    ExpectSameMatrix(Screen(*resolver_, a_), before);
}

// Both directions are checked: binding must cancel what the new parent adds, and releasing must
// put back what the old parent added.
TEST_F(FramePreloadTest, BindAndReleaseWithTheDisplayKeptKeepThePlacementOnScreen) {
    Make();
    // C (inside the group) follows A from now on.
    auto before = Screen(*resolver_, c_);
    auto r = resolver_->BindEntity("C", std::string("A"), true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
    // The reply's parts are needed for the comparison below, so a missing value ends the test
    // here.
    ASSERT_TRUE(r.success && r.trans);
    EXPECT_EQ(c_->bind, std::optional<std::string>("A"));
    EXPECT_EQ(c_->bindParent.lock(), a_);
    WriteBack(*resolver_, c_, *r.trans);
    ExpectSameMatrix(Screen(*resolver_, c_), before);

    // T, bound to A, is released to its physical parent.
    Place(*t_, {3, 4, 0}, {0, 0, 10}, {1.5f, 1.5f, 1});
    // Taken again, since the first value belongs to C and T has just been given a new placement.
    before = Screen(*resolver_, t_);
    r = resolver_->BindEntity("T", std::nullopt, true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
    ASSERT_TRUE(r.success && r.trans);
    EXPECT_FALSE(t_->bind.has_value());
    EXPECT_TRUE(t_->bindParent.expired());
    WriteBack(*resolver_, t_, *r.trans);
    ExpectSameMatrix(Screen(*resolver_, t_), before);
}

// B is bound to C, so binding C to B would close a circle: C follows B and B follows C. T's
// binding is cleared to leave B's as the only one.
TEST_F(FramePreloadTest, RefusedBindsChangeNothing) {
    t_->bind.reset();
    b_->bind = "C";
    Make();
    struct Case {
        const char* source;
        const char* target;
        const char* error;
    };
    const Case cases[] = {
        {"A", "nope", "绑定A=>nope失败，渲染缓存内没有找到 target！"},
        {"C", "B", "绑定C=>B失败，循环绑定 / 父级有效性检查发生异常。"},
        {"nope", "A", "绑定nope=>A 失败。没有找到 source/target！"},
    };
    for (const Case& c : cases) {
        ErrorLog errors;
        // The target is optional: a guid binds, and no value releases. An unknown guid is an error
        // and not a release.
        const auto r = resolver_->BindEntity(c.source, std::string(c.target), true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult();
        EXPECT_FALSE(r.success) << c.error;
        EXPECT_TRUE(errors.Contains(c.error)) << c.error;
    }
    EXPECT_FALSE(a_->bind.has_value());
    EXPECT_EQ(b_->bind, std::optional<std::string>("C"));
    // Releasing with the display kept needs a physical parent to re-express the placement in.
    EXPECT_THROW(resolver_->BindEntity("root", std::nullopt, true, 30.0, {64, 64}, {64, 64}, 1.0).GetResult(),
                 std::logic_error);
}

}  // namespace
}  // namespace preloadtest::frame_preload_test
