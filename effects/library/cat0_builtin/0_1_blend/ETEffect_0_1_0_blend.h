#pragma once
// Blend through the blend-mode dispatcher without alpha blending, with an area crop: when the
// clip transform moves the layer, the top layer is first drawn through the inverse transform
// into a temporary of the output's size; the dispatcher child "2_999_0" then blends it over the
// bottom layer into the output.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_1_0_blend final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Keeps the clip transform weakly (the caller owns it) and the other values as they are.
    void SetupValues(std::int32_t mode, double opacity, const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& clipTransform,
                     const RenderTexturePtr& topTex, const RenderTexturePtr& botTex);

    // Crop (when the transform is not the identity), then the child's pass 0 into output; the
    // child's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t EffectMode() const { return effect_mode; }
    double EffectOpacity() const { return effect_opacity; }

private:
    std::weak_ptr<Modrel::MdPlanClipTransformEntity> weakClipTransformEntity;
    RenderTexturePtr topTexture;
    RenderTexturePtr bottomTexture;
    std::int32_t effect_mode = 0;
    double effect_opacity = 0.0;
};

}  // namespace ET
