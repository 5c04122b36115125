/*
 * Renders the choke or spread by handing the whole draw to the shared BlurThenChoke with the
 * class's own cached blur child. Its slider starts at -200, so both directions can be set.
 */
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_2_aeSimpleChoker.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_4_8_2_aeSimpleChoker::GetEffectDescription() { return "<4_8_2>[AE][简单阻塞工具]"; }
std::int32_t ETEffect_4_8_2_aeSimpleChoker::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_8_2_aeSimpleChoker::GetParameters() { return simple_choker::Parameters(-200); }

ETRenderStatus ETEffect_4_8_2_aeSimpleChoker::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // With true, a 1920 x 1080 layer is blurred at 854 x 480, while the last pass still reads the
    // full-size layer.
    return simple_choker::Access::BlurThenChoke(*this, OwnEffect(), true, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_8_2_aeSimpleChoker);
// The passes of 4_8_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_8_2_aeSimpleChoker, "ETEffect_4_8_0_aeSimpleChoker");

}  // namespace ET
