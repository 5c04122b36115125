#pragma once
// ETEffect_1_36_0_PolygonRotation: cuts the picture into a grid of squares, hexagons or triangles
// ("_EdgeShape"), turned by "_Angle" and shifted by "_Offset" along its own axes, and turns the
// content of every cell about the cell's centre by "_Rotation", with a random share per cell from
// the noise picture ("_Strength", "_Seed"). The grid's placement matrices are computed here; one
// pass per cell shape draws.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_36_0_PolygonRotation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Rotation" (degrees) is stored as value / -180 x pi radians; every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Size" is stored as the float value x 0.001; every other value as an integer.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // "_Stretch" = (|x| s, |y| s, 0, 0) with s the stored size; "_TransformMatrix" = the move by
    // -"_Offset".x along the grid's x axis turned by "_Angle", with that turn, and its inverse;
    // "_TransformMatrix150" = the move by "_Offset".y along the turned y axis, and its inverse;
    // "_PreviewSize" (0, 0, preview width, height); "_ShowPoint" 1 when the context shows handles.
    // Then the pass of "_EdgeShape".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
