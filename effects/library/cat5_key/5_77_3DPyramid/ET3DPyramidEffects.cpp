/*
 * Declares the square pyramid and the pyramid with a chosen number of sides through their
 * parameter schemas; drawing is left to the two base classes.
 */
#include "effects/library/cat5_key/5_77_3DPyramid/ET3DPyramidEffects.h"

#include <string>
#include <vector>

namespace ET {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// The schema of 5_77_0.
ETEffectParamList Schema_5_77_0() {
    // Shares the octahedron's key order of 25 but not its "_Type" and light rows, which fall back
    // to the shared defaults.
    return Shape3D::BuildSchema(Polyhedra3D::OctahedronOrder(), {Polyhedra3D::ModeOnOff(), Polyhedra3D::Mirror(), Polyhedra3D::Intensity()});
}

// The schema of 5_77_1.
ETEffectParamList Schema_5_77_1() {
    // "_Mode" closes this list, after "_Loop", unlike in the prism's; "80" is the default of
    // "_Loop".
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Triangle", "_Scale1", "_Stretch1", "_Stretch2", "_Offset", "_Offset2", "_Repeat",
         "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity", "_Position",
         "_Loop", "_Mode"},
        Polyhedra3D::PyramidRows("80"));
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_77_0_3DPyramid, "<5_77_0>[3D 四棱锥]", 20240723, Schema_5_77_0());
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_77_1_3DNPolygonPyramid, "<5_77_1>[3D 多棱锥]", 20240731, Schema_5_77_1());

}  // namespace ET
