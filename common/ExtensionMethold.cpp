#include "common/ExtensionMethold.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/ZRLogger.h"

namespace nt = orvik::NumberText;

namespace {

// Splits at every comma; empty fields are kept.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string_view> RequiredFields(const ArgumentText& text, const char* operation) {
    if (text.absent())
        throw std::invalid_argument(std::string("ExtensionMethold::") + operation + ": the argument text is absent");
    return SplitFields(text.view());
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Removes every non-overlapping occurrence of `what`, scanning once from the left.
std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(what, pos);
        if (hit == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, hit - pos));
        pos = hit + what.size();
    }
}

// The text as UTF-16 code units, for position arithmetic that matches the host's strings:
// ASCII bytes stay themselves, every other code point becomes one (or, beyond the BMP, two)
// units of value 0, which no hexadecimal reader accepts.
std::vector<char> Utf16Units(std::string_view text) {
    std::vector<char> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            units.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t length = 1;
        if ((c & 0xE0) == 0xC0) length = 2;
        else if ((c & 0xF0) == 0xE0) length = 3;
        else if ((c & 0xF8) == 0xF0) length = 4;
        units.push_back('\0');
        if (length == 4) units.push_back('\0');
        i += length;
    }
    return units;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A hexadecimal byte from two characters, white space around allowed (" F" is 15).
int HexByte(char first, char second, std::string_view source) {
    const char pair[2] = {first, second};
    std::string_view digits = TrimWhite(std::string_view(pair, 2));
    int value = 0;
    bool ok = !digits.empty();
    for (char c : digits) {
        const int d = HexDigit(c);
        ok = ok && d >= 0;
        value = value * 16 + (d < 0 ? 0 : d);
    }
    if (!ok)
        throw orvik::TextFormatError("ExtensionMethold::ColorValue: \"" + std::string(source) +
                                     "\" has a channel that is not a hexadecimal byte");
    return value;
}

void AppendHex(std::string& out, std::int32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);  // negatives: the 32-bit two's complement
    std::array<char, 8> buf{};
    int n = 0;
    do {
        buf[static_cast<size_t>(n++)] = kDigits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    if (n < 2) buf[static_cast<size_t>(n++)] = '0';
    while (n > 0) out.push_back(buf[static_cast<size_t>(--n)]);
}

}  // namespace

float ExtensionMethold::floatValue(ArgumentText text) {
    if (text.absentOrEmpty()) return std::numeric_limits<float>::quiet_NaN();
    return nt::ParseSingle(text.view());
}

double ExtensionMethold::doubleValue(ArgumentText text) {
    if (text.absentOrEmpty()) return std::numeric_limits<double>::quiet_NaN();
    return nt::ParseDouble(text.view());
}

std::int32_t ExtensionMethold::intValue(ArgumentText text) {
    if (text.absentOrEmpty()) return 0;
    return nt::ParseInt32(text.view());
}

std::int64_t ExtensionMethold::longValue(ArgumentText text) {
    if (text.absentOrEmpty()) return 0;
    return nt::ParseInt64(text.view());
}

bool ExtensionMethold::boolValue(ArgumentText text) {
    if (text.absentOrEmpty()) return false;
    const std::string_view trimmed = TrimWhite(text.view());
    if (EqualsIgnoreCase(trimmed, "true")) return true;
    if (EqualsIgnoreCase(trimmed, "false")) return false;
    throw orvik::TextFormatError("ExtensionMethold::boolValue: \"" + std::string(text.view()) +
                                 "\" was not recognized as a valid Boolean");
}

std::string ExtensionMethold::floatToStringValue(float value) { return nt::FormatSingleGeneral(value); }

orvik::Vector2 ExtensionMethold::vector2Value(ArgumentText text) {
    const auto f = RequiredFields(text, "vector2Value");
    if (f.size() < 2) return {};
    return {floatValue(f[0]), floatValue(f[1])};
}

orvik::Vector2Int ExtensionMethold::vector2IntValue(ArgumentText text) {
    const auto f = RequiredFields(text, "vector2IntValue");
    if (f.size() < 2) return {};
    return {intValue(f[0]), intValue(f[1])};
}

orvik::Vector3 ExtensionMethold::vector3Value(ArgumentText text) {
    const auto f = RequiredFields(text, "vector3Value");
    if (f.size() < 3) return {};
    return {floatValue(f[0]), floatValue(f[1]), floatValue(f[2])};
}

orvik::Vector3Int ExtensionMethold::vector3IntValue(ArgumentText text) {
    const auto f = RequiredFields(text, "vector3IntValue");
    if (f.size() < 3) return {};
    return {intValue(f[0]), intValue(f[1]), intValue(f[2])};
}

orvik::Vector4 ExtensionMethold::vector4Value(ArgumentText text) {
    const auto f = RequiredFields(text, "vector4Value");
    if (f.size() < 4) return {};
    return {floatValue(f[0]), floatValue(f[1]), floatValue(f[2]), floatValue(f[3])};
}

orvik::Rect ExtensionMethold::rectValue(ArgumentText text) {
    const auto f = RequiredFields(text, "rectValue");
    if (f.size() < 4) return {};
    return {static_cast<float>(doubleValue(f[0])), static_cast<float>(doubleValue(f[1])),
            static_cast<float>(doubleValue(f[2])), static_cast<float>(doubleValue(f[3]))};
}

orvik::Color ExtensionMethold::rawColorValue(ArgumentText text) {
    if (text.absentOrEmpty()) return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto f = SplitFields(text.view());
    if (f.size() < 4)
        throw std::out_of_range("ExtensionMethold::rawColorValue: \"" + std::string(text.view()) +
                                "\" has fewer than four fields (r,g,b,a)");
    return {floatValue(f[0]), floatValue(f[1]), floatValue(f[2]), floatValue(f[3])};
}

orvik::Color ExtensionMethold::ColorValue(ArgumentText text) {
    const orvik::Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
    if (text.absentOrEmpty()) return transparent;
    const std::string cleaned = RemoveAll(RemoveAll(text.view(), "0x"), "#");
    const std::vector<char> units = Utf16Units(cleaned);
    if (units.size() <= 5) {
        ZRLogger::LogError("ExtensionMethold->ColorValue : invalid color string ,src : " + cleaned);
        return transparent;
    }
    const int r = HexByte(units[0], units[1], cleaned);
    const int g = HexByte(units[2], units[3], cleaned);
    const int b = HexByte(units[4], units[5], cleaned);
    const int a = units.size() == 8 ? HexByte(units[6], units[7], cleaned) : 255;
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

std::string ExtensionMethold::ColorToHex(const orvik::Color& color, bool needAlpha) {
    const auto channel = [](float value) {
        const float scaled = value * 255.0f;  // single precision, as the rounding input
        return nt::RoundToInt32(static_cast<double>(scaled));
    };
    std::string out;
    out.reserve(needAlpha ? 8 : 6);
    AppendHex(out, channel(color.r));
    AppendHex(out, channel(color.g));
    AppendHex(out, channel(color.b));
    if (needAlpha) AppendHex(out, channel(color.a));
    return out;
}
