/*
 * Shares decoded image files by path through an ARCCLoader, which counts the references and calls
 * the policy here to load, check and drop a texture. LoadImage builds the loader when there is
 * none, so the service works again after Cleanup.
 */
#include "render/loaders/ZRImageARCCLoader.h"

#include "platform/gpu/GpuDevice.h"
#include "render/loaders/ZRImageLoader.h"

using orvik::gpu::FilterMode;
using orvik::gpu::TextureWrapMode;

orvik::Task<ZRImageARCCLoader::TextureRef> ZRImageARCCLoader::ZRImageARCCLoaderPolicy::Load(const std::string& path,
                                                                                          bool isAsync) {
    // Only the async way converts the package prefixes; the sync way reads the path exactly as
    // given.
    if (isAsync) return ZRCoreRender::ZRImageLoader::LoadFromFileAsync(path, TextureWrapMode::Mirror, FilterMode::Bilinear);
    return orvik::Task<TextureRef>::FromResult(
        ZRCoreRender::ZRImageLoader::LoadFromFile(path, TextureWrapMode::Mirror, FilterMode::Bilinear));
}

bool ZRImageARCCLoader::ZRImageARCCLoaderPolicy::LoadedValueIsValid(const TextureRef& texture) {
    // Null marks a failed load. A texture also stops being valid once the GPU device no longer
    // reports its generation as alive.
    return texture && orvik::gpu::GpuDevice::Instance().IsAlive(texture->generation());
}

orvik::Task<void> ZRImageARCCLoader::ZRImageARCCLoaderPolicy::Unload(TextureRef texture) {
    // The cache's reference is the one that keeps the texture; dropping it frees the GPU storage
    // once no draw in flight holds it.
    texture.reset();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRImageARCCLoader::Init() {
    textureLoader_ = std::make_unique<ARCCLoader<std::string, TextureRef>>(std::make_shared<ZRImageARCCLoaderPolicy>(),
                                                                           "ZRImageARCCLoader");
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<ZRImageARCCLoader::TextureRef> ZRImageARCCLoader::LoadImage(std::string para, bool isAsync) {
    if (!textureLoader_) co_await Init();
    co_return co_await textureLoader_->Load(para, isAsync);
}

orvik::Task<void> ZRImageARCCLoader::UnloadImage(TextureRef texture, bool isForceUnload) {
    // After Cleanup there is no loader, so a late unload of a texture it already dropped does
    // nothing.
    if (!texture || !textureLoader_) co_return;
    co_await textureLoader_->UnloadValue(texture, isForceUnload);
}

orvik::Task<void> ZRImageARCCLoader::Cleanup() {
    if (textureLoader_) {
        co_await textureLoader_->Cleanup();
        textureLoader_.reset();
    }
}
