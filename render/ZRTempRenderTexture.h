#pragma once
// ZRTempRenderTexture: a render texture of the process-wide temporary pool (ZRTempRTManager).
//
// Layers, effects and passes take intermediate targets with ZRGetTemporary and give them back
// with ZRReleaseTemporary; giving back only marks the texture free for the next request of a
// similar size. A pool texture is owned by the pool: its users never destroy it. When a clean
// destroys a texture that someone still holds, the holder's handle turns empty (texture() is
// nullptr, guid() is "") and releasing it again returns false.
//
// Main thread only (the GPU context lives there).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

class ZRTempRTManager;

class ZRTempRenderTexture {
public:
    using RenderTextureFormat = orvik::gpu::RenderTextureFormat;

    // A render texture of that size, depth-buffer bits, anti-aliasing and format, named `name`;
    // not yet created on the GPU (the pool creates it at once). Its guid is `name`, "_" and a
    // number unique in the process.
    ZRTempRenderTexture(int width, int height, int depth, int anti, const std::string& name, RenderTextureFormat format);
    // The same with the default format.
    ZRTempRenderTexture(int width, int height, int anti, int depth, const std::string& name);
    ~ZRTempRenderTexture();
    ZRTempRenderTexture(const ZRTempRenderTexture&) = delete;
    ZRTempRenderTexture& operator=(const ZRTempRenderTexture&) = delete;

    // ---- The pool's static calls ---------------------------------------------------------

    // A texture of exactly width x height in the given format, depth and anti-aliasing, from the
    // pool (a free one less than 10 pixels off is resized rather than a new one created). Throws orvik::gpu::GpuError when a new
    // texture cannot be created on the GPU.
    static std::shared_ptr<ZRTempRenderTexture> ZRGetTemporary(int width, int height, const std::string& name,
                                                               int depth = 0, int anti = 1,
                                                               RenderTextureFormat format = RenderTextureFormat::Default);
    static std::shared_ptr<ZRTempRenderTexture> GetZRTemporary(const orvik::Vector2Int& size, const std::string& name,
                                                               int depth = 0, int anti = 1,
                                                               RenderTextureFormat format = RenderTextureFormat::Default);
    // Marks the texture free for reuse; false for none or a texture the pool does not hold.
    static bool ZRReleaseTemporary(const std::shared_ptr<ZRTempRenderTexture>& rt);
    // The same for a plain GPU texture: true only when it is the texture of a pool item.
    static bool ZRReleaseTemporary(const std::shared_ptr<orvik::gpu::Texture>& rt);
    // Destroys the texture and takes it out of the pool at once; false when the pool does not hold it.
    static bool ZRReleaseTemporaryImmediate(const std::shared_ptr<ZRTempRenderTexture>& rt);

    // ---- The texture ---------------------------------------------------------------------

    // The GPU texture; nullptr once a clean destroyed it.
    const std::shared_ptr<orvik::gpu::RenderTexture>& texture() const noexcept { return texture_; }
    orvik::gpu::RenderTexture* operator->() const noexcept { return texture_.get(); }
    explicit operator bool() const noexcept { return texture_ != nullptr; }

    // Identity in the pool; "" once destroyed.
    const std::string& guid() const noexcept { return guid_; }
    // The size last requested (at creation or by ZRReSize).
    const orvik::Vector2Int& TextureSize() const noexcept { return textureSize_; }
    // Estimated GPU memory in MB (ConvertTextureSizeToMB), as of creation or the last real resize.
    float EstimateMemorySize() const noexcept { return estimateMemorySize_; }

    // Records `size` as the requested size; when the actual size differs, re-creates the
    // texture at that size and anti-aliasing and recomputes the estimate. At an equal size
    // only a differing anti-aliasing re-creates it (the texture always has what was asked).
    void ZRReSize(const orvik::Vector2Int& size, int anti);

    // Estimated memory of a render texture in MB: width x height x bits per pixel / 8 (integer
    // division) x 2^-20, with 32 bits for ARGB32, 64 for ARGBHalf, 128 for ARGBFloat and 1 for
    // every other format (the default format included); times 3 for anti-aliasing 2 and times
    // 5 for 4 or more.
    static float ConvertTextureSizeToMB(const orvik::gpu::RenderTexture& texture);
    static float ConvertTextureSizeToMB(int width, int height, RenderTextureFormat format, int anti);

private:
    friend class ZRTempRTManager;
    // Releases the GPU storage and drops the texture: the handle becomes empty.
    void Destroy();

    std::shared_ptr<orvik::gpu::RenderTexture> texture_;
    std::string guid_;
    orvik::Vector2Int textureSize_;
    float estimateMemorySize_ = 0.0f;
};
