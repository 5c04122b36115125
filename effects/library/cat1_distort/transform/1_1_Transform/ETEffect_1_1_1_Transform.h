#pragma once
// ETEffect_1_1_1_Transform: the transform given as separate numbers (anchor, position and scale
// per axis, one rotation about z), drawn through a 1_1_0 child without motion tiling.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_1_1_Transform final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // What the child answers (true).
    bool NeedRetain() override;

    // Forwarded unchanged to the child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // By property id: _Skew, _SkewAxis, _ShutterAngle go to the child; _AnchorX/Y, _PositionX/Y,
    // _ScaleX/Y set x / y of anchor, position, scale; _Rotation sets rotation z (as floats);
    // any other id is ignored.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Hands the child _Anchor, _Position, _Scale, _Rotation from the fields and switches its
    // tiling off (_MotionTileMode 0, _MotionTileOffsetDirection 0, _MotionTileOffset 0,
    // _MotionTileOffsetNext 0), then returns the child's DoBlit with the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<ETEffect> use_1_1_0Effect;
    orvik::Vector4 anchor{0.5f, 0.5f, 0.5f, 0.5f};
    orvik::Vector4 position{0, 0, 0, 0};
    orvik::Vector4 scale{1, 1, 1, 1};
    orvik::Vector4 rotation{0, 0, 0, 0};

protected:
    // The framework's InitEffect, the child GetOrCreateCacheEffect("1_1_0"), the field values.
    void InitEffect() override;
};

}  // namespace ET
