#pragma once
// ETEffect_4_7_0_boxBlur: a box blur horizontally and vertically or in one direction (_Style 0 both,
// 1 horizontal, 2 vertical), optionally repeating the layer's edge pixels (_Repeat), at a reduced
// size (_Scale); on a rotated vector layer it blurs along the layer's own axes.
//
// The 0..200 strength becomes n base cycles and a size s (GetIterAndIntensity); an input whose
// shorter side is S runs count = n + trunc((S / 480 - 1) n 0.8) cycles with k = S / 480 * n / count
// (box_blur::CyclesFor). Cycle i (0 .. count - 1) draws two box passes, the first with
// _IntensityTransformation = k s (i + 1), the second with k s (i + 2).
//
// Radius of one box pass (pass 0 horizontal, pass 1 vertical; box_blur.glsl): with
// t = _IntensityTransformation, the pass averages a window of 2 r + 1 texels of its source along
// its axis, centred on the fragment, r = t * src / max(src, dst) source texels, where src and dst
// are the source's and the target's sizes along that axis. So r is t pixels of the full-size
// picture (the larger of source and target): at _Scale 1 every pass is a box of radius t pixels,
// for whole t the mean of 2 t + 1 pixels (the radius-t box of FFmpeg's boxblur); a fractional
// t gives the outermost two pixels the weight frac(t). Edge pixels are repeated. Up to r = 24
// (12 bilinear reads per side, 25 reads in all) the window is exact; beyond it the 12 reads per
// side are spread evenly over it.
//
// Example, strength 100 on 1080 x 1920 at _Scale 1: n = 10, s = 1, count = 20, k = 1.125, radii
// 1.125 (i + 1) and 1.125 (i + 2) pixels, from 1.125 up to 23.625.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_7_0_boxBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The strength v as cycles n and size s: v <= 50: (5, v / 50); v <= 100: (10, 0.53 + 0.47
    // (v - 50) / 50); above, t = (v - 100) / 100, n = 5 t + 15 rounded half to even, c = (n - 5) / n
    // and s = c + (v - (t + 1) 100) / 100 (1 - c).
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
    };
    static IterAndIntensity GetIterAndIntensity(double v);

    // "_Intensity" (by its property id) stores s as the material's _Intensity and n as
    // _Iterations; every other value goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // _InputTex, _Intensity, _Scale, _Style, _Repeat, in this order.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t scale, std::int32_t style,
                     std::int32_t repeat);

    // Writes _Position1 and _Position2 from the frame's corners (box_blur::CornersFor) and returns
    // the layer's rotation in radians (0 off vector layers).
    double calculatePositionAndSPTR(const Modrel::MdPlanClipTransformEntity& sptr);

    // The box cycles between A and B (box_blur::RunCycles) for an input whose shorter side is
    // shorterSide; tag names the draws in debug dumps.
    ETRenderStatus DoBlitBoxBlur(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& a,
                                 std::int32_t shorterSide, const RenderTexturePtr& b, const std::string& tag);

    // A copy of _InputTex when s is not above 0. Otherwise B of (output / _Scale) in integers
    // (at least 1 x 1; a _Scale below 1 fails), the frame of box_blur::DrawFrame with the turn
    // by _RotationZ = rotation and back by -rotation, and B released.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // Reads the frame's _Repeat (FindParam, so a missing or non-integer value fails) and returns
    // the layer's unexpanded size times 1.5, each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
