#pragma once
// ZRBridgeTexture: a render texture of the engine whose GL name the host's native side may use too.
//
// It is made at once (the GPU texture is created when it is constructed) with no depth buffer in
// the default colour format, and remembers its GL name in texturePtr. Bridge textures are meant to
// be made and released through ZRBridgeTextureManager, whose registry keys them by that name; a
// released bridge texture stays a valid object without GPU memory and with a zero texturePtr.
//
// Resizing or releasing one through the RenderTexture interface bypasses texturePtr (it then names
// a GL texture that is gone): release it through DestroyImmediate or the manager instead.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/Texture.h"

namespace ZRCoreRender {

class ZRBridgeTexture : public orvik::gpu::RenderTexture {
public:
    // A created width x height render texture named `name` ("ZRBridgeTexture" when empty), its
    // contents undefined. Throws orvik::gpu::GpuError when the GPU texture cannot be made (a size
    // below 1, no device).
    static std::shared_ptr<ZRBridgeTexture> Make(int width, int height, std::string name = {});

    // The GL name taken at creation; 0 once released.
    std::intptr_t texturePtr() const noexcept { return texturePtr_; }

    // true: hands the texture to ZRBridgeTextureManager::ReleaseBridgeTexture of the manager's
    // instance (nothing happens when the registry does not hold it). false: clears texturePtr and
    // releases the GPU memory without touching the registry.
    void DestroyImmediate(bool autoRemoveReference);

    // "ZRBridgeTexture ptr:" + texturePtr in upper-case hexadecimal (at least 8 digits) + " name:" + name.
    std::string ToString() const;

private:
    ZRBridgeTexture(int width, int height, std::string name);

    std::intptr_t texturePtr_ = 0;
};

}  // namespace ZRCoreRender
