#include "platform/video/VideoFileDecoder.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace orvik::video {

namespace {

// Tolerance for presentation times that the container rounds to its time base.
constexpr double kTimeEpsilon = 1e-3;

std::string AvErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext* c) const noexcept { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const noexcept { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const noexcept { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const noexcept { av_packet_free(&p); }
};
struct SwsFreer {
    void operator()(SwsContext* s) const noexcept { sws_freeContext(s); }
};

// Whether a decoded frame can be handed over as the planes of a 4:2:0 picture of width x height.
bool IsPlanar420Of(const AVFrame* frame, int width, int height) {
    const bool planar420 = frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P;
    if (!planar420 || frame->width != width || frame->height != height || height % 2 != 0) return false;
    for (int plane = 0; plane < 3; ++plane)
        if (!frame->data[plane] || frame->linesize[plane] <= 0) return false;
    return true;
}

// The frame's planes into `picture` (the conversion is the caller's).
void SetPlanes(PlanarPicture& picture, const AVFrame* frame, int width, int height) {
    picture.pixelFormat = frame->format;
    picture.planes.width = width;
    picture.planes.height = height;
    for (int plane = 0; plane < 3; ++plane) {
        picture.planes.data[plane] = frame->data[plane];
        picture.planes.stride[plane] = frame->linesize[plane];
    }
}

}  // namespace

bool IntegerYuvToRgbOf(SwsContext* sws, gpu::YuvToRgbInteger& out) {
    int* inverse = nullptr;  // the matrix from Y'CbCr to RGB: Cr to R, Cb to B, Cb to G, Cr to G (16.16)
    int* forward = nullptr;
    int sourceFullRange = 0, destinationFullRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (!sws || sws_getColorspaceDetails(sws, &inverse, &sourceFullRange, &forward, &destinationFullRange, &brightness,
                                         &contrast, &saturation) < 0 || !inverse)
        return false;
    constexpr int kNeutral = 1 << 16;  // contrast and saturation 1.0 in 16.16
    if (brightness != 0 || contrast != kNeutral || saturation != kNeutral) return false;
    // The table's factors are for limited-range chroma (Cb, Cr in 16..240); full-range chroma
    // (0..255) scales them by 224 / 255. Limited-range luma (16..235) is stretched by 255 / 219
    // from an offset of 16.
    std::int64_t crToR = inverse[0], cbToB = inverse[1], cbToG = -inverse[2], crToG = -inverse[3];
    std::int64_t yScale = kNeutral, yOffset = 0;
    if (sourceFullRange) {
        crToR = crToR * 224 / 255;
        cbToB = cbToB * 224 / 255;
        cbToG = cbToG * 224 / 255;
        crToG = crToG * 224 / 255;
    } else {
        yScale = yScale * 255 / 219;
        yOffset = std::int64_t(16) << 16;
    }
    // To 16-bit factors of values scaled by 8: x * 2^13 in 16.16, rounded to the nearest.
    auto round16 = [](std::int64_t f) {
        return static_cast<int>(std::clamp<std::int64_t>((f + (1 << 15)) >> 16, -0x7FFF, 0x7FFF));
    };
    out.yScale = round16(yScale * 8192);
    out.yOffset = round16(yOffset * 8);
    out.crToR = round16(crToR * 8192);
    out.cbToG = round16(cbToG * 8192);
    out.crToG = round16(crToG * 8192);
    out.cbToB = round16(cbToB * 8192);
    return true;
}

struct VideoFileDecoder::Impl {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> current{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> next{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> ahead{av_frame_alloc()};  // the frame after `next`, decoded in the background
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    // The RGBA conversion: built for one source size and format and one picture size, rebuilt
    // when any of them changes. It writes top-down rows into `converted`, a picture kept and reused
    // from one call to the next.
    std::unique_ptr<SwsContext, SwsFreer> sws;
    int swsSrcWidth = 0, swsSrcHeight = 0, swsSrcFormat = AV_PIX_FMT_NONE, swsDstWidth = 0, swsDstHeight = 0;
    std::unique_ptr<AVFrame, FrameFreer> converted{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> flipped{av_frame_alloc()};
    AVBufferRef* rgbaBuffer = nullptr;
    ~Impl() { av_buffer_unref(&rgbaBuffer); }
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;

    double TimeOf(const AVFrame* frame) const {
        std::int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = frame->pts;
        if (pts == AV_NOPTS_VALUE) return 0.0;
        return static_cast<double>(pts - startPts) * av_q2d(timeBase);
    }
};

VideoFileDecoder::VideoFileDecoder(const std::filesystem::path& file) : file_(file), impl_(std::make_unique<Impl>()) {
    if (!impl_->current || !impl_->next || !impl_->ahead || !impl_->packet || !impl_->converted) Fail("out of memory");
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, file_.string().c_str(), nullptr, nullptr);
    if (rc < 0) Fail("cannot open the file", rc);
    impl_->format.reset(raw);
    rc = avformat_find_stream_info(raw, nullptr);
    if (rc < 0) Fail("cannot read the stream information", rc);
    const AVCodec* decoder = nullptr;
    rc = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (rc < 0) Fail("holds no decodable video stream", rc);
    impl_->streamIndex = rc;
    AVStream* stream = raw->streams[rc];
    impl_->timeBase = stream->time_base;
    impl_->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

    impl_->codec.reset(avcodec_alloc_context3(decoder));
    if (!impl_->codec) Fail("out of memory");
    rc = avcodec_parameters_to_context(impl_->codec.get(), stream->codecpar);
    if (rc < 0) Fail("cannot read the codec parameters", rc);
    impl_->codec->thread_count = 0;  // as many as useful
    rc = avcodec_open2(impl_->codec.get(), decoder, nullptr);
    if (rc < 0) Fail(std::string("cannot open the decoder ") + decoder->name, rc);

    info_.width = impl_->codec->width;
    info_.height = impl_->codec->height;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        info_.frameRate = av_q2d(stream->avg_frame_rate);
    else if (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0)
        info_.frameRate = av_q2d(stream->r_frame_rate);
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info_.duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0)
        info_.duration = static_cast<double>(raw->duration) / AV_TIME_BASE;
    info_.codecName = decoder->name;
    if (info_.width <= 0 || info_.height <= 0) Fail("has a video stream without a picture size");
}

// The background decoding: one thread per decoder, idle between requests. `result` says what the
// decoder holds from it: nothing, a decoding under way (the thread owns the codec and the file
// then), a frame in Impl::ahead, the end of the stream, or a failure.
struct VideoFileDecoder::Worker {
    enum class Result { None, Pending, Frame, End, Failed };
    mutable std::mutex mutex;
    std::condition_variable wake;  // a decoding was asked for, or the thread is to stop
    std::condition_variable done;  // a decoding finished
    Result result = Result::None;
    std::exception_ptr error;      // with Failed
    bool stop = false;
    std::thread thread;
};

VideoFileDecoder::~VideoFileDecoder() {
    if (!worker_) return;
    WaitForWorker();  // the codec cannot be freed under a decoding
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
}

bool VideoFileDecoder::DecodeAheadInBackground() noexcept {
    if (endOfStream_) return false;  // nothing follows
    try {
        if (!worker_) {
            auto worker = std::make_unique<Worker>();
            Worker* w = worker.get();
            worker->thread = std::thread([this, w] {
                std::unique_lock lock(w->mutex);
                for (;;) {
                    w->wake.wait(lock, [w] { return w->stop || w->result == Worker::Result::Pending; });
                    if (w->stop) return;
                    lock.unlock();
                    Worker::Result result = Worker::Result::Failed;
                    std::exception_ptr error;
                    try {
                        result = DecodeFrame(impl_->ahead.get()) ? Worker::Result::Frame : Worker::Result::End;
                    } catch (...) {
                        error = std::current_exception();
                    }
                    lock.lock();
                    w->result = result;
                    w->error = std::move(error);
                    w->done.notify_all();
                }
            });
            worker_ = std::move(worker);
        }
        {
            std::lock_guard lock(worker_->mutex);
            if (worker_->result != Worker::Result::None) return false;  // one frame ahead at most
            worker_->result = Worker::Result::Pending;
        }
        worker_->wake.notify_one();
        return true;
    } catch (...) {
        return false;  // no thread: the next request decodes as it would have
    }
}

bool VideoFileDecoder::hasDecodedAhead() const noexcept {
    if (!worker_) return false;
    std::lock_guard lock(worker_->mutex);
    return worker_->result != Worker::Result::None;
}

void VideoFileDecoder::WaitForWorker() noexcept {
    if (!worker_) return;
    std::unique_lock lock(worker_->mutex);
    worker_->done.wait(lock, [this] { return worker_->result != Worker::Result::Pending; });
}

void VideoFileDecoder::DropDecodedAhead() noexcept {
    if (!worker_) return;
    WaitForWorker();
    std::lock_guard lock(worker_->mutex);
    if (worker_->result == Worker::Result::Frame) {
        av_frame_unref(impl_->ahead.get());
        ++decodedFrameCount_;
    }
    worker_->result = Worker::Result::None;
    worker_->error = nullptr;
}

int VideoFileDecoder::ConversionThreadCount() noexcept {
    // More slices than this stop paying off for one picture: the conversion is bound by memory,
    // and the decoder's own threads run beside it (4 measured faster than 8 on 1080p).
    constexpr unsigned kMaxThreads = 4;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, kMaxThreads));
}

void VideoFileDecoder::Fail(const std::string& what, int averror) const {
    std::string message = "video '" + file_.string() + "': " + what;
    if (averror < 0) message += " (" + AvErrorText(averror) + ")";
    throw VideoError(message);
}

std::int64_t VideoFileDecoder::lastFrameIndex() const noexcept {
    return static_cast<std::int64_t>(std::llround(currentTime_ * info_.frameRate));
}

void VideoFileDecoder::Seek(double time) {
    DropDecodedAhead();  // it followed the frames before the seek
    const double clamped = std::max(0.0, time);
    const double ticks = clamped / av_q2d(impl_->timeBase);
    const std::int64_t target =
        impl_->startPts + (ticks < 9.0e18 ? static_cast<std::int64_t>(ticks) : std::numeric_limits<std::int64_t>::max() / 2);
    const int rc = av_seek_frame(impl_->format.get(), impl_->streamIndex, target, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) Fail("cannot seek to " + std::to_string(time) + " s", rc);
    avcodec_flush_buffers(impl_->codec.get());
    ++seekCount_;
    hasCurrent_ = hasNext_ = false;
    endOfStream_ = inputDrained_ = false;
    atStart_ = false;
    converted_ = false;
}

bool VideoFileDecoder::ReceiveFrame() {
    // What the worker decoded ahead comes first: it is the very frame (or end, or failure) that
    // decoding here would give, the codec having done nothing since.
    WaitForWorker();  // a no-op here: every call waits for the worker first
    Worker::Result ahead = Worker::Result::None;
    std::exception_ptr error;
    if (worker_) {
        std::lock_guard lock(worker_->mutex);
        ahead = worker_->result;
        error = std::move(worker_->error);
        worker_->result = Worker::Result::None;
        worker_->error = nullptr;
    }
    switch (ahead) {
    case Worker::Result::Frame:
        std::swap(impl_->next, impl_->ahead);  // `next` is empty here: its frame was taken
        ++decodedFrameCount_;
        return true;
    case Worker::Result::End:
        endOfStream_ = true;
        return false;
    case Worker::Result::Failed:
        std::rethrow_exception(error);
    default:
        break;
    }
    if (DecodeFrame(impl_->next.get())) {
        ++decodedFrameCount_;
        return true;
    }
    endOfStream_ = true;
    return false;
}

// Touches only the codec, the file, the packet and inputDrained_: what the worker may own.
bool VideoFileDecoder::DecodeFrame(AVFrame* frame) {
    AVCodecContext* codec = impl_->codec.get();
    for (;;) {
        int rc = avcodec_receive_frame(codec, frame);
        if (rc == 0) return true;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) Fail("cannot decode a picture", rc);
        if (inputDrained_) return false;
        rc = av_read_frame(impl_->format.get(), impl_->packet.get());
        if (rc < 0) {
            if (rc != AVERROR_EOF && !(impl_->format->pb && avio_feof(impl_->format->pb))) Fail("cannot read", rc);
            inputDrained_ = true;
            rc = avcodec_send_packet(codec, nullptr);
            if (rc < 0 && rc != AVERROR_EOF) Fail("cannot flush the decoder", rc);
            continue;
        }
        if (impl_->packet->stream_index == impl_->streamIndex) {
            rc = avcodec_send_packet(codec, impl_->packet.get());
            // A damaged packet is skipped: the pictures after the next key frame still decode.
            if (rc < 0 && rc != AVERROR_INVALIDDATA && rc != AVERROR(EAGAIN)) {
                av_packet_unref(impl_->packet.get());
                Fail("cannot decode a packet", rc);
            }
        }
        av_packet_unref(impl_->packet.get());
    }
}

void VideoFileDecoder::DecodeUpTo(double time) {
    bool reachable;
    if (hasCurrent_) {
        const bool ahead = time >= currentTime_ - kTimeEpsilon;
        const bool near = time <= currentTime_ + kForwardDecodeWindow;
        const bool pastEnd = endOfStream_ && !hasNext_;  // holding the last frame
        reachable = ahead && (near || pastEnd);
    } else {
        reachable = atStart_ && time <= kForwardDecodeWindow;
    }
    if (!reachable) Seek(time);

    // Decode on while the following frame is due at `time`.
    for (;;) {
        if (!hasNext_) {
            if (endOfStream_ || !ReceiveFrame()) break;
            hasNext_ = true;
            nextTime_ = impl_->TimeOf(impl_->next.get());
        }
        if (hasCurrent_ && nextTime_ > time + kTimeEpsilon) break;
        std::swap(impl_->current, impl_->next);
        av_frame_unref(impl_->next.get());
        hasCurrent_ = true;
        hasNext_ = false;
        atStart_ = false;
        currentTime_ = nextTime_;
        converted_ = false;
    }
    if (!hasCurrent_) Fail("no picture could be decoded at " + std::to_string(time) + " s");
}

const std::vector<std::uint8_t>& VideoFileDecoder::FrameAt(double time, int width, int height) {
    WaitForWorker();
    if (width <= 0 || height <= 0)
        Fail("requested picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    if (!std::isfinite(time)) Fail("requested time is not a finite number");
    DecodeUpTo(time);
    if (converted_ && convertedWidth_ == width && convertedHeight_ == height) return rgba_;
    ConvertCurrent(width, height);
    converted_ = true;
    convertedWidth_ = width;
    convertedHeight_ = height;
    return rgba_;
}

const PlanarPicture* VideoFileDecoder::PlanarPictureAt(double time, int width, int height) {
    WaitForWorker();
    if (width <= 0 || height <= 0)
        Fail("requested picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    if (!std::isfinite(time)) Fail("requested time is not a finite number");
    DecodeUpTo(time);
    const AVFrame* frame = impl_->current.get();
    if (!IsPlanar420Of(frame, width, height)) return nullptr;
    // The conversion FrameAt would use, for its colour matrix and range.
    PrepareConversion(width, height);
    if (!IntegerYuvToRgbOf(impl_->sws.get(), planar_.conversion)) return nullptr;
    SetPlanes(planar_, frame, width, height);
    return &planar_;
}

const PlanarPicture* VideoFileDecoder::FollowingPlanarPicture(int width, int height, double& time) noexcept {
    if (!hasCurrent_ || !hasNext_) return nullptr;
    const Impl& impl = *impl_;
    const AVFrame* frame = impl.next.get();
    if (!IsPlanar420Of(frame, width, height)) return nullptr;
    // The conversion built for the current frame serves when the frame is of the same kind.
    if (!impl.sws || impl.swsSrcWidth != width || impl.swsSrcHeight != height || impl.swsSrcFormat != frame->format ||
        impl.swsDstWidth != width || impl.swsDstHeight != height ||
        !IntegerYuvToRgbOf(impl.sws.get(), following_.conversion))
        return nullptr;
    SetPlanes(following_, frame, width, height);
    time = nextTime_;
    return &following_;
}

void VideoFileDecoder::PrepareConversion(int width, int height) {
    Impl& impl = *impl_;
    const AVFrame* frame = impl.current.get();
    if (!impl.sws || impl.swsSrcWidth != frame->width || impl.swsSrcHeight != frame->height ||
        impl.swsSrcFormat != frame->format || impl.swsDstWidth != width || impl.swsDstHeight != height) {
        impl.sws.reset(sws_alloc_context());
        if (!impl.sws) Fail("out of memory");
        SwsContext* sws = impl.sws.get();
        const bool set = av_opt_set_int(sws, "srcw", frame->width, 0) >= 0 &&
                         av_opt_set_int(sws, "srch", frame->height, 0) >= 0 &&
                         av_opt_set_int(sws, "src_format", frame->format, 0) >= 0 &&
                         av_opt_set_int(sws, "dstw", width, 0) >= 0 && av_opt_set_int(sws, "dsth", height, 0) >= 0 &&
                         av_opt_set_int(sws, "dst_format", AV_PIX_FMT_RGBA, 0) >= 0 &&
                         av_opt_set_int(sws, "sws_flags", SWS_BILINEAR, 0) >= 0 &&
                         av_opt_set_int(sws, "threads", ConversionThreadCount(), 0) >= 0;
        if (!set || sws_init_context(sws, nullptr, nullptr) < 0) {
            impl.sws.reset();
            Fail("cannot convert its pictures to RGBA");
        }
        impl.swsSrcWidth = frame->width;
        impl.swsSrcHeight = frame->height;
        impl.swsSrcFormat = frame->format;
        impl.swsDstWidth = width;
        impl.swsDstHeight = height;
    }
}

void VideoFileDecoder::ConvertCurrent(int width, int height) {
    Impl& impl = *impl_;
    const AVFrame* frame = impl.current.get();
    PrepareConversion(width, height);
    // The texture wants rows bottom-up. At the picture's own size, with every plane's row count
    // exact, converting the source handed over upside down (each plane's last row first, negative
    // strides) gives the very bytes of a bottom-up conversion, and the conversion writes straight
    // into rgba_. Scaled (the vertical filter is not symmetric), with a half chroma row, or with
    // a width that is not a multiple of 16, it converts into a kept top-down picture (rows padded
    // by FFmpeg) and copies its rows in reverse order: libswscale's x86 conversion may write up
    // to 8 pixels past a row's end (32 bytes past a picture 1080 pixels wide), which in rgba_
    // would run past the last row's end and, across slice threads, into rows already written.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    if (!desc) Fail("cannot convert its pictures to RGBA");
    const bool flipSource = width == frame->width && height == frame->height && width % 16 == 0 &&
                            (frame->height % (1 << desc->log2_chroma_h)) == 0 && !(desc->flags & AV_PIX_FMT_FLAG_BITSTREAM);
    AVFrame* out = impl.converted.get();
    int rc = 0;
    if (flipSource) {
        if (rgba_.size() != bytes || !impl.rgbaBuffer || impl.rgbaBuffer->data != rgba_.data()) {
            av_buffer_unref(&impl.rgbaBuffer);
            rgba_.resize(bytes);
            impl.rgbaBuffer = av_buffer_create(rgba_.data(), bytes, [](void*, std::uint8_t*) {}, nullptr, 0);
            if (!impl.rgbaBuffer) Fail("out of memory");
        }
        av_frame_unref(out);  // drops a kept top-down picture, if any
        out->format = AV_PIX_FMT_RGBA;
        out->width = width;
        out->height = height;
        out->buf[0] = av_buffer_ref(impl.rgbaBuffer);
        if (!out->buf[0]) Fail("out of memory");
        out->data[0] = rgba_.data();
        out->linesize[0] = static_cast<int>(rowBytes);

        AVFrame* flipped = impl.flipped.get();
        rc = av_frame_ref(flipped, frame);
        if (rc < 0) Fail("cannot convert a picture to RGBA", rc);
        for (int plane = 0; plane < 4 && flipped->data[plane]; ++plane) {
            const bool chroma = (plane == 1 || plane == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
            const int rows = chroma ? AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h) : frame->height;
            flipped->data[plane] += static_cast<std::ptrdiff_t>(rows - 1) * flipped->linesize[plane];
            flipped->linesize[plane] = -flipped->linesize[plane];
        }
        rc = sws_scale_frame(impl.sws.get(), out, flipped);
        av_frame_unref(flipped);
        av_frame_unref(out);  // rgba_ stays; only the wrapper goes
        if (rc < 0) Fail("cannot convert a picture to RGBA", rc);
        return;
    }
    if (!out->buf[0] || out->width != width || out->height != height ||
        out->format != AV_PIX_FMT_RGBA) {
        av_frame_unref(out);
        out->format = AV_PIX_FMT_RGBA;
        out->width = width;
        out->height = height;
        rc = av_frame_get_buffer(out, 0);
        if (rc < 0) Fail("cannot allocate a picture", rc);
    }
    rc = av_frame_make_writable(out);  // the conversion's own reference is gone by now
    if (rc >= 0) rc = sws_scale_frame(impl.sws.get(), out, frame);
    if (rc < 0) Fail("cannot convert a picture to RGBA", rc);
    rgba_.resize(bytes);
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba_.data() + rowBytes * static_cast<std::size_t>(height - 1 - y),
                    out->data[0] + static_cast<std::ptrdiff_t>(y) * out->linesize[0], rowBytes);
    }
}

}  // namespace orvik::video
