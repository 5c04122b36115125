#pragma once
// What the sweeps over every registered key share: the keys of the registration table by
// category, and an effect of a key loaded, in a frame of a 30-frame clip at 30 fps whose keyframed
// values are 1 at every frame, with the input as the layer's own texture and on every texture
// parameter. The effect-package fuzz target builds on them too (no GoogleTest here).
#include <array>
#include <cstddef>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "support/EffectByKey.h"

namespace registered_key_sweep {

// The keys of the registration table in the category ("" for every key).
inline std::vector<std::string> RegisteredKeys(const std::string& category) {
    std::ifstream in(std::string(ORVIK_SOURCE_DIR) + "/effects/framework/factory/ETEffectRegistrationTable.tsv");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string key = line.substr(0, line.find('\t'));
        if (category.empty() || key.rfind(category + "_", 0) == 0) keys.push_back(key);
    }
    return keys;
}

// Frame 2 of the clip, in a size x size preview, with the input as the layer's own texture.
inline ET::ETEffect_Ability_FPS_Struct FrameOf(const std::shared_ptr<orvik::gpu::Texture>& input, int size) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = 2;
    ctx.RFI = 2;
    ctx.TotalFrame = 30;
    ctx.ClipEndIndex = 29;
    ctx.PreviewSize = orvik::Vector2Int(size, size);
    ctx.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string&) {
        Frames::KeyFrameMap m;
        for (int i = 0; i < 30; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(1.0);
        return m;
    };
    ctx.GetLayerInputTexture = [input] { return input; };
    return ctx;
}

inline void SetFrame(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& input, int size) {
    e.SetFPSParameter(FrameOf(input, size));
}

inline bool IsTextureKind(ET::ETParamType t) {
    return t == ET::ETParamType::UrlInput || t == ET::ETParamType::RetainInput || t == ET::ETParamType::MainInput ||
           t == ET::ETParamType::LayerInput;
}

// The effect of the key, loaded, in a frame of a size x size preview, with the input on every
// texture parameter. Throws when the key cannot be created or loaded.
inline std::shared_ptr<ET::ETEffect> Prepared(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& input,
                                              int size) {
    auto e = efftest::MakeLoaded(key);
    SetFrame(*e, input, size);
    for (const auto& p : e->OrgParameters())
        if (IsTextureKind(p->paramType)) efftest::SetTexture(*e, p->paramKey, input);
    return e;
}

// The categories with effects built in this engine.
inline constexpr std::array<const char*, 10> kSweptCategories = {"0", "1", "2", "3", "4", "5", "6", "8", "9", "10"};

// Calls visit(key, effect) with every `parts`-th registered key of the category from the index
// `part` on, prepared as Prepared does; keys listed but not built here, or not loadable on their
// own, are passed over. Returns how many keys were visited.
template <class Visit>
std::size_t ForEachPreparedKey(const std::string& category, int part, int parts,
                               const std::shared_ptr<orvik::gpu::Texture>& input, int size, Visit&& visit) {
    std::size_t visited = 0;
    const std::vector<std::string> keys = RegisteredKeys(category);
    for (std::size_t k = static_cast<std::size_t>(part); k < keys.size(); k += static_cast<std::size_t>(parts)) {
        std::shared_ptr<ET::ETEffect> e;
        try {
            e = Prepared(keys[k], input, size);
        } catch (const std::exception&) {
            continue;
        }
        ++visited;
        visit(keys[k], e);
    }
    return visited;
}

// Whether the `parts`-th keys of the category from the index `part` on include a key whose class
// is built here (bound in the effect factory). A part without one visits nothing.
inline bool PartHoldsABuiltKey(const std::string& category, int part, int parts) {
    ET::ETEffectFactory::PrepareEffects();
    const auto& bound = ET::ETEffectFactory::GetAllEffect();
    const std::vector<std::string> keys = RegisteredKeys(category);
    for (std::size_t k = static_cast<std::size_t>(part); k < keys.size(); k += static_cast<std::size_t>(parts)) {
        const auto it = bound.find(keys[k]);
        if (it != bound.end() && it->second) return true;
    }
    return false;
}

// "cat<category>_part<part>": the name of a sweep's test of one part of a category, from the test
// parameter (category, part).
inline constexpr auto SweepPartName = [](const auto& info) {
    return std::string("cat") + std::get<0>(info.param) + "_part" + std::to_string(std::get<1>(info.param));
};

}  // namespace registered_key_sweep
