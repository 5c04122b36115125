/*
 * Declares the parameters of a single-pass rock relief effect and, just before its draw, condenses
 * some of them into what the shader takes. The four rock pictures and the type come down to one
 * texture, and two angle parameters to one vector. DoBlit reads these from the material, so the
 * host's values must be there before it runs.
 */
#include "effects/library/cat5_key/5_96_rockySurfaces/ETEffect_5_96_0_rockySurfaces.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_5_96_0_rockySurfaces::GetEffectDescription() { return "<5_96_0>[岩石]"; }

std::int32_t ETEffect_5_96_0_rockySurfaces::GetVersion() { return 20240913; }

ETEffectParamList ETEffect_5_96_0_rockySurfaces::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The file name only tells the host which picture to bind; the default value stays null.
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "FX_Nuvrel_Rock1.png", "纹理");
    AddParamDesc(list, "_InputTex2", ETParamType::UrlInput, "FX_Nuvrel_Rock2.png", "纹理");
    AddParamDesc(list, "_InputTex3", ETParamType::UrlInput, "FX_Nuvrel_Rock3.png", "纹理");
    AddParamDesc(list, "_InputTex4", ETParamType::UrlInput, "FX_Nuvrel_Rock4.png", "纹理");
    AddParamDesc(list, "_Type", ETParamType::Int, "1", "纹理", CreateSliderStyle(1, 4));
    AddParamDesc(list, "_Depth", ETParamType::Double, "1.5", "凸起", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0.2, -0.5, 0", "位移");
    AddParamDesc(list, "_Angle1", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_AngleA", ETParamType::Vector4, "0, 0, 0, 0", "视角");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 0.6, 0, 1", "颜色");
    AddParamDesc(list, "_Strength", ETParamType::Double, "1.0", "强度", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0.5", "阴影", CreateSliderStyle(0, 1));
    // Light direction; the test's model divides the diffuse term by its normalized z, so flat rock
    // keeps the layer's brightness.
    AddParamDesc(list, "_Angle", ETParamType::Vector4, "0, 0.5, 2, 0", "方向");
    return list;
}

ETRenderStatus ETEffect_5_96_0_rockySurfaces::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const orvik::Vector4 view = GetMatVector(F::P_AngleA);
    const float angle = GetMatFloat(F::P_Angle1);
    // The view's z and w are dropped: (10, -20, 7, 9) with angle 45 gives (10, -20, 45, 0).
    SetupVector4Value(F::S_Rotation, F::P_Rotation, orvik::Vector4(view.x, view.y, angle, 0.0f));

    const std::int32_t type = GetMatInteger(F::P_Type);
    // The end branches absorb values outside the slider's range: -3 picks the first rock, 7 the
    // fourth.
    const std::int32_t picked = type <= 1 ? F::P_InputTex1 : type == 2 ? F::P_InputTex2 : type == 3 ? F::P_InputTex3 : F::P_InputTex4;
    SetupUrlInputValue(F::S_InputTexA, F::P_InputTexA, GetMatTexture(picked), "");
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_96_0_rockySurfaces);

}  // namespace ET
