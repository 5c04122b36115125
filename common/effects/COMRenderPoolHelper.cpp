/*
 * Lends out render textures and keeps returned ones for reuse. Each managed texture sits in one of
 * two static lists: cacheUse while lent, cachePool while parked. GetTemporary takes a parked
 * texture whose properties all match or creates one, and ReleaseTemporary moves it back.
 * ReleasePool and ReleaseAll empty the lists and free what they held. The lists are shared without
 * a lock, so calls must not overlap across threads.
 */
#include "common/effects/COMRenderPoolHelper.h"

#include <algorithm>

#include "common/effects/COMNumber.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMTextureHelper.h"

using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;

std::vector<COMRenderPoolHelper::RenderTexturePtr> COMRenderPoolHelper::cacheUse;
std::vector<COMRenderPoolHelper::RenderTexturePtr> COMRenderPoolHelper::cachePool;
std::function<bool()> COMRenderPoolHelper::enableRTLogBlock;

namespace {

// The first test is needed because calling an empty std::function throws; an unset switch thus
// means no logging.
bool LogOn() { return COMRenderPoolHelper::enableRTLogBlock && COMRenderPoolHelper::enableRTLogBlock(); }

std::string Num(float v) { return COMNumber::TuString(v); }

// Takes the first parked texture of the key out of the pool, or nullptr.
COMRenderPoolHelper::RenderTexturePtr TakeParked(int w, int h, int depth, RenderTextureFormat format,
                                                 int antiAliasing) {
    auto& pool = COMRenderPoolHelper::cachePool;
    // Returned textures are appended, so the first match is the one parked longest. Sizes must be
    // equal; a larger texture is not used for a smaller request.
    auto it = std::find_if(pool.begin(), pool.end(), [&](const COMRenderPoolHelper::RenderTexturePtr& rt) {
        return rt->width() == w && rt->height() == h && rt->depth() == depth && rt->format() == format &&
               rt->antiAliasing() == antiAliasing;
    });
    if (it == pool.end()) return nullptr;
    // Copied before the erase, which invalidates the iterator.
    COMRenderPoolHelper::RenderTexturePtr rt = *it;
    pool.erase(it);
    return rt;
}

void LogNotFound(int w, int h) {
    if (!LogOn()) return;
    COMDebug::LogWarning([w, h] {
        std::string text = "需要new " + std::to_string(w) + ", " + std::to_string(h) + "的纹理, [";
        for (const auto& rt : COMRenderPoolHelper::cachePool)
            text += "(" + rt->name() + ":" + std::to_string(rt->width()) + ", " + std::to_string(rt->height()) + ")";
        return text + "]";
    });
}

}  // namespace

COMRenderPoolHelper::RenderTexturePtr COMRenderPoolHelper::GetTemporary(int w, int h, int depth,
                                                                        RenderTextureFormat format,
                                                                        int antiAliasing) {
    RenderTexturePtr rt = TakeParked(w, h, depth, format, antiAliasing);
    if (rt) {
        if (LogOn()) {
            COMDebug::LogWarning([&] {
                return "重复使用纹理  " + rt->name() + " " + std::to_string(w) + ", " + std::to_string(h) + "的纹理";
            });
        }
    } else {
        LogNotFound(w, h);
        rt = COMTextureHelper::NewRenderTexture(w, h, depth, format, antiAliasing, false);
    }
    // Without this entry ReleaseTemporary would refuse the texture.
    cacheUse.push_back(rt);
    return rt;
}

COMRenderPoolHelper::RenderTexturePtr COMRenderPoolHelper::GetTemporary(int w, int h, const std::string& name,
                                                                        int depth, RenderTextureFormat format,
                                                                        int antiAliasing) {
    // The name plays no part in the match; it only appears in the log text below.
    RenderTexturePtr rt = TakeParked(w, h, depth, format, antiAliasing);
    const bool reused = rt != nullptr;
    if (!reused) {
        LogNotFound(w, h);
        rt = COMTextureHelper::NewRenderTexture(w, h, depth, format, antiAliasing, false);
    }
    // Added before logging so that the count and memory totals include this texture.
    cacheUse.push_back(rt);
    if (LogOn()) {
        COMDebug::Log([&] {
            const std::string title = (reused ? "复用纹理:" : "新建纹理:") + name;
            return title + "  大小:" + std::to_string(w) + "," + std::to_string(h) +
                   "  所占内存:" + Num(COMTextureHelper::GetRenderTextureSize(rt)) +
                   "  当前纹理总数:" + std::to_string(cacheUse.size()) +
                   "   当前纹理总内存:" + Num(COMTextureHelper::GetRenderTexturesSize(cacheUse));
        });
    }
    return rt;
}

void COMRenderPoolHelper::ReleaseTemporary(const RenderTexturePtr& temp) {
    // A null pointer is treated like an unknown texture. A second release also ends in the error,
    // as the first one removed the entry, so a texture cannot be parked twice and lent to two
    // callers.
    auto it = temp ? std::find(cacheUse.begin(), cacheUse.end(), temp) : cacheUse.end();
    if (it == cacheUse.end()) {
        COMDebug::LogError("这个对象不是本类实例化的");
        return;
    }
    // The copy keeps the handle valid even if temp refers to the element of cacheUse that is
    // erased next.
    RenderTexturePtr rt = *it;
    cacheUse.erase(it);
    cachePool.push_back(rt);
    if (LogOn()) {
        COMDebug::LogWarning([&] {
            return "放到缓存池  " + rt->name() + " " + std::to_string(rt->width()) + ", " +
                   std::to_string(rt->height()) + "的纹理";
        });
    }
}

void COMRenderPoolHelper::ReleasePool() {
    std::vector<RenderTexturePtr> pool;
    // Swapping first leaves cachePool empty before any texture is freed, so it never lists one
    // already freed.
    pool.swap(cachePool);
    for (const auto& rt : pool) COMTextureHelper::FreeRenderTexture(rt);
}

void COMRenderPoolHelper::ReleaseAll() {
    ReleasePool();
    std::vector<RenderTexturePtr> used;
    used.swap(cacheUse);
    // Textures still held by callers are freed as well; passing one to ReleaseTemporary afterwards
    // only logs the error.
    for (const auto& rt : used) COMTextureHelper::FreeRenderTexture(rt);
}
