#pragma once
// ETEffect_4_74_9_lookupEdge: find edges with a chosen input format (_Mode: colour or single
// channel; an R8_UNorm input is always single channel) and output format (_ModeA), and a switch for
// the black-background removal (_Style). The edges are found in a temporary T1 of the output's size
// scaled down so that its shorter side is at most 480; the output is then converted when its format
// differs from the input's. Passes: 0 edges of a colour picture, 1 edges of a single channel, 2 to
// RGBA, 3 to a single channel.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_74_9_lookupEdge final : public ETEffect {
public:
    // The texture format of the input and of the output.
    enum class Format : std::int32_t { RGBA = 0, R8 = 1 };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets _InputTex, _IntensityBlur, _Threshold, _Type, then _Mode = mode, _ModeA = outputFormat,
    // _Style = unMult and last _Opacity, through the effect's own setup slots.
    void SetupParams(const TexturePtr& texture, double intensityBlur, double threshold, std::int32_t type, double opacity,
                     std::int32_t unMult, Format mode, Format outputFormat);

    // p = 1 for an R8_UNorm input, else _Mode; q = _ModeA. T1 (R8 when p = 1 and the device has R8,
    // else BGRA32) is filled by a copy of the input, or by pass 3 for a colour input taken as one
    // channel; pass p draws from T1 (with the input as _InputTexBottom) into the output; when q
    // differs from p, pass q + 2 converts the output through T2 (R8 when q = 1 and the device has R8,
    // else BGRA32) of the output's size. The caller's pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
