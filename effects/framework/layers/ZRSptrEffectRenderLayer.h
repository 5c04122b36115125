#pragma once
// ZRSptrEffectRenderLayer: the layer of an MdSptrEffect entity, an effect package whose effects
// draw nothing but generate a layer-transform delta (Modrel::IMdSptrEffect).
//
// The layer is only meaningful as a child effect: its host (ZRChildEffectHostRenderLayerBase)
// calls AddTransformDeltaAsChildEffect when it combines its children's transforms, and the layer
// adds up its effects' position, rotation and scale for the current render time:
//   position.x += p.x * project width,  position.y -= p.y * project height,  position.z += p.z,
//   angles.x += r.x, angles.y += r.y, angles.z -= r.z,  scale *= s (per axis).
// Effects later in the table add to (positions, rotations) or multiply (scales) the earlier ones.
// LayerNeedRender is false, so hosts never render it; rendered by itself it logs an error.
//
// Reload (OnParameterResourceChanged, and every change of frame count or frame rate): the token
// increases by one, every effect is replaced by a fresh, loaded instance of its own class (empty
// per-frame caches) that receives the package's prepared values again, and the provider is
// taken. The fresh table is built completely, swapped in in
// one step, and only then are the old instances cleaned up: a delta computed while a reload is
// still loading uses the old instances, never one that has been cleaned up.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/layers/ZRModrelRenderLayerBase.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"

class ZROrvikParameterProvider;

class ZRSptrEffectRenderLayer : public ZRModrelRenderLayerBase {
public:
    // The error logged when the layer is rendered on its own.
    static constexpr const char* kUnboundErrorText = "SPRT特效必须绑定父级";

    // One transform delta: position (x, y already in project pixels for _currentTRSDelat),
    // Euler angles in degrees, scale factors.
    struct TRSDelta {
        orvik::Vector3 position{0.0f, 0.0f, 0.0f};
        orvik::Vector3 rotation{0.0f, 0.0f, 0.0f};
        orvik::Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    ZRSptrEffectRenderLayer() = default;
    ~ZRSptrEffectRenderLayer() override;

    // Makes ZRLayerFactory create this class for MdSptrEffect (idempotent). Engine boot calls it.
    static void RegisterLayerClass();

    // ---- Virtual operations of the render layer -------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::MdSptrEffect; }
    bool PerformRendering() const override { return true; }
    // Resets the last delta, then the base's Prepare (its answer).
    orvik::Task<bool> Prepare(std::string json) override;
    // Reloads the effects and takes the provider (see the header comment). Without current-frame
    // parameters it completes at once and changes nothing. A failing load of a fresh instance
    // propagates; the old table then stays in place and the fresh instances made so far are
    // cleaned up. When the table was replaced by someone else while this reload was loading
    // (Prepare, Cleanup, another reload), its fresh instances are dropped and cleaned up instead
    // of being swapped in.
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // Applies the layer's own delta to its current transform, whose scale is first set to
    // (project width, project height, 1).
    void IncrementalUpdateCurrentLayerTransformIfNeeded() override;
    // Logs kUnboundErrorText; draws nothing.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Starts a reload with the current provider without awaiting it (a failure is reported to the
    // unobserved-failure handler).
    void OnTotalFrameCountHasChanged(std::int32_t frameCount) override;

    // ---- IOrvikChildEffect --------------------------------------------------------------------
    bool LayerNeedRender() const override { return false; }
    // Adds the delta of the current render time to the host's vectors (see the header comment).
    // Throws std::logic_error without current-frame parameters and std::logic_error naming the
    // effect when an effect of the table is not an IMdSptrEffect.
    void AddTransformDeltaAsChildEffect(orvik::Vector3& position, orvik::Vector3& eulerAngles,
                                        orvik::Vector3& scale) override;
    // Draws nothing: (currentScale, false) at once.
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2 currentScale,
                                                                     orvik::Vector2 asChildRenderSize) override;

    // ---- Inspection ---------------------------------------------------------------------------
    // The last delta handed to a host (position x, y multiplied by the project size).
    const TRSDelta& currentTRSDelat() const noexcept { return _currentTRSDelat; }
    // The reload token: 0 after construction, +1 at the start of every reload.
    std::int32_t guidSPTR() const noexcept { return _guidSPTR; }
    const std::shared_ptr<ZROrvikParameterProvider>& provider() const noexcept { return _provider; }

    // The frame index of a time: round-half-to-even of float(frameRate) x float(time).
    static std::int32_t FrameIndexAt(double frameRate, float time);

private:
    // The summed delta of every effect at the time (position still in project units).
    TRSDelta CalRealValueByTime(float time);
    // Hands every effect the frame context of an identity clip transform.
    void FillEffectAbilityInfo();
    // Pushes the provider's "<param key>:<effect guid>" values into the effects (time and
    // duration are not used). Without a provider nothing is pushed: the effects keep the values
    // the package prepared.
    void UpdateCurrentProperty(float currentTime, float duration,
                               const std::shared_ptr<ZROrvikParameterProvider>& parameterProvider);
    // A new, unloaded instance of the class of `effect`, the package effect `guid`.
    EffectPtr NewInstanceOfSameClass(const std::string& guid, const ET::ETEffect& effect) const;

    std::shared_ptr<ZROrvikParameterProvider> _provider;
    std::int32_t _guidSPTR = 0;
    TRSDelta _currentTRSDelat;
    // Expires with the layer: a reload left running detached stops touching the layer then.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
