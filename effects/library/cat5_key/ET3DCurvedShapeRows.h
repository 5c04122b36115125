#pragma once
// The schema rows the first curved 3D shapes share (the sphere 5_71, the cylinder 5_72 and the
// torus 5_73): the sphere's first version as the base table, the rows the later versions change,
// and the merge of a version's rows over a base.
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

namespace Curved3D {

// The sphere's first version: the base table of the first curved versions.
const std::vector<ET3DShapeRow>& FirstRows();

// "_Repeat" (拼贴方式), "_Mirror" at 1 and "_Intensity" at 0, as the later versions have them.
const ET3DShapeRow& RepeatRow();
const ET3DShapeRow& MirrorOneRow();
const ET3DShapeRow& IntensityZeroRow();

// `overrides` followed by the rows of `base` whose key they do not have.
std::vector<ET3DShapeRow> WithOverrides(const std::vector<ET3DShapeRow>& base,
                                        const std::vector<ET3DShapeRow>& overrides);

// The rows of `order`, each from `overrides` when it has the key, else from `base`.
ETEffectParamList Schema(const std::vector<ET3DShapeRow>& base, const std::vector<std::string>& order,
                         const std::vector<ET3DShapeRow>& overrides);

}  // namespace Curved3D

}  // namespace ET
