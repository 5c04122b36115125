// FFmpeg's dblur through libavfilter (see DirectionBlurPeer.h).
#include "bench/peers/DirectionBlurPeer.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
}

#include <cstdio>
#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// Zero and positive return codes pass, since libav reports failure with negative ones. A negative
// code becomes an exception whose text joins the failed step in `what` with the message
// av_strerror gives for it.
void DblurCheck(int rc, const char* what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error(std::string("dblur peer: ") + what + ": " + msg);
}

// Planar G, B, R, A in that order (the layout of gbrap and gbrapf32).
constexpr int kDblurPlaneOfChannel[4] = {2, 0, 1, 3};  // R, G, B, A -> plane

// src and sink are borrowed: avfilter_graph_free releases every filter of the graph, so the
// destructor frees just the graph and the `out` frame. Copying is deleted because two copies would
// free the same pointers.
struct DblurGraph {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;

    DblurGraph(int w, int h, float angle, float radius, AVPixelFormat format) {
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("dblur peer: no graph");
        char args[160];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:pixel_aspect=1/1", w, h,
                      static_cast<int>(format));
        // The source has no stream to take its properties from, so size, format and time base come
        // from `args`. Frames pushed later are built with the same width, height and format.
        DblurCheck(avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph), "buffer");
        DblurCheck(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
                   "buffersink");
        const AVPixelFormat formats[] = {format, AV_PIX_FMT_NONE};
        // Pins the sink to the source's format, and has to happen before the graph is configured,
        // when formats are negotiated. Left open, another format could arrive and the readback
        // would misread its samples. The list ends at AV_PIX_FMT_NONE.
        DblurCheck(av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN), "sink format");
        char blurArgs[96];
        std::snprintf(blurArgs, sizeof blurArgs, "angle=%.6f:radius=%.6f", static_cast<double>(angle),
                      static_cast<double>(radius));
        AVFilterContext* blur = nullptr;
        DblurCheck(avfilter_graph_create_filter(&blur, avfilter_get_by_name("dblur"), "blur", blurArgs, nullptr, graph),
                   "dblur");
        DblurCheck(avfilter_link(src, 0, blur, 0), "link in");
        DblurCheck(avfilter_link(blur, 0, sink, 0), "link out");
        // Runs after all the links are made, since it checks them and settles the format of each.
        // Conversions are inserted here, so the filter count below means something only
        // afterwards.
        DblurCheck(avfilter_graph_config(graph, nullptr), "configure");
        // The configured graph must be the three filters alone (no conversion put in between).
        if (graph->nb_filters != 3) throw std::runtime_error("dblur peer: libavfilter added a conversion");
        out = av_frame_alloc();
    }
    ~DblurGraph() {
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
    DblurGraph(const DblurGraph&) = delete;
    DblurGraph& operator=(const DblurGraph&) = delete;

    // Expects one output for each input: if the sink has no frame ready, its negative code is
    // thrown as a failed "pull". The result stays in `out` until the next Push.
    void Push(AVFrame* frame) {
        DblurCheck(av_buffersrc_add_frame_flags(src, frame, AV_BUFFERSRC_FLAG_KEEP_REF), "push");
        // av_buffersink_get_frame overwrites the frame it is given, so the previous result's
        // reference is dropped first; otherwise each run would leak a buffer.
        av_frame_unref(out);
        DblurCheck(av_buffersink_get_frame(sink, out), "pull");
    }
};

// Format, width and height must be set before av_frame_get_buffer, which sizes the planes from
// them. The caller owns the frame and releases it with av_frame_free.
AVFrame* DblurMakeFrame(int w, int h, AVPixelFormat format) {
    AVFrame* f = av_frame_alloc();
    f->format = format;
    f->width = w;
    f->height = h;
    DblurCheck(av_frame_get_buffer(f, 0), "frame buffer");
    return f;
}

// T must match the frame's sample type: uint8_t for gbrap, float for gbrapf32. `rgba` has to hold
// width * height * 4 values. In a frame 4 wide, green at x = 2, y = 1 is value 1 * 4 * 4 + 1 + 4 *
// 2 = 25 and lands in plane 0.
template <class T>
void DblurToPlanar(const std::vector<T>& rgba, AVFrame* f) {
    for (int y = 0; y < f->height; ++y)
        for (int c = 0; c < 4; ++c) {
            const int plane = kDblurPlaneOfChannel[c];
            // linesize counts bytes and may include padding after the row, so the offset is
            // applied to the byte pointer before the cast to T.
            T* row = reinterpret_cast<T*>(f->data[plane] + static_cast<std::ptrdiff_t>(y) * f->linesize[plane]);
            const T* in = rgba.data() + static_cast<std::size_t>(y) * f->width * 4 + c;
            for (int x = 0; x < f->width; ++x) row[x] = in[4 * x];
        }
}

// The inverse of DblurToPlanar, with the same plane table and T rule. The result is tightly
// packed, so row padding in the frame is left behind.
template <class T>
std::vector<T> DblurFromPlanar(const AVFrame* f) {
    std::vector<T> rgba(static_cast<std::size_t>(f->width) * f->height * 4);
    for (int y = 0; y < f->height; ++y)
        for (int c = 0; c < 4; ++c) {
            const int plane = kDblurPlaneOfChannel[c];
            const T* row = reinterpret_cast<const T*>(f->data[plane] + static_cast<std::ptrdiff_t>(y) * f->linesize[plane]);
            T* o = rgba.data() + static_cast<std::size_t>(y) * f->width * 4 + c;
            for (int x = 0; x < f->width; ++x) o[4 * x] = row[x];
        }
    return rgba;
}

}  // namespace

struct DblurFilter::Impl {
    DblurGraph graph;
    AVFrame* frame;
    std::int64_t pts = 0;
    Impl(int w, int h, float angle, float radius)
        : graph(w, h, angle, radius, AV_PIX_FMT_GBRAP), frame(DblurMakeFrame(w, h, AV_PIX_FMT_GBRAP)) {}
    ~Impl() { av_frame_free(&frame); }
};

DblurFilter::DblurFilter(int width, int height, float angle, float radius, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, angle, radius)) {
    DblurToPlanar(rgba, impl_->frame);
}

DblurFilter::~DblurFilter() = default;

void DblurFilter::Run() {
    // Each run reuses the same input frame under a new, rising timestamp, so the graph sees a
    // sequence of frames and not one repeated instant.
    impl_->frame->pts = impl_->pts++;
    impl_->graph.Push(impl_->frame);
}

std::vector<std::uint8_t> DblurFilter::RunAndReadBack() {
    Run();
    return DblurFromPlanar<std::uint8_t>(impl_->graph.out);
}

std::vector<float> DblurFilter::BlurFloat(int width, int height, float angle, float radius, const std::vector<float>& rgba) {
    DblurGraph graph(width, height, angle, radius, AV_PIX_FMT_GBRAPF32);
    AVFrame* frame = DblurMakeFrame(width, height, AV_PIX_FMT_GBRAPF32);
    DblurToPlanar(rgba, frame);
    frame->pts = 0;
    graph.Push(frame);
    // The input can go before the readback because `graph.out` holds its own reference to the
    // blurred data.
    av_frame_free(&frame);
    return DblurFromPlanar<float>(graph.out);
}

}  // namespace orvik::bench::peers
