/*
 * Builds guide outlines as sampled 3D polylines and turns them into 2D canvas polylines.
 * UpdateScreenMapping drives the work: the base class checks for changed inputs, the virtual
 * InitVertices fills vertices_, VisibleRuns projects and splits each polyline into lines_, and
 * JoinRuns merges the runs into points_. The emitter shapes override InitVertices alone. The arrow
 * and square gizmos also regroup lines_ and points_ by axis after a successful mapping, so the
 * order in which they append polylines matters.
 */
#include "particles/ZRParticleShapeDataFree.h"

#include <array>
#include <cmath>

#include "particles/ZRParticleShapeDataV1.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

// ---------------------------------------------------------------------------------------------
// Common mapping

ZRParticleShapeDataFree::ZRParticleShapeDataFree() {
    shape_ = ZRParticleShapeType::Nothing;
    version_ = ZRParticleHelperVersion::V2;
}

int ZRParticleShapeDataFree::SampleCount() const { return zr_guides::SampleCount(mPointMultiplier); }

// An empty list makes InitLines return false, so a class that does not override this gets no
// lines.
void ZRParticleShapeDataFree::InitVertices(const Vector3&) { vertices_.clear(); }

bool ZRParticleShapeDataFree::InitLines(const Vector3& axisScale) {
    InitVertices(axisScale);
    if (vertices_.empty()) return false;
    // After RegroupByAxis lines_ holds 3 groups while vertices_ holds 15 or 39 polylines. The
    // sizes then differ and the entries are recreated, so that UpdateScreenMapping can write
    // lines_[i] for every polyline.
    if (lines_.size() != vertices_.size()) lines_.assign(vertices_.size(), {});
    return true;
}

// Projected points are measured from the canvas centre, so at coordinate scale 1 an 800 x 600
// canvas ends at (400, 300) and the point (800, 600) lies outside it.
std::vector<Vector2> ZRParticleShapeDataFree::OverScreenLine(const Vector2& canvasSize) {
    return {canvasSize, canvasSize};
}

std::vector<Vector3> ZRParticleShapeDataFree::CalculateVertices(const Vector3& centre, float radius, int n) {
    return ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(centre, radius, n);
}

// The axis is converted by number, so this enum and the one in ZRParticleShapeDataSphere must keep
// equal values; reordering one would put circles in another plane without a compile error.
std::vector<Vector3> ZRParticleShapeDataFree::CalculateCircleVertices(const Vector3& centre, const Vector3& radius,
                                                                      Axis axis, int n) {
    return ZRParticleShapeDataSphere::CalculateCircleVertices(
        centre, radius, static_cast<ZRParticleShapeDataSphere::Axis>(static_cast<std::int32_t>(axis)), n);
}

std::vector<std::vector<Vector2>> ZRParticleShapeDataFree::VisibleRuns(const std::vector<Vector3>& polyline) const {
    std::vector<std::vector<Vector2>> runs;
    std::vector<Vector2> run;
    bool previousInvalid = false;
    Vector2 remembered;
    for (const Vector3& p : polyline) {
        bool valid = false;
        const Vector2 s = WorldToScreenPoint(p, mMvp, mCanvasSize, valid) * mCoordScale;
        if (valid) {
            // The last point before the canvas was entered leads the run in, so the drawn line
            // starts outside the canvas and not at the first visible sample.
            if (previousInvalid) run.push_back(remembered);
            run.push_back(s);
            previousInvalid = false;
        } else {
            if (!run.empty()) {
                // The count includes the lead-in point but not the closing one. Off, five visible,
                // off makes 6 points, is kept and ends with 7; five visible points at the very
                // start of the polyline make 5 and are dropped.
                if (run.size() > 5) {
                    run.push_back(s);
                    runs.push_back(std::move(run));
                }
                // A moved-from vector has unspecified contents, so the run is emptied before it is
                // used again.
                run.clear();
            }
            previousInvalid = true;
            remembered = s;
        }
    }
    // A polyline that ends on the canvas has no closing point to add, and this last run is kept at
    // any length.
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

namespace {
bool BeyondRight(const Vector2& p, const Vector2& c) { return p.x > c.x / 2 && p.x > 0; }
bool BeyondLeft(const Vector2& p, const Vector2& c) { return p.x < -c.x / 2 && p.x < 0; }
bool BeyondTop(const Vector2& p, const Vector2& c) { return p.y > c.y / 2 && p.y > 0; }
bool BeyondBottom(const Vector2& p, const Vector2& c) { return p.y < -c.y / 2 && p.y < 0; }
}  // namespace

// Walks the runs in order and, between the last point P of one and the first point Q of the next,
// adds corner points chosen by the canvas edges that P and Q lie beyond. The connecting line then
// goes around the canvas and does not cut across it.
std::vector<Vector2> ZRParticleShapeDataFree::JoinRuns(const std::vector<std::vector<Vector2>>& runs,
                                                       const Vector2& canvasSize) {
    std::vector<Vector2> out;
    if (runs.empty()) return out;
    out = runs[0];
    const float w = canvasSize.x, h = canvasSize.y;
    for (std::size_t j = 1; j < runs.size(); ++j) {
        const auto& run = runs[j];
        if (run.empty()) continue;
        const Vector2 P = runs[j - 1].empty() ? out.back() : runs[j - 1].back();
        const Vector2 Q = run.front();
        const bool pr = BeyondRight(P, canvasSize), pl = BeyondLeft(P, canvasSize);
        const bool pt = BeyondTop(P, canvasSize), pb = BeyondBottom(P, canvasSize);
        const bool qr = BeyondRight(Q, canvasSize), ql = BeyondLeft(Q, canvasSize);
        const bool qt = BeyondTop(Q, canvasSize), qb = BeyondBottom(Q, canvasSize);
        // The direction in which run j continues from its first point.
        const Vector2 next = run.size() > 1 ? run[1] : Q;
        // A point past a corner is beyond two edges at once, so several cases can match and the
        // first one wins; a shared edge is tested first because it needs no detour. If P or Q is
        // beyond no edge, no case matches and the runs are joined directly.
        if ((pr && qr) || (pb && qb) || (pl && ql) || (pt && qt)) {
            // beyond the same edge: no connecting point
        } else if ((pl && qb) || (pr && qt)) {
            // Left to bottom: P = (-410, 100) and Q = (50, -310) on an 800 x 600 canvas add (-410,
            // -310), which lies past the bottom left corner.
            out.emplace_back(P.x, Q.y);
        } else if ((qr && pb) || (ql && pt) || (qr && pt) || (ql && pb)) {
            // Here P is beyond the top or bottom and Q beyond a side, so the corner takes its x
            // from Q and its y from P: (50, 310) to (410, 20) adds (410, 310).
            out.emplace_back(Q.x, P.y);
        } else if ((pr && qb) || (pl && qt)) {
            out.emplace_back(P.x, Q.y);
        } else if ((pl && qr) || (pr && ql)) {
            // Opposite sides need two corners, and the detour takes the side that run j moves away
            // from. With h = 600, Q = (420, 10) and next = (390, 40) the run climbs, so both
            // corners get y = -600. A run of one point has next equal to Q and takes +h.
            const float Y = next.y > Q.y ? -h : h;
            out.emplace_back(P.x, Y);
            out.emplace_back(Q.x, Y);
        } else if ((pt && qb) || (pb && qt)) {
            // The same rule turned by a quarter: a run that heads right from Q is reached around
            // the left, at x = -w.
            const float X = next.x > Q.x ? -w : w;
            out.emplace_back(X, P.y);
            out.emplace_back(X, Q.y);
        }
        out.insert(out.end(), run.begin(), run.end());
    }
    return out;
}

bool ZRParticleShapeDataFree::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                  float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                  float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    // The new inputs are already stored at this point, so a repeated call with the same values
    // stops at the base check above.
    if (!InitLines(axisScale)) return false;
    for (std::size_t i = 0; i < vertices_.size(); ++i) lines_[i] = VisibleRuns(vertices_[i]);
    std::vector<std::vector<Vector2>> joined;
    joined.reserve(lines_.size());
    // A polyline without runs still gets an entry, which keeps points_[i] matched to vertices_[i].
    for (const auto& runs : lines_)
        joined.push_back(runs.empty() ? OverScreenLine(mCanvasSize) : JoinRuns(runs, mCanvasSize));
    points_ = std::move(joined);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Shapes

ZRParticleShapeDataSphereFree::ZRParticleShapeDataSphereFree() { shape_ = ZRParticleShapeType::Sphere; }

// Entries 0 to 2 are the outer circles about x, y and z, and 3 to 5 the inner ones. A radius of 2
// with thickness 0.25 gives inner circles of radius 1.5; at thickness 0 they would coincide with
// the outer ones and at 1 shrink to a point.
void ZRParticleShapeDataSphereFree::InitVertices(const Vector3&) {
    const int n = SampleCount();
    const Vector3 o(0.0f, 0.0f, 0.0f);
    const Vector3 r(mRadius, mRadius, mRadius);
    vertices_.clear();
    for (Axis a : {Axis::X, Axis::Y, Axis::Z}) vertices_.push_back(CalculateCircleVertices(o, r, a, n));
    if (PartialThickness())
        for (Axis a : {Axis::X, Axis::Y, Axis::Z})
            vertices_.push_back(CalculateCircleVertices(o, r * (1.0f - mThick), a, n));
}

ZRParticleShapeDataConeFree::ZRParticleShapeDataConeFree() { shape_ = ZRParticleShapeType::Cone; }

void ZRParticleShapeDataConeFree::InitVertices(const Vector3&) {
    const int n = SampleCount();
    // Above 80 degrees only half of the excess counts, so 90 becomes 85 and the tangent stays
    // finite there. The two branches meet at 80, so the top radius does not jump.
    const float angle = mAngle > 80.0f ? (mAngle - 80.0f) * 0.5f + 80.0f : mAngle;
    const float t = std::tan(angle * ZRParticleShapeDataCone2::deg2rad);
    const float height = ZRParticleShapeDataCone2::defaultHeight;
    const Vector3 o(0.0f, 0.0f, 0.0f), topCentre(0.0f, 0.0f, height);
    // Pillars at 0, q - 1, 2q - 1, 3q - 1 (q = n / 4), kept inside the circle for tiny n.
    const int q = n / 4;
    // For n = 20 this gives 0, 4, 9 and 14. The circle samples start one step after angle 0, so
    // these lie at 1, 5, 10 and 15 steps of 2pi / 19, about a quarter turn apart.
    std::array<int, 4> idx{0, q - 1, 2 * q - 1, 3 * q - 1};
    for (int& i : idx) i = std::max(0, std::min(i, n - 1));

    vertices_.clear();
    auto add = [&](float topRadius, float bottomRadius) {
        std::vector<Vector3> top = CalculateVertices(topCentre, topRadius, n);
        std::vector<Vector3> bottom = CalculateVertices(o, bottomRadius, n);
        vertices_.push_back(top);
        vertices_.push_back(bottom);
        for (int i : idx) {
            // With n below 2 the circles are empty; an empty polyline then stands in for the
            // pillar, so a shell always adds six entries.
            if (i < static_cast<int>(top.size()) && i < static_cast<int>(bottom.size()))
                vertices_.push_back(PaddingVertices(bottom[static_cast<std::size_t>(i)], top[static_cast<std::size_t>(i)], n));
            else
                vertices_.push_back({});
        }
    };
    // The top widens with the height: at 45 degrees, radius 1 and height 5 its radius is 6. The
    // inner shell scales both radii by 1 - thick but keeps the height.
    add(mRadius + height * t, mRadius);
    if (PartialThickness()) add((mRadius + height * t) * (1.0f - mThick), mRadius * (1.0f - mThick));
}

namespace {
const std::array<Vector3, 8> kBoxCorners{Vector3(-0.5f, -0.5f, -0.5f), Vector3(-0.5f, 0.5f, -0.5f),
                                         Vector3(0.5f, 0.5f, -0.5f),   Vector3(0.5f, -0.5f, -0.5f),
                                         Vector3(-0.5f, -0.5f, 0.5f),  Vector3(-0.5f, 0.5f, 0.5f),
                                         Vector3(0.5f, 0.5f, 0.5f),    Vector3(0.5f, -0.5f, 0.5f)};
// Index pairs into kBoxCorners: four edges around the face at z = -0.5, four around the face at z
// = 0.5, then the four that join them.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
}  // namespace

ZRParticleShapeDataBoxFree::ZRParticleShapeDataBoxFree() { shape_ = ZRParticleShapeType::Box; }

void ZRParticleShapeDataBoxFree::InitVertices(const Vector3&) {
    const int n = SampleCount();
    vertices_.clear();
    for (const auto& e : kBoxEdges) vertices_.push_back(PaddingVertices(kBoxCorners[e[0]], kBoxCorners[e[1]], n));
}

ZRParticleShapeDataSpriteFree::ZRParticleShapeDataSpriteFree() { shape_ = ZRParticleShapeType::Sprite; }

// The sides are separate polylines, so each is split into runs and joined by itself.
void ZRParticleShapeDataSpriteFree::InitVertices(const Vector3&) {
    const int n = SampleCount();
    const Vector3 a(-0.5f, -0.5f, 0.0f), b(-0.5f, 0.5f, 0.0f), c(0.5f, 0.5f, 0.0f), d(0.5f, -0.5f, 0.0f);
    vertices_ = {PaddingVertices(a, b, n), PaddingVertices(b, c, n), PaddingVertices(c, d, n), PaddingVertices(d, a, n)};
}

// ---------------------------------------------------------------------------------------------
// Gizmos

ZRParticleShapeDataAxisFree::ZRParticleShapeDataAxisFree() = default;

// Axis lines must stay entries 0 to 2, because RegroupByAxis looks for handles from entry 3 on.
// Subclasses call this first, both for that order and to have verticesCount set before they sample
// their handles.
void ZRParticleShapeDataAxisFree::InitVertices(const Vector3&) {
    verticesCount = SampleCount();
    const Vector3 o(0.0f, 0.0f, 0.0f);
    vertices_ = {PaddingVertices(o, Vector3(edge_length, 0.0f, 0.0f), verticesCount),
                 PaddingVertices(o, Vector3(0.0f, -edge_length, 0.0f), verticesCount),
                 PaddingVertices(o, Vector3(0.0f, 0.0f, -edge_length), verticesCount)};
}

// With 4 handles per axis, axis 1 collects entry 1 and entries 7 to 10; with 12, axis 2 collects
// entry 2 and entries 27 to 38. The result replaces the joined points_ of the common mapping.
void ZRParticleShapeDataAxisFree::RegroupByAxis(int handlesPerAxis) {
    const auto copy = lines_;
    std::vector<std::vector<std::vector<Vector2>>> groups(3);
    for (int a = 0; a < 3; ++a) {
        auto& g = groups[static_cast<std::size_t>(a)];
        auto take = [&](int i) {
            if (i < static_cast<int>(copy.size()))
                g.insert(g.end(), copy[static_cast<std::size_t>(i)].begin(), copy[static_cast<std::size_t>(i)].end());
        };
        take(a);
        for (int k = 0; k < handlesPerAxis; ++k) take(3 + handlesPerAxis * a + k);
    }
    lines_ = std::move(groups);
    points_.clear();
    // The front is a single run, not a joined polyline. If the axis line itself has no visible
    // run, it is the first run of that axis's handles.
    for (const auto& g : lines_) points_.push_back(g.empty() ? OverScreenLine(mCanvasSize) : g.front());
}

ZRParticleShapeDataAxisArrowFree::ZRParticleShapeDataAxisArrowFree() { edges = 15; }

void ZRParticleShapeDataAxisArrowFree::InitVertices(const Vector3& axisScale) {
    ZRParticleShapeDataAxisFree::InitVertices(axisScale);
    const int n = verticesCount;
    // Setback from the tip and half-width are the same length, and it shrinks as the scale grows:
    // 0.0625 at scale 1, 0.03125 at scale 2. The scale components must not be zero.
    const float sx = 0.0625f / axisScale.x, sy = 0.0625f / axisScale.y, sz = 0.0625f / axisScale.z;
    const Vector3 tx(1, 0, 0), ty(0, -1, 0), tz(0, 0, -1);
    for (const Vector3& p : {Vector3(1 - sx, sx, 0), Vector3(1 - sx, 0, sx), Vector3(1 - sx, -sx, 0),
                             Vector3(1 - sx, 0, -sx)})
        vertices_.push_back(PaddingVertices(tx, p, n));
    for (const Vector3& p : {Vector3(-sy, sy - 1, 0), Vector3(0, sy - 1, sy), Vector3(sy, sy - 1, 0),
                             Vector3(0, sy - 1, -sy)})
        vertices_.push_back(PaddingVertices(ty, p, n));
    for (const Vector3& p : {Vector3(-sz, 0, sz - 1), Vector3(0, -sz, sz - 1), Vector3(sz, 0, sz - 1),
                             Vector3(0, sz, sz - 1)})
        vertices_.push_back(PaddingVertices(tz, p, n));
}

bool ZRParticleShapeDataAxisArrowFree::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                           float pointMultiplier, float coordScale,
                                                           const Vector3& axisScale, float angle, float radius,
                                                           float thick) {
    if (!ZRParticleShapeDataFree::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                      radius, thick))
        return false;
    // Only done after a rebuild. When nothing changed lines_ already holds the three groups, and a
    // second pass would take those groups for single polylines.
    RegroupByAxis(4);
    return true;
}

ZRParticleShapeDataAxisSquareFree::ZRParticleShapeDataAxisSquareFree() { edges = 39; }

void ZRParticleShapeDataAxisSquareFree::InitVertices(const Vector3& axisScale) {
    ZRParticleShapeDataAxisFree::InitVertices(axisScale);
    const int n = verticesCount;
    auto edge = [&](const Vector3& a, const Vector3& b) { vertices_.push_back(PaddingVertices(a, b, n)); };
    {
        // The cube is centred on the tip (1, 0, 0): at scale 1 its faces lie at x = 0.9375 and
        // 1.0625. Its 12 edges become entries 3 to 14.
        const float s = 0.0625f / axisScale.x, a = 1 - s, b = 1 + s;
        edge({a, -s, s}, {a, -s, -s}); edge({a, -s, -s}, {a, s, -s}); edge({a, s, -s}, {a, s, s});
        edge({a, -s, s}, {a, s, s});   edge({b, -s, s}, {b, -s, -s}); edge({b, -s, -s}, {b, s, -s});
        edge({b, s, -s}, {b, s, s});   edge({b, -s, s}, {b, s, s});   edge({a, -s, s}, {b, -s, s});
        edge({a, -s, -s}, {b, -s, -s}); edge({a, s, -s}, {b, s, -s}); edge({a, s, s}, {b, s, s});
    }
    {
        // The y and z axes point to the negative side, so c = -0.9375 is the face nearer the
        // origin and d = -1.0625 the far one at scale 1. These edges are entries 15 to 26, and
        // those of z follow as 27 to 38.
        const float s = 0.0625f / axisScale.y, c = s - 1, d = -1 - s;
        edge({-s, c, -s}, {s, c, -s}); edge({s, c, -s}, {s, d, -s}); edge({s, d, -s}, {-s, d, -s});
        edge({-s, c, -s}, {-s, d, -s}); edge({-s, c, s}, {s, c, s}); edge({s, c, s}, {s, d, s});
        edge({s, d, s}, {-s, d, s});   edge({-s, c, s}, {-s, d, s}); edge({-s, c, -s}, {-s, c, s});
        edge({s, c, -s}, {s, c, s});   edge({s, d, -s}, {s, d, s});  edge({-s, d, -s}, {-s, d, s});
    }
    {
        const float s = 0.0625f / axisScale.z, e = s - 1, f = -1 - s;
        edge({s, s, e}, {s, -s, e});   edge({s, -s, e}, {-s, -s, e}); edge({-s, -s, e}, {-s, s, e});
        edge({s, s, e}, {-s, s, e});   edge({s, s, f}, {s, -s, f});   edge({s, -s, f}, {-s, -s, f});
        edge({-s, -s, f}, {-s, s, f}); edge({s, s, f}, {-s, s, f});   edge({s, s, e}, {s, s, f});
        edge({s, -s, e}, {s, -s, f});  edge({-s, -s, e}, {-s, -s, f}); edge({-s, s, e}, {-s, s, f});
    }
}

bool ZRParticleShapeDataAxisSquareFree::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                            float pointMultiplier, float coordScale,
                                                            const Vector3& axisScale, float angle, float radius,
                                                            float thick) {
    if (!ZRParticleShapeDataFree::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                      radius, thick))
        return false;
    // The 12 must match the number of edges that InitVertices appends for each axis.
    RegroupByAxis(12);
    return true;
}
