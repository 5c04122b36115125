// The plain Delaunay adapter: triangles with their corners' ids, the undirected edges once each,
// duplicates, degenerate inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/geometry/DelaunayTriangulation.h"

namespace delaunay_test {

using namespace orvik::geometry;

namespace {

std::set<std::pair<int, int>> EdgeIds(const DelaunayResult& r) {
    std::set<std::pair<int, int>> ids;
    for (const DelaunayEdge& e : r.edges) ids.insert({std::min(e.a.id, e.b.id), std::max(e.a.id, e.b.id)});
    return ids;
}

std::set<std::set<int>> TriangleIds(const DelaunayResult& r) {
    std::set<std::set<int>> ids;
    for (const DelaunayTriangle& t : r.triangles) ids.insert({t.corners[0].id, t.corners[1].id, t.corners[2].id});
    return ids;
}

double SignedArea(const DelaunayTriangle& t) {
    const Point2d &a = t.corners[0].p, &b = t.corners[1].p, &c = t.corners[2].p;
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

TEST(DelaunayTriangulation, SquareWithItsCentreGivesFourTrianglesAndEightEdges) {
    // Corners 0..3, centre 4: the centre is joined to every corner, the sides stay edges.
    const std::vector<Point2d> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
    ASSERT_EQ(r.triangles.size(), 4u);
    ASSERT_EQ(r.edges.size(), 8u);
    EXPECT_EQ(EdgeIds(r), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(TriangleIds(r), (std::set<std::set<int>>{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 4}}));
    double area = 0;
    for (const DelaunayTriangle& t : r.triangles) {
        EXPECT_DOUBLE_EQ(SignedArea(t), 25.0);  // counter-clockwise, a quarter of the square
        area += SignedArea(t);
        for (const DelaunayVertex& v : t.corners) {
            EXPECT_DOUBLE_EQ(v.p.x, pts[static_cast<size_t>(v.id)].x);
            EXPECT_DOUBLE_EQ(v.p.y, pts[static_cast<size_t>(v.id)].y);
        }
    }
    EXPECT_DOUBLE_EQ(area, 100.0);
    for (const DelaunayEdge& e : r.edges) {
        EXPECT_DOUBLE_EQ(e.a.p.x, pts[static_cast<size_t>(e.a.id)].x);
        EXPECT_DOUBLE_EQ(e.b.p.y, pts[static_cast<size_t>(e.b.id)].y);
    }
}

TEST(DelaunayTriangulation, DelaunayDiagonalOfAThinQuadrilateral) {
    // A kite: the empty-circle rule joins the two near points 1 and 3, not the far ones 0 and 2.
    const std::vector<Point2d> pts = {{-10, 0}, {0, 1}, {10, 0}, {0, -1}};
    const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
    ASSERT_EQ(r.triangles.size(), 2u);
    EXPECT_EQ(EdgeIds(r), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}, {1, 3}}));
}

TEST(DelaunayTriangulation, DuplicatePointsKeepTheFirstId) {
    const std::vector<Point2d> pts = {{0, 0}, {4, 0}, {0, 4}, {4, 0}, {0, 0}};
    const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
    ASSERT_EQ(r.triangles.size(), 1u);
    EXPECT_EQ(TriangleIds(r), (std::set<std::set<int>>{{0, 1, 2}}));
    EXPECT_EQ(EdgeIds(r), (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
}

TEST(DelaunayTriangulation, FewerThanThreeDistinctPointsGiveNothing) {
    const std::vector<std::vector<Point2d>> cases = {
        {}, {{1, 1}}, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}, {1, 1}, {2, 2}},
        {{1, 1}, {2, 2}, {std::numeric_limits<double>::quiet_NaN(), 0.0}}};
    for (const auto& pts : cases) {
        const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
        EXPECT_TRUE(r.triangles.empty()) << pts.size();
        EXPECT_TRUE(r.edges.empty()) << pts.size();
        EXPECT_TRUE(r.empty());
    }
}

TEST(DelaunayTriangulation, CollinearPointsGiveNoTrianglesAndTheSegmentsBetweenNeighbours) {
    const std::vector<Point2d> pts = {{0, 0}, {3, 3}, {1, 1}, {2, 2}};
    const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
    EXPECT_TRUE(r.triangles.empty());
    EXPECT_EQ(EdgeIds(r), (std::set<std::pair<int, int>>{{0, 2}, {2, 3}, {1, 3}}));
}

TEST(DelaunayTriangulation, StaggeredGridCountsFollowEulersFormula) {
    // Any triangulation of n points of which h lie on the hull's outline has 2n - 2 - h triangles
    // and 3n - 3 - h edges. Six rows of seven points, the odd rows shifted right by half a step.
    std::vector<Point2d> pts;
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 7; ++i) pts.push_back({i * 10.0 + (j % 2) * 5.0, j * 8.66});
    const DelaunayResult r = DelaunayTriangulator().Triangulate(pts);
    // On the outline (by hand): rows 0 and 5 whole (14), x = 0 at rows 2 and 4 (2), x = 65 at
    // rows 1 and 3 (2); the other row ends lie inside.
    const int n = 42, h = 18;
    EXPECT_EQ(static_cast<int>(r.triangles.size()), 2 * n - 2 - h);
    EXPECT_EQ(static_cast<int>(r.edges.size()), 3 * n - 3 - h);
    EXPECT_EQ(EdgeIds(r).size(), r.edges.size());  // no edge twice
}

}  // namespace delaunay_test
