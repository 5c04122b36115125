/*
 * Draws the bead cells after a choice made at each blit. DoBlit reads the cell size and both blend
 * modes from the material, so they must be set before it runs. It then copies the input or passes
 * one pass number to the base draw.
 */
#include "effects/library/cat3_colour/3_2104_magicEffectMosaicPd/ETEffect_3_2104_2_magicEffectMosaicPd.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2104_2_magicEffectMosaicPd::GetEffectDescription() { return "<3_2104_2>[R505][马赛克-mosaic_pd]"; }
std::int32_t ETEffect_3_2104_2_magicEffectMosaicPd::GetVersion() { return 20231023; }

ETEffectParamList ETEffect_3_2104_2_magicEffectMosaicPd::GetParameters() { return mosaic::BeadParameters("1"); }

ETRenderStatus ETEffect_3_2104_2_magicEffectMosaicPd::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Tested before the modes, so 0.0009 copies even for (16, 2), while 0.001 goes on to draw.
    if (mosaic::CopiesCell(GetMatFloat(F::P_BlurSize))) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // The order of the modes counts: (16, 2) gives pass 1, (2, 16) gives pass 0.
    const int pass = mosaic::CellPass(GetMatInteger(F::P_ExtrenalTex1BlendMode), GetMatInteger(F::P_ExtrenalTex2BlendMode),
                                      16, 2);
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2104_2_magicEffectMosaicPd);

}  // namespace ET
