/*
 * Draws nothing itself: a draw ends in DoBlit of a cached child effect. The double setter splits
 * the keys, keeping the two anchor numbers in this effect's material and passing the rest on,
 * while textures go to the child untouched. DoBlit then joins the two numbers into the child's
 * anchor before handing the draw over, so parameters must be set before it runs.
 */
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_1_twirl.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_9_1_twirl::GetEffectDescription() { return "<1_9_1>[旋转扭曲拆XY]"; }
std::int32_t ETEffect_1_9_1_twirl::GetVersion() { return 20220105; }

ETEffectParamList ETEffect_1_9_1_twirl::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "扭曲中心-X", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "扭曲中心-Y", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "扭曲半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "扭曲角度", CreateSliderStyle(0, 1800));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_1_9_1_twirl::OwnEffect() { return GetOrCreateCacheEffect("1_9_0", "1_9_0"); }

void ETEffect_1_9_1_twirl::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                              const std::string& name) {
    OwnEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_1_9_1_twirl::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // The child's list has one "_Anchor" and no "_AnchorX" or "_AnchorY", so these two can't be
    // forwarded as they arrive.
    if (shaderID == F::P_AnchorX || shaderID == F::P_AnchorY)
        ETEffect::SetupDoubleValue(key, shaderID, value);
    else
        OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

bool ETEffect_1_9_1_twirl::NeedRetain() { return OwnEffect()->NeedRetain(); }

ETRenderStatus ETEffect_1_9_1_twirl::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The pair is joined here because the two numbers arrive in separate calls: 0.3 and 0.6 give
    // (0.3, 0.6, 0, 0).
    const float ax = GetMatFloat(F::P_AnchorX), ay = GetMatFloat(F::P_AnchorY);
    const std::shared_ptr<ETEffect> child = OwnEffect();
    child->SetupVector4Value(F::S_Anchor, F::P_Anchor, {ax, ay, 0, 0});
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_9_1_twirl);

}  // namespace ET
