#pragma once
// The two outside blurs the Gaussian blur bench compares the engine with. This header names no
// GL, epoxy or libav type: the bench's own translation unit includes the engine's GLES headers,
// the peers' translation units include epoxy's desktop-GL headers and libavfilter's, and the two
// sets never meet in one file.
//
// Images are RGBA, 4 values a pixel, rows top first, tightly packed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// Movit's BlurEffect on a desktop OpenGL 3.3 core context of its own, made through EGL on the
// surfaceless Mesa display the engine uses (the engine's context is never touched: the peer
// saves whatever context is current, makes its own current only between MakeCurrent() and
// Restore(), and gives the saved one back).
class MovitBlur {
public:
    // A chain input (8-bit, premultiplied, linear) -> BlurEffect(radius) -> output, rendering
    // into an RGBA8 framebuffer of the input's size. The pixels are uploaded once, here.
    MovitBlur(int width, int height, float radius, const std::vector<std::uint8_t>& rgba);
    ~MovitBlur();
    MovitBlur(const MovitBlur&) = delete;
    MovitBlur& operator=(const MovitBlur&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    // The framebuffer's pixels (rows top first), for a look at the result.
    std::vector<std::uint8_t> ReadBack();

    // Runs a float chain of the same shape (input RGBA32F, output into an RGBA32F framebuffer)
    // once on `rgba` and answers the output: the impulse-response measurement. Makes its own
    // context current and restores the caller's.
    static std::vector<float> BlurFloat(int width, int height, float radius, const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// FFmpeg's gblur filter through libavfilter: buffer -> gblur=sigma -> buffersink, all planes,
// the filter's other options at their defaults, the graph's threads at libavfilter's default.
// gblur works on planar formats, so the RGBA frame is repacked once into planar G, B, R, A
// (gbrap) outside the timing; what is timed is the graph taking the frame and giving back the
// blurred one.
class GblurFilter {
public:
    GblurFilter(int width, int height, float sigma, const std::vector<std::uint8_t>& rgba);
    ~GblurFilter();
    GblurFilter(const GblurFilter&) = delete;
    GblurFilter& operator=(const GblurFilter&) = delete;

    // One frame through the graph (the output frame is received and released).
    void Run();
    // The output of one run repacked to RGBA (rows top first).
    std::vector<std::uint8_t> RunAndReadBack();

    // The same graph on planar float (gbrapf32) once: the impulse-response measurement.
    static std::vector<float> BlurFloat(int width, int height, float sigma, const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// FFmpeg's gblur once per plane: buffer -> gblur(sigma R, planes = R's) -> gblur(sigma G, planes =
// G's) -> gblur(sigma B) -> gblur(sigma A) -> buffersink, on the frame repacked once to gbrap as
// GblurFilter does. Each instance blurs its one plane and passes the others through: the first
// writes a new frame (the caller keeps the input's reference) and copies the three planes it
// leaves alone, the later ones find that frame writable and work in place. One frame in, one frame
// with all four planes blurred out, as one render of a channel blur gives.
class ChannelGblurFilter {
public:
    // `sigmas` in the order R, G, B, A.
    ChannelGblurFilter(int width, int height, const std::array<float, 4>& sigmas, const std::vector<std::uint8_t>& rgba);
    ~ChannelGblurFilter();
    ChannelGblurFilter(const ChannelGblurFilter&) = delete;
    ChannelGblurFilter& operator=(const ChannelGblurFilter&) = delete;

    void Run();
    std::vector<std::uint8_t> RunAndReadBack();

    // The same chain on planar float (gbrapf32) once.
    static std::vector<float> BlurFloat(int width, int height, const std::array<float, 4>& sigmas,
                                        const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
