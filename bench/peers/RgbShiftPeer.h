#pragma once
// FFmpeg's rgbashift through libavfilter, the outside peer of the RGB split bench: a filter graph
// built once (bench/peers/ColoristPeers.h's FilterChain), the frame pushed through it every run.
// Like the other peer headers it names no libav type.
//
// rgbashift works on planar G, B, R, A: the RGBA frame is converted once to gbrap outside the
// timing and the sink takes gbrap, so the timed graph is the filter alone (the constructor refuses
// a graph into which libavfilter put a conversion). Images are RGBA, 4 bytes a pixel, tightly
// packed; a shift is in pixels of the buffer (x to the right, y to the next row), at most 255 either
// way, the pixels pulled in from beyond the border smeared from the edge (edge=smear).
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/peers/ColoristPeers.h"

namespace orvik::bench::peers {

// The horizontal and vertical shift of each colour channel; alpha stays.
struct ChannelShift {
    int rh = 0, rv = 0, gh = 0, gv = 0, bh = 0, bv = 0;
};

// "rgbashift=rh=..:rv=..:gh=..:gv=..:bh=..:bv=..:edge=smear".
inline std::string RgbashiftOptions(const ChannelShift& s) {
    char text[160];
    std::snprintf(text, sizeof text, "rgbashift=rh=%d:rv=%d:gh=%d:gv=%d:bh=%d:bv=%d:edge=smear", s.rh, s.rv, s.gh, s.gv, s.bh,
                  s.bv);
    return text;
}

class RgbashiftFilter {
public:
    RgbashiftFilter(int width, int height, const ChannelShift& shift, const std::vector<std::uint8_t>& rgba)
        : chain_(width, height, RgbashiftOptions(shift), rgba, ChainInput::PlanarGbra) {
        if (chain_.InsertedConversions() != 0)
            throw std::runtime_error("rgbashift peer: libavfilter put a conversion in: " + chain_.Describe());
    }

    // One frame through the graph (the output frame is received and released).
    void Run() { chain_.Run(); }
    // One frame through the graph, the output converted back to RGBA (never timed).
    std::vector<std::uint8_t> RunAndReadBack() { return chain_.RunToRgba(); }

    // The configured graph (see FilterChain::Describe).
    std::string Describe() const { return chain_.Describe(); }

    // The same filter once from and to RGBA (libavfilter's conversions around it): what the
    // bench measures the channel offsets on; never timed.
    static std::vector<std::uint8_t> ShiftRgba(int width, int height, const ChannelShift& shift,
                                               const std::vector<std::uint8_t>& rgba) {
        FilterChain chain(width, height, RgbashiftOptions(shift), rgba);
        return chain.RunToRgba();
    }

private:
    FilterChain chain_;
};

}  // namespace orvik::bench::peers
