/*
 * Wraps one GPU render texture with the guid, requested size and memory estimate the pool works
 * with. The static calls forward to the pool, which creates, resizes and destroys these wrappers;
 * the release calls first check that the pool still exists. Since users and pool share the same
 * wrapper, a resize or Destroy shows at once through each handle to it.
 */
#include "render/ZRTempRenderTexture.h"

#include <atomic>
#include <cmath>

#include "render/ZRTempRTManager.h"

namespace {

// A number unique among live pool textures: a process-wide counter never repeats.
std::uint64_t NextTextureNumber() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

// The estimate is computed from *texture_, and members are initialised in declaration order, so
// texture_ must stay declared before estimateMemorySize_.
ZRTempRenderTexture::ZRTempRenderTexture(int width, int height, int depth, int anti, const std::string& name,
                                         RenderTextureFormat format)
    : texture_(orvik::gpu::RenderTexture::Make(width, height, depth, format, anti, name)),
      guid_(name + "_" + std::to_string(NextTextureNumber())),
      textureSize_(width, height),
      estimateMemorySize_(ConvertTextureSizeToMB(*texture_)) {}

// Takes anti before depth, the reverse of the constructor it delegates to; both are int, so the
// compiler will not catch a mix-up.
ZRTempRenderTexture::ZRTempRenderTexture(int width, int height, int anti, int depth, const std::string& name)
    : ZRTempRenderTexture(width, height, depth, anti, name, RenderTextureFormat::Default) {}

ZRTempRenderTexture::~ZRTempRenderTexture() = default;

std::shared_ptr<ZRTempRenderTexture> ZRTempRenderTexture::ZRGetTemporary(int width, int height, const std::string& name,
                                                                         int depth, int anti, RenderTextureFormat format) {
    return ZRTempRTManager::Instance().GetTempRT(orvik::Vector2Int(width, height), name, depth, anti, format);
}

std::shared_ptr<ZRTempRenderTexture> ZRTempRenderTexture::GetZRTemporary(const orvik::Vector2Int& size,
                                                                         const std::string& name, int depth, int anti,
                                                                         RenderTextureFormat format) {
    return ZRTempRTManager::Instance().GetTempRT(size, name, depth, anti, format);
}

bool ZRTempRenderTexture::ZRReleaseTemporary(const std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (ZRTempRTManager::Destroyed()) return false;  // at exit, after the pool
    return ZRTempRTManager::Instance().ReleaseTempRT(rt);
}

bool ZRTempRenderTexture::ZRReleaseTemporary(const std::shared_ptr<orvik::gpu::Texture>& rt) {
    if (ZRTempRTManager::Destroyed()) return false;  // at exit, after the pool
    return ZRTempRTManager::Instance().ReleaseTempRT(rt);
}

bool ZRTempRenderTexture::ZRReleaseTemporaryImmediate(const std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (ZRTempRTManager::Destroyed()) return false;  // at exit, after the pool
    return ZRTempRTManager::Instance().ZRReleaseTemporaryImmediate(rt);
}

// The requested size is recorded even when nothing is re-created. Otherwise the same RenderTexture
// object is released, changed and created again, so pointers to it stay valid while its contents
// are lost.
void ZRTempRenderTexture::ZRReSize(const orvik::Vector2Int& size, int anti) {
    if (!texture_) return;
    textureSize_ = size;
    const bool sameSize = texture_->width() == size.x && texture_->height() == size.y;
    if (sameSize && texture_->antiAliasing() == anti) return;
    texture_->Release();
    texture_->setWidth(size.x);
    texture_->setHeight(size.y);
    texture_->setAntiAliasing(anti);
    texture_->Create();
    estimateMemorySize_ = ConvertTextureSizeToMB(*texture_);
}

float ZRTempRenderTexture::ConvertTextureSizeToMB(const orvik::gpu::RenderTexture& texture) {
    return ConvertTextureSizeToMB(texture.width(), texture.height(), texture.format(), texture.antiAliasing());
}

// Example: 1920 x 1080 in ARGB32 is 8294400 bytes, about 7.91 MB, and 39.55 MB with anti-aliasing
// 4.
float ZRTempRenderTexture::ConvertTextureSizeToMB(int width, int height, RenderTextureFormat format, int anti) {
    std::int64_t bitsPerPixel = 1;
    switch (format) {
        case RenderTextureFormat::ARGB32: bitsPerPixel = 32; break;
        case RenderTextureFormat::ARGBHalf: bitsPerPixel = 64; break;
        case RenderTextureFormat::ARGBFloat: bitsPerPixel = 128; break;
        default: bitsPerPixel = 1; break;  // the default format and R8 count one bit per pixel
    }
    // Widened before multiplying: 16384 x 16384 x 128 bits is 34359738368, beyond a 32-bit int.
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height * bitsPerPixel / 8;
    float megabytes = static_cast<float>(std::ldexp(static_cast<double>(bytes), -20));
    if (anti == 2)
        megabytes *= 3.0f;
    else if (anti >= 4)
        megabytes *= 5.0f;
    return megabytes;
}

// Clearing the guid makes later releases through this handle find nothing in the pool. The
// requested size and the estimate keep their last values.
void ZRTempRenderTexture::Destroy() {
    if (texture_) texture_->Release();
    texture_.reset();
    guid_.clear();
}
