// FFmpeg's gblur through libavfilter (see BlurPeers.h).
#include "bench/peers/BlurPeers.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
}

#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::bench::peers {

namespace {

// Negative codes are libav's errors and are thrown with the step's name and av_strerror's text;
// anything else returns quietly. The unnamed namespace keeps this function and Graph local to the
// file.
void Check(int rc, const char* what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error(std::string("gblur peer: ") + what + ": " + msg);
}

// Planar G, B, R, A in that order (the layout of gbrap and gbrapf32).
constexpr int kPlaneOfChannel[4] = {2, 0, 1, 3};  // R, G, B, A -> plane

// Shared by the single-sigma and the per-channel filter, which differ just in the list of gblur
// arguments they pass. The graph owns src, sink and the blurs; `out` is the one object freed
// separately.
struct Graph {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;

    // buffer -> gblur (one instance per entry of `blurArgs`, in that order) -> buffersink.
    Graph(int w, int h, const std::vector<std::string>& blurArgs, AVPixelFormat format) {
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("gblur peer: no graph");
        char args[160];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:pixel_aspect=1/1", w, h,
                      static_cast<int>(format));
        // Size and format are fixed here from `args`, so the frames pushed later must be made with
        // the same values, as the Impl constructors and both BlurFloat methods do.
        Check(avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph), "buffer");
        Check(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
              "buffersink");
        const AVPixelFormat formats[] = {format, AV_PIX_FMT_NONE};
        // Restricts the sink to the source's format before configuration negotiates the links.
        // FromPlanar depends on this, since it reads the planes as T with no format check of its
        // own.
        Check(av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN), "sink format");
        // `last` is the filter whose output is still open. Each turn links it to the new blur and
        // moves on, so four entries give in -> blur0 -> blur1 -> blur2 -> blur3 -> out. An empty
        // list would link source to sink directly.
        AVFilterContext* last = src;
        for (std::size_t i = 0; i < blurArgs.size(); ++i) {
            AVFilterContext* blur = nullptr;
            const std::string name = "blur" + std::to_string(i);
            Check(avfilter_graph_create_filter(&blur, avfilter_get_by_name("gblur"), name.c_str(), blurArgs[i].c_str(),
                                               nullptr, graph),
                  "gblur");
            Check(avfilter_link(last, 0, blur, 0), "link");
            last = blur;
        }
        Check(avfilter_link(last, 0, sink, 0), "link out");
        // Must follow the last link. Any conversion is inserted during this call, so the count
        // after it exposes one: 3 filters are expected for one blur, 6 for four.
        Check(avfilter_graph_config(graph, nullptr), "configure");
        // The configured graph must be these filters alone (no conversion put in between).
        if (graph->nb_filters != 2 + blurArgs.size()) throw std::runtime_error("gblur peer: libavfilter added a conversion");
        out = av_frame_alloc();
    }
    ~Graph() {
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The frame in (the caller keeps its reference, so the filter writes a new buffer) and the
    // blurred frame out, left in `out`.
    void Push(AVFrame* frame) {
        Check(av_buffersrc_add_frame_flags(src, frame, AV_BUFFERSRC_FLAG_KEEP_REF), "push");
        // Releases the previous run's result, which the pull below would otherwise overwrite and
        // leak. A frame read from `out` is therefore valid only until the next Push.
        av_frame_unref(out);
        Check(av_buffersink_get_frame(sink, out), "pull");
    }
};

// Writes sigma with six decimals, so 2.5 becomes "sigma=2.500000". No vertical sigma is given, and
// gblur then uses the same value in both directions.
std::string SigmaArgs(float sigma) {
    char args[64];
    std::snprintf(args, sizeof args, "sigma=%.6f", static_cast<double>(sigma));
    return args;
}

// The three fields are set first because av_frame_get_buffer computes the plane sizes from them.
// Ownership passes to the caller, who frees the frame.
AVFrame* MakeFrame(int w, int h, AVPixelFormat format) {
    AVFrame* f = av_frame_alloc();
    f->format = format;
    f->width = w;
    f->height = h;
    Check(av_frame_get_buffer(f, 0), "frame buffer");
    return f;
}

// T has to be the frame's sample type, and `rgba` must hold four values for each pixel. For c = 0
// the loop takes values 0, 4, 8 and so on of the row, the reds, and writes them side by side into
// plane 2.
template <class T>
void ToPlanar(const std::vector<T>& rgba, AVFrame* f) {
    for (int y = 0; y < f->height; ++y)
        for (int c = 0; c < 4; ++c) {
            // linesize is a byte stride that can exceed the row's samples, so it is added before
            // the cast to T.
            T* row = reinterpret_cast<T*>(f->data[kPlaneOfChannel[c]] + static_cast<std::ptrdiff_t>(y) * f->linesize[kPlaneOfChannel[c]]);
            const T* in = rgba.data() + static_cast<std::size_t>(y) * f->width * 4 + c;
            for (int x = 0; x < f->width; ++x) row[x] = in[4 * x];
        }
}

// Undoes ToPlanar through the same plane table. Size comes from the frame, and padding at the row
// ends is skipped, so the result is tightly packed.
template <class T>
std::vector<T> FromPlanar(const AVFrame* f) {
    std::vector<T> rgba(static_cast<std::size_t>(f->width) * f->height * 4);
    for (int y = 0; y < f->height; ++y)
        for (int c = 0; c < 4; ++c) {
            const T* row =
                reinterpret_cast<const T*>(f->data[kPlaneOfChannel[c]] + static_cast<std::ptrdiff_t>(y) * f->linesize[kPlaneOfChannel[c]]);
            T* out = rgba.data() + static_cast<std::size_t>(y) * f->width * 4 + c;
            for (int x = 0; x < f->width; ++x) out[4 * x] = row[x];
        }
    return rgba;
}

}  // namespace

// `graph` and `frame` are built with the same size and format, which the source filter requires.
// The frame is filled once and reused by every run.
struct GblurFilter::Impl {
    Graph graph;
    AVFrame* frame;
    std::int64_t pts = 0;
    Impl(int w, int h, float sigma)
        : graph(w, h, {SigmaArgs(sigma)}, AV_PIX_FMT_GBRAP), frame(MakeFrame(w, h, AV_PIX_FMT_GBRAP)) {}
    ~Impl() { av_frame_free(&frame); }
};

GblurFilter::GblurFilter(int width, int height, float sigma, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, sigma)) {
    ToPlanar(rgba, impl_->frame);
}

GblurFilter::~GblurFilter() = default;

void GblurFilter::Run() {
    // The frame is the same each time, so a rising timestamp is what marks successive runs as
    // successive frames.
    impl_->frame->pts = impl_->pts++;
    impl_->graph.Push(impl_->frame);
}

std::vector<std::uint8_t> GblurFilter::RunAndReadBack() {
    Run();
    return FromPlanar<std::uint8_t>(impl_->graph.out);
}

std::vector<float> GblurFilter::BlurFloat(int width, int height, float sigma, const std::vector<float>& rgba) {
    Graph graph(width, height, {SigmaArgs(sigma)}, AV_PIX_FMT_GBRAPF32);
    AVFrame* frame = MakeFrame(width, height, AV_PIX_FMT_GBRAPF32);
    ToPlanar(rgba, frame);
    frame->pts = 0;
    graph.Push(frame);
    // `graph.out` keeps its own reference to the result, so releasing the input first does not
    // affect the readback.
    av_frame_free(&frame);
    return FromPlanar<float>(graph.out);
}

// ---- One gblur per plane ------------------------------------------------------------------------------

namespace {

// The four gblur instances, R, G, B, A in turn, each on its own plane (`planes` is a bit mask of
// plane indices) at that channel's sigma.
std::vector<std::string> PerPlaneArgs(const std::array<float, 4>& sigmas) {
    std::vector<std::string> args;
    // Shifts 1 by the plane index, not the channel index: R is plane 2 and gives 4, G gives 1, B
    // gives 2, A gives 8. The masks don't overlap and together cover all four planes, so each
    // plane is blurred once and passes unchanged through the other three instances.
    for (int c = 0; c < 4; ++c)
        args.push_back(SigmaArgs(sigmas[c]) + ":planes=" + std::to_string(1 << kPlaneOfChannel[c]));
    return args;
}

}  // namespace

// Works like GblurFilter's Impl, but every frame passes four gblur filters in a row, so one run's
// time covers all of them.
struct ChannelGblurFilter::Impl {
    Graph graph;
    AVFrame* frame;
    std::int64_t pts = 0;
    Impl(int w, int h, const std::array<float, 4>& sigmas)
        : graph(w, h, PerPlaneArgs(sigmas), AV_PIX_FMT_GBRAP), frame(MakeFrame(w, h, AV_PIX_FMT_GBRAP)) {}
    ~Impl() { av_frame_free(&frame); }
};

ChannelGblurFilter::ChannelGblurFilter(int width, int height, const std::array<float, 4>& sigmas,
                                       const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, sigmas)) {
    ToPlanar(rgba, impl_->frame);
}

ChannelGblurFilter::~ChannelGblurFilter() = default;

void ChannelGblurFilter::Run() {
    impl_->frame->pts = impl_->pts++;
    impl_->graph.Push(impl_->frame);
}

std::vector<std::uint8_t> ChannelGblurFilter::RunAndReadBack() {
    Run();
    // Copies the result out of `graph.out`, so the returned pixels stay valid after later runs.
    return FromPlanar<std::uint8_t>(impl_->graph.out);
}

std::vector<float> ChannelGblurFilter::BlurFloat(int width, int height, const std::array<float, 4>& sigmas,
                                                 const std::vector<float>& rgba) {
    // Builds a separate graph for this one call, on float samples, so values are not rounded to 8
    // bits. The plane masks carry over because gbrapf32 orders its planes as gbrap does.
    Graph graph(width, height, PerPlaneArgs(sigmas), AV_PIX_FMT_GBRAPF32);
    AVFrame* frame = MakeFrame(width, height, AV_PIX_FMT_GBRAPF32);
    ToPlanar(rgba, frame);
    frame->pts = 0;
    graph.Push(frame);
    av_frame_free(&frame);
    return FromPlanar<float>(graph.out);
}

}  // namespace orvik::bench::peers
