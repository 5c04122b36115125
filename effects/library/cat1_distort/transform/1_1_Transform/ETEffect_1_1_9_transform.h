#pragma once
// ETEffect_1_1_9_transform: the input turned in three dimensions about its centre, seen through a
// perspective camera at "_CameraPos", shifted by "_Position" and magnified by "_Scale", on a canvas
// enlarged by a fixed rule.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_1_9_transform final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // (w, h) = oriRenderSize; factor = float(sqrt(w² + h²) / min(w, h) × _Scale) × 1.5 (root,
    // division and product in double); (ceil(w factor), ceil(h factor)). An empty layer keeps its
    // size.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // M = TRS(0, R(_RotationX/Y/Z × −0.017453292), (_ScaleX, _ScaleY, _ScaleZ)) from the material;
    // M to _TransformMatrix, its inverse to _TransformMatrixInverse; pass 1 whatever passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
