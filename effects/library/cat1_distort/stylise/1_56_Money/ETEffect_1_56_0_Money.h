#pragma once
// ETEffect_1_56_0_Money: a banknote pattern, engraved wavy lines shifted by the picture's
// brightness, laid over the picture by the blend child "2_999_0" in one of six blend modes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_1_56_0_Money final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 18 values of "_Pattern": six triples, the lines' direction and density, then five
    // harmonics of the wave, each a direction and an amplitude.
    static const std::vector<float>& Pattern();

    // "_Pattern" set (through SetupFloatArrayValue); pass 0 into a temporary P of the output's
    // size; the blend child lays P (top, use-alpha 1) over "_InputTex" (bottom) with "_BlendMode"
    // at "_Opacity" into the output with the given pass index; P is given back and the child's
    // status returned.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child "2_999_0" (cache key = effect key), or none when the cached child is of another class.
    std::shared_ptr<ETEffect_2_999_0_blend> m_blendEffect();
};

}  // namespace ET
