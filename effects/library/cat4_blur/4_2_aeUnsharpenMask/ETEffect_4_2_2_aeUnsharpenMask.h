#pragma once
// ETEffect_4_2_2_aeUnsharpenMask: unsharp mask over the dual Kawase blur 4_6_5 (_Mode 0,
// _Intensity three times _Radius). The child's input is set in DoBlit only; the threshold mask is
// drawn into the output itself, blurred into M, and the final pass overwrites the output.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETUnsharpMaskBase.h"

namespace ET {

class ETEffect_4_2_2_aeUnsharpenMask final : public ETUnsharpMaskBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Three times the last _Radius; 0 until _Radius is set.
    double radius = 0;

    // The dual Kawase blur 4_6_5, cached under its key.
    std::shared_ptr<ETEffect> GetDualKawaseBlurEffect() { return GetOrCreateCacheEffect("4_6_5"); }

};

}  // namespace ET
