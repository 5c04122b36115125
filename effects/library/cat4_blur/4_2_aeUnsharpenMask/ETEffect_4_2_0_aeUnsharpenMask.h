#pragma once
// ETEffect_4_2_0_aeUnsharpenMask: unsharp mask over the Gaussian blur 4_0_1 at three times _Radius.
// _Radius sets the child's _Intensity (when above 0); an input texture goes to the child while the
// radius is above 0. A render blurs the layer into G, draws the threshold mask into K, blurs K
// into M and draws the sharpened layer; _Radius 0 copies the input.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETUnsharpMaskBase.h"

namespace ET {

class ETEffect_4_2_0_aeUnsharpenMask final : public ETUnsharpMaskBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Three times the last _Radius; 0 until _Radius is set.
    std::int32_t radius = 0;

    // The Gaussian blur 4_0_1, cached under its key.
    std::shared_ptr<ETEffect> GetBlurEffect() { return GetOrCreateCacheEffect("4_0_1"); }

};

}  // namespace ET
