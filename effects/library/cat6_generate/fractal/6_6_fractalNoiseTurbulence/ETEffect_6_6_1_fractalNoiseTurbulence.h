#pragma once
// Turbulent fractal noise with an evolution integrated from a keyframed (or handed-over) speed,
// drawn in one pass; R8 inputs have passes of their own.
//
// The three turbulence versions 6_6_1 … 6_6_3 share the evolution: "_Evolution" = the speed
// summed over the frames up to and including the current one (ETFrameSpeedTable) + "_Phase"
// read back from the material; the speed table is the one a parent handed over through
// SetupParams, else the keyframes of "_Speed". "_Iterations" reaches the shader through the
// complexity curve (ETFractalComplexityCurve).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat6_generate/ETFrameSpeedTable.h"
#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"

namespace ET {

using ETTurbulenceSpeedTable = std::map<std::int64_t, double>;

// The layer input "_InputTex" of a turbulence effect as a render texture; a missing input or one
// that is not a render texture fails the render naming the effect key.
ETEffect::RenderTexturePtr ETTurbulenceLayerInput(const ETEffect& effect);
// Whether the texture is a render texture in the single-channel R8 format.
bool ETTurbulenceIsR8(const ETEffect::TexturePtr& texture);

// Not final: tests derive from the versions to record their setter calls.
class ETEffect_6_6_1_fractalNoiseTurbulence : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Iterations" through the complexity curve (by property id); every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Writes "_InputTex", "_Invert", "_Contrast", "_Brightness", "_Rotation", "_Scale", "_Anchor",
    // "_Mode", "_Iterations" (through the curve) and "_Phase" in this order and keeps "_Speed" as
    // the speed table (none: the keyframes of "_Speed").
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Invert, double _Contrast, double _Brightness,
                     double _Rotation, double _Scale, const orvik::Vector4& _Anchor, std::int32_t _Mode,
                     double _Iterations, double _Phase, std::optional<ETTurbulenceSpeedTable> _Speed);

    // The handed-over speed table, else the keyframes of "_Speed".
    ETTurbulenceSpeedTable GetValue() const;
    // The speed summed up to and including frame nrfi, times seconds per frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // "_Evolution", "_RatioWtoH" (output width / height), "_AnchorX" and "_AnchorY" (the anchor's
    // first two components), then one pass into output: 2 for an R8 input, else 0, plus 1 when
    // "_Mode" is not 0. Returns Rendered; passIndex plays no part.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const ETFrameSpeedTable& SpeedTable() const { return speedTable_; }

private:
    ETFractalComplexityCurve complexity_;
    std::optional<ETTurbulenceSpeedTable> cacheSpeed;
    ETFrameSpeedTable speedTable_;
};

}  // namespace ET
