/*
 * Hands out render textures from one list of items, indexed by guid, and takes them back by
 * marking them free. GetTempRT searches the free items first and creates a texture only when none
 * fits; both ways refresh the memory total, which decides whether the wider searches and the clean
 * after a creation go ahead. ReleaseTempRT makes an item eligible again, while Clean and
 * ZRReleaseTemporaryImmediate destroy it. The list and the index must change together, because
 * byGuid_ holds iterators into items_.
 */
#include "render/ZRTempRTManager.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "platform/gpu/GpuDevice.h"

namespace {

using orvik::gpu::RenderTextureFormat;

bool DeviceSupportsFormat(RenderTextureFormat format) {
    return orvik::gpu::GpuDevice::Instance().SupportsRenderTextureFormat(format);
}

// Read anew by each GetTempRT, so a replaced query affects later requests only; pooled textures
// keep the format they were created with.
std::atomic<ZRTempRTManager::FormatSupportQuery> g_formatQuery{&DeviceSupportsFormat};
// Has a trivial destructor, so it can still be read after the pool's destructor has run at exit.
std::atomic<bool> g_poolDestroyed{false};

// The bound is strict and applies to one axis: for a requested width of 1920, an actual 1912
// passes (8 off) and 1910 fails (10 off).
bool WithinReuseTolerance(int actual, int requested) { return std::abs(actual - requested) < 10; }

// Two decimals, culture-invariant.
std::string Fixed2(float value) {
    // The largest float has 39 integer digits; with sign, point and two decimals that makes 43
    // characters, so 48 suffice.
    std::array<char, 48> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(value),
                                   std::chars_format::fixed, 2);
    return std::string(buf.data(), res.ptr);
}

std::string SizeText(const orvik::Vector2Int& size) {
    return "(" + std::to_string(size.x) + ", " + std::to_string(size.y) + ")";
}

}  // namespace

// ---- ZRTempRTItem --------------------------------------------------------------------------------

ZRTempRTManager::ZRTempRTItem::ZRTempRTItem(const orvik::Vector2Int& size, const std::string& name_, int depth,
                                            int anti_, RenderTextureFormat format_)
    : texture(std::make_shared<ZRTempRenderTexture>(size.x, size.y, depth, anti_, name_, format_)),
      format(format_),
      anti(anti_) {
    guid = texture->guid();
    isMarkRelease = false;
    // Allocates the GPU storage. If this throws, GetTempRT has not yet listed the item, so the
    // pool's list and index stay as they were.
    texture->texture()->Create();
    ZRLogger::Log("【纹理缓存】添加新纹理 " + name_ + "," + SizeText(size) + "," + orvik::gpu::ToString(format_) +
                  ",anti:" + std::to_string(anti_) + ",size:" +
                  orvik::NumberText::FormatSingleGeneral(texture->EstimateMemorySize()));
}

orvik::Vector2Int ZRTempRTManager::ZRTempRTItem::texSize() const {
    if (!texture || !texture->texture()) return {};
    return {texture->texture()->width(), texture->texture()->height()};
}

// The item stores the value too because the near search in GetTempRT compares item->anti.
void ZRTempRTManager::ZRTempRTItem::ZRReSize(const orvik::Vector2Int& size, int anti_) {
    anti = anti_;
    if (texture) texture->ZRReSize(size, anti_);
}

// Destroy empties the shared wrapper before the pool drops its reference, so a user still holding
// the handle sees it empty. Resetting the pointer alone would keep the GPU storage alive as long
// as that user.
void ZRTempRTManager::ZRTempRTItem::ZRRelease() {
    if (texture) texture->Destroy();
    guid.clear();
    texture.reset();
    isMarkRelease = true;
}

// ---- ZRTempRTManager -----------------------------------------------------------------------------

ZRTempRTManager& ZRTempRTManager::Instance() {
    // Function-local static initialisation is thread-safe: the first caller creates the pool
    // while concurrent callers wait for it.
    static ZRTempRTManager pool;
    return pool;
}

// The device is touched first so that it is constructed before the pool and therefore
// destroyed after it: the pool's textures release their GL names while the device still exists.
ZRTempRTManager::ZRTempRTManager() { (void)orvik::gpu::GpuDevice::Instance(); }

// Once the flag is set, the static release calls of ZRTempRenderTexture return false without
// touching Instance().
ZRTempRTManager::~ZRTempRTManager() {
    for (auto& item : items_) item->ZRRelease();
    g_poolDestroyed.store(true);
}

bool ZRTempRTManager::Destroyed() noexcept { return g_poolDestroyed.load(); }

// A null query is swapped for the device's, so GetTempRT can call the stored pointer unchecked.
void ZRTempRTManager::SetFormatSupportQuery(FormatSupportQuery query) noexcept {
    g_formatQuery.store(query ? query : &DeviceSupportsFormat);
}

// An empty guid marks a destroyed handle and is never a key, so it counts as not found.
ZRTempRTManager::ItemList::iterator ZRTempRTManager::FindByGuid(const std::string& guid) {
    if (guid.empty()) return items_.end();
    const auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? items_.end() : it->second;
}

ZRTempRTManager::ItemList::const_iterator ZRTempRTManager::FindByGuid(const std::string& guid) const {
    if (guid.empty()) return items_.end();
    const auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? items_.cend() : ItemList::const_iterator(it->second);
}

const ZRTempRTManager::ZRTempRTItem* ZRTempRTManager::FindItem(const std::shared_ptr<ZRTempRenderTexture>& rt) const {
    if (!rt) return nullptr;
    const auto it = FindByGuid(rt->guid());
    return it == items_.end() ? nullptr : it->get();
}

void ZRTempRTManager::ReleaseAndErase(ItemList::iterator it) {
    // Copied because ZRRelease clears the item's guid; with a reference, the erase below would
    // look up an empty key and leave a dangling iterator in byGuid_.
    const std::string key = (*it)->guid;
    (*it)->ZRRelease();
    byGuid_.erase(key);
    items_.erase(it);
}

// Expects a free item already at the wanted size and anti-aliasing. Clearing the mark keeps later
// requests from taking it, and the raised recycleCount carries it through the next
// ReleaseNotRecycle clean. The total is recomputed because a resize just before may have changed
// the estimate.
std::shared_ptr<ZRTempRenderTexture> ZRTempRTManager::TakeItem(ZRTempRTItem& item, const std::string& name) {
    item.name = name;
    item.isMarkRelease = false;
    item.texture->texture()->setName(name);
    // A reused texture samples as a new one does (bilinear, clamped): the last user's filter or
    // wrap mode (a repeat left by a tiling pass) would otherwise change what the next user's
    // edge texels read.
    item.texture->texture()->setFilterMode(orvik::gpu::FilterMode::Bilinear);
    item.texture->texture()->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    item.recycleCount += 1;
    UpdateCurrentMemorySize();
    return item.texture;
}

std::shared_ptr<ZRTempRenderTexture> ZRTempRTManager::GetTempRT(const orvik::Vector2Int& size, const std::string& name,
                                                                int depth, int anti, RenderTextureFormat format) {
    // Searches and creation both use the resulting format, so requests in an unsupported format
    // share the free textures of the default one.
    const RenderTextureFormat effective = g_formatQuery.load()(format) ? format : RenderTextureFormat::Default;

    // Near reuse: a free texture of this format and anti-aliasing less than 10 pixels off. It is
    // handed out at the size asked for: a pass that drew into (and the next one that sampled) a
    // texture a few pixels off would resample the picture, so what an effect drew would depend on
    // which texture the pool's history left free. At an equal size nothing is re-created.
    for (auto& item : items_) {
        if (!item->isMarkRelease || !item->texture || item->format != effective || item->anti != anti) continue;
        const orvik::Vector2Int actual = item->texSize();
        if (WithinReuseTolerance(actual.x, size.x) && WithinReuseTolerance(actual.y, size.y)) {
            if (actual.x != size.x || actual.y != size.y) item->ZRReSize(size, anti);
            return TakeItem(*item, name);
        }
    }

    // The total covers free and used textures and does not yet include this request; at exactly
    // the limit the wider searches are skipped.
    if (currentMemorySize_ > MaxMemorySize) {
        // Exact-size reuse, whatever the anti-aliasing.
        for (auto& item : items_) {
            if (!item->isMarkRelease || !item->texture || item->format != effective) continue;
            const orvik::Vector2Int actual = item->texSize();
            if (actual.x == size.x && actual.y == size.y) {
                item->ZRReSize(size, anti);
                return TakeItem(*item, name);
            }
        }
        // Any-size reuse: re-created at the requested size.
        for (auto& item : items_) {
            if (!item->isMarkRelease || !item->texture || item->format != effective) continue;
            item->ZRReSize(size, anti);
            return TakeItem(*item, name);
        }
    }

    auto created = std::make_unique<ZRTempRTItem>(size, name, depth, anti, effective);
    // Starts at 1, as if taken once, so a new texture that is freed survives its first
    // ReleaseNotRecycle clean.
    created->recycleCount = 1;
    auto texture = created->texture;
    const std::string guid = created->guid;
    items_.push_back(std::move(created));
    byGuid_[guid] = std::prev(items_.end());
    UpdateCurrentMemorySize();
    // Only creations count here; a reused texture adds nothing, even when it was re-created at
    // another size.
    currentTempRTMemorySize_ += texture->EstimateMemorySize();
    // The new item is unmarked, so this clean cannot take it. With the pool at 195 MB, a new 1920
    // x 1080 ARGB32 texture (about 7.91 MB) lifts the total to 202.91, and the marked textures are
    // destroyed.
    Clean(TempReleaseMode::ReleaseMarkIfOverhead);
    return texture;
}

// The GPU storage stays allocated and counted. A handle already emptied has no guid and returns
// false without a log line.
bool ZRTempRTManager::ReleaseTempRT(const std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (!rt) return false;
    const auto it = FindByGuid(rt->guid());
    if (it == items_.end()) {
        if (!rt->guid().empty()) ZRLogger::Log("【纹理缓存】释放失败" + rt->guid() + ",进行一次深度释放");
        return false;
    }
    ZRTempRTItem& item = **it;
    item.isMarkRelease = true;
    if (item.texture && item.texture->texture()) {
        auto& gpuTexture = *item.texture->texture();
        gpuTexture.setName(gpuTexture.name() + "-Release");
    }
    return true;
}

// Compares pointers along the whole list to find the wrapper, then releases through the guid
// lookup above.
bool ZRTempRTManager::ReleaseTempRT(const std::shared_ptr<orvik::gpu::Texture>& rt) {
    if (!rt) return false;
    for (auto& item : items_) {
        if (item->texture && item->texture->texture() == rt) return ReleaseTempRT(item->texture);
    }
    return false;
}

// Ignores the mark: a texture in use is destroyed too, and its other holders find their handle
// empty.
bool ZRTempRTManager::ZRReleaseTemporaryImmediate(const std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (!rt) return false;
    const auto it = FindByGuid(rt->guid());
    if (it == items_.end()) return false;
    ReleaseAndErase(it);
    return true;
}

void ZRTempRTManager::UpdateCurrentMemorySize() {
    float total = 0.0f;
    for (const auto& item : items_)
        if (item->texture) total += item->texture->EstimateMemorySize();
    currentMemorySize_ = total;
}

void ZRTempRTManager::Clean(TempReleaseMode mode) {
    switch (mode) {
        case TempReleaseMode::ReleaseAllAnyWay:
            for (auto& item : items_) item->ZRRelease();
            items_.clear();
            byGuid_.clear();
            UpdateCurrentMemorySize();
            ZRLogger::Log("【纹理缓存】全部清空完成");
            return;
        case TempReleaseMode::ReleaseMarkIfOverhead:
            if (!(currentMemorySize_ > MaxMemorySize)) return;
            [[fallthrough]];
        case TempReleaseMode::JustReleaseMarked:
            for (auto it = items_.begin(); it != items_.end();) {
                // Taken before a possible erase, which invalidates only the erased element's
                // iterator.
                const auto next = std::next(it);
                if ((*it)->isMarkRelease) ReleaseAndErase(it);
                it = next;
            }
            break;
        case TempReleaseMode::ReleaseNotRecycle:
            for (auto it = items_.begin(); it != items_.end();) {
                const auto next = std::next(it);
                ZRTempRTItem& item = **it;
                if (item.isMarkRelease) {
                    // Gives a second chance: a texture freed after three uses drops to 0 in the
                    // first such clean and is destroyed in the second, unless GetTempRT took it in
                    // between.
                    if (item.recycleCount > 0) {
                        item.recycleCount = 0;
                    } else {
                        ReleaseAndErase(it);
                    }
                }
                it = next;
            }
            break;
    }
    // The loops above leave the total alone, so it is recomputed once here, before the log reads
    // it.
    UpdateCurrentMemorySize();
    const std::string left = std::to_string(items_.size());
    const std::string megabytes = orvik::NumberText::FormatSingleGeneral(currentMemorySize_);
    if (mode == TempReleaseMode::ReleaseMarkIfOverhead)
        ZRLogger::Log("【纹理缓存】内存达到上限清空标记纹理，剩余" + left + "个，剩余" + megabytes + "MB");
    else
        ZRLogger::Log("【纹理缓存】强制清空标记释放纹理，剩余" + left + "个，剩余" + megabytes + "MB");
}

// Shows the size last requested. A freed 1920 x 1080 texture named blur, in the default format
// without anti-aliasing, reads "blur-Release,1 - (1920, 1080) - 0.25mb".
std::string ZRTempRTManager::GetStrTemp() const {
    std::string out;
    for (const auto& item : items_) {
        const auto& tex = item->texture;
        const std::string name = tex && tex->texture() ? tex->texture()->name() : std::string();
        const orvik::Vector2Int requested = tex ? tex->TextureSize() : orvik::Vector2Int();
        const float estimate = tex ? tex->EstimateMemorySize() : 0.0f;
        out += "\n" + name + "," + std::to_string(item->anti) + " - " + SizeText(requested) + " - " + Fixed2(estimate) + "mb";
    }
    return out;
}
