#pragma once
// Interfaces of keyframed parameters and of their boxed values.
#include <memory>
#include <optional>
#include <string>

#include "platform/tasks/Task.h"
#include "project/parameters/OrvikParameterWire.h"
#include "project/parameters/ZRValueType.h"

// Marks a boxed parameter value (ZROrvikParameterValue<T>) in the per-frame parameter set.
class IOrvikParameterValue {
public:
    virtual ~IOrvikParameterValue() = default;
};

// A parameter value of type T, boxed as IOrvikParameterValue.
template <class T>
struct ZROrvikParameterValue final : IOrvikParameterValue {
    T value{};
    ZROrvikParameterValue() = default;
    explicit ZROrvikParameterValue(T v) : value(std::move(v)) {}
};

class IOrvikParameter {
public:
    virtual ~IOrvikParameter() = default;

    virtual const std::string& name() const = 0;
    virtual void setName(std::string name) = 0;
    virtual ZRValueType valueType() const = 0;
    virtual void setValueType(ZRValueType type) = 0;

    // Takes a newer wire form; the result tells whether anything changed. A null wire form or
    // one of another value type changes nothing (false). A text that does not parse faults the task.
    virtual orvik::Task<bool> Update(const OrvikParameter<>* wire) = 0;
    // Name "", value type 0, zero value, no curve, text hashes 0.
    virtual void Cleanup() = 0;
    // The current value at the time (from the curve when there is one), boxed.
    virtual std::shared_ptr<IOrvikParameterValue> ReInterpolationIfNeeded(double time, double duration) = 0;
};

class IOrvikParameterObserverSerializable {
public:
    virtual ~IOrvikParameterObserverSerializable() = default;
    // Serialize(), or nullopt when the value has not changed since the last write-back.
    virtual std::optional<OrvikParameter<>> SerializeIfNewer() = 0;
    // The current value as a new wire form without a curve.
    virtual OrvikParameter<> Serialize() = 0;
};
