// The 3D path of the texture-layer composite: the layer's placement in its 3D group is recorded in
// its current 3D parameters (the layer renderer hands it to the later layers of the group), then
// the layer is drawn through ZRRenderLayerBase::Render3D.
#include <algorithm>
#include <stdexcept>

#include "project/params/ZRLayer3DParameters.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRTextureRenderLayerBase.h"

orvik::Task<void> ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect3D(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
    std::shared_ptr<orvik::gpu::Texture> currentTexture, orvik::Matrix4x4 expansion, orvik::Vector2 fullFrameSize,
    bool afterMotionTile, orvik::Vector2 expandSize) {
    const std::shared_ptr<ZRLayerParameters> params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect3D: no current parameter set");
    MdTransform& transform = currentLayerTransform();
    ZRLayer3DParameters& p3d = params->layer3DParameters;
    const std::int32_t index = p3d.layerIndexWith3D;

    // Lowered towards the camera by 0.1 per group index, so no two layers of a group share a depth
    // and a later layer wins a tie, as in 2D drawing order.
    const orvik::Matrix4x4 local = transform.localToWorldMatrix();
    orvik::Matrix4x4 placed = local * expansion;
    placed.m23() = placed.m23() - CameraMatrices::ZFighting * static_cast<float>(index);
    const orvik::Matrix4x4 model = params->cameraMatrices().relativeCameraTransformMatrix * placed;

    const orvik::Vector2 localSize = transform.localSize();
    orvik::Vector2 modelSize = localSize;
    if (IsVectorMode && !afterMotionTile)
        modelSize = orvik::Vector2(std::max(fullFrameSize.x, localSize.x), std::max(fullFrameSize.y, localSize.y));
    // After a motion tile the image covers the tiled area; the tiling limits belong to the motion-
    // tile effects, so the layer's own size stands for it here.
    std::int32_t blendMode = 0;
    if (const auto mode = params->GetValue<std::int32_t>(P_BLENDMODE)) blendMode = mode->value;

    p3d.current.modelMatrix = model;
    p3d.current.modelMatrixInverse = model.inverse();
    p3d.current.modelSize = modelSize;
    p3d.current.modelBlendMode = blendMode;

    co_await Render3D(std::move(layerInput), std::move(layerOutput), std::move(currentTexture), afterMotionTile,
                      Opacity(), expandSize);
}
