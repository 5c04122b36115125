#pragma once
// The parameter rows that every motion-tile version begins with, and the clip rows of the later
// versions; the motion tiles 1_15_0 and 1_15_1, which differ only in their schema and shader,
// declared as variants (1_15_3 answers the tile size too and keeps its own class).
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/import/IMdMotionTileEffect.h"

namespace ET::motiontile {

// "_InputTex", "_MotionTileMode", "_MotionTileOffsetDirection", "_MotionTileOffset".
void AddTileRows(ETEffectParamList& list);
// "_MotionTileClipRangeCenter", "_MotionTileClipRange".
void AddClipRows(ETEffectParamList& list);

// 1_15_0: the tile rows; 1_15_1: the tile and clip rows.
ETEffectParamList TileRows();
ETEffectParamList TileAndClipRows();

}  // namespace ET::motiontile

namespace ET {

// A motion tile drawn by its shader: a layer's motion tile effect, nothing overridden.
class ETMotionTileEffect : public ETEffect, public Modrel::IMdMotionTileEffect {};

ET_EFFECT_VARIANT(ETEffect_1_15_0_motionTile, ETMotionTileEffect);
ET_EFFECT_VARIANT(ETEffect_1_15_1_motionTile, ETMotionTileEffect);

}  // namespace ET
