#pragma once
// The find-edges keys 4_74_0 to 4_74_8, declared as variants of the family's renders (each key keeps a
// class of its own, which the factory binds by name); within each group they differ only in key,
// description and version, and share one shader file:
//   - 4_74_0, 4_74_1: one pass of the shader (no code beyond the plain schema);
//   - 4_74_2 (plain schema), 4_74_3, 4_74_4 (threshold schema and SetupParams): the edges found on
//     a copy whose shorter side is 480, unless the preview already has a side of 480
//     (ETLookupEdgePreviewScaled);
//   - 4_74_5, 4_74_6, 4_74_7 (shorter side reduced to 480 for inputs larger than 480 on both
//     sides) and 4_74_8 (a copy at the input's own size): render-texture inputs only, the pass
//     chosen from _Type, _Mode and the input's format (ETLookupEdgeSingleChannel). 4_74_6 and 4_74_8
//     are the shader of 4_74_5 with the black background removed (ORVIK_EDGE_REMOVE_BLACK).
// Shader files: 4_74_0 (also 4_74_1, 4_74_2), 4_74_3 (also 4_74_4), 4_74_5 (also 4_74_6 to 4_74_8).
// 4_74_9 has its own schema and render (ETEffect_4_74_9_lookupEdge.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Vector.h"

namespace ET {

namespace lookup_edge {

// _InputTex (no default), _Type "反转" (Int, 0), _Opacity "与原图混合" (Double, 0).
ETEffectParamList PlainParameters();
// _InputTex (""), _IntensityBlur "平滑化" (Double, 0, slider 0..10), _Threshold "阈值" (Double,
// 0, slider 0..1), _Type "反转" (Int, 0), _Mode "去色" (Int, 0), _Opacity "与原图混合" (Double, 0).
ETEffectParamList ThresholdParameters();

// The size of a copy of a w x h picture whose shorter side is 480: trunc(w * 480 / h) x 480 when
// w > h, else 480 x trunc(h * 480 / w), in double precision, truncated toward zero.
orvik::Vector2Int ShorterSide480(std::int32_t w, std::int32_t h);

// Writes _InputTex, _IntensityBlur, _Threshold, _Type, _Mode and _Opacity, in this order, through
// the effect's own setup slots.
void SetupThresholdParams(ETEffect& effect, const ETEffect::TexturePtr& texture, double intensityBlur, double threshold,
                          std::int32_t type, std::int32_t mode, double opacity);

}  // namespace lookup_edge

// 4_74_2, 4_74_3, 4_74_4: with a preview of width or height 480 the caller's pass is drawn from
// _InputTex straight into the output; otherwise from a copy of the input whose shorter side is 480
// (format Default, no depth buffer, one sample; small inputs are enlarged), left bound to _InputTex.
class ETLookupEdgePreviewScaled : public ETEffect {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 4_74_3, 4_74_4: the threshold schema and its typed setup.
class ETLookupEdgeThresholdPreviewScaled : public ETLookupEdgePreviewScaled {
public:
    static ETEffectParamList GetParameters() { return lookup_edge::ThresholdParameters(); }
    void SetupParams(const TexturePtr& texture, double intensityBlur, double threshold, std::int32_t type,
                     std::int32_t mode, double opacity) {
        lookup_edge::SetupThresholdParams(*this, texture, intensityBlur, threshold, type, mode, opacity);
    }
};

// 4_74_5 to 4_74_8. The input must be a render texture ("input对象必须是 RenderTexture"); _Type and
// _Mode must each be 0 or 1 ("_Mode 和 _Type 只能是 0 或者 1"): pass _Type + 2 x _Mode, plus 4 for
// an R8 input. An input of 480 or less on either side is drawn straight; a larger one through a copy
// in its own format and depth bits, reduced to a shorter side of 480 (or at its own size for
// 4_74_8), left bound to _InputTex. The caller's pass index is not used.
class ETLookupEdgeSingleChannel : public ETEffect {
public:
    static ETEffectParamList GetParameters() { return lookup_edge::ThresholdParameters(); }
    void SetupParams(const TexturePtr& texture, double intensityBlur, double threshold, std::int32_t type,
                     std::int32_t mode, double opacity) {
        lookup_edge::SetupThresholdParams(*this, texture, intensityBlur, threshold, type, mode, opacity);
    }
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Whether the copy keeps the input's own size (4_74_8) rather than a shorter side of 480.
    virtual bool CopiesAtInputSize() const { return false; }
};

// 4_74_8: the copy keeps the input's own size.
class ETLookupEdgeSingleChannelAtInputSize : public ETLookupEdgeSingleChannel {
protected:
    bool CopiesAtInputSize() const override { return true; }
};

ET_EFFECT_VARIANT(ETEffect_4_74_0_lookupEdge, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_74_1_lookupEdge, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_74_2_lookupEdge, ETLookupEdgePreviewScaled);
ET_EFFECT_VARIANT(ETEffect_4_74_3_lookupEdge, ETLookupEdgeThresholdPreviewScaled);
ET_EFFECT_VARIANT(ETEffect_4_74_4_lookupEdge, ETLookupEdgeThresholdPreviewScaled);
ET_EFFECT_VARIANT(ETEffect_4_74_5_lookupEdge, ETLookupEdgeSingleChannel);
ET_EFFECT_VARIANT(ETEffect_4_74_6_lookupEdge, ETLookupEdgeSingleChannel);
ET_EFFECT_VARIANT(ETEffect_4_74_7_lookupEdge, ETLookupEdgeSingleChannel);
ET_EFFECT_VARIANT(ETEffect_4_74_8_lookupEdge, ETLookupEdgeSingleChannelAtInputSize);

}  // namespace ET
