#pragma once
// The 3D star prism 5_84_0; see ETPolyhedron3D.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETPolyhedron3D.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_84_0_3DStarPrism, ETPolyhedron3DBase);

}  // namespace ET
