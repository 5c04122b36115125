// The resolver's frame requests (current frame with neighbours, focused frames) and the two edits
// that read placements from them: move and bind with the display kept.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/ZRLogger.h"
#include "project/entity/ZREntityResolver.h"
#include "project/layer/IOrvikLayerCapabilities.h"
#include "project/layer/IOrvikRenderLayer.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "project/transform/MdTransformExtension.h"
#include "project/transform/ZRUUpdateParentAlgo.h"

namespace {

std::string BoolText(bool v) { return v ? "True" : "False"; }

// The transform as the host sees it: without the additional offsets effects add.
std::shared_ptr<MdTransform> DisplayTransform(const MdTransform& x) {
    // Works on a copy because x may be the transform stored in a parameter set, whose other
    // readers still need the offsets.
    auto copy = x.GetCopy();
    copy->setLocalPosition(x.localPosition() - x.additionalPosition());
    const auto s = x.localScale();
    const auto a = x.additionalScale();
    // Additional scale is a factor while position and angles are sums, so it is divided out: a
    // local scale of 3 with an additional 1.5 gives 2, whereas a position of 12 with an additional
    // 2 gives 10.
    copy->setLocalScale(orvik::Vector3(s.x / a.x, s.y / a.y, s.z / a.z));
    copy->setLocalEulerAngles(x.localEulerAngles() - x.additionalEulerAngles());
    return copy;
}

// A 2D node placed under a 3D parent sees the parent flattened: only the z angle, z position 0.
void Flatten(MdTransform& p) {
    // Edits p in place, so other holders of that transform see the flattened values too. Angles
    // (30, 40, 50) at depth 7 become (0, 0, 50) at depth 0.
    p.setLocalEulerAngles(orvik::Vector3(0.0f, 0.0f, p.localEulerAngles().z));
    auto pos = p.localPosition();
    pos.z = 0.0f;
    p.setLocalPosition(pos);
}

// Matches by address, not by guid, and keeps the order of the remaining nodes. A missing list or
// node gives false and changes nothing.
bool RemoveFrom(std::optional<OrvikEntityList>& list, const OrvikEntity* node) {
    if (!list) return false;
    auto it = std::find_if(list->begin(), list->end(), [&](const OrvikEntityPtr& p) { return p.get() == node; });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

// Inserts at the index, kept within the list: a node moved to the end of its own parent's list
// was removed first, so the index the host computed may be one past the shortened list.
void InsertAt(OrvikEntityList& list, std::int32_t index, OrvikEntityPtr node) {
    // Moving A to index 3 within [A, B, C] first leaves [B, C]; min(3, 2) then gives 2 and A lands
    // at the end. A negative index becomes 0.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
}

}  // namespace

// ---- Frames ------------------------------------------------------------------------------------------

orvik::Task<ZRPreloadedFrameRenderDataPtr> ZREntityResolver::LoadFrame(PreloadFrameRenderDataIdentifier identifier) {
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver: the resolver was cleaned up");
    auto frame = co_await layerPreloader_->Load(identifier, true);
    // Recorded only when a frame came back, so each queued identifier stands for one successful
    // load that TrimFrameReferences later gives back.
    if (frame) frameReferences_.push_back(std::move(identifier));
    co_return frame;
}

orvik::Task<void> ZREntityResolver::TrimFrameReferences() {
    // The preloader is tested again on every pass because it may be gone after an await.
    while (frameReferences_.size() > kMaxRetainedFrameReferences && layerPreloader_) {
        // The entry leaves the queue before the await, so another trim running meanwhile cannot
        // give back the same reference.
        PreloadFrameRenderDataIdentifier oldest = std::move(frameReferences_.front());
        frameReferences_.pop_front();
        co_await layerPreloader_->Unload(oldest, false);
    }
}

orvik::Task<ZRPreloadedFrameRenderDataPtr> ZREntityResolver::Preload(double time, std::optional<double> previousTime,
                                                                     std::optional<double> nextTime, double frameRate,
                                                                     orvik::Vector2 renderSize,
                                                                     orvik::Vector2 fullFrameSize,
                                                                     bool onlyPreloadCurrentFrame) {
    // Written as a negated comparison so that NaN is refused along with zero and negative rates;
    // the frame step below divides by this value.
    if (!(frameRate > 0.0)) {
        ZRLogger::LogError("预加载渲染时间戳 " + ZRLogger::Format(time) + " 的Layers错误，工程预设 frameRate 小于等于0！");
        co_return nullptr;
    }
    // Held locally so that the three loads use the same entity even if currentWorkingEntity_ is
    // replaced during an await.
    const auto working = currentWorkingEntity_;
    auto current = co_await LoadFrame({time, frameRate, renderSize, fullFrameSize, working, nullptr});
    // On this path the layers are not handed any sets and nothing is trimmed; the new reference
    // stays queued until a later full request.
    if (onlyPreloadCurrentFrame) co_return current;
    // The neighbours default to one frame away: at 25 frames per second f is 0.04, so time 2.0
    // gives 1.96 and 2.04. A time passed by the caller takes precedence over its default.
    const double f = 1.0 / frameRate;
    auto previous = co_await LoadFrame({previousTime.value_or(time - f), frameRate, renderSize, fullFrameSize, working, nullptr});
    auto next = co_await LoadFrame({nextTime.value_or(time + f), frameRate, renderSize, fullFrameSize, working, nullptr});
    // Without a current frame no layer is updated, but the trim below still runs because the
    // neighbours may have added references.
    if (current) {
        const auto pairs = current->layerParameters();
        for (const auto& [layer, set] : pairs) {
            if (!layer) continue;
            // The size is written before the set is handed over, so the layer finds it filled in.
            if (set) set->setRenderSize(renderSize);
            co_await layer->UpdateLayerParameters(set);
            // The neighbour sets are looked up by the layer of the current frame. A layer absent
            // from a neighbour, or a neighbour that failed to load, gives null, which is passed on
            // to the layer as it is.
            auto previousSet = previous ? previous->GetParameter(layer) : nullptr;
            auto nextSet = next ? next->GetParameter(layer) : nullptr;
            if (previousSet) previousSet->setRenderSize(renderSize);
            if (nextSet) nextSet->setRenderSize(renderSize);
            // Applies just to layers that implement IOrvikRootProvider. An input texture still set
            // from earlier use is dropped here, before the layer receives its neighbour sets.
            if (auto* root = dynamic_cast<IOrvikRootProvider*>(layer.get()); root && root->RootLayerTemporaryInputTexture()) {
                ZRLogger::LogWarning("RootProvider-RootLayerTemporaryInputTexture 未被清理！");
                root->RootLayerTemporaryInputTexture(nullptr);
            }
            co_await layer->UpdateLayerParameters(previousSet, nextSet);
        }
    }
    // The frames of this request are the newest three references: never given back here.
    co_await TrimFrameReferences();
    co_return current;
}

orvik::Task<ZRPreloadedFrameRenderDataPtr> ZREntityResolver::EnsureEntityFrameRenderData(OrvikEntityPtr entity,
                                                                                         double renderTime,
                                                                                         double frameRate,
                                                                                         orvik::Vector2 renderSize,
                                                                                         orvik::Vector2 projectSize) {
    // The last field names the entity to focus on, where Preload passes null. The frame's
    // reference is queued like the others and is given back by a later trim.
    auto frame = co_await LoadFrame({renderTime, frameRate, renderSize, projectSize, currentWorkingEntity_, entity});
    co_return frame;
}

// Loads a frame focused on the entity, finds the entity's set in it and returns that set's
// compound transform. The result is not null even when no set is found, and MoveEntity and
// BindEntity rely on this when they dereference it.
orvik::Task<std::shared_ptr<MdTransform>> ZREntityResolver::EnsureEntityTransform(OrvikEntityPtr entity,
                                                                                  double renderTime, double frameRate,
                                                                                  orvik::Vector2 renderSize,
                                                                                  orvik::Vector2 projectSize) {
    auto frame = co_await EnsureEntityFrameRenderData(entity, renderTime, frameRate, renderSize, projectSize);
    auto set = frame ? frame->GetParameter(entity) : nullptr;
    if (!set) {
        ZRLogger::LogWarning("EnsureEntityTransform 未能从缓存中获取到" + (entity ? entity->guid : std::string()) +
                             "的Transform信息！");
        auto identity = std::make_shared<MdTransform>();
        identity->Reset();
        co_return identity;
    }
    // This is the object stored in the set, not a copy: what a caller changes in it is seen by
    // later readers of the same set.
    co_return set->currentCompoundTransform();
}

// ---- Move and bind -----------------------------------------------------------------------------------

orvik::Task<ZREntityResolver::MoveOrBindResult> ZREntityResolver::MoveEntity(
    std::string s, bool keep, std::string t, std::int32_t index, bool isChildEffect, double frameRate,
    orvik::Vector2 renderSize, orvik::Vector2 projectSize, double renderTime) {
    // Moves a node to a place in another node's child list, as an effect or as a layer. Unknown
    // ids, a bad index or a refused parent are logged and give a default result; a node of the
    // wrong kind throws. These checks come before the node is unlinked, so a refused move leaves
    // the parent links as they were.
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::MoveEntity: the resolver was cleaned up");
    const std::string head = "移动" + s + "=>" + t + " 是否操作子特效:";
    auto source = entityLookupTable_->Find(s);
    auto target = entityLookupTable_->Find(t);
    if (!source || !target) {
        ZRLogger::LogError(head + BoolText(isChildEffect) + " index:" + std::to_string(index) +
                           " 失败。渲染缓存内没有找到 source/target！");
        co_return MoveOrBindResult{};
    }
    const std::string indexText = std::to_string(index);

    if (isChildEffect) {
        // The valid range is 0 to size inclusive, where size means append. A target without a list
        // accepts just index 0. The negative test comes first because the cast would turn -1 into
        // a huge number.
        const bool bad = index < 0 ||
                         (target->childEffects && static_cast<std::size_t>(index) > target->childEffects->size()) ||
                         (!target->childEffects && index > 0);
        if (bad) {
            ZRLogger::LogError(head + "true index:" + indexText + " 失败。InsertIndex:" + indexText + " 无效！ ");
            co_return MoveOrBindResult{};
        }
        // A child effect hangs from its effect parent alone, so a physical or bind parent means
        // the source is a layer and the isChildEffect flag does not fit it.
        if (!source->physicalParent.expired() || !source->bindParent.expired()) {
            throw std::logic_error("移动" + s + "=>" + t + " 操作类型为子特效操作，检测到该子特效有 物理父级/绑定父级 ！！！");
        }
        if (!target->childEffects) target->childEffects.emplace();
        // Removal comes before insertion so that a move within one list does not leave the node in
        // it twice. The local source pointer keeps the node alive in between.
        if (auto effectParent = source->effectParent.lock()) RemoveFrom(effectParent->childEffects, source.get());
        InsertAt(*target->childEffects, index, source);
        source->effectParent = target;
        ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
        co_await FlushFrameCache();
        ZRLogger::Log(head + "true index:" + indexText + " 成功。keepSourceDisplayUnchanged:" + BoolText(keep));
        // No placement is recomputed for effects, so both transforms stay empty whatever keep
        // says.
        co_return MoveOrBindResult{std::nullopt, std::nullopt, true};
    }

    // The reverse of the effect check above: a node with an effect parent must not enter a layer
    // list.
    if (!source->effectParent.expired()) {
        throw std::logic_error("移动" + s + "=>" + t + " 操作类型为层级操作，检测到该Entity有特效父级 ！！！");
    }
    // When the source is already a child of the target it is still counted here, so an index equal
    // to the full length passes; InsertAt brings it back into the shortened list.
    const std::size_t count = target->childEntities ? target->childEntities->size() : 0;
    if (index < 0 || static_cast<std::size_t>(index) > count) {
        ZRLogger::LogError(head + "false index:" + indexText + " 失败。InsertIndex:" + indexText + " 无效！");
        co_return MoveOrBindResult{};
    }
    // Refuses a parent that would close a loop, and has to run while the old links are still in
    // place.
    if (!CheckUpcomingParentIsValid(source->guid, target)) {
        ZRLogger::LogError("移动" + s + "=>" + t + "失败 是否操作子特效:false，循环绑定 / 父级有效性检查发生异常。");
        co_return MoveOrBindResult{};
    }
    if (!target->childEntities) target->childEntities.emplace();
    // Has to be read before the relinking below, while the source is still evaluated under its old
    // parent. If this load throws, the source has not been moved.
    auto x = co_await EnsureEntityTransform(source, renderTime, frameRate, renderSize, projectSize);
    if (auto parent = source->physicalParent.lock()) RemoveFrom(parent->childEntities, source.get());
    InsertAt(*target->childEntities, index, source);
    source->physicalParent = target;

    MoveOrBindResult result{std::nullopt, std::nullopt, true};
    if (keep) {
        // Taken before UpdateParentAndUpdateSelfData, which works on x itself, so that the host
        // receives the old placement next to the new one.
        result.oldTrans = MdTransformExtension::ExtractSPTRInfo(x.get(), false);
        // Raised for a 2D source just while the target's transform is loaded, and lowered again on
        // both the normal and the failing path.
        target->force2DAlgo = !source->enable3D;
        std::shared_ptr<MdTransform> p;
        // Without the catch, a failed load would leave the flag set on the entity and affect later
        // requests.
        try {
            p = co_await EnsureEntityTransform(target, renderTime, frameRate, renderSize, projectSize);
        } catch (...) {
            target->force2DAlgo = false;
            throw;
        }
        target->force2DAlgo = false;
        if (target->enable3D && !source->enable3D) Flatten(*p);
        ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(x, p, true);
        // Read after x has been re-expressed under the new parent; the offsets added by effects
        // are taken out because the host works with values that lack them.
        result.trans = MdTransformExtension::ExtractSPTRInfo(DisplayTransform(*x).get(), false);
    } else {
        ZRLogger::Log(head + "false index:" + indexText +
                      " 因 存在绑定父级(绑定父级位置计算优先) / 父级节点相同，不重计算相对变化。");
    }
    // The parent links have changed, so the table is rebuilt and the frame cache flushed before
    // success is reported, with or without keep.
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
    co_await FlushFrameCache();
    ZRLogger::Log(head + "false index:" + indexText + " 成功。keepSourceDisplayUnchanged:" + BoolText(keep) +
                  " renderTime:" + ZRLogger::Format(renderTime));
    co_return result;
}

orvik::Task<ZREntityResolver::MoveOrBindResult> ZREntityResolver::BindEntity(
    std::string s, std::optional<std::string> t, bool keep, double frameRate, orvik::Vector2 renderSize,
    orvik::Vector2 projectSize, double renderTime) {
    // Binds a layer to a target, or releases it when t is missing or empty, without touching the
    // child lists. With keep, the layer's transform is re-expressed under whichever parent places
    // it afterwards, and the old and new values are returned; without keep both stay empty.
    if (!layerPreloader_) throw std::logic_error("ZREntityResolver::BindEntity: the resolver was cleaned up");
    const std::string tText = t.value_or(std::string());
    OrvikEntityPtr target;
    if (t && !t->empty()) {
        target = entityLookupTable_->Find(*t);
        if (!target) {
            ZRLogger::LogError("绑定" + s + "=>" + tText + "失败，渲染缓存内没有找到 target！");
            co_return MoveOrBindResult{};
        }
        // Takes the id because the source has not been looked up yet.
        if (!CheckUpcomingParentIsValid(s, target)) {
            ZRLogger::LogError("绑定" + s + "=>" + tText + "失败，循环绑定 / 父级有效性检查发生异常。");
            co_return MoveOrBindResult{};
        }
    }
    auto source = entityLookupTable_->Find(s);
    if (!source) {
        ZRLogger::LogError("绑定" + s + "=>" + tText + " 失败。没有找到 source/target！");
        co_return MoveOrBindResult{};
    }
    // Once the binding is released the physical parent places the layer again, so it becomes the
    // reference for keeping the display.
    OrvikEntityPtr newParent = target ? target : source->physicalParent.lock();
    if (keep && !newParent) {
        // Checked before anything changes: the placement could not be re-expressed.
        throw std::logic_error("绑定" + s + "=>" + tText + " 失败：解除绑定后该Entity没有物理父级，无法保持显示不变。");
    }
    std::shared_ptr<MdTransform> x;
    // Read before the binding changes, since a later load would evaluate the source under its new
    // parent.
    if (keep) x = co_await EnsureEntityTransform(source, renderTime, frameRate, renderSize, projectSize);
    // The stored guid and the live link change together. Releasing clears both, because a null
    // target leaves bindParent expired.
    source->bind = target ? std::optional<std::string>(target->guid) : std::nullopt;
    source->bindParent = target;

    MoveOrBindResult result{std::nullopt, std::nullopt, true};
    if (keep) {
        result.oldTrans = MdTransformExtension::ExtractSPTRInfo(DisplayTransform(*x).get(), false);
        // The keep check above guarantees a parent here. The flag follows the same raise and lower
        // pattern as in MoveEntity.
        newParent->force2DAlgo = !source->enable3D;
        std::shared_ptr<MdTransform> p;
        try {
            p = co_await EnsureEntityTransform(newParent, renderTime, frameRate, renderSize, projectSize);
        } catch (...) {
            newParent->force2DAlgo = false;
            throw;
        }
        newParent->force2DAlgo = false;
        // Flattening has to come before the update below, which expresses x relative to p.
        if (newParent->enable3D && !source->enable3D) Flatten(*p);
        ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(x, p, true);
        result.trans = MdTransformExtension::ExtractSPTRInfo(DisplayTransform(*x).get(), false);
    }
    ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
    co_await FlushFrameCache();
    ZRLogger::Log("绑定" + s + "=>" + tText + " 成功。keepDisplayUnchanged:" + BoolText(keep) +
                  " renderTime:" + ZRLogger::Format(renderTime));
    co_return result;
}
