#pragma once
// TextureExtension: sizing, resizing, clearing, CPU copies, PNG files and JSON descriptions of
// textures. Every step that draws runs on its own command list, so no render target stays bound
// afterwards. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

    // A new render target of the texture's size without depth in the format, holding a copy of
    // the texture; the caller owns it. Throws std::invalid_argument for a null texture.
    static std::shared_ptr<orvik::gpu::RenderTexture> CreateRenderTextureCopy(
        const std::shared_ptr<orvik::gpu::Texture>& texture, orvik::gpu::RenderTextureFormat format);
    // A target from the temporary pool without depth: R8 when the device renders to it, else
    // the default format. Give it back with RenderTexture::ReleaseTemporary.
    static std::shared_ptr<orvik::gpu::RenderTexture> GetR8TemporaryRT(int width, int height);

    // Copies the target's pixels into the CPU texture (converted to its format). When the sizes
    // differ it logs "ToTargetTexture2D : Invalid TargetTexture" and copies nothing.
    // Throws std::invalid_argument for a null target or texture.
    static void ToTargetTexture2D(const std::shared_ptr<orvik::gpu::Texture>& rt,
                                  const std::shared_ptr<orvik::gpu::Texture2D>& targetTexture);

    // A new uploaded CPU texture of the size holding the colours (row 0 at the bottom), clamped
    // wrapping; null when the array length is not width x height.
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const std::vector<orvik::Color32>& colors,
                                                              const orvik::Vector2Int& requiredTextureSize,
                                                              orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32,
                                                              bool mipChain = false, bool linear = false);
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const std::vector<orvik::Color>& colors,
                                                              const orvik::Vector2Int& requiredTextureSize,
                                                              orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32,
                                                              bool mipChain = false, bool linear = false);

    // (texture, created): the same texture and false when it already has the size, else a new
    // scaled copy and true; the source is left untouched. A float size rounds half to even.
    static std::pair<std::shared_ptr<orvik::gpu::Texture2D>, bool> Scale(
        const std::shared_ptr<orvik::gpu::Texture2D>& texture, const orvik::Vector2Int& requiredTextureSize,
        orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32, bool mipChain = false, bool linear = false);
    static std::pair<std::shared_ptr<orvik::gpu::Texture2D>, bool> Scale(
        const std::shared_ptr<orvik::gpu::Texture2D>& texture, const orvik::Vector2& requiredTextureSize,
        orvik::gpu::TextureFormat tf = orvik::gpu::TextureFormat::RGBA32, bool mipChain = false, bool linear = false);

    // Brings a CPU texture to the size and, when given, the format (see
    // CustomRawImageData::ResizeIfNeeded): a texture of another size or format is replaced by a
    // new zeroed one keeping its name and sampling state. Whether the texture changed.
    static bool ResizeIfNeeded(std::shared_ptr<orvik::gpu::Texture2D>& texture, const orvik::Vector2Int& size,
                               std::optional<orvik::gpu::TextureFormat> format = std::nullopt);
    static bool ResizeIfNeeded(std::shared_ptr<orvik::gpu::Texture2D>& texture, const orvik::Vector2& size,
                               std::optional<orvik::gpu::TextureFormat> format = std::nullopt);

    // An 8-bit RGBA CPU texture (rows bottom-up) decoded from a PNG or JPEG file, with the given
    // wrap and filter modes. A missing file logs "Extension ImagePathToTexture2D , File Not
    // Found : <path>" and gives null; undecodable data gives null; a read failure throws
    // orvik::ResourceError.
    static std::shared_ptr<orvik::gpu::Texture2D> ImagePathToTexture2D(const std::string& path,
                                                                       orvik::gpu::TextureWrapMode wrapMode,
                                                                       orvik::gpu::FilterMode filterMode);

    // Bounding box of the pixels whose alpha (red) byte is above the threshold, with y = 0 the
    // bottom row: (minimum corner, maximum corner, count, pixel total). With no such pixel the
    // corners stay (width, height) and (0, 0). Throws std::invalid_argument for a null texture.
    using PixelBounds = std::tuple<orvik::Vector2Int, orvik::Vector2Int, int, int>;
    static PixelBounds AABBWithColorAlphaChannel(const std::shared_ptr<orvik::gpu::Texture2D>& texture,
                                                 uint8_t color32Threshold);
    static PixelBounds AABBWithColorRedChannel(const std::shared_ptr<orvik::gpu::Texture2D>& texture,
                                               uint8_t color32Threshold);

    // Whether more than 10 pixels of the target have a tested channel byte above 10: chanel -1
    // tests red, green and blue, 0 red, 1 green, 2 blue, anything else nothing (alpha never).
    // Throws std::invalid_argument for a null target.
    static bool CheckRenderTextureHasModify(const std::shared_ptr<orvik::gpu::Texture>& rt, int chanel);
};
