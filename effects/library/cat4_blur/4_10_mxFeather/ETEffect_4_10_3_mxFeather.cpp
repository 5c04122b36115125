/*
 * Supplies the blur steps of the shared feather mask through child 4_6_8, where a single amount
 * controls each blur. The first blur takes the full _BlurSize and the second takes it divided by
 * _Strength, which is read back from the material. SetupDoubleValue therefore checks _Strength
 * before it is stored, and SetupParams goes through the same check. The canvas size depends on the
 * layer's size alone.
 */
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_3_mxFeather.h"

#include <string>

#include "common/NumberText.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_10_3_mxFeather::GetEffectDescription() {
    return "<4_10_3>[羽毛][适配多特效(撑大)(调用适配后的模糊算法效果4_6_5)]";
}

std::int32_t ETEffect_4_10_3_mxFeather::GetVersion() { return 20220909; }

ETEffectParamList ETEffect_4_10_3_mxFeather::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.0", "强度", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Strength", ETParamType::Double, "6.0", "强度", CreateSliderStyle(5, 20));
    AddParamDesc(list, "_InputShadow", ETParamType::Int, "128", "色阶输入黑色", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Midtone", ETParamType::Double, "0.345", "色阶中间调", CreateSliderStyle(0.1, 1.8));
    AddParamDesc(list, "_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", CreateSliderStyle(0, 255));
    return list;
}

void ETEffect_4_10_3_mxFeather::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Iterations) {
        m_blurInerations = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

// The order shows when _Strength is refused: _InputTex and _BlurSize have then already changed,
// while the three levels values have not been touched.
void ETEffect_4_10_3_mxFeather::SetupParams(const TexturePtr& input, double blurSize, double strength,
                                            std::int32_t inputShadow, double midtone, std::int32_t outputHighlight) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    SetupDoubleValue(F::S_Strength, F::P_Strength, strength);
    SetupIntegerValue(F::S_InputShadow, F::P_InputShadow, inputShadow);
    SetupDoubleValue(F::S_Midtone, F::P_Midtone, midtone);
    SetupIntegerValue(F::S_OutputHighlight, F::P_OutputHighlight, outputHighlight);
}

orvik::Vector2Int ETEffect_4_10_3_mxFeather::Expand(std::int64_t /*nrfi*/,
                                                   const Modrel::MdExpandSizeEntity& sizeEntity) {
    // A layer of 101 by 50 gives 151.5 by 75, so 152 by 75. The blur amount plays no part, so
    // changing _BlurSize does not resize the canvas.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.5f);
}

void ETEffect_4_10_3_mxFeather::dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                 double blurIntensity) {
    auto child = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
    child->SetupParams(inputTex, blurIntensity, 0);
    RunChild(*child, outputTex);
}

void ETEffect_4_10_3_mxFeather::FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    dualKawaseRender(input, target, m_blurIntensity);
}

void ETEffect_4_10_3_mxFeather::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The check comes before the forwarding call, so a refused value does not reach the material.
    // NaN is refused too, because NaN > 0.0 is false. The test goes by shaderID while the base
    // class sorts by key, so a caller has to pass a matching pair.
    if (shaderID == F::P_Strength)
        ETDebug::Assert(value > 0.0, [&] {
            return "[外部设置参数错误] _Strength 参数必须 > 0，现在它的值是：" + orvik::NumberText::FormatShortest(value);
        });
    ETFeatherMaskBase::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_10_3_mxFeather::SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    // _Strength is on the material because the base class has no field for it and passes the key
    // on. With _BlurSize 30 and _Strength 6 the second amount is 5; a strength between 0 and 1
    // passes the check and makes the second blur stronger than the first, as 30 / 0.5 = 60.
    const double strength = GetMatFloat(F::P_Strength);
    dualKawaseRender(input, target, m_blurIntensity / strength);
}

ET_REGISTER_EFFECT(ETEffect_4_10_3_mxFeather);

}  // namespace ET
