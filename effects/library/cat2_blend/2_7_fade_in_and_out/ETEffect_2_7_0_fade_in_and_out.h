#pragma once
// Fade in at the clip's start and out at its end.
//
// "_FadeIn" and "_FadeOut" are seconds; with the frame rate of the frame context they become
// frame counts (truncated). Per clip (first and end frame index of the frame context) the effect
// keeps a table of opacities, frame index -> opacity, rebuilt only when one of its four inputs
// changes. A frame in the table draws the input with its alpha scaled by the frame's opacity;
// with both fades empty, or for a frame outside the clip, the input is copied unchanged.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_7_0_fade_in_and_out final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The opacity table of the last render (frame index -> opacity).
    const std::map<std::int64_t, float>& ValuePairs() const { return valuePairs; }

    // The opacity table of a clip [first, end) with fades of timeIn and timeOut frames: the
    // fade-in rises by 1 / timeIn per frame from the first frame, the fade-out falls to 1 / timeOut
    // at the last frame; a fade of 0 frames (or fewer) leaves its end at 1.
    static std::map<std::int64_t, float> BuildOpacityTable(std::int32_t timeIn, std::int32_t timeOut,
                                                           std::int32_t first, std::int32_t end);

private:
    void UpdateCache(std::int32_t timeIn, std::int32_t timeOut, std::int32_t first, std::int32_t end);

    std::int32_t cacheTimeIn = 0;
    std::int32_t cacheTimeOut = 0;
    std::int32_t cacheStartIndex = 0;
    std::int32_t cacheEndIndex = 0;
    std::map<std::int64_t, float> valuePairs;
};

}  // namespace ET
