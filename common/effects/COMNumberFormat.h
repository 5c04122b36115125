#pragma once
// Number texts with a format text, in the "en-US" conventions ("." decimal mark, "," group
// separator, "-" minus sign), independent of the process locale.
//
// Standard formats: one letter and an optional precision of up to two digits.
//   F f  fixed point, precision = decimals (default 2)            1234.568
//   N n  fixed point with group separators (default 2)            1,234.57
//   E e  d.ddd...E+ddd, precision = decimals (default 6)          1.234568E+003
//   G g  general: precision = significant digits; without one the default text form
//        (7 digits for singles, 15 for doubles, as COMNumber::TuString writes them)
//   R r  shortest text that reads back to the same value
//   P p  times 100 with "%" (default 2 decimals)                  12.35%
//   D d  integers only: decimal with at least precision digits    0042
//   X x  integers only: hexadecimal (two's complement for negatives) with at least precision digits
// Custom formats: "0" (digit, padded), "#" (digit if significant), one "." (decimal mark),
// "," between integer placeholders (group separators), "%" (times 100), and literal text
// before the first and after the last placeholder ('quoted', "quoted" or \-escaped characters
// included). Section separators ";", exponent parts and literals between placeholders are not
// supported.
//
// Rounding is half away from zero on the exact decimal value of the binary number (0.125 with
// "F2" is 0.13, 2.675 — really 2.67499999... — is 2.67). NaN and the infinities are written
// "NaN", "Infinity" and "-Infinity" in every floating-point format.
//
// An unsupported or malformed format throws std::invalid_argument naming the format.
#include <cstdint>
#include <string>
#include <string_view>

namespace COMNumberFormat {

std::string Format(double value, std::string_view format, bool isSingle);
std::string Format(std::int64_t value, std::string_view format, int bitWidth);

}  // namespace COMNumberFormat
