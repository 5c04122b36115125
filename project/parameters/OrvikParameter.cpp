/*
 * Carries a parameter from its JSON wire form to a typed object and back. FromJson reads the texts
 * without interpreting them; Deconstruction then picks the C++ type from valueType and lets the
 * typed parameter parse value and curve. The text hashes defined here are what UpdateNow compares
 * to skip unchanged texts, and the type names serve the log messages.
 */
#include "project/parameters/OrvikParameter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, or null on failure, hence std::free as the
    // deleter and the raw type name as fallback.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

// Absent and null both give nullopt, while an empty text stays an empty text. Numbers and booleans
// are accepted as their JSON spelling, so 1.5 becomes "1.5" and true becomes "true"; objects and
// arrays throw.
std::optional<std::string> OptionalText(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    throw std::invalid_argument(std::string("OrvikParameter: \"") + key + "\" must be a text, found JSON " + it->type_name());
}

template <class T>
std::shared_ptr<IOrvikParameter> MakeTyped(const OrvikParameter<>& wire) {
    auto parameter = std::make_shared<OrvikParameter<T>>();
    parameter->setName(wire.name);
    // Must precede UpdateNow, which refuses a wire form whose type differs from its own. A new
    // parameter starts as Float, so a Vector3 wire form would otherwise be logged as a mismatch
    // and leave the value at zero. The type also tells the string variant whether to take the text
    // as it is or parse it as JSON.
    parameter->setValueType(wire.valueType);
    // Update completes at once; take its result directly so a failure (a bad value or curve
    // text) reaches the caller here.
    (void)parameter->UpdateNow(&wire);
    return parameter;
}

std::shared_ptr<IOrvikParameter> MakeParameter(const OrvikParameter<>& wire) {
    switch (wire.valueType) {
    case ZRValueType::Vector2: return MakeTyped<orvik::Vector2>(wire);
    case ZRValueType::Vector3: return MakeTyped<orvik::Vector3>(wire);
    case ZRValueType::Vector4: return MakeTyped<orvik::Vector4>(wire);
    case ZRValueType::Color: return MakeTyped<orvik::Color>(wire);
    case ZRValueType::Matrix4x4: return MakeTyped<orvik::Matrix4x4>(wire);
    case ZRValueType::Float: return MakeTyped<float>(wire);
    case ZRValueType::Double: return MakeTyped<double>(wire);
    case ZRValueType::Int: return MakeTyped<std::int32_t>(wire);
    case ZRValueType::Bool: return MakeTyped<bool>(wire);
    // Takes String, Image, Video, the key types, the integer vectors and unlisted numbers such as
    // 105; the parameter keeps its original number in valueType.
    default: return MakeTyped<std::string>(wire);
    }
}

} // namespace

std::uint32_t OrvikTextHash(std::string_view text) noexcept {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed,
        // which would change the upper bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A text that really hashes to 0 is moved to 1. The empty text runs no loop step and yields
    // 2166136261, so it still differs from a missing one.
    return h == 0 ? 1u : h;   // 0 stands for a missing text
}

std::uint32_t OrvikTextHash(const std::optional<std::string>& text) noexcept {
    return text ? OrvikTextHash(std::string_view(*text)) : 0u;
}

std::optional<std::string_view> ZRValueTypeName(ZRValueType type) noexcept {
    switch (type) {
    case ZRValueType::Float: return "Float";
    case ZRValueType::Double: return "Double";
    case ZRValueType::Int: return "Int";
    case ZRValueType::Bool: return "Bool";
    case ZRValueType::Vector2: return "Vector2";
    case ZRValueType::Vector3: return "Vector3";
    case ZRValueType::Vector4: return "Vector4";
    case ZRValueType::Vector2Int: return "Vector2Int";
    case ZRValueType::Vector3Int: return "Vector3Int";
    case ZRValueType::Color: return "Color";
    case ZRValueType::Matrix4x4: return "Matrix4x4";
    case ZRValueType::String: return "String";
    case ZRValueType::Image: return "Image";
    case ZRValueType::Video: return "Video";
    case ZRValueType::ColorKey: return "ColorKey";
    case ZRValueType::AlphaKey: return "AlphaKey";
    }
    return std::nullopt;
}

std::string ZRValueTypeText(ZRValueType type) {
    if (const auto name = ZRValueTypeName(type)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(type));
}

OrvikParameter<> OrvikParameter<>::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        throw std::invalid_argument(std::string("OrvikParameter: expected a JSON object, found JSON ") + j.type_name());
    }
    OrvikParameter<> wire;
    wire.name = OptionalText(j, "name").value_or(std::string());
    if (const auto it = j.find("valueType"); it != j.end() && !it->is_null()) {
        // The cast does not check that the number names an enumerator; without the key the type
        // stays Float.
        wire.valueType = static_cast<ZRValueType>(ZRCoreRender::Curve::JsonToInt32(*it, "OrvikParameter.valueType"));
    }
    wire.value = OptionalText(j, "value");
    wire.curve = OptionalText(j, "curve");
    return wire;
}

OrvikParameter<> OrvikParameter<>::FromJsonText(std::string_view text) {
    return FromJson(ZRCoreRender::Curve::ParseJsonText(text, "OrvikParameter"));
}

nlohmann::ordered_json OrvikParameter<>::ToJson() const {
    // Keys in the wire order: name, valueType, value, curve.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, whereas plain nlohmann::json would sort the keys.
    j["name"] = name;
    j["valueType"] = static_cast<std::int32_t>(valueType);
    // A missing text is written as null, which OptionalText reads back as nullopt, so the round
    // trip keeps it apart from "".
    j["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    j["curve"] = curve ? nlohmann::ordered_json(*curve) : nlohmann::ordered_json(nullptr);
    return j;
}

// dump throws when a text is not valid UTF-8.
std::string OrvikParameter<>::ToJsonText() const { return ToJson().dump(); }

// Failures do not fault the task: they are caught and logged, result stays null, and callers have
// to test the pointer.
orvik::Task<std::shared_ptr<IOrvikParameter>> OrvikParameter<>::Deconstruction() const {
    std::shared_ptr<IOrvikParameter> result;
    try {
        result = MakeParameter(*this);
    } catch (const std::exception& e) {
        // typeid on the caught reference gives the dynamic exception type, so the log shows
        // std::invalid_argument, for example, instead of std::exception.
        ZRLogger::LogError("Entity参数解构发生异常！name:" + name + " value:" + value.value_or(std::string()) +
                           " type:" + ZRValueTypeText(valueType) + ". 错误信息：" + e.what() + " \n " +
                           DemangledTypeName(typeid(e)));
    } catch (...) {
        ZRLogger::LogError("Entity参数解构发生异常！name:" + name + " value:" + value.value_or(std::string()) +
                           " type:" + ZRValueTypeText(valueType) + ". 错误信息：unknown error \n ");
    }
    return orvik::Task<std::shared_ptr<IOrvikParameter>>::FromResult(std::move(result));
}
