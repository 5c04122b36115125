#pragma once
// The input check of the high-pass effects 3_23_0 and 3_23_1, which size their blur temporary
// from the input.
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::high_pass {

// The failure text for a render without an input, naming the effect's key.
inline std::string MissingInputMessage(const std::string& effectKey) {
    return "效果 key=" + effectKey + " 没有输入纹理 _InputTex";
}

// The texture bound to "_InputTex". Nothing bound shows as the property's default, the shared black
// texture (also what the end of every frame binds), and is no input; the black texture bound this
// frame is an input like any other. Without an input this fails (ETDebug::Assert) with
// MissingInputMessage, before anything is taken from the pool or drawn.
std::shared_ptr<orvik::gpu::Texture> RequireInput(const ETEffect& effect);

}  // namespace ET::high_pass
