#pragma once
// ZRBridgeTextureManager: the registry of bridge textures, keyed by their GL name (texturePtr).
//
// Every bridge texture made by GetBridgeTexture stays registered until it is released through
// ReleaseBridgeTexture (or ZRBridgeTexture::DestroyImmediate(true)) or until the manager's Cleanup,
// which runs when the singleton is released (the next Instance() makes a new, empty manager).
// Invariant: every entry's key equals its texture's texturePtr.
//
// Textures the host makes arrive as ZRBridgeTextureDescription records: ToBridgeTexture copies
// their pixels into a new bridge texture, so the engine never keeps or frees the host's texture.
//
// Main thread only, including OnZRBridgeTextureManagerCreateTexture when the host calls it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "common/Singleton.h"
#include "native/bridge/ZRBridgeTexture.h"
#include "platform/host/HostInterfaces.h"

namespace ZRCoreRender {

class ZRBridgeTextureManager : public Singleton<ZRBridgeTextureManager> {
public:
    // The host-callable creation function (int width, int height) -> description.
    using ZRBridgeTextureManagerCreateTextureHandle = orvik::host::CreateBridgeTextureFunc;

    // A new bridge texture named "ZRBridgeTexture<n> <width>x<height>" (n: the registry's count
    // plus 1), registered under its texturePtr. Throws std::invalid_argument, leaving the new
    // texture unregistered, when the registry already holds that GL name; GpuError when the
    // texture cannot be made.
    std::shared_ptr<ZRBridgeTexture> GetBridgeTexture(int width, int height);

    // When the registry holds an entry under the texture's texturePtr: removes it and releases the
    // registered texture (DestroyImmediate(false)). Otherwise (null, already released, never
    // registered) nothing happens.
    void ReleaseBridgeTexture(const ZRBridgeTexture* bridgeTexture);
    void ReleaseBridgeTexture(const std::shared_ptr<ZRBridgeTexture>& bridgeTexture) {
        ReleaseBridgeTexture(bridgeTexture.get());
    }

    // The registered texture under description.texture, or null.
    std::shared_ptr<ZRBridgeTexture> BridgeTextureDescriptionToBridgeTexture(
        const orvik::host::ZRBridgeTextureDescription& description) const;

    // Handed to the host library as its creation function: GetBridgeTexture(width, height) of the
    // manager's instance, as its description. No failure crosses into the host's code: a texture
    // that cannot be made is logged and answered with an all-zero description.
    static orvik::host::ZRBridgeTextureDescription OnZRBridgeTextureManagerCreateTexture(std::int32_t width,
                                                                                       std::int32_t height) noexcept;

    // Nothing to do on this platform (the host library's creation entry is not called).
    void InitNativeHandle() {}
    void RegisterNativeHandle() {}

    // Init completes at once (the base form). Cleanup releases every registered texture as
    // DestroyImmediate(false) does and empties the registry; completes at once.
    orvik::Task<void> Cleanup() override;

    std::size_t Count() const noexcept { return bridgeTextureDict_.size(); }
    const std::map<std::intptr_t, std::shared_ptr<ZRBridgeTexture>>& bridgeTextureDict() const noexcept {
        return bridgeTextureDict_;
    }

private:
    friend class Singleton<ZRBridgeTextureManager>;
    ZRBridgeTextureManager() = default;

    std::map<std::intptr_t, std::shared_ptr<ZRBridgeTexture>> bridgeTextureDict_;
};

struct ZRBridgeTextureExtension {
    // {texturePtr, width, height} of the texture.
    static orvik::host::ZRBridgeTextureDescription ToBridgeTextureDescription(const ZRBridgeTexture& texture);
};

struct ZRBridgeTextureDescriptionExtension {
    // A valid description (non-zero handle, positive size): the host's texture copied into a new
    // bridge texture of its size. Otherwise, with fallbackTransparentTexture, a new 2 x 2 bridge
    // texture of transparent pixels; without it null, and nothing is registered. The host's texture
    // is only read. Throws orvik::gpu::GpuError when the handle names no GL texture (nothing is
    // registered then).
    static std::shared_ptr<ZRBridgeTexture> ToBridgeTexture(const orvik::host::ZRBridgeTextureDescription& texture,
                                                            bool fallbackTransparentTexture);
};

}  // namespace ZRCoreRender
