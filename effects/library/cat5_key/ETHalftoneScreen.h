#pragma once
// The printed screens of the halftone dots (5_12) and lines (5_13): one class for what every key of
// them does, the keys being variants of it (their shaders draw dots or lines). The CPU side
// prepares what the shaders read: the cell grid and the screen rotations.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETHalftoneScreenEffect : public ETEffect {
public:
    // "_Angle" v (degrees): a = fmod(360 - v, 360); "_Rotation" = (cos θ1, sin θ1, v, 0) and then
    // "_Rotation1" = (cos θ2, sin θ2, v, 0) with θ1 = a (-3.1415926) / 180 and
    // θ2 = (360 - a) (-3.1415926) / 180; "_Angle" itself is not written. Any other key: the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_TileSize" = (tile / w, tile / h, w / 2 / tile, h / 2 / tile) with tile = w / "_Amount" for
    // the size w x h of the "_InputTex" texture, "_RatioWtoH" = w / h; then pass 0 into output
    // whatever passIndex is, returning Rendered. Without an input texture the draw fails naming
    // the key ("半色调 <key> 缺少输入纹理 _InputTex").
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The schema of the dots and lines; only the default of "_Phase" differs.
ETEffectParamList ETHalftoneScreenParameters(const char* phaseDefault);

}  // namespace ET
