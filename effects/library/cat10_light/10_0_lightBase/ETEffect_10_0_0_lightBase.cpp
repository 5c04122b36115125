/*
 * Prepares light parameters for the shader and leaves the drawing to ETEffectRVAdapter. Single
 * values pass through SetupDoubleValue, which converts the two angles on their way in, while
 * SetupParams sets a group of inputs at once. calculateLightSource reads length, angle, distance
 * and offset back from the material, so these must be set before it is called. It writes the
 * resulting axis points to the material, and calculateUIpoints maps such points into the effect
 * zone.
 */
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_0_lightBase.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_0_lightBase/ETLightAxis.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using Items = std::vector<std::pair<std::string, std::string>>;
}  // namespace

std::string ETEffect_10_0_0_lightBase::GetEffectDescription() { return "<10_0_0>[lightBase]"; }

std::int32_t ETEffect_10_0_0_lightBase::GetVersion() { return 20230815; }

// Lists the adjustable parameters with their defaults as text. _InputTex1, _Anchor1, _Anchor2,
// _TransformMatrix and _PreviewSize are absent because the methods below set them from code.
ETEffectParamList ETEffect_10_0_0_lightBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Length", ETParamType::Double, "0.5", "距离", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0.0,0.0", "中心点");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GlowColors", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    // Each list item is a title followed by its stored value, so choosing the second entry stores
    // 1.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "渲染模式",
                 CreateListStyle(Items{{"正常", "0"}, {"黑底", "1"}, {"透明", "2"}}));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "颜色模式", CreateListStyle(Items{{"单色", "0"}, {"光谱", "1"}}));
    AddParamDesc(list, "_Color", ETParamType::Color, "0.49, 0.57, 0.70, 1.0", "颜色");
    AddParamDesc(list, "_Density", ETParamType::Double, "2.0", "光谱密度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "光谱相位", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1.0,1.0,0.0,0.0", "拉伸");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.0,0.0,0.0,0.0", "偏移");
    AddParamDesc(list, "_Distance", ETParamType::Double, "0.0", "距离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "显示锚点", CreateListStyle(Items{{"显示", "1"}, {"隐藏", "0"}}));
    return list;
}

// Picks the special cases by shader ID, not by key. Both angles are stored converted, so code that
// reads them back from the material must not convert them again.
void ETEffect_10_0_0_lightBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Angle) {
        ETEffectRVAdapter::SetupDoubleValue(key, shaderID, light_axis::ConvertedAngle(value));
        return;
    }
    if (shaderID == F::P_Rotation) {
        // The matrix is built from the raw value, while the number stored next is the converted
        // one. Setting both here keeps them in step whenever the rotation changes.
        SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, light_axis::RotationZ(static_cast<float>(value)));
        ETEffectRVAdapter::SetupDoubleValue(key, shaderID, light_axis::ConvertedAngle(value));
        return;
    }
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

// Computes the light axis through the given center from values already in the material. The far
// end goes to _Anchor2 and the light point to _Anchor1, and the returned point equals the new
// _Anchor1. Call it again after changing any of the values it reads, or the anchors stay at their
// old place.
orvik::Vector4 ETEffect_10_0_0_lightBase::calculateLightSource(const orvik::Vector4& center) {
    const light_axis::AxisPoints p = light_axis::Compute(center, GetMatFloat(F::P_Length), GetMatFloat(F::P_Angle),
                                                         GetMatFloat(F::P_Distance), GetMatVector(F::P_Offset));
    SetupVector4Value(F::S_Anchor2, F::P_Anchor2, p.farEnd);
    SetupVector4Value(F::S_Anchor1, F::P_Anchor1, p.lightPoint);
    return p.lightPoint;
}

// Forwards to the base class's three-argument form with the last flag fixed to true, so callers of
// this form can't choose it.
orvik::Vector2Int ETEffect_10_0_0_lightBase::ExpandResourceLayer(std::int64_t nrfi,
                                                                 const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, true);
}

ETRenderStatus ETEffect_10_0_0_lightBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    const ETSizeEntity preview = PreviewSize();
    // Refreshed on every blit, so a changed preview size reaches the shader without another setup
    // call. Width and height sit in z and w: 1920 x 1080 becomes (0, 0, 1920, 1080).
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    return ETEffectRVAdapter::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Returns the center first and the light source second, both mapped through the same effectZone.
// It changes nothing in the effect.
std::pair<orvik::Vector4, orvik::Vector4> ETEffect_10_0_0_lightBase::calculateUIpoints(
    const orvik::Vector4& center, const orvik::Vector4& lightSource) const {
    return {light_axis::IntoZone(effectZone, center), light_axis::IntoZone(effectZone, lightSource)};
}

// Sets these seven inputs only; angle, length and the other parameters are not touched. _Anchor1
// is also written by calculateLightSource, so whichever of the two runs last decides its value.
void ETEffect_10_0_0_lightBase::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1,
                                            const orvik::Color& _GlowColors, std::int32_t _Mode,
                                            std::int32_t _ShowPoint, const orvik::Vector4& _Anchor,
                                            const orvik::Vector4& _Anchor1) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, _InputTex1, "");
    SetupColorValue(F::S_GlowColors, F::P_GlowColors, _GlowColors);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, _ShowPoint);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupVector4Value(F::S_Anchor1, F::P_Anchor1, _Anchor1);
}

// Asks for the child effect through the cache by its key, so callers should not treat each result
// as a fresh instance.
std::shared_ptr<ETEffect> ETEffect_10_0_0_lightBase::GetEffect_2_2_0() { return GetOrCreateCacheEffect("2_2_0"); }

ET_REGISTER_EFFECT(ETEffect_10_0_0_lightBase);

}  // namespace ET
