#pragma once
// The second generation of guide classes (version V2, names ending in Free). Every outline is a
// list of 3D polylines (vertices) sampled with the same density; one common mapping projects
// them, splits each polyline into visible runs (lines entry i, each run reaching one point past
// the visible part at each end) and joins the runs of polyline i into one polyline (points entry
// i) whose connecting pieces run outside the canvas. A polyline with no run gives the degenerate
// off-canvas line [(w, h), (w, h)]. sequence() stays none; name() stays none; shape() is the
// emitter shape of the class (-1 for the gizmos) and version() is V2.
#include <cstdint>
#include <vector>

#include "particles/ZRParticleShapeTypes.h"

class ZRParticleShapeDataFree : public ZRParticleShapeData {
public:
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    ZRParticleShapeDataFree();

    // Change detection, then InitLines with the axis scale, runs and joined polylines. False when
    // nothing changed or the class has no vertices (dataChanged stays set in the latter case).
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;
    // Rebuilds vertices from the stored inputs; the base form leaves them empty.
    virtual void InitVertices(const orvik::Vector3& axisScale);

    // InitVertices; false when there are no vertices; otherwise lines gets one entry per polyline
    // (recreated when its length differs).
    bool InitLines(const orvik::Vector3& axisScale);
    // [(w, h), (w, h)] for a canvas of w by h: a degenerate line outside the visible canvas.
    static std::vector<orvik::Vector2> OverScreenLine(const orvik::Vector2& canvasSize);
    // The flat circle in the xy plane: n points, step 2pi / (n - 1), closing on its first point.
    static std::vector<orvik::Vector3> CalculateVertices(const orvik::Vector3& centre, float radius, int n);
    // The circle about an axis: n points, step 2pi / n, angle 0 not sampled, closing on its first.
    static std::vector<orvik::Vector3> CalculateCircleVertices(const orvik::Vector3& centre,
                                                               const orvik::Vector3& radius, Axis axis, int n);
    // The visible runs of one polyline through the stored matrix, canvas and coordinate scale.
    std::vector<std::vector<orvik::Vector2>> VisibleRuns(const std::vector<orvik::Vector3>& polyline) const;
    // The runs joined into one polyline with connecting points outside the canvas.
    static std::vector<orvik::Vector2> JoinRuns(const std::vector<std::vector<orvik::Vector2>>& runs,
                                                const orvik::Vector2& canvasSize);

    const std::vector<std::vector<orvik::Vector3>>& vertices() const { return vertices_; }

protected:
    // Points per polyline: ceil(20 x the stored point multiplier).
    int SampleCount() const;
    // Partial thickness of this generation: strictly between 0 and 1.
    bool PartialThickness() const { return mThick > 0.0f && mThick < 1.0f; }

    std::vector<std::vector<orvik::Vector3>> vertices_;
};

// Circles of the radius about the x, y and z axes; three more at (1 - thick) x radius with a
// partial thickness.
class ZRParticleShapeDataSphereFree : public ZRParticleShapeDataFree {
public:
    ZRParticleShapeDataSphereFree();
    void InitVertices(const orvik::Vector3& axisScale) override;
};

// Top circle (height 5), bottom circle and four pillars; the inner copies with a partial
// thickness.
class ZRParticleShapeDataConeFree : public ZRParticleShapeDataFree {
public:
    ZRParticleShapeDataConeFree();
    void InitVertices(const orvik::Vector3& axisScale) override;
};

// The 12 edges of the unit cube, in the order of the first generation's box.
class ZRParticleShapeDataBoxFree : public ZRParticleShapeDataFree {
public:
    ZRParticleShapeDataBoxFree();
    void InitVertices(const orvik::Vector3& axisScale) override;
};

// The 4 edges of the unit square in the xy plane.
class ZRParticleShapeDataSpriteFree : public ZRParticleShapeDataFree {
public:
    ZRParticleShapeDataSpriteFree();
    void InitVertices(const orvik::Vector3& axisScale) override;
};

// The three axis lines from the origin to (1, 0, 0), (0, -1, 0) and (0, 0, -1).
class ZRParticleShapeDataAxisFree : public ZRParticleShapeDataFree {
public:
    static constexpr float edge_length = 1.0f;

    ZRParticleShapeDataAxisFree();
    void InitVertices(const orvik::Vector3& axisScale) override;

    int edges = 3;           // number of polylines
    int verticesCount = 20;  // points per polyline after InitVertices

protected:
    // After a rebuilding mapping: lines becomes one group per axis (the axis line's runs, then
    // those of its handles, handlesPerAxis polylines from 3 + a x handlesPerAxis on), points the
    // first polyline of each group or the off-canvas line.
    void RegroupByAxis(int handlesPerAxis);
};

// The axes with a four-line arrow head at each tip (15 polylines, regrouped by axis).
class ZRParticleShapeDataAxisArrowFree : public ZRParticleShapeDataAxisFree {
public:
    ZRParticleShapeDataAxisArrowFree();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;
    void InitVertices(const orvik::Vector3& axisScale) override;
};

// The axes with the 12 edges of a small cube at each tip (39 polylines, regrouped by axis).
class ZRParticleShapeDataAxisSquareFree : public ZRParticleShapeDataAxisFree {
public:
    ZRParticleShapeDataAxisSquareFree();
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;
    void InitVertices(const orvik::Vector3& axisScale) override;
};
