// Message entry cost on the host's calling thread, and trivial-message throughput through the
// drain loop. Targets: entry < 1 us median per message; > 200,000 "UpdateEffectVersion"/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <memory>
#include <vector>
#include <stdexcept>
#include <string>

#include "host/EngineBoot.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"

namespace {

// A host that counts completions without recording them.
class CountingHost : public orvik::host::RecordingHost {
public:
    void onMethodCompleted(const orvik::host::HostString&, const orvik::host::HostString&, bool) override {
        ++completions;
    }
    std::atomic<std::size_t> completions{0};
};

// The engine on its own main thread; the benchmark thread plays the host's calling thread.
class EngineThread {
public:
    EngineThread() : host(std::make_shared<CountingHost>()) {
        orvik::host::HostEnvironment::InstallAll(host);
        thread_ = std::thread([this] { Main(); });
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return ready_ || !error_.empty(); });
        if (!error_.empty()) {
            lock.unlock();
            thread_.join();
            throw std::runtime_error(error_);
        }
    }
    ~EngineThread() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
        orvik::host::HostEnvironment::Reset();
    }
    // Runs frames on the main thread until `count` completions have arrived.
    void DrainUntil(std::size_t count) {
        std::unique_lock lock(mutex_);
        target_ = count;
        cv_.notify_all();
        cv_.wait(lock, [&] { return drained_ >= count; });
    }
    std::shared_ptr<CountingHost> host;

private:
    void Main() {
        try {
            orvik::OrvikEngineBoot({});
            orvik::FrameLoop::RunOneFrame();  // registers the message entry
            if (!host->MessageEntry()) throw std::runtime_error("the engine did not register its message entry");
        } catch (const std::exception& e) {
            std::lock_guard lock(mutex_);
            error_ = e.what();
            cv_.notify_all();
            return;
        }
        std::unique_lock lock(mutex_);
        ready_ = true;
        cv_.notify_all();
        while (true) {
            cv_.wait(lock, [&] { return stop_ || target_ > drained_; });
            if (stop_) break;
            const std::size_t target = target_;
            lock.unlock();
            while (host->completions.load() < target) orvik::FrameLoop::RunOneFrame();
            lock.lock();
            drained_ = target;
            cv_.notify_all();
        }
        lock.unlock();
        orvik::OrvikEngineShutdown();
        orvik::Runtime::ResetForTests();
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool ready_ = false, stop_ = false;
    std::string error_;
    std::size_t target_ = 0, drained_ = 0;
};

const std::string kMessage = R"({"method":"UpdateEffectVersion","completed":"bench"})";

// The host thread's cost of entering one message (queue and schedule; no parsing).
void BM_EntryOnCallingThread(benchmark::State& state) {
    EngineThread engine;
    const auto entry = engine.host->MessageEntry();
    std::size_t entered = 0;
    for (auto _ : state) {
        entry(kMessage.c_str());
        if (++entered % 4096 == 0) {
            // Drain outside the timing so that the queue stays small.
            state.PauseTiming();
            engine.DrainUntil(entered);
            state.ResumeTiming();
        }
    }
    engine.DrainUntil(entered);
}
BENCHMARK(BM_EntryOnCallingThread)->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 trivial messages entered, then drained by the main thread: messages per second.
void BM_DrainThroughput(benchmark::State& state) {
    EngineThread engine;
    const auto entry = engine.host->MessageEntry();
    constexpr std::size_t kCount = 100000;
    std::size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < kCount; ++i) entry(kMessage.c_str());
        total += kCount;
        state.ResumeTiming();
        engine.DrainUntil(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_DrainThroughput)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
