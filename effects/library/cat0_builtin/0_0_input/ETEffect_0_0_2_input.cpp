/*
 * Adds a mask texture to the input parameters and draws through ETEffect::DoBlit on every call.
 * _Premultiplied is diverted from the material into the member, which then decides the pass.
 */
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_2_input.h"

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat0_builtin/0_0_input/ETCat0Schemas.h"

namespace ET {

std::string ETEffect_0_0_2_input::GetEffectDescription() { return "<0_0_2>[内置输入]"; }
std::int32_t ETEffect_0_0_2_input::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_0_0_2_input::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "输入纹理蒙版");
    cat0_builtin::AddFlipVertical(list);
    cat0_builtin::AddFlipHorizontal(list);
    cat0_builtin::AddRotation(list);
    cat0_builtin::AddPremultiplied(list);
    return list;
}

void ETEffect_0_0_2_input::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // The test is on shaderID, not on key, and the early return leaves the material's own value
    // untouched.
    if (shaderID == ETShaderFactory::P_Premultiplied) {
        _Premultiplied = value;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_0_0_2_input::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass comes from the member, so the caller's passIndex has no effect. There is no copy
    // branch even with default settings, since the mask still has to be applied to the alpha.
    return ETEffect::DoBlit(rfi, nrfi, output, ETCheckedPassChoice(*this, "_Premultiplied", _Premultiplied, 0, 1), ext);
}

ET_REGISTER_EFFECT(ETEffect_0_0_2_input);

}  // namespace ET
