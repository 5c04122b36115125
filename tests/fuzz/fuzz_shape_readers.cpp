// Fuzz target: the SVG and JSON shape readers and what a vector-shape layer does with their
// result short of drawing it (curve flattening, ear clipping, merging, normalising, bounds).
//
// The first three bytes pick the reader and its settings, the rest is the text:
//   byte 0 % 3  0  an SVG document, read from a ".svg" file as the layer reads it
//               1  a JSON shape record, read from a ".json" file as the layer reads it
//               2  one path-data text alone, triangulated and scan-filled into 64 x 64 pixels
//   byte 1 % 8  "BezierPartCount": 50, 0, 1, 7, 4096, 4097, -1, 2147483647
//   byte 2 % 4  distance threshold: 0.5, 0, 2, 1e30
// (so the digits "000" give an SVG document at the layer's defaults.)
// A file read answers a ShapeData or the reader's own ShapeLimitError; a mesh build answers a
// mesh, a ShapeLimitError or the std::runtime_error of a record without geometry. The built
// mesh holds whole triangles whose indices lie below its vertex count, flat at z = 0; an outline
// of n points gives at most n - 2 triangles of three different points, each clockwise. After
// every input a small known SVG file still reads into its unit square (the reader state of a
// refused input does not leak into the next read).
// The ear clipping here draws on a budget of 2^22 steps per build instead of the engine's 2^28:
// the sanitizer build with coverage spends 50-250 ns a step, so a whole engine budget (a few
// thousand cubic curves' worth of points) would outlast the run's 10 s limit; the refusal is the
// same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "shapes/CsPolygonFill.h"
#include "shapes/ZR_Shape.h"
#include "shapes/ZR_ShapeHelper.h"

namespace {

using orvik::Vector2;
using orvik::Vector3;
using ZRCoreRender::Shape::MeshData;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapeLimitError;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_Shape;
using ZRCoreRender::Shape::ZR_ShapeHelper;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_shape_readers: %s\n", what.c_str());
    std::abort();
}

constexpr std::uint64_t kTriangulationWork = std::uint64_t{1} << 22;
const int kPartCounts[] = {50, 0, 1, 7, 4096, 4097, -1, 2147483647};
const float kThresholds[] = {0.5f, 0.0f, 2.0f, 1e30f};

// A private folder for the shape files of this process.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_shape_readers.XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("cannot create a scratch folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::string WriteShapeFile(const char* name, const char* text, std::size_t size) {
    const std::filesystem::path path = Folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text, static_cast<std::streamsize>(size));
    out.close();
    if (!out) Fail("cannot write " + path.string());
    return path.string();
}

// The ear clipping's promises on an outline of `points` points.
void CheckOutlineTriangles(const std::vector<int>& triangles, const std::vector<Vector3>& points) {
    const std::size_t n = points.size();
    if (triangles.size() % 3 != 0) Fail(std::to_string(triangles.size()) + " triangle indices");
    if (n < 3 ? !triangles.empty() : triangles.size() / 3 > n - 2)
        Fail(std::to_string(triangles.size() / 3) + " triangles for an outline of " + std::to_string(n) + " points");
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        for (const int i : {a, b, c})
            if (i < 0 || static_cast<std::size_t>(i) >= n)
                Fail("index " + std::to_string(i) + " of an outline of " + std::to_string(n) + " points");
        if (a == b || b == c || a == c) Fail("a triangle repeats a point");
        // Every ear taken turned left by at least the smallest positive float ((B - A) x (C - A)
        // with A, B, C in ring order); the list is reversed, so read backwards: c, b, a.
        const Vector2 A = points[static_cast<std::size_t>(c)].xy();
        const Vector2 B = points[static_cast<std::size_t>(b)].xy();
        const Vector2 C = points[static_cast<std::size_t>(a)].xy();
        const float turn = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        if (std::isfinite(turn) && !(turn > 0.0f)) Fail("a triangle that does not wind clockwise");
    }
}

void CheckMesh(const MeshData& built) {
    if (!built.Mesh) Fail("a built shape without a mesh");
    const auto& mesh = *built.Mesh;
    const std::size_t n = mesh.vertices().size();
    if (mesh.subMeshCount() != 1) Fail(std::to_string(mesh.subMeshCount()) + " sub-meshes");
    const auto& triangles = mesh.GetTriangles(0);
    if (triangles.size() % 3 != 0) Fail(std::to_string(triangles.size()) + " mesh indices");
    for (const std::uint32_t i : triangles)
        if (i >= n) Fail("mesh index " + std::to_string(i) + " of " + std::to_string(n) + " vertices");
    for (const Vector3& v : mesh.vertices())
        if (v.z != 0.0f) Fail("a shape vertex off the plane z = 0");
    if (!mesh.uv().empty() && mesh.uv().size() != n)
        Fail(std::to_string(mesh.uv().size()) + " texture coordinates for " + std::to_string(n) + " vertices");
    if (mesh.normals().size() != n) Fail("normals not recalculated");
}

// What the layer does with a file: read it, build its mesh.
void ReadAndBuild(const std::string& path, float threshold, int partCount) {
    ShapeData data;
    try {
        data = ZR_ShapeHelper::CreateShapeDataByFilePath(path, threshold, partCount);
    } catch (const ShapeLimitError&) {
        if (ZR_ShapeHelper::mDocumentPoints) Fail("a refused document left its point count behind");
        return;
    }
    if (ZR_ShapeHelper::mDocumentPoints) Fail("a read document left its point count behind");
    if (!data.ShapesItem) return;
    for (const auto& item : *data.ShapesItem)
        for (const Vector3& p : item.ItemPoints.PathMeshVertices)
            if (item.ItemType == ShapesType::path && path.ends_with(".svg") && p.z != 0.0f)
                Fail("an SVG outline point off the plane z = 0");

    // CreateMeshDataByShapeData with the smaller budget.
    ZR_Shape shape;
    shape.Initialize();
    shape.mMeshIndex = 0;
    shape.mTriangulationWork = kTriangulationWork;
    ZR_Shape::MeshTable table;
    MeshData built;
    try {
        built = shape.ParseShapeData(table, data);
    } catch (const ShapeLimitError&) {
        return;
    } catch (const std::runtime_error&) {
        return;  // no item list or no geometry: the layer reports it
    }
    CheckMesh(built);
    // A lone path keeps its outline as the mesh's vertices.
    std::size_t drawn = 0;
    const ZRCoreRender::Shape::ShapesItem* lonePath = nullptr;
    for (const auto& item : *data.ShapesItem) {
        if (item.ItemType == ShapesType::rect || item.ItemType == ShapesType::circle ||
            item.ItemType == ShapesType::ellipse || item.ItemType == ShapesType::path) {
            ++drawn;
            if (item.ItemType == ShapesType::path) lonePath = &item;
        }
    }
    if (drawn == 1 && lonePath) {
        const std::size_t points = lonePath->ItemPoints.PathMeshVertices.size();
        if (built.Mesh->vertices().size() != points)
            Fail("a path of " + std::to_string(points) + " points gave " +
                 std::to_string(built.Mesh->vertices().size()) + " vertices");
        if (points >= 3 && built.Mesh->GetTriangles(0).size() / 3 > points - 2)
            Fail("a path of " + std::to_string(points) + " points gave too many triangles");
    }
}

// One path-data text alone: flattened, thinned, ear clipped and scan filled.
void PathAlone(const std::string& pathData, float threshold, int partCount) {
    ZR_ShapeHelper::mThreshold = threshold;
    ZR_ShapeHelper::mPartCount = partCount;
    std::vector<Vector3> points;
    try {
        points = ZR_ShapeHelper::svgPointsToEngine_path(pathData);
    } catch (const std::invalid_argument&) {
        return;  // "SVG数据错误", a number that does not parse, no points, a negative part count
    } catch (const ShapeLimitError&) {
        return;
    }
    if (points.empty()) Fail("a path read into no points");
    if (points.size() > ZR_ShapeHelper::kMaxShapePoints + 1)
        Fail(std::to_string(points.size()) + " outline points past the limit");
    for (const Vector3& p : points)
        if (p.z != 0.0f) Fail("an outline point off the plane z = 0");

    std::vector<int> triangles;
    try {
        std::uint64_t work = kTriangulationWork;
        triangles = ZR_Shape::Triangulate(points, work);
    } catch (const ShapeLimitError&) {
        return;
    }
    CheckOutlineTriangles(triangles, points);

    constexpr int kSide = 64;
    const orvik::Color32 fill(255, 128, 0, 255);
    std::vector<orvik::Color32> pixels(kSide * kSide);
    std::vector<Vector2> outline;
    outline.reserve(points.size());
    for (const Vector3& p : points) outline.push_back(p.xy());
    ZRCoreRender::Algorithm::CsPolygonFill::FillPolygon(pixels, orvik::Vector2Int(kSide, kSide), outline,
                                                        static_cast<int>(outline.size()), fill);
    if (pixels.size() != kSide * kSide) Fail("the fill resized the pixels");
    for (const orvik::Color32& c : pixels)
        if (c.a != 0 && (c.r != fill.r || c.g != fill.g || c.b != fill.b || c.a != fill.a))
            Fail("a pixel neither filled nor left alone");
}

// The next shapes still read as before: a 4 x 2 canvas covered by one rect normalises to the
// unit square around the origin, and a square path read alone keeps its four corners and gains
// the midpoint of its closing edge (threshold 0.5).
void CheckKnownShapes() {
    static const std::string path = [] {
        const char canvas[] =
            "<svg width=\"4\" height=\"2\"><rect x=\"0\" y=\"0\" width=\"4\" height=\"2\" rx=\"0\" "
            "fill=\"#000\"/></svg>";
        return WriteShapeFile("known.svg", canvas, sizeof canvas - 1);
    }();
    const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(path, 0.5f, 50);
    if (!data.ShapesItem || data.ShapesItem->size() != 1) Fail("the known canvas no longer reads into one rect");
    ZR_Shape shape;
    shape.Initialize();
    const MeshData built = shape.CreateMeshDataByShapeData(data, 1.0f, 1.0f);
    const std::vector<Vector3> corners = {Vector3(-0.5f, 0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f),
                                          Vector3(0.5f, -0.5f, 0.0f), Vector3(-0.5f, -0.5f, 0.0f)};
    if (!built.Mesh || built.Mesh->vertices() != corners || built.Mesh->GetTriangles(0).size() != 6)
        Fail("the known canvas no longer gives the unit square");

    ZR_ShapeHelper::mThreshold = 0.5f;
    ZR_ShapeHelper::mPartCount = 50;
    const std::vector<Vector3> square = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, -4, 0), Vector3(0, -4, 0),
                                         Vector3(0, -2, 0)};
    if (ZR_ShapeHelper::svgPointsToEngine_path("M0 0 L4 0 L4 4 L0 4 Z") != square)
        Fail("the known square path no longer reads into its corners and closing midpoint");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int partCount = kPartCounts[data[1] % 8];
    const float threshold = kThresholds[data[2] % 4];
    const char* text = reinterpret_cast<const char*>(data + 3);
    const std::size_t length = size - 3;
    switch (data[0] % 3) {
        case 0: ReadAndBuild(WriteShapeFile("shape.svg", text, length), threshold, partCount); break;
        case 1: ReadAndBuild(WriteShapeFile("shape.json", text, length), threshold, partCount); break;
        default: PathAlone(std::string(text, length), threshold, partCount); break;
    }
    CheckKnownShapes();
    return 0;
}
