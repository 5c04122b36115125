#pragma once
// ZRParticleRenderLayer: the render layer of a particle-system entity (type 106).
//
// The layer turns the particle keys of its entity into calls on its emitter wrapper
// (ZRParticleWrapperWithoutCache) and draws the baked particle meshes. A particle layer is always
// a 3D layer: the frame preload moves the particle layers of a stretch of 3D layers behind the
// others and marks the first and the last of each such run (ZRLayer3DParameters), and the layer
// renderer holds them back and renders them one after another.
//
// All particle layers of one run share the static batch list: the first layer of the run empties
// it, every layer appends its item while it renders, and the last one draws the whole list with
// one command list and its own camera into its particle target over the group's picture so far;
// the earlier layers of the run pass the picture through unchanged. The target has no depth
// buffer: where a particle lies against the group's earlier 3D layers is worked out by the
// particle materials from those layers' matrices, sizes and alpha masks, which the layer binds.
//
// Parameters: every parameter of the entity is cached on each change (OnParameterResourceChanged);
// the next pre-render hands the changed ones (or, after a duration change or a release, all of
// them) to the wrapper. The three linked groups (colour, force, emission) always reach the wrapper
// whole: keys of a partly received group are filled from the values cached before, keys never
// received are skipped. The layer makes "PARTICLE_DURATION" itself (render duration minus the
// real start, plus 0.2 s for burst emission) until the host sends it.
//
// The shape-guide polling runs detached after every render; its failures stay inside it. The
// gizmo data it produces goes to the settable hook ShapeDataChangedHook (none: dropped).
//
// Main thread only. The batch list relies on the layers of one run rendering one after another,
// first to last, with no other run in between.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "particles/ZRParticleShapeHelper.h"
#include "particles/ZRParticleValueParameters.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRLayerCapabilities.h"

namespace orvik::gpu {
class Material;
class Mesh;
class RenderTexture;
class Texture;
}  // namespace orvik::gpu

class ZRParticleRenderLayer : public ZRChildEffectHostRenderLayerBase, public IZRLayerResourceRecyclingReceiver {
public:
    using ParameterMap = std::map<std::string, std::shared_ptr<ZRIParticleParamter>>;

    // One layer's contribution to the batch of its run.
    struct BatchItem {
        std::shared_ptr<orvik::gpu::Mesh> mesh;
        orvik::Matrix4x4 sptrMatrix = orvik::Matrix4x4::identity;
        std::shared_ptr<orvik::gpu::Material> drawMaterial;
        bool spriteEnabled = false;
        std::shared_ptr<orvik::gpu::Material> spriteDrawMat;
        orvik::Matrix4x4 spriteMatrix = orvik::Matrix4x4::identity;
    };

    static constexpr const char* kLogPrefix = "[ParticleLayer] ";
    static constexpr const char* kSpriteMaterial = "Particles/mat_draw_sprite";
    static constexpr const char* kPredivideMaterial = "Particles/mat_predivide";
    static constexpr const char* kSelectedKeyword = "PARTICLE_SELECTED";
    static constexpr const char* kDepthKeyword = "NEED_CALCULATE_DEPTH";
    // The failure of a positive "RealStart".
    static constexpr const char* kRealStartError = "[ParticleLayer] RealStart必须小于等于0";
    // The extra duration of burst emission, seconds (the single-precision 0.2, widened).
    static constexpr double kBurstExtra = static_cast<double>(0.2f);
    // Render time at which the recycling hooks release: below it before the render pass, above
    // it after the render pass.
    static constexpr double kRecyclingTime = 0.01;

    // The three linked groups, in the order they are completed.
    static const std::vector<std::vector<std::string>>& LinkedGroups();

    // Registers the layer class for ParticleSystem (106) in the layer factory.
    static void RegisterLayerClass();

    // The shared batch list of all particle layers.
    static std::vector<BatchItem>& batches();
    // The property id of "_Opacity".
    static int opcId();

    // Where the gizmo data of the shape-guide polling goes (method name, JSON); none drops it.
    using ShapeDataChangedHook = std::function<void(const std::string& method, const std::string& json)>;
    static void SetShapeDataChangedHook(ShapeDataChangedHook hook);
    // Hands the JSON to the hook when one is set.
    static void OnShapeDataChanged(const std::string& method, const std::string& json);

    ZRParticleRenderLayer();
    ~ZRParticleRenderLayer() override;

    // ---- Virtual operations --------------------------------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::ParticleSystem; }
    // Caches every parameter of the provider (linked groups completed from the cache).
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // Base pre-render; camera; particle target; real start; duration; wrapper set-up.
    orvik::Task<void> PreRender() override;
    // Adds the layer's batch item; the last layer of the run draws the batch, the others pass src
    // through; then starts the shape-guide polling.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    orvik::Task<void> Cleanup() override;
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // The particle target's size (creating it when missing).
    orvik::Vector2Int CurrentLayerSourceSize() const override;

    orvik::Task<void> LayerResourceRecyclingAfterRender() override;
    orvik::Task<void> LayerResourceRecyclingBeforeRender() override;
    orvik::Task<void> LayerResourceRestore() override;

    // ---- Reads -----------------------------------------------------------------------------------
    // The cached parameter's value at `time`; false (value untouched) when the key was never
    // received. A value of another type is the failure of the general reader.
    template <class T>
    bool GetParameterValue(const std::string& key, T& value, float time) const {
        const auto it = parametersCached_.find(key);
        if (it == parametersCached_.end() || !it->second) return false;
        value = it->second->ToGeneralCurveParameter()->GetValue<T>(time);
        return true;
    }
    std::int32_t BlendMode() const;
    // "PARTICLE_SHAPE_BASE_VISIBLE" true and "PARTICLE_SHAPE_TYPE" 19.
    bool SpriteVisible() const;

    // The particle info from the current camera, parameters and `usingParameters`.
    ZRParticleInfo BuildParticleInfo() const;

    // ---- State (inspection) ------------------------------------------------------------------
    const ParameterMap& parametersChanged() const noexcept { return parametersChanged_; }
    const ParameterMap& parametersCached() const noexcept { return parametersCached_; }
    const std::map<std::string, std::pair<std::int32_t, std::int32_t>>& parametersCache() const noexcept {
        return parametersCache_;
    }
    float currentDuration() const noexcept { return currentDuration_; }
    bool clientSentDuration() const noexcept { return clientSentDuration_; }
    float clipRealStartTime() const noexcept { return clipRealStartTime_; }
    int antiAliasing() const noexcept { return antiAliasing_; }
    bool renderTexturePrepared() const noexcept { return renderTexturePrepared_; }
    const std::shared_ptr<orvik::gpu::RenderTexture>& renderTexture() const noexcept { return renderTexture_; }
    bool particleReleased() const noexcept { return particleReleased_; }
    bool selectedOutline() const noexcept { return selectedOutline_; }
    // Why the wrapper refused the layer's values (a key beyond its limit); empty when it took
    // them. While set, the layer draws nothing; the next set-up the wrapper takes clears it.
    const std::string& refusal() const noexcept { return refusal_; }
    const std::optional<ZRParticleInfo>& currentParticleInfo() const noexcept { return currentParticleInfo_; }
    // The wrapper, created on first use.
    ZRIParticleWrapper& Wrapper();
    // Replaces the wrapper (tests drive the layer with a recording wrapper).
    void SetWrapper(std::unique_ptr<ZRIParticleWrapper> wrapper) { wrapper_ = std::move(wrapper); }
    bool HasWrapper() const noexcept { return wrapper_ != nullptr; }
    // The shape-guide helpers (null while guides are off) and the hash taken when they went on.
    const std::shared_ptr<ZRParticleShapeHelper>& shapeHelper() const noexcept { return shapeHelper_; }
    const std::shared_ptr<ZRParticleShapeHelper>& opHelper() const noexcept { return opHelper_; }
    std::size_t guideHash() const noexcept { return hash_; }
    const std::shared_ptr<orvik::gpu::Material>& predivideMaterialInstance() const noexcept { return predivideMat_; }

    // ---- Steps (public for the tests) ------------------------------------------------------------
    // Whether the duration changed (and the wrapper must be set up anew).
    orvik::Task<bool> MakeDurationParameter();
    // The duration adapter of d (text t).
    static orvik::Task<std::shared_ptr<ZRParticleParamter>> MakeDurationAdapter(double d, std::string t);
    void AddToBatch();
    orvik::Task<void> ExecuteCommandBufferIfLast(std::shared_ptr<orvik::gpu::Texture> src,
                                                 std::shared_ptr<orvik::gpu::RenderTexture> target);
    orvik::Task<void> CheckShapeHelper();
    // CheckShapeHelper with its failures logged and kept inside (what Render starts detached).
    orvik::Task<void> PollShapeHelper();

    // The particle material with "PARTICLE_SELECTED" from "PARTICLE_SELECTED_OUTLINE".
    std::shared_ptr<orvik::gpu::Material> ParticleMaterial();
    std::shared_ptr<orvik::gpu::Material> SpriteDrawMaterial();
    std::shared_ptr<orvik::gpu::Material> PredivideMaterial();

private:
    void CreateRenderTexture() const;
    void DestroyRenderTexture() const;
    orvik::Task<void> ReleaseParticle();
    const ZRLayerParameters& Current(const char* what) const;

    std::shared_ptr<orvik::gpu::Material> predivideMat_;
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> parametersCache_;
    ParameterMap parametersChanged_;
    ParameterMap parametersCached_;
    ParameterMap emptyParameters_;
    ParameterMap* usingParameters_ = &emptyParameters_;
    float currentDuration_ = 0.0f;
    bool clientSentDuration_ = false;
    std::shared_ptr<ZRParticleShapeHelper> shapeHelper_;
    std::shared_ptr<ZRParticleShapeHelper> opHelper_;
    std::size_t hash_ = 0;
    mutable std::shared_ptr<orvik::gpu::RenderTexture> renderTexture_;
    mutable bool renderTexturePrepared_ = false;
    bool selectedOutline_ = false;
    int antiAliasing_ = 1;
    std::unique_ptr<ZRIParticleWrapper> wrapper_;
    bool parameters_init_ = false;
    std::optional<ZRParticleInfo> currentParticleInfo_;
    CameraMatrices currentMatrices_;
    float clipRealStartTime_ = 0.0f;
    std::shared_ptr<orvik::gpu::Material> spriteDrawMat_;
    bool particleReleased_ = false;
    std::string refusal_;
    // Logs the refusal `why` (once while it repeats) naming the layer, and keeps it.
    void Refused(const std::string& why);
};
