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
// the composite, through the layer motion blur when the layer has a shutter angle ("ShotAngle")
// and is not 3D (members defined in ZRChildEffectHostRenderLayerBase_MotionBlur.cpp). A non-empty
// chain (members defined in ZRChildEffectHostRenderLayerBase_Chain.cpp) is cut into runs that end
// at motion-tile children: transform children move the layer and draw nothing, effect-package
// children draw between two ping-pong pool textures (and may enlarge the canvas), and each
// motion-tile child repeats the image of its run.
//
// Main thread only; every asynchronous step resumes there.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRTextureRenderLayerBase.h"

namespace orvik::gpu {
class ComputeBuffer;
class Mesh;
}  // namespace orvik::gpu
class ZRLayerParameters;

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
    // Whether the finished image is drawn as the full frame instead of through the layer's
    // transform, because the image already is in its place (a group output that is unchanged).
    virtual bool DrawsImageAtFullFrame() const { return false; }

    bool hasMotionTileInChildEffect() const noexcept { return hasMotionTileInChildEffect_; }
    const orvik::Vector2& currentEffectWillExpandSize() const noexcept { return currentEffectWillExpandSize_; }

    // ---- Child-effect chain (ZRChildEffectHostRenderLayerBase_Chain.cpp) -----------------------
    // One run of the chain; every run but the last ends with a motion-tile child.
    struct MotionTileSplitItem {
        int StartIndex = 0;
        int EndIndex = 0;  // one past the last chain index
        // The sizes at the end of the run (before the tile of a run ending with one); none for a
        // host in vector mode or after an earlier run ended with a motion tile.
        std::shared_ptr<ZRExpandSizeEntity> ExpandSize;
        bool EndWithMotionTile = false;
        bool isFinalMotionTile = false;
        bool isFirstMotionTile = false;
        float MotionTileExpandSize = 1.0f;  // canvas factor of the run (2 when a warp effect follows the tile)
        int MotionTileEndExpandIndex = -1;  // chain index of the warp child ending the enlarged canvas
    };
    // A pool texture and the scale of its image relative to the layer's source.
    using ChainResult = std::pair<std::shared_ptr<ZRTempRenderTexture>, orvik::Vector2>;

    // Rebuilds the runs, the size cache and the motion-tile configuration; answers the layer
    // transform with all child transform deltas applied (a copy; without a chain the current
    // compound transform itself). Throws std::logic_error without a current parameter set.
    // IncrementalUpdateCurrentLayerTransformIfNeeded applies what it answers; a layer that never
    // draws its chain may replace it.
    virtual std::shared_ptr<MdTransform> FreshSplitByMotionTile();
    // Adds the transform deltas of the children in [startIndex, endIndex) to baseTrans's local
    // values: positions and angles add, scales multiply; size and pivot stay.
    virtual void CombineChildSPTR(MdTransform& baseTrans, int startIndex, int endIndex);
    // Renders the drawing children of [startIndex, endIndex) over renderInput; with a clip index
    // the canvas is enlarged by motionTileExpandRatio up to that warp child and cropped back
    // after it. The caller releases the returned pool texture. A drawing child without a size
    // entry throws std::runtime_error; every pool texture taken here is back in the pool then.
    orvik::Task<ChainResult> CombineChildEffect(int startIndex, int endIndex,
                                                std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                orvik::Vector2Int renderSize, orvik::Vector2 motionTileInputSize,
                                                bool firstMotionTileEffect, bool finalMotionTileEffect,
                                                float motionTileExpandRatio, int motionTileClipIndex);
    orvik::Task<ChainResult> CombineChildEffectWithOutMotionTile(int startIndex, int endIndex,
                                                                 std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                                 orvik::Vector2Int renderSize,
                                                                 orvik::Vector2 fullFrameSize);
    // The target of the child at effectIndex, sized by its size entry: output when it has exactly
    // that size, else a new pool texture (output released). Throws std::runtime_error when the
    // child has no entry; the given output is released on any failure.
    std::shared_ptr<ZRTempRenderTexture> CheckRenderTextureSize(std::shared_ptr<ZRTempRenderTexture> output,
                                                                int effectIndex);
    // The target of a motion-tile child: renderSize x ((ratio - 1) * 0.2 + 1) fitted into
    // MAX_EFFECTLENGTH; output when it has exactly that size, else a new pool texture.
    static std::shared_ptr<ZRTempRenderTexture> CheckTextureNeedExpandByMotionTile(
        std::shared_ptr<ZRTempRenderTexture> output, orvik::Vector2 renderSize, float motionTileExpandRatio,
        orvik::gpu::RenderTextureFormat format);
    // Lets a motion-tile child draw input into its target; answers the target (released on failure).
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> RenderMotionTileEffect(
        std::shared_ptr<IOrvikChildEffect> child, std::shared_ptr<orvik::gpu::Texture> input,
        std::shared_ptr<ZRTempRenderTexture> output, bool firstMotionTileEffect, bool finalMotionTileEffect,
        float motionTileExpandRatio);
    // Gives a motion-tile child the host's transform and camera (after running the transform
    // deltas of the run's children).
    void MotionTileRecordDeltaTRS(const MotionTileSplitItem& item, IOrvikMotionTileChild& layer);
    // The blurred image of a tiled layer, drawn by the motion-tile child in one shader pass: the
    // sample matrices (without size) and their inverses go into the transform buffers, the
    // target has the tile canvas size of the render size. renderSize is not used. The caller
    // releases the returned pool texture; on failure it is back in the pool.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ApplyMotionBlurWithMotionTile(
        std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> currentLayerResult,
        orvik::Vector2 renderSize, IOrvikMotionTileChild& tileRenderLayer);

    const std::vector<MotionTileSplitItem>& splitByMotionTileList() const noexcept { return splitByMotionTileList_; }
    const std::map<int, std::shared_ptr<ZRExpandSizeEntity>>& renderSizeCalCache() const noexcept {
        return renderSizeCalCache_;
    }

    // ---- Layer motion blur ------------------------------------------------------------------
    // The image is drawn many times along the path of the layer's transform between the previous,
    // the current and the next frame, each copy at 1/n of the intensity, at 0.8 of the render size
    // in half-float precision; a second pass finishes the sum.
    struct MotionMatrix {
        std::shared_ptr<MdTransform> CurrentTrans;
        std::shared_ptr<MdTransform> NextTrans;
        std::shared_ptr<MdTransform> PreviousTrans;
    };
    // A decomposed transform matrix.
    struct MotionTRS {
        orvik::Vector3 position;
        orvik::Quaternion rotation;
        orvik::Vector3 scale;
    };
    // Maximum and scale of the sample count.
    static constexpr int DEFAULT_MOTION_SAMPLE = 40;
    // Phase of the first sample for the layer quad (the samples start at the previous frame).
    static constexpr int DEFAULT_MOTION_OFFSET = -360;
    static constexpr const char* kMotionBlurNormalShader = "MotionBlur/Normal_2Pass";
    static constexpr const char* kMotionBlurInstanceShader = "MotionBlur/GPUInstance_2Pass";
    static constexpr const char* kMotionBlurInstanceQuadShader = "MotionBlur/GPUInstanceQuad_2Pass";

    // With a shutter angle on a 2D layer, prepares the three transforms of the frame from the
    // previous and next parameter sets; then the texture layer's PreRender.
    orvik::Task<void> PreRender() override;
    // Sets the three transforms (a missing neighbour is mirrored through the current transform)
    // and, when a neighbour exists, the sample count from the movement between them.
    void SetBeforeAndAfterLayerParameters(const std::shared_ptr<ZRLayerParameters>& previousFrameParameters,
                                          const std::shared_ptr<ZRLayerParameters>& nextFrameParameters);
    // The sample matrices of the layer quad (with size and canvas growth). The storage of
    // targetMatrix is reused when it holds exactly MotionSample entries.
    std::vector<orvik::Matrix4x4> Matrix4X4Interpolation(std::vector<orvik::Matrix4x4> targetMatrix = {}) const;
    // The sample matrices without size, the scale divided by the motion-tile canvas ratio.
    std::vector<orvik::Matrix4x4> Matrix4X4InterpolationWithoutSize(float motionTileExpandRatio) const;
    // One sample: position and scale lerped, rotation nlerped, delta clamped to 0..1; the quad
    // grows with the child effects' canvas and z is flattened.
    orvik::Matrix4x4 Matrix4X4LerpValue(const MotionTRS& fromTrans, const MotionTRS& toTrans, float delta) const;
    static orvik::Matrix4x4 Matrix4X4LerpValue(const MotionTRS& fromTrans, const MotionTRS& toTrans, float delta,
                                               float motionTileExpandRatio);
    // Loads the shared normal material and this layer's instanced copies (once), then clears the
    // instanced drawing. Throws std::runtime_error naming a shader that cannot be loaded.
    orvik::Task<void> PrepareMaterial();
    // Resizes the matrix array and the buffers to MotionSample (nothing before PrepareMaterial).
    void UpdateBuffer();
    // For the text layers: the pool texture "motionBlur_temp1" (0.8 of the render size, ARGBHalf).
    std::shared_ptr<ZRTempRenderTexture> ApplyMotionBlurRenderRT();
    // The blurred layer image at 0.8 of the render size, finished with layerInput (the composite
    // below). The caller releases the returned pool texture.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ApplyMotionBlurWithSPTR(
        std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> currentTexture,
        orvik::Vector2 fullFrameSize);
    // The drawing of ApplyMotionBlurWithSPTR: all samples in one draw of one combined mesh.
    void ApplyTextureRenderLayerEffectWithMotionBlurV4(const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                                       const std::shared_ptr<orvik::gpu::Texture>& currentTexture,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& cache,
                                                       orvik::Vector2 fullFrameSize);
    // The same drawing with one instanced-indirect draw of the quad reading the sample matrices
    // from the transform buffer (requires PrepareMaterial).
    void ApplyTextureRenderLayerEffectWithMotionBlurV5(const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                                       const std::shared_ptr<orvik::gpu::Texture>& currentTexture,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& cache,
                                                       orvik::Vector2 fullFrameSize);

    // The other two motion-tile blur drawings (instanced and one draw per sample), with the
    // caller's sample matrices; nothing in the frame path takes them.
    orvik::Task<void> RenderMotionTileMotionBlurByGPUInstance(std::shared_ptr<orvik::gpu::RenderTexture> motionBlurResultRT,
                                                              std::shared_ptr<orvik::gpu::Texture> currentLayerResult,
                                                              IOrvikMotionTileChild& motionTileLayer,
                                                              std::vector<orvik::Matrix4x4> motionBlurTransformMatrices,
                                                              std::vector<orvik::Matrix4x4> motionBlurTransformMatricesInv);
    orvik::Task<void> RenderMotionTileMotionBlurByIteration(std::shared_ptr<orvik::gpu::RenderTexture> motionBlurResultRT,
                                                            std::shared_ptr<orvik::gpu::Texture> currentLayerResult,
                                                            IOrvikMotionTileChild& motionTileLayer,
                                                            std::vector<orvik::Matrix4x4> motionBlurTransformMatrices,
                                                            std::vector<orvik::Matrix4x4> motionBlurTransformMatricesInv);
    // Recreates the two transform buffers (MotionSample matrices each) and the indirect
    // arguments of MotionSample instances of the default quad; answers the quad.
    std::shared_ptr<orvik::gpu::Mesh> UpdateMotionBlurBufferV1();

    // The mesh the layer motion blur draws per sample (none: the default quad); a layer that
    // draws its own mesh (the vector-shape layer) hands it over here.
    void SetDrawMesh(std::shared_ptr<orvik::gpu::Mesh> mesh) noexcept { drawMesh_ = std::move(mesh); }
    const std::shared_ptr<orvik::gpu::Mesh>& drawMesh() const noexcept { return drawMesh_; }

    int MotionSample() const noexcept { return motionSample_; }
    void MotionSample(int value);
    int MotionOffset = DEFAULT_MOTION_OFFSET;
    const MotionMatrix& motionMatrix() const noexcept { return motionMatrix_; }
    bool isUseInstance() const noexcept { return isUseInstance_; }
    // Inspection: the number of samples the last blur drew (0 before any).
    int lastMotionBlurSampleCount() const noexcept { return lastMotionBlurSampleCount_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& transBuffer() const noexcept { return transBuffer_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& argsBuffer() const noexcept { return argsBuffer_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& tranfBufferInv() const noexcept { return tranfBufferInv_; }

private:
    // Disposes the blur buffers and this layer's instanced materials (Cleanup).
    void ReleaseMotionBlurResources();
    const std::shared_ptr<orvik::gpu::Mesh>& DrawMeshOrDefault();
    // The three transforms as decomposed local-to-world matrices (with or without size).
    std::array<MotionTRS, 3> DecomposedMotionTransforms(bool withSize) const;

    std::optional<ChildEffectList> childEffects_;
    bool hasMotionTileInChildEffect_ = false;
    orvik::Vector2 currentEffectWillExpandSize_{1.0f, 1.0f};
    std::vector<MotionTileSplitItem> splitByMotionTileList_;
    std::map<int, std::shared_ptr<ZRExpandSizeEntity>> renderSizeCalCache_;

    MotionMatrix motionMatrix_;
    int motionSample_ = 30;
    std::shared_ptr<orvik::gpu::Mesh> drawMesh_;
    std::vector<orvik::Matrix4x4> interpolationSPTRList_;
    // The shared material of "MotionBlur/Normal_2Pass" (owned by the shader loader).
    static inline std::shared_ptr<orvik::gpu::Material> s_normalMat;
    std::shared_ptr<orvik::gpu::Material> instanceMat_;
    std::shared_ptr<orvik::gpu::Material> instanceQuadTypeMat_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> transBuffer_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> tranfBufferInv_;
    std::shared_ptr<orvik::gpu::ComputeBuffer> argsBuffer_;
    bool isUseInstance_ = true;
    int lastMotionBlurSampleCount_ = 0;
};
