#pragma once
// The 3D star polyhedron 5_83_0; see ETPolyhedron3D.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETPolyhedron3D.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_83_0_3DStarPolyhedron, ETPolyhedron3DBase);

}  // namespace ET
