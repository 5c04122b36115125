#pragma once
// The two keyed render-texture caches of the effect framework.
//
//  - ETRenderTextureCacheManager: the package texture cache of an effect-package layer; its
//    textures are temporaries of the GPU layer's pool (COMTextureHelper::CreateRenderTexture) and
//    go back to that pool when the cache drops them.
//  - ETRenderTextureCacheManagerForNewRT: a root effect's store of persistent textures; its
//    textures are counted render textures (COMTextureHelper::NewRenderTexture) owned by the
//    cache and destroyed when it drops them.
//
// A miss answers nullptr. GetOrCreate answers the stored texture of the key whatever size is
// asked, and otherwise creates one, stores it with Add and answers it.
#include <memory>
#include <string>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/cache/ETObjectCacheManager.h"
#include "platform/gpu/Texture.h"

namespace Modrel {

using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

class ETRenderTextureCacheManager : public ETObjectCacheManager<RenderTexturePtr> {
public:
    ETRenderTextureCacheManager();

protected:
    // enableRandomWrite is not used.
    RenderTexturePtr GetOrCreateImpl(const std::string& key, int w, int h, int depth,
                                     orvik::gpu::RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                     int antiAliasing, bool enableRandomWrite) override;
};

class ETRenderTextureCacheManagerForNewRT : public ETObjectCacheManager<RenderTexturePtr> {
public:
    ETRenderTextureCacheManagerForNewRT();

protected:
    // readWrite is not used.
    RenderTexturePtr GetOrCreateImpl(const std::string& key, int w, int h, int depth,
                                     orvik::gpu::RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                     int antiAliasing, bool enableRandomWrite) override;
};

}  // namespace Modrel
