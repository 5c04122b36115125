#pragma once
// A keyed parameter of the project model built from its wire form (name, value type, value text
// and an optional host curve), as the host would send it.
#include <memory>
#include <optional>
#include <string>

#include "project/parameters/OrvikParameter.h"

namespace orvik::testing_support {

inline std::shared_ptr<IOrvikParameter> BuildParameter(ZRValueType type, std::string name, std::string value,
                                                       std::optional<std::string> curve = std::nullopt) {
    OrvikParameter<> w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    w.curve = std::move(curve);
    return w.Deconstruction().GetResult();
}

}  // namespace orvik::testing_support
