// The empty layer as a host of child effects: transform effects move it, any other child effect
// is refused with an error (and still folded in).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/layers/ZREmptyRenderLayer.h"

namespace empty_layer_test {
namespace {

using orvik::Vector3;

// A child-effect layer of a given layer type that adds a fixed transform delta.
class DeltaChild : public ZRRenderLayerBase, public IOrvikChildEffect {
public:
    // The defaults change nothing: no move, no turn, scale one. A test names just the parts it
    // wants to alter.
    DeltaChild(ZRRenderLayerType type, Vector3 position, Vector3 angles = {0, 0, 0}, Vector3 scale = {1, 1, 1})
        : type_(type), position_(position), angles_(angles), scale_(scale) {}
    ZRRenderLayerType LayerType() const override { return type_; }
    bool PerformRendering() const override { return false; }
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture>, std::shared_ptr<orvik::gpu::RenderTexture>) override {
        co_return;
    }
    orvik::Task<void> Cleanup() override { return ZRRenderLayerBase::Cleanup(); }
    bool LayerNeedRender() const override { return type_ != ZRRenderLayerType::MdSptrEffect; }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return host_; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) override { host_ = host; }
    // Works on running totals passed by reference, so several children chain: positions and angles
    // add up, scales multiply axis by axis. A scale of 2 after children with 1.5 and 2 becomes 6.
    void AddTransformDeltaAsChildEffect(Vector3& p, Vector3& a, Vector3& s) override {
        p = p + position_;
        a = a + angles_;
        s = Vector3(s.x * scale_.x, s.y * scale_.y, s.z * scale_.z);
    }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2 scale, orvik::Vector2) override {
        co_return std::pair<orvik::Vector2, bool>(scale, false);
    }

private:
    ZRRenderLayerType type_;
    Vector3 position_, angles_, scale_;
    // A plain pointer that does not own the host; null until a host is set.
    ZRChildEffectHostRenderLayerBase* host_ = nullptr;
};

std::shared_ptr<IOrvikChildEffect> Sptr(Vector3 position, Vector3 angles = {0, 0, 0}, Vector3 scale = {1, 1, 1}) {
    return std::make_shared<DeltaChild>(ZRRenderLayerType::MdSptrEffect, position, angles, scale);
}
// An effect-package child (a blur, say): not a transform effect.
std::shared_ptr<IOrvikChildEffect> Package(Vector3 position = {0, 0, 0}) {
    // It can carry a delta as well, so a test can see that a refused child still moves the layer.
    return std::make_shared<DeltaChild>(ZRRenderLayerType::MdEffect, position);
}

class EmptyLayerChildren : public ::testing::Test {
protected:
    void SetUp() override {
        // The logger's handler list is static and outlives the fixture, and the handler captures
        // this, so TearDown has to remove it.
        handler_ = ZRLogger::OnErrorAction.Add([this](const std::string& t) { errors.push_back(t); });
        auto set = std::make_shared<ZRLayerParameters>();
        set->setProjectSize({100.0f, 100.0f});
        set->setRenderSize({50.0f, 50.0f});
        // The parameter set must be in place before the next line, because currentLayerTransform()
        // refers to the transform inside that set.
        layer.UpdateLayerParameters(set).GetResult();
        // The starting point for the sums in the tests: position (10, 20, 0), 5 degrees about z,
        // scale (2, 2, 1), size 30 x 40.
        layer.currentLayerTransform().SetLocalSpaceValue(Vector3(10, 20, 0), Vector3(0, 0, 5), Vector3(2, 2, 1),
                                                         orvik::Vector2(30, 40), orvik::Vector2(0.5f, 0.5f), false);
    }
    void TearDown() override { ZRLogger::OnErrorAction.Remove(handler_); }

    ZREmptyRenderLayer layer;
    std::vector<std::string> errors;

private:
    ZRLogger::ErrorAction::HandlerId handler_ = 0;
};

// Compares each component with gtest's float tolerance, since sums and products of floats need not
// be exact.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

}  // namespace

TEST_F(EmptyLayerChildren, TransformEffectsMoveTheLayerByTheirSummedDeltas) {
    layer.UpdateChildEffects(std::vector<std::shared_ptr<IOrvikChildEffect>>{
        Sptr({1, 2, 0}, {0, 0, 10}, {1.5f, 1, 1}), Sptr({3, 4, 0}, {0, 0, 20}, {2, 3, 1})});
    // This call folds the deltas into the layer's own transform, which is why the reference taken
    // next shows the moved values.
    layer.IncrementalUpdateCurrentLayerTransformIfNeeded();
    const MdTransform& t = layer.currentLayerTransform();
    // (10, 20) + (1, 2) + (3, 4); 5 + 10 + 20 degrees; (2, 2) x (1.5, 1) x (2, 3).
    ExpectVector(t.localPosition(), {14, 26, 0});
    ExpectVector(t.localEulerAngles(), {0, 0, 35});
    ExpectVector(t.localScale(), {6, 6, 1});
    // The additional values hold the children's share without the layer's own: (1, 2) + (3, 4) =
    // (4, 6), and for scale 1.5 x 2 = 3 and 1 x 3 = 3.
    ExpectVector(t.additionalPosition(), {4, 6, 0});
    ExpectVector(t.additionalScale(), {3, 3, 1});
    // The size keeps its 30 although the x scale is now 6; scaling is not worked into it.
    EXPECT_FLOAT_EQ(t.localSize().x, 30.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EmptyLayerChildren, OtherChildEffectsAreRefusedOncePerEvaluationAndStillFoldedIn) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<IOrvikChildEffect>> children;
        Vector3 moved;  // the sum of the children's position deltas
    };
    const std::vector<Case> cases = {
        {"a blur among transform effects", {Sptr({1, 0, 0}), Package({0, 5, 0}), Sptr({2, 0, 0})}, {3, 5, 0}},
        {"two blurs: the check stops at the first", {Package({1, 1, 0}), Package({1, 1, 0})}, {2, 2, 0}},
        {"a missing child", {Sptr({0, 0, 7}), nullptr}, {0, 0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty list, so the number of errors equals the number of
        // evaluations.
        errors.clear();
        layer.UpdateChildEffects(c.children);
        // The second round shows that the error comes back with each evaluation and that the
        // deltas do not pile up.
        for (int evaluation = 1; evaluation <= 2; ++evaluation) {
            const auto result = layer.FreshSplitByMotionTile();
            ASSERT_NE(result, nullptr);
            // With children the result is a separate object. Were the deltas written into the
            // layer itself, the first case would go from (13, 25) to (16, 30) in the second round.
            EXPECT_NE(result.get(), &layer.currentLayerTransform());
            ExpectVector(result->localPosition(), layer.currentLayerTransform().localPosition() + c.moved);
            // Exactly one text per evaluation, even with two refused children; a null child counts
            // as refused too.
            EXPECT_EQ(errors, std::vector<std::string>(static_cast<std::size_t>(evaluation), "空对象下不能挂非SPTR特效"));
        }
    }
    // No children, or an empty list: the layer's own transform, and no error.
    errors.clear();
    layer.UpdateChildEffects(std::vector<std::shared_ptr<IOrvikChildEffect>>{});
    // With nothing to fold in, no copy is made: the pointer returned is that of the layer's own
    // transform.
    EXPECT_EQ(layer.FreshSplitByMotionTile().get(), &layer.currentLayerTransform());
    layer.UpdateChildEffects(std::nullopt);
    EXPECT_EQ(layer.FreshSplitByMotionTile().get(), &layer.currentLayerTransform());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EmptyLayerChildren, TheEmptyLayerStillDrawsNothing) {
    // A transform child moves the layer but gives it nothing to draw, so the answers below stay
    // those of an empty layer.
    layer.UpdateChildEffects(std::vector<std::shared_ptr<IOrvikChildEffect>>{Sptr({1, 0, 0})});
    EXPECT_FALSE(layer.PerformRendering());
    EXPECT_EQ(layer.LayerType(), ZRRenderLayerType::Empty);
    // Matches the render size of 50 set in SetUp, not the project size of 100.
    EXPECT_EQ(layer.CurrentLayerSourceSize(), orvik::Vector2Int(50, 50));
    EXPECT_THROW(layer.Render(nullptr, nullptr).GetResult(), std::logic_error);
}

}  // namespace empty_layer_test
