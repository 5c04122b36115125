/*
 * Binds the shared cell look to fuse beads by naming the cell-size parameter and its defaults,
 * then defines two variants that share one parameter list.
 */
#include "effects/library/cat9_composite/mosaic/9_16_magicEffectPd/ETFuseBeadLook.h"


namespace ET {

namespace {

const std::string kCellKey = "_BlurSize";

}  // namespace

ETEffectParamList fuse_bead::Parameters() {
    // The last three strings are defaults: second tile mode 2, opacity 0.7 and intensity 0.9.
    return mosaic_look::CellLookParameters("_BlurSize", "ET_R505_Mosaic_PD", "2", "0.7", "0.9");
}

template <int V>
const std::string& ETFuseBeadLook<V>::CellSizeKey() const {
    return kCellKey;
}

template class ETFuseBeadLook<1>;
template class ETFuseBeadLook<2>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_9_16_0_magicEffectPd, "<9_16_0>[R505][马赛克-拼豆]", 20220501, fuse_bead::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_9_16_1_magicEffectPd, "<9_16_1>[R505][马赛克-拼豆][适配新引擎]", 20231023,
                         fuse_bead::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_9_16_1_magicEffectPd, "ETEffect_9_16_0_magicEffectPd");

}  // namespace ET
