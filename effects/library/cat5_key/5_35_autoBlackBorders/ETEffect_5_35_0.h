#pragma once
// ETEffect_5_35_0_MX自动黑边 ("自动黑边"): bars of the border colour at both ends of a band across
// the picture, the band's limits worked out here from the width and offset, the bars' thickness
// from the strength.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_35_0_MX自动黑边 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_StartA" = 0.5 - w / 2 + o and "_EndA" = w / 2 + 0.5 + o (w / 2 in single precision) from
    // the material's "_Width" w and "_Offset" o; "_Start1" = "_Start" mapped -20..0 -> -1..20 and
    // 0..100 -> 20..71 (inverted: 141..120 and 120..69), unclamped; then pass 1 when "_Invert" is
    // not 0, else pass 0, whatever passIndex says. Returns the pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
