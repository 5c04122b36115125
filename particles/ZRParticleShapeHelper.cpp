#include "particles/ZRParticleShapeHelper.h"

#include <stdexcept>
#include <string>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleShapeDataFree.h"
#include "particles/ZRParticleShapeDataV1.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector3;

namespace {

// The enumerator's name, or the plain number for a value without one.
std::string ShapeTypeName(ZRParticleShapeType t) {
    switch (t) {
        case ZRParticleShapeType::Nothing: return "Nothing";
        case ZRParticleShapeType::Sphere: return "Sphere";
        case ZRParticleShapeType::Cone: return "Cone";
        case ZRParticleShapeType::Box: return "Box";
        case ZRParticleShapeType::Circle: return "Circle";
        case ZRParticleShapeType::Sprite: return "Sprite";
    }
    return std::to_string(static_cast<std::int32_t>(t));
}

// The shape guide class of a shape type: the second generation for exactly V2, else the first.
std::unique_ptr<ZRParticleShapeData> MakeShapeGuide(ZRParticleShapeType t, ZRParticleHelperVersion version) {
    const bool v2 = version == ZRParticleHelperVersion::V2;
    switch (t) {
        case ZRParticleShapeType::Sphere:
            if (v2) return std::make_unique<ZRParticleShapeDataSphereFree>();
            return std::make_unique<ZRParticleShapeDataSphere>();
        case ZRParticleShapeType::Cone:
            if (v2) return std::make_unique<ZRParticleShapeDataConeFree>();
            return std::make_unique<ZRParticleShapeDataCone2>();
        case ZRParticleShapeType::Box:
            if (v2) return std::make_unique<ZRParticleShapeDataBoxFree>();
            return std::make_unique<ZRParticleShapeDataBox>();
        case ZRParticleShapeType::Sprite:
            if (v2) return std::make_unique<ZRParticleShapeDataSpriteFree>();
            return std::make_unique<ZRParticleShapeDataQuad>();
        default: break;
    }
    throw std::runtime_error("不认识的形状 " + ShapeTypeName(t));
}

// The gizmo class of an operation: the first generation for exactly V1, else the second.
std::unique_ptr<ZRParticleShapeData> MakeGizmo(ZRParticleShapeOpMode op, ZRParticleHelperVersion version) {
    const bool v1 = version == ZRParticleHelperVersion::V1;
    switch (op) {
        case ZRParticleShapeOpMode::Moving:
            if (v1) return std::make_unique<ZRParticleShapeDataAxisArrow>();
            return std::make_unique<ZRParticleShapeDataAxisArrowFree>();
        case ZRParticleShapeOpMode::Scaling:
            if (v1) return std::make_unique<ZRParticleShapeDataAxisSquare>();
            return std::make_unique<ZRParticleShapeDataAxisSquareFree>();
        case ZRParticleShapeOpMode::Rotating:
            if (v1) return std::make_unique<ZRParticleShapeDataSphere>();
            return std::make_unique<ZRParticleShapeDataSphereFree>();
        default: break;
    }
    throw InvalidDataError("");
}

}  // namespace

ZRParticleShapeHelper::ZRParticleShapeHelper() = default;
ZRParticleShapeHelper::~ZRParticleShapeHelper() = default;

Matrix4x4 ZRParticleShapeHelper::ComposeMvp(ZRParticleShapeType shapeType, const ZRShapeInputData& input) {
    const bool negated = shapeType == ZRParticleShapeType::Sphere || shapeType == ZRParticleShapeType::Cone ||
                         shapeType == ZRParticleShapeType::Box || shapeType == ZRParticleShapeType::Sprite;
    const float s = negated ? -1.0f : 1.0f;
    const Vector3 t(input.shapePosition.x / input.sptrScale.x, input.shapePosition.y / -input.sptrScale.y,
                    input.shapePosition.z / -input.sptrScale.z);
    const Matrix4x4 shape = Matrix4x4::TRS(
        t, Quaternion::Euler(input.shapeRotation.x, s * input.shapeRotation.y, s * input.shapeRotation.z),
        input.shapeScale);
    const Matrix4x4 system =
        Matrix4x4::TRS(input.sptrPosition, Quaternion::Euler(input.sptrRotation), input.sptrScale);
    return input.project * input.lookAt * system * shape;
}

ZRIParticleShapeData* ZRParticleShapeHelper::UpdateData(ZRParticleShapeType shapeType,
                                                        const ZRShapeInputData& input) {
    if (shapeType != mType || !shapeData_) {
        shapeData_ = MakeShapeGuide(shapeType, version_);  // a failure keeps the previous state
        mType = shapeType;
    }
    const Matrix4x4 mvp = ComposeMvp(shapeType, input);
    shapeData_->UpdateScreenMapping(mvp, input.canvasSize, input.ptCountMult, input.coordScale, input.axisScale,
                                    input.angle, input.radius, input.thick);
    return shapeData_.get();
}

ZRIParticleShapeData* ZRParticleShapeHelper::UpdateData(ZRParticleShapeOpMode opMode, ZRParticleShapeType shapeType,
                                                        const ZRShapeInputData& input) {
    if (opMode != mOp || !shapeData_) {
        shapeData_ = MakeGizmo(opMode, version_);
        mOp = opMode;
    }
    const Matrix4x4 mvp = ComposeMvp(shapeType, input);
    shapeData_->UpdateScreenMapping(mvp, input.canvasSize, input.ptCountMult, input.coordScale, input.axisScale, 0.0f,
                                    1.0f, 1.0f);
    return shapeData_.get();
}
