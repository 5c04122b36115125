#pragma once
// The shape mask 5_39_0 ("形状蒙版"): "_InputTex" cut by a shape drawn in the shader; DoBlit first
// sets "_RatioWtoH" (output width / height), then draws pass 0 whatever pass is asked. Not final:
// tests derive setter loggers from it.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_5_39_0_形状蒙版 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (texture name "", so it is cleared after the render), "_Count", "_Radius",
    // "_IntensityBlur", "_Size", "_Scale", "_Feather", "_Angle", "_Offset" and "_Invert" through
    // the virtual setters, in this order.
    void SetupParams(const TexturePtr& inputTex, std::int32_t count, double radius, double intensityBlur, double size,
                     const orvik::Vector4& scale, double feather, double angle, const orvik::Vector4& offset,
                     std::int32_t invert);
};

}  // namespace ET
