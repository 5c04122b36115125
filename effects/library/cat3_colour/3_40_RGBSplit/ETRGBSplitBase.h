#pragma once
// What the RGB splits share (3_40_3 and 3_40_6 keep classes of their own; 3_40_2 draws with the
// 3_40_1 shader):
//   - rgb_split::Parameters: the schemas (the base five keys, with the mask and threshold keys or
//     with the blur amount) and the 3_40_3 schema;
//   - ETRGBSplitBase: the canvas-enlarging splits: SetupParams, the enlargement by the strength
//     (read from the size record's conditions or from the own parameter), the strength rescaled
//     to the enlarged canvas at render time, and the looks drawn in one pass or in the normal
//     look's three passes.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

namespace rgb_split {

// Which extra keys a schema has beyond _InputTex, _Strength, _Angle, _Type and _Mode.
enum class Extra { None, MaskAndThreshold, Blur };
ETEffectParamList Parameters(Extra extra);
// The schema of the version with a position per channel.
ETEffectParamList PlacedParameters();

// The masked shaders measure a single-channel mask (it samples as (r, 0, 0, 1)) by its red channel
// and any other by luma x alpha: _MaskSingleChannel tells them which, written by the render from
// the mask bound at draw time (1 for an R8 texture, 0 for any other or none).
std::int32_t MaskSingleChannelID();
float MaskSingleChannelOf(const ETEffect::TexturePtr& mask);

}  // namespace rgb_split

class ETRGBSplitBase : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // Where Expand takes the strength from, and when the render rescales it.
    enum class StrengthSource {
        ConditionsOrOwn,  // the conditions entry under the own key if there is one, else the own value
        Own,              // always the own value
        OwnAndMarkSelf,   // the own value; Expand marks the instance, and only a marked one rescales
    };

    // In this order: _InputTex, _Strength, _Angle (doubles), _Type, _Mode (integers), each through
    // its setup slot with its own property id.
    void SetupParams(const TexturePtr& _InputTex, double _Strength, double _Angle, std::int32_t _Type,
                     std::int32_t _Mode);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x r, r = float(|s| x 2 + 1) with s the strength (see StrengthSource), each
    // component rounded up in single precision. A conditions entry without a double under the id
    // of "_Strength" fails with the reader's text (DictionaryExcetions).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Checks the mode (CheckedMode), rescales the strength (RescaleStrength), tells the shader
    // whether the bound _InputTexMask is single-channel (_MaskSingleChannel; unused by the versions
    // without a mask), then: mode m = material _Mode; m != 0 draws pass m
    // into the output; m = 0 draws NormalLookPass() when there is one, else the three-pass normal
    // look over two temporaries of the input's size.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Whether this instance's own Expand has run (only tracked for OwnAndMarkSelf).
    bool isExpandedBySelf = false;

protected:
    explicit ETRGBSplitBase(StrengthSource source, std::int32_t normalLookPass = -1)
        : source_(source), normalLookPass_(normalLookPass) {}

    // With a size record whose expandedSize differs from oriRenderSize (and, for OwnAndMarkSelf,
    // after the own Expand): _Strength := u x sign(material _Strength), u = 0.5 - 0.5 /
    // (expandedSize.x / oriRenderSize.x) in floats (the point 0 of the layer mapped into the
    // enlarged canvas), widened to double.
    void RescaleStrength();
    // The material's _Mode, refused (std::out_of_range) unless it names a pass of the shader: a
    // mode is used directly as the pass number, and a negative one would draw every pass. The
    // DoBlit overrides call it before they draw or take a temporary.
    std::int32_t CheckedMode();
    // The look of the material's mode into the output (the part of DoBlit after the rescaling).
    void DrawLook(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext);
    // The normal look in three passes: _InputTex1 := input, pass 4 into temporary A; := A, pass 5
    // into temporary B; := B, pass 6 into the output. A and B have the input's size.
    void DrawNormalLookInThreePasses(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                     const ExtProducer& ext);
    // A pool texture of w x h: no depth, format Default, default read/write mode, one sample, not cleared.
    RenderTexturePtr Take(std::int32_t w, std::int32_t h);

private:
    StrengthSource source_;
    std::int32_t normalLookPass_;  // -1: the three passes
};

// A split with its strength source and normal-look pass fixed (-1: the three passes).
template <ETRGBSplitBase::StrengthSource kSource, std::int32_t kNormalLookPass = -1>
class ETRGBSplitLook : public ETRGBSplitBase {
public:
    ETRGBSplitLook() : ETRGBSplitBase(kSource, kNormalLookPass) {}
};

using ETRGBSplitByConditions = ETRGBSplitLook<ETRGBSplitBase::StrengthSource::ConditionsOrOwn>;
using ETRGBSplitByOwn = ETRGBSplitLook<ETRGBSplitBase::StrengthSource::Own>;
using ETRGBSplitMarked = ETRGBSplitLook<ETRGBSplitBase::StrengthSource::OwnAndMarkSelf>;
using ETRGBSplitMarkedPass8 = ETRGBSplitLook<ETRGBSplitBase::StrengthSource::OwnAndMarkSelf, 8>;
using ETRGBSplitByConditionsPass7 = ETRGBSplitLook<ETRGBSplitBase::StrengthSource::ConditionsOrOwn, 7>;

ET_EFFECT_VARIANT(ETEffect_3_40_0_RGBSplit, ETRGBSplitByConditions);
ET_EFFECT_VARIANT(ETEffect_3_40_1_RGBSplit, ETRGBSplitByOwn);
ET_EFFECT_VARIANT(ETEffect_3_40_2_RGBSplit, ETRGBSplitMarked);
ET_EFFECT_VARIANT(ETEffect_3_40_4_RGBSplit, ETRGBSplitMarkedPass8);
ET_EFFECT_VARIANT(ETEffect_3_40_5_RGBSplit, ETRGBSplitByConditionsPass7);

}  // namespace ET
