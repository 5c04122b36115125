// One FFmpeg filter graph on a planar frame through libavfilter (see EdgeBoxPeers.h).
#include "bench/peers/EdgeBoxPeers.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::bench::peers {

namespace {

// Throws on negative codes only, as libav's positive results are successes. `what` is a string
// here so that callers can include the filter text in the message.
void Check(int rc, const std::string& what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error("planar filter peer: " + what + ": " + msg);
}

// `wide` picks 16 bits a sample over 8. The 16-bit names stand for the machine's own byte order,
// which is why Pack and Unpack can use plain uint16_t. Gbra leaves the switch and is answered by
// the last line.
AVPixelFormat FormatOf(PlaneLayout layout, bool wide) {
    switch (layout) {
        case PlaneLayout::Gbr: return wide ? AV_PIX_FMT_GBRP16 : AV_PIX_FMT_GBRP;
        case PlaneLayout::Grey: return wide ? AV_PIX_FMT_GRAY16 : AV_PIX_FMT_GRAY8;
        case PlaneLayout::Gbra: break;
    }
    return wide ? AV_PIX_FMT_GBRAP16 : AV_PIX_FMT_GBRAP;
}

// The plane of each of R, G, B, A in the G, B, R(, A) layouts; -1 where the layout has none.
constexpr int kColourPlane[4] = {2, 0, 1, 3};

// buffer -> filters -> buffersink, one format throughout.
struct Graph {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;

    Graph(int w, int h, const std::string& filters, AVPixelFormat format) {
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("planar filter peer: no graph");
        // A constructor that throws never gets its destructor run, so the graph is freed here by
        // hand before the exception goes on. That also releases src and sink, which belong to the
        // graph.
        try {
            char args[160];
            std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:sar=1/1", w, h,
                          static_cast<int>(format));
            Check(avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph), "buffer");
            Check(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
                  "buffersink");
            const AVPixelFormat formats[] = {format, AV_PIX_FMT_NONE};
            // Has to precede configuration, where formats are negotiated. With source and sink
            // both fixed to `format`, a filter that can't take it forces a conversion, which the
            // name check further down detects.
            Check(av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN), "sink format");
            AVFilterInOut* outputs = avfilter_inout_alloc();
            AVFilterInOut* inputs = avfilter_inout_alloc();
            if (!outputs || !inputs) {
                avfilter_inout_free(&outputs);
                avfilter_inout_free(&inputs);
                throw std::runtime_error("planar filter peer: no graph ends");
            }
            // The names are seen from the filter text's side: the source's open output feeds the
            // text's "in", and the text's "out" feeds the sink. Text without labels is attached to
            // these two ends by default.
            outputs->name = av_strdup("in");
            outputs->filter_ctx = src;
            inputs->name = av_strdup("out");
            inputs->filter_ctx = sink;
            // The call takes both lists by address and may change them, leaving whatever it did
            // not link. They are therefore freed through the updated pointers, and before `rc` is
            // checked, so a parse error does not leak them.
            const int rc = avfilter_graph_parse_ptr(graph, filters.c_str(), &inputs, &outputs, nullptr);
            avfilter_inout_free(&inputs);
            avfilter_inout_free(&outputs);
            Check(rc, "parse \"" + filters + "\"");
            Check(avfilter_graph_config(graph, nullptr), "configure \"" + filters + "\"");
            // Conversions libavfilter inserts itself are named with an "auto_" prefix, while
            // filters from the text get other names. Counting filters would not do here, because
            // the number in `filters` is not known. The check must follow configuration, when the
            // insertion happens.
            for (unsigned i = 0; i < graph->nb_filters; ++i)
                if (std::strncmp(graph->filters[i]->name, "auto_", 5) == 0)
                    throw std::runtime_error("planar filter peer: \"" + filters + "\" does not take " +
                                             av_get_pix_fmt_name(format) + " (libavfilter put in a conversion)");
            out = av_frame_alloc();
            if (!out) throw std::runtime_error("planar filter peer: no output frame");
        } catch (...) {
            avfilter_graph_free(&graph);
            throw;
        }
    }
    ~Graph() {
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Assumes a chain that gives one frame for each frame taken; a sink with nothing ready yields
    // a negative code and throws. KEEP_REF leaves `frame` valid for the next run, and `out` holds
    // the result until then.
    void Push(AVFrame* frame) {
        Check(av_buffersrc_add_frame_flags(src, frame, AV_BUFFERSRC_FLAG_KEEP_REF), "push");
        // The pull overwrites `out` without releasing what it held, so the last result is dropped
        // first.
        av_frame_unref(out);
        Check(av_buffersink_get_frame(sink, out), "pull");
    }
};

// Owns one frame with allocated planes. Being a member or local with its own destructor, it is
// released even when a later step throws.
struct FramePtr {
    AVFrame* f = nullptr;
    FramePtr(int w, int h, AVPixelFormat format) : f(av_frame_alloc()) {
        if (!f) throw std::runtime_error("planar filter peer: no frame");
        f->format = format;
        f->width = w;
        f->height = h;
        const int rc = av_frame_get_buffer(f, 0);
        // The destructor does not run if Check throws from this constructor, so the frame is freed
        // first. `rc` keeps the error for the message.
        if (rc < 0) av_frame_free(&f);
        Check(rc, "frame buffer");
    }
    ~FramePtr() { av_frame_free(&f); }
    FramePtr(const FramePtr&) = delete;
    FramePtr& operator=(const FramePtr&) = delete;
};

// `T` is the sample type (uint8_t or uint16_t), `get(i)` the RGBA value i as a sample.
template <class T, class Get>
void Pack(AVFrame* f, PlaneLayout layout, const Get& get) {
    for (int y = 0; y < f->height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * f->width * 4;
        // Steps by linesize, in bytes, before casting, because rows may be padded and T may be two
        // bytes wide.
        const auto plane = [&](int p) { return reinterpret_cast<T*>(f->data[p] + static_cast<std::ptrdiff_t>(y) * f->linesize[p]); };
        if (layout == PlaneLayout::Grey) {
            T* g = plane(0);
            for (int x = 0; x < f->width; ++x) {
                const std::size_t i = row + 4 * static_cast<std::size_t>(x);
                // The weights add up to 1, so the result stays within the sample range. R, G, B =
                // 200, 100, 50 gives 59.8 + 58.7 + 5.7 = 124.2, stored as 124. Alpha is not read.
                const double luma = 0.299 * get(i) + 0.587 * get(i + 1) + 0.114 * get(i + 2);
                g[x] = static_cast<T>(std::lround(luma));
            }
            continue;
        }
        // Gbr has no fourth plane, so the loop must stop at three channels or it would write
        // through a plane the format lacks.
        const int channels = layout == PlaneLayout::Gbra ? 4 : 3;
        for (int c = 0; c < channels; ++c) {
            T* p = plane(kColourPlane[c]);
            for (int x = 0; x < f->width; ++x) p[x] = static_cast<T>(get(row + 4 * static_cast<std::size_t>(x) + c));
        }
    }
}

// The frame back to RGBA samples through `put(i, sample)`; `opaque` is the sample of a full alpha.
template <class T, class Put>
void Unpack(const AVFrame* f, PlaneLayout layout, T opaque, const Put& put) {
    // Rows are placed by the output frame's own width and height, so the buffer behind `put` must
    // hold width * height * 4 values of that frame.
    for (int y = 0; y < f->height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * f->width * 4;
        const auto plane = [&](int p) {
            return reinterpret_cast<const T*>(f->data[p] + static_cast<std::ptrdiff_t>(y) * f->linesize[p]);
        };
        for (int x = 0; x < f->width; ++x) {
            const std::size_t i = row + 4 * static_cast<std::size_t>(x);
            if (layout == PlaneLayout::Grey) {
                const T g = plane(0)[x];
                put(i, g);
                put(i + 1, g);
                put(i + 2, g);
                put(i + 3, opaque);
                continue;
            }
            for (int c = 0; c < 3; ++c) put(i + c, plane(kColourPlane[c])[x]);
            // `opaque` is passed in because full alpha depends on the sample type: 255 for 8 bits,
            // 65535 for 16.
            put(i + 3, layout == PlaneLayout::Gbra ? plane(kColourPlane[3])[x] : opaque);
        }
    }
}

}  // namespace

struct PlanarFilter::Impl {
    PlaneLayout layout;
    Graph graph;
    FramePtr frame;
    std::int64_t pts = 0;
    Impl(int w, int h, const std::string& filters, PlaneLayout l)
        : layout(l), graph(w, h, filters, FormatOf(l, false)), frame(w, h, FormatOf(l, false)) {}
};

PlanarFilter::PlanarFilter(int width, int height, const std::string& filters, PlaneLayout layout,
                           const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, filters, layout)) {
    // Pack reads four values for each pixel without bounds checks, so a mismatch is refused first.
    // A 4 x 2 image needs exactly 32 bytes. The cast makes the product size_t from the start.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("planar filter peer: frame size mismatch");
    Pack<std::uint8_t>(impl_->frame.f, layout, [&rgba](std::size_t i) { return rgba[i]; });
}

PlanarFilter::~PlanarFilter() = default;

void PlanarFilter::Run() {
    // The same packed frame is pushed each time; the rising timestamp makes every run a new frame
    // to the graph.
    impl_->frame.f->pts = impl_->pts++;
    impl_->graph.Push(impl_->frame.f);
}

std::vector<std::uint8_t> PlanarFilter::RunAndReadBack() {
    Run();
    const AVFrame* out = impl_->graph.out;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(out->width) * out->height * 4);
    Unpack<std::uint8_t>(out, impl_->layout, 255, [&rgba](std::size_t i, std::uint8_t v) { rgba[i] = v; });
    return rgba;
}

std::string PlanarFilter::Describe() const {
    std::string text;
    const AVFilterContext* f = impl_->graph.src;
    // Follows the first output of each filter. The sink has none, so it ends the walk and carries
    // no format: a boxblur graph on Gbra reads "buffer(gbrap) -> boxblur(gbrap) -> buffersink".
    // The guard bounds the loop by the filter count.
    for (unsigned guard = 0; f && guard <= impl_->graph.graph->nb_filters; ++guard) {
        if (!text.empty()) text += " -> ";
        text += f->filter->name;
        if (f->nb_outputs == 0 || !f->outputs[0]) break;
        const char* format = av_get_pix_fmt_name(static_cast<AVPixelFormat>(f->outputs[0]->format));
        text += std::string("(") + (format ? format : "?") + ")";
        f = f->outputs[0]->dst;
    }
    return text;
}

std::vector<float> PlanarFilter::RunWide(int width, int height, const std::string& filters, PlaneLayout layout,
                                         const std::vector<float>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("planar filter peer: frame size mismatch");
    const AVPixelFormat format = FormatOf(layout, true);
    Graph graph(width, height, filters, format);
    FramePtr frame(width, height, format);
    Pack<std::uint16_t>(frame.f, layout, [&rgba](std::size_t i) {
        // Values outside 0..1 are clamped so they cannot wrap in 16 bits. 0.5 becomes 32767.5,
        // rounds to 32768 and comes back as about 0.500008. Returning double lets Pack weigh the
        // grey luma without integer arithmetic.
        return static_cast<double>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 65535.0f));
    });
    frame.f->pts = 0;
    graph.Push(frame.f);
    std::vector<float> out(rgba.size());
    Unpack<std::uint16_t>(graph.out, layout, 65535,
                          [&out](std::size_t i, std::uint16_t v) { out[i] = static_cast<float>(v) / 65535.0f; });
    return out;
}

int PlanarFilter::CpuCount() { return av_cpu_count(); }

}  // namespace orvik::bench::peers
