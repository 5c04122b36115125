// Ear clipping of large and awkward outlines: the same triangles as the plain ear clipping that
// tests every ring point against every candidate ear, a large convex outline within the work
// bound, a refusal naming the bound once an outline needs more work, and the bound shared by the
// paths of one mesh build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shapes/ZR_Shape.h"
#include "shapes/ZR_ShapeHelper.h"

namespace shape_triangulate_test {
namespace {

using orvik::Vector3;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapeLimitError;
using ZRCoreRender::Shape::ShapesItem;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_Shape;

// The ear clipping as the engine defines it, tested on the whole ring for every ear: the ring in
// order when the signed area is positive, else reversed; ears (u, v, w) from v = nv - 1, refused
// on a turn below the smallest positive float or a ring point inside or on the ear; an ear
// appends its three indices and drops its middle point; 2 * nv refusals in a row end the search;
// the list is reversed at the end.
std::vector<int> PlainEarClipping(const std::vector<Vector3>& p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3& a = p[static_cast<size_t>(i)];
        const Vector3& b = p[static_cast<size_t>((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> ring;
    for (int i = 0; i < n; ++i) ring.push_back(area * 0.5f > 0 ? i : n - 1 - i);
    const auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
    int nv = n, tries = 2 * nv, v = nv - 1;
    while (nv > 2) {
        if (tries-- <= 0) break;
        const int u = v >= nv ? 0 : v;
        v = u + 1 >= nv ? 0 : u + 1;
        const int w = v + 1 >= nv ? 0 : v + 1;
        const Vector3 A = p[static_cast<size_t>(ring[static_cast<size_t>(u)])];
        const Vector3 B = p[static_cast<size_t>(ring[static_cast<size_t>(v)])];
        const Vector3 C = p[static_cast<size_t>(ring[static_cast<size_t>(w)])];
        // Only a turn smaller than the smallest float refuses the ear (a NaN turn does not).
        bool ear = !(cross(B.x - A.x, B.y - A.y, C.x - A.x, C.y - A.y) < std::numeric_limits<float>::denorm_min());
        for (int k = 0; ear && k < nv; ++k) {
            if (k == u || k == v || k == w) continue;
            const Vector3 P = p[static_cast<size_t>(ring[static_cast<size_t>(k)])];
            ear = !(cross(C.x - B.x, C.y - B.y, P.x - B.x, P.y - B.y) >= 0 &&
                    cross(B.x - A.x, B.y - A.y, P.x - A.x, P.y - A.y) >= 0 &&
                    cross(A.x - C.x, A.y - C.y, P.x - C.x, P.y - C.y) >= 0);
        }
        if (!ear) continue;
        out.insert(out.end(), {ring[static_cast<size_t>(u)], ring[static_cast<size_t>(v)], ring[static_cast<size_t>(w)]});
        ring.erase(ring.begin() + v);
        --nv;
        tries = 2 * nv;
    }
    return {out.rbegin(), out.rend()};
}

// A fixed pseudo-random sequence in [0, 1).
struct Lcg {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

std::vector<Vector3> Circle(int n, float radius, bool clockwise) {
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / n * (clockwise ? -1.0 : 1.0);
        points.emplace_back(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), 0.0f);
    }
    return points;
}

std::vector<Vector3> Star(int tips) {
    std::vector<Vector3> points;
    for (int i = 0; i < 2 * tips; ++i) {
        const double a = 3.14159265358979 * i / tips;
        const double r = i % 2 == 0 ? 10.0 : 4.0;
        points.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0.0f);
    }
    return points;
}

std::vector<Vector3> Random(int n, std::uint32_t seed) {
    Lcg random{seed};
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) points.emplace_back(random.Next() * 100.0f, random.Next() * 100.0f, 0.0f);
    return points;
}

// A square spiral: every turn reflex on one side, a long walk for the ear search.
std::vector<Vector3> Spiral(int turns) {
    std::vector<Vector3> outer, inner;
    for (int i = 0; i < turns; ++i) {
        const float r = 2.0f + static_cast<float>(i);
        const float x = (i % 4 == 0 || i % 4 == 3) ? r : -r;
        const float y = (i % 4 < 2) ? r : -r;
        outer.emplace_back(x, y, 0.0f);
        inner.emplace_back(x * 0.8f, y * 0.8f, 0.0f);
    }
    std::vector<Vector3> points(outer.begin(), outer.end());
    points.insert(points.end(), inner.rbegin(), inner.rend());
    return points;
}

TEST(ShapeTriangulateLarge, GivesTheTrianglesOfThePlainEarClipping) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    std::vector<Vector3> withRepeats{{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}, {0, 10}, {0, 5}};
    std::vector<Vector3> collinear;
    for (int i = 0; i <= 20; ++i) collinear.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    collinear.emplace_back(10.0f, 7.0f, 0.0f);
    std::vector<Vector3> nonFinite = Circle(12, 5, false);
    nonFinite[3].x = std::numeric_limits<float>::infinity();
    nonFinite[7].y = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"square counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"repeated points", withRepeats},
        {"points on one line and a tip", collinear},
        {"star of 40 tips", Star(40)},
        {"circle of 500 clockwise", Circle(500, 50, true)},
        {"spiral", Spiral(60)},
        {"random 300 (self-intersecting)", Random(300, 7)},
        {"random 1000 (self-intersecting)", Random(1000, 99)},
        {"infinite and NaN points", nonFinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZR_Shape::Triangulate(c.points), PlainEarClipping(c.points));
    }
}

TEST(ShapeTriangulateLarge, ALargeConvexOutlineStaysWithinTheWorkBound) {
    // 100,000 points: a test of every ring point per ear would need about n^2 / 2 = 5e9 steps,
    // twenty times the bound; the grid look-ups stay far below it.
    constexpr int kPoints = 100000;
    const std::vector<Vector3> points = Circle(kPoints, 1000, false);
    std::uint64_t work = ZR_Shape::kMaxTriangulationWork;
    const std::vector<int> indices = ZR_Shape::Triangulate(points, work);
    ASSERT_EQ(indices.size(), static_cast<size_t>(kPoints - 2) * 3);
    EXPECT_GT(work, ZR_Shape::kMaxTriangulationWork / 2) << ZR_Shape::kMaxTriangulationWork - work;
    // Clockwise triangles covering the circle: area close to pi r^2.
    double area = 0;
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vector3& a = points[static_cast<size_t>(indices[t])];
        const Vector3& b = points[static_cast<size_t>(indices[t + 1])];
        const Vector3& c = points[static_cast<size_t>(indices[t + 2])];
        const double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        ASSERT_LE(cross, 0.0) << "triangle " << t / 3;
        area -= cross / 2.0;
    }
    EXPECT_NEAR(area, 3.14159265358979 * 1000.0 * 1000.0, 1.0);
}

TEST(ShapeTriangulateLarge, AnOutlineThatNeedsMoreWorkIsRefusedNamingTheBound) {
    const std::vector<Vector3> points = Random(400, 5);
    std::uint64_t work = 1000;
    try {
        ZR_Shape::Triangulate(points, work);
        ADD_FAILURE() << "no refusal";
    } catch (const ShapeLimitError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("400 points"), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(ZR_Shape::kMaxTriangulationWork)), std::string::npos) << message;
    }
    EXPECT_EQ(work, 0u);

}

TEST(ShapeTriangulateLarge, TheBoundIsSharedByThePathsOfOneBuildAndEveryBuildStartsAfresh) {
    // 50,000 random points take between a half and the whole bound: one such path is built (the
    // few ears a self-intersecting ring offers), two in one shape are refused.
    const auto shapeOf = [](std::vector<std::vector<Vector3>> outlines) {
        std::vector<ShapesItem> items;
        for (auto& outline : outlines) {
            ShapesItem path;
            path.ItemType = ShapesType::path;
            path.ItemPoints.PathMeshVertices = std::move(outline);
            items.push_back(std::move(path));
        }
        ShapeData data;
        data.ShapesItem = std::move(items);
        return data;
    };
    const std::vector<Vector3> crossing = Random(50000, 1);
    ZR_Shape shape;
    shape.Initialize();
    EXPECT_TRUE(shape.CreateMeshDataByShapeData(shapeOf({crossing}), 1, 1).Mesh);
    EXPECT_THROW(shape.CreateMeshDataByShapeData(shapeOf({crossing, crossing}), 1, 1), ShapeLimitError);
    // After a refused build the next one has the whole bound again.
    EXPECT_TRUE(shape.CreateMeshDataByShapeData(shapeOf({crossing}), 1, 1).Mesh);
    EXPECT_EQ(shape.CreateMeshDataByShapeData(shapeOf({Circle(4000, 10, false)}), 1, 1).Mesh->GetTriangles().size(),
              3998u * 3);
}

}  // namespace
}  // namespace shape_triangulate_test
