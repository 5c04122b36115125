// The analyses of the host's frame-analysis library: faces, body posture, entity, person, subject,
// hair and similar-region masks, each cached for the current frame, and their clean-ups.
//
// A query answers from its cache, or joins the request of its kind this frame still awaits, or
// starts one. A reply that arrives after a new frame (DetectResultsHash differs from the one taken
// at the request) is dropped; the host blocks the engine owns are freed all the same.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/capability/ZRFrameCapability.h"

namespace ZRCoreRender {

namespace {

using TexturePtr = ZRFrameCapability::TexturePtr;

// Runs `f` when the scope ends, however it ends.
template <class F>
class AtScopeEnd {
public:
    explicit AtScopeEnd(F f) : f_(std::move(f)) {}
    // In a coroutine this runs when the body ends by co_return or by an exception, not at each
    // suspension. The function must not throw, since destructors are noexcept by default.
    ~AtScopeEnd() { f_(); }
    // A copy would run the function a second time, for instance freeing host arrays twice.
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    F f_;
};

constexpr int kLandmarkCount = 106;
constexpr int kMaxFaces = 6;
// 18 joints of 3 floats each; the two constants must change together.
constexpr int kFloatsPerPerson = 54;
constexpr int kJointsPerPerson = 18;

TexturePtr BlackTexture() { return orvik::gpu::Texture2D::blackTexture(); }

// Releases a bridge texture through the registry (which unregisters it). Without a registry (it was
// released first, taking its textures with it) the texture is only released, and no new registry
// is made for it.
void ReleaseBridge(const std::shared_ptr<ZRBridgeTexture>& texture) {
    // Null is accepted, so the clean-ups can pass a cache field that was never filled.
    if (!texture) return;
    if (ZRBridgeTextureManager::HasInstance())
        ZRBridgeTextureManager::Instance()->ReleaseBridgeTexture(texture);
    else
        texture->DestroyImmediate(false);
}

// Moves p 12 % of the way towards q.
void PullTowards(orvik::Vector2& p, const orvik::Vector2& q) { p = p + (q - p) * 0.12f; }

// Waits for a shared pending task, or starts it (through `run`) and shares it while it waits.
template <class R, class Run>
orvik::Task<R> Join(std::optional<orvik::Task<R>>& slot, Run run) {
    // Every caller that arrives during the wait gets a task for the same request, and so the same
    // result or the same exception.
    if (slot) return *slot;
    orvik::Task<R> task = run();
    // A task that finished inside run() has already executed its scope-end reset of the slot.
    // Storing it now would leave a finished task there with nothing to remove it until the next
    // clean-up.
    if (!task.IsCompleted()) slot = task;
    return task;
}

}  // namespace

// ---- faces ----

orvik::Task<std::shared_ptr<Face::FaceList>> ZRFrameCapability::GetFaceDetectResult() {
    if (!sourceTexture) co_return std::make_shared<Face::FaceList>();
    if (detectedFaceData) co_return detectedFaceData;
    auto list = std::make_shared<Face::FaceList>();
    // The list is published before the wait. A second query in the meantime returns this same list
    // at once, still empty, and it is filled in place when the reply arrives.
    detectedFaceData = list;
    const std::int32_t hash = DetectResultsHash;
    NativeResult<NativeFacesData> result;
    try {
        result = co_await NativeFaceDetect(sourceTexture);
    } catch (...) {
        // Compared first, because a clean-up and a newer query may have put another list here
        // during the wait.
        if (detectedFaceData == list) detectedFaceData.reset();  // the next query asks again
        throw;
    }
    // The hash catches a new frame; the list comparison catches a FaceDetectorCleanup within the
    // same frame, which leaves the hash as it was.
    if (result.cancelled || hash != DetectResultsHash || detectedFaceData != list)
        co_return std::make_shared<Face::FaceList>();

    const NativeFacesData& record = result.record;
    FaceDetectDataIsValid = record.faceCount > 0;
    const NativeFacesDataCopy copy = CopyFacesData(record);
    // With 8 faces reported, only the first 6 are converted.
    const int count = std::min(copy.faceCount, kMaxFaces);
    for (int f = 0; f < count; ++f) {
        const NativeFaceDataItem& item = copy.item(f);
        auto face = std::make_shared<Face::ZRUFaceFeature>();
        list->push_back(face);
        face->ClearAll();
        Face::PointList points(kLandmarkCount);
        for (int k = 0; k < kLandmarkCount; ++k) {
            // Coordinates are stored as x, y pairs, face after face: landmark 3 of face 1 starts
            // at kFloatsPerFace + 6.
            const std::size_t at = static_cast<std::size_t>(kFloatsPerFace) * f + 2 * k;
            points[k] = orvik::Vector2(copy.points[at], copy.points[at + 1]);
        }
        // The inner lower lip sits slightly inside the detected one.
        PullTowards(points[103], points[97]);
        // Each pair's indices add up to 200. A point at y 10 whose partner is at y 20 moves to
        // 11.2.
        PullTowards(points[102], points[98]);
        PullTowards(points[101], points[99]);
        // All three lists start from the adjusted points, so OrgPoints does not hold the raw
        // landmarks either.
        face->OrgPoints = points;
        face->allPoints = points;
        face->SmoothPoints = points;
        face->faceId = std::to_string(item.faceID);
        face->isValid = true;
        face->FaceState = std::make_shared<Face::ZRUFaceState>();
        face->FaceState->headPitch = item.pitch;
        face->FaceState->headYaw = item.yaw;
        face->FaceState->headRoll = item.roll;
        // Despite the field's name this is a plain distance between two landmarks, in the units of
        // the landmarks, not divided by anything.
        face->HeadWidthRatio = orvik::Vector2::Distance(points[0], points[32]);
    }
    co_return list;
}

// Clearing the list in place also empties it for callers that still hold it. Resetting the field
// makes a request still waiting see that its list was replaced, so it drops its reply.
void ZRFrameCapability::FaceDetectorCleanup() {
    FaceDetectDataIsValid = false;
    if (detectedFaceData) detectedFaceData->clear();
    detectedFaceData.reset();
}

// ---- body posture ----

orvik::Task<std::shared_ptr<ZRFrameCapability::BodyList>> ZRFrameCapability::GetBodyPostureResult() {
    if (!sourceTexture) co_return std::make_shared<BodyList>();
    if (detectedBodyData) co_return detectedBodyData;
    auto list = std::make_shared<BodyList>();
    // Published before the wait, as for faces, with the same checks after it.
    detectedBodyData = list;
    const std::int32_t hash = DetectResultsHash;
    NativeResult<ZRArrayDataDescription> result;
    try {
        result = co_await NativeBodyPosture(sourceTexture);
    } catch (...) {
        if (detectedBodyData == list) detectedBodyData.reset();
        throw;
    }
    if (result.cancelled || hash != DetectResultsHash || detectedBodyData != list)
        co_return std::make_shared<BodyList>();

    const ZRArrayDataDescription& record = result.record;
    // dataCount counts persons, not floats: 2 persons mean 108 floats to copy. The flag reflects
    // this count alone.
    BodyPostureDataIsValid = record.dataCount > 0;
    if (record.dataCount > 0) {
        // The posture block stays the library's: copied, never freed.
        const auto floats = IntPtrExtension::ToArray<float>(record.dataPtr, record.dataCount * kFloatsPerPerson);
        if (floats) {
            for (int i = 0; i < record.dataCount; ++i) {
                std::vector<orvik::Vector3> person;
                person.reserve(kJointsPerPerson);
                for (int j = 0; j < kJointsPerPerson; ++j) {
                    // Joint 2 of person 1 starts at 54 + 6 = 60 and takes floats 60, 61 and 62.
                    const std::size_t at = static_cast<std::size_t>(kFloatsPerPerson) * i + 3 * j;
                    person.emplace_back((*floats)[at], (*floats)[at + 1], (*floats)[at + 2]);
                }
                list->push_back(std::move(person));
            }
        }
    }
    co_return list;
}

// Unlike the face clean-up, this does not empty the list, so a caller holding it keeps its joints.
void ZRFrameCapability::BodyPostureCleanup() {
    BodyPostureDataIsValid = false;
    detectedBodyData.reset();
}

// ---- entities ----

orvik::Task<std::shared_ptr<ZRFrameCapability::BridgeTextureList>> ZRFrameCapability::GetEntityRecognizeResult() {
    if (!sourceTexture) co_return std::make_shared<BridgeTextureList>();
    if (entityTextures) co_return entityTextures;
    auto task = Join(entityPending_, [this] { return RunEntityRecognize(); });
    co_return co_await task;
}

orvik::Task<std::shared_ptr<ZRFrameCapability::BridgeTextureList>> ZRFrameCapability::RunEntityRecognize() {
    const std::int32_t hash = DetectResultsHash;
    AtScopeEnd done([this, hash] {
        // After a new frame the slot may hold that frame's request, which an old one must not
        // remove. Within the frame, the reset also runs on failure, so the next query can ask
        // again.
        if (hash == DetectResultsHash) entityPending_.reset();
    });
    const auto result = co_await NativeEntityRecognizeResult(sourceTexture);
    if (result.cancelled || hash != DetectResultsHash) co_return std::make_shared<BridgeTextureList>();

    auto list = std::make_shared<BridgeTextureList>();
    // The entity array stays the library's.
    if (const auto descriptions = textures(result.record)) {
        try {
            // If the third conversion throws, the two textures already made are released here,
            // since no cache or caller knows them yet.
            for (const auto& d : *descriptions)
                list->push_back(ZRBridgeTextureDescriptionExtension::ToBridgeTexture(d, true));
        } catch (...) {
            for (const auto& t : *list) ReleaseBridge(t);
            throw;
        }
    }
    EntityRecognizeDataIsValid = result.record.textureCount > 0;
    // An empty list is cached too. Later queries in this frame then return it without a new
    // request, because the test is for a null pointer and not for content.
    entityTextures = list;
    co_return list;
}

void ZRFrameCapability::EntityRecognizeCleanup() {
    EntityRecognizeDataIsValid = false;
    // This forgets the shared task but does not stop the request. A reply that lands while the
    // hash is unchanged is still cached.
    entityPending_.reset();
    if (entityTextures) {
        for (const auto& t : *entityTextures) ReleaseBridge(t);
        entityTextures->clear();
    }
    entityTextures.reset();
}

// ---- person and subject masks ----

const ZRFrameCapability::MaskQuery ZRFrameCapability::kPersonMask{
    &ZRFrameCapability::personMaskTexture, &ZRFrameCapability::PersonMaskingDataIsValid,
    &ZRFrameCapability::personMaskPending_, &ZRFrameCapability::NativePersonMaskingResult};
// The coroutines below keep a reference to the MaskQuery across their wait, so these objects must
// have static lifetime; a temporary would dangle.
const ZRFrameCapability::MaskQuery ZRFrameCapability::kSegmentCommon{
    &ZRFrameCapability::segmentCommonTexture, &ZRFrameCapability::SegmentCommonDataIsValid,
    &ZRFrameCapability::segmentCommonPending_, &ZRFrameCapability::NativeSegmentCommonResult};

orvik::Task<TexturePtr> ZRFrameCapability::GetMaskResult(const MaskQuery& query) {
    if (!sourceTexture) co_return BlackTexture();
    if (this->*query.texture) co_return this->*query.texture;
    auto task = Join(this->*query.pending, [this, &query] { return RunMaskQuery(query); });
    co_return co_await task;
}

orvik::Task<TexturePtr> ZRFrameCapability::RunMaskQuery(const MaskQuery& query) {
    const std::int32_t hash = DetectResultsHash;
    AtScopeEnd done([this, hash, &query] {
        if (hash == DetectResultsHash) (this->*query.pending).reset();
    });
    const auto result = co_await (this->*query.native)(sourceTexture);
    if (result.cancelled || hash != DetectResultsHash) co_return BlackTexture();
    auto texture = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(result.record, true);
    // Flag and texture are set after the conversion and without a wait between them, so a
    // conversion that throws changes neither. The texture is cached whatever the flag says.
    this->*query.valid = isValid(result.record);
    this->*query.texture = texture;
    co_return texture;
}

void ZRFrameCapability::CleanupMask(const MaskQuery& query) {
    this->*query.valid = false;
    (this->*query.pending).reset();
    // The texture is released even if a caller still holds the pointer, so a mask must not be used
    // past its clean-up.
    ReleaseBridge(this->*query.texture);
    (this->*query.texture).reset();
}

orvik::Task<TexturePtr> ZRFrameCapability::GetPersonMaskingResult() { return GetMaskResult(kPersonMask); }
void ZRFrameCapability::PersonMaskingCleanup() { CleanupMask(kPersonMask); }
orvik::Task<TexturePtr> ZRFrameCapability::GetSegmentCommonResult() { return GetMaskResult(kSegmentCommon); }
void ZRFrameCapability::SegmentCommonCleanup() { CleanupMask(kSegmentCommon); }

// ---- hair ----

void ZRFrameCapability::SegmentHairData::Cleanup() {
    // Can be repeated: after the first call the pointer is null and ReleaseBridge returns at once.
    ReleaseBridge(hairTexture);
    hairTexture.reset();
    hairTextureBounds = ZRBoundsDescription{};
}

orvik::Task<std::shared_ptr<ZRFrameCapability::HairList>> ZRFrameCapability::GetSegmentHairResult() {
    if (!sourceTexture) co_return std::make_shared<HairList>();
    if (hairMasks) co_return hairMasks;
    auto task = Join(hairPending_, [this] { return RunSegmentHair(); });
    co_return co_await task;
}

orvik::Task<std::shared_ptr<ZRFrameCapability::HairList>> ZRFrameCapability::RunSegmentHair() {
    const std::int32_t hash = DetectResultsHash;
    AtScopeEnd done([this, hash] {
        if (hash == DetectResultsHash) hairPending_.reset();
    });
    auto result = co_await NativeSegmentHairResult(sourceTexture);
    // Leaving before the guard below is right for a cancelled result, whose record is empty. If
    // the request was ended by Cleanup, Complete frees the arrays of the late reply.
    if (result.cancelled) co_return std::make_shared<HairList>();
    // Both arrays are the engine's, whatever becomes of the reply (a missing one is skipped).
    NativeSegmentHairData& record = result.record;
    // Covers each later exit: a stale hash, a failed conversion and success. The guard is declared
    // after result, so it is destroyed first, while the record it refers to still exists.
    AtScopeEnd freeArrays([&record] { ZRCoreRender::Cleanup(record); });
    if (hash != DetectResultsHash) co_return std::make_shared<HairList>();

    auto list = std::make_shared<HairList>();
    const bool found = record.hairCount > 0;
    if (found) {
        const auto textures = hairTextures(record);
        const auto bounds = hairBounds(record);
        // Textures and bounds are paired by index, so both arrays must be present and hold
        // hairCount items. With 2 hairs and no bounds the list stays empty, while the flag still
        // follows the count.
        if (textures && bounds && static_cast<int>(textures->size()) == record.hairCount &&
            static_cast<int>(bounds->size()) == record.hairCount) {
            try {
                for (int i = 0; i < record.hairCount; ++i)
                    list->push_back(SegmentHairData{
                        ZRBridgeTextureDescriptionExtension::ToBridgeTexture((*textures)[i], true), (*bounds)[i]});
            } catch (...) {
                for (auto& h : *list) h.Cleanup();
                throw;
            }
        }
    }
    SegmentHairDataIsValid = found;
    hairMasks = list;
    co_return list;
}

// Holders of the list see it emptied, as its textures are released here.
void ZRFrameCapability::SegmentHairCleanup() {
    SegmentHairDataIsValid = false;
    hairPending_.reset();
    if (hairMasks) {
        for (auto& h : *hairMasks) h.Cleanup();
        hairMasks->clear();
    }
    hairMasks.reset();
}

// ---- similar regions (cached per mask) ----

orvik::Task<TexturePtr> ZRFrameCapability::GetSegmentSimilarResult(TexturePtr mask) {
    if (!sourceTexture) co_return BlackTexture();
    // The map is keyed by the raw address. A null mask gets an entry of its own, because an empty
    // weak pointer locks to null and so matches it.
    const orvik::gpu::Texture* key = mask.get();
    auto it = segmentSimilarByMask_.find(key);
    // The weak pointer does not keep the mask alive. Once the mask is gone, lock() gives null,
    // which differs from a new texture at the same address.
    if (it != segmentSimilarByMask_.end() && it->second.mask.lock() != mask) {
        // Another texture that lives at the address of a mask gone meanwhile.
        ReleaseBridge(it->second.texture);
        segmentSimilarByMask_.erase(it);
        it = segmentSimilarByMask_.end();
    }
    if (it == segmentSimilarByMask_.end()) it = segmentSimilarByMask_.emplace(key, SimilarEntry{mask, nullptr, {}}).first;
    if (it->second.texture) {
        // Also updated on a cache hit, so the field follows the mask last asked for and not the
        // one last computed.
        segmentSimilarTexture = it->second.texture;
        co_return it->second.texture;
    }
    // Named, not a temporary of the co_await expression (GCC 12 destroys those twice).
    auto task = Join(it->second.pending, [this, &mask] { return RunSegmentSimilar(mask); });
    co_return co_await task;
}

// The mask is taken by value so that the coroutine keeps it alive during the wait; its address,
// used as the key, cannot pass to another texture meanwhile.
orvik::Task<TexturePtr> ZRFrameCapability::RunSegmentSimilar(TexturePtr mask) {
    const std::int32_t hash = DetectResultsHash;
    const orvik::gpu::Texture* key = mask.get();
    AtScopeEnd done([this, hash, key] {
        if (hash != DetectResultsHash) return;
        // Looked up again instead of keeping an iterator, because a clean-up during the wait may
        // have erased the entry.
        if (const auto it = segmentSimilarByMask_.find(key); it != segmentSimilarByMask_.end())
            it->second.pending.reset();
    });
    const auto result = co_await NativeSegmentSimilarResult(sourceTexture, mask);
    if (result.cancelled || hash != DetectResultsHash) co_return BlackTexture();
    auto texture = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(result.record, true);
    const auto it = segmentSimilarByMask_.find(key);
    if (it == segmentSimilarByMask_.end()) {
        // The entry was dropped while the request waited (Cleanup): nothing to cache into.
        ReleaseBridge(texture);
        co_return BlackTexture();
    }
    SegmentSimilarDataIsValid = isValid(result.record);
    it->second.texture = texture;
    segmentSimilarTexture = texture;
    co_return texture;
}

void ZRFrameCapability::SegmentSimilarCleanup() {
    SegmentSimilarDataIsValid = false;
    for (auto& [key, entry] : segmentSimilarByMask_) {
        ReleaseBridge(entry.texture);
    }
    segmentSimilarByMask_.clear();
    // Only dropped, not released: it points to a texture of one of the entries, which the loop
    // above has released already.
    segmentSimilarTexture.reset();
}

}  // namespace ZRCoreRender
