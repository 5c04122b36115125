/*
 * Turns a mode number into the key of another effect and lets that effect do the drawing.
 * SetupIntegerValue stores the mode and the alpha flag, ChildKey builds the key from them, and
 * GetEffect fetches or creates the child. The texture and opacity setters ask RouteOf which
 * property the child reads for each input, then forward the value or drop it. Since the child is
 * looked up from the stored pair at every call, the mode and the flag have to be set before the
 * inputs.
 */
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace cat2_dispatch_detail {

// Where a member takes the dispatcher's inputs: a property (name and id) per input, or none.
struct Slot {
    // A null name marks an input the member does not take; the setters then drop the value.
    const char* name = nullptr;
    int id = -1;
    explicit operator bool() const { return name != nullptr; }
};

// One member's view of the dispatcher's inputs. integerStrength makes the opacity travel through
// the integer setter instead of the double one.
struct InputRoute {
    Slot top;
    Slot bottom;
    Slot strength;
    bool integerStrength = false;
};

InputRoute RouteOf(std::int32_t mode) {
    using F = ETShaderFactory;
    const Slot top{F::S_InputTexTop, F::P_InputTexTop};
    const Slot bottom{F::S_InputTexBottom, F::P_InputTexBottom};
    const Slot opacity{F::S_Opacity, F::P_Opacity};
    const Slot single{F::S_InputTex, F::P_InputTex};
    switch (mode) {
        // Note the crossing: the top goes to the second texture and the bottom to the first.
        case 1: return {Slot{F::S_InputTex2, F::P_InputTex2}, Slot{F::S_InputTex1, F::P_InputTex1}, opacity, true};
        case 3: return {single, Slot{}, Slot{}, false};
        case 4: return {top, bottom, Slot{F::S_Intensity, F::P_Intensity}, false};
        case 6: return {single, Slot{}, opacity, false};
        // No strength slot, so a forwarded opacity cannot overwrite the one the fade member
        // computes per frame.
        case 7: return {single, Slot{}, Slot{}, false};
        // Also taken by modes that have no member, including the initial -1. They fail in
        // GetEffect, not here.
        default: return {top, bottom, opacity, false};
    }
}

// Round half to even into the 32-bit range (NaN gives 0), as integer parameters are read.
std::int32_t ToIntegerStrength(double value) {
    if (std::isnan(value)) return 0;
    // Under the default rounding mode 1.6 gives 2, 0.5 gives 0 and 2.5 gives 2.
    const double r = std::nearbyint(value);
    // Both int32 limits are exact as doubles, so these comparisons lose nothing to rounding.
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace cat2_dispatch_detail

ETEffectParamList ETEffect_2_999_0_blend::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_UseAlpha", ETParamType::Int, "1", "使用Alpha",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"透明度混合", "1"}, {"无透明度混合", "0"}}));
    // The 0 is the schema's default only; cacheMode stays -1 until a mode is set.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)", CreateModeListStyle());
    AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", CreateSliderStyle(0, 1));
    return list;
}

std::string ETEffect_2_999_0_blend::GetEffectDescription() { return "<2_999_0>[混合模式综合]"; }
std::int32_t ETEffect_2_999_0_blend::GetVersion() { return 20211021; }

std::string ETEffect_2_999_0_blend::ChildKey(std::int32_t mode, std::int32_t alpha) {
    // The flag is dropped for other modes, so (22, 1) and (22, 0) share the child "2_22_0". It is
    // not normalised here: a direct caller passing (0, 5) gets "2_0_5".
    const std::int32_t variant = (mode == 0 || mode == 20) ? alpha : 0;
    return "2_" + std::to_string(mode) + "_" + std::to_string(variant);
}

std::shared_ptr<ETEffect> ETEffect_2_999_0_blend::GetEffect(std::int32_t mode, std::int32_t alpha) {
    return GetOrCreateCacheEffect(ChildKey(mode, alpha));
}

std::shared_ptr<ETEffect> ETEffect_2_999_0_blend::GetEffect() { return GetEffect(cacheMode, useAlpha); }

void ETEffect_2_999_0_blend::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == ETShaderFactory::P_Mode) {
        // Only the number is stored. No child is created and no earlier input moves to the new
        // mode's child.
        cacheMode = value;
    } else if (shaderID == ETShaderFactory::P_UseAlpha) {
        useAlpha = value == 1 ? 1 : 0;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

void ETEffect_2_999_0_blend::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != ETShaderFactory::P_Opacity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    const auto route = cat2_dispatch_detail::RouteOf(cacheMode);
    // Fetched before the slot test, so modes 3 and 7 create their member even though the opacity
    // is then dropped.
    const auto child = GetEffect();
    if (!route.strength) return;
    if (route.integerStrength) {
        child->SetupIntegerValue(route.strength.name, route.strength.id, cat2_dispatch_detail::ToIntegerStrength(value));
    } else {
        child->SetupDoubleValue(route.strength.name, route.strength.id, value);
    }
}

void ETEffect_2_999_0_blend::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                const TexturePtr& value, const std::string& name) {
    const bool isTop = shaderID == ETShaderFactory::P_InputTexTop;
    if (!isTop && shaderID != ETShaderFactory::P_InputTexBottom) {
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
        return;
    }
    const auto route = cat2_dispatch_detail::RouteOf(cacheMode);
    const auto child = GetEffect();
    const cat2_dispatch_detail::Slot& slot = isTop ? route.top : route.bottom;
    if (slot) child->SetupUrlInputValue(slot.name, slot.id, value, name);
}

ETRenderStatus ETEffect_2_999_0_blend::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // If nothing was forwarded in this mode, the child is created here and draws with its own
    // defaults.
    return GetEffect()->DoBlit(rfi, nrfi, output, 0, ext);
}

void ETEffect_2_999_0_blend::SetupParams(std::int32_t mode, std::int32_t alpha, const TexturePtr& top,
                                         const TexturePtr& bottom, double opacity) {
    using F = ETShaderFactory;
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, alpha);
    // From here on each call finds its child through the pair just stored. Run earlier, they would
    // feed the child of the previous mode.
    SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, top, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, bottom, "");
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

ET_REGISTER_EFFECT(ETEffect_2_999_0_blend);

}  // namespace ET
