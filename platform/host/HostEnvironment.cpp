/*
 * Keeps one current object per host part for the whole process. Installing adds the object to an
 * owning list under a mutex, then publishes its interface pointer in an atomic slot; a lookup
 * loads that slot, casts it back and throws HostError when it is empty. Replaced objects stay in
 * the list, so a reference taken earlier remains usable until Reset() clears slots and list
 * together.
 */
#include "platform/host/HostEnvironment.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace orvik::host {
namespace {

// Must equal the number of HostPart enumerators: their values, 0 to 5, index the slots without a
// bounds check.
constexpr std::size_t kPartCount = 6;

struct Registry {
    std::array<std::atomic<void*>, kPartCount> current{};  // the installed interface pointer per part
    std::mutex mutex;                                       // guards `owned`
    std::vector<std::shared_ptr<void>> owned;               // keeps installed objects alive
};

// Built on first use, so a host may install from a static initializer in another source file.
Registry& registry() {
    static Registry r;
    return r;
}

template <class I>
void install(HostPart part, std::shared_ptr<I> impl) {
    if (!impl) throw HostError(std::string("cannot install a null object as the ") + std::string(HostPartName(part)));
    Registry& r = registry();
    // Taken as I* before `impl` is moved from. An object with several bases can hold each
    // interface at a different address, so lookup must cast the void* back to this same I.
    I* raw = impl.get();
    std::lock_guard lock(r.mutex);
    // Ownership comes before publishing: if push_back throws, the slot still holds its previous
    // pointer.
    r.owned.push_back(std::move(impl));
    r.current[static_cast<std::size_t>(part)].store(raw, std::memory_order_release);
}

template <class I>
I& lookup(HostPart part) {
    // The acquire load pairs with the release store in install, so the reader sees the object
    // fully constructed.
    void* p = registry().current[static_cast<std::size_t>(part)].load(std::memory_order_acquire);
    if (!p) throw HostError(std::string(HostPartName(part)) + " is not installed");
    return *static_cast<I*>(p);
}

}  // namespace

std::string_view HostPartName(HostPart part) {
    switch (part) {
        case HostPart::StatusCallback: return "host status-callback class";
        case HostPart::MethodCallback: return "host method-callback class";
        case HostPart::NativeCall: return "host native-call class";
        case HostPart::EngineInterface: return "host library engine-interface";
        case HostPart::NativeBridge: return "host library EngineNativeBridge";
        case HostPart::FrameAnalysis: return "host library xxxxxSO";
    }
    return "host part";
}

void HostEnvironment::InstallStatusCallback(std::shared_ptr<EngineStatusCallback> impl) {
    install(HostPart::StatusCallback, std::move(impl));
}
void HostEnvironment::InstallMethodCallback(std::shared_ptr<EngineMethodCallback> impl) {
    install(HostPart::MethodCallback, std::move(impl));
}
void HostEnvironment::InstallNativeCall(std::shared_ptr<EngineNativeCall> impl) {
    install(HostPart::NativeCall, std::move(impl));
}
// Qualified because inside HostEnvironment the plain name EngineInterface means the static lookup
// method.
void HostEnvironment::InstallEngineInterface(std::shared_ptr<host::EngineInterface> impl) {
    install(HostPart::EngineInterface, std::move(impl));
}
void HostEnvironment::InstallNativeBridge(std::shared_ptr<EngineNativeBridge> impl) {
    install(HostPart::NativeBridge, std::move(impl));
}
void HostEnvironment::InstallFrameAnalysis(std::shared_ptr<FrameAnalysisLibrary> impl) {
    install(HostPart::FrameAnalysis, std::move(impl));
}

EngineStatusCallback& HostEnvironment::StatusCallback() {
    return lookup<EngineStatusCallback>(HostPart::StatusCallback);
}
EngineMethodCallback& HostEnvironment::MethodCallback() {
    return lookup<EngineMethodCallback>(HostPart::MethodCallback);
}
EngineNativeCall& HostEnvironment::NativeCall() { return lookup<EngineNativeCall>(HostPart::NativeCall); }
host::EngineInterface& HostEnvironment::EngineInterface() {
    return lookup<host::EngineInterface>(HostPart::EngineInterface);
}
EngineNativeBridge& HostEnvironment::NativeBridge() { return lookup<EngineNativeBridge>(HostPart::NativeBridge); }
FrameAnalysisLibrary& HostEnvironment::FrameAnalysis() {
    return lookup<FrameAnalysisLibrary>(HostPart::FrameAnalysis);
}

// Only a snapshot: a later Reset() can empty the slot before the caller's lookup.
bool HostEnvironment::IsInstalled(HostPart part) {
    return registry().current[static_cast<std::size_t>(part)].load(std::memory_order_acquire) != nullptr;
}

void HostEnvironment::Reset() {
    Registry& r = registry();
    // Declared outside the locked block because a destructor that called an Install method would
    // otherwise lock the same mutex twice.
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard lock(r.mutex);
        for (auto& slot : r.current) slot.store(nullptr, std::memory_order_release);
        released.swap(r.owned);
    }
    // `released` destroys the objects here, outside the lock.
}

}  // namespace orvik::host
