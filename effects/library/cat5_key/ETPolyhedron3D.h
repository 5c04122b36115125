#pragma once
// What the faceted 3D shapes share (the octahedron and polyhedron 5_75, the pyramids 5_77, the
// prism 5_78, the star polyhedron 5_83 and the star prism 5_84): every one sends "_Size" in the
// height form and supersamples at the fixed factor 1.25 when "_Mode" is on; the octahedron and the
// square pyramid also send the model and light rotations as the two matrices of
// "_TransformMatrix". The keys are variants of the two classes below; their schemas are built
// from the rows here.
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

// The keys of the octahedron and the square pyramid, in their order.
const std::vector<std::string>& OctahedronOrder();
// "_Mode" on or off (default off), "_Mirror" 20, "_Intensity" 0.1, "_Loop" at `value`, "_Radius".
ET3DShapeRow ModeOnOff();
ET3DShapeRow Mirror();
ET3DShapeRow Intensity();
ET3DShapeRow Loop(const char* value);
ET3DShapeRow Radius();
// The top- and side-face texture rows of the prisms and the polygonal pyramid.
std::vector<ET3DShapeRow> FaceRows();
// The face rows, the texture style and "_Loop" at `loop`.
std::vector<ET3DShapeRow> PyramidRows(const char* loop);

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

}  // namespace ET
