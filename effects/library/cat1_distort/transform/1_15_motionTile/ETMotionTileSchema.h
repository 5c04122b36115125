#pragma once
// The parameter rows that every motion-tile version begins with, and the clip rows of the later
// versions.
#include "effects/framework/core/ETEffect.h"

namespace ET::motiontile {

// "_InputTex", "_MotionTileMode", "_MotionTileOffsetDirection", "_MotionTileOffset".
void AddTileRows(ETEffectParamList& list);
// "_MotionTileClipRangeCenter", "_MotionTileClipRange".
void AddClipRows(ETEffectParamList& list);

}  // namespace ET::motiontile
