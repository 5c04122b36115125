#pragma once
// The aspect of a draw's output as the category's shaders take it ("_RatioWtoH" and the like):
// width / height in double precision.
#include "effects/framework/core/ETEffect.h"

namespace ET {

inline double ETOutputAspectRatio(const ETEffect::RenderTexturePtr& output) {
    return static_cast<double>(output->width()) / static_cast<double>(output->height());
}

}  // namespace ET
