// make_face_base_mesh: generates native/face/FaceBaseMesh.cpp, the engine's built-in base mesh of
// the full-face mask.
//
//   ninja -C build make_face_base_mesh && build/bin/make_face_base_mesh native/face/FaceBaseMesh.cpp
//
// The mesh is built from the face model's own mask builder: a neutral synthetic face (106
// landmarks laid out by the landmark scheme's roles, mirror-symmetric) goes through
// CreatMaskPoint1; its 612 mask points are triangulated by a constrained Delaunay triangulation
// (CGAL, exact predicates) whose only constraint is the mask's outline: the contour ring (mask
// points 24..56), then the forehead arch from the L32 side over the top (points 1..8, 0, 9..16).
// The triangles inside that outline are kept, none outside it (the convex-hull slivers between the
// arch and the ring ends are dropped). Every mask point must be a vertex of a kept triangle, no two
// points may coincide, and every kept triangle must have a positive area: the tool fails
// otherwise.
//
// The neutral face is built at a small angle (an exactly upright face has a nose line parallel to
// the y axis, whose infinite slope leaves the forehead arch non-finite) and its mask is turned
// back upright. Vertex order: mask point i is vertex map[i], where map = 303, 237, 239, 290, 291,
// 310, 309, 308 followed by the remaining values of 0..611 in increasing order (the full-face
// vertex map). Positions are the mask points in working-space units (z = 0), texture coordinates
// the positions normalised to 0..1 over their bounding box, triangles counter-clockwise in (x, y).
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceTables.h"

namespace {

using orvik::Vector2;

constexpr int kPoints = 612;

// The neutral face in its upright frame (y up, forehead at +y, the L0 side at -x).
std::vector<Vector2> NeutralLandmarks() {
    std::vector<Vector2> L(106);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= 32; ++i) {
        const double phi = pi * i / 32.0;
        L[i] = {static_cast<float>(-160.0 * std::cos(phi)), static_cast<float>(30.0 - 200.0 * std::sin(phi))};
    }
    L[16] = {0, -170};
    L[32] = {160, 30};
    auto pair = [&](int a, int b, float x, float y) {
        L[a] = {x, y};
        L[b] = {-x, y};
    };
    // Brows: upper edge 33..37 from the outer end, lower edge 64..67.
    pair(33, 42, -130, 75); pair(34, 41, -110, 90); pair(35, 40, -85, 95); pair(36, 39, -60, 92);
    pair(37, 38, -35, 85);
    pair(64, 71, -110, 80); pair(65, 70, -85, 84); pair(66, 69, -60, 81); pair(67, 68, -38, 77);
    // Eyes: 52 outer corner, 53 72 54 upper lid, 55 inner corner, 56 73 57 lower lid, 74 centre.
    pair(52, 61, -110, 40); pair(53, 60, -95, 50); pair(72, 75, -80, 53); pair(54, 59, -65, 50);
    pair(55, 58, -50, 40); pair(56, 63, -65, 32); pair(73, 76, -80, 29); pair(57, 62, -95, 32);
    pair(74, 77, -80, 41); pair(104, 105, -80, 42);
    // Nose: bridge 43..46, base 47..51, sides 78..83.
    L[43] = {0, 42}; L[44] = {0, 20}; L[45] = {0, -5}; L[46] = {0, -28};
    pair(47, 51, -28, -45); pair(48, 50, -14, -50); L[49] = {0, -53};
    pair(78, 79, -22, 38); pair(80, 81, -25, -5); pair(82, 83, -34, -35);
    // Lips: outer 84..95, inner 96..103 (slightly open).
    pair(84, 90, -50, -95); pair(85, 89, -35, -85); pair(86, 88, -15, -80); L[87] = {0, -83};
    pair(95, 91, -35, -108); pair(94, 92, -18, -115); L[93] = {0, -117};
    pair(96, 100, -42, -95); pair(97, 99, -20, -89); L[98] = {0, -90};
    pair(103, 101, -20, -102); L[102] = {0, -104};
    return L;
}

Vector2 Turn(Vector2 p, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c)};
}

std::vector<int> FullFaceVertexMap() {
    std::vector<int> map{303, 237, 239, 290, 291, 310, 309, 308};
    for (int v = 0; v < kPoints; ++v) {
        if (std::find(map.begin(), map.begin() + 8, v) == map.begin() + 8) map.push_back(v);
    }
    return map;
}

// Constrained Delaunay triangulation with the mask index on each vertex and the nesting level
// (constraint edges crossed from outside) on each face.
struct FaceInfo {
    int level = -1;
};
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using FaceBaseInfo = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceBaseInfo>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::No_constraint_intersection_tag>;

void MarkLevels(Cdt& cdt) {
    std::deque<std::pair<Cdt::Face_handle, int>> seeds{{cdt.infinite_face(), 0}};
    while (!seeds.empty()) {
        auto [seed, level] = seeds.front();
        seeds.pop_front();
        if (seed->info().level != -1) continue;
        std::deque<Cdt::Face_handle> queue{seed};
        while (!queue.empty()) {
            Cdt::Face_handle f = queue.front();
            queue.pop_front();
            if (f->info().level != -1) continue;
            f->info().level = level;
            for (int i = 0; i < 3; ++i) {
                Cdt::Face_handle n = f->neighbor(i);
                if (n->info().level != -1) continue;
                if (cdt.is_constrained(Cdt::Edge(f, i))) {
                    seeds.emplace_back(n, level + 1);
                } else {
                    queue.push_back(n);
                }
            }
        }
    }
}

std::string Float(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    std::string s(buf);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

int Fail(const std::string& why) {
    std::cerr << "make_face_base_mesh: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_face_base_mesh <output .cpp>\n";
        return 2;
    }
    constexpr double kTurn = 2.0;
    ZRCoreRender::Face::ZRUFaceFeature feature;
    for (const Vector2& p : NeutralLandmarks()) feature.OrgPoints.push_back(Turn(p, kTurn));
    feature.SmoothPoints = feature.OrgPoints;
    ZRCoreRender::Face::FaceDetectedModel model;
    model.CreatMaskPoint1(feature);
    std::vector<Vector2> M;
    for (const Vector2& p : feature.ExtentionFaceMaskPoints1) M.push_back(Turn(p, -kTurn));
    if (M.size() != kPoints) return Fail("the mask has " + std::to_string(M.size()) + " points");
    for (int i = 0; i < kPoints; ++i) {
        if (!std::isfinite(M[i].x) || !std::isfinite(M[i].y)) return Fail("mask point " + std::to_string(i) + " is not finite");
    }

    Cdt cdt;
    std::vector<Cdt::Vertex_handle> handles(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const auto before = cdt.number_of_vertices();
        handles[i] = cdt.insert(Kernel::Point_2(M[i].x, M[i].y));
        if (cdt.number_of_vertices() == before) {
            return Fail("mask point " + std::to_string(i) + " coincides with point " + std::to_string(handles[i]->info()));
        }
        handles[i]->info() = i;
    }
    std::vector<int> outline;
    for (int i = 24; i <= 56; ++i) outline.push_back(i);
    for (int i = 1; i <= 8; ++i) outline.push_back(i);
    outline.push_back(0);
    for (int i = 9; i <= 16; ++i) outline.push_back(i);
    for (size_t k = 0; k < outline.size(); ++k) {
        cdt.insert_constraint(handles[outline[k]], handles[outline[(k + 1) % outline.size()]]);
    }
    MarkLevels(cdt);

    std::vector<std::array<int, 3>> triangles;
    std::vector<int> uses(kPoints, 0);
    double minArea = 1e300;
    int dropped = 0;
    for (Cdt::Face_handle f : cdt.finite_face_handles()) {
        if (f->info().level % 2 != 1) {
            ++dropped;
            continue;
        }
        std::array<int, 3> t{f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()};
        const Vector2 a = M[t[0]], b = M[t[1]], c = M[t[2]];
        const double area = 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
        if (!(area > 0.0)) return Fail("a kept triangle is not counter-clockwise with positive area");
        minArea = std::min(minArea, area);
        for (int v : t) ++uses[v];
        triangles.push_back(t);
    }
    for (int i = 0; i < kPoints; ++i) {
        if (uses[i] == 0) return Fail("mask point " + std::to_string(i) + " is in no triangle inside the outline");
    }

    const std::vector<int> map = FullFaceVertexMap();
    if (!std::equal(map.begin(), map.end(), ZRCoreRender::Face::kAllFaceVertexMap.begin())) {
        return Fail("the computed vertex map differs from kAllFaceVertexMap");
    }
    std::vector<Vector2> positions(kPoints);
    for (int i = 0; i < kPoints; ++i) positions[map[i]] = M[i];
    Vector2 lo = positions[0], hi = positions[0];
    for (const Vector2& p : positions) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    std::sort(triangles.begin(), triangles.end());

    std::ostringstream out;
    out << "// GENERATED by apps/tools/make_face_base_mesh.cpp; do not edit. Rerun:\n"
        << "//   ninja -C build make_face_base_mesh && build/bin/make_face_base_mesh native/face/FaceBaseMesh.cpp\n"
        << "// " << kPoints << " vertices, " << triangles.size() << " triangles (smallest area " << minArea
        << " square units), " << dropped << " triangles outside the outline dropped.\n"
        << "#include \"native/face/FaceBaseMesh.h\"\n\n#include <array>\n#include <cstdint>\n\n"
        << "namespace ZRCoreRender::Face {\n\nnamespace {\n\n"
        << "// Vertex positions (x, y) in mesh-vertex order.\n"
        << "constexpr std::array<float, " << kPoints * 2 << "> kPositions = {\n";
    for (int v = 0; v < kPoints; ++v) {
        out << "    " << Float(positions[v].x) << ", " << Float(positions[v].y) << ",\n";
    }
    out << "};\n\n// Bounding box of the positions, for the texture coordinates.\n"
        << "constexpr float kMinX = " << Float(lo.x) << ", kMinY = " << Float(lo.y) << ";\n"
        << "constexpr float kMaxX = " << Float(hi.x) << ", kMaxY = " << Float(hi.y) << ";\n\n"
        << "// Triangles, three vertex indices each, counter-clockwise in (x, y).\n"
        << "constexpr std::array<std::uint16_t, " << triangles.size() * 3 << "> kTriangles = {\n";
    for (const auto& t : triangles) {
        const int a = map[t[0]], b = map[t[1]], c = map[t[2]];
        out << "    " << a << ", " << b << ", " << c << ",\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "std::shared_ptr<orvik::gpu::Mesh> MakeBaseFaceMaskMesh() {\n"
        << "    auto mesh = orvik::gpu::Mesh::Create(\"FaceBaseMesh\");\n"
        << "    std::vector<orvik::Vector3> vertices;\n"
        << "    std::vector<orvik::Vector2> uvs;\n"
        << "    vertices.reserve(kBaseFaceMaskVertexCount);\n"
        << "    uvs.reserve(kBaseFaceMaskVertexCount);\n"
        << "    for (int v = 0; v < kBaseFaceMaskVertexCount; ++v) {\n"
        << "        const float x = kPositions[2 * v], y = kPositions[2 * v + 1];\n"
        << "        vertices.emplace_back(x, y, 0.0f);\n"
        << "        uvs.emplace_back((x - kMinX) / (kMaxX - kMinX), (y - kMinY) / (kMaxY - kMinY));\n"
        << "    }\n"
        << "    mesh->SetVertices(std::move(vertices));\n"
        << "    mesh->SetUVs(std::move(uvs));\n"
        << "    mesh->SetTriangles(std::vector<uint32_t>(kTriangles.begin(), kTriangles.end()));\n"
        << "    mesh->RecalculateNormals();\n"
        << "    mesh->RecalculateBounds();\n"
        << "    return mesh;\n"
        << "}\n\n}  // namespace ZRCoreRender::Face\n";

    std::ofstream file(argv[1], std::ios::binary);
    if (!file) return Fail(std::string("cannot write ") + argv[1]);
    file << out.str();
    std::cout << "wrote " << argv[1] << ": " << kPoints << " vertices, " << triangles.size() << " triangles, "
              << dropped << " dropped outside the outline, smallest area " << minArea << "\n";
    return 0;
}
