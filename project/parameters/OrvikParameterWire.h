#pragma once
// The wire form of one keyframed parameter, as it travels in the host's entity JSON:
//
//   {"name":"Translate","valueType":101,"value":"{\"x\":1,\"y\":2,\"z\":3}","curve":"[...]"}
//
// "value" is the base value in the text form of the value type, "curve" the keyframe curve as
// host curve JSON; either may be absent or null. The wire form is OrvikParameter<> (the
// typed parameter built from it is OrvikParameter<T>, see OrvikParameter.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Task.h"
#include "project/parameters/ZRValueType.h"

class IOrvikParameter;

template <class T = void>
class OrvikParameter;

template <>
class OrvikParameter<void> {
public:
    std::string name;
    ZRValueType valueType = ZRValueType::Float;
    std::optional<std::string> value;   // nullopt: absent or null
    std::optional<std::string> curve;   // nullopt: absent or null

    // Reads the wire form from a JSON object; keys not listed are ignored, absent keys keep their
    // defaults. Throws std::invalid_argument for a value of the wrong JSON kind.
    static OrvikParameter FromJson(const nlohmann::json& j);
    static OrvikParameter FromJsonText(std::string_view text);
    // Compact JSON with the keys in the order above ("value" and "curve" null when absent).
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;

    // The typed parameter built from this wire form, or null when that failed (the failure is
    // logged). Completes without waiting.
    orvik::Task<std::shared_ptr<IOrvikParameter>> Deconstruction() const;

    friend bool operator==(const OrvikParameter&, const OrvikParameter&) = default;
};

using OrvikParameterWire = OrvikParameter<void>;
