/*
 * Turns JSON text into particle value records, converts those records into the simulation's
 * curves, gradients and keys, and writes them back as JSON. Reading goes in stages:
 * ZRParticleValue::Parse keeps the inner value as plain text, and GetMinMaxValues, GetColorKeys or
 * GetAlphaKeys parse that text again once the value type is known. The small field readers at the
 * top share one rule, that a missing or null field leaves the caller's default alone while a field
 * of the wrong kind throws. A malformed inner value, curve or colour text therefore shows up only
 * at conversion, not when the outer record is read.
 */
#include "particles/ZRParticleValue.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/ExtensionMethold.h"
#include "common/NumberText.h"
#include "curves/ZRAnimationNativeHelper.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
namespace ps = orvik::particles;

// Weight of both sides of an added pad key and of the neighbouring key's side that faces it.
constexpr float kFlatWeight = 0.33f;

// The JSON library calls integers and fractions alike "number", so ReadInt given 1.5 reports
// "expected an integer, found number".
std::string KindName(const json& v) { return v.type_name(); }

// Text field: a string, a number (its JSON text) or null/missing (kept).
void ReadText(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_number()) {
        // The number becomes text because the records store constants as text: a JSON 1.5 is kept
        // as "1.5", just as if it had been quoted.
        out = it->dump();
    } else {
        throw std::invalid_argument(std::string("field \"") + key + "\": expected a text, found " + KindName(*it));
    }
}

// Stricter than ReadText: a quoted "1.5" is refused here, while an integer such as 2 is accepted
// and converted.
void ReadFloat(const json& object, const char* key, float& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_number()) {
        throw std::invalid_argument(std::string("field \"") + key + "\": expected a number, found " + KindName(*it));
    }
    out = it->get<float>();
}

void ReadInt(const json& object, const char* key, std::int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // This goes by how the number is written, not by its value: 1 passes, but 1.0 is parsed as a
    // floating-point number and is refused.
    if (!it->is_number_integer()) {
        throw std::invalid_argument(std::string("field \"") + key + "\": expected an integer, found " + KindName(*it));
    }
    // Read at 64 bits first so that the range test can see the excess. 2147483648 is one above the
    // 32-bit maximum and throws; read straight into 32 bits it would turn negative without an
    // error.
    const auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        throw std::out_of_range(std::string("field \"") + key + "\": " + std::to_string(v) + " is out of range");
    }
    out = static_cast<std::int32_t>(v);
}

// Has to run before the field readers. Their find() reports every key as missing on a value that
// is not an object, so an array or a number would otherwise pass as a record full of defaults.
void RequireObject(const json& v, const char* what) {
    if (!v.is_object()) throw std::invalid_argument(std::string(what) + ": expected an object, found " + KindName(v));
}

void RequireArray(const json& v, const char* what) {
    if (!v.is_array()) throw std::invalid_argument(std::string(what) + ": expected an array, found " + KindName(v));
}

// Keys not named here are ignored. The mode is stored as any 32-bit integer, and only
// ToMinMaxCurve rejects one that it does not know.
ZRParticleMinMaxValue MinMaxFromJson(const json& v) {
    RequireObject(v, "ZRParticleMinMaxValue");
    ZRParticleMinMaxValue r;
    ReadText(v, "valueMax", r.valueMax);
    ReadText(v, "valueMin", r.valueMin);
    ReadText(v, "curveMax", r.curveMax);
    ReadText(v, "curveMin", r.curveMin);
    ReadText(v, "value", r.value);
    ReadText(v, "curve", r.curve);
    ReadFloat(v, "curveMultiplier", r.curveMultiplier);
    ReadInt(v, "mode", r.mode);
    return r;
}

ZRParticleColorKey ColorKeyFromJson(const json& v) {
    RequireObject(v, "ZRParticleColorKey");
    ZRParticleColorKey r;
    ReadText(v, "color", r.color);
    ReadFloat(v, "time", r.time);
    return r;
}

ZRParticleAlphaKey AlphaKeyFromJson(const json& v) {
    RequireObject(v, "ZRParticleAlphaKey");
    ZRParticleAlphaKey r;
    ReadFloat(v, "alpha", r.alpha);
    ReadFloat(v, "time", r.time);
    return r;
}

// Keeps absent and empty apart: a missing or null key gives no array, while [] gives an array
// without elements. ToGradient throws on the first and accepts the second, and GradientToJson
// writes them as null and [] respectively. An exception from one element abandons the whole array.
template <class Key, class Read>
std::optional<std::vector<Key>> ReadArray(const json& object, const char* key, Read read) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    RequireArray(*it, key);
    std::vector<Key> keys;
    keys.reserve(it->size());
    for (const auto& e : *it) keys.push_back(read(e));
    return keys;
}

std::optional<ZRParticleGradient> GradientFromJson(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    RequireObject(*it, key);
    ZRParticleGradient g;
    g.colorKeys = ReadArray<ZRParticleColorKey>(*it, "colorKeys", ColorKeyFromJson);
    g.alphaKeys = ReadArray<ZRParticleAlphaKey>(*it, "alphaKeys", AlphaKeyFromJson);
    ReadInt(*it, "mode", g.mode);
    return g;
}

// The ordered JSON type keeps fields in the order they are assigned, so reordering these
// statements changes the text that is written.
ordered_json GradientToJson(const std::optional<ZRParticleGradient>& g) {
    if (!g) return nullptr;
    ordered_json out;
    if (g->colorKeys) {
        out["colorKeys"] = ordered_json::array();
        // A braced list in which each entry is a pair starting with a string is built as a JSON
        // object, so this appends {"color": ..., "time": ...} and not nested arrays. The colour
        // stays a text and is escaped inside the output.
        for (const auto& k : *g->colorKeys) out["colorKeys"].push_back(ordered_json{{"color", k.color}, {"time", k.time}});
    } else {
        out["colorKeys"] = nullptr;
    }
    if (g->alphaKeys) {
        out["alphaKeys"] = ordered_json::array();
        for (const auto& k : *g->alphaKeys) out["alphaKeys"].push_back(ordered_json{{"alpha", k.alpha}, {"time", k.time}});
    } else {
        out["alphaKeys"] = nullptr;
    }
    out["mode"] = g->mode;
    return out;
}

std::string ParseFailure(std::string_view name, const char* record, const std::exception& e, std::string_view text) {
    return std::string(name) + " " + record + "类型转换错误 \n " + e.what() + " \n 原始字符串" + std::string(text) + " \n";
}

// A colour object {"r", "g", "b", "a"}; missing channels read 0.
orvik::Color ColorFromText(const std::string& text) {
    // Empty text is not valid JSON, so a colour key read without a "color" field loads normally
    // but throws here. A colour object without "a" gets alpha 0, not 1.
    const json v = json::parse(text);
    RequireObject(v, "color");
    float r = 0, g = 0, b = 0, a = 0;
    ReadFloat(v, "r", r);
    ReadFloat(v, "g", g);
    ReadFloat(v, "b", b);
    ReadFloat(v, "a", a);
    return orvik::Color(r, g, b, a);
}

// The number passes through unchanged, so the mode numbers stored in the records and those of
// GradientMode must stay aligned.
ps::GradientMode BlendModeOf(std::int32_t mode) { return static_cast<ps::GradientMode>(mode); }

}  // namespace

std::string ZRParticleValueTypeName(ZRParticleValueType type) {
    switch (type) {
        case ZRParticleValueType::Float: return "Float";
        case ZRParticleValueType::Double: return "Double";
        case ZRParticleValueType::Int: return "Int";
        case ZRParticleValueType::Bool: return "Bool";
        case ZRParticleValueType::Vector2: return "Vector2";
        case ZRParticleValueType::Vector3: return "Vector3";
        case ZRParticleValueType::Vector4: return "Vector4";
        case ZRParticleValueType::Color: return "Color";
        case ZRParticleValueType::String: return "String";
        case ZRParticleValueType::ColorKey: return "ColorKey";
        case ZRParticleValueType::AlhpaKey: return "AlhpaKey";
        case ZRParticleValueType::Separated: return "Separated";
    }
    // Reached for a number without a case above, which can occur because ZRParticleValue::Parse
    // casts whatever integer it read. The digits then stand in for the name in error messages.
    return std::to_string(static_cast<std::int32_t>(type));
}

// ---- keys and gradients -------------------------------------------------------------------------

ps::GradientColorKey ZRParticleColorKey::ToColorKey() const { return ps::GradientColorKey{ColorFromText(color), time}; }

ps::GradientAlphaKey ZRParticleAlphaKey::ToAlphaKey() const { return ps::GradientAlphaKey{alpha, time}; }

// Both arrays are checked before any key is converted. Present but empty arrays pass, and a colour
// text that cannot be read makes the whole conversion throw.
ps::Gradient ZRParticleGradient::ToGradient() const {
    if (!colorKeys) throw std::invalid_argument("ZRParticleGradient: no colorKeys");
    if (!alphaKeys) throw std::invalid_argument("ZRParticleGradient: no alphaKeys");
    std::vector<ps::GradientColorKey> colours;
    colours.reserve(colorKeys->size());
    for (const auto& k : *colorKeys) colours.push_back(k.ToColorKey());
    std::vector<ps::GradientAlphaKey> alphas(alphaKeys->size());
    for (std::size_t i = 0; i < alphaKeys->size(); ++i) alphas[i] = (*alphaKeys)[i].ToAlphaKey();
    return ps::Gradient(std::move(colours), std::move(alphas), BlendModeOf(mode));
}

// ---- min-max values -----------------------------------------------------------------------------

ZRParticleMinMaxValue ZRParticleMinMaxValue::Parse(std::string_view text, std::string_view name) {
    // The JSON parser's errors and the field readers' type and range errors all derive from
    // std::exception, so callers have a single exception type to handle.
    try {
        return MinMaxFromJson(json::parse(text));
    } catch (const std::exception& e) {
        throw ZRParticleInvalidCastError(ParseFailure(name, "ZRParticleMinMaxValue", e, text));
    }
}

// The number is stored as text because ToMinMaxCurve reads constants from text. The curve
// multiplier stays 0, which does no harm as constants do not use it.
ZRParticleMinMaxValue ZRParticleMinMaxValue::FromFloat(float v) {
    ZRParticleMinMaxValue r;
    r.mode = static_cast<std::int32_t>(ZRParticleValueMode::Constant);
    r.value = orvik::NumberText::FormatShortest(v);
    return r;
}

ZRParticleMinMaxValue ZRParticleMinMaxValue::FromText(std::string_view text) {
    // The parse only tests the text; the original spelling is what gets stored.
    if (!orvik::NumberText::TryParseSingle(text)) throw ZRParticleInvalidCastError(std::string(text));
    ZRParticleMinMaxValue r;
    r.mode = static_cast<std::int32_t>(ZRParticleValueMode::Constant);
    r.value = std::string(text);
    return r;
}

std::optional<ps::AnimationCurve> ZRParticleMinMaxValue::ToAnimationCurve(std::string_view curveText) {
    if (curveText.empty()) return std::nullopt;
    const auto frames = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(curveText);
    // The emptiness tests guard front() and back(). Curve text that yields no keys therefore gives
    // a curve without keys, which differs from the empty result for empty text.
    const bool padFront = !frames.empty() && frames.front().time > 0.0f;
    // Excluding padFront limits the padding to one key, which is why reserving one extra slot is
    // enough. Keys at 0.2 and 0.8 become 0, 0.2, 0.8; keys at 0 and 0.8 become 0, 0.8, 1.
    const bool padBack = !frames.empty() && !padFront && frames.back().time < 1.0f;

    std::vector<ps::Keyframe> keys;
    keys.reserve(frames.size() + 1);
    if (padFront) keys.emplace_back(0.0f, frames.front().value, 0.0f, 0.0f, kFlatWeight, kFlatWeight);
    for (const auto& f : frames) {
        keys.emplace_back(f.time, f.value, f.inSlope, f.outSlope, f.inWeight, f.outWeight);  // weighted on both sides
    }
    // Index 1 is the first original key, now behind the pad. Both ends of the added segment have
    // the same value, so its incoming tangent must be 0 as well, or the curve would bulge between
    // them. Its outgoing side keeps the original slope and weight.
    if (padFront) {
        keys[1].inTangent = 0.0f;
        keys[1].inWeight = kFlatWeight;
    }
    if (padBack) {
        // Must come before the pad is appended, while back() is still the last original key.
        keys.back().outTangent = 0.0f;
        keys.back().outWeight = kFlatWeight;
        keys.emplace_back(1.0f, frames.back().value, 0.0f, 0.0f, kFlatWeight, kFlatWeight);
    }
    ps::AnimationCurve curve(std::move(keys));
    // A lifetime curve holds its end values: evaluated past its last key (a curve padded only in
    // front), it keeps the last value instead of starting over.
    curve.setPreWrapMode(ps::WrapMode::Clamp);
    curve.setPostWrapMode(ps::WrapMode::Clamp);
    return curve;
}

ps::MinMaxCurve ZRParticleMinMaxValue::ToMinMaxCurve() const {
    // Empty curve text gives no curve here, and the cases below replace that with a
    // default-constructed one.
    auto c = ToAnimationCurve(curve);
    auto cMin = ToAnimationCurve(curveMin);
    auto cMax = ToAnimationCurve(curveMax);
    switch (static_cast<ZRParticleValueMode>(mode)) {
        case ZRParticleValueMode::Constant:
            return ps::MinMaxCurve(ExtensionMethold::floatValue(value));
        case ZRParticleValueMode::Curve:
            // The multiplier is 0 unless the JSON supplied it, so a curve record without
            // "curveMultiplier" passes 0 on.
            return ps::MinMaxCurve(curveMultiplier, c.value_or(ps::AnimationCurve()));
        case ZRParticleValueMode::TwoCurves:
            return ps::MinMaxCurve(curveMultiplier, cMin.value_or(ps::AnimationCurve()),
                                   cMax.value_or(ps::AnimationCurve()));
        case ZRParticleValueMode::TwoConstants:
            return ps::MinMaxCurve(ExtensionMethold::floatValue(valueMin), ExtensionMethold::floatValue(valueMax));
    }
    // Any integer can be cast to the enum, so an unknown mode matches no case and ends up here.
    throw std::out_of_range("ZRParticleMinMaxValue.mode: " + std::to_string(mode) + " is not a ZRParticleValueMode");
}

// Output is normalised rather than a copy of the input: missing fields appear with their defaults,
// and constants that came as JSON numbers are written as strings. The float multiplier is widened
// to double first, so 0.1 is written as 0.10000000149011612 and narrows back to the same float
// when read.
std::string ZRParticleMinMaxValue::ToJson() const {
    ordered_json out;
    out["valueMax"] = valueMax;
    out["valueMin"] = valueMin;
    out["curveMax"] = curveMax;
    out["curveMin"] = curveMin;
    out["value"] = value;
    out["curve"] = curve;
    out["curveMultiplier"] = curveMultiplier;
    out["mode"] = mode;
    return out.dump();
}

// ---- min-max gradients --------------------------------------------------------------------------

ZRParticleMinMaxGradientValue ZRParticleMinMaxGradientValue::Parse(std::string_view text) {
    const json v = json::parse(text);
    RequireObject(v, "ZRParticleMinMaxGradientValue");
    ZRParticleMinMaxGradientValue r;
    r.gradientMin = GradientFromJson(v, "gradientMin");
    r.gradientMax = GradientFromJson(v, "gradientMax");
    ReadText(v, "colorMin", r.colorMin);
    ReadText(v, "colorMax", r.colorMax);
    ReadText(v, "color", r.color);
    r.gradient = GradientFromJson(v, "gradient");
    ReadInt(v, "mode", r.mode);
    return r;
}

ps::MinMaxGradient ZRParticleMinMaxGradientValue::ToMinMaxGradient() const {
    // Returns a reference into the record instead of copying the gradient. The calls below run in
    // the order gradientMin, gradientMax, gradient, so the message names the first one absent in
    // that order.
    auto need = [](const std::optional<ZRParticleGradient>& g, const char* which) -> const ZRParticleGradient& {
        if (!g) throw std::invalid_argument(std::string("ZRParticleMinMaxGradientValue: no ") + which);
        return *g;
    };
    ps::MinMaxGradient r;
    r.mode = static_cast<ps::MinMaxGradientMode>(mode);
    r.color = ExtensionMethold::ColorValue(color);
    r.colorMin = ExtensionMethold::ColorValue(colorMin);
    r.colorMax = ExtensionMethold::ColorValue(colorMax);
    r.gradientMin = need(gradientMin, "gradientMin").ToGradient();
    r.gradientMax = need(gradientMax, "gradientMax").ToGradient();
    r.gradient = need(gradient, "gradient").ToGradient();
    return r;
}

std::string ZRParticleMinMaxGradientValue::ToJson() const {
    ordered_json out;
    // An absent gradient is written as null, which GradientFromJson reads back as absent.
    out["gradientMin"] = GradientToJson(gradientMin);
    out["gradientMax"] = GradientToJson(gradientMax);
    out["colorMin"] = colorMin;
    out["colorMax"] = colorMax;
    out["color"] = color;
    out["gradient"] = GradientToJson(gradient);
    out["mode"] = mode;
    return out.dump();
}

// ---- the record of a particle key ---------------------------------------------------------------

ZRParticleValue ZRParticleValue::Parse(std::string_view text, std::string_view name) {
    try {
        const json v = json::parse(text);
        RequireObject(v, "ZRParticleValue");
        ZRParticleValue r;
        std::int32_t type = 0;
        ReadInt(v, "valueType", type);
        r.valueType = static_cast<ZRParticleValueType>(type);
        // The inner value has to be JSON wrapped in a string; a directly nested object or array is
        // refused. A bare number is taken as text but fails later in GetMinMaxValues, which needs
        // an object or array inside.
        ReadText(v, "value", r.value);
        return r;
    } catch (const std::exception& e) {
        throw ZRParticleInvalidCastError(ParseFailure(name, "ZRParticleValue", e, text));
    }
}

std::vector<ZRParticleMinMaxValue> ZRParticleValue::GetMinMaxValues() const {
    const auto type = static_cast<std::int32_t>(valueType);
    // The test uses the enum's numbers, so it relies on Float, Double and Int holding 0 to 2.
    // Errors on this path are wrapped by Parse, while the Vector3 path below lets the reader's own
    // exceptions through.
    if (type >= 0 && type < 3) return {ZRParticleMinMaxValue::Parse(value, "")};
    if (valueType == ZRParticleValueType::Vector3) {
        const json v = json::parse(value);
        RequireArray(v, "Vector3 value");
        // Without this check, size() - 1 on an empty array would wrap round to a huge index.
        if (v.empty()) throw std::out_of_range("Vector3 value: the array is empty");
        std::vector<ZRParticleMinMaxValue> axes;
        axes.reserve(3);
        // An array of two elements a, b gives a, b, b, and a single a serves all three axes.
        // Elements after the third are ignored.
        for (std::size_t i = 0; i < 3; ++i) axes.push_back(MinMaxFromJson(v[i < v.size() ? i : v.size() - 1]));
        return axes;
    }
    throw ZRParticleNotImplementedError("未处理的数据类型: " + ZRParticleValueTypeName(valueType));
}

std::vector<ps::GradientColorKey> ZRParticleValue::GetColorKeys() const {
    if (valueType != ZRParticleValueType::ColorKey) throw ZRParticleInvalidCastError("");
    const json v = json::parse(value);
    RequireArray(v, "ColorKey value");
    std::vector<ps::GradientColorKey> keys;
    keys.reserve(v.size());
    // The colour inside each element is JSON text once more, parsed by ToColorKey, so one bad
    // colour makes the whole call throw. Keys are not sorted by time.
    for (const auto& e : v) keys.push_back(ColorKeyFromJson(e).ToColorKey());
    return keys;
}

std::vector<ps::GradientAlphaKey> ZRParticleValue::GetAlphaKeys() const {
    if (valueType != ZRParticleValueType::AlhpaKey) throw ZRParticleInvalidCastError("");
    const json v = json::parse(value);
    RequireArray(v, "AlhpaKey value");
    std::vector<ps::GradientAlphaKey> keys;
    keys.reserve(v.size());
    // Alpha is a plain number in the element, so no further text is parsed here.
    for (const auto& e : v) keys.push_back(AlphaKeyFromJson(e).ToAlphaKey());
    return keys;
}

std::string ZRParticleValue::ToJson() const {
    ordered_json out;
    out["valueType"] = static_cast<std::int32_t>(valueType);
    // The inner JSON is written as a string with its quotes escaped, which is the form Parse
    // expects.
    out["value"] = value;
    return out.dump();
}
