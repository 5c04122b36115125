#pragma once
// ZRParticleMemoryManager: a running estimate of the memory held by live particles (126 bytes per
// particle, decimal megabytes) that forces a garbage collection above 600 MB. Nothing in the
// engine calls it. The collection is the runtime's: orvik::Runtime::GCCollect runs the hooks the
// other layers registered with Runtime::AddGCCollectHook; a forced collection runs it 6 times.
//
// CheckGC clears the released count once it has been subtracted, so a later check does not
// subtract the same particles again.
//
// Main thread only: plain static counters.
#include <cstdint>

class ZRParticleMemoryManager {
public:
    ZRParticleMemoryManager() = delete;

    static constexpr std::int32_t kBytesPerParticle = 126;
    static constexpr float kLimitMegabytes = 600.0f;
    static constexpr int kCollectionRuns = 6;

    // Particles counted as allocated, and as released but not yet collected.
    static inline std::int32_t existsParticleCount = 0;
    static inline std::int32_t waitForGC = 0;

    static void Allocated(std::int32_t count) { existsParticleCount += count; }
    static void Released(std::int32_t count) { waitForGC += count; }

    // Above the limit: logs "内存 释放粒子，强制触发GC 回收内存{0}MB" with the released megabytes,
    // takes the released particles off the allocated count, clears the released count and runs
    // the forced collection. Returns whether it collected.
    static bool CheckGC();
    // Logs "外部调用，强制GC" and runs the forced collection.
    static void CallGC();
    // The forced collection.
    static void DoGC();

    // Megabytes of `count` particles (single precision).
    static float Megabytes(std::int32_t count) {
        return static_cast<float>(count) * static_cast<float>(kBytesPerParticle) / 1000000.0f;
    }
};
