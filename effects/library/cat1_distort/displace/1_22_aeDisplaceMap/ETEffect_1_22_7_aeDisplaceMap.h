#pragma once
// ETEffect_1_22_7_aeDisplaceMap: the view of the map of the composite displacement map (1_22_5,
// 1_22_6): the map placed and tiled on the canvas as the displacement places it. No parameters of
// its own: a parent sets it with SetupParam and draws it.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_22_7_aeDisplaceMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the material's _InputTex, _Intensity, _ModeX, _ModeY, _NumPixels, _MotionTileMode,
    // _ShowTexture, _Scale, _ScaleAndOffset, _Angle, _Position, _MotionTileCount and _BlendMode
    // through the virtual setters in this order, then keeps _scale, _passIndexX and the map
    // _InputTexTransform in their fields (the map reaches the material in DoBlit).
    void SetupParam(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform, const orvik::Vector4& _Intensity,
                    std::int32_t _ModeX, std::int32_t _ModeY, std::int32_t _NumPixels, std::int32_t _MotionTileMode,
                    std::int32_t _ShowTexture, double _Scale, const orvik::Vector4& _ScaleAndOffset, double _Angle,
                    const orvik::Vector4& _Position, std::int32_t _MotionTileCount, std::int32_t _BlendMode,
                    float _scale, std::int32_t _passIndexX);

    // Binds the kept map as _InputTexTransform, sets _Size (the table of the scale field and that
    // map) and draws pass passIndexX; the given pass index is not used. Without a map it throws
    // std::invalid_argument naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    float scale = 2.0f;
    std::int32_t passIndexX = 0;
    TexturePtr inputTexTransform;
};

}  // namespace ET
