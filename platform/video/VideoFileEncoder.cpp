/*
 * Encodes top-down RGBA pictures into an MP4 file through FFmpeg, and draws synthetic test clips
 * whose frames can be recognised by colour. The constructor sets up muxer, encoder, reusable
 * picture and colour converter and writes the file header; AddFrame converts and submits one
 * picture, and WritePackets moves whatever the encoder has ready into the file. Finish must come
 * last, because it drains the pictures the encoder still holds before the trailer is written. The
 * clip functions share one colour lattice, so IdentifySyntheticClipFrame can map a decoded colour
 * back to the frame index that produced it.
 */
#include "platform/video/VideoFileEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace orvik::video {

namespace {

std::string EncoderErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects. The stream belongs to the format context and is freed with it. Members
// start out null, so the destructor also cleans up when the constructor throws halfway.
struct VideoFileEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    // True only between a successful header and the start of Finish's trailer, so the trailer is
    // attempted once, by either Finish or the destructor.
    bool headerWritten = false;

    ~Impl() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // Reached without Finish, for example after an exception: the packets already written
            // get their trailer, but pictures still inside the encoder are lost.
            if (headerWritten) av_write_trailer(format);
            if (format->pb && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// FFmpeg errors are negative, so the default of 0 leaves the message without an error text.
void VideoFileEncoder::Fail(const std::string& what, int averror) const {
    std::string message = "video '" + file_.string() + "': " + what;
    if (averror < 0) message += " (" + EncoderErrorText(averror) + ")";
    throw VideoError(message);
}

VideoFileEncoder::VideoFileEncoder(const std::filesystem::path& file, int width, int height, double fps,
                                   std::int64_t bitRate)
    : file_(file), width_(width), height_(height), impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        Fail("picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    // Written as !(fps > 0.0) so that NaN is rejected too.
    if (!(fps > 0.0) || !std::isfinite(fps) || fps > 1000.0) Fail("frame rate " + std::to_string(fps) + " is out of range");
    if (bitRate < 0) Fail("bit rate " + std::to_string(bitRate) + " is negative");
    const bool odd = (width % 2) != 0 || (height % 2) != 0;

    int rc = avformat_alloc_output_context2(&impl_->format, nullptr, "mp4", file_.string().c_str());
    if (rc < 0 || !impl_->format) Fail("cannot create an MP4 output", rc);

    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    // The fallback is limited to even sizes because an odd one needs the 4:4:4 format chosen
    // below.
    if (!encoder && !odd) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) Fail(odd ? "no H.264 encoder for an odd picture size" : "no H.264 or MPEG-4 encoder available");
    codecName_ = encoder->name;

    impl_->stream = avformat_new_stream(impl_->format, nullptr);
    impl_->codec = avcodec_alloc_context3(encoder);
    impl_->frame = av_frame_alloc();
    impl_->packet = av_packet_alloc();
    if (!impl_->stream || !impl_->codec || !impl_->frame || !impl_->packet) Fail("out of memory");

    const AVRational rate = av_d2q(fps, 100000);
    AVCodecContext* c = impl_->codec;
    c->width = width;
    c->height = height;
    c->framerate = rate;
    // One tick is one frame, which lets AddFrame use the plain frame count as the timestamp.
    c->time_base = av_inv_q(rate);
    // At 30 fps this gives 15; at 0.5 fps the rounding gives 0, which the lower bound raises to 1.
    c->gop_size = std::max(1, static_cast<int>(std::lround(fps / 2.0)));  // a key frame every half second
    // 4:2:0 stores one chroma sample per 2x2 pixels and so wants even sides; 4:4:4 has no such
    // limit.
    c->pix_fmt = odd ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
    c->thread_count = 0;
    // MP4 keeps the codec headers in the file header instead of in the packets. The flag has to be
    // set before the encoder is opened.
    if (impl_->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (codecName_ == "libx264") {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        if (bitRate > 0) {
            c->bit_rate = bitRate;  // average bit rate, held within one second's worth of buffer
            c->rc_max_rate = bitRate;
            // The field is an int, so a larger 64-bit rate is capped rather than wrapped.
            c->rc_buffer_size = static_cast<int>(std::min<std::int64_t>(bitRate, std::numeric_limits<int>::max()));
        } else {
            av_opt_set(c->priv_data, "crf", "16", 0);
        }
    } else {
        // Without a requested rate, 8 bits per pixel per second: 640x360 gives 1,843,200 bits per
        // second.
        c->bit_rate = bitRate > 0 ? bitRate : static_cast<std::int64_t>(width) * height * 8;
        c->max_b_frames = 0;
    }
    rc = avcodec_open2(c, encoder, nullptr);
    if (rc < 0) Fail(std::string("cannot open the encoder ") + encoder->name, rc);
    // Must follow avcodec_open2, which fills in the codec headers that the MP4 header needs.
    rc = avcodec_parameters_from_context(impl_->stream->codecpar, c);
    if (rc < 0) Fail("cannot set the stream parameters", rc);
    impl_->stream->time_base = c->time_base;
    impl_->stream->avg_frame_rate = rate;

    impl_->frame->format = c->pix_fmt;
    impl_->frame->width = width;
    impl_->frame->height = height;
    rc = av_frame_get_buffer(impl_->frame, 0);
    if (rc < 0) Fail("cannot allocate a picture", rc);
    impl_->sws = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, c->pix_fmt, SWS_BILINEAR, nullptr,
                                nullptr, nullptr);
    if (!impl_->sws) Fail("cannot convert RGBA pictures for the encoder");

    rc = avio_open(&impl_->format->pb, file_.string().c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) Fail("cannot create the file", rc);
    rc = avformat_write_header(impl_->format, nullptr);
    if (rc < 0) Fail("cannot write the MP4 header", rc);
    impl_->headerWritten = true;
}

VideoFileEncoder::~VideoFileEncoder() = default;

// Writes every packet that is ready. EAGAIN means the encoder wants more input, EOF that it is
// fully drained; both end the loop normally.
void VideoFileEncoder::WritePackets() {
    for (;;) {
        int rc = avcodec_receive_packet(impl_->codec, impl_->packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) Fail("cannot encode a picture", rc);
        // Writing the header may change the stream's time base, so timestamps are converted from
        // the encoder's ticks.
        av_packet_rescale_ts(impl_->packet, impl_->codec->time_base, impl_->stream->time_base);
        impl_->packet->stream_index = impl_->stream->index;
        rc = av_interleaved_write_frame(impl_->format, impl_->packet);  // takes the packet's data
        if (rc < 0) Fail("cannot write a packet", rc);
    }
}

void VideoFileEncoder::AddFrame(const std::uint8_t* rgbaTopDown) {
    if (finished_) Fail("the file is finished; no further frames");
    if (!rgbaTopDown) Fail("no pixels for frame " + std::to_string(frames_));
    // The encoder may still reference the previous picture's buffer. This gives the frame a fresh
    // one in that case, so the conversion below cannot overwrite a queued picture.
    int rc = av_frame_make_writable(impl_->frame);
    if (rc < 0) Fail("cannot write a picture", rc);
    const std::uint8_t* src[4] = {rgbaTopDown, nullptr, nullptr, nullptr};
    const int srcStride[4] = {width_ * 4, 0, 0, 0};
    sws_scale(impl_->sws, src, srcStride, 0, height_, impl_->frame->data, impl_->frame->linesize);
    impl_->frame->pts = frames_++;
    rc = avcodec_send_frame(impl_->codec, impl_->frame);
    if (rc < 0) Fail("cannot encode frame " + std::to_string(frames_ - 1), rc);
    WritePackets();
}

void VideoFileEncoder::Finish() {
    if (finished_) return;
    // Set before any step that can throw, so a failed Finish is not retried and AddFrame refuses
    // further pictures.
    finished_ = true;
    // A null frame switches the encoder to draining; WritePackets then runs until EOF.
    const int rc = avcodec_send_frame(impl_->codec, nullptr);
    if (rc < 0 && rc != AVERROR_EOF) Fail("cannot flush the encoder", rc);
    WritePackets();
    impl_->headerWritten = false;
    const int trailer = av_write_trailer(impl_->format);
    if (trailer < 0) Fail("cannot complete the MP4 file", trailer);
    // Also nulls the pointer, which keeps the destructor from closing the file again.
    if (impl_->format->pb) avio_closep(&impl_->format->pb);
}

// ---- Synthetic clip -------------------------------------------------------------------------------

namespace {

// Neighbouring levels are 43 apart, so a colour whose channels are each off by at most 21 is still
// closest to its own lattice point.
constexpr std::array<std::uint8_t, 6> kLevels = {20, 63, 106, 149, 192, 235};

// Reads j as three base-6 digits, lowest first. The last digit is not wrapped, so j must lie in 0
// to 215. For j = 97 the digits are 1, 4, 2, giving {63, 192, 106}.
Rgb8 LatticeColour(int j) {
    return {kLevels[static_cast<std::size_t>(j % 6)], kLevels[static_cast<std::size_t>((j / 6) % 6)],
            kLevels[static_cast<std::size_t>(j / 36)]};
}

}  // namespace

Rgb8 SyntheticClipFrameColour(int frameIndex) {
    int i = frameIndex % kSyntheticClipColourCount;
    // The remainder of a negative index is negative; this moves it back into range.
    if (i < 0) i += kSyntheticClipColourCount;
    // 97 is prime to 216: consecutive frames land on distant lattice points.
    return LatticeColour((i * 97) % kSyntheticClipColourCount);
}

// Compares by the largest channel difference. The result is the frame index modulo the colour
// count, and on a tie the lowest index wins.
int IdentifySyntheticClipFrame(const Rgb8& sample, int* distance) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < kSyntheticClipColourCount; ++i) {
        const Rgb8 c = SyntheticClipFrameColour(i);
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(static_cast<int>(c[k]) - static_cast<int>(sample[k])));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

// The top quarter holds a bright block moving over dark grey, the rest the frame's colour. At
// 640x360 the band is 90 rows, the block 45 pixels, and it moves 10 pixels a frame, wrapping at
// 595: frame 60 puts it at x = 5.
void RenderSyntheticClipFrame(int frameIndex, int width, int height, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 255);
    const Rgb8 colour = SyntheticClipFrameColour(frameIndex);
    const int band = std::max(1, height / 4);
    const int block = std::max(1, band / 2);
    const int travel = std::max(1, width - block);
    const int blockX = (frameIndex * std::max(1, width / 60)) % travel;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4u];
            if (y < band) {
                const bool inBlock = x >= blockX && x < blockX + block && y >= band / 4 && y < band / 4 + block;
                p[0] = p[1] = p[2] = inBlock ? 255 : 24;
            } else {
                p[0] = colour[0];
                p[1] = colour[1];
                p[2] = colour[2];
            }
        }
    }
}

// The log level is global to libavutil, so this affects all FFmpeg use in the process.
void QuietFfmpegLogs() { av_log_set_level(AV_LOG_ERROR); }

void AddSyntheticClipNoise(int frameIndex, int width, int height, const SyntheticClipNoise& noise,
                           std::vector<std::uint8_t>& rgba) {
    if (noise.amplitude <= 0) return;
    if (noise.amplitude > 127) throw VideoError("synthetic clip noise: the amplitude must be at most 127");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (rgba.size() < count * 4u) throw VideoError("synthetic clip noise: the picture is smaller than its size");
    const std::uint32_t span = 2u * static_cast<std::uint32_t>(noise.amplitude) + 1u;
    // xorshift32 seeded from the seed and the frame index (never 0)
    std::uint32_t state = (noise.seed * 2654435761u) ^ (static_cast<std::uint32_t>(frameIndex) * 40503u + 0x9E3779B9u);
    // Xorshift would stay at zero forever.
    if (state == 0) state = 0x6D2B79F5u;
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::uint32_t bits = state;
        std::uint8_t* p = &rgba[i * 4u];
        for (int k = 0; k < 3; ++k) {
            // Each channel takes its own 10 bits of the state. With amplitude 3 the span is 7 and
            // delta runs from -3 to 3. Alpha is left alone.
            const int delta = static_cast<int>((bits & 0x3FFu) % span) - noise.amplitude;
            bits >>= 10;
            p[k] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(p[k]) + delta, 0, 255));
        }
    }
}

std::string EncodeSyntheticClip(const std::filesystem::path& file, int width, int height, int frames, double fps,
                                const SyntheticClipOptions& options) {
    if (frames <= 0) throw VideoError("video '" + file.string() + "': the frame count must be positive");
    VideoFileEncoder encoder(file, width, height, fps, options.bitRate);
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < frames; ++i) {
        // Refills the whole buffer, so noise from the previous frame does not accumulate.
        RenderSyntheticClipFrame(i, width, height, picture);
        AddSyntheticClipNoise(i, width, height, options.noise, picture);
        encoder.AddFrame(picture.data());
    }
    encoder.Finish();
    return encoder.codecName();
}

}  // namespace orvik::video
