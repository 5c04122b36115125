#pragma once
// ExtensionMethold: turns the host's argument texts into numbers, booleans, vectors, rectangles
// and colours, always with the "en-US" conventions (see common/NumberText.h), and writes a colour
// back as hexadecimal text.
//
// Multi-field texts are split at every comma: empty fields stay fields ("1,,2" has three, the
// middle one empty), a text without a comma is one field and the empty text one empty field.
// Fields are not trimmed; the number parsers accept surrounding white space themselves.
//
// Failures are thrown: orvik::NumberFormatError / orvik::TextFormatError for a bad form,
// orvik::NumberOverflowError for an integer out of range, std::invalid_argument for an absent
// text where one is required and std::out_of_range for too few colour fields. Only ColorValue
// reports through ZRLogger (for too short a text) and then returns transparent black.
//
// Stateless; every operation may be called from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/NumberText.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

// An argument text that may be absent (the host sent no value), as opposed to empty.
// Converts from text types; a null const char* and std::nullopt are absent.
class ArgumentText {
public:
    constexpr ArgumentText() noexcept = default;
    constexpr ArgumentText(std::nullopt_t) noexcept {}
    constexpr ArgumentText(const char* text) noexcept {  // NOLINT(google-explicit-constructor)
        if (text) text_ = std::string_view(text);
    }
    constexpr ArgumentText(std::string_view text) noexcept : text_(text) {}  // NOLINT
    ArgumentText(const std::string& text) noexcept : text_(std::string_view(text)) {}  // NOLINT
    constexpr ArgumentText(const std::optional<std::string_view>& text) noexcept : text_(text) {}  // NOLINT
    ArgumentText(const std::optional<std::string>& text) noexcept {  // NOLINT
        if (text) text_ = std::string_view(*text);
    }

    constexpr bool absent() const noexcept { return !text_.has_value(); }
    // Absent or "".
    constexpr bool absentOrEmpty() const noexcept { return !text_ || text_->empty(); }
    // The text; "" when absent.
    constexpr std::string_view view() const noexcept { return text_ ? *text_ : std::string_view(); }

private:
    std::optional<std::string_view> text_;
};

class ExtensionMethold {
public:
    ExtensionMethold() = delete;

    // The culture every number text is read and written with.
    static constexpr std::string_view EN_US_Culture = "en-US";

    // ---- Single values -----------------------------------------------------------------------

    // Single-precision number; NaN for an absent or empty text. Accepts white space around, a
    // leading sign, a decimal point, an exponent and "," group separators.
    static float floatValue(ArgumentText text);
    // Double-precision number; NaN for an absent or empty text. Same forms as floatValue.
    static double doubleValue(ArgumentText text);
    // 32-bit integer; 0 for an absent or empty text. No decimal point ("3.5" fails).
    static std::int32_t intValue(ArgumentText text);
    // 64-bit integer; 0 for an absent or empty text.
    static std::int64_t longValue(ArgumentText text);
    // "true" or "false" in any letter case, white space around allowed; false for an absent or
    // empty text; anything else throws orvik::TextFormatError.
    static bool boolValue(ArgumentText text);
    // The number's general text form (7 significant digits), e.g. 0.3333333 or 1E-05.
    static std::string floatToStringValue(float value);

    // ---- Vectors and rectangles --------------------------------------------------------------
    // Fields beyond those read are ignored; fewer fields give the zero value; an empty field
    // gives what its parser gives for ""; an absent text throws std::invalid_argument.

    static orvik::Vector2 vector2Value(ArgumentText text);
    static orvik::Vector2Int vector2IntValue(ArgumentText text);
    static orvik::Vector3 vector3Value(ArgumentText text);
    static orvik::Vector3Int vector3IntValue(ArgumentText text);
    static orvik::Vector4 vector4Value(ArgumentText text);
    // x, y, width, height read as doubles and narrowed to single precision.
    static orvik::Rect rectValue(ArgumentText text);

    // ---- Colours -----------------------------------------------------------------------------

    // "r,g,b,a" as floating-point fields, unscaled. Absent or empty text gives (0, 0, 0, 0);
    // fewer than four fields throws std::out_of_range.
    static orvik::Color rawColorValue(ArgumentText text);
    // Hexadecimal colour "RRGGBB" or "RRGGBBAA", with any "0x" and "#" removed first; channels
    // from 0 to 1. Absent or empty text gives (0, 0, 0, 0); five characters or fewer (after the
    // removals) log "ExtensionMethold->ColorValue : invalid color string ,src : <text>" and give
    // (0, 0, 0, 0); a pair that is not hexadecimal throws orvik::TextFormatError.
    static orvik::Color ColorValue(ArgumentText text);
    // Upper-case hexadecimal "RRGGBB" (or "RRGGBBAA" with needAlpha): each channel times 255 in
    // single precision, rounded to the nearest integer with ties to even, unclamped, at least
    // two digits (three or more above 255, eight-digit two's complement when negative). Throws
    // orvik::NumberOverflowError for a channel that is NaN or beyond the 32-bit range.
    static std::string ColorToHex(const orvik::Color& color, bool needAlpha);

    // ---- Other -------------------------------------------------------------------------------

    // The value stored under the key, or defaultValue when the key is absent (then the
    // dictionary is not consulted) or not in the dictionary. Works with any map type offering
    // find() and end().
    template <class Map>
    static typename Map::mapped_type valueOfKey(const Map& dictionary, const std::optional<typename Map::key_type>& key,
                                                typename Map::mapped_type defaultValue) {
        if (!key) return defaultValue;
        const auto it = dictionary.find(*key);
        return it == dictionary.end() ? defaultValue : it->second;
    }

    // Clamps to 0..255; the float form passes NaN through.
    static constexpr int CLAMP0255(int value) noexcept { return value < 0 ? 0 : (value > 255 ? 255 : value); }
    static constexpr float CLAMP0255(float value) noexcept {
        return value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value);
    }
};
