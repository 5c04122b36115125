#pragma once
// The first generation of guide classes (version V1): outlines of the emitter shapes (sphere,
// cone, box, sprite quad) and the axis gizmos (arrows for moving, cubes for scaling; rotating
// uses the sphere). Each class runs the base change detection first and rebuilds its output from
// the stored inputs only when it reports a change; every projected point is multiplied by the
// stored coordinate scale.
//
// Visibility: the sphere and cone split their circles into visible runs, the box trims each
// edge to its visible part, the quad and the axis gizmos project every vertex, visible or not.
// Every class leaves shape() at Sphere (0) and version() at V1 and is told apart by name().
#include <array>
#include <cstdint>
#include <vector>

#include "particles/ZRParticleShapeTypes.h"

namespace zr_guides {
// Points per sampled circle or line: ceil(20 x point multiplier).
int SampleCount(float pointMultiplier);
}  // namespace zr_guides

// Three circles of the radius about the x, y and z axes, and three inner circles at
// (1 - thick) x radius when the thickness is partial (neither 0 nor 1 at five decimals).
// points: the visible runs of the circles; lines: one group per run.
class ZRParticleShapeDataSphere : public ZRParticleShapeData {
public:
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    ZRParticleShapeDataSphere();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    // n points of the circle about an axis: angles (k + 1) x 2pi / n for k = 0 .. n - 2, the
    // last point repeating the first (angle 0 itself is not sampled).
    static std::vector<orvik::Vector3> CalculateCircleVertices(const orvik::Vector3& centre,
                                                               const orvik::Vector3& radius, Axis axis, int n);

    int verticesCount = 0;
    std::vector<orvik::Vector3> m_xAxisCircleVertices, m_yAxisCircleVertices, m_zAxisCircleVertices;
    std::vector<orvik::Vector3> m_xiAxisCircleVertices, m_yiAxisCircleVertices, m_ziAxisCircleVertices;
    bool hasThick = false;

protected:
    void InitZRParticleShapeDataSphere();
};

// Top and bottom circle of the cone (height 5) and four pillars between them, each shortened to
// its longest visible length; inner copies when the thickness is partial. points: the runs of
// the top and bottom circle, the four pillars (empty when none is visible), then the same for the
// inner outline; lines: one group per entry.
class ZRParticleShapeDataCone2 : public ZRParticleShapeData {
public:
    static constexpr float deg2rad = 3.14159265358979f / 180.0f;
    static constexpr float defaultHeight = 5.0f;

    ZRParticleShapeDataCone2();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    // n points of the flat circle in the xy plane: angles (k + 1) x 2pi / (n - 1) for
    // k = 0 .. n - 2, the last point repeating the first.
    static std::vector<orvik::Vector3> CalculateCircleVerticesWith_Circle(const orvik::Vector3& centre, float radius,
                                                                          int n);

    int circleVerticesCount = 0;
    int edgeVerticesCount = 2;
    std::vector<orvik::Vector3> m_topAxisCircleVertices, m_bottomAxisCircleVertices;
    std::array<std::vector<orvik::Vector3>, 4> m_edgeVertices;
    std::vector<orvik::Vector3> mi_topAxisCircleVertices, mi_bottomAxisCircleVertices;
    std::array<std::vector<orvik::Vector3>, 4> mi_edgeVertices;
    bool hasThick = false;
    std::array<int, 4> pillarIndexes{0, 0, 0, 0};

protected:
    void InitZRParticleShapeDataCone();
    // Rebuilds the pillars (and, unless pillarsOnly, the circles) for a bottom radius r and a
    // height h, the inner copies too when the thickness is partial.
    void UpdateCircleVerticesWithRadius(float r, float h, bool pillarsOnly);
    // The longest visible pillar of each of the four by a bisection over the height; an entry
    // stays empty when no trial height was visible.
    std::array<std::vector<orvik::Vector2>, 4> ComputePillar(const orvik::Matrix4x4& mvp,
                                                             const orvik::Vector2& canvasSize, float coordScale,
                                                             float height, int iterations, bool outer);
    // Whether pillar k of the current pillars projects on the canvas at both ends; its projection.
    bool ComputePillar(const std::vector<orvik::Vector3>& pillar, const orvik::Matrix4x4& mvp,
                       const orvik::Vector2& canvasSize, float coordScale, std::vector<orvik::Vector2>& out) const;
    // The cone's angle with the compression above 80 degrees.
    float EffectiveAngle() const;
};

// The 12 edges of the unit cube, each trimmed to its visible part. points: the visible part of
// each edge that has one (so possibly fewer than 12 entries), the visible end first; lines: one
// group per entry.
class ZRParticleShapeDataBox : public ZRParticleShapeData {
public:
    static constexpr int edgeCount = 12;

    ZRParticleShapeDataBox();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    int verticesCount = 2;
    std::array<std::vector<orvik::Vector3>, edgeCount> m_EdgeVertices;

protected:
    // The visible part of one edge: both ends when both are on the canvas, nothing when neither
    // is, otherwise the visible end and the last visible point of a 5-step bisection towards the
    // other end (nothing when no step was visible).
    std::vector<orvik::Vector2> GetValidEdgeMap(const std::vector<orvik::Vector3>& edge) const;
    std::vector<orvik::Vector2> GetValidEdgeMap(const orvik::Vector3& a, const orvik::Vector3& b) const;
};

// The unit square in the xy plane as one closed polyline of 5 points, projected visible or not.
class ZRParticleShapeDataQuad : public ZRParticleShapeData {
public:
    ZRParticleShapeDataQuad();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    std::array<orvik::Vector3, 4> m_Vertices;
    int verticeCount = 5;
};

// Three axis lines from the origin to (1, 0, 0), (0, -1, 0) and (0, 0, -1), projected visible or
// not into points entries 0..2 (with sequence [0, 1] each and a lines copy).
class ZRParticleShapeDataAxis : public ZRParticleShapeData {
public:
    static constexpr float edge_length = 1.0f;

    ZRParticleShapeDataAxis();  // 3 entries, name "axis"
    explicit ZRParticleShapeDataAxis(int entryCount);
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    int verticesCount = 2;
    std::vector<orvik::Vector3> m_xAxisVertices, m_yAxisVertices, m_zAxisVertices;

protected:
    // Projects the axis lines into entries 0..2; false when the base found no change.
    bool MapAxes(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                 float coordScale, const orvik::Vector3& axisScale, float angle, float radius, float thick);
    // Projects one handle into entry 3 + axis (and its lines copy), visible or not.
    void MapHandle(int axis, const std::vector<orvik::Vector3>& handle);
    // Whether the origin projects on the canvas; when not, every output point becomes
    // (10000, 10000).
    bool OriginVisibleOrHide();
};

// The axes with a four-line arrow head at each tip: entries 3..5 hold tip and head points with
// sequence [0, 1, 0, 2, 0, 3, 0, 4].
class ZRParticleShapeDataAxisArrow : public ZRParticleShapeDataAxis {
public:
    ZRParticleShapeDataAxisArrow();  // name "axis-arrow"
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    std::vector<orvik::Vector3> m_xArrow, m_yArrow, m_zArrow;
};

// The axes with a small cube at each tip: entries 3..5 hold the 8 corners with a strip sequence
// that covers the 12 cube edges.
class ZRParticleShapeDataAxisSquare : public ZRParticleShapeDataAxis {
public:
    ZRParticleShapeDataAxisSquare();  // name "axis-square"
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    std::vector<orvik::Vector3> m_xSquare, m_ySquare, m_zSquare;
};

// The older cone outline (never created by the shape helper): fixed entries 0 top circle,
// 1 bottom circle, 2..5 pillars, with partial thickness 6..11 the inner copies; every point
// projected visible or not, no compression of wide angles.
class ZRParticleShapeDataCone : public ZRParticleShapeData {
public:
    ZRParticleShapeDataCone();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    int circleVerticesCount = 0;
    int edgeVerticesCount = 2;
    std::vector<orvik::Vector3> m_topAxisCircleVertices, m_bottomAxisCircleVertices;
    std::array<std::vector<orvik::Vector3>, 4> m_edgeVertices;
    std::vector<orvik::Vector3> mi_topAxisCircleVertices, mi_bottomAxisCircleVertices;
    std::array<std::vector<orvik::Vector3>, 4> mi_edgeVertices;
    bool hasThick = false;
};
