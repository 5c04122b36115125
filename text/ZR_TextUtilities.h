#pragma once
// ZR_TextUtilities: the text engine's log lines, constants and small character tables.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/math/Vector.h"

namespace ZR_Text {

class ZR_TextUtilities {
public:
    ZR_TextUtilities() = delete;

    // Logging switch; on from the start.
    static inline bool enableLog = true;

    static constexpr uint32_t lineFeed = 10;
    static constexpr uint32_t whiteSpace = 32;  // its glyph borrows the metrics of the letter A
    static constexpr uint32_t characterA = 65;
    static constexpr uint32_t temporaryCharacter = 9633;  // U+25A1, shown for a character no font has
    static constexpr float gradientScale = 10.0f;
    static constexpr int characterPadding = 9;
    static constexpr float normalWeight = 0.0f;
    static constexpr float boldWeight = 0.75f;
    static constexpr float italicStyle = 35.0f;
    static constexpr int defaultFontSize = 250;
    // The largest load point size whose em square and padding fit the free area of one atlas
    // page (1023 - 2 x 9). A glyph loaded larger could never be placed, and rasterising it alone
    // costs seconds and gigabytes.
    static constexpr int maxLoadFontSize = 1005;
    // The most UTF-16 code units of content one text lays out; the rest is dropped with an error.
    // Every unit becomes a character record or two (a line feed brings a space), and hundreds of
    // thousands of them would take gigabytes.
    static constexpr size_t maxContentUnits = 65536;

    static constexpr std::string_view logPrefix = "[ZR_Text]   ";
    static constexpr std::string_view warningPrefix = "[ZR_Text]  [Warning]  ";
    static constexpr std::string_view errorPrefix = "[ZR_Text]  [Error]  ";

    // "" for an empty path; else the text after the last "/" (the whole path without one). For an
    // emoji folder the path is first cut before its last "/", so "a/b/" names "b".
    static std::string GetFontName(const std::string& fontPath, bool isEmoji);

    // A code point as UTF-8 text for a log line; a surrogate code point comes out as U+FFFD.
    static std::string CodePointText(uint32_t codePoint);

    // `size` brought down to maxLoadFontSize (sizes up to it are returned unchanged).
    static int ClampLoadFontSize(int size);
    // How an error names the text layer of `layerGuid`: "text layer 'title': " (without a guid,
    // as for a size query of the host, "text layer: ").
    static std::string LayerPrefix(std::string_view layerGuid);
    // The error for a load point size above maxLoadFontSize.
    static std::string LoadFontSizeError(std::string_view layerGuid, int size);

    static void TextLog(std::string_view text);
    static void TextLogWarning(std::string_view text);
    static void TextLogError(std::string_view text);
    // Every warning line (prefix included) is also handed to these handlers while logging is on;
    // the warning log itself writes nothing. Empty at start.
    static ZRLogger::ErrorAction OnWarning;

    // The text of escaped content: a run of "\u" escapes of UTF-16 code units (a surrogate pair
    // as two escapes). "" for absent or empty content. Every "\" is removed, the rest cut at each
    // "u", the first piece dropped, and each further piece read as a hexadecimal number (blanks
    // around it allowed) whose low 16 bits are one code unit; so content without a "u" gives "".
    // Throws std::invalid_argument for a piece that is not a hexadecimal number.
    static std::u16string UnicodeToString(const std::optional<std::string>& escaped);
    // Whether the text holds a code unit of the Arabic block, U+0600 to U+06FF.
    static bool IsRTL(const std::u16string& text);

    // A to Z, a to z, and every decimal digit of the Basic Multilingual Plane.
    static bool IsUpperOrLowerOrDigitLtter(char16_t c);
    // True for anything but A to Z and a to z.
    static bool IsAsciiNonAlphabetic(char16_t c);

    static std::vector<uint32_t> GetAllDigitLtter();       // A..Z then a..z
    static std::vector<uint32_t> GetAllUpperDigitLtter();  // A..Z
    static std::vector<uint32_t> GetAllLowerDigitLtter();  // a..z

    // The pivot of a text alignment by its value (Left 0, Center 1, Right 2): (0, 1), (0.5, 0.5),
    // (1, 1); (0.5, 0.5) for any other value.
    template <class Alignment>
    static orvik::Vector2 GetPivotWithAlignmentType(Alignment alignment) {
        return PivotOf(static_cast<int>(alignment));
    }

private:
    static orvik::Vector2 PivotOf(int alignment);
};

}  // namespace ZR_Text
