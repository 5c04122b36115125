#pragma once
// ETEffect_1_1_4_Transform: 1_1_0 drawn through a 1_1_0 child (so with motion tiling) on a canvas
// enlarged to hold the transformed picture. Every value it receives goes to the child.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_0_Transform.h"

namespace ET {

class ETEffect_1_1_4_Transform final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // What the child answers (true).
    bool NeedRetain() override;

    // The child GetOrCreateCacheEffect("1_1_0") (effect and cache key "1_1_0"), or none when the
    // cached child is not a 1_1_0.
    std::shared_ptr<ETEffect_1_1_0_Transform> OwnEffect();

    // Forwarded unchanged to OwnEffect.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // In this order through the operations above: _InputTex (empty name), _Anchor, _Position,
    // _Scale, _Rotation, _MotionTileMode. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, const orvik::Vector4& _Position,
                     const orvik::Vector4& _Scale, const orvik::Vector4& _Rotation, std::int32_t _MotionTileMode);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The canvas that holds the picture under 获取矩阵 of the current _Anchor, _Position, _Scale
    // and _Rotation on the record's expandedSize (transform::GrowCanvas).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // With an expansion record, the child's _Anchor is mapped from the layer's own area into the
    // enlarged canvas (x and y); then the child's DoBlit with the same arguments. The input then
    // already spans the enlarged canvas, so (unless a parent owns the record) the child draws
    // with a copy of the record whose privExpandedSize is its expandedSize.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETEffect_1_1_0_Transform& Child();
};

}  // namespace ET
