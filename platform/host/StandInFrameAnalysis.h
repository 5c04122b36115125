#pragma once
// A stand-in for the host's frame-analysis library, for tests and the command-line host.
//
// It analyses nothing. Each request is recorded (entry name and arguments) and stays pending until
// it is completed here: delivered with a status and the fixture record set for its entry,
// cancelled (status 2, empty record), or never. A completion calls the engine's callback exactly
// once, with the context of the request, on the engine's main thread (orvik::MainThread): a
// completion asked for on the main thread runs at once, one asked for on another thread is posted
// to the main thread. With no main thread bound, the calling thread stands in for it. Requests
// still pending when the library is destroyed, and completions posted but not yet run then, are
// dropped without calling back.
//
// What a delivered record points to is made at delivery, on the main thread, and lives until the
// callback returns:
// - the face landmarks are the fixture's own floats (null when the fixture has none);
// - mask textures are RGBA8 GL textures made in the engine's GL context from the fixture's
//   pixels, released after the callback (the engine copies them);
// - every block handed out (corner and posture floats, the entity texture array, both hair
//   arrays) is allocated with malloc, because the engine frees some of them with free. The
//   library itself frees, after the callback, the blocks the engine never frees (posture floats,
//   the entity array); the corner block and the hair arrays are left to the engine.
// Blocks handed out and blocks the library freed itself are counted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/HostInterfaces.h"

namespace orvik::host {

class StandInFrameAnalysis : public FrameAnalysisLibrary {
public:
    // A mask texture: width x height RGBA8 pixels, rows bottom-up (all zero when `rgba` is empty).
    // A width or height below 1 makes no texture: the record then carries handle 0 and these sizes.
    struct MaskFixture {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> rgba;
    };
    struct HairFixture {
        MaskFixture mask;
        ZRBoundsDescription bounds{};
    };

    // One request as the engine made it.
    struct Request {
        uint64_t id = 0;                                                // from 1, in request order
        std::string entry;                                              // "NativeFaceDetect", ...
        nlohmann::ordered_json args = nlohmann::ordered_json::object();  // arguments by name
        void* context = nullptr;
        std::thread::id thread;  // the thread the engine called on
    };

    StandInFrameAnalysis();
    ~StandInFrameAnalysis() override;
    StandInFrameAnalysis(const StandInFrameAnalysis&) = delete;
    StandInFrameAnalysis& operator=(const StandInFrameAnalysis&) = delete;

    // ---- fixtures: what a delivery of each entry hands out (read at delivery; default: empty) ----
    // The record as given, with `points` replaced by these floats (null when empty).
    void SetFaces(const NativeFacesData& record, std::vector<float> points);
    // Float blocks: the count is the number of whole items (54 floats per person, 3 per corner).
    void SetBodyPosture(std::vector<float> floats);
    void SetCorners(std::vector<float> floats);
    void SetEntities(std::vector<MaskFixture> masks);
    void SetPersonMask(MaskFixture mask);
    void SetCommonMask(MaskFixture mask);
    void SetSimilarMask(MaskFixture mask);
    // One texture and one bounds record per mask; hairCount is the number of masks.
    void SetHair(std::vector<HairFixture> hair);

    // ---- requests ----
    std::vector<Request> Requests() const;  // every request, in order
    std::vector<Request> Pending() const;   // the requests not completed yet, in order
    std::size_t PendingCount() const;

    // Completes a pending request: with `statusCode` and its entry's fixture, or cancelled (status
    // 2, empty record). False (and nothing else) when the request is not pending.
    bool Deliver(uint64_t id, int32_t statusCode = 0);
    bool Cancel(uint64_t id);
    // Completes every pending request in request order; returns how many.
    std::size_t DeliverAll(int32_t statusCode = 0);
    std::size_t CancelAll();

    // ---- counts ----
    std::size_t BlocksHandedOut() const;     // malloc'd blocks put into delivered records
    std::size_t BlocksFreedByLibrary() const;  // of those, the ones freed here after the callback

    // The engine's bridge-texture creation function, once it has handed it over (else null).
    CreateBridgeTextureFunc BridgeTextureCreator() const;

    // ---- FrameAnalysisLibrary ----
    void NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                          NativeFacesCallback callback) override;
    void NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeArrayDataCallback callback) override;
    void NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount, double quality,
                            double mindistance, double blockSize, void* context,
                            NativeArrayDataCallback callback) override;
    void NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                               NativeTextureArrayCallback callback) override;
    void NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeSegmentHairCallback callback) override;
    void NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context, NativeTextureCallback callback) override;
    void ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) override;

    // The stand-in has no video decoder: these throw HostError.
    void NativeVideoDecoderInit(const HostString& videoPath, void* context, NativeVideoInitCallback callback) override;
    void NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex, int32_t requestFrameWidth,
                                     int32_t requestFrameHeight, void* context,
                                     NativeVideoSeekCallback callback) override;
    void NativeVideoDecoderCleanup(const HostString& videoPath) override;

private:
    struct Fixtures;
    struct Counters;
    // Runs on the main thread; `fixtures` is null for a cancellation.
    using Completion = std::function<void(const Fixtures* fixtures, int32_t statusCode, Counters& counters)>;
    struct Entry {
        Request request;
        Completion complete;
    };
    void addRequest(std::string entry, nlohmann::ordered_json args, void* context, Completion complete);
    bool complete(uint64_t id, bool cancel, int32_t statusCode);

    mutable std::mutex mutex_;
    std::unique_ptr<Fixtures> fixtures_;
    std::vector<Request> requests_;
    std::vector<Entry> pending_;
    uint64_t nextId_ = 1;
    CreateBridgeTextureFunc createBridgeTexture_ = nullptr;
    // Shared with posted completions, which run only while the library lives.
    std::shared_ptr<Counters> counters_;
};

}  // namespace orvik::host
