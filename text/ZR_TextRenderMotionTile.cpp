// The motion-tile pass: one copy of the text per tile matrix, optionally clipped to each tile's
// cell, then the skew step and the 3D step as the flags ask.
#include <memory>
#include <vector>

#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/gpu/Graphics.h"
#include "render/ZRTempRenderTexture.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextRenderPasses.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace {

using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector4;
using orvik::gpu::Graphics;

Color FirstCornerColor(const ZR_TextParameterInfo& info) {
    const ColorArray& colors = info.currentTextParameters.baseParameters.characterColor;
    return colors && !colors->empty() ? colors->front() : Color(1, 1, 1, 1);
}

// The tile post material's inputs: mode 0 clips the input to the cell of the clip transform and
// lays it over the last input; mode 1 (no last input) maps the input plane through the transform.
void SetTilePostProperties(orvik::gpu::Material& post, const RenderTargetPtr& input, const RenderTargetPtr& lastInput,
                           int clip3DMode, const orvik::Vector3& cameraPos, const orvik::Vector2& canvasSize,
                           const orvik::Vector2& clipSize, const Matrix4x4& clipTransform) {
    // The clip step and the 3D step share this material, so each call sets every input again. In
    // mode 1 the null last input also takes off the accumulation texture that a clip blit may have
    // left there.
    post.SetTexture(TextShaderProperty::s_InputTex, input);
    post.SetTexture(TextShaderProperty::s_LastInputTex, lastInput);
    post.SetInt(TextShaderProperty::s_Clip3DMode, clip3DMode);
    post.SetVector(TextShaderProperty::s_CameraPos, Vector4(cameraPos.x, cameraPos.y, cameraPos.z, 0));
    post.SetVector(TextShaderProperty::s_CanvasSize, Vector4(canvasSize.x, canvasSize.y, 0, 0));
    post.SetVector(TextShaderProperty::s_ClipSize, Vector4(clipSize.x, clipSize.y, 0, 0));
    post.SetMatrix(TextShaderProperty::s_ClipTransformMatrices, clipTransform);
    post.SetMatrix(TextShaderProperty::s_ClipTransformMatricesInverse, clipTransform.inverse());
}

}  // namespace

ZR_TextRenderMotionTile::ZR_TextRenderMotionTile() {
    m_MotionTilePostMaterial = TextShaderFactory::CreatMaterial("Text_MotionTilePostprocessor");
    m_MotionTileSkew = TextShaderFactory::CreatMaterial("Text_MotionTileSkew");
    if (m_MotionTileSkew) m_MotionTileSkew->setName("Hidden/Text_MotionTileSkew");
    renderTextMaterials = {characterRenderMaterial, m_MotionTileSkew};
}

// Only logs and draws nothing: tiles need the overload that takes ZR_TextMotionTileData.
void ZR_TextRenderMotionTile::Render(const RenderTargetPtr& /*target*/, ZR_TextCore& /*core*/,
                                     const Matrix4x4& /*modelMatrix*/, bool /*clearRenderTarget*/,
                                     bool /*clearDepth*/, bool /*clearColor*/, const Color& /*backgroundColor*/) {
    ZR_TextUtilities::TextLog("!!!文字动态拼贴不应该走到这里面来!!!");
}

void ZR_TextRenderMotionTile::Render(const RenderTargetPtr& target, ZR_TextCore& core, ZR_TextMotionTileData data,
                                     bool /*clearRenderTarget*/, bool clearDepth, bool clearColor,
                                     const Color& backgroundColor) {
    // The caller's clearRenderTarget is not used: the base gets false, and RenderTileAndClip asks
    // for the clears it needs, on whichever texture the tiles are drawn into.
    ZR_TextRenderBase::Render(target, core, data, false, clearDepth, clearColor, backgroundColor);
    if (!IsVaildRenderContext()) return;
    // Tiles are drawn unskewed; the skew step skews the tiled result.
    characterRenderMaterial->SetVector(TextShaderProperty::s_SkewABCTheta, Vector4(0, 0, 0, 0));
    characterRenderMaterial->SetVector(TextShaderProperty::s_SkewT1T2T3T4, Vector4(0, 0, 0, 0));
    characterRenderMaterial->SetFloat(TextShaderProperty::s_Skew, 0.0f);
    const std::shared_ptr<ZR_TextInfo> textInfo = TextInfoToDraw(target, core);
    if (!textInfo) return;

    const std::shared_ptr<ZRTempRenderTexture> t1Item =
        ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "text_temp1", 0, 1, target->format());
    // Stays null without clipping; t2 is then passed on as a null accumulation, which the
    // unclipped path doesn't read.
    std::shared_ptr<ZRTempRenderTexture> t2Item;
    RenderTargetPtr t1 = t1Item->texture();
    RenderTargetPtr t2;
    if (data.needClip) {
        t2Item = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "text_temp2", 0, 1,
                                                     target->format());
        t2 = t2Item->texture();
        // The first tile's clip blit is laid over this texture, so it has to start out
        // transparent, independent of the caller's clear flags and background colour.
        textCB->SetupRenderTarget(t2, projMatrix, viewMatrix, true, true, true, Color(0, 0, 0, 0));
        textCB->Submit();
    }

    ZR_TextParameterInfo& info = core.textParameterInfo;
    if (data.modelMatrices.empty()) {
        // No tile: the working texture of the flags' case is cleared and nothing is drawn; the
        // skew and 3D steps would bring a picture that no tile made into the target.
        const bool workingIsTarget = data.needClip ? (data.isSkew || data.is3D) : (data.isSkew != data.is3D);
        // Picks the same working texture as the cases below would. For example, skew and 3D
        // without clipping give false, so t1 is the one cleared, as in tiles(t1, target).
        RenderTileAndClip(workingIsTarget ? target : t1, workingIsTarget ? t1 : target, t2, *textInfo, info, core,
                          data, backgroundColor, clearDepth, clearColor);
        ZRTempRenderTexture::ZRReleaseTemporary(t1Item);
        if (t2Item) ZRTempRenderTexture::ZRReleaseTemporary(t2Item);
        return;
    }
    // Only the two textures differ between the cases; the tiled picture ends up in the second one.
    auto tiles = [&](const RenderTargetPtr& working, const RenderTargetPtr& result) {
        RenderTileAndClip(working, result, t2, *textInfo, info, core, data, backgroundColor, clearDepth, clearColor);
    };
    // No step may read and write the same texture, and the last one has to end in the target.
    // Without clipping, tiling therefore ends in the target when zero or two steps follow it, and
    // in t1 when one does.
    if (!data.isSkew && !data.is3D) {
        tiles(t1, target);
    } else if (data.isSkew && !data.is3D) {
        tiles(target, t1);
        RenderTileSkew(t1, target, data);
    } else if (!data.isSkew && data.is3D) {
        tiles(target, t1);
        RenderTile3D(t1, target, data);
    } else if (!data.needClip) {
        // The target serves as a stop on the way: the tiles land in it, the skew step moves the
        // picture to t1, and the 3D step brings it back.
        tiles(t1, target);
        RenderTileSkew(target, t1, data);
        RenderTile3D(t1, target, data);
    } else {
        // Clipped tiles: the skew step reuses the clip's accumulation texture.
        tiles(target, t1);
        // Tiling is finished and its last tile was merged into t1, not t2, so t2's content is no
        // longer needed and can be overwritten.
        RenderTileSkew(t1, t2, data);
        RenderTile3D(t2, target, data);
    }

    // Released only after the last blit has read them. The exit for an empty tile list releases
    // the same pair, and so must any exit added after they are taken.
    ZRTempRenderTexture::ZRReleaseTemporary(t1Item);
    if (t2Item) ZRTempRenderTexture::ZRReleaseTemporary(t2Item);
}

// The working texture is scratch space and the finished picture ends in the result. Without
// clipping all tiles are drawn together and post-processed once; with clipping each tile goes
// through the whole chain alone, because each is cut by a different cell.
void ZR_TextRenderMotionTile::RenderTileAndClip(const RenderTargetPtr& working, const RenderTargetPtr& result,
                                                const RenderTargetPtr& accumulation, ZR_TextInfo& textInfo,
                                                ZR_TextParameterInfo& parameterInfo, ZR_TextCore& core,
                                                const ZR_TextMotionTileData& data, const Color& backgroundColor,
                                                bool clearDepth, bool clearColor) {
    const std::size_t n = data.modelMatrices.size();
    if (n == 0) {
        // No tile: the working texture is cleared (the post step would otherwise bring whatever
        // it held into the result) and nothing is drawn.
        textCB->SetupRenderTarget(working, projMatrix, viewMatrix, true, clearDepth, clearColor, backgroundColor);
        textCB->Submit();
        return;
    }
    std::vector<Matrix4x4> renderMatrices;
    renderMatrices.reserve(n);
    // Builds new matrices and leaves the data's own unchanged. The font-size transform is the
    // right-hand factor, so it applies before the tile matrix.
    for (const Matrix4x4& m : data.modelMatrices) renderMatrices.push_back(m * core.renderFontSizeTransformMatrix);
    const Color tint = FirstCornerColor(parameterInfo);
    const std::shared_ptr<IText>& emoji = textInfo.emojiTextInfo;

    if (!data.needClip) {
        for (std::size_t i = 0; i < n; ++i) {
            // Only the first tile asks for a clear; a clear on a later one would wipe the tiles
            // drawn before it.
            textCB->SetupRenderTarget(working, projMatrix, viewMatrix, i == 0, clearDepth, clearColor, backgroundColor);
            RenderText(textInfo, parameterInfo, renderMatrices[i]);
            textCB->Submit();
        }
        textPostEffect->SetColor(TextShaderProperty::s_Color, tint);
        // Tints the text before any emoji is drawn, so the emoji go straight onto the result in
        // their own colours.
        Graphics::Blit(working, result, textPostEffect, 0);
        if (emoji) {
            for (std::size_t i = 0; i < n; ++i) {
                textCB->SetupRenderTarget(result, projMatrix, viewMatrix, false, false, false, backgroundColor);
                RenderEmoji(emoji, renderMatrices[i]);
                textCB->Submit();
            }
        }
        return;
    }

    for (std::size_t i = 0; i < n; ++i) {
        // Asks for a clear on every tile, because the working texture still holds the merged
        // picture of the previous one.
        textCB->SetupRenderTarget(working, projMatrix, viewMatrix, true, clearDepth, clearColor, backgroundColor);
        RenderText(textInfo, parameterInfo, renderMatrices[i]);
        textCB->Submit();
        textPostEffect->SetColor(TextShaderProperty::s_Color, tint);
        Graphics::Blit(working, result, textPostEffect, 0);
        if (emoji) {
            textCB->SetupRenderTarget(result, projMatrix, viewMatrix, false, false, false, backgroundColor);
            RenderEmoji(emoji, renderMatrices[i]);
            textCB->Submit();
        }
        if (!accumulation || !m_MotionTilePostMaterial) continue;
        // A tile without a clip matrix of its own uses identity: with 5 tiles and 3 clip matrices,
        // tiles 3 and 4 do, counting from 0. These matrices come without the font-size transform.
        const Matrix4x4 clip = i < data.modelMatricesOnlySPTR.size() ? data.modelMatricesOnlySPTR[i] : Matrix4x4::identity;
        SetTilePostProperties(*m_MotionTilePostMaterial, result, accumulation, 0, cameraPos, canvasSize, textModelSize,
                              clip);
        // The clip reads both the result and the accumulation, so its output has to go to the
        // third texture and be copied from there.
        Graphics::Blit(result, working, m_MotionTilePostMaterial, 0);
        // The merged picture goes back to the accumulation for the next tile, except after the
        // last one: with 3 tiles, 0 and 1 go to the accumulation and 2 goes to the result, where
        // the caller expects it.
        if (i + 1 < n)
            Graphics::Blit(working, accumulation);
        else
            Graphics::Blit(working, result);
    }
}

// Skews the tiled picture as a whole in one blit, with the data's skew result texture as second
// input. Input and output have to be different textures.
void ZR_TextRenderMotionTile::RenderTileSkew(const RenderTargetPtr& input, const RenderTargetPtr& output,
                                             const ZR_TextMotionTileData& data) {
    if (!m_MotionTileSkew) return;
    m_MotionTileSkew->SetTexture(TextShaderProperty::s_MainTex, input);
    m_MotionTileSkew->SetTexture(TextShaderProperty::s_SkewMotionTileResultTex, data.skewMotionTileResultRTWithUV);
    Graphics::Blit(input, output, m_MotionTileSkew, 0);
}

void ZR_TextRenderMotionTile::RenderTile3D(const RenderTargetPtr& input, const RenderTargetPtr& output,
                                           const ZR_TextMotionTileData& data) {
    if (!m_MotionTilePostMaterial) return;
    // The clip size is derived from the input's pixel size and the text model size, while the clip
    // step passes the text model size directly.
    const orvik::Vector2 clipSize = ZRMotionTileUtils::GetMotionTileMaxSize(
        true, orvik::Vector2(static_cast<float>(input->width()), static_cast<float>(input->height())), textModelSize);
    // The whole tiled picture is treated as one plane placed by the layer's matrix, so a single
    // blit does for any number of tiles.
    SetTilePostProperties(*m_MotionTilePostMaterial, input, nullptr, 1, cameraPos, canvasSize, clipSize,
                          data.layerSourceModelMatrix);
    Graphics::Blit(input, output, m_MotionTilePostMaterial, 0);
}

}  // namespace ZR_Text
