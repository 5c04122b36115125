#pragma once
// Split blur: the layer cut into moving bands along an angle, each band shifted by an animated
// motion curve (linear, triangle or sine); the band map is softened by a Dual Kawase child before
// it displaces the layer. The animation phase "_Evolution" is the keyframed "_Speed" integrated
// over the clip's frames plus "_Phase".
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_4_21_0_splitBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" in degrees is written as value * (-pi) / 180 + pi / 2; other keys unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 1 (band map) into a one-channel temporary, the child blurs it, pass 3 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // D[nrfi]: the speed summed over frames 0..nrfi times 1 / FPS. The table of every frame of the
    // clip is rebuilt only when the speed values differ from the last ones; a frame outside the
    // clip throws an error naming the effect and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);
    // The "_Speed" value of every frame of the clip.
    std::map<std::int64_t, double> GetValue() const;
    // The child "4_6_8", or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();

    // How often the displacement table was rebuilt (diagnostics and tests).
    std::int32_t DisplacementRebuildCount() const { return rebuildCount; }

private:
    std::map<std::int64_t, double> cacheOneFrameSpeed;
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
    std::int32_t rebuildCount = 0;
};

}  // namespace ET
