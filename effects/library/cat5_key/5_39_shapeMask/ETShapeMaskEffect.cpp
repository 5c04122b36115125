/*
 * Implements the shape mask as a thin layer over helpers shared through ETLayerMasks.h: one
 * supplies the parameter rows, the other does the drawing. The class adds its key, its version and
 * a typed setter for callers that hold the values directly. Values set through SetupParams or the
 * single setters must be in place before DoBlit draws with them.
 */
#include "effects/library/cat5_key/5_39_shapeMask/ETShapeMaskEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETLayerMasks.h"

namespace ET {

using MaskF = ETShaderFactory;

std::string ETEffect_5_39_0_形状蒙版::GetEffectDescription() { return "<5_39_0>[形状蒙版]"; }
std::int32_t ETEffect_5_39_0_形状蒙版::GetVersion() { return 20240816; }
ETEffectParamList ETEffect_5_39_0_形状蒙版::GetParameters() {
    ETEffectParamList list;
    ETAddShapeMaskRows(list);
    return list;
}

ETRenderStatus ETEffect_5_39_0_形状蒙版::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Passes itself on so that the helper can set the ratio and draw on this effect; the helper's
    // status is returned unchanged.
    return ETDrawProceduralMask(*this, rfi, nrfi, output, ext);
}

void ETEffect_5_39_0_形状蒙版::SetupParams(const TexturePtr& inputTex, std::int32_t count, double radius,
                                       double intensityBlur, double size, const orvik::Vector4& scale, double feather,
                                       double angle, const orvik::Vector4& offset, std::int32_t invert) {
    // Each setter takes the parameter's name and its numeric id, and the two must name the same
    // parameter.
    SetupUrlInputValue(MaskF::S_InputTex, MaskF::P_InputTex, inputTex, "");
    SetupIntegerValue(MaskF::S_Count, MaskF::P_Count, count);
    SetupDoubleValue(MaskF::S_Radius, MaskF::P_Radius, radius);
    SetupDoubleValue(MaskF::S_IntensityBlur, MaskF::P_IntensityBlur, intensityBlur);
    SetupDoubleValue(MaskF::S_Size, MaskF::P_Size, size);
    SetupVector4Value(MaskF::S_Scale, MaskF::P_Scale, scale);
    SetupDoubleValue(MaskF::S_Feather, MaskF::P_Feather, feather);
    SetupDoubleValue(MaskF::S_Angle, MaskF::P_Angle, angle);
    SetupVector4Value(MaskF::S_Offset, MaskF::P_Offset, offset);
    SetupIntegerValue(MaskF::S_Invert, MaskF::P_Invert, invert);
}

ET_REGISTER_EFFECT(ETEffect_5_39_0_形状蒙版);

}  // namespace ET
