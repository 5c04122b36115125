#pragma once
// Constrained Delaunay triangulation of polygons with holes (CGAL underneath; its headers stay in
// the .cpp). The rings are closed outlines (the last point joins the first, which is not
// repeated); a point is inside the triangulated area when it lies inside an odd number of rings,
// so an outer outline followed by its holes, or all contours of a glyph, are passed as they are.
// Edges of the rings are kept as triangle edges; crossing or touching rings are split where they
// meet. Rings of fewer than 3 points are ignored.
#include <vector>

namespace orvik::geometry {

struct Point2d {
    double x = 0.0;
    double y = 0.0;
};
using Ring2d = std::vector<Point2d>;

// One triangle of the result, counter-clockwise (x right, y up).
struct Triangle2d {
    Point2d a, b, c;
};

// The triangles covering the inside of the rings (even-odd), in no particular order.
std::vector<Triangle2d> TriangulateRings(const std::vector<Ring2d>& rings);

}  // namespace orvik::geometry
