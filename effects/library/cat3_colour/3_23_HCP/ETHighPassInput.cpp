/*
 * Tells a real input from the default texture by checking what is bound against the inputs bound
 * this frame, and fails when there is none.
 */
#include "effects/library/cat3_colour/3_23_HCP/ETHighPassInput.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::high_pass {

std::shared_ptr<orvik::gpu::Texture> RequireInput(const ETEffect& effect) {
    using F = ETShaderFactory;
    auto input = effect.GetMatTexture(F::P_InputTex);
    const bool boundThisFrame = effect.BoundInputIDs().count(F::P_InputTex) != 0;
    // A null texture fails even if its ID was bound this frame.
    const bool present = input != nullptr && (input != orvik::gpu::Texture2D::blackTexture() || boundThisFrame);
    ETDebug::Assert(present, [&effect] { return MissingInputMessage(effect.EffectName()); });
    return input;
}

}  // namespace ET::high_pass
