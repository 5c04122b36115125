/*
 * Writes a number by a format text in two stages: the value becomes a string of decimal digits
 * with an exponent, then a layout function rounds those digits and places the marks. The two
 * Format overloads first settle what needs the original number, such as NaN, round-trip text and
 * hexadecimal, and pass the rest to FormatDecimal. That picks a standard layout or, when the text
 * is not a letter with a short precision, Custom. Layouts take their Decimal by value because
 * rounding changes it, so the caller's digits stay exact.
 */
#include "common/effects/COMNumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "common/NumberText.h"

namespace COMNumberFormat {
namespace {

// |value| = 0.d1 d2 d3 ... x 10^exponent; digits has no leading or trailing zeros and is empty
// for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the start of digits: 1234.5 is "12345" with
    // exponent 4, and 0.00012 is "12" with exponent -3.
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // Places outside the stored digits read as '0', which supplies both the zeros after the point
    // in 0.05 and the padding behind trimmed digits.
    char DigitAt(long long index) const {
        return index >= 0 && index < static_cast<long long>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

// Dropping trailing zeros leaves the exponent alone, because the digits are counted from the left.
// If nothing remains, the exponent is reset so that zero has a single form; the sign is kept.
void Trim(Decimal& d) {
    const size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    d.digits.resize(last + 1);
}

Decimal ExactDecimal(double value) {
    Decimal d;
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss.
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    // 767 significant digits represent every finite double exactly.
    char buffer[800];
    // One digit, the point, 767 decimals and an exponent such as e-308 take at most 774
    // characters, so the buffer suffices.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 767);
    if (res.ec != std::errc()) throw std::runtime_error("COMNumberFormat: the number could not be written");
    const std::string_view text(buffer, static_cast<size_t>(res.ptr - buffer));
    const size_t e = text.find('e');
    d.digits.reserve(e);
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exp10 = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus sign is skipped by hand.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    // Scientific notation has one digit before the point and Decimal has none, hence the extra 1:
    // 1.2345e+03 gives exponent 4.
    d.exponent = exp10 + 1;
    const size_t first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first);
    Trim(d);
    return d;
}

Decimal IntegerDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose magnitude
    // 2^63 does not fit the signed type.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    if (magnitude == 0) d.digits.clear();
    // The exponent must be taken before Trim: 1200 has four digits and keeps exponent 4 once its
    // digits shrink to "12".
    d.exponent = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// Keeps the first `kept` significant digits, rounding half away from zero on the next digit.
void RoundToDigits(Decimal& d, long long kept) {
    if (d.isZero() || kept >= static_cast<long long>(d.digits.size())) return;
    // A negative count means the value is below a tenth of the last kept place, so it becomes
    // zero: 0.004 to one decimal has exponent -2 and a count of -1.
    if (kept < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // The digits are exact, so the first dropped digit alone decides whether at least half a unit
    // is lost.
    const bool up = d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    if (up) {
        long long i = kept - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        // The carry ran past the first digit: 9.99 kept to two digits becomes "00", then "100"
        // with exponent 2, which is 10. A count of 0 ends here too: 0.05 to one decimal becomes
        // "1" with exponent 0, which is 0.1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    Trim(d);
}

// The exponent is the number of digits before the point, so adding the decimals gives the
// significant digits to keep. The sum may be zero or negative for small values.
void RoundToDecimals(Decimal& d, int decimals) { RoundToDigits(d, static_cast<long long>(d.exponent) + decimals); }

std::string Group(const std::string& integral) {
    std::string out;
    const size_t n = integral.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where the digits still to come are a multiple of three: 1234567 gets one
        // with six left and one with three left.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integral[i]);
    }
    return out;
}

// The integral digits (at least minDigits, "0" for zero when minDigits is 1).
std::string IntegralDigits(const Decimal& d, int minDigits) {
    std::string out;
    // An exponent of zero or less yields no digits here, so 0.5 gets its "0" only from the padding
    // below.
    for (long long i = 0; i < d.exponent; ++i) out.push_back(d.DigitAt(i));
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
    return out;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(d.DigitAt(static_cast<long long>(d.exponent) + i));
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    // Rounding comes before the digits are split, since a carry can lengthen the integral part:
    // 999.999 with two decimals and grouping gives 1,000.00.
    RoundToDecimals(d, decimals);
    std::string integral = IntegralDigits(d, 1);
    if (grouped) integral = Group(integral);
    std::string out = d.negative ? "-" : "";
    out += integral;
    if (decimals > 0) out += "." + FractionDigits(d, decimals);
    return out;
}

std::string ExponentText(int exponent, int minDigits) {
    // Widening before the negation keeps even the smallest int from overflowing.
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return std::string(exponent < 0 ? "-" : "+") + digits;
}

std::string Scientific(Decimal d, int decimals, char mark) {
    RoundToDigits(d, static_cast<long long>(decimals) + 1);
    std::string out = d.negative ? "-" : "";
    out.push_back(d.DigitAt(0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(d.DigitAt(i));
    }
    out.push_back(mark);
    // Zero has no leading digit to take an exponent from, so it is written with +000 instead of
    // -001.
    out += ExponentText(d.isZero() ? 0 : d.exponent - 1, 3);
    return out;
}

std::string General(Decimal d, int precision, char mark) {
    RoundToDigits(d, precision);
    std::string out = d.negative ? "-" : "";
    if (d.isZero()) return out + "0";
    // Taken after rounding, because the carry can change the layout: 999.9 to three digits becomes
    // 1000, whose exponent 3 is no longer below the precision, so the result is 1E+03.
    const int e = d.exponent - 1;
    if (e >= -4 && e < precision) {
        out += IntegralDigits(d, 1);
        // Counts the digits right of the point, including zeros before the first stored digit:
        // 0.05 has one digit and exponent -1, giving 2 and the text "05".
        const long long fraction = static_cast<long long>(d.digits.size()) - d.exponent;
        if (fraction > 0) out += "." + FractionDigits(d, static_cast<int>(fraction));
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out.push_back(mark);
    out += ExponentText(e, 2);
    return out;
}

[[noreturn]] void Unsupported(std::string_view format, const char* why) {
    throw std::invalid_argument("COMNumberFormat: format \"" + std::string(format) + "\" " + why);
}

// A standard format: a letter with an optional precision of up to two digits.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // Longer texts are left to Custom, not rejected. "F100" therefore reads as the literal "F1"
    // and two digit placeholders, and 5 is written F105.
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (format.size() > 1) {
        int p = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            p = p * 10 + (format[i] - '0');
        }
        precision = p;
    }
    letter = c;
    return true;
}

std::string Custom(Decimal d, std::string_view format) {
    std::string prefix, suffix;
    int minIntegral = 0, minFraction = 0, maxFraction = 0;
    bool seenPoint = false, grouped = false, percent = false, seenPlaceholder = false, afterNumber = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        std::string literal;
        bool isLiteral = false;
        if (c == '0' || c == '#') {
            if (afterNumber) Unsupported(format, "has literal text between digit placeholders, which is not supported");
            seenPlaceholder = true;
            if (!seenPoint) {
                // A '#' counts only after a '0', as places right of a required digit are required
                // too: "#,##0" needs one digit, "0#" needs two.
                if (c == '0' || minIntegral > 0) ++minIntegral;
            } else {
                ++maxFraction;
                // The last '0' sets the minimum, so any '#' to its left becomes required: ".0#0"
                // always shows three decimals.
                if (c == '0') minFraction = maxFraction;
            }
            continue;
        }
        if (c == '.') {
            if (seenPoint) Unsupported(format, "has more than one decimal point");
            if (afterNumber) Unsupported(format, "has literal text between digit placeholders, which is not supported");
            seenPoint = true;
            continue;
        }
        if (c == ',') {
            // A comma anywhere after the first integer placeholder switches on grouping by threes;
            // its exact position has no effect. Elsewhere it is literal text.
            if (seenPlaceholder && !seenPoint && !afterNumber) {
                grouped = true;
                continue;
            }
            isLiteral = true;
            literal = ",";
        } else if (c == ';') {
            Unsupported(format, "has sections, which are not supported");
        } else if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
                   (format[i + 1] == '+' || format[i + 1] == '-' || format[i + 1] == '0')) {
            Unsupported(format, "has an exponent part, which is not supported");
        } else if (c == '%') {
            percent = true;
            isLiteral = true;
            literal = "%";
        } else if (c == '\\') {
            if (i + 1 >= format.size()) Unsupported(format, "ends with an escape character");
            isLiteral = true;
            literal = std::string(1, format[++i]);
        } else if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) Unsupported(format, "has an unterminated quoted text");
            isLiteral = true;
            literal = std::string(format.substr(i + 1, close - i - 1));
            // Continues at the closing quote, so the quoted characters are never read as
            // placeholders.
            i = close;
        } else {
            isLiteral = true;
            literal = std::string(1, c);
        }
        if (isLiteral) {
            if (seenPlaceholder || seenPoint) {
                afterNumber = true;
                suffix += literal;
            } else {
                prefix += literal;
            }
        }
    }
    // Shifting the exponent multiplies by 100 without rounding: 0.125 with "0.0%" gives 12.5%.
    // Zero is left out to keep its exponent at 0.
    if (percent && !d.isZero()) d.exponent += 2;
    if (!seenPlaceholder) {
        // A format without placeholders is all literal text.
        return prefix + suffix;
    }
    RoundToDecimals(d, maxFraction);
    // Without a required integral digit this can be empty, so 0.5 with "#.##" is written .5.
    std::string integral = IntegralDigits(d, minIntegral);
    if (grouped && !integral.empty()) integral = Group(integral);
    std::string fraction = FractionDigits(d, maxFraction);
    // Optional zeros are removed from the right down to the required count: 1.5 with "0.00##"
    // gives 1.50.
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string number = integral;
    if (!fraction.empty()) number += "." + fraction;
    // Tested after rounding, so -0.001 with "0.00" shows no minus sign, whereas Fixed keeps it and
    // gives -0.00. The sign goes before the prefix: -5 with "$0" is -$5.
    const bool showMinus = d.negative && !d.isZero();
    return (showMinus ? "-" : "") + prefix + number + suffix;
}

std::string FormatDecimal(const Decimal& exact, std::string_view format, bool integer, int defaultGeneral,
                          const std::string& defaultText) {
    if (format.empty()) return defaultText;
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) return Custom(exact, format);
    switch (letter) {
        case 'F':
        case 'f':
            return Fixed(exact, precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return Fixed(exact, precision < 0 ? 2 : precision, true);
        case 'E':
        case 'e':
            return Scientific(exact, precision < 0 ? 6 : precision, letter);
        case 'G':
        case 'g':
            // G0 is treated like a bare G. For integers the default of 10 or 19 digits covers
            // every value of that width, so they never switch to an exponent here.
            if (precision <= 0) {
                if (!integer) return defaultText;
                return General(exact, defaultGeneral, letter == 'G' ? 'E' : 'e');
            }
            return General(exact, precision, letter == 'G' ? 'E' : 'e');
        case 'P':
        case 'p': {
            Decimal scaled = exact;
            if (!scaled.isZero()) scaled.exponent += 2;
            return Fixed(scaled, precision < 0 ? 2 : precision, true) + "%";
        }
        case 'R':
        case 'r':
            // Only integers get this far with R, since the floating-point Format answers it
            // earlier.
            if (precision >= 0) Unsupported(format, "takes no precision");
            return defaultText;
        default:
            Unsupported(format, "is not a supported standard format");
    }
}

}  // namespace

std::string Format(double value, std::string_view format, bool isSingle) {
    // Must come before any digit work, as these values have no decimal digits. It also means the
    // format text is not checked for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char letter = 0;
    int precision = -1;
    if (ParseStandard(format, letter, precision)) {
        if (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x')
            Unsupported(format, "is for integers only");
        if (letter == 'R' || letter == 'r') {
            if (precision >= 0) Unsupported(format, "takes no precision");
            // Narrowing restores the original single, so the shortest text is sought among singles
            // and 0.1f does not show the extra digits of its double form.
            return isSingle ? orvik::NumberText::FormatShortest(static_cast<float>(value))
                            : orvik::NumberText::FormatShortest(value);
        }
    }
    const std::string defaultText = isSingle ? orvik::NumberText::FormatSingleGeneral(static_cast<float>(value))
                                             : orvik::NumberText::FormatDoubleGeneral(value);
    // A single is expanded from its exact widened value, so 0.1f with "F10" gives 0.1000000015.
    return FormatDecimal(ExactDecimal(value), format, false, isSingle ? 7 : 15, defaultText);
}

std::string Format(std::int64_t value, std::string_view format, int bitWidth) {
    char letter = 0;
    int precision = -1;
    if (ParseStandard(format, letter, precision)) {
        if (letter == 'D' || letter == 'd') {
            const Decimal d = IntegerDecimal(value);
            return (d.negative ? "-" : "") + IntegralDigits(d, precision < 1 ? 1 : precision);
        }
        if (letter == 'X' || letter == 'x') {
            std::uint64_t bits = static_cast<std::uint64_t>(value);
            // Removes the sign extension from a narrower value, so -1 with a width of 32 gives
            // FFFFFFFF. The condition avoids a shift by 64, which is undefined.
            if (bitWidth < 64) bits &= (std::uint64_t{1} << bitWidth) - 1;
            const char* digitsOf = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string out;
            // The body runs at least once so that zero yields one digit.
            do {
                out.insert(out.begin(), digitsOf[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            if (precision > static_cast<int>(out.size())) out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
            return out;
        }
    }
    const std::string plain = orvik::NumberText::FormatInteger(value);
    return FormatDecimal(IntegerDecimal(value), format, true, bitWidth <= 32 ? 10 : 19, plain);
}

}  // namespace COMNumberFormat
