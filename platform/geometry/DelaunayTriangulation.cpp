/*
 * Builds a Delaunay triangulation by inserting the points one at a time, then copies its finite
 * faces and edges into plain structs. Each vertex carries the input index of its point, written
 * during insertion and read back by ToVertex. The triangulation is local to the call, so calls
 * share no state.
 */
#include "platform/geometry/DelaunayTriangulation.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>

namespace orvik::geometry {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase>;
using Dt = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;

DelaunayVertex ToVertex(const Dt::Vertex_handle& v) {
    return {{v->point().x(), v->point().y()}, v->info()};
}

}  // namespace

DelaunayResult DelaunayTriangulator::Triangulate(const std::vector<Point2d>& points) const {
    DelaunayResult result;
    Dt dt;
    Dt::Vertex_handle hint;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2d& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const std::size_t before = dt.number_of_vertices();
        // The vertex inserted last gives the search for the next point a starting face, which
        // helps when neighbouring input points lie close together; the first insertion has no such
        // vertex.
        hint = hint == Dt::Vertex_handle() ? dt.insert(Kernel::Point_2(p.x, p.y))
                                            : dt.insert(Kernel::Point_2(p.x, p.y), hint->face());
        // A point at the position of an earlier one returns that vertex: it keeps the first id.
        if (dt.number_of_vertices() > before) hint->info() = static_cast<int>(i);
    }
    // Two distinct points would still yield an edge below, so this return is what keeps both lists
    // empty for them.
    if (dt.number_of_vertices() < 3) return result;

    result.triangles.reserve(dt.number_of_faces());
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f)
        result.triangles.push_back({{ToVertex(f->vertex(0)), ToVertex(f->vertex(1)), ToVertex(f->vertex(2))}});
    for (auto e = dt.finite_edges_begin(); e != dt.finite_edges_end(); ++e) {
        const Dt::Face_handle f = e->first;
        const int i = e->second;
        // An edge is a face and the index of the corner opposite it, so its ends are the other two
        // corners: for i = 0, corners 2 and 1.
        result.edges.push_back({ToVertex(f->vertex(Dt::cw(i))), ToVertex(f->vertex(Dt::ccw(i)))});
    }
    return result;
}

}  // namespace orvik::geometry
