#pragma once
// ETEffect_1_7_5_dilateErode: dilation (positive "_Intensity") or erosion (negative) by a kernel of
// a fixed radius in pixels ("_Radius"), repeated over a number of iterations adapted to the
// resolution so that the reach stays proportional to the picture; each iteration is a pair of
// passes ping-ponging between two temporaries. Single-channel inputs stay single-channel. Also
// enlarges the layer's canvas by the reach of a dilation.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_7_5_dilateErode final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: the texture under "_InputTex" (empty name), the intensity under "_Intensity",
    // the radius under "_Radius" and the iteration count under "_Iterations", each through the
    // virtual value operation of its type.
    void SetupParams(const TexturePtr& _InputTex, double _Intensity, std::int32_t _Radius, std::int32_t _Iterations);

    // (iterations, step) for n nominal iterations, intensity magnitude r, larger side W in pixels and
    // kernel radius k: the smallest i from n (when k r n (n + 1) / 480 >= 1, else from 0) up to 2n
    // whose step s = (k r n (n + 1) / 480 x W) / (k i (i + 1)) lies in (0, 1]; i = 2n with its step
    // when none does; (n, r) when the start index is above 2n (negative n).
    static std::pair<std::int32_t, double> adaptiveResolution(std::int32_t n, double r, std::int32_t W, std::int32_t k);
    // float(k r n (n + 1) / 480) x 2 + 1 in single precision; W does not enter.
    static float countOutSize(std::int32_t n, double r, std::int32_t W, std::int32_t k);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // expandedSize x countOutSize(_Iterations, max(0, _Intensity), max side of oriRenderSize, _Radius),
    // rounded half to even per component (parameter values).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Reads "_InputTex", "_Intensity", "_Iterations" and "_Radius" from the material. A zero
    // intensity or fewer than one iteration copies the input. Otherwise it works at the smaller of
    // the output's and the input's size in two temporaries (R8 for an R8_UNorm input, else RGBA8),
    // runs the adapted iterations with "_Intensity" = step x j and "_Covered" = the reach of the
    // iterations before j (passes 0 / 1 dilation, 2 / 3 erosion, plus 4 for single-channel), each
    // iteration a max / min over every pixel of its reach, and copies the result into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
