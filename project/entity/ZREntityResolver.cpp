/*
 * Owns the loaded project tree and keeps three things in step with it: the guid index, the links
 * and time offsets stored on the nodes, and the cache of resolved frames. An edit finds its node
 * through the index, changes the tree in place, then re-indexes from the root and flushes the
 * cache, since cached frames were resolved from the former state. Trees are validated on loading
 * and again after an insert, before the index relies on them. Cleanup ends the resolver's use: it
 * resets the preloader and the factory, and the edits test for that first.
 */
#include "project/entity/ZREntityResolver.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/ZRLogger.h"
#include "project/layer/IOrvikRenderLayer.h"

namespace {

// Every node of the subtree (child effects and their subtrees included), parents before children.
std::vector<const OrvikEntity*> AllNodes(const OrvikEntity& root) {
    std::vector<const OrvikEntity*> nodes;
    std::vector<const OrvikEntity*> stack{&root};
    while (!stack.empty()) {
        const OrvikEntity* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        // The stack returns the last push first, so effects go on before entities and each list
        // goes on back to front. A node with entities A, B and effect X comes out as node, A and
        // its subtree, B and its subtree, X.
        for (const auto* list : {&n->childEffects, &n->childEntities}) {
            if (!*list) continue;
            for (auto it = (*list)->rbegin(); it != (*list)->rend(); ++it) {
                if (*it) stack.push_back(it->get());
            }
        }
    }
    return nodes;
}

// The layer nodes of the tree: the root and every node reached from it through "childEntities".
std::unordered_set<const OrvikEntity*> LayerNodes(const OrvikEntity& root) {
    // Kept by address, since guids may repeat among these nodes. A child entity below a child
    // effect is not reached and does not count as a layer node.
    std::unordered_set<const OrvikEntity*> nodes;
    std::vector<const OrvikEntity*> stack{&root};
    while (!stack.empty()) {
        const OrvikEntity* n = stack.back();
        stack.pop_back();
        nodes.insert(n);
        if (!n->childEntities) continue;
        for (const auto& c : *n->childEntities) {
            if (c) stack.push_back(c.get());
        }
    }
    return nodes;
}

bool RemoveFromList(std::optional<OrvikEntityList>& list, const OrvikEntity* node) {
    if (!list) return false;
    // Matched by address, because a sibling may carry the same guid.
    auto it = std::find_if(list->begin(), list->end(), [&](const OrvikEntityPtr& p) { return p.get() == node; });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

std::string GuidOf(const std::weak_ptr<OrvikEntity>& link) {
    auto node = link.lock();
    return node ? node->guid : std::string();
}

}  // namespace

// ---- Construction and validation ------------------------------------------------------------------

ZREntityResolver::ZREntityResolver(OrvikEntityPtr root, std::shared_ptr<ZRFrameCachePolicy> framePolicy) {
    // Both checks come before any member is set up, so a refused tree costs no factory or cache.
    if (!root) throw std::invalid_argument("ZREntityResolver: the root entity is null");
    ValidateProjectTree(*root, RepeatedGuids::AmongLayerNodes);
    // The tree is shared, not copied: later edits write into the nodes the caller passed.
    loadedMainEntity_ = root;
    currentWorkingEntity_ = root;
    ZRLogger::Log("初始化EntityResolver，默认设置当前工作根节点为:" + root->guid + "。");
    layerFactory_ = IOrvikLayerFactory::Make();
    entityLookupTable_ = std::make_shared<ZREntityLookupTable>(50);
    // The default policy is given the factory and the index, so both must exist by now. A policy
    // passed in is used as it is.
    if (!framePolicy) framePolicy = std::make_shared<ZREntityResolverPreloadPolicyV3>(layerFactory_, entityLookupTable_);
    layerPreloader_ = std::make_unique<ZRFrameCache>(std::move(framePolicy), "ARCCLoader<PreloadFrameRenderDataIdentifier>");
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
}

// Does not run Cleanup, which has to be awaited and so must be called before the last owner lets
// go.
ZREntityResolver::~ZREntityResolver() = default;

// Throws std::invalid_argument for an empty guid, a guid clash or a loop of parent links, and
// changes nothing in the tree. The guid check covers the subtrees of child effects too; the loop
// check follows the nodes reached through "childEntities".
void ZREntityResolver::ValidateProjectTree(const OrvikEntity& root, RepeatedGuids repeated) {
    const auto nodes = AllNodes(root);
    std::unordered_set<const OrvikEntity*> layerNodes;
    // In any other mode this set stays empty, so each node takes the strict branch below and no
    // guid may occur twice.
    if (repeated == RepeatedGuids::AmongLayerNodes) layerNodes = LayerNodes(root);
    // Guids of layer nodes (which may repeat one another under AmongLayerNodes) and of all others.
    std::unordered_set<std::string_view> layerGuids;
    std::unordered_set<std::string_view> otherGuids;
    for (const OrvikEntity* n : nodes) {
        // A node without a guid could not be looked up, and a frame key would take it for no node
        // at all.
        if (n->guid.empty()) throw std::invalid_argument("OrvikEntity tree: a node has no guid");
        bool clash = false;
        if (layerNodes.contains(n)) {
            // Both branches look into the other set, so a layer node and a child effect with one
            // guid clash whichever comes first, while two layer nodes sharing a guid pass.
            clash = otherGuids.contains(n->guid);
            layerGuids.insert(n->guid);
        } else {
            clash = layerGuids.contains(n->guid) || !otherGuids.insert(n->guid).second;
        }
        if (clash) {
            throw std::invalid_argument("OrvikEntity tree: the guid \"" + n->guid + "\" is used by another node");
        }
    }

    // The links the tree index will make: physical parents along "childEntities", the index of
    // those nodes and their child effects, bind parents resolved in it.
    std::unordered_map<std::string_view, const OrvikEntity*> index;
    std::unordered_map<const OrvikEntity*, const OrvikEntity*> physical;
    std::vector<const OrvikEntity*> walked;
    std::vector<const OrvikEntity*> stack{&root};
    physical[&root] = nullptr;
    while (!stack.empty()) {
        const OrvikEntity* n = stack.back();
        stack.pop_back();
        walked.push_back(n);
        // Children are visited in the same order as in the re-index, so of several nodes with one
        // guid the last one met wins here too, and a bind is followed to the node it will really
        // be linked to.
        index[n->guid] = n;
        if (n->childEffects) {
            for (const auto& e : *n->childEffects) {
                if (e) index[e->guid] = e.get();
            }
        }
        if (n->childEntities) {
            for (const auto& c : *n->childEntities) {
                if (!c) continue;
                physical[c.get()] = n;
                stack.push_back(c.get());
            }
        }
    }
    const auto parentOf = [&](const OrvikEntity* n) -> const OrvikEntity* {
        // A bind takes precedence over the physical parent, as in CheckUpcomingParentIsValid. A
        // bind whose guid is not in the index is passed over and the physical parent counts.
        if (n->HasBind()) {
            if (auto it = index.find(*n->bind); it != index.end()) {
                // A bound child effect has no links of its own: the walk ends there.
                auto p = physical.find(it->second);
                return p == physical.end() && it->second != &root ? nullptr : it->second;
            }
        }
        auto p = physical.find(n);
        return p == physical.end() ? nullptr : p->second;
    };

    // Every node has at most one parent link, so a loop shows as a node met twice on one path.
    enum : std::uint8_t { kOnPath = 1, kDone = 2 };
    // No entry, or 0, means not visited yet.
    std::unordered_map<const OrvikEntity*, std::uint8_t> state;
    state.reserve(walked.size());
    std::vector<const OrvikEntity*> path;
    for (const OrvikEntity* start : walked) {
        path.clear();
        const OrvikEntity* cur = start;
        // Stops at the end of the links or at a node seen before. Nodes marked kDone are not
        // walked again, so the work grows with the number of nodes and not with the depth times
        // that number.
        while (cur && state[cur] == 0) {
            state[cur] = kOnPath;
            path.push_back(cur);
            cur = parentOf(cur);
        }
        // If A is bound to B and B to A, the walk from A marks A, then B, and comes back to A
        // while it is still on the path: the error shows "A" -> "B" -> "A". A node bound to itself
        // gives "A" -> "A". Meeting a kDone node is no loop, just a path already checked.
        if (cur && state[cur] == kOnPath) {
            std::string chain;
            // Starts at the node met twice, leaving out nodes that merely lead into the loop; the
            // length limit keeps the message short for a long loop.
            auto from = std::find(path.begin(), path.end(), cur);
            for (auto it = from; it != path.end() && chain.size() < 400; ++it) chain += "\"" + (*it)->guid + "\" -> ";
            chain += "\"" + cur->guid + "\"";
            throw std::invalid_argument("OrvikEntity tree: the bind chain loops: " + chain);
        }
        for (const OrvikEntity* n : path) state[n] = kDone;
    }
}

// ---- Re-index ---------------------------------------------------------------------------------------

void ZREntityResolver::ReBuildEntityLookupTableWithCurrentLoadedMainEntity() {
    // Rebuilds links, flags, time offsets and index in one walk from the root, parents before
    // children, then resolves the binds in a second pass. It must run after each change to the
    // tree's shape, a bind, a start time or the working root.
    struct BuildEntityStackTempNode {
        OrvikEntityPtr node;
        OrvikEntityPtr parent;
    };
    // Filled apart and moved into the existing table object at the end. If a duplicate effect
    // throws, the old index is still whole; and whoever shares the table pointer, such as the
    // default frame policy, sees the new content without being told.
    ZREntityLookupTable table(std::max<std::size_t>(50, entityLookupTable_->size()));
    std::vector<OrvikEntityPtr> remembered;
    std::vector<BuildEntityStackTempNode> stack;
    if (loadedMainEntity_) stack.push_back({loadedMainEntity_, nullptr});
    bool workingRootSeen = false;

    while (!stack.empty()) {
        BuildEntityStackTempNode item = std::move(stack.back());
        stack.pop_back();
        OrvikEntity& node = *item.node;
        node.entityForWork = currentWorkingEntity_ && node.SameKey(*currentWorkingEntity_);
        // Reset on each re-index, so a value set elsewhere lasts until the next one.
        node.force2DAlgo = false;
        if (!node.HasBind()) {
            node.bindParent.reset();
        } else {
            // The target may come later in the walk, so the bind is resolved when the table is
            // complete.
            remembered.push_back(item.node);
        }
        node.physicalParent = item.parent;
        bool counted = item.parent != nullptr;
        // Only the first node met with the working root's guid becomes a zero point; a later one
        // with the same guid is counted from its parent as usual.
        if (!workingRootSeen && currentWorkingEntity_ && node.guid == currentWorkingEntity_->guid) {
            counted = false;
            workingRootSeen = true;
        }
        // The parent's value is final here because it was visited first. A composition starting at
        // 2 under the main root, with a layer starting at 1.5 in it, gives the layer 3.5; when the
        // composition is the working root it gets 0 and the layer 1.5.
        node.timeLineStart = counted ? item.parent->timeLineStart + node.start : 0.0;
        // Of two nodes with one guid the index keeps the one visited later.
        if (table.contains(node.guid)) {
            ZRLogger::LogWarning("重建 entity 关系缓存时,发现重复的 guid:" + node.guid + ",已保留后遍历到的节点。");
        }
        table.Set(item.node);
        // Effects get their owner link and an index entry but are not put on the stack, so nodes
        // below an effect are not indexed.
        if (node.childEffects) {
            for (const auto& effect : *node.childEffects) {
                if (!effect) continue;
                effect->effectParent = item.node;
                if (!table.TryAdd(effect)) {
                    throw std::invalid_argument("重建 entity:" + node.guid + " 关系缓存失败，子特效 guid:" + effect->guid +
                                                " 已存在于缓存中。");
                }
            }
        }
        if (node.childEntities) {
            for (const auto& child : *node.childEntities) {
                if (child) stack.push_back({child, item.node});
            }
        }
    }

    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
        OrvikEntity& node = **it;
        if (auto target = table.Find(*node.bind)) {
            node.bindParent = target;
        } else {
            // Only the link is cleared; the guid in bind stays, so a later re-index links the node
            // once a target with that guid is in the tree.
            node.bindParent.reset();
            ZRLogger::LogWarning("重建 entity:" + node.guid + " 关系缓存时,有指定绑定 guid:" + *node.bind +
                                 " 但是未在缓存中找到entity实体,已自动重置为null。");
        }
    }
    *entityLookupTable_ = std::move(table);
    ++reIndexCount_;
    ZRLogger::Log("Root-[" + (loadedMainEntity_ ? loadedMainEntity_->guid : std::string()) + "]内Entity关系缓存重建完成，共" +
                  std::to_string(entityLookupTable_->size()) + "个节点。");
}

bool ZREntityResolver::CheckUpcomingParentIsValid(const std::string& sourceGuid,
                                                  const OrvikEntityPtr& upcomingParent) const {
    // Follows the links upwards from the intended parent. False means the source would become its
    // own ancestor, or the walk was cut off; null is valid, as there is nothing to loop through.
    OrvikEntityPtr current = upcomingParent;
    for (int step = 0; step < MAX_ITERATIONS; ++step) {
        if (!current) return true;
        if (current->guid == sourceGuid) return false;
        // The bind parent replaces the physical one where both exist, so the walk takes the same
        // way as the validation.
        OrvikEntityPtr next = current->bindParent.lock();
        if (!next) next = current->physicalParent.lock();
        current = std::move(next);
    }
    // The last step moved on to a node not tested yet. With a limit of 3 the loop tests nodes 1 to
    // 3 and this tests node 4; if the chain goes on beyond that, the answer is the cautious false.
    if (!current) return true;
    if (current->guid == sourceGuid) return false;
    ZRLogger::LogError("CheckUpcomingParentIsValid： " + sourceGuid + "=>" +
                       (upcomingParent ? upcomingParent->guid : std::string()) +
                       "，父级有效性检查发生异常！！ 操作最大迭代次数！");
    return false;
}

orvik::Task<void> ZREntityResolver::FlushFrameCache() {
    // Callers must have made sure that layerPreloader_ is set, because Cleanup resets it.
    ++flushCount_;
    frameReferences_.clear();
    co_await layerPreloader_->Cleanup();
}

// ---- Lookups ------------------------------------------------------------------------------------------

orvik::Task<OrvikEntityPtr> ZREntityResolver::GetEntity(std::string guid) {
    co_return entityLookupTable_->Find(guid);
}

orvik::Task<std::shared_ptr<ZROrvikParameterProvider>> ZREntityResolver::GetLayerProviderIfLayerLoaded(
    OrvikEntityPtr entity) {
    // Asked first because LoadRenderLayer would otherwise be a request to load, and this query
    // must not start one. After Cleanup the factory is gone and the answer is null, not an
    // exception.
    if (!layerFactory_ || !layerFactory_->RenderLayerIsLoaded(entity)) co_return nullptr;
    auto data = co_await layerFactory_->LoadRenderLayer(entity);
    co_return data ? data->LayerParameterProvider : nullptr;
}

orvik::Task<std::shared_ptr<ZROrvikParameterProvider>> ZREntityResolver::GetLayerProviderIfLayerLoaded(std::string guid) {
    auto entity = entityLookupTable_->Find(guid);
    if (!entity) co_return nullptr;
    co_return co_await GetLayerProviderIfLayerLoaded(std::move(entity));
}

orvik::Task<ZRRenderLayerType> ZREntityResolver::GetLayerTypeIfLayerLoaded(OrvikEntityPtr entity) {
    // Root is also the answer for a layer that is not loaded, so it does not prove that a root
    // layer exists.
    if (!layerFactory_ || !layerFactory_->RenderLayerIsLoaded(entity)) co_return ZRRenderLayerType::Root;
    auto data = co_await layerFactory_->LoadRenderLayer(entity);
    co_return data && data->Layer ? data->Layer->LayerType() : ZRRenderLayerType::Root;
}

orvik::Task<ZRRenderLayerType> ZREntityResolver::GetLayerTypeIfLayerLoaded(std::string guid) {
    auto entity = entityLookupTable_->Find(guid);
    // An unknown guid gives Empty, which sets it apart from a known entity whose layer is not
    // loaded.
    if (!entity) co_return ZRRenderLayerType::Empty;
    co_return co_await GetLayerTypeIfLayerLoaded(std::move(entity));
}

orvik::Task<void> ZREntityResolver::PreloadAllLayers() {
    if (!layerFactory_) throw std::logic_error("ZREntityResolver::PreloadAllLayers: the resolver was cleaned up");
    // A copy of the list: the table may be changed or replaced during the waits below, and the
    // copied pointers keep the nodes alive. The layers are loaded one at a time, in index order.
    const auto nodes = entityLookupTable_->Snapshot();
    for (const auto& node : nodes) (void)co_await layerFactory_->LoadRenderLayer(node);
    ZRLogger::Log("预加载所有Layer完成:" + std::to_string(nodes.size()));
}

// ---- Edits --------------------------------------------------------------------------------------------

orvik::Task<bool> ZREntityResolver::UpdateRootEntityForWork(std::string guid) {
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::UpdateRootEntityForWork: the resolver was cleaned up");
    auto node = entityLookupTable_->Find(guid);
    // Both refusals below come before any change, so the former working root stays in force.
    if (!node) {
        ZRLogger::Log("更新当前工作根节点为：" + guid + " 失败，未在缓存池中找到对应实体！");
        co_return false;
    }
    if (node->type != ZRRenderLayerType::Root) {
        ZRLogger::Log("更新当前工作根节点为：" + guid + " 失败，目标Entity不是Root类型！");
        co_return false;
    }
    if (currentWorkingEntity_) currentWorkingEntity_->entityForWork = false;
    currentWorkingEntity_ = node;
    node->entityForWork = true;
    ZRLogger::Log("更新当前工作根节点为：" + guid + " 成功。");
    // Must follow the assignment of currentWorkingEntity_: the re-index puts the zero point of the
    // time offsets at that node.
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
    co_await FlushFrameCache();
    co_return true;
}

// Copies the fields chosen by the flags from the host's copy n to the loaded node e of the same
// guid. The children of n are left to UpdateEntity.
orvik::Task<void> ZREntityResolver::UpdateOne(OrvikEntityPtr n, OrvikEntityUpdateType flags) {
    auto e = entityLookupTable_->Find(n->guid);
    // An unknown guid is logged and skipped, so one stale node does not stop the rest of a
    // recursive update.
    if (!e) {
        ZRLogger::LogError("尝试更新不存在的Entity:" + n->guid);
        co_return;
    }
    // Tested before any field is written, so a refused bind does not leave this node with a new
    // time but the old bind. If B is already bound to A and A is now to be bound to B, the walk
    // from B reaches A and this throws. A target not in the index is let through, and the re-index
    // then leaves the link empty.
    if (HasFlag(flags, OrvikEntityUpdateType::Bind) && n->HasBind()) {
        auto target = entityLookupTable_->Find(*n->bind);
        if (target && !CheckUpcomingParentIsValid(e->guid, target)) {
            throw std::invalid_argument("更新Entity " + e->guid + " -> Bind 失败：绑定到 " + *n->bind +
                                        " 会使绑定链形成循环，已保留原有项目树。");
        }
    }
    const std::string& guid = e->guid;
    if (HasFlag(flags, OrvikEntityUpdateType::Time)) {
        e->start = n->start;
        e->duration = n->duration;
        // Moves the time offsets of the node and of everything below it.
        ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
        ZRLogger::Log("更新Entity " + guid + " -> Time 成功。");
    }
    if (HasFlag(flags, OrvikEntityUpdateType::Enable)) {
        e->enable = n->enable;
        ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
        ZRLogger::Log("更新Entity " + guid + " -> Enable 成功。");
    }
    // No re-index here: links, offsets and index do not depend on the parameters. The flush below
    // still applies.
    if (HasFlag(flags, OrvikEntityUpdateType::Parameter)) {
        e->parameters = n->parameters;
        ZRLogger::Log("更新Entity " + guid + " -> Parameter 成功。");
    }
    if (HasFlag(flags, OrvikEntityUpdateType::Bind)) {
        // An empty bind is copied too; the re-index then clears the link and the physical parent
        // counts again.
        e->bind = n->bind;
        ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
        ZRLogger::Log("更新Entity " + guid + " -> Bind 成功。");
    }
    if (HasFlag(flags, OrvikEntityUpdateType::Enable3D)) {
        e->enable3D = n->enable3D;
        ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
        ZRLogger::Log("更新Entity " + guid + " -> Enable3D 成功。");
    }
    // Runs for each node found, whatever the flags were.
    co_await FlushFrameCache();
}

orvik::Task<void> ZREntityResolver::UpdateEntity(OrvikEntityPtr entity, OrvikEntityUpdateType updateType,
                                                 bool recursively) {
    if (!entity) throw std::invalid_argument("ZREntityResolver::UpdateEntity: the entity is null");
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::UpdateEntity: the resolver was cleaned up");
    // The host's copy is walked node, child entities, then child effects, each subtree in full.
    std::vector<OrvikEntityPtr> stack{std::move(entity)};
    while (!stack.empty()) {
        OrvikEntityPtr n = std::move(stack.back());
        stack.pop_back();
        // A node missing from the index does not end the walk; its children are still tried with
        // the same flags.
        co_await UpdateOne(n, updateType);
        if (!recursively) break;
        for (const auto* list : {&n->childEffects, &n->childEntities}) {
            if (!*list) continue;
            for (auto it = (*list)->rbegin(); it != (*list)->rend(); ++it) {
                if (*it) stack.push_back(*it);
            }
        }
    }
}

orvik::Task<void> ZREntityResolver::DeleteEntity(std::vector<std::string> guids) {
    // Cleanup resets the preloader and the factory together, so this one test also covers the
    // factory used below.
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::DeleteEntity: the resolver was cleaned up");
    std::vector<OrvikEntityPtr> stack;
    for (const auto& guid : guids) {
        if (auto node = entityLookupTable_->Find(guid)) {
            stack.push_back(std::move(node));
        } else {
            ZRLogger::LogError("尝试删除不存在的Entity:" + guid);
        }
    }
    // With no known guid the tree is unchanged, and the cached frames are kept.
    if (stack.empty()) co_return;
    while (!stack.empty()) {
        // An owning copy: once the node is erased from its parent's list below, this may be the
        // last pointer that keeps it alive.
        OrvikEntityPtr d = std::move(stack.back());
        stack.pop_back();
        entityLookupTable_->Remove(d->guid);
        auto physical = d->physicalParent.lock();
        auto effect = d->effectParent.lock();
        // A layer is linked through physicalParent and an effect through effectParent, so each
        // link is tried with its own list.
        if (physical) RemoveFromList(physical->childEntities, d.get());
        if (effect) RemoveFromList(effect->childEffects, d.get());
        co_await layerFactory_->UnloadRenderLayer(d);
        ZRLogger::Log(" 从 " + GuidOf(d->effectParent) + " / " + GuidOf(d->physicalParent) + " 删除Entity " + d->guid +
                      " 成功。");
        // The whole subtree goes, since each of its nodes may have a loaded layer and an index
        // entry of its own. Children are only pushed here and leave their parent's list on their
        // own turn, so the list does not change under the loop.
        for (const auto* list : {&d->childEntities, &d->childEffects}) {
            if (!*list) continue;
            for (const auto& child : **list) {
                if (child) stack.push_back(child);
            }
        }
    }
    co_await FlushFrameCache();
    // Also brings back a remaining layer node that shares its guid with a deleted one, as its
    // index entry was removed by guid above.
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
}

orvik::Task<void> ZREntityResolver::InsertEntity(std::string parentGuid, OrvikEntityPtr entity, std::int32_t insertIndex,
                                                 bool isChildEffectEntity) {
    // Two kinds of refusal follow: an unknown parent, a bad index or an invalid tree throws, while
    // a guid already in use is logged and ends the call without an exception. The tree keeps its
    // nodes in either case.
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::InsertEntity: the resolver was cleaned up");
    if (!entity) throw std::invalid_argument("ZREntityResolver::InsertEntity: the entity is null");
    auto parent = entityLookupTable_->Find(parentGuid);
    if (!parent) {
        ZRLogger::Log("向Entity " + parentGuid + "  添加子项 " + entity->guid + " 失败，渲染缓存内未找到对应的父级Entity实体。");
        throw std::invalid_argument("InsertEntity: there is no entity \"" + parentGuid + "\" to insert \"" +
                                    entity->guid + "\" under; nothing was inserted");
    }
    // The new node and every node of its subtree must bring a guid of its own.
    {
        std::unordered_set<std::string_view> seen;
        for (const OrvikEntity* n : AllNodes(*entity)) {
            // Stricter than the validation below, which lets layer nodes share guids: a new layer
            // may not repeat an indexed one. Guids below existing child effects are not in the
            // index and are left to that validation.
            if (entityLookupTable_->contains(n->guid) || !seen.insert(n->guid).second) {
                ZRLogger::LogError("向Entity " + parentGuid + "  添加子项 " + n->guid + " 失败，重复的guid:" + n->guid);
                co_return;
            }
        }
    }
    auto& list = isChildEffectEntity ? parent->childEffects : parent->childEntities;
    const std::size_t count = list ? list->size() : 0;
    // An index equal to count appends: with three children 0 to 3 are allowed, without a list just
    // 0. The sign is tested first because a negative value would turn into a huge one in the cast.
    if (insertIndex < 0 || static_cast<std::size_t>(insertIndex) > count) {
        ZRLogger::Log("向Entity " + parentGuid + "  添加子项 " + entity->guid + " 失败，insertIndex:" +
                      std::to_string(insertIndex) + " 超限!");
        throw std::invalid_argument("InsertEntity: insertIndex " + std::to_string(insertIndex) + " for \"" +
                                    entity->guid + "\" is outside 0.." + std::to_string(count) + " (the " +
                                    (isChildEffectEntity ? "child effects" : "child entities") + " of \"" +
                                    parentGuid + "\"); nothing was inserted");
    }
    if (!list) list.emplace();
    list->insert(list->begin() + insertIndex, entity);
    // An insert can close a loop through a bind that had no target so far. If A is bound to the
    // missing guid X and X is now inserted under A, X leads to A and A back to X. The whole tree
    // is checked with the node in place, and the node is taken out again if that fails.
    try {
        ValidateProjectTree(*loadedMainEntity_, RepeatedGuids::AmongLayerNodes);
    } catch (...) {
        RemoveFromList(list, entity.get());
        throw;
    }
    if (isChildEffectEntity) {
        entity->effectParent = parent;
    } else {
        entity->physicalParent = parent;
    }
    // Makes the node findable while the flush is awaited. Its subtree, its time offset and binds
    // that were waiting for these guids are dealt with by the re-index at the end.
    entityLookupTable_->Set(entity);
    co_await FlushFrameCache();
    ZRLogger::Log("向Entity " + parentGuid + "  添加子项 " + entity->guid + " 成功。");
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
}

orvik::Task<void> ZREntityResolver::Cleanup() {
    // Letting go of the tree first means that lookups made during the waits below find nothing.
    // The table is emptied but not released, so Find can still be called afterwards.
    loadedMainEntity_.reset();
    currentWorkingEntity_.reset();
    if (entityLookupTable_) entityLookupTable_->Clear();
    frameReferences_.clear();
    // The frame cache goes before the factory because its default policy was built on that
    // factory. The null tests allow a second call after the first has finished.
    if (layerPreloader_) co_await layerPreloader_->Cleanup();
    if (layerFactory_) co_await layerFactory_->Cleanup();
    // Null pointers are the mark of a cleaned-up resolver: edits and PreloadAllLayers then throw
    // std::logic_error, and the layer queries answer as if nothing were loaded.
    layerPreloader_.reset();
    layerFactory_.reset();
}
