#pragma once
// ETEffect_1_30_0_ripple: the circular ripple; its waves travel by the material speed times the
// frame index, its wave width is eased as it is set.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_30_ripple/ETRippleShared.h"

namespace ET {

class ETEffect_1_30_0_ripple final : public ETRippleBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_WaveWidth" v is stored eased: the curve's y at v plus 0.01 (the constant in single
    // precision, widened). Every other key is stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Radius 0: copy-through. Otherwise "_WaveSpeed" = material speed * nrfi (single precision),
    // "_RatioWtoH" = W / H, the motion tile off, pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
