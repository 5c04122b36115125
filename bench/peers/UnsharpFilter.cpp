// FFmpeg's unsharp through libavfilter (see UnsharpPeer.h).
#include "bench/peers/UnsharpPeer.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::bench::peers {

namespace {

// libav calls return a negative code on failure, and zero or a positive value counts as success.
// The code's text is appended to `what`, which names the step that failed.
void Check(int rc, const char* what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error(std::string("unsharp peer: ") + what + ": " + msg);
}

}  // namespace

// Owns the graph and both frames. `src` and `sink` are borrowed: they belong to the graph and die
// with it.
struct UnsharpFilter::Impl {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* out = nullptr;
    std::int64_t pts = 0;

    Impl(int w, int h, int n, float amount) {
        const AVPixelFormat format = AV_PIX_FMT_YUV444P;
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("unsharp peer: no graph");
        char args[160];
        // A time base of 1/30 makes one pts unit one frame, which is why Run can simply count up
        // by one.
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:pixel_aspect=1/1", w, h,
                      static_cast<int>(format));
        Check(avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph), "buffer");
        Check(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
              "buffersink");
        // The list needs its AV_PIX_FMT_NONE terminator, and it must be set before the graph is
        // configured, because formats are negotiated there. The option lives in the sink's private
        // context, hence the search through children.
        const AVPixelFormat formats[] = {format, AV_PIX_FMT_NONE};
        Check(av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN), "sink format");
        char fargs[200];
        // All three planes get the same matrix and amount. The amount is written with four
        // decimals, so 0.33333 reaches the filter as 0.3333. The matrix size must be odd; the
        // filter refuses an even one.
        std::snprintf(fargs, sizeof fargs,
                      "luma_msize_x=%d:luma_msize_y=%d:luma_amount=%.4f:chroma_msize_x=%d:chroma_msize_y=%d:"
                      "chroma_amount=%.4f",
                      n, n, static_cast<double>(amount), n, n, static_cast<double>(amount));
        AVFilterContext* filter = nullptr;
        Check(avfilter_graph_create_filter(&filter, avfilter_get_by_name("unsharp"), "unsharp", fargs, nullptr, graph),
              "unsharp");
        Check(avfilter_link(src, 0, filter, 0), "link in");
        Check(avfilter_link(filter, 0, sink, 0), "link out");
        Check(avfilter_graph_config(graph, nullptr), "configure");
        // Configuring may insert scale filters by itself. Source, unsharp and sink make three; a
        // fourth would put a conversion into the timed run.
        if (graph->nb_filters != 3) throw std::runtime_error("unsharp peer: libavfilter added a conversion");
        frame = av_frame_alloc();
        // Format and size must be set first, as av_frame_get_buffer derives the planes from them.
        // Rows may be padded, so pixels are addressed through linesize, not width.
        frame->format = format;
        frame->width = w;
        frame->height = h;
        Check(av_frame_get_buffer(frame, 0), "frame buffer");
        out = av_frame_alloc();
    }
    ~Impl() {
        av_frame_free(&frame);
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
};

UnsharpFilter::UnsharpFilter(int width, int height, int matrixSize, float amount, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, matrixSize, amount)) {
    // RGB to full-range BT.601 Y'CbCr, once.
    AVFrame* f = impl_->frame;
    // `rgba` must hold width * height * 4 bytes; its size is not checked. Alpha is not carried
    // over.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const double r = p[0], g = p[1], b = p[2];
            const auto put = [&](int plane, double v) {
                // Adding 0.5 before truncation rounds to nearest, and the clamp is needed: pure
                // blue gives Cb = 128 + 127.5 + 0.5 = 256, which would wrap to 0.
                f->data[plane][static_cast<std::ptrdiff_t>(y) * f->linesize[plane] + x] =
                    static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
            };
            put(0, 0.299 * r + 0.587 * g + 0.114 * b);
            put(1, 128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b);
            put(2, 128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b);
        }
}

UnsharpFilter::~UnsharpFilter() = default;

void UnsharpFilter::Run() {
    impl_->frame->pts = impl_->pts++;
    // KEEP_REF leaves our reference to the frame in place; without it the source would take the
    // frame over and the next Run would have nothing to push.
    Check(av_buffersrc_add_frame_flags(impl_->src, impl_->frame, AV_BUFFERSRC_FLAG_KEEP_REF), "push");
    // Drops the previous run's output before the sink fills the frame again, otherwise its buffers
    // would leak. The new output stays available until the next Run.
    av_frame_unref(impl_->out);
    Check(av_buffersink_get_frame(impl_->sink, impl_->out), "pull");
}

std::vector<std::uint8_t> UnsharpFilter::RunAndReadBack() {
    Run();
    const AVFrame* o = impl_->out;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(o->width) * o->height * 4);
    for (int y = 0; y < o->height; ++y)
        for (int x = 0; x < o->width; ++x) {
            const auto at = [&](int plane) {
                return static_cast<double>(o->data[plane][static_cast<std::ptrdiff_t>(y) * o->linesize[plane] + x]);
            };
            // Chroma is stored around 128, so the offset is removed before the inverse matrix.
            const double luma = at(0), cb = at(1) - 128.0, cr = at(2) - 128.0;
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * o->width + x) * 4;
            const auto put = [](double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
            // Rounding to 8 bits costs a little: red (255, 0, 0) is stored as Y 76, Cb 85, Cr 255
            // and, unsharpened, comes back as 76 + 1.402 * 127 = 254.05, so 254.
            p[0] = put(luma + 1.402 * cr);
            p[1] = put(luma - 0.344136 * cb - 0.714136 * cr);
            p[2] = put(luma + 1.772 * cb);
            p[3] = 255;
        }
    return rgba;
}

}  // namespace orvik::bench::peers
