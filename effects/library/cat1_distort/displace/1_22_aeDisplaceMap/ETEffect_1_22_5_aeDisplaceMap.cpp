/*
 * Displaces a picture by the layer's input texture and can show that texture alone or blended over
 * the result. DoBlit reads all values from the material, derives one pass from the wrap choices
 * and then takes one of four routes. Certain layer types go to a cached 1_22_6 effect; otherwise
 * it draws the displaced picture, the map view from a cached 1_22_7 effect, or both joined by a
 * blend effect. The helpers hold no settings of their own choosing, so each is given its
 * parameters just before it draws.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_5_aeDisplaceMap.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapComposite.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_6_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_7_aeDisplaceMap.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_1_22_5_aeDisplaceMap::GetEffectDescription() { return "<1_22_5>[置换图]"; }
std::int32_t ETEffect_1_22_5_aeDisplaceMap::GetVersion() { return 20240730; }

ETEffectParamList ETEffect_1_22_5_aeDisplaceMap::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    const Items channels{{"R", "0"}, {"G", "1"}, {"B", "2"}, {"亮度", "3"}, {"色相", "4"}, {"饱和度", "5"}};
    // Shared by the three wrap rows. Their default "0" is not an item of this list, but the pass
    // calculation treats it like 1, "平铺".
    const Items wraps{{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Intensity", ETParamType::Vector4, "1,1,0,0", "偏移");
    AddParamDesc(list, "_ModeX", ETParamType::Int, "0", "水平置换", CreateListStyle(channels));
    AddParamDesc(list, "_ModeY", ETParamType::Int, "0", "垂直置换", CreateListStyle(channels));
    AddParamDesc(list, "_NumPixels", ETParamType::Int, "0", "像素回绕", CreateListStyle(wraps));
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "置换拼贴", CreateListStyle(wraps));
    // Has no list; DoBlit distinguishes just zero from non-zero.
    AddParamDesc(list, "_ShowTexture", ETParamType::Int, "0", "显示纹理");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_ScaleAndOffset", ETParamType::Vector4, "1,1,1,1", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_MotionTileCount", ETParamType::Int, "0", "纹理拼贴", CreateListStyle(wraps));
    // The default 999 is a marker that DoBlit tests for, not a value it hands to the blend effect.
    // The other numbers are passed to that effect as they are.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateListStyle(Items{{"正常", "0"},
                                       {"透明", "999"},
                                       {"相加", "20"},
                                       {"滤色", "22"},
                                       {"叠加", "30"},
                                       {"正片叠底", "11"},
                                       {"柔光", "31"},
                                       {"强光", "32"},
                                       {"亮光", "34"},
                                       {"颜色加深", "13"}}));
    return list;
}

ETRenderStatus ETEffect_1_22_5_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    const ETAeDisplaceMapCompositeValues v = ETAeDisplaceMapCompositeValues::Read(*this);
    const std::int32_t pass = ETAeDisplaceMapCompositePass(v.numPixels, v.motionTileCount, v.motionTileMode);
    // The map comes from the layer at draw time, which is why the schema has no row for it.
    // Without one nothing can be displaced, so the draw stops here.
    const TexturePtr map = GetLayerInputTexture();
    if (!map) throw std::runtime_error("置换图 GetLayerInputTexture 获取到 null");

    const ETClipType layer = LayerType();
    // In these cases the whole look is drawn by 1_22_6, so this effect's own size table and map
    // property are not set.
    if (AfterTheMotionTile() || layer == ETClipType::AdjustmentLayer || layer == ETClipType::TextLayer ||
        layer == ETClipType::VectorLayer) {
        const auto whole =
            std::dynamic_pointer_cast<ETEffect_1_22_6_aeDisplaceMap>(GetOrCreateCacheEffect("1_22_6", "1_22_6"));
        whole->SetupParam(v.input, map, v.intensity, v.modeX, v.modeY, v.numPixels, v.motionTileMode, v.showTexture,
                          v.scale, v.scaleAndOffset, v.angle, v.position, v.motionTileCount, v.blendMode, pass);
        // The computed pass has already gone in through SetupParam; the caller's index is merely
        // forwarded here, and the helper's status becomes the result.
        return whole->DoBlit(rfi, nrfi, output, passIndex, ext);
    }

    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, map, "");
    // The factor is the member scale, not v.scale, which holds the _Scale parameter; mixing them
    // up would size the canvas by the user's slider. The table depends on the output and the map,
    // so it is set anew on each draw that gets here.
    SetupFloatArrayValue(
        F::S_Size, F::P_Size,
        ETAeDisplaceMapCompositeSizes(output->width(), output->height(), scale, map->width(), map->height()));
    if (v.showTexture == 0) {
        ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
        return ETRenderStatus::Rendered;
    }
    const auto view =
        std::dynamic_pointer_cast<ETEffect_1_22_7_aeDisplaceMap>(GetOrCreateCacheEffect("1_22_7", "1_22_7"));
    // Shared by the two routes that show the map. It captures by reference and is called within
    // this function, so the values it uses are still alive.
    auto setupView = [&] {
        view->SetupParam(v.input, map, v.intensity, v.modeX, v.modeY, v.numPixels, v.motionTileMode, v.showTexture,
                         v.scale, v.scaleAndOffset, v.angle, v.position, v.motionTileCount, v.blendMode, scale, pass);
    };
    // 999 ("透明") shows the map view by itself, so the displaced picture is not drawn and no
    // temporaries are needed.
    if (v.blendMode == 999) {
        setupView();
        view->DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    // The blend needs both pictures as inputs, so each gets its own temporary of the output's size
    // and the output is written once, by the blend.
    const RenderTexturePtr displaced = GetTemporary(output->width(), output->height());
    const RenderTexturePtr mapView = GetTemporary(output->width(), output->height());
    ETEffect::DoBlit(rfi, nrfi, displaced, pass, ext);
    setupView();
    view->DoBlit(rfi, nrfi, mapView, 0, ext);
    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
    // Any mode other than 999 arrives here, including one outside the list, and is handed over
    // unchecked by this method.
    blend->SetupParams(v.blendMode, 1, displaced, mapView, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    // Released after the blend has drawn, because it reads both textures; returning them earlier
    // could let them be reused while still needed.
    ReleaseTemporary(displaced);
    ReleaseTemporary(mapView);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_22_5_aeDisplaceMap::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                     const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Uses the same member scale that DoBlit passes to the size table, so the expanded layer and
    // the table's canvas factor have to change together.
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, scale);
}

std::optional<orvik::Color> ETEffect_1_22_5_aeDisplaceMap::WillOverWriteEngineLayerInput() {
    // The optional is filled on every call, with all four colour components zero; an empty one
    // would be a different answer to the caller.
    return orvik::Color(0, 0, 0, 0);
}

ET_REGISTER_EFFECT(ETEffect_1_22_5_aeDisplaceMap);

}  // namespace ET
