// First-generation guide shapes: the visible runs of the sphere circles, the cone's pillar
// search, the trimmed box edges, the sprite quad and the axis gizmos.
#include <gtest/gtest.h>

#include <cmath>

#include "particles/ZRParticleShapeDataV1.h"
#include "tests/particles_guides/GuideTestSupport.h"

namespace guides_v1_test {
namespace {

using namespace guides_test;

constexpr float kTwoPi = 6.28318530717959f;
const Vector2 kCanvas(200.0f, 100.0f);

template <class G>
bool Map(G& g, const Matrix4x4& mvp, float ptMult = 1.0f, float radius = 0.5f, float thick = 1.0f, float angle = 0.0f,
         Vector3 axisScale = {1, 1, 1}, float coordScale = 1.0f, Vector2 canvas = kCanvas) {
    return g.UpdateScreenMapping(mvp, canvas, ptMult, coordScale, axisScale, angle, radius, thick);
}

std::vector<std::size_t> RunSizes(const ZRIParticleShapeData& g) {
    std::vector<std::size_t> s;
    for (const auto& p : g.points()) s.push_back(p.size());
    return s;
}

TEST(GuideV1Sphere, OnTheCanvasThreeClosedRunsOfTwentyPoints) {
    ZRParticleShapeDataSphere g;
    ASSERT_TRUE(Map(g, Matrix4x4::identity));
    ASSERT_EQ(RunSizes(g), (std::vector<std::size_t>{20, 20, 20}));
    // Circle about x of radius 0.5: (0, 0.5 cos t, 0.5 sin t), t = (k + 1) 2pi / 20, the last point
    // repeating the first; on a 200 x 100 canvas y = 25 cos t. About y: x = 50 cos t. About z:
    // (50 cos t, 25 sin t).
    for (int k = 0; k < 19; ++k) {
        const float t = static_cast<float>(k + 1) * kTwoPi / 20.0f;
        const std::string at = "k " + std::to_string(k);
        ExpectPoint(g.points()[0][k], {0.0f, 25.0f * std::cos(t)}, "x circle " + at);
        ExpectPoint(g.points()[1][k], {50.0f * std::cos(t), 0.0f}, "y circle " + at);
        ExpectPoint(g.points()[2][k], {50.0f * std::cos(t), 25.0f * std::sin(t)}, "z circle " + at);
    }
    for (int c = 0; c < 3; ++c) ExpectPoint(g.points()[c][19], g.points()[c][0], "closing point");
    ASSERT_EQ(g.lines().size(), 3u);
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(g.lines()[c].size(), 1u);
        ExpectLine(g.lines()[c][0], g.points()[c], "lines copy");
    }
    EXPECT_FALSE(g.sequence().has_value());
}

TEST(GuideV1Sphere, ResolutionAndThickness) {
    struct Case {
        float ptMult, thick;
        std::vector<std::size_t> runs;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {20, 20, 20}},
        {1.0f, 0.0f, {20, 20, 20}},
        {1.0f, 0.5f, {20, 20, 20, 20, 20, 20}},
        {1.0f, 1.2f, {20, 20, 20, 20, 20, 20}},  // outside 0..1 counts as partial here
        {1.0f, 0.999996f, {20, 20, 20}},          // 1 at five decimals
        {0.5f, 1.0f, {10, 10, 10}},
        {0.26f, 1.0f, {6, 6, 6}},                 // ceil(5.2)
    };
    for (const auto& c : cases) {
        ZRParticleShapeDataSphere g;
        Map(g, Matrix4x4::identity, c.ptMult, 0.5f, c.thick);
        EXPECT_EQ(RunSizes(g), c.runs) << "multiplier " << c.ptMult << " thickness " << c.thick;
    }
    // The inner circles have (1 - thick) of the radius: 0.25 -> y = 12.5 cos t.
    ZRParticleShapeDataSphere g;
    Map(g, Matrix4x4::identity, 1.0f, 0.5f, 0.5f);
    ExpectPoint(g.points()[3][0], {0.0f, 12.5f * std::cos(kTwoPi / 20.0f)}, "inner x circle");
}

TEST(GuideV1Sphere, ACircleLeavingTheCanvasSplitsIntoRuns) {
    // Radius 1.1 through a matrix that halves y: the circle about x stays on the canvas
    // (|y| <= 0.55); about y and z it leaves where |1.1 cos t| > 1, at t = 18, 162, 180, 198 and
    // 342 degrees (k = 0, 8, 9, 10, 18) and the repeated first point (k = 19). Runs: the first
    // point (off, starting an empty run) and k 1..7 -> 8 points; k 9 starts a run that k 10 ends
    // with one point, dropped; k 11..17 -> 7 points; k 19 alone stays as the last run.
    ZRParticleShapeDataSphere g;
    ASSERT_TRUE(Map(g, Matrix4x4::Scale({1.0f, 0.5f, 1.0f}), 1.0f, 1.1f));
    ASSERT_EQ(RunSizes(g), (std::vector<std::size_t>{20, 8, 7, 1, 8, 7, 1}));
    auto yCircle = [](int k) {
        const float t = static_cast<float>(k + 1) * kTwoPi / 20.0f;
        return Vector2(100.0f * 1.1f * std::cos(t), 0.0f);
    };
    ExpectPoint(g.points()[1][0], yCircle(0), "the run begins with the point off the canvas");
    ExpectPoint(g.points()[1][7], yCircle(7), "last point before the exit");
    ExpectPoint(g.points()[2][0], yCircle(11), "second run");
    ExpectPoint(g.points()[3][0], yCircle(0), "the repeated first point");
    EXPECT_EQ(g.lines().size(), 7u);

    // Radius 1.5: the circles about y and z are on the canvas where |cos t| <= 2/3, five points
    // at a time (54 .. 126 and 234 .. 306 degrees): runs of five between two exits are dropped,
    // and so is every single point off the canvas that starts a run; nothing of them is left.
    ZRParticleShapeDataSphere wide;
    ASSERT_TRUE(Map(wide, Matrix4x4::Scale({1.0f, 0.5f, 1.0f}), 1.0f, 1.5f));
    EXPECT_EQ(RunSizes(wide), (std::vector<std::size_t>{20}));
}

TEST(GuideV1Cone2, OnTheCanvasTwoCirclesAndFourPillars) {
    // Angle 0, radius 0.5: top circle at z = 5 with radius 0.5, which the identity ignores.
    // Flat circles: t = (k + 1) 2pi / 19; pillars at 0, 4, 9, 14 (q = 5).
    ZRParticleShapeDataCone2 g;
    ASSERT_TRUE(Map(g, Matrix4x4::identity, 1.0f, 0.5f, 1.0f, 0.0f));
    ASSERT_EQ(RunSizes(g), (std::vector<std::size_t>{20, 20, 2, 2, 2, 2}));
    const int idx[] = {0, 4, 9, 14};
    for (int p = 0; p < 4; ++p) {
        const float t = static_cast<float>(idx[p] + 1) * kTwoPi / 19.0f;
        const Vector2 want(50.0f * std::cos(t), 25.0f * std::sin(t));
        ExpectPoint(g.points()[2 + p][0], want, "pillar base " + std::to_string(p));
        ExpectPoint(g.points()[2 + p][1], want, "pillar top " + std::to_string(p));
    }
    // Partial thickness: the inner outline follows with the same layout.
    ZRParticleShapeDataCone2 thick;
    Map(thick, Matrix4x4::identity, 1.0f, 0.5f, 0.5f, 0.0f);
    EXPECT_EQ(RunSizes(thick), (std::vector<std::size_t>{20, 20, 2, 2, 2, 2, 20, 20, 2, 2, 2, 2}));
    ExpectPoint(thick.points()[6][18], {25.0f * std::cos(kTwoPi), 12.5f * std::sin(kTwoPi)}, "inner top, k 18");
}

TEST(GuideV1Cone2, AWideAngleIsCompressedAboveEightyDegrees) {
    struct Case {
        float angle, sampled;
    };
    for (const Case c : {Case{90.0f, 85.0f}, Case{80.0f, 80.0f}, Case{30.0f, 30.0f}, Case{84.0f, 82.0f}}) {
        ZRParticleShapeDataCone2 g;
        Map(g, Matrix4x4::identity, 1.0f, 0.5f, 1.0f, c.angle);
        const float r = 0.5f + 5.0f * std::tan(c.sampled * 3.14159265f / 180.0f);
        const float t = kTwoPi / 19.0f;
        ASSERT_FALSE(g.m_topAxisCircleVertices.empty());
        EXPECT_NEAR(g.m_topAxisCircleVertices[0].x, r * std::cos(t), 1e-3f * r) << c.angle;
        EXPECT_NEAR(g.m_topAxisCircleVertices[0].z, 5.0f, 1e-6f) << c.angle;
    }
}

TEST(GuideV1Cone2, PillarsOfAConeWhoseTopIsOffTheCanvasAreShortened) {
    // clip (x, 0.25 z): the top circle (z = 5, y = 1.25) is off the canvas and yields no run
    // (every point off: runs of one point, each ended by the next); the base circle (z = 0) is
    // one run. The bisection over the height from 5 tries 5 (off), 2.5, 3.75, 4.375 (off),
    // 4.0625 (off), 3.90625, 3.984375, 4.0234375 (off), 4.00390625 (off), 3.994140625: the last
    // visible trial is the pillar's top.
    const Matrix4x4 mvp({1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0, 1});
    ZRParticleShapeDataCone2 g;
    ASSERT_TRUE(Map(g, mvp, 1.0f, 0.5f, 1.0f, 0.0f));
    ASSERT_EQ(RunSizes(g), (std::vector<std::size_t>{20, 2, 2, 2, 2}));
    const int idx[] = {0, 4, 9, 14};
    for (int p = 0; p < 4; ++p) {
        const float x = 100.0f * 0.5f * std::cos(static_cast<float>(idx[p] + 1) * kTwoPi / 19.0f);
        ExpectPoint(g.points()[1 + p][0], {x, 0.0f}, "pillar base " + std::to_string(p));
        ExpectPoint(g.points()[1 + p][1], {x, 50.0f * 0.25f * 3.994140625f}, "pillar top " + std::to_string(p));
    }
}

TEST(GuideV1Cone2, APillarWhoseBaseIsOffTheCanvasIsEmpty) {
    // Shift x by 0.6: base circle points with 0.5 cos t > 0.4 are off; the pillar at index 0
    // (t = 2pi/19, 0.5 cos t = 0.473) never becomes visible, the one at index 9 (t near pi) is.
    ZRParticleShapeDataCone2 g;
    Map(g, Matrix4x4::Translate({0.6f, 0, 0}), 1.0f, 0.5f, 1.0f, 0.0f);
    const auto& pts = g.points();
    ASSERT_GE(pts.size(), 4u);
    const std::size_t first = pts.size() - 4;
    EXPECT_TRUE(pts[first + 0].empty());
    EXPECT_EQ(pts[first + 2].size(), 2u);
}

struct BoxCase {
    const char* what;
    Matrix4x4 mvp;
    std::vector<std::vector<Vector2>> want;
};

TEST(GuideV1Box, EdgesTrimmedToTheirVisiblePart) {
    // Shifted 0.7 right, the corners lie at x = 0.2 or 1.2, y = +-0.5: edges at x = 0.2 stay
    // whole, those at 1.2 vanish and the four crossing ones are cut by 5 halvings from the visible
    // end: model x 0, 0.25, 0.375 (off), 0.3125 (off), 0.28125 -> clip 0.98125, which is less than
    // 1/32 of the edge from the border. 200 x 100 canvas: x 0.2 -> 20, 0.98125 -> 98.125.
    const std::vector<std::vector<Vector2>> shifted = {
        {{20, -25}, {20, 25}},      // c0-c1
        {{20, 25}, {98.125f, 25}},  // c1-c2 crossing
        {{20, -25}, {98.125f, -25}},  // c3-c0: the visible end c0 first
        {{20, -25}, {20, 25}},      // c4-c5
        {{20, 25}, {98.125f, 25}},  // c5-c6
        {{20, -25}, {98.125f, -25}},  // c7-c4
        {{20, -25}, {20, -25}},     // c0-c4 (depth only)
        {{20, 25}, {20, 25}},       // c1-c5
    };
    std::vector<std::vector<Vector2>> whole;
    const Vector2 c[8] = {{-25, -12.5f}, {-25, 12.5f}, {25, 12.5f}, {25, -12.5f},
                          {-25, -12.5f}, {-25, 12.5f}, {25, 12.5f}, {25, -12.5f}};
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) whole.push_back({c[e[0]], c[e[1]]});
    const BoxCase cases[] = {
        {"half size, all visible", Matrix4x4::Scale({0.5f, 0.5f, 0.5f}), whole},
        {"shifted across the right border", Matrix4x4::Translate({0.7f, 0, 0}), shifted},
        {"entirely off", Matrix4x4::Translate({3.0f, 0, 0}), {}},
    };
    for (const auto& bc : cases) {
        ZRParticleShapeDataBox g;
        ASSERT_TRUE(Map(g, bc.mvp)) << bc.what;
        ASSERT_EQ(g.points().size(), bc.want.size()) << bc.what;
        for (std::size_t i = 0; i < bc.want.size(); ++i) {
            ExpectLine(g.points()[i], bc.want[i], std::string(bc.what) + " entry " + std::to_string(i));
            ASSERT_EQ(g.lines()[i].size(), 1u);
            ExpectLine(g.lines()[i][0], bc.want[i], std::string(bc.what) + " lines " + std::to_string(i));
        }
    }
}

TEST(GuideV1Box, TheCutEndIsWithinAThirtySecondOfTheEdgeFromTheBorder) {
    // Edges crossing the border at several places: the trimmed end is visible and no further than
    // 1/32 of the edge's length (1 in clip space, 100 pixels) inside.
    for (float shift : {0.55f, 0.7f, 0.83f, 1.1f, 1.45f}) {
        ZRParticleShapeDataBox g;
        Map(g, Matrix4x4::Translate({shift, 0, 0}));
        const Vector2& cut = g.points()[1][1];  // c1-c2 runs from x = shift - 0.5 to shift + 0.5
        EXPECT_LE(cut.x, 100.0f) << shift;
        EXPECT_GE(cut.x, 100.0f - 100.0f / 32.0f) << shift;
    }
}

TEST(GuideV1Quad, FiveProjectedPointsVisibleOrNot) {
    // Scale 3 puts the corners off a 64 x 64 canvas; they are projected all the same, times the
    // coordinate scale 2: corner (-0.5, -0.5) x 3 -> -1.5 x 32 x 2 = -96.
    ZRParticleShapeDataQuad g;
    ASSERT_TRUE(Map(g, Matrix4x4::Scale({3, 3, 3}), 1.0f, 0.5f, 1.0f, 0.0f, {1, 1, 1}, 2.0f, {64, 64}));
    const std::vector<Vector2> want = {{-96, -96}, {-96, 96}, {96, 96}, {96, -96}, {-96, -96}};
    ASSERT_EQ(g.points().size(), 1u);
    ExpectLine(g.points()[0], want, "quad");
    ASSERT_EQ(g.lines().size(), 1u);
    ExpectLine(g.lines()[0][0], want, "quad lines");
}

TEST(GuideV1Axis, ArrowInFrontOfTheCamera) {
    // View: the gizmo 2 units in front of the camera; (x, y, z) -> (x, y) / (2 - z) on 64 x 64.
    const Matrix4x4 mvp = PlainPerspective() * Matrix4x4::Translate({0, 0, -2});
    ZRParticleShapeDataAxisArrow g;
    ASSERT_TRUE(Map(g, mvp, 1.0f, 1.0f, 1.0f, 0.0f, {1, 2, 1}, 1.0f, {64, 64}));
    ASSERT_EQ(g.points().size(), 6u);
    ExpectLine(g.points()[0], {{0, 0}, {16, 0}}, "x axis");
    ExpectLine(g.points()[1], {{0, 0}, {0, -16}}, "y axis");
    ExpectLine(g.points()[2], {{0, 0}, {0, 0}}, "z axis (towards the camera's line of sight)");
    // x head, s = 0.0625: (1 - s, s, 0) -> 32 (0.9375, 0.0625) / 2.
    ExpectPoint(g.points()[3][0], {16, 0}, "x tip");
    ExpectPoint(g.points()[3][1], {15.0f, 1.0f}, "x head 1");
    // y head with axis scale 2: s = 0.03125; (-s, s - 1, 0) -> 16 (-0.03125, -0.96875).
    ExpectPoint(g.points()[4][1], {-0.5f, -15.5f}, "y head 1");
    // z head: (0, -s, s - 1) with w = 2 - (s - 1) = 2.9375.
    ExpectPoint(g.points()[5][2], {0.0f, 32.0f * -0.0625f / 2.9375f}, "z head 2");
    ASSERT_TRUE(g.sequence().has_value());
    EXPECT_EQ((*g.sequence())[0], (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ((*g.sequence())[3], (std::vector<std::int32_t>{0, 1, 0, 2, 0, 3, 0, 4}));
    for (int e = 0; e < 6; ++e) ExpectLine(g.lines()[e][0], g.points()[e], "lines copy");
}

TEST(GuideV1Axis, AGizmoWhoseOriginIsBehindTheCameraIsMovedFarAway) {
    // The origin 1 unit behind the camera: w = -1.
    const Matrix4x4 mvp = PlainPerspective() * Matrix4x4::Translate({0, 0, 1});
    ZRParticleShapeDataAxisArrow arrow;
    ZRParticleShapeDataAxisSquare square;
    for (ZRParticleShapeDataAxis* g : {static_cast<ZRParticleShapeDataAxis*>(&arrow),
                                       static_cast<ZRParticleShapeDataAxis*>(&square)}) {
        ASSERT_TRUE(Map(*g, mvp));
        ASSERT_EQ(g->points().size(), 6u) << *g->name();
        for (const auto& e : g->points()) {
            ASSERT_FALSE(e.empty());
            for (const auto& p : e) ExpectPoint(p, {10000, 10000}, *g->name());
        }
        for (const auto& grp : g->lines())
            for (const auto& line : grp)
                for (const auto& p : line) ExpectPoint(p, {10000, 10000}, *g->name() + " lines");
    }
    EXPECT_EQ(arrow.points()[3].size(), 5u);
    EXPECT_EQ(square.points()[3].size(), 8u);
    // The plain axis has no such rule: its lines are projected as they are.
    ZRParticleShapeDataAxis plain;
    Map(plain, mvp);
    EXPECT_EQ(plain.points().size(), 3u);
    ExpectPoint(plain.points()[0][0], {0, 0}, "plain axis origin");
}

TEST(GuideV1Axis, CubeHandlesAroundTheTips) {
    ZRParticleShapeDataAxisSquare g;
    ASSERT_TRUE(Map(g, Matrix4x4::Scale({0.5f, 0.5f, 0.5f}), 1.0f, 1.0f, 1.0f, 0.0f, {2, 1, 1}, 1.0f, {200, 200}));
    // x cube with s = 0.03125: (1 - s, -s, s) -> 100 x 0.5 x (0.96875, -0.03125).
    ExpectPoint(g.points()[3][0], {48.4375f, -1.5625f}, "x cube corner 0");
    ExpectPoint(g.points()[3][7], {51.5625f, 1.5625f}, "x cube corner 7");
    // y cube with s = 0.0625: (s, -1 - s, -s) is corner 2.
    ExpectPoint(g.points()[4][2], {3.125f, -53.125f}, "y cube corner 2");
    EXPECT_EQ((*g.sequence())[5], (std::vector<std::int32_t>{0, 1, 2, 3, 7, 4, 5, 6, 2, 1, 5, 4, 0, 3, 7, 6}));
    EXPECT_EQ(*g.name(), "axis-square");
}

TEST(GuideV1Cone, TheOlderConeProjectsFixedEntries) {
    struct Case {
        float thick;
        std::size_t entries;
    };
    for (const Case c : {Case{1.0f, 6}, Case{0.5f, 12}}) {
        ZRParticleShapeDataCone g;
        ASSERT_TRUE(Map(g, Matrix4x4::Translate({5, 0, 0}), 1.0f, 0.5f, c.thick, 45.0f));
        // Entirely off the canvas, projected all the same: top radius 0.5 + 5 tan 45 = 5.5.
        ASSERT_EQ(g.points().size(), c.entries);
        EXPECT_EQ(g.points()[0].size(), 20u);
        EXPECT_EQ(g.points()[2].size(), 2u);
        const float t = kTwoPi / 19.0f;
        ExpectPoint(g.points()[0][0], {100.0f * (5.0f + 5.5f * std::cos(t)), 50.0f * 5.5f * std::sin(t)}, "top k 0");
        ExpectPoint(g.points()[2][1], g.points()[0][0], "pillar 0 top");
    }
}

}  // namespace

namespace {

using namespace guides_test;

TEST(GuideV1SmallMultipliers, FewerThanTwoPointsGiveEmptyCirclesAndPillarsFallBackToTheFirstIndex) {
    // 0.05 x 20 = 1 point per circle: nothing to close, so no circle and no run.
    ZRParticleShapeDataSphere sphere;
    ASSERT_TRUE(sphere.UpdateScreenMapping(Matrix4x4::identity, {200, 100}, 0.05f, 1.0f, {1, 1, 1}, 0.0f, 0.5f, 1.0f));
    EXPECT_TRUE(sphere.points().empty());
    EXPECT_TRUE(sphere.lines().empty());
    // 0.1 x 20 = 2 points per cone circle: q = 0, so the four pillars all stand at index 0, the
    // point at angle 2pi: (0.5, 0) -> (50, 0).
    ZRParticleShapeDataCone2 cone;
    ASSERT_TRUE(cone.UpdateScreenMapping(Matrix4x4::identity, {200, 100}, 0.1f, 1.0f, {1, 1, 1}, 0.0f, 0.5f, 1.0f));
    std::vector<std::size_t> sizes;
    for (const auto& p : cone.points()) sizes.push_back(p.size());
    ASSERT_EQ(sizes, (std::vector<std::size_t>{2, 2, 2, 2, 2, 2}));
    for (int p = 2; p < 6; ++p) ExpectLine(cone.points()[p], {{50, 0}, {50, 0}}, "pillar " + std::to_string(p));
}

}  // namespace
}  // namespace guides_v1_test
