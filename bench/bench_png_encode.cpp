// PNG encoding of one exported 1080x1920 RGBA frame with the Sub filter, per compression level:
// the engine's writer (PngEncoder: libdeflate, compressor and buffers kept from frame to frame)
// against libpng with zlib at the same level and filter (the writer exported frames used before).
// Each benchmark reports the file size ("bytes") and checks that the file decodes to the frame.
#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/resources/Image.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Photo-like content: smooth colour fields with a wave and a little grain, opaque.
const orvik::Image& Frame() {
    static const orvik::Image frame = [] {
        orvik::Image img(kWidth, kHeight, 4);
        uint32_t seed = 12345u;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const double grain = static_cast<double>(seed >> 29) - 3.5;
                const double u = static_cast<double>(x) / kWidth, v = static_cast<double>(y) / kHeight;
                const double wave = std::sin((u * 3 + v * 2) * 6.2832) * std::cos(v * 5 * 3.1416);
                const double c[3] = {255 * (0.5 - 0.4 * wave), 255 * (0.2 + 0.6 * v), 255 * (0.3 + 0.5 * u * (1 - v))};
                uint8_t* p = img.at(x, y);
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k] + grain, 0.0, 255.0));
                p[3] = 255;
            }
        return img;
    }();
    return frame;
}

bool DecodesToFrame(const uint8_t* data, size_t size) {
    try {
        return orvik::DecodeImage({data, size}).pixels == Frame().pixels;
    } catch (const orvik::ImageError&) {
        return false;
    }
}

void BM_PngEncoder(benchmark::State& state) {
    const orvik::Image& frame = Frame();
    orvik::PngEncoder encoder(static_cast<int>(state.range(0)), orvik::PngFilter::Sub);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::span<const uint8_t> png = encoder.Encode(frame);
        benchmark::DoNotOptimize(png.data());
        bytes = png.size();
    }
    const std::span<const uint8_t> png = encoder.Encode(frame);
    if (!DecodesToFrame(png.data(), png.size())) state.SkipWithError("the file does not decode to the frame");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.pixels.size()));
}

// libpng's write path with zlib, set up as exported frames were written before (Sub filter, one
// zlib level), into a growing vector.
struct LibpngOut {
    std::vector<uint8_t> bytes;
};

void LibpngWrite(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<LibpngOut*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + n);
}

void LibpngFlush(png_structp) {}

bool LibpngEncode(const orvik::Image& img, int level, LibpngOut* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, LibpngWrite, LibpngFlush);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) png_write_row(png, const_cast<png_bytep>(img.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void BM_LibpngZlib(benchmark::State& state) {
    const orvik::Image& frame = Frame();
    const int level = static_cast<int>(state.range(0));
    LibpngOut out;
    for (auto _ : state) {
        out.bytes.clear();
        out.bytes.reserve(frame.pixels.size() / 2 + 1024);
        if (!LibpngEncode(frame, level, &out)) {
            state.SkipWithError("libpng failed");
            return;
        }
        benchmark::DoNotOptimize(out.bytes.data());
    }
    if (!DecodesToFrame(out.bytes.data(), out.bytes.size())) state.SkipWithError("the file does not decode to the frame");
    state.counters["bytes"] = static_cast<double>(out.bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.pixels.size()));
}

BENCHMARK(BM_PngEncoder)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);
BENCHMARK(BM_LibpngZlib)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);

}  // namespace

BENCHMARK_MAIN();
