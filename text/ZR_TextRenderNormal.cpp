// The plain text pass: glyph pages into a working texture, the working texture tinted into the
// target, then the emoji over the target.
#include "platform/gpu/Graphics.h"
#include "render/ZRTempRenderTexture.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextRenderPasses.h"

namespace ZR_Text {

using orvik::Color;
using orvik::Matrix4x4;
using P = TextShaderProperty;

// Draws one laid-out text in two submissions of a single command list. Render prepares the shared
// materials, records the main glyph group and the fallback groups into a temporary texture,
// submits, and blits that texture into the target through the post material. It then points the
// same list at the target and records the emoji. The helpers record draws through one shared
// property block and never submit, so they must run between SetupRenderTarget and Submit.
ZR_TextRenderNormal::ZR_TextRenderNormal() {
    textCB = std::make_shared<ZR_TextCommandBuffer>("textRenderNormal");
    m_textBackgroundRenderMaterial = TextShaderFactory::CreatMaterial("TextBG");
    characterRenderMaterial = TextShaderFactory::CreatMaterial("Text_Standard");
    emojiRenderMaterial = TextShaderFactory::CreatMaterial("Text_Emoji");
    textPostEffect = TextShaderFactory::CreatMaterial("Text_PostEffect");
    renderTextMaterials = {characterRenderMaterial, emojiRenderMaterial};
}

// textPostEffect is left out because Render tests it on its own: without it the blit is skipped,
// while the emoji are still drawn.
bool ZR_TextRenderNormal::IsVaildRenderContext() const {
    return textCB && m_textBackgroundRenderMaterial && characterRenderMaterial && emojiRenderMaterial;
}

void ZR_TextRenderNormal::Render(const RenderTargetPtr& target, ZR_TextCore& core, const Matrix4x4& modelMatrix,
                                 bool clearRenderTarget, bool clearDepth, bool clearColor,
                                 const Color& backgroundColor) {
    // Runs ahead of the checks, so the material properties and the softness in the text parameters
    // are updated even when nothing is drawn.
    RenderPrepare(core, modelMatrix);
    if (!IsVaildRenderContext() || !target) return;
    if (!core.isVaild) {
        LogMainFontFailed(core);
        return;
    }
    auto temp = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "text_renderTemp", 0, 1,
                                                    target->format());
    // The clear flags and background colour act on the working texture here, not on the target.
    textCB->SetupRenderTarget(temp->texture(), projMatrix, viewMatrix, clearRenderTarget, clearDepth, clearColor,
                              backgroundColor);
    // The font-size transform applies to the glyph vertices first, then the model matrix places
    // the result.
    const Matrix4x4 renderMatrix = modelMatrix * core.renderFontSizeTransformMatrix;
    std::shared_ptr<ZR_TextInfo> textInfo = core.textLayout ? core.textLayout->GetTextInfo() : nullptr;
    if (textInfo) RenderText(*textInfo, core.textParameterInfo, renderMatrix);
    // Runs the list now, because the blit below reads the working texture; it also empties the
    // list for the emoji. A text without layout still submits its clear.
    textCB->Submit();

    const ColorArray& colors = core.textParameterInfo.currentTextParameters.baseParameters.characterColor;
    if (textPostEffect) {
        // Only the first entry tints the whole text; white is used when the array is null or
        // empty.
        textPostEffect->SetColor(P::s_Color, colors && !colors->empty() ? (*colors)[0] : Color(1, 1, 1, 1));
        orvik::gpu::Graphics::Blit(temp->texture(), target, textPostEffect, 0);
    }
    ZRTempRenderTexture::ZRReleaseTemporary(temp);

    if (textInfo && textInfo->emojiTextInfo) {
        // Clearing is forced off so that the glyphs just blitted survive beneath the emoji.
        textCB->SetupRenderTarget(target, projMatrix, viewMatrix, false, clearDepth, clearColor, backgroundColor);
        RenderEmoji(textInfo->emojiTextInfo, renderMatrix);
        textCB->Submit();
    }
}

void ZR_TextRenderNormal::RenderText(ZR_TextInfo& textInfo, ZR_TextParameterInfo&, const Matrix4x4& renderMatrix) {
    RenderCharacter(textInfo.characterTextInfo, renderMatrix);
    RenderFallbackCharacter(textInfo.fallbackCharacterTextInfos(), renderMatrix);
}

void ZR_TextRenderNormal::RenderCharacter(const std::shared_ptr<IText>& group, const Matrix4x4& renderMatrix) {
    // Cleared before the null test, so values left by an earlier group never linger in the block.
    propertyBlock.Clear();
    if (!group) return;
    auto pages = group->GetTextRenderInfos();
    if (!pages.empty()) DoRenderCharacter(pages, renderMatrix);
}

void ZR_TextRenderNormal::RenderFallbackCharacter(const std::vector<std::shared_ptr<IText>>& groups,
                                                  const Matrix4x4& renderMatrix) {
    propertyBlock.Clear();
    for (const auto& group : groups) {
        if (!group) continue;
        auto pages = group->GetTextRenderInfos();
        if (!pages.empty()) DoRenderCharacter(pages, renderMatrix);
    }
}

// One block serves all pages because each recorded draw captures its values at once. A page with a
// 1024 x 512 atlas records 1024 and 512 with all its meshes; a page without an atlas records a
// null texture and sizes of 0.
void ZR_TextRenderNormal::DoRenderCharacter(const std::vector<std::shared_ptr<ZR_TextRenderInfo>>& pages,
                                            const Matrix4x4& renderMatrix) {
    for (const auto& page : pages) {
        if (!page) continue;
        propertyBlock.SetTexture(P::s_MainTex, page->atlasTex);
        const float w = page->atlasTex ? static_cast<float>(page->atlasTex->width()) : 0.0f;
        const float h = page->atlasTex ? static_cast<float>(page->atlasTex->height()) : 0.0f;
        propertyBlock.SetFloat(P::s_AtlasTextureWidth, w);
        propertyBlock.SetFloat(P::s_AtlasTextureHeight, h);
        // A page of more quads than one mesh holds continues in further meshes.
        for (const auto& mesh : page->textMeshes())
            if (mesh) textCB->SetupDrawMeshContent(mesh, renderMatrix, characterRenderMaterial, propertyBlock, 0);
    }
}

void ZR_TextRenderNormal::RenderEmoji(const std::shared_ptr<IText>& emojiGroup, const Matrix4x4& renderMatrix) {
    propertyBlock.Clear();
    if (!emojiGroup) return;
    // Null when the group's font is not a sprite font; the emoji meshes are then still recorded,
    // with a null texture.
    auto font = std::dynamic_pointer_cast<ZR_SpriteFontAsset>(emojiGroup->GetFont());
    for (const auto& character : emojiGroup->GetCharacters()) {
        if (!character) continue;
        // Set per character, as each emoji is its own draw with its own texture.
        propertyBlock.SetTexture(P::s_MainTex, font ? font->GetEmojiTexture(character->emojiChar) : nullptr);
        if (auto mesh = character->mesh())
            textCB->SetupDrawMeshContent(mesh, renderMatrix, emojiRenderMaterial, propertyBlock, 0);
    }
}

}  // namespace ZR_Text
