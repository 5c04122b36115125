// Shape meshes: item meshes, ear clipping, merging and normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "shapes/ZR_Shape.h"
#include "shapes/ZR_ShapeHelper.h"
#include "support/ScratchFolder.h"

namespace shape_mesh_test {

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::ScratchFolder;
using ZRCoreRender::Shape::MeshData;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapesItem;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_Shape;
using ZRCoreRender::Shape::ZR_ShapeHelper;

namespace {

// Pi / 180 as a float. It turns a fan vertex's index into its angle, since vertex k of an ellipse
// sits at k degrees.
constexpr float kDeg = 0.017453292f;

// (B - A) x (C - A): negative for a clockwise triangle (x right, y up).
float Cross(const Vector3& a, const Vector3& b, const Vector3& c) {
    // This is twice the signed area, with z ignored. For (0, 0), (0, 3), (4, 0) it gives 0 * 0 - 3
    // * 4 = -12, a clockwise triangle of area 6.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Every triangle clockwise, of three distinct in-range vertices; returns the total area.
float CheckTriangles(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles) {
    // EXPECT only records a failure and carries on, so the loop below must still cope with a list
    // that is not a multiple of three.
    EXPECT_EQ(triangles.size() % 3, 0u);
    float area = 0;
    // Comparing t + 2 with the size leaves out an incomplete last triangle and also handles an
    // empty list, where size() - 2 would wrap around.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        EXPECT_LT(a, vertices.size());
        EXPECT_LT(b, vertices.size());
        EXPECT_LT(c, vertices.size());
        // The range checks above do not stop the function, so a bad index has to be skipped here
        // before it is used to read a vertex.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        EXPECT_TRUE(a != b && b != c && a != c) << "triangle " << t / 3;
        const float cross = Cross(vertices[a], vertices[b], vertices[c]);
        // The comparison is strict, so a zero-area triangle with its corners on one line fails as
        // well as a counter-clockwise one.
        EXPECT_LT(cross, 0.0f) << "triangle " << t / 3 << " is not clockwise";
        // The cross product is negative for a correct triangle, hence the sign change. A
        // counter-clockwise triangle lowers the sum, so callers that compare the area notice it
        // too.
        area += -cross / 2.0f;
    }
    return area;
}

// Assigning the list gives the optional member a value even when the list is empty, so Items({})
// and a default ShapeData are two different inputs. The failure test below uses both.
ShapeData Items(std::vector<ShapesItem> items) {
    ShapeData data;
    data.ShapesItem = std::move(items);
    return data;
}

// The meaning of w and h depends on the type. For a rect, x and y are the centre and w and h the
// full size; for a circle or ellipse, x and y are the centre and w and h the radii.
ShapesItem Item(ShapesType type, float x = 0, float y = 0, float w = 0, float h = 0) {
    ShapesItem item;
    item.ItemType = type;
    item.ItemPoints.x = x;
    item.ItemPoints.y = y;
    item.ItemPoints.width = w;
    item.ItemPoints.height = h;
    return item;
}

// The outline is carried only by its point list. The x, y, width and height of the item stay zero,
// and the expected sizes of path meshes follow from the points.
ShapesItem PathItem(std::vector<Vector3> points) {
    ShapesItem item = Item(ShapesType::path);
    item.ItemPoints.PathMeshVertices = std::move(points);
    return item;
}

// Uses a fresh ZR_Shape each time, so no working state passes from one build to the next. The
// result still depends on the static ZR_ShapeHelper::svg_Size, which is why tests that build items
// by hand and check positions set it first. The returned mesh outlives the local shape.
MeshData Build(const ShapeData& data) {
    ZR_Shape shape;
    shape.Initialize();
    return shape.CreateMeshDataByShapeData(data, 1, 1);
}

::testing::AssertionResult NearAll(const std::vector<Vector3>& got, const std::vector<Vector3>& want, float tol = 1e-5f) {
    // The sizes are compared first because the loop indexes both lists by the length of the first.
    if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " vertices, expected " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        auto near = testmath::Near(got[i], want[i], tol);
        if (!near) return ::testing::AssertionFailure() << "vertex " << i << ": " << near.message();
    }
    return ::testing::AssertionSuccess();
}

// ---- From SVG documents ------------------------------------------------------------------------

TEST(ShapeMesh, ACoveringRectFillsTheUnitSquare) {
    // Parsing also sets the canvas that Build subtracts: half of 100 x 50 is (50, 25), and SVG's
    // downward y becomes negative. The corner (0, 0) maps to ((0 - 50) / 100, (0 + 25) / 50) =
    // (-0.5, 0.5), and (100, -50) to (0.5, -0.5).
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(
        R"(<svg width="100" height="50"><rect x="0" y="0" width="100" height="50" rx="0" fill="#000"/></svg>)");
    const MeshData mesh = Build(data);
    ASSERT_NE(mesh.Mesh, nullptr);
    EXPECT_EQ(mesh.Mesh->name(), "ShapeMesh");
    EXPECT_EQ(mesh.MeshName, "rect0");
    // MeshSize keeps the size from before normalisation, while the vertices below span one unit.
    EXPECT_TRUE(mesh.MeshSize.Equals(Vector3(100, 50, 0)));
    EXPECT_EQ(mesh.MeshMat, nullptr);
    EXPECT_TRUE(NearAll(mesh.Mesh->vertices(), {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}));
    EXPECT_EQ(mesh.Mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(mesh.Mesh->uv().size(), 4u);
    // Vertex 0 is the top-left corner, so v grows upwards: the top edge has v = 1 and the
    // bottom-right corner is (1, 0).
    EXPECT_TRUE(testmath::Near(mesh.Mesh->uv()[0], Vector2(0, 1)));
    EXPECT_TRUE(testmath::Near(mesh.Mesh->uv()[2], Vector2(1, 0)));
    EXPECT_EQ(mesh.Mesh->normals().size(), 4u);
    EXPECT_TRUE(testmath::Near(mesh.Mesh->bounds().size(), Vector3(1, 1, 0)));
    EXPECT_NEAR(CheckTriangles(mesh.Mesh->vertices(), mesh.Mesh->GetTriangles()), 1.0f, 1e-5f);
}

TEST(ShapeMesh, ACircleAndARectMergeIntoOneTriangleList) {
    // Circle of radius 10 about the canvas corner, rect over the 100 x 50 canvas: the combined
    // box spans x -10..100 and y -50..10 (110 x 60); normalised, (x, y) -> ((x - 50) / 110, (y + 25) / 60).
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(
        R"(<svg width="100" height="50"><circle cx="0" cy="0" r="10" fill="a"/>)"
        R"(<rect x="0" y="0" width="100" height="50" rx="0" fill="b"/></svg>)");
    const MeshData mesh = Build(data);
    ASSERT_NE(mesh.Mesh, nullptr);
    EXPECT_EQ(mesh.Mesh->name(), "CombinePath");
    EXPECT_EQ(mesh.MeshName, "circle0");
    EXPECT_TRUE(testmath::Near(mesh.MeshSize, Vector3(110, 60, 0), 1e-3f));
    const auto& v = mesh.Mesh->vertices();
    const auto& tris = mesh.Mesh->GetTriangles();
    // 361 circle vertices (the centre and 360 on the rim) plus 4 rect corners.
    ASSERT_EQ(v.size(), 365u);
    // 360 fan triangles plus 2 for the rect.
    ASSERT_EQ(tris.size(), 362u * 3);
    EXPECT_EQ(mesh.Mesh->uv().size(), 365u);
    const auto at = [](float x, float y) { return Vector3((x - 50) / 110, (y + 25) / 60, 0); };
    EXPECT_TRUE(testmath::Near(v[0], at(0, 0)));
    EXPECT_TRUE(testmath::Near(v[90], at(0, 10)));
    EXPECT_TRUE(testmath::Near(v[180], at(-10, 0)));
    // The first rect corner lies exactly on the circle's centre, v[0], yet keeps its own entry:
    // merging appends vertices and does not join equal ones.
    EXPECT_TRUE(testmath::Near(v[361], at(0, 0)));
    EXPECT_TRUE(testmath::Near(v[362], at(100, 0)));
    EXPECT_TRUE(testmath::Near(v[363], at(100, -50)));
    EXPECT_TRUE(testmath::Near(v[364], at(0, -50)));
    // The fan first, then the rect's two triangles moved past the circle's 361 vertices.
    EXPECT_EQ(std::vector<uint32_t>(tris.begin(), tris.begin() + 3), (std::vector<uint32_t>{0, 2, 1}));
    // The last fan triangle closes the circle by going back to rim vertex 1.
    EXPECT_EQ(std::vector<uint32_t>(tris.begin() + 359 * 3, tris.begin() + 360 * 3), (std::vector<uint32_t>{0, 1, 360}));
    // These are the rect's own indices 0, 1, 2, 0, 2, 3, each raised by 361. Without that offset
    // they would point into the circle.
    EXPECT_EQ(std::vector<uint32_t>(tris.end() - 6, tris.end()), (std::vector<uint32_t>{361, 362, 363, 361, 363, 364}));
    // The returned area is ignored, because a quarter of the circle overlaps the rect and would be
    // counted twice.
    CheckTriangles(v, tris);
    EXPECT_TRUE(testmath::Near(mesh.Mesh->bounds().size(), Vector3(1, 1, 0), 1e-4f));
}

TEST(ShapeMesh, MergedPartsWithoutTextureCoordinatesGetZeroOnes) {
    // A rect (with texture coordinates) and a path (without): the merged mesh has one texture
    // coordinate per vertex, (0, 0) for the path's, so it stays drawable.
    ZR_ShapeHelper::svg_Size = Vector3();
    // The rect is centred on (1, 1) and so covers 0..2 on both axes. The path covers 4..6 by 0..2,
    // which leaves a gap between the two parts.
    const MeshData mesh =
        Build(Items({Item(ShapesType::rect, 1, 1, 2, 2), PathItem({{4, 0}, {6, 0}, {6, 2}, {4, 2}})}));
    EXPECT_EQ(mesh.Mesh->name(), "CombinePath");
    ASSERT_EQ(mesh.Mesh->vertices().size(), 8u);
    ASSERT_EQ(mesh.Mesh->uv().size(), 8u);
    // The rect's own coordinates must survive the merge; vertex 1 is its top-right corner.
    EXPECT_TRUE(testmath::Near(mesh.Mesh->uv()[1], Vector2(1, 1)));
    for (size_t i = 4; i < 8; ++i) EXPECT_TRUE(mesh.Mesh->uv()[i].Equals(Vector2(0, 0))) << i;
    EXPECT_EQ(mesh.Mesh->normals().size(), 8u);
    // Box 6 x 2 from (0, 0): (x, y) -> (x / 6, y / 2); two unit-box squares of area 1/3 each.
    EXPECT_TRUE(testmath::Near(mesh.Mesh->vertices()[6], Vector3(1, 1, 0)));
    EXPECT_TRUE(mesh.MeshSize.Equals(Vector3(6, 2, 0)));
    ASSERT_EQ(mesh.Mesh->GetTriangles().size(), 4u * 3);
    EXPECT_NEAR(CheckTriangles(mesh.Mesh->vertices(), mesh.Mesh->GetTriangles()), 2.0f / 3.0f, 1e-5f);
}

// ---- Item meshes -------------------------------------------------------------------------------

TEST(ShapeMesh, AnEllipseIsAFanOf360Segments) {
    // The canvas is static and may still hold the value of an SVG document read by an earlier
    // test, which would shift every vertex checked here.
    ZR_ShapeHelper::svg_Size = Vector3();
    ShapesItem ellipse = Item(ShapesType::ellipse, 3, -4, 20, 10);
    ellipse.ItemDefs.color1 = Color(0.25f, 0.5f, 0.75f, 1);
    const MeshData mesh = Build(Items({ellipse}));
    EXPECT_EQ(mesh.Mesh->name(), "ShapeMesh");
    EXPECT_EQ(mesh.MeshName, "ellipse0");
    EXPECT_TRUE(mesh.MeshSize.Equals(Vector3(20, 10, 0)));  // the radii
    EXPECT_FLOAT_EQ(mesh.MeshColor.color1.b, 0.75f);
    const auto& v = mesh.Mesh->vertices();
    ASSERT_EQ(v.size(), 361u);
    // The box is 40 x 20, the canvas zero: (x, y) -> (x / 40, y / 20).
    EXPECT_TRUE(testmath::Near(v[0], Vector3(3.0f / 40, -4.0f / 20, 0)));
    // The samples include both ends of the rim, where an off-by-one in the angle or the count
    // would show. Vertex 360 lies at the full turn, the same place as angle 0.
    for (int k : {1, 45, 90, 180, 270, 359, 360}) {
        SCOPED_TRACE(k);
        const float a = static_cast<float>(k) * kDeg;
        EXPECT_TRUE(testmath::Near(v[static_cast<size_t>(k)],
                                   Vector3((3 + 20 * std::cos(a)) / 40, (-4 + 10 * std::sin(a)) / 20, 0), 1e-4f));
        EXPECT_TRUE(testmath::Near(mesh.Mesh->uv()[static_cast<size_t>(k)],
                                   Vector2(0.5f + std::cos(a) / 2, 0.5f + std::sin(a) / 2), 1e-5f));
    }
    EXPECT_TRUE(testmath::Near(mesh.Mesh->uv()[0], Vector2(0.5f, 0.5f)));
    const auto& tris = mesh.Mesh->GetTriangles();
    ASSERT_EQ(tris.size(), 360u * 3);
    // Triangle i of the fan is 0, i + 2, i + 1. The rim runs counter-clockwise, so the last two
    // indices are swapped to make the triangle clockwise.
    EXPECT_EQ(std::vector<uint32_t>(tris.begin() + 3, tris.begin() + 6), (std::vector<uint32_t>{0, 3, 2}));
    EXPECT_EQ(std::vector<uint32_t>(tris.end() - 3, tris.end()), (std::vector<uint32_t>{0, 1, 360}));
    // 360 thin triangles of the unit-box ellipse: area close to pi / 4.
    EXPECT_NEAR(CheckTriangles(v, tris), 3.14159265f / 4, 1e-3f);
}

TEST(ShapeMesh, TheMeshIsNamedAfterTheFirstDrawableItemAtItsListPosition) {
    // meshName is the item type plus its position in the list, objectName is the name of the mesh
    // object, and meshes is how many items produced a mesh.
    struct Case {
        const char* name;
        std::vector<ShapesItem> items;
        const char* meshName;
        const char* objectName;
        int meshes;
    };
    const auto square = PathItem({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const Case cases[] = {
        {"group then path", {Item(ShapesType::g), square}, "path1", "ShapeMesh", 1},
        {"skipped kinds count", {Item(ShapesType::polygon), Item(ShapesType::endg), Item(ShapesType::rect, 0, 0, 2, 2)},
         "rect2", "ShapeMesh", 1},
        {"circle", {Item(ShapesType::circle, 0, 0, 1, 1)}, "circle0", "ShapeMesh", 1},
        {"ellipse and rect", {Item(ShapesType::ellipse, 0, 0, 2, 1), Item(ShapesType::g), Item(ShapesType::rect, 5, 5, 2, 2)},
         "ellipse0", "CombinePath", 2},
        {"three paths", {square, square, square}, "path0", "CombinePath", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZR_Shape shape;
        shape.Initialize();
        const MeshData mesh = shape.CreateMeshDataByShapeData(Items(c.items), 1, 1);
        // The number counts from 0 and includes items that draw nothing: polygon, endg, rect gives
        // "rect2".
        EXPECT_EQ(mesh.MeshName, c.meshName);
        EXPECT_EQ(mesh.Mesh->name(), c.objectName);
        // Unlike the number in the name, this counts drawable items only. Group then path is named
        // "path1" but has one mesh.
        EXPECT_EQ(shape.mMeshIndex, c.meshes);
    }
}

TEST(ShapeMesh, ShapeDataWithoutDrawableItemsFails) {
    // Three kinds of nothing to draw: no list, an empty list, and a list holding only kinds that
    // yield no mesh.
    const ShapeData cases[] = {ShapeData{}, Items({}), Items({Item(ShapesType::g), Item(ShapesType::polygon), Item(ShapesType::endg)})};
    for (const ShapeData& data : cases) {
        ZR_Shape shape;
        shape.Initialize();
        try {
            shape.CreateMeshDataByShapeData(data, 1, 1);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            // The text is checked as well as the type, since a runtime_error could also come from
            // elsewhere.
            EXPECT_NE(std::string(e.what()).find("ZR_Shape"), std::string::npos) << e.what();
        }
    }
}

TEST(ShapeMesh, AFlatShapeIsMovedButNotScaledOnItsFlatAxis) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 half;
        std::vector<Vector3> want;
    };
    const Case cases[] = {
        // Zero height: x -> (x - 5) / 10, y -> y + 2.
        {"zero height", {{0, 0}, {10, 0}, {5, 0}}, {5, 2, 0}, {{-0.5f, 2}, {0.5f, 2}, {0, 2}}},
        // Zero width: x -> x - 1, y -> (y + 1) / 8.
        {"zero width", {{3, 0}, {3, 4}, {3, 8}}, {1, 1, 0}, {{2, 0.125f}, {2, 0.625f}, {2, 1.125f}}},
        {"one point", {{3, 4}}, {1, 1, 0}, {{2, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // svg_Size holds half the canvas; normalising subtracts its x and adds its y. For the
        // zero-width case (3, 4) becomes (3 - 1, (4 + 1) / 8) = (2, 0.625): the flat x axis is
        // only moved, as dividing by its zero extent would give infinities or NaN.
        ZR_ShapeHelper::svg_Size = c.half;
        const MeshData mesh = Build(Items({PathItem(c.points)}));
        EXPECT_TRUE(NearAll(mesh.Mesh->vertices(), c.want));
        // Points on one line enclose no area, so three of them still give no triangle.
        EXPECT_TRUE(mesh.Mesh->GetTriangles().empty());
    }
    // Puts the shared canvas back to zero for the tests that run after this one.
    ZR_ShapeHelper::svg_Size = Vector3();
}

TEST(ShapeMesh, APathTakesItsPointsInOrderWithoutTextureCoordinates) {
    ZR_ShapeHelper::svg_Size = Vector3();
    // An L of three unit squares, z values dropped: box 2 x 2, (x, y) -> (x / 2, y / 2).
    const MeshData mesh = Build(Items({PathItem({{0, 0, 1}, {2, 0, 1}, {2, 1}, {1, 1}, {1, 2}, {0, 2, 5}})}));
    EXPECT_TRUE(NearAll(mesh.Mesh->vertices(), {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}}));
    // A path alone has no texture coordinates; the zero ones appear only when it is merged with a
    // part that has them.
    EXPECT_TRUE(mesh.Mesh->uv().empty());
    EXPECT_TRUE(mesh.MeshSize.Equals(Vector3(2, 2, 0)));
    // Six outline points give 6 - 2 = 4 triangles.
    EXPECT_EQ(mesh.Mesh->GetTriangles().size(), 4u * 3);
    EXPECT_NEAR(CheckTriangles(mesh.Mesh->vertices(), mesh.Mesh->GetTriangles()), 0.75f, 1e-5f);
}

// ---- Ear clipping ------------------------------------------------------------------------------

TEST(ShapeTriangulate, OutlinesBecomeClockwiseTriangles) {
    // A simple outline of n points gives n - 2 triangles, and fewer than three points give none.
    // Squares and the L appear in both windings, because the output must be clockwise whichever
    // way the input runs.
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        size_t triangles;
        float area;
    };
    const Case cases[] = {
        {"square counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, 100},
        {"square with a midpoint", {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, -5}}, 3, 100},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"concave L clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 4, 3},
        {"hexagon", {{2, 0}, {1, 1.732051f}, {-1, 1.732051f}, {-2, 0}, {-1, -1.732051f}, {1, -1.732051f}}, 4, 10.392305f},
        {"triangle", {{0, 0}, {0, 3}, {4, 0}}, 1, 6},
        {"two points", {{0, 0}, {1, 1}}, 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> indices = ZR_Shape::Triangulate(c.points);
        ASSERT_EQ(indices.size(), c.triangles * 3);
        // A negative index would turn into a huge unsigned one here and fail the range check in
        // CheckTriangles.
        const std::vector<uint32_t> triangles(indices.begin(), indices.end());
        // Count and winding alone would accept an ear cut across the notch of the L; the total
        // area would then differ from 3. In the square with a midpoint, an ear clipped at (0, -5)
        // would be flat and fail the clockwise check.
        EXPECT_NEAR(CheckTriangles(c.points, triangles), c.area, 1e-3f);
    }
}

TEST(ShapeTriangulate, AreaAndInsideTriangle) {
    // The area is signed: positive for a counter-clockwise outline, negative for a clockwise one.
    EXPECT_FLOAT_EQ(ZR_Shape::Area({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100);
    EXPECT_FLOAT_EQ(ZR_Shape::Area({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), -100);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // Counter-clockwise triangle (0,0) (10,0) (0,10); points on an edge count as inside.
    const Case cases[] = {{{1, 1}, true}, {{5, 0}, true}, {{0, 0}, true}, {{5, 5}, true},
                          {{10, 10}, false}, {{-1, 1}, false}, {{6, 5}, false}};
    for (const Case& c : cases) {
        // The tested point is the last argument. The slanted edge is x + y = 10, so (5, 5) lies on
        // it and counts as inside, while (6, 5) is just beyond.
        EXPECT_EQ(ZR_Shape::InsideTriangle({0, 0}, {10, 0}, {0, 10}, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

// ---- Files and state ---------------------------------------------------------------------------

TEST(ShapeMesh, AJsonShapeReadAfterAnSvgDocumentUsesAZeroCanvas) {
    ScratchFolder folder("shape_mesh_canvas");
    const std::string svg = folder / "canvas.svg";
    const std::string json = folder / "square.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(svg) << R"(<svg width="100" height="50"><circle cx="50" cy="25" r="5" fill="x"/></svg>)";
    std::ofstream(json) << R"({"ShapesItem": [{"ItemType": 0, "ItemPoints": {"x": 0, "y": 0, "width": 2, "height": 2}}]})";
    // A 2 x 2 rect centred on the origin with no canvas shift. If the SVG's half canvas of (50,
    // 25) stayed in force, the first vertex would be ((-1 - 50) / 2, (1 + 25) / 2) = (-25.5, 13).
    const std::vector<Vector3> square{{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (bool svgFirst : {false, true}) {
        SCOPED_TRACE(svgFirst ? "after an SVG document" : "alone");
        if (svgFirst) {
            ASSERT_TRUE(ZR_ShapeHelper::CreateShapeDataByFilePath(svg, 0.5f, 50).ShapesItem.has_value());
        }
        const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(json, 0.5f, 50);
        ASSERT_TRUE(data.ShapesItem.has_value());
        // Build has to follow the JSON read directly, since it uses whatever canvas the latest
        // read left in the static.
        EXPECT_TRUE(NearAll(Build(data).Mesh->vertices(), square));
    }
}

TEST(ShapeMesh, BlendMovesVerticesTowardsTheOtherMesh) {
    MeshData from{"a", {}, orvik::gpu::Mesh::Create("a"), {}, nullptr};
    MeshData to{"b", {}, orvik::gpu::Mesh::Create("b"), {}, nullptr};
    MeshData other{"c", {}, orvik::gpu::Mesh::Create("c"), {}, nullptr};
    from.Mesh->SetVertices({{0, 0}, {2, 0}, {2, 2}});
    from.Mesh->SetTriangles({0, 2, 1});
    to.Mesh->SetVertices({{4, 0}, {2, 4}, {2, 2}});
    other.Mesh->SetVertices({{9, 9}});
    // Each vertex moves by a quarter of its distance: (0, 0) towards (4, 0) gives (1, 0), and (2,
    // 0) towards (2, 4) gives (2, 1). The third is the same in both meshes and stays put.
    ZR_Shape::UpdateMeshDataByMeshData(from, to, 0.25f);
    EXPECT_TRUE(NearAll(from.Mesh->vertices(), {{1, 0}, {2, 1}, {2, 2}}));
    // The blend writes into the first mesh, so repeated calls add up: halfway from 1 to 4 is 2.5,
    // where a blend from the original 0 would give 2.
    ZR_Shape::UpdateMeshDataByMeshData(from, to, 0.5f);  // from the blended positions
    EXPECT_TRUE(NearAll(from.Mesh->vertices(), {{2.5f, 0}, {2, 2.5f}, {2, 2}}));
    // Unclamped, the first vertex would overshoot to 2.5 + 7 * 1.5 = 13.
    ZR_Shape::UpdateMeshDataByMeshData(from, to, 7);  // clamped to 1
    EXPECT_TRUE(NearAll(from.Mesh->vertices(), {{4, 0}, {2, 4}, {2, 2}}));
    // With one vertex against three there is no pairing, so the call leaves the mesh as it was.
    ZR_Shape::UpdateMeshDataByMeshData(from, other, 1);  // vertex counts differ
    EXPECT_TRUE(NearAll(from.Mesh->vertices(), {{4, 0}, {2, 4}, {2, 2}}));
    // The bounds must follow the moved vertices, which now span x 2..4 and y 0..4; the starting
    // triangle was 2 x 2.
    EXPECT_TRUE(testmath::Near(from.Mesh->bounds().size(), Vector3(2, 4, 0)));
}

TEST(ShapeMesh, WorkingStateOfABuild) {
    // The shape is kept here instead of going through Build, as the test looks at its members
    // after each step.
    ZR_Shape shape;
    shape.Initialize();
    EXPECT_TRUE(shape.mSize.Equals(Vector3()));
    shape.CreateMeshDataByShapeData(Items({Item(ShapesType::rect, 0, 0, 2, 3), Item(ShapesType::circle, 0, 0, 4, 4)}), 1, 1);
    // These are the circle's radii; the rect would have left (2, 3).
    EXPECT_TRUE(shape.mSize.Equals(Vector3(4, 4, 0)));  // of the last item built
    // The working lists hold the last item alone, not the 365 vertices of the merged mesh.
    EXPECT_EQ(shape.mVertices.size(), 361u);
    // A new build numbers its items from 1 again.
    shape.CreateMeshDataByShapeData(Items({Item(ShapesType::rect, 0, 0, 2, 3)}), 1, 1);
    // Reusing the object without restarting the count would give 3 here.
    EXPECT_EQ(shape.mMeshIndex, 1);
    // Drops the working mesh and empties the lists, so nothing of the last item remains in the
    // shape.
    shape.ResetPoints();
    EXPECT_EQ(shape.mMesh, nullptr);
    EXPECT_TRUE(shape.mVertices.empty() && shape.mUVs.empty() && shape.mTriangles.empty());
}

}  // namespace
}  // namespace shape_mesh_test
