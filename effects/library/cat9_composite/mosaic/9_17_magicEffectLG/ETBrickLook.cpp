/*
 * Binds the shared cell look to bricks and, through PrepareLut, also feeds the look's intensity to
 * the lookup.
 */
#include "effects/library/cat9_composite/mosaic/9_17_magicEffectLG/ETBrickLook.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

const std::string kCellKey = "_Size";

}  // namespace

ETEffectParamList brick_look::Parameters() {
    return mosaic_look::CellLookParameters("_Size", "ET_R505_Mosaic_LG", "15", "0.9", "0.6");
}

template <int V>
const std::string& ETBrickLook<V>::CellSizeKey() const {
    return kCellKey;
}

template <int V>
void ETBrickLook<V>::PrepareLut(ETEffect& lut) {
    // Must reach the lookup before it draws; the double narrows to float, so the default 0.6 gives
    // (1, 0, 0, 0.6).
    lut.SetupVector4Value(ETShaderFactory::S_LutControlParam, ETShaderFactory::P_LutControlParam,
                          orvik::Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(_Intensity)));
}

// The member bodies are defined here, so a further variant number needs its own instantiation to
// link.
template class ETBrickLook<1>;
template class ETBrickLook<2>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_9_17_0_magicEffectLG, "<9_17_0>[R505][马赛克-砖块]", 20220501, brick_look::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_9_17_1_magicEffectLG, "<9_17_1>[R505][马赛克-砖块][适配新引擎]", 20231023,
                         brick_look::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_9_17_1_magicEffectLG, "ETEffect_9_17_0_magicEffectLG");

}  // namespace ET
