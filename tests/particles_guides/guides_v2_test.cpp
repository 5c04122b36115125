// Second-generation guide shapes: sampled polylines, their visible runs, the joining of runs
// through points outside the canvas, the per-class outlines and the gizmos regrouped by axis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "particles/ZRParticleShapeDataFree.h"
#include "tests/particles_guides/GuideTestSupport.h"

namespace guides_v2_test {
namespace {

using namespace guides_test;

constexpr float kTwoPi = 6.28318530717959f;
const Vector2 kCanvas(200.0f, 100.0f);

template <class G>
bool Map(G& g, const Matrix4x4& mvp, float ptMult = 1.0f, float radius = 0.5f, float thick = 1.0f, float angle = 0.0f,
         Vector3 axisScale = {1, 1, 1}, float coordScale = 1.0f, Vector2 canvas = kCanvas) {
    return g.UpdateScreenMapping(mvp, canvas, ptMult, coordScale, axisScale, angle, radius, thick);
}

const Vector3 kCorners[8] = {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},
                             {-0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {0.5f, -0.5f, 0.5f}};
const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

TEST(GuideV2Box, OnTheCanvasTwelveRunsOfNPoints) {
    struct Case {
        float ptMult;
        int n;
    };
    for (const Case c : {Case{1.0f, 20}, Case{0.5f, 10}, Case{0.33f, 7}}) {
        // Half size: corner (x, y, z) -> (50 x, 25 y) on 200 x 100.
        ZRParticleShapeDataBoxFree g;
        ASSERT_TRUE(Map(g, Matrix4x4::Scale({0.5f, 0.5f, 0.5f}), c.ptMult));
        ASSERT_EQ(g.lines().size(), 12u) << c.n;
        ASSERT_EQ(g.points().size(), 12u) << c.n;
        for (int e = 0; e < 12; ++e) {
            const Vector3 a = kCorners[kEdges[e][0]], b = kCorners[kEdges[e][1]];
            std::vector<Vector2> want;
            for (int k = 0; k < c.n; ++k) {
                const Vector3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(c.n - 1));
                want.emplace_back(50.0f * p.x, 25.0f * p.y);
            }
            const std::string what = "n " + std::to_string(c.n) + " edge " + std::to_string(e);
            ASSERT_EQ(g.lines()[e].size(), 1u) << what;
            ExpectLine(g.lines()[e][0], want, what + " run");
            ExpectLine(g.points()[e], want, what + " joined");
        }
        EXPECT_EQ(g.shape(), ZRParticleShapeType::Box);
        EXPECT_EQ(g.version(), ZRParticleHelperVersion::V2);
        EXPECT_FALSE(g.name().has_value());
        EXPECT_FALSE(g.sequence().has_value());
    }
}

TEST(GuideV2Box, EntirelyOffTheCanvasGivesTheOffScreenLine) {
    for (const Matrix4x4& mvp : {Matrix4x4::Translate({5, 0, 0}), PlainPerspective() * Matrix4x4::Translate({0, 0, 3})}) {
        ZRParticleShapeDataBoxFree g;
        ASSERT_TRUE(Map(g, mvp));
        ASSERT_EQ(g.points().size(), 12u);
        for (int e = 0; e < 12; ++e) {
            EXPECT_TRUE(g.lines()[e].empty()) << e;
            ExpectLine(g.points()[e], {{200, 100}, {200, 100}}, "edge " + std::to_string(e));
        }
    }
}

// A guide whose single polyline is given by the test; with the identity matrix a point (x, y, z)
// lands at (100 x, 50 y) on the 200 x 100 canvas.
class GivenPolyline final : public ZRParticleShapeDataFree {
public:
    explicit GivenPolyline(std::vector<Vector3> line) : line_(std::move(line)) {}
    void InitVertices(const Vector3&) override { vertices_ = {line_}; }

private:
    std::vector<Vector3> line_;
};

std::vector<Vector3> Clip(std::initializer_list<Vector2> pts) {
    std::vector<Vector3> out;
    for (const auto& p : pts) out.emplace_back(p.x, p.y, 0.0f);
    return out;
}

struct JoinCase {
    const char* what;
    std::vector<Vector3> polyline;  // in clip space
    std::vector<std::vector<Vector2>> runs;
    std::vector<Vector2> joined;
};

TEST(GuideV2Join, RunsAndTheirJoiningOutsideTheCanvas) {
    const JoinCase cases[] = {
        {"on the canvas: one run",
         Clip({{0, 0}, {0.5f, 0.5f}, {-0.5f, -0.5f}}),
         {{{0, 0}, {50, 25}, {-50, -25}}},
         {{0, 0}, {50, 25}, {-50, -25}}},
        {"out left, in right, continuing upwards: through (P.x, -h), (Q.x, -h)",
         Clip({{0, 0}, {-0.2f, 0}, {-0.4f, 0}, {-0.6f, 0}, {-0.8f, 0}, {-0.9f, 0}, {-1.5f, 0}, {1.5f, 0.1f},
               {0.9f, 0.2f}, {0.5f, 0.3f}}),
         {{{0, 0}, {-20, 0}, {-40, 0}, {-60, 0}, {-80, 0}, {-90, 0}, {-150, 0}}, {{150, 5}, {90, 10}, {50, 15}}},
         {{0, 0}, {-20, 0}, {-40, 0}, {-60, 0}, {-80, 0}, {-90, 0}, {-150, 0}, {-150, -100}, {150, -100}, {150, 5},
          {90, 10}, {50, 15}}},
        {"out left, in right, continuing downwards: through (P.x, +h), (Q.x, +h)",
         Clip({{0, 0}, {-0.2f, 0}, {-0.4f, 0}, {-0.6f, 0}, {-0.8f, 0}, {-0.9f, 0}, {-1.5f, 0}, {1.5f, 0.1f},
               {0.9f, -0.2f}}),
         {{{0, 0}, {-20, 0}, {-40, 0}, {-60, 0}, {-80, 0}, {-90, 0}, {-150, 0}}, {{150, 5}, {90, -10}}},
         {{0, 0}, {-20, 0}, {-40, 0}, {-60, 0}, {-80, 0}, {-90, 0}, {-150, 0}, {-150, 100}, {150, 100}, {150, 5},
          {90, -10}}},
        {"out right, in top: the corner (P.x, Q.y)",
         Clip({{0, 0}, {0.2f, 0}, {0.4f, 0}, {0.6f, 0}, {0.8f, 0}, {0.9f, 0}, {1.5f, 0}, {0.3f, 1.5f}, {0.3f, 0.8f}}),
         {{{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {90, 0}, {150, 0}}, {{30, 75}, {30, 40}}},
         {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {90, 0}, {150, 0}, {150, 75}, {30, 75}, {30, 40}}},
        {"out bottom, in right: the corner (Q.x, P.y)",
         Clip({{0, 0}, {0, -0.2f}, {0, -0.4f}, {0, -0.6f}, {0, -0.8f}, {0, -0.9f}, {0, -1.5f}, {1.5f, 0.2f}, {0.8f, 0.2f}}),
         {{{0, 0}, {0, -10}, {0, -20}, {0, -30}, {0, -40}, {0, -45}, {0, -75}}, {{150, 10}, {80, 10}}},
         {{0, 0}, {0, -10}, {0, -20}, {0, -30}, {0, -40}, {0, -45}, {0, -75}, {150, -75}, {150, 10}, {80, 10}}},
        {"out top, in bottom, continuing right: through (-w, P.y), (-w, Q.y)",
         Clip({{0, 0}, {0, 0.2f}, {0, 0.4f}, {0, 0.6f}, {0, 0.8f}, {0, 0.9f}, {0, 1.5f}, {0.1f, -1.5f}, {0.3f, -0.5f}}),
         {{{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 45}, {0, 75}}, {{10, -75}, {30, -25}}},
         {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 45}, {0, 75}, {-200, 75}, {-200, -75}, {10, -75}, {30, -25}}},
        {"out right, back in right: no connecting point",
         Clip({{0, 0}, {0.2f, 0}, {0.4f, 0}, {0.6f, 0}, {0.8f, 0}, {0.9f, 0}, {1.5f, 0}, {1.2f, 0.5f}, {0.7f, 0.5f}}),
         {{{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {90, 0}, {150, 0}}, {{120, 25}, {70, 25}}},
         {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {90, 0}, {150, 0}, {120, 25}, {70, 25}}},
        // A short stretch between two exits: 4 visible points after the remembered one, five in
        // all, dropped; the next run begins with the last point off the canvas before it.
        {"a run of five or fewer between exits is dropped",
         Clip({{1.5f, 0}, {0.5f, 0}, {0.4f, 0}, {0.3f, 0}, {0.2f, 0}, {1.5f, 0.5f}, {1.6f, 0.5f}, {0.1f, 0.1f}}),
         {{{160, 25}, {10, 5}}},
         {{160, 25}, {10, 5}}},
        // Every point off the canvas, one behind nothing: no run, the off-screen line.
        {"entirely off", Clip({{2, 0}, {3, 0}, {-2, 0}}), {}, {{200, 100}, {200, 100}}},
    };
    for (const auto& c : cases) {
        GivenPolyline g(c.polyline);
        ASSERT_TRUE(Map(g, Matrix4x4::identity)) << c.what;
        ASSERT_EQ(g.lines().size(), 1u) << c.what;
        ASSERT_EQ(g.lines()[0].size(), c.runs.size()) << c.what;
        for (std::size_t r = 0; r < c.runs.size(); ++r)
            ExpectLine(g.lines()[0][r], c.runs[r], std::string(c.what) + " run " + std::to_string(r));
        ASSERT_EQ(g.points().size(), 1u) << c.what;
        ExpectLine(g.points()[0], c.joined, std::string(c.what) + " joined");
    }
}

TEST(GuideV2Join, APointBehindTheCameraEntersAsTheCentre) {
    // Perspective, camera at the origin looking down -z: points at z = -2 are in front; the one
    // at z = +1 is behind and enters the runs as (0, 0), not valid. 64 x 64: (x, y) / 2 x 32.
    std::vector<Vector3> line;
    for (int i = 0; i < 6; ++i) line.emplace_back(0.2f * static_cast<float>(i), 0.0f, -2.0f);
    line.emplace_back(0.5f, 0.5f, 1.0f);
    line.emplace_back(0.4f, 0.0f, -2.0f);
    GivenPolyline g(line);
    ASSERT_TRUE(Map(g, PlainPerspective(), 1.0f, 0.5f, 1.0f, 0.0f, {1, 1, 1}, 1.0f, {64, 64}));
    ASSERT_EQ(g.lines()[0].size(), 2u);
    ExpectLine(g.lines()[0][0], {{0, 0}, {3.2f, 0}, {6.4f, 0}, {9.6f, 0}, {12.8f, 0}, {16, 0}, {0, 0}}, "first run");
    ExpectLine(g.lines()[0][1], {{0, 0}, {6.4f, 0}}, "second run");
}

TEST(GuideV2Free, TheBaseClassHasNoVerticesAndReportsNoChange) {
    ZRParticleShapeDataFree g;
    EXPECT_EQ(g.shape(), ZRParticleShapeType::Nothing);
    EXPECT_EQ(g.version(), ZRParticleHelperVersion::V2);
    EXPECT_FALSE(Map(g, Matrix4x4::identity));
    EXPECT_TRUE(g.dataChanged());
    EXPECT_TRUE(g.points().empty());
    EXPECT_FALSE(g.InitLines({1, 1, 1}));
    ExpectLine(ZRParticleShapeDataFree::OverScreenLine({64, 32}), {{64, 32}, {64, 32}}, "off-screen line");
}

TEST(GuideV2Shapes, PolylinesPerClassAndThickness) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ZRParticleShapeDataFree>()> make;
        float thick;
        std::size_t polylines;
    };
    auto sphere = [] { return std::make_unique<ZRParticleShapeDataSphereFree>(); };
    auto cone = [] { return std::make_unique<ZRParticleShapeDataConeFree>(); };
    const Case cases[] = {
        {"sphere, full", sphere, 1.0f, 3},    {"sphere, none", sphere, 0.0f, 3},
        {"sphere, 1.2", sphere, 1.2f, 3},     {"sphere, half", sphere, 0.5f, 6},
        {"cone, full", cone, 1.0f, 6},        {"cone, half", cone, 0.5f, 12},
        {"cone, 1.2", cone, 1.2f, 6},
        {"box", [] { return std::make_unique<ZRParticleShapeDataBoxFree>(); }, 0.5f, 12},
        {"sprite", [] { return std::make_unique<ZRParticleShapeDataSpriteFree>(); }, 0.5f, 4},
        {"axis", [] { return std::make_unique<ZRParticleShapeDataAxisFree>(); }, 1.0f, 3},
    };
    for (const auto& c : cases) {
        auto g = c.make();
        ASSERT_TRUE(Map(*g, Matrix4x4::Scale({0.1f, 0.1f, 0.1f}), 1.0f, 0.5f, c.thick, 20.0f)) << c.what;
        ASSERT_EQ(g->vertices().size(), c.polylines) << c.what;
        for (const auto& v : g->vertices()) EXPECT_EQ(v.size(), 20u) << c.what;
        EXPECT_EQ(g->points().size(), c.polylines) << c.what;
        EXPECT_EQ(g->lines().size(), c.polylines) << c.what;
    }
}

TEST(GuideV2Shapes, SphereConeAndSpriteGeometry) {
    // Sphere circle about x: (0, r cos t, r sin t), t = (k + 1) 2pi / n.
    ZRParticleShapeDataSphereFree s;
    Map(s, Matrix4x4::identity, 0.5f, 0.8f, 0.5f);
    ASSERT_EQ(s.vertices().size(), 6u);
    const float t = kTwoPi / 10.0f;
    EXPECT_NEAR(s.vertices()[0][0].y, 0.8f * std::cos(t), 1e-5f);
    EXPECT_NEAR(s.vertices()[0][0].z, 0.8f * std::sin(t), 1e-5f);
    EXPECT_NEAR(s.vertices()[5][0].x, 0.4f * std::cos(t), 1e-5f);  // inner circle about z
    EXPECT_NEAR(s.vertices()[0][9].y, s.vertices()[0][0].y, 1e-6f);

    // Cone, angle 45: top radius 0.5 + 5 = 5.5 at z = 5; pillar 2 from base index 4 (q = 5) to the
    // top point of the same index, n points.
    ZRParticleShapeDataConeFree c;
    Map(c, Matrix4x4::identity, 1.0f, 0.5f, 1.0f, 45.0f);
    const float u = kTwoPi / 19.0f * 5.0f;  // index 4: (4 + 1) steps of 2pi / 19
    EXPECT_NEAR(c.vertices()[0][4].x, 5.5f * std::cos(u), 1e-3f);
    EXPECT_NEAR(c.vertices()[0][4].z, 5.0f, 1e-6f);
    ASSERT_EQ(c.vertices()[3].size(), 20u);
    EXPECT_NEAR(c.vertices()[3].front().x, 0.5f * std::cos(u), 1e-4f);
    EXPECT_NEAR(c.vertices()[3].back().x, 5.5f * std::cos(u), 1e-3f);
    EXPECT_NEAR(c.vertices()[3].back().z, 5.0f, 1e-6f);

    // Sprite: the square's edges in order, from (-0.5, -0.5) up the left side first.
    ZRParticleShapeDataSpriteFree q;
    Map(q, Matrix4x4::identity, 0.25f);  // n = 5
    ASSERT_EQ(q.vertices().size(), 4u);
    EXPECT_NEAR(q.vertices()[0][2].y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.vertices()[0][2].x, -0.5f, 1e-6f);
    EXPECT_NEAR(q.vertices()[1][4].x, 0.5f, 1e-6f);
    EXPECT_NEAR(q.vertices()[3][4].y, -0.5f, 1e-6f);
}

TEST(GuideV2Gizmo, CubeHandlesAndRegroupingByAxis) {
    struct Case {
        Vector3 axisScale;
        float sx, sy;
    };
    for (const Case c : {Case{{1, 1, 1}, 0.0625f, 0.0625f}, Case{{2, 1, 1}, 0.03125f, 0.0625f}}) {
        ZRParticleShapeDataAxisSquareFree g;
        ASSERT_TRUE(Map(g, Matrix4x4::Scale({0.5f, 0.5f, 0.5f}), 1.0f, 1.0f, 1.0f, 0.0f, c.axisScale));
        ASSERT_EQ(g.vertices().size(), 39u);
        EXPECT_EQ(g.edges, 39);
        EXPECT_EQ(g.verticesCount, 20);
        // Polyline 3 is the x cube's first edge (1 - s, -s, s) to (1 - s, -s, -s).
        const Vector3 a = g.vertices()[3].front(), b = g.vertices()[3].back();
        EXPECT_NEAR(a.x, 1 - c.sx, 1e-6f);
        EXPECT_NEAR(a.y, -c.sx, 1e-6f);
        EXPECT_NEAR(b.z, -c.sx, 1e-6f);
        // Polyline 16 is the y cube's second edge (s, c, -s) to (s, d, -s).
        EXPECT_NEAR(g.vertices()[16].front().y, c.sy - 1, 1e-6f);
        EXPECT_NEAR(g.vertices()[16].back().y, -1 - c.sy, 1e-6f);
        // Three groups: the axis line's run and 12 handle runs each; points hold the axis lines.
        ASSERT_EQ(g.lines().size(), 3u);
        for (int ax = 0; ax < 3; ++ax) EXPECT_EQ(g.lines()[ax].size(), 13u) << ax;
        ASSERT_EQ(g.points().size(), 3u);
        ExpectPoint(g.points()[0].back(), {50, 0}, "x axis tip");
        ExpectPoint(g.points()[1].back(), {0, -25}, "y axis tip");
        EXPECT_EQ(g.points()[0].size(), 20u);
        EXPECT_EQ(g.shape(), ZRParticleShapeType::Nothing);
    }
}

TEST(GuideV2Gizmo, ArrowHeadsAndAnAxisOffTheCanvas) {
    // Shifted so that the x axis and its head lie right of the canvas: group 0 is empty and
    // points entry 0 is the off-screen line; y and z keep 1 + 4 runs.
    ZRParticleShapeDataAxisArrowFree g;
    ASSERT_TRUE(Map(g, Matrix4x4::Translate({1.5f, 0, 0}) * Matrix4x4::Scale({0.4f, 0.4f, 0.4f}), 1.0f));
    ASSERT_EQ(g.vertices().size(), 15u);
    // Polyline 7 runs from the y tip to (-s, s - 1, 0).
    EXPECT_NEAR(g.vertices()[7].back().x, -0.0625f, 1e-6f);
    EXPECT_NEAR(g.vertices()[7].back().y, -0.9375f, 1e-6f);
    ASSERT_EQ(g.lines().size(), 3u);
    // x axis: clip x = 1.5 + 0.4 t > 1 for every sample, its head too.
    EXPECT_TRUE(g.lines()[0].empty());
    ExpectLine(g.points()[0], {{200, 100}, {200, 100}}, "x group");
    // y and z axes: x = 1.5 + small, off the canvas too.
    EXPECT_TRUE(g.lines()[1].empty());
    // Bring it back: every group holds its axis run and four head runs.
    ASSERT_TRUE(Map(g, Matrix4x4::Scale({0.4f, 0.4f, 0.4f}), 1.0f));
    for (int ax = 0; ax < 3; ++ax) EXPECT_EQ(g.lines()[ax].size(), 5u) << ax;
    ExpectPoint(g.points()[0].back(), {40, 0}, "x axis tip");
}

TEST(GuideV2Gizmo, AMappingWithoutChangeKeepsTheRegroupedOutput) {
    ZRParticleShapeDataAxisArrowFree g;
    ASSERT_TRUE(Map(g, Matrix4x4::Scale({0.4f, 0.4f, 0.4f})));
    const auto points = g.points();
    EXPECT_FALSE(Map(g, Matrix4x4::Scale({0.4f, 0.4f, 0.4f})));
    EXPECT_FALSE(g.dataChanged());
    ASSERT_EQ(g.lines().size(), 3u);
    ASSERT_EQ(g.points().size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) ExpectLine(g.points()[i], points[i], "kept");
}

}  // namespace

namespace {

using namespace guides_test;

TEST(GuideV2SmallMultipliers, OnePointPerPolylineIsItsStart) {
    // 0.05 x 20 = 1: every edge is its start corner alone, one run of one point.
    ZRParticleShapeDataBoxFree g;
    ASSERT_TRUE(g.UpdateScreenMapping(Matrix4x4::Scale({0.5f, 0.5f, 0.5f}), {200, 100}, 0.05f, 1.0f, {1, 1, 1}, 0.0f,
                                      0.5f, 1.0f));
    ASSERT_EQ(g.points().size(), 12u);
    ExpectLine(g.points()[0], {{-25, -12.5f}}, "edge c0-c1");
    ExpectLine(g.points()[2], {{25, 12.5f}}, "edge c2-c3");
    // No points at all: every entry is the off-screen line.
    ZRParticleShapeDataSphereFree s;
    ASSERT_TRUE(s.UpdateScreenMapping(Matrix4x4::identity, {200, 100}, 0.0f, 1.0f, {1, 1, 1}, 0.0f, 0.5f, 1.0f));
    ASSERT_EQ(s.points().size(), 3u);
    for (const auto& p : s.points()) ExpectLine(p, {{200, 100}, {200, 100}}, "empty circle");
}

}  // namespace
}  // namespace guides_v2_test
