#pragma once
// The emitter-shape enumerations and the records and interfaces of the emitter-shape guides: the
// request a particle layer hands to its emitter wrapper (ZRShapeHelperInput), the input the
// wrapper hands to a shape helper (ZRShapeInputData), the shape-helper and guide interfaces, and
// the base record of every guide object (ZRParticleShapeData).
//
// Guide output points are canvas positions in pixels, origin at the canvas centre, x to the
// right and y up, multiplied by the input's coordinate scale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

// Emitter shapes. A box or cone origin added to the shape gives the simulation's shape kind.
enum class ZRParticleShapeType : std::int32_t { Nothing = -1, Sphere = 0, Cone = 4, Box = 5, Circle = 10, Sprite = 19 };
// Where a box emits from.
enum class ZRParticleShapeBoxFromType : std::int32_t { Volume = 0, Shell = 10, Edge = 11 };
// Where a cone emits from.
enum class ZRParticleShapeConeFromType : std::int32_t { Base = 0, Volume = 4 };

// The operation whose gizmo is asked for.
enum class ZRParticleShapeOpMode : std::int32_t { Nothing = 0, Moving = 1, Scaling = 2, Rotating = 3 };
// The generation of the guide classes.
enum class ZRParticleHelperVersion : std::int32_t { V1 = 1, V2 = 2 };
enum class ZRShapeHelperPointType : std::int32_t { Operate = 0, Shape = 1 };

// One guide request of the layer to the emitter wrapper.
struct ZRShapeHelperInput {
    std::int32_t frameIdx = 0;                                   // frame index of the layer's render time
    ZRParticleShapeOpMode opMode = ZRParticleShapeOpMode::Nothing;  // Nothing for a shape guide
    orvik::Vector2 canvasSize;                                   // pixels
    orvik::Matrix4x4 viewMatrix;
    orvik::Matrix4x4 projectMatrix;
    float pointMultiplier = 0.0f;                                // resolution factor of the lines
    float scale = 0.0f;                                          // size factor of the guide
    ZRShapeHelperPointType pointType = ZRShapeHelperPointType::Operate;  // Shape or Operate (gizmo)
};

// What the emitter wrapper hands to a shape helper.
struct ZRShapeInputData {
    orvik::Vector2 canvasSize;     // pixels
    orvik::Vector3 shapePosition;  // emitter shape inside the particle system
    orvik::Vector3 shapeRotation;  // degrees
    orvik::Vector3 shapeScale;
    orvik::Matrix4x4 lookAt;       // view matrix
    orvik::Matrix4x4 project;      // projection matrix
    float ptCountMult = 0.0f;      // lines are sampled with ceil(20 x ptCountMult) points
    float coordScale = 0.0f;       // applied to every output point
    orvik::Vector3 axisScale;      // per-axis size factor
    float angle = 0.0f;            // cone angle, degrees
    float radius = 0.0f;           // sphere or cone radius
    float thick = 0.0f;            // emitting fraction of the radius
    orvik::Vector3 sptrPosition;   // the particle system's own transform
    orvik::Vector3 sptrRotation;   // degrees
    orvik::Vector3 sptrScale;
};

// A guide object: its output polylines and change flag.
class ZRIParticleShapeData {
public:
    virtual ~ZRIParticleShapeData() = default;
    // One polyline per entry, or the vertices of one element when sequence() is given.
    virtual const std::vector<std::vector<orvik::Vector2>>& points() const = 0;
    // One group of polylines per element.
    virtual const std::vector<std::vector<std::vector<orvik::Vector2>>>& lines() const = 0;
    // Per entry of points(), the order in which one line strip visits its vertices, or none.
    virtual const std::optional<std::vector<std::vector<std::int32_t>>>& sequence() const = 0;
    virtual bool dataChanged() const = 0;
    virtual void setDataChanged(bool changed) = 0;
    virtual const std::optional<std::string>& name() const = 0;
    virtual ZRParticleShapeType shape() const = 0;
    virtual void setShape(ZRParticleShapeType shape) = 0;
    virtual ZRParticleHelperVersion version() const = 0;
    virtual void setVersion(ZRParticleHelperVersion version) = 0;
    // Remaps the guide through the matrix; true when the inputs differed from the last mapping's
    // and the output was rebuilt.
    virtual bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize,
                                     float pointMultiplier, float coordScale, const orvik::Vector3& axisScale,
                                     float angle, float radius, float thick) = 0;
};

// A shape helper: keeps one guide object and remaps it per request.
class ZRIShapeHelper {
public:
    virtual ~ZRIShapeHelper() = default;
    // The shape guide of an emitter shape.
    virtual ZRIParticleShapeData* UpdateData(ZRParticleShapeType shapeType, const ZRShapeInputData& input) = 0;
    // The gizmo of an operation (the shape type decides rotation signs only).
    virtual ZRIParticleShapeData* UpdateData(ZRParticleShapeOpMode opMode, ZRParticleShapeType shapeType,
                                             const ZRShapeInputData& input) = 0;
};

// The record every guide class builds on: its output, the inputs of its last mapping, the change
// detection and the projection (ZRParticleShapeData.cpp). The guide classes are in
// ZRParticleShapeDataV1.h (first generation) and ZRParticleShapeDataFree.h (second generation).
class ZRParticleShapeData : public ZRIParticleShapeData {
public:
    // Change detection: compares the inputs with those of the last mapping (matrix columns and
    // vectors by a squared distance below 1e-10, single values by Equals). All equal: clears
    // dataChanged and returns false, the output stays. Otherwise sets dataChanged, stores all
    // inputs and returns true. Every guide class calls it first and rebuilds only on true.
    bool UpdateScreenMapping(const orvik::Matrix4x4& mvp, const orvik::Vector2& canvasSize, float pointMultiplier,
                             float coordScale, const orvik::Vector3& axisScale, float angle, float radius,
                             float thick) override;

    // Canvas position in pixels (origin at the centre, y up) of a model-space point. A point at
    // or behind the camera (w <= 0) gives (0, 0), not valid; otherwise valid tells whether the
    // point lies on the canvas (|ndc| <= 1 on both axes); off-canvas points are returned too.
    static orvik::Vector2 WorldToScreenPoint(const orvik::Vector3& worldPos, const orvik::Matrix4x4& mvp,
                                             const orvik::Vector2& screenSize, bool& valid);
    static orvik::Vector2 WorldToScreenPoint(const orvik::Vector3& worldPos, const orvik::Matrix4x4& mvp,
                                             const orvik::Vector2& screenSize);
    // paddingCount evenly spaced points from start to end, both included.
    static std::vector<orvik::Vector3> PaddingVertices(const orvik::Vector3& start, const orvik::Vector3& end,
                                                       int paddingCount);
    // Equal at five decimals: a x 100000 and b x 100000 round (ties to even) to the same integer.
    static bool Equals(float a, float b);

    const std::vector<std::vector<orvik::Vector2>>& points() const override { return points_; }
    const std::vector<std::vector<std::vector<orvik::Vector2>>>& lines() const override { return lines_; }
    const std::optional<std::vector<std::vector<std::int32_t>>>& sequence() const override { return sequence_; }
    bool dataChanged() const override { return dataChanged_; }
    void setDataChanged(bool changed) override { dataChanged_ = changed; }
    const std::optional<std::string>& name() const override { return name_; }
    ZRParticleShapeType shape() const override { return shape_; }
    void setShape(ZRParticleShapeType shape) override { shape_ = shape; }
    ZRParticleHelperVersion version() const override { return version_; }
    void setVersion(ZRParticleHelperVersion version) override { version_ = version; }

protected:
    std::vector<std::vector<orvik::Vector2>> points_;
    std::vector<std::vector<std::vector<orvik::Vector2>>> lines_;
    std::optional<std::vector<std::vector<std::int32_t>>> sequence_;
    ZRParticleShapeType shape_ = ZRParticleShapeType::Sphere;  // 0 unless the class sets it
    ZRParticleHelperVersion version_ = ZRParticleHelperVersion::V1;
    bool dataChanged_ = false;
    std::optional<std::string> name_;

    // Inputs of the last mapping.
    orvik::Matrix4x4 mMvp = orvik::Matrix4x4::identity;
    float mPointMultiplier = 0.0f;
    orvik::Vector2 mCanvasSize;
    float mCoordScale = 0.0f;
    orvik::Vector3 mAxisScale;
    float mAngle = 0.0f;
    float mRadius = 0.0f;
    float mThick = 0.0f;
};
