#pragma once
// ETEffect_9_13_0_OutOfBody ("灵魂出窍"): a ghost of the layer grows (or shrinks) out of it and
// fades away once per cycle. The ghost is the line drawing, the layer itself, its inversion or a
// tritone-coloured inversion (`_Type`), scaled through the transform child 1_1_4 and laid over the
// layer by the blend dispatcher 2_999_0 (normal blend with alpha). The look has no pass of its own.
//
// Cycle: T = floor(FPS / `_Frequency`) frames, c = (nrfi + T x `_Phase` %) mod T. Along the cycle
// the scale runs from 1 to `_Amplitude` and the opacity from 1 to 0 on two fixed Bezier curves,
// sampled once per (T, amplitude) and read as step functions of c.
//
// A frequency of 0 or less (the schema's own default "0" lies below its slider), a frequency that
// is not finite, and a cycle that comes out shorter than one frame (a frequency above the frame
// rate) or too long to hold in single precision make no cycle: c = 0 on every frame, so the ghost
// keeps the layer's size at full opacity and Expand keeps the size.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_9_13_0_OutOfBody final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every colour goes unchanged, with its property id, to the tritone child; the look keeps none.
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;

    // The ghost source by `_Type` into output (0: edges into a temporary G, tritone into output;
    // 1: copy of the input; 2: inversion; 3: inversion into G, tritone into output), the ghost
    // scaled into G, then G blended over the input into output. Any other `_Type` releases G and
    // answers RenderingError with output untouched. Otherwise the blend's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // CeilVector2Int(oriRenderSize, max(1, s)) with s the ghost's scale of the frame, from the
    // current "_Frequency", "_Phase" and "_Amplitude".
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // (T, c): the cycle length in frames and the position in it. T = 0 and c = 0 when there is no
    // cycle (see above).
    std::pair<double, double> CalculateSingleCycleTime(std::int64_t nrfi, double frequency, std::int32_t phase) const;
    // The scale at c on the curve through (0, 1), (0, amplitude), (T, amplitude); 1 without a cycle.
    float CalculateOneFrameScaleValue(double eachCycleTime, double cycleTime, double amplitude);
    // The opacity at c on the curve through (0, 1), (0, 0.5), (T, 0); 1 without a cycle.
    float CalculateOneFrameOpacityValue(double eachCycleTime, double cycleTime);

    // The children, created by key on first use.
    std::shared_ptr<ETEffect> Effect_1_1_4();
    std::shared_ptr<ETEffect> Effect_3_14_0();
    std::shared_ptr<ETEffect> Effect_4_74_6();
    std::shared_ptr<ETEffect> Effect_3_11_0();
    std::shared_ptr<ETEffect> Effect_2_999_0();

    // One child each (find edges, inversion, tritone) from input into output; the child's status.
    ETRenderStatus DoBlit_4_74_6(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                 const RenderTexturePtr& output, std::int32_t passIndex, const ExtProducer& ext);
    ETRenderStatus DoBlit_3_14_0(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                 const RenderTexturePtr& output, std::int32_t passIndex, const ExtProducer& ext);
    ETRenderStatus DoBlit_3_11_0(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                 const RenderTexturePtr& output, std::int32_t passIndex, const ExtProducer& ext);

private:
    COMBezierHelper m_ScaleBezier;
    COMBezierHelper m_OpacityBezier;
};

}  // namespace ET
