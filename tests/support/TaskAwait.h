#pragma once
// Runs frames on the test thread until a task completes (at most maxFrames) and returns its
// result; a task still pending then fails the test.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"

namespace orvik::testing_support {

template <class T>
T Await(orvik::Task<T> task, int maxFrames = 50) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    EXPECT_TRUE(task.IsCompleted()) << "the task did not complete";
    if constexpr (std::is_void_v<T>) task.GetResult();
    else return task.GetResult();
}

}  // namespace orvik::testing_support
