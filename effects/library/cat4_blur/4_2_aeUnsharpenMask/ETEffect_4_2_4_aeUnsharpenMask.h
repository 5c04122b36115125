#pragma once
// ETEffect_4_2_4_aeUnsharpenMask: 4_2_1 with a double _Radius (three times it to the child's
// _Intensity when above 0).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETUnsharpMaskBase.h"

namespace ET {

class ETEffect_4_2_4_aeUnsharpenMask final : public ETUnsharpMaskBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Three times the last _Radius; 0 until _Radius is set.
    double radius = 0;

    // The Gaussian blur 4_0_3, cached under its key.
    std::shared_ptr<ETEffect> GetBlurEffect() { return GetOrCreateCacheEffect("4_0_3"); }

};

}  // namespace ET
