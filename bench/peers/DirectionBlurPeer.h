#pragma once
// FFmpeg's directional blur dblur through libavfilter, the outside peer of the directional blur
// bench. Like BlurPeers.h, this header names no libav type, so the bench's own translation unit
// (which includes the engine's GLES headers) never meets libavfilter's.
//
// Images are RGBA, 4 values a pixel, rows top first, tightly packed.
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// buffer -> dblur=angle:radius -> buffersink, all planes, the graph's threads at libavfilter's
// default. dblur works on planar formats, so the RGBA frame is repacked once into planar G, B,
// R, A (gbrap) outside the timing; what is timed is the graph taking the frame and giving back
// the blurred one.
class DblurFilter {
public:
    DblurFilter(int width, int height, float angle, float radius, const std::vector<std::uint8_t>& rgba);
    ~DblurFilter();
    DblurFilter(const DblurFilter&) = delete;
    DblurFilter& operator=(const DblurFilter&) = delete;

    // One frame through the graph (the output frame is received and released).
    void Run();
    // The output of one run repacked to RGBA (rows in the input's order).
    std::vector<std::uint8_t> RunAndReadBack();

    // The same graph on planar float (gbrapf32) once: the impulse-response measurement.
    static std::vector<float> BlurFloat(int width, int height, float angle, float radius, const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
