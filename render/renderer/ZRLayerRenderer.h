#pragma once
// ZRLayerRenderer: the per-frame render pass.
//
// For every frame request it takes the resolved frame (ZRPreloadedFrameRenderData) and renders its
// render jobs one after the other, top of the stack first. Each job runs its layers in queue order,
// ping-ponging between two pool textures ("main_input" / "main_output") so that each layer writes
// itself composited over the result so far, and hands its result to the job's group output (a
// layer implementing IOrvikRootProvider), which then takes part as one layer of an enclosing job.
// Particle layers are held back and rendered together before the next 2D layer or at the end of
// their job. Around every 3D layer the renderer keeps the bookkeeping 3D compositing needs (mask
// slots and the model matrices of the earlier 3D layers of the group). At the end the result of
// the last job is drawn over the background colour into the output texture.
//
// When the host changes the sizes the renderer (re)creates its output texture at the render size,
// rebuilds the default camera matrices for the project size and sizes the shared 3D alpha-mask
// arrays.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"
#include "project/params/ZRLayer3DParameters.h"

class IOrvikRenderLayer;

class ZRLayerRenderer {
public:
    // Masks held by one array of the 3D alpha-mask list: 10 slices of 4 channels.
    static constexpr int PerAlphaArrayCount = 40;
    // The list never holds more arrays than this (200 masks).
    static constexpr int MaxAlphaArrayCount = 5;
    static constexpr int AlphaArraySlices = 10;
    // Render width / project width below this renders the job textures with 4x anti-aliasing.
    static constexpr float HighAntiAliasRatio = 0.3f;

    using AlphaArrayList = std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>>;

    ZRLayerRenderer();
    ~ZRLayerRenderer();
    ZRLayerRenderer(const ZRLayerRenderer&) = delete;
    ZRLayerRenderer& operator=(const ZRLayerRenderer&) = delete;

    // Sets both sizes, rebuilds the default camera matrices for the project size, (re)creates the
    // output texture at the render size (none when a side is below 1) and sizes the mask arrays.
    // A render size whose larger side exceeds the GPU's maximum texture size logs
    // "更新渲染尺寸失败。渲染尺寸{0}超过最大纹理大小！", changes nothing and answers none.
    orvik::Task<std::shared_ptr<orvik::gpu::RenderTexture>> UpdateProjectSizeAndRenderSize(
        orvik::Vector2Int projectSize, orvik::Vector2Int renderSize);
    // The process-wide default camera matrices for that frame size.
    static void UpdateCameraMatrices(orvik::Vector2Int fullFrameSize);

    // Renders one resolved frame into the output texture over backgroundColor; true on success.
    // Exceptions of a layer's render (and of pool requests) propagate after the job's pool
    // textures were given back.
    orvik::Task<bool> Render(ZRPreloadedFrameRenderDataPtr frameRenderData, orvik::Color backgroundColor, double time,
                             bool isExport);
    // Renders one layer from input into output.
    orvik::Task<void> RenderLayer(std::shared_ptr<IOrvikRenderLayer> layer,
                                  std::shared_ptr<orvik::gpu::RenderTexture> input,
                                  std::shared_ptr<orvik::gpu::RenderTexture> output);
    // 3D bookkeeping around one layer.
    void BeforeRender3D(IOrvikRenderLayer& layer);
    void AfterRender3D(IOrvikRenderLayer& layer);
    void PrepareRenderDataWith3D(std::int32_t count) { previous_.Init(count); }

    // Destroys the output texture, zeroes the sizes and releases the mask arrays, then runs the
    // clean-up hooks in the order they were added.
    void Cleanup();

    // Clean-up hooks: the caches of the subsystems above the render core (the text engine's
    // texts and fonts) are emptied from here without the render core knowing them. A hook that
    // throws stops Cleanup there; the failure propagates.
    using CleanupHook = std::function<void()>;
    using CleanupHookId = std::uint64_t;
    // Adds a hook run at the end of every Cleanup and returns its id (never 0); an empty function
    // is ignored and gets id 0.
    static CleanupHookId AddCleanupHook(CleanupHook hook);
    // Takes the hook out; false when the id is unknown or already removed.
    static bool RemoveCleanupHook(CleanupHookId id);

    // ---- Properties ----------------------------------------------------------------------------
    orvik::Vector2Int CurrentRenderingSize() const noexcept { return currentRenderingSize_; }
    void CurrentRenderingSize(orvik::Vector2Int value) noexcept { currentRenderingSize_ = value; }
    orvik::Vector2Int ProjectSize() const noexcept { return projectSize_; }
    void ProjectSize(orvik::Vector2Int value) noexcept { projectSize_ = value; }
    const std::shared_ptr<orvik::gpu::RenderTexture>& outputRenderTexture() const noexcept { return output_; }
    double CurrentRenderTime() const noexcept { return currentRenderTime_; }
    void CurrentRenderTime(double value) noexcept { currentRenderTime_ = value; }
    const ZRPreviousLayer3DParametersRuntime& previous() const noexcept { return previous_; }

    // The shared 3D alpha-mask arrays of ZRLayersCommonUtils (empty until the first size update,
    // and after Cleanup). The 3D layer with index i in its group owns array i / 40, slice
    // (i mod 40) / 4, channel i mod 4.
    static AlphaArrayList& AlphaTexArrayWith3DList();

    // Registers the photo and root layer classes with the layer factory (done at start-up; calling
    // it again replaces the registrations with the same ones).
    static void RegisterLayerClasses();

    // Shader property id of "_BackgroundColor".
    static int BackgroundColor();

private:
    struct JobTextures;
    orvik::Task<void> FlushParticleLayers(std::vector<std::shared_ptr<IOrvikRenderLayer>>& particleLayers,
                                          bool onlyParticleLayers, JobTextures& textures);
    void ClearOutput(const orvik::Color& color);

    ZRPreviousLayer3DParametersRuntime previous_;
    orvik::Vector2Int currentRenderingSize_{0, 0};
    orvik::Vector2Int projectSize_{0, 0};
    std::shared_ptr<orvik::gpu::RenderTexture> output_;
    double currentRenderTime_ = 0.0;
    std::shared_ptr<orvik::gpu::Material> layerOutputProcessMaterial_;
};
