#pragma once
// ETEffect_4_16_3_VectorBlur: 4_16_2 with a second softening route for wide feathers and the
// length vector _Iterations = (L, S (T + 1), 0, 0) for the final pass.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

namespace ET {

class ETEffect_4_16_3_VectorBlur final : public ETVectorBlurMapBase {
public:
    ETEffect_4_16_3_VectorBlur() : ETVectorBlurMapBase("4_16_3") {}
    static ETEffectParamList GetParameters() { return vector_blur::Parameters(0.01); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // Passes 4 and 5 (wide feathers) or pass 3 from the map into the guide, 4_6_7 from the guide
    // into the mask, then _Iterations for the final pass.
    void DrawGuide(const MapStage& s) override;
};

}  // namespace ET
