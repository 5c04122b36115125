/*
 * Declares two effect classes by data alone: each schema function pairs an ordered key list with
 * the rows that this shape words for itself, and a macro binds the result to a class, a
 * description and a version. The rendering comes from the base classes named in the header.
 */
#include "effects/library/cat5_key/5_75_3DOctahedron/ET3DOctahedronEffects.h"

#include <string>
#include <vector>

namespace ET {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// The schema of 5_75_0.
ETEffectParamList Schema_5_75_0() {
    // "_Type" offers the values 0 to 5, so its default "2" picks the parallel light.
    return Shape3D::BuildSchema(
        Polyhedra3D::OctahedronOrder(),
        {{"_Type", PolyT::Int, "2", "类型", PolyS::List, 0, 0, Shape3D::LaterTypeItems(true, "贴图UV")},
         {"_Rotation2", PolyT::Vector4, "15, 0, 0, 0", "光源角度"},
         {"_Length", PolyT::Double, "5.0", "光源距离", PolyS::Slider, 0.1, 10},
         {"_Strength", PolyT::Double, "1.0", "光源强度", PolyS::Slider, 0, 5},
         Polyhedra3D::ModeOnOff(), Polyhedra3D::Mirror(), Polyhedra3D::Intensity()});
}

// The schema of 5_75_1.
ETEffectParamList Schema_5_75_1() {
    // The list fixes the order of all 27 parameters; keys without a row here, such as "_Number",
    // take a shared one.
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Triangle", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type", "_ColorB",
         "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position", "_Loop"},
        {{"_Style", PolyT::Int, "1", "模式", PolyS::List, 0, 0, {{"模式1", "0"}, {"模式2", "1"}}}, Polyhedra3D::Loop("80")});
}

}  // namespace

// Its base sends rotation matrices on every render, which 5_75_1 does without.
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_75_0_3DOctahedron, "<5_75_0>[3D 八面体]", 20240711, Schema_5_75_0());
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_75_1_3DNPolygonHedron, "<5_75_1>[3D 多面体]", 20240730, Schema_5_75_1());

}  // namespace ET
