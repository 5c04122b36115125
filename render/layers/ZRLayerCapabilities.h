#pragma once
// Small capability interfaces that callers test a render layer for (dynamic_cast / dynamic_pointer_cast).
#include <memory>
#include <optional>
#include <vector>

class MdTransform;
class ZRTempRenderTexture;

// The kind test of a child-effect layer (a layer hosted in another layer's effect chain).
class IOrvikChildEffect {
public:
    virtual ~IOrvikChildEffect() = default;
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
    virtual bool HasPreRenderedVideo() const = 0;
    // The pool texture that receives the group's job result.
    virtual std::shared_ptr<ZRTempRenderTexture> RootLayerTemporaryInputTexture() const = 0;
    virtual void RootLayerTemporaryInputTexture(std::shared_ptr<ZRTempRenderTexture> texture) = 0;
};

// A layer that combines placement deltas into a given transform (the adjustment layer).
class IOrvikLayerTransformModifier {
public:
    virtual ~IOrvikLayerTransformModifier() = default;
    virtual void IncrementalUpdateLayerTransform(MdTransform& transform) = 0;
};
