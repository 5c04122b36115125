// The frame capability's requests to the host's frame-analysis library and their completions.
//
// A request puts a completion source into the handle table and hands the library the entry's id as
// its context. The completion looks the id up, frees the entry and resolves the source, which
// resumes the waiting analysis inline. Cleanup ends the entries still pending: their sources are
// resolved as cancelled and their ids remembered, so that a late reply to one of them only frees
// the host blocks that the engine owns.
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "native/capability/ZRFrameCapability.h"
#include "platform/host/HostEnvironment.h"

namespace ZRCoreRender {

namespace {

// One map serves every record type, so the source is stored type-erased. The cancel closure is
// built in Allocate, where R is still known, which lets EndPendingRequests cancel an entry without
// knowing its type.
struct PendingHandle {
    std::any source;               // orvik::CompletionSource<NativeResult<R>> of the request's record
    std::function<void()> cancel;  // resolves that source as cancelled
};

// An id is in live while its request waits, in ended after EndPendingRequests, and in neither once
// it has been answered. Complete tells these three cases apart to decide who gets the record and
// whether blocks must be freed.
struct HandleTable {
    // Incremented before use, so the first id is 1 and the first context is not a null pointer.
    // Ids are not handed out again after an entry is freed, so a late reply cannot hit a newer
    // request.
    std::uintptr_t next = 0;
    std::map<std::uintptr_t, PendingHandle> live;
    std::set<std::uintptr_t> ended;  // ended by Cleanup, reply not arrived yet
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

template <class R>
using Source = orvik::CompletionSource<ZRFrameCapability::NativeResult<R>>;

// The returned pointer is an id in disguise, not an address: it must only be cast back, never
// dereferenced. The stored source, the closure's copy and the caller's source have to share one
// state, since Complete resolves the stored one while the caller waits on its own.
template <class R>
void* Allocate(const Source<R>& source) {
    auto& table = Handles();
    const std::uintptr_t id = ++table.next;
    Source<R> copy = source;
    table.live.emplace(id, PendingHandle{std::any(source), [copy]() mutable {
                                             copy.TrySetResult(ZRFrameCapability::NativeResult<R>{true, R{}});
                                         }});
    return reinterpret_cast<void*>(id);
}

// Erasing an id that is no longer live does nothing, so this is harmless when the completion
// already ran inside the call that then threw.
void Free(void* context) { Handles().live.erase(reinterpret_cast<std::uintptr_t>(context)); }

// Starts a request: `call` hands the context to the library. A call that fails frees the handle
// and fails the request.
template <class R, class Call>
orvik::Task<ZRFrameCapability::NativeResult<R>> Start(Call&& call) {
    Source<R> source;
    // The entry must exist before the library is called, because a completion may arrive inside
    // the call itself. It then erases the entry and resolves the source, and the local source
    // still yields a task, already completed.
    void* context = Allocate<R>(source);
    try {
        // The call finishes before Start returns, which is why the request lambdas below may
        // capture their parameters by reference.
        call(context);
    } catch (...) {
        Free(context);
        // The failure travels in the returned task, so a caller meets it at its co_await and not
        // at the call of the request method.
        return orvik::Task<ZRFrameCapability::NativeResult<R>>::FromException(std::current_exception());
    }
    return source.GetTask();
}

// No host block of the record is the engine's.
template <class R>
void FreeNothing(R&) {}
void FreeOwned(ZRArrayDataDescription&) {}  // posture block: the library's (corners: see below)
// Posture and corner replies share one record type but differ in who owns the block, so the choice
// of freeing function belongs to the completion and cannot be derived from R.
void FreeCornerBlock(ZRArrayDataDescription& r) { ZRCoreRender::Cleanup(r); }
void FreeHairArrays(NativeSegmentHairData& r) { ZRCoreRender::Cleanup(r); }

// The completion of every request: `freeOwned` frees the engine's blocks of a reply nobody awaits
// any more (a request ended by Cleanup).
template <class R>
void Complete(void* context, R record, std::int32_t statusCode, void (*freeOwned)(R&)) {
    auto& table = Handles();
    const auto id = reinterpret_cast<std::uintptr_t>(context);
    const auto it = table.live.find(id);
    // Example: id 7 was ended by Cleanup. Its first reply with a status other than 2 erases 7 from
    // ended and frees the owned blocks; a second reply with 7 finds nothing in either set and
    // leaves its record alone.
    if (it == table.live.end()) {
        if (table.ended.erase(id) != 0 && statusCode != 2) freeOwned(record);
        return;
    }
    // The entry is moved out and erased before the source is resolved. Resolving resumes the
    // waiter inline, and that code may start requests or end them all, which changes the map and
    // could invalidate the iterator.
    PendingHandle handle = std::move(it->second);
    table.live.erase(it);  // the handle is freed in every case
    // The pointer form of any_cast gives null on a type mismatch instead of throwing into the
    // library's callback.
    auto* source = std::any_cast<Source<R>>(&handle.source);
    if (!source) return;  // a request of another record type: no effect
    // Only status 2 is singled out. Every other value delivers the record, and the status itself
    // is not passed on, so a waiter can judge the reply only by the record's content.
    if (statusCode == 2)
        source->TrySetResult(ZRFrameCapability::NativeResult<R>{true, R{}});
    else
        source->TrySetResult(ZRFrameCapability::NativeResult<R>{false, record});
}

// A null texture is sent as handle 0 with size 0 by 0; the request is still made.
std::uint64_t Handle(const ZRFrameCapability::TexturePtr& t) {
    return t ? static_cast<std::uint64_t>(t->GetNativeTexturePtr()) : 0;
}
std::int32_t Width(const ZRFrameCapability::TexturePtr& t) { return t ? t->width() : 0; }
std::int32_t Height(const ZRFrameCapability::TexturePtr& t) { return t ? t->height() : 0; }

}  // namespace

// Ended entries whose reply is still outstanding are not counted.
std::size_t ZRFrameCapability::PendingRequestCount() { return Handles().live.size(); }

void ZRFrameCapability::EndPendingRequests() {
    auto& table = Handles();
    // Cancelling resumes waiters inline, and they may start new requests. Working on a moved-out
    // map keeps those insertions away from the loops, and such new requests stay pending.
    auto live = std::move(table.live);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    table.live.clear();
    // All ids are recorded before the first waiter runs. With 4 and 5 pending, a reply for 5 that
    // arrives while 4 is being cancelled is already recognised as ended.
    for (auto& [id, handle] : live) table.ended.insert(id);
    for (auto& [id, handle] : live) handle.cancel();
}

orvik::Task<ZRFrameCapability::NativeResult<ZRArrayDataDescription>> ZRFrameCapability::NativeBodyPosture(
    const TexturePtr& texture) {
    return Start<ZRArrayDataDescription>([&](void* context) {
        // The library is looked up inside the lambda, so an exception from the lookup also reaches
        // Start's catch, which frees the handle.
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeBodyPosture(Handle(texture), Width(texture), Height(texture), context,
                                  &ZRFrameCapability::OnBodyPostureCompleted);
    });
}

orvik::Task<ZRFrameCapability::NativeResult<ZRArrayDataDescription>> ZRFrameCapability::NativeCornerDetect(
    const TexturePtr& texture, int maxCount, double quality, double mindistance, int blockSize) {
    return Start<ZRArrayDataDescription>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        // The library takes the block size as a double, hence the widening of the int.
        library.NativeCornerDetect(Handle(texture), Width(texture), Height(texture), maxCount, quality, mindistance,
                                   static_cast<double>(blockSize), context,
                                   &ZRFrameCapability::OnCornerDetectCompleted);
    });
}

// The record type given to Start must be the one the completion passes to Complete, otherwise the
// entry is freed without resolving the task.
orvik::Task<ZRFrameCapability::NativeResult<ZRBridgeTextureArrayDescription>>
ZRFrameCapability::NativeEntityRecognizeResult(const TexturePtr& texture) {
    return Start<ZRBridgeTextureArrayDescription>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeEntityRecognize(Handle(texture), Width(texture), Height(texture), context,
                                      &ZRFrameCapability::OnEntityRecognizeCompleted);
    });
}

orvik::Task<ZRFrameCapability::NativeResult<NativeFacesData>> ZRFrameCapability::NativeFaceDetect(
    const TexturePtr& texture) {
    return Start<NativeFacesData>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeFaceDetect(Handle(texture), Width(texture), Height(texture), context,
                                 &ZRFrameCapability::OnFaceDetectCompleted);
    });
}

// The person, subject and similar-region requests share this record type, so the type check in
// Complete cannot tell them apart; only the id does.
orvik::Task<ZRFrameCapability::NativeResult<ZRBridgeTextureDescription>> ZRFrameCapability::NativePersonMaskingResult(
    const TexturePtr& texture) {
    return Start<ZRBridgeTextureDescription>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativePersonMasking(Handle(texture), Width(texture), Height(texture), context,
                                    &ZRFrameCapability::OnPersonMaskingCompleted);
    });
}

orvik::Task<ZRFrameCapability::NativeResult<ZRBridgeTextureDescription>> ZRFrameCapability::NativeSegmentCommonResult(
    const TexturePtr& texture) {
    return Start<ZRBridgeTextureDescription>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeSegmentCommon(Handle(texture), Width(texture), Height(texture), context,
                                    &ZRFrameCapability::OnSegmentCommonCompleted);
    });
}

orvik::Task<ZRFrameCapability::NativeResult<NativeSegmentHairData>> ZRFrameCapability::NativeSegmentHairResult(
    const TexturePtr& texture) {
    return Start<NativeSegmentHairData>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeSegmentHair(Handle(texture), Width(texture), Height(texture), context,
                                  &ZRFrameCapability::OnSegmentHairCompleted);
    });
}

// Only the two handles are passed here, without any size.
orvik::Task<ZRFrameCapability::NativeResult<ZRBridgeTextureDescription>> ZRFrameCapability::NativeSegmentSimilarResult(
    const TexturePtr& texture, const TexturePtr& mask) {
    return Start<ZRBridgeTextureDescription>([&](void* context) {
        auto& library = orvik::host::HostEnvironment::FrameAnalysis();
        library.NativeSegmentSimilar(Handle(texture), Handle(mask), context,
                                     &ZRFrameCapability::OnSegmentSimilarCompleted);
    });
}

void ZRFrameCapability::OnBodyPostureCompleted(void* context, ZRArrayDataDescription record, std::int32_t statusCode) {
    Complete<ZRArrayDataDescription>(context, record, statusCode, &FreeOwned);
}
// The block is freed here only for an ended request. When the request is live, the record goes to
// the waiter, and freeing becomes its task.
void ZRFrameCapability::OnCornerDetectCompleted(void* context, ZRArrayDataDescription record, std::int32_t statusCode) {
    Complete<ZRArrayDataDescription>(context, record, statusCode, &FreeCornerBlock);
}
void ZRFrameCapability::OnEntityRecognizeCompleted(void* context, ZRBridgeTextureArrayDescription record,
                                                   std::int32_t statusCode) {
    Complete<ZRBridgeTextureArrayDescription>(context, record, statusCode, &FreeNothing<ZRBridgeTextureArrayDescription>);
}
void ZRFrameCapability::OnFaceDetectCompleted(void* context, NativeFacesData record, std::int32_t statusCode) {
    Complete<NativeFacesData>(context, record, statusCode, &FreeNothing<NativeFacesData>);
}
void ZRFrameCapability::OnPersonMaskingCompleted(void* context, ZRBridgeTextureDescription record,
                                                 std::int32_t statusCode) {
    Complete<ZRBridgeTextureDescription>(context, record, statusCode, &FreeNothing<ZRBridgeTextureDescription>);
}
void ZRFrameCapability::OnSegmentCommonCompleted(void* context, ZRBridgeTextureDescription record,
                                                 std::int32_t statusCode) {
    Complete<ZRBridgeTextureDescription>(context, record, statusCode, &FreeNothing<ZRBridgeTextureDescription>);
}
// Exactly one side frees the arrays: FreeHairArrays for a request already ended, RunSegmentHair
// for a record that was delivered. RunSegmentHair frees nothing for a cancelled result.
void ZRFrameCapability::OnSegmentHairCompleted(void* context, NativeSegmentHairData record, std::int32_t statusCode) {
    Complete<NativeSegmentHairData>(context, record, statusCode, &FreeHairArrays);
}
void ZRFrameCapability::OnSegmentSimilarCompleted(void* context, ZRBridgeTextureDescription record,
                                                  std::int32_t statusCode) {
    Complete<ZRBridgeTextureDescription>(context, record, statusCode, &FreeNothing<ZRBridgeTextureDescription>);
}

}  // namespace ZRCoreRender
