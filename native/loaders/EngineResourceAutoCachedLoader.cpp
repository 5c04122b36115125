/*
 * Checks whether a path names a resource and reads it as text, bytes or a texture. The loader's
 * load function asks EngineResourceExists first and calls Load only on true, so a missing path
 * yields none while a failed read still throws.
 */
#include "native/loaders/EngineResourceAutoCachedLoader.h"

#include "common/effects/COMTextureHelper.h"
#include "platform/resources/Resources.h"

namespace ZRCoreRender::Common {

bool detail::EngineResourceExists(const std::string& path) {
    if (path.empty()) return false;
    try {
        return orvik::Resources::Exists(path);
    } catch (const orvik::ResourceError&) {
        return false;  // an absolute name or one leaving the root names no application resource
    }
}

std::shared_ptr<std::string> EngineResource<std::string>::Load(const std::string& path) {
    return std::make_shared<std::string>(orvik::Resources::LoadText(path));
}

std::shared_ptr<std::vector<std::uint8_t>> EngineResource<std::vector<std::uint8_t>>::Load(const std::string& path) {
    return std::make_shared<std::vector<std::uint8_t>>(orvik::Resources::LoadBytes(path));
}

std::shared_ptr<orvik::gpu::Texture2D> EngineResource<orvik::gpu::Texture2D>::Load(const std::string& path) {
    const std::vector<std::uint8_t> bytes = orvik::Resources::LoadBytes(path);
    // The size tests run first, so no index goes past the end of a short or empty file. The bound
    // is strict: a file of exactly 8 bytes is never taken for a PNG.
    const bool png = bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    if (!png && !jpeg) return nullptr;
    return COMTextureHelper::LoadTexture2D(bytes);
}

}  // namespace ZRCoreRender::Common
