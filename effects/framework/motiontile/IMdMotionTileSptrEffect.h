#pragma once
// The motion-tile capability of the shader stages that draw a layer through its clip transform
// with motion tiling: the effect-package import classifies a package whose effect has it as a
// motion-tile layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class IMdMotionTileSptrEffect {
public:
    virtual ~IMdMotionTileSptrEffect() = default;
    virtual const orvik::Matrix4x4& MotionTileScaleMatrix() const = 0;
    virtual void MotionTileScaleMatrix(const orvik::Matrix4x4& value) = 0;
    virtual void SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                             const ETEffect::RenderTexturePtr& input, const orvik::Vector2& canvasSize) = 0;
    virtual ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                  std::int32_t passIndex, const std::function<std::string()>& ext) = 0;
};

}  // namespace ET
