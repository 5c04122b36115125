#pragma once
// ETEffect_3_40_3_RGBSplit: the RGB split with a position of its own for each channel
// (_Position1 "左", _Position2 "中" for the centre channel, _Position3 "右", texture space) and a
// mask with threshold. It never enlarges the canvas and uses its values unchanged.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_3_40_3_RGBSplit final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: _InputTex, _Type, _Mode, then _Position1, _Position2, _Position3, each through
    // its setup slot with its own property id.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, std::int32_t _Mode, const orvik::Vector4& _Position1,
                     const orvik::Vector4& _Position2, const orvik::Vector4& _Position3);

    // One draw of pass _Mode (mode 0: pass 0, the normal look), the shader told whether the bound
    // _InputTexMask is single-channel (_MaskSingleChannel, as the other masked splits).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
