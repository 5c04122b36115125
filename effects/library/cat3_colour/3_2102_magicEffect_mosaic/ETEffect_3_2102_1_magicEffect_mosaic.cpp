/*
 * Registers a cell effect that picks its own draw: DoBlit reads the cell size and both blend modes
 * from the material, then either copies the input or draws with a chosen pass.
 */
#include "effects/library/cat3_colour/3_2102_magicEffect_mosaic/ETEffect_3_2102_1_magicEffect_mosaic.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2102_1_magicEffect_mosaic::GetEffectDescription() { return "<3_2102_1>[R505][马赛克-mosaic]"; }
std::int32_t ETEffect_3_2102_1_magicEffect_mosaic::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2102_1_magicEffect_mosaic::GetParameters() { return mosaic::CellParameters(); }

ETRenderStatus ETEffect_3_2102_1_magicEffect_mosaic::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // This test comes before the pass choice, so at a size that copies, the blend modes have no
    // influence.
    if (mosaic::CopiesCell(GetMatFloat(F::P_Size))) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // The order counts: 16 belongs to the first style and 15 to the second.
    const int pass = mosaic::CellPass(GetMatInteger(F::P_ExtrenalTex1BlendMode), GetMatInteger(F::P_ExtrenalTex2BlendMode),
                                      16, 15);
    // The base draw gets the computed pass in place of the caller's index.
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2102_1_magicEffect_mosaic);

}  // namespace ET
