#pragma once
// ZRChildEffectHostRenderLayerBase: a texture layer that runs a chain of child effects over its
// own source image before the image is composited.
//
// Every concrete texture layer (photo, video, root, adjustment, camera, empty, text, shape,
// particle) derives from it. The frame preparation attaches the entity's child-effect layers with
// UpdateChildEffects and detaches them with an absent list; the host never owns them.
//
// Render: the concrete layer's source image (GetLayerSourceTexture) goes through
// PrepareSourceTexture and then to the texture-layer composite (ApplyTextureRenderLayerEffect)
// with the layer's placement. A layer without child effects hands its source image straight to
// the composite. Running a non-empty chain (effect-package, transform and motion-tile children)
// belongs to the effect framework; until it is built, a layer with a non-empty chain fails its
// render with a clear error rather than drawing the image without its effects.
//
// Main thread only; every asynchronous step resumes there.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRTextureRenderLayerBase.h"

class ZRChildEffectHostRenderLayerBase : public ZRTextureRenderLayerBase, public IOrvikChildEffectHost {
public:
    using ChildEffectList = std::vector<std::shared_ptr<IOrvikChildEffect>>;
    // The completion step of PrepareSourceTexture: the finished image and its scale relative to
    // the layer's source.
    using PreparedCallback =
        std::function<orvik::Task<void>(std::shared_ptr<orvik::gpu::Texture>, orvik::Vector2)>;

    // A child's texture never has a side longer than this times the larger render side.
    static constexpr float MAX_EFFECTEXPAND = 3.5f;
    // Canvas factor for a warp effect after a motion tile.
    static constexpr float MOTIONTILE_CANVAS_EXPANDRATIO = 2.0f;
    // Bound on the longest side of child and motion-tile targets.
    static constexpr int MAX_EFFECTLENGTH = 2048;

    ZRChildEffectHostRenderLayerBase() = default;
    ~ZRChildEffectHostRenderLayerBase() override;

    // ---- Child effects -----------------------------------------------------------------------
    // Stores the list as the chain; none clears it.
    void UpdateChildEffects(std::optional<ChildEffectList> childEffects) override;
    const std::optional<ChildEffectList>& childEffects() const noexcept { return childEffects_; }
    bool HasChildEffects() const noexcept { return childEffects_ && !childEffects_->empty(); }

    // ---- Virtual operations ------------------------------------------------------------------
    // Puts the transform combined with the chain's transform deltas into the current compound
    // transform, recording the change in its additional values. Without a chain the transform
    // stays as it is and its additional values become neutral.
    void IncrementalUpdateCurrentLayerTransformIfNeeded() override;
    // The source image through the chain, composited over src into target.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Drops the chain, then the texture layer's cleanup.
    orvik::Task<void> Cleanup() override;

    // Runs the chain over renderInput and calls completed exactly once with the finished image
    // and its scale; layerInput is the composite below the layer, fullFrameSize the project size.
    virtual orvik::Task<void> PrepareSourceTexture(PreparedCallback completed,
                                                   std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                   std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                   orvik::Vector2 fullFrameSize);
    // The pixel size of the layer's own source image.
    virtual orvik::Vector2Int CurrentLayerSourceSize() const = 0;

    // Whether layer motion blur applies this frame ("ShotAngle" at least 1 and not 3D).
    bool IsMotionBlurEnable() const;

    bool hasMotionTileInChildEffect() const noexcept { return hasMotionTileInChildEffect_; }
    const orvik::Vector2& currentEffectWillExpandSize() const noexcept { return currentEffectWillExpandSize_; }

protected:
    // Throws when a non-empty chain or layer motion blur is asked of this build (see the class
    // comment); `what` names the caller.
    void RequireNoChainWork(const char* what) const;

private:
    std::optional<ChildEffectList> childEffects_;
    bool hasMotionTileInChildEffect_ = false;
    orvik::Vector2 currentEffectWillExpandSize_{1.0f, 1.0f};
};
