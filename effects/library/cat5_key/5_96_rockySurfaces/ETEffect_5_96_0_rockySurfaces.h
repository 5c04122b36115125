#pragma once
// ETEffect_5_96_0_rockySurfaces ("岩石"): the layer lit as if raised into one of four rock
// surfaces (the pictures the host binds to "_InputTex1" … "_InputTex4", brightness as height).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_96_0_rockySurfaces : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Rotation" = ("_AngleA".x, "_AngleA".y, "_Angle1", 0); "_InputTexA" = the texture of the
    // rock property that "_Type" picks ("_InputTex1" for 1 or less, "_InputTex2" for 2,
    // "_InputTex3" for 3, "_InputTex4" for 4 or more); pass 0 into output, and its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
