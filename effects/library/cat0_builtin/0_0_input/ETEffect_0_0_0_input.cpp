/*
 * Chooses between a plain copy of the input and one shader pass. The flips and the rotation live
 * in the material and are read back for each blit, while _Premultiplied is held here and doubles
 * as the pass index.
 */
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_0_input.h"

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat0_builtin/0_0_input/ETCat0Schemas.h"

namespace ET {

std::string ETEffect_0_0_0_input::GetEffectDescription() { return "<0_0_0>[内置输入]"; }
std::int32_t ETEffect_0_0_0_input::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_0_0_0_input::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    cat0_builtin::AddFlipVertical(list);
    cat0_builtin::AddFlipHorizontal(list);
    cat0_builtin::AddRotation(list);
    cat0_builtin::AddPremultiplied(list);
    return list;
}

void ETEffect_0_0_0_input::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Returning early keeps the value out of the material, so DoBlit has to use the member.
    if (shaderID == ETShaderFactory::P_Premultiplied) {
        _Premultiplied = value;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_0_0_0_input::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETCheckedPassChoice(*this, "_Premultiplied", _Premultiplied, 0, 1);
    const std::int32_t flipV = GetMatInteger(ETShaderFactory::P_FlipVertical);
    const std::int32_t flipH = GetMatInteger(ETShaderFactory::P_FlipHorizontal);
    const float rotation = GetMatFloat(ETShaderFactory::P_Rotation);
    // The float comparisons are exact: 360 with no flip and straight input is copied, whereas 180,
    // or a full turn written as -360, runs the pass. Premultiplied input needs the pass even when
    // the orientation is unchanged.
    if (flipV != 0 || flipH != 0 || (rotation != 0.0f && rotation != 360.0f) || _Premultiplied != 0)
        return ETEffect::DoBlit(rfi, nrfi, output, _Premultiplied, ext);
    return DoBlitByShaderID(ETShaderFactory::P_InputTex, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_0_0_input);

}  // namespace ET
