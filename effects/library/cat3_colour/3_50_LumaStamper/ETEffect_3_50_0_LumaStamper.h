#pragma once
// ETEffect_3_50_0_LumaStamper: "_Color" stamped where the (gamma-corrected) luma lies between
// "_Start" and "_EndA" ("_Invert": outside), transparent elsewhere; blended over the input by
// "_BlendMode" through the blend child 2_999_0, or straight into the output for "透明" (-1).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_3_50_0_LumaStamper final : public ETEffect {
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
