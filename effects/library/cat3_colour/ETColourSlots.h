#pragma once
// Value helpers shared by several colour families: the midtone-gamma slider mapping of the colour
// mixing 3_2999_0 and the RGB gamma 3_59_0, and the compacted colour slots the pixel expansion
// 3_43 and the palette mapping 3_53_0 write back before their pass.
#include <cstddef>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Color.h"

namespace ET::colour_slots {

// A midtone slider value v as the gamma the shaders apply: 1 / (c * v + 1), with c = 0.0899 when
// v > 0 and c = 0.0099 otherwise (so 0 gives exactly 1, 100 gives 1 / 9.99, -100 gives 100).
inline double MidtoneGammaFromSlider(double v) {
    const double c = v > 0.0 ? 0.0899 : 0.0099;
    return 1.0 / (c * v + 1.0);
}

// Writes colours[i] into "_Color<i + 1>" through the effect's SetupColorValue, so the chosen
// colours move down over the skipped ones; slots past colours.size() keep what they hold.
inline void WriteCompactedColours(ETEffect& effect, const std::vector<orvik::Color>& colours) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string key = "_Color" + std::to_string(i + 1);
        effect.SetupColorValue(key, ETShaderFactory::GetShaderPropertyID(key), colours[i]);
    }
}

}  // namespace ET::colour_slots
