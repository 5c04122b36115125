/*
 * Declares the inputs of the stripe effect and turns them into one draw. GetParameters lists the
 * inputs with their defaults and editor styles, and SetupIntegerValue screens integer values
 * before they reach the material. DoBlit then reads "_Shutter" back from the material to pick the
 * pass, so the switch has to be set before the draw.
 */
#include "effects/library/cat5_key/5_18_stripeTransition/ETStripeTransitionEffect.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using StripeListItems = std::vector<std::pair<std::string, std::string>>;
// Each item is a label and then the value it stands for, written as text. The list is built on the
// first call and the same object is returned afterwards.
const StripeListItems& StripeOffOn() {
    static const StripeListItems items{{"关", "0"}, {"开", "1"}};
    return items;
}
const StripeListItems& StripeBlendModes() {
    static const StripeListItems items{{"叠加", "0"}, {"正片叠底", "1"}, {"相加", "2"}};
    return items;
}

}  // namespace

std::string ETEffect_5_18_0_条纹过渡::GetEffectDescription() { return "<5_18_0>[条纹过渡]"; }
std::int32_t ETEffect_5_18_0_条纹过渡::GetVersion() { return 20231023; }

ETEffectParamList ETEffect_5_18_0_条纹过渡::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    AddParamDesc(list, "_Size", ETParamType::Double, "10", "数量", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_StepSize", ETParamType::Double, "0.5", "宽度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0", "平滑", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shutter", ETParamType::Int, "0", "百叶窗", CreateListStyle(StripeOffOn()));
    AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反转", CreateListStyle(StripeOffOn()));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(StripeBlendModes()));
    return list;
}

void ETEffect_5_18_0_条纹过渡::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Compared as unsigned, so negative values fail as well.
    const bool zeroOrOne = static_cast<std::uint32_t>(value) <= 1u;
    if (shaderID == F::P_Reverse || shaderID == F::P_Shutter) {
        ETDebug::Assert(zeroOrOne, [&] {
            return "[外部设置参数错误] " + key + " 只能是0 或者 1，现在它的值是：" + std::to_string(value);
        });
    } else if (shaderID == F::P_Smooth) {
        // "_Smooth" is declared as a Double, but an integer can also be sent to it. The only
        // integers in the range 0 to 1 are its two ends, so the same test serves here with its own
        // message.
        ETDebug::Assert(zeroOrOne, [&] {
            return "[外部设置参数错误] " + key + " 只能是0到1区间，现在它的值是：" + std::to_string(value);
        });
    }
    // Reached only when no check has thrown, which is why a refused value leaves the material
    // untouched.
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_18_0_条纹过渡::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t shutter = GetMatInteger(F::P_Shutter);
    // Set again for each draw because it depends on this output: a 24 x 10 target gives 2.4. It
    // must precede the base DoBlit, which draws with it.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    return ETEffect::DoBlit(rfi, nrfi, output, shutter != 0 ? 1 : 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_18_0_条纹过渡);

}  // namespace ET
