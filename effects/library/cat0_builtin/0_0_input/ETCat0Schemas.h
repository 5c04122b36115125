#pragma once
// Schema pieces shared by the input stages of category 0.
#include <memory>

#include "effects/framework/core/ETEffectParamEntity.h"

namespace ET::cat0_builtin {

// The "否" = "0", "是" = "1" list of the on/off integers.
std::shared_ptr<ETEffectParamStyle> NoYesList();
// "_FlipVertical" (Int, "0", "是否上下镜像", no/yes list).
void AddFlipVertical(ETEffectParamList& list);
// "_FlipHorizontal" (Int, "0", "是否左右镜像", no/yes list).
void AddFlipHorizontal(ETEffectParamList& list);
// "_Rotation" (Double, "0", "0-360旋转", list 0, 90, 180, 270, 360 titled by their values).
void AddRotation(ETEffectParamList& list);
// "_Premultiplied" (Int, "0", "是否已经预乘 1=是", no/yes list).
void AddPremultiplied(ETEffectParamList& list);

}  // namespace ET::cat0_builtin
