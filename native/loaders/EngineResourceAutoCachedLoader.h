#pragma once
// EngineResourceAutoCachedLoader<T>: an AutoCachedLoader keyed by resource path (a name under the
// application's resource root, platform/resources/Resources.h) whose resources are application
// resources of type T, held as std::shared_ptr<T> (null is none).
//
// Its load function yields none for an empty path and for a path with no resource (a name the
// resource root refuses, such as one leaving the root, counts as missing); otherwise it loads the
// resource through EngineResource<T>. Its destroy function does nothing: the application's
// resources are never destroyed through it, unloading and clean-ups only forget them.
//
// Resource kinds: std::string (the text), std::vector<std::uint8_t> (the bytes) and
// orvik::gpu::Texture2D (a PNG or JPEG image; none for a file that is neither). A failure to read
// an existing resource reaches the caller (orvik::ResourceError naming the path).
//
// Main thread only; no lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "native/loaders/AutoCachedLoader.h"
#include "platform/gpu/Texture.h"

namespace ZRCoreRender::Common {

// Loads the resource of type T at an existing resource path; specialised per resource kind.
template <class T>
struct EngineResource;

template <>
struct EngineResource<std::string> {
    static std::shared_ptr<std::string> Load(const std::string& path);
};
template <>
struct EngineResource<std::vector<std::uint8_t>> {
    static std::shared_ptr<std::vector<std::uint8_t>> Load(const std::string& path);
};
template <>
struct EngineResource<orvik::gpu::Texture2D> {
    static std::shared_ptr<orvik::gpu::Texture2D> Load(const std::string& path);
};

namespace detail {
// Whether a resource exists at the path: false for an empty path and for a name the root refuses.
bool EngineResourceExists(const std::string& path);
}  // namespace detail

template <class T>
class EngineResourceAutoCachedLoader : public AutoCachedLoader<std::string, std::shared_ptr<T>> {
    using Base = AutoCachedLoader<std::string, std::shared_ptr<T>>;

public:
    EngineResourceAutoCachedLoader()
        : Base(
              [](const std::string& path) -> std::shared_ptr<T> {
                  if (!detail::EngineResourceExists(path)) return nullptr;
                  return EngineResource<T>::Load(path);
              },
              [](const std::shared_ptr<T>&) {}) {}
};

}  // namespace ZRCoreRender::Common
