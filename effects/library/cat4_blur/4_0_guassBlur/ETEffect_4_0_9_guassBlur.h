#pragma once
// ETEffect_4_0_9_guassBlur: the blur of 4_0_3 in one effect of its own, plus a switch that repeats
// the layer's edge pixels into the enlarged canvas. The 0..200 slider _Intensity is mapped to the
// engine's iterations and intensity when it is written; the passes scale with the shorter side of
// the layer's own rectangle inside the (enlarged) input, found from the expand-size record and
// written as _Position1 / _Position2. _Style: 0 horizontal, 1 vertical, 2 both; _Repeat 1 ends
// with pass 3, which repeats the layer's edge pixels outside its rectangle.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

namespace ET {

class ETEffect_4_0_9_guassBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Intensity (by identifier): the slider value becomes this effect's own _Intensity and
    // _Iterations by GetIterAndIntensity; every other key is written unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Writes _InputTex (name ""), then _Intensity (mapped), then _Style and _Repeat.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t style, std::int32_t repeat);
    // The slider mapping of the Gaussian wrappers (ETEffect_4_0_3_guassBlur::GetIterAndIntensity).
    static ETEffect_4_0_3_guassBlur::IterAndIntensity GetIterAndIntensity(double value);

    // Outside a motion tile and with an expand-size record, the unit square's corners mapped into
    // the enlarged texture, else the unit square: _Position1 = (p00, p01), _Position2 = (p10, p11).
    // Returns 0.
    double calculatePositionAndSPTR(const Modrel::MdPlanClipTransformEntity& sptr);

    // An intensity not above 0 copies _InputTex. Otherwise the blur runs between the output
    // (holding a copy of the input) and a temporary of the output's size; the blurred image ends
    // in the output, or, with _Repeat 1, pass 3 composes it with the input into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The iterations scaled to shorterSide, alternating between input and output (the first pass
    // reads input and writes output); the status of the last pass (UnRender when none is drawn).
    ETRenderStatus DoBlitGaussBlur(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, double shorterSide,
                                   const RenderTexturePtr& output, const ExtProducer& ext = {});

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // _Repeat not 0: ratio 1. Otherwise, with a = _Intensity / 200 and n = 15 a rounded half to
    // even, ratio 1 + n (a x 0.1); the record's expandedSize times it, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    static float ExpandRatio(std::int32_t repeat, double intensity);

private:
    // The texture the last pass of DoBlitGaussBlur wrote (null when it drew none).
    const orvik::gpu::Texture* lastBlurTarget_ = nullptr;
};

}  // namespace ET
