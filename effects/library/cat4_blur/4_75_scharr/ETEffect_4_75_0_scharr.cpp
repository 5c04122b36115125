/*
 * Draws an edge map of one input texture and reports a larger canvas for it. Values reach the
 * material through the schema's parameters or, when a parent drives the effect, through
 * SetupParams. Either way they must be set before DoBlit, which reads the bound texture back to
 * choose the shader pass. Expand takes no part in drawing and works only from the size it is
 * handed.
 */
#include "effects/library/cat4_blur/4_75_scharr/ETEffect_4_75_0_scharr.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_75_0_scharr::GetEffectDescription() { return "<4_75_0>[边缘检测, 适配多特效(撑大)]"; }
std::int32_t ETEffect_4_75_0_scharr::GetVersion() { return 20221102; }

ETEffectParamList ETEffect_4_75_0_scharr::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // These default strings match the default arguments of SetupParams in the header; change both
    // together, or the two routes draw differently.
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.25", "发光阈值", CreateSliderStyle(0, 0.5));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_EdgeShape", ETParamType::Double, "0.75", "边缘清晰度", CreateSliderStyle(0.5, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_4_75_0_scharr::SetupParams(const TexturePtr& _InputTex, double _Threshold, double _Brightness,
                                         double _Contrast, double _EdgeShape, std::int32_t _Invert) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_EdgeShape, F::P_EdgeShape, _EdgeShape);
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
}

orvik::Vector2Int ETEffect_4_75_0_scharr::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Scaling starts from the unexpanded size, so growth already in the running size is not
    // compounded: 1000 x 333 gives 1100 x 367.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.1f);
}

ETRenderStatus ETEffect_4_75_0_scharr::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Checked before the cast so that an unbound input gets its own message; the cast then gives
    // null for a texture of another kind.
    ETDebug::Assert(BoundInputIDs().count(F::P_InputTex) != 0,
                    [] { return std::string("<4_75_0> 边缘检测：没有输入纹理 _InputTex"); });
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_75_0> 边缘检测：输入纹理 _InputTex 不是渲染纹理"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_75_0> 边缘检测：没有输出纹理"); });
    // The choice changes the result: a step to pure red measures 1 in the R8 pass but only its
    // luma, 0.299, in the colour pass.
    const std::int32_t pass = input->format() == orvik::gpu::RenderTextureFormat::R8 ? 1 : 0;
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_75_0_scharr);

}  // namespace ET
