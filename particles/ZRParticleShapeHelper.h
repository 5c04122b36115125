#pragma once
// The shape helper of a particle layer's guides: keeps one guide object, picks its class by
// shape type (or operation mode) and guide version, composes the emitter's model-view-projection
// matrix and lets the guide remap itself.
//
// Both UpdateData forms return the current guide object: the same object on every call until a
// different shape type (shape form) or operation mode (gizmo form) replaces it. A change of the
// version alone keeps the object; the new generation is used from the next replacement on. The
// caller reads dataChanged() of the returned object to learn whether its output changed.
#include <memory>

#include "particles/ZRParticleShapeTypes.h"
#include "platform/math/Matrix4x4.h"

class ZRParticleShapeHelper final : public ZRIShapeHelper {
public:
    ZRParticleShapeHelper();
    ~ZRParticleShapeHelper() override;
    ZRParticleShapeHelper(const ZRParticleShapeHelper&) = delete;
    ZRParticleShapeHelper& operator=(const ZRParticleShapeHelper&) = delete;

    // Stores vNum as the version without checking it; the existing guide object stays.
    void SetupVersion(int vNum) { version_ = static_cast<ZRParticleHelperVersion>(vNum); }
    // Any integer can be stored: shape guides use the second generation for exactly V2, gizmos
    // use the first generation for exactly V1.
    ZRParticleHelperVersion version() const { return version_; }
    void setVersion(ZRParticleHelperVersion version) { version_ = version; }

    // The shape guide of an emitter shape (Sphere, Cone, Box, Sprite). Any other type fails
    // with "不认识的形状 <name>" and keeps the previous guide object and type.
    ZRIParticleShapeData* UpdateData(ZRParticleShapeType shapeType, const ZRShapeInputData& input) override;
    // The gizmo of an operation (Moving, Scaling, Rotating); the shape type decides rotation
    // signs only. Nothing or any other mode fails with an InvalidDataError and keeps the state.
    ZRIParticleShapeData* UpdateData(ZRParticleShapeOpMode opMode, ZRParticleShapeType shapeType,
                                     const ZRShapeInputData& input) override;

    // Shape type of the current shape guide (Nothing at construction).
    ZRParticleShapeType shapeType() const { return mType; }
    // Operation mode of the current gizmo (Nothing at construction).
    ZRParticleShapeOpMode opMode() const { return mOp; }
    // The current guide object, or null before the first successful request.
    ZRParticleShapeData* shapeData() const { return shapeData_.get(); }

    // project * lookAt * (system TRS) * (shape TRS), for column vectors. The shape translation is
    // divided by the system scale (y and z negated); its y and z rotation are negated for the
    // shapes Sphere, Cone, Box and Sprite.
    static orvik::Matrix4x4 ComposeMvp(ZRParticleShapeType shapeType, const ZRShapeInputData& input);

private:
    ZRParticleShapeType mType = ZRParticleShapeType::Nothing;
    ZRParticleShapeOpMode mOp = ZRParticleShapeOpMode::Nothing;
    std::unique_ptr<ZRParticleShapeData> shapeData_;
    ZRParticleHelperVersion version_ = ZRParticleHelperVersion::V1;
};
