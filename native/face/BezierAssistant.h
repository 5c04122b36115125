#pragma once
// BezierAssistant: the curve and line constructions of the face-mask builders.
//
// - Quadratic Bezier arcs that bend through a middle point p1: the control point is
//   C = p1 - ((p0 - p1) / |p0 - p1| + (p2 - p1) / |p2 - p1|) * s with s = 0.5 * sqrt(|a * b|)
//   (a, b the two distances), and B(t) = p0 (1 - t)^2 + C 2t(1 - t) + p2 t^2.
// - Sampling with cuts: for i = startCut .. count - endCut - 1, t = (1 / count) * i; the end point
//   (t = 1) is never produced, with startCut 0 the first point is p0 (plus the direction vector).
// - ExtensionPoint: the point on the line p0p1 at |distance| from p1 (a positive distance goes on
//   beyond p1, a negative one back towards p0). On a vertical line (p0.x == p1.x) the result is
//   (p0.x, p1.y + |distance|) whatever the sign: callers rely on this.
// - GetCrossPoint: the crossing of two lines given by two points each; no guard for vertical or
//   parallel lines.
// Coincident p0 and p1 (or p1 and p2) make the control point non-finite; callers avoid them.
//
// Single-precision arithmetic throughout; stateless, callable from any thread.
#include <vector>

#include "platform/math/Vector.h"

namespace ZRCoreRender::Algorithm {

class BezierAssistant {
public:
    BezierAssistant() = delete;

    // Appends count - startCut - endCut samples of the arc through p1 (nothing when startCut >=
    // count - endCut).
    static void AddBesierPoints(std::vector<orvik::Vector2>& orgList, orvik::Vector2 p0, orvik::Vector2 p1,
                                orvik::Vector2 p2, int count, int startCut, int endCut);
    // The same samples appended as 3D points with z = 0.
    static void AddBesierPoints(std::vector<orvik::Vector3>& orgList, orvik::Vector2 p0, orvik::Vector2 p1,
                                orvik::Vector2 p2, int count, int startCut, int endCut);
    // The same samples, each shifted by withDirction.
    static void AddBesierPointsWithDirection(std::vector<orvik::Vector2>& orgList, orvik::Vector2 p0,
                                             orvik::Vector2 p1, orvik::Vector2 p2, orvik::Vector2 withDirction,
                                             int count, int startCut, int endCut);
    // A new list of the samples of AddBesierPointsWithDirection.
    static std::vector<orvik::Vector2> GetBesierPoints(orvik::Vector2 p0, orvik::Vector2 p1, orvik::Vector2 p2,
                                                       orvik::Vector2 withDirction, int count, int startCut,
                                                       int endCut);
    // The control point through p1 with s = 0.5 * sqrt(a * b) (no absolute value).
    static orvik::Vector2 GetBezierControlPointByMiddlePoint(orvik::Vector2 p0, orvik::Vector2 p1, orvik::Vector2 p2);
    // The interior samples t = i / (partCount + 1), i = 1..partCount, of the Bezier with control
    // point cp1; empty when partCount < 1.
    static std::vector<orvik::Vector2> GetDoubleBezier(orvik::Vector2 cp0, orvik::Vector2 cp1, orvik::Vector2 cp2,
                                                       int partCount);
    // GetDoubleBezier with the control point through cp1.
    static std::vector<orvik::Vector2> GetDoubleBezierPassPoints(orvik::Vector2 cp0, orvik::Vector2 cp1,
                                                                 orvik::Vector2 cp2, int partCount);
    // The same with pts[0], pts[1], pts[2] (the first three points are used; fewer throw
    // std::invalid_argument).
    static std::vector<orvik::Vector2> GetDoubleBezierPassPoints(const std::vector<orvik::Vector2>& pts,
                                                                 int partCount);
    static orvik::Vector2 ExtensionPoint(orvik::Vector2 p0, orvik::Vector2 p1, float distance);
    // ExtensionPoint(p0, p1, |p0 - p1| * percent).
    static orvik::Vector2 ExtensionPointByPercent(orvik::Vector2 p0, orvik::Vector2 p1, float percent);
    static orvik::Vector2 GetCrossPoint(orvik::Vector2 p0, orvik::Vector2 p1, orvik::Vector2 p2, orvik::Vector2 p3);
    // The vector rotated by angle (radians), then divided by its length.
    static orvik::Vector2 GetVeticalVector(orvik::Vector2 vector, float angle);
};

}  // namespace ZRCoreRender::Algorithm
