#pragma once
// The two-pass long shadows ("长阴影"): the shadow of 5_7_2 computed at half the input's width and
// height. The input's alpha is extracted (child 3_8_0) into an R8 temporary A of half size, pass 0
// casts it into the two channels of an RG16 temporary B of the same size (the mean and the maximum
// of the weighted copies of the silhouette), and pass 1 composes B with the layer into the output.
// A device without R8 or RG16 hands the whole render to a single-pass child instead (5_7_2, or
// 5_7_6 for 5_7_7).
//
//   5_7_3  the adapter version (layer rotation, vector layers) with the threshold "_Ratio".
//   5_7_4  tuned to short lengths; "_Amount" entries of the fade table are used (at most 150).
//   5_7_5  5_7_3 with edges smoothed for vector layers (a shader define only).
//   5_7_7  5_7_3 with the colour pair of 5_7_6: a linear (3_6_5) or radial (5_26_1) gradient
//          texture C of half size colours the shadow in pass 1.
//
// The shadow direction is the angle turned half a turn ("_Degree" + 180). Every version copies
// "_InputTex" into the output when "_Iterations" is 0, or "_Opacity" and "_Fill" are both 0. The
// canvas grows by the factor 2 "_Iterations" + 1 on both paths (this effect's parameter, not the
// child's defaults).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_0_extractColor.h"
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowEffects.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

// The canvas of a long shadow of length `iterations`: expanded unchanged for 0, otherwise each side
// times the single-precision factor 2 iterations + 1, rounded half to even.
orvik::Vector2Int LongShadowGrownCanvas(double iterations, const orvik::Vector2Int& expanded);
// The fade table of `entries` used entries (151 values): entry k = SmoothStep(0, fade, k / entries)
// for k = entries .. 1, every other entry 0; entries <= 0 gives a table of zeros. entries <= 150.
std::vector<float> LongShadowFadeTable(float fade, int entries);
// "_Degree" folded into [0, 360): |fmod(fmod(d, 360) + 360, 360)| in single precision.
float LongShadowFoldedDegree(float degree);

// The two-pass path shared by the four versions, over their base (ETEffectRVAdapter or ETEffect).
template <class Base>
class ETLongShadowHalfSizeDrawing : public Base {
public:
    using Base::Base;
    using typename Base::ExtProducer;
    using typename Base::RenderTexturePtr;

    // The cached extractor under "3_8_0" (std::bad_cast when the cache holds another class).
    std::shared_ptr<ETEffect_3_8_0_extractColor> Get3_8_0();

protected:
    // Whether the device has R8 and RG16 (found out once per process).
    static bool HalfSizePathAvailable();
    // True (after copying "_InputTex" into output, status in *status) when the material's
    // "_Iterations" is 0 or its "_Opacity" and "_Fill" are both 0.
    bool CopiedWithoutShadow(const RenderTexturePtr& output, const ExtProducer& ext, ETRenderStatus* status);
    // The material's "_Iterations" times oriRenderSize.x / expandedSize.x when the tree has a size
    // record with a positive enlarged width, else unchanged.
    float LengthOnEnlargedTexture() const;
    // The steps after the direction: "_Solid" = SmoothStep(0, 1, solid), "_Values" = table,
    // "_Iterations" = length, "_RatioWtoH"; A (R8, half the input's size) receives the input's alpha,
    // pass 0 draws B (RG16) from it, `gradient` (when set) draws C into a default-format temporary of
    // that size, pass 1 draws the output from B (and C as "_InputTexB"). Every temporary is released.
    ETRenderStatus DrawHalfSize(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                const ExtProducer& ext, float solid, float length, const std::vector<float>& table,
                                const std::function<void(const RenderTexturePtr&)>& gradient = {});
};

extern template class ETLongShadowHalfSizeDrawing<ETEffectRVAdapter>;
extern template class ETLongShadowHalfSizeDrawing<ETEffect>;

// 5_7_3 and 5_7_5: the adapter versions with one shadow colour.
class ETLongShadowHalfSizeEffect : public ETLongShadowHalfSizeDrawing<ETEffectRVAdapter> {
public:
    // The cached fallback under "5_7_2" (std::bad_cast when the cache holds another class).
    std::shared_ptr<ETEffect_5_7_2_mxLongShadow> Get5_7_2();

    // The early exit; then, with both formats: the converted length, the zone of the frame,
    // "_Direction" = (sin α, cos α, folded "_Degree", 0) with α = "_Degree" + 180, and the half-size
    // passes with the 150-entry fade table. Without them: 5_7_2 set to (input, "_Degree" + 180,
    // "_Color", "_Iterations", "_Opacity", 0, "_Fill", "_Solid", "_Fade") draws the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // LongShadowGrownCanvas of the parameter "_Iterations", on either path.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    using ETEffectRVAdapter::ExpandResourceLayer;

    // Sets "_InputTex" (texture name ""), "_Degree", "_Iterations", "_Color", "_Scale", "_Fill",
    // "_Solid", "_Fade", "_Opacity" and "_Ratio", in this order, through the virtual setters.
    void SetupParams(const TexturePtr& _InputTex, double _Degree, const orvik::Color& _Color, double _Iterations,
                     double _Fill, double _Scale, double _Opacity, double _Solid, double _Fade, double _ratio);
};

class ETEffect_5_7_3_mxLongShadow : public ETLongShadowHalfSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_7_5_mxLongShadow : public ETLongShadowHalfSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// 5_7_4: short lengths, "_Amount" entries of the fade table, no layer adaptation.
class ETEffect_5_7_4_mxLongShadow : public ETLongShadowHalfSizeDrawing<ETEffect>, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // LongShadowGrownCanvas of the parameter "_Iterations", on either path.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    std::shared_ptr<ETEffect_5_7_2_mxLongShadow> Get5_7_2();

    // As 5_7_3 without the zone and with "_Direction" = (sin α, cos α, 0, 0); the fade table uses
    // "_Amount" entries. An "_Amount" above 150 is drawn as 150 and logged once per instance.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (texture name ""), "_Degree", "_Iterations", "_Color", "_Scale", "_Fill",
    // "_Solid", "_Fade", "_Opacity" and "_Amount", in this order, through the virtual setters.
    void SetupParams(const TexturePtr& _InputTex, double _Degree, const orvik::Color& _Color, double _Iterations,
                     std::int32_t _Amount, double _Fill, double _Scale, double _Opacity, double _Solid, double _Fade);

private:
    bool amountClampLogged_ = false;
};

// 5_7_7: 5_7_3 with the two-colour gradient of 5_7_6.
class ETEffect_5_7_7_mxLongShadow : public ETLongShadowHalfSizeDrawing<ETEffectRVAdapter> {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The cached fallback under "5_7_6" (std::bad_cast when the cache holds another class).
    std::shared_ptr<ETEffect_5_7_6_mxLongShadow> Get5_7_6();

    // As 5_7_3, with the gradient C: "_Type" 0 the ramp 3_6_5 from (0.5, r + 0.5) in "_Color1" to
    // (0.5, 0.5 - r) in "_Color2" (r = "_Range"), turned by "_Angle" and moved by "_Position";
    // any other "_Type" the radial gradient 5_26_1. The fallback is 5_7_6.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    using ETEffectRVAdapter::ExpandResourceLayer;
};

}  // namespace ET
