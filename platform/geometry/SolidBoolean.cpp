/*
 * Combines two closed triangle meshes into one by corefining them with CGAL. Each operand is
 * checked, welded and turned from loose triangles into a surface mesh, and is refused by name if
 * it is open or crosses itself. Both meshes are then oriented to bound a volume, which the boolean
 * requires, while the winding they arrived with is noted beforehand. The result goes back to float
 * triangles, flipped if the first operand had inward normals. No state is shared between calls.
 */
#include "platform/geometry/SolidBoolean.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace orvik::geometry {

namespace {

namespace PMP = CGAL::Polygon_mesh_processing;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point3 = Kernel::Point_3;
using SurfaceMesh = CGAL::Surface_mesh<Point3>;

std::runtime_error OperandError(const std::string& name, const std::string& what) {
    return std::runtime_error("SolidBoolean: operand " + name + " " + what);
}

// The corefinement cuts new edges into its input meshes, so each operand works on a mesh of its
// own and the caller's data stays as it was.
struct Operand {
    SurfaceMesh mesh;
    // Whether the operand came with outward normals (right-hand rule).
    bool outward = true;
};

// Indices are checked before welding, because the weld looks them up with at() and its
// std::out_of_range would not name the operand.
Operand Prepare(const TriangleMesh3& input, const std::string& name) {
    if (input.triangles.size() % 3 != 0) throw OperandError(name, "has an index count that is not a multiple of 3");
    for (const uint32_t index : input.triangles) {
        if (index >= input.vertices.size()) throw OperandError(name, "has a triangle index out of range");
    }
    // Surface connectivity goes by index, not by position. A cube stored with four vertices per
    // face has 24 of them and no edge shared between faces; welded to 8, its faces join up.
    const TriangleMesh3 welded = WeldCoincidentVertices(input);
    if (welded.triangles.empty()) throw OperandError(name, "is not closed (it has no triangles)");

    std::vector<Point3> points;
    points.reserve(welded.vertices.size());
    for (const Vector3& v : welded.vertices) points.emplace_back(v.x, v.y, v.z);
    std::vector<std::vector<std::size_t>> polygons;
    polygons.reserve(welded.triangles.size() / 3);
    for (std::size_t t = 0; t + 2 < welded.triangles.size(); t += 3) {
        polygons.push_back({welded.triangles[t], welded.triangles[t + 1], welded.triangles[t + 2]});
    }
    // Triangles that disagree on their winding, or edges shared by more than two triangles, are
    // made into a consistent surface first (shared edges are split apart, leaving it open).
    if (!PMP::is_polygon_soup_a_polygon_mesh(polygons)) PMP::orient_polygon_soup(points, polygons);

    Operand operand;
    PMP::polygon_soup_to_polygon_mesh(points, polygons, operand.mesh);
    if (!CGAL::is_closed(operand.mesh)) throw OperandError(name, "is not closed");
    // Tested after closedness and before orientation: inside and outside have no clear meaning for
    // a surface that is open or passes through itself.
    if (PMP::does_self_intersect(operand.mesh)) throw OperandError(name, "intersects itself");
    // Has to be read before the next call, which may reverse faces and so lose the caller's
    // winding.
    operand.outward = PMP::is_outward_oriented(operand.mesh);
    PMP::orient_to_bound_a_volume(operand.mesh);
    return operand;
}

TriangleMesh3 ToTriangles(SurfaceMesh& mesh, bool reverse) {
    // Elements deleted by the corefinement stay in the mesh's arrays until collected. Compacting
    // makes vertex indices run from 0 without gaps, so idx() below equals the position in
    // out.vertices.
    mesh.collect_garbage();
    TriangleMesh3 out;
    out.vertices.reserve(mesh.number_of_vertices());
    for (const SurfaceMesh::Vertex_index v : mesh.vertices()) {
        const Point3& p = mesh.point(v);
        out.vertices.push_back(Vector3(static_cast<float>(CGAL::to_double(p.x())), static_cast<float>(CGAL::to_double(p.y())),
                                       static_cast<float>(CGAL::to_double(p.z()))));
    }
    for (const SurfaceMesh::Face_index f : mesh.faces()) {
        std::vector<uint32_t> corners;
        for (const SurfaceMesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh)) {
            corners.push_back(static_cast<uint32_t>(v.idx()));
        }
        // The corefinement of triangle meshes gives triangles; any larger face becomes a fan.
        for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
            // Corners 4, 7, 9 come out as 4, 7, 9, or as 4, 9, 7 when reversed. Swapping the last
            // two flips the normal.
            out.triangles.push_back(corners[0]);
            out.triangles.push_back(reverse ? corners[k + 1] : corners[k]);
            out.triangles.push_back(reverse ? corners[k] : corners[k + 1]);
        }
    }
    return out;
}

}  // namespace

TriangleMesh3 WeldCoincidentVertices(const TriangleMesh3& mesh) {
    TriangleMesh3 out;
    std::map<std::tuple<float, float, float>, uint32_t> first;
    std::vector<uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        // +0.0f turns -0 into +0 so that both weld.
        const auto key = std::make_tuple(v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
        // emplace leaves an existing entry alone, so a repeated position yields the index of its
        // first occurrence. Positions P, Q, P give remap 0, 1, 0 and two output vertices.
        const auto [it, added] = first.emplace(key, static_cast<uint32_t>(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        remap[i] = it->second;
    }
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t a = remap.at(mesh.triangles[t]);
        const uint32_t b = remap.at(mesh.triangles[t + 1]);
        const uint32_t c = remap.at(mesh.triangles[t + 2]);
        // Two corners on one welded vertex leave no area. The vertices of a dropped triangle
        // remain in the output, even if nothing else uses them.
        if (a == b || b == c || a == c) continue;
        out.triangles.insert(out.triangles.end(), {a, b, c});
    }
    return out;
}

TriangleMesh3 SolidBoolean(SolidOp op, const TriangleMesh3& a, const std::string& nameA, const TriangleMesh3& b,
                           const std::string& nameB) {
    // The operands are prepared in order, so when both are unusable the error names the first.
    Operand first = Prepare(a, nameA);
    Operand second = Prepare(b, nameB);
    SurfaceMesh result;
    bool manifold = false;
    const auto options = CGAL::parameters::throw_on_self_intersection(true);
    try {
        switch (op) {
            case SolidOp::Intersection:
                manifold = PMP::corefine_and_compute_intersection(first.mesh, second.mesh, result, options, options);
                break;
            case SolidOp::Union:
                manifold = PMP::corefine_and_compute_union(first.mesh, second.mesh, result, options, options);
                break;
            case SolidOp::Difference:
                manifold = PMP::corefine_and_compute_difference(first.mesh, second.mesh, result, options, options);
                break;
            default:
                // Reached when an integer outside 0 to 2 was cast to the enum. The handler below
                // does not catch this type, so it reaches the caller unchanged.
                throw std::invalid_argument("SolidBoolean: unknown operation " + std::to_string(static_cast<int>(op)));
        }
    } catch (const PMP::Corefinement::Self_intersection_exception&) {
        throw std::runtime_error("SolidBoolean: the operands " + nameA + " and " + nameB +
                                 " could not be combined (a self-intersection)");
    }
    // CGAL reports false when the result cannot be a manifold, as for the union of two cubes that
    // touch along a single edge.
    if (!manifold) {
        throw std::runtime_error("SolidBoolean: the result of " + nameA + " and " + nameB + " is not a manifold solid");
    }
    // Both meshes were oriented outward, so the result is too. It is flipped back for an inward
    // first operand; the second operand's winding has no influence.
    return ToTriangles(result, !first.outward);
}

}  // namespace orvik::geometry
