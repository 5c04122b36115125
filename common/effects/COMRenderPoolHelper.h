#pragma once
// COMRenderPoolHelper: parks counted render textures of COMTextureHelper for reuse.
//
// A texture given back is not destroyed but parked in cachePool; the next request with the same
// key (width, height, depth, format, anti-aliasing) gets it again, the one given back longest ago
// first. Pooled textures are named and counted like every counted render texture ("RT n") and
// stay alive until ReleasePool or ReleaseAll. There is no size or memory limit and no trimming.
//
// Logs go through COMDebug and are built only when enableRTLogBlock is set and returns true.
//
// Main thread only; the lists take no lock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"

class COMRenderPoolHelper {
public:
    COMRenderPoolHelper() = delete;

    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

    // Handed out and not yet given back, in order of handing out.
    static std::vector<RenderTexturePtr> cacheUse;
    // Given back and free for reuse, in order of giving back.
    static std::vector<RenderTexturePtr> cachePool;
    // Asked before every log; none by default.
    static std::function<bool()> enableRTLogBlock;

    // A render texture of that key: a parked one when there is one, else a new counted one
    // (without random-write access).
    static RenderTexturePtr GetTemporary(int w, int h, int depth, orvik::gpu::RenderTextureFormat format,
                                         int antiAliasing);
    // The same; name only labels the log.
    static RenderTexturePtr GetTemporary(int w, int h, const std::string& name, int depth,
                                         orvik::gpu::RenderTextureFormat format, int antiAliasing);
    // Parks a texture handed out by GetTemporary. Anything else (also a texture given back
    // already) is reported through COMDebug ("这个对象不是本类实例化的") and changes nothing.
    static void ReleaseTemporary(const RenderTexturePtr& temp);
    // Frees every parked texture.
    static void ReleasePool();
    // Frees every texture of both lists, also those still held by callers.
    static void ReleaseAll();
};
