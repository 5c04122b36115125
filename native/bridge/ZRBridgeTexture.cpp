/*
 * Creates a render texture, records its native handle for use as the registry key, and releases it
 * either through the manager or directly.
 */
#include "native/bridge/ZRBridgeTexture.h"

#include <cinttypes>
#include <cstdio>

#include "native/bridge/ZRBridgeTextureManager.h"

namespace ZRCoreRender {

ZRBridgeTexture::ZRBridgeTexture(int width, int height, std::string name)
    : RenderTexture(width, height, 0, orvik::gpu::RenderTextureFormat::Default, 1,
                    name.empty() ? std::string("ZRBridgeTexture") : std::move(name)) {}

std::shared_ptr<ZRBridgeTexture> ZRBridgeTexture::Make(int width, int height, std::string name) {
    std::shared_ptr<ZRBridgeTexture> texture(new ZRBridgeTexture(width, height, std::move(name)));
    if (!texture->IsCreated()) texture->Create();
    texture->DiscardContents();
    texture->texturePtr_ = texture->GetNativeTexturePtr();
    return texture;
}

void ZRBridgeTexture::DestroyImmediate(bool autoRemoveReference) {
    if (autoRemoveReference) {
        // The manager calls back with false after removing its entry, so this detour ends after
        // one round.
        ZRBridgeTextureManager::Instance()->ReleaseBridgeTexture(this);
        return;
    }
    texturePtr_ = 0;
    Release();
}

std::string ZRBridgeTexture::ToString() const {
    // Room for the 16 digits of a 64-bit handle, the terminator and two spare; handle 26 prints as
    // 0000001A.
    char hex[2 + 16 + 1];
    std::snprintf(hex, sizeof hex, "%08" PRIXPTR, static_cast<std::uintptr_t>(texturePtr_));
    return "ZRBridgeTexture ptr:" + std::string(hex) + " name:" + name();
}

}  // namespace ZRCoreRender
