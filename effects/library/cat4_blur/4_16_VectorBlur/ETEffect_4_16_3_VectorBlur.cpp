/*
 * Builds the mask by one of two routes chosen by the feather, then gives the final pass its length
 * vector. In both routes the guide ends in D and the softened mask in C.
 */
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_3_VectorBlur.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_16_3_VectorBlur::GetEffectDescription() { return "<4_16_3>[矢量模糊][性能优化]"; }
std::int32_t ETEffect_4_16_3_VectorBlur::GetVersion() { return 20240428; }

void ETEffect_4_16_3_VectorBlur::DrawGuide(const MapStage& s) {
    // The feather in working pixels.
    const double featherPx = static_cast<double>(s.featherValue) * 0.25 / 1920.0 * W;
    auto C = WorkingTemporary(s);
    auto D = WorkingTemporary(s);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s.map, "");
    // featherPx is _Feather / 8: 32 gives 4.0 and takes passes 4 and 5, while 31.9 gives 3.9875
    // and takes pass 3.
    if (featherPx >= 4.0) {
        ETEffect::DoBlit(s.rfi, s.nrfi, C, 4, s.ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, C, "");
        ETEffect::DoBlit(s.rfi, s.nrfi, D, 5, s.ext);
    } else {
        ETEffect::DoBlit(s.rfi, s.nrfi, D, 3, s.ext);
    }
    ReleaseTemporary(s.map);
    SoftenGuide(s, D, C);
    ReleaseTemporary(D);
    const double M = static_cast<double>(std::max(s.output->width(), s.output->height()));
    // The sign is dropped here. Amount -45 on a longer side of 1920 gives L = 45 and S = 1.5;
    // amount 90 on 64 gives L = 3, with S raised from 0.1 to 1.
    const double L = std::clamp(std::fabs(static_cast<double>(s.amount)) / 1920.0 * M, 1.0, 100.0);
    const double S = std::clamp(L / 30.0, 1.0, 3.0);
    SetupVector4Value(F::S_Iterations, F::P_Iterations,
                      orvik::Vector4(static_cast<float>(L), static_cast<float>(S * (s.type + 1)), 0.0f, 0.0f));
    DrawFinal(s, C);
    ReleaseTemporary(C);
}

ET_REGISTER_EFFECT(ETEffect_4_16_3_VectorBlur);

}  // namespace ET
