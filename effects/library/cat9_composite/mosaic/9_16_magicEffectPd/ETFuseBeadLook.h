#pragma once
// The fuse-bead look 9_16_0 / 9_16_1: the input graded through the mosaic lookup, cut into bead
// cells with the two style pictures (3_2104_1, or 3_2104_2 in 9_16_1) and limited to the input by
// the mask blend. The cells follow the width of the working picture (the narrower of input and
// output). "_Intensity" is kept and does not reach the draw.
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat9_composite/ETMosaicLook.h"

namespace ET {

namespace fuse_bead {
ETEffectParamList Parameters();
}  // namespace fuse_bead

// kCellVersion: the variant of the bead child 3_2104 (1 or 2).
template <int kCellVersion>
class ETFuseBeadLook : public ETMosaicCellLook {
public:
    using ETMosaicCellLook::ETMosaicCellLook;
    double CellSizeField() const override { return _BlurSize; }

    std::shared_ptr<ETEffect> LutEffect3_2101_1() { return GetOrCreateCacheEffect("3_2101_1"); }
    std::shared_ptr<ETEffect> mosaicEffect3_2104_1() { return GetOrCreateCacheEffect("3_2104_" + std::to_string(kCellVersion)); }
    std::shared_ptr<ETEffect> Effect999_60() { return MaskChild(); }

    double _BlurSize = 1.0;

protected:
    const std::string& CellSizeKey() const override;
    void KeepCellSizeField(double field) override { _BlurSize = field; }
    std::shared_ptr<ETEffect> LutChild() override { return LutEffect3_2101_1(); }
    std::shared_ptr<ETEffect> CellChild() override { return mosaicEffect3_2104_1(); }
};

using ETFuseBeads3_2104_1 = ETFuseBeadLook<1>;
using ETFuseBeads3_2104_2 = ETFuseBeadLook<2>;

ET_EFFECT_VARIANT(ETEffect_9_16_0_magicEffectPd, ETFuseBeads3_2104_1);
ET_EFFECT_VARIANT(ETEffect_9_16_1_magicEffectPd, ETFuseBeads3_2104_2);

}  // namespace ET
