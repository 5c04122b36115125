/*
 * Implements typed access to a layer's named values, the fallbacks for missing transform parts,
 * and the type names used in mismatch logs. The part readers go through GetValue, apply a default
 * and then the 2D or 3D restriction. The compound transform is assembled from those readers once
 * and stored back into the same map, so the parts and frame context must be in place before it is
 * first asked for.
 */
#include "project/params/ZRLayerParameters.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <typeindex>

#include "common/ZRLogger.h"
#include "platform/math/Matrix4x4.h"

using orvik::Vector2;
using orvik::Vector3;

namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner releases it with free rather
    // than delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

struct KnownType {
    // Holding references is fine here: type_info objects live until the program ends.
    const std::type_info& value;   // T
    const std::type_info& boxed;   // ZROrvikParameterValue<T>
    const char* name;
};

template <class T>
KnownType Known(const char* name) {
    return {typeid(T), typeid(ZROrvikParameterValue<T>), name};
}

const std::vector<KnownType>& KnownTypes() {
    static const std::vector<KnownType> table = {
        Known<float>("Single"),
        Known<double>("Double"),
        Known<std::int32_t>("Int32"),
        Known<bool>("Boolean"),
        Known<orvik::Vector2>("Vector2"),
        Known<orvik::Vector3>("Vector3"),
        Known<orvik::Vector4>("Vector4"),
        Known<orvik::Color>("Color"),
        Known<orvik::Matrix4x4>("Matrix4x4"),
        Known<std::string>("String"),
        Known<std::shared_ptr<MdTransform>>("MdTransform"),
    };
    return table;
}

}  // namespace

std::string ZRParameterValueTypeName(const std::type_info& valueType) {
    for (const auto& known : KnownTypes()) {
        if (known.value == valueType) return known.name;
    }
    return Demangle(valueType);
}

std::string ZRBoxedValueTypeName(const IOrvikParameterValue* boxed) {
    if (boxed == nullptr) return {};
    // The dereferenced object gives its dynamic type, the box itself and not the T inside, so it
    // is compared with the boxed column.
    const std::type_info& type = typeid(*boxed);
    for (const auto& known : KnownTypes()) {
        if (known.boxed == type) return known.name;
    }
    return Demangle(type);
}

std::shared_ptr<IOrvikParameterValue> ZRLayerParameters::Find(std::string_view name) const {
    const auto* stored = values_.find(name);
    // A name stored with a null value also gives null here; ContainsKey tells the two cases apart.
    return stored ? *stored : nullptr;
}

void ZRLayerParameters::Add(std::string name, std::shared_ptr<IOrvikParameterValue> value) {
    values_.add(std::move(name), std::move(value));
}

void ZRLayerParameters::Set(std::string name, std::shared_ptr<IOrvikParameterValue> value) {
    values_.set(std::move(name), std::move(value));
}

void ZRLayerParameters::LogTypeMismatch(const std::type_info& asked, const IOrvikParameterValue* stored,
                                        std::string_view key) {
    // A name stored with a null value also ends up here, with an empty text as its stored type.
    ZRLogger::LogError("尝试用给定类型 " + ZRParameterValueTypeName(asked) + " 获取类型为 " +
                       ZRBoxedValueTypeName(stored) + " 的参数:" + std::string(key) + ",类型不匹配。");
}

Vector3 ZRLayerParameters::translate() const {
    Vector3 v = Vector3::zero;
    if (const auto value = GetValue<Vector3>(P_TRANSLATE)) v = value->value;
    // Applied after the lookup, so it also overrides a stored depth: (10, 20, 5) reads as (10, 20,
    // 0) in 2D.
    if (!enable3D_) v.z = 0.0f;
    return v;
}

Vector3 ZRLayerParameters::rotation() const {
    Vector3 v = Vector3::zero;
    if (const auto value = GetValue<Vector3>(P_ROTATION)) v = value->value;
    if (!enable3D_) {
        v.x = 0.0f;
        v.y = 0.0f;
    }
    return v;
}

Vector3 ZRLayerParameters::scale() const {
    const auto value = GetValue<Vector3>(P_SCALE);
    return value ? value->value : Vector3::one;
}

Vector2 ZRLayerParameters::size() const {
    const auto value = GetValue<Vector2>(P_SIZE);
    // The fallback is read at call time, so setProjectSize has to come before the first read that
    // relies on it.
    return value ? value->value : projectSize_;
}

Vector2 ZRLayerParameters::anchor() const {
    const auto value = GetValue<Vector2>(P_ANCHOR);
    return value ? value->value : MdTransform::DEFAULTPIVOT;
}

float ZRLayerParameters::skew() const {
    if (enable3D_) return 0.0f;
    const auto value = GetValue<float>(P_SKEW);
    return value ? value->value : 0.0f;
}

float ZRLayerParameters::skewAxis() const {
    if (enable3D_) return 0.0f;
    const auto value = GetValue<float>(P_SKEWAXIS);
    return value ? value->value : 0.0f;
}

std::shared_ptr<MdTransform> ZRLayerParameters::currentCompoundTransform() {
    // Looked up without GetValue, so an entry of another type or an empty transform is replaced
    // without an error log.
    if (const auto* stored = values_.find(P_TRANSFORM)) {
        if (const auto* held = dynamic_cast<const TransformValue*>(stored->get()); held && held->value) {
            return held->value;
        }
    }
    auto transform = std::make_shared<MdTransform>();
    transform->Reset();
    // The parts are read once: a later Set of "Translate" or a setEnable3D does not reach the
    // stored transform.
    transform->SetLocalSpaceValue(translate(), rotation(), scale(), size(), anchor(), true);
    transform->setSkew(skew());
    transform->setSkewAxis(skewAxis());
    // Uses set because an unusable "Transform" entry may exist, and add would throw on it. A new
    // name is appended to the map, which can invalidate iterators, so do not make the first call
    // while looping over this set.
    values_.set(std::string(P_TRANSFORM), std::make_shared<TransformValue>(transform));
    return transform;
}
