/*
 * Turns one double into text according to a format of one letter plus up to two precision digits.
 * FormatNumber checks the whole format first, then sends non-finite values straight to
 * orvik::NumberText, and only then picks a writer by letter. The fixed, grouped and scientific
 * forms start from std::to_chars output, which Grouped and Scientific then edit as text, so the
 * digits are rounded once and not touched again.
 */
#include "common/numerics/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "common/NumberText.h"

namespace LinearAlgebra {

namespace {

std::string ToChars(double value, std::chars_format fmt, int precision) {
    // The longest request is fixed point with 99 decimals: a sign, 309 integral digits for the
    // largest double, the point and the decimals make 410 characters, which fit.
    char buffer[512];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value, fmt, precision);
    if (res.ec != std::errc())
        throw std::invalid_argument("number cannot be formatted with precision " + std::to_string(precision));
    return std::string(buffer, res.ptr);
}

// Expects plain fixed-point text, sign optional. "-1234567.50" has 7 integral digits, so commas go
// in where 6 and 3 digits remain, giving "-1,234,567.50". The i != 0 test keeps "123" from
// becoming ",123".
std::string Grouped(std::string fixed) {
    const std::size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
    std::size_t end = fixed.find('.');
    if (end == std::string::npos) end = fixed.size();
    std::string out(fixed, 0, start);
    const std::size_t digits = end - start;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i != 0 && (digits - i) % 3 == 0) out.push_back(',');
        out.push_back(fixed[start + i]);
    }
    out.append(fixed, end, std::string::npos);
    return out;
}

std::string Scientific(double value, int precision, char mark) {
    const std::string s = ToChars(value, std::chars_format::scientific, precision);
    const std::size_t e = s.find('e');
    std::string out = s.substr(0, e);
    out.push_back(mark);
    const char sign = s[e + 1];
    // std::to_chars writes at least two exponent digits, so "03" is padded to "003" while a
    // three-digit exponent stays as it is.
    std::string digits = s.substr(e + 2);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    out.push_back(sign == '-' ? '-' : '+');
    out += digits;
    return out;
}

[[noreturn]] void Unsupported(std::string_view format) {
    throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    if (format.empty()) return orvik::NumberText::FormatShortest(value);
    const char kind = format[0];
    int precision = -1;
    if (format.size() > 1) {
        const std::string_view digits = format.substr(1);
        // This caps the precision at 99, which the buffer in ToChars relies on; "F007" is refused
        // although its value is small.
        if (digits.size() > 2) Unsupported(format);
        precision = 0;
        for (const char ch : digits) {
            if (ch < '0' || ch > '9') Unsupported(format);
            precision = precision * 10 + (ch - '0');
        }
    }
    // The letter is checked before the value is looked at, so a bad format throws for NaN and
    // infinities too.
    switch (kind) {
    case 'F': case 'f': case 'N': case 'n': case 'E': case 'e': case 'G': case 'g': case 'R': case 'r': break;
    default: Unsupported(format);
    }
    // Non-finite values must leave here: Scientific relies on finding an 'e' followed by an
    // exponent, and Grouped would count letters as digits.
    if (!std::isfinite(value)) return orvik::NumberText::FormatShortest(value);
    switch (kind) {
    case 'F': case 'f': return ToChars(value, std::chars_format::fixed, precision < 0 ? 2 : precision);
    case 'N': case 'n': return Grouped(ToChars(value, std::chars_format::fixed, precision < 0 ? 2 : precision));
    case 'E': case 'e': return Scientific(value, precision < 0 ? 6 : precision, kind);
    case 'G': case 'g': {
        // "G0" counts as no precision given and yields the shortest text, like "G".
        std::string s = precision <= 0 ? orvik::NumberText::FormatShortest(value)
                                       : orvik::NumberText::FormatGeneral(value, precision);
        if (kind == 'g')
            for (char& ch : s)
                if (ch == 'E') ch = 'e';
        return s;
    }
    default: return orvik::NumberText::FormatShortest(value);  // 'R' / 'r'
    }
}

}  // namespace LinearAlgebra
