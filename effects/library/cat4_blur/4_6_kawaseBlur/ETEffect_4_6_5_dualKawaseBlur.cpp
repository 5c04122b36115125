/*
 * Maps a blur strength to a pass count, blur size and down-sampling factor, by its own curve in
 * mode 0 and by the inherited one in other modes, and registers the effect.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_6_5_dualKawaseBlur::GetEffectDescription() {
    return "<4_6_5>[DualKawase模糊, 基于4_6_3，适配4_0_3的参数，使其在同一参数下和4_0_3效果一样，平替4_0_3]";
}

std::int32_t ETEffect_4_6_5_dualKawaseBlur::GetVersion() { return 20220908; }

DualKawaseStrength ETEffect_4_6_5_dualKawaseBlur::GetIterAndIntensity(double v) {
    // At v = 50 four passes of size 2.0 give way to five of about 0.83, so the size drops as a
    // pass is added.
    if (v <= 50.0) return {4, 0.0008 * v * v, 1.0};
    if (v <= 100.0) return {5, 0.00023 * v * v + 0.25, 1.0};
    return {5, 0.00006 * v * v + 1.95, 1.0};
}

DualKawaseStrength ETEffect_4_6_5_dualKawaseBlur::MapIntensity(double v, std::int32_t mode) const {
    return mode == 0 ? GetIterAndIntensity(v) : GetIterIntensityAndDownsample(v);
}

ET_REGISTER_EFFECT(ETEffect_4_6_5_dualKawaseBlur);

}  // namespace ET
