#include "common/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvik::NumberText {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q.push_back('"');
    q.append(text);
    q.push_back('"');
    return q;
}

// Scans the accepted floating-point form and converts it with from_chars in the "C" grammar.
template <class T>
std::optional<T> ParseFloating(std::string_view text, bool allowThousands) {
    std::string_view s = TrimWhite(text);
    if (s.empty()) return std::nullopt;

    bool negative = false;
    std::string_view body = s;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(body, "nan")) return std::numeric_limits<T>::quiet_NaN();

    std::string intPart, fracPart;
    size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (IsDigit(c)) {
            intPart.push_back(c);
        } else if (c == ',' && allowThousands && !intPart.empty()) {
            // group separator: skipped
        } else {
            break;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDigit(body[i])) fracPart.push_back(body[i++]);
    }
    if (intPart.empty() && fracPart.empty()) return std::nullopt;

    long long exponent = 0;
    std::string_view exponentText;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            expNegative = body[j] == '-';
            ++j;
        }
        const size_t start = j;
        while (j < body.size() && IsDigit(body[j])) {
            // Saturating accumulation; only the sign of a huge exponent matters below.
            if (exponent < 1'000'000'000LL) exponent = exponent * 10 + (body[j] - '0');
            ++j;
        }
        if (j > start) {  // an "e" without digits is not consumed, so the text fails below
            exponentText = body.substr(i, j - i);
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    if (i != body.size()) return std::nullopt;

    std::string canonical;
    canonical.reserve(intPart.size() + fracPart.size() + exponentText.size() + 3);
    if (negative) canonical.push_back('-');
    canonical += intPart.empty() ? std::string("0") : intPart;
    if (!fracPart.empty()) {
        canonical.push_back('.');
        canonical += fracPart;
    }
    if (!exponentText.empty()) {
        canonical.push_back('e');
        std::string_view rest = exponentText.substr(1);
        if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
        canonical.append(rest);
    }

    T value{};
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first significant digit.
        const std::string all = intPart + fracPart;
        const size_t lead = all.find_first_not_of('0');
        if (lead == std::string::npos) return negative ? -T(0) : T(0);
        const long long sciExponent = static_cast<long long>(intPart.size()) - 1 - static_cast<long long>(lead) + exponent;
        const T magnitude = sciExponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

template <class I>
I ParseInteger(std::string_view text, const char* typeName) {
    std::string_view s = TrimWhite(text);
    std::string_view digits = s;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    bool allDigits = !digits.empty();
    for (char c : digits) allDigits = allDigits && IsDigit(c);
    if (!allDigits)
        throw NumberFormatError(Quoted(text) + " is not a valid " + typeName + " (input string was not in a correct format)");

    // from_chars takes a leading "-" itself, so the negative range is checked exactly.
    const char* first = negative ? digits.data() - 1 : digits.data();
    const char* last = digits.data() + digits.size();
    I value{};
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec == std::errc::result_out_of_range)
        throw NumberOverflowError(Quoted(text) + " is outside the range of a " + typeName);
    if (ec != std::errc() || ptr != last)
        throw NumberFormatError(Quoted(text) + " is not a valid " + typeName + " (input string was not in a correct format)");
    return value;
}

// A finite non-zero value as significant digits d1 d2 ... dn (no trailing zeros) and the decimal
// exponent e of d1, so value = d1.d2...dn x 10^e. Zero gives digits "0", exponent 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Splits the output of to_chars in scientific form ("-1.2345e+02").
Decimal ParseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    while (p != last && *p != 'e') {
        if (*p != '.') d.digits.push_back(*p);
        ++p;
    }
    if (p != last) {  // 'e'
        ++p;
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, d.exponent);
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.exponent = 0;
    return d;
}

template <class T>
Decimal DecomposeShortest(T value) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    return ParseScientific(buf.data(), res.ptr);
}

Decimal DecomposeWithPrecision(double value, int precision) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, precision - 1);
    return ParseScientific(buf.data(), res.ptr);
}

// Lays out the digits positionally while the exponent lies in [-4, scientificLimit), else as
// d.dddE+XX (when allowScientific).
std::string Layout(const Decimal& d, int scientificLimit, bool allowScientific) {
    std::string out;
    if (d.negative) out.push_back('-');
    const std::string& digits = d.digits;
    const int n = static_cast<int>(digits.size());
    const int e = d.exponent;
    const bool scientific = allowScientific && (e >= scientificLimit || e < -4);
    if (!scientific) {
        if (e >= 0) {
            if (n <= e + 1) {
                out += digits;
                out.append(static_cast<size_t>(e + 1 - n), '0');
            } else {
                out.append(digits, 0, static_cast<size_t>(e + 1));
                out.push_back('.');
                out.append(digits, static_cast<size_t>(e + 1), std::string::npos);
            }
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-e - 1), '0');
            out += digits;
        }
        return out;
    }
    out.push_back(digits[0]);
    if (n > 1) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(e < 0 ? '-' : '+');
    const int absExp = e < 0 ? -e : e;
    if (absExp < 10) out.push_back('0');
    out += std::to_string(absExp);
    return out;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value > 0 ? "Infinity" : "-Infinity");
    return std::nullopt;
}

}  // namespace

double ParseDouble(std::string_view text, bool allowThousands) {
    if (auto v = ParseFloating<double>(text, allowThousands)) return *v;
    throw NumberFormatError(Quoted(text) + " is not a valid double (input string was not in a correct format)");
}

float ParseSingle(std::string_view text, bool allowThousands) {
    if (auto v = ParseFloating<float>(text, allowThousands)) return *v;
    throw NumberFormatError(Quoted(text) + " is not a valid single (input string was not in a correct format)");
}

std::optional<double> TryParseDouble(std::string_view text, bool allowThousands) {
    return ParseFloating<double>(text, allowThousands);
}

std::optional<float> TryParseSingle(std::string_view text, bool allowThousands) {
    return ParseFloating<float>(text, allowThousands);
}

std::int32_t ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text, "32-bit integer"); }
std::int64_t ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text, "64-bit integer"); }

std::string FormatShortest(double value) {
    if (auto s = NonFinite(value)) return *s;
    return Layout(DecomposeShortest(value), 15, true);
}

std::string FormatShortest(float value) {
    if (auto s = NonFinite(value)) return *s;
    return Layout(DecomposeShortest(value), 7, true);
}

std::string FormatDoubleWithPoint(double value) {
    std::string s = FormatShortest(value);
    if (std::isfinite(value) && s.find_first_of(".E") == std::string::npos) s += ".0";
    return s;
}

std::string FormatSinglePlain(float value) {
    if (auto s = NonFinite(value)) return *s;
    return Layout(DecomposeShortest(value), 0, false);
}

std::string FormatGeneral(double value, int precision) {
    if (auto s = NonFinite(value)) return *s;
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    return Layout(DecomposeWithPrecision(value, precision), precision, true);
}

std::string FormatSingleGeneral(float value) { return FormatGeneral(static_cast<double>(value), 7); }

std::string FormatDoubleGeneral(double value) { return FormatGeneral(value, 15); }

std::string FormatInteger(std::int64_t value) {
    std::array<char, 24> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;  // exact: both share the binade of value
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double RoundHalfToEven(double value, int digits) {
    static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < 0 || digits > 15)
        throw std::out_of_range("RoundHalfToEven: digits must lie in 0..15, got " + std::to_string(digits));
    if (!(std::fabs(value) < 1e16)) return value;
    const double power = kPowers[static_cast<size_t>(digits)];
    return RoundHalfToEven(value * power) / power;
}

std::int32_t RoundToInt32(double value) {
    const double r = RoundHalfToEven(value);
    if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          r <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        throw NumberOverflowError("RoundToInt32: " + FormatShortest(value) + " is outside the range of a 32-bit integer");
    return static_cast<std::int32_t>(r);
}

}  // namespace orvik::NumberText
