/*
 * Converts escaped text content into character records, each with its glyph and the font that
 * supplied it. Translator unescapes and limits the text, picks the direction and hands over to one
 * of two walkers. Both walkers try emoji sequences first and send the remaining code units one by
 * one through the chain of fonts. The character lookups depend on the font face loaded at that
 * moment, so each font's face is loaded just before it is asked, and the engine is shut down only
 * after the last record is made. A failed lookup ends in a square or a space, so the walkers get a
 * record every time.
 */
#include "text/ZR_TextTranslator.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/fonts/FontEngine.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace {

// Ranges of the Basic Multilingual Plane, generated from the Unicode Character Database
// (version 14.0.0) through Python's unicodedata: general category Nd (decimal digit number),
// and general categories Ps and Pe (open and close punctuation) together.
struct CodeRange {
    // Both ends belong to the range. InRanges does a binary search, so each table must stay sorted
    // by first and free of overlaps; a new range goes in at its sorted place.
    char16_t first, last;
};
constexpr CodeRange kDecimalDigits[] = {
    {0x0030, 0x0039}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x07C0, 0x07C9}, {0x0966, 0x096F}, {0x09E6, 0x09EF},
    {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE6, 0x0BEF}, {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF},
    {0x0D66, 0x0D6F}, {0x0DE6, 0x0DEF}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9}, {0x0F20, 0x0F29}, {0x1040, 0x1049},
    {0x1090, 0x1099}, {0x17E0, 0x17E9}, {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19D9}, {0x1A80, 0x1A89},
    {0x1A90, 0x1A99}, {0x1B50, 0x1B59}, {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0xA620, 0xA629},
    {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9},
    {0xFF10, 0xFF19},
};
// Opening and closing marks share one table, so a mixed sequence such as ")(" counts as a single
// run when runs are reversed.
constexpr CodeRange kOpenClosePunctuation[] = {
    {0x0028, 0x0029}, {0x005B, 0x005B}, {0x005D, 0x005D}, {0x007B, 0x007B}, {0x007D, 0x007D}, {0x0F3A, 0x0F3D},
    {0x169B, 0x169C}, {0x201A, 0x201A}, {0x201E, 0x201E}, {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E},
    {0x2308, 0x230B}, {0x2329, 0x232A}, {0x2768, 0x2775}, {0x27C5, 0x27C6}, {0x27E6, 0x27EF}, {0x2983, 0x2998},
    {0x29D8, 0x29DB}, {0x29FC, 0x29FD}, {0x2E22, 0x2E29}, {0x2E42, 0x2E42}, {0x2E55, 0x2E5C}, {0x3008, 0x3011},
    {0x3014, 0x301B}, {0x301D, 0x301F}, {0xFD3E, 0xFD3F}, {0xFE17, 0xFE18}, {0xFE35, 0xFE44}, {0xFE47, 0xFE48},
    {0xFE59, 0xFE5E}, {0xFF08, 0xFF09}, {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D}, {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D},
    {0xFF5F, 0xFF60}, {0xFF62, 0xFF63},
};

template <size_t N>
bool InRanges(const CodeRange (&ranges)[N], char16_t c) {
    // Finds the first range that starts after c; only the range before it can hold c. For 0x0035
    // the search stops at 0x0660, and the range before, 0x0030 to 0x0039, contains it; 0x0040
    // lands on the same range but lies past its end. A value below the first range gives begin,
    // which has no predecessor, hence the test before std::prev.
    const CodeRange* it =
        std::upper_bound(std::begin(ranges), std::end(ranges), c, [](char16_t v, const CodeRange& r) { return v < r.first; });
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

bool IsDecimalDigit(char16_t c) { return InRanges(kDecimalDigits, c); }
bool IsOpenOrClosePunctuation(char16_t c) { return InRanges(kOpenClosePunctuation, c); }

// A character above U+FFFF takes two units, a high surrogate followed by a low one: U+1F600 is
// D83D DE00.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code units as they come back from a UTF-8 encode and decode: a surrogate without its
// partner becomes U+FFFD.
std::u16string Utf8RoundTrip(std::u16string_view units) {
    std::u16string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            out += c;
            // The partner is consumed here, so the next turn does not mistake it for a lone
            // surrogate. Every input unit yields one output unit: D83D 0041 becomes FFFD 0041,
            // still two units.
            out += units[++i];
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out += u'\uFFFD';
        } else {
            out += c;
        }
    }
    return out;
}

// The emoji that starts at `position`: the longest of the emoji font's text lengths whose code
// units (after the UTF-8 round trip) name a picture. Returns the number of code units matched
// (0 for none) and the emoji text.
std::pair<size_t, std::u16string> MatchEmoji(const std::u16string& text, size_t position,
                                             const std::shared_ptr<ZR_FontAssetBase>& emojiFont) {
    // A null emoji font, or one that is not a sprite font, gives a null pointer here and so
    // matches nothing.
    const auto* sprite = dynamic_cast<const ZR_SpriteFontAsset*>(emojiFont.get());
    if (!sprite || sprite->emojiCharLens.empty()) return {0, {}};
    // Walking backwards tries the longest length first as long as the lengths are in ascending
    // order. Otherwise a short picture could win over a longer sequence that begins with the same
    // units, and the rest would be drawn as separate characters.
    for (auto it = sprite->emojiCharLens.rbegin(); it != sprite->emojiCharLens.rend(); ++it) {
        if (*it <= 0) continue;
        const size_t length = static_cast<size_t>(*it);
        // The callers pass a position inside the text, so the subtraction cannot wrap below zero.
        if (text.size() - position < length) continue;
        std::u16string candidate = Utf8RoundTrip(std::u16string_view(text).substr(position, length));
        if (!candidate.empty() && sprite->GetEmojiTexture(candidate)) return {length, std::move(candidate)};
    }
    return {0, {}};
}

// Main-font and emoji records carry index 0 as well, so the index means a place in the fallback
// list only when the type is Fallback.
ZR_CharacterInfo Record(CharacterType type, std::shared_ptr<ZR_CharacterBase> character,
                        const std::shared_ptr<ZR_FontAssetBase>& font, int fallbackIndex) {
    ZR_CharacterInfo info;
    info.characterType = type;
    info.character = std::move(character);
    info.characterFont = font;
    info.fallbackFontIndex = fallbackIndex;
    return info;
}

// Content that unescapes to nothing although it is not empty: it holds no "\u" escape (plain
// text, for instance), and nothing would be drawn without a word.
std::string NoEscapesError(std::string_view layerGuid, const std::string& content) {
    // At most 40 bytes are shown, cut before a whole UTF-8 character; control characters show as "?".
    size_t cut = std::min<size_t>(content.size(), 40);
    while (cut > 0 && cut < content.size() && (static_cast<unsigned char>(content[cut]) & 0xC0) == 0x80) --cut;
    // If a three-byte character fills bytes 39 to 41, byte 40 is a continuation byte, so the cut
    // steps back to 39 and the character is left out whole.
    const std::string shown = content.substr(0, cut);
    std::string quoted;
    for (char c : shown) {
        // The cast matters: where char is signed, the bytes of a non-ASCII character are negative
        // and would pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) quoted += '?';
        else quoted += c;
    }
    if (cut < content.size()) quoted += "...";
    return ZR_TextUtilities::LayerPrefix(layerGuid) + "the text content \"" + quoted + "\" (" + std::to_string(content.size()) +
           " bytes) holds no \"\\u\" escapes of UTF-16 code units, so the text draws nothing";
}

}  // namespace

std::pair<std::vector<ZR_CharacterInfo>, bool> ZR_TextTranslator::Translator(
    const std::optional<std::string>& inputText, const std::shared_ptr<ZR_FontAssetBase>& mainFont,
    const ZR_FallbackFonts& fallbackFont, const std::shared_ptr<ZR_FontAssetBase>& emojiFont,
    std::string_view layerGuid) {
    // A malformed piece throws here, before this call has loaded a face, so the engine shutdown
    // below is not missed.
    std::u16string text = ZR_TextUtilities::UnicodeToString(inputText);
    // Missing or empty content is a normal empty text and is not reported; the error is for
    // content that was present but gave no code units. The call still goes on and returns an empty
    // list.
    if (text.empty() && inputText && !inputText->empty()) ZR_TextUtilities::TextLogError(NoEscapesError(layerGuid, *inputText));
    if (text.size() > ZR_TextUtilities::maxContentUnits) {
        // Keep whole characters: a high surrogate whose partner is cut off goes too.
        size_t keep = ZR_TextUtilities::maxContentUnits;
        if (IsHighSurrogate(text[keep - 1])) --keep;
        ZR_TextUtilities::TextLogError(ZR_TextUtilities::LayerPrefix(layerGuid) + "\"TextContent\" holds " + std::to_string(text.size()) +
                                       " UTF-16 code units, more than the limit of " +
                                       std::to_string(ZR_TextUtilities::maxContentUnits) + " for one text; only the first " +
                                       std::to_string(keep) + " are laid out");
        text.resize(keep);
    }
    // Decided on the shortened text, so an Arabic unit beyond the limit has no influence on the
    // direction.
    const bool isRTL = ZR_TextUtilities::IsRTL(text);
    std::vector<ZR_CharacterInfo> records;
    // Both walkers use the main font without a null test, so they run only when there is one.
    if (mainFont)
        records = isRTL ? TranslatorWithRTL(text, mainFont, fallbackFont, emojiFont)
                        : TranslatorWithLTR(text, mainFont, fallbackFont, emojiFont);
    orvik::fonts::FontEngine::DestroyFontEngine();
    return {std::move(records), isRTL};
}

// Walks forwards and adds spaces around line feeds where a line would be empty. "A\nB" gives A,
// LF, B; "A\n\nB" gives A, LF, space, LF, B; "A\n" gives A, LF, space.
std::vector<ZR_CharacterInfo> ZR_TextTranslator::TranslatorWithLTR(const std::u16string& text,
                                                                   const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                                   const ZR_FallbackFonts& fallbackFont,
                                                                   const std::shared_ptr<ZR_FontAssetBase>& emojiFont) {
    std::vector<ZR_CharacterInfo> records;
    // Starting as true makes a leading line feed count as ending an empty line, so it gets a space
    // in front.
    bool lineBreak = true;  // the previous output ended a line
    size_t i = 0;
    while (i < text.size()) {
        // Kept aside because lineBreak is reset before the line-feed test below needs the previous
        // value.
        const bool lastBreak = lineBreak;
        // Emoji go first, since the single-unit path would tear a sequence into its code units.
        if (auto [length, emoji] = MatchEmoji(text, i, emojiFont); length > 0) {
            records.push_back(LoadEmoji(emoji, emojiFont, mainFont));
            lineBreak = false;
            i += length;
            continue;
        }
        const char16_t c = text[i];
        ZR_CharacterInfo record = LoadCharacterInfo(c, mainFont, fallbackFont);
        lineBreak = false;
        if (c == ZR_TextUtilities::lineFeed) {
            if (i != 0 && i == text.size() - 1) {
                if (lastBreak) records.push_back(GetWhiteSpaceCharacter(mainFont));
                records.push_back(std::move(record));
                // The line feed has already been stored, so the shared push_back below adds this
                // space after it and the last line is not empty.
                record = GetWhiteSpaceCharacter(mainFont);
            } else if (lastBreak) {
                records.push_back(GetWhiteSpaceCharacter(mainFont));
            }
            lineBreak = true;
        }
        records.push_back(std::move(record));
        ++i;
    }
    return records;
}

std::vector<ZR_CharacterInfo> ZR_TextTranslator::TranslatorWithRTL(const std::u16string& rtlText,
                                                                   const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                                   const ZR_FallbackFonts& fallbackFont,
                                                                   const std::shared_ptr<ZR_FontAssetBase>& emojiFont) {
    // The records are made from the end, so runs reversed beforehand come out in reading order:
    // U+0628 followed by "12" becomes U+0628 "21", and the backward walk yields 1, 2, U+0628. The
    // emoji search has to use this changed text too, so that its positions agree with the walk.
    const std::u16string text = HandleArabicCharacterWithLTR(rtlText);

    // The emoji sequences, by the position of their last code unit.
    std::map<size_t, size_t> emojiStarts;
    // Sequences can only be matched from their first unit, while the walk below meets the last
    // unit first, so they are located in a forward pass. An emoji in units 3 and 4 is stored as
    // emojiStarts[4] = 3; the walk finds it at 4 and goes on with unit 2.
    for (size_t i = 0; i < text.size();) {
        const size_t length = MatchEmoji(text, i, emojiFont).first;
        if (length == 0) {
            ++i;
            continue;
        }
        emojiStarts[i + length - 1] = i;
        i += length;
    }

    std::vector<ZR_CharacterInfo> records;
    bool lineBreak = true;
    // end is one past the unit to handle, which lets an unsigned counter run down to 0 without
    // wrapping.
    for (size_t end = text.size(); end > 0;) {
        const size_t i = end - 1;
        if (auto it = emojiStarts.find(i); it != emojiStarts.end()) {
            const size_t first = it->second;
            // The round trip rebuilds the same text under which MatchEmoji found the picture.
            records.push_back(
                LoadEmoji(Utf8RoundTrip(std::u16string_view(text).substr(first, i - first + 1)), emojiFont, mainFont));
            lineBreak = false;
            end = first;
            continue;
        }
        const char16_t c = text[i];
        ZR_CharacterInfo record = LoadCharacterInfo(c, mainFont, fallbackFont);
        // The first unit of the text is the last one placed, so a line feed here closes the output
        // and needs a space after it, as a final line feed does in TranslatorWithLTR. With a
        // letter X, "\nX" gives X, LF, space.
        if (c == ZR_TextUtilities::lineFeed && i == 0 && text.size() >= 2) {
            if (lineBreak) records.push_back(GetWhiteSpaceCharacter(mainFont));
            records.push_back(std::move(record));
            records.push_back(GetWhiteSpaceCharacter(mainFont));
            break;
        }
        if (c == ZR_TextUtilities::lineFeed) {
            if (lineBreak) records.push_back(GetWhiteSpaceCharacter(mainFont));
            lineBreak = true;
        } else {
            lineBreak = false;
        }
        records.push_back(std::move(record));
        end = i;
    }
    return records;
}

std::u16string ZR_TextTranslator::HandleArabicCharacterWithLTR(const std::u16string& rtlText) {
    std::u16string text = rtlText;
    // Maximal runs of one class; a unit is either a digit, a bracket, or neither.
    size_t i = 0;
    while (i < text.size()) {
        // The chosen test stays fixed for the whole run, so a digit run ends at a bracket and the
        // reverse: "(12)" becomes "(21)", with each single bracket left alone.
        bool (*inClass)(char16_t) = nullptr;
        if (IsDecimalDigit(text[i]))
            inClass = IsDecimalDigit;
        else if (IsOpenOrClosePunctuation(text[i]))
            inClass = IsOpenOrClosePunctuation;
        if (!inClass) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && inClass(text[end])) ++end;
        if (end - i >= 2) std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return text;
}

ZR_CharacterInfo ZR_TextTranslator::LoadEmoji(const std::u16string& emojiCode,
                                               const std::shared_ptr<ZR_FontAssetBase>& emojiFont,
                                               const std::shared_ptr<ZR_FontAssetBase>& mainFont) {
    if (emojiFont) {
        // The picture is looked up by its text; the code passed is 0.
        auto [found, glyph] = emojiFont->GetCharacter(0, emojiCode);
        if (found) {
            // The picture is drawn one main-font em high, centred on the main font's line.
            auto& m = glyph.metrics;
            // Saved before the height is overwritten, because the width needs the old ratio. A 136
            // x 128 picture with a 64-point main font becomes 68 x 64, with a left bearing of 6.8
            // and an advance of 74. The advance follows the height, not the width. A height of 0
            // gives width 0 instead of a division by zero.
            const float oldHeight = m.height;
            const float height = static_cast<float>(mainFont->fontPointSize);
            m.height = height;
            m.width = oldHeight != 0 ? m.width * height / oldHeight : 0.0f;
            m.horizontalBearingX = m.width * 0.1f;
            m.horizontalAdvance = height + 10.0f;
            // Half of the line's spare height goes above the picture: with ascent 60, line height
            // 80 and height 64 the top lies at 60 - 8 = 52.
            m.horizontalBearingY = mainFont->faceInfo.ascentLine + (mainFont->faceInfo.lineHeight - height) * -0.5f;
            auto character = std::make_shared<ZR_EmojiCharacter>(0, emojiCode, glyph);
            return Record(CharacterType::Emoji, std::move(character), emojiFont, 0);
        }
    }
    return GetWhiteSpaceCharacter(mainFont);
}

// Tries the main font, then each fallback in list order, then the square, then a space. The order
// is what makes an earlier font win when several have the character.
ZR_CharacterInfo ZR_TextTranslator::LoadCharacterInfo(char16_t unicode,
                                                      const std::shared_ptr<ZR_FontAssetBase>& mainFont,
                                                      const ZR_FallbackFonts& fallbackFont) {
    mainFont->LoadFontFace();
    if (auto character = LoadCharacter(unicode, mainFont)) return Record(CharacterType::Normal, character, mainFont, 0);

    std::shared_ptr<ZR_FontAssetBase> squareFont;
    int squareIndex = 0;
    if (fallbackFont) {
        for (size_t i = 0; i < fallbackFont->size(); ++i) {
            const auto& font = (*fallbackFont)[i];
            if (!font) continue;  // a fallback that failed to load
            // Only remembered here; the font still takes its normal turn for the character itself.
            // If the name occurs twice, the later entry is kept.
            if (font->fontName == squareFontName) {
                squareFont = font;
                squareIndex = static_cast<int>(i);
            }
            font->LoadFontFace();
            if (auto character = LoadCharacter(unicode, font))
                return Record(CharacterType::Fallback, character, font, static_cast<int>(i));
        }
    }
    if (squareFont) {
        // Fallbacks after the square font may have loaded their own faces since, so its face has
        // to be loaded again.
        squareFont->LoadFontFace();
        if (auto square = LoadCharacter(static_cast<char16_t>(ZR_TextUtilities::temporaryCharacter), squareFont))
            return Record(CharacterType::Fallback, square, squareFont, squareIndex);
    }
    // Units are looked up singly, so a surrogate pair that matched no emoji arrives as two units;
    // if both get this far there are two warnings, each showing U+FFFD.
    ZR_TextUtilities::TextLogWarning("发现从主字体包和补充字体包以及□都无法加载:【" + ZR_TextUtilities::CodePointText(unicode) + "】,已使用空格替换");
    return GetWhiteSpaceCharacter(mainFont);
}

ZR_CharacterInfo ZR_TextTranslator::GetWhiteSpaceCharacter(const std::shared_ptr<ZR_FontAssetBase>& mainFont) {
    // The lookup before this one may have left another font's face loaded.
    mainFont->LoadFontFace();
    // LoadCharacter ignores the found flag for a space, so this record has a character even when
    // the font reports no space glyph.
    return Record(CharacterType::Normal, LoadCharacter(static_cast<char16_t>(ZR_TextUtilities::whiteSpace), mainFont),
                  mainFont, 0);
}

std::shared_ptr<ZR_NormalCharacter> ZR_TextTranslator::LoadCharacter(char16_t unicode,
                                                                     const std::shared_ptr<ZR_FontAssetBase>& font) {
    // Tested before the font, so the main font accepts a line feed at once and no fallback is
    // searched for it.
    if (unicode == ZR_TextUtilities::lineFeed) return std::make_shared<ZR_NormalCharacter>(unicode, ZR_Glyph{});
    if (!font) return nullptr;
    if (unicode == ZR_TextUtilities::whiteSpace) {
        // A space borrows the box of the letter A and keeps its own advance; the found flags
        // do not matter (a space has no pixels and is never found).
        const ZR_Glyph a = font->GetCharacter(ZR_TextUtilities::characterA, u"").second;
        ZR_Glyph space = font->GetCharacter(ZR_TextUtilities::whiteSpace, u"").second;
        space.metrics.width = a.metrics.width;
        space.metrics.height = a.metrics.height;
        space.metrics.horizontalBearingX = a.metrics.horizontalBearingX;
        space.metrics.horizontalBearingY = a.metrics.horizontalBearingY;
        space.glyphRect = a.glyphRect;
        return std::make_shared<ZR_NormalCharacter>(unicode, space);
    }
    auto [found, glyph] = font->GetCharacter(unicode, u"");
    // Null tells LoadCharacterInfo to try the next font.
    if (!found) return nullptr;
    return std::make_shared<ZR_NormalCharacter>(unicode, glyph);
}

}  // namespace ZR_Text
