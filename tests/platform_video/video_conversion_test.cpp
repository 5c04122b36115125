// VideoFileDecoder's RGBA pictures against a reference conversion written straight against
// FFmpeg: every decoded picture scaled by one single-threaded sws_scale call that writes the rows
// bottom-up (a destination pointer at the last row and a negative stride). The decoder must give
// exactly these bytes whatever way it converts (threads, strides, reused buffers), for clips with
// grain (no two pixels alike), at the clip's own size, smaller, larger and odd, and after the
// requested size changes back and forth.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/video/VideoFileDecoder.h"
#include "platform/video/VideoFileEncoder.h"

namespace video_conversion_test {
namespace {

namespace fs = std::filesystem;
using orvik::video::VideoFileDecoder;

constexpr double kFps = 30.0;
constexpr int kFrames = 6;

struct Size {
    int width, height;
};

class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("orvik-video-conversion-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Every picture of `clip`, in decode order, converted the reference way to `size`.
std::vector<std::vector<std::uint8_t>> ReferencePictures(const fs::path& clip, Size size) {
    std::vector<std::vector<std::uint8_t>> pictures;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, clip.c_str(), nullptr, nullptr) < 0) return pictures;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            SwsContext* sws =
                sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), size.width,
                               size.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * size.height * 4u);
            std::uint8_t* dst[4] = {rgba.data() + static_cast<std::size_t>(size.height - 1) * size.width * 4u, nullptr,
                                    nullptr, nullptr};
            const int dstStride[4] = {-size.width * 4, 0, 0, 0};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
            sws_freeContext(sws);
            pictures.push_back(std::move(rgba));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        drain();
    }
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return pictures;
}

struct ClipCase {
    const char* name;
    Size clip;
    std::vector<Size> requests;  // sizes asked for in turn, each for every frame
};

class VideoConversionTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(VideoConversionTest, PicturesEqualTheSingleThreadedBottomUpConversion) {
    const ClipCase& c = GetParam();
    orvik::video::QuietFfmpegLogs();
    TempFolder folder;
    const fs::path clip = folder.path() / (std::string(c.name) + ".mp4");
    orvik::video::SyntheticClipOptions options;
    options.noise.amplitude = 40;
    orvik::video::EncodeSyntheticClip(clip, c.clip.width, c.clip.height, kFrames, kFps, options);

    VideoFileDecoder decoder(clip);
    for (const Size& size : c.requests) {
        const auto reference = ReferencePictures(clip, size);
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(kFrames));
        for (int i = 0; i < kFrames; ++i) {
            const auto& rgba = decoder.FrameAt(i / kFps, size.width, size.height);
            ASSERT_EQ(rgba.size(), reference[i].size()) << size.width << "x" << size.height << " frame " << i;
            // Not EXPECT_EQ on the vectors: a mismatch would print megabytes.
            std::size_t first = 0;
            while (first < rgba.size() && rgba[first] == reference[i][first]) ++first;
            EXPECT_EQ(first, rgba.size()) << size.width << "x" << size.height << " frame " << i
                                          << ": first differing byte at row " << first / (size.width * 4u)
                                          << " (counted from the bottom), column " << (first % (size.width * 4u)) / 4u;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, VideoConversionTest,
    ::testing::Values(
        // Large enough to be cut into slices for several threads.
        ClipCase{"hd", {640, 360}, {{640, 360}, {320, 180}, {960, 541}, {640, 360}}},
        // Odd sizes are encoded without chroma subsampling.
        ClipCase{"odd", {97, 61}, {{97, 61}, {50, 33}}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace video_conversion_test
