/*
 * Registers the effect and supplies the colour step, which balances the three material colours in
 * place before the base class draws the blur.
 */
#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_0_warpChroma.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_20_0_warpChroma::GetEffectDescription() { return "<4_20_0>[色度模糊][AE_S_WarpChroma]"; }
std::int32_t ETEffect_4_20_0_warpChroma::GetVersion() { return 20231019; }

void ETEffect_4_20_0_warpChroma::SetupColours() {
    if (GetMatInteger(F::P_Balance) < 1) return;
    const auto c = Balanced(MatColours());
    // Balanced keeps the order of MatColours, so each result returns to its own slot.
    for (int i = 0; i < 3; ++i) SetupColour(i, c[i]);
}

ET_REGISTER_EFFECT(ETEffect_4_20_0_warpChroma);

}  // namespace ET
