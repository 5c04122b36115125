/*
 * Implements the first generation of guide shapes, which project their outlines into points_ and
 * mirror them in lines_. Each UpdateScreenMapping lets the base class store the inputs and stops
 * if nothing changed; the rest reads the stored members. Sphere and the newer cone keep only
 * visible parts of circles, the box and that cone's pillars are cut near the canvas edge by
 * bisection, and the quad, the gizmos and the older cone project every point. Gizmos also fill
 * sequence_ with indexes into their points, so their entry sizes and point order must stay fixed.
 */
#include "particles/ZRParticleShapeDataV1.h"

#include <algorithm>
#include <cmath>

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

namespace zr_guides {
// Rounds up, so a multiplier of 1 gives 20 points and 0.33 gives 7. A multiplier of 0 gives 0
// points, which the circle builders answer with an empty list.
int SampleCount(float pointMultiplier) { return static_cast<int>(std::ceil(20.0f * pointMultiplier)); }
}  // namespace zr_guides

namespace {

constexpr float kTwoPi = 6.28318530717959f;

// A partial thickness of the first generation: neither 1 nor 0 at five decimals (a value outside
// 0..1 counts as partial).
bool PartialThickness(float thick) {
    // At thickness 1 the inner outline would shrink to a point and at 0 it would lie on the outer
    // one, so neither needs inner shapes. 0.999999 rounds to 1 at five decimals and counts as
    // full.
    return !(ZRParticleShapeData::Equals(thick, 1.0f) || ZRParticleShapeData::Equals(thick, 0.0f));
}

// The visible runs of one sampled circle: a point joins the current run when it is on the canvas
// or the run is empty; the first point off the canvas after it ends the run, which is kept only
// with more than 5 points. The last run is kept whatever its length.
void AppendVisibleRuns(const std::vector<Vector3>& pts, const Matrix4x4& mvp, const Vector2& canvasSize,
                       float coordScale, std::vector<std::vector<Vector2>>& out) {
    std::vector<Vector2> run;
    for (const Vector3& p : pts) {
        bool valid = false;
        const Vector2 s = ZRParticleShapeData::WorldToScreenPoint(p, mvp, canvasSize, valid);
        // An empty run takes any point, so an off-canvas point can lead a run in. Off, off, on:
        // the first point starts a run, the second ends it with 1 point and it is dropped, and the
        // visible point starts afresh.
        if (valid || run.empty()) {
            run.push_back(s * coordScale);
        } else {
            // The off-canvas point that ends the run is not added to it, unlike in
            // ZRParticleShapeDataFree::VisibleRuns.
            if (run.size() > 5) out.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) out.push_back(std::move(run));
}

// Pillar index i of the four at 0, q - 1, 2q - 1, 3q - 1 (q = n / 4), kept inside the circle.
std::array<int, 4> PillarIndexes(int n) {
    // For n = 20, q is 5 and the indexes are 0, 4, 9 and 14. For n = 3, q is 0 and the three
    // negative values are raised to 0.
    const int q = n / 4;
    std::array<int, 4> idx{0, q - 1, 2 * q - 1, 3 * q - 1};
    // The inner max keeps the upper limit at 0 or above for n = 0; std::clamp requires that the
    // lower limit does not exceed the upper.
    for (int& i : idx) i = std::clamp(i, 0, std::max(n - 1, 0));
    return idx;
}

std::vector<Vector3> Pillar(const std::vector<Vector3>& bottom, const std::vector<Vector3>& top, int index) {
    // Circles with fewer than two samples are empty, so even index 0 can be out of range; the
    // pillar is then an empty list.
    if (index < 0 || index >= static_cast<int>(bottom.size()) || index >= static_cast<int>(top.size())) return {};
    return {bottom[static_cast<std::size_t>(index)], top[static_cast<std::size_t>(index)]};
}

// Every point projected, visible or not, times the coordinate scale.
std::vector<Vector2> ProjectAll(const std::vector<Vector3>& pts, const Matrix4x4& mvp, const Vector2& canvasSize,
                                float coordScale) {
    // The result has one entry per input point, in the same order, so indexes into the 3D list
    // also fit the 2D list. A point whose w is not above zero comes out as (0, 0).
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (const Vector3& p : pts) out.push_back(ZRParticleShapeData::WorldToScreenPoint(p, mvp, canvasSize) * coordScale);
    return out;
}

// lines: one group per entry of points, holding that entry alone.
std::vector<std::vector<std::vector<Vector2>>> OneGroupPerEntry(const std::vector<std::vector<Vector2>>& points) {
    // Copies the entries, so callers run this before they move the same list into points_.
    std::vector<std::vector<std::vector<Vector2>>> lines;
    lines.reserve(points.size());
    for (const auto& e : points) lines.push_back({e});
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sphere

ZRParticleShapeDataSphere::ZRParticleShapeDataSphere() { name_ = "sphere"; }

// Samples n - 1 angles in steps of 2pi / n, starting one step after 0, then repeats the first
// point. For n = 4 that is 90, 180, 270 and again 90 degrees, so the closing line spans two steps.
// The circle about an axis leaves that axis's coordinate at the centre and uses the two other
// radii.
std::vector<Vector3> ZRParticleShapeDataSphere::CalculateCircleVertices(const Vector3& centre, const Vector3& radius,
                                                                        Axis axis, int n) {
    std::vector<Vector3> out;
    if (n < 1) return out;
    out.reserve(static_cast<std::size_t>(n));
    const float a = kTwoPi / static_cast<float>(n);
    for (int k = 0; k < n - 1; ++k) {
        const float theta = static_cast<float>(k + 1) * a;
        const float c = std::cos(theta), s = std::sin(theta);
        switch (axis) {
            case Axis::X: out.push_back(centre + Vector3(0.0f, radius.y * c, radius.z * s)); break;
            case Axis::Y: out.push_back(centre + Vector3(radius.x * c, 0.0f, radius.z * s)); break;
            case Axis::Z: out.push_back(centre + Vector3(radius.x * c, radius.y * s, 0.0f)); break;
        }
    }
    // A single point has nothing to repeat.
    if (!out.empty()) out.push_back(out.front());
    return out;
}

// Reads the stored multiplier, thickness and radius, so it must follow the base
// UpdateScreenMapping, which sets them.
void ZRParticleShapeDataSphere::InitZRParticleShapeDataSphere() {
    verticesCount = zr_guides::SampleCount(mPointMultiplier);
    hasThick = PartialThickness(mThick);
    const Vector3 o(0.0f, 0.0f, 0.0f);
    const Vector3 r(mRadius, mRadius, mRadius);
    m_xAxisCircleVertices = CalculateCircleVertices(o, r, Axis::X, verticesCount);
    m_yAxisCircleVertices = CalculateCircleVertices(o, r, Axis::Y, verticesCount);
    m_zAxisCircleVertices = CalculateCircleVertices(o, r, Axis::Z, verticesCount);
    if (hasThick) {
        // A radius of 4 with thickness 0.5 gives inner circles of radius 2.
        const Vector3 ri = r * (1.0f - mThick);
        m_xiAxisCircleVertices = CalculateCircleVertices(o, ri, Axis::X, verticesCount);
        m_yiAxisCircleVertices = CalculateCircleVertices(o, ri, Axis::Y, verticesCount);
        m_ziAxisCircleVertices = CalculateCircleVertices(o, ri, Axis::Z, verticesCount);
    } else {
        // Drops the inner circles of an earlier call, so none remain once the thickness is no
        // longer partial.
        m_xiAxisCircleVertices.clear();
        m_yiAxisCircleVertices.clear();
        m_ziAxisCircleVertices.clear();
    }
}

bool ZRParticleShapeDataSphere::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                    float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                    float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    InitZRParticleShapeDataSphere();
    // One flat list takes the runs of the circles in turn. A circle can add none, one or several,
    // so the index of an entry does not tell which circle it came from.
    std::vector<std::vector<Vector2>> runs;
    AppendVisibleRuns(m_xAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
    AppendVisibleRuns(m_yAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
    AppendVisibleRuns(m_zAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
    if (hasThick) {
        AppendVisibleRuns(m_xiAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
        AppendVisibleRuns(m_yiAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
        AppendVisibleRuns(m_ziAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, runs);
    }
    lines_ = OneGroupPerEntry(runs);
    points_ = std::move(runs);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cone

ZRParticleShapeDataCone2::ZRParticleShapeDataCone2() { name_ = "cone"; }

// Unlike the sphere's circle, the step is 2pi / (n - 1), so the samples go all the way round: n =
// 5 gives 90, 180, 270 and 360 degrees and then 90 again, five points in total.
std::vector<Vector3> ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(const Vector3& centre, float radius,
                                                                                  int n) {
    std::vector<Vector3> out;
    if (n < 2) return out;  // the step divides by n - 1
    out.reserve(static_cast<std::size_t>(n));
    const float a = kTwoPi / static_cast<float>(n - 1);
    for (int k = 0; k < n - 1; ++k) {
        const float theta = static_cast<float>(k + 1) * a;
        out.push_back(centre + Vector3(radius * std::cos(theta), radius * std::sin(theta), 0.0f));
    }
    out.push_back(out.front());
    return out;
}

// Halves the part above 80 degrees: 85 becomes 82.5 and 90 becomes 85. This keeps the tangent that
// UpdateCircleVerticesWithRadius takes finite at 90 degrees.
float ZRParticleShapeDataCone2::EffectiveAngle() const {
    return mAngle > 80.0f ? (mAngle - 80.0f) * 0.5f + 80.0f : mAngle;
}

// The sample count and hasThick must be set before the last call, because
// UpdateCircleVerticesWithRadius reads both.
void ZRParticleShapeDataCone2::InitZRParticleShapeDataCone() {
    circleVerticesCount = zr_guides::SampleCount(mPointMultiplier);
    edgeVerticesCount = 2;
    hasThick = PartialThickness(mThick);
    UpdateCircleVerticesWithRadius(mRadius, defaultHeight, false);
}

// Builds the shells for a height h. The top radius shrinks with h, so a lower pillar top stays on
// the same slanted line: at 45 degrees and radius 1 it is 6 for height 5 and 3.5 for height 2.5.
// With pillarsOnly the stored circles keep their full height, which lets the pillar search try
// heights freely.
void ZRParticleShapeDataCone2::UpdateCircleVerticesWithRadius(float r, float h, bool pillarsOnly) {
    const float t = std::tan(EffectiveAngle() * deg2rad);
    const Vector3 o(0.0f, 0.0f, 0.0f);
    const Vector3 topCentre(0.0f, 0.0f, h);
    pillarIndexes = PillarIndexes(circleVerticesCount);

    auto build = [&](float topRadius, float bottomRadius, std::vector<Vector3>& topOut, std::vector<Vector3>& bottomOut,
                     std::array<std::vector<Vector3>, 4>& pillars) {
        std::vector<Vector3> top = CalculateCircleVerticesWith_Circle(topCentre, topRadius, circleVerticesCount);
        std::vector<Vector3> bottom = CalculateCircleVerticesWith_Circle(o, bottomRadius, circleVerticesCount);
        // Pillar copies its two points out of the circles, so it has to run before they are moved
        // away below.
        for (int k = 0; k < 4; ++k) pillars[static_cast<std::size_t>(k)] = Pillar(bottom, top, pillarIndexes[k]);
        if (!pillarsOnly) {
            topOut = std::move(top);
            bottomOut = std::move(bottom);
        }
    };
    build(t * h + r, r, m_topAxisCircleVertices, m_bottomAxisCircleVertices, m_edgeVertices);
    // Without partial thickness the inner members keep whatever they held; UpdateScreenMapping
    // reads them only when hasThick is set.
    if (hasThick)
        build((t * h + r) * (1.0f - mThick), (1.0f - mThick) * r, mi_topAxisCircleVertices, mi_bottomAxisCircleVertices,
              mi_edgeVertices);
}

// Succeeds only if every point of the pillar is on the canvas. On failure out may already hold the
// bottom point, so a caller must use it only when the result is true.
bool ZRParticleShapeDataCone2::ComputePillar(const std::vector<Vector3>& pillar, const Matrix4x4& mvp,
                                             const Vector2& canvasSize, float coordScale,
                                             std::vector<Vector2>& out) const {
    out.clear();
    if (pillar.size() < 2) return false;
    for (const Vector3& p : pillar) {
        bool valid = false;
        const Vector2 s = WorldToScreenPoint(p, mvp, canvasSize, valid);
        if (!valid) return false;
        out.push_back(s * coordScale);
    }
    return true;
}

// Finds for each pillar the greatest height whose top is still visible, by bisection between 0 and
// the full height. It overwrites the stored pillars with each trial, so they do not hold the full
// height afterwards. If the bottom point is off the canvas every trial fails and that pillar's
// result stays empty.
std::array<std::vector<Vector2>, 4> ZRParticleShapeDataCone2::ComputePillar(const Matrix4x4& mvp,
                                                                           const Vector2& canvasSize, float coordScale,
                                                                           float height, int iterations, bool outer) {
    std::array<std::vector<Vector2>, 4> result;
    for (int k = 0; k < 4; ++k) {
        float lower = 0.0f, upper = height, trial = height;
        for (int it = 0; it < iterations; ++it) {
            // With height 5 and a top that is visible up to 3, the trials are 5 (fails), 2.5
            // (fits), 3.75 and 3.125 (fail), 2.8125 (fits). Ten trials narrow the range to 5 /
            // 512, about 0.01.
            UpdateCircleVerticesWithRadius(mRadius, trial, true);
            const auto& pillar = outer ? m_edgeVertices[static_cast<std::size_t>(k)]
                                       : mi_edgeVertices[static_cast<std::size_t>(k)];
            std::vector<Vector2> projected;
            if (ComputePillar(pillar, mvp, canvasSize, coordScale, projected)) {
                // A success always lies above the earlier ones, so overwriting the result keeps
                // the tallest pillar that fits.
                result[static_cast<std::size_t>(k)] = std::move(projected);
                // Only the first trial equals the full height; if it fits there is nothing left to
                // search.
                if (trial == height) break;
                lower = trial;
                trial = (trial + upper) * 0.5f;
            } else {
                upper = trial;
                trial = (trial + lower) * 0.5f;
            }
        }
    }
    return result;
}

bool ZRParticleShapeDataCone2::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                   float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                   float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    InitZRParticleShapeDataCone();
    std::vector<std::vector<Vector2>> entries;
    AppendVisibleRuns(m_topAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, entries);
    AppendVisibleRuns(m_bottomAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, entries);
    // Four entries are added whether or not a pillar was found, so some may be empty. The circles
    // were appended first from the full-height members, which the pillar search leaves alone.
    for (auto& p : ComputePillar(mMvp, mCanvasSize, mCoordScale, defaultHeight, 10, true)) entries.push_back(std::move(p));
    if (hasThick) {
        AppendVisibleRuns(mi_topAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, entries);
        AppendVisibleRuns(mi_bottomAxisCircleVertices, mMvp, mCanvasSize, mCoordScale, entries);
        for (auto& p : ComputePillar(mMvp, mCanvasSize, mCoordScale, defaultHeight, 10, false))
            entries.push_back(std::move(p));
    }
    lines_ = OneGroupPerEntry(entries);
    points_ = std::move(entries);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Box

ZRParticleShapeDataBox::ZRParticleShapeDataBox() {
    // The box depends on none of the mapping inputs, so its edges are sampled once here and
    // UpdateScreenMapping only projects them.
    name_ = "box";
    const std::array<Vector3, 8> c{Vector3(-0.5f, -0.5f, -0.5f), Vector3(-0.5f, 0.5f, -0.5f),
                                   Vector3(0.5f, 0.5f, -0.5f),   Vector3(0.5f, -0.5f, -0.5f),
                                   Vector3(-0.5f, -0.5f, 0.5f),  Vector3(-0.5f, 0.5f, 0.5f),
                                   Vector3(0.5f, 0.5f, 0.5f),    Vector3(0.5f, -0.5f, 0.5f)};
    constexpr int kEdges[edgeCount][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int e = 0; e < edgeCount; ++e)
        m_EdgeVertices[static_cast<std::size_t>(e)] = PaddingVertices(c[kEdges[e][0]], c[kEdges[e][1]], verticesCount);
}

// Uses just the two ends of the sampled edge, since a straight edge stays straight in projection.
std::vector<Vector2> ZRParticleShapeDataBox::GetValidEdgeMap(const std::vector<Vector3>& edge) const {
    if (edge.size() < 2) return {};
    return GetValidEdgeMap(edge.front(), edge.back());
}

// Returns both ends if both are visible and nothing if neither is. With one visible end, five
// halvings look for the place where the edge leaves the canvas, and the part from the visible end
// to the last visible trial is returned.
std::vector<Vector2> ZRParticleShapeDataBox::GetValidEdgeMap(const Vector3& a, const Vector3& b) const {
    bool validA = false, validB = false;
    const Vector2 pa = WorldToScreenPoint(a, mMvp, mCanvasSize, validA);
    const Vector2 pb = WorldToScreenPoint(b, mMvp, mCanvasSize, validB);
    if (validA && validB) return {pa * mCoordScale, pb * mCoordScale};
    if (!validA && !validB) return {};
    const Vector3 from = validA ? a : b;  // the visible end
    Vector3 validBound = from;
    Vector3 invalidBound = validA ? b : a;
    Vector3 trial = (validBound + invalidBound) * 0.5f;
    bool found = false;
    Vector2 last;
    for (int it = 0; it < 5; ++it) {
        // If the edge leaves the canvas at 0.6 of its length, the trials are 0.5 (visible), 0.75
        // and 0.625 (not), 0.5625 and 0.59375 (visible), so the line ends at 0.59375.
        bool validTrial = false;
        const Vector2 pt = WorldToScreenPoint(trial, mMvp, mCanvasSize, validTrial);
        if (validTrial) {  // the visible end is valid, so the segment to the trial counts
            found = true;
            last = pt;
            validBound = trial;
        } else {
            invalidBound = trial;
        }
        trial = (validBound + invalidBound) * 0.5f;
    }
    // No trial was visible: the visible part is shorter than 1/32 of the edge, the smallest trial,
    // and is left out.
    if (!found) return {};
    // The visible end comes first, so an edge whose second end is the visible one is returned in
    // reverse direction.
    return {(validA ? pa : pb) * mCoordScale, last * mCoordScale};
}

bool ZRParticleShapeDataBox::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                 float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                 float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    std::vector<std::vector<Vector2>> entries;
    for (const auto& edge : m_EdgeVertices) {
        std::vector<Vector2> e = GetValidEdgeMap(edge);
        // Edges without a visible part are skipped, so an entry's index is not an edge number.
        if (!e.empty()) entries.push_back(std::move(e));
    }
    lines_ = OneGroupPerEntry(entries);
    points_ = std::move(entries);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Quad

ZRParticleShapeDataQuad::ZRParticleShapeDataQuad()
    : m_Vertices{Vector3(-0.5f, -0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f),
                 Vector3(0.5f, -0.5f, 0.0f)} {
    name_ = "sprite";
    // The buffers are sized once here because UpdateScreenMapping writes by index, up to
    // points_[0][4], and does not resize them.
    points_.assign(1, std::vector<Vector2>(static_cast<std::size_t>(verticeCount)));
    lines_.assign(1, {std::vector<Vector2>(static_cast<std::size_t>(verticeCount))});
}

bool ZRParticleShapeDataQuad::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                  float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                  float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    // The corners are projected without a visibility test, so the outline always keeps its full
    // set of points.
    auto& out = points_[0];
    for (std::size_t i = 0; i < m_Vertices.size(); ++i)
        out[i] = WorldToScreenPoint(m_Vertices[i], mMvp, mCanvasSize) * mCoordScale;
    // Repeating the first corner closes the square; this must come before the copy into lines_.
    out[4] = out[0];
    lines_[0][0] = out;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Axis gizmos

ZRParticleShapeDataAxis::ZRParticleShapeDataAxis() : ZRParticleShapeDataAxis(3) {}

// Entries 0 to 2 hold the axis lines, and an entryCount of 6 leaves 3 to 5 for the handles of
// subclasses. The axis vertices depend on no input and are built only here; y and z run to the
// negative side.
ZRParticleShapeDataAxis::ZRParticleShapeDataAxis(int entryCount) {
    name_ = "axis";
    const Vector3 o(0.0f, 0.0f, 0.0f);
    m_xAxisVertices = PaddingVertices(o, Vector3(edge_length, 0.0f, 0.0f), verticesCount);
    m_yAxisVertices = PaddingVertices(o, Vector3(0.0f, -edge_length, 0.0f), verticesCount);
    m_zAxisVertices = PaddingVertices(o, Vector3(0.0f, 0.0f, -edge_length), verticesCount);
    const std::size_t m = static_cast<std::size_t>(std::max(entryCount, 3));
    points_.assign(m, {});
    lines_.assign(m, {});
    sequence_.emplace(m);
    for (std::size_t k = 0; k < 3; ++k) {
        points_[k].assign(static_cast<std::size_t>(verticesCount), Vector2());
        lines_[k] = {points_[k]};
        (*sequence_)[k] = {0, 1};
    }
}

// Shared first step of the three gizmos: runs the change check and projects the axis lines into
// entries 0 to 2. Handle entries are left as they were, for the caller to fill.
bool ZRParticleShapeDataAxis::MapAxes(const Matrix4x4& mvp, const Vector2& canvasSize, float pointMultiplier,
                                      float coordScale, const Vector3& axisScale, float angle, float radius,
                                      float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    const std::vector<Vector3>* axes[3] = {&m_xAxisVertices, &m_yAxisVertices, &m_zAxisVertices};
    for (std::size_t k = 0; k < 3; ++k) {
        points_[k] = ProjectAll(*axes[k], mMvp, mCanvasSize, mCoordScale);
        lines_[k] = {points_[k]};
    }
    return true;
}

// Axis 0, 1 or 2 goes to entry 3, 4 or 5, so the object must have been constructed with 6 entries.
// The points must come in the order that sequence_ expects for that entry.
void ZRParticleShapeDataAxis::MapHandle(int axis, const std::vector<Vector3>& handle) {
    const std::size_t e = static_cast<std::size_t>(3 + axis);
    points_[e] = ProjectAll(handle, mMvp, mCanvasSize, mCoordScale);
    lines_[e] = {points_[e]};
}

// Overwrites the points in place when the origin is off the canvas, so the entries keep their
// sizes and the indexes in sequence_ stay valid. It tests the stored matrix and canvas and also
// replaces the axis lines, so it belongs after MapAxes.
bool ZRParticleShapeDataAxis::OriginVisibleOrHide() {
    bool valid = false;
    WorldToScreenPoint(Vector3(0.0f, 0.0f, 0.0f), mMvp, mCanvasSize, valid);
    if (valid) return true;
    const Vector2 hidden(10000.0f, 10000.0f);
    for (auto& entry : points_) std::fill(entry.begin(), entry.end(), hidden);
    for (auto& group : lines_)
        for (auto& line : group) std::fill(line.begin(), line.end(), hidden);
    return false;
}

// The plain axes skip the origin test, so they stay mapped where the arrow and square forms are
// hidden.
bool ZRParticleShapeDataAxis::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                  float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                  float angle, float radius, float thick) {
    return MapAxes(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle, radius, thick);
}

// The base constructor has already set the name and allocated six entries; this one extends the
// name to "axis-arrow" and fills entries 3 to 5.
ZRParticleShapeDataAxisArrow::ZRParticleShapeDataAxisArrow() : ZRParticleShapeDataAxis(6) {
    *name_ += "-arrow";
    // Each arrow has its tip at index 0 and four base points at 1 to 4. The sequence goes back to
    // the tip before every base point, which gives the four lines of the head.
    for (std::size_t k = 3; k < 6; ++k) {
        points_[k].assign(5, Vector2());
        lines_[k] = {points_[k]};
        (*sequence_)[k] = {0, 1, 0, 2, 0, 3, 0, 4};
    }
}

bool ZRParticleShapeDataAxisArrow::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                       float pointMultiplier, float coordScale,
                                                       const Vector3& axisScale, float angle, float radius,
                                                       float thick) {
    if (!MapAxes(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle, radius, thick)) return false;
    // Returns true although no arrow is mapped, because the stored points did change and now hold
    // the hidden position.
    if (!OriginVisibleOrHide()) return true;
    // At axis scale 0.5 the length is 0.125, at 1 it is 0.0625. The division needs scale
    // components other than zero.
    const float sx = 0.0625f / mAxisScale.x, sy = 0.0625f / mAxisScale.y, sz = 0.0625f / mAxisScale.z;
    m_xArrow = {Vector3(1, 0, 0), Vector3(1 - sx, sx, 0), Vector3(1 - sx, 0, sx), Vector3(1 - sx, -sx, 0),
                Vector3(1 - sx, 0, -sx)};
    // The tip lies at y = -1, so the base at sy - 1 is nearer the origin: -0.9375 at scale 1.
    m_yArrow = {Vector3(0, -1, 0), Vector3(-sy, sy - 1, 0), Vector3(0, sy - 1, sy), Vector3(sy, sy - 1, 0),
                Vector3(0, sy - 1, -sy)};
    m_zArrow = {Vector3(0, 0, -1), Vector3(-sz, 0, sz - 1), Vector3(0, -sz, sz - 1), Vector3(sz, 0, sz - 1),
                Vector3(0, sz, sz - 1)};
    MapHandle(0, m_xArrow);
    MapHandle(1, m_yArrow);
    MapHandle(2, m_zArrow);
    return true;
}

ZRParticleShapeDataAxisSquare::ZRParticleShapeDataAxisSquare() : ZRParticleShapeDataAxis(6) {
    *name_ += "-square";
    // Each cube has corners 0 to 3 on one face and 4 to 7 on the opposite face, with corner i + 4
    // facing corner i. Followed from index to index, the sequence covers the 12 edges in 15 steps,
    // going over three of them twice.
    for (std::size_t k = 3; k < 6; ++k) {
        points_[k].assign(8, Vector2());
        lines_[k] = {points_[k]};
        (*sequence_)[k] = {0, 1, 2, 3, 7, 4, 5, 6, 2, 1, 5, 4, 0, 3, 7, 6};
    }
}

bool ZRParticleShapeDataAxisSquare::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                        float pointMultiplier, float coordScale,
                                                        const Vector3& axisScale, float angle, float radius,
                                                        float thick) {
    if (!MapAxes(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle, radius, thick)) return false;
    if (!OriginVisibleOrHide()) return true;
    const float sx = 0.0625f / mAxisScale.x, sy = 0.0625f / mAxisScale.y, sz = 0.0625f / mAxisScale.z;
    // Corners 0 to 3 go around the face nearer the origin and 4 to 7 repeat that order on the far
    // face; the sequence depends on this pairing.
    m_xSquare = {Vector3(1 - sx, -sx, sx), Vector3(1 - sx, -sx, -sx), Vector3(1 - sx, sx, -sx),
                 Vector3(1 - sx, sx, sx),  Vector3(1 + sx, -sx, sx),  Vector3(1 + sx, -sx, -sx),
                 Vector3(1 + sx, sx, -sx), Vector3(1 + sx, sx, sx)};
    // Here the two groups of four lie at z = -sy and z = sy, not on the near and far face, but
    // corner i + 4 still faces corner i, so the same sequence fits.
    m_ySquare = {Vector3(-sy, sy - 1, -sy), Vector3(sy, sy - 1, -sy),  Vector3(sy, -1 - sy, -sy),
                 Vector3(-sy, -1 - sy, -sy), Vector3(-sy, sy - 1, sy), Vector3(sy, sy - 1, sy),
                 Vector3(sy, -1 - sy, sy),  Vector3(-sy, -1 - sy, sy)};
    m_zSquare = {Vector3(sz, sz, sz - 1),   Vector3(sz, -sz, sz - 1),  Vector3(-sz, -sz, sz - 1),
                 Vector3(-sz, sz, sz - 1),  Vector3(sz, sz, -1 - sz),  Vector3(sz, -sz, -1 - sz),
                 Vector3(-sz, -sz, -1 - sz), Vector3(-sz, sz, -1 - sz)};
    MapHandle(0, m_xSquare);
    MapHandle(1, m_ySquare);
    MapHandle(2, m_zSquare);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The older cone

ZRParticleShapeDataCone::ZRParticleShapeDataCone() { name_ = "cone"; }

// Projects its circles and pillars in full, with no test for visibility and no search for a pillar
// height. That gives 6 entries, or 12 with a partial thickness, in a fixed order: top circle,
// bottom circle, four pillars, then the same for the inner shell.
bool ZRParticleShapeDataCone::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize,
                                                  float pointMultiplier, float coordScale, const Vector3& axisScale,
                                                  float angle, float radius, float thick) {
    if (!ZRParticleShapeData::UpdateScreenMapping(mvp, canvasSize, pointMultiplier, coordScale, axisScale, angle,
                                                  radius, thick))
        return false;
    circleVerticesCount = zr_guides::SampleCount(mPointMultiplier);
    edgeVerticesCount = 2;
    hasThick = PartialThickness(mThick);
    const float height = ZRParticleShapeDataCone2::defaultHeight;
    // Uses the stored angle as it is, without the compression above 80 degrees that
    // ZRParticleShapeDataCone2 applies.
    const float topRadius = mRadius + std::tan(mAngle * ZRParticleShapeDataCone2::deg2rad) * height;
    const std::array<int, 4> idx = PillarIndexes(circleVerticesCount);
    const Vector3 o(0.0f, 0.0f, 0.0f), topCentre(0.0f, 0.0f, height);

    m_topAxisCircleVertices = ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(topCentre, topRadius,
                                                                                            circleVerticesCount);
    m_bottomAxisCircleVertices = ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(o, mRadius,
                                                                                               circleVerticesCount);
    for (int k = 0; k < 4; ++k)
        m_edgeVertices[static_cast<std::size_t>(k)] = Pillar(m_bottomAxisCircleVertices, m_topAxisCircleVertices, idx[k]);

    std::vector<std::vector<Vector2>> entries;
    entries.push_back(ProjectAll(m_topAxisCircleVertices, mMvp, mCanvasSize, mCoordScale));
    entries.push_back(ProjectAll(m_bottomAxisCircleVertices, mMvp, mCanvasSize, mCoordScale));
    // A pillar without points still adds an empty entry, which keeps the positions of the later
    // ones.
    for (const auto& p : m_edgeVertices) entries.push_back(ProjectAll(p, mMvp, mCanvasSize, mCoordScale));
    if (hasThick) {
        // The inner members are rebuilt and read only in this branch, so what an earlier call left
        // in them does not reach the output.
        mi_topAxisCircleVertices = ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(
            topCentre, topRadius * (1.0f - mThick), circleVerticesCount);
        mi_bottomAxisCircleVertices = ZRParticleShapeDataCone2::CalculateCircleVerticesWith_Circle(
            o, mRadius * (1.0f - mThick), circleVerticesCount);
        for (int k = 0; k < 4; ++k)
            mi_edgeVertices[static_cast<std::size_t>(k)] =
                Pillar(mi_bottomAxisCircleVertices, mi_topAxisCircleVertices, idx[k]);
        entries.push_back(ProjectAll(mi_topAxisCircleVertices, mMvp, mCanvasSize, mCoordScale));
        entries.push_back(ProjectAll(mi_bottomAxisCircleVertices, mMvp, mCanvasSize, mCoordScale));
        for (const auto& p : mi_edgeVertices) entries.push_back(ProjectAll(p, mMvp, mCanvasSize, mCoordScale));
    }
    lines_ = OneGroupPerEntry(entries);
    points_ = std::move(entries);
    return true;
}
