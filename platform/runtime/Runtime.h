#pragma once
// Process-wide application state of the runtime: frame rate, screen, the runtime's own debug-log
// switch, forced collection and asset unloading (hooks of other layers), time and culture names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace orvik {

class Runtime {
public:
    using HookId = std::uint64_t;

    // Frames per second an interactive run is paced to; -1 (the default) or 0 runs unpaced.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The runtime's own debug logger (on by default).
    static void SetDebugLogEnabled(bool enabled);
    static bool IsDebugLogEnabled();

    // Forced collection and unloading of unreferenced assets: each runs the hooks registered for it by
    // other layers (e.g. the GPU layer frees unreferenced resources), in registration order. Every hook
    // runs; the first exception thrown is rethrown afterwards.
    static void GCCollect();
    static void UnloadUnusedAssets();
    static HookId AddGCCollectHook(std::function<void()> hook);
    static bool RemoveGCCollectHook(HookId id);
    static HookId AddUnloadUnusedAssetsHook(std::function<void()> hook);
    static bool RemoveUnloadUnusedAssetsHook(HookId id);

    // Back to a fresh process state, for tests: pending frame waits are canceled (their coroutines see
    // OperationCanceledException), every scene object is destroyed, the posted queue is drained and then
    // cleared, the frame count, time and settings (the application's platform and data folder included)
    // return to their defaults. Registered hooks stay (they
    // belong to the layers that added them). Throws std::logic_error inside a frame or off the main thread.
    static void ResetForTests();
};

// The runtime's platform identifier, in the runtime's numbering (0 is the desktop editor).
enum class RuntimePlatform : int {
    DesktopEditor = 0,
    DesktopPlayer = 1,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};

// What the application reports about where it runs. Our hosts (the command-line host, the engine
// library inside a mobile host, the tests) are never the desktop editor: the platform is LinuxPlayer
// unless a test sets another. The data folder stands in for the application's data folder (where the
// editor keeps its authoring files); it is the resource root (Resources::Root()) unless set.
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::filesystem::path dataPath();
    static void SetDataPath(const std::filesystem::path& path);
};

class Screen {
public:
    static int width();
    static int height();
    // Set by the host (or tests). Throws std::invalid_argument unless both are positive.
    static void SetSize(int width, int height);
};

class Time {
public:
    // Frames begun so far; inside a frame, the number of that frame (the first frame is 1).
    static std::int64_t frameCount();
    // Seconds between the starts of the previous and the current frame (0 in the first frame).
    static double deltaTime();
    // Seconds since the runtime started.
    static double realtimeSinceStartup();
};

// The process culture settings, recorded by name ("" is the invariant culture). The engine formats and
// parses numbers itself; nothing here changes the C locale.
class Culture {
public:
    static void SetCurrent(std::string name);
    static void SetDefaultThread(std::string name);
    static void SetDefaultUI(std::string name);
    static std::string Current();
    static std::string DefaultThread();
    static std::string DefaultUI();
};

namespace detail {
// Called by the frame loop at the start of a frame.
void SetFrameDeltaTime(double seconds);
}  // namespace detail

}  // namespace orvik
