/*
 * Turns the softened map into the mask of the final pass: pass 3 builds a guide in C, SoftenGuide
 * blurs it into D, and DrawFinal reads D.
 */
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_2_VectorBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_16_2_VectorBlur::GetEffectDescription() { return "<4_16_2>[矢量模糊]"; }
std::int32_t ETEffect_4_16_2_VectorBlur::GetVersion() { return 20240116; }

void ETEffect_4_16_2_VectorBlur::DrawGuide(const MapStage& s) {
    auto C = WorkingTemporary(s);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s.map, "");
    ETEffect::DoBlit(s.rfi, s.nrfi, C, 3, s.ext);
    // Pass 3 was the last reader of the map, so it goes back before D is taken.
    ReleaseTemporary(s.map);
    auto D = WorkingTemporary(s);
    SoftenGuide(s, C, D);
    DrawFinal(s, D);
    ReleaseTemporary(C);
    ReleaseTemporary(D);
}

ET_REGISTER_EFFECT(ETEffect_4_16_2_VectorBlur);

}  // namespace ET
