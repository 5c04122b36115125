/*
 * Reads numbers, flags, texts, vectors, colors and matrices from JSON values and appends them to
 * strings as JSON. Composite readers go through ComponentOf to JsonToSingle, and composite writers
 * call the float overload of AppendJson, so the rules for null, texts and non-finite numbers sit
 * in one place. The "what" label passed down through the readers ends up in the error message.
 * TextToValue joins parsing and reading for callers that hold only text.
 */
#include "curves/ValueJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/NumberText.h"

namespace ZRCoreRender::Curve {

namespace {

using nlohmann::json;

// Being noreturn, it can end a function that returns a value without a dummy return after it.
[[noreturn]] void Fail(std::string_view what, std::string_view expected, const json& j) {
    throw std::invalid_argument(std::string(what) + ": expected " + std::string(expected) + ", found JSON " +
                                j.type_name());
}

// Null counts as 0. Whatever standard exception the text parser throws is turned into
// std::invalid_argument, with the label put in front of its message.
double NumberOf(const json& j, std::string_view what) {
    if (j.is_null()) return 0.0;
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        try {
            return orvik::NumberText::ParseDouble(j.get_ref<const std::string&>());
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string(what) + ": " + e.what());
        }
    }
    Fail(what, "a number", j);
}

// The component `key` of an object (0 when the key is missing).
float ComponentOf(const json& j, const char* key, std::string_view what) {
    // The key joins the label, so "point" becomes "point.x" in an error. A key that is present but
    // null also gives 0, through JsonToSingle.
    const auto it = j.find(key);
    if (it == j.end()) return 0.0f;
    return JsonToSingle(*it, std::string(what) + "." + key);
}

// Needed before ComponentOf: find on a JSON value that is not an object just returns end(), so an
// array would otherwise read as all zeros without an error.
void RequireObject(const json& j, std::string_view what) {
    if (!j.is_object()) Fail(what, "an object", j);
}

// JSON has no literal for NaN or the infinities, so they go out in quotes and come back through
// the string branch of the number readers.
void AppendNumberText(std::string& out, const std::string& text, bool finite) {
    if (finite) {
        out += text;
    } else {
        out += '"';
        out += text;
        out += '"';
    }
}

} // namespace

// A text goes straight to the single-precision parser; going through double first would round it
// twice. Null and JSON numbers take the path through NumberOf.
float JsonToSingle(const json& j, std::string_view what) {
    if (j.is_string()) {
        try {
            return orvik::NumberText::ParseSingle(j.get_ref<const std::string&>());
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string(what) + ": " + e.what());
        }
    }
    return static_cast<float>(NumberOf(j, what));
}

double JsonToDouble(const json& j, std::string_view what) { return NumberOf(j, what); }

// Only JSON integers and texts are accepted: 1.0 is stored as a floating-point number and fails.
// An integer out of range throws NumberOverflowError, while a text that fails to parse throws
// std::invalid_argument.
std::int32_t JsonToInt32(const json& j, std::string_view what) {
    if (j.is_null()) return 0;
    if (j.is_number_integer()) {
        // Unsigned values are read as such before the range check. Read as signed,
        // 18446744073709551615 would wrap to -1 and pass as a valid result.
        const auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                                 : static_cast<long double>(j.get<std::int64_t>());
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            throw orvik::NumberOverflowError(std::string(what) + ": " + j.dump() + " does not fit a 32-bit integer");
        }
        // After the check the value fits both 64-bit forms, so this read is exact even for a
        // number stored as unsigned.
        return static_cast<std::int32_t>(j.get<std::int64_t>());
    }
    if (j.is_string()) {
        try {
            return orvik::NumberText::ParseInt32(j.get_ref<const std::string&>());
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string(what) + ": " + e.what());
        }
    }
    Fail(what, "an integer", j);
}

// Numbers and texts are not converted, so 1 and "true" both fail.
bool JsonToBool(const json& j, std::string_view what) {
    if (j.is_null()) return false;
    if (j.is_boolean()) return j.get<bool>();
    Fail(what, "a boolean", j);
}

std::string JsonToText(const json& j, std::string_view what) {
    if (j.is_null()) return std::string();
    if (j.is_string()) return j.get<std::string>();
    Fail(what, "a text", j);
}

// Keys other than the components are ignored. Braced initialisation evaluates left to right, so
// when both components are bad the error names x.
orvik::Vector2 JsonToVector2(const json& j, std::string_view what) {
    if (j.is_null()) return {};
    RequireObject(j, what);
    return {ComponentOf(j, "x", what), ComponentOf(j, "y", what)};
}

orvik::Vector3 JsonToVector3(const json& j, std::string_view what) {
    if (j.is_null()) return {};
    RequireObject(j, what);
    return {ComponentOf(j, "x", what), ComponentOf(j, "y", what), ComponentOf(j, "z", what)};
}

orvik::Vector4 JsonToVector4(const json& j, std::string_view what) {
    if (j.is_null()) return {};
    RequireObject(j, what);
    return {ComponentOf(j, "x", what), ComponentOf(j, "y", what), ComponentOf(j, "z", what), ComponentOf(j, "w", what)};
}

// The zeros are spelled out so that null gives alpha 0 whatever Color's own default is.
orvik::Color JsonToColor(const json& j, std::string_view what) {
    if (j.is_null()) return {0.0f, 0.0f, 0.0f, 0.0f};
    RequireObject(j, what);
    return {ComponentOf(j, "r", what), ComponentOf(j, "g", what), ComponentOf(j, "b", what), ComponentOf(j, "a", what)};
}

// Null returns the default-constructed matrix, whereas an object overwrites all 16 cells, so {}
// gives a matrix of zeros.
orvik::Matrix4x4 JsonToMatrix4x4(const json& j, std::string_view what) {
    orvik::Matrix4x4 m;
    if (j.is_null()) return m;
    RequireObject(j, what);
    // One buffer serves all 16 lookups: only the two digits change, giving "m12" for row 1 and
    // column 2, and the final NUL keeps it a valid C string.
    char key[4] = {'m', '0', '0', '\0'};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            key[1] = static_cast<char>('0' + row);
            key[2] = static_cast<char>('0' + col);
            m(row, col) = ComponentOf(j, key, what);
        }
    }
    return m;
}

void AppendJson(std::string& out, float v) {
    AppendNumberText(out, orvik::NumberText::FormatShortest(v), std::isfinite(v));
}

void AppendJson(std::string& out, double v) {
    AppendNumberText(out, orvik::NumberText::FormatShortest(v), std::isfinite(v));
}

void AppendJson(std::string& out, std::int32_t v) { out += orvik::NumberText::FormatInteger(v); }

// Pass texts as std::string or string_view: a bare char pointer converts to bool in preference to
// string_view and would land here.
void AppendJson(std::string& out, bool v) { out += v ? "true" : "false"; }

// Text that is not valid UTF-8 makes dump throw nlohmann's type_error, before anything is
// appended.
void AppendJson(std::string& out, std::string_view text) {
    // nlohmann's writer escapes quotes, back-slashes and control characters and checks UTF-8.
    out += json(std::string(text)).dump();
}

// The member names here and in the overloads below must match those the JsonTo readers look up,
// since a misspelt key would read back as 0 without an error.
void AppendJson(std::string& out, const orvik::Vector2& v) {
    out += "{\"x\":"; AppendJson(out, v.x);
    out += ",\"y\":"; AppendJson(out, v.y);
    out += '}';
}

void AppendJson(std::string& out, const orvik::Vector3& v) {
    out += "{\"x\":"; AppendJson(out, v.x);
    out += ",\"y\":"; AppendJson(out, v.y);
    out += ",\"z\":"; AppendJson(out, v.z);
    out += '}';
}

void AppendJson(std::string& out, const orvik::Vector4& v) {
    out += "{\"x\":"; AppendJson(out, v.x);
    out += ",\"y\":"; AppendJson(out, v.y);
    out += ",\"z\":"; AppendJson(out, v.z);
    out += ",\"w\":"; AppendJson(out, v.w);
    out += '}';
}

void AppendJson(std::string& out, const orvik::Color& v) {
    out += "{\"r\":"; AppendJson(out, v.r);
    out += ",\"g\":"; AppendJson(out, v.g);
    out += ",\"b\":"; AppendJson(out, v.b);
    out += ",\"a\":"; AppendJson(out, v.a);
    out += '}';
}

void AppendJson(std::string& out, const orvik::Matrix4x4& v) {
    out += '{';
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Every cell but the first, m00, is preceded by a comma.
            if (row != 0 || col != 0) out += ',';
            out += "\"m";
            out += static_cast<char>('0' + row);
            out += static_cast<char>('0' + col);
            out += "\":";
            AppendJson(out, v(row, col));
        }
    }
    out += '}';
}

// The whole text must be one JSON value, so empty text or trailing characters fail. Callers need
// not know nlohmann's exception types.
json ParseJsonText(std::string_view text, std::string_view what) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw std::invalid_argument(std::string(what) + ": the text is not valid JSON (" + e.what() + ")");
    }
}

// Defined here because it needs the complete json type, which the header only forward-declares.
template <class T>
T TextToValue(std::string_view text, std::string_view what) {
    return JsonToValue<T>(ParseJsonText(text, what), what);
}

// A type newly added to JsonToValue also needs a line here, or callers of TextToValue for it will
// not link.
template float TextToValue<float>(std::string_view, std::string_view);
template double TextToValue<double>(std::string_view, std::string_view);
template std::int32_t TextToValue<std::int32_t>(std::string_view, std::string_view);
template bool TextToValue<bool>(std::string_view, std::string_view);
template std::string TextToValue<std::string>(std::string_view, std::string_view);
template orvik::Vector2 TextToValue<orvik::Vector2>(std::string_view, std::string_view);
template orvik::Vector3 TextToValue<orvik::Vector3>(std::string_view, std::string_view);
template orvik::Vector4 TextToValue<orvik::Vector4>(std::string_view, std::string_view);
template orvik::Color TextToValue<orvik::Color>(std::string_view, std::string_view);
template orvik::Matrix4x4 TextToValue<orvik::Matrix4x4>(std::string_view, std::string_view);

} // namespace ZRCoreRender::Curve
