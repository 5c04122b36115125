#pragma once
// Parameter schemas shared by the layer-blend effects of category 2.
//
// Shape A (two-layer blends): "_InputTexTop", "_InputTexBottom" (RetainInput), "_Opacity"
// (Double, default 1) with a per-effect label and optionally a 0..1 slider.
// Shape M (masks): the same keys with the mask labels and a 0..1 slider.
#include <string>

#include "effects/framework/core/ETEffectParamEntity.h"

namespace ET::cat2_blend {

// Shape A with the label of "_Opacity" and, when slider01, a slider style from 0 to 1.
ETEffectParamList ShapeA(const std::string& opacityLabel, bool slider01);
// Shape A followed by the compensation colour "_Color" (Color, default "0,0,0,0") of the adds.
ETEffectParamList ShapeAWithCompensation(const std::string& opacityLabel);
// Shape M.
ETEffectParamList ShapeM();

// The schemas of the members whose inputs differ from both shapes.
ETEffectParamList ColorPlusSchema();   // "_InputTex1", "_InputTex2", integer "_Opacity"
ETEffectParamList LerpSchema();        // "_InputTexTop", "_InputTexBottom", "_Intensity"
ETEffectParamList OpacitySchema();     // "_InputTex", "_Opacity" slider 0..1

}  // namespace ET::cat2_blend
