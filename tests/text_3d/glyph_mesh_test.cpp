// Glyph outline meshes: flattening, contour sorting, bridging and ear clipping, side walls.
// The front face is checked against the outline it must fill: the side walls' front edges are the
// flattened outline, so their shoelace area is the region's area, and the front triangles must
// cover exactly that area with one orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "support/TextTestFonts.h"
#include "text/GlyphData.h"
#include "text/TTFFontInfo.h"

namespace glyph_mesh_test {
namespace {

using namespace ZR_Text;
using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::ErrorLogCapture;

constexpr double kPi = 3.14159265358979323846;

std::vector<Vector2> Square(float x0, float y0, float size, bool clockwise) {
    std::vector<Vector2> cw{{x0, y0}, {x0, y0 + size}, {x0 + size, y0 + size}, {x0 + size, y0}};
    if (!clockwise) std::reverse(cw.begin(), cw.end());
    return cw;
}

std::vector<Vector2> RegularPolygon(int sides, float radius) {
    std::vector<Vector2> p;
    for (int i = 0; i < sides; ++i) {
        const double a = -2 * kPi * i / sides;  // clockwise
        p.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
    return p;
}

GlyphData MakeGlyph(const std::vector<std::vector<Vector2>>& contours, int unitsPerEm = 1000) {
    std::vector<std::vector<bool>> on;
    for (const auto& c : contours) on.emplace_back(c.size(), true);
    return GlyphData(contours, on, 0, 0, 1000, 1000, unitsPerEm, 7);
}

struct FaceMeasure {
    double triangleArea = 0;     // sum of signed front-triangle areas
    double absTriangleArea = 0;  // sum of their absolute areas
    double outlineArea = 0;      // shoelace area of the side walls' front edges
    int frontTriangles = 0;
};

FaceMeasure Measure(const GlyphData& g) {
    FaceMeasure m;
    const auto& v = g.baseVertices();
    const auto& t = g.baseTriangles();
    auto cross = [&](int a, int b, int c) {
        return (double(v[b].x) - v[a].x) * (double(v[c].y) - v[a].y) -
               (double(v[b].y) - v[a].y) * (double(v[c].x) - v[a].x);
    };
    for (int i = 0; i + 2 < g.frontTriIndex(); i += 3) {
        const double a = cross(t[i], t[i + 1], t[i + 2]) / 2;
        m.triangleArea += a;
        m.absTriangleArea += std::abs(a);
        ++m.frontTriangles;
    }
    // Each side quad starts (front a, back a, front b): its front edge runs a → b.
    for (std::size_t i = 2 * static_cast<std::size_t>(g.frontTriIndex()); i + 5 < t.size(); i += 6) {
        const Vector3 &a = v[t[i]], &b = v[t[i + 2]];
        m.outlineArea += (double(a.x) * b.y - double(b.x) * a.y) / 2;
    }
    return m;
}

TEST(GlyphOrientation, ClockwiseContainmentAndTriangleTests) {
    EXPECT_TRUE(GlyphData::IsClockwise(Square(0, 0, 10, true)));
    EXPECT_FALSE(GlyphData::IsClockwise(Square(0, 0, 10, false)));
    EXPECT_TRUE(GlyphData::IsClockwise({}));
    const auto sq = Square(0, 0, 10, true);
    struct Probe {
        float x, y;
        bool inside;
    } probes[] = {{5, 5, true}, {0.5f, 9.5f, true}, {11, 5, false}, {-1, 5, false}, {5, 12, false}};
    for (const Probe& p : probes) EXPECT_EQ(GlyphData::PolyContainsPoint(p.x, p.y, sq), p.inside) << p.x << "," << p.y;
    const Vector2 a{0, 0}, b{10, 0}, c{0, 10};
    EXPECT_TRUE(Triangulate::PointInsideTriangle({2, 2}, a, b, c));
    EXPECT_TRUE(Triangulate::PointInsideTriangle({2, 2}, a, c, b));  // either winding
    EXPECT_FALSE(Triangulate::PointInsideTriangle({8, 8}, a, b, c));
    EXPECT_FALSE(Triangulate::PointInsideTriangle({-1, 2}, a, b, c));
    EXPECT_NEAR(GlyphData::LineToPointSqrDistance({0, 0}, {10, 0}, {5, 3}), 9.0f, 1e-6f);
    EXPECT_NEAR(GlyphData::LineToPointSqrDistance({0, 0}, {10, 0}, {-3, 4}), 25.0f, 1e-6f);
    EXPECT_NEAR(GlyphData::LineToPointSqrDistance({0, 0}, {10, 0}, {13, 4}), 25.0f, 1e-6f);
    EXPECT_NEAR(GlyphData::LineToPointSqrDistance({1, 1}, {1, 1}, {4, 5}), 25.0f, 1e-6f);
}

TEST(GlyphFlattening, CurvePointsStepLengthAndThinning) {
    // A quadratic curve with chord 900 at 1200 units per em: steps 600 / 3 = 200 and 600 / 5 = 120,
    // so k = 4 and 7: k + 1 curve points, then the on-curve end point copied.
    ContourData curve;
    curve.points = {{0, 0}, {450, 900}, {900, 0}};
    curve.onCurves = {true, false, true};
    GlyphData glyph = MakeGlyph({Square(0, 0, 100, true)}, 1200);
    EXPECT_FLOAT_EQ(glyph.StepLength(1), 200.0f);
    EXPECT_FLOAT_EQ(glyph.StepLength(3), 120.0f);
    const auto res1 = glyph.RenderContourPoints(curve, 1, false);
    ASSERT_EQ(res1.size(), 6u);
    EXPECT_EQ(glyph.resolution(), 1);
    // t = 0.2: 2·0.2·0.8·(450, 900) + 0.04·(900, 0) = (180, 288).
    EXPECT_NEAR(res1[1].x, 180.0f, 1e-3f);
    EXPECT_NEAR(res1[1].y, 288.0f, 1e-3f);
    EXPECT_EQ(res1[5], (Vector2{900, 0}));
    EXPECT_EQ(glyph.RenderContourPoints(curve, 3, false).size(), 9u);
    // Sorting mode: start and the point at t = 0.5, (450, 450).
    const auto sorting = glyph.RenderContourPoints(curve, 3, true);
    ASSERT_EQ(sorting.size(), 3u);
    EXPECT_EQ(sorting[1], (Vector2{450, 450}));

    // Straight outlines keep their points at every resolution; a point in the middle of a side
    // goes when its neighbours are more than 4 steps apart (1000 > 4 · 166.7, 500 is not).
    struct Case {
        std::vector<Vector2> points;
        int resolution;
        std::size_t count;
    } cases[] = {
        {Square(0, 0, 1000, true), 1, 4},
        {Square(0, 0, 1000, true), 9, 4},
        {{{0, 0}, {0, 500}, {0, 1000}, {1000, 1000}, {1000, 0}}, 1, 4},
        {{{0, 0}, {0, 250}, {0, 500}, {500, 500}, {500, 0}}, 1, 5},
    };
    GlyphData thousand = MakeGlyph({Square(0, 0, 100, true)}, 1000);
    for (const Case& c : cases) {
        ContourData contour;
        contour.points = c.points;
        contour.onCurves.assign(c.points.size(), true);
        EXPECT_EQ(thousand.RenderContourPoints(contour, c.resolution, false).size(), c.count);
    }
}

TEST(GlyphContours, HolesPairWithTheirOuterContourWhateverTheWinding) {
    struct Case {
        const char* what;
        bool clockwiseOuter;
        bool reverse;
    } cases[] = {{"clockwise outer", true, false}, {"counter-clockwise outer", false, true}};
    for (const Case& c : cases) {
        GlyphData g = MakeGlyph({Square(250, 250, 500, !c.clockwiseOuter), Square(0, 0, 1000, c.clockwiseOuter)});
        EXPECT_EQ(g.reverse(), c.reverse) << c.what;
        ASSERT_EQ(g.contourList().size(), 2u) << c.what;
        EXPECT_EQ(g.contourList()[0].side, Side::Out) << c.what;
        EXPECT_EQ(g.contourList()[1].side, Side::In) << c.what;
        ASSERT_TRUE(g.SetMeshData(1)) << c.what;
        const FaceMeasure m = Measure(g);
        EXPECT_EQ(g.frontVertIndex(), 8) << c.what;
        EXPECT_EQ(m.frontTriangles, 8) << c.what;  // one ring of 4 + 4 + 2 vertices
        EXPECT_NEAR(std::abs(m.triangleArea), 750000.0, 1e-3) << c.what;
        EXPECT_NEAR(m.absTriangleArea, 750000.0, 1e-3) << c.what;
        EXPECT_NEAR(std::abs(m.outlineArea), 750000.0, 1e-3) << c.what;
    }
    // A hole outside every outer contour is dropped.
    GlyphData outside = MakeGlyph({Square(0, 0, 100, true), Square(500, 500, 50, false)});
    ASSERT_EQ(outside.contourList().size(), 1u);
    EXPECT_EQ(outside.contourList()[0].side, Side::Out);
    EXPECT_EQ(outside.contourList()[0].points, Square(0, 0, 100, true));
}

TEST(GlyphSideWalls, SharpCornersGetTwoPairsSmoothOnesShareOne) {
    // Interior angles: square 90°, hexagon 120° (hard: 180 − angle ≥ 50); octagon 135°,
    // 12-gon 150° (smooth).
    struct Case {
        int sides;
        int sideVertices;
    } cases[] = {{4, 16}, {6, 24}, {8, 16}, {12, 24}};
    for (const Case& c : cases) {
        GlyphData g = MakeGlyph({c.sides == 4 ? Square(0, 0, 1000, true) : RegularPolygon(c.sides, 1000)});
        ASSERT_TRUE(g.SetMeshData(1)) << c.sides;
        EXPECT_EQ(g.frontVertIndex(), c.sides);
        EXPECT_EQ(static_cast<int>(g.baseVertices().size()), 2 * c.sides + c.sideVertices) << c.sides;
        // Front and back: sides − 2 triangles each; one quad per edge.
        EXPECT_EQ(static_cast<int>(g.baseTriangles().size()), 3 * (2 * (c.sides - 2) + 2 * c.sides)) << c.sides;
        EXPECT_NEAR(std::abs(Measure(g).outlineArea), std::abs(Measure(g).triangleArea), 1e-2) << c.sides;
    }

    // The square: 4 + 4 + 16 vertices, 2 + 2 + 8 triangles; each corner has 4 side vertices.
    GlyphData square = MakeGlyph({Square(0, 0, 1000, true)});
    ASSERT_TRUE(square.SetMeshData(1));
    std::map<std::pair<float, float>, int> perCorner;
    for (std::size_t i = 8; i < square.baseVertices().size(); ++i)
        ++perCorner[{square.baseVertices()[i].x, square.baseVertices()[i].y}];
    ASSERT_EQ(perCorner.size(), 4u);
    for (const auto& [corner, count] : perCorner) EXPECT_EQ(count, 4) << corner.first << "," << corner.second;

    // Output: scaled copy, depth on the back block and every second side vertex.
    square.SetTriData();
    EXPECT_TRUE(square.triDataComputed());
    square.ScaleVertices(0.001f);
    square.SetExtrudeDepth(0.2f);
    EXPECT_TRUE(square.useBack());
    ASSERT_EQ(square.vertexCount(), 24);
    for (int i = 0; i < 24; ++i) {
        const bool back = (i >= 4 && i < 8) || (i >= 8 && i % 2 == 1);
        EXPECT_FLOAT_EQ(square.vertices()[i].z, back ? 0.2f : 0.0f) << i;
        EXPECT_NEAR(square.vertices()[i].x, square.baseVertices()[i].x * 0.001f, 1e-6f) << i;
    }
}

TEST(GlyphMeshLimits, TooManyVerticesIsRefused) {
    struct Case {
        int points;
        bool builds;
    } cases[] = {{10922, true}, {10923, false}};  // 6 · 10922 = 65532 < 65535 ≤ 6 · 10923
    for (const Case& c : cases) {
        GlyphData g = MakeGlyph({RegularPolygon(c.points, 100000)});
        ErrorLogCapture log;
        EXPECT_EQ(g.SetMeshData(1), c.builds) << c.points;
        if (c.builds) {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_EQ(g.frontVertIndex(), c.points);
        } else {
            EXPECT_EQ(log.lines, std::vector<std::string>{"[Text3D] Mesh顶点过多。。。建议使用更简单的字符或降低Mesh精度"});
        }
    }
}

TEST(GlyphMeshLimits, SelfCrossingOutlineWithoutAnEarFails) {
    // A clockwise outline that crosses itself: every convex corner holds a reflex one.
    GlyphData g = MakeGlyph({{{200, 300}, {600, 100}, {200, 0}, {200, 500}, {400, 100}, {400, 300}}});
    ErrorLogCapture log;
    EXPECT_FALSE(g.SetMeshData(1));
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Text3D]  计算出错，可能是点位问题"});
}

TEST(GlyphMeshDejaVu, RingsBridgesAndFilledArea) {
    ASSERT_TRUE(DejaVuSansFound());
    std::ifstream in(DejaVuSans(), std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TTFFontInfo font(bytes);
    ASSERT_TRUE(font.isAvailable());
    // Outer contours and holes by the letters' shapes; every bridge adds 2 ring vertices, every
    // further outer ring takes 2 triangles away: triangles = N − 2 · outers + 2 · holes.
    struct Case {
        char16_t c;
        int outers, holes;
    } cases[] = {{u'O', 1, 1}, {u'i', 2, 0}, {u'B', 1, 2}, {u'8', 1, 2}, {u'%', 3, 2},
                 {u'A', 1, 1}, {u'e', 1, 1}, {u'l', 1, 0}, {u'\u00C4', 3, 1}};
    for (const Case& c : cases) {
        for (int resolution : {1, 4}) {
            ASSERT_TRUE(font.SetGlyphData(c.c));
            GlyphData& g = *font.GetGlyph(c.c);
            int outers = 0, holes = 0;
            for (const ContourData& contour : g.contourList()) (contour.side == Side::Out ? outers : holes)++;
            EXPECT_EQ(outers, c.outers) << int(c.c);
            EXPECT_EQ(holes, c.holes) << int(c.c);
            EXPECT_FALSE(g.reverse()) << int(c.c);
            ASSERT_TRUE(g.SetMeshData(resolution)) << int(c.c);
            const FaceMeasure m = Measure(g);
            EXPECT_EQ(m.frontTriangles, g.frontVertIndex() - 2 * c.outers + 2 * c.holes) << int(c.c);
            EXPECT_GT(std::abs(m.outlineArea), 1000.0) << int(c.c);
            EXPECT_NEAR(std::abs(m.triangleArea), std::abs(m.outlineArea), 1e-4 * std::abs(m.outlineArea)) << int(c.c);
            EXPECT_NEAR(m.absTriangleArea, std::abs(m.outlineArea), 1e-4 * std::abs(m.outlineArea)) << int(c.c);
        }
    }
    // A higher resolution adds points to the curved O.
    GlyphData& o = *font.GetGlyph(u'O');
    ASSERT_TRUE(o.SetMeshData(1));
    const int coarse = o.frontVertIndex();
    ASSERT_TRUE(o.SetMeshData(6));
    EXPECT_GT(o.frontVertIndex(), coarse);
}

}  // namespace
}  // namespace glyph_mesh_test
