// The geometry stand-ins: polygon clipping, constrained triangulation and solid booleans.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry/ConstrainedTriangulation.h"
#include "platform/geometry/PolygonClipper.h"
#include "platform/geometry/SolidBoolean.h"

namespace geometry_adapters_test {

using orvik::Vector3;
using namespace orvik::geometry;

namespace {

// ---- Flat helpers ---------------------------------------------------------------------------

IntPath IntRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
// Corners run counter-clockwise from (x0, y0) as long as x0 < x1 and y0 < y1, and the edge back to
// the first corner is implied.
Ring2d Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Shoelace area, positive counter-clockwise.
double SignedArea(const IntPath& path) {
    double sum = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const IntPoint& p = path[i];
        // The modulo pairs the last point with the first, so a contour need not repeat its
        // starting point.
        const IntPoint& q = path[(i + 1) % path.size()];
        // X is widened to double before the multiplication, so large coordinates cannot overflow
        // int64_t. For a 100 x 100 square two of the four edges add 10000 each: the sum is 20000
        // and the area 10000.
        sum += static_cast<double>(p.X) * q.Y - static_cast<double>(q.X) * p.Y;
    }
    return sum / 2;
}

// Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise, zero when
// they are collinear. Callers halve it to get an area.
double Cross(const Point2d& a, const Point2d& b, const Point2d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Crossing-number test of one ring.
bool InsideRing(const Ring2d& ring, Point2d p) {
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, so the closing edge is tested first. For
    // an empty ring size() - 1 wraps round, but the loop condition fails before `j` is used.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point2d& a = ring[i];
        const Point2d& b = ring[j];
        // The same strict > on both ends makes an outline passing through a vertex at height p.y
        // count once there. It also skips horizontal edges, so the division never meets b.y ==
        // a.y. In the unit square, (0.5, 0.5) lies left of the side x = 1 only: one flip, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool InsideEvenOdd(const std::vector<Ring2d>& rings, Point2d p) {
    bool inside = false;
    // Each ring around the point flips the answer, whatever its winding. With nested squares 6, 4
    // and 2 wide, (1.5, 1.5) is in two rings and so outside, while (3, 3) is in three and so
    // inside.
    for (const Ring2d& ring : rings) inside ^= InsideRing(ring, p);
    return inside;
}

// ---- Solid helpers --------------------------------------------------------------------------

// A closed box from `lo` to `hi` with outward normals (right-hand rule), 8 shared vertices.
TriangleMesh3 Box(Vector3 lo, Vector3 hi) {
    TriangleMesh3 m;
    for (int i = 0; i < 8; ++i) {
        // The bits of the index choose the corner: bit 0 picks x, bit 1 y, bit 2 z, so vertex 5
        // (binary 101) is (hi.x, lo.y, hi.z). The face table below depends on this numbering.
        m.vertices.push_back(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    }
    // Each face as a quad (a, b, c, d) counter-clockwise seen from outside.
    const uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Cutting along the a-c diagonal keeps the winding in both halves: {0, 2, 3, 1} becomes (0, 2,
    // 3) and (0, 3, 1). Six faces give 12 triangles or 36 indices, the x = hi face last.
    for (const auto& q : quads) m.triangles.insert(m.triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    return m;
}

// Divergence theorem: sum of the signed tetrahedra from the origin.
double SignedVolume(const TriangleMesh3& m) {
    double volume = 0;
    // Written as t + 2 < size() because size() - 2 would wrap round on an empty mesh.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vector3& a = m.vertices[m.triangles[t]];
        const Vector3& b = m.vertices[m.triangles[t + 1]];
        const Vector3& c = m.vertices[m.triangles[t + 2]];
        // (cx, cy, cz) is b x c, and a . (b x c) / 6 is the signed volume of one tetrahedron. The
        // sum is the enclosed volume only if the mesh is closed, and it turns negative when the
        // triangles wind inwards.
        const double cx = double(b.y) * c.z - double(b.z) * c.y;
        const double cy = double(b.z) * c.x - double(b.x) * c.z;
        const double cz = double(b.x) * c.y - double(b.y) * c.x;
        volume += (a.x * cx + a.y * cy + a.z * cz) / 6.0;
    }
    return volume;
}

TriangleMesh3 Flipped(TriangleMesh3 m) {
    // Swapping two corners reverses a triangle's winding without touching the vertices. `m` is a
    // by-value copy, so the caller's mesh keeps its winding.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
    return m;
}

}  // namespace

// ---- Clipping -------------------------------------------------------------------------------

TEST(PolygonClipperTest, ClipsTwoOverlappingSquaresIntoOneContour) {
    // Squares [0, 100] x [0, 100] and [50, 150] x [0, 100].
    struct Case {
        ClipType type;
        double area;
        int64_t minX, maxX;
    };
    // The overlap is a 50 x 100 strip, so the union is 10000 + 10000 - 5000. Intersection and
    // difference have the same area, and only the X range tells them apart.
    const Case cases[] = {
        {ClipType::Union, 15000, 0, 150},
        {ClipType::Intersection, 5000, 50, 100},
        {ClipType::Difference, 5000, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PolyTree tree;
        ExecuteClip(c.type, {IntRect(0, 0, 100, 100)}, {IntRect(50, 0, 150, 100)}, tree);
        ASSERT_EQ(tree.Nodes.size(), 1u);
        const PolyNode& node = tree.Nodes[0];
        EXPECT_FALSE(node.IsHole);
        EXPECT_EQ(node.Parent, -1);
        EXPECT_DOUBLE_EQ(std::abs(SignedArea(node.Contour)), c.area);
        int64_t lo = INT64_MAX, hi = INT64_MIN, loY = INT64_MAX, hiY = INT64_MIN;
        for (const IntPoint& p : node.Contour) {
            lo = std::min(lo, p.X), hi = std::max(hi, p.X), loY = std::min(loY, p.Y), hiY = std::max(hiY, p.Y);
        }
        EXPECT_EQ(lo, c.minX);
        EXPECT_EQ(hi, c.maxX);
        EXPECT_EQ(loY, 0);
        EXPECT_EQ(hiY, 100);
    }
}

TEST(PolygonClipperTest, AHoleFollowsItsOuterContourAndNamesItAsParent) {
    // [0, 300]^2 minus [100, 200]^2, then a second island far away: outer, its hole, island.
    PolyTree tree;
    ExecuteClip(ClipType::Difference, {IntRect(0, 0, 300, 300), IntRect(1000, 0, 1100, 100)},
                {IntRect(100, 100, 200, 200)}, tree);
    ASSERT_EQ(tree.Nodes.size(), 3u);
    // Counted because a result without any hole would skip the checks after `continue` and pass
    // the loop unnoticed.
    int holes = 0;
    for (size_t i = 0; i < tree.Nodes.size(); ++i) {
        const PolyNode& node = tree.Nodes[i];
        if (!node.IsHole) {
            EXPECT_EQ(node.Parent, -1);
            continue;
        }
        ++holes;
        // Both bounds are fatal checks, since Parent is used as an index right after them.
        ASSERT_GE(node.Parent, 0);
        ASSERT_LT(static_cast<size_t>(node.Parent), i) << "a hole comes after its outer contour";
        // The outer contour keeps its full 300 x 300 area; the hole is a node of its own and is
        // not subtracted here.
        EXPECT_DOUBLE_EQ(std::abs(SignedArea(tree.Nodes[node.Parent].Contour)), 90000.0);
        EXPECT_DOUBLE_EQ(std::abs(SignedArea(node.Contour)), 10000.0);
        // A hole runs opposite to its outer contour.
        EXPECT_LT(SignedArea(node.Contour) * SignedArea(tree.Nodes[node.Parent].Contour), 0);
    }
    EXPECT_EQ(holes, 1);
}

TEST(PolygonClipperTest, EvenOddFillingLeavesTheDoublyCoveredPartOfTheSubjectOut) {
    // Two overlapping squares in one subject: even-odd fills only where one of them covers.
    // Their union with an empty clip: 2 * 10000 - 2 * 2500 (the 50 x 50 overlap is left out).
    PolyTree tree;
    ExecuteClip(ClipType::Union, {IntRect(0, 0, 100, 100), IntRect(50, 50, 150, 150)}, {}, tree);
    double area = 0;
    for (const PolyNode& node : tree.Nodes) area += SignedArea(node.Contour);  // holes run the other way: negative
    // abs is taken after the sum, so that contours of opposite winding still cancel. The node
    // count is left open because the remaining parts touch at (50, 100) and (100, 50).
    EXPECT_DOUBLE_EQ(std::abs(area), 15000.0);
}

TEST(PolygonClipperTest, ARunReplacesWhatTheTreeHeldAndDisjointShapesIntersectToNothing) {
    PolyTree tree;
    ExecuteClip(ClipType::Union, {IntRect(0, 0, 10, 10)}, {IntRect(20, 0, 30, 10)}, tree);
    EXPECT_EQ(tree.Nodes.size(), 2u);
    // The same tree is reused on purpose: the two nodes of the union must be gone even though this
    // run produces none.
    ExecuteClip(ClipType::Intersection, {IntRect(0, 0, 10, 10)}, {IntRect(20, 0, 30, 10)}, tree);
    EXPECT_TRUE(tree.Empty());
}

TEST(PolygonClipperTest, ACoordinateOutsideTheClippersRangeIsAnError) {
    PolyTree tree;
    // 2^62 still fits in int64_t, so the value reaches the clipper intact. The shift needs the
    // 64-bit operand, as shifting a 32-bit int by 62 is undefined.
    const int64_t huge = int64_t(1) << 62;
    EXPECT_THROW(ExecuteClip(ClipType::Union, {IntRect(0, 0, huge, huge)}, {IntRect(0, 0, 1, 1)}, tree),
                 std::runtime_error);
}

// ---- Constrained triangulation ---------------------------------------------------------------

TEST(ConstrainedTriangulationTest, CoversExactlyTheEvenOddInsideOfTheRings) {
    struct Case {
        const char* name;
        std::vector<Ring2d> rings;
        double area;  // by hand
        // Zero means the count is not checked. A simple polygon of n corners gives n - 2
        // triangles, so 4 for the L; a hole adds its corners and two more: 8 + 2 - 2 = 8.
        size_t triangles;
    };
    const Ring2d lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Ring2d clockwiseSquare = Rect(0, 0, 1, 1);
    // The reversed input must still give counter-clockwise triangles, which the sign check in the
    // loop confirms.
    std::reverse(clockwiseSquare.begin(), clockwiseSquare.end());
    const std::vector<Case> cases = {
        {"square", {Rect(0, 0, 1, 1)}, 1.0, 2},
        {"square given clockwise", {clockwiseSquare}, 1.0, 2},
        {"concave L", {lShape}, 3.0, 4},
        // Outer 3 x 3 with a 1 x 1 hole: 8 triangles (a square ring of 4 trapezoids).
        {"square with a hole", {Rect(0, 0, 3, 3), Rect(1, 1, 2, 2)}, 8.0, 8},
        // A ring in a ring in a ring (a glyph's island in a counter): 36 - 16 + 4.
        {"nested islands", {Rect(0, 0, 6, 6), Rect(1, 1, 5, 5), Rect(2, 2, 4, 4)}, 24.0, 0},
        {"degenerate rings only", {{{0, 0}, {1, 1}}, {}}, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Triangle2d> triangles = TriangulateRings(c.rings);
        if (c.triangles != 0) {
            EXPECT_EQ(triangles.size(), c.triangles);
        }
        double area = 0;
        for (const Triangle2d& t : triangles) {
            const double cross = Cross(t.a, t.b, t.c);
            EXPECT_GT(cross, 0) << "every triangle is counter-clockwise";
            area += cross / 2;
            // The centroid lies strictly inside its triangle, whereas a corner would sit on a
            // ring, where the crossing test may answer either way.
            const Point2d centroid{(t.a.x + t.b.x + t.c.x) / 3, (t.a.y + t.b.y + t.c.y) / 3};
            EXPECT_TRUE(InsideEvenOdd(c.rings, centroid)) << "triangle outside at " << centroid.x << ", " << centroid.y;
        }
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

TEST(ConstrainedTriangulationTest, KeepsEveryRingEdgeAsATriangleEdge) {
    // A long thin concave comb whose Delaunay triangulation without constraints would cross the
    // notches: with constraints each outline edge is an edge of some triangle.
    const Ring2d comb{{0, 0}, {10, 0}, {10, 1}, {9, 1}, {9, 0.2}, {6, 0.2}, {6, 1}, {4, 1},
                      {4, 0.2}, {1, 0.2}, {1, 1}, {0, 1}};
    const std::vector<Triangle2d> triangles = TriangulateRings({comb});
    // Exact comparison: the test requires corners to come back with unchanged coordinates,
    // including inexact ones such as 0.2.
    const auto same = [](Point2d p, Point2d q) { return p.x == q.x && p.y == q.y; };
    for (size_t i = 0; i < comb.size(); ++i) {
        const Point2d p = comb[i], q = comb[(i + 1) % comb.size()];
        bool found = false;
        for (const Triangle2d& t : triangles) {
            const Point2d c[3] = {t.a, t.b, t.c};
            for (int k = 0; k < 3; ++k) {
                const Point2d u = c[k], v = c[(k + 1) % 3];
                // Either direction counts, because only the presence of the edge matters here, not
                // its orientation.
                found = found || (same(u, p) && same(v, q)) || (same(u, q) && same(v, p));
            }
        }
        EXPECT_TRUE(found) << "edge " << i;
    }
    // Finding the edges is not enough: triangles filling the notches would contain them too, but
    // would raise the area from 5.2 to 10.
    double area = 0;
    for (const Triangle2d& t : triangles) area += Cross(t.a, t.b, t.c) / 2;
    // 10 x 1 minus the notches 3 x 0.8 and 3 x 0.8.
    EXPECT_NEAR(area, 10.0 - 2 * 2.4, 1e-9);
}

// ---- Solid booleans -------------------------------------------------------------------------

TEST(SolidBooleanTest, VolumesOfTwoBoxesMatchTheAnalyticValues) {
    struct Case {
        const char* name;
        Vector3 lo, hi;  // the second box; the first is the unit cube
        SolidOp op;
        double volume;
    };
    const Case cases[] = {
        // Overlap [0.5, 1]^3 = 0.125.
        {"corner overlap union", {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}, SolidOp::Union, 2 - 0.125},
        {"corner overlap intersection", {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}, SolidOp::Intersection, 0.125},
        {"corner overlap difference", {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}, SolidOp::Difference, 1 - 0.125},
        // A box of 0.5 x 0.5 x 0.5 inside: the difference is a cube with a cavity.
        {"inner box union", {0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}, SolidOp::Union, 1.0},
        {"inner box intersection", {0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}, SolidOp::Intersection, 0.125},
        {"inner box difference", {0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}, SolidOp::Difference, 0.875},
        // A slab 2 x 0.5 x 0.5 through the cube: 1 x 0.5 x 0.5 of it inside.
        {"slab through union", {-0.5f, 0.25f, 0.25f}, {1.5f, 0.75f, 0.75f}, SolidOp::Union, 1 + 0.5 - 0.25},
        {"slab through difference", {-0.5f, 0.25f, 0.25f}, {1.5f, 0.75f, 0.75f}, SolidOp::Difference, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TriangleMesh3 result = SolidBoolean(c.op, Box({0, 0, 0}, {1, 1, 1}), "A", Box(c.lo, c.hi), "B");
        // In the cavity case the inner walls face into the cavity and so subtract: 1 - 0.125 =
        // 0.875. The tolerance leaves room for rounding in the boolean.
        EXPECT_NEAR(SignedVolume(result), c.volume, 1e-5);
        for (const uint32_t i : result.triangles) ASSERT_LT(i, result.vertices.size());
    }
}

TEST(SolidBooleanTest, TheResultKeepsTheWindingOfTheFirstOperand) {
    // Inward-wound operands (the other convention) give an inward-wound result: negative volume.
    const TriangleMesh3 inward = SolidBoolean(SolidOp::Union, Flipped(Box({0, 0, 0}, {1, 1, 1})), "A",
                                              Box({0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}), "B");
    // The same boxes wound outwards give 2 - 0.125 = 1.875; only the sign changes, although the
    // second operand is wound outwards.
    EXPECT_NEAR(SignedVolume(inward), -1.875, 1e-5);
    // The reverse mix: an inward second operand must neither flip the result nor change what
    // counts as its inside.
    const TriangleMesh3 outward = SolidBoolean(SolidOp::Intersection, Box({0, 0, 0}, {1, 1, 1}), "A",
                                               Flipped(Box({0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f})), "B");
    EXPECT_NEAR(SignedVolume(outward), 0.125, 1e-5);
}

TEST(SolidBooleanTest, CoincidentVerticesAreWeldedBeforeTheOperation) {
    // The unit cube as 12 separate triangles (36 vertices, every corner repeated): welded, it is
    // closed again.
    const TriangleMesh3 box = Box({0, 0, 0}, {1, 1, 1});
    TriangleMesh3 soup;
    for (const uint32_t i : box.triangles) {
        // The index is taken before the push, when size() is still the position of the vertex
        // about to be added.
        soup.triangles.push_back(static_cast<uint32_t>(soup.vertices.size()));
        soup.vertices.push_back(box.vertices[i]);
    }
    const TriangleMesh3 welded = WeldCoincidentVertices(soup);
    EXPECT_EQ(welded.vertices.size(), 8u);
    EXPECT_EQ(welded.triangles.size(), 36u);
    EXPECT_NEAR(SignedVolume(welded), 1.0, 1e-12);
    // The unwelded soup goes in, so SolidBoolean has to weld by itself. The second box has volume
    // 0.25, half of it inside the cube: 1 + 0.25 - 0.125 = 1.125.
    const TriangleMesh3 result = SolidBoolean(SolidOp::Union, soup, "A", Box({0.5f, 0, 0}, {1.5f, 0.5f, 0.5f}), "B");
    EXPECT_NEAR(SignedVolume(result), 1.125, 1e-5);
}

TEST(SolidBooleanTest, WeldingMergesNegativeZeroAndDropsCollapsedTriangles) {
    TriangleMesh3 m;
    m.vertices = {{0, 0, 0}, {-0.0f, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Vertices 0 and 1 compare equal though their bits differ, so the old indices 0, 1, 2, 3
    // become 0, 0, 1, 2. The first two triangles both turn into (0, 1, 2), and the third becomes
    // (0, 0, 1) and is dropped.
    m.triangles = {0, 2, 3, 1, 2, 3, 0, 1, 2};
    const TriangleMesh3 welded = WeldCoincidentVertices(m);
    EXPECT_EQ(welded.vertices.size(), 3u);
    // Identical triangles are both kept; only those with a repeated corner go.
    EXPECT_EQ(welded.triangles, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2}));
}

TEST(SolidBooleanTest, AnOperandThatIsNotClosedFailsWithItsName) {
    TriangleMesh3 open = Box({0, 0, 0}, {1, 1, 1});
    // Box appends the x = hi face last, so this cuts away the side at x = 1 and leaves 10
    // triangles.
    open.triangles.resize(open.triangles.size() - 6);  // one face missing
    struct Case {
        bool openFirst;
        const char* named;
    };
    // Only the position of the open mesh changes: the error must name the faulty operand, whether
    // first or second.
    for (const Case c : {Case{true, "lid-less box"}, Case{false, "lid-less box"}}) {
        SCOPED_TRACE(c.openFirst);
        const TriangleMesh3 closed = Box({0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f});
        try {
            if (c.openFirst) {
                SolidBoolean(SolidOp::Union, open, c.named, closed, "closed box");
            } else {
                SolidBoolean(SolidOp::Union, closed, "closed box", open, c.named);
            }
            // Reached only if nothing was thrown; without it a missing error would let the test
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string(c.named) + " is not closed"));
            EXPECT_THAT(e.what(), testing::Not(testing::HasSubstr("closed box")));
        }
    }
    // An empty operand is an error too, even for a union, where the other box could have been
    // returned.
    EXPECT_THROW(SolidBoolean(SolidOp::Union, TriangleMesh3{}, "empty", Box({0, 0, 0}, {1, 1, 1}), "B"),
                 std::runtime_error);
}

}  // namespace geometry_adapters_test
