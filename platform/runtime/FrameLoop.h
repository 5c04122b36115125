#pragma once
// The frame loop. RunOneFrame() runs, on the main thread:
//   1. the frame-start hooks of other layers (e.g. the GPU layer completes async readbacks here);
//   2. the work posted to the main thread before this step began (work posted during the step waits for
//      the next frame; coroutine continuations it triggers run at once);
//   3. the NextFrame() waiters registered in an earlier frame;
//   4. Start() of components not started yet, then Update() of every enabled component on an active object;
//   5. the EndOfFrame() waiters;
//   6. the destructions deferred by GameObject::Destroy() during the frame.
// Time::frameCount advances as the frame begins, so inside a frame it is that frame's number.
// Failures of hooks, posted work and component callbacks go to the unobserved-exception handler.
#include <cstdint>
#include <functional>

namespace orvik {

class FrameLoop {
public:
    using HookId = std::uint64_t;

    static HookId AddFrameStartHook(std::function<void()> hook);
    static bool RemoveFrameStartHook(HookId id);

    // Throws std::logic_error off the bound main thread (or with none bound) and inside a frame.
    static void RunOneFrame();
    // Runs frames, as fast as possible, until `predicate` holds (checked before each frame) or
    // `maxSeconds` of wall-clock time have passed. Returns whether the predicate held.
    static bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
    // Runs frames until `stop` returns true (checked before each frame), paced to
    // Runtime::targetFrameRate() when it is positive.
    static void RunInteractive(const std::function<bool()>& stop);

    static bool IsInFrame();
};

namespace detail {
// Forgets the previous frame's start time (the next frame's deltaTime is 0).
void ResetFrameClock();
}  // namespace detail

}  // namespace orvik
