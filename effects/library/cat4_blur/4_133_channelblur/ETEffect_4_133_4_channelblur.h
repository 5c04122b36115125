#pragma once
// ETEffect_4_133_4_channelblur: the four channels blurred in one chain of passes of its own shader,
// each channel with its own step count and spacing; the loop runs as long as the largest count.
#include <array>
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_133_4_channelblur final : public ETEffect {
public:
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
    };
    struct IterAndScale {
        std::int32_t iterations = 0;
        float scale = 0.0f;
    };

    // The channels of one step sorted by tap spacing: offsets[g] is the spacing of group g (in
    // pixels) and masks[g][c] is 1 for the channels c that blur with it, 0 for the others. Groups
    // follow the first channel of each spacing in the order R, G, B, A; a channel that no longer
    // blurs or whose spacing is 0 belongs to none, so count runs from 0 to 4.
    struct TapGroups {
        std::int32_t count = 0;
        std::array<float, 4> offsets{};
        std::array<std::array<float, 4>, 4> masks{};
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _RadiusR.._RadiusA must lie in 0..200, checked before the value is stored.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Mode must be 0, 1 or 2 and _Iterations not negative, checked before the value is stored.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // The slider mapping (double precision): up to 50 (5, v / 50); up to 100 (10, (v - 50) / 50 x
    // 0.47 + 0.53); above, b = (v - 100) / 100, n = b x 5 + 15 rounded half to even, c = (n - 5) / n
    // and (n, c + (v - (b + 1) x 100) / 100 x (1 - c)).
    static IterAndIntensity GetIterAndIntensity(double value);
    // The count and step scale at the output's resolution: s = min(width, height) / 480 (single),
    // x = trunc(double((s - 1) x bI) x 0.8), (bI + x, s x bI / (bI + x)).
    IterAndScale GetScale(const RenderTexturePtr& output, std::int32_t bI);

    // Groups the channels of one step: channel c takes part while blurring[c] with its spacing
    // offsets[c]; channels of exactly one spacing share a group.
    static TapGroups GroupChannels(const std::array<float, 4>& offsets, const std::array<bool, 4>& blurring);

    // All radii 0: a plain copy of _InputTex. Otherwise N = max N_c iterations of pass 0 (mode 0),
    // pass 1 (mode 1) or both (mode 2), ping-ponging between one temporary and the output with
    // _Offset_c = k_c (i + 1) s_c and _Iterations = i; an odd number of passes ends with a copy of the
    // temporary into the output. Each pass reads the taps of a spacing once for all the channels
    // that share it and none for a finished channel (GroupChannels, the shader's group keyword).
    // Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
