// The vector-shape layer's render step: the supersampling choice, the drawing paths (plain, with
// layer motion blur, with child effects) and the mesh draw every path uses.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/CommandBufferExtension.h"
#include "common/TextureExtension.h"
#include "common/VectorExtension.h"
#include "common/debug/IOExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "shapes/ZRVectorsRenderLayer.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

// Turns a pooled canvas into the texture it wraps, or throws with the caller's name in the
// message, so a failed pool request stops the step before anything is recorded against a null
// target. The result shares ownership of the texture only; handing the pool entry back stays the
// caller's job.
std::shared_ptr<orvik::gpu::RenderTexture> TargetOf(const std::shared_ptr<ZRTempRenderTexture>& pooled, const char* what) {
    if (!pooled || !pooled->texture())
        throw std::runtime_error(std::string("ZRVectorsRenderLayer::") + what + ": the pool gave no texture");
    return pooled->texture();
}

// Truncates towards zero and then raises the result to at least 1, so a texture side is never zero
// or negative: 959.9 gives 959 and 0.4 gives 1.
int Side(float value) { return std::max(1, static_cast<int>(value)); }

}  // namespace

// Picks the size of the intermediate texture and the matching smoothing width from the longer side
// of the render size. Both limits are exclusive: 800 falls in the middle case and 480 in the last.
// With a 1920 x 1080 frame and a longer side of 640, the result is 960 x 540 with a blur size of
// 0.6. A longer side of 400 with a 400 x 300 target gives 800 x 600 with 0.65.
ZRVectorsRenderLayer::TempRenderChoice ZRVectorsRenderLayer::ChooseTempRenderSize(float longerSide, Vector2 fullFrameSize,
                                                                                    Vector2 targetSize) {
    if (longerSide > 800.0f) return {fullFrameSize, 0.1f};
    if (longerSide > 480.0f) return {fullFrameSize * 0.5f, 0.6f};
    return {targetSize * 2.0f, 0.65f};
}

// Sets up the colour material, fixes the intermediate size and hands the drawing to
// PrepareSourceTexture, with the final compositing passed along as a completion step. That step
// runs while the prepared texture is still borrowed from the pool.
orvik::Task<void> ZRVectorsRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                               std::shared_ptr<orvik::gpu::RenderTexture> target) {
    if (!src || !target) throw std::invalid_argument("ZRVectorsRenderLayer::Render: the source or the target is missing");
    if (!m) throw std::logic_error("ZRVectorsRenderLayer::Render: the layer is not prepared");
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::Render");
    const Vector2 fullFrameSize = parameters.projectSize();
    RequireCommandBuffer("ZRVectorsRenderLayer::Render").Clear();
    m->SetColor("_Color", shapeColor);

    const Vector2 renderSize = parameters.renderSize();
    const TempRenderChoice choice =
        ChooseTempRenderSize(std::max(renderSize.x, renderSize.y), fullFrameSize,
                             Vector2(static_cast<float>(target->width()), static_cast<float>(target->height())));
    // Kept in a member because RenderVectorMeshOrMotionBlur and the motion-tile drawing both size
    // their work textures from it. It has to be set before PrepareSourceTexture starts.
    tempRenderSize = choice.tempRenderSize;
    if (!IsMotionBlurEnable()) {
        m->SetFloat("_IsAnti", 1.0f);
        // The smoothing settings describe the intermediate texture, not the target, because that
        // texture is what the colour pass reads.
        m->SetVector("_TextureSize", Vector4(tempRenderSize.x, tempRenderSize.y, 0, 0));
        m->SetFloat("_BlurSize", choice.blurSize);
    } else {
        // The blurred coverage is coloured without smoothing; the other two keep what the shared
        // material holds.
        m->SetFloat("_IsAnti", 0.0f);
    }

    // The source and the target are captured as shared pointers, so they stay alive across the
    // suspensions. The closure itself has to outlive its own run, since a coroutine lambda reads
    // its captures from the closure object; PrepareSourceTexture therefore takes it by value and
    // awaits it.
    PreparedCallback completion = [this, src, target, fullFrameSize](std::shared_ptr<orvik::gpu::Texture> texture,
                                                                      Vector2) -> orvik::Task<void> {
        IOExtension::SaveToDocument(texture, kPreparedDumpName);
        // Read when the completion step runs, not when the closure is built: PrepareSourceTexture
        // sets the flag in between.
        if (stepHasMotionTile_) {
            // With motion tiles the frame quad is composited with zero skew, because the layer
            // skew already belongs to the tile drawing. Passing the layer's values here would
            // shear the picture a second time.
            co_await ApplyTextureRenderLayerEffect(src, target, texture,
                                                   Matrix4x4::Scale(Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f)), 0.0f,
                                                   0.0f, fullFrameSize, true, currentEffectWillExpandSize());
        } else {
            // The quad carries only the frame size. The layer's own placement went into the model
            // matrix of the mesh draw, so adding it here would move the shape twice.
            MdTransform frameQuad;
            frameQuad.setLocalScale(Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f));
            const MdTransform& transform = currentLayerTransform();
            co_await ApplyTextureRenderLayerEffect(src, target, texture, frameQuad.localToWorldMatrixWithSize(),
                                                   transform.skew(), transform.skewAxis(), fullFrameSize, false,
                                                   currentEffectWillExpandSize());
        }
        IOExtension::SaveToDocument(target, kFinalDumpName);
    };
    co_await PrepareSourceTexture(std::move(completion), src, orvik::gpu::Texture2D::whiteTexture(), fullFrameSize);
}

// Produces the layer's uncomposited picture by one of three routes and awaits the completion step
// on it: motion tiles, a chain of child effects, or the bare shape. In the last two routes the
// canvas goes back to the pool right after that await, on success and on failure, so the
// completion step must not keep the texture for later use.
orvik::Task<void> ZRVectorsRenderLayer::PrepareSourceTexture(PreparedCallback completed,
                                                             std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                             std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                             Vector2 fullFrameSize) {
    if (!completed) throw std::invalid_argument("ZRVectorsRenderLayer::PrepareSourceTexture: no completion step");
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::PrepareSourceTexture");
    // The flag is a member and would otherwise carry over from the previous render. A layer that
    // has since lost its children would then be composited as if it were tiled.
    stepHasMotionTile_ = false;

    if (HasChildEffects()) {
        // Children that are not effect packages fail the cast and are passed over.
        for (const auto& child : *childEffects())
            if (auto* package = dynamic_cast<IOrvikEffectPackageChild*>(child.get())) package->IsEnableExpandSize(false);
        FreshSplitByMotionTile();
        stepHasMotionTile_ = hasMotionTileInChildEffect();
        if (stepHasMotionTile_) {
            // The completion step is moved away here and must not be used afterwards, so this
            // branch has to return at once.
            co_await PrepareMotionTileSourceTexture(std::move(completed), layerInput, fullFrameSize, kMotionTileCanvasName,
                                                    kSkewCanvasName);
            co_return;
        }
        ChainResult chained = co_await DrawNomrmalVectorOrMotionBlur(layerInput, renderInput, fullFrameSize);
        try {
            // TargetOf is called inside the try block so that an empty chain result also passes
            // through the release below.
            co_await completed(TargetOf(chained.first, "PrepareSourceTexture"), Vector2(1, 1));
        } catch (...) {
            ZRTempRenderTexture::ZRReleaseTemporary(chained.first);
            throw;
        }
        ZRTempRenderTexture::ZRReleaseTemporary(chained.first);
        co_return;
    }

    const bool motionBlur = IsMotionBlurEnable();
    std::shared_ptr<ZRTempRenderTexture> canvas;
    // Motion blur brings its own canvas, already filled with blurred coverage; the plain route
    // takes an unfilled one at render size. Both are released at the end of this method.
    if (motionBlur) {
        canvas = co_await ApplyMotionBlurWithSPTR(layerInput, renderInput, fullFrameSize);
    } else {
        const Vector2 size = parameters.renderSize();
        canvas = ZRTempRenderTexture::ZRGetTemporary(Side(size.x), Side(size.y), kNormalCanvasName);
    }
    try {
        // Matrices act on column vectors, so the layer's size and placement apply first and the
        // relative camera transform second. Swapping the factors would place the shape differently
        // as soon as the camera matrix is not the identity.
        const Matrix4x4 model = parameters.cameraMatrices().relativeCameraTransformMatrix *
                                currentLayerTransform().localToWorldMatrixWithSize();
        co_await RenderVectorMeshOrMotionBlur(TargetOf(canvas, "PrepareSourceTexture"), fullFrameSize, model, true,
                                              motionBlur);
        co_await completed(canvas->texture(), Vector2(1, 1));
    } catch (...) {
        ZRTempRenderTexture::ZRReleaseTemporary(canvas);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(canvas);
}

// Draws the shape onto a canvas, then runs the whole child list, from index 0 to its size, over
// it. The canvas is released here once the chain has finished or failed, while the texture in the
// returned result is left for the caller to release.
orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorsRenderLayer::DrawNomrmalVectorOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> renderInput,
    Vector2 fullFrameSize) {
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::DrawNomrmalVectorOrMotionBlur");
    const bool motionBlur = IsMotionBlurEnable();
    std::shared_ptr<ZRTempRenderTexture> canvas;
    if (motionBlur) {
        canvas = co_await ApplyMotionBlurWithSPTR(layerInput, renderInput, fullFrameSize);
    } else {
        const Vector2 size = parameters.renderSize();
        canvas = ZRTempRenderTexture::ZRGetTemporary(Side(size.x), Side(size.y), kChainCanvasName);
    }
    ChainResult result;
    try {
        const auto canvasTexture = TargetOf(canvas, "DrawNomrmalVectorOrMotionBlur");
        const Matrix4x4 model = parameters.cameraMatrices().relativeCameraTransformMatrix *
                                currentLayerTransform().localToWorldMatrixWithSize();
        co_await RenderVectorMeshOrMotionBlur(canvasTexture, fullFrameSize, model, true, motionBlur);
        const orvik::Vector2Int canvasSize =
            VectorExtension::ToVectorInt(TextureExtension::TextureSizeF(canvasTexture.get()), true);
        // The canvas size is measured from the texture, not from the render size, since a
        // motion-blur canvas is allocated elsewhere and need not have the same dimensions.
        result = co_await CombineChildEffectWithOutMotionTile(0, static_cast<int>(childEffects()->size()), canvasTexture,
                                                              canvasSize, fullFrameSize);
    } catch (...) {
        ZRTempRenderTexture::ZRReleaseTemporary(canvas);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(canvas);
    co_return result;
}

// Works in two passes through an intermediate texture: coverage first, then colour from there into
// the target. The detour is also needed with motion blur, where the target already holds the
// coverage and one texture cannot be read and written in the same pass. Render must have set
// tempRenderSize and the material colour beforehand.
orvik::Task<void> ZRVectorsRenderLayer::RenderVectorMeshOrMotionBlur(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     Vector2 fullFrameSize, Matrix4x4 modelMatrix,
                                                                     bool skewed, bool motionBLur) {
    if (!target) throw std::invalid_argument("ZRVectorsRenderLayer::RenderVectorMeshOrMotionBlur: no target");
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::RenderVectorMeshOrMotionBlur");
    orvik::gpu::CommandBuffer& cmd = RequireCommandBuffer("ZRVectorsRenderLayer::RenderVectorMeshOrMotionBlur");
    cmd.Clear();
    if (!HasMesh()) {
        // The engine's behaviour for a layer without a mesh (no shape path yet, or a shape that
        // could not be built): it draws nothing, the canvas is left transparent.
        cmd.SetRenderTarget(target);
        cmd.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
        cmd.Execute();
        cmd.Clear();
        co_return;
    }
    const MdTransform& transform = currentLayerTransform();
    // Column 3 of the matrix holds the translation. Its w is replaced by 0, so the material
    // receives a plain offset.
    const Vector4 column = transform.localToWorldMatrixWithSize().GetColumn(3);
    const Vector4 translate(column.x, column.y, column.z, 0.0f);
    if (skewed)
        ZRLayersCommonUtils::SetVectorsPropMaterialSkew(*m, transform.skew(), transform.skewAxis(), fullFrameSize, false,
                                                        translate);
    else
        ZRLayersCommonUtils::SetVectorsPropMaterialSkew(*m, 0.0f, 0.0f, fullFrameSize, true, translate);

    // The intermediate takes the target's format, so the copy and the colour pass do not convert
    // between formats.
    const auto temp = ZRTempRenderTexture::ZRGetTemporary(Side(tempRenderSize.x), Side(tempRenderSize.y),
                                                          kTempTextureName, 0, 2, target->format());
    try {
        const auto tempTexture = TargetOf(temp, "RenderVectorMeshOrMotionBlur");
        const CameraMatrices& camera = parameters.cameraMatrices();
        cmd.SetViewProjectionMatrices(camera.defalutView, camera.projection);
        cmd.SetRenderTarget(tempTexture);
        // Pooled textures can hold an earlier picture, and the mesh covers only part of the
        // surface, so the intermediate is cleared before the draw.
        cmd.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
        if (!motionBLur)
            cmd.DrawMesh(_meshData.Mesh, modelMatrix, m, 0, kPassMesh);
        else
            cmd.Blit(target, tempTexture);  // the target holds the blurred coverage already
        cmd.Blit(tempTexture, target, m, kPassColour);
        // The calls above only record. The intermediate must stay borrowed until the commands have
        // been submitted, which is why its release comes later.
        cmd.Execute();
        cmd.Clear();
    } catch (...) {
        // The command buffer is shared with the layer's other methods. Clearing it drops
        // half-recorded commands that refer to the texture about to be released.
        cmd.Clear();
        ZRTempRenderTexture::ZRReleaseTemporary(temp);
        throw;
    }
    IOExtension::SaveToDocument(target, motionBLur ? "vector-layer-motion-blur-draw.png" : "vector-layer-normal-draw.png");
    ZRTempRenderTexture::ZRReleaseTemporary(temp);
    if (m_PropertyBlock) m_PropertyBlock->Clear();
}
