/*
 * Gathers the stateless helpers the text code shares: font names and size limits, prefixed
 * logging, character classes, and the decoding of escaped content. The log methods are all
 * silenced by enableLog, and warnings alone are also passed on to the OnWarning handlers.
 * UnicodeToString is the way into the text pipeline: it splits the content into hexadecimal pieces
 * and throws on a bad one instead of skipping it.
 */
#include "text/ZR_TextUtilities.h"

#include <stdexcept>

#include "common/ZRLogger.h"

namespace ZR_Text {

// An emoji font is named after the folder that holds the file: "res/smile/info.json" gives
// "smile". For other fonts the file name is returned with its extension, so "res/a.ttf" gives
// "a.ttf".
std::string ZR_TextUtilities::GetFontName(const std::string& fontPath, bool isEmoji) {
    if (fontPath.empty()) return {};
    std::string path = fontPath;
    if (isEmoji) {
        const size_t cut = path.rfind('/');
        if (cut != std::string::npos) path = path.substr(0, cut);
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the upper end is limited; 0 and negative sizes pass through unchanged.
int ZR_TextUtilities::ClampLoadFontSize(int size) { return size > maxLoadFontSize ? maxLoadFontSize : size; }

std::string ZR_TextUtilities::LayerPrefix(std::string_view layerGuid) {
    if (layerGuid.empty()) return "text layer: ";
    return "text layer '" + std::string(layerGuid) + "': ";
}

std::string ZR_TextUtilities::LoadFontSizeError(std::string_view layerGuid, int size) {
    const std::string limit = std::to_string(maxLoadFontSize);
    return LayerPrefix(layerGuid) + "\"TextLoadFontSize\" " + std::to_string(size) + " is more than " + limit +
           ", the largest point size a 1024 x 1024 glyph atlas page holds; the glyphs are loaded at " + limit;
}

void ZR_TextUtilities::TextLog(std::string_view text) {
    if (!enableLog) return;
    ZRLogger::Log(std::string(logPrefix) + std::string(text));
}

ZRLogger::ErrorAction ZR_TextUtilities::OnWarning;

void ZR_TextUtilities::TextLogWarning(std::string_view text) {
    if (!enableLog) return;
    const std::string line = std::string(warningPrefix) + std::string(text);
    ZRLogger::LogWarning(line);
    // Handlers receive the same prefixed line as the logger, and nothing at all while logging is
    // off.
    if (OnWarning.HasHandlers()) OnWarning.Invoke(line);
}

void ZR_TextUtilities::TextLogError(std::string_view text) {
    if (!enableLog) return;
    ZRLogger::LogError(std::string(errorPrefix) + std::string(text));
}

namespace {

// The first code unit of each run of ten decimal digits (general category Nd) in the BMP.
constexpr char16_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

std::vector<uint32_t> Range(uint32_t first, uint32_t last) {
    std::vector<uint32_t> out;
    // last is included, so it must be below 0xFFFFFFFF or the counter would wrap and the loop
    // never end.
    for (uint32_t c = first; c <= last; ++c) out.push_back(c);
    return out;
}

}  // namespace

bool ZR_TextUtilities::IsUpperOrLowerOrDigitLtter(char16_t c) {
    if (IsLatinLetter(c)) return true;
    // Each entry stands for ten consecutive digits: 0x0665 matches the entry 0x0660 because it is
    // below 0x066A.
    for (char16_t zero : kDigitZeros)
        if (c >= zero && c < zero + 10) return true;
    return false;
}

// True for everything except A to Z and a to z, which includes digits and also units beyond ASCII
// such as U+4E00.
bool ZR_TextUtilities::IsAsciiNonAlphabetic(char16_t c) { return !IsLatinLetter(c); }

// Returns 52 codes, upper case before lower case; digits are not among them.
std::vector<uint32_t> ZR_TextUtilities::GetAllDigitLtter() {
    std::vector<uint32_t> all = GetAllUpperDigitLtter();
    const std::vector<uint32_t> lower = GetAllLowerDigitLtter();
    all.insert(all.end(), lower.begin(), lower.end());
    return all;
}

std::vector<uint32_t> ZR_TextUtilities::GetAllUpperDigitLtter() { return Range('A', 'Z'); }
std::vector<uint32_t> ZR_TextUtilities::GetAllLowerDigitLtter() { return Range('a', 'z'); }

// An alignment outside 0 to 2 is treated like 1 rather than rejected.
orvik::Vector2 ZR_TextUtilities::PivotOf(int alignment) {
    switch (alignment) {
        case 0: return {0.0f, 1.0f};
        case 1: return {0.5f, 0.5f};
        case 2: return {1.0f, 1.0f};
        default: return {0.5f, 0.5f};
    }
}

namespace {

// White space as the number parser skips it around a number.
bool IsParseBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One piece of escaped content as a 32-bit hexadecimal number.
uint32_t ParseHexPiece(const std::string& piece) {
    size_t first = 0, last = piece.size();
    while (first < last && IsParseBlank(piece[first])) ++first;
    while (last > first && IsParseBlank(piece[last - 1])) --last;
    if (first == last) throw std::invalid_argument("\"" + piece + "\" is not a hexadecimal number");
    uint64_t value = 0;
    for (size_t i = first; i < last; ++i) {
        const int digit = HexValue(piece[i]);
        if (digit < 0) throw std::invalid_argument("\"" + piece + "\" is not a hexadecimal number");
        value = (value << 4) | static_cast<uint64_t>(digit);
        // Checked after every digit, so value has at most 32 bits before each shift and cannot
        // overflow 64. Leading zeros cost nothing, however many there are.
        if (value > 0xFFFFFFFFull) throw std::invalid_argument("\"" + piece + "\" is too large for 32 bits");
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

std::u16string ZR_TextUtilities::UnicodeToString(const std::optional<std::string>& escaped) {
    if (!escaped || escaped->empty()) return {};
    std::string rest;
    rest.reserve(escaped->size());
    // Dropping every backslash makes singly and doubly escaped content read the same.
    for (char c : *escaped)
        if (c != '\\') rest += c;
    std::u16string out;
    size_t cut = rest.find('u');
    while (cut != std::string::npos) {
        const size_t next = rest.find('u', cut + 1);
        const std::string piece = rest.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
        // Only the low 16 bits are kept: "1F600" yields 0xF600, so a character above U+FFFF has to
        // be written as two surrogate escapes.
        out += static_cast<char16_t>(ParseHexPiece(piece) & 0xFFFFu);
        cut = next;
    }
    return out;
}

// One unit from U+0600 to U+06FF is enough; Hebrew and the Arabic presentation forms do not count.
bool ZR_TextUtilities::IsRTL(const std::u16string& text) {
    for (char16_t c : text)
        if (c >= 0x0600 && c <= 0x06FF) return true;
    return false;
}

std::string ZR_TextUtilities::CodePointText(uint32_t cp) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form, so they are replaced before
    // the length is chosen.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+25A1 takes this branch and becomes the bytes E2 96 A1.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace ZR_Text
