#pragma once
// The cross-stitch look 9_15_0 / 9_15_1: the input graded through the mosaic lookup, pixelated,
// softened by a dual Kawase blur, tiled with the two style pictures as stitches and limited to the
// input by the mask blend. The cells follow the output width. 9_15_1 pixelates through 3_2106_2.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat9_composite/ETMosaicLook.h"

namespace ET {

namespace cross_stitch {
ETEffectParamList Parameters();
}  // namespace cross_stitch

// kPixelateVersion: the variant of the pixelation child 3_2106 (1 or 2).
template <int kPixelateVersion>
class ETCrossStitchLook : public ETMosaicLook {
public:
    using ETMosaicLook::ETMosaicLook;
    // "_BlurSize": the cell-size field only; every other key to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_InputTexLut": the lookup 3_2101_1; "_ExtrenalTex1", "_ExtrenalTex2": the tile 3_2108_1.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    double CellSizeField() const override { return _BlurSize; }

    std::shared_ptr<ETEffect> Effect3_2101_1();
    std::shared_ptr<ETEffect> Effect3_2106_1();
    std::shared_ptr<ETEffect> Effect3_2108_1();
    std::shared_ptr<ETEffect> Get4_6_2();
    std::shared_ptr<ETEffect_2_999_0_blend> Effect2_999_0();

    double _BlurSize = 1.0;

protected:
    void RenderChain(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& work,
                     const RenderTexturePtr& output, const ExtProducer& ext) override;
};

using ETCrossStitch3_2106_1 = ETCrossStitchLook<1>;
using ETCrossStitch3_2106_2 = ETCrossStitchLook<2>;

ET_EFFECT_VARIANT(ETEffect_9_15_0_magicEffectCrossStitch, ETCrossStitch3_2106_1);
ET_EFFECT_VARIANT(ETEffect_9_15_1_magicEffectCrossStitch, ETCrossStitch3_2106_2);

}  // namespace ET
