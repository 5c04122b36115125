#pragma once
// The process-wide registry of the host's implementations.
//
// A host installs its objects before it boots the engine; the engine looks them up on every call.
// Installing is thread-safe; lookups are lock-free (one atomic load). An object replaced by a later
// install stays alive until Reset(), so a lookup that raced with the install never dangles.
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/host/HostInterfaces.h"

namespace orvik::host {

enum class HostPart {
    StatusCallback,   // the status-callback class
    MethodCallback,   // the method-callback class
    NativeCall,       // the native-call class
    EngineInterface,  // library engine-interface
    NativeBridge,     // library EngineNativeBridge
    FrameAnalysis,    // library "xxxxxSO"
};

// The part's name as it appears in error messages ("host method-callback class", ...).
std::string_view HostPartName(HostPart part);

class HostEnvironment {
public:
    HostEnvironment() = delete;

    static void InstallStatusCallback(std::shared_ptr<EngineStatusCallback> impl);
    static void InstallMethodCallback(std::shared_ptr<EngineMethodCallback> impl);
    static void InstallNativeCall(std::shared_ptr<EngineNativeCall> impl);
    static void InstallEngineInterface(std::shared_ptr<host::EngineInterface> impl);
    static void InstallNativeBridge(std::shared_ptr<EngineNativeBridge> impl);
    static void InstallFrameAnalysis(std::shared_ptr<FrameAnalysisLibrary> impl);

    // Installs `impl` as every part whose interface T implements.
    template <class T>
    static void InstallAll(const std::shared_ptr<T>& impl) {
        static_assert(std::is_base_of_v<EngineStatusCallback, T> || std::is_base_of_v<EngineMethodCallback, T> ||
                          std::is_base_of_v<EngineNativeCall, T> || std::is_base_of_v<host::EngineInterface, T> ||
                          std::is_base_of_v<EngineNativeBridge, T> || std::is_base_of_v<FrameAnalysisLibrary, T>,
                      "T implements no host interface");
        if constexpr (std::is_base_of_v<EngineStatusCallback, T>) InstallStatusCallback(impl);
        if constexpr (std::is_base_of_v<EngineMethodCallback, T>) InstallMethodCallback(impl);
        if constexpr (std::is_base_of_v<EngineNativeCall, T>) InstallNativeCall(impl);
        if constexpr (std::is_base_of_v<host::EngineInterface, T>) InstallEngineInterface(impl);
        if constexpr (std::is_base_of_v<EngineNativeBridge, T>) InstallNativeBridge(impl);
        if constexpr (std::is_base_of_v<FrameAnalysisLibrary, T>) InstallFrameAnalysis(impl);
    }

    // Lookups; each throws HostError ("host method-callback class is not installed", ...) when the
    // host did not install that part.
    static EngineStatusCallback& StatusCallback();
    static EngineMethodCallback& MethodCallback();
    static EngineNativeCall& NativeCall();
    static host::EngineInterface& EngineInterface();
    static EngineNativeBridge& NativeBridge();
    static FrameAnalysisLibrary& FrameAnalysis();

    static bool IsInstalled(HostPart part);

    // Removes every part and releases the objects. Only call while no engine call is in flight
    // (tests between cases, a host after engine shutdown).
    static void Reset();
};

}  // namespace orvik::host
