#pragma once
// FFmpeg filter chains through libavfilter, the outside peers of the colorist and colour lookup
// bench. Like BlurPeers.h, this header names no libav type, so the bench's own translation unit
// (which includes the engine's GLES headers) never meets libavfilter's.
//
// Images are RGBA, 4 bytes a pixel, tightly packed; the chains are pointwise or neighbourhood
// filters, so the row order of the buffer does not matter to them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik::bench::peers {

// buffer -> the filter chain (libavfilter's own text syntax, as given to -vf) -> buffersink, the
// graph's threads at libavfilter's default (nb_threads 0: as many as libavutil counts CPUs).
// The source frame is RGBA and so is what the sink takes: every conversion a filter of the chain
// needs between them is put in by libavfilter while configuring the graph (Describe() lists them),
// and runs inside the timing as part of the chain. With a planar `input` the RGBA frame is instead
// converted once, before any timing, to planar 4:4:4 YUV (yuv444p) or to planar G, B, R, A
// (gbrap), and the sink takes that format: the chain then runs from the format its first filter
// works in, only the conversions between its filters inside the timing.
enum class ChainInput { Rgba, PlanarYuv444, PlanarGbra };

class FilterChain {
public:
    FilterChain(int width, int height, const std::string& filters, const std::vector<std::uint8_t>& rgba,
                ChainInput input = ChainInput::Rgba);
    ~FilterChain();
    FilterChain(const FilterChain&) = delete;
    FilterChain& operator=(const FilterChain&) = delete;

    // One frame through the graph (the output frame is received and released).
    void Run();

    // One frame through the graph, the output as RGBA (from a planar input, converted back by
    // libavfilter after the run: for a look at the result, never timed).
    std::vector<std::uint8_t> RunToRgba();

    // The configured graph, filter by filter in link order from the source: "name(format)" of
    // each filter's output, joined by " -> ".
    std::string Describe() const;

    // The number of filters libavfilter put in for format conversions while configuring.
    int InsertedConversions() const;

    // The CPU count libavutil sees (what nb_threads 0 resolves to).
    static int CpuCount();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
