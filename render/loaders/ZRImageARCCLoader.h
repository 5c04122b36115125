#pragma once
// ZRImageARCCLoader: the process-wide service that shares image files as 2D textures, one per
// path, reference-counted through ARCCLoader. An unreadable image yields null and is not cached,
// so every later LoadImage of that path tries the file again.
//
// A Singleton: created with Init on first use; Release() (the engine core's cleanup) destroys
// every image it holds, whatever the counts, and the next use creates a fresh service.
// Main thread only.
#include <memory>
#include <string>

#include "common/Singleton.h"
#include "platform/gpu/Texture.h"
#include "common/ARCCLoader.h"

class ZRImageARCCLoader : public Singleton<ZRImageARCCLoader> {
public:
    using TextureRef = std::shared_ptr<orvik::gpu::Texture2D>;

    // Loads through ZRImageLoader with mirror wrapping and bilinear filtering; the texture is
    // destroyed (its GPU storage freed) when unloaded.
    class ZRImageARCCLoaderPolicy : public ARCCLoaderPolicy<std::string, TextureRef> {
    public:
        orvik::Task<TextureRef> Load(const std::string& path, bool isAsync) override;
        bool LoadedValueIsValid(const TextureRef& texture) override;
        orvik::Task<void> Unload(TextureRef texture) override;
    };

    orvik::Task<void> Init() override;
    // The shared texture of the path with one more reference; null when the file is unreadable
    // or not a decodable image (the image loader logs the error).
    orvik::Task<TextureRef> LoadImage(std::string para, bool isAsync);
    // One reference less; destroyed at the last one or when forced. A texture the service does
    // not hold, or null, is ignored.
    orvik::Task<void> UnloadImage(TextureRef texture, bool isForceUnload);
    // Destroys every image and forgets the loader.
    orvik::Task<void> Cleanup() override;

    // The loader (null after Cleanup), for inspection.
    ARCCLoader<std::string, TextureRef>* textureLoader() noexcept { return textureLoader_.get(); }

private:
    friend class Singleton<ZRImageARCCLoader>;
    ZRImageARCCLoader() = default;

    std::unique_ptr<ARCCLoader<std::string, TextureRef>> textureLoader_;
};
