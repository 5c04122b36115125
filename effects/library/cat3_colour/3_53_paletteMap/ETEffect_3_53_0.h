#pragma once
// ETEffect_3_53_0_调色板映射: every pixel takes the nearest colour of a palette: one of seven
// preset palettes chosen by _Palette (pass 0; _Shades adds each colour's half-bright shade), or,
// with _Custom 1, the custom palette of _Color1, _Color2 and each of _Color3.._Color8 whose switch
// _ColorBlack3.._ColorBlack8 is 1 (pass 1). _Alpha mixes the mapped colour over the input.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_53_0_调色板映射 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Custom other than 1: pass 0. _Custom 1: the chosen custom colours written down into
    // _Color1 .. _Color<n> with _Count = n, then pass 1. Returns the pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
