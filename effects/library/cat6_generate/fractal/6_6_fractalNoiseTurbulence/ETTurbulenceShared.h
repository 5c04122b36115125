#pragma once
// What the turbulence versions 6_6_1 … 6_6_3 share: the evolution, "_Evolution" = the speed
// summed over the frames up to and including the current one (ETFrameSpeedTable) + "_Phase" read
// back from the material; the speed table is the one a parent handed over through SetupParams,
// else the keyframes of "_Speed". "_Iterations" reaches the shader through the complexity curve
// (ETFractalComplexityCurve). And the layer input as a render texture.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETFrameSpeedTable.h"
#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"

namespace ET {

using ETTurbulenceSpeedTable = std::map<std::int64_t, double>;

// The layer input "_InputTex" of a turbulence effect as a render texture; a missing input or one
// that is not a render texture fails the render naming the effect key.
ETEffect::RenderTexturePtr ETTurbulenceLayerInput(const ETEffect& effect);
// Whether the texture is a render texture in the single-channel R8 format.
bool ETTurbulenceIsR8(const ETEffect::TexturePtr& texture);

class ETTurbulenceEvolvingEffect : public ETEffect {
public:
    // "_Iterations" through the complexity curve (by property id); every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The handed-over speed table, else the keyframes of "_Speed".
    ETTurbulenceSpeedTable GetValue() const;
    // The speed summed up to and including frame nrfi, times seconds per frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    const ETFrameSpeedTable& SpeedTable() const { return speedTable_; }

protected:
    // Keeps the speed table a parent handed over (none: the keyframes of "_Speed").
    void StoreSpeed(std::optional<ETTurbulenceSpeedTable> speed) { cacheSpeed = std::move(speed); }

private:
    ETFractalComplexityCurve complexity_;
    std::optional<ETTurbulenceSpeedTable> cacheSpeed;
    ETFrameSpeedTable speedTable_;
};

}  // namespace ET
