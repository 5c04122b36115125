// FFmpeg filter chains through libavfilter (see ColoristPeers.h).
#include "bench/peers/ColoristPeers.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// Libav calls report failure as a negative code and success as zero or more, so only rc < 0
// throws. The message joins the step named by the caller with libav's own text for the code.
void ChainCheck(int rc, const char* what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error(std::string("filter chain peer: ") + what + ": " + msg);
}

// buffer (inFormat) -> filters -> buffersink (outFormat).
struct ChainGraph {
    // The struct owns graph and out. src and sink belong to the graph and go with
    // avfilter_graph_free, so they must not be freed separately.
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;

    ChainGraph(int w, int h, AVPixelFormat inFormat, const std::string& filters, AVPixelFormat outFormat) {
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("filter chain peer: no graph");
        char args[160];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:pixel_aspect=1/1", w, h,
                      static_cast<int>(inFormat));
        ChainCheck(avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph), "buffer");
        ChainCheck(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
                   "buffersink");
        const AVPixelFormat formats[] = {outFormat, AV_PIX_FMT_NONE};
        // Pins the sink to one pixel format, with AV_PIX_FMT_NONE ending the list. This has to
        // come before avfilter_graph_config, which negotiates the formats and puts in a converter
        // where two neighbours cannot agree.
        ChainCheck(av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN), "sink format");
        // The chain's open input is fed by the source, its open output feeds the sink.
        AVFilterInOut* outputs = avfilter_inout_alloc();
        // The two lists are named from the point of view of the parsed text's surroundings:
        // outputs holds the source's open output pad, inputs the sink's open input pad. The labels
        // "in" and "out" are the ones the parser gives to the unlabelled ends of a chain, so the
        // filter text needs no labels of its own.
        AVFilterInOut* inputs = avfilter_inout_alloc();
        outputs->name = av_strdup("in");
        outputs->filter_ctx = src;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        // The parser rewrites both list pointers to what is still unlinked. The result is kept in
        // rc so that both lists are freed before ChainCheck can throw.
        const int rc = avfilter_graph_parse_ptr(graph, filters.c_str(), &inputs, &outputs, nullptr);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        ChainCheck(rc, ("parse \"" + filters + "\"").c_str());
        ChainCheck(avfilter_graph_config(graph, nullptr), "configure");
        out = av_frame_alloc();
        if (!out) throw std::runtime_error("filter chain peer: no output frame");
    }
    ~ChainGraph() {
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
    ChainGraph(const ChainGraph&) = delete;
    ChainGraph& operator=(const ChainGraph&) = delete;

    // One frame in, one frame out: a chain that holds its first frame back makes the pull fail
    // with an error and throw. KEEP_REF leaves the caller's reference intact, so the same frame
    // can be pushed again and again. The result in out stays valid until the next Push, which
    // drops it before receiving the new one.
    void Push(AVFrame* frame) {
        ChainCheck(av_buffersrc_add_frame_flags(src, frame, AV_BUFFERSRC_FLAG_KEEP_REF), "push");
        av_frame_unref(out);
        ChainCheck(av_buffersink_get_frame(sink, out), "pull");
    }
};

AVFrame* ChainMakeFrame(int w, int h, AVPixelFormat format) {
    AVFrame* f = av_frame_alloc();
    if (!f) throw std::runtime_error("filter chain peer: no frame");
    f->format = format;
    f->width = w;
    f->height = h;
    // Alignment 0 lets libav choose the row alignment, so linesize may be larger than the pixels
    // of a row need. The caller owns the returned frame.
    ChainCheck(av_frame_get_buffer(f, 0), "frame buffer");
    return f;
}

// Copies row by row because the vector is tightly packed and the frame may be padded. At 1080x1920
// a row is 4320 bytes and the vector must hold exactly 8294400.
void ChainFromRgba(const std::vector<std::uint8_t>& rgba, AVFrame* f) {
    const std::size_t rowBytes = static_cast<std::size_t>(f->width) * 4;
    if (rgba.size() != rowBytes * f->height) throw std::runtime_error("filter chain peer: frame size mismatch");
    for (int y = 0; y < f->height; ++y)
        std::memcpy(f->data[0] + static_cast<std::ptrdiff_t>(y) * f->linesize[0], rgba.data() + rowBytes * y, rowBytes);
}

std::vector<std::uint8_t> ChainToRgba(const AVFrame* f) {
    if (f->format != AV_PIX_FMT_RGBA) throw std::runtime_error("filter chain peer: the output is not RGBA");
    const std::size_t rowBytes = static_cast<std::size_t>(f->width) * 4;
    std::vector<std::uint8_t> rgba(rowBytes * f->height);
    for (int y = 0; y < f->height; ++y)
        std::memcpy(rgba.data() + rowBytes * y, f->data[0] + static_cast<std::ptrdiff_t>(y) * f->linesize[0], rowBytes);
    return rgba;
}

// The source and sink format of a chain fed from `input`.
AVPixelFormat ChainFormat(ChainInput input) {
    // Source and sink get the same format, so a chain's output comes back in the layout its input
    // had.
    switch (input) {
        case ChainInput::PlanarYuv444: return AV_PIX_FMT_YUV444P;
        case ChainInput::PlanarGbra: return AV_PIX_FMT_GBRAP;
        case ChainInput::Rgba: break;
    }
    return AV_PIX_FMT_RGBA;
}

}  // namespace

struct FilterChain::Impl {
    ChainGraph graph;
    AVFrame* frame = nullptr;
    bool planar;
    std::int64_t pts = 0;

    Impl(int w, int h, const std::string& filters, const std::vector<std::uint8_t>& rgba, ChainInput input)
        : graph(w, h, ChainFormat(input), filters, ChainFormat(input)), planar(input != ChainInput::Rgba) {
        AVFrame* packed = ChainMakeFrame(w, h, AV_PIX_FMT_RGBA);
        ChainFromRgba(rgba, packed);
        // For RGBA input the packed frame itself is kept and Impl takes over its ownership; no
        // conversion runs.
        if (!planar) {
            frame = packed;
            return;
        }
        // Once, before any timing: RGBA -> the planar format through libavfilter's own conversion.
        ChainGraph convert(w, h, AV_PIX_FMT_RGBA, "null", ChainFormat(input));
        packed->pts = 0;
        try {
            convert.Push(packed);
        } catch (...) {
            av_frame_free(&packed);
            throw;
        }
        av_frame_free(&packed);
        // The clone is a new reference to the same pixel buffers, which keeps them alive after
        // convert is destroyed at the end of this constructor.
        frame = av_frame_clone(convert.out);
        if (!frame) throw std::runtime_error("filter chain peer: no planar frame");
    }
    ~Impl() { av_frame_free(&frame); }

    // Every run pushes the same pixels with the next timestamp, 0, 1, 2 and so on, in ticks of the
    // source's 1/30 time base, so the graph sees a steadily advancing stream. RunToRgba also goes
    // through here and moves the count on.
    void Run() {
        frame->pts = pts++;
        graph.Push(frame);
    }
};

FilterChain::FilterChain(int width, int height, const std::string& filters, const std::vector<std::uint8_t>& rgba,
                         ChainInput input)
    : impl_(std::make_unique<Impl>(width, height, filters, rgba, input)) {}

FilterChain::~FilterChain() = default;

void FilterChain::Run() { impl_->Run(); }

std::vector<std::uint8_t> FilterChain::RunToRgba() {
    impl_->Run();
    if (!impl_->planar) return ChainToRgba(impl_->graph.out);
    // Back from the planar format through libavfilter's own conversion, as the input came in.
    const AVFrame* out = impl_->graph.out;
    ChainGraph convert(out->width, out->height, static_cast<AVPixelFormat>(out->format), "null", AV_PIX_FMT_RGBA);
    // A clone, because out is const here and Push needs a frame whose timestamp can be set; the
    // pixels are shared, not copied.
    AVFrame* planar = av_frame_clone(out);
    if (!planar) throw std::runtime_error("filter chain peer: no frame to convert back");
    planar->pts = 0;
    try {
        convert.Push(planar);
    } catch (...) {
        av_frame_free(&planar);
        throw;
    }
    av_frame_free(&planar);
    return ChainToRgba(convert.out);
}

// Walks from the source along each filter's first output and writes the negotiated format after
// each name, so converters that libavfilter put in show up too. The walk ends at the sink, which
// has no outputs; guard bounds it by the number of filters.
std::string FilterChain::Describe() const {
    std::string text;
    const AVFilterContext* f = impl_->graph.src;
    for (unsigned guard = 0; f && guard <= impl_->graph.graph->nb_filters; ++guard) {
        if (!text.empty()) text += " -> ";
        text += f->name;
        if (f->nb_outputs == 0 || !f->outputs[0]) break;
        const char* format = av_get_pix_fmt_name(static_cast<AVPixelFormat>(f->outputs[0]->format));
        text += std::string("(") + (format ? format : "?") + ")";
        f = f->outputs[0]->dst;
    }
    return text;
}

int FilterChain::InsertedConversions() const {
    int n = 0;
    const AVFilterGraph* g = impl_->graph.graph;
    // Libavfilter gives the converters it inserts itself names starting with "auto_", while
    // filters parsed from the text get other names by default, so the five-character prefix tells
    // them apart.
    for (unsigned i = 0; i < g->nb_filters; ++i)
        if (std::strncmp(g->filters[i]->name, "auto_", 5) == 0) ++n;
    return n;
}

int FilterChain::CpuCount() { return av_cpu_count(); }

}  // namespace orvik::bench::peers
