#pragma once
// The mirror mask 5_38_0 ("镜面蒙版"): "_InputTex" cut by a band drawn in the shader; DoBlit first
// sets "_RatioWtoH" (output width / height), then draws pass 0 whatever pass is asked. Not final:
// tests derive setter loggers from it.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"


namespace ET {

class ETEffect_5_38_0_镜面蒙版 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
