#pragma once
// ETEffect_1_22_6_aeDisplaceMap: the whole look of the composite displacement map (1_22_5) on a
// canvas of the layer's own size, for adjustment, text and vector layers and after a motion tile:
// the displaced picture, the view of the map (its own 1_22_7) or the two blended (its own 2_999_0).
// No parameters of its own: 1_22_5 sets it with SetupParam and draws it.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_22_6_aeDisplaceMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the material's _InputTex, _Intensity, _ModeX, _ModeY, _NumPixels, _MotionTileMode,
    // _ShowTexture, _Scale, _ScaleAndOffset, _Angle, _Position, _MotionTileCount and _BlendMode
    // through the virtual setters in this order, then keeps _passIndexX and the map
    // _InputTexTransform in their fields (the map reaches the material in DoBlit).
    void SetupParam(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform, const orvik::Vector4& _Intensity,
                    std::int32_t _ModeX, std::int32_t _ModeY, std::int32_t _NumPixels, std::int32_t _MotionTileMode,
                    std::int32_t _ShowTexture, double _Scale, const orvik::Vector4& _ScaleAndOffset, double _Angle,
                    const orvik::Vector4& _Position, std::int32_t _MotionTileCount, std::int32_t _BlendMode,
                    std::int32_t _passIndexX);

    // Binds the kept map and the whole-canvas size table, then with _ShowTexture 0 draws pass
    // passIndexX; with _BlendMode 999 lets its 1_22_7 (scale 1) draw the view of the map; else draws
    // the displaced picture and the view into two temporaries of the output's size and lets its
    // 2_999_0 blend them (mode _BlendMode, alpha, displaced on top, opacity 1) into the output. The
    // given pass index is not used. Without a map it throws std::invalid_argument naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t passIndexX = 0;
    TexturePtr inputTexTransform;
};

}  // namespace ET
