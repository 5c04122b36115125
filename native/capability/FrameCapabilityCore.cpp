// The frame capability's own state: start, release, and the arrival of a new frame.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "common/VectorExtension.h"
#include "common/effects/COMGuid.h"
#include "native/capability/ZRFrameCapability.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "render/loaders/ZRImageLoader.h"

namespace ZRCoreRender {

namespace {

// The longer side of the source copy.
constexpr float kSourceMaxSide = 320.0f;

// Whether a path can name a shader resource: relative, without "..", NUL or '\'.
bool IsResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos)
        return false;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (path.compare(pos, end - pos, "..") == 0) return false;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return true;
}

// A side of the scaled size: nearest integer, ties to even; at least 1, so a very thin frame still
// gets a copy.
int SourceSide(float side) {
    const float rounded = std::nearbyint(side);  // default rounding mode: half to even
    return std::max(1, static_cast<int>(rounded));
}

// A 32-bit hash of a text (FNV-1a).
std::int32_t TextHash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace

ZRFrameCapability::ZRFrameCapability() = default;

ZRFrameCapability::~ZRFrameCapability() = default;

orvik::Task<void> ZRFrameCapability::Init() {
    using MaterialRef = std::shared_ptr<orvik::gpu::Material>;
    resourceShaderLoader = std::make_unique<Common::AutoCachedLoader<std::string, MaterialRef>>(
        [](const std::string& path) -> MaterialRef {
            if (path.empty() || !IsResourcePath(path)) return nullptr;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(orvik::gpu::ShaderFilePath(path, ".shader"), ec)) return nullptr;
            auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(path));
            material->setName(path);
            return material;
        },
        // Materials hold no GPU object of their own: dropping the last reference destroys one.
        [](const MaterialRef&) {});
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRFrameCapability::Cleanup() {
    if (sourceTexture) sourceTexture->Release();
    sourceTexture.reset();
    EndPendingRequests();
    CleanupDetectorResult();
    return orvik::Task<void>::CompletedTask();
}

void ZRFrameCapability::UpdateSourceFrameTextureAndReset(const TexturePtr& t) {
    if (!t) return;
    CleanupDetectorResult();
    const orvik::Vector2 size = VectorExtension::SizeWithMaxSideLength(
        orvik::Vector2(static_cast<float>(t->width()), static_cast<float>(t->height())), kSourceMaxSide);
    sourceTexture = ZRCoreExtension::CreateOrResize(sourceTexture, SourceSide(size.x), SourceSide(size.y), 1);
    orvik::gpu::Graphics::Blit(t, sourceTexture);
    DetectResultsHash = TextHash(COMGuid::NewGuid().ToString("N"));
}

void ZRFrameCapability::CleanupDetectorResult() {
    FaceDetectorCleanup();
    CornerDetectorCleanup();
    HighLightDetectorCleanup();
    EntityRecognizeCleanup();
    PersonMaskingCleanup();
    BodyPostureCleanup();
    SegmentHairCleanup();
    SegmentCommonCleanup();
    SegmentSimilarCleanup();
}

}  // namespace ZRCoreRender
