/*
 * Checks that moving a transform to another parent either holds its world placement or lets it
 * follow the new parent, as the final bool argument chooses. With true, the local values are
 * recomputed against the new parent, or become the world values when there is none. With false,
 * the local values stay and the world matrix changes. The transforms are built by one helper, and
 * expectations come from hand-worked numbers or from matrices read before the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "TestMath.h"
#include "common/ZRLogger.h"
#include "project/transform/ZRUUpdateParentAlgo.h"

namespace zru_update_parent_algo_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using testmath::Near;

namespace {

using ErrorLog = orvik::testing_support::ErrorLogCapture;

std::shared_ptr<MdTransform> Make(const Vector3& position, const Vector3& angles = {}, const Vector3& scale = {1, 1, 1},
                                  const Vector2& size = {1, 1}, const Vector2& pivot = {0.5f, 0.5f},
                                  std::shared_ptr<MdTransform> parent = nullptr) {
    auto t = std::make_shared<MdTransform>();
    t->SetLocalSpaceValue(position, angles, scale, size, pivot, false);
    // The values written above end up relative to the parent: attaching does not rebase them, and
    // the worked numbers in the tests depend on that.
    if (parent) t->SetParent(parent, true);
    return t;
}

}  // namespace

TEST(ZRUUpdateParentAlgo, KeepsWorldPositionUnderTranslatedParent) {
    auto child = Make({10, 0, 0});
    auto parent = Make({4, 0, 0});
    ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(child, parent, true);
    EXPECT_EQ(child->parent(), parent);
    // World x 10 less the parent's 4 leaves 6.
    EXPECT_TRUE(Near(child->localPosition(), {6, 0, 0}));
    EXPECT_TRUE(Near(child->localToWorldMatrix().GetColumn(3).xyz(), {10, 0, 0}));
}

TEST(ZRUUpdateParentAlgo, NoNewParentGivesWorldValues) {
    auto grand = Make({100, 0, 0}, {0, 0, 90});
    auto parent = Make({10, 0, 0}, {}, {2, 2, 2}, {1, 1}, {0.5f, 0.5f}, grand);
    // Local (1, 1) doubled by the parent's scale and moved by its x of 10 gives (12, 2) in the
    // grandparent's space.
    auto child = Make({1, 1, 0}, {0, 0, 30}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f}, parent);
    ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(child, nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    // (12, 2) under the grandparent turned 90 degrees: (-2, 12) + (100, 0).
    EXPECT_TRUE(Near(child->localPosition(), {98, 12, 0}, 1e-3f));
    // Turns about the one axis z add up, 30 + 0 + 90 = 120, and the scales multiply, 1 x 2 x 1 =
    // 2.
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 0, 120}, 1e-3f));
    EXPECT_TRUE(Near(child->localScale(), {2, 2, 2}, 1e-4f));
}

// Re-parenting keeps the world matrix (with size) for chains with turns, uniform scales and pivots,
// and keeps the child's size and pivot.
TEST(ZRUUpdateParentAlgo, WorldMatrixBeforeEqualsAfter) {
    struct Case {
        int oldDepth;   // length of the child's present parent chain (0: no parent)
        int newDepth;   // length of the new parent's chain including it (0: none)
        Vector3 childAngles, childScale;
        Vector2 childPivot;
    };
    // The rows gain a parent, lose one, move to a deeper chain and move to a shallower one.
    const Case cases[] = {
        {0, 1, {0, 0, 15}, {1, 2, 1}, {0, 0}},
        {2, 0, {0, 0, -40}, {0.5f, 0.5f, 1}, {1, 0.25f}},
        {1, 3, {10, 20, 30}, {2, 1, 3}, {0.5f, 0.5f}},
        {3, 2, {-60, 5, 200}, {1, 1, 1}, {0.9f, 0.1f}},
    };
    // Builds from the root down and returns the deepest transform, or null for depth 0.
    auto chain = [](int depth, float seed) {
        std::shared_ptr<MdTransform> top;
        for (int i = 0; i < depth; ++i) {
            const float k = seed + static_cast<float>(i);
            // Scale must stay uniform: under turned parents an uneven one can add shear, which
            // position, angles and scale cannot express. For k = 1 it is 1.25 on every axis.
            top = Make({10 * k, -5 * k, 2 * k}, {7 * k, -11 * k, 23 * k}, {1 + 0.25f * k, 1 + 0.25f * k, 1 + 0.25f * k},
                       {50, 40}, {0.3f, 0.7f}, top);
        }
        return top;
    };
    for (const auto& c : cases) {
        auto oldParent = chain(c.oldDepth, 1.0f);
        auto newParent = chain(c.newDepth, 3.0f);
        auto child = Make({12, -8, 4}, c.childAngles, c.childScale, {320, 180}, c.childPivot, oldParent);
        // Copied by value before the call, since the child's transform data is rewritten there.
        const Matrix4x4 before = child->localToWorldMatrixWithSize();
        ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(child, newParent, true);
        EXPECT_EQ(child->parent(), newParent);
        EXPECT_TRUE(Near(child->localToWorldMatrixWithSize(), before, 1e-3f)) << c.oldDepth << "->" << c.newDepth;
        EXPECT_TRUE(child->localPivot().Equals(c.childPivot));
        EXPECT_TRUE(child->localSize().Equals({320, 180}));
        EXPECT_TRUE(Near(child->parentLocalToWorldMatrix(), newParent ? newParent->localToWorldMatrix() : Matrix4x4::identity));
    }
}

TEST(ZRUUpdateParentAlgo, WithoutKeepingTheChildFollowsItsNewParent) {
    auto child = Make({10, 0, 0}, {0, 0, 30}, {1, 1, 1}, {200, 100}, {0, 0});
    const Vector3 position = child->localPosition();
    const Matrix4x4 local = child->currentTransformMatrix();
    auto parent = Make({4, 0, 0}, {0, 0, 90});
    ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(child, parent, false);
    EXPECT_TRUE(Near(child->localPosition(), position, 1e-3f));
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 0, 30}, 1e-3f));
    // The parent's matrix stands on the left, so a point goes through the child's local transform
    // first, then the 90 degree turn and the shift by 4.
    EXPECT_TRUE(Near(child->localToWorldMatrix(), parent->localToWorldMatrix() * local, 1e-3f));
}

TEST(ZRUUpdateParentAlgo, FailuresChangeNothing) {
    ErrorLog log;
    ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(nullptr, Make({1, 0, 0}), true);
    // Fatal on mismatch, because the next line indexes the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "未获取到父级uTrans!");

    // A new parent inside the child's own subtree would make a cycle.
    auto child = Make({5, 0, 0});
    // An unnamed transform sits between the two, so looking only at the new parent's direct parent
    // would miss the cycle.
    auto grandChild = Make({1, 0, 0}, {}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f}, Make({0, 1, 0}, {}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f}, child));
    EXPECT_THROW(ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(child, grandChild, true), std::invalid_argument);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(child->localPosition().Equals({5, 0, 0}));
}

}  // namespace zru_update_parent_algo_test
