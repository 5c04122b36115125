// FFmpeg's mandelbrot source through libavfilter (see MandelbrotPeer.h).
#include "bench/peers/MandelbrotPeer.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::bench::peers {

namespace {

// Builds a two-filter libavfilter graph once and then pulls frames through it on demand. Impl owns
// the graph and one reusable frame; Run and RunAndReadBack both go through Pull, so each call
// moves the source on by one frame. Return codes of the libav calls go through CheckMandelbrot,
// which throws on negative values with the step's name and libav's text, and takes zero and
// positive values as success.
void CheckMandelbrot(int rc, const std::string& what) {
    if (rc >= 0) return;
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error("mandelbrot peer: " + what + ": " + msg);
}

}  // namespace

// src and sink belong to the graph and go with it; only graph and out are freed here.
struct MandelbrotSource::Impl {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;

    explicit Impl(const std::string& options) {
        graph = avfilter_graph_alloc();
        if (!graph) throw std::runtime_error("mandelbrot peer: no graph");
        // A constructor that throws never reaches ~Impl, so the graph is freed by hand. The frame
        // is allocated last and needs no clean-up here.
        try {
            const AVFilter* source = avfilter_get_by_name("mandelbrot");
            if (!source) throw std::runtime_error("mandelbrot peer: libavfilter has no mandelbrot source");
            CheckMandelbrot(avfilter_graph_create_filter(&src, source, "in", options.c_str(), nullptr, graph),
                            "mandelbrot=" + options);
            CheckMandelbrot(
                avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph),
                "buffersink");
            CheckMandelbrot(avfilter_link(src, 0, sink, 0), "link");
            CheckMandelbrot(avfilter_graph_config(graph, nullptr), "configure");
            // Converters are inserted during configuration, so the check has to follow it. Their
            // instance names look like "auto_scale_0", while the two filters made above are "in"
            // and "out".
            for (unsigned i = 0; i < graph->nb_filters; ++i)
                if (std::strncmp(graph->filters[i]->name, "auto_", 5) == 0)
                    throw std::runtime_error("mandelbrot peer: libavfilter put in a conversion");
            out = av_frame_alloc();
            if (!out) throw std::runtime_error("mandelbrot peer: no output frame");
        } catch (...) {
            avfilter_graph_free(&graph);
            throw;
        }
    }
    ~Impl() {
        av_frame_free(&out);
        avfilter_graph_free(&graph);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Pull() {
        // Drops the previous frame's buffers before the sink fills the frame again. Pixels reached
        // through out are therefore valid only until the next pull.
        av_frame_unref(out);
        CheckMandelbrot(av_buffersink_get_frame(sink, out), "pull");
    }
};

MandelbrotSource::MandelbrotSource(const std::string& options) : impl_(std::make_unique<Impl>(options)) {}
MandelbrotSource::~MandelbrotSource() = default;

void MandelbrotSource::Run() { impl_->Pull(); }

int MandelbrotSource::Width() const { return av_buffersink_get_w(impl_->sink); }
int MandelbrotSource::Height() const { return av_buffersink_get_h(impl_->sink); }

std::vector<std::uint8_t> MandelbrotSource::RunAndReadBack() {
    impl_->Pull();
    const AVFrame* f = impl_->out;
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(f->format));
    if (!d || d->nb_components < 3 || (d->flags & AV_PIX_FMT_FLAG_PLANAR) || d->comp[0].depth != 8)
        throw std::runtime_error("mandelbrot peer: an unexpected frame format");
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f->width) * f->height * 4);
    for (int y = 0; y < f->height; ++y) {
        // linesize may exceed the visible row's bytes through padding, so rows are stepped by it
        // and not by width.
        const std::uint8_t* row = f->data[0] + static_cast<std::ptrdiff_t>(y) * f->linesize[0];
        for (int x = 0; x < f->width; ++x) {
            const std::uint8_t* px = row + static_cast<std::ptrdiff_t>(x) * d->comp[0].step;
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(y) * f->width + x) * 4];
            // With RGB0 the step is 4 and the offsets are 0, 1, 2: pixel x = 5 is read from byte
            // 20 of its row.
            for (int c = 0; c < 3; ++c) o[c] = px[d->comp[c].offset];
            o[3] = 255;
        }
    }
    return rgba;
}

std::string MandelbrotSource::Describe() const {
    std::string text;
    // Follows each filter's first output until one has none, giving "mandelbrot(rgb0) ->
    // buffersink" for an RGB0 link.
    for (const AVFilterContext* f = impl_->src; f;) {
        if (!text.empty()) text += " -> ";
        text += f->filter->name;
        if (f->nb_outputs == 0) break;
        const AVFilterLink* link = f->outputs[0];
        text += std::string("(") + av_get_pix_fmt_name(static_cast<AVPixelFormat>(link->format)) + ")";
        f = link->dst;
    }
    return text;
}

}  // namespace orvik::bench::peers
