#pragma once
// ETEffect_4_0_8_guassBlur: the 0..200 slider wrapper of the 5-tap engine 4_0_7, fetched from the
// child cache on every use (ETGuassBlurBases.h). Draws through the engine at full size. _ColorMask
// (set on this wrapper with SetupIntegerValue) is handed to the engine before each draw.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"

namespace ET {

class ETEffect_4_0_8_guassBlur final : public ETGuassBlurSliderWrapper {
public:
    static ETEffectParamList GetParameters() { return guass_blur::SliderParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _BlurImageSize 1 and this wrapper's _ColorMask to the engine, then the engine's pass 0 into
    // output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The engine child ("4_0_7"), created on first use.
    std::shared_ptr<ETEffect> GetMainEffect();

protected:
    std::shared_ptr<ETEffect> SliderEngine() override { return GetMainEffect(); }
};

}  // namespace ET
