#pragma once
// A typed keyframed parameter: the current value, the optional keyframe curve, and the hashes of
// the value and curve texts last taken, so that a newer wire form re-reads only what changed.
//
// Value types and their C++ types:
//   Float float, Double double, Int int32_t, Bool bool, Vector2/3/4 orvik::Vector2/3/4,
//   Color orvik::Color, Matrix4x4 orvik::Matrix4x4, every other number (String, Image, Video,
//   ColorKey, AlphaKey, Vector2Int, Vector3Int, unknown numbers) std::string.
// Value texts: Float, Double, Int, Bool through the "en-US" argument parsers, String the text
// itself, every other type the JSON form of the value (texts as JSON text literals).
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/ExtensionMethold.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "curves/OrvikCurve.h"
#include "curves/ValueJson.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/parameters/OrvikParameterWire.h"

// 32-bit FNV-1a of the text's bytes; 0 only for a missing text.
std::uint32_t OrvikTextHash(const std::optional<std::string>& text) noexcept;
std::uint32_t OrvikTextHash(std::string_view text) noexcept;

template <class T>
class OrvikParameter final : public IOrvikParameter, public IOrvikParameterObserverSerializable {
public:
    OrvikParameter() = default;

    const std::string& name() const override { return name_; }
    void setName(std::string name) override { name_ = std::move(name); }
    ZRValueType valueType() const override { return valueType_; }
    void setValueType(ZRValueType type) override { valueType_ = type; }

    orvik::Task<bool> Update(const OrvikParameter<>* wire) override {
        try {
            return orvik::Task<bool>::FromResult(UpdateNow(wire));
        } catch (...) {
            return orvik::Task<bool>::FromException(std::current_exception());
        }
    }

    void Cleanup() override {
        name_.clear();
        valueType_ = ZRValueType::Float;
        wrappedValue = ZROrvikParameterValue<T>();
        curve.reset();
        _lastValueStrHash = 0;
        _lastCurveStrHash = 0;
    }

    std::shared_ptr<IOrvikParameterValue> ReInterpolationIfNeeded(double time, double duration) override {
        if (curve) wrappedValue.value = curve->Interpolation(time, duration);
        return std::make_shared<ZROrvikParameterValue<T>>(wrappedValue.value);
    }

    std::optional<OrvikParameter<>> SerializeIfNewer() override {
        if (ValueHash() == lastSerializeValueHash) return std::nullopt;
        return Serialize();
    }

    OrvikParameter<> Serialize() override {
        OrvikParameter<> wire;
        wire.name = name_;
        wire.valueType = valueType_;
        wire.value = ValueText();
        lastSerializeValueHash = ValueHash();
        return wire;
    }

    // The current value, its curve (null when not animated) and the bookkeeping hashes.
    ZROrvikParameterValue<T> wrappedValue;
    std::shared_ptr<OrvikCurve<T>> curve;
    std::uint32_t _lastValueStrHash = 0;
    std::uint32_t _lastCurveStrHash = 0;
    std::uint32_t lastSerializeValueHash = 0;

    // Update without the task wrapper: the same result, failures thrown to the caller.
    bool UpdateNow(const OrvikParameter<>* wire) {
        if (wire == nullptr) {
            ZRLogger::Log("尝试用空的数据更新参数" + name_ + "->" + ZRValueTypeText(valueType_) + "的数据，自动跳过。");
            return false;
        }
        if (wire->valueType != valueType_) {
            ZRLogger::LogError("尝试用" + ZRValueTypeText(wire->valueType) + "的数据更新参数" + name_ + "->" +
                               ZRValueTypeText(valueType_) + "的数据，类型错误！");
            return false;
        }
        bool curveReplaced = false;
        const std::uint32_t curveHash = OrvikTextHash(wire->curve);
        if (curveHash != _lastCurveStrHash) {
            if (!wire->curve || wire->curve->empty()) {
                curve.reset();
            } else {
                curve = OrvikCurve<T>::CreateFromJson(*wire->curve);
            }
            _lastCurveStrHash = curveHash;
            _lastValueStrHash = 0;
            curveReplaced = true;
        }
        const std::uint32_t valueHash = OrvikTextHash(wire->value);
        if (valueHash == _lastValueStrHash) return curveReplaced;
        wrappedValue = ZROrvikParameterValue<T>(ParseValue(wire->value));
        _lastValueStrHash = valueHash;
        return true;
    }

private:
    T ParseValue(const std::optional<std::string>& text) const {
        if (!text || text->empty()) return T{};
        const std::string& s = *text;
        if constexpr (std::is_same_v<T, float>) {
            return ExtensionMethold::floatValue(s);
        } else if constexpr (std::is_same_v<T, double>) {
            return ExtensionMethold::doubleValue(s);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return ExtensionMethold::intValue(s);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ExtensionMethold::boolValue(s);
        } else {
            if constexpr (std::is_same_v<T, std::string>) {
                if (valueType_ == ZRValueType::String) return s;
            }
            const std::string what = "parameter " + name_ + " value";
            return ZRCoreRender::Curve::TextToValue<T>(s, what);
        }
    }

    // The value's text in its wire form.
    std::string ValueText() const {
        const T& v = wrappedValue.value;
        if constexpr (std::is_same_v<T, float>) {
            return orvik::NumberText::FormatShortest(v);
        } else if constexpr (std::is_same_v<T, double>) {
            return orvik::NumberText::FormatShortest(v);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return orvik::NumberText::FormatInteger(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else {
            if constexpr (std::is_same_v<T, std::string>) {
                if (valueType_ == ZRValueType::String) return v;
            }
            return ZRCoreRender::Curve::ValueToJson(v);
        }
    }

    std::uint32_t ValueHash() const {
        if constexpr (std::is_same_v<T, std::string>) {
            if (wrappedValue.value.empty()) return 0;   // a missing text
        }
        const std::string text = ValueText();
        return OrvikTextHash(std::string_view(text));
    }

    std::string name_;
    ZRValueType valueType_ = ZRValueType::Float;
};
