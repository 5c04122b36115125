/*
 * Turns a glyph's outline of lines and quadratic curves into a triangle mesh with a front, a back
 * and side walls. Construction sorts the contours into outer ones, each followed by its holes;
 * SetMeshData flattens them, joins holes to their outer ring, clips ears and stores unscaled base
 * arrays. One of the three TriData setters must follow to choose the part to output, and
 * ScaleVertices and SetExtrudeDepth then fill in its positions. The base layout carries all later
 * index arithmetic: N front vertices, N back vertices, then wall vertices in front/back pairs,
 * with the triangles in the same order.
 */
#include "text/GlyphData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/ZRLogger.h"

namespace ZR_Text {

using orvik::Vector2;
using orvik::Vector3;

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// (b − a) × (c − b) in double precision.
double Turn(const Vector2& a, const Vector2& b, const Vector2& c) {
    // Coordinates are widened before they are subtracted, so nearly collinear points do not lose
    // their sign to float rounding.
    return Cross(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - b.x, double(c.y) - b.y);
}

Vector2 Midpoint(const Vector2& a, const Vector2& b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

float SqrDistance(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// ---- Triangulate ---------------------------------------------------------------------------

bool Triangulate::PointInsideTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // The point is inside when it lies on the same side of ab and bc and on the other side of ac,
    // which works for either winding. For a (0,0), b (0,2), c (2,0) and p (0.5,0.5) the crosses
    // are -1, 1 and -2, giving false, true, false: inside.
    const bool ab = Cross(double(b.x) - a.x, double(b.y) - a.y, double(p.x) - a.x, double(p.y) - a.y) > 0;
    const bool ac = Cross(double(c.x) - a.x, double(c.y) - a.y, double(p.x) - a.x, double(p.y) - a.y) > 0;
    const bool bc = Cross(double(c.x) - b.x, double(c.y) - b.y, double(p.x) - b.x, double(p.y) - b.y) > 0;
    return ab != ac && bc == ab;
}

// Holds for clockwise rings with y upward, where a left turn is an inward corner. Collinear points
// give 0 and count as not reflex, so they can be clipped.
bool Triangulate::IsReflex(const Vector2& previous, const Vector2& current, const Vector2& next) {
    return Turn(previous, current, next) > 0;
}

namespace {

// Splices the hole (global vertex indices, rightmost at `xMaxIndex`) into the ring after the
// ring vertex that the rightward ray from the hole's rightmost point reaches.
void BridgeHole(std::vector<int>& ring, const std::vector<int>& hole, int xMaxIndex, const std::vector<Vector2>& pts) {
    const Vector2 P = pts[hole[xMaxIndex]];
    const std::size_t n = ring.size();
    double bestDistance = std::numeric_limits<double>::infinity();
    int candidate = -1;  // ring position
    double crossX = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& a = pts[ring[i]];
        const Vector2& b = pts[ring[(i + 1) % n]];
        // An edge wholly left of the point cannot meet a ray that runs to the right.
        if (a.x < P.x && b.x < P.x) continue;
        // A ring vertex exactly at the ray's height is itself a candidate.
        if (a.y == P.y && a.x >= P.x) {
            const double d = double(a.x - P.x) * (a.x - P.x);
            // On equal distance the later ring position wins. Positions can coincide, since each
            // earlier bridge repeats two vertices in the ring.
            if (d <= bestDistance) {
                bestDistance = d;
                candidate = static_cast<int>(i);
                crossX = a.x;
            }
            continue;
        }
        // Edges that face the point: a clockwise ring runs downward on the point's right.
        if (!(a.y > P.y && b.y <= P.y)) continue;
        if (b.y == P.y) continue;  // the vertex case above handles b
        // Where the edge crosses the ray's height: from (10,8) to (14,0) at height 4 this gives 10
        // + (-4 * 4) / -8 = 12.
        const double x = a.x + (double(P.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        if (x < P.x) continue;
        const double d = (x - P.x) * (x - P.x);
        if (d <= bestDistance) {
            bestDistance = d;
            // The edge's end that lies further right becomes the candidate. The modulo covers the
            // edge from the last ring vertex back to the first.
            candidate = static_cast<int>(a.x >= b.x ? i : (i + 1) % n);
            crossX = x;
        }
    }
    if (candidate < 0) return;  // no edge to the right: the hole is left out
    const Vector2 M{static_cast<float>(crossX), P.y};
    const Vector2 C = pts[ring[candidate]];
    // When the ray hits the candidate itself, nothing nearer stands between them and the search
    // below is not needed.
    if (!(C.x == M.x && C.y == M.y)) {
        const float lowY = std::min(M.y, C.y), highY = std::max(M.y, C.y);
        double bestSqr = double(SqrDistance(C, P));
        // The line from P to C may be cut by other parts of the ring. A reflex vertex inside the
        // triangle P, M, C signals this, and the one nearest to P replaces the candidate. The
        // triangle keeps the first C throughout, even after the candidate has changed.
        for (std::size_t i = 0; i < n; ++i) {
            if (static_cast<int>(i) == candidate) continue;
            const Vector2& v = pts[ring[i]];
            // A cheap bounds check that spares most vertices the two geometric tests.
            if (v.x < P.x || v.y < lowY || v.y > highY) continue;
            if (!Triangulate::IsReflex(pts[ring[(i + n - 1) % n]], v, pts[ring[(i + 1) % n]])) continue;
            if (!Triangulate::PointInsideTriangle(v, P, M, C)) continue;
            const double d = SqrDistance(v, P);
            if (d < bestSqr) {
                bestSqr = d;
                candidate = static_cast<int>(i);
            }
        }
    }
    // The hole is walked once round from its rightmost vertex and back to it, then the ring vertex
    // is repeated to close the bridge. Ring 0 1 2 3 with candidate position 2 and hole 10 11 12
    // entered at 11 becomes 0 1 2 11 12 10 11 2 3, so the ring grows by the hole's size plus 2.
    std::vector<int> spliced;
    spliced.reserve(hole.size() + 2);
    for (std::size_t k = 0; k < hole.size(); ++k) spliced.push_back(hole[(xMaxIndex + k) % hole.size()]);
    spliced.push_back(hole[xMaxIndex]);
    spliced.push_back(ring[candidate]);
    ring.insert(ring.begin() + candidate + 1, spliced.begin(), spliced.end());
}

bool EarClip(const std::vector<int>& ring, const std::vector<Vector2>& pts, std::vector<int>& triangles) {
    const int n = static_cast<int>(ring.size());
    if (n < 3) return true;
    if (n == 3) {
        triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
        return true;
    }
    // Clipping unlinks a vertex through prev and next, so the ring is not copied or shortened and
    // ring positions stay valid.
    std::vector<int> prev(n), next(n);
    std::vector<char> reflex(n, 0);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isReflex = [&](int i) { return Triangulate::IsReflex(pts[ring[prev[i]]], pts[ring[i]], pts[ring[next[i]]]); };
    // Holds exactly the positions flagged in reflex. Testing these is enough, because if a simple
    // ring reaches into a convex corner's triangle, one of its reflex vertices lies in there.
    std::vector<int> reflexList;
    for (int i = 0; i < n; ++i)
        if (isReflex(i)) {
            reflex[i] = 1;
            reflexList.push_back(i);
        }
    int remaining = n;
    int current = 0;
    int sinceEar = 0;
    while (remaining > 3) {
        const int p = prev[current], q = next[current];
        bool ear = !reflex[current];
        if (ear) {
            const Vector2 &a = pts[ring[p]], &b = pts[ring[current]], &c = pts[ring[q]];
            for (int r : reflexList) {
                if (r == p || r == q || r == current) continue;
                if (Triangulate::PointInsideTriangle(pts[ring[r]], a, b, c)) {
                    ear = false;
                    break;
                }
            }
        }
        if (!ear) {
            current = q;
            // A whole round without an ear means the ring cannot be clipped further, for instance
            // because it crosses itself. With 5 vertices left, the sixth miss in a row gives up.
            // Triangles already added stay in the list, so the caller must discard it on false.
            if (++sinceEar > remaining) {
                ZRLogger::LogError("[Text3D]  计算出错，可能是点位问题");
                return false;
            }
            continue;
        }
        // Ring order is kept, so every triangle winds the way the ring does.
        triangles.insert(triangles.end(), {ring[p], ring[current], ring[q]});
        next[p] = q;
        prev[q] = p;
        --remaining;
        sinceEar = 0;
        // Removing the ear changes the angles at its two neighbours alone, and makes them
        // narrower. A convex neighbour therefore stays convex, and just the step from reflex to
        // convex needs a check.
        for (int neighbour : {p, q})
            if (reflex[neighbour] && !isReflex(neighbour)) {
                reflex[neighbour] = 0;
                reflexList.erase(std::find(reflexList.begin(), reflexList.end(), neighbour));
            }
        current = q;
    }
    // The last three vertices need no test. A ring of n vertices yields n - 2 triangles: n - 3
    // ears and this one.
    triangles.insert(triangles.end(), {ring[prev[current]], ring[current], ring[next[current]]});
    return true;
}

}  // namespace

bool Triangulate::Compute(const std::vector<std::vector<Vector2>>& outlines, const std::vector<Side>& sides,
                          const std::vector<int>& vertexStart, const std::vector<int>& holeXMaxIndex,
                          const std::vector<Vector2>& points, std::vector<int>& triangles) {
    const std::size_t count = outlines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Holes are consumed together with the outer outline before them, so one met here precedes
        // the first outer outline and is passed over.
        if (sides[i] != Side::Out) continue;
        std::size_t end = i + 1;
        while (end < count && sides[end] == Side::In) ++end;
        // An outer outline that SetMeshData has emptied is skipped along with its holes.
        if (outlines[i].size() > 2) {
            std::vector<int> ring(outlines[i].size());
            // Ring entries are indices into the shared point array, so triangles of separate
            // outlines need no renumbering later.
            for (std::size_t k = 0; k < ring.size(); ++k) ring[k] = vertexStart[i] + static_cast<int>(k);
            for (std::size_t h = i + 1; h < end; ++h) {
                if (outlines[h].size() <= 2) continue;
                std::vector<int> hole(outlines[h].size());
                for (std::size_t k = 0; k < hole.size(); ++k) hole[k] = vertexStart[h] + static_cast<int>(k);
                BridgeHole(ring, hole, holeXMaxIndex[h], points);
            }
            // One ring that fails ends the whole computation; glyphs are not built in part.
            if (!EarClip(ring, points, triangles)) return false;
        }
        // Together with the loop's own increment this lands on the next outer outline.
        i = end - 1;
    }
    return true;
}

// ---- GlyphData ------------------------------------------------------------------------------

GlyphData::GlyphData(int glyphIndex) : _glyphIndex(glyphIndex) {}

GlyphData::GlyphData(std::vector<std::vector<Vector2>> points, std::vector<std::vector<bool>> onCurves, int xMin,
                     int yMin, int xMax, int yMax, int unitsPerEm, int glyphIndex)
    : _glyphIndex(glyphIndex), _xMin(xMin), _yMin(yMin), _xMax(xMax), _yMax(yMax), _unitsPerEm(unitsPerEm) {
    // The sort may flatten contours, which needs the units per em set above and overwrites
    // _resolution. The reset to -1 must therefore come after it.
    SortPointsList(points, onCurves);
    _isVisibleChar = true;
    _resolution = -1;
    _scaleFactor = -1;
}

// Sums twice the signed area, which is negative for clockwise points with y upward. The unit
// square (0,0), (0,1), (1,1), (1,0) gives -2. Empty lists and zero areas count as clockwise.
bool GlyphData::IsClockwise(const std::vector<Vector2>& points) {
    if (points.empty()) return true;
    double sum = 0;
    Vector2 previous = points.back();
    for (const Vector2& current : points) {
        sum += double(previous.x) * current.y - double(previous.y) * current.x;
        previous = current;
    }
    return sum <= 0;
}

// Casts a ray to the right and flips the answer at each edge crossed, so the winding does not
// matter. An empty list gives false.
bool GlyphData::PolyContainsPoint(float x, float y, const std::vector<Vector2>& points) {
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 &a = points[i], &b = points[j];
        // Treating a point at the ray's height as below makes a shared vertex count once, not
        // twice. It also skips horizontal edges, so the division cannot have a zero divisor.
        const bool aBelow = a.y <= y, bBelow = b.y <= y;
        if (aBelow == bBelow) continue;
        const double crossing = double(a.x) + (double(y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        if (crossing > x) inside = !inside;
    }
    return inside;
}

// Measures to the segment, not to the endless line: t is the position along it, and values outside
// 0 to 1 fall back to an end point. For (0,0), (10,0) and the point (3,4), t is 0.3 and the result
// 16. If both ends coincide the distance to that point is returned.
float GlyphData::LineToPointSqrDistance(const Vector2& a, const Vector2& b, const Vector2& p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double lengthSqr = dx * dx + dy * dy;
    if (lengthSqr <= 0) return SqrDistance(a, p);
    const double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / lengthSqr;
    if (t < 0) return SqrDistance(a, p);
    if (t > 1) return SqrDistance(b, p);
    const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return static_cast<float>(qx * qx + qy * qy);
}

// The target length of a flattened curve piece in font units: 1000 units per em at resolution 8
// give 500 / 10 = 50. The halving is an integer division, so 0 or 1 units per em give a step of 0.
float GlyphData::StepLength(int resolution) const {
    // In float: a resolution near the int range must not overflow when 2 is added.
    return static_cast<float>(_unitsPerEm / 2) / (static_cast<float>(resolution) + 2.0f);
}

// Gives a single contour the full budget and reports failure as an empty list.
std::vector<Vector2> GlyphData::RenderContourPoints(const ContourData& contour, int resolution, bool sortingMode) {
    std::size_t budget = kMaxFlattenedPoints;
    std::vector<Vector2> out;
    if (!RenderContourPoints(contour, resolution, sortingMode, budget, out)) out.clear();
    return out;
}

// The budget is shared between calls: success lowers it by the points emitted, failure leaves it
// as it was and empties out.
bool GlyphData::RenderContourPoints(const ContourData& contour, int resolution, bool sortingMode,
                                    std::size_t& budget, std::vector<Vector2>& out) {
    _resolution = resolution;
    const float step = StepLength(resolution);
    const std::vector<Vector2>& pts = contour.points;
    const std::vector<bool>& on = contour.onCurves;
    const int n = static_cast<int>(pts.size());
    out.clear();
    if (n == 0) return true;
    bool overflow = false;
    // Every emission goes through here: past the budget the walk stops and the contour fails.
    auto room = [&](std::size_t count) {
        // count is compared with the budget first, so the unsigned subtraction after it cannot
        // wrap. Once set, overflow stays set.
        if (overflow || count > budget || out.size() > budget - count) overflow = true;
        return !overflow;
    };
    // Wraps both ways, since the walk looks one point back and two ahead: with 5 points, index -1
    // reads point 4 and index 6 reads point 1.
    auto at = [&](int i) -> const Vector2& { return pts[((i % n) + n) % n]; };
    auto onAt = [&](int i) -> bool { return on[((i % n) + n) % n]; };
    // Emits the start and the inner points but not the end, because the next piece of the walk
    // begins there and emits it itself.
    auto curve = [&](const Vector2& s, const Vector2& c, const Vector2& e) {
        const double chord = std::sqrt(double(SqrDistance(s, e)));
        auto point = [&](double t) {
            const double u = 1 - t;
            return Vector2{static_cast<float>(u * u * s.x + 2 * t * u * c.x + t * t * e.x),
                           static_cast<float>(u * u * s.y + 2 * t * u * c.y + t * t * e.y)};
        };
        // Start and middle are enough for a short curve, and for sorting, which needs just rough
        // bounds and the winding.
        if (sortingMode || chord < step) {
            if (!room(2)) return;
            out.push_back(s);
            out.push_back(point(0.5));
            return;
        }
        // chord / step is infinite or NaN for a zero step (units per em below 2): no room then.
        const double segments = chord / double(step);
        // The negated comparison refuses NaN as well, which would slip through a plain "greater or
        // equal" test and reach the cast to int.
        if (!(segments < double(budget))) {
            overflow = true;
            return;
        }
        // A chord of 100 with step 30 gives k = 3 and four points, at t = 0, 0.25, 0.5 and 0.75.
        const int k = static_cast<int>(segments);
        if (!room(static_cast<std::size_t>(k) + 1)) return;
        for (int j = 0; j <= k; ++j) out.push_back(point(double(j) / (k + 1)));
    };
    // If the contour opens with a control point and ends on the curve, the last point's curve
    // already uses point 0. Starting at 0 would emit that curve twice.
    int i = (!onAt(0) && onAt(n - 1)) ? 1 : 0;
    while (i < n && !overflow) {
        if (onAt(i)) {
            if (onAt(i + 1)) {
                if (!room(1)) break;
                out.push_back(at(i));
                i += 1;
            } else {
                // Two control points in a row imply a curve point halfway between them. The next
                // round starts from the same midpoint, which keeps the outline closed.
                const Vector2 end = onAt(i + 2) ? at(i + 2) : Midpoint(at(i + 1), at(i + 2));
                curve(at(i), at(i + 1), end);
                i += 2;
            }
        } else {
            const Vector2 start = Midpoint(at(i - 1), at(i));
            const Vector2 end = onAt(i + 1) ? at(i + 1) : Midpoint(at(i), at(i + 1));
            curve(onAt(i - 1) ? at(i - 1) : start, at(i), end);
            i += 1;
        }
    }
    if (overflow) {
        out.clear();
        return false;
    }
    // The charge is made before thinning, so the budget limits the points produced, not those that
    // survive.
    budget -= out.size();
    if (!sortingMode) {
        // Thinning in one pass: a point is dropped when its neighbours in the list as it stands
        // (the kept points before it, the untested ones after it, wrapping round) are far apart
        // and it lies on the line between them; the list never shrinks below 3 points.
        const float far = 4 * step;
        std::vector<Vector2> kept;
        kept.reserve(out.size());
        std::size_t next = 0;  // first untested point
        for (; next < out.size() && kept.size() + (out.size() - next) > 3; ++next) {
            // Before anything is kept the point before the first is still the untested last one;
            // after the last point comes the first kept one.
            const Vector2& previous = kept.empty() ? out.back() : kept.back();
            const Vector2& following = next + 1 < out.size() ? out[next + 1] : kept.front();
            // With step 50, a point midway between neighbours 300 apart is dropped, as 300 exceeds
            // 200 and it lies on their line. The limit 0.1 is a squared distance, about 0.32
            // units.
            const bool dropped = std::sqrt(SqrDistance(previous, following)) > far &&
                                 LineToPointSqrDistance(previous, following, out[next]) < 0.1f;
            if (!dropped) kept.push_back(out[next]);
        }
        kept.insert(kept.end(), out.begin() + static_cast<std::ptrdiff_t>(next), out.end());
        out = std::move(kept);
    }
    // Brings outer contours to clockwise order and holes to the opposite, which the ear clipping
    // relies on.
    if (_reverse) std::reverse(out.begin(), out.end());
    return true;
}

void GlyphData::SortPointsList(std::vector<std::vector<Vector2>>& points, std::vector<std::vector<bool>>& onCurves) {
    std::vector<ContourData> contours;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ContourData c;
        c.points = std::move(points[i]);
        // Without flags for a contour all its points count as lying on the curve. The resize below
        // does the same for missing tail entries and cuts surplus ones, so the two lists match in
        // length.
        c.onCurves = i < onCurves.size() ? std::move(onCurves[i]) : std::vector<bool>(c.points.size(), true);
        c.onCurves.resize(c.points.size(), true);
        contours.push_back(std::move(c));
    }
    if (contours.size() > 1) {
        for (ContourData& c : contours) {
            c.renderedPoints = RenderContourPoints(c, 1, true);
            Vector2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
            Vector2 hi{-lo.x, -lo.y};
            for (const Vector2& p : c.renderedPoints) {
                lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
            }
            c.minPoint = lo;
            c.maxPoint = hi;
        }
        // Smallest bounding box first, with ties in input order. Below, this lets an inner outer
        // contour claim its holes before a larger one that also surrounds them. For nested
        // contours of sizes 100, 80, 60 and 40, contour 60 takes hole 40 and contour 100 is left
        // with hole 80.
        std::stable_sort(contours.begin(), contours.end(), [](const ContourData& a, const ContourData& b) {
            const double areaA = double(a.maxPoint.x - a.minPoint.x) * (a.maxPoint.y - a.minPoint.y);
            const double areaB = double(b.maxPoint.x - b.minPoint.x) * (b.maxPoint.y - b.minPoint.y);
            return areaA < areaB;
        });
    }
    if (contours.empty()) return;
    const ContourData& largest = contours.back();
    // The largest contour is taken to be an outer one, and its direction decides which winding
    // means outer in this glyph. A lone contour has not been flattened, so its raw points are
    // used.
    _reverse = !IsClockwise(largest.renderedPoints.empty() ? largest.points : largest.renderedPoints);
    for (ContourData& c : contours) {
        const bool clockwise = IsClockwise(c.renderedPoints.empty() ? c.points : c.renderedPoints);
        c.side = (clockwise != _reverse) ? Side::Out : Side::In;
        // These points were flattened before the direction was known, so they are turned round
        // here. Later flattening does this itself.
        if (_reverse && contours.size() > 1) std::reverse(c.renderedPoints.begin(), c.renderedPoints.end());
    }
    if (contours.size() == 1) {
        _contourList = std::move(contours);
        return;
    }
    // Outer contours in order, each followed by the holes not yet taken whose first point lies
    // inside it; holes inside none are dropped. Taken contours are marked, not erased, so the
    // pairing stays linear in moves however many contours there are.
    std::vector<char> taken(contours.size(), 0);
    _contourList.clear();
    for (std::size_t o = 0; o < contours.size(); ++o) {
        if (contours[o].side != Side::Out) continue;
        _contourList.push_back(std::move(contours[o]));
        // By index: the holes pushed below can move the list, and a reference would dangle.
        const std::size_t ring = _contourList.size() - 1;
        for (std::size_t h = 0; h < contours.size(); ++h) {
            ContourData& c = contours[h];
            if (taken[h] || c.side != Side::In || c.renderedPoints.empty() ||
                !PolyContainsPoint(c.renderedPoints[0].x, c.renderedPoints[0].y, _contourList[ring].renderedPoints))
                continue;
            taken[h] = 1;
            _contourList.push_back(std::move(c));
        }
    }
}

// Builds everything in local variables and moves it into the members at the end, so a false return
// leaves the base arrays empty. Success does not yet give output: _triDataComputed stays false
// until a TriData setter runs.
bool GlyphData::SetMeshData(int resolution) {
    _triDataComputed = false;
    _vertices.clear();
    _triangles.clear();
    _triangles2.clear();
    _vertexCount = _triCount = _triCount2 = 0;
    _baseVertices.clear();
    _baseTriangles.clear();
    _useBack = false;
    _extrudeDepth = -1;
    _scaleFactor = -1;

    std::vector<std::vector<Vector2>> outlines;
    std::vector<Side> sides;
    std::vector<int> holeXMax;
    std::size_t budget = kMaxFlattenedPoints;  // for the whole glyph
    auto flatten = [&](const ContourData& contour, std::vector<Vector2>& out) {
        if (RenderContourPoints(contour, resolution, false, budget, out)) return true;
        ZRLogger::LogError("[Text3D] glyph " + std::to_string(_glyphIndex) + ": flattening at resolution " +
                           std::to_string(resolution) + " needs more than " + std::to_string(kMaxFlattenedPoints) +
                           " outline points; the glyph is not built");
        return false;
    };
    for (std::size_t i = 0; i < _contourList.size();) {
        if (_contourList[i].side == Side::Out) {
            outlines.emplace_back();
            if (!flatten(_contourList[i], outlines.back())) return false;
            sides.push_back(Side::Out);
            // A filler that keeps outlines, sides and holeXMax equally long, since they are read
            // by the same index.
            holeXMax.push_back(0);
            ++i;
            continue;
        }
        std::vector<InsideData> holes;
        for (; i < _contourList.size() && _contourList[i].side == Side::In; ++i) {
            InsideData h;
            if (!flatten(_contourList[i], h.points)) return false;
            for (std::size_t k = 0; k < h.points.size(); ++k)
                if (k == 0 || h.points[k].x > h.xMaxPoint.x) {
                    h.xMaxPoint = h.points[k];
                    h.xMaxVertex = static_cast<int>(k);
                }
            holes.push_back(std::move(h));
        }
        // The hole reaching furthest right is bridged first. A hole to its left may have it in the
        // way of its ray, and can then attach to it as part of the ring.
        std::stable_sort(holes.begin(), holes.end(),
                         [](const InsideData& a, const InsideData& b) { return a.xMaxPoint.x > b.xMaxPoint.x; });
        for (InsideData& h : holes) {
            outlines.push_back(std::move(h.points));
            sides.push_back(Side::In);
            holeXMax.push_back(h.xMaxVertex);
        }
    }
    // With no contours nothing was flattened, so the resolution has not been recorded yet.
    if (_contourList.empty()) _resolution = resolution;

    std::vector<int> vertexStart(outlines.size(), 0);
    int total = 0;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        std::vector<Vector2>& o = outlines[i];
        // Fewer than three distinct points enclose no area. The outline is emptied rather than
        // erased, so the indices of the parallel lists still fit.
        if (o.size() < 3 || (o.size() == 3 && SqrDistance(o.back(), o.front()) < 1e-10f)) {
            o.clear();
            continue;
        }
        if (SqrDistance(o.back(), o.front()) < 1e-10f) {
            o.pop_back();
            // If the rightmost vertex was the closing duplicate just removed, its twin is vertex
            // 0.
            if (holeXMax[i] >= static_cast<int>(o.size())) holeXMax[i] = 0;
        }
        vertexStart[i] = total;
        total += static_cast<int>(o.size());
    }
    // 6N is the most vertices a mesh can have: N front, N back, and up to four per outline point
    // in the walls when every corner is hard. N = 10922 gives 65532 and passes, 10923 gives 65538
    // and is refused. The long long factor keeps the product from overflowing.
    if (6LL * total >= 65535) {
        ZRLogger::LogError("[Text3D] Mesh顶点过多。。。建议使用更简单的字符或降低Mesh精度");
        return false;
    }
    const int N = total;
    std::vector<Vector2> front;
    front.reserve(N);
    for (const auto& o : outlines) front.insert(front.end(), o.begin(), o.end());

    std::vector<int> frontTriangles;
    if (!Triangulate::Compute(outlines, sides, vertexStart, holeXMax, front, frontTriangles)) return false;

    std::vector<Vector3> vertices;
    vertices.reserve(6 * N);
    for (const Vector2& p : front) vertices.push_back({p.x, p.y, 0});
    // The back repeats the front positions as separate vertices, so it can be given its own depth
    // later.
    for (const Vector2& p : front) vertices.push_back({p.x, p.y, 0});
    std::vector<int> triangles = frontTriangles;
    // Back triangles run in reverse order so that they face the other way: with N = 10, triangle 0
    // 1 2 becomes 12 11 10.
    for (std::size_t t = 0; t + 2 < frontTriangles.size(); t += 3)
        triangles.insert(triangles.end(),
                         {frontTriangles[t + 2] + N, frontTriangles[t + 1] + N, frontTriangles[t] + N});

    // Returns the front vertex; its back partner is the next index. The walls start at 2N, so
    // front vertices have even indices and back ones odd, which SetExtrudeDepth depends on.
    auto emitPair = [&](const Vector2& p) {
        const int v = static_cast<int>(vertices.size());
        vertices.push_back({p.x, p.y, 0});
        vertices.push_back({p.x, p.y, 0});
        return v;
    };
    // A corner is hard when the outline turns by 50 degrees or more: a right angle turns by 90 and
    // is hard, a regular octagon's corner turns by 45 and is not. A neighbour at the same place
    // leaves angle 0, a turn of 180, so it counts as hard. The clamp stops rounding from giving
    // acos a value outside its range.
    auto hardAt = [](const Vector2& previous, const Vector2& p, const Vector2& following) {
        const double ax = double(previous.x) - p.x, ay = double(previous.y) - p.y;
        const double bx = double(following.x) - p.x, by = double(following.y) - p.y;
        const double lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
        double angle = 0;
        if (lengths >= 1e-15) angle = std::acos(std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0)) * 57.29578;
        return 180.0 - angle >= 50.0;
    };
    for (const auto& o : outlines) {
        const int m = static_cast<int>(o.size());
        if (m < 3) continue;
        const int first = emitPair(o[0]);
        int start = first;
        for (int j = 0; j < m; ++j) {
            const int k = (j + 1) % m;
            const bool hard = hardAt(o[j], o[k], o[(j + 2) % m]);
            if (k == 0) {
                // The new pair sits at start + 2, so subtracting 2 gives start again, the value
                // AddTriangle needs. A soft corner instead reuses the first pair, which is not
                // next to start and so needs AddQuad.
                if (hard) AddTriangle(triangles, emitPair(o[0]) - 2);  // its own pair right after start
                else AddQuad(triangles, start, start + 1, first, first + 1);
                break;
            }
            const int end = emitPair(o[k]);
            // Needs the end pair directly behind the start pair. That holds because start is the
            // latest pair emitted in every round.
            AddTriangle(triangles, start);
            // A hard corner gets a second pair at the same position, so the two walls share no
            // vertices there; a soft corner shares its pair.
            start = hard ? emitPair(o[k]) : end;
        }
    }
    _baseVertices = std::move(vertices);
    _baseTriangles = std::move(triangles);
    _frontTriIndex = static_cast<int>(frontTriangles.size());
    _frontVertIndex = N;
    _scaleFactor = -1;
    return true;
}

// Adds both triangles of a wall whose four vertices are consecutive: start front, start back, end
// front, end back. For v = 20 these are 20 21 22 and 21 23 22.
void GlyphData::AddTriangle(std::vector<int>& triangles, int v) {
    triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
}

// Same pattern and winding as AddTriangle, for two pairs that lie apart in the vertex list.
void GlyphData::AddQuad(std::vector<int>& triangles, int frontA, int backA, int frontB, int backB) {
    triangles.insert(triangles.end(), {frontA, backA, frontB, backA, backB, frontB});
}

// Selects the whole mesh. Positions start at zero, so ScaleVertices must supply x and y and
// SetExtrudeDepth the z of the back.
void GlyphData::SetTriData() {
    _triangles = _baseTriangles;
    _vertices.assign(_baseVertices.size(), Vector3{0, 0, 0});
    _triangles2.clear();
    _useSubmesh = false;
    _vertexCount = static_cast<int>(_vertices.size());
    _triCount = static_cast<int>(_triangles.size());
    _triCount2 = 0;
    _scaleFactor = -1;
    _extrudeDepth = -1;
    _useBack = false;
    _triDataComputed = true;
}

void GlyphData::SetFrontTriData() {
    // Front triangles refer to the first N vertices alone, so they can be copied without
    // renumbering.
    _triangles.assign(_baseTriangles.begin(), _baseTriangles.begin() + _frontTriIndex);
    _vertices.assign(static_cast<std::size_t>(_frontVertIndex), Vector3{0, 0, 0});
    _triangles2.clear();
    _useSubmesh = false;
    _vertexCount = _frontVertIndex;
    _triCount = _frontTriIndex;
    _triCount2 = 0;
    _scaleFactor = -1;
    _extrudeDepth = -1;
    _useBack = false;
    _triDataComputed = true;
}

void GlyphData::SetFrontAndEdgeTriData(bool useSubmesh) {
    const int N = _frontVertIndex;
    std::vector<int> front(_baseTriangles.begin(), _baseTriangles.begin() + _frontTriIndex);
    std::vector<int> sides;
    // Wall triangles begin after the front and back ones, at twice the front's index count.
    // Leaving out the back block moves the wall vertices down by N: with N = 10, base vertex 20
    // becomes 10.
    for (std::size_t t = static_cast<std::size_t>(2 * _frontTriIndex); t < _baseTriangles.size(); ++t)
        sides.push_back(_baseTriangles[t] - N);
    _vertices.assign(_baseVertices.size() - static_cast<std::size_t>(N), Vector3{0, 0, 0});
    _useSubmesh = useSubmesh;
    // As a submesh the walls keep their own index list; otherwise they follow the front in the
    // single list.
    if (useSubmesh) {
        _triangles = std::move(front);
        _triangles2 = std::move(sides);
    } else {
        _triangles = std::move(front);
        _triangles.insert(_triangles.end(), sides.begin(), sides.end());
        _triangles2.clear();
    }
    _vertexCount = static_cast<int>(_vertices.size());
    _triCount = static_cast<int>(_triangles.size());
    _triCount2 = static_cast<int>(_triangles2.size());
    _scaleFactor = -1;
    _extrudeDepth = -1;
    _useBack = false;
    _triDataComputed = true;
}

// Counts the base mesh, whichever part a TriData setter has selected.
int GlyphData::GetVertexCount(bool frontOnly) const {
    return frontOnly ? _frontVertIndex : static_cast<int>(_baseVertices.size());
}

void GlyphData::ScaleVertices(float scale) {
    const std::size_t count = std::min(_vertices.size(), _baseVertices.size());
    // Front-and-edge output skips the back block: its vertices map to base N … onwards past it.
    const bool skipsBack = _vertices.size() + static_cast<std::size_t>(_frontVertIndex) == _baseVertices.size() &&
                           _frontVertIndex > 0 && _vertices.size() != _baseVertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t b = i;
        // With N = 10, output vertex 9 reads base 9 and output vertex 10 reads base 20. Front-only
        // output is not mistaken for this layout, because the walls make the base longer than 2N.
        if (skipsBack && i >= static_cast<std::size_t>(_frontVertIndex)) b = i + _frontVertIndex;
        // z is not written, so a depth set earlier survives a new scale.
        _vertices[i].x = _baseVertices[b].x * scale;
        _vertices[i].y = _baseVertices[b].y * scale;
    }
    _scaleFactor = scale;
}

// Scales a range of vertices without recording the factor. The range is cut at the end of either
// array, but start must not be negative. Indices are the same on both sides, as in the full and
// front-only layouts.
void GlyphData::CopyAndScale(float scale, int start, int count) {
    for (int i = start; i < start + count && i < static_cast<int>(_vertices.size()) &&
                        i < static_cast<int>(_baseVertices.size());
         ++i) {
        _vertices[i].x = _baseVertices[i].x * scale;
        _vertices[i].y = _baseVertices[i].y * scale;
    }
}

void GlyphData::SetExtrudeDepth(float depth) {
    const int N = _frontVertIndex;
    const int count = static_cast<int>(_vertices.size());
    // Equal sizes identify the full mesh. For other selections the depth is recorded but no vertex
    // moves.
    if (count == static_cast<int>(_baseVertices.size())) {
        for (int i = N; i < 2 * N && i < count; ++i) _vertices[i].z = depth;
        // Odd indices past 2N are the back halves of the wall pairs; with N = 10 these are 21, 23
        // and so on.
        for (int i = 2 * N + 1; i < count; i += 2) _vertices[i].z = depth;
    }
    _extrudeDepth = depth;
    _useBack = true;
}

}  // namespace ZR_Text
