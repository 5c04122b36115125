/*
 * Checks how local position, rotation and scale combine through the hierarchy into world matrices,
 * positions and directions, and how world-space changes are stored back as local values. The tests
 * build a node, often under a parent, set its local values and compare the results with numbers
 * worked out by hand. Matrices act on column vectors with the parent's matrix on the left, so the
 * translation sits in the last column. Euler and turning angles are in degrees. Results are read
 * directly after the setters, with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/runtime/GameObject.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::transform_test {
namespace {

using TransformTest = testing::MainThreadTest;

// Compares with a tolerance, because turns leave rounding behind: the cosine of 90 degrees in
// float is about -4e-8, not 0. A failure is reported at a line in this helper, so `what` is needed
// to tell which check it came from.
void ExpectVec(const Vector3& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
    EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

// `rows` written as rows (row 0 first), compared with the matrix element by element.
void ExpectMatrix(const Matrix4x4& m, const float (&rows)[4][4], const char* what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), rows[r][c], 1e-4f) << what << " m" << r << c;
}

TEST_F(TransformTest, NewObjectSitsAtTheOriginUnturnedWithUnitScale) {
    GameObject* node = GameObject::Create("n");
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ExpectMatrix(node->localToWorldMatrix(), identity, "identity");
    ExpectVec(node->position(), 0, 0, 0, "position");
    ExpectVec(node->forward(), 0, 0, 1, "forward");
    ExpectVec(node->localScale(), 1, 1, 1, "scale");
}

TEST_F(TransformTest, ChildMatrixIsParentMatrixTimesLocalTranslateRotateScale) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->SetParent(parent);
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // The scales differ per axis to pin the order. Scale comes before rotation, so the 3 stretches
    // local y, which the turn sends to -x and the parent doubles: the -6 in row 0.
    child->SetLocalScale({1, 3, 1});
    // T(10,0,0) S(2) T(1,2,3) Rz(90) S(1,3,1): Rz(90) takes x to +y and y to -x.
    const float expected[4][4] = {{0, -6, 0, 12}, {2, 0, 0, 4}, {0, 0, 2, 6}, {0, 0, 0, 1}};
    ExpectMatrix(child->localToWorldMatrix(), expected, "child");
    // The parent's scale acts on the child's offset: 10 + 2*1 = 12, 2*2 = 4, 2*3 = 6. The child's
    // own turn and scale do not move its origin.
    ExpectVec(child->position(), 12, 4, 6, "world position");
    ExpectVec(child->forward(), 0, 0, 1, "a turn about z keeps +z");
}

TEST_F(TransformTest, ForwardIsTheLocalZAxisInWorldSpace) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    // Ry(90) (0,0,1) = (sin 90, 0, cos 90); Rx(90) (0,0,1) = (0, -sin 90, cos 90).
    const Case cases[] = {{{0, 90, 0}, {1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{0, 180, 0}, {0, 0, -1}}};
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("p");
        GameObject* node = GameObject::Create("n");
        node->SetParent(parent);
        parent->SetLocalScale({5, 1, 0.5f});  // scale does not enter the direction
        node->SetLocalRotation(Quaternion::Euler(c.euler));
        // A direction taken straight from the scaled matrix would be (5,0,0) in the first case
        // instead of the unit vector (1,0,0).
        ExpectVec(node->forward(), c.forward.x, c.forward.y, c.forward.z, "forward");
    }
}

TEST_F(TransformTest, RotateAroundMovesAboutThePointWithTheCameraHandedness) {
    struct Case {
        Vector3 start, point, axis;
        float degrees;
        Vector3 end;
    };
    // Rx: (0,1,0) -> (0,cos,sin); Ry: (0,0,1) -> (sin,0,cos); Rz: (1,0,0) -> (cos,sin,0).
    const Case cases[] = {
        {{2, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90, {1, 1, 0}},
        {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 90, {1, 0, 0}},
        {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 90, {0, 0, 1}},
        {{0, 0, 5}, {0, 0, 3}, {0, 2, 0}, -90, {-2, 0, 3}},  // the axis is normalised
    };
    for (const Case& c : cases) {
        GameObject* node = GameObject::Create("n");
        // The node has no parent, so its local start is also its world start.
        node->SetLocalPosition(c.start);
        // First case: the offset from the point is (1,0,0), Rz(90) turns it to (0,1,0), and adding
        // the point back gives (1,1,0). Last case: offset (0,0,2) turns by -90 about y to
        // (-2,0,0), giving (-2,0,3).
        node->RotateAround(c.point, c.axis, c.degrees);
        ExpectVec(node->position(), c.end.x, c.end.y, c.end.z, "moved");
    }
}

TEST_F(TransformTest, RotateAroundOwnPositionTurnsOnlyTheOrientation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* node = GameObject::Create("n");
    node->SetParent(parent);
    parent->SetLocalPosition({5, 0, 0});
    node->SetLocalPosition({1, 0, 0});
    // The point is given in world space, here (6,0,0) from 5 + 1. The offset from it is zero, so
    // only the orientation can change.
    node->RotateAround(node->position(), {0, 0, 1}, 30);
    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    const float expected[4][4] = {{c, -s, 0, 6}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ExpectMatrix(node->localToWorldMatrix(), expected, "T(6,0,0) Rz(30)");
    ExpectVec(node->localPosition(), 1, 0, 0, "local position kept");
}

TEST_F(TransformTest, RotateAroundUnderATurnedParentStoresLocalValuesRelativeToIt) {
    GameObject* parent = GameObject::Create("p");
    GameObject* node = GameObject::Create("n");
    node->SetParent(parent);
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    node->SetLocalPosition({1, 0, 0});
    ExpectVec(node->position(), 0, 1, 0, "before");
    // Point and axis are in world space. The turn takes (0,1,0) to (-1,0,0), which then has to be
    // expressed relative to the parent's own 90 degrees.
    node->RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    ExpectVec(node->position(), -1, 0, 0, "after");
    ExpectVec(node->localPosition(), 0, 1, 0, "Rz(-90) (-1,0,0)");
    // World rotation Rz(180).
    const float expected[4][4] = {{-1, 0, 0, -1}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ExpectMatrix(node->localToWorldMatrix(), expected, "world");
}

TEST_F(TransformTest, TurningInPlaceUnderAParentOfZeroScaleKeepsTheLocalPosition) {
    GameObject* parent = GameObject::Create("p");
    GameObject* node = GameObject::Create("n");
    node->SetParent(parent);
    // Such a parent has no inverse and maps any local position to the origin, so the world
    // position can't be converted back to (3,4,0).
    parent->SetLocalScale({0, 0, 0});
    node->SetLocalPosition({3, 4, 0});
    node->RotateAround(node->position(), {0, 0, 1}, 90);
    ExpectVec(node->localPosition(), 3, 4, 0, "kept, not a round trip through a singular inverse");
    // Read from the local rotation, because the world matrix has lost the orientation along with
    // the scale.
    ExpectVec(node->localRotation() * Vector3(1, 0, 0), 0, 1, 0, "turned by Rz(90)");
}

TEST_F(TransformTest, SetPositionGoesThroughTheParentInverse) {
    GameObject* parent = GameObject::Create("p");
    GameObject* node = GameObject::Create("n");
    node->SetParent(parent);
    parent->SetLocalPosition({1, 1, 1});
    parent->SetLocalScale({2, 4, 1});
    node->SetPosition({5, 9, 3});
    // By component: (5-1)/2, (9-1)/4 and (3-1)/1, each 2.
    ExpectVec(node->localPosition(), 2, 2, 2, "(world - (1,1,1)) / (2,4,1)");
    ExpectVec(node->position(), 5, 9, 3, "round trip");
}

TEST_F(TransformTest, ZeroAxisLeavesTheObjectAlone) {
    GameObject* node = GameObject::Create("n");
    node->SetLocalPosition({3, 4, 5});
    // A zero axis can't be normalised, as dividing by its length gives NaN. The node stands away
    // from the point so that a wrongly applied turn would show in its position.
    node->RotateAround({0, 0, 0}, {0, 0, 0}, 45);
    ExpectVec(node->position(), 3, 4, 5, "unchanged");
    ExpectVec(node->forward(), 0, 0, 1, "unturned");
}

TEST_F(TransformTest, NamedNodesAreFoundParentedAndDestroyed) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("content-7");
    child->SetParent(parent);
    child->SetLocalPosition({1, 0, 0});
    // Moved after the child was placed, so the child's world position must follow the parent's
    // later change.
    parent->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(GameObject::Find("content-7"), child);
    ExpectVec(child->position(), 1, 2, 0, "moves with the parent");
    const std::weak_ptr<GameObject> weak = child->weak_from_this();
    // Only the parent is passed, yet its child must go too, without waiting for a frame. Both raw
    // pointers are dangling from here on, which is why the check uses the weak pointer.
    GameObject::DestroyImmediate(parent);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(GameObject::Find("content-7"), nullptr);
}

}  // namespace
}  // namespace orvik::transform_test
