#pragma once
// IOrvikRenderLayer: a render layer as the project sees it.
//
// The frame preload makes one layer per entity through the layer factory (IOrvikLayerFactory),
// hands it its parameter sets and records it in the resolved frame; the layer renderer and the
// resource recycler draw and prepare the frame's layers through the same operations. Every render
// layer implements it through ZRRenderLayerBase, which documents the calling order over a layer's
// life and the defaults of the operations.
//
// Main thread only; every asynchronous step resumes there.
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "project/entity/ZRRenderLayerType.h"

namespace orvik::gpu {
class Texture;
class RenderTexture;
}  // namespace orvik::gpu

class ZRLayerParameters;
class ZROrvikParameterProvider;

class IOrvikRenderLayer {
public:
    virtual ~IOrvikRenderLayer() = default;

    // ---- Layer operations ------------------------------------------------------------------------
    virtual ZRRenderLayerType LayerType() const = 0;
    // Whether the renderer draws the layer at all.
    virtual bool PerformRendering() const = 0;
    // The enable3D flag of the current parameter set.
    virtual bool enable3D() const = 0;
    // Prepares the layer with its layer JSON once after creation; true when it can be used.
    virtual orvik::Task<bool> Prepare(std::string layerJsonData) = 0;
    // After creation and whenever the entity's parameters changed.
    virtual orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) = 0;
    // After the frame preload gave the layer its current set and placement.
    virtual void IncrementalUpdateCurrentLayerTransformIfNeeded() = 0;
    // The step before the frame renders.
    virtual orvik::Task<void> PreRender() = 0;
    // Draws the layer from src into target.
    virtual orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                                     std::shared_ptr<orvik::gpu::RenderTexture> target) = 0;
    // When the factory drops the layer.
    virtual orvik::Task<void> Cleanup() = 0;

    // ---- Parameter sets --------------------------------------------------------------------------
    virtual const std::shared_ptr<ZRLayerParameters>& currentFrameParameters() const noexcept = 0;
    // Makes the set the current one.
    virtual orvik::Task<void> UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> currentFrameParas) = 0;
    // Stores the previous- and next-frame sets.
    virtual orvik::Task<void> UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> previousFrameParas,
                                                    std::shared_ptr<ZRLayerParameters> nextFrameParas) = 0;
};
