#pragma once
// ETEffect_1_66_0_CardWipe梯度翻转: the picture cut into a grid of cards that flip over one after
// another as "_Progress" advances, showing the layer's own input on their backs; the shader looks at
// them through a camera with a vertical field of view of 30 degrees that sees exactly the output's
// height at the distance it is handed.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_66_0_CardWipe梯度翻转 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_InputTexTransform" = the layer input of the frame context (none fails with
    // "置换图 GetLayerInputTexture 获取到 null"); "_Size" = (w, h, h / (2 tan 15°), 0) of the output;
    // then pass 0 into the output, whatever passIndex says. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Camera helpers (not used by the render path).
    // -0.5 · viewport height / tan(fov · 0.5 · 0.017453292): the signed distance at which a camera
    // of that vertical field of view (degrees) sees the viewport's height.
    static float GetLookAtDistance(float fov, const orvik::Vector2& viewportSize);
    // The rotation matrix of the inverse rotation times the translation by -position.
    static orvik::Matrix4x4 CalculateViewMatrix(const orvik::Vector3& cameraPosition, const orvik::Quaternion& cameraRotation);
    // With c = mvp · (point, 1): (size.x (c.x / c.w + 1) / 2, size.y (1 - c.y / c.w) / 2), y downwards.
    static orvik::Vector2 WorldToScreenPoint(const orvik::Vector3& point, const orvik::Matrix4x4& mvp,
                                             const orvik::Vector2& outputSize);
    // With n = (2 s.x / size.x - 1, 1 - 2 s.y / size.y, 0, 1) and v = inverse(mvp · inverse(model)) · n:
    // the inverse model matrix applied to v.xyz / v.w.
    static orvik::Vector3 ScreenToWorldPoint(const orvik::Vector2& screenPoint, const orvik::Matrix4x4& mvp,
                                             const orvik::Matrix4x4& model, const orvik::Vector2& outputSize);
};

}  // namespace ET
