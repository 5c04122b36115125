/*
 * Assembles the parameter list of the 3D star prism from the shared face rows and a few rows of
 * its own, then defines the effect variant with it.
 */
#include "effects/library/cat5_key/5_84_3DStarPrism/ET3DStarPrismEffect.h"

#include <string>
#include <vector>

namespace ET {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// The schema of 5_84_0.
ETEffectParamList Schema_5_84_0() {
    auto rows = Polyhedra3D::FaceRows();
    rows.push_back(Polyhedra3D::Radius());
    // The default "1" selects the second item (侧面); the item strings are the values stored, so
    // they must stay in step with the default.
    rows.push_back({"_Style", PolyT::Int, "1", "贴图样式", PolyS::List, 0, 0, {{"单面", "0"}, {"侧面", "1"}}});
    rows.push_back(Polyhedra3D::Mirror());
    rows.push_back(Polyhedra3D::Intensity());
    rows.push_back(Polyhedra3D::Loop("70"));
    // The key list alone decides the order: "_Style" is pushed right after "_Radius" but comes
    // 18th.
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Radius", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth",
         "_ColorA", "_Opacity", "_Stretch1", "_Stretch2", "_Scale1", "_Offset", "_Offset2", "_Repeat", "_Style",
         "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity",
         "_Position", "_Loop"},
        rows);
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_84_0_3DStarPrism, "<5_84_0>[3D 星形棱柱]", 20240801, Schema_5_84_0());

}  // namespace ET
