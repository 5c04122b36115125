// The vector-shape layer's motion-tile drawing: the shape mesh drawn once per visible tile of a
// motion-tile child, then clipped to the tile cells, sheared by the layer skew and placed in 3D by
// the shape material's own passes. The choice between these vector tiles and the raster tiling of
// the motion-tile child is made by the vector layer base's shared routines; the layer supplies
// what they draw.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/debug/IOExtension.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "shapes/ZRVectorsRenderLayer.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

// Used for the work textures, whose sizes come from tempRenderSize. A value below 1, including a
// negative one, gives a side of 1, and fractions are cut off: 540.7 becomes 540.
int Side(float value) { return std::max(1, static_cast<int>(value)); }

// Takes the matrix column that holds the translation and sets w to 0, the form in which
// SetVectorsPropMaterialSkew receives the layer offset in both drawing files.
Vector4 TranslationOf(const MdTransform& transform) {
    const Vector4 column = transform.localToWorldMatrixWithSize().GetColumn(3);
    return Vector4(column.x, column.y, column.z, 0.0f);
}

// ZR_Shape normalises its meshes to a 1 x 1 box on each axis that has an extent, so this matrix
// brings such a mesh to layer size. Tile matrices contain no size of their own and need it on
// their right; z stays unscaled.
Matrix4x4 SizeScale(const MdTransform& transform) {
    const Vector2 size = transform.localSize();
    return Matrix4x4::Scale(Vector3(size.x, size.y, 1.0f));
}

}  // namespace

// Forwards to the shared routine and adds the name of the skew canvas. The task is returned
// unawaited, so nothing here runs after the drawing, and ownership of the current texture passes
// on with the move.
orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorsRenderLayer::DrawOnlyOneVectorMotionTile(
    std::shared_ptr<ZRTempRenderTexture> currentTexture, IOrvikMotionTileChild& motionTileLayer, Vector2 fullFrameSize,
    Vector2 renderSize, const MotionTileSplitItem& renderPair) {
    return DrawOnlyOneMotionTileAsVectors(std::move(currentTexture), motionTileLayer, fullFrameSize, renderSize, renderPair,
                                          kSkewCanvasName);
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorsRenderLayer::DrawOnlyOneVectorMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    IOrvikMotionTileChild& motionTileLayer, Vector2 fullFrameSize, Vector2 renderSize,
    const MotionTileSplitItem& renderPair) {
    return DrawOnlyOneMotionTileOrMotionBlur(std::move(layerInput), std::move(currentTexture), motionTileLayer,
                                             fullFrameSize, renderSize, renderPair);
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorsRenderLayer::DrawMutlipleVectorMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    Vector2 fullFrameSize, Vector2 renderSize) {
    return DrawMultipleMotionTileOrMotionBlur(std::move(layerInput), std::move(currentTexture), fullFrameSize, renderSize);
}

// Draws the bare shape at layer size, without position, camera transform or shear. The skew
// members are zeroed as well, so that a later tile pass does not pick up values from an earlier
// one.
orvik::Task<void> ZRVectorsRenderLayer::DrawUnplacedContent(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                            Vector2 fullFrameSize) {
    skew = 0.0f;
    skewAxis = 0.0f;
    const Vector2 size = currentLayerTransform().localSize();
    co_await RenderVectorMeshOrMotionBlur(std::move(target), fullFrameSize, Matrix4x4::Scale(Vector3(size.x, size.y, 1.0f)),
                                          false, false);
}

// Stores the shear that the Skew step later gives to the material. Whether that step runs is
// decided separately, from the layer transform, so these values must be set before the tiles are
// drawn. The third argument is ignored.
void ZRVectorsRenderLayer::SetVectorTileSkew(float tileSkew, float tileSkewAxis, Vector2) {
    skew = tileSkew;
    skewAxis = tileSkewAxis;
}

// Entry point from the shared tile routines into the vector drawing. The tile layer is passed by
// reference through both coroutines and must stay alive until the task completes.
orvik::Task<void> ZRVectorsRenderLayer::DrawVectorMotionTiles(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                              std::shared_ptr<orvik::gpu::Texture> skewTileTexture,
                                                              Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                                              float motionTileExpandSize) {
    co_await RenderVectorMotionTileOrMotionBlur(std::move(target), std::move(skewTileTexture), fullFrameSize,
                                                motionTileLayer, motionTileExpandSize);
}

// Decides whether tiles have to be cut to their cells. The clip range is compared with (1, 1) by
// squared distance, so a deviation under about 0.00001 counts as none: (1.5, 1) gives 0.25 and
// clips, while (1.000001, 1) gives about 1e-12 and does not. Scale and rotation are compared
// exactly, so the smallest change in either turns clipping on.
bool ZRVectorsRenderLayer::MotionTileNeedClip(const ZR_MotionTileParameterStruct& record) {
    const float dx = record._MotionTileClipRange.x - 1.0f;
    const float dy = record._MotionTileClipRange.y - 1.0f;
    return dx * dx + dy * dy >= 1e-10f || record._MotionTileScale != 1.0 || record._MotionTileRotation != 0.0;
}

// Plans the passes between the tile drawing and the colour pass as moves between work textures A,
// B and C. A holds the tiles at the start, and a step must never read and write the same texture.
// C is allocated only when clipping is on, so plans without clipping may name only A and B. The
// final source has to be the texture written last.
ZRVectorsRenderLayer::TileSteps ZRVectorsRenderLayer::TileStepsFor(bool clipping, bool skewed, bool is3D) {
    using S = TileStep;
    if (clipping) {
        // Skew comes before the 3D placement, because the shear belongs to the flat layer plane. C
        // is free to serve as the stop in between: the clipping loop has finished with it by then.
        if (skewed && is3D) return {{{S::Skew, 'A', 'C'}, {S::ThreeD, 'C', 'B'}}, 'B'};
        if (skewed) return {{{S::Skew, 'A', 'B'}}, 'B'};
        if (is3D) return {{{S::ThreeD, 'A', 'B'}}, 'B'};
        return {{}, 'B'};  // B holds a copy of the clipped tiles
    }
    // Without C the two steps go back and forth, A to B and B to A, so the colour pass has to read
    // A here instead of B.
    if (skewed && is3D) return {{{S::Skew, 'A', 'B'}, {S::ThreeD, 'B', 'A'}}, 'A'};
    if (skewed) return {{{S::Skew, 'A', 'B'}}, 'B'};
    if (is3D) return {{{S::ThreeD, 'A', 'B'}}, 'B'};
    return {{{S::Copy, 'A', 'B'}}, 'B'};
}

// Computes the tile matrices, draws and clips the tiles in A, follows the plan from TileStepsFor
// and colours the result into the target. The shared material carries state between these steps,
// so their order matters. The method expects tempRenderSize from Render and the skew members from
// SetVectorTileSkew.
orvik::Task<void> ZRVectorsRenderLayer::RenderVectorMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::RenderTexture> target, std::shared_ptr<orvik::gpu::Texture> skewMotionTileResultWithUV,
    Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer, float motionTileExpandSize) {
    if (!target) throw std::invalid_argument("ZRVectorsRenderLayer::RenderVectorMotionTileOrMotionBlur: no target");
    auto* tileLayer = dynamic_cast<Ovrik_AE::MdEffects::ZRMotionTileRenderLayer*>(&motionTileLayer);
    if (!tileLayer)
        throw std::invalid_argument("ZRVectorsRenderLayer::RenderVectorMotionTileOrMotionBlur: not a motion-tile layer");
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::RenderVectorMotionTileOrMotionBlur");
    RequireCommandBuffer("ZRVectorsRenderLayer::RenderVectorMotionTileOrMotionBlur").Clear();
    // Collects the material passes run after the tile drawing, in order; mesh draws, per-tile
    // clips and plain copies are not entered. A skewed flat layer without clipping ends with
    // kPassSkew, kPassColour.
    lastTilePasses_.clear();
    const MdTransform& transform = currentLayerTransform();
    // An axis angle alone is enough to request the skew step, even when the skew amount is zero.
    const bool skewed = transform.skew() != 0.0f || transform.skewAxis() != 0.0f;
    const CameraMatrices& camera = parameters.cameraMatrices();
    projMatrix = camera.projection;

    // A local copy: the matrices filled in below are for this draw only.
    ZR_MotionTileParameterStruct record = tileLayer->GetMotionTileParameterStructWithText();
    // Divides the expansion back out of the layer matrix: an expand size of 2 scales by 0.5. The
    // value must not be zero.
    Matrix4x4 model = transform.localToWorldMatrix() *
                      Matrix4x4::Scale(Vector3(1.0f / motionTileExpandSize, 1.0f / motionTileExpandSize,
                                               1.0f / motionTileExpandSize));
    const Vector2 layerSize = transform.localSize();
    const bool is3D = Enable3D();
    auto tiles = ZRMotionTileUtils::CalcluateTileFor(layerSize, fullFrameSize, camera.relativeCameraTransformMatrix, model,
                                                     camera.defalutView, projMatrix, record,
                                                     tileLayer->motionTileHostSettings().motiontileExpandRatio, is3D);
    // The first list holds the matrices the tiles are drawn with, the second those they are
    // clipped with. RenderTileAndClip pairs them by index.
    record.modelMatrices = std::move(tiles.first);
    record.modelMatricesOnlySPTR = std::move(tiles.second);
    // The eye lies on the z axis at the look-at distance. Both the tile clip and the 3D pass send
    // this member to the material, so it has to be set before either runs.
    cameraPos = Vector3(0.0f, 0.0f, camera.lookAtDistance);
    // The clip range is a factor per axis: a range of (2, 1) on a 300 x 200 layer gives 600 x 200.
    modelRenderSize = Vector2(record._MotionTileClipRange.x * layerSize.x, record._MotionTileClipRange.y * layerSize.y);
    const Vector4 translate = TranslationOf(transform);
    // The mesh pass must draw unsheared tiles. The material is shared and may still hold a skew
    // from an earlier draw, which the later Skew step would then apply on top of.
    ZRLayersCommonUtils::SetVectorsPropMaterialSkew(*m, 0.0f, 0.0f, fullFrameSize, true, translate);
    const bool clipping = MotionTileNeedClip(record);

    if (!record.modelMatrices.empty() && HasMesh()) {
        const int width = Side(tempRenderSize.x), height = Side(tempRenderSize.y);
        const auto format = target->format();
        // Declared outside the try block so that the handler can reach whichever textures were
        // obtained before a failure.
        std::shared_ptr<ZRTempRenderTexture> a, b, c;
        try {
            a = ZRTempRenderTexture::ZRGetTemporary(width, height, kTileTextureA, 0, 2, format);
            b = ZRTempRenderTexture::ZRGetTemporary(width, height, kTileTextureB, 0, 1, format);
            if (clipping) {
                c = ZRTempRenderTexture::ZRGetTemporary(width, height, kTileTextureC, 0, 1, format);
                // C stands for the tiles finished so far and has to start empty, since a pooled
                // texture may hold an old picture. A separate command buffer is executed at once,
                // so the clear is done before the first tile reads C.
                orvik::gpu::CommandBuffer clear("vector_tile_clear");
                clear.SetRenderTarget(c->texture());
                clear.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
                clear.Execute();
            }
            // Maps a plan letter to its texture. Anything other than A or B means C, which is null
            // without clipping, so a plan must not name it in that case.
            auto textureOf = [&](char name) -> const std::shared_ptr<orvik::gpu::RenderTexture>& {
                return name == 'A' ? a->texture() : (name == 'B' ? b->texture() : c->texture());
            };
            RenderTileAndClip(a->texture(), b->texture(), c ? c->texture() : nullptr, record, clipping, fullFrameSize);
            const TileSteps plan = TileStepsFor(clipping, skewed, is3D);
            for (const TileStepItem& item : plan.steps) {
                switch (item.step) {
                    case TileStep::Skew:
                        // Only now does the material receive the real shear; the tiles were drawn
                        // with zero skew.
                        ZRLayersCommonUtils::SetVectorsPropMaterialSkew(*m, skew, skewAxis, fullFrameSize, true, translate);
                        if (skewMotionTileResultWithUV) {
                            const Vector2 render = parameters.renderSize();
                            // Gives the size of the skew tile texture relative to the render size:
                            // 2880 over 1920 gives 1.5. The lower bound of 1 keeps the division
                            // defined when the render size is zero.
                            m->SetVector("_SkewTileExtent",
                                         Vector4(static_cast<float>(skewMotionTileResultWithUV->width()) / std::max(render.x, 1.0f),
                                                 static_cast<float>(skewMotionTileResultWithUV->height()) / std::max(render.y, 1.0f),
                                                 0, 0));
                        }
                        RenderTileSkew(textureOf(item.from), textureOf(item.to), skewMotionTileResultWithUV);
                        lastTilePasses_.push_back(kPassSkew);
                        break;
                    case TileStep::ThreeD:
                        // Logged as kPassClip because RenderTile3D uses the same material pass as
                        // the tile clip, switched by _Clip3DMode.
                        RenderTile3D(textureOf(item.from), textureOf(item.to), fullFrameSize);
                        lastTilePasses_.push_back(kPassClip);
                        break;
                    case TileStep::Copy:
                        orvik::gpu::Graphics::Blit(textureOf(item.from), textureOf(item.to));
                        break;
                }
            }
            // Colour comes last, so clipping, shear and placement all work on uncoloured coverage.
            orvik::gpu::Graphics::Blit(textureOf(plan.finalSource), target, m, kPassColour);
            lastTilePasses_.push_back(kPassColour);
        } catch (...) {
            ZRTempRenderTexture::ZRReleaseTemporary(c);
            ZRTempRenderTexture::ZRReleaseTemporary(b);
            ZRTempRenderTexture::ZRReleaseTemporary(a);
            throw;
        }
        if (c) ZRTempRenderTexture::ZRReleaseTemporary(c);
        ZRTempRenderTexture::ZRReleaseTemporary(b);
        ZRTempRenderTexture::ZRReleaseTemporary(a);
    } else if (!HasMesh()) {
        // A layer without a mesh draws nothing: the canvas is left transparent.
        orvik::gpu::CommandBuffer clear("vector_tile_clear");
        clear.SetRenderTarget(target);
        clear.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
        clear.Execute();
    }
    IOExtension::SaveToDocument(target, kTileDumpName);
    // The body awaits nothing, so this statement is what makes the method a coroutine. Its
    // argument checks therefore report through the task.
    co_return;
}

// Draws the tiles one at a time into the target and, when clipping, cuts each before the next is
// drawn. For two tiles: tile 0 is drawn and clipped, and the result is copied to both work
// textures; tile 1 is drawn over it, and the clip pass then sees the new picture in tempRT1 and
// the picture before tile 1 in tempRT2. The caller must hand over tempRT2 cleared.
void ZRVectorsRenderLayer::RenderTileAndClip(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                             const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT1,
                                             const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT2,
                                             const ZR_MotionTileParameterStruct& motionTileStruct, bool motionTileNeedClip,
                                             Vector2 canvasSize) {
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRVectorsRenderLayer::RenderTileAndClip");
    const CameraMatrices& camera = parameters.cameraMatrices();
    orvik::gpu::CommandBuffer& cmd = RequireCommandBuffer("ZRVectorsRenderLayer::RenderTileAndClip");
    const Matrix4x4 size = SizeScale(currentLayerTransform());
    const Vector2 layerSize = currentLayerTransform().localSize();
    for (std::size_t i = 0; i < motionTileStruct.modelMatrices.size(); ++i) {
        cmd.Clear();
        cmd.SetViewProjectionMatrices(camera.defalutView, camera.projection);
        cmd.SetRenderTarget(target);
        // Cleared for the first tile only; clearing again would wipe the tiles already drawn.
        if (i == 0) cmd.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
        cmd.DrawMesh(_meshData.Mesh, motionTileStruct.modelMatrices[i] * size, m, 0, kPassMesh);
        // Each tile is submitted on its own, because the copies that follow read the target
        // immediately and need this tile in it.
        cmd.Execute();
        cmd.Clear();
        // Clipping needs both work textures. Without them the tiles simply pile up in the target.
        if (!motionTileNeedClip || !tempRT1 || !tempRT2) continue;
        orvik::gpu::Graphics::Blit(target, tempRT1);
        // A tile without a matching clip matrix is clipped with the identity.
        const Matrix4x4 clip =
            i < motionTileStruct.modelMatricesOnlySPTR.size() ? motionTileStruct.modelMatricesOnlySPTR[i] : Matrix4x4::identity;
        m->SetTexture("_InputTex", tempRT1);
        m->SetTexture("_LastInputTex", tempRT2);
        // Mode 0 selects the per-tile clip. The same pass runs with mode 1 in RenderTile3D, so
        // each caller has to set the value itself.
        m->SetInt("_Clip3DMode", 0);
        m->SetVector("_CameraPos", Vector4(cameraPos.x, cameraPos.y, cameraPos.z, 0.0f));
        m->SetVector("_CanvasSize", Vector4(canvasSize.x, canvasSize.y, 0, 0));
        m->SetVector("_ClipSize", Vector4(layerSize.x, layerSize.y, 0, 0));
        m->SetMatrix("_ClipTransformMatrices", clip);
        m->SetMatrix("_ClipTransformMatricesInverse", clip.inverse());
        orvik::gpu::Graphics::Blit(tempRT1, target, m, kPassClip);
        // Refreshes both copies. tempRT2 becomes the earlier picture for the next tile, and after
        // the last tile tempRT1 holds the finished tiles, which a plan without further steps uses
        // as its final source.
        orvik::gpu::Graphics::Blit(target, tempRT1);
        orvik::gpu::Graphics::Blit(tempRT1, tempRT2);
    }
    // The work textures must not stay bound to the shared material.
    m->SetTexture("_InputTex", nullptr);
    m->SetTexture("_LastInputTex", nullptr);
}

// Runs the shear pass from one work texture into another, which must differ. Both texture slots
// are emptied afterwards, so the shared material holds no reference to textures that are about to
// return to the pool.
void ZRVectorsRenderLayer::RenderTileSkew(const std::shared_ptr<orvik::gpu::RenderTexture>& inputRT,
                                          const std::shared_ptr<orvik::gpu::RenderTexture>& outputRT,
                                          const std::shared_ptr<orvik::gpu::Texture>& skewMotionTileResultWithUV) {
    m->SetTexture("_MainTex", inputRT);
    m->SetTexture("_SkewMotionTileResultTex", skewMotionTileResultWithUV);
    orvik::gpu::Graphics::Blit(inputRT, outputRT, m, kPassSkew);
    m->SetTexture("_MainTex", nullptr);
    m->SetTexture("_SkewMotionTileResultTex", nullptr);
}

// Places the flat tile picture in space with the clip pass in its 3D mode. Despite its name,
// target is the texture being read; the result goes to tempRT1. It relies on cameraPos having been
// set by the caller.
void ZRVectorsRenderLayer::RenderTile3D(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                        const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT1, Vector2 canvasSize) {
    const MdTransform& transform = currentLayerTransform();
    const Vector2 clipSize = ZRMotionTileUtils::GetMotionTileMaxSize(
        true, Vector2(static_cast<float>(target->width()), static_cast<float>(target->height())), transform.localSize());
    // The matrix without the layer size is used, because the extent goes to the material
    // separately as _ClipSize.
    const Matrix4x4 placement = transform.localToWorldMatrix();
    m->SetTexture("_InputTex", target);
    // This pass handles the whole picture at once, so there is no earlier tile state to supply.
    m->SetTexture("_LastInputTex", nullptr);
    m->SetInt("_Clip3DMode", 1);
    m->SetVector("_CameraPos", Vector4(cameraPos.x, cameraPos.y, cameraPos.z, 0.0f));
    m->SetVector("_CanvasSize", Vector4(canvasSize.x, canvasSize.y, 0, 0));
    m->SetVector("_ClipSize", Vector4(clipSize.x, clipSize.y, 0, 0));
    m->SetMatrix("_ClipTransformMatrices", placement);
    m->SetMatrix("_ClipTransformMatricesInverse", placement.inverse());
    orvik::gpu::Graphics::Blit(target, tempRT1, m, kPassClip);
    m->SetTexture("_InputTex", nullptr);
}
