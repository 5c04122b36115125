#pragma once
// ZRFrameCapability: one down-scaled copy of the current frame (the source copy) and the analyses
// made on it, each computed on first request and cached until the next frame.
//
// Analyses of the host's frame-analysis library (faces, body posture, entity, person, subject, hair
// and similar-region masks, corners) go through awaitable requests: the library learns only an
// opaque context (an id in a table of strong handles to completion sources) and a static completion
// function, which it calls back on the main thread. The completion resumes the waiting query at
// once, inside the callback, where the record is converted and cached. A cancellation reaches the
// query as a flag (NativeResult::cancelled), never as an exception; each handle is freed once.
//
// Highlight masks are drawn on the GPU from the source copy; corners are found by the library on a
// contrast image of it (FrameCapabilityDetectors.cpp).
//
// Per frame (UpdateSourceFrameTextureAndReset): every cache is dropped, requests still pending are
// detached from the frame (their late results are dropped, the host blocks the engine owns still
// freed), and a new DetectResultsHash is drawn. Concurrent queries of one kind (and, for the
// similar-region mask, of one mask) share one pending request. Cleanup also ends every pending
// request: its waiters get their empty result and its handle is freed.
//
// Host memory: the engine frees a corner block after copying it and both arrays of a hair record
// (also one present array when the other is missing); never a posture block, an entity array, face
// landmarks or a native texture (NativeRecords.h).
//
// Main thread only; no lock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "native/bridge/ZRBridgeTexture.h"
#include "native/face/FaceDetectedModel.h"
#include "native/face/ZRUFaceFeature.h"
#include "native/loaders/AutoCachedLoader.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"

namespace orvik::gpu {
class Material;
}

namespace ZRCoreRender {

class ZRFrameCapability : public Singleton<ZRFrameCapability> {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using PointList3 = std::vector<orvik::Vector3>;
    // Per person, 18 joints.
    using BodyList = std::vector<std::vector<orvik::Vector3>>;
    using BridgeTextureList = std::vector<std::shared_ptr<ZRBridgeTexture>>;

    // What an analysis receives from its request: the record, or the cancelled flag (the record is
    // then empty and is to be ignored).
    template <class TRecord>
    struct NativeResult {
        bool cancelled = false;
        TRecord record{};
    };

    // One hair mask: a bridge texture and where it lies in the frame (normalised).
    struct SegmentHairData {
        std::shared_ptr<ZRBridgeTexture> hairTexture;
        ZRBoundsDescription hairTextureBounds{};
        // Releases hairTexture through the bridge-texture manager (which unregisters it), forgets
        // it, and zeroes the bounds.
        void Cleanup();
    };
    using HairList = std::vector<SegmentHairData>;

    // The corners of one parameter set.
    class CornerDataCache {
    public:
        std::shared_ptr<PointList3> cornerData;
        // Set while the parameter set's detection runs, cleared when it ends.
        std::optional<orvik::CompletionSource<std::shared_ptr<PointList3>>> detectingTask;
    };

    // Library callback types: (context, record by value, statusCode).
    using BodyPostureCompletedHandle = void (*)(void*, ZRArrayDataDescription, std::int32_t);
    using CornerDetectCompletedHandle = void (*)(void*, ZRArrayDataDescription, std::int32_t);
    using EntityRecognizeCompletedHandle = void (*)(void*, ZRBridgeTextureArrayDescription, std::int32_t);
    using FaceDetectCompletedHandle = void (*)(void*, NativeFacesData, std::int32_t);
    using PersonMaskingCompletedHandle = void (*)(void*, ZRBridgeTextureDescription, std::int32_t);
    using SegmentCommonCompletedHandle = void (*)(void*, ZRBridgeTextureDescription, std::int32_t);
    using SegmentHairCompletedHandle = void (*)(void*, NativeSegmentHairData, std::int32_t);
    using SegmentSimilarCompletedHandle = void (*)(void*, ZRBridgeTextureDescription, std::int32_t);

    ~ZRFrameCapability() override;

    // ---- core ----
    // Creates resourceShaderLoader; completes at once.
    orvik::Task<void> Init() override;
    // Destroys the source copy, ends the pending requests, then CleanupDetectorResult; completes at once.
    orvik::Task<void> Cleanup() override;
    // A new frame (nothing happens for a null texture): caches dropped, the frame scaled into the
    // source copy (longer side at most 320, each side rounded half to even and at least 1), a new hash.
    void UpdateSourceFrameTextureAndReset(const TexturePtr& t);
    // Drops every cached result: faces, corners, highlight, entities, person mask, body posture,
    // hair, subject mask, similar mask.
    void CleanupDetectorResult();

    // ---- requests (the library's entries; the awaitable resolves in the completion) ----
    orvik::Task<NativeResult<ZRArrayDataDescription>> NativeBodyPosture(const TexturePtr& texture);
    orvik::Task<NativeResult<ZRArrayDataDescription>> NativeCornerDetect(const TexturePtr& texture, int maxCount,
                                                                          double quality, double mindistance,
                                                                          int blockSize);
    orvik::Task<NativeResult<ZRBridgeTextureArrayDescription>> NativeEntityRecognizeResult(const TexturePtr& texture);
    orvik::Task<NativeResult<NativeFacesData>> NativeFaceDetect(const TexturePtr& texture);
    orvik::Task<NativeResult<ZRBridgeTextureDescription>> NativePersonMaskingResult(const TexturePtr& texture);
    orvik::Task<NativeResult<ZRBridgeTextureDescription>> NativeSegmentCommonResult(const TexturePtr& texture);
    orvik::Task<NativeResult<NativeSegmentHairData>> NativeSegmentHairResult(const TexturePtr& texture);
    orvik::Task<NativeResult<ZRBridgeTextureDescription>> NativeSegmentSimilarResult(const TexturePtr& texture,
                                                                                     const TexturePtr& mask);

    // Completions, called by the library on the main thread: status 2 cancels, any other status
    // delivers the record; a context that names no pending request of this record type is freed
    // without effect.
    static void OnBodyPostureCompleted(void* context, ZRArrayDataDescription record, std::int32_t statusCode);
    static void OnCornerDetectCompleted(void* context, ZRArrayDataDescription record, std::int32_t statusCode);
    static void OnEntityRecognizeCompleted(void* context, ZRBridgeTextureArrayDescription record,
                                           std::int32_t statusCode);
    static void OnFaceDetectCompleted(void* context, NativeFacesData record, std::int32_t statusCode);
    static void OnPersonMaskingCompleted(void* context, ZRBridgeTextureDescription record, std::int32_t statusCode);
    static void OnSegmentCommonCompleted(void* context, ZRBridgeTextureDescription record, std::int32_t statusCode);
    static void OnSegmentHairCompleted(void* context, NativeSegmentHairData record, std::int32_t statusCode);
    static void OnSegmentSimilarCompleted(void* context, ZRBridgeTextureDescription record, std::int32_t statusCode);

    // Strong handles currently allocated (requests still pending).
    static std::size_t PendingRequestCount();

    // ---- analyses of the library ----
    orvik::Task<std::shared_ptr<Face::FaceList>> GetFaceDetectResult();
    orvik::Task<std::shared_ptr<BodyList>> GetBodyPostureResult();
    orvik::Task<std::shared_ptr<BridgeTextureList>> GetEntityRecognizeResult();
    orvik::Task<TexturePtr> GetPersonMaskingResult();
    orvik::Task<TexturePtr> GetSegmentCommonResult();
    orvik::Task<std::shared_ptr<HairList>> GetSegmentHairResult();
    orvik::Task<TexturePtr> GetSegmentSimilarResult(TexturePtr mask);

    void FaceDetectorCleanup();
    void BodyPostureCleanup();
    void EntityRecognizeCleanup();
    void PersonMaskingCleanup();
    void SegmentCommonCleanup();
    void SegmentHairCleanup();
    void SegmentSimilarCleanup();

    // ---- GPU detectors (FrameCapabilityDetectors.cpp) ----
    TexturePtr GetHighLightDetectResult(float intensity);
    TexturePtr GetHighLightDetectResultV2(float min, float max);
    void HighLightDetectorCleanup();
    orvik::Task<std::shared_ptr<PointList3>> GetCornerDataResult(int maxCount, float quality, float mindistance,
                                                                 float blockSize, float constract);
    std::shared_ptr<PointList3> GetCornerDataResultSynchronously(int maxCount, float quality, float mindistance,
                                                                 float blockSize, float constract);
    void CornerDetectorCleanup();

    // ---- state (cache fields: null until their analysis runs) ----
    std::shared_ptr<BodyList> detectedBodyData;
    bool BodyPostureDataIsValid = false;
    bool CornerDataIsValid = false;
    std::shared_ptr<orvik::gpu::RenderTexture> constractTexture;
    std::map<std::string, CornerDataCache> cornerDataCacheDict;
    std::shared_ptr<BridgeTextureList> entityTextures;
    bool EntityRecognizeDataIsValid = false;
    std::shared_ptr<Face::FaceList> detectedFaceData;
    bool FaceDetectDataIsValid = false;
    std::shared_ptr<orvik::gpu::RenderTexture> highLightMask;
    float lastHighlightIntensity = -1.0f;
    float lastHighlightMinRange = -1.0f;
    float lastHighlightMaxRange = -1.0f;
    std::shared_ptr<ZRBridgeTexture> personMaskTexture;
    bool PersonMaskingDataIsValid = false;
    std::shared_ptr<ZRBridgeTexture> segmentCommonTexture;
    bool SegmentCommonDataIsValid = false;
    std::shared_ptr<HairList> hairMasks;
    bool SegmentHairDataIsValid = false;
    // The similar-region mask last returned; the cache itself is keyed by mask (segmentSimilarByMask_).
    std::shared_ptr<ZRBridgeTexture> segmentSimilarTexture;
    bool SegmentSimilarDataIsValid = false;
    std::int32_t DetectResultsHash = 0;
    std::shared_ptr<orvik::gpu::RenderTexture> sourceTexture;
    // Detector materials by shader path (none for an empty or missing path); created by Init.
    std::unique_ptr<Common::AutoCachedLoader<std::string, std::shared_ptr<orvik::gpu::Material>>>
        resourceShaderLoader;

private:
    friend class Singleton<ZRFrameCapability>;
    ZRFrameCapability();

    // Ends every pending request: waiters get cancelled results, handles are freed; a late reply to
    // one of them only frees the host blocks the engine owns.
    static void EndPendingRequests();

    // The mask's identity for the similar-region cache.
    struct SimilarEntry {
        std::weak_ptr<orvik::gpu::Texture> mask;
        std::shared_ptr<ZRBridgeTexture> texture;
        std::optional<orvik::Task<TexturePtr>> pending;
    };
    std::map<const orvik::gpu::Texture*, SimilarEntry> segmentSimilarByMask_;

    // The request of this frame still awaited by the queries of its kind (shared by concurrent callers).
    std::optional<orvik::Task<std::shared_ptr<BridgeTextureList>>> entityPending_;
    std::optional<orvik::Task<TexturePtr>> personMaskPending_;
    std::optional<orvik::Task<TexturePtr>> segmentCommonPending_;
    std::optional<orvik::Task<std::shared_ptr<HairList>>> hairPending_;

    orvik::Task<std::shared_ptr<BridgeTextureList>> RunEntityRecognize();
    // One whole-frame mask query (person, common subject): the texture it publishes, its validity
    // flag, the request in flight and the native call that answers it.
    struct MaskQuery {
        std::shared_ptr<ZRBridgeTexture> ZRFrameCapability::*texture;
        bool ZRFrameCapability::*valid;
        std::optional<orvik::Task<TexturePtr>> ZRFrameCapability::*pending;
        orvik::Task<NativeResult<ZRBridgeTextureDescription>> (ZRFrameCapability::*native)(const TexturePtr&);
    };
    static const MaskQuery kPersonMask;
    static const MaskQuery kSegmentCommon;
    orvik::Task<TexturePtr> GetMaskResult(const MaskQuery& query);
    orvik::Task<TexturePtr> RunMaskQuery(const MaskQuery& query);
    void CleanupMask(const MaskQuery& query);
    orvik::Task<std::shared_ptr<HairList>> RunSegmentHair();
    orvik::Task<TexturePtr> RunSegmentSimilar(TexturePtr mask);
};

}  // namespace ZRCoreRender
