#pragma once
// What the scale-wipe classes 1_33_0 and 1_33_1 share: their parameter rows, the stored forms of
// "_Angle" and "_Stretch", and the values their pass is handed before it draws; the two keys,
// declared as variants (1_33_1 runs 1_33_0's program).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET {

// "_InputTex", "_Stretch", "_Anchor", "_Angle", "_Center" with their defaults and styles;
// centerLabel is the label of "_Center".
ETEffectParamList ETScaleWipeParameterList(const std::string& centerLabel);

// The line of the wipe for a stored angle (degrees), the anchor (fractions from the top-left
// corner, y down) and the input's width / height r (single precision):
// a = single(angle / 57.29577951308232), t = tan(a) in double,
// paramData = (-1, t, anchor.y - t anchor.x r, 1 / sqrt(t^2 + 1)) and
// rotation = (cos a, -sin a, a, 0) (sine and cosine in single precision).
struct ETScaleWipeLine {
    orvik::Vector4 paramData;
    orvik::Vector4 rotation;
};
ETScaleWipeLine ETScaleWipeLineOf(float angleDegrees, const orvik::Vector4& anchor, float ratioWtoH);

class ETScaleWipeBase : public ETEffect {
public:
    // By key text: "_Angle" is stored as 360 - (value mod 360) (remainder with the sign of the
    // value: 30 becomes 330, -30 becomes 390); "_Stretch" as value × 0.985 when it is not 0;
    // every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Through the virtual value operations: "_PreviewSize" (0, 0, preview width, height);
    // "_Center" 1 when the material holds 1 or the editor shows its handles, else 0; then
    // "_ParamData" and "_Rotation" of ETScaleWipeLineOf for the material's "_Angle", "_Anchor" and
    // the size of its "_InputTex" (r = 1 without a picture); draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 1_33_0: stretches the picture away from a line through "_Anchor" at "_Angle" by "_Stretch"; as
// an IMdExpandSizeEffect it sets the layer's canvas back to the layer's own size.
class ETScaleWipeOwnSize : public ETScaleWipeBase, public Modrel::IMdExpandSizeEffect {
public:
    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's oriRenderSize (times 1, rounded up), whatever earlier effects made the canvas.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

ET_EFFECT_VARIANT(ETEffect_1_33_0_scaleWipe, ETScaleWipeOwnSize);
// 1_33_1: the same stretch without the canvas reset.
ET_EFFECT_VARIANT(ETEffect_1_33_1_scaleWipe, ETScaleWipeBase);

}  // namespace ET
