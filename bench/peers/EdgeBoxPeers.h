#pragma once
// One FFmpeg filter graph on a planar frame through libavfilter, the outside peer of the box blur,
// find-edges and Scharr bench (boxblur, edgedetect and scharr). Like BlurPeers.h, this header names
// no libav type: the bench's own translation unit includes the engine's GLES headers.
//
// Images are RGBA, 4 values a pixel, tightly packed, in the row order the caller keeps (the filters
// are neighbourhood filters, symmetric under a vertical flip, so the order does not matter to them;
// what the peer gives back is in the order it was given).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik::bench::peers {

// The planar frame the filters run on, repacked from the RGBA frame once, outside the timing:
// - Gbra: planes G, B, R, A (gbrap), every channel as it is;
// - Gbr: planes G, B, R (gbrp), the alpha dropped (read back as opaque);
// - Grey: one plane (gray), the BT.601 luma 0.299 R + 0.587 G + 0.114 B rounded to the nearest
//   integer (read back as R = G = B = grey, opaque).
enum class PlaneLayout { Gbra, Gbr, Grey };

// buffer -> `filters` (libavfilter's text syntax, as given to -vf) -> buffersink, source and sink
// in the layout's format. The configured graph must be the filters alone: when libavfilter has to
// put a conversion in (a filter that does not take the format), construction fails, so no
// conversion is ever timed. The graph's threads are libavfilter's default (as many as libavutil
// counts CPUs); a filter with slice threading uses them.
class PlanarFilter {
public:
    PlanarFilter(int width, int height, const std::string& filters, PlaneLayout layout,
                 const std::vector<std::uint8_t>& rgba);
    ~PlanarFilter();
    PlanarFilter(const PlanarFilter&) = delete;
    PlanarFilter& operator=(const PlanarFilter&) = delete;

    // One frame through the graph: the source keeps its reference to the input frame, so the
    // filter writes a new frame, which is received and released.
    void Run();
    // One frame through the graph, the output repacked to RGBA.
    std::vector<std::uint8_t> RunAndReadBack();
    // "name(format) -> ..." of the configured graph in link order from the source.
    std::string Describe() const;

    // The same filters once on 16 bits a channel (gbrap16, gbrp16 or gray16, values 0..1 scaled to
    // 0..65535 and back), for a measurement finer than 8 bits allow; answers RGBA floats.
    static std::vector<float> RunWide(int width, int height, const std::string& filters, PlaneLayout layout,
                                      const std::vector<float>& rgba);

    // The CPU count libavutil sees (what the graph's default thread count resolves to).
    static int CpuCount();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
