#pragma once
// The 3D octahedron 5_75_0 and the polyhedron of "_Number" sides 5_75_1; see ETPolyhedron3D.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETPolyhedron3D.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_75_0_3DOctahedron, ETRotatedPolyhedron3DBase);
ET_EFFECT_VARIANT(ETEffect_5_75_1_3DNPolygonHedron, ETPolyhedron3DBase);

}  // namespace ET
