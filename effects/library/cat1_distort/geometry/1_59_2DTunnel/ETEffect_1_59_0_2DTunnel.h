#pragma once
// ETEffect_1_59_0_2DTunnel: a procedural tunnel of lines in two colours that advances at a constant
// speed from the start of the layer, drawn alone or laid over the layer through the blend child
// "2_999_0" with a blend mode.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_1_59_0_2DTunnel final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_TimeDate" = "_Progress", or with "_Auto" 1 tpf · nrfi · "_Speed" + "_Progress". A temporary
    // of the output's size is taken. "_BlendMode" below 0: pass 0 straight into the output;
    // otherwise pass 0 into the temporary and the blend child lays it (top, use-alpha 1, opacity 1)
    // over "_InputTex" into the output with the given pass index. The temporary is given back.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blend child of key "2_999_0" (cache key = effect key), created on first use.
    std::shared_ptr<ETEffect_2_999_0_blend> m_blendEffect();
};

}  // namespace ET
