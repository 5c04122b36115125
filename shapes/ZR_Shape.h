#pragma once
// ZR_Shape: turns a ShapeData into one flat mesh: a quad per rectangle, a 360-segment fan per
// circle or ellipse and an ear-clipped polygon per path outline, merged into one triangle list
// and normalised so that its bounding box measures 1 x 1 (the canvas centre of the SVG document
// at the origin). All triangles wind clockwise (x right, y up).
//
// One instance per vector-shape layer; main thread only (shares ZR_ShapeHelper::svg_Size).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/math/Vector.h"
#include "shapes/MeshData.h"
#include "shapes/ShapeData.h"

namespace ZRCoreRender::Shape {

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

    // Ear clipping of one polygon (x and y of the points); clockwise triangles.
    static std::vector<int> Triangulate(const std::vector<orvik::Vector3>& points);
    // Signed area (positive counter-clockwise).
    static float Area(const std::vector<orvik::Vector3>& points);
    static bool Snip(const std::vector<orvik::Vector3>& points, int u, int v, int w, int n, const std::vector<int>& V);
    static bool InsideTriangle(orvik::Vector2 A, orvik::Vector2 B, orvik::Vector2 C, orvik::Vector2 P);

    // Moves the vertices of `from` towards those of `to` by clamp(intensity, 0, 1); nothing when
    // the vertex counts differ.
    static void UpdateMeshDataByMeshData(MeshData& from, const MeshData& to, float intensity);
    // Clears the working mesh and lists.
    void ResetPoints();

    // ---- Working state of one build ----------------------------------------------------------
    std::shared_ptr<orvik::gpu::Mesh> mMesh;
    std::vector<orvik::Vector3> mVertices;
    std::vector<orvik::Vector2> mUVs;
    std::vector<int> mTriangles;
    orvik::Vector3 mSize;
    int mMeshIndex = 0;
};

}  // namespace ZRCoreRender::Shape
