#pragma once
// ZRRootRenderLayer: the render layer of a root or group entity, the output of a render job.
//
// The layers of the group are rendered as a job of their own by the layer renderer; their
// composite reaches the root as RootLayerTemporaryInputTexture, and the root then draws it into
// the enclosing job like any other layer, with its own transform, blend mode, opacity and effects.
// A root whose placement and blend mode are the identity (ParameterChanged false) and that is
// alone in its job is not drawn at all: the renderer passes its texture straight on. Beside other
// layers such a root draws its composite over the full frame, exactly where the pass-through
// would put it: its identity anchor (0, 0) would otherwise move the composite by half a frame.
//
// A group without layers but with child effects draws them over "root_clear", a pool texture that
// is cleared to transparent black when taken (so it never shows an earlier frame's pixels); a
// group without layers and without effects draws nothing.
//
// Instead of its children a root can show a pre-rendered video of the whole group, described by
// the parameter "PrerenderedVideo" (a ZRVideoDescription as JSON text): for that the root derives
// from the video layer and uses its decoding, time mapping and recycling, which do nothing while
// no video is set. The frame preload then skips the group's children.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRVideoRenderLayer.h"

class ZRTempRenderTexture;

class ZRRootRenderLayer : public ZRVideoRenderLayer, public IOrvikRootProvider {
public:
    static constexpr const char* P_PreRenderedVideo = "PrerenderedVideo";

    ZRRootRenderLayer() = default;
    ~ZRRootRenderLayer() override;

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Root; }
    bool PerformRendering() const override { return true; }
    // Only the render-layer base's preparation (command list and property block); true.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // The video layer's step, then reads "PrerenderedVideo" of the provider ("" when absent); a
    // changed description gives the old video back and loads the new one.
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // With a pre-rendered video the video layer's size; else the render size.
    orvik::Vector2Int CurrentLayerSourceSize() const override;
    // With a pre-rendered video the video layer's decoding step; else nothing.
    using ZRVideoRenderLayer::PrepareSourceTexture;
    orvik::Task<void> PrepareSourceTexture() override;
    // Loads the source of the pre-rendered video's description; nothing without one. Throws
    // std::invalid_argument for a description that is not valid JSON.
    orvik::Task<void> ReloadPreRenderVideo() override;
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // Gives both pool textures back, then the video layer's cleanup.
    orvik::Task<void> Cleanup() override;

    // ---- IOrvikRootProvider ------------------------------------------------------------------
    // Whether the group output must be drawn as a layer: true without a current parameter set,
    // when anchor, size, rotation, scale or translate differ from the identity placement (anchor
    // (0, 0), size (1, 1), rotation 0, scale (project width, project height, 1), translate 0), or
    // when the blend mode is set and not Normal.
    bool ParameterChanged() const override;
    bool DrawsImageAtFullFrame() const override { return !ParameterChanged(); }
    bool HasPreRenderedVideo() const override { return !preRenderedVideoDescription_.empty(); }
    std::shared_ptr<ZRTempRenderTexture> RootLayerTemporaryInputTexture() const override { return rootInput_; }
    void RootLayerTemporaryInputTexture(std::shared_ptr<ZRTempRenderTexture> texture) override {
        rootInput_ = std::move(texture);
    }

    const std::string& preRenderedVideoDescription() const noexcept { return preRenderedVideoDescription_; }
    const std::shared_ptr<ZRTempRenderTexture>& tempInputRenderTexture() const noexcept { return tempInput_; }

private:
    std::string preRenderedVideoDescription_;
    std::int32_t lastVideoHash_ = 0;
    std::shared_ptr<ZRTempRenderTexture> rootInput_;
    std::shared_ptr<ZRTempRenderTexture> tempInput_;
};
