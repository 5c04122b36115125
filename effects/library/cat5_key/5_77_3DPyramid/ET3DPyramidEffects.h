#pragma once
// The 3D square pyramid 5_77_0 and the pyramid of "_Number" sides 5_77_1; see ETPolyhedron3D.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETPolyhedron3D.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_77_0_3DPyramid, ETRotatedPolyhedron3DBase);
ET_EFFECT_VARIANT(ETEffect_5_77_1_3DNPolygonPyramid, ETPolyhedron3DBase);

}  // namespace ET
