#pragma once
// ZRTempRTManager: the process-wide pool of temporary render textures.
//
// Requests reuse a free texture of equal format and anti-aliasing whose width and height each
// differ from the request by less than 10 pixels, resized to the request when it is not equal (so
// what a pass draws never depends on the pool's history). Over the soft limit of
// MaxMemorySize MB (200) a request also reuses a free texture of the same format of exactly the
// requested size, then of any size (re-created at the requested size), before creating one.
// Releasing only marks a texture free; marked textures are destroyed by Clean. The pool also
// counts the MB of textures newly created since RecalculateTotalSizeOfTemporaryTextures, which
// the layer renderer compares with TempRTMemorySizeLimited (the per-layer export budget).
//
// Instance() is thread-safe; every other operation belongs to the main thread and takes no lock.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gpu/GpuTypes.h"
#include "platform/math/Vector.h"
#include "render/ZRTempRenderTexture.h"

// How Clean treats the pool's textures.
enum class TempReleaseMode {
    ReleaseAllAnyWay = 0,       // destroy every texture, in use or not
    JustReleaseMarked = 1,      // destroy every marked (free) texture
    ReleaseMarkIfOverhead = 2,  // as JustReleaseMarked, only while the pool exceeds MaxMemorySize
    ReleaseNotRecycle = 3,      // a marked texture used since the last such clean survives once
};

class ZRTempRTManager {
public:
    using RenderTextureFormat = orvik::gpu::RenderTextureFormat;

    // One pooled texture.
    struct ZRTempRTItem {
        ZRTempRTItem(const orvik::Vector2Int& size, const std::string& name, int depth, int anti,
                     RenderTextureFormat format);
        ZRTempRTItem(const ZRTempRTItem&) = delete;
        ZRTempRTItem& operator=(const ZRTempRTItem&) = delete;

        std::string name;                              // the current user's request name
        std::shared_ptr<ZRTempRenderTexture> texture;  // nullptr after ZRRelease
        std::string guid;                              // the texture's guid; "" after ZRRelease
        bool isMarkRelease = false;                    // free for reuse
        RenderTextureFormat format;                    // as created
        int anti = 1;
        int recycleCount = 0;

        // The texture's actual width and height ((0, 0) once released).
        orvik::Vector2Int texSize() const;
        // Stores `anti`, then resizes the texture (ZRTempRenderTexture::ZRReSize).
        void ZRReSize(const orvik::Vector2Int& size, int anti);
        // Releases the GPU texture and destroys it; the item is marked and its guid cleared.
        void ZRRelease();
    };

    // The soft limit of the whole pool in MB.
    static inline float MaxMemorySize = 200.0f;

    // The single pool, created on first use.
    static ZRTempRTManager& Instance();
    // Whether the pool is gone: the exit handlers destroyed it, and an object destroyed after it
    // (held by a global) must not give textures back to it any more.
    static bool Destroyed() noexcept;

    ZRTempRTManager(const ZRTempRTManager&) = delete;
    ZRTempRTManager& operator=(const ZRTempRTManager&) = delete;

    // A texture for the request (see the class comment). A format the GPU cannot render
    // becomes the default format. Throws orvik::gpu::GpuError when a texture cannot be created.
    std::shared_ptr<ZRTempRenderTexture> GetTempRT(const orvik::Vector2Int& size, const std::string& name, int depth,
                                                   int anti, RenderTextureFormat format);
    // Marks the texture free and appends "-Release" to its name; false for none or a texture
    // the pool does not hold. The pool total is not recomputed.
    bool ReleaseTempRT(const std::shared_ptr<ZRTempRenderTexture>& rt);
    // The same for the GPU texture of a pool item; false for any other texture.
    bool ReleaseTempRT(const std::shared_ptr<orvik::gpu::Texture>& rt);
    // Destroys the texture and removes its item at once; false when the pool does not hold it.
    bool ZRReleaseTemporaryImmediate(const std::shared_ptr<ZRTempRenderTexture>& rt);

    void Clean(TempReleaseMode mode);

    // Recomputes CurrentMemorySize as the sum of the items' estimates.
    void UpdateCurrentMemorySize();
    // Starts a new per-layer count: CurrentTempRTMemorySize becomes 0.
    void RecalculateTotalSizeOfTemporaryTextures() { currentTempRTMemorySize_ = 0.0f; }

    // Sum of the estimates of all items, free or in use, as last recomputed.
    float CurrentMemorySize() const noexcept { return currentMemorySize_; }
    // MB of textures newly created since the last RecalculateTotalSizeOfTemporaryTextures.
    float CurrentTempRTMemorySize() const noexcept { return currentTempRTMemorySize_; }
    // The per-layer export budget in MB (512 unless the host sets it).
    float TempRTMemorySizeLimited() const noexcept { return tempRTMemorySizeLimited_; }
    void TempRTMemorySizeLimited(float megabytes) noexcept { tempRTMemorySizeLimited_ = megabytes; }

    // A listing of the pool: per item a line break and "name,anti - (w, h) - 12.34mb".
    std::string GetStrTemp() const;

    // Inspection, for diagnostics and tests.
    std::size_t Count() const noexcept { return items_.size(); }
    // The item of a texture the pool holds; nullptr otherwise.
    const ZRTempRTItem* FindItem(const std::shared_ptr<ZRTempRenderTexture>& rt) const;

    // Whether the GPU can render to a format; the device's answer unless replaced (tests
    // replace it to exercise the fallback to the default format). nullptr restores the device.
    using FormatSupportQuery = bool (*)(RenderTextureFormat);
    static void SetFormatSupportQuery(FormatSupportQuery query) noexcept;

private:
    ZRTempRTManager();
    ~ZRTempRTManager();

    using ItemList = std::list<std::unique_ptr<ZRTempRTItem>>;
    ItemList::iterator FindByGuid(const std::string& guid);
    ItemList::const_iterator FindByGuid(const std::string& guid) const;
    // Destroys the item's texture and removes the item.
    void ReleaseAndErase(ItemList::iterator it);
    std::shared_ptr<ZRTempRenderTexture> TakeItem(ZRTempRTItem& item, const std::string& name);

    // _rtTexCache: all items in insertion order, indexed by guid.
    ItemList items_;
    std::unordered_map<std::string, ItemList::iterator> byGuid_;
    float currentMemorySize_ = 0.0f;
    float currentTempRTMemorySize_ = 0.0f;
    float tempRTMemorySizeLimited_ = 512.0f;
};
