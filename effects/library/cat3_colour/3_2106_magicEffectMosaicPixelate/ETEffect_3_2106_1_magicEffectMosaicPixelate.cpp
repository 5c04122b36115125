/*
 * Puts a copy branch in front of the pixelation draw. DoBlit reads the cell size from the material
 * when it runs, so the size must be set before the blit; the schema is the same as that of
 * 3_2106_0.
 */
#include "effects/library/cat3_colour/3_2106_magicEffectMosaicPixelate/ETEffect_3_2106_1_magicEffectMosaicPixelate.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2106_1_magicEffectMosaicPixelate::GetEffectDescription() { return "<3_2106_1>[R505][马赛克MosaicPixelate]"; }
std::int32_t ETEffect_3_2106_1_magicEffectMosaicPixelate::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2106_1_magicEffectMosaicPixelate::GetParameters() { return mosaic::PixelateParameters(); }

ETRenderStatus ETEffect_3_2106_1_magicEffectMosaicPixelate::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // 0.0009 copies and 0.001 draws. The early return keeps the base draw from running with a size
    // near zero.
    if (mosaic::CopiesCell(GetMatFloat(F::P_BlurSize))) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // Pass 0 is fixed, whatever index the caller gives.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2106_1_magicEffectMosaicPixelate);

}  // namespace ET
