#pragma once
// What the sweeps over every registered key share: the keys of the registration table by
// category, and an effect of a key loaded, in a frame of a 30-frame clip at 30 fps whose keyframed
// values are 1 at every frame, with the input as the layer's own texture and on every texture
// parameter. The effect-package fuzz target builds on them too (no GoogleTest here).
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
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

}  // namespace registered_key_sweep
