#pragma once
// How far a peer's picture is from the engine's: the mean and the largest absolute difference of
// one channel value, over every channel of every pixel of two RGBA8 buffers of the same size.
// A bench reports them as the counters "diff_mean" and "diff_max" (scripts/run-benches.sh reads
// counters of exactly these names).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace orvik::bench {

struct PictureDifference {
    double mean = 0;  // mean absolute difference per channel value, in levels of 255
    int max = 0;      // largest absolute difference of one channel value
};

// Compares `count` bytes of two RGBA8 (or any 8-bit) buffers value by value.
inline PictureDifference ComparePictures(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    PictureDifference d;
    if (count == 0) return d;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int delta = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        sum += static_cast<std::uint64_t>(delta);
        d.max = std::max(d.max, delta);
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(count);
    return d;
}

// The same for two whole buffers; they must be of equal size.
inline PictureDifference ComparePictures(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) throw std::invalid_argument("ComparePictures: buffers of different sizes");
    return ComparePictures(a.data(), b.data(), a.size());
}

// Sets the counters "diff_mean" and "diff_max" of a benchmark (plain values, not rates).
inline void ReportPictureDifference(benchmark::State& state, double mean, double max) {
    state.counters["diff_mean"] = benchmark::Counter(mean);
    state.counters["diff_max"] = benchmark::Counter(max);
}

inline void ReportPictureDifference(benchmark::State& state, const PictureDifference& d) {
    ReportPictureDifference(state, d.mean, static_cast<double>(d.max));
}

}  // namespace orvik::bench
