/*
 * Draws the tiles with a copy branch and a choice of pass. DoBlit takes the cell size and both
 * modes from the material at the time of the blit, so they must be set first, and then returns the
 * status of the copy or of the base draw.
 */
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETEffect_3_2108_1_magicEffectMosaicTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2108_1_magicEffectMosaicTile::GetEffectDescription() { return "<3_2108_0>[R505][马赛克-mosaic_tile]"; }
std::int32_t ETEffect_3_2108_1_magicEffectMosaicTile::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2108_1_magicEffectMosaicTile::GetParameters() { return mosaic::BeadParameters("0", &CreateModeSytle); }

std::shared_ptr<ETEffectParamStyle> ETEffect_3_2108_1_magicEffectMosaicTile::CreateModeSytle() { return CreateListStyle(mosaic::TileModeItems()); }

ETRenderStatus ETEffect_3_2108_1_magicEffectMosaicTile::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Comes before the modes are read, so they play no part below 0.001; a negative size copies
    // too.
    if (mosaic::CopiesCell(GetMatFloat(F::P_BlurSize))) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // Here the pair with its own pass is (2, 0), in that order: it gives pass 1, while (0, 2) and
    // the bead pair (16, 2) give pass 0.
    const int pass = mosaic::CellPass(GetMatInteger(F::P_ExtrenalTex1BlendMode), GetMatInteger(F::P_ExtrenalTex2BlendMode),
                                      2, 0);
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2108_1_magicEffectMosaicTile);

}  // namespace ET
