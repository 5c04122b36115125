// The 9_14_HazyStarlight family. SKELETON: this test fails until the effect draws something other than a
// copy of its input; replace it with the family's real checks (values computed by hand or by a
// CPU formula, never read back from the effect), then delete this note. The category's test
// binary runs on the GPU device of the test main (tests/support/GpuTestEnvironment.h); the
// family test helpers (fixtures, effects by key, rendering, read-back, schema checks) are
// tests/support/EffectFamilyTestSupport.h.
#include <gtest/gtest.h>

#include "support/EffectFamilyTestSupport.h"

namespace hazy_starlight_test {
namespace {

using namespace efftest;

TEST(Skeleton_ETEffect_9_14_0_HazyStarlight, SkeletonDrawsSomethingOtherThanACopyOrBlack) {
    const Image input = GradientFixture();
    auto effect = MakeLoaded("9_14_0");
    const Image got = RenderRoot(*effect, input);
    EXPECT_GT(MaxDifference(got, input), 1)
        << "ETEffect_9_14_0_HazyStarlight is a skeleton: it copies its input. Write the effect's schema and passes and replace "
           "this test with the family's real checks.";
    EXPECT_FALSE(got == Flat(input.w, input.h, {0, 0, 0, 0})) << "ETEffect_9_14_0_HazyStarlight is a skeleton: it draws nothing.";
}

}  // namespace
}  // namespace hazy_starlight_test
