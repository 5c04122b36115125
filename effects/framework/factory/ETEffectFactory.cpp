#include "effects/framework/factory/ETEffectFactory.h"

#include <stdexcept>
#include <utility>

#include "common/assets/AssetBundle.h"
#include "common/effects/COMDebug.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Shader.h"

namespace ET {
namespace eteffectfactory_detail {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace eteffectfactory_detail

ETEffectFactory::Registry& ETEffectFactory::RegisteredTypes() {
    static Registry registry;  // _registeredTypes
    return registry;
}

void ETEffectFactory::PrepareIfEmpty() {
    if (RegisteredTypes().empty()) PrepareEffects();
}

void ETEffectFactory::RegisterConstructor(const std::string& key, ETEffectConstructor constructor) {
    auto& registry = RegisteredTypes();
    auto it = registry.find(key);
    if (it == registry.end()) {
        registry.emplace(key, std::move(constructor));
    } else if (!it->second) {
        // An entry without a constructor is a table row whose class is not built: free to bind.
        it->second = std::move(constructor);
    }
}

void ETEffectFactory::PrepareEffects() {
    auto& registry = RegisteredTypes();
    registry.reserve(registry.size() + RegistrationTable().size());
    for (const ETEffectRegistrationRow& row : RegistrationTable()) {
        ETEffectConstructor constructor;
        if (row.construct) constructor = row.construct;
        RegisterConstructor(row.key, std::move(constructor));
    }
}

std::shared_ptr<ETEffect> ETEffectFactory::GetEffect(const std::string& key) {
    if (!ETRenderSession::_rs()) ETRenderSession::_rs() = std::make_shared<ETRenderSession>();
    return GetEffect(key, ETRenderSession::_rs());
}

std::shared_ptr<ETEffect> ETEffectFactory::GetEffect(const std::string& key,
                                                     const std::weak_ptr<ETRenderSession>& weakSession) {
    PrepareIfEmpty();
    const auto& registry = RegisteredTypes();
    const auto it = registry.find(key);
    if (it == registry.end() || !it->second) throw std::runtime_error(UnknownKeyMessage + key);
    // Copy the constructor: an effect's constructor may register types and rehash the registry.
    const ETEffectConstructor constructor = it->second;
    std::shared_ptr<ETEffect> effect = constructor();
    if (!effect) throw std::runtime_error("ETEffectFactory: the constructor of key=" + key + " made no effect");
    effect->RenderSession(weakSession.lock());
    return effect;
}

void ETEffectFactory::RegisterType(const std::string& effectName, const std::string& shaderName) {
    RegisterConstructor(effectName, [shaderName]() -> std::shared_ptr<ETEffect> {
        return ETEffect::New<ETEffect>(shaderName);
    });
}

void ETEffectFactory::RegisterAssetShaders(AssetBundle& bundle) {
    // The built-in table goes in first: registering the bundle into an empty registry would
    // otherwise keep the table from ever being registered.
    PrepareIfEmpty();
    for (const std::string& assetName : bundle.GetAllAssetNames()) {
        if (!eteffectfactory_detail::EndsWith(assetName, ".shader")) continue;
        const std::string shaderName = ETString::MatchShaderName(assetName);
        const std::string key = ETString::MatchEffectName(shaderName);
        if (key.empty()) continue;  // no effect key in the name: nothing to register it under
        auto shader = orvik::gpu::Shader::FromSource(bundle.LoadTextAsset(assetName), shaderName,
                                                     bundle.path() + "/" + assetName);
        RegisteredTypes().erase(key);
        RegisterType(key, shaderName);
        ETShaderFactory::RegisterShader(shaderName, std::move(shader));
        COMDebug::Log([&]() { return "注册新shader[" + shaderName + "] effectName:" + key; });
    }
}

void ETEffectFactory::RegisterAssetShaderBundlePath(const std::string& bundlePath) {
    std::shared_ptr<AssetBundle> bundle;
    try {
        bundle = AssetBundle::LoadFromFile(bundlePath);
    } catch (const std::invalid_argument&) {
        return;  // not a bundle: nothing to register
    }
    if (!bundle) return;
    RegisterAssetShaders(*bundle);
    bundle->Unload(false);
}

const ETEffectFactory::Registry& ETEffectFactory::GetAllEffect() {
    return RegisteredTypes();
}

void ETEffectFactory::Clear() {
    if (ETRenderSession::_rs()) {
        ETRenderSession::_rs()->Clear();
        ETRenderSession::_rs().reset();
    }
}

ETEffectFactory::ScopedTestRegistration::ScopedTestRegistration(std::string key, ETEffectConstructor constructor)
    : key_(std::move(key)) {
    PrepareIfEmpty();
    auto& registry = RegisteredTypes();
    if (auto it = registry.find(key_); it != registry.end()) {
        hadEntry_ = true;
        previous_ = std::move(it->second);
        it->second = std::move(constructor);
    } else {
        registry.emplace(key_, std::move(constructor));
    }
}

ETEffectFactory::ScopedTestRegistration::~ScopedTestRegistration() {
    auto& registry = RegisteredTypes();
    if (hadEntry_)
        registry[key_] = std::move(previous_);
    else
        registry.erase(key_);
}

}  // namespace ET
