/*
 * Declares the same four parameters as 3_2002_0 and chooses the shader pass from the format of the
 * bound input just before drawing. DoBlit reads that input back from the material, so _InputTex
 * has to be bound before it runs.
 */
#include "effects/library/cat3_colour/3_2002_brightness/ETEffect_3_2002_1_brightness.h"

#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_2002_1_brightness::GetEffectDescription() { return "<3_2002_1>[亮度][支持 R8]"; }
std::int32_t ETEffect_3_2002_1_brightness::GetVersion() { return 20230509; }

ETEffectParamList ETEffect_3_2002_1_brightness::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "程度 -1 - 1 默认0");
    AddParamDesc(list, "_InputTexCurveMin", ETParamType::AutoCreateInput, "",
                 "使用A通道曲线纹理，默认(0,0),(70,8),(127,37),(201,123),(255,255)");
    AddParamDesc(list, "_InputTexCurveMax", ETParamType::AutoCreateInput, "",
                 "使用A通道曲线纹理，默认(0,0),(43,112),(127,217),(188,247),(255,255)");
    return list;
}

ETRenderStatus ETEffect_3_2002_1_brightness::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The cast gives null both when nothing is bound and when the texture is of another type, so
    // the assert has to come before format() is read.
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(ETShaderFactory::P_InputTex));
    ETDebug::Assert(input != nullptr, [] { return std::string("亮度 3_2002_1 的输入 _InputTex 不是 RenderTexture"); });
    // The format alone decides, and the caller's pass index is ignored: an ARGB32 input is drawn
    // with pass 1 whatever index came in.
    const std::int32_t pass = input->format() == orvik::gpu::RenderTextureFormat::R8 ? 0 : 1;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2002_1_brightness);

}  // namespace ET
