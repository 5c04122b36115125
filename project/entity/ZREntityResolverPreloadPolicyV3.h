#pragma once
// The load policy of the resolver's frame cache: builds one resolved frame per identifier.
//
// This class holds the policy's members and its validity and release rules. Building a frame
// (walking the working tree into render jobs) belongs to the frame preload, which is not part of
// this library yet: until it is, Load fails with std::logic_error naming the identifier, and a
// resolver that needs frames is given its own frame policy.
#include <cstddef>
#include <memory>

#include "project/entity/PreloadFrameRenderDataIdentifier.h"
#include "project/entity/ZREntityLookupTable.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"
#include "render/loaders/ARCCLoader.h"

class ZRLayerFactory;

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

    ZREntityResolverPreloadPolicyV3(std::shared_ptr<ZRLayerFactory> layerFactory,
                                    std::shared_ptr<ZREntityLookupTable> entityLookupTable)
        : layerFactory_(std::move(layerFactory)), entityLookupTable_(std::move(entityLookupTable)) {}

    orvik::Task<ZRPreloadedFrameRenderDataPtr> Load(const PreloadFrameRenderDataIdentifier& identifier,
                                                    bool isAsync) override;

    const std::shared_ptr<ZRLayerFactory>& layerFactory() const noexcept { return layerFactory_; }
    const std::shared_ptr<ZREntityLookupTable>& entityLookupTable() const noexcept { return entityLookupTable_; }

private:
    std::shared_ptr<ZRLayerFactory> layerFactory_;
    std::shared_ptr<ZREntityLookupTable> entityLookupTable_;
};
