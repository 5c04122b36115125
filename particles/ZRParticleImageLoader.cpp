/*
 * Loads particle images through a keyed loader, optionally turned upside down. The flip request
 * travels inside the key: LoadImageAndFlipVertical appends a marker to the path, and the policy's
 * Load splits it off again, reads the file and flips the pixels before handing the texture back.
 * The loader is made on the first load and dropped by Cleanup, after which another load makes a
 * new one.
 */
#include "particles/ZRParticleImageLoader.h"

#include <algorithm>
#include <vector>

#include "common/ZRLogger.h"
#include "render/loaders/ZRImageLoader.h"

using orvik::gpu::FilterMode;
using orvik::gpu::TextureWrapMode;

std::pair<std::string, bool> ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy::SplitKey(
    const std::string& key) {
    const auto at = key.find(kFlipMarker);
    // A marker at the very start would leave an empty path, so such a key is taken as a plain
    // path. Otherwise the text from the first marker on is dropped.
    if (at == std::string::npos || at == 0) return {key, false};
    return {key.substr(0, at), true};
}

void ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy::FlipVertical(orvik::gpu::Texture2D& texture) {
    const int height = texture.height();
    std::vector<uint8_t> pixels = texture.GetRawTextureData();
    // Fewer than two rows leave nothing to swap, and a height of 0 must not reach the division
    // below.
    if (height <= 1 || pixels.empty()) return;
    // This relies on the raw data being height rows of equal size: 64 bytes at height 4 give rows
    // of 16.
    const std::size_t rowBytes = pixels.size() / static_cast<std::size_t>(height);
    std::vector<uint8_t> row(rowBytes);
    // At height 5 rows 0 and 4, then 1 and 3, change places and row 2 stays.
    for (int i = 0; i < height / 2; ++i) {
        uint8_t* a = pixels.data() + static_cast<std::size_t>(i) * rowBytes;
        uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - i) * rowBytes;
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.begin(), row.end(), b);
    }
    // The rows were swapped in a separate vector, so the texture changes only once they are loaded
    // back.
    texture.LoadRawTextureData(pixels);
    texture.Apply();
}

orvik::Task<ZRParticleImageARCLoader::TextureRef> ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy::Load(
    const std::string& key, bool isAsync) {
    (void)isAsync;  // always asynchronous
    const auto [path, flip] = SplitKey(key);
    TextureRef texture =
        co_await ZRCoreRender::ZRImageLoader::LoadFromFileAsync(path, TextureWrapMode::Mirror, FilterMode::Bilinear);
    // A failed load skips the flip and returns null, which LoadedValueIsValid rejects.
    if (flip && texture) {
        ZRLogger::Log("加载纹理后, 立即垂直翻转 " + path);
        FlipVertical(*texture);
    }
    co_return texture;
}

bool ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy::LoadedValueIsValid(const TextureRef& texture) {
    return texture != nullptr;
}

orvik::Task<void> ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy::Unload(TextureRef texture) {
    // The cache held the owning reference; dropping it frees the GPU storage once no draw in
    // flight holds the texture.
    texture.reset();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRParticleImageARCLoader::Init() {
    textureLoader_ = std::make_unique<ARCCLoader<std::string, TextureRef>>(
        std::make_shared<ZRParticleImageARCCLoaderPolicy>(), "ZRParticleImageARCLoader");
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<ZRParticleImageARCLoader::TextureRef> ZRParticleImageARCLoader::LoadImage(std::string path, bool isAsync) {
    if (!textureLoader_) co_await Init();
    co_return co_await textureLoader_->Load(path, isAsync);
}

orvik::Task<ZRParticleImageARCLoader::TextureRef> ZRParticleImageARCLoader::LoadImageAndFlipVertical(std::string path,
                                                                                                   bool isAsync) {
    // The flipped picture has its own key, distinct from that of the plain one for the same path.
    return LoadImage(path + std::string(kFlipMarker), isAsync);
}

orvik::Task<void> ZRParticleImageARCLoader::UnloadImage(TextureRef texture, bool forceUnload) {
    // Without a loader there is nothing to release, and none is created for it.
    if (!texture || !textureLoader_) co_return;
    co_await textureLoader_->UnloadValue(texture, forceUnload);
}

orvik::Task<void> ZRParticleImageARCLoader::Cleanup() {
    if (textureLoader_) {
        // The loader must outlive its own clean-up, so it is destroyed only after the awaited task
        // has finished.
        co_await textureLoader_->Cleanup();
        textureLoader_.reset();
    }
}
