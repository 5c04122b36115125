#pragma once
// ETEffect_4_135_3_directionblur: the picture turned by a 1_1_1 child, blurred horizontally by the 4_0_3 Gaussian wrapper and turned back (ETRotationDirectionBlur.h);
// the children are fetched from the child cache on every use.
// It also enlarges the canvas by the blur's reach.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_135_directionblur/ETRotationDirectionBlur.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_135_3_directionblur final : public ETRotationDirectionBlurDouble, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The transform child ("1_1_1") and the Gaussian wrapper ("4_0_3"), created on first use.
    std::shared_ptr<ETEffect> rotEffect();
    std::shared_ptr<ETEffect> blurEffect();

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // expandedSize x (float(_Radius / 200) x 3.5 + 1), single precision, each side rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The steps of ETRotationDirectionBlurBase with the canvas record hidden from the children
    // while they draw (restored afterwards, also when a child throws). The layer has already laid
    // the picture into the enlarged canvas, so input, temporary and output all show that canvas
    // at their own size; a transform child that read the record would map an input of
    // privExpandedSize onto a canvas of expandedSize and shrink the picture by their ratio in
    // each of the two turns.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    std::shared_ptr<ETEffect> RotationChild() override { return rotEffect(); }
    std::shared_ptr<ETEffect> BlurChild() override { return blurEffect(); }
};

}  // namespace ET
