#pragma once
// ZRRenderLayerBase: the abstract root of every render layer; it implements the project's view of a
// layer (IOrvikRenderLayer).
//
// One layer exists per project entity; the layer factory creates it, prepares it with the
// entity's layer JSON, caches it and cleans it up. Per frame the frame preload hands it its
// parameter sets (current, previous and next time), the recycler runs its pre-render step and
// the layer renderer its render step.
//
// Calling order over a layer's life: construction; Prepare once; OnParameterResourceChanged after
// creation and whenever the entity's parameters changed; per frame UpdateLayerParameters(current),
// IncrementalUpdateCurrentLayerTransformIfNeeded, UpdateLayerParameters(previous, next), PreRender,
// and Render when PerformRendering is true; Cleanup when the factory drops the layer.
//
// Main thread only; every asynchronous step resumes there.
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/entity/ZRRenderLayerType.h"
#include "project/layer/IOrvikRenderLayer.h"

namespace orvik::gpu {
class Texture;
class RenderTexture;
class ComputeBuffer;
}  // namespace orvik::gpu

class MdTransform;
class ZRTempRenderTexture;
struct ZRLayer3DParameters;
struct CameraMatrices;
class ZRLayerParameters;
class ZROrvikParameterProvider;

class ZRRenderLayerBase : public IOrvikRenderLayer {
public:
    // A parameter key read by the particle layer.
    static constexpr const char* P_REALSTART = "RealStart";

    ZRRenderLayerBase() = default;
    ~ZRRenderLayerBase() override;
    ZRRenderLayerBase(const ZRRenderLayerBase&) = delete;
    ZRRenderLayerBase& operator=(const ZRRenderLayerBase&) = delete;

    // ---- Virtual operations, in slot order --------------------------------------------------------
    ZRRenderLayerType LayerType() const override = 0;
    // Whether the renderer draws the layer at all.
    bool PerformRendering() const override = 0;
    // The enable3D flag of the current parameter set. Throws std::logic_error before the frame
    // preload has set one.
    bool enable3D() const override;
    // Creates the command list (named "CommandBuffer_<layer class>") and the property block; true.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // The base completes at once.
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // The base does nothing.
    void IncrementalUpdateCurrentLayerTransformIfNeeded() override;
    // The base completes at once.
    orvik::Task<void> PreRender() override;
    // Leaves src unchanged in target (PassCompositeThrough: src's contents afterwards are
    // unspecified). Throws std::logic_error before Prepare, std::invalid_argument for a missing
    // texture.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Clears and releases the command list and clears the property block; completes at once.
    orvik::Task<void> Cleanup() override;

    // The guid of the entity the layer draws, which errors name ("" when not made by the factory).
    const std::string& entityGuid() const noexcept { return entityGuid_; }
    void entityGuid(std::string guid) { entityGuid_ = std::move(guid); }

    // ---- Parameter sets ---------------------------------------------------------------------------
    const std::shared_ptr<ZRLayerParameters>& previousFrameParameters() const noexcept { return previousFrameParameters_; }
    const std::shared_ptr<ZRLayerParameters>& currentFrameParameters() const noexcept final { return currentFrameParameters_; }
    const std::shared_ptr<ZRLayerParameters>& nextFrameParameters() const noexcept { return nextFrameParameters_; }
    void previousFrameParameters(std::shared_ptr<ZRLayerParameters> p) noexcept { previousFrameParameters_ = std::move(p); }
    void currentFrameParameters(std::shared_ptr<ZRLayerParameters> p) noexcept { currentFrameParameters_ = std::move(p); }
    void nextFrameParameters(std::shared_ptr<ZRLayerParameters> p) noexcept { nextFrameParameters_ = std::move(p); }

    // Makes the set the current one; completes at once.
    orvik::Task<void> UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> currentFrameParas) final;
    // Stores the previous- and next-frame sets; completes at once.
    orvik::Task<void> UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> previousFrameParas,
                                            std::shared_ptr<ZRLayerParameters> nextFrameParas) final;

    // The current set's compound transform and background colour. Throw std::logic_error before
    // the frame preload has set a current set.
    MdTransform& currentLayerTransform() const;
    orvik::Color BackgroundColor() const;

    // ---- 3D composite (ZRRenderLayer3D.cpp) ------------------------------------------------------
    // Shader property identifiers shared by all 3D drawing.
    struct Render3DPropertyIds {
        int s_MainTex, s_PreRenderCount, s_CurRenderCount, s_LayerIndex, s_AlphaMaskTex, s_BackTex;
        int s_CurrentModeMatrix, s_CurrentModeMatrixInv, s_CurrentBlendMode, s_FarPlane, s_NearPlane;
        int s_CanvasSize, s_CameraPos, s_CurrentModeSize, s_PreBlendMode, s_PreModelMatricesInv;
        int s_PreModelMatrices, s_PreModelSize, s_Opacity, s_AlphaArray1, s_AlphaArray2, s_AlphaArray3;
        int s_AlphaArray4, s_AlphaArray5, s_PerAlphaArrayCount, s_CurAlphaMaskGroupIndex;
        int s_CurAlphaMaskGroupInsideIndex, SHADER_PROPERTY_OPACITY, SHADER_PROPERTY_MASKTEX1;
        int SHADER_PROPERTY_MASKTEX2, SHADER_PROPERTY_MAINTEX;
        int s_UseGroupDepth, s_GroupDepthTex, s_ViewToQuad, s_FrameSize;  // the same names with "_"
    };
    static const Render3DPropertyIds& Render3DIds();

    // Draws the finished layer image currentTexture as a 3D layer of its group over layerInput
    // into layerOutput: its own perspective pass (skipped for text and vector-shape layers and
    // after a motion tile), its coverage into its mask slot, the occlusion by the group's earlier
    // 3D layers (pre-mask), and the blend of the visible part into the composite. layerInput's
    // contents afterwards are unspecified. Throws std::logic_error when the mask arrays do not exist or the layer has
    // no current set, std::runtime_error naming a missing shader.
    orvik::Task<void> Render3D(std::shared_ptr<orvik::gpu::Texture> layerInput,
                               std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
                               std::shared_ptr<orvik::gpu::Texture> currentTexture, bool afterMotionTile,
                               float opacity, orvik::Vector2 effectExpandSize);
    // The layer's coverage (image alpha times opacity) into its channel of its mask slice.
    orvik::Task<void> RepaintCurrentAlphaRT(std::shared_ptr<orvik::gpu::Texture> inputRT, float opacity,
                                            const ZRLayer3DParameters& layer3DParameters);
    // The pre-mask: per pixel, how much of this layer the earlier 3D layers of the group that lie
    // in front of it cover. A pool texture "premask_3D" at the mask size; the caller releases it.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> RepaintPreAlphaMaskRT(
        orvik::Vector2 projectSize, const ZRLayerParameters& layerParameters, float opacity,
        const CameraMatrices& cameraRenderInfos, orvik::Vector3 cameraPos);
    // Blends the visible part of the layer image into output (reads the composite from a copy).
    orvik::Task<void> RepaintFinal3DWithAndroid(std::shared_ptr<orvik::gpu::Texture> input,
                                                std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                std::shared_ptr<orvik::gpu::Texture> alphaMask,
                                                const ZRLayerParameters& layerParameters, float opacity);
    // The framebuffer-fetch form of the blend: draws straight into output.
    orvik::Task<void> RepaintFinal3D(std::shared_ptr<orvik::gpu::Texture> input,
                                     std::shared_ptr<orvik::gpu::RenderTexture> output,
                                     std::shared_ptr<orvik::gpu::Texture> alphaMask,
                                     const ZRLayerParameters& layerParameters, float opacity, bool inEditor = false);
    // Re-creates the four buffers of the earlier 3D layers from layer3DParameters.previous (as
    // many elements as its arrays are long, at least one).
    void UpdateComputeBuffer(const ZRLayer3DParameters& layer3DParameters);
    static std::shared_ptr<orvik::gpu::ComputeBuffer> CreatComputeBuffer(int count, int stride);
    // Disposes the four buffers.
    void ReleaseComputeBuffers() noexcept;
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& m_PreBlendModeBuffer() const noexcept { return preBlendModeBuffer_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& m_PreModelSizeBuffer() const noexcept { return preModelSizeBuffer_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& m_PreModelMatricesBuffer() const noexcept { return preModelMatricesBuffer_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& m_PreModelMatricesInvBuffer() const noexcept { return preModelMatricesInvBuffer_; }
    // (count / width, count * longer side / shorter side / shorter side).
    static orvik::Vector2 CalculateAntiAlias(float antiAliasCount, const orvik::Vector2& canvasSize);

    // The per-layer command list (none before Prepare and after Cleanup) and property block.
    orvik::gpu::CommandBuffer* commandBuffer() noexcept { return commandBuffer_ ? &*commandBuffer_ : nullptr; }
    orvik::gpu::MaterialPropertyBlock* materialPropertyBlock() noexcept { return materialPropertyBlock_.get(); }

protected:
    const ZRLayerParameters& RequireCurrentParameters(const char* what) const;

    // ---- Drawing over the composite below ---------------------------------------------------------
    // A layer that draws over the composite of the layers below (layerInput) must leave the new
    // composite in layerOutput. Where the draw's shader reads the pixel already in the target
    // (framebuffer fetch), it draws straight into layerInput, which holds that composite, and the
    // storage of the two textures is exchanged afterwards: no full-frame copy. Where the shader
    // reads the composite from a texture instead and the draw says which pixels it covers, it
    // also draws in place, reading a copy of just those pixels. Otherwise the composite is copied
    // into layerOutput and the draw goes there. Either way layerOutput ends with the composite;
    // layerInput's contents afterwards are unspecified.
    //
    // Use: t = AcquireCompositeTarget(cmd, in, out, fetch, {every texture the draw samples});
    // record the draw into t.target (binding t.below where the shader may read the composite from
    // a texture); execute cmd; FinishCompositeTarget(t, in, out); keep t until then.
    struct CompositeTarget {
        // Draw here: it holds the composite below when the recorded commands run.
        std::shared_ptr<orvik::gpu::RenderTexture> target;
        // The composite below as a texture the draw may sample: layerInput on the copy road, the
        // built-in black texture in place (where the shader reads the target and sampling the
        // target itself would be a feedback loop), or in place with a region, a texture of
        // layerInput's size holding the composite's pixels in and around that region.
        std::shared_ptr<orvik::gpu::Texture> below;
        // target is layerInput: FinishCompositeTarget exchanges the storage.
        bool inPlace = false;
        // Gives the region copy back to the pool when the last copy of this value goes.
        std::shared_ptr<void> belowCopyLease;
    };
    // Chooses the target of a draw over the composite. In place only when readsTargetByFetch (the
    // draw's shader takes the pixel below from the target on a device that reads it), the device
    // does (DeviceReadsTargetInShader), layerInput is a single-sample render texture of
    // layerOutput's description, and no texture in `sampled` is layerInput (the layer's own image
    // may be the composite). Otherwise records a copy of layerInput into layerOutput on cmd, to run
    // before the draw, and answers layerOutput. With fetchWhereContextOffersIt the draw's shader
    // reads the target whenever the context offers GL_EXT_shader_framebuffer_fetch, whatever the
    // host's extension list says (a shader whose fetch form the engine chooses from the context
    // alone): the context's offer is then enough. Where the shader reads the composite from
    // `below` (not readsTargetByFetch, or a context without GL_EXT_shader_framebuffer_fetch) and
    // `drawnPixels` bounds the pixels the draw covers (ProjectedPixelBounds: a pixel's bilinear
    // neighbours included), the draw also goes in place under the same conditions, and `below`
    // is a pool texture into which only those pixels of layerInput are copied. Throws
    // std::invalid_argument for a missing texture.
    static CompositeTarget AcquireCompositeTarget(orvik::gpu::CommandBuffer& cmd,
                                                  const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                                  const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput,
                                                  bool readsTargetByFetch,
                                                  std::initializer_list<const orvik::gpu::Texture*> sampled,
                                                  bool fetchWhereContextOffersIt = false,
                                                  const std::optional<orvik::RectInt>& drawnPixels = std::nullopt);
    // The pixels of a target of w x h that the unit quad drawn with clipFromModel (projection x
    // view x model) covers, one pixel wider on every side and clamped to the target (origin at
    // the bottom left); none when a corner lies behind the camera.
    static std::optional<orvik::RectInt> ProjectedPixelBounds(const orvik::Matrix4x4& clipFromModel, int w, int h);
    // After the recorded draw has run: in place, exchanges the storage of layerInput and
    // layerOutput so that layerOutput holds the new composite; nothing otherwise.
    static void FinishCompositeTarget(const CompositeTarget& target,
                                      const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                      const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput);
    // Leaves the composite layerInput unchanged in layerOutput: exchanges their storage when
    // layerInput is a render texture of layerOutput's description, else copies it on cmd and
    // executes. Nothing when they are the same texture.
    static void PassCompositeThrough(orvik::gpu::CommandBuffer& cmd,
                                     const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                     const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput);
    // Whether a fragment shader reads the target pixel here: the host reports
    // GL_ARM_shader_framebuffer_fetch or GL_EXT_shader_framebuffer_fetch and the context offers
    // GL_EXT_shader_framebuffer_fetch (the form the shader files compile to on it).
    static bool DeviceReadsTargetInShader();

private:
    // A rectangle of a target in pixels, origin at the bottom left, x1 and y1 excluded.
    struct PixelRect3D {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The coverage pass for a layer composited from its own image: the image projected through
    // viewToQuad (view to unit-quad coordinates) as a frame of frameSize would hold it.
    orvik::Task<void> RepaintProjectedAlphaRT(std::shared_ptr<orvik::gpu::Texture> image, float opacity,
                                              const ZRLayer3DParameters& layer3DParameters,
                                              const orvik::Matrix4x4& viewToQuad, orvik::Vector2 frameSize);
    // Both coverage passes: the layer's coverage into its own channel of its mask slice, over the
    // layer's rectangle (the whole slice without one); `projected` (view to unit-quad coordinates
    // and the frame size) takes the projecting passes of the shader, else the image is read as the
    // projected frame it already is.
    struct CoverageProjection {
        orvik::Matrix4x4 viewToQuad;
        orvik::Vector2 frameSize;
    };
    orvik::Task<void> DrawOwnCoverage(std::shared_ptr<orvik::gpu::Texture> image, float opacity,
                                      const ZRLayer3DParameters& layer3DParameters,
                                      std::optional<CoverageProjection> projected, const char* what);
    // The blend of the visible part drawn over the layer's quad only (model through the camera,
    // input the layer's own image) over the composite below, read through framebuffer fetch:
    // drawn in place into below and the storage of below and output exchanged where
    // AcquireCompositeTarget allows it, else over a copy of below in output. alphaMask is the
    // pre-mask, or with preMaskInGroupDepth the group depth holding it in channel b. Afterwards
    // output holds the new composite and below's contents are unspecified.
    orvik::Task<void> RepaintFinal3DProjected(std::shared_ptr<orvik::gpu::Texture> below,
                                              std::shared_ptr<orvik::gpu::Texture> input,
                                              std::shared_ptr<orvik::gpu::RenderTexture> output,
                                              std::shared_ptr<orvik::gpu::Texture> alphaMask,
                                              const ZRLayerParameters& layerParameters, float opacity,
                                              const orvik::Matrix4x4& model, const CameraMatrices& camera,
                                              bool preMaskInGroupDepth);
    // For a layer drawn over its mask rectangle that enters the group depth (it holds exactly the
    // layers before it) and a driver with framebuffer fetch: the coverage pass of
    // RepaintProjectedAlphaRT, the pre-mask and this layer's entry into the group depth in one
    // pass drawn into its mask slice and the group depth together (pre-mask in channel b of the
    // depth, read there by RepaintFinal3DProjected with preMaskInGroupDepth). False, with nothing
    // drawn, otherwise.
    orvik::Task<bool> RepaintCoverageAndPreMaskIntoGroupDepth(std::shared_ptr<orvik::gpu::Texture> image, float opacity,
                                                              const orvik::Matrix4x4& viewToQuad,
                                                              orvik::Vector2 frameSize, orvik::Vector2 projectSize,
                                                              const ZRLayerParameters& layerParameters,
                                                              orvik::Vector3 cameraPos);
    // The whole-view blend of the visible part of the layer image input: every pixel of output
    // is the composite below (read as a texture) with the layer blended over it. below is left
    // unchanged; when it is output itself, the blend reads a copy (RepaintFinal3DWithAndroid).
    orvik::Task<void> BlendFinal3DFrom(std::shared_ptr<orvik::gpu::Texture> below,
                                       std::shared_ptr<orvik::gpu::Texture> input,
                                       std::shared_ptr<orvik::gpu::RenderTexture> output,
                                       std::shared_ptr<orvik::gpu::Texture> alphaMask,
                                       const ZRLayerParameters& layerParameters, float opacity);

    // While Render3D runs for a layer whose image lies inside a known part of the view: the part
    // of the mask slices outside which its coverage is 0. The coverage and pre-mask passes draw
    // only there; unset, they draw the whole slice.
    std::optional<PixelRect3D> maskRect3D_;
    // With it, the unit quad mapped onto the layer's projected quad on the mask slices with a
    // margin: the coverage pass and the pre-mask in the group depth draw that instead.
    std::optional<orvik::Matrix4x4> maskQuad3D_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> preBlendModeBuffer_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> preModelSizeBuffer_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> preModelMatricesBuffer_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> preModelMatricesInvBuffer_;
    std::optional<orvik::gpu::CommandBuffer> commandBuffer_;
    std::unique_ptr<orvik::gpu::MaterialPropertyBlock> materialPropertyBlock_;
    std::string entityGuid_;
    std::shared_ptr<ZRLayerParameters> previousFrameParameters_;
    std::shared_ptr<ZRLayerParameters> currentFrameParameters_;
    std::shared_ptr<ZRLayerParameters> nextFrameParameters_;
};

// Defined inline: the parameter set's transform is built by the project library, which the link
// order places before this one, so the call is emitted where the layer's transform is read.
#include "project/params/ZRLayerParameters.h"

inline MdTransform& ZRRenderLayerBase::currentLayerTransform() const {
    RequireCurrentParameters("ZRRenderLayerBase::currentLayerTransform");
    auto transform = currentFrameParameters_->currentCompoundTransform();
    if (!transform) throw std::logic_error("ZRRenderLayerBase::currentLayerTransform: the parameter set has no transform");
    // The set keeps the transform under "Transform" for its whole life.
    return *transform;
}
