#pragma once
// Writing pixels into a texture that is known only by its native handle (the GL texture name),
// as a host's video decoder receives it. The texture must be an 8-bit RGBA 2D texture of this GPU
// device whose level 0 has exactly the given size.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orvik::gpu {

// Replaces the whole level 0 of the texture `nativeHandle` with `pixels`: width * height RGBA8
// pixels, rows bottom-up (row 0 is the bottom row, as everywhere in this layer). Throws GpuError
// naming the handle when the handle is not a texture, its size or format differs, or the upload
// fails; the texture is unchanged then.
void WriteNativeTextureRgba8(std::intptr_t nativeHandle, int width, int height, const std::uint8_t* pixels,
                             std::size_t byteCount);

// Replaces rows firstRow .. firstRow + rowCount - 1 (counted from the bottom) of level 0 of the
// texture `nativeHandle`, which must be RGBA8 and exactly width x height, with `pixels`: rowCount
// rows of width RGBA8 pixels, bottom row first, each row `rowStride` bytes after the one before
// (a multiple of 4, at least width * 4). Throws GpuError naming the handle like
// WriteNativeTextureRgba8, and when the rows are not inside the texture; the texture is unchanged
// then.
void WriteNativeTextureRgba8Rows(std::intptr_t nativeHandle, int width, int height, int firstRow, int rowCount,
                                 const std::uint8_t* pixels, std::size_t rowStride);

// An 8-bit Y'CbCr 4:2:0 picture in three planes (Y, Cb, Cr) as a video decoder holds it: rows
// top-down, positive strides in bytes. The luma plane is width x height, each chroma plane
// ceil(width / 2) x ceil(height / 2).
struct YuvPlanes420 {
    int width = 0, height = 0;
    const std::uint8_t* data[3] = {nullptr, nullptr, nullptr};
    int stride[3] = {0, 0, 0};
};

// The integer conversion of one pixel (resources/shaders/Video/YuvToRgba.shader gives the
// formula): the luma scale and offset and the four chroma factors, each in 16.16 fixed point
// applied to values scaled by 8.
struct YuvToRgbInteger {
    int yScale = 0, yOffset = 0;
    int crToR = 0, cbToG = 0, crToG = 0, cbToB = 0;
};

// Converts YuvPlanes420 pictures into RGBA8 textures known by their native handle, on the GPU: the
// planes are uploaded into R8 textures (a third of the bytes of the RGBA picture) and one
// full-screen pass of "Video/YuvToRgba" writes the texture, rows bottom-up. The plane textures
// are kept and reused from one picture to the next (a few sets in turn, so that an upload does
// not wait for the pass that still reads the previous picture). Main thread only, like every GL
// call; an object that outlives the GPU device releases nothing.
class NativeTextureYuvWriter {
public:
    NativeTextureYuvWriter();
    ~NativeTextureYuvWriter();
    NativeTextureYuvWriter(const NativeTextureYuvWriter&) = delete;
    NativeTextureYuvWriter& operator=(const NativeTextureYuvWriter&) = delete;

    // Replaces the whole level 0 of the texture `nativeHandle` (RGBA8, exactly the picture's
    // size) with the converted picture. Throws GpuError naming the handle when the handle is
    // not such a texture, a plane is missing or a stride is shorter than its row, or a GL call
    // fails; the texture is unchanged then but for a failed draw.
    void Write(std::intptr_t nativeHandle, const YuvPlanes420& picture, const YuvToRgbInteger& conversion);

    // Sets of plane textures used in turn.
    static constexpr int kPlaneSets = 3;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::gpu
