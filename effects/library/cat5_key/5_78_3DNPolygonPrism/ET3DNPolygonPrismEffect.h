#pragma once
// The 3D prism of "_Number" sides 5_78_0; see ETPolyhedron3D.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETPolyhedron3D.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_78_0_3DNPolygonPrism, ETPolyhedron3DBase);

}  // namespace ET
