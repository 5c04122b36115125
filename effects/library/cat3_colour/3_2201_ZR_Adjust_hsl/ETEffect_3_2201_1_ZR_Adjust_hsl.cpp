/*
 * Offers the HSL effect with a separate number for each component and leaves the drawing to a
 * 3_2201_0 child. Textures go straight to the child, while numbers are gathered in eight vector
 * fields. DoBlit sends those vectors to the child and then draws it, so values must be set before
 * the draw.
 */
#include "effects/library/cat3_colour/3_2201_ZR_Adjust_hsl/ETEffect_3_2201_1_ZR_Adjust_hsl.h"

#include <unordered_map>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {

// "_IntensityRed_H" → (range 0, component 0), ... "_IntensityMagenta_L" → (7, 2).
const std::unordered_map<std::string, std::pair<size_t, size_t>>& HslSeparateKeys() {
    // Built once, on the first call, and shared by all instances afterwards.
    static const auto table = [] {
        std::unordered_map<std::string, std::pair<size_t, size_t>> t;
        for (size_t r = 0; r < zr_adjust::kHslRanges.size(); ++r)
            for (size_t c = 0; c < zr_adjust::kHslComponents.size(); ++c)
                t.emplace(std::string("_Intensity") + zr_adjust::kHslRanges[r] + zr_adjust::kHslComponents[c],
                          std::make_pair(r, c));
        return t;
    }();
    return table;
}

// Any index above 1 selects z; w is never written through here.
double& HslComponent(ETVector4Entity& v, size_t c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

}  // namespace

std::string ETEffect_3_2201_1_ZR_Adjust_hsl::GetEffectDescription() { return "<3_2201_1>[HSL参数分离]"; }
std::int32_t ETEffect_3_2201_1_ZR_Adjust_hsl::GetVersion() { return 20220824; }

ETEffectParamList ETEffect_3_2201_1_ZR_Adjust_hsl::GetParameters() {
    ETEffectParamList list;
    zr_adjust::AddHslLookupParameters(list);
    for (const char* range : zr_adjust::kHslRanges)
        for (const char* component : zr_adjust::kHslComponents)
            AddParamDesc(list, std::string("_Intensity") + range + component, ETParamType::Double, "0",
                         std::string("HSL_") + range + component);
    return list;
}

// The order must be that of kHslRanges, since one index is used for both. Swapping two entries
// would send the amounts to the wrong hue range.
std::array<ETVector4Entity*, 8> ETEffect_3_2201_1_ZR_Adjust_hsl::Fields() {
    return {&_Red, &_Orange, &_Yellow, &_Green, &_Cyan, &_Blue, &_Purple, &_Magenta};
}

std::shared_ptr<ETEffect> ETEffect_3_2201_1_ZR_Adjust_hsl::GetHSLEffect() { return GetOrCreateCacheEffect("3_2201_0"); }

void ETEffect_3_2201_1_ZR_Adjust_hsl::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                         const TexturePtr& value, const std::string& name) {
    GetHSLEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

// Stores the number without touching the child. "_IntensityMagenta_L" maps to (7, 2) and so lands
// in _Magenta.z; a key outside the table is silently ignored.
void ETEffect_3_2201_1_ZR_Adjust_hsl::SetupDoubleValue(const std::string& key, std::int32_t /*shaderID*/, double value) {
    const auto& keys = HslSeparateKeys();
    const auto it = keys.find(key);
    if (it == keys.end()) return;
    HslComponent(*Fields()[it->second.first], it->second.second) = value;
}

ETRenderStatus ETEffect_3_2201_1_ZR_Adjust_hsl::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                       std::int32_t passIndex, const ExtProducer& ext) {
    const auto child = GetHSLEffect();
    const auto fields = Fields();
    // All eight vectors are sent on every draw, unset ones too, so the child does not keep an
    // amount from an earlier draw.
    for (size_t r = 0; r < fields.size(); ++r) {
        const std::string key = std::string("_Intensity") + zr_adjust::kHslRanges[r];
        child->SetupVector4Value(key, orvik::gpu::Shader::PropertyToID(key), fields[r]->TuVector4());
    }
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_2201_1_ZR_Adjust_hsl);

}  // namespace ET
