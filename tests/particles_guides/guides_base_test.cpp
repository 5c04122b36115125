// The common part of every guide object: the projection onto the canvas, the five-decimal
// comparison, evenly padded lines and the change detection over the eight mapping inputs.
#include <gtest/gtest.h>

#include <functional>

#include "tests/particles_guides/GuideTestSupport.h"

namespace guides_base_test {
namespace {

using namespace guides_test;

// Checks the parts that the guide objects share through their base class. The projection, the
// number comparison and the padded lines are static and take all they need as arguments, so tables
// of inputs and hand-computed results cover them. The change detection depends on stored state:
// each mapping call compares its eight inputs with those kept from the last change, and both
// returns the result and leaves it in a flag. Those tests therefore first map a baseline and then
// map again with one input altered.
struct ProjectionCase {
    const char* what;
    Matrix4x4 mvp;
    Vector3 point;
    Vector2 canvas;
    Vector2 want;
    bool valid;
};

TEST(GuideProjection, CanvasPixelsFromTheCentreAndValidityOnTheCanvasOnly) {
    const Matrix4x4 persp = PlainPerspective();
    // On the 200 x 100 canvas the half sizes are 100 and 50, so (0.5, 0.5) lands at (50, 25). A
    // point beyond the border keeps its true pixel position and only loses validity, while a point
    // with w <= 0 has no usable position and gives (0, 0).
    const ProjectionCase cases[] = {
        {"identity, inside", Matrix4x4::identity, {0.5f, 0.5f, 0.0f}, {200, 100}, {50, 25}, true},
        {"identity, negative quadrant", Matrix4x4::identity, {-0.25f, -1.0f, 0.3f}, {200, 100}, {-25, -50}, true},
        {"exactly on the border corner", Matrix4x4::identity, {1.0f, -1.0f, 0.0f}, {200, 100}, {100, -50}, true},
        {"off to the right, still returned", Matrix4x4::identity, {1.5f, 0.0f, 0.0f}, {200, 100}, {150, 0}, false},
        {"off the top", Matrix4x4::identity, {0.0f, 1.01f, 0.0f}, {200, 100}, {0, 50.5f}, false},
        // w = 2: (0.5, 0.25) / 2 = (0.25, 0.125) -> 64 x 64 canvas: (8, 4).
        {"perspective, in front", persp, {0.5f, 0.25f, -2.0f}, {64, 64}, {8, 4}, true},
        // w = 1: (3, 0) off the canvas to the right -> (96, 0).
        {"perspective, in front but off", persp, {3.0f, 0.0f, -1.0f}, {64, 64}, {96, 0}, false},
        {"perspective, behind the camera", persp, {0.3f, 0.2f, 1.0f}, {64, 64}, {0, 0}, false},
        {"perspective, in the camera plane (w = 0)", persp, {0.3f, 0.2f, 0.0f}, {64, 64}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails in both directions.
        bool valid = !c.valid;
        const Vector2 got = ZRParticleShapeData::WorldToScreenPoint(c.point, c.mvp, c.canvas, valid);
        ExpectPoint(got, c.want, c.what);
        EXPECT_EQ(valid, c.valid) << c.what;
        // The overload without the flag must return the same point, also for the rows that are not
        // valid.
        ExpectPoint(ZRParticleShapeData::WorldToScreenPoint(c.point, c.mvp, c.canvas), c.want,
                    std::string(c.what) + " (form without validity)");
    }
}

TEST(GuideEquals, FiveDecimals) {
    struct Case {
        float a, b;
        bool equal;
    };
    // Both sides count as multiples of 0.00001 after rounding: 0.000004 becomes 0.4, rounds to 0
    // and equals zero.
    const Case cases[] = {
        {0.100004f, 0.1f, true},   // 10000.4 rounds to 10000
        {0.10001f, 0.1f, false},   // 10001 against 10000
        {-0.100004f, -0.1f, true},
        {1.0f, 1.00001f, false},   // 100000 against 100001
        {0.0f, 0.000004f, true},
        {20.0f, 20.0f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ZRParticleShapeData::Equals(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(GuidePaddingVertices, EvenlySpacedWithBothEnds) {
    // The count includes both ends, so 4 points make 3 steps of (1, -2, 0.5).
    const auto pts = ZRParticleShapeData::PaddingVertices({0, 0, 0}, {3, -6, 1.5f}, 4);
    ASSERT_EQ(pts.size(), 4u);
    const Vector3 want[] = {{0, 0, 0}, {1, -2, 0.5f}, {2, -4, 1.0f}, {3, -6, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].x, want[i].x, 1e-6f) << i;
        EXPECT_NEAR(pts[i].y, want[i].y, 1e-6f) << i;
        EXPECT_NEAR(pts[i].z, want[i].z, 1e-6f) << i;
    }
}

// A guide object with nothing to build: only the base change detection.
class Probe final : public ZRParticleShapeData {
public:
    using ZRParticleShapeData::UpdateScreenMapping;
    // The accessors read the base class fields directly, which shows what a mapping stored and not
    // just what it reported.
    float storedPointMultiplier() const { return mPointMultiplier; }
    float storedThick() const { return mThick; }
    const Matrix4x4& storedMvp() const { return mMvp; }
};

// The defaults differ from the zeros of a new guide, so the first Apply on a fresh Probe counts as
// a change.
struct Inputs {
    Matrix4x4 mvp = Matrix4x4::identity;
    Vector2 canvas{200, 100};
    float ptMult = 1.0f, coordScale = 1.0f;
    Vector3 axisScale{1, 1, 1};
    float angle = 30.0f, radius = 0.5f, thick = 0.5f;
    bool Apply(Probe& p) const { return p.UpdateScreenMapping(mvp, canvas, ptMult, coordScale, axisScale, angle, radius, thick); }
};

TEST(GuideChangeDetection, EachInputCountsWithItsTolerance) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        bool changed;
    };
    // The matrix is judged by squared difference, with the limit somewhere between 1e-12 and 1e-8.
    // The plain numbers use the five-decimal rule: thickness 0.49999 gives 49999 against 50000 and
    // counts, 0.500003 rounds to 50000 and does not.
    const Case cases[] = {
        {"nothing", [](Inputs&) {}, false},
        {"matrix element by 1e-6 (squared 1e-12)", [](Inputs& i) { i.mvp.m03() += 1e-6f; }, false},
        {"matrix element by 1e-4 (squared 1e-8)", [](Inputs& i) { i.mvp.m03() += 1e-4f; }, true},
        {"canvas width", [](Inputs& i) { i.canvas.x = 201; }, true},
        {"point multiplier at the sixth decimal", [](Inputs& i) { i.ptMult = 1.000004f; }, false},
        {"point multiplier at the fifth decimal", [](Inputs& i) { i.ptMult = 1.00002f; }, true},
        {"coordinate scale", [](Inputs& i) { i.coordScale = 2.0f; }, true},
        {"axis scale y", [](Inputs& i) { i.axisScale.y = 1.001f; }, true},
        {"angle", [](Inputs& i) { i.angle = 30.0001f; }, true},
        {"radius", [](Inputs& i) { i.radius = 0.6f; }, true},
        {"thickness", [](Inputs& i) { i.thick = 0.49999f; }, true},
        {"thickness below five decimals", [](Inputs& i) { i.thick = 0.500003f; }, false},
    };
    for (const auto& c : cases) {
        Probe p;
        Inputs in;
        ASSERT_TRUE(in.Apply(p)) << c.what << ": the first mapping differs from the construction state";
        EXPECT_TRUE(p.dataChanged()) << c.what;
        // Copies the baseline so that the second mapping differs in the one altered input alone.
        Inputs next = in;
        c.change(next);
        EXPECT_EQ(next.Apply(p), c.changed) << c.what;
        // The flag was true after the first mapping, so an unchanged second mapping has to clear
        // it.
        EXPECT_EQ(p.dataChanged(), c.changed) << c.what;
    }
}

TEST(GuideChangeDetection, StoresAllInputsOnAChangeAndKeepsThemOtherwise) {
    Probe p;
    Inputs in;
    in.ptMult = 0.5f;
    in.thick = 0.25f;
    in.mvp.m13() = 0.5f;
    ASSERT_TRUE(in.Apply(p));
    EXPECT_FLOAT_EQ(p.storedPointMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(p.storedThick(), 0.25f);
    EXPECT_FLOAT_EQ(p.storedMvp().m13(), 0.5f);
    // A change below the tolerance is not stored.
    Inputs near = in;
    // 0.250004 rounds to 25000, the same as 0.25. Because the old value stays stored, small steps
    // are measured from the last real change and add up until they count.
    near.thick = 0.250004f;
    EXPECT_FALSE(near.Apply(p));
    EXPECT_FLOAT_EQ(p.storedThick(), 0.25f);
}

TEST(GuideChangeDetection, TheConstructionStateIsTheIdentityAndZeros) {
    // A mapping with exactly the construction inputs finds no change.
    Probe p;
    // Raised by hand first, so that the false below proves the mapping itself resets the flag.
    p.setDataChanged(true);
    EXPECT_FALSE(p.UpdateScreenMapping(Matrix4x4::identity, Vector2(0, 0), 0, 0, Vector3(0, 0, 0), 0, 0, 0));
    EXPECT_FALSE(p.dataChanged());
}

}  // namespace
}  // namespace guides_base_test
