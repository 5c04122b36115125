#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_1_softGlow.h"

#include <stdexcept>

#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_3_29_1_softGlow::GetEffectDescription() { return "<3_29_1>[柔和发光-撑大]"; }
std::int32_t ETEffect_3_29_1_softGlow::GetVersion() { return 20220616; }
ETEffectParamList ETEffect_3_29_1_softGlow::GetParameters() { return soft_glow::GaussParameters(); }

ETRenderStatus ETEffect_3_29_1_softGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return RenderGlow(rfi, nrfi, output, ext, blurMode, true);
}

orvik::Vector2Int ETEffect_3_29_1_softGlow::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& /*sizeEntity*/) {
    throw std::logic_error("The method or operation is not implemented.");
}

// No ET_REGISTER_EFFECT: the key has no row in the registration table.
// The passes of 3_29_0 reading the picture from _InputTex and the glow from _InputTexGlow.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_29_1_softGlow, "ETEffect_3_29_0_softGlow", {"SOFT_GLOW_ON_GLOW_SLOT", "1"});

}  // namespace ET
