#pragma once
// What the layer masks of the category share: the schema of the two-input masks (5_5, 5_6), the
// rows of the shape mask (5_39, and the mask blur 5_42 that draws it as a child) and the draw of
// the procedural masks (5_38, 5_39).
#include <cstdint>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTexTop", "_InputTexBottom" and "_Opacity".
ETEffectParamList ETTwoInputMaskParameters();

// The shape mask's rows, "_InputTex" to "_Invert".
void ETAddShapeMaskRows(ETEffectParamList& list);

// "_RatioWtoH" = width / height of the output, then pass 0 whatever pass was asked.
ETRenderStatus ETDrawProceduralMask(ETEffect& self, std::int64_t rfi, std::int64_t nrfi,
                                    const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext);

}  // namespace ET
