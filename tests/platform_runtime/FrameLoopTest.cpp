/*
 * Runs FrameLoop frame by frame and checks in which order, and in which frame, hooks, posted work,
 * component updates and coroutine waits take their turn. A test registers work, runs frames on its
 * own thread, then compares a log, a counter or frame numbers written by the callbacks. Those
 * callbacks hold pointers or references to test locals, so no frame may run them after the locals
 * are gone. The exact frame numbers depend on Time::frameCount() starting at 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::frame_loop_test {
namespace {

using FrameLoopTest = testing::MainThreadTest;
using Log = std::vector<std::string>;

class LoggingUpdate : public Component {
public:
    explicit LoggingUpdate(Log* log) : log_(log) {}

protected:
    void Update() override { log_->push_back("update"); }

private:
    // Borrowed from the test; it must outlive the last Update of this component.
    Log* log_;
};

// The entry is taken by value so that the coroutine owns the string while suspended; the log is
// only a pointer and must outlive the wait.
Task<void> LogAfter(bool endOfFrame, Log* log, std::string entry) {
    if (endOfFrame)
        co_await EndOfFrame();
    else
        co_await NextFrame();
    log->push_back(std::move(entry));
}

TEST_F(FrameLoopTest, StepsRunInOrderHooksPostedNextFrameUpdatesEndOfFrame) {
    Log log;
    const auto hook = FrameLoop::AddFrameStartHook([&] { log.push_back("frame-start hook"); });
    GameObject::Create("Updater")->AddComponent<LoggingUpdate>(&log);
    // Registered in reverse of the expected order, so only the loop's step order can explain the result.
    Task<void> end = LogAfter(true, &log, "end of frame");
    Task<void> next = LogAfter(false, &log, "next frame");
    MainThread::Post([&] { log.push_back("posted"); });

    FrameLoop::RunOneFrame();
    EXPECT_EQ(log, (Log{"frame-start hook", "posted", "next frame", "update", "end of frame"}));
    // One frame completes both tasks: a NextFrame wait begun outside a frame resumes in the first
    // frame that runs.
    EXPECT_TRUE(end.IsCompleted());
    EXPECT_TRUE(next.IsCompleted());

    // The posted item and the two waits run once, so with the hook removed only the component
    // still logs in the second frame.
    EXPECT_TRUE(FrameLoop::RemoveFrameStartHook(hook));
    log.clear();
    FrameLoop::RunOneFrame();
    EXPECT_EQ(log, Log{"update"});
}

// Awaits NextFrame (or EndOfFrame) from inside Update() and records the frame numbers seen.
class WaitsInUpdate : public Component {
public:
    bool endOfFrame = false;
    // -1 means "not yet". It also serves as the guard in Update(), which runs every frame but must
    // start a single wait.
    std::int64_t startedIn = -1, resumedIn = -1;
    Task<void> task;

protected:
    void Update() override {
        if (startedIn < 0) task = Wait(this);
    }

private:
    // The component is passed as a pointer and written to after the wait, so it has to stay alive
    // until the coroutine resumes.
    static Task<void> Wait(WaitsInUpdate* self) {
        // The task starts running at the call, so this is set before the first suspension and the
        // next Update() already sees it.
        self->startedIn = Time::frameCount();
        if (self->endOfFrame)
            co_await EndOfFrame();
        else
            co_await NextFrame();
        self->resumedIn = Time::frameCount();
    }
};

TEST_F(FrameLoopTest, WaitsStartedDuringUpdateResumeNextFrameOrAtTheEndOfThisOne) {
    struct Case {
        bool endOfFrame;
        std::int64_t framesLater;
    };
    // The first Update() runs in frame 1. NextFrame resumes in frame 2, which is 1 + 1; EndOfFrame
    // resumes at the end of frame 1, which is 1 + 0.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.endOfFrame ? "EndOfFrame" : "NextFrame");
        // Puts the frame count back to 0 and drops the previous waiter, so both cases start in
        // frame 1.
        Runtime::ResetForTests();
        auto* waiter = GameObject::Create("Waiter")->AddComponent<WaitsInUpdate>();
        waiter->endOfFrame = c.endOfFrame;
        FrameLoop::RunOneFrame();
        FrameLoop::RunOneFrame();
        EXPECT_EQ(waiter->startedIn, 1);
        EXPECT_EQ(waiter->resumedIn, 1 + c.framesLater);
    }
}

TEST_F(FrameLoopTest, PostedWorkAndWaitsChainedDuringAFrameRunNextFrame) {
    int postedRuns = 0;
    MainThread::Post([&] {
        ++postedRuns;
        // Work posted by a posted callback waits for the next frame; otherwise an item that keeps
        // reposting itself would never let a frame finish.
        MainThread::Post([&] { ++postedRuns; });
    });
    FrameLoop::RunOneFrame();
    EXPECT_EQ(postedRuns, 1);
    FrameLoop::RunOneFrame();
    EXPECT_EQ(postedRuns, 2);

    // A coroutine awaiting EndOfFrame again after resuming at the end of a frame gets the next frame's end.
    std::vector<std::int64_t> ends;
    // The vector is passed as a parameter because a coroutine keeps copies of its parameters,
    // whereas lambda captures live in the closure object.
    auto twice = [](std::vector<std::int64_t>* out) -> Task<void> {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            out->push_back(Time::frameCount());
        }
    };
    Task<void> task = twice(&ends);
    FrameLoop::RunOneFrame();
    FrameLoop::RunOneFrame();
    // Two frames already ran for the posted work, so the two ends fall in frames 3 and 4.
    EXPECT_EQ(ends, (std::vector<std::int64_t>{3, 4}));
}

TEST_F(FrameLoopTest, RunUntilStopsWhenThePredicateHoldsOrTimeRunsOut) {
    int frames = 0;
    const auto hook = FrameLoop::AddFrameStartHook([&] { ++frames; });
    EXPECT_TRUE(FrameLoop::RunUntil([&] { return frames == 5; }, 5.0));
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(Time::frameCount(), 5);
    // Even with no time allowed, the predicate is tested before the limit can end the run.
    EXPECT_TRUE(FrameLoop::RunUntil([] { return true; }, 0.0)) << "a predicate that holds needs no frame";
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(FrameLoop::RunUntil([] { return false; }, 0.02));
    EXPECT_GT(frames, 5);
    // The hook refers to the local counter, so it is removed before that goes out of scope.
    FrameLoop::RemoveFrameStartHook(hook);
}

TEST_F(FrameLoopTest, InteractiveRunIsPacedToTheTargetFrameRate) {
    Runtime::SetTargetFrameRate(100);
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // The postfix increment compares the old value: five calls see 0 to 4 and return false, the
    // sixth sees 5 and stops the loop, so five frames run.
    FrameLoop::RunInteractive([&] { return frames++ == 5; });
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Time::frameCount(), 5);
    // A period is 10 ms and five frames have four gaps, so 40 ms; the bound leaves 1 ms of slack.
    EXPECT_GE(elapsed, 0.039) << "five frames at 100 per second span at least four periods";
    EXPECT_GT(Time::deltaTime(), 0.0);
}

TEST_F(FrameLoopTest, FrameLoopRejectsOtherThreadsAndNestedFrames) {
    bool threw = false;
    std::thread other([&] {
        // The exception must be caught on this thread, since one escaping a thread function
        // terminates the process. The join makes the flag readable afterwards.
        try {
            FrameLoop::RunOneFrame();
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_TRUE(threw);

    struct Nesting : Component {
        void Update() override { FrameLoop::RunOneFrame(); }
    };
    GameObject::Create("Nesting")->AddComponent<Nesting>();
    FrameLoop::RunOneFrame();
    // The inner call throws inside Update(), yet the outer frame completes and the error is
    // collected for TakeUnobserved.
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"FrameLoop::RunOneFrame: a frame is already running"});
    EXPECT_FALSE(FrameLoop::IsInFrame());
}

TEST_F(FrameLoopTest, RuntimeSettingsHooksAndReset) {
    EXPECT_EQ(Runtime::targetFrameRate(), -1);
    Runtime::SetTargetFrameRate(60);
    Runtime::SetDebugLogEnabled(false);
    Screen::SetSize(720, 1280);
    // A zero width is rejected, and the size checks below show that the earlier 720 by 1280 is
    // kept.
    EXPECT_THROW(Screen::SetSize(0, 10), std::invalid_argument);
    Culture::SetCurrent("en-US");
    Culture::SetDefaultThread("en-US");
    Culture::SetDefaultUI("fr-FR");
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Culture::Current(), "en-US");
    EXPECT_EQ(Culture::DefaultThread(), "en-US");
    EXPECT_EQ(Culture::DefaultUI(), "fr-FR");
    EXPECT_FALSE(Runtime::IsDebugLogEnabled());

    Log calls;
    const auto gc = Runtime::AddGCCollectHook([&] { calls.push_back("gc"); });
    // Registered before the second unload hook, so its exception comes first; it reaches the
    // caller only after the remaining hook has run.
    const auto failing = Runtime::AddUnloadUnusedAssetsHook([&] {
        calls.push_back("unload 1");
        throw std::runtime_error("unload failed");
    });
    const auto unload = Runtime::AddUnloadUnusedAssetsHook([&] { calls.push_back("unload 2"); });
    Runtime::GCCollect();
    EXPECT_THROW(Runtime::UnloadUnusedAssets(), std::runtime_error);
    EXPECT_EQ(calls, (Log{"gc", "unload 1", "unload 2"})) << "a failing hook does not stop the others";
    EXPECT_TRUE(Runtime::RemoveGCCollectHook(gc));
    EXPECT_FALSE(Runtime::RemoveGCCollectHook(gc));
    Runtime::RemoveUnloadUnusedAssetsHook(failing);
    Runtime::RemoveUnloadUnusedAssetsHook(unload);
    Runtime::GCCollect();
    // Still the three entries from before: the collection after the removal adds none.
    EXPECT_EQ(calls.size(), 3u);

    // Gives the reset something to undo: a frame count of 1 and a root object.
    FrameLoop::RunOneFrame();
    GameObject::Create("Leftover");
    Runtime::ResetForTests();
    EXPECT_EQ(Runtime::targetFrameRate(), -1);
    EXPECT_TRUE(Runtime::IsDebugLogEnabled());
    EXPECT_EQ(Culture::Current(), "");
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_TRUE(GameObject::RootObjects().empty());
}

}  // namespace
}  // namespace orvik::frame_loop_test
