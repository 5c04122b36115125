// The motion-blur pass: one copy of the text per blur matrix, each weighed 1 / n, into a working
// texture; the post step brings the glyphs into the target tinted; the emoji copies are summed
// into the working texture again and blended over a copy of the target.
#include <memory>
#include <vector>

#include "platform/gpu/Graphics.h"
#include "render/ZRTempRenderTexture.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextRenderPasses.h"

namespace ZR_Text {

namespace {

using orvik::Color;
using orvik::Matrix4x4;
using orvik::gpu::Graphics;
using orvik::gpu::MaterialPropertyBlock;

// The first corner colour of the current copy (white when the writers gave none).
Color FirstCornerColor(const ZR_TextCore& core) {
    // Only the first entry counts, so a text with a different colour per corner still gets a
    // single tint in the post step.
    const ColorArray& colors = core.textParameterInfo.currentTextParameters.baseParameters.characterColor;
    return colors && !colors->empty() ? colors->front() : Color(1, 1, 1, 1);
}

// Size and format match the target, so full blits between the two neither scale nor convert. The
// caller hands the texture back with ZRReleaseTemporary.
std::shared_ptr<ZRTempRenderTexture> TemporaryLike(const RenderTargetPtr& target, const std::string& name) {
    return ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), name, 0, 1, target->format());
}

}  // namespace

ZR_TextRenderMotionBlur::ZR_TextRenderMotionBlur() {
    textCB = std::make_shared<ZR_TextCommandBuffer>("textRenderMotionBlur");
    motionBlurAlphaBlend = TextShaderFactory::CreatMaterial("Text_MotionBlurAlphaBlendAndroid");
    textPostEffect = TextShaderFactory::CreatMaterial("Text_PostEffect");
    // Called here for this class; a derived class that replaces it calls its own again.
    ZR_TextRenderMotionBlur::InitializeRenderMaterials();
}

// Assigns both materials and rebuilds renderTextMaterials from them, so a second run, as in the
// constructor of the CombineMeshes class, leaves no earlier material in the list.
void ZR_TextRenderMotionBlur::InitializeRenderMaterials() {
    characterMotionBlurRenderMaterial = TextShaderFactory::CreatMaterial("Text_Standard_MotionBlur_GPUInstance");
    emojiMotionBlurRenderMaterial = TextShaderFactory::CreatMaterial("Text_Emoji_MotionBlur_Iteration");
    renderTextMaterials = {characterMotionBlurRenderMaterial, emojiMotionBlurRenderMaterial};
}

bool ZR_TextRenderMotionBlur::IsVaildRenderContext() const {
    return textCB && characterMotionBlurRenderMaterial && emojiMotionBlurRenderMaterial && textPostEffect;
}

void ZR_TextRenderMotionBlur::Render(const RenderTargetPtr& target, ZR_TextCore& core,
                                     std::vector<Matrix4x4>& modelMatrices, bool clearRenderTarget, bool clearDepth,
                                     bool clearColor, const Color& backgroundColor) {
    ZR_TextRenderBase::Render(target, core, modelMatrices, clearRenderTarget, clearDepth, clearColor,
                              backgroundColor);
    RenderMotionBlur(target, core, modelMatrices, clearRenderTarget, clearDepth, clearColor, backgroundColor);
}

// Text and emoji take turns in one working texture: the text copies are summed there and blitted
// tinted into the target, and only then is the texture cleared for the emoji. This order keeps the
// tint off the emoji and lays them over the finished text.
void ZR_TextRenderMotionBlur::RenderMotionBlur(const RenderTargetPtr& target, ZR_TextCore& core,
                                               std::vector<Matrix4x4>& modelMatrices, bool /*clearRenderTarget*/,
                                               bool /*clearDepth*/, bool /*clearColor*/,
                                               const Color& /*backgroundColor*/) {
    // The clear flags and the background colour are not used: the post blit replaces the
    // target's content.
    if (!IsVaildRenderContext()) return;
    // Checked before a temporary texture is taken, so this exit has nothing to release.
    const std::shared_ptr<ZR_TextInfo> textInfo = TextInfoToDraw(target, core);
    if (!textInfo) return;

    const std::shared_ptr<ZRTempRenderTexture> t1 = TemporaryLike(target, "text_motionBlur1");
    const RenderTargetPtr& working = t1->texture();
    // The copies are drawn later without clearing so that they add up. This one clear to
    // transparent black gives the sum its zero start, whatever the temporary texture held before.
    textCB->SetupRenderTarget(working, projMatrix, viewMatrix, true, true, true, Color(0, 0, 0, 0));
    textCB->Submit();

    // The caller's array is changed in place.
    for (Matrix4x4& matrix : modelMatrices) matrix = matrix * core.renderFontSizeTransformMatrix;

    // From here on each matrix has the font-size transform as its right-hand factor, so that acts
    // on the glyph vertices before the blur matrix does. The emoji step gets the same array and
    // must not multiply it in again.
    RenderChracter(working, *textInfo, modelMatrices);

    textPostEffect->SetColor(TextShaderProperty::s_Color, FirstCornerColor(core));
    Graphics::Blit(working, target, textPostEffect, 0);

    if (textInfo->emojiTextInfo) {
        // Clears the working texture, so it has to come after the tinted blit has read the text
        // from it.
        RenderEmojiByMotionBlur(textInfo->emojiTextInfo, working, modelMatrices);
        const std::shared_ptr<ZRTempRenderTexture> t2 = TemporaryLike(target, "text_motionBlur2");
        // The blend below writes the target and also needs the text already in it. A texture can't
        // be sampled and drawn to in the same blit, so the blend samples this copy instead.
        Graphics::Blit(target, t2->texture());
        motionBlurAlphaBlend->SetTexture(TextShaderProperty::s_MainTex, working);
        motionBlurAlphaBlend->SetTexture(TextShaderProperty::s_BottomTex, t2->texture());
        Graphics::Blit(working, target, motionBlurAlphaBlend, 0);
        ZRTempRenderTexture::ZRReleaseTemporary(t2);
    }
    ZRTempRenderTexture::ZRReleaseTemporary(t1);
}

// The main group goes first, then the fallback groups in list order, all into the same sum. A
// group that is null or has no pages adds nothing and doesn't stop the ones after it.
void ZR_TextRenderMotionBlur::RenderChracter(const RenderTargetPtr& target, ZR_TextInfo& textInfo,
                                             const std::vector<Matrix4x4>& matrices) {
    RenderCharacterByMotionBlur(target, textInfo.characterTextInfo, matrices);
    const std::vector<std::shared_ptr<IText>> fallbacks = textInfo.fallbackCharacterTextInfos();
    if (!fallbacks.empty()) RenderFallbackCharacterByMotionBlur(target, fallbacks, matrices);
}

void ZR_TextRenderMotionBlur::RenderCharacterByMotionBlur(const RenderTargetPtr& target,
                                                          const std::shared_ptr<IText>& group,
                                                          const std::vector<Matrix4x4>& matrices) {
    if (!group) return;
    const std::vector<std::shared_ptr<ZR_TextRenderInfo>> pages = group->GetTextRenderInfos();
    if (!pages.empty()) DoRenderCharacter(target, pages, matrices);
}

void ZR_TextRenderMotionBlur::RenderFallbackCharacterByMotionBlur(const RenderTargetPtr& target,
                                                                  const std::vector<std::shared_ptr<IText>>& groups,
                                                                  const std::vector<Matrix4x4>& matrices) {
    for (const std::shared_ptr<IText>& group : groups) RenderCharacterByMotionBlur(target, group, matrices);
}

// Submits once per mesh, not per page or per matrix: two pages with one and two meshes make three
// submits, each covering all the matrices.
void ZR_TextRenderMotionBlur::DoRenderCharacter(const RenderTargetPtr& target,
                                                const std::vector<std::shared_ptr<ZR_TextRenderInfo>>& pages,
                                                const std::vector<Matrix4x4>& matrices) {
    for (const std::shared_ptr<ZR_TextRenderInfo>& page : pages) {
        if (!page) continue;
        // A page of more quads than one mesh holds continues in further meshes: each is drawn.
        for (const std::shared_ptr<orvik::gpu::Mesh>& mesh : page->textMeshes()) {
            // The block is shared with the emoji step, so values from an earlier draw, such as the
            // emoji texture and intensity, have to be dropped first.
            propertyBlock.Clear();
            // No clearing here: the target already holds the copies of the meshes drawn before
            // this one.
            textCB->SetupRenderTarget(target, projMatrix, viewMatrix, false, false, false, Color(0, 0, 0, 0));
            propertyBlock.SetTexture(TextShaderProperty::s_MainTex, page->atlasTex);
            const float width = page->atlasTex ? static_cast<float>(page->atlasTex->width()) : 0.0f;
            const float height = page->atlasTex ? static_cast<float>(page->atlasTex->height()) : 0.0f;
            propertyBlock.SetFloat(TextShaderProperty::s_AtlasTextureWidth, width);
            propertyBlock.SetFloat(TextShaderProperty::s_AtlasTextureHeight, height);
            if (mesh) SetMotionBlurRenderContent(mesh, matrices, characterMotionBlurRenderMaterial, propertyBlock);
            textCB->Submit();
        }
    }
}

void ZR_TextRenderMotionBlur::RenderEmojiByMotionBlur(const std::shared_ptr<IText>& emojiGroup,
                                                      const RenderTargetPtr& target,
                                                      const std::vector<Matrix4x4>& matrices) {
    // Clears before the checks below, so even an early return leaves the texture empty. The caller
    // blends it over the target either way, and leftover text would be laid over itself.
    textCB->SetupRenderTarget(target, projMatrix, viewMatrix, true, true, true, Color(0, 0, 0, 0));
    textCB->Submit();
    propertyBlock.Clear();
    // The test for an empty list also keeps the weight below from dividing by zero.
    if (!emojiGroup || matrices.empty()) return;
    auto* emojiFont = dynamic_cast<ZR_SpriteFontAsset*>(emojiGroup->GetFont().get());
    // With 4 matrices each copy weighs 0.25, so where all four overlap the sum is back at 1 and an
    // emoji that doesn't move keeps its full strength.
    const float weight = 1.0f / static_cast<float>(matrices.size());
    for (const std::shared_ptr<ZR_CharacterBase>& character : emojiGroup->GetCharacters()) {
        if (!character) continue;
        const std::shared_ptr<orvik::gpu::Mesh> mesh = character->mesh();
        if (!mesh) continue;
        // Each emoji has its own mesh and texture, so there is one submit per emoji and matrix: 3
        // emoji with 8 matrices make 24. The same two properties are overwritten each time, so the
        // block needs no clearing in between.
        for (const Matrix4x4& matrix : matrices) {
            textCB->SetupRenderTarget(target, projMatrix, viewMatrix, false, false, false, Color(0, 0, 0, 0));
            propertyBlock.SetTexture(TextShaderProperty::s_MainTex,
                                     emojiFont ? emojiFont->GetEmojiTexture(character->emojiChar) : nullptr);
            propertyBlock.SetFloat(TextShaderProperty::s_MotionBlurIntensity, weight);
            textCB->SetupDrawMeshContent(mesh, matrix, emojiMotionBlurRenderMaterial, propertyBlock, 0);
            textCB->Submit();
        }
    }
}

// Queues one instanced draw for all the matrices; nothing is drawn until the caller submits. The
// CombineMeshes class replaces this step with a merged mesh and sets the weight on the block
// itself.
void ZR_TextRenderMotionBlur::SetMotionBlurRenderContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                                         const std::vector<Matrix4x4>& matrices,
                                                         const MaterialPtr& material,
                                                         MaterialPropertyBlock& block) {
    textCB->SetupDrawMeshInstancedIndirectContent(mesh, matrices, material, block);
}

}  // namespace ZR_Text
