#pragma once
// ETEffect_1_1_2_Transform: the input moved, scaled and turned about z by a plain TRS matrix about
// the anchor, in the shader's normalised space, on a canvas of unchanged size.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_1_2_Transform final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }

    // In this order: _InputTex (empty name), _Anchor, _Position, _Scale, _Rotation.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, const orvik::Vector4& _Position,
                     const orvik::Vector4& _Scale, double _Rotation);

    // M = TRS(_Position, rotation about z by _Rotation × 0.017453292 rad, _Scale); its inverse to
    // _TransformMatrixInverse, output width / height (double) to _RatioWtoH; pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
