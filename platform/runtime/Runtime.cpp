/*
 * Keeps the process-wide settings behind the Runtime, Application, Screen, Time and Culture calls
 * in one lazily built object reached through State(). Scalars are atomics, while the culture names
 * and the data path are guarded by two separate mutexes. The frame count is the exception: it is
 * read from FrameScheduler. ResetForTests() first winds down pending work and the scene, then puts
 * the settings back to their initial values.
 */
#include "platform/runtime/Runtime.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HookList.h"
#include "platform/resources/Resources.h"
#include "platform/tasks/FrameScheduler.h"
#include "platform/tasks/MainThread.h"

namespace orvik {
namespace {

constexpr int kDefaultScreenWidth = 1920;
constexpr int kDefaultScreenHeight = 1080;

struct RuntimeState {
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> debugLogEnabled{true};
    std::atomic<int> screenWidth{kDefaultScreenWidth};
    std::atomic<int> screenHeight{kDefaultScreenHeight};
    std::atomic<double> deltaTime{0.0};
    // Fixed when State() first builds the object, so realtimeSinceStartup() counts from that first
    // use. ResetForTests() does not restart it.
    const std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    detail::HookList gcHooks;
    detail::HookList unloadHooks;
    std::mutex cultureMutex;
    std::string currentCulture, defaultThreadCulture, defaultUICulture;
    std::atomic<int> platform{static_cast<int>(RuntimePlatform::LinuxPlayer)};
    std::mutex dataPathMutex;
    std::filesystem::path dataPath;  // empty: the resource root
};

// A function-local static is built on first use, under the language's thread-safe initialization,
// so callers need no setup step and may arrive from different threads.
RuntimeState& State() {
    static RuntimeState state;
    return state;
}

// Runs canceled frame waits and posted work for a bounded number of rounds (a coroutine may keep
// waiting again).
void settle() {
    // Cancelling a wait can post work, and running that work can start another wait, so both steps
    // repeat until a round finds nothing to do. The cap of 64 rounds ends the loop even for a
    // coroutine that waits again each time it is cancelled.
    for (int round = 0; round < 64; ++round) {
        std::size_t ran = FrameScheduler::CancelAllWaiters();
        // Posted work is run only when the caller is the main thread; elsewhere a round just
        // cancels waits.
        if (MainThread::IsMainThread()) ran += MainThread::RunPending();
        if (ran == 0) return;
    }
}

void RethrowIf(std::exception_ptr error) {
    if (error) std::rethrow_exception(error);
}

}  // namespace

int Runtime::targetFrameRate() { return State().targetFrameRate.load(); }
void Runtime::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate.store(framesPerSecond); }

void Runtime::SetDebugLogEnabled(bool enabled) { State().debugLogEnabled.store(enabled); }
bool Runtime::IsDebugLogEnabled() { return State().debugLogEnabled.load(); }

// An exception from a hook reaches the caller only after the whole list has run. If several hooks
// throw, the first exception is rethrown and the others are dropped.
void Runtime::GCCollect() { RethrowIf(State().gcHooks.Run()); }
void Runtime::UnloadUnusedAssets() { RethrowIf(State().unloadHooks.Run()); }

Runtime::HookId Runtime::AddGCCollectHook(std::function<void()> hook) {
    return State().gcHooks.Add(std::move(hook), "Runtime::AddGCCollectHook");
}
bool Runtime::RemoveGCCollectHook(HookId id) { return State().gcHooks.Remove(id); }

Runtime::HookId Runtime::AddUnloadUnusedAssetsHook(std::function<void()> hook) {
    return State().unloadHooks.Add(std::move(hook), "Runtime::AddUnloadUnusedAssetsHook");
}
bool Runtime::RemoveUnloadUnusedAssetsHook(HookId id) { return State().unloadHooks.Remove(id); }

// Must be called on the main thread and between frames. Registered GC and unload hooks survive the
// reset, so whoever added them still has to remove them by id.
void Runtime::ResetForTests() {
    detail::RequireMainThread("Runtime::ResetForTests");
    if (FrameLoop::IsInFrame()) throw std::logic_error("Runtime::ResetForTests: called inside a frame");
    // Canceled waits and posted resumptions run to their end first, while the objects they may touch
    // still exist; then the scene goes, and whatever its OnDestroy() calls started settles too.
    settle();
    detail::SceneAccess::DestroyAll();
    settle();
    // Work still queued after the last round of settling is dropped, so it cannot run later
    // against objects that are gone.
    MainThread::DiscardPending();
    detail::SceneAccess::DestroyAll();  // objects created by what just ran
    FrameScheduler::ResetFrameCount();

    // Settings are restored after the teardown, so that values written by OnDestroy() calls or
    // resumed coroutines are overwritten too and do not leak into the next test.
    auto& state = State();
    state.targetFrameRate.store(-1);
    state.debugLogEnabled.store(true);
    state.screenWidth.store(kDefaultScreenWidth);
    state.screenHeight.store(kDefaultScreenHeight);
    state.deltaTime.store(0.0);
    {
        std::lock_guard lock(state.cultureMutex);
        state.currentCulture.clear();
        state.defaultThreadCulture.clear();
        state.defaultUICulture.clear();
    }
    state.platform.store(static_cast<int>(RuntimePlatform::LinuxPlayer));
    {
        std::lock_guard lock(state.dataPathMutex);
        state.dataPath.clear();
    }
    detail::ResetFrameClock();
}

RuntimePlatform Application::platform() { return static_cast<RuntimePlatform>(State().platform.load()); }
void Application::SetPlatform(RuntimePlatform platform) { State().platform.store(static_cast<int>(platform)); }

std::filesystem::path Application::dataPath() {
    {
        // The lock covers only the check and the copy; it is released before Resources::Root() is
        // called. The fallback is looked up on every call and not stored, so setting an empty path
        // brings it back.
        std::lock_guard lock(State().dataPathMutex);
        if (!State().dataPath.empty()) return State().dataPath;
    }
    return Resources::Root();
}
void Application::SetDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().dataPathMutex);
    State().dataPath = path;
}

int Screen::width() { return State().screenWidth.load(); }
int Screen::height() { return State().screenHeight.load(); }

void Screen::SetSize(int width, int height) {
    // Both values are checked before either is stored, so a rejected size such as 0x1080 leaves
    // the previous width and height in place.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetSize: invalid size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    State().screenWidth.store(width);
    State().screenHeight.store(height);
}

std::int64_t Time::frameCount() { return static_cast<std::int64_t>(FrameScheduler::FrameCount()); }
double Time::deltaTime() { return State().deltaTime.load(); }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - State().startTime).count();
}

void Culture::SetCurrent(std::string name) {
    std::lock_guard lock(State().cultureMutex);
    State().currentCulture = std::move(name);
}
void Culture::SetDefaultThread(std::string name) {
    std::lock_guard lock(State().cultureMutex);
    State().defaultThreadCulture = std::move(name);
}
void Culture::SetDefaultUI(std::string name) {
    std::lock_guard lock(State().cultureMutex);
    State().defaultUICulture = std::move(name);
}
// Returns a copy made while the lock is held, so a later SetCurrent() on another thread cannot
// change the string the caller has.
std::string Culture::Current() {
    std::lock_guard lock(State().cultureMutex);
    return State().currentCulture;
}
std::string Culture::DefaultThread() {
    std::lock_guard lock(State().cultureMutex);
    return State().defaultThreadCulture;
}
std::string Culture::DefaultUI() {
    std::lock_guard lock(State().cultureMutex);
    return State().defaultUICulture;
}

namespace detail {
// Supplies the value that Time::deltaTime() reports; it stays until the next call or until a reset
// puts it back to 0.
void SetFrameDeltaTime(double seconds) { State().deltaTime.store(seconds); }
}  // namespace detail

}  // namespace orvik
