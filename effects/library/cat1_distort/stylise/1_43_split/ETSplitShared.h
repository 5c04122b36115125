#pragma once
// What the split versions 1_43_0 and 1_43_1 share: their parameter rows and the base class that
// prepares the pass (split.glsl) on the layer's canvas or on one enlarged around it. The
// versions differ only in when they take the canvas for an enlarged one.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

// "_InputTex", "_Anchor1", "_Anchor2", "_Intensity1", "_Intensity2", "_Type", "_Mode", "_Smooth".
ETEffectParamList ETSplitRows();

class ETSplitBase : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // "_RatioWtoH" = output width / height, "_Mode" 1 exactly when the editor draws handles,
    // "_PreviewSize"; on an enlarged canvas (EnlargedCanvas) the anchors mapped from the input's
    // area (privExpandedSize) into the canvas (expandedSize), both intensities halved and "_Amount"
    // 8, else "_Amount" 4; then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x 2, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    // Whether this frame draws on a canvas enlarged around its input, given the chain's record
    // (none when the chain has no record).
    virtual bool EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const = 0;
};

// 1_43_0: the picture opened along the line from _Anchor1 to _Anchor2 by an upper and a lower
// amount with one of five opening profiles, on a canvas twice the layer's size; it takes the canvas
// for enlarged when the record's canvas differs from its input's size.
class ETSplitEnlargedByRecord : public ETSplitBase {
protected:
    // When the chain's record has a canvas (expandedSize) other than its input (privExpandedSize).
    bool EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const override;
};

// 1_43_1: 1_43_0 that takes the canvas for enlarged on resource and group layers whatever the
// record's sizes; on those layers a chain without a record keeps the own-size canvas ("_Amount" 4).
class ETSplitEnlargedByLayerKind : public ETSplitBase {
protected:
    // On a resource or group layer when the chain has a record (without one there is nothing to map
    // into: the own-size canvas).
    bool EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const override;
};

ET_EFFECT_VARIANT(ETEffect_1_43_0_split, ETSplitEnlargedByRecord);
ET_EFFECT_VARIANT(ETEffect_1_43_1_split, ETSplitEnlargedByLayerKind);

}  // namespace ET
