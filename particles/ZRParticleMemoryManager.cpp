/*
 * Compares the estimated particle memory with a limit and, above it, settles the released count
 * and runs the runtime's collection several times over.
 */
#include "particles/ZRParticleMemoryManager.h"

#include <string>

#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "platform/runtime/Runtime.h"

bool ZRParticleMemoryManager::CheckGC() {
    if (!(Megabytes(existsParticleCount) > kLimitMegabytes)) return false;
    ZRLogger::Log("内存 释放粒子，强制触发GC 回收内存" + orvik::NumberText::FormatShortest(Megabytes(waitForGC)) + "MB");
    // Must come before the reset below, or zero would be subtracted.
    existsParticleCount -= waitForGC;
    waitForGC = 0;
    DoGC();
    return true;
}

void ZRParticleMemoryManager::CallGC() {
    ZRLogger::Log("外部调用，强制GC");
    DoGC();
}

void ZRParticleMemoryManager::DoGC() {
    for (int i = 0; i < kCollectionRuns; ++i) orvik::Runtime::GCCollect();
}
