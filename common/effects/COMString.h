#pragma once
// COMString: texts to numbers, vectors and colours, splitting, identifier texts, UTF-8
// decoding and file-name cleaning, in the "en-US" conventions.
//
// Parse failures never throw: they give 0 (or the components read so far) and hand an error to
// COMDebug, which is silent unless a sink is installed. What throws: TuT for a type it does not
// handle (std::invalid_argument) and TuInt for a number outside the 32-bit range
// (orvik::NumberOverflowError).
//
// Bracket split (Split with one argument): if the text has a "(" after its first character,
// everything before that "(" is dropped; every "(" and ")" is removed; the rest is split at every
// ","; empty parts are dropped (parts are not trimmed). "RGBA(1, 0.5,0,1)" gives "1", " 0.5",
// "0" and "1".
//
// Stateless; callable from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/ExtensionMethold.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace com_detail {
// Valid UTF-8 copied, every byte that does not start a valid sequence replaced by U+FFFD; no
// byte-order mark handling.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
}  // namespace com_detail

class COMString {
public:
    COMString() = delete;

    // The culture every conversion of the effects uses.
    static constexpr std::string_view mCulture = "en-US";

    // str split at every character of separator; empty parts dropped.
    static std::vector<std::string> Split(std::string_view str, std::string_view separator);
    // The bracket split (header comment).
    static std::vector<std::string> Split(std::string_view str);

    // A new random identifier: 32 lower-case hexadecimal digits in groups 8-4-4-4-12 joined by "-".
    static std::string GuidString();

    // Absent for an absent buffer; with more than 3 bytes starting EF BB BF, the rest decoded as
    // UTF-8, otherwise all bytes. Invalid sequences become U+FFFD.
    static std::optional<std::string> GetUTF8String(const std::vector<std::uint8_t>* buffer);
    static std::string GetUTF8String(std::span<const std::uint8_t> buffer);

    // str with every ":" and "/" replaced by "_".
    static std::string GetFileName(std::string_view str);

    // The number in the text: white space around, a leading sign, a decimal point and an
    // exponent are allowed, group separators are not. Otherwise 0 and the COMDebug error
    // "\"<text>\".TuFloat 数字形式不正确 <text>" (".TuDouble Double形式不正确 " for doubles).
    static float TuFloat(ArgumentText self);
    static double TuDouble(ArgumentText self);
    // TuDouble, then the nearest 32-bit integer with halves to even.
    static std::int32_t TuInt(ArgumentText self);

    // Vectors and colours from bracketed texts: an empty or absent text gives zeros silently;
    // otherwise the first N parts of the bracket split are read with TuFloat (missing parts stay
    // 0), and a part count other than N hands the COMDebug error
    // "\"<text>\".TuVector2 拆分出现错误 oSelf = <text>" (TuVector3, TuVector4, TuColor alike).
    static orvik::Color TuColor(ArgumentText oSelf);
    static orvik::Vector2 TuVector2(ArgumentText oSelf);
    static orvik::Vector3 TuVector3(ArgumentText oSelf);
    static orvik::Vector4 TuVector4(ArgumentText oSelf);

    // TuDouble for double, TuInt for 32-bit integers, TuVector4 for 4D vectors, TuColor for
    // colours; any other type throws std::invalid_argument "\"<text>\".没有处理这种类型".
    template <class T>
    static T TuT(ArgumentText self) {
        if constexpr (std::is_same_v<T, double>) {
            return TuDouble(self);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return TuInt(self);
        } else if constexpr (std::is_same_v<T, orvik::Vector4>) {
            return TuVector4(self);
        } else if constexpr (std::is_same_v<T, orvik::Color>) {
            return TuColor(self);
        } else {
            throw std::invalid_argument("\"" + std::string(self.view()) + "\".没有处理这种类型");
        }
    }
};
