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

// The points of one outline in a uniform grid, for the ear test of the ear clipping: a point
// inside or on a candidate ear lies in one of the cells under the ear's bounding box. The test
// itself is the one of Snip and InsideTriangle, on the same points, so the ears found are those
// of a pass over the whole ring.
class EarGrid {
public:
    explicit EarGrid(const std::vector<Vector3>& points) : live_(points.size(), 1) {
        const std::size_t n = points.size();
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = points[i].x, y = points[i].y;
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            minX_ = any ? std::min(minX_, x) : x;
            minY_ = any ? std::min(minY_, y) : y;
            maxX_ = any ? std::max(maxX_, x) : x;
            maxY_ = any ? std::max(maxY_, y) : y;
            any = true;
        }
        side_ = std::clamp(static_cast<int>(4.0 * std::sqrt(static_cast<double>(n))), 1, kMaxSide);
        scaleX_ = maxX_ > minX_ ? side_ / (maxX_ - minX_) : 0.0;
        scaleY_ = maxY_ > minY_ ? side_ / (maxY_ - minY_) : 0.0;
        const std::size_t cells = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_);
        std::vector<int> cellOf(n, -1);
        cellStart_.assign(cells + 1, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = points[i].x, y = points[i].y;
            // A point with a non-finite coordinate is never inside an ear: a NaN fails every
            // comparison, and an infinite coordinate gives the three edge terms of the test
            // signs that the directions of a closed triangle's edges cannot all match.
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            cellOf[i] = Cell(Column(x), Row(y));
            ++cellStart_[static_cast<std::size_t>(cellOf[i]) + 1];
        }
        for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
        cellPoints_.resize(static_cast<std::size_t>(cellStart_[cells]));
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            if (cellOf[i] < 0) continue;
            cellPoints_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf[i])]++)] = static_cast<int>(i);
        }
    }

    void Remove(int point) { live_[static_cast<std::size_t>(point)] = 0; }

    // Snip on the ear (u, v, w) of point indices: a positive turn and no other ring point inside
    // or on it. `spend` is charged for every cell and point looked at.
    template <class Spend>
    bool IsEar(const std::vector<Vector3>& points, int u, int v, int w, const Spend& spend) const {
        const Vector2 A = points[static_cast<std::size_t>(u)].xy();
        const Vector2 B = points[static_cast<std::size_t>(v)].xy();
        const Vector2 C = points[static_cast<std::size_t>(w)].xy();
        const float turn = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        if (turn < std::numeric_limits<float>::denorm_min()) return false;
        const auto blocks = [&](int p) {
            return p != u && p != v && p != w && live_[static_cast<std::size_t>(p)] &&
                   ZR_Shape::InsideTriangle(A, B, C, points[static_cast<std::size_t>(p)].xy());
        };
        const double lowX = std::min({A.x, B.x, C.x}), highX = std::max({A.x, B.x, C.x});
        const double lowY = std::min({A.y, B.y, C.y}), highY = std::max({A.y, B.y, C.y});
        const double extent = std::max(highX - lowX, highY - lowY);
        // Rounding: each float cross product of the test is off by at most a few epsilon times
        // the lengths it multiplies (a difference of floats is rounded relative to itself), so
        // each edge of the ear acts as if tilted outwards by up to kTilt. Points that pass the
        // test then lie within extent * 4 kTilt / sin(smallest angle) of the ear; the smallest
        // angle lies between the two longest edges. An ear thinner than that (flat to float
        // precision) is tested against the points within its own size around it.
        const double ab = Length(A, B), bc = Length(B, C), ca = Length(C, A);
        const double longest = std::max({ab, bc, ca});
        const double second = ab + bc + ca - longest - std::min({ab, bc, ca});
        const double sinSmallest = static_cast<double>(turn) / (longest * second);
        constexpr double kTilt = 8.0 * std::numeric_limits<float>::epsilon();
        int c0 = 0, c1 = side_ - 1, r0 = 0, r1 = side_ - 1;
        if (std::isfinite(extent)) {
            const double margin =
                extent * (std::isfinite(sinSmallest) && sinSmallest > 4.0 * kTilt ? 4.0 * kTilt / sinSmallest : 1.0);
            c0 = Column(lowX - margin);
            c1 = Column(highX + margin);
            r0 = Row(lowY - margin);
            r1 = Row(highY + margin);
        }
        for (int r = r0; r <= r1; ++r) {
            const int first = Cell(c0, r);
            const int last = Cell(c1, r);
            const int begin = cellStart_[static_cast<std::size_t>(first)];
            const int end = cellStart_[static_cast<std::size_t>(last) + 1];
            spend(static_cast<std::uint64_t>(c1 - c0 + 1) + static_cast<std::uint64_t>(end - begin));
            for (int k = begin; k < end; ++k)
                if (blocks(cellPoints_[static_cast<std::size_t>(k)])) return false;
        }
        return true;
    }

private:
    static constexpr int kMaxSide = 2048;

    int Clamp(double t) const {
        if (!(t > 0.0)) return 0;
        if (t >= static_cast<double>(side_ - 1)) return side_ - 1;
        return static_cast<int>(t);
    }
    int Column(double x) const { return Clamp((x - minX_) * scaleX_); }
    int Row(double y) const { return Clamp((y - minY_) * scaleY_); }
    int Cell(int column, int row) const { return row * side_ + column; }
    static double Length(Vector2 a, Vector2 b) {
        return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    }

    double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
    double scaleX_ = 0.0, scaleY_ = 0.0;
    int side_ = 1;
    std::vector<int> cellStart_;   // points of cell c: cellPoints_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<int> cellPoints_;  // point indices, cell by cell, row-major
    std::vector<unsigned char> live_;  // still on the ring
};

}  // namespace

void ZR_Shape::Initialize() { mSize = Vector3(); }

void ZR_Shape::CleanUp() {}

MeshData ZR_Shape::CreateMeshDataByShapeData(const ShapeData& data, float /*width*/, float /*height*/) {
    if (!data.ShapesItem) {
        throw std::runtime_error("ZR_Shape: the shape data has no shapes (the shape file could not be read)");
    }
    MeshTable table;
    mMeshIndex = 0;
    mTriangulationWork = kMaxTriangulationWork;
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
    mTriangles = Triangulate(mVertices, mTriangulationWork);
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
    std::uint64_t work = kMaxTriangulationWork;
    return Triangulate(points, work);
}

std::vector<int> ZR_Shape::Triangulate(const std::vector<Vector3>& points, std::uint64_t& work) {
    std::vector<int> indices;
    const int n = static_cast<int>(points.size());
    if (n < 3) return indices;
    // The ring as a circular list of point indices.
    std::vector<int> next(static_cast<std::size_t>(n));
    const bool counterClockwise = Area(points) > 0.0f;
    const auto ringAt = [&](int i) { return counterClockwise ? i : n - 1 - i; };
    for (int i = 0; i < n; ++i) next[static_cast<std::size_t>(ringAt(i))] = ringAt((i + 1) % n);
    EarGrid grid(points);
    const auto spend = [&](std::uint64_t amount) {
        if (amount > work) {
            work = 0;
            throw ShapeLimitError("the outline of " + std::to_string(n) + " points needs more than " +
                                  std::to_string(kMaxTriangulationWork) + " steps to triangulate");
        }
        work -= amount;
    };

    int nv = n;
    int count = 2 * nv;
    // The first ear tried starts at the last ring point; after an ear the search goes on from
    // its third corner, after a refusal from the next point.
    int current = ringAt(n - 1);
    while (nv > 2) {
        // A ring that offers no ear (self-intersecting outline) keeps the triangles found so
        // far; they are reversed like a complete list, so they wind clockwise too.
        if (count-- <= 0) break;
        spend(1);
        const int u = current;
        const int v = next[static_cast<std::size_t>(u)];
        const int w = next[static_cast<std::size_t>(v)];
        if (grid.IsEar(points, u, v, w, spend)) {
            indices.push_back(u);
            indices.push_back(v);
            indices.push_back(w);
            next[static_cast<std::size_t>(u)] = w;
            grid.Remove(v);
            --nv;
            count = 2 * nv;
            current = w;
        } else {
            current = v;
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
