#pragma once
// ETEffect_4_16_2_VectorBlur: the layer blurred along directions from a one-channel map of its
// content built at the working size (960 on the longer side), softened by two dual Kawase children.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

namespace ET {

class ETEffect_4_16_2_VectorBlur final : public ETVectorBlurMapBase {
public:
    ETEffect_4_16_2_VectorBlur() : ETVectorBlurMapBase("4_16_2") {}
    static ETEffectParamList GetParameters() { return vector_blur::Parameters(0.01); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // Pass 3 from the map into the guide, 4_6_7 from the guide into the mask.
    void DrawGuide(const MapStage& s) override;
};

}  // namespace ET
