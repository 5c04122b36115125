/*
 * Turns rings into triangles by inserting their edges as constraints and then deciding, face by
 * face, what lies inside. TriangulateRings builds the triangulation, MarkNestingLevels labels its
 * faces from the outside inwards with MarkRegion as the flood fill, and the faces with an odd
 * level are copied out. The labels live in the faces themselves, so marking has to come after the
 * last insertion and before the faces are read.
 */
#include "platform/geometry/ConstrainedTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <deque>

namespace orvik::geometry {

namespace {

// Number of constraint edges crossed from the outside to reach a face; -1 until visited.
struct FaceInfo {
    int nestingLevel = -1;
    // For a square with a hole and an island in it the levels are 0 outside, 1 in the square, 2 in
    // the hole and 3 on the island, so the square and the island count as inside. An unvisited
    // face gives -1 % 2 == -1 and does not.
    bool Inside() const { return nestingLevel % 2 == 1; }
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceBaseInfo = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceBaseInfo>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact predicates with constructed intersection points: crossing constraints are allowed.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;

// Flood fill from `start` over faces not separated by constraints, giving them `level`; the faces
// across constraint edges are queued as the borders of the next level.
void MarkRegion(Cdt& cdt, Cdt::Face_handle start, int level, std::deque<Cdt::Edge>& border) {
    if (start->info().nestingLevel != -1) return;
    std::deque<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
        const Cdt::Face_handle face = queue.front();
        queue.pop_front();
        // A face can be queued by several neighbours before its turn comes; only the first visit
        // labels it and spreads further.
        if (face->info().nestingLevel != -1) continue;
        face->info().nestingLevel = level;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Edge edge(face, i);
            const Cdt::Face_handle neighbour = face->neighbor(i);
            // Labelled neighbours are skipped before the constraint test, so the edge the fill
            // came in through is not queued again.
            if (neighbour->info().nestingLevel != -1) continue;
            if (cdt.is_constrained(edge)) {
                border.push_back(edge);
            } else {
                queue.push_back(neighbour);
            }
        }
    }
}

void MarkNestingLevels(Cdt& cdt) {
    for (Cdt::Face_handle face : cdt.all_face_handles()) face->info().nestingLevel = -1;
    std::deque<Cdt::Edge> border;
    // The infinite face lies outside all rings, which makes it the seed for level 0.
    MarkRegion(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge edge = border.front();
        border.pop_front();
        const Cdt::Face_handle across = edge.first->neighbor(edge.second);
        // Several border edges usually lead into one region: the first floods it and the rest find
        // it labelled. The queue is first in, first out, so regions are reached in order of rising
        // level.
        if (across->info().nestingLevel == -1) {
            MarkRegion(cdt, across, edge.first->info().nestingLevel + 1, border);
        }
    }
}

}  // namespace

std::vector<Triangle2d> TriangulateRings(const std::vector<Ring2d>& rings) {
    Cdt cdt;
    for (const Ring2d& ring : rings) {
        if (ring.size() < 3) continue;
        std::vector<Cdt::Vertex_handle> handles;
        handles.reserve(ring.size());
        for (const Point2d& p : ring) handles.push_back(cdt.insert(Kernel::Point_2(p.x, p.y)));
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const Cdt::Vertex_handle from = handles[i];
            const Cdt::Vertex_handle to = handles[(i + 1) % handles.size()];
            // Consecutive points at the same position share one vertex, and a constraint needs two
            // different ends.
            if (from != to) cdt.insert_constraint(from, to);
        }
    }
    std::vector<Triangle2d> triangles;
    // Without points, or with all of them on one line, there are no faces to mark or collect.
    if (cdt.dimension() < 2) return triangles;
    MarkNestingLevels(cdt);
    for (Cdt::Face_handle face : cdt.finite_face_handles()) {
        if (!face->info().Inside()) continue;
        Triangle2d t;
        Point2d* corners[3] = {&t.a, &t.b, &t.c};
        for (int i = 0; i < 3; ++i) {
            const Kernel::Point_2& p = face->vertex(i)->point();
            *corners[i] = Point2d{p.x(), p.y()};
        }
        triangles.push_back(t);
    }
    return triangles;
}

}  // namespace orvik::geometry
