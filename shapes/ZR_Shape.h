#pragma once
// ZR_Shape: turns a ShapeData into one flat mesh: a quad per rectangle, a 360-segment fan per
// circle or ellipse and an ear-clipped polygon per path outline, merged into one triangle list
// and normalised so that its bounding box measures 1 x 1 (the canvas centre of the SVG document
// at the origin). All triangles wind clockwise (x right, y up).
//
// The same class combines two built meshes by intersection, union or subtraction (flat shapes by
// polygon clipping and constrained triangulation, solid ones by a solid boolean) and extrudes a
// flat shape into a solid of a given thickness; nothing in the engine calls these two yet.
//
// One instance per vector-shape layer; main thread only (shares ZR_ShapeHelper::svg_Size).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry/ConstrainedTriangulation.h"
#include "platform/geometry/PolygonClipper.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "shapes/MeshData.h"
#include "shapes/ShapeData.h"

namespace ZRCoreRender::Shape {

// Operation of CreateMeshByMeshBooleans; the codes are the clipper's intersection, union and
// difference.
enum class BooleanOp : int { Intersection = 0, Union = 1, Subtraction = 2 };

// Where a shape mesh sits for a boolean operation (an object transform without parent).
struct ShapeTransform {
    orvik::Vector3 localPosition;
    orvik::Quaternion localRotation = orvik::Quaternion::identity;
    orvik::Vector3 localScale = orvik::Vector3(1.0f, 1.0f, 1.0f);
    orvik::Matrix4x4 localToWorldMatrix() const {
        return orvik::Matrix4x4::TRS(localPosition, localRotation, localScale);
    }
};

class ZR_Shape {
public:
    // Item meshes of one build, by their 1-based build index.
    using MeshTable = std::map<int, MeshData>;

    ZR_Shape() = default;

    // Sets mSize to (0, 0, 0).
    void Initialize();
    // Does nothing.
    void CleanUp();

    // Builds the mesh of the shape data (width and height are not used). Throws
    // std::runtime_error when the data has no item list or no rect, circle, ellipse or path.
    MeshData CreateMeshDataByShapeData(const ShapeData& data, float width, float height);
    // Builds the item meshes into the table and returns the merged, normalised result.
    MeshData ParseShapeData(MeshTable& table, const ShapeData& data);

    // Each builds one item mesh into mMesh, sets mSize, increments mMeshIndex and adds a
    // MeshData under the new index.
    void AnalysisRect(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                      const ShapesDefs& defs);
    void AnalysisCircle(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                        const ShapesDefs& defs, int segments);
    void AnalysisPath(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                      const ShapesDefs& defs);

    // Ear clipping of one polygon (x and y of the points); clockwise triangles. The ear search
    // looks for points inside a candidate ear through a grid, so a convex or simple outline costs
    // about one grid look-up per ear instead of a pass over the whole ring. Its work (ears
    // tried, grid cells and points looked at) is bounded by kMaxTriangulationWork per mesh
    // build; an outline that needs more is refused with a ShapeLimitError.
    static std::vector<int> Triangulate(const std::vector<orvik::Vector3>& points);
    // As above, drawing on `work`, the work left for the build.
    static std::vector<int> Triangulate(const std::vector<orvik::Vector3>& points, std::uint64_t& work);
    static constexpr std::uint64_t kMaxTriangulationWork = std::uint64_t{1} << 28;
    // Signed area (positive counter-clockwise).
    static float Area(const std::vector<orvik::Vector3>& points);
    static bool Snip(const std::vector<orvik::Vector3>& points, int u, int v, int w, int n, const std::vector<int>& V);
    static bool InsideTriangle(orvik::Vector2 A, orvik::Vector2 B, orvik::Vector2 C, orvik::Vector2 P);

    // Moves the vertices of `from` towards those of `to` by clamp(intensity, 0, 1); nothing when
    // the vertex counts differ.
    static void UpdateMeshDataByMeshData(MeshData& from, const MeshData& to, float intensity);
    // Clears the working mesh and lists.
    void ResetPoints();

    // ---- Booleans and extrusion ---------------------------------------------------------------
    // Shape coordinates are scaled by this and truncated toward zero to the clipper's integers.
    static constexpr int k_precision = 100000;

    // A op B. A shape is flat when its mesh has no extent along z, solid otherwise.
    // - Both solid: the solid boolean of the meshes placed by their full transforms; an operand
    //   that is not closed throws std::runtime_error naming it ("A" or "B" and its MeshName).
    // - One flat and one solid: an empty mesh.
    // - Both flat: each vertex list, in index order, is one polygon, placed by the transform's
    //   position and scale only ((x + px) * sx, (y + py) * sy); the clip result goes into mPolyTree
    //   (even-odd filling) and is triangulated into clockwise triangles at z = 0.
    // An operation code outside 0-2 gives an empty mesh (and, for flat shapes, an empty mPolyTree).
    std::shared_ptr<orvik::gpu::Mesh> CreateMeshByMeshBooleans(BooleanOp op, const MeshData& A,
                                                               const ShapeTransform& transformA, const MeshData& B,
                                                               const ShapeTransform& transformB);

    // Extrudes a flat shape by `thickness` along +z: the front (the mesh's own triangles at its
    // vertices), the back (the same, reversed, at z + thickness) and one quad per outline edge
    // (the vertex list in index order, walked so that the sides face outward). Texture
    // coordinates, four components (Mesh::uvs4D): front and back carry their position (x, y, z,
    // 0); the sides carry (the outline length run so far, 0 or thickness, 0, 0). Colours are
    // (0, 0, 0, 0).
    std::shared_ptr<orvik::gpu::Mesh> Create3DMeshBy2DMesh(const MeshData& data, float thickness);

    // Triangles of every outer contour of the tree with its holes, in the tree's node order;
    // coordinates stay in clipper units. Counter-clockwise.
    static std::vector<orvik::geometry::Triangle2d> GenerateTriangles(const orvik::geometry::PolyTree& tree);
    // Three vertices per triangle, in the order first, third, second (clockwise), divided by
    // k_precision at z = 0; indices 0, 1, 2, ...; normals recalculated.
    static std::shared_ptr<orvik::gpu::Mesh> GenerateMesh(const std::vector<orvik::geometry::Triangle2d>& triangles);
    // Shape units <-> clipper units (x k_precision truncated toward zero, / k_precision).
    static orvik::geometry::IntPoint Convert(orvik::Vector2 point);
    static orvik::Vector2 Convert(orvik::geometry::IntPoint point);
    static orvik::Vector2 Convert(orvik::geometry::Point2d point);

    // One vertex of an extrusion: its other fields are zero.
    struct ExtrudeVertex {
        orvik::Vector3 position;
        orvik::Vector4 uv;
    };
    static void AddFront(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                         const std::vector<orvik::Vector3>& points, const std::vector<uint32_t>& sourceTriangles);
    static void AddBack(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                        const std::vector<orvik::Vector3>& points, const std::vector<uint32_t>& sourceTriangles,
                        orvik::Vector3 direction, float thickness);
    static void AddEdge(std::vector<ExtrudeVertex>& vertices, std::vector<uint32_t>& triangles,
                        const std::vector<orvik::Vector3>& outline, orvik::Vector3 direction, float thickness);
    // True when half the sum of (next.x - this.x) * (this.y + next.y) over the closed outline is
    // below 0 (an outline running counter-clockwise with x right and y up).
    static bool IsClockwise(const std::vector<orvik::Vector3>& points);

    // ---- Working state of one build ----------------------------------------------------------
    std::shared_ptr<orvik::gpu::Mesh> mMesh;
    std::vector<orvik::Vector3> mVertices;
    std::vector<orvik::Vector2> mUVs;
    std::vector<int> mTriangles;
    orvik::Vector3 mSize;
    int mMeshIndex = 0;
    // Triangulation work left for the current build (see Triangulate).
    std::uint64_t mTriangulationWork = kMaxTriangulationWork;
    // Result of the last flat boolean operation.
    orvik::geometry::PolyTree mPolyTree;
};

}  // namespace ZRCoreRender::Shape
