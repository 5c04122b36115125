// The text transform: placement from position, Euler angles, scale, size and pivot; the pivot
// setter that keeps the rectangle in place; Euler angles read back in [0, 360). Every figure is
// worked by hand from the definitions (a z turn of +90 degrees maps (x, y) to (-y, x)).
#include <gtest/gtest.h>

#include <vector>

#include "text/ZR_TextTransform.h"

namespace text_transform_test {
namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using ZR_Text::ZR_TextTransform;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TextTransform, SetValuePlacesTheRectangle) {
    struct Probe {
        Vector3 point, mapped;
    };
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
        Vector2 size, pivot;
        Vector2 offset;          // m_PivotOffsetInverse
        Vector3 localPosition;   // position + R * S * (-offset)
        Vector3 runtimeSize;
        std::vector<Probe> probes;  // through currentTransformMatrix = T R S T(offset / scale)
    } cases[] = {
        {"corner pivot, turned and scaled", {1, 2, 3}, {0, 0, 90}, {2, 2, 1}, {10, 20}, {0, 0},
         {10, 20}, {41, -18, 3}, {20, 40, 1},
         {{{0, 0, 0}, {21, -8, 3}}, {{1, 0, 0}, {21, -6, 3}}, {{0, 1, 0}, {19, -8, 3}}}},
        {"centre pivot, vertical text", {0, 0, 0}, {0, 0, -90}, {1, 1, 1}, {320, 200}, {0.5f, 0.5f},
         {0, 0}, {0, 0, 0}, {320, 200, 1},
         {{{1, 0, 0}, {0, -1, 0}}, {{160, 100, 0}, {100, -160, 0}}}},
        {"top-right pivot, unit scale", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4, 6}, {1, 1},
         {-2, -3}, {2, 3, 0}, {4, 6, 1},
         {{{0, 0, 0}, {0, 0, 0}}, {{-2, -3, 0}, {-2, -3, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZR_TextTransform t(c.position, c.euler, c.scale, c.size, c.pivot);
        EXPECT_NEAR(t.m_PivotOffsetInverse.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(t.m_PivotOffsetInverse.y, c.offset.y, 1e-4f);
        EXPECT_EQ(t.localPivot(), c.pivot);
        ExpectNear(t.localPosition, c.localPosition);
        ExpectNear(t.runtimeSize(), c.runtimeSize);
        for (const Probe& p : c.probes) {
            ExpectNear(t.currentTransformMatrix().MultiplyPoint(p.point), p.mapped);
            ExpectNear(t.localToWorldMatrix().MultiplyPoint(p.point), p.mapped);
        }
        // The local matrix leaves the pivot offset out: the origin goes to localPosition.
        ExpectNear(t.localTransformMatrix().MultiplyPoint({0, 0, 0}), c.localPosition);

        // SetValue again on the same object gives the same placement.
        t.SetValue(c.position, c.euler, c.scale, c.size, c.pivot);
        ExpectNear(t.localPosition, c.localPosition);
    }
}

TEST(TextTransform, MovingThePivotKeepsTheRectangleInPlace) {
    // Centre pivot: offset 0, position (1, 1, 0). New pivot (1, 0): offset ((0.5 - 1) * 2 * 10,
    // (0.5 - 0) * 3 * 20) = (-10, 30); position = T R S (5, -10, 0) = (1, 1) + R (10, -30)
    // = (31, 11, 0).
    ZR_TextTransform t({1, 1, 0}, {0, 0, 90}, {2, 3, 1}, {10, 20}, {0.5f, 0.5f});
    ExpectNear(t.localPosition, {1, 1, 0});
    const Matrix4x4 before = t.currentTransformMatrix();

    t.setLocalPivot({1, 0});
    ExpectNear(t.localPosition, {31, 11, 0});
    EXPECT_NEAR(t.m_PivotOffsetInverse.x, -10, 1e-4f);
    EXPECT_NEAR(t.m_PivotOffsetInverse.y, 30, 1e-4f);
    EXPECT_EQ(t.localPivot(), (Vector2{1, 0}));
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-3, 7, 2}})
        ExpectNear(t.currentTransformMatrix().MultiplyPoint(p), before.MultiplyPoint(p));

    // A move below the threshold (squared distance 1e-12) recomputes the offset only.
    ZR_TextTransform u({1, 1, 0}, {0, 0, 0}, {2, 3, 1}, {10, 20}, {0.5f, 0.5f});
    const float nearCentre = 0.500001f;
    u.setLocalPivot({nearCentre, 0.5f});
    EXPECT_EQ(u.localPosition.x, 1.0f);
    EXPECT_EQ(u.localPosition.y, 1.0f);
    EXPECT_NEAR(u.m_PivotOffsetInverse.x, (0.5f - nearCentre) * 2 * 10, 1e-9f);
    EXPECT_EQ(u.m_PivotOffsetInverse.y, 0.0f);
}

TEST(TextTransform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 written, read;
    } cases[] = {
        {{0, 0, -90}, {0, 0, 270}},
        {{0, -30, 0}, {0, 330, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 360}, {0, 0, 0}},
        {{-45, 0, 0}, {315, 0, 0}},
    };
    for (const Case& c : cases) {
        ZR_TextTransform t({0, 0, 0}, c.written, {1, 1, 1}, {1, 1}, {0.5f, 0.5f});
        const Vector3 e = t.localEulerAngles();
        ExpectNear(e, c.read, 1e-3f);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        t.setLocalEulerAngles(c.read);
        ExpectNear(t.localEulerAngles(), c.read, 1e-3f);
    }
}

}  // namespace
}  // namespace text_transform_test
