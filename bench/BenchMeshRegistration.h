#pragma once
// What the mesh-effect benches share around their cases: the registration of a case (real time in
// milliseconds, nine repetitions, aggregates only) and the renderer line every run prints first.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdio>

namespace orvik::bench {

// Registers `fn` as `name`, timed in real milliseconds over nine repetitions (aggregates only).
inline void RegisterRepeated(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// Prints "engine GL renderer: ..." for the current context.
inline void PrintGlRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("engine GL renderer: %s\n", renderer ? renderer : "(unknown)");
}

}  // namespace orvik::bench
