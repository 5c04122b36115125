// The text layer's motion tiles: the named paths over the shared routines of the vector layer
// base, and the text drawn once per visible tile by the text's motion-tile pass.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/debug/IOExtension.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"
#include "text/ZRTextRenderLayer.h"
#include "text/ZR_TextRenderer.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

// Hands back the base routine's task directly, adding only the skew canvas name. The tile child
// and the split item travel as references, so both have to outlive the returned task.
orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRTextRenderLayer::DrawOnlyOneTextMotionTile(
    std::shared_ptr<ZRTempRenderTexture> currentTexture, IOrvikMotionTileChild& motionTileLayer, Vector2 fullFrameSize,
    Vector2 renderSize, const MotionTileSplitItem& renderPair) {
    return DrawOnlyOneMotionTileAsVectors(std::move(currentTexture), motionTileLayer, fullFrameSize, renderSize,
                                          renderPair, kSkewCanvasName);
}

// Unlike DrawOnlyOneTextMotionTile, this path also carries the layer input and passes no canvas
// name; the same lifetime rule holds for its references.
orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRTextRenderLayer::DrawOnlyOneTextMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    IOrvikMotionTileChild& motionTileLayer, Vector2 fullFrameSize, Vector2 renderSize,
    const MotionTileSplitItem& renderPair) {
    return DrawOnlyOneMotionTileOrMotionBlur(std::move(layerInput), std::move(currentTexture), motionTileLayer,
                                             fullFrameSize, renderSize, renderPair);
}

// Takes neither a tile child nor a split item, since it is not tied to a single tile step.
orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRTextRenderLayer::DrawMutlipleTextMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    Vector2 fullFrameSize, Vector2 renderSize) {
    return DrawMultipleMotionTileOrMotionBlur(std::move(layerInput), std::move(currentTexture), fullFrameSize,
                                              renderSize);
}

// Draws the text with an identity model matrix and no skew, so the layer's own placement stays out
// of the picture. Nothing here suspends; the co_return is what makes the function a coroutine and
// so gives it a task to return.
orvik::Task<void> ZRTextRenderLayer::DrawUnplacedContent(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                         Vector2 fullFrameSize) {
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::DrawUnplacedContent: the layer has no text");
    const CameraMatrices& camera = RequireCurrentParameters("ZRTextRenderLayer::DrawUnplacedContent").cameraMatrices();
    // This has to precede the draw, because the renderer still holds the skew set by
    // PrepareSourceTexture. The zero stays afterwards, so a later pass that needs skew must set it
    // again, for instance through SetVectorTileSkew.
    ZRTextRenderer->SetSkewData(0.0f, 0.0f, fullFrameSize);
    RenderNormalText(target, Matrix4x4::identity, camera.defalutView, camera.projection, fullFrameSize);
    co_return;
}

// Changes only the renderer's stored skew and draws nothing; it affects the draws that follow.
void ZRTextRenderLayer::SetVectorTileSkew(float skew, float skewAxis, Vector2 fullFrameSize) {
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::SetVectorTileSkew: the layer has no text");
    ZRTextRenderer->SetSkewData(skew, skewAxis, fullFrameSize);
}

orvik::Task<void> ZRTextRenderLayer::DrawVectorMotionTiles(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                           std::shared_ptr<orvik::gpu::Texture> skewTileTexture,
                                                           Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                                           float motionTileExpandSize) {
    co_await DrawTextMotionTile(std::move(target), std::move(skewTileTexture), fullFrameSize, motionTileLayer,
                                motionTileExpandSize);
}

// Works in three steps: check the inputs, let the tile placement turn the layer's transform into a
// list of model matrices, then draw the text with that list in one renderer call. The skew picture
// may be null, but the target may not.
orvik::Task<void> ZRTextRenderLayer::DrawTextMotionTile(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                        std::shared_ptr<orvik::gpu::Texture> skewMotionTileResultWithUV,
                                                        Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                                        float motionTileExpandSize) {
    using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::DrawTextMotionTile: the layer has no text");
    if (!target) throw std::invalid_argument("ZRTextRenderLayer::DrawTextMotionTile: no target");
    // The pointer form of the cast yields null for another kind of child, which allows the message
    // below; a reference cast would throw std::bad_cast instead.
    auto* tileLayer = dynamic_cast<ZRMotionTileRenderLayer*>(&motionTileLayer);
    if (!tileLayer)
        throw std::invalid_argument("ZRTextRenderLayer::DrawTextMotionTile: the motion-tile child is not a motion-tile layer");
    std::shared_ptr<orvik::gpu::RenderTexture> skewResult;
    // Null means there is no skew picture and is passed on as null. A picture of the wrong type is
    // an error, so that it is not mistaken for that case.
    if (skewMotionTileResultWithUV) {
        skewResult = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(skewMotionTileResultWithUV);
        if (!skewResult)
            throw std::invalid_argument("ZRTextRenderLayer::DrawTextMotionTile: the skew tile picture is not a render texture");
    }
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRTextRenderLayer::DrawTextMotionTile");
    const CameraMatrices& camera = parameters.cameraMatrices();
    const MdTransform& transform = currentLayerTransform();
    const Vector2 layerSize = transform.localSize();
    const ZRMotionTileHostSettings& settings = tileLayer->motionTileHostSettings();

    // A local value: the matrices and the size limit are added to it below, before the draw reads
    // it.
    ZR_MotionTileParameterStruct tiles = tileLayer->GetMotionTileParameterStructWithText();
    // Undoes the enlargement of an expanded canvas: an expand size of 1.25 scales the model by
    // 0.8. Zero counts as no expansion, which avoids a division by zero.
    const float inverseExpand = motionTileExpandSize != 0.0f ? 1.0f / motionTileExpandSize : 1.0f;
    // The tile placement may rewrite the model matrix (a larger tile canvas); the draw takes the
    // matrix as it leaves it.
    Matrix4x4 model = transform.localToWorldMatrix() * Matrix4x4::Scale(Vector3(inverseExpand, inverseExpand, inverseExpand));
    // Read once, so that the placement and the draw work in the same mode.
    const bool is3D = Enable3D();
    auto [modelMatrices, onlySPTR] =
        ZRMotionTileUtils::CalcluateTileFor(layerSize, fullFrameSize, camera.relativeCameraTransformMatrix, model,
                                            camera.defalutView, camera.projection, tiles,
                                            settings.motiontileExpandRatio, is3D);
    // Both lists are moved out of the bindings, so from here on only the copies in tiles are
    // valid; the emptiness test below reads tiles for that reason.
    tiles.modelMatrices = std::move(modelMatrices);
    tiles.modelMatricesOnlySPTR = std::move(onlySPTR);
    tiles.motionTileMaxSizeWith3D = settings.motionTileMaxSizeWith3D;

    // Also decides needClip below. The squared distance from (1, 1) is compared, so an offset
    // under 0.00001 still counts as a whole tile, while (0.99, 1) gives about 0.0001 and clips.
    const Vector2 clip(tiles._MotionTileClipRange.x, tiles._MotionTileClipRange.y);
    // The camera position and the render size reach the renderer as fields, not as arguments of
    // RenderByMotionTile, so they must be set before that call.
    ZRTextRenderer->cameraPos = Vector3(0.0f, 0.0f, camera.lookAtDistance);
    // The clip range can shrink the size but not enlarge it: a clip of (1.5, 0.5) on a layer of
    // 200 by 100 gives 200 by 50.
    ZRTextRenderer->modelRenderSize =
        Vector2(std::min(1.0f, clip.x) * layerSize.x, std::min(1.0f, clip.y) * layerSize.y);
    // Whole tiles, unscaled and unturned, need no clipping.
    const bool needClip = !((clip - Vector2(1.0f, 1.0f)).sqrMagnitude() < 1e-10f && tiles._MotionTileScale == 1.0 &&
                            tiles._MotionTileRotation == 0.0);

    // With no tile placed the draw is skipped and this method leaves the target as it found it.
    // Otherwise the model matrix used is the one the placement left behind, combined with the
    // relative camera matrix and so paired with the default view.
    if (!tiles.modelMatrices.empty())
        ZRTextRenderer->RenderByMotionTile(target, skewResult, tiles, camera.relativeCameraTransformMatrix * model,
                                           camera.projection, camera.defalutView, needClip, fullFrameSize,
                                           orvik::Color(0, 0, 0, 0), is3D, true, true, true);
    // Runs whether or not a tile was drawn.
    IOExtension::SaveToDocument(target, kMotionTileDumpName);
    co_return;
}
