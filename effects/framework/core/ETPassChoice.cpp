/*
 * Validates a pass index taken from a parameter and returns it unchanged, so the check can wrap
 * the value where it is used. The own-pass variant derives the range from the effect's material
 * and delegates to the general check.
 */
#include "effects/framework/core/ETPassChoice.h"

#include <stdexcept>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

std::int32_t ETCheckedPassChoice(const ETEffect& effect, std::string_view param, std::int32_t value,
                                 std::int32_t first, std::int32_t last) {
    if (value < first || value > last)
        throw std::out_of_range("效果 key=" + effect.EffectName() + " DoBlit: " + std::string(param) + " " +
                                std::to_string(value) + " is outside " + std::to_string(first) + ".." +
                                std::to_string(last));
    return value;
}

std::int32_t ETCheckedOwnPass(ETEffect& effect, std::string_view param, std::int32_t value) {
    const ETEffect::MaterialPtr material = effect.GetMaterial();
    if (!material)
        throw std::runtime_error("效果 key=" + effect.EffectName() + " DoBlit: the effect has no material (released?)");
    // With zero passes the range is 0..-1, so every value is refused.
    return ETCheckedPassChoice(effect, param, value, 0, material->passCount() - 1);
}

}  // namespace ET
