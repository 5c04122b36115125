#include "platform/gpu/NativeTextureWrite.h"

#include <GLES3/gl32.h>

#include <string>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GlState.h"

namespace orvik::gpu {

void WriteNativeTextureRgba8(std::intptr_t nativeHandle, int width, int height, const std::uint8_t* pixels,
                             std::size_t byteCount) {
    const std::string what = "WriteNativeTextureRgba8(texture " + std::to_string(nativeHandle) + ")";
    if (nativeHandle <= 0 || nativeHandle > static_cast<std::intptr_t>(0xFFFFFFFFu))
        throw GpuError(what + ": not a valid native texture handle");
    if (width <= 0 || height <= 0) throw GpuError(what + ": width and height must be positive");
    if (!pixels) throw GpuError(what + ": no pixels");
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (byteCount != expected)
        throw GpuError(what + ": " + std::to_string(byteCount) + " bytes given, " + std::to_string(expected) +
                       " expected for " + std::to_string(width) + "x" + std::to_string(height) + " RGBA8");

    GpuDevice& device = GpuDevice::Instance();
    device.RequireInitialized("WriteNativeTextureRgba8");
    const auto name = static_cast<GLuint>(nativeHandle);
    if (!glIsTexture(name)) throw GpuError(what + ": not a GL texture");

    GlState& state = device.state();
    ClearGlErrors();
    state.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, name);
    // The cache skips a binding the unit already holds without selecting the unit: select it, so
    // the queries and the upload below address this texture and not the active unit's.
    state.ActiveTexture(GlState::kScratchUnit);
    GLint texWidth = 0, texHeight = 0, internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    if (glGetError() != GL_NO_ERROR) {
        // A name of another target (a texture array, ...) cannot be bound as a 2D texture.
        state.ForgetTexture(name);
        throw GpuError(what + ": not a 2D texture");
    }
    if (texWidth != width || texHeight != height)
        throw GpuError(what + ": the texture is " + std::to_string(texWidth) + "x" + std::to_string(texHeight) +
                       ", the pixels are " + std::to_string(width) + "x" + std::to_string(height));
    if (internalFormat != GL_RGBA8)
        throw GpuError(what + ": the texture is not RGBA8 (internal format " + std::to_string(internalFormat) + ")");

    state.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckGl("glTexSubImage2D", [&] { return what; });
}

}  // namespace orvik::gpu
