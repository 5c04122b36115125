#pragma once
// ZRParticleImageARCLoader: the process-wide, reference-counted loader of the images particles use
// (style images, sprite-shape images and sprite base images), with an optional vertical flip.
//
// Keys: an image path, optionally followed by "##". A key whose first "##" stands at position 1
// or later names the image at the path before the marker, flipped vertically (rows top to
// bottom); a key without the marker, or starting with it, is the path itself, unflipped. Flipped
// and unflipped loads of one path are therefore two cache entries and two textures.
//
// Images load through ZRImageLoader (mirror wrapping, bilinear filtering), always asynchronously.
// An unreadable image yields null, is not cached and is tried again by the next load. Unloading a
// texture gives back one reference; the last one (or a forced unload) destroys it.
//
// A Singleton created on first use; nothing in the engine releases it, so each user unloads what
// it loaded. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/ARCCLoader.h"
#include "common/Singleton.h"
#include "platform/gpu/Texture.h"

class ZRParticleImageARCLoader : public Singleton<ZRParticleImageARCLoader> {
public:
    using TextureRef = std::shared_ptr<orvik::gpu::Texture2D>;

    // The marker that asks for a vertical flip.
    static constexpr std::string_view kFlipMarker = "##";

    class ZRParticleImageARCCLoaderPolicy : public ARCCLoaderPolicy<std::string, TextureRef> {
    public:
        orvik::Task<TextureRef> Load(const std::string& key, bool isAsync) override;
        bool LoadedValueIsValid(const TextureRef& texture) override;
        orvik::Task<void> Unload(TextureRef texture) override;

        // (image path, whether it is flipped) of a loader key.
        static std::pair<std::string, bool> SplitKey(const std::string& key);
        // Swaps rows i and height - 1 - i for every i < height / 2 and uploads the result.
        static void FlipVertical(orvik::gpu::Texture2D& texture);
    };

    orvik::Task<void> Init() override;
    // The cached or newly loaded texture of the key path, one more reference; null when the image
    // cannot be read.
    orvik::Task<TextureRef> LoadImage(std::string path, bool isAsync);
    // The same for the key path + "##" (flipped vertically).
    orvik::Task<TextureRef> LoadImageAndFlipVertical(std::string path, bool isAsync);
    // One reference less on the texture's entry; destroyed at zero or when forced. Null or a
    // texture this loader does not hold is ignored.
    orvik::Task<void> UnloadImage(TextureRef texture, bool forceUnload);
    // Unloads everything, then drops the loader.
    orvik::Task<void> Cleanup() override;

    // The cache (null before Init and after Cleanup), for inspection.
    ARCCLoader<std::string, TextureRef>* textureLoader() noexcept { return textureLoader_.get(); }

private:
    friend class Singleton<ZRParticleImageARCLoader>;
    ZRParticleImageARCLoader() = default;

    std::unique_ptr<ARCCLoader<std::string, TextureRef>> textureLoader_;
};
