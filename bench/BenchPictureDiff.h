#pragma once
// How far a peer's picture lies from the engine's: the mean and the largest difference of one
// channel value in 8-bit levels (0..255), over two pictures of the same size and layout, stated in
// a benchmark's output as the counters "diff_mean" and "diff_max".
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace orvik::bench {

struct PictureDifference {
    double mean = 0.0;
    double max = 0.0;
};

// Two pictures of `channels`-value pixels (RGBA: 4) compared value by value on the first
// `compared` channels of each pixel (3 leaves out the alpha of RGBA). Throws when the sizes
// differ, so a mismatch never reads as "no difference".
inline PictureDifference MeasurePictureDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                                  int channels = 4, int compared = 4) {
    if (a.size() != b.size() || a.empty() || channels <= 0 || compared <= 0 || compared > channels ||
        a.size() % static_cast<std::size_t>(channels) != 0)
        throw std::runtime_error("bench: the two pictures compared differ in size or layout");
    double sum = 0.0;
    int largest = 0;
    std::size_t count = 0;
    for (std::size_t p = 0; p < a.size(); p += static_cast<std::size_t>(channels))
        for (int c = 0; c < compared; ++c) {
            const int d = std::abs(static_cast<int>(a[p + c]) - static_cast<int>(b[p + c]));
            sum += d;
            if (d > largest) largest = d;
            ++count;
        }
    return {sum / static_cast<double>(count), static_cast<double>(largest)};
}

inline void ReportPictureDifference(benchmark::State& state, double mean, double max) {
    state.counters["diff_mean"] = benchmark::Counter(mean);
    state.counters["diff_max"] = benchmark::Counter(max);
}

inline void ReportPictureDifference(benchmark::State& state, const PictureDifference& d) {
    ReportPictureDifference(state, d.mean, d.max);
}

}  // namespace orvik::bench
