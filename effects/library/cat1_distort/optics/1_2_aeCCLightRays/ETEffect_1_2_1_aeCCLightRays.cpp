/*
 * Wraps a cached 1_2_0 effect and does no drawing of its own. Texture and double values are passed
 * on as they arrive, while the two position values wait in this effect's material until DoBlit
 * joins them into the child's centre. Just those two setters are overridden, so a new parameter of
 * another type would stay with the base class unless its setter is forwarded too.
 */
#include "effects/library/cat1_distort/optics/1_2_aeCCLightRays/ETEffect_1_2_1_aeCCLightRays.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_2_1_aeCCLightRays::GetEffectDescription() { return "<1_2_1>[AE][CC Light Rays拆XY]"; }

std::int32_t ETEffect_1_2_1_aeCCLightRays::GetVersion() { return 20220105; }

ETEffectParamList ETEffect_1_2_1_aeCCLightRays::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_PositionX", ETParamType::Double, "0.5", "锚点-X", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_PositionY", ETParamType::Double, "0.5", "锚点-Y", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.5", "强度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_WarpSoftness", ETParamType::Double, "40", "经纱柔软度");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "半径", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放");
    return list;
}

std::shared_ptr<ETEffect_1_2_0_aeCCLightRays> ETEffect_1_2_1_aeCCLightRays::OwnEffect() {
    // The cast gives null for a child of another class, which Child checks before it dereferences
    // the pointer.
    return std::dynamic_pointer_cast<ETEffect_1_2_0_aeCCLightRays>(GetOrCreateCacheEffect("1_2_0", "1_2_0"));
}

ETEffect_1_2_0_aeCCLightRays& ETEffect_1_2_1_aeCCLightRays::Child() {
    // This shared_ptr ends with the call and the returned reference owns nothing, so callers use
    // it at once and do not store it.
    const std::shared_ptr<ETEffect_1_2_0_aeCCLightRays> child = OwnEffect();
    ETDebug::Assert(child != nullptr, [] { return std::string("<1_2_1> CC Light Rays：子效果 1_2_0 类型不对"); });
    return *child;
}

void ETEffect_1_2_1_aeCCLightRays::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                      const TexturePtr& value, const std::string& name) {
    Child().SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_1_2_1_aeCCLightRays::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // DoBlit reads these two back from this effect's own material. Intensity has to go on to the
    // child, because the child's own material decides between copy and shader.
    if (shaderID == F::P_PositionX || shaderID == F::P_PositionY) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    Child().SetupDoubleValue(key, shaderID, value);
}

bool ETEffect_1_2_1_aeCCLightRays::NeedRetain() { return Child().NeedRetain(); }

ETRenderStatus ETEffect_1_2_1_aeCCLightRays::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t passIndex,
                                                    const ExtProducer& ext) {
    ETEffect_1_2_0_aeCCLightRays& child = Child();
    const orvik::Vector4 center(GetMatFloat(F::P_PositionX), GetMatFloat(F::P_PositionY), 0.0f, 0.0f);
    // The centre must be set before the child draws. It is rebuilt on each draw, so sliders at 0.2
    // and 0.7 give (0.2, 0.7, 0, 0).
    child.SetupVector4Value(F::S_Center, F::P_Center, center);
    return child.DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_2_1_aeCCLightRays);

}  // namespace ET
