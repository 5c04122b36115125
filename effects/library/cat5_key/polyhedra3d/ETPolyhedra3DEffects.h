#pragma once
// The faceted 3D shapes: octahedron, polyhedron of "_Number" sides, square pyramid, pyramid and
// prism of "_Number" sides, star polyhedron and star prism. Every one sends "_Size" in the height
// form and supersamples at the fixed factor 1.25 when "_Mode" is on. The octahedron and the square
// pyramid also send the model and light rotations as the two matrices of "_TransformMatrix".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

namespace Polyhedra3D {
// The matrix sent for Euler angles in degrees (x, y, z): with a = angles · −0.017453292 in single
// precision, the transpose of Ry(a.y)·Rx(a.x)·Rz(a.z) (column vectors), fourth row and column of
// the identity.
orvik::Matrix4x4 RotationMatrix(const orvik::Vector4& degrees);
}  // namespace Polyhedra3D

// What every faceted shape draws; not registered under a key of its own.
class ETPolyhedron3DBase : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The shapes that also send their two rotations as matrices.
class ETRotatedPolyhedron3DBase : public ETPolyhedron3DBase {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    std::vector<orvik::Matrix4x4> _matrix4X4s = std::vector<orvik::Matrix4x4>(2, orvik::Matrix4x4::identity);
};

#define ET_POLYHEDRON3D_CLASS(Name, Base)                 \
    class Name : public Base {                            \
    public:                                               \
        static ETEffectParamList GetParameters();         \
        static std::string GetEffectDescription();        \
        std::int32_t GetVersion() override;               \
    };

ET_POLYHEDRON3D_CLASS(ETEffect_5_75_0_3DOctahedron, ETRotatedPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_75_1_3DNPolygonHedron, ETPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_77_0_3DPyramid, ETRotatedPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_77_1_3DNPolygonPyramid, ETPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_78_0_3DNPolygonPrism, ETPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_83_0_3DStarPolyhedron, ETPolyhedron3DBase)
ET_POLYHEDRON3D_CLASS(ETEffect_5_84_0_3DStarPrism, ETPolyhedron3DBase)

#undef ET_POLYHEDRON3D_CLASS

}  // namespace ET
