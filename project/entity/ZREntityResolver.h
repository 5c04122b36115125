#pragma once
// ZREntityResolver: one loaded project.
//
// It holds the tree of OrvikEntity nodes received with "LoadEntity", the index of the tree by
// guid, the working root whose timeline frame times refer to, the layer factory that makes one
// render layer per node, and the cache of resolved frames. It applies the host's incremental edits
// (update, insert, delete, working-root switch); every completed edit ends with one flush of the
// frame cache, and every edit that changes links with a re-index.
//
// The tree it is given must be sound (ValidateProjectTree with RepeatedGuids::AmongLayerNodes):
// no bind chain that loops, and no guid twice except among layer nodes, of which the index keeps
// the one visited later (the sibling with the lower list index). Edits keep it sound: an update
// that would bind a node into its own chain, and an insert that would bring a guid twice or a
// loop, are refused with std::invalid_argument and change nothing. Every walk along parent or bind links is bounded by MAX_ITERATIONS.
//
// Frames are resolved through the frame cache (Preload for rendering, focused frames for the
// placement of one node). Every frame the resolver loads keeps one reference until the next flush
// or until it is among the oldest beyond kMaxRetainedFrameReferences, so a long playback without
// edits keeps a bounded number of frames while the frames of the running request stay valid. The
// frame cache is flushed only through the resolver (an edit), never by cleaning the cache directly.
//
// Main thread only; no locks. An edit completes only after its flush has completed.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityLookupTable.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/layer/IOrvikLayerFactory.h"

class MdTransform;
class ZROrvikParameterProvider;

// The edit interface; slot order UpdateEntity, DeleteEntity, InsertEntity.
class IEntityModifier {
public:
    virtual ~IEntityModifier() = default;
    virtual orvik::Task<void> UpdateEntity(OrvikEntityPtr entity, OrvikEntityUpdateType updateType, bool recursively) = 0;
    virtual orvik::Task<void> DeleteEntity(std::vector<std::string> guids) = 0;
    virtual orvik::Task<void> InsertEntity(std::string parentGuid, OrvikEntityPtr entity, std::int32_t insertIndex,
                                           bool isChildEffectEntity) = 0;
};

class ZREntityResolver : public IEntityModifier {
public:
    static constexpr int MAX_ITERATIONS = 10000;

    // Builds the resolver for a root and indexes it. The layer factory is a new one from
    // IOrvikLayerFactory::Make() (the render library registers its maker); the frame policy
    // defaults to ZREntityResolverPreloadPolicyV3 over the resolver's factory and index. Throws
    // std::invalid_argument for a null root or a tree that ValidateProjectTree refuses, and
    // std::logic_error when no layer factory is registered.
    explicit ZREntityResolver(OrvikEntityPtr root, std::shared_ptr<ZRFrameCachePolicy> framePolicy = nullptr);
    ~ZREntityResolver() override;
    ZREntityResolver(const ZREntityResolver&) = delete;
    ZREntityResolver& operator=(const ZREntityResolver&) = delete;

    // Which guid repeats a tree may hold. The layer nodes of a tree are those reached from its
    // root through "childEntities" alone (the root included); child effects and the nodes below
    // them are not.
    enum class RepeatedGuids {
        // No guid twice in the tree: the rule for the host's copies in edits.
        Refuse,
        // Layer nodes may repeat one another's guid (the index keeps the node visited later);
        // a child effect, or a node below one, may repeat no guid: the rule for a loaded project.
        AmongLayerNodes,
    };
    // Throws std::invalid_argument naming the nodes when a guid repeats against the rule or when a
    // chain of bind and parent links loops.
    static void ValidateProjectTree(const OrvikEntity& root, RepeatedGuids repeated = RepeatedGuids::Refuse);

    const OrvikEntityPtr& LoadedMainEntity() const noexcept { return loadedMainEntity_; }
    const OrvikEntityPtr& CurrentWorkingEntity() const noexcept { return currentWorkingEntity_; }
    const std::shared_ptr<IOrvikLayerFactory>& layerFactory() const noexcept { return layerFactory_; }
    ZRFrameCache* layerPreloader() const noexcept { return layerPreloader_.get(); }
    const ZREntityLookupTable& entityLookupTable() const noexcept { return *entityLookupTable_; }

    // ---- Lookups -------------------------------------------------------------------------------
    orvik::Task<OrvikEntityPtr> GetEntity(std::string guid);
    // The loaded layer's provider (taking one reference that is not given back), else none.
    orvik::Task<std::shared_ptr<ZROrvikParameterProvider>> GetLayerProviderIfLayerLoaded(OrvikEntityPtr entity);
    orvik::Task<std::shared_ptr<ZROrvikParameterProvider>> GetLayerProviderIfLayerLoaded(std::string guid);
    // The loaded layer's type; Root without a loaded layer; Empty for a guid that is not indexed.
    orvik::Task<ZRRenderLayerType> GetLayerTypeIfLayerLoaded(OrvikEntityPtr entity);
    orvik::Task<ZRRenderLayerType> GetLayerTypeIfLayerLoaded(std::string guid);
    // Loads a layer for every indexed node, in index order.
    orvik::Task<void> PreloadAllLayers();

    // ---- Frames --------------------------------------------------------------------------------
    // Frames the resolver keeps referenced between edits. A playback without edits would otherwise
    // keep every frame it ever built; the oldest references are given back beyond this many, never
    // those of the request that is running (a request takes at most three).
    static constexpr std::size_t kMaxRetainedFrameReferences = 30;

    // The current frame with its neighbours (previous and next, unless onlyPreloadCurrentFrame):
    // the layers of the current frame take its parameter sets as their current ones and the
    // neighbours' sets as previous and next. None (with an error log) when frameRate is not
    // positive.
    orvik::Task<ZRPreloadedFrameRenderDataPtr> Preload(double time, std::optional<double> previousTime,
                                                       std::optional<double> nextTime, double frameRate,
                                                       orvik::Vector2 renderSize, orvik::Vector2 fullFrameSize,
                                                       bool onlyPreloadCurrentFrame);
    // The frame focused on the node (only what its placement depends on).
    orvik::Task<ZRPreloadedFrameRenderDataPtr> EnsureEntityFrameRenderData(OrvikEntityPtr entity, double renderTime,
                                                                           double frameRate, orvik::Vector2 renderSize,
                                                                           orvik::Vector2 projectSize);
    // The node's compound transform in its focused frame; a new identity transform (with a
    // warning) when the frame holds no set for it.
    orvik::Task<std::shared_ptr<MdTransform>> EnsureEntityTransform(OrvikEntityPtr entity, double renderTime,
                                                                    double frameRate, orvik::Vector2 renderSize,
                                                                    orvik::Vector2 projectSize);
    // Frame references the resolver holds (diagnostics; tests and benchmarks read it).
    std::size_t RetainedFrameReferences() const noexcept { return frameReferences_.size(); }

    // ---- Move and bind ---------------------------------------------------------------------------
    // The answer of a move or a bind: the placement parts after and before (none when not
    // computed) and whether the change was made.
    struct MoveOrBindResult {
        std::optional<std::vector<std::pair<std::string, orvik::Vector3>>> trans;
        std::optional<std::vector<std::pair<std::string, orvik::Vector3>>> oldTrans;
        bool success = false;
    };
    // Moves the source into the target's layers (or child effects) at the index. Refused moves
    // answer success false with an error log; a child-effect move of a node with a physical or
    // bind parent, and a layer move of a node with an effect parent, throw std::logic_error.
    orvik::Task<MoveOrBindResult> MoveEntity(std::string sourceGuid, bool keepSourceDisplayUnchanged,
                                             std::string targetGuid, std::int32_t targetInsertIndex,
                                             bool isChildEffect, double frameRate, orvik::Vector2 renderSize,
                                             orvik::Vector2 projectSize, double renderTime);
    // Binds the source to the target (none or "": releases the bind). Releasing with the display
    // kept for a node without a physical parent throws std::logic_error.
    orvik::Task<MoveOrBindResult> BindEntity(std::string sourceGuid, std::optional<std::string> targetGuid,
                                             bool keepSourceDisplayUnchanged, double frameRate,
                                             orvik::Vector2 renderSize, orvik::Vector2 projectSize,
                                             double renderTime);

    // ---- Edits ---------------------------------------------------------------------------------
    orvik::Task<bool> UpdateRootEntityForWork(std::string guid);
    orvik::Task<void> UpdateEntity(OrvikEntityPtr entity, OrvikEntityUpdateType updateType, bool recursively) override;
    orvik::Task<void> DeleteEntity(std::vector<std::string> guids) override;
    orvik::Task<void> InsertEntity(std::string parentGuid, OrvikEntityPtr entity, std::int32_t insertIndex,
                                   bool isChildEffectEntity) override;
    // True when the upcoming parent is not the source and has no ancestor (bind parent first,
    // else physical parent) that is; false with an error log after MAX_ITERATIONS steps.
    bool CheckUpcomingParentIsValid(const std::string& sourceGuid, const OrvikEntityPtr& upcomingParent) const;

    // Releases everything; the resolver is not used again.
    orvik::Task<void> Cleanup();

    // Rebuilds the index and the runtime links from the loaded root.
    void ReBuildEntityLookupTableWithCurrentLoadedMainEntity();

    // Number of re-indexes and flushes so far (diagnostics; tests read them).
    std::uint64_t ReIndexCount() const noexcept { return reIndexCount_; }
    std::uint64_t FlushCount() const noexcept { return flushCount_; }

private:
    orvik::Task<void> FlushFrameCache();
    orvik::Task<ZRPreloadedFrameRenderDataPtr> LoadFrame(PreloadFrameRenderDataIdentifier identifier);
    // Gives back the oldest references beyond the budget, keeping the newest `keep`.
    orvik::Task<void> TrimFrameReferences();
    orvik::Task<void> UpdateOne(OrvikEntityPtr hostCopy, OrvikEntityUpdateType updateType);

    OrvikEntityPtr loadedMainEntity_;
    OrvikEntityPtr currentWorkingEntity_;
    std::shared_ptr<IOrvikLayerFactory> layerFactory_;
    std::shared_ptr<ZREntityLookupTable> entityLookupTable_;
    std::unique_ptr<ZRFrameCache> layerPreloader_;
    std::deque<PreloadFrameRenderDataIdentifier> frameReferences_;  // one entry per reference taken, oldest first
    std::uint64_t reIndexCount_ = 0;
    std::uint64_t flushCount_ = 0;
};
