#pragma once
// The process-wide pool of worker threads behind SwitchToThreadPool(): a few threads (at most four,
// at least one) started on the first Post and joined when the process exits. Work runs in posting
// order on whichever worker is free; a throwing item is reported to the unobserved-exception handler.
// At exit the workers finish the item they are running and the items still queued are dropped
// without running (a coroutine waiting there is never resumed), so no thread outlives the pool.
// Heavy data-parallel loops do not belong here: a worker runs one coroutine at a time and such a
// coroutine starts its own TBB loop from the worker.
#include <cstddef>
#include <functional>

namespace orvik {

class WorkerPool {
public:
    // Thread-safe from any thread. Throws std::invalid_argument for an empty function.
    static void Post(std::function<void()> work);
    // Whether the calling thread is one of the pool's workers.
    static bool IsWorkerThread();
    // The number of worker threads the pool runs (fixed for the process).
    static std::size_t ThreadCount();
};

}  // namespace orvik
