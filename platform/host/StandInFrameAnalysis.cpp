/*
 * Answers frame-analysis requests with prepared records, at the moment the caller chooses. An
 * entry wraps the engine's callback and context in a completion and passes it to addRequest, which
 * stores it under an id; complete later takes it out, copies the fixtures and runs it at once or
 * posts it to the main thread. One mutex guards the fixtures, the request lists and the stored
 * creation function, while the two block counters are atomic. Fixtures have to be set before a
 * delivery is asked for, not before the request is made. The mutex is not held while a callback
 * runs, so a callback may call into this class again.
 */
#include "platform/host/StandInFrameAnalysis.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/gpu/Texture.h"
#include "platform/tasks/MainThread.h"

namespace orvik::host {

// Has to stay copyable by value: complete copies the whole struct, pixels and floats included, for
// each delivery.
struct StandInFrameAnalysis::Fixtures {
    NativeFacesData faces{};
    std::vector<float> facePoints;
    std::vector<float> posture;
    std::vector<float> corners;
    std::vector<MaskFixture> entities;
    MaskFixture person;
    MaskFixture common;
    MaskFixture similar;
    std::vector<HairFixture> hair;
};

// Doubles as the sign that the library still exists. The library holds the lasting reference and
// completions hold weak ones, so a failed lock means it was destroyed.
struct StandInFrameAnalysis::Counters {
    std::atomic<std::size_t> handedOut{0};
    std::atomic<std::size_t> freedByLibrary{0};
};

namespace {

using Textures = std::vector<std::shared_ptr<gpu::Texture2D>>;

constexpr int32_t kCancelled = 2;
constexpr std::size_t kFloatsPerPerson = 54;
constexpr std::size_t kFloatsPerCorner = 3;

// A malloc'd copy of `count` records (null for none): the engine frees such blocks with free.
template <class T>
T* handOut(const T* data, std::size_t count, std::atomic<std::size_t>& handedOut) {
    // Empty input gives null and is not counted, so the tally covers real allocations only.
    if (count == 0) return nullptr;
    void* block = std::malloc(sizeof(T) * count);
    if (block == nullptr) throw std::bad_alloc();
    // A byte copy, so T has to be trivially copyable, as the plain record types and floats used
    // here are.
    std::memcpy(block, data, sizeof(T) * count);
    // Relaxed order is enough because the counter is only a tally; no other data is published
    // through it.
    handedOut.fetch_add(1, std::memory_order_relaxed);
    return static_cast<T*>(block);
}

// The whole vector is copied, but the count is in items and rounds down. With 54 floats per item,
// 110 floats give a block of 110 floats and a count of 2; 50 floats give a non-null block with a
// count of 0.
ZRArrayDataDescription floatBlock(const std::vector<float>& floats, std::size_t floatsPerItem,
                                  std::atomic<std::size_t>& handedOut) {
    ZRArrayDataDescription d{};
    d.dataPtr = handOut(floats.data(), floats.size(), handedOut);
    d.dataCount = static_cast<int32_t>(floats.size() / floatsPerItem);
    return d;
}

// The texture of a mask fixture, made in the current GL context; kept in `keep` until the callback
// has returned.
ZRBridgeTextureDescription maskTexture(const StandInFrameAnalysis::MaskFixture& mask, Textures& keep) {
    // The sizes are filled in before the size check, so a mask without a texture still reports its
    // width and height next to handle 0.
    ZRBridgeTextureDescription d{};
    d.width = mask.width;
    d.height = mask.height;
    if (mask.width < 1 || mask.height < 1) return d;
    auto texture = gpu::Texture2D::Create(mask.width, mask.height, gpu::TextureFormat::RGBA32, "stand-in mask");
    if (!mask.rgba.empty()) {
        texture->LoadRawTextureData(mask.rgba);
        texture->Apply();
    }
    // The handle is a bare number that keeps nothing alive. It is read before the move below,
    // which leaves `texture` null; from then on `keep` owns the texture.
    d.texture = static_cast<uint64_t>(texture->GetNativeTexturePtr());
    keep.push_back(std::move(texture));
    return d;
}

// Frees a block the engine never frees, once the callback has returned.
void freeByLibrary(void* block, std::atomic<std::size_t>& freed) {
    // Cancelled and empty records carry null; skipping them keeps the freed count comparable with
    // the handed-out count.
    if (block == nullptr) return;
    std::free(block);
    freed.fetch_add(1, std::memory_order_relaxed);
}

nlohmann::ordered_json textureArgs(uint64_t texture, int32_t width, int32_t height) {
    // A braced list of pairs that start with a string becomes a JSON object, and ordered_json
    // keeps the keys in this order.
    return {{"texture", texture}, {"width", width}, {"height", height}};
}

}  // namespace

StandInFrameAnalysis::StandInFrameAnalysis()
    : fixtures_(std::make_unique<Fixtures>()), counters_(std::make_shared<Counters>()) {}

// Pending requests go with the entries; posted completions find the counters gone and drop out.
StandInFrameAnalysis::~StandInFrameAnalysis() = default;

// ---- fixtures ----

void StandInFrameAnalysis::SetFaces(const NativeFacesData& record, std::vector<float> points) {
    std::lock_guard lock(mutex_);
    fixtures_->faces = record;
    // The caller's pointer is dropped because its lifetime is unknown here. The face completion
    // points the record at the floats of its own fixture copy instead.
    fixtures_->faces.points = nullptr;
    fixtures_->facePoints = std::move(points);
}
void StandInFrameAnalysis::SetBodyPosture(std::vector<float> floats) {
    std::lock_guard lock(mutex_);
    fixtures_->posture = std::move(floats);
}
void StandInFrameAnalysis::SetCorners(std::vector<float> floats) {
    std::lock_guard lock(mutex_);
    fixtures_->corners = std::move(floats);
}
void StandInFrameAnalysis::SetEntities(std::vector<MaskFixture> masks) {
    std::lock_guard lock(mutex_);
    fixtures_->entities = std::move(masks);
}
void StandInFrameAnalysis::SetPersonMask(MaskFixture mask) {
    std::lock_guard lock(mutex_);
    fixtures_->person = std::move(mask);
}
void StandInFrameAnalysis::SetCommonMask(MaskFixture mask) {
    std::lock_guard lock(mutex_);
    fixtures_->common = std::move(mask);
}
void StandInFrameAnalysis::SetSimilarMask(MaskFixture mask) {
    std::lock_guard lock(mutex_);
    fixtures_->similar = std::move(mask);
}
void StandInFrameAnalysis::SetHair(std::vector<HairFixture> hair) {
    std::lock_guard lock(mutex_);
    fixtures_->hair = std::move(hair);
}

// ---- requests and completions ----

std::vector<StandInFrameAnalysis::Request> StandInFrameAnalysis::Requests() const {
    // Returns a copy, completed requests included: complete erases from pending_ only, so this
    // list just grows.
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<StandInFrameAnalysis::Request> StandInFrameAnalysis::Pending() const {
    std::lock_guard lock(mutex_);
    std::vector<Request> out;
    out.reserve(pending_.size());
    // Only the request part is copied; the completion stays in pending_, so listing requests
    // cannot cause one to run twice.
    for (const auto& e : pending_) out.push_back(e.request);
    return out;
}

std::size_t StandInFrameAnalysis::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void StandInFrameAnalysis::addRequest(std::string entry, nlohmann::ordered_json args, void* context,
                                      Completion complete) {
    std::lock_guard lock(mutex_);
    Request r;
    // Ids are given out under the lock, and erasing keeps the order, so pending_ stays sorted by
    // id.
    r.id = nextId_++;
    r.entry = std::move(entry);
    r.args = std::move(args);
    r.context = context;
    // Has to be read here, in the engine's own call, since the completion may run on another
    // thread.
    r.thread = std::this_thread::get_id();
    // Copied before `r` is moved into the pending entry below; the other way round the log would
    // receive a moved-from request.
    requests_.push_back(r);
    // A request without a callback is recorded but cannot be answered.
    if (complete) pending_.push_back(Entry{std::move(r), std::move(complete)});
}

// Shared path of delivery and cancellation. True means the completion was taken, not that the
// callback has already run: when it is posted, this returns first.
bool StandInFrameAnalysis::complete(uint64_t id, bool cancel, int32_t statusCode) {
    Completion completion;
    std::shared_ptr<const Fixtures> fixtures;
    {
        // The lock covers only the lookup, the removal and the copy. The mutex is not recursive,
        // so running the callback under it would deadlock as soon as the callback made a new
        // request.
        std::lock_guard lock(mutex_);
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.request.id == id; });
        if (it == pending_.end()) return false;
        completion = std::move(it->complete);
        // Removing the entry before running it is what limits a request to one callback. Of two
        // threads completing the same id, one finds the entry and the other gets false.
        pending_.erase(it);
        // The fixture as it is now: later changes do not reach a completion already asked for.
        if (!cancel) fixtures = std::make_shared<const Fixtures>(*fixtures_);
    }
    // A weak reference, so that a posted completion does not keep the counters, and with them the
    // sign of life, in existence.
    std::weak_ptr<Counters> alive = counters_;
    auto run = [alive, completion = std::move(completion), fixtures = std::move(fixtures), cancel, statusCode] {
        // The locked reference keeps the counters valid until the callback returns, even if the
        // callback destroys the library.
        const std::shared_ptr<Counters> counters = alive.lock();
        if (!counters) return;  // the library is gone: dropped
        completion(fixtures.get(), cancel ? kCancelled : statusCode, *counters);
    };
    // With no main thread bound there is nowhere to post to, so the completion runs on the calling
    // thread.
    if (MainThread::IsMainThread() || !MainThread::IsBound()) {
        run();
    } else {
        MainThread::Post(std::move(run));
    }
    return true;
}

bool StandInFrameAnalysis::Deliver(uint64_t id, int32_t statusCode) { return complete(id, false, statusCode); }
bool StandInFrameAnalysis::Cancel(uint64_t id) { return complete(id, true, kCancelled); }

std::size_t StandInFrameAnalysis::DeliverAll(int32_t statusCode) {
    std::size_t n = 0;
    // Walks a copy of the pending list taken at the start, so requests made by a callback during
    // the loop stay pending. One that a callback completes itself returns false here and is not
    // counted: with three pending, if the first callback cancels the second, the result is 2. Each
    // call copies the fixtures anew, so changes made by a callback that ran at once reach the
    // later deliveries.
    for (const Request& r : Pending()) n += complete(r.id, false, statusCode) ? 1 : 0;
    return n;
}

std::size_t StandInFrameAnalysis::CancelAll() {
    std::size_t n = 0;
    for (const Request& r : Pending()) n += complete(r.id, true, kCancelled) ? 1 : 0;
    return n;
}

std::size_t StandInFrameAnalysis::BlocksHandedOut() const {
    return counters_->handedOut.load(std::memory_order_relaxed);
}
std::size_t StandInFrameAnalysis::BlocksFreedByLibrary() const {
    return counters_->freedByLibrary.load(std::memory_order_relaxed);
}

CreateBridgeTextureFunc StandInFrameAnalysis::BridgeTextureCreator() const {
    std::lock_guard lock(mutex_);
    return createBridgeTexture_;
}

// ---- the entries ----

void StandInFrameAnalysis::NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                                            NativeFacesCallback callback) {
    Completion done;
    if (callback) {
        done = [callback, context](const Fixtures* f, int32_t status, Counters&) {
            NativeFacesData record{};
            if (f) {
                record = f->faces;
                // These floats belong to the fixture copy that the running completion holds, so
                // the pointer is good only until the callback returns.
                record.points = f->facePoints.empty() ? nullptr : f->facePoints.data();
            }
            callback(context, record, status);
        };
    }
    addRequest("NativeFaceDetect", textureArgs(texture, width, height), context, std::move(done));
}

void StandInFrameAnalysis::NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                                             NativeArrayDataCallback callback) {
    Completion done;
    if (callback) {
        done = [callback, context](const Fixtures* f, int32_t status, Counters& counters) {
            // A cancellation has no fixtures and yields a null block with count 0.
            const ZRArrayDataDescription record =
                f ? floatBlock(f->posture, kFloatsPerPerson, counters.handedOut) : ZRArrayDataDescription{};
            callback(context, record, status);
            // `record` is passed to the callback by value, so this copy still holds the original
            // pointer to free.
            freeByLibrary(record.dataPtr, counters.freedByLibrary);  // the engine never frees a posture block
        };
    }
    addRequest("NativeBodyPosture", textureArgs(texture, width, height), context, std::move(done));
}

void StandInFrameAnalysis::NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount,
                                              double quality, double mindistance, double blockSize, void* context,
                                              NativeArrayDataCallback callback) {
    // The shared texture arguments come first, and the further ones are appended in the order of
    // the parameters.
    nlohmann::ordered_json args = textureArgs(texture, width, height);
    args["maxCount"] = maxCount;
    args["quality"] = quality;
    args["mindistance"] = mindistance;
    args["blockSize"] = blockSize;
    Completion done;
    if (callback) {
        done = [callback, context](const Fixtures* f, int32_t status, Counters& counters) {
            // The engine frees the block after copying it.
            callback(context, f ? floatBlock(f->corners, kFloatsPerCorner, counters.handedOut) : ZRArrayDataDescription{},
                     status);
        };
    }
    addRequest("NativeCornerDetect", std::move(args), context, std::move(done));
}

void StandInFrameAnalysis::NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                                                 NativeTextureArrayCallback callback) {
    Completion done;
    if (callback) {
        done = [callback, context](const Fixtures* f, int32_t status, Counters& counters) {
            ZRBridgeTextureArrayDescription record{};
            // Declared outside the block below so that the textures outlive the callback.
            Textures keep;
            if (f && !f->entities.empty()) {
                std::vector<ZRBridgeTextureDescription> items;
                // A mask without a usable size still takes a slot, with handle 0, so array
                // positions match the fixture list.
                for (const auto& mask : f->entities) items.push_back(maskTexture(mask, keep));
                record.texturesPtr = handOut(items.data(), items.size(), counters.handedOut);
                record.textureCount = static_cast<int32_t>(items.size());
            }
            callback(context, record, status);
            freeByLibrary(record.texturesPtr, counters.freedByLibrary);  // the engine never frees an entity array
        };
    }
    addRequest("NativeEntityRecognize", textureArgs(texture, width, height), context, std::move(done));
}

namespace {
// A completion answering with one mask texture of the fixture that `pick` selects.
template <class Pick>
auto maskCompletion(NativeTextureCallback callback, void* context, Pick pick) {
    // The parameters are `auto` because Fixtures and Counters are private nested types that this
    // free function cannot name.
    return [callback, context, pick](const auto* f, int32_t status, auto&) {
        Textures keep;
        const ZRBridgeTextureDescription record = f ? maskTexture(pick(*f), keep) : ZRBridgeTextureDescription{};
        callback(context, record, status);
    };
}
}  // namespace

void StandInFrameAnalysis::NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                                               NativeTextureCallback callback) {
    Completion done;
    // The explicit reference return type matters: a plain lambda would return the mask by value
    // and copy its pixels.
    if (callback) done = maskCompletion(callback, context, [](const Fixtures& f) -> const MaskFixture& { return f.person; });
    addRequest("NativePersonMasking", textureArgs(texture, width, height), context, std::move(done));
}

void StandInFrameAnalysis::NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                                               NativeTextureCallback callback) {
    Completion done;
    if (callback) done = maskCompletion(callback, context, [](const Fixtures& f) -> const MaskFixture& { return f.common; });
    addRequest("NativeSegmentCommon", textureArgs(texture, width, height), context, std::move(done));
}

void StandInFrameAnalysis::NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context,
                                                NativeTextureCallback callback) {
    Completion done;
    if (callback) done = maskCompletion(callback, context, [](const Fixtures& f) -> const MaskFixture& { return f.similar; });
    // This entry takes no width or height, so its arguments are just the two handles.
    addRequest("NativeSegmentSimilar", {{"texture", texture}, {"mask", mask}}, context, std::move(done));
}

void StandInFrameAnalysis::NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                                             NativeSegmentHairCallback callback) {
    Completion done;
    if (callback) {
        done = [callback, context](const Fixtures* f, int32_t status, Counters& counters) {
            NativeSegmentHairData record{};
            Textures keep;
            if (f && !f->hair.empty()) {
                std::vector<ZRBridgeTextureDescription> textures;
                std::vector<ZRBoundsDescription> bounds;
                for (const auto& h : f->hair) {
                    // Both lists grow together, so texture i and bounds i describe the same hair
                    // fixture.
                    textures.push_back(maskTexture(h.mask, keep));
                    bounds.push_back(h.bounds);
                }
                record.hairTexturesPtr = handOut(textures.data(), textures.size(), counters.handedOut);
                record.hairBoundsPtr = handOut(bounds.data(), bounds.size(), counters.handedOut);
                record.hairCount = static_cast<int32_t>(f->hair.size());
            }
            // The engine frees both arrays after copying them.
            callback(context, record, status);
        };
    }
    addRequest("NativeSegmentHair", textureArgs(texture, width, height), context, std::move(done));
}

void StandInFrameAnalysis::ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) {
    {
        // Kept in its own scope because addRequest locks the same mutex; holding it across that
        // call would deadlock.
        std::lock_guard lock(mutex_);
        createBridgeTexture_ = createTextureHandle;
    }
    // Logs only whether a function was given. The empty completion means the entry shows up in
    // Requests but never in Pending.
    addRequest("ZRBridgeTextureManagerInit", {{"createTextureHandle", createTextureHandle != nullptr}}, nullptr, {});
}

// The three decoder entries throw before anything is recorded, so such calls leave no trace in the
// request lists and their callbacks are not called.
void StandInFrameAnalysis::NativeVideoDecoderInit(const HostString&, void*, NativeVideoInitCallback) {
    throw HostError("the stand-in frame-analysis library has no video decoder (NativeVideoDecoderInit)");
}
void StandInFrameAnalysis::NativeVideoDecoderSeekFrame(const HostString&, int64_t, int32_t, int32_t, void*,
                                                       NativeVideoSeekCallback) {
    throw HostError("the stand-in frame-analysis library has no video decoder (NativeVideoDecoderSeekFrame)");
}
void StandInFrameAnalysis::NativeVideoDecoderCleanup(const HostString&) {
    throw HostError("the stand-in frame-analysis library has no video decoder (NativeVideoDecoderCleanup)");
}

}  // namespace orvik::host
