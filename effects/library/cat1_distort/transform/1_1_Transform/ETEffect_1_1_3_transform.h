#pragma once
// ETEffect_1_1_3_transform: the input under the layer transform of 1_1_0 (no skew, no tiling)
// through its own shader, on a canvas enlarged to hold the transformed picture.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_1_3_transform final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: _InputTex (empty name), _Anchor, _Position, _Scale, _Rotation, into the
    // material. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, const orvik::Vector4& _Position,
                     const orvik::Vector4& _Scale, const orvik::Vector4& _Rotation);

    // As those of 1_1_0.
    orvik::Vector3 坐标系转换(const orvik::Vector3& point, const orvik::Vector2& size);
    orvik::Matrix4x4 获取矩阵(const orvik::Vector3& anchor, const orvik::Vector3& pos, const orvik::Vector3& sca,
                          const orvik::Vector3& rot, const orvik::Vector2& size);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The second form for the current _Anchor, _Position, _Scale and _Rotation.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    // The canvas that holds the picture under 获取矩阵 on the record's expandedSize
    // (transform::GrowCanvas); writes the growth factor to scale.
    orvik::Vector2Int Expand(const Modrel::MdExpandSizeEntity& sizeEntity, const orvik::Vector4& anchor,
                             const orvik::Vector4& pos, const orvik::Vector4& sca, const orvik::Vector4& rot,
                             float& scale);

    // With an expansion record, _Anchor is mapped from the layer's own area into the enlarged
    // canvas; then _TransformMatrix (inverse layer transform for the canvas), _Size and
    // _InputTexSize as 1_1_0 sets them, and the material's pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
