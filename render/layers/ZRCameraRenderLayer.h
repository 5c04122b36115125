#pragma once
// Camera layers: the virtual camera through which the 3D layers of a frame are seen.
//
// ZRCameraRenderLayer (entity type Camera) and ZRObservationCameraRenderLayer (ObservationCamera)
// are never drawn; the frame preload takes the first enabled, active camera of a job through
// IOrvikCameraProvider and gives its matrices to the job's 3D layers. The camera's own transform
// (which transform effects may drive, like any layer's) places it: the host puts an unmoved camera
// at z = the default camera distance ("defaultCameraZ"), where it sees what the default 3D camera
// sees. The observation camera shows the 3D layers only, through a view orbiting the origin.
//
// Main thread only.
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRLayerCapabilities.h"

class ZRCameraRenderLayer : public ZRChildEffectHostRenderLayerBase, public IOrvikCameraProvider {
public:
    static constexpr float defaultFov = 46.0f;
    static constexpr float defaultNearPlane = 0.01f;
    static constexpr float defaultFarPlane = 10000.0f;
    static constexpr float zFighting = 0.1f;
    // Layer parameter: whether the camera is switched on.
    static constexpr const char* P_ISACTIVE = "isActive";

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Camera; }
    bool PerformRendering() const override { return false; }

    // The bool parameter "isActive" of the current set; false when absent or without a set.
    bool IsActive() const override;
    // False: the frame shows its 2D layers too.
    bool OnlyRender3DLayer() const override { return false; }
    // The camera of the frame from the layer's current transform and the project size. Throws
    // std::logic_error without a current parameter set, std::invalid_argument for an empty
    // project size.
    CameraMatrices GetCameraMatrices() const override;

    // The runtime's black texture: a camera has no image.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // The render size of the current set rounded half to even; (0, 0) without a set.
    orvik::Vector2Int CurrentLayerSourceSize() const override;
};

class ZRObservationCameraRenderLayer : public ZRCameraRenderLayer {
public:
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::ObservationCamera; }
    // True: the frame shows its 3D layers only, through the look-at view.
    bool OnlyRender3DLayer() const override { return true; }
};
