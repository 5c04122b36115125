// The frame context: frame-index conversion, accessors and the hand-over to child effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core_test_effects.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/factory/ETEffectFactory.h"

namespace frame_context_test {
namespace {

using core_test::ETEffect_9_900_0_coreTestMix;
using ET::ETEffect;
using ET::ETEffect_Ability_FPS_Struct;

// Checks how a time in seconds becomes a frame index, that a render session owns its command list
// until cleared, and how a frame context travels through an effect tree. The fixture registers the
// scale effect under kScaleKey, so the parent effect can create children by key. The tests fill an
// ETEffect_Ability_FPS_Struct, hand it to the parent with SetFPSParameter and read it back through
// the accessors of parent and children.
TEST(FrameContext, FrameIndexRoundsHalfToEvenInSinglePrecision) {
    struct Case {
        double seconds, rate;
        std::int64_t frame;
    };
    // Ties go to the even neighbour: 1.25 * 30 = 37.5 gives 38, but 1.15 * 30 = 34.5 gives 34 and
    // 0.5 gives 0, where rounding half up would give 35 and 1.
    const Case cases[] = {{1.25, 30, 38}, {1.15, 30, 34}, {0.0, 30, 0}, {2.0, 25, 50}, {0.05, 30, 2}, {1.0 / 60, 30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ETEffect_Ability_FPS_Struct::FrameIndexOf(c.seconds, c.rate), c.frame) << c.seconds << " s at " << c.rate;
}

TEST(FrameContext, RenderSessionOwnsACommandListUntilCleared) {
    ET::ETRenderSession session;
    ASSERT_TRUE(session.cb_render);
    session.Clear();
    EXPECT_EQ(session.cb_render, nullptr);
    auto def = ET::ETRenderSession::Default();
    EXPECT_EQ(ET::ETRenderSession::Default(), def);
}

class FrameContextEffects : public ::testing::Test {
protected:
    // Declared before effect_ so that the registration outlives it: members are destroyed in
    // reverse order.
    ET::ETEffectFactory::ScopedTestRegistration scale_{
        core_test::kScaleKey, [] { return ETEffect::New<core_test::ETEffect_9_901_0_coreTestScale>(); }};
    std::shared_ptr<ETEffect_9_900_0_coreTestMix> effect_ = ETEffect::New<ETEffect_9_900_0_coreTestMix>();
    void TearDown() override { effect_->Cleanup().GetResult(); }
};

TEST_F(FrameContextEffects, PassedDownToExistingAndLaterChildren) {
    auto early = std::dynamic_pointer_cast<core_test::ETEffect_9_901_0_coreTestScale>(
        effect_->GetOrCreateCacheEffect("early", core_test::kScaleKey));
    ASSERT_TRUE(early);
    ETEffect_Ability_FPS_Struct fps;
    fps.FPS = 24;
    fps.CurrentFrame = 41;
    fps.RFI = 41;
    fps.TotalFrame = 120;
    fps.ClipEndIndex = 120;
    fps.PreviewSize = {64, 32};
    fps.LayerType = ET::ETClipType::AdjustmentLayer;
    effect_->SetFPSParameter(fps);
    EXPECT_EQ(early->CurrentFrame(), 41);
    EXPECT_EQ(early->FrameContext().TotalFrame, 120);
    EXPECT_EQ(early->FrameContext().PreviewSize, (orvik::Vector2Int{64, 32}));

    // Created after SetFPSParameter, with no further hand-over before the checks, so creation
    // itself has to pass on the parent's current context.
    auto late = std::dynamic_pointer_cast<core_test::ETEffect_9_901_0_coreTestScale>(
        effect_->GetOrCreateCacheEffect("late", core_test::kScaleKey));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->CurrentFrame(), effect_->CurrentFrame());
    EXPECT_EQ(late->RFI(), 41);
    EXPECT_EQ(late->FrameContext().LayerType, ET::ETClipType::AdjustmentLayer);

    // The next frame replaces the context in the whole tree.
    fps.CurrentFrame = fps.RFI = 42;
    effect_->SetFPSParameter(fps);
    EXPECT_EQ(early->CurrentFrame(), 42);
    EXPECT_EQ(late->CurrentFrame(), 42);
}

TEST_F(FrameContextEffects, Accessors) {
    ETEffect_Ability_FPS_Struct fps;
    // A rate of zero must give an infinite time per frame, not an exception; 25 gives 1 / 25 =
    // 0.04.
    fps.FPS = 0;
    fps.LayerType = ET::ETClipType::TextLayer;
    // The flag contradicts the layer type in both halves of the test, which shows that the
    // accessor answers from LayerType: text is vector, resource is not.
    fps.IsVectorLayer = false;
    effect_->SetFPSParameter(fps);
    EXPECT_EQ(effect_->tpf(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(effect_->IsVectorLayer());
    fps.FPS = 25;
    fps.LayerType = ET::ETClipType::ResourceLayer;
    fps.IsVectorLayer = true;
    effect_->SetFPSParameter(fps);
    EXPECT_DOUBLE_EQ(effect_->tpf(), 0.04);
    EXPECT_FALSE(effect_->IsVectorLayer());
}

}  // namespace
}  // namespace frame_context_test
