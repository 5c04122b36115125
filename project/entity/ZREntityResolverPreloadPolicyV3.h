#pragma once
// The load policy of the resolver's frame cache: builds one resolved frame per identifier.
//
// A whole frame (no focus node) walks the working tree: every visible node with children becomes
// one render job with its visible children in drawing order. A focused frame resolves only what
// the focus node's placement depends on: the chain of groups from the working root down to the
// node's parent, each with the node (or its ancestor) and the in-time cameras and adjustment
// layers beside it. Jobs are prepared first in first out; the job queue of the frame is a stack,
// so the job pushed last (the innermost group) is drawn first.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "project/entity/PreloadFrameRenderDataIdentifier.h"
#include "project/entity/ZREntityLookupTable.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"
#include "common/ARCCLoader.h"

class IOrvikLayerFactory;
class IOrvikRenderLayer;

using ZRFrameCachePolicy = ARCCLoaderPolicy<PreloadFrameRenderDataIdentifier, ZRPreloadedFrameRenderDataPtr>;
using ZRFrameCache = ARCCLoader<PreloadFrameRenderDataIdentifier, ZRPreloadedFrameRenderDataPtr>;

// Validity and release rules shared by every frame policy.
class ZRFrameCachePolicyBase : public ZRFrameCachePolicy {
public:
    // True when the frame's job stack and both maps exist.
    bool LoadedValueIsValid(const ZRPreloadedFrameRenderDataPtr& frame) override {
        return frame && frame->HasCollections();
    }
    // Runs the frame's Cleanup; completes at once.
    orvik::Task<void> Unload(ZRPreloadedFrameRenderDataPtr frame) override {
        if (frame) frame->Cleanup();
        return orvik::Task<void>::CompletedTask();
    }
};

class ZREntityResolverPreloadPolicyV3 : public ZRFrameCachePolicyBase {
public:
    static constexpr std::size_t defaultCacheCapacity = 10;
    // Longest walk along parent or bind links.
    static constexpr int kMaxIterations = 10000;

    // One group's job while the frame is being built.
    struct EntityPreloadJob {
        OrvikEntityPtr output;                // the group node whose job this is
        std::vector<OrvikEntityPtr> renderEntities;  // nodes to draw in it, in drawing order
    };
    // A node of a job's prepare queue: render false prepares it only for a node bound to it.
    struct EntityPrepareNode {
        OrvikEntityPtr entity;
        bool render = false;
    };

    ZREntityResolverPreloadPolicyV3(std::shared_ptr<IOrvikLayerFactory> layerFactory,
                                    std::shared_ptr<ZREntityLookupTable> entityLookupTable)
        : layerFactory_(std::move(layerFactory)), entityLookupTable_(std::move(entityLookupTable)) {}

    // Builds the frame of the identifier. Fails with the preparation's failure ("粒子图层仅支持3D"
    // for a 2D particle layer).
    orvik::Task<ZRPreloadedFrameRenderDataPtr> Load(const PreloadFrameRenderDataIdentifier& identifier,
                                                    bool isAsync) override;

    // Appends the node's bind chain (topmost ancestor first, each not drawn), then the node drawn.
    // The bind stack is a scratch buffer; it is left empty.
    static void CollectPreloadLayers(const OrvikEntityPtr& entity, double time, double inverseFrameRate,
                                     std::vector<EntityPrepareNode>& bindStack, std::deque<EntityPrepareNode>& queue);
    // Prepares the job's layers in the frame and pushes the render job (none for an empty job).
    orvik::Task<void> PrepareRenderJobAndCache(EntityPreloadJob job, PreloadFrameRenderDataIdentifier identifier,
                                               ZRPreloadedFrameRenderDataPtr frame);
    // Reorders the job's queue into 3D groups and particle batches and writes the 3D indexes into
    // each layer's current parameter set. Throws std::runtime_error("粒子图层仅支持3D") for a 2D
    // particle layer.
    static ZRRenderJob& ReBuild3DGroup(ZRRenderJob& job);
    // The node's layer in the frame, prepared once per frame: child effects, evaluated parameters,
    // placement under the bind parents. None (with an error log) when it cannot be prepared.
    orvik::Task<std::shared_ptr<IOrvikRenderLayer>> PrepareLayerAndCache(OrvikEntityPtr entity,
                                                                        PreloadFrameRenderDataIdentifier identifier,
                                                                        ZRPreloadedFrameRenderDataPtr frame);
    orvik::Task<std::shared_ptr<IOrvikRenderLayer>> PrepareLayerAndCache(EntityPrepareNode node,
                                                                        PreloadFrameRenderDataIdentifier identifier,
                                                                        ZRPreloadedFrameRenderDataPtr frame) {
        return PrepareLayerAndCache(std::move(node.entity), std::move(identifier), std::move(frame));
    }

    const std::shared_ptr<IOrvikLayerFactory>& layerFactory() const noexcept { return layerFactory_; }
    const std::shared_ptr<ZREntityLookupTable>& entityLookupTable() const noexcept { return entityLookupTable_; }

private:
    orvik::Task<std::shared_ptr<IOrvikRenderLayer>> PrepareLayerBody(OrvikEntityPtr entity,
                                                                     const PreloadFrameRenderDataIdentifier& identifier,
                                                                     const ZRPreloadedFrameRenderDataPtr& frame);

    std::shared_ptr<IOrvikLayerFactory> layerFactory_;
    std::shared_ptr<ZREntityLookupTable> entityLookupTable_;
};
