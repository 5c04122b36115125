#pragma once
// Shared helpers of the parameter-set tests: an error-log recorder and wire-parameter builders.
#include <optional>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "common/ZRLogger.h"
#include "project/parameters/OrvikParameterWire.h"

namespace paramtest {

using ErrorLog = orvik::testing_support::ErrorLogCapture;

inline OrvikParameter<> Wire(std::string name, ZRValueType type, std::optional<std::string> value) {
    OrvikParameter<> w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    return w;
}

inline std::string V3(float x, float y, float z) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"z\":" + std::to_string(z) + "}";
}
inline std::string V2(float x, float y) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}";
}

}  // namespace paramtest
