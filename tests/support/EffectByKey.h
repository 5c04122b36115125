#pragma once
// Effects created by key and given values as a host layer gives them, without GoogleTest: the
// family tests (through EffectFamilyTestSupport.h) and the effect-package fuzz target share them.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace efftest {

// A new effect of the key, created through the factory and loaded.
inline std::shared_ptr<ET::ETEffect> MakeLoaded(const std::string& key) {
    auto effect = ET::ETEffectFactory::GetEffect(key);
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("could not load effect " + key);
    return effect;
}

// Parameter values as a host layer gives them to a root effect.
inline ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}
inline void SetTexture(ET::ETEffect& e, const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::RetainInput, ET::ETTexturePtr(t)));
}

}  // namespace efftest
