#pragma once
// The engine's one formatter and parser of numbers in texts exchanged with the host.
//
// Every number the engine reads from or writes to a host text uses the "en-US" conventions:
// "." is the decimal mark, "-" the minus sign, "E" the exponent mark and "," the only group
// separator. Nothing here consults the process locale (no strtod, printf, iostreams or
// std::locale); digits come from std::to_chars / std::from_chars, so a device set to a language
// with a decimal comma reads and writes exactly the same texts.
//
// Text forms (value -> text):
//   FormatShortest   shortest text that reads back to the same value ("round-trip" form);
//                    positional notation while the decimal exponent lies in [-4, limit), where the
//                    limit is 15 for doubles and 7 for singles, else "d.dddE+XX".
//   FormatDoubleWithPoint  a double as written in replies: the shortest form, with ".0" appended
//                    when it would otherwise read like an integer (2 -> "2.0", 0.5 -> "0.5").
//   FormatSinglePlain  a single as written in replies: shortest round-trip digits in positional
//                    notation, no exponent and no appended ".0" (2 -> "2", 0.1f -> "0.1").
//   FormatGeneral    the general form with at most `precision` significant digits; FormatSingleGeneral
//                    (7 digits) and FormatDoubleGeneral (15 digits) are the default text forms of
//                    singles and doubles (1/3f -> "0.3333333", 1e-5 -> "1E-05").
// Non-finite values are written "NaN", "Infinity" and "-Infinity" by every formatter.
//
// Parsing (text -> value) throws NumberFormatError for text that is not a number of the accepted
// form and NumberOverflowError for an integer outside its type's range.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvik {

// A host text is not in the form its parser accepts (a number, a boolean, a hexadecimal byte...).
// The message quotes the text.
class TextFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The text is not a number of the accepted form. The message quotes the text.
class NumberFormatError : public TextFormatError {
public:
    using TextFormatError::TextFormatError;
};

// The text (or value) is a valid number but does not fit the requested integer type.
class NumberOverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

namespace NumberText {

// ---- Parsing ----------------------------------------------------------------------------------

// Reads a floating-point number: optional white space (space, \t \n \v \f \r) before and after,
// an optional leading "+" or "-", digits with an optional "." and fraction (".5" and "5." are
// numbers, "." is not), and an optional exponent "e" or "E" with optional sign and digits.
// With allowThousands, "," may appear between digits of the integral part and is skipped
// ("1,234.5" is 1234.5). "NaN", "Infinity", "+Infinity" and "-Infinity" (any letter case) are
// accepted. A magnitude too large for a double gives +/-Infinity, one too small gives (signed) 0.
// Throws NumberFormatError for any other text, including the empty text.
double ParseDouble(std::string_view text, bool allowThousands = true);

// As ParseDouble, rounded once, correctly, to single precision (not via a double).
float ParseSingle(std::string_view text, bool allowThousands = true);

// Non-throwing forms: std::nullopt where the throwing form raises NumberFormatError.
std::optional<double> TryParseDouble(std::string_view text, bool allowThousands = true);
std::optional<float> TryParseSingle(std::string_view text, bool allowThousands = true);

// Reads a decimal integer: optional white space before and after, an optional leading "+" or
// "-", then one or more digits; nothing else (no decimal point, no group separator, no exponent:
// "3.5" is a format failure). Throws NumberFormatError for a bad form and NumberOverflowError
// when the value is outside the type's range.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

// ---- Writing ----------------------------------------------------------------------------------

// Shortest round-trip text (see the header comment for the layout rules).
std::string FormatShortest(double value);
std::string FormatShortest(float value);

// A double as written in replies: always carries a decimal point or an exponent when finite.
std::string FormatDoubleWithPoint(double value);

// A single as written in replies: shortest round-trip digits, positional, no exponent.
std::string FormatSinglePlain(float value);

// General form with 1..17 significant digits (out-of-range precisions are clamped): the value
// rounded to `precision` significant digits, trailing zeros dropped, positional notation when the
// decimal exponent lies in [-4, precision), else "d.dddE+XX" with at least two exponent digits.
std::string FormatGeneral(double value, int precision);

// Default text form of a single: FormatGeneral with 7 significant digits.
std::string FormatSingleGeneral(float value);

// Default text form of a double: FormatGeneral with 15 significant digits.
std::string FormatDoubleGeneral(double value);

// Plain decimal integer, "-" for negatives, no group separators.
std::string FormatInteger(std::int64_t value);

// ---- Rounding ---------------------------------------------------------------------------------

// Nearest integral value, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Independent of the floating-point rounding mode; NaN and infinities pass through.
double RoundHalfToEven(double value);

// Rounds to `digits` decimals (0..15) with halves to even, the way the runtime does it: the value
// is scaled by 10^digits, rounded with RoundHalfToEven and scaled back; magnitudes of 1e16 and
// more are returned unchanged. Throws std::out_of_range for digits outside 0..15.
double RoundHalfToEven(double value, int digits);

// RoundHalfToEven converted to a 32-bit integer. Throws NumberOverflowError when the rounded
// value is NaN or outside the 32-bit range.
std::int32_t RoundToInt32(double value);

}  // namespace NumberText
}  // namespace orvik
