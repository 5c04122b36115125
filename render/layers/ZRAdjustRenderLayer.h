#pragma once
// ZRAdjustRenderLayer: the render layer of an adjustment entity (type Adjust).
//
// The layer has no content of its own: its image is the composite of every layer below it, which
// the layer renderer hands it as the source. The child-effect chain of the host base runs over
// that image, and the result is blended back over the composite with the layer's blend mode,
// masks and opacity: first through the layer's blend material (a track-matte mode masks the
// result by a half-size copy of itself over transparent black), then through
// "AdjustLayer/AdjustFinalBlend", which fades from the composite below to that blend by the
// layer's opacity (opacity 0 leaves the composite untouched).
//
// Placement. When the frame preload parented the layers below to the transform this layer fills
// (IncrementalUpdateLayerTransform; the current set has IsTransformWillRoundToChildLayers), the
// composite reaches the effects unmoved. Otherwise the layer's own transform moves and scales the
// composite first (a quad of the full frame times the layer's scale, at its position and
// rotation).
//
// Composites without skew and, in 2D, with the default 2D camera (vector mode). Main thread only.
#include <memory>
#include <string>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRLayerCapabilities.h"

class ZRAdjustRenderLayer : public ZRChildEffectHostRenderLayerBase, public IOrvikLayerTransformModifier {
public:
    static constexpr const char* kFinalBlendShader = "AdjustLayer/AdjustFinalBlend";

    ZRAdjustRenderLayer() = default;
    ~ZRAdjustRenderLayer() override;

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Adjust; }
    bool PerformRendering() const override { return true; }
    // Sets vector mode, then the base preparation; true.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // The composite below itself.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // The render size of the current set rounded half to even; (0, 0) without a current set.
    orvik::Vector2Int CurrentLayerSourceSize() const override;
    // The effect chain over the composite below, blended back over it into target. Throws
    // std::invalid_argument for a missing texture, std::runtime_error naming a shader that
    // cannot be loaded; a failure of the chain ends the render with its exception.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;

    // Adds the transform deltas of the child effects in [startIndex, endIndex) to baseTrans's local
    // values (positions and angles add, scales multiply; motion-tile children add nothing); size and
    // pivot stay. Indices are clamped to the chain.
    void CombineChildSPTR(MdTransform& baseTrans, int startIndex, int endIndex) override;
    // With child effects, CombineChildSPTR over the whole chain; else nothing.
    void IncrementalUpdateLayerTransform(MdTransform& transform) override;

    // The material of "AdjustLayer/AdjustFinalBlend" used by the last render (shared by all
    // adjustment layers, owned by the shader loader).
    static const std::shared_ptr<orvik::gpu::Material>& adjustMat() noexcept { return s_adjustMat; }

protected:
    // The moved composite is drawn at full strength: the opacity is applied once, by the final blend.
    float NormalImageIntensity() const override { return 1.0f; }

private:
    static inline std::shared_ptr<orvik::gpu::Material> s_adjustMat;
};
