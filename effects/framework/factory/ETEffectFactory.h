#pragma once
// ETEffectFactory: creates every effect of the engine from its effect key ("4_6_8").
//
// The registry (_registeredTypes) maps an effect key to a constructor function. It starts empty
// and is filled from the built-in registration table by the first creation request; it is not
// filled again while it holds any entry. The table is the data file ETEffectRegistrationTable.tsv
// (811 rows: key, class name), compiled in at build time; each row's constructor comes from the
// ET_REGISTER_EFFECT line beside its class (ETEffectRegistration.h), joined by class name. Every row's key is registered; a row whose effect class is not built into the
// engine has no constructor, and creating its key fails exactly like a key that is not
// registered at all: std::runtime_error "没得这种效果 key=" + key. Such an empty entry does not
// count as a registration for RegisterType, which may bind the key.
//
// A new effect is constructed (key, shader name and material set) and bound to a render session,
// but not loaded: the caller starts its LoadEffectAsync before use. The factory keeps no
// instance; every call returns a new effect.
//
// Main thread only; nothing is locked.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "effects/framework/shaders/ETString.h"

class AssetBundle;

namespace ET {

class ETEffect;
class ETRenderSession;

// Creates a new effect; never returns null (it throws instead).
using ETEffectConstructor = std::function<std::shared_ptr<ETEffect>()>;
using ETEffectConstructorFn = std::shared_ptr<ETEffect> (*)();

// The constructor function of an effect class: a new T through its parameterless constructor,
// created the one way effects are created (ETEffect::New, which sets key, shader name and
// material). One function per class; the factory stores its address.
template <class T>
std::shared_ptr<ETEffect> ETConstructEffect() {
    return T::template New<T>();
}

// One row of the registration data file: the key and the class name bound to it.
struct ETEffectTableRow {
    const char* key;
    const char* className;
};

// One row of the built-in registration table. construct is null for a class not built yet.
struct ETEffectRegistrationRow {
    const char* key;
    const char* className;
    ETEffectConstructorFn construct;
};

class ETEffectFactory {
public:
    using Registry = std::unordered_map<std::string, ETEffectConstructor>;

    ETEffectFactory() = delete;

    static constexpr const char* UnknownKeyMessage = "没得这种效果 key=";

    // A new effect for the key on the default render session (created with a fresh command list
    // when there is none).
    static std::shared_ptr<ETEffect> GetEffect(const std::string& key);
    // A new effect for the key, bound to weakSession (the effect keeps it as a weak reference).
    // Registers the built-in table when the registry is empty; throws "没得这种效果 key=" + key
    // for a key without a constructor (the registry is left unchanged). A registered effect
    // whose shader cannot be found fails with the shader registry's message, unchanged.
    static std::shared_ptr<ETEffect> GetEffect(const std::string& key, const std::weak_ptr<ETRenderSession>& weakSession);

    // Registers the rows of the registration table, in table order.
    static void PrepareEffects();

    // Registers class T under the key in its simple name (ETString::MatchEffectName<T>()); a
    // key that is already registered keeps its first registration.
    template <class T>
    static void RegisterType() {
        RegisterConstructor(ETString::MatchEffectName<T>(), &ETConstructEffect<T>);
    }
    // Registers, only if the key is free, a plain ETEffect bound to the shader shaderName.
    static void RegisterType(const std::string& effectName, const std::string& shaderName);

    // Registers the shader-only effects of a loaded bundle: for every asset name ending in
    // ".shader", in the bundle's order, the shader name is ETString::MatchShaderName(asset), the
    // key ETString::MatchEffectName(shader name); the key's entry is replaced by a shader-only
    // effect, and the shader, loaded from the bundle, replaces any registered shader of that
    // name. The built-in table is registered first when the registry is still empty, so the
    // bundle's effects override it instead of hiding it. Asset names without an effect key are
    // skipped. Throws the shader layer's error when a shader asset does not parse.
    static void RegisterAssetShaders(AssetBundle& bundle);
    // Loads the bundle at bundlePath, registers its shaders and unloads it (the registered
    // shaders stay usable). A path that holds no bundle does nothing and reports nothing.
    static void RegisterAssetShaderBundlePath(const std::string& bundlePath);

    // The registry itself.
    static const Registry& GetAllEffect();

    // Releases the command list of the default render session and drops the session; the next
    // GetEffect creates a new one. Effects made earlier keep their weak reference to the old one.
    static void Clear();

    // The built-in registration table (811 rows, ascending by category, id and variant): the
    // rows of the data file joined with the classes bound by ET_REGISTER_EFFECT. Throws
    // std::logic_error (and so does every preparation) while a bound class has no row.
    static std::span<const ETEffectRegistrationRow> RegistrationTable();
    // The rows of the data file, as compiled in.
    static std::span<const ETEffectTableRow> TableRows();
    // The class names bound by ET_REGISTER_EFFECT in the engine, in name order.
    static std::vector<std::string> BoundClassNames();
    // Joins table rows with class bindings by class name: a row takes the constructor bound to
    // its class name, or null. Throws std::logic_error naming every bound class without a row.
    static std::vector<ETEffectRegistrationRow> JoinBindings(
        std::span<const ETEffectTableRow> rows, const std::map<std::string, ETEffectConstructorFn>& bindings);

    // TEST ONLY. Binds a constructor to a key for the lifetime of the object, and restores the
    // key's previous entry (or its absence) on destruction. The built-in table is registered
    // first when the registry is empty, so the override does not keep it from being registered.
    // Not for engine code: the engine's effects are bound by ET_REGISTER_EFFECT.
    class ScopedTestRegistration {
    public:
        ScopedTestRegistration(std::string key, ETEffectConstructor constructor);
        ~ScopedTestRegistration();
        ScopedTestRegistration(const ScopedTestRegistration&) = delete;
        ScopedTestRegistration& operator=(const ScopedTestRegistration&) = delete;

    private:
        std::string key_;
        bool hadEntry_ = false;
        ETEffectConstructor previous_;
    };

private:
    // Binds the key to the constructor unless it already has one.
    static void RegisterConstructor(const std::string& key, ETEffectConstructor constructor);
    static Registry& RegisteredTypes();
    static void PrepareIfEmpty();
};

}  // namespace ET
