#pragma once
// ZR_TextUtilities: the text engine's log lines, constants and small character tables.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    static constexpr std::string_view logPrefix = "[ZR_Text]   ";
    static constexpr std::string_view warningPrefix = "[ZR_Text]  [Warning]  ";
    static constexpr std::string_view errorPrefix = "[ZR_Text]  [Error]  ";

    // "" for an empty path; else the text after the last "/" (the whole path without one). For an
    // emoji folder the path is first cut before its last "/", so "a/b/" names "b".
    static std::string GetFontName(const std::string& fontPath, bool isEmoji);

    static void TextLog(std::string_view text);
    static void TextLogWarning(std::string_view text);
    static void TextLogError(std::string_view text);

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
