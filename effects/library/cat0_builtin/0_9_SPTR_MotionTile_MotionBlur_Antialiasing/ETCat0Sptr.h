#pragma once
// ETCat0SptrStage: the common part of the shader stages that draw a layer image through its
// clip transform (0_9_0, 0_9_1, 0_9_2). The clip-transform record is held weakly: the caller
// owns it.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETCat0SptrStage : public ETEffect {
public:
    // 0 when neither, 1 with motion tile only, 2 with blur only, 3 with both.
    static std::int32_t GetPassIndex(bool enableBlur, bool enableMotionTile);

    // The record of the last SetupValues, or none when the caller dropped it.
    std::shared_ptr<Modrel::MdPlanClipTransformEntity> TransformEntity() const { return _transformEntity.lock(); }

protected:
    // Fails through the assertion "transformEntity 不应该为空" without a record, else keeps it.
    void BindTransformEntity(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity);
    // "_InputTex", "_Size", "_InputTexSize", "_OrgTexSize", "_CameraPos", "_Amount", "_Skew",
    // "_SkewAxis", the motion-tile values when the mode is not 0 and the matrices (the arrays and
    // "_Iterations" with a blur count above 1, else the first matrices); returns the pass index.
    std::int32_t SetupBlurStage(const Modrel::MdPlanClipTransformEntity& record, const TexturePtr& input,
                                const orvik::Vector2& size);
    // The five motion-tile properties of the record.
    void SetupMotionTile(const Modrel::MdPlanClipTransformEntity& record);

private:
    std::weak_ptr<Modrel::MdPlanClipTransformEntity> _transformEntity;
};

}  // namespace ET
