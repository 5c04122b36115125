#pragma once
// Character groups: the placed characters of one font. A glyph font's group splits its
// characters by atlas page into render infos (one mesh per page); the emoji group holds the
// emoji, which the passes draw one by one with their pictures.
#include <memory>
#include <vector>

#include "text/ZR_CharacterBase.h"
#include "text/ZR_TextMesh.h"
#include "text/ZR_TextRenderInfo.h"

namespace ZR_Text {

class IText {
public:
    virtual ~IText() = default;
    virtual const std::vector<std::shared_ptr<ZR_CharacterBase>>& GetCharacters() const = 0;
    virtual void SetCharacter(const std::shared_ptr<ZR_CharacterBase>& character) = 0;
    virtual std::shared_ptr<ZR_FontAssetBase> GetFont() const = 0;
    // The render infos that hold characters, in page order.
    virtual std::vector<std::shared_ptr<ZR_TextRenderInfo>> GetTextRenderInfos() = 0;
    virtual void Clear() = 0;
};

class ZR_CharacterText : public IText {
public:
    // One render info per atlas page the font has now, in page order.
    explicit ZR_CharacterText(std::shared_ptr<ZR_FontAssetBase> font);

    std::vector<std::shared_ptr<ZR_CharacterBase>> m_Characters;
    std::unique_ptr<ZR_TextMesh> m_TextMesh;  // named "CharacterText"
    int m_CharacterCount = 0;
    int m_WhiteSpaceCount = 0;
    std::shared_ptr<ZR_FontAssetBase> m_Font;
    std::vector<std::shared_ptr<ZR_TextRenderInfo>> m_RenderInfos;

    const std::vector<std::shared_ptr<ZR_CharacterBase>>& GetCharacters() const override { return m_Characters; }
    void SetCharacter(const std::shared_ptr<ZR_CharacterBase>& character) override;
    std::shared_ptr<ZR_FontAssetBase> GetFont() const override { return m_Font; }
    std::vector<std::shared_ptr<ZR_TextRenderInfo>> GetTextRenderInfos() override;
    void Clear() override;
    // One quad per non-white-space character; none when the group holds only white space
    // (nothing in the engine calls it).
    std::shared_ptr<orvik::gpu::Mesh> GetTextMesh();
};

class ZR_EmojiText : public IText {
public:
    explicit ZR_EmojiText(std::shared_ptr<ZR_FontAssetBase> emojiFont);

    std::vector<std::shared_ptr<ZR_CharacterBase>> m_Characters;
    std::shared_ptr<ZR_FontAssetBase> m_EmojiFont;

    const std::vector<std::shared_ptr<ZR_CharacterBase>>& GetCharacters() const override { return m_Characters; }
    void SetCharacter(const std::shared_ptr<ZR_CharacterBase>& character) override;
    std::shared_ptr<ZR_FontAssetBase> GetFont() const override { return m_EmojiFont; }
    // Not implemented for emoji: throws std::logic_error.
    std::vector<std::shared_ptr<ZR_TextRenderInfo>> GetTextRenderInfos() override;
    void Clear() override {}
    std::shared_ptr<orvik::gpu::Mesh> GetTextMesh() { return nullptr; }
};

}  // namespace ZR_Text
