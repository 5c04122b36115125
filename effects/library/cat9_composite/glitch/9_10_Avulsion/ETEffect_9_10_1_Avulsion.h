#pragma once
// ETEffect_9_10_1_Avulsion: the tear look on the newer edge finder "4_74_9" (black removed in the
// same render, a single-channel input read) and the optimised deep glow "3_27_5"; the strips are
// coloured by the wave "1_6_7", which takes the look's colour for its shadows, midtones and
// highlights. No pass of its own.
#include <cstdint>
#include <string>

#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETAvulsionLook.h"

namespace ET {

class ETEffect_9_10_1_Avulsion final : public ETAvulsionLook {
public:
    ETEffect_9_10_1_Avulsion();

    static std::string GetEffectDescription();

    // T output-sized (default format) first. "4_74_9" (taken as that class: a child of another
    // class under the key fails the render with std::bad_cast) SetupParams (I, 1.009, 0.4, 1, 0, 1,
    // R8, RGBA) into the output with the caller's pass index; "5_23_1" (output) into T; "1_6_7"
    // (T, opacity 0) into the output; "3_27_5" from the output into T with the white glow, then
    // from T into the output with the look's colour, 1.3 x its radius, its brightness, ratio 1 and
    // angle 0. T released. Returns the second glow render's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // "_Color" to "1_6_7" as "_Shadow", "_Midtone" and "_Highlight", in this order.
    void ForwardColor(const orvik::Color& value) override;
};

}  // namespace ET
