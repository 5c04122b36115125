/*
 * Makes bridge textures, tracks them by native handle and converts between them and the host's
 * plain description records. Creation, from the engine or through the host callback, goes through
 * GetBridgeTexture, which registers the texture before returning it. The registry's shared
 * reference then keeps it alive until ReleaseBridgeTexture or Cleanup takes the entry out and
 * frees the GPU memory. Host textures are copied by a blit into a newly registered texture, which
 * is taken out again if the blit throws.
 */
#include "native/bridge/ZRBridgeTextureManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/TextureExtension.h"
#include "common/ZRLogger.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/Graphics.h"

namespace ZRCoreRender {

// Tests convertibility, not identity, because a noexcept function pointer converts to the plain
// pointer type.
static_assert(std::is_convertible_v<decltype(&ZRBridgeTextureManager::OnZRBridgeTextureManagerCreateTexture),
                                   ZRBridgeTextureManager::ZRBridgeTextureManagerCreateTextureHandle>,
              "the creation callback must match the host library's function type");

std::shared_ptr<ZRBridgeTexture> ZRBridgeTextureManager::GetBridgeTexture(int width, int height) {
    // The number follows the current count, so it can recur after a release: with one entry left,
    // a 64 by 32 request yields "ZRBridgeTexture2 64x32".
    const std::string name = "ZRBridgeTexture" + std::to_string(bridgeTextureDict_.size() + 1) + " " +
                             std::to_string(width) + "x" + std::to_string(height);
    std::shared_ptr<ZRBridgeTexture> texture = ZRBridgeTexture::Make(width, height, name);
    const auto [it, added] = bridgeTextureDict_.emplace(texture->texturePtr(), texture);
    // On a clash emplace leaves the earlier entry in place, so the iterator names the texture that
    // already holds the handle.
    if (!added) {
        throw std::invalid_argument("ZRBridgeTextureManager::GetBridgeTexture: the handle of the new " +
                                    texture->ToString() + " is already registered (for " + it->second->name() + ")");
    }
    return texture;
}

void ZRBridgeTextureManager::ReleaseBridgeTexture(const ZRBridgeTexture* bridgeTexture) {
    if (!bridgeTexture) return;
    const auto it = bridgeTextureDict_.find(bridgeTexture->texturePtr());
    if (it == bridgeTextureDict_.end()) return;
    // Held here while it is released: the registry may have had the last reference.
    const std::shared_ptr<ZRBridgeTexture> registered = std::move(it->second);
    // The entry goes first because DestroyImmediate(false) zeroes the handle, which would leave a
    // key that no longer matches its texture.
    bridgeTextureDict_.erase(it);
    registered->DestroyImmediate(false);
}

std::shared_ptr<ZRBridgeTexture> ZRBridgeTextureManager::BridgeTextureDescriptionToBridgeTexture(
    const orvik::host::ZRBridgeTextureDescription& description) const {
    const auto it = bridgeTextureDict_.find(static_cast<std::intptr_t>(description.texture));
    return it == bridgeTextureDict_.end() ? nullptr : it->second;
}

orvik::host::ZRBridgeTextureDescription ZRBridgeTextureManager::OnZRBridgeTextureManagerCreateTexture(
    std::int32_t width, std::int32_t height) noexcept {
    try {
        // The description carries just a number and a size; the registry's reference keeps the
        // texture alive once this temporary pointer is gone.
        return ZRBridgeTextureExtension::ToBridgeTextureDescription(*Instance()->GetBridgeTexture(width, height));
    } catch (const std::exception& e) {
        ZRLogger::LogError(std::string("ZRBridgeTextureManager::OnZRBridgeTextureManagerCreateTexture(") +
                           std::to_string(width) + ", " + std::to_string(height) + "): " + e.what());
    } catch (...) {
        ZRLogger::LogError("ZRBridgeTextureManager::OnZRBridgeTextureManagerCreateTexture: unknown failure");
    }
    return {};
}

orvik::Task<void> ZRBridgeTextureManager::Cleanup() {
    std::map<std::intptr_t, std::shared_ptr<ZRBridgeTexture>> taken;
    // After the swap the registry is already empty while the textures are released one by one;
    // callers still holding one keep an object with handle 0.
    taken.swap(bridgeTextureDict_);
    for (auto& [handle, texture] : taken) texture->DestroyImmediate(false);
    return orvik::Task<void>::CompletedTask();
}

orvik::host::ZRBridgeTextureDescription ZRBridgeTextureExtension::ToBridgeTextureDescription(
    const ZRBridgeTexture& texture) {
    orvik::host::ZRBridgeTextureDescription d{};
    d.texture = static_cast<std::uint64_t>(texture.texturePtr());
    d.width = texture.width();
    d.height = texture.height();
    return d;
}

std::shared_ptr<ZRBridgeTexture> ZRBridgeTextureDescriptionExtension::ToBridgeTexture(
    const orvik::host::ZRBridgeTextureDescription& texture, bool fallbackTransparentTexture) {
    std::shared_ptr<ZRBridgeTexture> bridge;
    if (isValid(texture)) {
        // The wrapper only names the host's GL texture: dropping it leaves that texture alone.
        const auto wrapper = orvik::gpu::ExternalTexture::Create(static_cast<std::intptr_t>(texture.texture),
                                                                 texture.width, texture.height, ToString(texture));
        // Made after the wrapper, so a handle the wrapper rejects throws before anything is
        // registered.
        bridge = ZRBridgeTextureManager::Instance()->GetBridgeTexture(texture.width, texture.height);
        try {
            orvik::gpu::Graphics::Blit(wrapper, bridge);
        } catch (...) {
            // Passing true also removes the registry entry; dropping the local pointer alone would
            // leave the texture registered.
            bridge->DestroyImmediate(true);
            throw;
        }
    } else if (fallbackTransparentTexture) {
        bridge = ZRBridgeTextureManager::Instance()->GetBridgeTexture(2, 2);
        try {
            orvik::gpu::Graphics::Blit(TextureExtension::transparentTexture(), bridge);
        } catch (...) {
            bridge->DestroyImmediate(true);
            throw;
        }
    }
    return bridge;
}

}  // namespace ZRCoreRender
