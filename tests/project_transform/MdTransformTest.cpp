/*
 * Checks how a layer's position, angles, scale, size and pivot turn into matrices, and how those
 * values react to pivot changes, re-parenting, copying and the host's axis convention. Many tests
 * build a transform with Make, change one thing, and compare where points of the layer rectangle
 * land, using WorldPointOfLayer and the tolerant Near. Two relations run through the expected
 * numbers: the layer's centre lies at the position plus the pivot offset turned by the rotation,
 * and a world matrix is the product of the parents' matrices and the layer's own. In SetParent,
 * true keeps the local values and false keeps the world placement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "TestMath.h"
#include "platform/math/Quaternion.h"
#include "project/transform/MdTransform.h"
#include "project/transform/MdTransformExtension.h"

namespace md_transform_test {

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using testmath::Near;

namespace {

// Builds a transform whose values are taken as given: the final false leaves y and the angles
// unflipped, unlike the true used in HostConventionRoundTrip. The result is shared because
// SetParent takes its parent as a shared pointer.
std::shared_ptr<MdTransform> Make(const Vector3& position, const Vector3& angles, const Vector3& scale,
                                  const Vector2& size, const Vector2& pivot) {
    auto t = std::make_shared<MdTransform>();
    t->SetLocalSpaceValue(position, angles, scale, size, pivot, false);
    return t;
}

// World position of a point of the layer rectangle given normalised (x from the left, y from the top).
Vector3 WorldPointOfLayer(const MdTransform& t, const Vector2& normalised) {
    // The matrix already contains the size, so the layer is a unit quad centred on the origin with
    // y up. The normalised y runs downwards and has to be flipped: (0, 0) becomes (-0.5, 0.5), the
    // top-left corner, and (1, 1) becomes (0.5, -0.5).
    return t.localToWorldMatrixWithSize().MultiplyPoint3x4({normalised.x - 0.5f, 0.5f - normalised.y, 0.0f});
}

}  // namespace

// A new transform has size 1 x 1 and a centred pivot, so even the matrix that includes the size is
// the identity.
TEST(MdTransform, ResetTransformIsIdentity) {
    MdTransform t;
    EXPECT_TRUE(t.localTransformMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.currentTransformMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.localToWorldMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.localToWorldMatrixWithSize().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.worldToLocalMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.parentLocalToWorldMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(t.runtimeSize().Equals({1, 1, 1}));
    EXPECT_TRUE(t.additionalScale().Equals({1, 1, 1}));
    EXPECT_TRUE(t.localPivot().Equals({0.5f, 0.5f}));
    EXPECT_EQ(t.parent(), nullptr);
    // Reset keeps the skew.
    t.setSkew(12);
    t.setLocalPosition({1, 2, 3});
    t.Reset();
    EXPECT_EQ(t.skew(), 12.0f);
    EXPECT_TRUE(t.localPosition().Equals(Vector3::zero));
}

TEST(MdTransform, PivotCornerAfterSize) {
    MdTransform t;
    t.setLocalSize({200, 100});
    t.setLocalPivot({0, 0});
    // The offset leads from the pivot to the centre, in scaled units with y up: (0.5 - 0) * 200 =
    // 100 and (0 - 0.5) * 100 = -50. The position takes the opposite step, (-100, 50), so that
    // position plus offset is still the origin.
    EXPECT_TRUE(t.pivotOffset().Equals({100, -50}));
    EXPECT_TRUE(Near(t.localPosition(), {-100, 50, 0}));
    // The corner (-0.5, 0.5) of the unit quad, the top-left of the layer, lands on the position.
    EXPECT_TRUE(Near(t.localToWorldMatrixWithSize().MultiplyPoint3x4({-0.5f, 0.5f, 0}), t.localPosition()));
    // The layer did not move: its centre is still at the origin.
    EXPECT_TRUE(Near(WorldPointOfLayer(t, {0.5f, 0.5f}), Vector3::zero));
}

// A pivot change never moves the layer, whatever its rotation and scale, and the new pivot point
// lands on the position.
TEST(MdTransform, PivotChangeKeepsTheLayerInPlace) {
    struct Case {
        Vector3 position, angles, scale;
        Vector2 size, fromPivot, toPivot;
    };
    // The rows go from a plain layer to harder ones: an uneven scale under a z turn, a turn about
    // all three axes, then a pivot outside 0..1 with an angle above 360. In the first row the
    // pivot moves to the bottom-right corner, so the position goes from (0, 0) to (100, -50).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {200, 100}, {0.5f, 0.5f}, {1, 1}},
        {{30, -40, 0}, {0, 0, 35}, {2, 0.5f, 1}, {320, 180}, {0.5f, 0.5f}, {0.1f, 0.9f}},
        {{5, 6, 7}, {20, -30, 110}, {1.5f, 1.5f, 3}, {64, 48}, {0, 1}, {0.75f, 0.25f}},
        {{-300, 12, -80}, {-45, 370, 0}, {0.25f, 4, 1}, {1920, 1080}, {1.2f, -0.3f}, {0.5f, 0.5f}},
    };
    // The four corners and one inner point; together they would show a shift, a turn or a stretch
    // of the layer.
    const Vector2 probes[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.3f, 0.6f}};
    for (const auto& c : cases) {
        auto t = Make(c.position, c.angles, c.scale, c.size, c.fromPivot);
        Vector3 before[5];
        // The points must be recorded before the pivot changes, since they are the reference for
        // the check after it.
        for (int i = 0; i < 5; ++i) before[i] = WorldPointOfLayer(*t, probes[i]);
        t->setLocalPivot(c.toPivot);
        // The tolerance is wider than the default because it is absolute and the last layer is
        // 1080 * 4 = 4320 units tall. A float near 4000 has steps of about 0.00024, and the
        // rounding of several products adds up.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(WorldPointOfLayer(*t, probes[i]), before[i], 2e-3f)) << i;
        EXPECT_TRUE(Near(WorldPointOfLayer(*t, c.toPivot), t->localPosition(), 2e-3f));
    }
}

TEST(MdTransform, SamePivotDoesNotMoveThePosition) {
    auto t = Make({10, 20, 0}, {0, 0, 30}, {2, 2, 1}, {200, 100}, {0, 0});
    // Pivot differences this small count as no change. Taken literally, 0.000005 of a layer 200 *
    // 2 = 400 units wide would shift the position by 0.002, and repeated writes of nearly the same
    // pivot could make it drift.
    for (const Vector2 pivot : {Vector2(0, 0), Vector2(0.000005f, -0.000005f)}) {
        t->setLocalPivot(pivot);
        EXPECT_TRUE(t->localPosition().Equals({10, 20, 0})) << pivot;
    }
    // A step of 0.0001 does move it.
    t->setLocalPivot({0.0001f, 0});
    // Here the shift is 0.0001 * 400 = 0.04 units along the layer's x axis, which is turned by 30
    // degrees, so both x and y of the position change.
    EXPECT_FALSE(t->localPosition().Equals({10, 20, 0}));
}

// Setting the scale leaves the stored pivot offset alone, although the offset was computed with
// the old scale. The centre therefore stays at (100, -50) while the half size grows to 200 x 100,
// which puts the top-left corner at (100 - 200, -50 + 100) = (-100, 50).
TEST(MdTransform, OffsetKeptWhenScaleChangesDirectly) {
    auto t = Make({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {200, 100}, {0, 0});
    t->setLocalScale({2, 2, 1});
    EXPECT_TRUE(t->pivotOffset().Equals({100, -50}));
    // The pivot corner lands 100 left of and 50 above the position instead of on it.
    EXPECT_TRUE(Near(WorldPointOfLayer(*t, {0, 0}), t->localPosition() + Vector3(-100, 50, 0)));
}

TEST(MdTransform, HostConventionRoundTrip) {
    auto t = std::make_shared<MdTransform>();
    // The final true marks the input as host values, where y points down and z turns the other
    // way, so both signs are flipped on the way in.
    t->SetLocalSpaceValue({10, 20, 0}, {0, 0, 30}, {1, 1, 1}, {100, 100}, {0.5f, 0.5f}, true);
    EXPECT_TRUE(t->localPosition().Equals({10, -20, 0}));
    EXPECT_TRUE(t->localEulerAngles().Equals({0, 0, -30}));

    // With false the signs are flipped back, which returns the numbers that were passed in; with
    // true, further down, the stored values come out as they are.
    const auto host = MdTransformExtension::ExtractSPTRInfo(t.get(), false);
    // This must stop the test on a wrong count, because the loop below indexes entries 0 to 3.
    ASSERT_EQ(host.size(), 4u);
    const char* order[] = {"Anchor", "Scale", "Rotation", "Translate"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(host[i].first, order[i]);
    EXPECT_TRUE(MdTransformExtension::Find(host, "Translate")->Equals({10, 20, 0}));
    EXPECT_TRUE(MdTransformExtension::Find(host, "Rotation")->Equals({0, 0, 30}));
    EXPECT_TRUE(MdTransformExtension::Find(host, "Anchor")->Equals({0.5f, 0.5f, 0}));

    const auto internal = MdTransformExtension::ExtractSPTRInfo(t.get(), true);
    EXPECT_TRUE(MdTransformExtension::Find(internal, "Translate")->Equals({10, -20, 0}));
    EXPECT_TRUE(MdTransformExtension::Find(internal, "Rotation")->Equals({0, 0, -30}));
    EXPECT_TRUE(MdTransformExtension::ExtractSPTRInfo(nullptr, false).empty());
}

// The getter returns the angles exactly as set, while the rotation depends only on what is left
// after whole turns: 370 acts as 10, -400 as -40 and 725 as 5.
TEST(MdTransform, AnglesAreStoredUnwrappedAndRotateWrapped) {
    MdTransform t;
    t.setLocalEulerAngles({0, 0, 370});
    EXPECT_EQ(t.localEulerAngles().z, 370.0f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::fabs(Quaternion::Dot(t.localRotation(), Quaternion::Euler(0, 0, 10))), 1 - 1e-6f);
    t.setLocalEulerAngles({-400, 725, 0});
    EXPECT_EQ(t.localEulerAngles().x, -400.0f);
    EXPECT_GT(std::fabs(Quaternion::Dot(t.localRotation(), Quaternion::Euler(-40, 5, 0))), 1 - 1e-6f);
    // The rotation turns the layer: (1, 0, 0) goes to (cos 10, sin 10, 0).
    t.setLocalEulerAngles({0, 0, 370});
    EXPECT_TRUE(Near(t.localTransformMatrix().MultiplyPoint3x4({1, 0, 0}),
                     {std::cos(10 * orvik::Mathf::Deg2Rad), std::sin(10 * orvik::Mathf::Deg2Rad), 0}, 1e-5f));
}

TEST(MdTransform, ParentChainUsesPresentParentValues) {
    auto grand = Make({100, 0, 0}, {0, 0, 90}, {2, 2, 2}, {10, 10}, {0.5f, 0.5f});
    auto parent = Make({5, 0, 0}, {0, 0, 0}, {1, 1, 1}, {10, 10}, {0.5f, 0.5f});
    auto child = Make({1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4, 2}, {0.5f, 0.5f});
    // With true the child's local values stay as they are and its world placement changes with the
    // new parent.
    parent->SetParent(grand, true);
    child->SetParent(parent, true);
    EXPECT_TRUE(Near(child->localPosition(), {1, 0, 0}));  // the child follows its parents
    const Matrix4x4 expected = grand->currentTransformMatrix() * parent->currentTransformMatrix() *
                               child->currentTransformMatrix();
    EXPECT_TRUE(Near(child->localToWorldMatrix(), expected));
    // (6, 0) under the grandparent: scaled by 2, turned 90 degrees, moved by 100.
    EXPECT_TRUE(Near(child->localToWorldMatrix().GetColumn(3).xyz(), {100, 12, 0}));
    // The size is applied first and belongs to this layer alone. The 10 x 10 sizes of the two
    // parents do not appear in the product, so resizing a parent does not stretch its children.
    EXPECT_TRUE(Near(child->localToWorldMatrixWithSize(), expected * Matrix4x4::Scale({4, 2, 1})));
    EXPECT_TRUE(Near(child->worldToLocalMatrix() * child->localToWorldMatrix(), Matrix4x4::identity));
    // Moving the grandparent moves the child at its next computation.
    grand->setLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->localToWorldMatrix().GetColumn(3).xyz(), {0, 12, 0}));
}

TEST(MdTransform, ReparentKeepingWorldPlacement) {
    auto parent = Make({5, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
    auto child = Make({10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
    const Matrix4x4 world = child->localToWorldMatrix();
    // With false the local values are recomputed so that the world placement stays: world x 10
    // under a parent at 5 gives local x 5.
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(child->localToWorldMatrix(), world));
    EXPECT_TRUE(Near(child->parentLocalToWorldMatrix(), parent->localToWorldMatrix()));
    // Detaching keeping the placement gives the local position back its world value.
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(Near(child->localPosition(), {10, 0, 0}));
    EXPECT_TRUE(child->parentLocalToWorldMatrix().Equals(Matrix4x4::identity));
}

TEST(MdTransform, ReparentKeepsWorldUnderTurnedAndScaledParents) {
    // The parent scales in the table are all uniform. An uneven scale on a turned parent would
    // shear the child, and a position, rotation and scale cannot express a shear.
    struct Case {
        Vector3 oldPos, oldAngles, oldScale;  // first parent (uniform scale)
        Vector3 newPos, newAngles, newScale;  // second parent
        Vector3 childPos, childAngles, childScale;
        Vector2 childPivot;
    };
    // An off-centre pivot keeps its offset through the re-parenting (like a direct scale change),
    // so the placement is exact for it only while the parents leave the local scale unchanged.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {40, -20, 0}, {0, 0, 30}, {2, 2, 2}, {10, 5, 0}, {0, 0, 15}, {1, 3, 1}, {0.5f, 0.5f}},
        {{3, 4, 5}, {10, 20, 30}, {0.5f, 0.5f, 0.5f}, {-7, 0, 9}, {-35, 60, 5}, {3, 3, 3}, {1, 2, 3}, {5, 10, 200}, {2, 1, 0.5f}, {0.5f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {40, -20, 0}, {0, 0, 30}, {1, 1, 1}, {10, 5, 0}, {0, 0, 15}, {1, 3, 1}, {0, 0}},
        {{3, 4, 5}, {10, 20, 30}, {1, 1, 1}, {-7, 0, 9}, {-35, 60, 5}, {1, 1, 1}, {1, 2, 3}, {5, 10, 200}, {2, 1, 0.5f}, {0.2f, 0.8f}},
    };
    for (const auto& c : cases) {
        auto oldParent = Make(c.oldPos, c.oldAngles, c.oldScale, {10, 10}, {0.5f, 0.5f});
        auto newParent = Make(c.newPos, c.newAngles, c.newScale, {10, 10}, {0.5f, 0.5f});
        auto child = Make(c.childPos, c.childAngles, c.childScale, {30, 20}, c.childPivot);
        child->SetParent(oldParent, true);
        // Taken after the first attachment, which keeps the local values and so moves the layer in
        // the world. Both later steps are compared with this one matrix.
        const Matrix4x4 world = child->localToWorldMatrixWithSize();
        // The local scale has to absorb the change of parent: in the first row, scale (1, 3, 1)
        // under a parent scaled by 2 becomes (0.5, 1.5, 0.5). The centred pivot has a zero offset
        // at any scale, so that row stays exact.
        child->SetParent(newParent, false);
        EXPECT_EQ(child->parent(), newParent);
        EXPECT_TRUE(Near(child->localToWorldMatrixWithSize(), world, 1e-3f));
        child->SetParent(nullptr, false);
        EXPECT_TRUE(Near(child->localToWorldMatrixWithSize(), world, 1e-3f));
    }
}

TEST(MdTransform, SameParentAgainChangesNothingAndCyclesAreRefused) {
    auto parent = Make({5, 0, 0}, {}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
    auto child = Make({1, 0, 0}, {}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
    child->SetParent(parent, true);
    parent->setLocalPosition({50, 0, 0});
    child->SetParent(parent, false);  // the same parent: the cached matrix is not refreshed
    // This getter returns the matrix stored when the parent was set, hence 5 and not 50.
    // localToWorldMatrix differs: it follows the parent's present values, as the parent chain test
    // shows.
    EXPECT_TRUE(Near(child->parentLocalToWorldMatrix().GetColumn(3).xyz(), {5, 0, 0}));
    EXPECT_TRUE(child->localPosition().Equals({1, 0, 0}));

    // The child already hangs under this parent, so accepting it would leave the chain of parents
    // without a top. A transform as its own parent is the shortest such loop, and
    // UpdateParentExternally applies the same rule.
    EXPECT_THROW(parent->SetParent(child, true), std::invalid_argument);
    EXPECT_THROW(parent->SetParent(parent, false), std::invalid_argument);
    EXPECT_THROW(parent->UpdateParentExternally(child), std::invalid_argument);
    // The refusal comes before any change: the parent link and the position are as they were
    // before the calls.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(parent->localPosition().Equals({50, 0, 0}));
}

TEST(MdTransform, CopyKeepsParentValuesAndRecomputesOffset) {
    auto parent = Make({5, 6, 7}, {0, 0, 45}, {2, 2, 2}, {1, 1}, {0.5f, 0.5f});
    auto t = Make({1, 2, 3}, {10, 20, 30}, {2, 3, 1}, {200, 100}, {0, 0});
    t->SetParent(parent, true);
    t->setSkew(15);
    t->setSkewAxis(40);
    t->setAdditionalPosition({1, 1, 1});
    t->setAdditionalEulerAngles({0, 0, 5});
    t->setAdditionalScale({1.5f, 1.5f, 1});
    t->setLocalScale({1, 1, 1});  // the offset keeps its old value (scale 2, 3) ...

    const auto copy = t->GetCopy();
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_TRUE(copy->localPosition().Equals(t->localPosition()));
    EXPECT_TRUE(copy->localEulerAngles().Equals(t->localEulerAngles()));
    EXPECT_TRUE(copy->localScale().Equals(t->localScale()));
    EXPECT_TRUE(copy->localSize().Equals(t->localSize()));
    EXPECT_TRUE(copy->localPivot().Equals(t->localPivot()));
    EXPECT_EQ(copy->skew(), 15.0f);
    EXPECT_EQ(copy->skewAxis(), 40.0f);
    EXPECT_TRUE(copy->additionalPosition().Equals({1, 1, 1}));
    EXPECT_TRUE(copy->additionalEulerAngles().Equals({0, 0, 5}));
    EXPECT_TRUE(copy->additionalScale().Equals({1.5f, 1.5f, 1}));
    // ... while the copy's offset is recomputed from its pivot, size and scale.
    EXPECT_TRUE(t->pivotOffset().Equals({200, -150}));
    // Original: 0.5 * 200 * 2 = 200 and -0.5 * 100 * 3 = -150, from the scale at the time of Make.
    // Copy: the same formula with the present scale 1 gives 100 and -50, so the two can be placed
    // differently although their local values match.
    EXPECT_TRUE(copy->pivotOffset().Equals({100, -50}));
    // The copy is independent.
    copy->setLocalPosition({9, 9, 9});
    EXPECT_TRUE(t->localPosition().Equals({1, 2, 3}));
}

// The lengths of the matrix axes go into the size and the scale stays 1. The size has only two
// components, so the matrix used here has a z scale of 1.
TEST(MdTransform, CreateByMatrix) {
    const Matrix4x4 m = Matrix4x4::TRS({3, 4, 5}, Quaternion::Euler(0, 0, 90), {300, 200, 1});
    const auto t = MdTransform::CreateByMatrix(m);
    EXPECT_TRUE(Near(t->localPosition(), {3, 4, 5}));
    EXPECT_TRUE(Near(t->localEulerAngles(), {0, 0, 90}, 1e-3f));
    EXPECT_TRUE(t->localScale().Equals({1, 1, 1}));
    EXPECT_TRUE(Near(t->localSize(), {300, 200}, 1e-3f));
    EXPECT_TRUE(Near(t->localToWorldMatrixWithSize(), m, 1e-4f));
    // A zero second column gives no rotation.
    Matrix4x4 flat = Matrix4x4::Translate({1, 2, 3});
    flat.SetColumn(1, Vector4::zero);
    EXPECT_TRUE(MdTransform::CreateByMatrix(flat)->localEulerAngles().Equals(Vector3::zero));
}

TEST(MdTransform, ZeroScaleKeepsMatricesFinite) {
    auto t = Make({10, 20, 0}, {0, 0, 30}, {0, 1, 1}, {200, 100}, {0, 0});
    // The pivot moves while the x axis is collapsed to nothing. A division by the scale on this
    // path would put an infinity or NaN into the position or the matrix.
    t->setLocalPivot({1, 1});
    const Matrix4x4 m = t->localToWorldMatrixWithSize();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m[i])) << i;
    EXPECT_TRUE(std::isfinite(t->localPosition().x) && std::isfinite(t->localPosition().y));
}

TEST(MdTransform, IdentityIsASharedNeutralParent) {
    const auto& id = MdTransform::identity();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id, MdTransform::identity());
    auto t = Make({1, 2, 3}, {}, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
    const Matrix4x4 world = t->localToWorldMatrix();
    // Keeping the world placement under a neutral parent must leave the local position unchanged
    // too.
    t->SetParent(id, false);
    EXPECT_TRUE(Near(t->localToWorldMatrix(), world));
    EXPECT_TRUE(Near(t->localPosition(), {1, 2, 3}));
}

}  // namespace md_transform_test
