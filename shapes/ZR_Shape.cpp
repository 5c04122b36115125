#include "shapes/ZR_Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "shapes/ZR_ShapeHelper.h"

namespace ZRCoreRender::Shape {

using orvik::Vector2;
using orvik::Vector3;
using orvik::gpu::Mesh;

namespace {

constexpr int kEllipseSegments = 360;

std::vector<uint32_t> ToIndices(const std::vector<int>& triangles) {
    return std::vector<uint32_t>(triangles.begin(), triangles.end());
}

// All item meshes in key order merged into one mesh with one triangle list. Texture coordinates
// are kept when any part has them; parts without get (0, 0).
std::shared_ptr<Mesh> CombineMeshes(const ZR_Shape::MeshTable& table) {
    bool anyUVs = false;
    for (const auto& [key, part] : table) anyUVs = anyUVs || !part.Mesh->uv().empty();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;
    for (const auto& [key, part] : table) {
        const Mesh& mesh = *part.Mesh;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
        if (anyUVs) {
            if (mesh.uv().size() == mesh.vertices().size()) {
                uvs.insert(uvs.end(), mesh.uv().begin(), mesh.uv().end());
            } else {
                uvs.resize(vertices.size(), Vector2());
            }
        }
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            for (const uint32_t index : mesh.GetTriangles(sub)) triangles.push_back(base + index);
        }
    }
    auto combined = Mesh::Create("CombinePath");
    combined->SetVertices(std::move(vertices));
    if (anyUVs) combined->SetUVs(std::move(uvs));
    combined->SetTriangles(std::move(triangles));
    combined->RecalculateBounds();
    return combined;
}

}  // namespace

void ZR_Shape::Initialize() { mSize = Vector3(); }

void ZR_Shape::CleanUp() {}

MeshData ZR_Shape::CreateMeshDataByShapeData(const ShapeData& data, float /*width*/, float /*height*/) {
    if (!data.ShapesItem) {
        throw std::runtime_error("ZR_Shape: the shape data has no shapes (the shape file could not be read)");
    }
    MeshTable table;
    mMeshIndex = 0;
    return ParseShapeData(table, data);
}

MeshData ZR_Shape::ParseShapeData(MeshTable& table, const ShapeData& data) {
    if (!data.ShapesItem) {
        throw std::runtime_error("ZR_Shape: the shape data has no shapes (the shape file could not be read)");
    }
    const std::vector<ShapesItem>& items = *data.ShapesItem;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShapesItem& item = items[i];
        const std::string index = std::to_string(i);
        switch (item.ItemType) {
            case ShapesType::rect: AnalysisRect(table, item.ItemPoints, "rect" + index, item.ItemDefs); break;
            case ShapesType::circle:
                AnalysisCircle(table, item.ItemPoints, "circle" + index, item.ItemDefs, kEllipseSegments);
                break;
            case ShapesType::ellipse:
                AnalysisCircle(table, item.ItemPoints, "ellipse" + index, item.ItemDefs, kEllipseSegments);
                break;
            case ShapesType::path: AnalysisPath(table, item.ItemPoints, "path" + index, item.ItemDefs); break;
            default: break;  // polygon, g and endg draw nothing
        }
    }
    const auto first = table.find(1);
    if (first == table.end()) {
        throw std::runtime_error("ZR_Shape: the shape data holds no rect, circle, ellipse or path");
    }

    MeshData result = first->second;
    if (table.size() > 1) {
        result.Mesh = CombineMeshes(table);
        result.MeshSize = result.Mesh->bounds().size();
        table.clear();  // the item meshes are not used any more
    } else {
        result.Mesh->setName("ShapeMesh");
    }
    result.MeshMat = nullptr;

    // Normalise: the canvas centre to the origin, the bounding box to 1 x 1. An axis on which the
    // box has no extent (a lone degenerate shape) is only moved, not scaled, so no NaN appears.
    Mesh& mesh = *result.Mesh;
    mesh.RecalculateBounds();
    const Vector3 size = mesh.bounds().size();
    const Vector3 half = ZR_ShapeHelper::svg_Size;
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) {
        const float x = v.x - half.x;
        const float y = v.y + half.y;
        v = Vector3(size.x != 0.0f ? x / size.x : x, size.y != 0.0f ? y / size.y : y, 0.0f);
    }
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return result;
}

void ZR_Shape::AnalysisRect(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                            const ShapesDefs& defs) {
    const float x = points.x, y = points.y, w = points.width, h = points.height;
    mVertices = {Vector3(x - w / 2.0f, y + h / 2.0f, 0.0f), Vector3(x + w / 2.0f, y + h / 2.0f, 0.0f),
                 Vector3(x + w / 2.0f, y - h / 2.0f, 0.0f), Vector3(x - w / 2.0f, y - h / 2.0f, 0.0f)};
    mUVs = {Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, 0.0f)};
    mTriangles = {0, 1, 2, 0, 2, 3};
    mMesh = Mesh::Create(meshName);
    mMesh->SetVertices(mVertices);
    mMesh->SetUVs(mUVs);
    mMesh->SetTriangles(ToIndices(mTriangles));
    mMesh->RecalculateNormals();
    mMesh->RecalculateBounds();
    mSize = Vector3(w, h, 0.0f);
    ++mMeshIndex;
    table[mMeshIndex] = MeshData{meshName, defs, mMesh, mSize, nullptr};
}

void ZR_Shape::AnalysisCircle(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                              const ShapesDefs& defs, int segments) {
    const float x = points.x, y = points.y, w = points.width, h = points.height;
    mVertices.assign(1, Vector3(x, y, 0.0f));
    mUVs.assign(1, Vector2(0.5f, 0.5f));
    const float step = 360.0f / static_cast<float>(segments) * 0.017453292f;
    for (int k = 1; k <= segments; ++k) {
        const float angle = step * static_cast<float>(k);
        const float c = std::cos(angle), s = std::sin(angle);
        mVertices.emplace_back(x + w * c, y + h * s, 0.0f);
        mUVs.emplace_back(0.5f + c / 2.0f, 0.5f + s / 2.0f);
    }
    mTriangles.clear();
    for (int t = 0; t < segments; ++t) {
        const bool last = t == segments - 1;
        mTriangles.insert(mTriangles.end(), {0, last ? 1 : t + 2, last ? segments : t + 1});
    }
    mMesh = Mesh::Create(meshName);
    mMesh->SetVertices(mVertices);
    mMesh->SetUVs(mUVs);
    mMesh->SetTriangles(ToIndices(mTriangles));
    mMesh->RecalculateNormals();
    mMesh->RecalculateBounds();
    mSize = Vector3(w, h, 0.0f);
    ++mMeshIndex;
    table[mMeshIndex] = MeshData{meshName, defs, mMesh, mSize, nullptr};
}

void ZR_Shape::AnalysisPath(MeshTable& table, const ShapesPoints& points, const std::string& meshName,
                            const ShapesDefs& defs) {
    mVertices = points.PathMeshVertices;
    for (Vector3& v : mVertices) v.z = 0.0f;
    mUVs.clear();
    mTriangles = Triangulate(mVertices);
    mMesh = Mesh::Create(meshName);
    mMesh->SetVertices(mVertices);
    mMesh->SetTriangles(ToIndices(mTriangles));
    mMesh->RecalculateNormals();
    mMesh->RecalculateBounds();
    mSize = mMesh->bounds().size();
    ++mMeshIndex;
    table[mMeshIndex] = MeshData{meshName, defs, mMesh, mSize, nullptr};
}

float ZR_Shape::Area(const std::vector<Vector3>& points) {
    const int n = static_cast<int>(points.size());
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        area += points[static_cast<std::size_t>(p)].x * points[static_cast<std::size_t>(q)].y -
                points[static_cast<std::size_t>(q)].x * points[static_cast<std::size_t>(p)].y;
    }
    return area * 0.5f;
}

bool ZR_Shape::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const float ax = C.x - B.x, ay = C.y - B.y;
    const float bx = A.x - C.x, by = A.y - C.y;
    const float cx = B.x - A.x, cy = B.y - A.y;
    const float apx = P.x - A.x, apy = P.y - A.y;
    const float bpx = P.x - B.x, bpy = P.y - B.y;
    const float cpx = P.x - C.x, cpy = P.y - C.y;
    const float aCrossBp = ax * bpy - ay * bpx;
    const float cCrossAp = cx * apy - cy * apx;
    const float bCrossCp = bx * cpy - by * cpx;
    return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}

bool ZR_Shape::Snip(const std::vector<Vector3>& points, int u, int v, int w, int n, const std::vector<int>& V) {
    const auto at = [&](int ringIndex) {
        return points[static_cast<std::size_t>(V[static_cast<std::size_t>(ringIndex)])].xy();
    };
    const Vector2 A = at(u), B = at(v), C = at(w);
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, at(p))) return false;
    }
    return true;
}

std::vector<int> ZR_Shape::Triangulate(const std::vector<Vector3>& points) {
    std::vector<int> indices;
    const int n = static_cast<int>(points.size());
    if (n < 3) return indices;
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area(points) > 0.0f) {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = i;
    } else {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = n - 1 - i;
    }
    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        // A ring that offers no ear (self-intersecting outline) keeps the triangles found so
        // far; they are reversed like a complete list, so they wind clockwise too.
        if (count-- <= 0) break;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(points, u, v, w, nv, V)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

void ZR_Shape::UpdateMeshDataByMeshData(MeshData& from, const MeshData& to, float intensity) {
    if (!from.Mesh || !to.Mesh) return;
    const auto& target = to.Mesh->vertices();
    std::vector<Vector3> vertices = from.Mesh->vertices();
    if (vertices.size() != target.size()) return;
    const float t = std::clamp(intensity, 0.0f, 1.0f);
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = vertices[i] + (target[i] - vertices[i]) * t;
    from.Mesh->SetVertices(std::move(vertices));
    // The engine mesh keeps no tangents: normals and bounds are all there is to recalculate.
    from.Mesh->RecalculateNormals();
    from.Mesh->RecalculateBounds();
}

void ZR_Shape::ResetPoints() {
    if (mMesh) mMesh->Clear();
    mMesh.reset();
    mVertices = {};
    mUVs = {};
    mTriangles = {};
}

}  // namespace ZRCoreRender::Shape
