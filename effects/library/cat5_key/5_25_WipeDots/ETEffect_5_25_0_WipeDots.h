#pragma once
// ETEffect_5_25_0_WipeDots ("阵列"): a grid of shapes over the layer whose size follows a periodic
// wave travelling radially or along a gradient, so that the array wipes across the picture; a
// noise picture varies each shape's size, angle, colour, speed and starting value. One pass; the
// CPU side sizes the grid, turns the angles and the period into the forms the shader reads, and
// integrates "_Speed" and "_RandomSpread" over the frames.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

namespace ET {

class ETEffect_5_25_0_WipeDots final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle1" v sets "_Rotation1" = BuildRotateInfo(v, 0, clockwise) and is not stored itself;
    // "_Angle" is stored as fmod(v, 360) / −360 (a turn's share, the sign reversed); "_Length"
    // must be above 0 (ETAssertError ending "必须大于0", nothing stored) and is stored as 1 / v;
    // any other key as it is.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The "_Speed" (GetValue) and "_RandomSpread" (GetValueRandom) of every frame, fetched afresh.
    ETFrameSpeedTable::SpeedMap GetValue() const;
    ETFrameSpeedTable::SpeedMap GetValueRandom() const;
    // The speeds of frames 0 … nrfi summed times tpf (ETClipFrameDisplacement), each cached per
    // speed map; nrfi outside the clip is clamped to it; a missing speed fails naming the key and
    // the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);
    double ComputeOneFrameDisplacementRandom(std::int64_t nrfi);

    // The reference size is the output's when it has fewer pixels than "_InputTex", else the
    // input's; "_TileSize" = (n, n h / w, 0, 0) with n = 1 / (3 / 480 + "_Stretch1") cells across;
    // "_RandomOffset" += the integrated "_RandomSpread"; "_Offset" = sign x ("_Offset" + sign x the
    // integrated "_Speed"), sign 1 when "_Speed" is above 0, else −1; pass 0 into output. The pass
    // index is not used; returns Rendered. Fails with std::runtime_error without "_InputTex".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The displacement tables of "_Speed" and "_RandomSpread", emptied before every build.
    ETFrameSpeedTable speedTable{ETFrameSpeedTable::Rebuild::EmptyFirst};
    ETFrameSpeedTable speedTableRandom{ETFrameSpeedTable::Rebuild::EmptyFirst};
};

}  // namespace ET
