#pragma once
// ETEffect_9_10_0_Avulsion: the tear look. The edges of the layer are found on its luminance,
// turned into an opaque grey picture, their black made transparent, filled with the look's colour,
// broken into stretched blocks, bent by the wave "1_6_4" and made to glow twice by one deep glow
// "3_27_4" (first a wide white glow of every strip, then the look's colour, radius and brightness
// on the bright parts). No pass of its own.
#include <cstdint>
#include <string>

#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETAvulsionLook.h"

namespace ET {

class ETEffect_9_10_0_Avulsion final : public ETAvulsionLook {
public:
    ETEffect_9_10_0_Avulsion();

    static std::string GetEffectDescription();

    // I = the look's "_InputTex"; every child renders with pass 0 and the caller's rfi, nrfi, ext:
    // "3_8_0" (I, mode 4) into A (output-sized, R8 where the device renders R8, else the default
    // format); "4_74_5" (A, 1.009, 0.4, 1, 1, 0) into the output; A released. B output-sized:
    // "3_8_0" (output, mode 5) into B; "2_3_0" (B) into the output; "3_0_1" (output, mode 0,
    // opacity 1) into B; "5_23_1" (B) into the output; "1_6_4" (output) into B; "3_27_4" from B
    // into the output with the white glow, then from the output into B with the look's colour,
    // radius and brightness, ratio 1 and angle 0; B copied into the output and released. Returns
    // the second glow render's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // "_Color" to "3_0_1" as "_Color".
    void ForwardColor(const orvik::Color& value) override;
};

}  // namespace ET
