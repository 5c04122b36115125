/*
 * Asserts that a stroke has an input texture and returns the same pointer, so callers can check
 * while initialising.
 */
#include "effects/library/cat4_blur/4_13_stroke/ETStrokeShared.h"

#include "effects/framework/debug/ETDebug.h"

namespace ET::stroke {

ETEffect::TexturePtr RequireInput(const ETEffect& effect, const ETEffect::TexturePtr& input) {
    ETDebug::Assert(input != nullptr, [&effect] { return "描边没有输入纹理 _InputTex: " + effect.EffectName(); });
    return input;
}

}  // namespace ET::stroke
