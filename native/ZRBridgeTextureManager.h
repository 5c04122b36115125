#pragma once
// ZRBridgeTextureManager: the registry of textures shared with the host's native side.
//
// The view engine's start-up registers the native handle (nothing to do on this platform) and its
// clean-up releases the singleton, which destroys every registered bridge texture at once.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "common/Singleton.h"

namespace orvik::gpu {
class Texture;
}

class ZRBridgeTextureManager : public Singleton<ZRBridgeTextureManager> {
public:
    // Nothing to register on this platform.
    void RegisterNativeHandle() {}
    // Registers (or replaces) the texture under the key; the registry owns it until Cleanup.
    void Register(const std::string& key, std::shared_ptr<orvik::gpu::Texture> texture);
    std::shared_ptr<orvik::gpu::Texture> Find(const std::string& key) const;
    std::size_t Count() const noexcept { return textures_.size(); }

    // Empties the registry and destroys every registered texture; completes at once.
    orvik::Task<void> Cleanup() override;

private:
    friend class Singleton<ZRBridgeTextureManager>;
    ZRBridgeTextureManager() = default;
    std::map<std::string, std::shared_ptr<orvik::gpu::Texture>> textures_;
};
