/*
 * Supplies the release callbacks and creation steps of two texture caches that differ in where
 * textures come from and go back to. Each GetOrCreateImpl reuses a live entry or creates a texture
 * and stores it through Add, which releases the entry it replaces.
 */
#include "effects/framework/cache/ETRenderTextureCacheManager.h"

namespace Modrel {

ETRenderTextureCacheManager::ETRenderTextureCacheManager()
    : ETObjectCacheManager<RenderTexturePtr>([](RenderTexturePtr& rt) { COMTextureHelper::ReleaseRenderTexture(rt); },
                                             [] { return RenderTexturePtr(); }) {}

RenderTexturePtr ETRenderTextureCacheManager::GetOrCreateImpl(const std::string& key, int w, int h, int depth,
                                                              orvik::gpu::RenderTextureFormat format,
                                                              RenderTextureReadWrite readWrite, int antiAliasing,
                                                              bool /*enableRandomWrite*/) {
    // An entry whose texture is no longer created counts as a miss. Add below then passes the
    // stale one to the release callback before storing the new one, so it need not be removed
    // here.
    if (RenderTexturePtr cached = Get(key); cached && cached->IsCreated()) return cached;
    RenderTexturePtr rt = COMTextureHelper::CreateRenderTexture(w, h, depth, format, readWrite, antiAliasing);
    Add(key, rt);
    return rt;
}

ETRenderTextureCacheManagerForNewRT::ETRenderTextureCacheManagerForNewRT()
    : ETObjectCacheManager<RenderTexturePtr>([](RenderTexturePtr& rt) { COMTextureHelper::FreeRenderTexture(rt); },
                                             [] { return RenderTexturePtr(); }) {}

RenderTexturePtr ETRenderTextureCacheManagerForNewRT::GetOrCreateImpl(const std::string& key, int w, int h, int depth,
                                                                      orvik::gpu::RenderTextureFormat format,
                                                                      RenderTextureReadWrite /*readWrite*/,
                                                                      int antiAliasing, bool enableRandomWrite) {
    if (RenderTexturePtr cached = Get(key); cached && cached->IsCreated()) return cached;
    RenderTexturePtr rt = COMTextureHelper::NewRenderTexture(w, h, depth, format, antiAliasing, enableRandomWrite);
    // Add can throw while storing. The new texture would then have no owner to free it, so it is
    // freed here before the error goes on.
    try {
        Add(key, rt);
    } catch (...) {
        COMTextureHelper::FreeRenderTexture(rt);
        throw;
    }
    return rt;
}

}  // namespace Modrel
