/*
 * Scalar amounts are parked in nine member vectors and reach the 3_2208_0 child only when DoBlit
 * pushes them, while textures and other doubles are forwarded at once. A position in kColourRanges
 * serves as the index into both the key table and Fields(), so their orders must agree.
 */
#include "effects/library/cat3_colour/3_2208_ZR_Adjust_colorSelect/ETEffect_3_2208_1_ZR_Adjust_colorSelect.h"

#include <unordered_map>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {

// "_ColorCyan1" → (range 0, component 0), ... "_ColorWhite4" → (8, 3).
const std::unordered_map<std::string, std::pair<size_t, size_t>>& SelectiveSeparateKeys() {
    // Built on the first call and reused afterwards; the key's digit is the component index plus
    // one, so "_ColorGray2" gives (7, 1).
    static const auto table = [] {
        std::unordered_map<std::string, std::pair<size_t, size_t>> t;
        for (size_t r = 0; r < zr_adjust::kColourRanges.size(); ++r)
            for (size_t c = 0; c < zr_adjust::kProcessColourLabels.size(); ++c)
                t.emplace(std::string("_Color") + zr_adjust::kColourRanges[r].name + std::to_string(c + 1),
                          std::make_pair(r, c));
        return t;
    }();
    return table;
}

// Returns a reference so the caller can assign into the field; every index above 2 lands in w.
double& SelectiveComponent(ETVector4Entity& v, size_t c) {
    switch (c) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: return v.w;
    }
}

}  // namespace

std::string ETEffect_3_2208_1_ZR_Adjust_colorSelect::GetEffectDescription() { return "<3_2208_1>[可选颜色][参数分离]"; }
std::int32_t ETEffect_3_2208_1_ZR_Adjust_colorSelect::GetVersion() { return 20220824; }

ETEffectParamList ETEffect_3_2208_1_ZR_Adjust_colorSelect::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    for (const auto& range : zr_adjust::kColourRanges)
        for (size_t c = 0; c < zr_adjust::kProcessColourLabels.size(); ++c)
            AddParamDesc(list, std::string("_Color") + range.name + std::to_string(c + 1), ETParamType::Double, "0",
                         zr_adjust::kProcessColourLabels[c]);
    AddParamDesc(list, "_Relative", ETParamType::Double, "0", "绝对-相对", CreateSliderStyle(0, 1));
    return list;
}

std::array<ETVector4Entity*, 9> ETEffect_3_2208_1_ZR_Adjust_colorSelect::Fields() {
    // Must follow the order of kColourRanges: swapping two entries would send one range's amounts
    // under the other's key.
    return {&_Cyan, &_Red, &_Green, &_Blue, &_Yellow, &_Magenta, &_Black, &_Gray, &_White};
}

std::shared_ptr<ETEffect> ETEffect_3_2208_1_ZR_Adjust_colorSelect::GetHSLEffect() {
    // Repeated calls give the same child, so the texture and "_Relative" set on it earlier are
    // still there when DoBlit draws.
    return GetOrCreateCacheEffect("3_2208_0");
}

void ETEffect_3_2208_1_ZR_Adjust_colorSelect::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                                 const TexturePtr& value, const std::string& name) {
    GetHSLEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_3_2208_1_ZR_Adjust_colorSelect::SetupDoubleValue(const std::string& key, std::int32_t shaderID,
                                                               double value) {
    const auto& keys = SelectiveSeparateKeys();
    const auto it = keys.find(key);
    if (it == keys.end()) {
        GetHSLEffect()->SetupDoubleValue(key, shaderID, value);
        return;
    }
    // For "_ColorCyan3" with 0.5 the table gives (0, 2), so _Cyan.z becomes 0.5 and the other
    // components keep their values.
    SelectiveComponent(*Fields()[it->second.first], it->second.second) = value;
}

ETRenderStatus ETEffect_3_2208_1_ZR_Adjust_colorSelect::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                               const RenderTexturePtr& output, std::int32_t passIndex,
                                                               const ExtProducer& ext) {
    const auto child = GetHSLEffect();
    const auto fields = Fields();
    // All nine vectors are sent on each draw, changed or not, so a range set back to zero also
    // replaces its old value in the child.
    for (size_t r = 0; r < fields.size(); ++r) {
        const std::string key = std::string("_Color") + zr_adjust::kColourRanges[r].name;
        child->SetupVector4Value(key, orvik::gpu::Shader::PropertyToID(key), fields[r]->TuVector4());
    }
    // Has to follow the loop, otherwise the child would draw with the amounts of the previous
    // call.
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2208_1_ZR_Adjust_colorSelect);

}  // namespace ET
