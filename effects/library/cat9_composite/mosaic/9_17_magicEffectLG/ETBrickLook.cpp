#include "effects/library/cat9_composite/mosaic/9_17_magicEffectLG/ETBrickLook.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"

namespace ET {

namespace {

using BrickTiles = ETEffect_3_2108_0_magicEffectMosaicTile;

const std::string kBrickCellKey = "_Size";

}  // namespace

ETEffectParamList brick_look::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "ET_R505_Mosaic_LG_lut.png", "_InputTexLut");
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "0.3", "格子大小", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::UrlInput, "ET_R505_Mosaic_LG_tex1.jpg", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", BrickTiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::UrlInput, "ET_R505_Mosaic_LG_tex2.jpg", "样式图2");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "15", "混合模式", BrickTiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, "0.9", "混合程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.6", "滤镜程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

template <int V>
const std::string& ETBrickLook<V>::CellSizeKey() const {
    return kBrickCellKey;
}

template <int V>
void ETBrickLook<V>::PrepareLut(ETEffect& lut) {
    lut.SetupVector4Value(ETShaderFactory::S_LutControlParam, ETShaderFactory::P_LutControlParam,
                          orvik::Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(_Intensity)));
}

template class ETBrickLook<1>;
template class ETBrickLook<2>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_9_17_0_magicEffectLG, "<9_17_0>[R505][马赛克-砖块]", 20220501, brick_look::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_9_17_1_magicEffectLG, "<9_17_1>[R505][马赛克-砖块][适配新引擎]", 20231023,
                         brick_look::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_9_17_1_magicEffectLG, "ETEffect_9_17_0_magicEffectLG");

}  // namespace ET
