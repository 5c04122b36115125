// ZR_Shape: boolean operations of two built shape meshes and the extrusion of a flat shape.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/geometry/SolidBoolean.h"
#include "platform/math/Color.h"
#include "shapes/ZR_Shape.h"

namespace ZRCoreRender::Shape {

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::gpu::Mesh;
namespace geometry = orvik::geometry;

namespace {

// All triangle indices of a mesh, its sub-meshes one after another.
std::vector<uint32_t> AllTriangles(const Mesh& mesh) {
    std::vector<uint32_t> triangles;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        // The indices are appended without an offset, so those of every sub-mesh must refer to the
        // mesh's one vertex list.
        const std::vector<uint32_t>& part = mesh.GetTriangles(sub);
        triangles.insert(triangles.end(), part.begin(), part.end());
    }
    return triangles;
}

// Flat: the vertices span no distance along z (no vertices at all counts as flat).
bool IsSolid(const MeshData& data) {
    const std::vector<Vector3>& vertices = data.Mesh->vertices();
    if (vertices.empty()) return false;
    const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                 [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
    // Compared exactly, with no tolerance: a flat shape lying wholly at z = 5 is flat, while a
    // spread of 0.001 already makes it solid. The transform plays no part.
    return high->z - low->z != 0.0f;
}

// The vertex list as one clipper polygon, placed by the transform's position and scale.
geometry::IntPath ToPolygon(const MeshData& data, const ShapeTransform& transform) {
    // The mesh's triangles are not read here; the order of the vertices alone forms the outline,
    // so the list has to run round it.
    geometry::IntPath path;
    path.reserve(data.Mesh->vertices().size());
    const Vector3 p = transform.localPosition;
    const Vector3 s = transform.localScale;
    for (const Vector3& v : data.Mesh->vertices()) {
        // The position is added before scaling, so it is scaled as well: x = 0.5 with position 1
        // and scale 2 gives 3, which Convert turns into 300000.
        path.push_back(ZR_Shape::Convert(Vector2((v.x + p.x) * s.x, (v.y + p.y) * s.y)));
    }
    return path;
}

// Places the vertices by the full matrix, rotation and z included, unlike ToPolygon. Vertex order
// is kept, so the mesh's indices stay valid unchanged.
geometry::TriangleMesh3 ToWorldTriangles(const MeshData& data, const ShapeTransform& transform) {
    const orvik::Matrix4x4 matrix = transform.localToWorldMatrix();
    geometry::TriangleMesh3 out;
    out.vertices.reserve(data.Mesh->vertices().size());
    for (const Vector3& v : data.Mesh->vertices()) out.vertices.push_back(matrix.MultiplyPoint3x4(v));
    out.triangles = AllTriangles(*data.Mesh);
    return out;
}

// Label of an operand in error messages: "A" for a nameless mesh, "A (Star)" for one named Star.
std::string OperandName(const char* which, const MeshData& data) {
    return data.MeshName.empty() ? std::string(which) : std::string(which) + " (" + data.MeshName + ")";
}

}  // namespace

// Truncation drops what is finer than one clipper unit: 0.5 becomes 50000, and -0.000019 becomes
// -1, not -2.
geometry::IntPoint ZR_Shape::Convert(Vector2 point) {
    constexpr float scale = static_cast<float>(k_precision);
    // Beyond +-2^63 (or NaN) the conversion to an integer has no value: refused instead.
    const auto toInt = [](float scaled) {
        // Written as a negated "less than" because every comparison with NaN is false, so NaN
        // lands in the throw too. The limit lies just under 2^63 (about 9.22e18); a coordinate of
        // 1e14 scales to 1e19 and throws.
        if (!(std::fabs(scaled) < 9.2e18f)) {
            throw std::out_of_range("ZR_Shape::Convert: a shape coordinate is out of the clipper's range");
        }
        return static_cast<int64_t>(scaled);
    };
    return geometry::IntPoint{toInt(point.x * scale), toInt(point.y * scale)};
}

// The cast to float comes before the division, so the fraction survives: 50000 gives 0.5. Integers
// beyond 2^24 may be rounded by the cast.
Vector2 ZR_Shape::Convert(geometry::IntPoint point) {
    return Vector2(static_cast<float>(point.X) / k_precision, static_cast<float>(point.Y) / k_precision);
}

// For triangulated points, which are doubles but still in clipper units.
Vector2 ZR_Shape::Convert(geometry::Point2d point) {
    return Vector2(static_cast<float>(point.x) / k_precision, static_cast<float>(point.y) / k_precision);
}

std::shared_ptr<Mesh> ZR_Shape::CreateMeshByMeshBooleans(BooleanOp op, const MeshData& A, const ShapeTransform& transformA,
                                                         const MeshData& B, const ShapeTransform& transformB) {
    // Must come before IsSolid, which dereferences the mesh. When both are missing, the message
    // names A.
    if (!A.Mesh || !B.Mesh) {
        throw std::invalid_argument(std::string("ZR_Shape::CreateMeshByMeshBooleans: operand ") + (A.Mesh ? "B" : "A") +
                                    " has no mesh");
    }
    // What the cases without a result return.
    auto mesh = Mesh::Create();
    mesh->MarkDynamic();
    const int code = static_cast<int>(op);
    // BooleanOp can hold any int, so the range is tested before the code is cast to SolidOp or
    // ClipType. Both casts rely on those enums using the same numbers.
    const bool validOp = code >= 0 && code <= 2;
    const bool solidA = IsSolid(A);
    const bool solidB = IsSolid(B);

    if (solidA && solidB) {
        if (!validOp) return mesh;  // no polygons
        geometry::TriangleMesh3 result =
            geometry::SolidBoolean(static_cast<geometry::SolidOp>(code), ToWorldTriangles(A, transformA),
                                   OperandName("A", A), ToWorldTriangles(B, transformB), OperandName("B", B));
        auto solid = Mesh::Create();
        solid->SetVertices(std::move(result.vertices));
        solid->SetTriangles(std::move(result.triangles));
        solid->RecalculateBounds();
        solid->RecalculateNormals();
        return solid;
    }
    // One flat and one solid operand. Like the solid branch, this leaves mPolyTree as the last
    // flat call set it.
    if (solidA != solidB) return mesh;

    // Both flat. An unknown operation leaves nothing behind: the tree of an earlier call is not
    // triangulated again.
    if (!validOp) {
        mPolyTree.Clear();
        return mesh;
    }
    // A is the subject and B the clip; the order matters for Subtraction, which keeps A without B.
    const geometry::IntPaths subject{ToPolygon(A, transformA)};
    const geometry::IntPaths clip{ToPolygon(B, transformB)};
    geometry::ExecuteClip(static_cast<geometry::ClipType>(code), subject, clip, mPolyTree);
    return GenerateMesh(GenerateTriangles(mPolyTree));
}

std::vector<geometry::Triangle2d> ZR_Shape::GenerateTriangles(const geometry::PolyTree& tree) {
    const auto toRing = [](const geometry::IntPath& contour) {
        geometry::Ring2d ring;
        ring.reserve(contour.size());
        for (const geometry::IntPoint& p : contour) {
            ring.push_back(geometry::Point2d{static_cast<double>(p.X), static_cast<double>(p.Y)});
        }
        return ring;
    };
    // Each outer contour with the holes whose parent it is.
    std::vector<std::vector<geometry::Ring2d>> polygons(tree.Nodes.size());
    // Slot i belongs to node i, so a hole's own slot stays empty. With node 0 outer, node 1 a hole
    // in it and node 2 an outer contour inside that hole, slot 0 gets two rings, slot 1 none and
    // slot 2 one. The outer ring is first in its slot as long as a parent precedes its holes in
    // tree.Nodes.
    for (std::size_t i = 0; i < tree.Nodes.size(); ++i) {
        const geometry::PolyNode& node = tree.Nodes[i];
        if (!node.IsHole) {
            polygons[i].push_back(toRing(node.Contour));
        } else if (node.Parent >= 0) {
            polygons[static_cast<std::size_t>(node.Parent)].push_back(toRing(node.Contour));
        }
    }
    std::vector<geometry::Triangle2d> triangles;
    for (std::size_t i = 0; i < tree.Nodes.size(); ++i) {
        if (tree.Nodes[i].IsHole) continue;
        std::vector<geometry::Triangle2d> part = geometry::TriangulateRings(polygons[i]);
        triangles.insert(triangles.end(), part.begin(), part.end());
    }
    return triangles;
}

std::shared_ptr<Mesh> ZR_Shape::GenerateMesh(const std::vector<geometry::Triangle2d>& triangles) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(triangles.size() * 3);
    indices.reserve(triangles.size() * 3);
    for (const geometry::Triangle2d& t : triangles) {
        // Swapping the last two corners turns the counter-clockwise triangle clockwise: (0,0),
        // (1,0), (0,1) is stored as (0,0), (0,1), (1,0).
        for (const geometry::Point2d& p : {t.a, t.c, t.b}) {
            // The index is taken before the push, so it is that of the vertex about to be added.
            // Triangles share no vertices.
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(Vector3(Convert(p), 0.0f));
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

void ZR_Shape::AddFront(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                        const std::vector<Vector3>& points, const std::vector<uint32_t>& sourceTriangles) {
    // Source indices count from 0, so they are shifted by the number of vertices already in the
    // list.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const Vector3& p : points) vertices.push_back(ExtrudeVertex{p, Vector4(p, 0.0f)});
    for (const uint32_t index : sourceTriangles) triangles.push_back(base + index);
}

void ZR_Shape::AddBack(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                       const std::vector<Vector3>& points, const std::vector<uint32_t>& sourceTriangles,
                       Vector3 direction, float thickness) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const Vector3& p : points) {
        const Vector3 q = p + direction * thickness;
        vertices.push_back(ExtrudeVertex{q, Vector4(q, 0.0f)});
    }
    // Testing t + 2 avoids the unsigned wrap-around that size() - 2 would give on an empty list,
    // and skips an incomplete last triple.
    for (std::size_t t = 0; t + 2 < sourceTriangles.size(); t += 3) {
        // Exchanging the second and third index makes the back face the other way from the front:
        // with base 4, triangle 0, 1, 2 becomes 4, 6, 5.
        triangles.push_back(base + sourceTriangles[t]);
        triangles.push_back(base + sourceTriangles[t + 2]);
        triangles.push_back(base + sourceTriangles[t + 1]);
    }
}

void ZR_Shape::AddEdge(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                       const std::vector<Vector3>& outline, Vector3 direction, float thickness) {
    std::vector<Vector3> points = outline;
    // The quads below need an outline that runs clockwise with y up. IsClockwise returns true for
    // a counter-clockwise one, which is therefore reversed, in the local copy.
    if (IsClockwise(points)) std::reverse(points.begin(), points.end());
    const std::size_t n = points.size();
    const Vector3 offset = direction * thickness;
    float length = 0.0f;
    // Running to n inclusive adds the closing edge, from the last point back to the first through
    // i % n. For an empty outline the body never runs, so there is no modulo by zero.
    for (std::size_t i = 1; i <= n; ++i) {
        const Vector3 previous = points[i - 1];
        const Vector3 current = points[i % n];
        // Each edge gets four vertices of its own, so neighbouring sides can differ in normal, and
        // the closing edge can end at the full length while the first starts at 0.
        const auto q = static_cast<uint32_t>(vertices.size());
        vertices.push_back(ExtrudeVertex{previous, Vector4(length, 0.0f, 0.0f, 0.0f)});
        vertices.push_back(ExtrudeVertex{previous + offset, Vector4(length, thickness, 0.0f, 0.0f)});
        // Added between the two pairs, so the first pair carries the length at the edge's start
        // and the second that at its end. On a 3 x 2 rectangle starting with a long side, the
        // edges end at 3, 5, 8 and 10.
        length += (current - previous).magnitude();
        vertices.push_back(ExtrudeVertex{current + offset, Vector4(length, thickness, 0.0f, 0.0f)});
        vertices.push_back(ExtrudeVertex{current, Vector4(length, 0.0f, 0.0f, 0.0f)});
        // With thickness 2, the clockwise edge (0,0) to (0,1) of a unit square gives q, q + 1, q +
        // 2 the cross product (-2, 0, 0), which points away from the square.
        triangles.insert(triangles.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
}

bool ZR_Shape::IsClockwise(const std::vector<Vector3>& points) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& current = points[i];
        const Vector3& next = points[(i + 1) % points.size()];
        // Twice the signed area, edge by edge. The unit square (0,0), (1,0), (1,1), (0,1) sums to
        // -2, so the result is true; an empty or zero-area outline sums to 0 and gives false.
        sum += (next.x - current.x) * (current.y + next.y);
    }
    return sum / 2.0f < 0.0f;
}

std::shared_ptr<Mesh> ZR_Shape::Create3DMeshBy2DMesh(const MeshData& data, float thickness) {
    if (!data.Mesh) throw std::invalid_argument("ZR_Shape::Create3DMeshBy2DMesh: the shape has no mesh");
    const Vector3 direction(0.0f, 0.0f, 1.0f);
    const std::vector<Vector3>& points = data.Mesh->vertices();
    const std::vector<uint32_t> source = AllTriangles(*data.Mesh);
    std::vector<ExtrudeVertex> vertices;
    std::vector<uint32_t> triangles;
    // For n points the list holds n front, n back and 4n side vertices. A square of 4 vertices and
    // 2 triangles becomes 24 vertices and 12 triangles.
    AddFront(vertices, triangles, points, source);
    AddBack(vertices, triangles, points, source, direction, thickness);
    AddEdge(vertices, triangles, points, direction, thickness);

    std::vector<Vector3> positions;
    std::vector<Vector4> uvs;
    positions.reserve(vertices.size());
    uvs.reserve(vertices.size());
    for (const ExtrudeVertex& v : vertices) {
        positions.push_back(v.position);
        uvs.push_back(v.uv);
    }
    auto mesh = Mesh::Create();
    // Has to come before the next call, which moves positions away and with it the count needed
    // here.
    mesh->SetColors(std::vector<Color>(positions.size(), Color(0.0f, 0.0f, 0.0f, 0.0f)));
    mesh->SetVertices(std::move(positions));
    // All four components: front and back differ only in the z of their texture coordinate.
    mesh->SetUVs4D(uvs);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace ZRCoreRender::Shape
