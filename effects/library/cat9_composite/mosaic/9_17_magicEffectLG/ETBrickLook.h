#pragma once
// The brick look 9_17_0 / 9_17_1: the input graded through the mosaic lookup at the strength
// "_Intensity", cut into brick cells with the two style pictures (3_2102_1, or 3_2102_2 in 9_17_1)
// and limited to the input by the mask blend. The cells follow the width of the working picture
// (the narrower of input and output).
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat9_composite/ETMosaicLook.h"

namespace ET {

namespace brick_look {
ETEffectParamList Parameters();
}  // namespace brick_look

// kCellVersion: the variant of the brick child 3_2102 (1 or 2).
template <int kCellVersion>
class ETBrickLook : public ETMosaicCellLook {
public:
    using ETMosaicCellLook::ETMosaicCellLook;
    double CellSizeField() const override { return _Size; }

    std::shared_ptr<ETEffect> LutEffect3_2101() { return GetOrCreateCacheEffect("3_2101_1"); }
    std::shared_ptr<ETEffect> mosaicEffect3_2102_0() { return GetOrCreateCacheEffect("3_2102_" + std::to_string(kCellVersion)); }
    std::shared_ptr<ETEffect> Effect999_60() { return MaskChild(); }

    double _Size = 1.0;

protected:
    const std::string& CellSizeKey() const override;
    void KeepCellSizeField(double field) override { _Size = field; }
    std::shared_ptr<ETEffect> LutChild() override { return LutEffect3_2101(); }
    std::shared_ptr<ETEffect> CellChild() override { return mosaicEffect3_2102_0(); }
    // "_LutControlParam" = (1, 0, 0, _Intensity).
    void PrepareLut(ETEffect& lut) override;
};

using ETBricks3_2102_1 = ETBrickLook<1>;
using ETBricks3_2102_2 = ETBrickLook<2>;

ET_EFFECT_VARIANT(ETEffect_9_17_0_magicEffectLG, ETBricks3_2102_1);
ET_EFFECT_VARIANT(ETEffect_9_17_1_magicEffectLG, ETBricks3_2102_2);

}  // namespace ET
