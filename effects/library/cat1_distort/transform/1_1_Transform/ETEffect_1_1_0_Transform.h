#pragma once
// ETEffect_1_1_0_Transform: the input moved, scaled and rotated about an anchor, optionally
// skewed, onto the canvas (pass 0, transparent outside); with motion tiling the surroundings are
// filled with its repetitions (pass 1). Other effects drive it as a child through SetupParams and
// build matrices with 获取矩阵.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_1_0_Transform final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }

    // (point.x × size.x, −point.y × size.y, point.z), single precision.
    orvik::Vector3 坐标系转换(const orvik::Vector3& point, const orvik::Vector2& size);
    // The layer transform T(a) · TRS(p, R, sca) · T(−a) of a picture of `size` (see
    // ETTransformMath.h); the instance is not used.
    orvik::Matrix4x4 获取矩阵(const orvik::Vector3& anchor, const orvik::Vector3& pos, const orvik::Vector3& sca,
                          const orvik::Vector3& rot, const orvik::Vector2& size);

    // In this order through the value operations: _InputTex (empty name), _Anchor, _Position,
    // _Scale, _Rotation, _Skew, _SkewAxis, _MotionTileMode, _MotionTileOffset (degrees),
    // _MotionTileOffsetDirection. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& input, const orvik::Vector4& anchor, const orvik::Vector4& position,
                     const orvik::Vector4& scale, const orvik::Vector4& rotation, double skew, double skewAxis,
                     std::int32_t motionTileMode, double motionTileOffset, std::int32_t motionTileOffsetDirection);

    // Canvas (W, H) and input (w0, h0): the expansion record's expandedSize and privExpandedSize,
    // else the output's size. Sets _TransformMatrix = inverse of 获取矩阵 for (W, H), replaces
    // _MotionTileOffset by itself / 360, sets _Size and _InputTexSize, and draws pass 0 for
    // _MotionTileMode 0, else pass 1 (passIndex is not used).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
