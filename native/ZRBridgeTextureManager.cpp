/*
 * Keeps textures under text keys and shares ownership with callers, so one fetched through Find
 * outlives the registry's entry.
 */
#include "native/ZRBridgeTextureManager.h"

#include <stdexcept>

#include "platform/gpu/Texture.h"

void ZRBridgeTextureManager::Register(const std::string& key, std::shared_ptr<orvik::gpu::Texture> texture) {
    // Refusing null here means a null from Find can only stand for an unregistered key.
    if (!texture) throw std::invalid_argument("ZRBridgeTextureManager::Register: the texture for \"" + key + "\" is null");
    textures_[key] = std::move(texture);
}

std::shared_ptr<orvik::gpu::Texture> ZRBridgeTextureManager::Find(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

orvik::Task<void> ZRBridgeTextureManager::Cleanup() {
    // Dropping the registry's references destroys the textures nobody else holds.
    textures_.clear();
    return orvik::Task<void>::CompletedTask();
}
