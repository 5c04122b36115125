#pragma once
// ETEffect_1_11_2_pinBulge: the round pinch-bulge about a centre with an intensity, a radius and
// a cone radius. The magnifiers draw it as a child: they set "_InputTex", "_Center",
// "_Intensity", "_Radius" and "_ConeRadius" through the public value operations and call DoBlit
// with pass 0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_11_2_pinBulge final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // A "_Radius" of exactly 0 copies "_InputTex" into the output and sets nothing. Otherwise sets
    // "_PositionX" and "_PositionY" to x and y of "_Center" and "_RatioWtoH" to the output's
    // width / height, then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
