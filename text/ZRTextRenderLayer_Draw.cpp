// The text layer's drawing paths: the text drawn by its renderer into a pool texture (plainly, or
// through the motion-blur pass while the layer motion blur is on), then the child effects; a chain
// with motion tiles takes the motion-tile paths of the vector layer base
// (ZRTextRenderLayer_MotionTile.cpp).
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/TextureExtension.h"
#include "common/VectorExtension.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "text/ZRTextRenderLayer.h"
#include "text/ZR_TextRenderer.h"

using orvik::Matrix4x4;
using orvik::Vector2;

namespace {

// A null handle and a handle without a texture fail alike, with the calling step's name in the
// message. The texture returned does not stand in for the pool handle, which the caller still has
// to release.
std::shared_ptr<orvik::gpu::RenderTexture> TargetOf(const std::shared_ptr<ZRTempRenderTexture>& pooled, const char* what) {
    if (!pooled || !pooled->texture())
        throw std::runtime_error(std::string("ZRTextRenderLayer::") + what + ": the pool gave no texture");
    return pooled->texture();
}

}  // namespace

// Takes one of three routes: no child effects, a chain with motion tiles, or a chain without them.
// On the first and last the picture is lent to the completion step, with a factor of (1, 1), and
// goes back to the pool once that step ends. layerInput matters only to the motion-tile route.
orvik::Task<void> ZRTextRenderLayer::PrepareSourceTexture(PreparedCallback completed,
                                                          std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                          std::shared_ptr<orvik::gpu::Texture>, Vector2 fullFrameSize) {
    if (!completed) throw std::invalid_argument("ZRTextRenderLayer::PrepareSourceTexture: no completion step");
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::PrepareSourceTexture: the layer has no text");
    const MdTransform& transform = currentLayerTransform();
    // The text renderer keeps the skew between draws, so it has to be set before any route draws.
    // DrawUnplacedContent sets it to zero, so a value left by an earlier pass cannot be relied on.
    ZRTextRenderer->SetSkewData(transform.skew(), transform.skewAxis(), fullFrameSize);

    if (!HasChildEffects()) {
        auto drawn = co_await DrawNormalTextOrMotionBlur(fullFrameSize);
        // Holding the exception lets one release serve success and failure; the rethrow has to
        // come after it, or a failing completion step would keep the canvas out of the pool.
        std::exception_ptr failure;
        try {
            co_await completed(TargetOf(drawn, "PrepareSourceTexture"), Vector2(1, 1));
        } catch (...) {
            failure = std::current_exception();
        }
        ZRTempRenderTexture::ZRReleaseTemporary(drawn);
        if (failure) std::rethrow_exception(failure);
        co_return;
    }

    // Children that are not effect packages give a null cast and are passed over.
    for (const auto& child : *childEffects())
        if (auto* package = dynamic_cast<IOrvikEffectPackageChild*>(child.get())) package->IsEnableExpandSize(false);
    FreshSplitByMotionTile();
    if (hasMotionTileInChildEffect()) {
        // The completion step and the layer input are moved away here, so nothing after this call
        // may use them.
        co_await PrepareMotionTileSourceTexture(std::move(completed), std::move(layerInput), fullFrameSize,
                                                kMotionTileCanvasName, kSkewCanvasName);
        co_return;
    }

    auto drawn = co_await DrawNormalTextOrMotionBlur(fullFrameSize);
    const auto drawnTexture = TargetOf(drawn, "PrepareSourceTexture");
    // Measured from the texture itself, since the motion-blur canvas does not take its size from
    // renderSize() here as the plain one does.
    const orvik::Vector2Int drawnSize = VectorExtension::ToVectorInt(TextureExtension::TextureSizeF(drawnTexture.get()), true);
    ChainResult combined;
    try {
        // The range from 0 to the child count runs the whole chain in one go.
        combined = co_await CombineChildEffectWithOutMotionTile(0, static_cast<int>(childEffects()->size()), drawnTexture,
                                                                drawnSize, fullFrameSize);
    } catch (...) {
        ZRTempRenderTexture::ZRReleaseTemporary(drawn);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(drawn);
    std::exception_ptr failure;
    try {
        co_await completed(TargetOf(combined.first, "PrepareSourceTexture"), Vector2(1, 1));
    } catch (...) {
        failure = std::current_exception();
    }
    ZRTempRenderTexture::ZRReleaseTemporary(combined.first);
    if (failure) std::rethrow_exception(failure);
}

// On success the canvas belongs to the caller, who must release it; if drawing throws, it is
// released here, because the caller never receives the handle.
orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRTextRenderLayer::DrawNormalTextOrMotionBlur(Vector2 fullFrameSize) {
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRTextRenderLayer::DrawNormalTextOrMotionBlur");
    const CameraMatrices& camera = parameters.cameraMatrices();
    std::shared_ptr<ZRTempRenderTexture> canvas;
    if (IsMotionBlurEnable()) {
        canvas = ApplyMotionBlurRenderRT();
        try {
            RenderMotionBlurText(TargetOf(canvas, "DrawNormalTextOrMotionBlur"), camera.view, camera.projection,
                                 fullFrameSize, 1.0f);
        } catch (...) {
            ZRTempRenderTexture::ZRReleaseTemporary(canvas);
            throw;
        }
    } else {
        const Vector2 size = parameters.renderSize();
        // The cast drops fractions and the lower bound keeps each side at one pixel or more:
        // 1919.7 by 0.4 gives 1919 by 1.
        canvas = ZRTempRenderTexture::ZRGetTemporary(std::max(1, static_cast<int>(size.x)),
                                                     std::max(1, static_cast<int>(size.y)), kNormalCanvasName);
        try {
            // The camera's movement is folded into the model matrix, so the default view goes with
            // it; passing camera.view as well would bring the camera in twice.
            RenderNormalText(TargetOf(canvas, "DrawNormalTextOrMotionBlur"),
                             camera.relativeCameraTransformMatrix * currentLayerTransform().localToWorldMatrix(),
                             camera.defalutView, camera.projection, fullFrameSize);
        } catch (...) {
            ZRTempRenderTexture::ZRReleaseTemporary(canvas);
            throw;
        }
    }
    co_return canvas;
}

void ZRTextRenderLayer::RenderNormalText(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                         const Matrix4x4& modelMatrix, const Matrix4x4& viewMatrix,
                                         const Matrix4x4& projMatrix, Vector2 fullFrameSize) {
    // The renderer takes projection before view, the reverse of this method's own order. Both are
    // Matrix4x4, so a mix-up would still compile.
    ZRTextRenderer->RenderNormal(target, modelMatrix, projMatrix, viewMatrix, fullFrameSize, true, true, true,
                                 orvik::Color(0, 0, 0, 0));
}

void ZRTextRenderLayer::RenderMotionBlurText(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                             const Matrix4x4& viewMatrix, const Matrix4x4& projMatrix,
                                             Vector2 fullFrameSize, float motionTileExpandRatio) {
    // One model matrix per blur sample comes from the base's interpolation, and the renderer gets
    // the whole list in a single call.
    std::vector<Matrix4x4> modelMatrices = Matrix4X4InterpolationWithoutSize(motionTileExpandRatio);
    ZRTextRenderer->RenderByMotionBlur(target, currentLayerTransform().localToWorldMatrixWithSize(), modelMatrices,
                                       projMatrix, viewMatrix, true, true, fullFrameSize, orvik::Color(0, 0, 0, 0), true);
}
