#pragma once
// The single-pass long shadows ("长阴影"): the layer's silhouette cast as a long shadow along an
// angle, over a length given as a share of the layer size, with a colour, a solid share, a fading
// share, a shadow opacity and a fill (the opacity of the layer's own content).
//
//   5_7_0  draws its pass with the parameters as they are; "_Solid" reaches the shader cubed.
//   5_7_1  enlarges the canvas so that the shadow fits and converts the length to the enlarged
//          texture.
//   5_7_2  also derives the direction vector, a smoothed solid share and the 151-entry fade table
//          on the CPU and picks its pass from the table; parents set it through SetupParams.
//   5_7_6  5_7_2 with a two-colour gradient in place of the single colour.
//
// Every version copies "_InputTex" into the output when "_Iterations" is 0, or "_Opacity" and
// "_Fill" are both 0. No state is kept between renders beyond the material's properties.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_7_0_mxLongShadow : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Solid" is stored as its cube (double precision); every other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // After the early exit: "_RatioWtoH" = width / height, then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// What 5_7_1, 5_7_2 and 5_7_6 share: the canvas growth, the copy when there is nothing to cast and
// the length converted to the enlarged texture. Not registered under a key of its own.
class ETLongShadowExpandingBase : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // i = the parameter "_Iterations" (not the material's): i == 0 gives expandedSize unchanged,
    // otherwise expandedSize times the single-precision factor 2 i + 1, rounded half to even.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    // True (after copying "_InputTex" into output, status in *status) when the material's
    // "_Iterations" is 0 or its "_Opacity" and "_Fill" are both 0.
    bool CopiedWithoutShadow(const RenderTexturePtr& output, const ExtProducer& ext, ETRenderStatus* status);
    // The material's "_Iterations" as a share of the enlarged texture: times oriRenderSize.x /
    // expandedSize.x (single precision) when the tree has a size record with a positive enlarged
    // width, else unchanged.
    float LengthOnEnlargedTexture() const;
    // "_RatioWtoH" = output width / height in double precision.
    void SetRatioWtoH(const RenderTexturePtr& output);
    // The steps of 5_7_2 after the early exit: direction, smoothed solid share, fade table,
    // length, aspect, and pass 1 for a table of ones, else pass 0.
    ETRenderStatus DrawCastWithFadeTable(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         const ExtProducer& ext);
};

class ETEffect_5_7_1_mxLongShadow : public ETLongShadowExpandingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // After the early exit: "_Iterations" = the converted length, "_RatioWtoH", pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_7_2_mxLongShadow : public ETLongShadowExpandingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The early exit, then "_Direction" = (sin θ, cos θ, 0, 0) of "_Degree", "_Solid" =
    // SmoothStep(0, 1, solid), "_Values" = the fade table (entry k = SmoothStep(0, fade, k / 150)
    // for k = 1..150, entry 0 = 0), "_Iterations" = the converted length, "_RatioWtoH"; pass 1
    // when entries 1..150 are all exactly 1, else pass 0 (passIndex is not used).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (texture name ""), "_Degree", "_Color", "_Iterations", "_Opacity",
    // "_Scale", "_Fill", "_Solid" and "_Fade", in this order, through the virtual setters.
    void SetupParams(const TexturePtr& texture, double degree, const orvik::Color& color, double iter, double opac,
                     double scale, double fill, double solid, double fade);
};

class ETEffect_5_7_6_mxLongShadow : public ETLongShadowExpandingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The steps of 5_7_2; the colour pair and gradient values reach the shader as set. Returns
    // Rendered; a draw that reports another status is logged once per instance with the key.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (texture name ""), "_Degree", "_Iterations", "_Opacity", "_Scale", "_Fill",
    // "_Solid", "_Fade", "_Color1", "_Color2", "_Type", "_Position", "_Range" and "_Angle", in this
    // order, through the virtual setters.
    void SetupParams(const TexturePtr& texture, double degree, double iter, double opac, double scale, double fill,
                     double solid, double fade, const orvik::Color& _Color1, const orvik::Color& _Color2,
                     std::int32_t _Type, const orvik::Vector4& _Position, double _Range, double _Angle);

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
