#pragma once
// Characters of the distance-field text engine: one glyph or one emoji with its quad.
//
// The translation creates them (one record per character, ZR_CharacterInfo); the layouts place
// them at an advance (Calculate) and sort them into character groups (ZR_CharacterGroups.h).
// A character owns its vertices info and its own one-quad mesh.
#include <cstdint>
#include <memory>
#include <string>

#include "text/CharacterVerticesInfo.h"
#include "text/ZR_FontAssetBase.h"
#include "text/ZR_TextMesh.h"

namespace orvik::gpu {
class Mesh;
}

namespace ZR_Text {

enum class CharacterType { Normal = 0, Fallback = 1, Emoji = 2, Memoji = 3 };

class ZR_CharacterBase {
public:
    ZR_CharacterBase(uint32_t code, const ZR_Glyph& glyph);
    virtual ~ZR_CharacterBase() = default;
    ZR_CharacterBase(const ZR_CharacterBase&) = delete;
    ZR_CharacterBase& operator=(const ZR_CharacterBase&) = delete;

    uint32_t charCodeDecimal;
    std::u16string emojiChar;  // emoji characters only
    char16_t charCode;         // the low 16 bits of charCodeDecimal
    int index = 0;             // the place among the placed characters, set by the layout
    ZR_Glyph glyph;
    std::shared_ptr<CharacterVerticesInfo> verticesInfo;
    std::unique_ptr<ZR_TextMesh> m_TextMesh;  // one quad, named "characterBase"; none after Clear

    bool isWhiteSpace() const { return IsWhiteSpace(charCode); }
    // Unicode white space: the separators Zs, Zl, Zp and the controls U+0009-U+000D, U+0085.
    static bool IsWhiteSpace(char16_t c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
               c == 0x3000;
    }

    // The character's own mesh with quad 0 filled from the vertices info (runtime positions with
    // the offset, atlas coordinates, scale channel, colours); none after Clear.
    std::shared_ptr<orvik::gpu::Mesh> mesh();

    // The quad at an advance. `font` is the record's font; `faceDilateScale` the text's outline
    // dilate scale.
    virtual void Calculate(float xAdvance, float yAdvance, float padding, const ZR_FontAssetBase* font,
                           float faceDilateScale, bool isBold, bool isItalic) = 0;
    // The same with every coordinate multiplied by `scale` (nothing in the engine calls it).
    virtual void Calculate(float xAdvance, float yAdvance, float scale, float padding, const ZR_FontAssetBase* font,
                           float faceDilateScale, bool isBold, bool isItalic) = 0;
    // Releases the character's mesh.
    virtual void Clear();
};

class ZR_NormalCharacter : public ZR_CharacterBase {
public:
    ZR_NormalCharacter(uint32_t code, const ZR_Glyph& glyph);

    void Calculate(float xAdvance, float yAdvance, float padding, const ZR_FontAssetBase* font,
                   float faceDilateScale, bool isBold, bool isItalic) override;
    void Calculate(float xAdvance, float yAdvance, float scale, float padding, const ZR_FontAssetBase* font,
                   float faceDilateScale, bool isBold, bool isItalic) override;
    // A flat quad along the advance (nothing in the engine calls it).
    void CalculateWhiteSpace(float xAdvance, float yAdvance);
};

class ZR_EmojiCharacter : public ZR_CharacterBase {
public:
    ZR_EmojiCharacter(uint32_t code, const std::u16string& emoji, const ZR_Glyph& glyph);

    void Calculate(float xAdvance, float yAdvance, float padding, const ZR_FontAssetBase* font,
                   float faceDilateScale, bool isBold, bool isItalic) override;
    void Calculate(float xAdvance, float yAdvance, float scale, float padding, const ZR_FontAssetBase* font,
                   float faceDilateScale, bool isBold, bool isItalic) override;
};

// One translated character: the character, its type and the font its glyph or picture comes from.
struct ZR_CharacterInfo {
    CharacterType characterType = CharacterType::Normal;
    std::shared_ptr<ZR_CharacterBase> character;
    std::shared_ptr<ZR_FontAssetBase> characterFont;
    int fallbackFontIndex = 0;  // the index in the fallback list for fallback characters
};

}  // namespace ZR_Text
