#pragma once
// TextureEncoding: CPU textures to PNG / JPEG bytes and render targets to CPU copies, shared by
// the debug dumps and the file helpers of the effects.
//
// Encoding works on a CPU texture's own pixel copy (what was last set on it), rows flipped to
// the file's top-down order. 8-bit RGBA textures are written as RGBA (JPEG drops alpha) and
// single-channel 8-bit textures as gray; half and float textures cannot be encoded directly and
// give no bytes (an empty vector), like the runtime's encoder, so callers take their
// render-target path for them.
//
// Main thread only (GPU objects).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Texture.h"

class TextureEncoding {
public:
    TextureEncoding() = delete;

    static std::vector<std::uint8_t> EncodeToPNG(const orvik::gpu::Texture2D& texture);
    static std::vector<std::uint8_t> EncodeToJPG(const orvik::gpu::Texture2D& texture, int quality = 75);

    // A new full-size 8-bit RGBA CPU texture (no mip chain, clamped) holding the pixels of any
    // texture that the GPU can sample: targets in 8-bit RGBA are read directly, every other
    // format and kind is first drawn into a temporary 8-bit RGBA target of the same size.
    static std::shared_ptr<orvik::gpu::Texture2D> ToRGBA32Texture2D(const std::shared_ptr<orvik::gpu::Texture>& texture);

    // Draws the texture into a temporary 8-bit RGBA target of the given size from the platform's
    // pool. The caller gives it back with RenderTexture::ReleaseTemporary.
    static std::shared_ptr<orvik::gpu::RenderTexture> DrawIntoTemporary(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                                                       int width, int height);
};
