#pragma once
// ZRModrelEffectRenderLayer: the render layer of an effect-package entity (layer type MdEffect,
// 103). It runs as a child effect of the layer the host attaches it to: the host's chain sets
// where it stands relative to motion tiles, asks it how far its effects enlarge the canvas
// (CalCurrentExpandSize) and whether it holds warp effects, and renders it with
// RenderAsChildEffect.
//
// Per frame the layer derives this frame's parameter values from the prepared ones: a layer
// parameter named "<paramKey>:<effect guid>" of the current-frame set overrides a Double, Int,
// Color, Vector4 or UrlData parameter (that is how the host keyframes a package parameter), and
// related-parameter roots drive their targets. It hands every root effect a frame context with
// a keyframe callback (GetAllParamByParamKey) that answers a parameter at every frame of the clip,
// and a layer-input callback (GetLayerInputTexture) that answers the source of the render under
// way (the layer's input; none outside a render), which the displace-map effects read.
//
// Render (RenderByMultiWithOpitimize): the tracks of the package in order, each clip's effects
// one after another over two alternating textures (the target and one pool texture). A retained
// texture - the layer's source until a clip whose later tracks read RetainInput stores its result
// - feeds the RetainInput parameters. An effect that enlarges the canvas makes the layer shrink
// the content into the centre of the canvas ("_CropUV" of the crop material names that region)
// and report the enlargement, so that the host draws the result larger by the same factor.
// The host's source texture is never written: a retained texture the layer writes or enlarges
// is a pool texture of its own, given back at the end of the render.
//
// Main thread only; every asynchronous step resumes there.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/layers/ZRModrelRenderLayerBase.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/params/ZRLayer3DParameters.h"
#include "render/layers/ZRChildEffectKinds.h"

class ZROrvikParameterProvider;

class ZRModrelEffectRenderLayer : public ZRModrelRenderLayerBase, public IOrvikEffectPackageChild {
public:
    using KeyFrameMap = ET::ETEffect_Ability_FPS_Struct::KeyFrameMap;

    static constexpr const char* kCropShaderPath = "ModrelEffects/CropShader";
    static constexpr const char* kBlendShaderPath = "ModrelEffects/NormalBlend";
    // The bool layer parameter that switches the effects' on-canvas handles on.
    static constexpr const char* kShowUIDotParameter = "IsShowUIDot";
    static constexpr const char* kScratchName = "特效_内部中间纹理";

    ZRModrelEffectRenderLayer() = default;
    ~ZRModrelEffectRenderLayer() override;

    // Makes ZRLayerFactory create this class for MdEffect (idempotent). Engine boot calls it.
    static void RegisterLayerClass();

    // ---- Virtual operations of the render layer -------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::MdEffect; }
    bool PerformRendering() const override { return true; }
    // Empties the keyframe cache, loads the crop and retain-blend materials, then the base's
    // Prepare (its answer). Throws std::runtime_error when a material's shader cannot be loaded.
    orvik::Task<bool> Prepare(std::string json) override;
    // Keeps the provider and empties the keyframe cache; completes at once.
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> provider) override;
    // Without an effect table src is copied into target (the layer base's render). Otherwise the
    // frame count is brought up to date, the tracks render into target and the package texture
    // cache is cleared. Failures other than those of single effects propagate.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Releases the video-frame textures, empties the keyframe cache, then the base's Cleanup.
    orvik::Task<void> Cleanup() override;
    void OnTotalFrameCountHasChanged(std::int32_t frameCount) override;

    // ---- IOrvikChildEffect --------------------------------------------------------------------
    bool LayerNeedRender() const override { return true; }
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    // Render(src, target); answers (currentScale x the frame's enlargement, true).
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2 currentScale,
                                                                     orvik::Vector2 asChildRenderSize) override;

    // ---- IOrvikEffectPackageChild -----------------------------------------------------------
    float AfterMotionTileNeedExpandRatio() const override { return afterMotionTileNeedExpandRatio_; }
    void AfterMotionTileNeedExpandRatio(float value) override { afterMotionTileNeedExpandRatio_ = value; }
    int AfterMotionMode() const override { return afterMotionMode_; }
    void AfterMotionMode(int value) override { afterMotionMode_ = value; }
    bool IsEnableExpandSize() const override { return isEnableExpandSize_; }
    void IsEnableExpandSize(bool value) override { isEnableExpandSize_ = value; }
    const std::shared_ptr<ZRExpandSizeEntity>& RenderExpandSize() const override { return renderExpandSize_; }
    void RenderExpandSize(std::shared_ptr<ZRExpandSizeEntity> value) override { renderExpandSize_ = std::move(value); }
    // With expansion enabled pushes this frame's values into the effects; then the frame context
    // and the expansion (FillEffectAbilityInfo). Answers inputSize.expandedSizeInProject as the
    // expanding effects advanced it.
    orvik::Vector2Int CalCurrentExpandSize(ZRExpandSizeEntity& inputSize) override;
    // Whether some root effect is a warp effect (ET::IMdWarpEffect).
    bool GetHasIMdWarpEffect() const override;

    // ---- Frame values and context -------------------------------------------------------------
    // The host layer's kind as effects see it (GroupLayer without a host).
    ET::ETClipType GetCurrentHostType() const;
    // This frame's parameter values: clones of the prepared entities, overridden by the layer
    // parameters "<key>:<guid>" and by related-parameter roots. Throws std::invalid_argument when
    // one effect lists a key twice, std::invalid_argument from a root whose value does not match
    // its type.
    ParameterTable UpdateParameterIfNeeded();
    // Hands every root effect this frame's context (isFPS) and runs the expanding effects'
    // Expand, advancing expandSizeEntity.expandedSizeInProject. Throws std::logic_error without a
    // current parameter set.
    void FillEffectAbilityInfo(bool isFPS, ZRExpandSizeEntity& expandSizeEntity);
    // The keyframe callback of the frame context: the parameter key of the effect at every frame
    // 0 .. round(duration x frame rate) of the clip (the last frame included), from the layer
    // parameter "<key>:<guid>" of the provider, else the prepared value, else (a parameter the
    // package leaves out) the effect's own value, its default; empty for an effect that
    // is not a root of this layer, without provider or for a negative duration. Cached per
    // parameter until the duration, the provider or the frame count changes.
    KeyFrameMap GetAllParamByParamKey(const ET::ETEffect& effect, const std::string& key);
    // The value a related-parameter root hands one of its targets (see the .cpp). Throws
    // std::invalid_argument when the root's value does not match the root's type.
    static ET::ETParamValue CalParameterByRelate(const ET::ETEffectParamEntity& root, const ZR_Modrel_parameters& rootRecord,
                                                 const ZR_Modrel_RelateParameter& target);

    // ---- The multi-track render -----------------------------------------------------------------
    // Renders the package of the frame into target (fullFrameSize is not used). Throws
    // std::invalid_argument for a missing texture, std::logic_error without RenderExpandSize or
    // current parameters, std::out_of_range for an effect guid missing from the table.
    orvik::Task<void> RenderByMultiWithOpitimize(std::shared_ptr<orvik::gpu::Texture> src,
                                                 std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                 orvik::Vector2 fullFrameSize);
    // One effect's render; a failure or RenderingError is logged as "渲染效果出错 <name>" and
    // answers RenderingError. Rendered and UnRender pass through. In the chain, an effect that
    // answers UnRender or RenderingError leaves the latest good image as the chain's result.
    orvik::Task<ET::ETRenderStatus> DoMdEffectRender(ET::ETEffect& effect, std::shared_ptr<orvik::gpu::Texture> input,
                                                     std::shared_ptr<orvik::gpu::RenderTexture> output);
    // Whether a parameter of some effect of the tracks from index on is a RetainInput.
    bool CheckTrackWillUseLastResult(int index) const;

    // ---- Effect debug capture -------------------------------------------------------------------
    // An empty path switches the capture off; any other path creates that folder when missing,
    // empties (or creates) its subfolder "【特效】特效流程", the capture's own, and starts numbering
    // renders from 0. Throws std::runtime_error when the folders cannot be made.
    static void SetSaveTempRTToLocal(const std::string& path);
    static void SetSaveTempEnd() { SavaTempToPath() = ""; }
    static std::string& SavaTempToPath();
    static int& RenderIndex();

    // ---- Inspection -----------------------------------------------------------------------------
    const orvik::Vector2& expectMultiple() const noexcept { return _expectMultiple; }
    const std::shared_ptr<ZROrvikParameterProvider>& parameterProvider() const noexcept { return _parameterProvider; }
    std::size_t cachedKeyFrameListCount() const noexcept { return _cacheNeedAllParam.size(); }
    const std::map<std::string, std::shared_ptr<orvik::gpu::RenderTexture>>& cacheRTCache() const noexcept {
        return _cacheRTCache;
    }
    // The shared crop and retain-blend materials (none before the first Prepare or Render).
    const std::shared_ptr<orvik::gpu::Material>& cropMaterial() const noexcept { return _cropMat; }
    const std::shared_ptr<orvik::gpu::Material>& blendMaterial() const noexcept { return _blendMat; }

private:
    struct KeyFrameCacheEntry {
        KeyFrameMap frames;
        std::int64_t stamp = 0;
    };

    orvik::Task<void> LoadMaterials();
    // Hands every root effect an empty frame context (no callback into this layer).
    void DetachFrameContext() noexcept;
    // The host's transform, corners and related fields of the frame context.
    Modrel::MdPlanClipTransformEntity MakeClipTransform(const ZRExpandSizeEntity& expandSizeEntity) const;
    bool HostIsAdjustLayer() const;
    bool HostInVectorMode() const;
    // The frame of a UrlInput video for this render time into its cached texture.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> VideoFrameFor(const std::string& name, ZRVideoSource& source);
    orvik::Vector2 WarpCentre(float ratio) const;

    std::map<std::string, std::shared_ptr<orvik::gpu::RenderTexture>> _cacheRTCache;
    float afterMotionTileNeedExpandRatio_ = -1.0f;
    int afterMotionMode_ = 0;
    std::shared_ptr<ZRExpandSizeEntity> renderExpandSize_;
    bool isEnableExpandSize_ = true;
    orvik::Vector2 _expectMultiple{1.0f, 1.0f};
    // Shared materials of the shader loader (one per path for the process).
    std::shared_ptr<orvik::gpu::Material> _cropMat;
    std::shared_ptr<orvik::gpu::Material> _blendMat;
    std::shared_ptr<ZROrvikParameterProvider> _parameterProvider;
    std::map<std::string, KeyFrameCacheEntry> _cacheNeedAllParam;
    // The size records handed to the expanding effects (they hold them weakly), by effect guid.
    std::map<std::string, std::shared_ptr<Modrel::MdExpandSizeEntity>> expandRecords_;
    // The source of the render under way (the layer's input, the picture the package draws
    // over); the frame context's GetLayerInputTexture hands it out. None outside a render.
    std::shared_ptr<orvik::gpu::Texture> layerInput_;
};
