#pragma once
// COMTextureHelper: the one place where the effects create, load, copy, read back and release
// textures.
//
// Three kinds of texture, each with its own release path:
//  - counted render textures ("RT 0", "RT 1", ...) that an effect keeps across frames:
//    NewRenderTexture / FreeRenderTexture. NewCount is the number alive, the measure for leaks;
//  - temporary render textures of the GPU layer's temporary pool: CreateRenderTexture /
//    ReleaseRenderTexture;
//  - CPU textures: CreateTexture2D / ReleaseTexture2D (which also clears the caller's handle).
//
// Problems (a zero size, freeing nothing, an unsupported blit) are reported through COMDebug,
// which is silent unless a sink is installed. Reading back an unsupported source throws
// std::invalid_argument("不支持").
//
// Main thread only (the GPU layer is used directly); the counters take no lock.
//
// Differences from the platform the effects were written for, and how they are handled:
//  - there is no global "active render target": draws name their target, so the steps that
//    deactivate or restore the active target have nothing to do;
//  - there is no BGRA32 render format: CPU read-back goes through an ARGB32 (RGBA8) temporary;
//  - textures have one mip level; the mip argument of CreateTexture2D is accepted and ignored;
//  - the colour-space mode of CreateRenderTexture is accepted and ignored (no sRGB targets);
//  - random-write access is always available on render textures of this layer, so the flag is
//    accepted and only remembered by the caller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMObject.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

// The colour-space mode of a temporary render texture.
enum class RenderTextureReadWrite { Default, Linear, sRGB };

// A holder of one counted render texture.
class COMRenderTexture : public COMObject {
public:
    explicit COMRenderTexture(std::shared_ptr<orvik::gpu::RenderTexture> rt);

    int width() const { return RT ? RT->width() : 0; }
    int height() const { return RT ? RT->height() : 0; }

    std::shared_ptr<orvik::gpu::RenderTexture> RT;
    intptr_t TexturePtr = 0;  // native handle, taken once at construction
};

class COMTextureHelper {
public:
    COMTextureHelper() = delete;

    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;
    using Texture2DPtr = std::shared_ptr<orvik::gpu::Texture2D>;
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;

    // Number given to the next counted render texture; only ever increases.
    static std::uint64_t NewIndex;
    // Counted render textures made and not yet freed.
    static std::int64_t NewCount;
    // Trace switch of the effect framework's debug settings (off by default): when on, every
    // creation and release builds a trace and hands it to COMDebug at plain level.
    static bool enableRTLog;

    // Whether 8-bit one-channel (R8) and 8+8-bit two-channel (RG16) textures can be rendered
    // and sampled. Asked of the GPU layer on first read, then fixed. Both are core formats of
    // OpenGL ES 3 (GL_R8, GL_RG8), so on a working context both read true.
    static bool SupportsR8Texture();
    static bool SupportsRG16Texture();
    // Tests only: makes SupportsR8Texture answer `supported` (a device without R8) until it is
    // called again with std::nullopt, which restores the device's own answer.
    static void OverrideSupportsR8TextureForTesting(std::optional<bool> supported);
    // Tests only: the same for SupportsRG16Texture.
    static void OverrideSupportsRG16TextureForTesting(std::optional<bool> supported);

    // A new counted render texture, bilinear and clamped, created on the GPU at once. Sizes
    // below 1 become 1; exactly 0 is reported through COMDebug (plain level) as well.
    static RenderTexturePtr NewRenderTexture(int w, int h, int depth, orvik::gpu::RenderTextureFormat format,
                                             int antiAliasing, bool enableRandomWrite);
    // Frees a counted render texture: its GPU memory is released at once and NewCount drops.
    // Nothing, or a texture that is not a live counted one (already freed, or made elsewhere),
    // is reported through COMDebug at error level ("temp=null 但是想释放") and left alone.
    static void FreeRenderTexture(const RenderTexturePtr& temp);
    static std::shared_ptr<COMRenderTexture> NewCOMRenderTexture(int w, int h, int depth,
                                                                 orvik::gpu::RenderTextureFormat format,
                                                                 int antiAliasing, bool enableRandomWrite);
    static void FreeCOMRenderTexture(const std::shared_ptr<COMRenderTexture>& temp);
    // Whether temp is a counted render texture that has not been freed.
    static bool IsLiveCounted(const orvik::gpu::RenderTexture* temp);

    // A temporary render texture of exactly these parameters from the GPU layer's pool.
    static RenderTexturePtr CreateRenderTexture(int w, int h, int depth, orvik::gpu::RenderTextureFormat format,
                                                RenderTextureReadWrite readWrite, int antiAliasing);
    // Returns a temporary render texture to the pool; nothing is ignored.
    static void ReleaseRenderTexture(const RenderTexturePtr& temp);

    // A new CPU texture, bilinear and clamped. Throws orvik::gpu::GpuError for an invalid size.
    static Texture2DPtr CreateTexture2D(int w, int h, orvik::gpu::TextureFormat format, bool mip);
    // Drops the texture (the GL texture goes with its last reference) and clears temp.
    static void ReleaseTexture2D(Texture2DPtr& temp);

    // The image file decoded into a CPU texture; nullptr (and a COMDebug error) when the file
    // does not exist.
    static Texture2DPtr LoadTexture2D(const std::string& filePath);
    // PNG or JPG bytes decoded into a CPU texture of the image's size; bytes that do not decode
    // leave a 2 x 2 texture.
    static Texture2DPtr LoadTexture2D(const std::vector<std::uint8_t>& filedata);
    // A CPU texture holding the raw pixel bytes (rows bottom-up, the format's layout). Throws
    // orvik::gpu::GpuError when the byte count does not match the size and format.
    static Texture2DPtr LoadRawTextureData(const std::vector<std::uint8_t>& data, int w, int h,
                                           orvik::gpu::TextureFormat format);

    // The raw pixel bytes (or colours) of source in format. A CPU texture already in format
    // answers its own data; anything else is drawn into a CPU texture of that format first.
    // Throws std::invalid_argument("不支持") for a source that is neither a render texture nor a
    // CPU texture (nullptr included).
    static std::vector<std::uint8_t> GetRawTextureData(const TexturePtr& source, orvik::gpu::TextureFormat format);
    static std::vector<orvik::Color> GetPixels(const TexturePtr& source, orvik::gpu::TextureFormat format);

    // Draws source into destination: a plain copy without material, every pass with pass < 0,
    // otherwise that pass. A render-texture destination takes a render texture, a CPU texture
    // or nothing as source; a CPU-texture destination takes a render or CPU texture and is
    // filled through a temporary render texture. Other combinations are reported through
    // COMDebug and draw nothing.
    static void Blit(const TexturePtr& source, const TexturePtr& destination,
                     const std::shared_ptr<orvik::gpu::Material>& material = nullptr, int pass = -1);

    // Estimated memory in MB: (depth / 8 + 4) bytes per texel, rounded to 2 decimals (halves to
    // even). 0 for nullptr.
    static float GetRenderTextureSize(const orvik::gpu::RenderTexture* rt);
    static float GetRenderTextureSize(const RenderTexturePtr& rt) { return GetRenderTextureSize(rt.get()); }
    static float GetRenderTexturesSize(const std::vector<RenderTexturePtr>& rts);

    // Computed in single precision: the shorter side becomes ratio and the longer one keeps the
    // aspect ratio, rounded up;
    // sizes whose shorter side is at most ratio are returned unchanged. A result beyond the
    // 32-bit range (a zero side) raises COMMath::CeilToInt's error.
    static std::pair<int, int> GetProportionallyConsistentCloseDimensions(int srcW, int srcH, int ratio);
};
