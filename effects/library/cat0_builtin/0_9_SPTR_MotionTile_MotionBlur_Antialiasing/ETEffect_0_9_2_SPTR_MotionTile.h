#pragma once
// The motion-tile version of the clip-transform stage with blur and skew: as 0_9_0, with
// "_Size" from the canvas size given to SetupValues. MotionTileScaleMatrix is only stored.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETCat0Sptr.h"
#include "effects/framework/motiontile/IMdMotionTileSptrEffect.h"

namespace ET {

class ETEffect_0_9_2_SPTR_MotionTile final : public ETCat0SptrStage, public IMdMotionTileSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    const orvik::Matrix4x4& MotionTileScaleMatrix() const override { return motionTileScaleMatrix_; }
    void MotionTileScaleMatrix(const orvik::Matrix4x4& value) override { motionTileScaleMatrix_ = value; }
    void SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                     const RenderTexturePtr& input, const orvik::Vector2& canvasSize) override;
    // The pass of the last SetupValues, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t PassIndex() const { return _passIndex; }

private:
    std::int32_t _passIndex = 0;
    orvik::Matrix4x4 motionTileScaleMatrix_ = orvik::Matrix4x4::identity;
};

}  // namespace ET
