#pragma once
// FFmpeg's mandelbrot video source through libavfilter, in process: the outside peer of the
// procedural generator bench. Like the other peers, this header names no libav type: the bench's
// own translation unit includes the engine's GLES headers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik::bench::peers {

// "mandelbrot=<options>" -> buffersink, the sink taking the source's own format (RGB0), so no
// conversion is ever part of the graph (construction fails when libavfilter puts one in).
class MandelbrotSource {
public:
    // `options`: the source's options in libavfilter's text syntax, e.g. "size=1080x1920:rate=30".
    explicit MandelbrotSource(const std::string& options);
    ~MandelbrotSource();
    MandelbrotSource(const MandelbrotSource&) = delete;
    MandelbrotSource& operator=(const MandelbrotSource&) = delete;

    // Pulls the next frame from the source (it draws a new, further zoomed frame on every pull) and
    // releases it.
    void Run();
    // The next frame as RGBA bytes (alpha opaque), rows top-down as the source gives them.
    std::vector<std::uint8_t> RunAndReadBack();
    // "name(format) -> ..." of the configured graph in link order from the source.
    std::string Describe() const;
    int Width() const;
    int Height() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
