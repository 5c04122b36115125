#pragma once
// The tasks layer's side of the frame loop. NextFrame() and EndOfFrame() waiters are kept here; the
// runtime's frame loop drives them, once per frame, in this order:
//   BeginFrame()               the frame count advances; the new value is the number of this frame
//   ReleaseNextFrameWaiters()  resumes the NextFrame() waiters registered before this frame began
//   ReleaseEndOfFrameWaiters() resumes the EndOfFrame() waiters registered before this call
// The Release and Cancel calls resume coroutines and must run on the main thread.
#include <cstddef>
#include <cstdint>

namespace orvik {

class FrameScheduler {
public:
    // Number of frames begun so far (0 before the first frame).
    static std::uint64_t FrameCount();
    static void BeginFrame();

    // Each returns how many coroutines it resumed.
    static std::size_t ReleaseNextFrameWaiters();
    static std::size_t ReleaseEndOfFrameWaiters();
    // Resumes every waiting coroutine with OperationCanceledException (used when the runtime resets).
    static std::size_t CancelAllWaiters();

    static std::size_t NextFrameWaiterCount();
    static std::size_t EndOfFrameWaiterCount();

    // Back to frame 0; waiters should have been cancelled first.
    static void ResetFrameCount();
};

}  // namespace orvik
