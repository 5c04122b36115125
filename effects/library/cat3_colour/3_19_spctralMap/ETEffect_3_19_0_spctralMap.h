#pragma once
// ETEffect_3_19_0_spctralMap: the colour-loop map with a fixed offset: each pixel's luma, shifted by
// _Offset and wrapped, picks a colour on the loop through the three gradient colours; _Intensity
// mixes the input back in (ETSpctralMapShared.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_3_19_0_spctralMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds the input, sets the three colours, then _Offset and _Intensity, in this order.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Gradient0, const orvik::Color& _Gradient2,
                     const orvik::Color& _Gradient4, double _Offset, double _Intensity);
};

}  // namespace ET
