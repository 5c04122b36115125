#pragma once
// The CMYK halftone 5_90_0: four rotated dot screens with an optional blur of the result; the CPU
// side sets the four screen rotations.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// Four dot screens (at "_Angle" + 0, 15, 45 and 75 degrees), with an optional blur (4_6_8).
class ETEffect_5_90_0_halftoneCMYK final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // (cos t, sin(-t), -t, angle) with t = fmod(angle + start, 360) / 57.29577951308232 when
    // clockwise, fmod(360 - start - angle, 360) / 57.29577951308232 otherwise.
    static orvik::Vector4 BuildRotateInfo(double angle, double start, bool clockwise);

    // "_Angle" A sets the eight screen vectors (A, 360 - A, A + 15, ..., 360 - (A + 75)) and is
    // not written; "_Intensity" is kept in _blur only; others go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 1 applied to pass 0 of the input; blurred by 4_6_8 with min(20, r _blur 10) when
    // _blur > 0. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double Blur() const { return _blur; }

private:
    double _blur = 0;
};

}  // namespace ET
