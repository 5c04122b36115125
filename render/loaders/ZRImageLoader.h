#pragma once
// ZRImageLoader: image files (PNG or JPEG) into 2D textures; ZRCoreExtension::CreateOrResize:
// render textures of a size.
//
// Loading never fails to the caller: a file that is missing, unreadable, not a decodable image,
// of zero size or larger than the device's maximum texture size yields a null texture and one
// error log (ZRLogger::LogError) naming the path and the reason, so the caller can render without
// that picture. LoadFromFile reads the path as given; LoadFromFileAsync understands the host's
// package prefixes "assets://", "file://" and "external://", which all lead to the
// streaming-assets folder, and requests any other path as "file://" followed by the path.
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"

namespace ZRCoreRender {

class ZRImageLoader {
public:
    ZRImageLoader() = delete;

    // The texture of the file at `path` (no prefix conversion), with wrap and filter mode set;
    // null for an empty path (no log) or any failure (one error log).
    static std::shared_ptr<orvik::gpu::Texture2D> LoadFromFile(const std::string& path, orvik::gpu::TextureWrapMode twm,
                                                               orvik::gpu::FilterMode fm);
    // The same through a local file request of the converted address; resumes on the main thread.
    static orvik::Task<std::shared_ptr<orvik::gpu::Texture2D>> LoadFromFileAsync(std::string path,
                                                                                 orvik::gpu::TextureWrapMode twm,
                                                                                 orvik::gpu::FilterMode fm);
    // (converted path, whether a prefix matched): the first of "assets://", "file://" and
    // "external://" that starts the path has every occurrence replaced by the streaming-assets
    // folder followed by "/".
    static std::pair<std::string, bool> ConvertAndroidPath(const std::string& path);
};

class ZRCoreExtension {
public:
    ZRCoreExtension() = delete;

    // The render texture to use from now on for a width x height target: a new one (no depth,
    // default format, mirror wrap, the given anti-aliasing) when none or a released one is given;
    // the given one re-created at the new size (contents discarded) when its size differs; the
    // given one untouched otherwise. Throws std::logic_error "创建RT失败,w = 0 / h =0" for a zero
    // side; the caller's texture is then unchanged.
    static std::shared_ptr<orvik::gpu::RenderTexture> CreateOrResize(std::shared_ptr<orvik::gpu::RenderTexture> rt,
                                                                     int width, int height, int antiAliasing);
    static std::shared_ptr<orvik::gpu::RenderTexture> CreateOrResize(std::shared_ptr<orvik::gpu::RenderTexture> rt,
                                                                     const orvik::Vector2Int& size, int antiAliasing);
    // A float size, rounded half to even.
    static std::shared_ptr<orvik::gpu::RenderTexture> CreateOrResize(std::shared_ptr<orvik::gpu::RenderTexture> rt,
                                                                     const orvik::Vector2& size, int antiAliasing);
};

}  // namespace ZRCoreRender
