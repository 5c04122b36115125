#pragma once
// TextureExtension: sizing, resizing, clearing, CPU copies, PNG files and JSON descriptions of
// textures. Every step that draws runs on its own command list, so no render target stays bound
// afterwards. Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class TextureExtension {
public:
    TextureExtension() = delete;

    // Shared 1x1 8-bit RGBA textures: black (0, 0, 0, 1) named "zr_black_texture" and transparent
    // (0, 0, 0, 0) named "zr_tranparent_texture"; made on first use (again after a device restart).
    static std::shared_ptr<orvik::gpu::Texture2D> blackTexture();
    static std::shared_ptr<orvik::gpu::Texture2D> transparentTexture();

    // (width, height). Throw std::invalid_argument for a null texture.
    static orvik::Vector2Int TextureSize(const orvik::gpu::Texture* texture);
    static orvik::Vector2 TextureSizeF(const orvik::gpu::Texture* texture);
    // {"texture": native handle, "width", "height"} in this order; all 0 for a null texture.
    static nlohmann::ordered_json ToJson(orvik::gpu::Texture* texture);

    // Re-creates the target at the size unless it already has it (contents then undefined;
    // format, depth and anti-aliasing kept). True when resized. A float size rounds half to even.
    // Throws std::invalid_argument for a null target or a size with a side below 1.
    static bool ResizeIfNeeded(orvik::gpu::RenderTexture& rt, int width, int height);
    static bool ResizeIfNeeded(orvik::gpu::RenderTexture& rt, const orvik::Vector2Int& size);
    static bool ResizeIfNeeded(orvik::gpu::RenderTexture& rt, const orvik::Vector2& size);

    // A 2D texture array of the size (truncated), format and slice count: the given one when it
    // already matches (contents kept), else a new one.
    static std::shared_ptr<orvik::gpu::Texture2DArray> CreateOrResizeTex2DArray(
        std::shared_ptr<orvik::gpu::Texture2DArray> rt, const orvik::Vector2& size, orvik::gpu::RenderTextureFormat format,
        int slice);

    // Clears colour (and depth when clearDepth) of the target to clearColor; the short form
    // clears both to transparent black.
    static void Clear(const std::shared_ptr<orvik::gpu::RenderTexture>& rt, bool clearDepth,
                      const orvik::Color& clearColor);
    static void Clear(const std::shared_ptr<orvik::gpu::RenderTexture>& rt);

    // A new CPU texture of the required size and pixel format holding the target's pixels (scaled
    // through a temporary target when the size differs), clamped wrapping. The GPU layer keeps a
    // single mip level and no colour-space conversion, so mipChain and linear change nothing.
    // Throws std::invalid_argument for a null target or a size with a side below 1.
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const std::shared_ptr<orvik::gpu::Texture>& rt,
                                                              const orvik::Vector2Int& requiredTextureSize,
                                                              orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32,
                                                              bool mipChain = false, bool linear = false);
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const std::shared_ptr<orvik::gpu::Texture>& rt,
                                                              const orvik::Vector2& requiredTextureSize,
                                                              orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32,
                                                              bool mipChain = false, bool linear = false);
    // At the target's size scaled so that its longer side is maxLength (the largest int means
    // full size), rounded half to even.
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const std::shared_ptr<orvik::gpu::Texture>& rt, int maxLength,
                                                              orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32,
                                                              bool mipChain = false, bool linear = false);

    // Writes the texture as a PNG file (replacing one there): a render target through a full-size
    // 8-bit copy, a CPU texture directly. A null texture or another kind writes nothing. True
    // unless writing fails, which throws orvik::ResourceError naming the path.
    static bool SaveToPath(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& path);
};
