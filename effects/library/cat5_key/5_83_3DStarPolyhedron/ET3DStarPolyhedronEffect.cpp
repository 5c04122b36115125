/*
 * Builds the 26-row parameter list of the 3D star polyhedron and hands it, with description and
 * version, to the variant macro.
 */
#include "effects/library/cat5_key/5_83_3DStarPolyhedron/ET3DStarPolyhedronEffect.h"

#include <string>
#include <vector>

namespace ET {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// The schema of 5_83_0.
ETEffectParamList Schema_5_83_0() {
    // The first list fixes the order of the parameters; the second supplies the rows for "_Radius"
    // and "_Loop", the latter with default 70.
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Radius", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth",
         "_ColorA", "_Opacity", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
         "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity", "_Position", "_Mode", "_Loop"},
        {Polyhedra3D::Radius(), Polyhedra3D::Loop("70")});
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_83_0_3DStarPolyhedron, "<5_83_0>[3D 星形多面体]", 20240805, Schema_5_83_0());

}  // namespace ET
