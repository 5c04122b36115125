/*
 * Declares the parameter schemas of the 3D polyhedron effects and does their work before each
 * draw. A schema is made by passing Shape3D::BuildSchema a list of parameter keys and the rows
 * that the effect defines itself. When drawing, ETRotatedPolyhedron3DBase turns two angle vectors
 * into matrices and uploads them, then hands over to ETPolyhedron3DBase, which sends the size and
 * starts the supersampled draw. The values are read from the material on every call, so they have
 * to be set before DoBlit runs.
 */
#include "effects/library/cat5_key/polyhedra3d/ETPolyhedra3DEffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

namespace Polyhedra3D {

// Builds rotations about x, y and z from angles in degrees, multiplies them as y, x, z and returns
// the transpose. The w component is not used.
orvik::Matrix4x4 RotationMatrix(const orvik::Vector4& degrees) {
    // Degrees to radians with the sign reversed. Transposing a rotation reverses its angle again,
    // so the result turns by the positive angles: z = 90 alone gives sz = -1, and after the
    // transpose t(0, 1) = -1 and t(1, 0) = 1. Changing only the sign or only the transpose would
    // turn the shape the other way.
    const float k = -0.017453292f;
    const float x = degrees.x * k, y = degrees.y * k, z = degrees.z * k;
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                sz = std::sin(z);
    // The copies are taken while rx is still the identity; they must stay ahead of the lines that
    // fill it in.
    orvik::Matrix4x4 rx = orvik::Matrix4x4::identity, ry = rx, rz = rx;
    rx(1, 1) = cx, rx(1, 2) = -sx, rx(2, 1) = sx, rx(2, 2) = cx;
    ry(0, 0) = cy, ry(0, 2) = sy, ry(2, 0) = -sy, ry(2, 2) = cy;
    rz(0, 0) = cz, rz(0, 1) = -sz, rz(1, 0) = sz, rz(1, 1) = cz;
    // Rotations do not commute, so this order is part of the result. After the transpose the
    // factors stand in the order z, x, y.
    const orvik::Matrix4x4 r = ry * rx * rz;
    orvik::Matrix4x4 t = orvik::Matrix4x4::identity;
    // Writes into a second matrix because swapping in place this way would overwrite elements that
    // are still to be read.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) t(row, col) = r(col, row);
    return t;
}

}  // namespace Polyhedra3D

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// Key order shared by the octahedron and the four-sided pyramid. The list is built once on first
// use and returned by reference, so a change to it affects both schemas.
const std::vector<std::string>& PolyOctahedronOrder() {
    static const std::vector<std::string> order = {
        "_InputTex", "_Anchor",   "_Stretch",  "_Scale",   "_Height",   "_Rotation", "_Smooth",    "_ColorA",   "_Opacity",
        "_Triangle", "_Stretch1", "_Scale1",   "_Offset",  "_Repeat",   "_Type",     "_ColorB",    "_ColorC",   "_Rotation2",
        "_Length",   "_Strength", "_Mode",     "_Mirror",  "_Intensity", "_Position", "_Loop"};
    return order;
}

ET3DShapeRow PolyModeOnOff() { return {"_Mode", PolyT::Int, "0", "抗锯齿", PolyS::List, 0, 0, Shape3D::ModeItems()}; }
ET3DShapeRow PolyMirror() { return {"_Mirror", PolyT::Double, "20.0", "镜面反光", PolyS::Slider, 1, 20}; }
ET3DShapeRow PolyIntensity() { return {"_Intensity", PolyT::Double, "0.1", "反光度", PolyS::Slider, 0, 1}; }
// Only the default varies between effects. The slider stays at 50 to 200, so the value passed in
// should lie in that range; the callers use 50, 70 and 80.
ET3DShapeRow PolyLoop(const char* value) { return {"_Loop", PolyT::Int, value, "循环", PolyS::Slider, 50, 200}; }
ET3DShapeRow PolyRadius() { return {"_Radius", PolyT::Double, "0.25", "半径", PolyS::Slider, 0.1, 1}; }

// The top- and side-face texture rows of the prisms and the polygonal pyramid.
std::vector<ET3DShapeRow> PolyFaceRows() {
    return {{"_Stretch1", PolyT::Vector4, "1, 1, 1, 0", "顶面拉伸"},
            {"_Stretch2", PolyT::Vector4, "1, 1, 1, 0", "侧面拉伸"},
            {"_Offset", PolyT::Vector4, "0, 0, 0, 0", "顶面偏移"},
            {"_Offset2", PolyT::Vector4, "0, 0, 0, 0", "侧面偏移"}};
}

// Also serves the prism, which differs from the pyramid here only in its loop default. The texture
// style defaults to the second item, whose stored value is "1".
std::vector<ET3DShapeRow> PolyPyramidRows(const char* loop) {
    auto rows = PolyFaceRows();
    rows.push_back({"_Style", PolyT::Int, "1", "贴图样式", PolyS::List, 0, 0, {{"每一面", "0"}, {"侧面", "1"}}});
    rows.push_back(PolyLoop(loop));
    return rows;
}

}  // namespace

// Sends the size before drawing, so the draw uses the current scale, height and stretch even if
// they changed since the last frame. The requested pass index is ignored.
ETRenderStatus ETPolyhedron3DBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ET3DShapeSteps::SendSize(*this, Shape3D::HeightSize(GetMatFloat(ETShaderFactory::P_Scale),
                                                         GetMatFloat(ETShaderFactory::P_Height),
                                                         GetMatVector(ETShaderFactory::P_Stretch)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ETRenderStatus ETRotatedPolyhedron3DBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    // Slot 0 takes _Rotation and slot 1 takes _Rotation2, which the octahedron's schema labels as
    // the light's angle. The shader reads the array by position, so the slots must not be swapped.
    _matrix4X4s[0] = Polyhedra3D::RotationMatrix(GetMatVector(ETShaderFactory::P_Rotation));
    _matrix4X4s[1] = Polyhedra3D::RotationMatrix(GetMatVector(ETShaderFactory::P_Rotation2));
    // The array is uploaded as a whole, so both slots must be filled first, and it must be set
    // before the base class draws or the frame would use the previous angles.
    SetupMatrixArrayValue(ETShaderFactory::S_TransformMatrix, ETShaderFactory::P_TransformMatrix, _matrix4X4s);
    return ETPolyhedron3DBase::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Supplies its own rows for the type, the light, antialiasing and the reflection. Keys in the
// order list without a row here, such as _Anchor, are left to BuildSchema. The light distance
// slider starts at 0.1, so it does not offer zero.
ETEffectParamList ETEffect_5_75_0_3DOctahedron::GetParameters() {
    return Shape3D::BuildSchema(
        PolyOctahedronOrder(),
        {{"_Type", PolyT::Int, "2", "类型", PolyS::List, 0, 0, Shape3D::LaterTypeItems(true, "贴图UV")},
         {"_Rotation2", PolyT::Vector4, "15, 0, 0, 0", "光源角度"},
         {"_Length", PolyT::Double, "5.0", "光源距离", PolyS::Slider, 0.1, 10},
         {"_Strength", PolyT::Double, "1.0", "光源强度", PolyS::Slider, 0, 5},
         PolyModeOnOff(), PolyMirror(), PolyIntensity()});
}
std::string ETEffect_5_75_0_3DOctahedron::GetEffectDescription() { return "<5_75_0>[3D 八面体]"; }
std::int32_t ETEffect_5_75_0_3DOctahedron::GetVersion() { return 20240711; }
ET_REGISTER_EFFECT(ETEffect_5_75_0_3DOctahedron);

// Adds _Number and _Style to the octahedron's keys and supplies only the style and loop rows.
// Unlike the octahedron it passes no rows for _Mode, _Mirror or _Intensity, although it lists
// those keys.
ETEffectParamList ETEffect_5_75_1_3DNPolygonHedron::GetParameters() {
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Triangle", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type", "_ColorB",
         "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position", "_Loop"},
        {{"_Style", PolyT::Int, "1", "模式", PolyS::List, 0, 0, {{"模式1", "0"}, {"模式2", "1"}}}, PolyLoop("80")});
}
std::string ETEffect_5_75_1_3DNPolygonHedron::GetEffectDescription() { return "<5_75_1>[3D 多面体]"; }
std::int32_t ETEffect_5_75_1_3DNPolygonHedron::GetVersion() { return 20240730; }
ET_REGISTER_EFFECT(ETEffect_5_75_1_3DNPolygonHedron);

// Uses the octahedron's key order but not its rows for type and light, so those parameters can
// differ between the two effects although their keys are the same.
ETEffectParamList ETEffect_5_77_0_3DPyramid::GetParameters() {
    return Shape3D::BuildSchema(PolyOctahedronOrder(), {PolyModeOnOff(), PolyMirror(), PolyIntensity()});
}
std::string ETEffect_5_77_0_3DPyramid::GetEffectDescription() { return "<5_77_0>[3D 四棱锥]"; }
std::int32_t ETEffect_5_77_0_3DPyramid::GetVersion() { return 20240723; }
ET_REGISTER_EFFECT(ETEffect_5_77_0_3DPyramid);

// The rows are matched to the list by key, not by position: _Style is near the end of the rows but
// ahead of _Opacity in the list. Here _Mode comes last, after _Loop, so this order cannot be
// shared with the prism's.
ETEffectParamList ETEffect_5_77_1_3DNPolygonPyramid::GetParameters() {
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Triangle", "_Scale1", "_Stretch1", "_Stretch2", "_Offset", "_Offset2", "_Repeat",
         "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity", "_Position",
         "_Loop", "_Mode"},
        PolyPyramidRows("80"));
}
std::string ETEffect_5_77_1_3DNPolygonPyramid::GetEffectDescription() { return "<5_77_1>[3D 多棱锥]"; }
std::int32_t ETEffect_5_77_1_3DNPolygonPyramid::GetVersion() { return 20240731; }
ET_REGISTER_EFFECT(ETEffect_5_77_1_3DNPolygonPyramid);

// Reuses the pyramid's rows but has no _Triangle key and places _Mode before _Mirror. Its loop
// default of 50 is the lowest value the slider allows.
ETEffectParamList ETEffect_5_78_0_3DNPolygonPrism::GetParameters() {
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Scale1", "_Stretch1", "_Stretch2", "_Offset", "_Offset2", "_Repeat", "_Type",
         "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position",
         "_Loop"},
        PolyPyramidRows("50"));
}
std::string ETEffect_5_78_0_3DNPolygonPrism::GetEffectDescription() { return "<5_78_0>[3D 多棱柱]"; }
std::int32_t ETEffect_5_78_0_3DNPolygonPrism::GetVersion() { return 20240730; }
ET_REGISTER_EFFECT(ETEffect_5_78_0_3DNPolygonPrism);

// Adds _Radius, from 0.1 to 1 with a default of 0.25, directly after _Number. It has a single
// _Stretch1 and _Offset, so it does not take the rows for separate top and side faces.
ETEffectParamList ETEffect_5_83_0_3DStarPolyhedron::GetParameters() {
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Radius", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth",
         "_ColorA", "_Opacity", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
         "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity", "_Position", "_Mode", "_Loop"},
        {PolyRadius(), PolyLoop("70")});
}
std::string ETEffect_5_83_0_3DStarPolyhedron::GetEffectDescription() { return "<5_83_0>[3D 星形多面体]"; }
std::int32_t ETEffect_5_83_0_3DStarPolyhedron::GetVersion() { return 20240805; }
ET_REGISTER_EFFECT(ETEffect_5_83_0_3DStarPolyhedron);

// Assembles its rows from the face rows and the star's radius. It has a _Style row of its own
// because the label for value "0" differs from the one in PolyPyramidRows, though the stored
// values and the default are the same.
ETEffectParamList ETEffect_5_84_0_3DStarPrism::GetParameters() {
    auto rows = PolyFaceRows();
    rows.push_back(PolyRadius());
    rows.push_back({"_Style", PolyT::Int, "1", "贴图样式", PolyS::List, 0, 0, {{"单面", "0"}, {"侧面", "1"}}});
    rows.push_back(PolyMirror());
    rows.push_back(PolyIntensity());
    rows.push_back(PolyLoop("70"));
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Radius", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth",
         "_ColorA", "_Opacity", "_Stretch1", "_Stretch2", "_Scale1", "_Offset", "_Offset2", "_Repeat", "_Style",
         "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity",
         "_Position", "_Loop"},
        rows);
}
std::string ETEffect_5_84_0_3DStarPrism::GetEffectDescription() { return "<5_84_0>[3D 星形棱柱]"; }
std::int32_t ETEffect_5_84_0_3DStarPrism::GetVersion() { return 20240801; }
ET_REGISTER_EFFECT(ETEffect_5_84_0_3DStarPrism);

}  // namespace ET
