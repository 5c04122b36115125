/*
 * Provides schema rows and the draw steps for solids rendered in shaders. The rows are small
 * factories, to be combined with a key order into a schema. A draw runs from the derived class to
 * the base: the rotated form first uploads its two matrices, then the base sends the size vector
 * and hands over to the supersampling strategy.
 */
#include "effects/library/cat5_key/ETPolyhedron3D.h"

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace Polyhedra3D {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

}  // namespace

orvik::Matrix4x4 RotationMatrix(const orvik::Vector4& degrees) {
    // Degrees to radians with the sign flipped. Together with the transposition below this yields
    // Rz · Rx · Ry for the positive angles: (0, 0, 90) gives t(0, 1) = -1 and t(1, 0) = 1, a
    // quarter turn about z.
    const float k = -0.017453292f;
    const float x = degrees.x * k, y = degrees.y * k, z = degrees.z * k;
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                sz = std::sin(z);
    orvik::Matrix4x4 rx = orvik::Matrix4x4::identity, ry = rx, rz = rx;
    rx(1, 1) = cx, rx(1, 2) = -sx, rx(2, 1) = sx, rx(2, 2) = cx;
    ry(0, 0) = cy, ry(0, 2) = sy, ry(2, 0) = -sy, ry(2, 2) = cy;
    rz(0, 0) = cz, rz(0, 1) = -sz, rz(1, 0) = sz, rz(1, 1) = cz;
    const orvik::Matrix4x4 r = ry * rx * rz;
    orvik::Matrix4x4 t = orvik::Matrix4x4::identity;
    // Written into a second matrix, because transposing r in place would overwrite entries still
    // to be read.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) t(row, col) = r(col, row);
    return t;
}

const std::vector<std::string>& OctahedronOrder() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> order = {
        "_InputTex", "_Anchor",   "_Stretch",  "_Scale",   "_Height",   "_Rotation", "_Smooth",    "_ColorA",   "_Opacity",
        "_Triangle", "_Stretch1", "_Scale1",   "_Offset",  "_Repeat",   "_Type",     "_ColorB",    "_ColorC",   "_Rotation2",
        "_Length",   "_Strength", "_Mode",     "_Mirror",  "_Intensity", "_Position", "_Loop"};
    return order;
}

// The two zeros only fill min and max, so that the positional initializer reaches items; a list
// has no slider bounds.
ET3DShapeRow ModeOnOff() { return {"_Mode", PolyT::Int, "0", "抗锯齿", PolyS::List, 0, 0, Shape3D::ModeItems()}; }
ET3DShapeRow Mirror() { return {"_Mirror", PolyT::Double, "20.0", "镜面反光", PolyS::Slider, 1, 20}; }
ET3DShapeRow Intensity() { return {"_Intensity", PolyT::Double, "0.1", "反光度", PolyS::Slider, 0, 1}; }
ET3DShapeRow Loop(const char* value) { return {"_Loop", PolyT::Int, value, "循环", PolyS::Slider, 50, 200}; }
ET3DShapeRow Radius() { return {"_Radius", PolyT::Double, "0.25", "半径", PolyS::Slider, 0.1, 1}; }

std::vector<ET3DShapeRow> FaceRows() {
    return {{"_Stretch1", PolyT::Vector4, "1, 1, 1, 0", "顶面拉伸"},
            {"_Stretch2", PolyT::Vector4, "1, 1, 1, 0", "侧面拉伸"},
            {"_Offset", PolyT::Vector4, "0, 0, 0, 0", "顶面偏移"},
            {"_Offset2", PolyT::Vector4, "0, 0, 0, 0", "侧面偏移"}};
}

std::vector<ET3DShapeRow> PyramidRows(const char* loop) {
    auto rows = FaceRows();
    rows.push_back({"_Style", PolyT::Int, "1", "贴图样式", PolyS::List, 0, 0, {{"每一面", "0"}, {"侧面", "1"}}});
    rows.push_back(Loop(loop));
    return rows;
}

}  // namespace Polyhedra3D

ETRenderStatus ETPolyhedron3DBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The size must be sent before the strategy starts drawing. With "_Mode" on, a 1920 x 1080
    // output is then drawn at 2400 x 1350 and copied down.
    ET3DShapeSteps::SendSize(*this, Shape3D::HeightSize(GetMatFloat(ETShaderFactory::P_Scale),
                                                         GetMatFloat(ETShaderFactory::P_Height),
                                                         GetMatVector(ETShaderFactory::P_Stretch)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ETRenderStatus ETRotatedPolyhedron3DBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    // Both slots are refilled on each draw, so the upload carries the current rotations; it has to
    // precede the base call, which does the drawing.
    _matrix4X4s[0] = Polyhedra3D::RotationMatrix(GetMatVector(ETShaderFactory::P_Rotation));
    _matrix4X4s[1] = Polyhedra3D::RotationMatrix(GetMatVector(ETShaderFactory::P_Rotation2));
    SetupMatrixArrayValue(ETShaderFactory::S_TransformMatrix, ETShaderFactory::P_TransformMatrix, _matrix4X4s);
    return ETPolyhedron3DBase::DoBlit(rfi, nrfi, output, passIndex, ext);
}

}  // namespace ET
