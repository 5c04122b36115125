#pragma once
// Plain Delaunay triangulation of a point set (CGAL underneath; its headers stay in the .cpp):
// no constraints, no holes, no refinement. Every input point keeps its index in the input list as
// its id; of several points at one position the first one is kept (the others are merged into
// it and appear nowhere in the result).
//
// The result lists the finite triangles (counter-clockwise, x right and y up) with their corners
// and the undirected edges of the triangulation, each edge once. With fewer than three distinct
// points nothing is triangulated and both lists are empty. When all points lie on one line there
// are no triangles; the edges are then the segments joining neighbouring points along the line.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/geometry/ConstrainedTriangulation.h"

namespace orvik::geometry {

struct DelaunayVertex {
    Point2d p;
    int id = -1;  // index of the point in the input list
};

struct DelaunayTriangle {
    std::array<DelaunayVertex, 3> corners;
};

struct DelaunayEdge {
    DelaunayVertex a, b;
};

struct DelaunayResult {
    std::vector<DelaunayTriangle> triangles;
    std::vector<DelaunayEdge> edges;
    bool empty() const { return triangles.empty() && edges.empty(); }
};

class DelaunayTriangulator {
public:
    DelaunayTriangulator() = default;
    // Triangulates the points (see the header comment). Non-finite coordinates are left out.
    DelaunayResult Triangulate(const std::vector<Point2d>& points) const;
};

}  // namespace orvik::geometry
