#pragma once
// Writing pixels into a texture that is known only by its native handle (the GL texture name),
// as a host's video decoder receives it. The texture must be an 8-bit RGBA 2D texture of this GPU
// device whose level 0 has exactly the given size.
#include <cstddef>
#include <cstdint>

namespace orvik::gpu {

// Replaces the whole level 0 of the texture `nativeHandle` with `pixels`: width * height RGBA8
// pixels, rows bottom-up (row 0 is the bottom row, as everywhere in this layer). Throws GpuError
// naming the handle when the handle is not a texture, its size or format differs, or the upload
// fails; the texture is unchanged then.
void WriteNativeTextureRgba8(std::intptr_t nativeHandle, int width, int height, const std::uint8_t* pixels,
                             std::size_t byteCount);

}  // namespace orvik::gpu
