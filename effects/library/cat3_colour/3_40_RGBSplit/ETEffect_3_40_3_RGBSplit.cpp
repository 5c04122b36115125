/*
 * Sets up and draws the split whose channels each have their own position. It derives from
 * ETEffect directly, not from ETRGBSplitBase, but takes its parameter list and mask helpers from
 * the shared rgb_split code. DoBlit reads the mode and the mask from the material at each blit, so
 * values set since the last render take effect.
 */
#include "effects/library/cat3_colour/3_40_RGBSplit/ETEffect_3_40_3_RGBSplit.h"

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

std::string ETEffect_3_40_3_RGBSplit::GetEffectDescription() { return "<3_40_3>[MX][RGB分割][强度分离]"; }
std::int32_t ETEffect_3_40_3_RGBSplit::GetVersion() { return 20231121; }
ETEffectParamList ETEffect_3_40_3_RGBSplit::GetParameters() { return rgb_split::PlacedParameters(); }

// Sets only these six values; the mask and the other parameters keep what they already hold.
void ETEffect_3_40_3_RGBSplit::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, std::int32_t _Mode,
                                           const orvik::Vector4& _Position1, const orvik::Vector4& _Position2,
                                           const orvik::Vector4& _Position3) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupVector4Value(F::S_Position1, F::P_Position1, _Position1);
    SetupVector4Value(F::S_Position2, F::P_Position2, _Position2);
    SetupVector4Value(F::S_Position3, F::P_Position3, _Position3);
}

ETRenderStatus ETEffect_3_40_3_RGBSplit::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The mode is the pass (0 normal, 1 dark, 2 mask, 3 brightness); a negative one would draw
    // every pass.
    const std::int32_t pass = ETCheckedOwnPass(*this, "_Mode", GetMatInteger(ETShaderFactory::P_Mode));
    // Has to be set before the draw below, which uses it, and is worked out again at each blit so
    // that it follows a changed mask.
    SetMatFloat(rgb_split::MaskSingleChannelID(),
                rgb_split::MaskSingleChannelOf(GetMatTexture(ETShaderFactory::P_InputTexMask)));
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_40_3_RGBSplit);

}  // namespace ET
