#pragma once
// Numbers written with a standard numeric format string, the way the matrix library's formatted
// text forms take them ("F6", "E3", "G", "N2", "R").
//
// Always the "en-US" conventions and never the process locale: "." as decimal mark, "," as group
// separator, "NaN", "Infinity" and "-Infinity" for the non-finite values.
//   ""  or "G" / "g"   shortest round-trip text (common/NumberText.h FormatShortest)
//   "Gn" / "gn"        at most n significant digits (NumberText FormatGeneral); "g" writes "e"
//   "Fn" / "fn"        fixed point with n decimals, correctly rounded from the exact binary value
//                      with ties to even, as C's "%.nf" does (default 2)
//   "Nn" / "nn"        as "Fn" with "," between groups of three integral digits (default 2)
//   "En" / "en"        one digit, "." and n decimals, then "E" (or "e"), a sign and at least
//                      three exponent digits: 1234.5 with "E2" is "1.23E+003" (default 6)
//   "R" / "r"          shortest round-trip text
// The precision n has one or two digits. Any other format throws std::invalid_argument quoting it.
#include <functional>
#include <string>
#include <string_view>

namespace LinearAlgebra {

std::string FormatNumber(double value, std::string_view format);

// Stands in for a format provider: writes one value with the given format string. An empty
// provider means FormatNumber.
using FormatProvider = std::function<std::string(double value, std::string_view format)>;

}  // namespace LinearAlgebra
