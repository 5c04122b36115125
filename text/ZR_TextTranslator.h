#pragma once
// ZR_TextTranslator: turns a text's escaped content into the ordered character records that the
// layouts place.
//
// The content is unescaped ("\uXXXX" code units), read right to left when it holds an Arabic
// code unit (records last character first, digit and bracket runs kept in reading order), split
// into emoji sequences (matched against the emoji font's pictures, longest first) and single code
// units looked up in the main font, then the fallback fonts, then the square U+25A1 of the
// designated square font, else replaced by a space. Line feeds get whitespace records around
// them so that every line holds a character. No face stays loaded in the rasteriser afterwards.
//
// Main thread only: the rasteriser's loaded face is shared state.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/ZR_CharacterBase.h"
#include "text/ZR_FontAssetBase.h"

namespace ZR_Text {

// The fallback fonts in list order; an entry is null where that font failed to load.
using ZR_FallbackFonts = std::optional<std::vector<std::shared_ptr<ZR_FontAssetBase>>>;

class ZR_TextTranslator {
public:
    ZR_TextTranslator() = delete;

    // The file name of the fallback font whose U+25A1 stands in for a character no font has.
    static constexpr const char* squareFontName = "苹方-简.ttf";

    // (records in placement order, whether the text runs right to left); the errors about the
    // content name the text layer `layerGuid`. Throws
    // std::invalid_argument when a piece of the escaped content is not a hexadecimal number.
    // Without a main font the list is empty.
    static std::pair<std::vector<ZR_CharacterInfo>, bool> Translator(const std::optional<std::string>& inputText,
                                                                     const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                                     const ZR_FallbackFonts& fallbackFont,
                                                                     const std::shared_ptr<ZR_FontAssetBase>& emojiFont,
                                                                     std::string_view layerGuid = {});

    // The records of an unescaped text in reading order.
    static std::vector<ZR_CharacterInfo> TranslatorWithLTR(const std::u16string& text,
                                                           const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                           const ZR_FallbackFonts& fallbackFont,
                                                           const std::shared_ptr<ZR_FontAssetBase>& emojiFont);
    // The records of an unescaped right-to-left text, last character first.
    static std::vector<ZR_CharacterInfo> TranslatorWithRTL(const std::u16string& text,
                                                           const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                           const ZR_FallbackFonts& fallbackFont,
                                                           const std::shared_ptr<ZR_FontAssetBase>& emojiFont);

    // The text with every run of two or more decimal digits, and every run of two or more
    // opening or closing brackets, reversed in place.
    static std::u16string HandleArabicCharacterWithLTR(const std::u16string& rtlText);

    // An emoji record with metrics fitted to the main font, or the whitespace record when the
    // emoji font has no picture for the text.
    static ZR_CharacterInfo LoadEmoji(const std::u16string& emojiCode, const std::shared_ptr<ZR_FontAssetBase>& emojiFont,
                                      const std::shared_ptr<ZR_FontAssetBase>& mainFont);
    // The record of one code unit from the first font that has it.
    static ZR_CharacterInfo LoadCharacterInfo(char16_t unicode, const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                              const ZR_FallbackFonts& fallbackFont);
    // A space of the main font (its face is loaded first).
    static ZR_CharacterInfo GetWhiteSpaceCharacter(const std::shared_ptr<ZR_FontAssetBase>& mainFont);
    // The character of one code unit from a font whose face is loaded; none when the font has no
    // glyph. A line feed needs no glyph; a space takes the box of the letter A and keeps its own
    // advance.
    static std::shared_ptr<ZR_NormalCharacter> LoadCharacter(char16_t unicode,
                                                             const std::shared_ptr<ZR_FontAssetBase>& font);
};

}  // namespace ZR_Text
