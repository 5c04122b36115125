#pragma once
// TV damage and scan lines: the layer with rolling scan lines, a wavy horizontal fuzz with hard
// jumps, a split of its colour channels, a white line and static along the bottom edge. "_Wave"
// is `_CamProgress` plus the keyframed "_Speed" integrated over the frames before the current one.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_20_0_MX电视损坏和扫描线 final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Wave", draws pass 0 into output; returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The two-pass form: pass 1 (the layer's colour split, prepared) into an output-sized
    // temporary, which becomes "_InputTex"; then "_Wave" and pass 0 into output; returns Rendered.
    ETRenderStatus DoBlit_TV(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t passIndex, const ExtProducer& ext = {});
};

}  // namespace ET
