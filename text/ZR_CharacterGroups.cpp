/*
 * Collects the placed characters of one font and hands them on for drawing, either as one render
 * info per atlas page or as a single mesh of quads. SetCharacter fills a group and keeps the
 * counts that let both outputs stop early when there is nothing but white space. The emoji group
 * only stores its characters.
 */
#include "text/ZR_CharacterGroups.h"

#include <stdexcept>

namespace ZR_Text {

ZR_CharacterText::ZR_CharacterText(std::shared_ptr<ZR_FontAssetBase> font)
    : m_TextMesh(std::make_unique<ZR_TextMesh>(1, "CharacterText")), m_Font(std::move(font)) {
    if (!m_Font) return;
    m_RenderInfos.reserve(m_Font->unicodeAtlasLookup.size());
    // The pages are taken once, here, so a page the font opens later has no render info in this
    // group. Look up the glyphs before building it.
    for (const auto& [unicodes, texture] : m_Font->unicodeAtlasLookup)
        m_RenderInfos.push_back(std::make_shared<ZR_TextRenderInfo>(unicodes, texture));
}

void ZR_CharacterText::SetCharacter(const std::shared_ptr<ZR_CharacterBase>& character) {
    if (!character) return;
    m_Characters.push_back(character);
    ++m_CharacterCount;
    if (character->isWhiteSpace()) ++m_WhiteSpaceCount;
}

std::vector<std::shared_ptr<ZR_TextRenderInfo>> ZR_CharacterText::GetTextRenderInfos() {
    if (m_CharacterCount - m_WhiteSpaceCount <= 0) return {};
    // The infos are kept between calls, so they are reset before the characters are offered again.
    for (auto& info : m_RenderInfos) info->Reset();
    for (const auto& character : m_Characters) {
        if (character->isWhiteSpace()) continue;
        for (auto& info : m_RenderInfos) info->AddCharacter(character);
    }
    std::vector<std::shared_ptr<ZR_TextRenderInfo>> used;
    for (const auto& info : m_RenderInfos)
        if (!info->characters.empty()) used.push_back(info);
    return used;
}

std::shared_ptr<orvik::gpu::Mesh> ZR_CharacterText::GetTextMesh() {
    const int drawn = m_CharacterCount - m_WhiteSpaceCount;
    if (drawn <= 0 || !m_TextMesh) return nullptr;
    m_TextMesh->Resize(drawn);
    // Counts quads, not characters: for "a b" the letters get quads 0 and 1 and the space gets
    // none.
    int k = 0;
    for (const auto& character : m_Characters) {
        if (character->isWhiteSpace()) continue;
        if (k >= m_TextMesh->quadCount()) break;  // a mesh holds at most ZR_TextMesh::kMaxQuads quads
        const CharacterVerticesInfo& info = *character->verticesInfo;
        m_TextMesh->SetVertices(k, info.runtimeVertices());
        m_TextMesh->SetUVs(k, info.uvs0());
        m_TextMesh->SetUV2s(k, info.uvs2());
        m_TextMesh->SetColors(k, info.colors());
        ++k;
    }
    return m_TextMesh->mesh();
}

void ZR_CharacterText::Clear() {
    for (auto& info : m_RenderInfos) info->Clear();
    m_RenderInfos.clear();
    m_Characters.clear();
    if (m_TextMesh) m_TextMesh->Clear();
    // Without the mesh and the render infos the group yields nothing more, even if characters are
    // set again; m_Font is kept.
    m_TextMesh.reset();
    m_CharacterCount = 0;
    m_WhiteSpaceCount = 0;
}

ZR_EmojiText::ZR_EmojiText(std::shared_ptr<ZR_FontAssetBase> emojiFont) : m_EmojiFont(std::move(emojiFont)) {}

void ZR_EmojiText::SetCharacter(const std::shared_ptr<ZR_CharacterBase>& character) {
    if (character) m_Characters.push_back(character);
}

std::vector<std::shared_ptr<ZR_TextRenderInfo>> ZR_EmojiText::GetTextRenderInfos() {
    throw std::logic_error("ZR_EmojiText::GetTextRenderInfos is not implemented");
}

}  // namespace ZR_Text
