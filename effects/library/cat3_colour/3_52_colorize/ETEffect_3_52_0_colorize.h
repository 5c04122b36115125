#pragma once
// ETEffect_3_52_0_colorize: a gradient map through two to six colour stops. The stops are
// _ColorFrom, each of _ColorA.._ColorD whose switch _X1.._X4 is on, and _ColorTo; their spacing
// follows _Threshold (0 spaces them evenly, towards 1 the second stop takes the whole range,
// towards -1 the last one does). The pass maps the input's luma through the stops.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_52_0_colorize : public ETEffect {
public:
    using ETEffect::ETEffect;
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sends the stop table "_ColorZoneArr" (25 floats: red, green, blue and weight of each stop
    // at 4k .. 4k+3, the first weight 0, the weights after it adding up to 1; entry 24 the index
    // of the stop that takes the remainder) and "_Amount" = the number of stops, draws pass 0
    // and returns that pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Draws pass 0 of the effect's own shader into the output.
    virtual ETRenderStatus DrawMap(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                   const ExtProducer& ext);
};

}  // namespace ET
