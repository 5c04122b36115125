// The frame capability's GPU detectors: highlight masks drawn from the source copy, and corners that
// the host library finds on a contrast image of it.
//
// Shaders (resources/shaders/ZRFrameCapability/, loaded through resourceShaderLoader):
// - magiceffect_detector_highlight: smoothstep(t - 0.05, t + 0.05, L) with t = 1 - _Intensity;
// - magiceffect_detector_highlightV2: the luminance band [_RangeMin, _RangeMax] with 0.05 soft edges;
// - magiceffect_detector_corner_contrast: clamp(L + _Intensity * (L - mean3x3(L)), 0, 1);
// L is the Rec. 601 luma; every output is grey with alpha 1.
//
// Corner results are kept per parameter set under a key of the five arguments. One detection runs
// per key: later callers of the key await its completion source and receive the same list. A
// detection that is cancelled (or fails) releases its waiters with an empty list and leaves the key
// free, so the next query of the key asks again; a detection whose frame has ended (its entry is no
// longer in the map) hands its list to its callers without caching it.
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/TextureExtension.h"
#include "common/TextureReadbackExtension.h"
#include "common/VectorExtension.h"
#include "native/capability/ZRFrameCapability.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/math/Mathf.h"

namespace ZRCoreRender {

namespace {

constexpr const char* kHighlightShader = "ZRFrameCapability/magiceffect_detector_highlight";
constexpr const char* kHighlightV2Shader = "ZRFrameCapability/magiceffect_detector_highlightV2";
constexpr const char* kCornerContrastShader = "ZRFrameCapability/magiceffect_detector_corner_contrast";

// The longer side of the highlight mask at most (the source copy is smaller, so it keeps its size).
constexpr float kHighlightMaxSide = 720.0f;

// The shortest text that reads back as the same float, with '.' as the decimal point and no
// grouping ("0.5", "23", "1e-07", "-0", "inf", "nan").
std::string FloatText(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (result.ec != std::errc()) throw std::logic_error("FloatText: the buffer is too small");
    return std::string(buffer, result.ptr);
}

// The corner key: the five arguments, each in its shortest round-trip text, separated by '|' so
// that no two parameter sets share a key ("1|23|..." and "12|3|...").
std::string CornerKey(int maxCount, float quality, float mindistance, float blockSize, float constract) {
    std::string key = std::to_string(maxCount);
    for (const float v : {quality, mindistance, blockSize, constract}) {
        key += '|';
        key += FloatText(v);
    }
    return key;
}

// Toward zero to an integer (3.9 -> 3, -3.9 -> -3); NaN gives 0, values beyond int's range its bounds.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// ---- highlight ----

namespace {

// Steps 3 to 5 of both variants: the mask at its size, drawn from the source copy through the
// detector's material after `setup` wrote its values. Throws when the shader cannot be loaded
// (nothing drawn, nothing remembered).
template <class Setup>
void DrawHighlight(ZRFrameCapability& self, const char* shader, Setup&& setup) {
    const auto& source = self.sourceTexture;
    const orvik::Vector2 scaled = VectorExtension::SizeWithMaxSideLength(
        orvik::Vector2(static_cast<float>(source->width()), static_cast<float>(source->height())),
        kHighlightMaxSide);
    const int width = static_cast<int>(orvik::Mathf::Round(scaled.x));
    const int height = static_cast<int>(orvik::Mathf::Round(scaled.y));
    const auto material = self.resourceShaderLoader ? self.resourceShaderLoader->LoadResource(shader) : nullptr;
    if (!material) throw std::runtime_error(std::string("ZRFrameCapability: cannot load the shader ") + shader);
    if (!self.highLightMask) self.highLightMask = orvik::gpu::RenderTexture::Make(width, height, 0);
    TextureExtension::ResizeIfNeeded(*self.highLightMask, width, height);
    setup(*material);
    orvik::gpu::Graphics::Blit(source, self.highLightMask, *material);
}

}  // namespace

ZRFrameCapability::TexturePtr ZRFrameCapability::GetHighLightDetectResult(float intensity) {
    if (!sourceTexture) return orvik::gpu::Texture2D::blackTexture();
    if (highLightMask && orvik::Mathf::Approximately(intensity, lastHighlightIntensity)) return highLightMask;
    DrawHighlight(*this, kHighlightShader, [&](orvik::gpu::Material& m) { m.SetFloat("_Intensity", intensity); });
    lastHighlightIntensity = intensity;
    return highLightMask;
}

ZRFrameCapability::TexturePtr ZRFrameCapability::GetHighLightDetectResultV2(float min, float max) {
    if (!sourceTexture) return orvik::gpu::Texture2D::blackTexture();
    if (highLightMask && orvik::Mathf::Approximately(min, lastHighlightMinRange) &&
        orvik::Mathf::Approximately(max, lastHighlightMaxRange))
        return highLightMask;
    DrawHighlight(*this, kHighlightV2Shader, [&](orvik::gpu::Material& m) {
        m.SetFloat("_RangeMin", min);
        m.SetFloat("_RangeMax", max);
    });
    lastHighlightMinRange = min;
    lastHighlightMaxRange = max;
    return highLightMask;
}

void ZRFrameCapability::HighLightDetectorCleanup() {
    lastHighlightIntensity = -1.0f;
    lastHighlightMinRange = -1.0f;
    lastHighlightMaxRange = -1.0f;
    if (highLightMask) highLightMask->Release();
    highLightMask.reset();
}

// ---- corners ----

orvik::Task<std::shared_ptr<ZRFrameCapability::PointList3>> ZRFrameCapability::GetCornerDataResult(
    int maxCount, float quality, float mindistance, float blockSize, float constract) {
    if (!sourceTexture) co_return std::make_shared<PointList3>();
    const std::string key = CornerKey(maxCount, quality, mindistance, blockSize, constract);

    if (const auto it = cornerDataCacheDict.find(key); it != cornerDataCacheDict.end()) {
        if (it->second.detectingTask) {
            const auto waiting = it->second.detectingTask->GetTask();  // a handle: the entry may go meanwhile
            co_return co_await waiting;
        }
        co_return it->second.cornerData;
    }

    // A new detection. The list is made now and named by the entry, which is how the entry is known
    // again after the awaits (a new frame or a clean-up may have emptied the map meanwhile).
    const auto corners = std::make_shared<PointList3>();
    orvik::CompletionSource<std::shared_ptr<PointList3>> detecting;
    {
        CornerDataCache entry;
        entry.cornerData = corners;
        entry.detectingTask = detecting;
        cornerDataCacheDict.emplace(key, std::move(entry));
    }
    // The entry of this detection, or none when it has left the map.
    const auto ownEntry = [this, &key, &corners]() -> CornerDataCache* {
        const auto it = cornerDataCacheDict.find(key);
        return it != cornerDataCacheDict.end() && it->second.cornerData == corners ? &it->second : nullptr;
    };
    // Ends a detection without corners: its waiters get an empty list and the key is freed for a retry.
    const auto abandon = [&]() {
        if (ownEntry()) cornerDataCacheDict.erase(key);
        auto empty = std::make_shared<PointList3>();
        detecting.TrySetResult(empty);
        return empty;
    };

    NativeResult<ZRArrayDataDescription> reply;
    std::exception_ptr failure;
    try {
        const auto material = resourceShaderLoader ? resourceShaderLoader->LoadResource(kCornerContrastShader) : nullptr;
        if (!material)
            throw std::runtime_error(std::string("ZRFrameCapability: cannot load the shader ") + kCornerContrastShader);
        material->SetFloat("_Intensity", constract);
        const auto source = sourceTexture;
        if (!constractTexture) {
            constractTexture = orvik::gpu::RenderTexture::Make(source->width(), source->height(), 0);
            constractTexture->Create();
        } else {
            TextureExtension::ResizeIfNeeded(*constractTexture, source->width(), source->height());
        }
        const auto contrast = constractTexture;  // the clean-up of a new frame may forget the field
        orvik::gpu::Graphics::Blit(source, contrast, *material);
        // Only the wait matters: the contrast image is on the GPU before the library reads it.
        // Tasks are named before they are awaited: GCC 12 may destroy a temporary of a co_await
        // expression twice.
        auto readback = TextureReadbackExtension::WaitForCPUReadable(contrast, TextureReadbackPerformanceMode::SpeedPriority);
        co_await readback;
        auto request = NativeCornerDetect(contrast, maxCount, quality, mindistance, TruncateToInt(blockSize));
        reply = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        abandon();
        std::rethrow_exception(failure);
    }
    if (reply.cancelled) co_return abandon();

    ZRArrayDataDescription& record = reply.record;
    if (record.dataCount > 0 && record.dataPtr) {
        const float* f = record.dataPtr;
        corners->reserve(static_cast<std::size_t>(record.dataCount));
        for (std::int32_t i = 0; i < record.dataCount; ++i, f += 3) corners->emplace_back(f[0], f[1], f[2]);
    }
    const bool found = record.dataCount > 0;
    ZRCoreRender::Cleanup(record);  // the engine's block, freed once it is copied

    if (CornerDataCache* entry = ownEntry()) {
        CornerDataIsValid = found;
        entry->detectingTask.reset();
    }
    // A detection whose frame ended still answers its callers, without touching the new frame's state.
    detecting.TrySetResult(corners);
    co_return corners;
}

std::shared_ptr<ZRFrameCapability::PointList3> ZRFrameCapability::GetCornerDataResultSynchronously(
    int maxCount, float quality, float mindistance, float blockSize, float constract) {
    auto task = GetCornerDataResult(maxCount, quality, mindistance, blockSize, constract);
    // A detection this call started goes on and fills its entry for later queries.
    if (!task.IsCompleted())
        throw std::logic_error("ZRFrameCapability::GetCornerDataResultSynchronously: the corners are not ready");
    return task.GetResult();
}

void ZRFrameCapability::CornerDetectorCleanup() {
    cornerDataCacheDict.clear();
    if (constractTexture) constractTexture->Release();
    constractTexture.reset();
    CornerDataIsValid = false;
}

}  // namespace ZRCoreRender
