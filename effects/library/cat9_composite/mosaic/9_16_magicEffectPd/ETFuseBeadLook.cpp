#include "effects/library/cat9_composite/mosaic/9_16_magicEffectPd/ETFuseBeadLook.h"

#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"

namespace ET {

namespace {

using Tiles = ETEffect_3_2108_0_magicEffectMosaicTile;

const std::string kBeadCellKey = "_BlurSize";

}  // namespace

ETEffectParamList fuse_bead::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "ET_R505_Mosaic_PD_lut.png", "_InputTexLut");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.3", "格子大小", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::UrlInput, "ET_R505_Mosaic_PD_tex1.jpg", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Tiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::UrlInput, "ET_R505_Mosaic_PD_tex2.jpg", "样式图2");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "2", "混合模式", Tiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, "0.7", "混合程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.9", "滤镜程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

template <int V>
const std::string& ETFuseBeadLook<V>::CellSizeKey() const {
    return kBeadCellKey;
}

template class ETFuseBeadLook<1>;
template class ETFuseBeadLook<2>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_9_16_0_magicEffectPd, "<9_16_0>[R505][马赛克-拼豆]", 20220501, fuse_bead::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_9_16_1_magicEffectPd, "<9_16_1>[R505][马赛克-拼豆][适配新引擎]", 20231023,
                         fuse_bead::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_9_16_1_magicEffectPd, "ETEffect_9_16_0_magicEffectPd");

}  // namespace ET
