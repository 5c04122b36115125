#pragma once
// The motion-tile version of the clip-transform stage without blur and skew: the layer is drawn
// through MotionTileScaleMatrix (forward; the shader inverts it) with the motion-tile values of
// the record, always in pass 0.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETCat0Sptr.h"
#include "effects/framework/motiontile/IMdMotionTileSptrEffect.h"

namespace ET {

class ETEffect_0_9_1_SPTR_MotionTile final : public ETCat0SptrStage, public IMdMotionTileSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    const orvik::Matrix4x4& MotionTileScaleMatrix() const override { return motionTileScaleMatrix_; }
    void MotionTileScaleMatrix(const orvik::Matrix4x4& value) override { motionTileScaleMatrix_ = value; }
    // "_InputTex", "_Size" = canvas, "_InputTexSize" = the original render size,
    // "_TransformMatrix" = MotionTileScaleMatrix and the five motion-tile values, whatever the mode.
    void SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                     const RenderTexturePtr& input, const orvik::Vector2& canvasSize) override;
    // Pass 0, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    orvik::Matrix4x4 motionTileScaleMatrix_ = orvik::Matrix4x4::identity;
};

}  // namespace ET
