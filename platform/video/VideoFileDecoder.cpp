#include "platform/video/VideoFileDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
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

}  // namespace

struct VideoFileDecoder::Impl {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> current{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> next{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    SwsContext* sws = nullptr;  // owned; sws_getCachedContext may replace it
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;

    ~Impl() { SwsFreer{}(sws); }

    double TimeOf(const AVFrame* frame) const {
        std::int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = frame->pts;
        if (pts == AV_NOPTS_VALUE) return 0.0;
        return static_cast<double>(pts - startPts) * av_q2d(timeBase);
    }
};

VideoFileDecoder::VideoFileDecoder(const std::filesystem::path& file) : file_(file), impl_(std::make_unique<Impl>()) {
    if (!impl_->current || !impl_->next || !impl_->packet) Fail("out of memory");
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

VideoFileDecoder::~VideoFileDecoder() = default;

int VideoFileDecoder::ConversionThreadCount() noexcept {
    // More slices than this stop paying off for one picture: the conversion is bound by memory.
    constexpr unsigned kMaxThreads = 8;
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

bool VideoFileDecoder::ReceiveFrame(bool intoNext) {
    AVFrame* frame = intoNext ? impl_->next.get() : impl_->current.get();
    AVCodecContext* codec = impl_->codec.get();
    for (;;) {
        int rc = avcodec_receive_frame(codec, frame);
        if (rc == 0) {
            ++decodedFrameCount_;
            return true;
        }
        if (rc == AVERROR_EOF) {
            endOfStream_ = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) Fail("cannot decode a picture", rc);
        if (inputDrained_) {
            endOfStream_ = true;
            return false;
        }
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

const std::vector<std::uint8_t>& VideoFileDecoder::FrameAt(double time, int width, int height) {
    if (width <= 0 || height <= 0)
        Fail("requested picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    if (!std::isfinite(time)) Fail("requested time is not a finite number");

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
            if (endOfStream_ || !ReceiveFrame(true)) break;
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

    if (converted_ && convertedWidth_ == width && convertedHeight_ == height) return rgba_;
    const AVFrame* frame = impl_->current.get();
    impl_->sws = sws_getCachedContext(impl_->sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!impl_->sws) Fail("cannot convert its pictures to RGBA");
    rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    // Written bottom-up: start at the last row and step backwards.
    std::uint8_t* dst[4] = {rgba_.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(width) * 4u,
                            nullptr, nullptr, nullptr};
    int dstStride[4] = {-width * 4, 0, 0, 0};
    const int rows = sws_scale(impl_->sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    if (rows != height) Fail("cannot convert a picture to RGBA");
    converted_ = true;
    convertedWidth_ = width;
    convertedHeight_ = height;
    return rgba_;
}

}  // namespace orvik::video
