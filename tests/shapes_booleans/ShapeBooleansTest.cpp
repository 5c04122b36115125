// Shape booleans (flat by clipping and triangulation, solid by a solid boolean) and extrusion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "shapes/ZR_Shape.h"
#include "shapes/ZR_ShapeHelper.h"

namespace shape_booleans_test {

using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::gpu::Mesh;
using ZRCoreRender::Shape::BooleanOp;
using ZRCoreRender::Shape::MeshData;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapeTransform;
using ZRCoreRender::Shape::ShapesItem;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_ShapeHelper;
using ZRCoreRender::Shape::ZR_Shape;

namespace {

// Builds an operand straight from vertex and index lists, so a test controls the winding and
// layout exactly. Placement is not part of the result: it travels separately as a ShapeTransform
// made by At.
MeshData MakeShape(std::vector<Vector3> vertices, std::vector<uint32_t> triangles, std::string name = "shape") {
    MeshData data;
    data.MeshName = std::move(name);
    // Reads the stored name, not the parameter: name was moved from on the line above and no
    // longer holds a dependable value.
    data.Mesh = Mesh::Create(data.MeshName);
    data.Mesh->SetVertices(std::move(vertices));
    data.Mesh->SetTriangles(std::move(triangles));
    data.Mesh->RecalculateBounds();
    return data;
}

// The square [x0, x0 + w] x [y0, y0 + h], its vertices clockwise (x right, y up) as the shape
// meshes wind.
MeshData Square(float x0 = 0, float y0 = 0, float w = 1, float h = 1) {
    // The two triangles share the diagonal from vertex 0 to vertex 2. For the unit square the
    // first is (0,0), (0,1), (1,1), whose Cross2 is 0 * 1 - 1 * 1 = -1, negative as
    // CheckFlatResult demands of clockwise triangles.
    return MakeShape({{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}}, {0, 1, 2, 0, 2, 3}, "square");
}

// Scale and rotation default to identity, so At({0.5f, 0, 0}) is a pure move. How the three parts
// combine is decided by the boolean that receives them, and differs between flat and solid
// operands.
ShapeTransform At(Vector3 position, Vector3 scale = Vector3(1, 1, 1), Quaternion rotation = Quaternion::identity) {
    ShapeTransform t;
    t.localPosition = position;
    t.localScale = scale;
    t.localRotation = rotation;
    return t;
}

// Twice the signed area of triangle abc seen with x right and y up: negative when clockwise,
// positive when counter-clockwise, 0 when the points lie on a line. z is ignored.
float Cross2(const Vector3& a, const Vector3& b, const Vector3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The bounds start inverted so that the first vertex replaces both corners. A mesh without
// vertices leaves them at 1e9 and -1e9 with area 0, so bounds mean something only for a non-empty
// result.
struct FlatStats {
    double area = 0;
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

// Checks the layout of a flat boolean result (three own vertices per triangle, indices in order,
// z = 0, every triangle clockwise) and measures it.
FlatStats CheckFlatResult(const Mesh& mesh) {
    FlatStats s;
    const auto& v = mesh.vertices();
    const auto& t = mesh.GetTriangles();
    EXPECT_EQ(t.size(), v.size());
    // Since index i must equal i, the loop below may read the vertices three at a time without
    // going through the index list.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i], i);
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const float cross = Cross2(v[i], v[i + 1], v[i + 2]);
        EXPECT_LT(cross, 0.0f) << "triangle " << i / 3 << " is not clockwise";
        // Clockwise triangles have a negative cross, so the minus sign makes their area count as
        // positive. A triangle wound the other way would subtract its area as well as fail the
        // check above.
        s.area += -cross / 2.0;
    }
    for (const Vector3& p : v) {
        EXPECT_EQ(p.z, 0.0f);
        s.lo = Vector3(std::min(s.lo.x, p.x), std::min(s.lo.y, p.y), 0);
        s.hi = Vector3(std::max(s.hi.x, p.x), std::max(s.hi.y, p.y), 0);
    }
    return s;
}

// Sums a . (b x c) / 6, the signed volume of the tetrahedron each triangle forms with the origin.
// The sum is the enclosed volume only for a closed mesh, positive when the triangles face outward.
// For the unit cube at the origin, the faces through the origin give 0 and the other three give
// 1/3 each, 1 in total.
double SignedVolume(const Mesh& mesh) {
    double volume = 0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.GetTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
        // The casts make the products and differences run in double, so float rounding does not
        // use up the 1e-5 tolerance of the volume checks.
        volume += (a.x * (double(b.y) * c.z - double(b.z) * c.y) + a.y * (double(b.z) * c.x - double(b.x) * c.z) +
                   a.z * (double(b.x) * c.y - double(b.y) * c.x)) /
                  6.0;
    }
    return volume;
}

// The solid [0, 1]^3, made by extruding the unit square by 1. It has the extruder's layout of 24
// vertices, with front indices first, then back, then sides, which the open-box test relies on.
// The name matters where an error message quotes it.
MeshData Cube(ZR_Shape& shape, const std::string& name = "cube") {
    MeshData cube;
    cube.MeshName = name;
    cube.Mesh = shape.Create3DMeshBy2DMesh(Square(), 1.0f);
    return cube;
}

}  // namespace

// ---- Flat booleans --------------------------------------------------------------------------

TEST(ShapeBooleansTest, TwoOverlappingUnitSquaresCombineIntoTheExpectedRectangles) {
    // The unit square and the same square moved by (0.5, 0).
    struct Case {
        BooleanOp op;
        double area;
        Vector2 lo, hi;
    };
    // The squares cover x from 0 to 1 and from 0.5 to 1.5. Union spans 0 to 1.5, intersection 0.5
    // to 1, and subtraction keeps the part of the first operand left of 0.5, so swapping the
    // operands would show in its bounds.
    const Case cases[] = {
        {BooleanOp::Union, 1.5, {0, 0}, {1.5f, 1}},
        {BooleanOp::Intersection, 0.5, {0.5f, 0}, {1, 1}},
        {BooleanOp::Subtraction, 0.5, {0, 0}, {0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ZR_Shape shape;
        const auto mesh = shape.CreateMeshByMeshBooleans(c.op, Square(), At({0, 0, 0}), Square(), At({0.5f, 0, 0}));
        ASSERT_TRUE(mesh);
        const FlatStats s = CheckFlatResult(*mesh);
        // The tolerance equals one step of the integer grid the flat path clips on, since Convert
        // multiplies coordinates by 100000.
        EXPECT_NEAR(s.area, c.area, 1e-5);
        EXPECT_NEAR(s.lo.x, c.lo.x, 1e-5);
        EXPECT_NEAR(s.lo.y, c.lo.y, 1e-5);
        EXPECT_NEAR(s.hi.x, c.hi.x, 1e-5);
        EXPECT_NEAR(s.hi.y, c.hi.y, 1e-5);
        // mPolyTree holds the contours of the latest flat boolean. The two squares must merge into
        // one outer contour; a union left as two pieces would give more nodes. The count is
        // asserted first because the next line indexes the list.
        ASSERT_EQ(shape.mPolyTree.Nodes.size(), 1u);
        EXPECT_FALSE(shape.mPolyTree.Nodes[0].IsHole);
    }
}

TEST(ShapeBooleansTest, FlatOperandsArePlacedByPositionThenScaleWithoutRotation) {
    // (x + px) * sx: with position (1, 0) and scale (2, 1) the vertex (0, 0) lands on (2, 0) and
    // the unit square covers [2, 4] x [0, 1]; the rotation is not applied.
    struct Case {
        const char* name;
        ShapeTransform transform;
        Vector2 lo, hi;
    };
    // In the last case x runs from (0 - 0.5) * 1 = -0.5 to 0.5, and y from (0 - 1) * 3 = -3 to (1
    // - 1) * 3 = 0. Scaling before moving would give y from -1 to 2 instead, so the case pins the
    // order.
    const Case cases[] = {
        {"position and scale", At({1, 0, 0}, {2, 1, 1}), {2, 0}, {4, 1}},
        {"rotation ignored", At({1, 0, 0}, {2, 1, 1}, Quaternion::AngleAxis(30, Vector3(0, 0, 1))), {2, 0}, {4, 1}},
        {"negative position", At({-0.5f, -1, 0}, {1, 3, 1}), {-0.5f, -3}, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZR_Shape shape;
        // Intersected with a square covering everything: the placed square itself.
        const auto mesh = shape.CreateMeshByMeshBooleans(BooleanOp::Intersection, Square(), c.transform,
                                                         Square(-10, -10, 20, 20), At({0, 0, 0}));
        const FlatStats s = CheckFlatResult(*mesh);
        // The placed square is parallel to the axes, so its area equals that of its bounding box.
        // A rotation of 30 degrees, if applied, would change the bounds and fail the checks that
        // follow.
        EXPECT_NEAR(s.area, (c.hi.x - c.lo.x) * (c.hi.y - c.lo.y), 1e-5);
        EXPECT_NEAR(s.lo.x, c.lo.x, 1e-5);
        EXPECT_NEAR(s.lo.y, c.lo.y, 1e-5);
        EXPECT_NEAR(s.hi.x, c.hi.x, 1e-5);
        EXPECT_NEAR(s.hi.y, c.hi.y, 1e-5);
    }
}

TEST(ShapeBooleansTest, ASubtractionInsideLeavesAHoleThatNoTriangleCovers) {
    ZR_Shape shape;
    const auto mesh = shape.CreateMeshByMeshBooleans(BooleanOp::Subtraction, Square(0, 0, 3, 3), At({0, 0, 0}),
                                                     Square(1, 1, 1, 1), At({0, 0, 0}));
    const FlatStats s = CheckFlatResult(*mesh);
    // 3 * 3 - 1 * 1 = 8. A triangulation that filled the hole would measure 9.
    EXPECT_NEAR(s.area, 8.0, 1e-5);
    const auto& v = mesh->vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        // Tests the centroid of each triangle. Triangles may touch the hole's border with their
        // corners, so corners could not tell covering from bordering; the strict comparisons below
        // look at the hole's interior only.
        const float cx = (v[i].x + v[i + 1].x + v[i + 2].x) / 3, cy = (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
        EXPECT_FALSE(cx > 1 && cx < 2 && cy > 1 && cy < 2) << "triangle " << i / 3 << " covers the hole";
    }
    ASSERT_EQ(shape.mPolyTree.Nodes.size(), 2u);
    EXPECT_FALSE(shape.mPolyTree.Nodes[0].IsHole);
    EXPECT_TRUE(shape.mPolyTree.Nodes[1].IsHole);
    // Parent is an index into Nodes, so 0 ties the hole to the outer contour listed before it.
    EXPECT_EQ(shape.mPolyTree.Nodes[1].Parent, 0);
}

TEST(ShapeBooleansTest, DisjointFlatShapesIntersectToAnEmptyMesh) {
    ZR_Shape shape;
    const auto mesh = shape.CreateMeshByMeshBooleans(BooleanOp::Intersection, Square(), At({0, 0, 0}), Square(),
                                                     At({5, 0, 0}));
    // The second square covers x from 5 to 6, well clear of the first. An empty intersection comes
    // back as a mesh object with empty lists, not as a null pointer, so callers can use it without
    // a special case.
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->GetTriangles().empty());
}

TEST(ShapeBooleansTest, AnUnknownOperationOnFlatShapesGivesAnEmptyMeshNotThePreviousResult) {
    // One ZR_Shape serves all calls here on purpose: the union fills its stored result first, so
    // anything left over would show up in the calls with unknown codes.
    ZR_Shape shape;
    const auto first = shape.CreateMeshByMeshBooleans(BooleanOp::Union, Square(), At({0, 0, 0}), Square(),
                                                      At({0.5f, 0, 0}));
    ASSERT_FALSE(first->vertices().empty());
    for (const int code : {3, -1, 7}) {
        SCOPED_TRACE(code);
        const auto mesh = shape.CreateMeshByMeshBooleans(static_cast<BooleanOp>(code), Square(), At({0, 0, 0}),
                                                         Square(), At({0.5f, 0, 0}));
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->vertices().empty());
        EXPECT_TRUE(mesh->GetTriangles().empty());
        EXPECT_TRUE(mesh->isDynamic()) << "the empty mesh is marked for frequent updates";
        // The stored contour tree must be emptied too, or a reader of mPolyTree would still see
        // the contours of the earlier union.
        EXPECT_TRUE(shape.mPolyTree.Empty());
    }
    // A known operation afterwards works as before.
    const auto again = shape.CreateMeshByMeshBooleans(BooleanOp::Intersection, Square(), At({0, 0, 0}), Square(),
                                                      At({0.5f, 0, 0}));
    EXPECT_NEAR(CheckFlatResult(*again).area, 0.5, 1e-5);
}

TEST(ShapeBooleansTest, AFlatAndASolidShapeGiveAnEmptyMesh) {
    ZR_Shape shape;
    const MeshData cube = Cube(shape);
    // Both operand orders are run, since a check that looked only at the first operand would
    // handle one order and miss the other.
    for (const bool solidFirst : {true, false}) {
        SCOPED_TRACE(solidFirst);
        const auto mesh = solidFirst
                              ? shape.CreateMeshByMeshBooleans(BooleanOp::Union, cube, At({0, 0, 0}), Square(), At({0, 0, 0}))
                              : shape.CreateMeshByMeshBooleans(BooleanOp::Union, Square(), At({0, 0, 0}), cube, At({0, 0, 0}));
        EXPECT_TRUE(mesh->vertices().empty());
        EXPECT_TRUE(mesh->GetTriangles().empty());
    }
}

// Convert maps between float coordinates and the integer grid used for clipping, with a factor of
// 100000. Truncation differs from rounding in the second case: rounding would give 12346 and -2,
// and flooring would give -2 for y.
TEST(ShapeBooleansTest, ConvertScalesByTheClipperPrecisionAndTruncatesTowardZero) {
    struct Case {
        Vector2 in;
        int64_t x, y;
    };
    const Case cases[] = {
        {{0.5f, 1.0f}, 50000, 100000},
        {{0.123456789f, -0.000019f}, 12345, -1},  // 12345.68 and -1.9 truncated toward zero
        {{-2.5f, 0.0f}, -250000, 0},
    };
    for (const Case& c : cases) {
        const orvik::geometry::IntPoint p = ZR_Shape::Convert(c.in);
        EXPECT_EQ(p.X, c.x);
        EXPECT_EQ(p.Y, c.y);
    }
    // NaN, or beyond what a 64-bit integer holds, cannot be converted.
    for (const Vector2 bad : {Vector2(std::nanf(""), 0), Vector2(0, 1e15f), Vector2(-1e15f, 0)}) {
        // 1e15 * 100000 is 1e20, beyond the 64-bit limit of about 9.2e18. Converting such a value,
        // or NaN, to an integer is undefined in C++, so it has to be rejected before the cast.
        EXPECT_THROW(ZR_Shape::Convert(bad), std::out_of_range);
    }
    const Vector2 back = ZR_Shape::Convert(orvik::geometry::IntPoint{12345, -1});
    EXPECT_FLOAT_EQ(back.x, 0.12345f);
    EXPECT_FLOAT_EQ(back.y, -0.00001f);
    // Triangulation points are in the same scaled units but stored as doubles, and this overload
    // divides by the same factor: 150000 / 100000 = 1.5.
    const Vector2 fromTriangle = ZR_Shape::Convert(orvik::geometry::Point2d{150000.0, -50000.0});
    EXPECT_FLOAT_EQ(fromTriangle.x, 1.5f);
    EXPECT_FLOAT_EQ(fromTriangle.y, -0.5f);
}

// ---- Extrusion ------------------------------------------------------------------------------

TEST(ShapeExtrusionTest, ASquareExtrudedByATenthOfItsWidthHasFrontBackAndFourSideQuads) {
    ZR_Shape shape;
    const MeshData square = Square();
    const float t = 0.2f;
    const auto mesh = shape.Create3DMeshBy2DMesh(square, t);
    const auto& v = mesh->vertices();
    const auto& uv = mesh->uv();
    const auto& tri = mesh->GetTriangles();
    // Four front vertices, four back, and four for each of the four edges. Sides do not share
    // vertices with the faces because their texture coordinates differ. The index count follows:
    // two triangles in front, two behind, and two per edge.
    ASSERT_EQ(v.size(), 4u + 4u + 16u);
    ASSERT_EQ(tri.size(), (2u + 2u + 8u) * 3u);
    ASSERT_EQ(uv.size(), v.size());
    // Front: the square itself with its own triangles; back: moved by t, triangles reversed.
    const auto& src = square.Mesh->vertices();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i], src[i]);
        EXPECT_EQ(v[4 + i], Vector3(src[i].x, src[i].y, t));
        EXPECT_EQ(uv[i], Vector2(src[i].x, src[i].y));
        EXPECT_EQ(uv[4 + i], Vector2(src[i].x, src[i].y));
    }
    // The back repeats the front's triangles with 4 added and the last two indices swapped: 0, 1,
    // 2 becomes 4, 6, 5 and 0, 2, 3 becomes 4, 7, 6. The swap turns the back face outward.
    EXPECT_EQ(std::vector<uint32_t>(tri.begin(), tri.begin() + 12),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6}));
    // Sides: four vertices per edge, u running from 0 to the perimeter, v 0 or t.
    for (size_t e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        // Side quads start after the 8 face vertices; edge 2, for example, begins at vertex 16.
        // Within a quad the order is edge start, start raised by t, end raised by t, edge end.
        const size_t q = 8 + 4 * e;
        // Every edge of the unit square is 1 long, so the outline length reached at the start of
        // edge e is e itself.
        EXPECT_FLOAT_EQ(uv[q].x, float(e));
        EXPECT_FLOAT_EQ(uv[q + 1].x, float(e));
        EXPECT_FLOAT_EQ(uv[q + 2].x, float(e + 1));
        EXPECT_FLOAT_EQ(uv[q + 3].x, float(e + 1));
        EXPECT_EQ(uv[q].y, 0.0f);
        EXPECT_FLOAT_EQ(uv[q + 1].y, t);
        EXPECT_FLOAT_EQ(uv[q + 2].y, t);
        EXPECT_EQ(uv[q + 3].y, 0.0f);
        EXPECT_EQ(v[q + 1], v[q] + Vector3(0, 0, t));
        EXPECT_EQ(v[q + 2], v[q + 3] + Vector3(0, 0, t));
        const auto q32 = static_cast<uint32_t>(q);
        // The 12 face indices come first, then 6 per edge, so edge e occupies the indices from 12
        // + 6e up to, but not including, 18 + 6e.
        EXPECT_EQ(std::vector<uint32_t>(tri.begin() + 12 + 6 * e, tri.begin() + 18 + 6 * e),
                  (std::vector<uint32_t>{q32, q32 + 1, q32 + 2, q32, q32 + 2, q32 + 3}));
    }
    EXPECT_FLOAT_EQ(uv.back().x, 4.0f);
    // Each vertex gets a colour entry, all zero including alpha; the size check after the loop
    // keeps an empty colour list from passing.
    for (const orvik::Color& c : mesh->colors()) EXPECT_EQ(c, orvik::Color(0, 0, 0, 0));
    EXPECT_EQ(mesh->colors().size(), v.size());
    EXPECT_NEAR(mesh->bounds().size().z, t, 1e-6);
}

// The texture coordinate has four components: front and back carry their whole position, so
// they differ in z (the flat shape's own z, and that z plus the thickness); the sides carry
// (outline length so far, 0 or the thickness, 0, 0). A 2 x 1 rectangle at z 0.5, thickness 0.25:
// its edges (index order, already clockwise) are 1, 2, 1 and 2 long.
TEST(ShapeExtrusionTest, TheTextureCoordinateKeepsAllFourComponents) {
    using orvik::Vector4;
    // A nonzero z and unequal edge lengths separate values that the unit square at z 0 would make
    // coincide, such as the edge number and the outline length.
    const std::vector<Vector3> outline = {{0, 0, 0.5f}, {0, 1, 0.5f}, {2, 1, 0.5f}, {2, 0, 0.5f}};
    ZR_Shape shape;
    const auto mesh = shape.Create3DMeshBy2DMesh(MakeShape(outline, {0, 1, 2, 0, 2, 3}), 0.25f);
    // Held by value, so it still has the original coordinates to compare with after SetUVs changes
    // the mesh below.
    const std::vector<Vector4> uv = mesh->uvs4D();
    ASSERT_EQ(uv.size(), 24u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(uv[i], Vector4(outline[i].x, outline[i].y, 0.5f, 0));
        EXPECT_EQ(uv[4 + i], Vector4(outline[i].x, outline[i].y, 0.75f, 0));
        EXPECT_EQ(mesh->uv()[4 + i], Vector2(outline[i].x, outline[i].y));
    }
    // Running sums of the edge lengths 1, 2, 1, 2. There are five entries for four edges because
    // each edge also reads its end, run[e + 1].
    const float run[5] = {0, 1, 3, 4, 6};
    for (size_t e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const size_t q = 8 + 4 * e;
        EXPECT_EQ(uv[q], Vector4(run[e], 0, 0, 0));
        EXPECT_EQ(uv[q + 1], Vector4(run[e], 0.25f, 0, 0));
        EXPECT_EQ(uv[q + 2], Vector4(run[e + 1], 0.25f, 0, 0));
        EXPECT_EQ(uv[q + 3], Vector4(run[e + 1], 0, 0, 0));
    }
    // A copy keeps them; two-component uvs set afterwards drop them.
    EXPECT_EQ(mesh->Copy()->uvs4D(), uv);
    mesh->SetUVs(mesh->uv());
    // Entry 4 is the first back vertex, whose third component was 0.75 before the call. Finding 0
    // there proves that the old value was dropped and not merged with the new pair.
    EXPECT_EQ(mesh->uvs4D()[4], Vector4(outline[0].x, outline[0].y, 0, 0));
}

TEST(ShapeExtrusionTest, EveryOutlineExtrudesIntoAClosedOutwardFacingSolid) {
    // The signed volume (divergence theorem) is + area * thickness only when front, back and
    // sides all face outward; a side walked the wrong way makes it smaller or negative.
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
        double area, perimeter;
    };
    // Both windings appear because the extruder must face the sides outward for either. The L has
    // area 2 * 2 - 1 * 1 = 3 and a notch, where a fan from one corner or a wrong side direction
    // could go astray.
    const std::vector<Case> cases = {
        {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 1.0, 4.0},
        {"square counter-clockwise", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.0, 4.0},
        {"3-4-5 triangle counter-clockwise", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, 6.0, 12.0},
        {"concave L clockwise", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 3.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices = ZR_Shape::Triangulate(c.outline);
        const MeshData flat = MakeShape(c.outline, std::vector<uint32_t>(indices.begin(), indices.end()));
        ZR_Shape shape;
        for (const float t : {0.2f, 1.5f}) {
            const auto mesh = shape.Create3DMeshBy2DMesh(flat, t);
            // Each outline point yields six vertices: one in front, one behind, and four for the
            // edge that starts at it.
            EXPECT_EQ(mesh->vertices().size(), c.outline.size() * 6);
            EXPECT_NEAR(SignedVolume(*mesh), c.area * t, 1e-5);
            // The last vertex ends the last side, so its u is the whole perimeter, including the
            // edge that closes the outline.
            EXPECT_NEAR(mesh->uv().back().x, c.perimeter, 1e-5);
        }
    }
}

// Go by these cases when calling it: the result is true for an outline that runs counter-clockwise
// with x right and y up, and false for the same square listed the other way round. Zero area
// counts as false.
TEST(ShapeExtrusionTest, IsClockwiseHoldsForCounterClockwiseOutlines) {
    EXPECT_TRUE(ZR_Shape::IsClockwise({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_FALSE(ZR_Shape::IsClockwise({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_FALSE(ZR_Shape::IsClockwise({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));  // no area
}

// ---- Solid booleans -------------------------------------------------------------------------

TEST(ShapeBooleansTest, TwoOverlappingExtrudedCubesCombineToTheAnalyticVolumes) {
    // Cubes extruded from the unit square (their side vertices repeat the corners: welded first).
    struct Case {
        const char* name;
        BooleanOp op;
        ShapeTransform b;
        double volume;
    };
    const double root2 = std::sqrt(2.0);
    // Each cube has volume 1 and the half-unit overlap is 0.5^3 = 0.125, giving 1.875, 0.125 and
    // 0.875. The turned case shows that solid operands do use their rotation, unlike flat ones:
    // ignored, the overlap would be 1 and not about 0.414.
    const Case cases[] = {
        // B moved by (0.5, 0.5, 0.5): overlap 0.125.
        {"corner union", BooleanOp::Union, At({0.5f, 0.5f, 0.5f}), 2 - 0.125},
        {"corner intersection", BooleanOp::Intersection, At({0.5f, 0.5f, 0.5f}), 0.125},
        {"corner subtraction", BooleanOp::Subtraction, At({0.5f, 0.5f, 0.5f}), 0.875},
        // B halved and centred inside A.
        {"inner union", BooleanOp::Union, At({0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}), 1.0},
        {"inner subtraction", BooleanOp::Subtraction, At({0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}), 0.875},
        // B turned 45 degrees about z at the origin: the overlap is {0 <= x <= y, x + y <= sqrt 2}
        // in the unit square, an area of sqrt 2 - 1, over the full height.
        {"turned intersection", BooleanOp::Intersection, At({0, 0, 0}, {1, 1, 1}, Quaternion::AngleAxis(45, Vector3(0, 0, 1))),
         root2 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZR_Shape shape;
        const auto mesh = shape.CreateMeshByMeshBooleans(c.op, Cube(shape), At({0, 0, 0}), Cube(shape), c.b);
        ASSERT_FALSE(mesh->GetTriangles().empty());
        // This checks more than size: a hole in the surface or faces turned inward would also move
        // the signed volume away from the analytic value.
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, 1e-5);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    }
}

TEST(ShapeBooleansTest, AnUnknownOperationOnSolidShapesGivesAMeshOfNoPolygons) {
    ZR_Shape shape;
    // The cubes overlap by half, so union, intersection and subtraction would each leave
    // something; an empty mesh can only come from the operation not being recognised.
    const auto mesh = shape.CreateMeshByMeshBooleans(static_cast<BooleanOp>(3), Cube(shape), At({0, 0, 0}),
                                                     Cube(shape), At({0.5f, 0, 0}));
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->GetTriangles().empty());
}

TEST(ShapeBooleansTest, ASolidOperandThatIsNotClosedFailsNamingIt) {
    ZR_Shape shape;
    MeshData open = Cube(shape, "openBox");
    std::vector<uint32_t> triangles = open.Mesh->GetTriangles();
    // Indices 0 to 5 are the front and 6 to 11 the back, as the extruder lays them out, so this
    // removes exactly two triangles and leaves a box open at one end.
    triangles.erase(triangles.begin() + 6, triangles.begin() + 12);  // the back face
    open.Mesh->SetTriangles(std::move(triangles));
    try {
        // The open box is the second operand, which the message calls B, followed by its MeshName
        // in brackets. The first operand is closed, so the error can only concern the second.
        shape.CreateMeshByMeshBooleans(BooleanOp::Union, Cube(shape), At({0, 0, 0}), open, At({0.5f, 0.5f, 0.5f}));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("B (openBox) is not closed"));
    }
}

TEST(ShapeBooleansTest, AnOperandWithoutAMeshIsAnError) {
    ZR_Shape shape;
    const MeshData none;
    // The missing mesh is tried in each operand position, paired with a valid square, so that
    // neither check can stand in for the other.
    EXPECT_THROW(shape.CreateMeshByMeshBooleans(BooleanOp::Union, none, At({0, 0, 0}), Square(), At({0, 0, 0})),
                 std::invalid_argument);
    EXPECT_THROW(shape.CreateMeshByMeshBooleans(BooleanOp::Union, Square(), At({0, 0, 0}), none, At({0, 0, 0})),
                 std::invalid_argument);
    EXPECT_THROW(shape.Create3DMeshBy2DMesh(none, 0.2f), std::invalid_argument);
}

TEST(ShapeBooleansTest, ShapeMeshesBuiltFromShapeDataCombineAndExtrude) {
    // A 4 x 2 rect read on its own becomes the normalised square [-0.5, 0.5]^2.
    ZR_ShapeHelper::svg_Size = Vector3();
    ShapesItem rect;
    rect.ItemType = ShapesType::rect;
    rect.ItemPoints.width = 4;
    rect.ItemPoints.height = 2;
    ShapeData data;
    data.ShapesItem = std::vector<ShapesItem>{rect};
    ZR_Shape shape;
    shape.Initialize();
    const MeshData flat = shape.CreateMeshDataByShapeData(data, 1, 1);
    // Minus itself moved by a quarter: the 0.25 x 1 strip on the left.
    const auto strip = shape.CreateMeshByMeshBooleans(BooleanOp::Subtraction, flat, At({0, 0, 0}), flat,
                                                      At({0.25f, 0, 0}));
    // The shape covers x from -0.5 to 0.5 and its moved copy from -0.25 to 0.75, which leaves -0.5
    // to -0.25 over the full height of 1.
    const FlatStats s = CheckFlatResult(*strip);
    EXPECT_NEAR(s.area, 0.25, 1e-5);
    EXPECT_NEAR(s.lo.x, -0.5, 1e-5);
    EXPECT_NEAR(s.hi.x, -0.25, 1e-5);
    // Extruded, it is a closed box: its union with a copy half-way along z is 1 x 1 x 1.5 t.
    MeshData box = flat;
    // Only the copy's mesh is replaced; flat keeps its own, which is also the input of this
    // extrusion.
    box.Mesh = shape.Create3DMeshBy2DMesh(flat, 0.4f);
    EXPECT_NEAR(SignedVolume(*box.Mesh), 0.4, 1e-6);
    const auto merged = shape.CreateMeshByMeshBooleans(BooleanOp::Union, box, At({0, 0, 0}), box, At({0, 0, 0.2f}));
    // The boxes span z from 0 to 0.4 and from 0.2 to 0.6, so the union is 0.6 high on a 1 x 1
    // base. Their side faces lie in the same planes, a harder case for a solid boolean than faces
    // that cross.
    EXPECT_NEAR(SignedVolume(*merged), 0.6, 1e-5);
}

}  // namespace shape_booleans_test
