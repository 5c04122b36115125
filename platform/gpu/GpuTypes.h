#pragma once
// Formats, sampling modes and small value helpers shared by the GPU layer's objects.
#include <cstdint>
#include <string>

namespace orvik::gpu {

// Render-target colour formats. Default and ARGB32 are 8-bit RGBA (GL_RGBA8), ARGBHalf is
// GL_RGBA16F, ARGBFloat GL_RGBA32F, R8 single-channel 8-bit normalised (GL_R8) and RG16 two
// 8-bit normalised channels, red and green (GL_RG8).
enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, ARGBFloat, R8, RG16 };

// CPU-side texture formats of Texture2D (bytes per pixel: 4, 1, 8, 16).
enum class TextureFormat { RGBA32, R8, RGBAHalf, RGBAFloat };

// Point = nearest, Bilinear = linear within the nearest mip level, Trilinear = linear within
// and between the two nearest levels. Only render textures with mip maps on have more than one
// level (RenderTexture::setUseMipMap); on a single level Trilinear samples like Bilinear.
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat, Mirror };

// The graphics format of a texture's storage, whatever kind of texture it is: R8_UNorm for a
// single-channel 8-bit normalised texture, R8G8_UNorm for two such channels, R8G8B8A8_UNorm for 8-bit RGBA, R16G16B16A16_SFloat for
// half floats and R32G32B32A32_SFloat for four 32-bit floats.
enum class GraphicsFormat { None, R8G8B8A8_UNorm, R8_UNorm, R8G8_UNorm, R16G16B16A16_SFloat, R32G32B32A32_SFloat };

const char* ToString(RenderTextureFormat f);
const char* ToString(TextureFormat f);
const char* ToString(GraphicsFormat f);

GraphicsFormat GraphicsFormatOf(RenderTextureFormat f);
GraphicsFormat GraphicsFormatOf(TextureFormat f);

// The GL description of a colour format: sized internal format, upload/read format and type,
// and the size of one pixel in the layer's native byte layout.
struct GlFormat {
    unsigned internalFormat;  // GL_RGBA8, GL_R8, GL_RG8, GL_RGBA16F, GL_RGBA32F
    unsigned format;          // GL_RGBA, GL_RED or GL_RG
    unsigned type;            // GL_UNSIGNED_BYTE, GL_HALF_FLOAT, GL_FLOAT
    int bytesPerPixel;        // 4, 1, 2, 8, 16
    const char* name;         // "RGBA8", ...
};
GlFormat GlFormatOf(RenderTextureFormat f);
GlFormat GlFormatOf(TextureFormat f);

// IEEE 754 binary16 conversions (round to nearest even), for half-float pixel data.
uint16_t FloatToHalf(float f);
float HalfToFloat(uint16_t h);

}  // namespace orvik::gpu
