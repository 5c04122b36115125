#pragma once
// Small capability interfaces that callers test a layer for (dynamic_cast / dynamic_pointer_cast).
//
// The frame preload, the layer renderer and the host layers see the special layers only through
// these: a group output (IOrvikRootProvider), a camera (IOrvikCameraProvider), a layer that moves
// the layers below it (IOrvikLayerTransformModifier), a layer that runs child effects
// (IOrvikChildEffectHost) and the child effects themselves (IOrvikChildEffect). The render
// library's layers implement them; render/layers/ZRLayerCapabilities.h adds the render-only ones.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/transform/CameraMatrices.h"

namespace orvik::gpu {
class Texture;
class RenderTexture;
}  // namespace orvik::gpu

class MdTransform;
class ZRTempRenderTexture;
class ZRChildEffectHostRenderLayerBase;

// A child-effect layer: runs on a host layer, inside the host's effect chain.
class IOrvikChildEffect {
public:
    virtual ~IOrvikChildEffect() = default;
    // Whether the host renders this child into its chain (false for transform children).
    virtual bool LayerNeedRender() const = 0;
    // The child's own clean-up (the layer's Cleanup serves: one override covers both).
    virtual orvik::Task<void> Cleanup() = 0;
    // The host that currently runs this child (not owned; set by the host every time it prepares
    // its chain); none while detached.
    virtual ZRChildEffectHostRenderLayerBase* HostRenderLayer() const = 0;
    virtual void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) = 0;
    // Adds this child's transform delta at the current render time: positions and angles add,
    // scales multiply.
    virtual void AddTransformDeltaAsChildEffect(orvik::Vector3& position, orvik::Vector3& eulerAngles,
                                                orvik::Vector3& scale) = 0;
    // Renders the child with src as input into target. Answers the scale of its output relative to
    // the host's source (currentScale is the scale reached so far) and whether it wrote target.
    virtual orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(
        std::shared_ptr<orvik::gpu::Texture> src, std::shared_ptr<orvik::gpu::RenderTexture> target,
        orvik::Vector2 currentScale, orvik::Vector2 asChildRenderSize) = 0;
};

// A layer that runs a chain of child effects.
class IOrvikChildEffectHost {
public:
    virtual ~IOrvikChildEffectHost() = default;
    // Replaces the layer's child-effect list; none detaches all.
    virtual void UpdateChildEffects(std::optional<std::vector<std::shared_ptr<IOrvikChildEffect>>> childEffects) = 0;
};

// A group output (the root layer): receives the result of its group's render job.
class IOrvikRootProvider {
public:
    virtual ~IOrvikRootProvider() = default;
    // Whether the group output must be drawn as a layer (its transform or blend mode is not the
    // identity).
    virtual bool ParameterChanged() const = 0;
    // Whether a pre-rendered video replaces the group's children.
    virtual bool HasPreRenderedVideo() const = 0;
    // The pool texture that receives the group's job result; none when empty.
    virtual std::shared_ptr<ZRTempRenderTexture> RootLayerTemporaryInputTexture() const = 0;
    virtual void RootLayerTemporaryInputTexture(std::shared_ptr<ZRTempRenderTexture> texture) = 0;
};

// A camera layer: supplies the camera through which a job's 3D layers are seen.
class IOrvikCameraProvider {
public:
    virtual ~IOrvikCameraProvider() = default;
    // Whether this camera is switched on for the frame.
    virtual bool IsActive() const = 0;
    // Whether the job shows its 3D layers only.
    virtual bool OnlyRender3DLayer() const = 0;
    virtual CameraMatrices GetCameraMatrices() const = 0;
};

// A layer that combines placement deltas into a given transform (the adjustment layer); the
// layers below it in its job are parented to that transform.
class IOrvikLayerTransformModifier {
public:
    virtual ~IOrvikLayerTransformModifier() = default;
    virtual void IncrementalUpdateLayerTransform(MdTransform& transform) = 0;
};
