#pragma once
// ETEffect_3_48_0_ColorizePro: colour mixing. Pass 0 tints the input by its tone (shadow, midtone
// and highlight colours), pass 1 makes the base (the input, levelled towards its luma); the blend
// child 2_999_0 combines them in "_BlendMode", the tint on top. The pass maths are in the shader.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_3_48_0_ColorizePro final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blend child cached under "2_999_0".
    std::shared_ptr<ETEffect_2_999_0_blend> m_blendEffect();
};

}  // namespace ET
