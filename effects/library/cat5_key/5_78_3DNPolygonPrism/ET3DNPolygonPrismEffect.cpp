/*
 * Declares the prism with a chosen number of sides as one schema bound to a class whose base does
 * the drawing.
 */
#include "effects/library/cat5_key/5_78_3DNPolygonPrism/ET3DNPolygonPrismEffect.h"

#include <string>
#include <vector>

namespace ET {

namespace {

using PolyS = ET3DShapeRow::Style;
using PolyT = ETParamType;

// The schema of 5_78_0.
ETEffectParamList Schema_5_78_0() {
    // Reuses the pyramid's rows with a "_Loop" default of 50. The order has 28 keys, one fewer
    // than the pyramid's, as "_Triangle" is absent.
    return Shape3D::BuildSchema(
        {"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation", "_Smooth", "_ColorA",
         "_Style", "_Opacity", "_Scale1", "_Stretch1", "_Stretch2", "_Offset", "_Offset2", "_Repeat", "_Type",
         "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position",
         "_Loop"},
        Polyhedra3D::PyramidRows("50"));
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_78_0_3DNPolygonPrism, "<5_78_0>[3D 多棱柱]", 20240730, Schema_5_78_0());

}  // namespace ET
