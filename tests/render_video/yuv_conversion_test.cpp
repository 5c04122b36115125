// The GPU conversion of 4:2:0 video pictures (NativeTextureYuvWriter with Video/YuvToRgba) against
// the CPU conversion the decoder uses (libswscale, RGBA at the picture's size, rows bottom-up):
//  * on small pictures made here (75% colour bars over pseudo-random samples, even and odd widths,
//    limited and full range, strides wider than the rows), every byte within 1 of the CPU's, and
//    the bars within 3 of the Rec. 601 formula (the integer form truncates where the formula
//    rounds);
//  * the CPU conversion in bands uploaded one by one (PlanarRgbaUploader): the CPU's very bytes;
//  * through VideoDecoderPool on a decoded clip, the texture within 1 of FrameAt's bytes with the
//    GPU conversion, equal to them with the banded one; pictures neither takes (4:4:4) go
//    through FrameAt with its very bytes.
// On x86 both conversions are the same integer formula, so they agree exactly there; the stated
// tolerance of 1 is what the test holds them to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/NativeTextureWrite.h"
#include "platform/gpu/Texture.h"
#include "platform/video/PlanarRgbaUpload.h"
#include "platform/video/VideoDecoderPool.h"
#include "platform/video/VideoFileDecoder.h"
#include "platform/video/VideoFileEncoder.h"
#include "support/PixelReadback.h"
#include "tests/render_video/VideoTestSupport.h"

namespace yuv_conversion_test {
namespace {

using orvik::testing_support::ReadBack;

constexpr int kTolerance = 1;         // per channel, against the CPU conversion
constexpr int kFormulaTolerance = 3;  // per channel, against the Rec. 601 formula

// A 4:2:0 picture held in three planes, each row padded to `stride` bytes.
struct Picture {
    int width = 0, height = 0;
    std::array<std::vector<std::uint8_t>, 3> planes;
    std::array<int, 3> stride{};

    Picture(int w, int h, int padding) : width(w), height(h) {
        const int cw = (w + 1) / 2, ch = (h + 1) / 2;
        stride = {w + padding, cw + padding, cw + padding};
        planes[0].assign(static_cast<std::size_t>(stride[0]) * h, 0xEE);
        planes[1].assign(static_cast<std::size_t>(stride[1]) * ch, 0xEE);
        planes[2].assign(static_cast<std::size_t>(stride[2]) * ch, 0xEE);
    }
    std::uint8_t& Y(int x, int y) { return planes[0][static_cast<std::size_t>(y) * stride[0] + x]; }
    std::uint8_t& Cb(int cx, int cy) { return planes[1][static_cast<std::size_t>(cy) * stride[1] + cx]; }
    std::uint8_t& Cr(int cx, int cy) { return planes[2][static_cast<std::size_t>(cy) * stride[2] + cx]; }
    orvik::gpu::YuvPlanes420 View() const {
        orvik::gpu::YuvPlanes420 v;
        v.width = width;
        v.height = height;
        for (int p = 0; p < 3; ++p) {
            v.data[p] = planes[p].data();
            v.stride[p] = stride[p];
        }
        return v;
    }
};

// Limited-range Rec. 601 Y'CbCr of the 75% colour bars, left to right, and their RGB.
struct Bar {
    std::uint8_t y, cb, cr;
    int r, g, b;
};
constexpr std::array<Bar, 8> kBars = {{{180, 128, 128, 191, 191, 191},
                                       {162, 44, 142, 191, 191, 0},
                                       {131, 156, 44, 0, 191, 191},
                                       {112, 72, 58, 0, 191, 0},
                                       {84, 184, 198, 191, 0, 191},
                                       {65, 100, 212, 191, 0, 0},
                                       {35, 212, 114, 0, 0, 191},
                                       {16, 128, 128, 0, 0, 0}}};

// The bar a chroma column falls in (bars are cut on chroma columns, so no 2x2 block spans two).
int BarOfChromaColumn(int cx, int width) { return std::min(7, cx * 2 * 8 / width); }

// Colour bars in the top half (rows by chroma row pairs), pseudo-random samples below.
Picture MakePicture(int width, int height, int padding) {
    Picture p(width, height, padding);
    const int cw = (width + 1) / 2, ch = (height + 1) / 2, barRows = ch / 2;
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(width * 131 + height);
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            const bool bar = cy < barRows;
            const Bar& b = kBars[static_cast<std::size_t>(BarOfChromaColumn(cx, width))];
            p.Cb(cx, cy) = bar ? b.cb : next();
            p.Cr(cx, cy) = bar ? b.cr : next();
            for (int dy = 0; dy < 2 && cy * 2 + dy < height; ++dy)
                for (int dx = 0; dx < 2 && cx * 2 + dx < width; ++dx) p.Y(cx * 2 + dx, cy * 2 + dy) = bar ? b.y : next();
        }
    return p;
}

struct SwsFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using SwsPtr = std::unique_ptr<SwsContext, SwsFreer>;

// A context set up the decoder's way: the picture's size, RGBA, bilinear, colour details left
// as libswscale chooses them for the format.
SwsPtr MakeConversion(int width, int height, AVPixelFormat format) {
    SwsPtr sws(sws_alloc_context());
    av_opt_set_int(sws.get(), "srcw", width, 0);
    av_opt_set_int(sws.get(), "srch", height, 0);
    av_opt_set_int(sws.get(), "src_format", format, 0);
    av_opt_set_int(sws.get(), "dstw", width, 0);
    av_opt_set_int(sws.get(), "dsth", height, 0);
    av_opt_set_int(sws.get(), "dst_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(sws.get(), "sws_flags", SWS_BILINEAR, 0);
    if (sws_init_context(sws.get(), nullptr, nullptr) < 0) sws.reset();
    return sws;
}

// The CPU conversion, rows bottom-up. The pictures go through frames FFmpeg allocates (padded as
// a decoder's are: the x86 conversion reads and writes whole groups of 8 pixels), converted
// top-down; the rows are then reversed.
std::vector<std::uint8_t> ConvertOnCpu(SwsContext* sws, const Picture& p, AVPixelFormat format) {
    struct FrameFreer {
        void operator()(AVFrame* f) const { av_frame_free(&f); }
    };
    std::unique_ptr<AVFrame, FrameFreer> source(av_frame_alloc()), converted(av_frame_alloc());
    source->format = format;
    source->width = p.width;
    source->height = p.height;
    converted->format = AV_PIX_FMT_RGBA;
    converted->width = p.width;
    converted->height = p.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(p.width) * p.height * 4u);
    if (av_frame_get_buffer(source.get(), 0) < 0 || av_frame_get_buffer(converted.get(), 0) < 0) return {};
    const int rows[3] = {p.height, (p.height + 1) / 2, (p.height + 1) / 2};
    const int rowBytes[3] = {p.width, (p.width + 1) / 2, (p.width + 1) / 2};
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < rows[plane]; ++y)
            std::memcpy(source->data[plane] + static_cast<std::ptrdiff_t>(y) * source->linesize[plane],
                        p.planes[plane].data() + static_cast<std::size_t>(y) * p.stride[plane], rowBytes[plane]);
    if (sws_scale_frame(sws, converted.get(), source.get()) < 0) return {};
    const std::size_t rowRgba = static_cast<std::size_t>(p.width) * 4u;
    for (int y = 0; y < p.height; ++y)
        std::memcpy(rgba.data() + rowRgba * static_cast<std::size_t>(p.height - 1 - y),
                    converted->data[0] + static_cast<std::ptrdiff_t>(y) * converted->linesize[0], rowRgba);
    return rgba;
}

// Rec. 601: R = Y + 1.402 Cr, G = Y - 0.344136 Cb - 0.714136 Cr, B = Y + 1.772 Cb, with Y and
// the centred chroma stretched to 0..255 from 16..235 and 16..240 in limited range.
std::array<int, 3> Rec601(int y, int cb, int cr, bool fullRange) {
    double Y = y, Cb = cb - 128.0, Cr = cr - 128.0;
    if (!fullRange) {
        Y = (y - 16) * 255.0 / 219.0;
        Cb *= 255.0 / 224.0;
        Cr *= 255.0 / 224.0;
    }
    auto to8 = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return {to8(Y + 1.402 * Cr), to8(Y - 0.344136 * Cb - 0.714136 * Cr), to8(Y + 1.772 * Cb)};
}

// Largest per-channel difference of two RGBA pictures, with where it is (for the message).
struct Difference {
    int largest = 0;
    std::size_t at = 0;
};
Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int diff = std::abs(int(a[i]) - int(b[i]));
        if (diff > d.largest) d = {diff, i};
    }
    return d;
}

struct PictureCase {
    const char* name;
    int width, height, padding;
    AVPixelFormat format;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class YuvGpuConversionTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(YuvGpuConversionTest, MatchesTheCpuConversionAndTheFormula) {
    const PictureCase& c = GetParam();
    orvik::video::QuietFfmpegLogs();
    const Picture picture = MakePicture(c.width, c.height, c.padding);
    SwsPtr sws = MakeConversion(c.width, c.height, c.format);
    ASSERT_TRUE(sws);
    const std::vector<std::uint8_t> cpu = ConvertOnCpu(sws.get(), picture, c.format);
    orvik::gpu::YuvToRgbInteger conversion;
    ASSERT_TRUE(orvik::video::IntegerYuvToRgbOf(sws.get(), conversion));

    auto target = orvik::gpu::RenderTexture::Make(c.width, c.height);
    target->Create();
    orvik::gpu::NativeTextureYuvWriter writer;
    writer.Write(target->GetNativeTexturePtr(), picture.View(), conversion);
    const auto gpu = ReadBack(target);
    ASSERT_EQ(gpu.data.size(), cpu.size());

    const Difference d = Compare(gpu.data, cpu);
    const std::size_t px = d.at / 4;
    EXPECT_LE(d.largest, kTolerance) << "at x " << px % c.width << ", row " << px / c.width
                                     << " from the bottom, channel " << d.at % 4;

    const bool fullRange = c.format == AV_PIX_FMT_YUVJ420P;
    const int barRows = ((c.height + 1) / 2 / 2) * 2;
    for (int x = 0; x < c.width; ++x) {
        const Bar& b = kBars[static_cast<std::size_t>(BarOfChromaColumn(x / 2, c.width))];
        const auto expected = Rec601(b.y, b.cb, b.cr, fullRange);
        if (!fullRange) {  // the formula reproduces the published bar colours
            EXPECT_NEAR(expected[0], b.r, 1);
            EXPECT_NEAR(expected[1], b.g, 1);
            EXPECT_NEAR(expected[2], b.b, 1);
        }
        for (int y = 0; y < barRows; ++y) {
            const auto got = gpu.AtTop(x, y);
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(got[ch], expected[ch], kFormulaTolerance) << "bar pixel x " << x << " y " << y << " channel " << ch;
            ASSERT_EQ(got[3], 255);
        }
    }
}

TEST_P(YuvGpuConversionTest, BandedUploadGivesTheCpuConversion) {
    const PictureCase& c = GetParam();
    orvik::video::QuietFfmpegLogs();
    const Picture picture = MakePicture(c.width, c.height, c.padding);
    SwsPtr sws = MakeConversion(c.width, c.height, c.format);
    ASSERT_TRUE(sws);
    const std::vector<std::uint8_t> cpu = ConvertOnCpu(sws.get(), picture, c.format);
    orvik::video::PlanarPicture planar;
    planar.planes = picture.View();
    planar.pixelFormat = c.format;
    auto target = orvik::gpu::RenderTexture::Make(c.width, c.height);
    target->Create();
    orvik::video::PlanarRgbaUploader uploader;
    for (int round = 0; round < 2; ++round) {  // the second with the workers' kept conversions
        uploader.Upload(target->GetNativeTexturePtr(), planar);
        const auto banded = ReadBack(target);
        const Difference d = Compare(banded.data, cpu);
        ASSERT_EQ(banded.data.size(), cpu.size());
        EXPECT_EQ(d.largest, 0) << "round " << round << ", row " << d.at / 4 / c.width << " from the bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, YuvGpuConversionTest,
    ::testing::Values(PictureCase{"bars64x32", 64, 32, 0, AV_PIX_FMT_YUV420P},
                      PictureCase{"oddWidth63x32", 63, 32, 0, AV_PIX_FMT_YUV420P},
                      PictureCase{"paddedRows50x18", 50, 18, 13, AV_PIX_FMT_YUV420P},
                      PictureCase{"fullRange64x32", 64, 32, 0, AV_PIX_FMT_YUVJ420P},
                      PictureCase{"shortLastBand64x34", 64, 34, 0, AV_PIX_FMT_YUV420P},
                      // the x86 conversion writes past the rows of a width of 8 (mod 16) pixels
                      PictureCase{"width56x32", 56, 32, 0, AV_PIX_FMT_YUV420P},
                      PictureCase{"twoByTwo", 2, 2, 0, AV_PIX_FMT_YUV420P}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(YuvGpuConversion, TheWriterRefusesWhatItCannotConvert) {
    const Picture picture = MakePicture(8, 4, 0);
    orvik::gpu::YuvToRgbInteger conversion{9539, 128, 13075, -3209, -6660, 16525};
    orvik::gpu::NativeTextureYuvWriter writer;
    auto small = orvik::gpu::RenderTexture::Make(4, 4);
    small->Create();
    EXPECT_THROW(writer.Write(small->GetNativeTexturePtr(), picture.View(), conversion), orvik::gpu::GpuError);
    auto target = orvik::gpu::RenderTexture::Make(8, 4);
    target->Create();
    auto noChroma = picture.View();
    noChroma.data[2] = nullptr;
    EXPECT_THROW(writer.Write(target->GetNativeTexturePtr(), noChroma, conversion), orvik::gpu::GpuError);
    auto shortRows = picture.View();
    shortRows.stride[0] = 7;
    EXPECT_THROW(writer.Write(target->GetNativeTexturePtr(), shortRows, conversion), orvik::gpu::GpuError);
    EXPECT_THROW(writer.Write(0, picture.View(), conversion), orvik::gpu::GpuError);

    orvik::video::PlanarRgbaUploader uploader;
    orvik::video::PlanarPicture planar;
    planar.planes = picture.View();
    planar.pixelFormat = AV_PIX_FMT_YUV420P;
    EXPECT_THROW(uploader.Upload(small->GetNativeTexturePtr(), planar), orvik::gpu::GpuError);
    planar.planes.height = 3;  // an odd row count is no picture of whole chroma rows
    EXPECT_THROW(uploader.Upload(target->GetNativeTexturePtr(), planar), orvik::video::VideoError);
}

// ---- Through the decoder pool ------------------------------------------------------------------

using Conversion = orvik::video::VideoDecoderPool::GpuConversion;

struct PoolCase {
    const char* name;
    int width, height;
    orvik::video::VideoDecoderPool::GpuConversion conversion;
    bool onGpu;  // whether the pictures are converted on the GPU then
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolGpuConversionTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolGpuConversionTest, TexturesHoldTheDecodersPictures) {
    const PoolCase& c = GetParam();
    const auto clip = videotest::ClipFolder() / (std::string(c.name) + ".mp4");
    orvik::video::SyntheticClipOptions options;
    options.noise.amplitude = 40;  // no two pixels alike
    orvik::video::EncodeSyntheticClip(clip, c.width, c.height, 4, videotest::kFps, options);

    orvik::video::VideoDecoderPool pool;
    pool.SetGpuConversion(c.conversion);
    orvik::video::VideoFileDecoder reference(clip);
    auto target = orvik::gpu::RenderTexture::Make(c.width, c.height);
    target->Create();
    for (int i = 0; i < 4; ++i) {
        const double time = i / videotest::kFps;
        ASSERT_TRUE(pool.DecodeInto(clip.string(), time, target->GetNativeTexturePtr(), c.width, c.height))
            << pool.lastError();
        const auto& cpu = reference.FrameAt(time, c.width, c.height);
        const auto gpu = ReadBack(target);
        const Difference d = Compare(gpu.data, cpu);
        EXPECT_LE(d.largest, c.onGpu ? kTolerance : 0) << "frame " << i << ", byte " << d.at;
    }
    EXPECT_EQ(pool.gpuConversionCount(), c.onGpu ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clips, PoolGpuConversionTest,
                         ::testing::Values(PoolCase{"planar420OnGpu", 64, 48, Conversion::Always, true},
                                           PoolCase{"planar420InBands", 64, 48, Conversion::Never, false},
                                           // odd sizes are encoded 4:4:4, which only FrameAt converts
                                           PoolCase{"full444", 33, 17, Conversion::Always, false}),
                         [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

TEST(PoolGpuConversion, BySettingOnAGpuOnlyAndNeverWhenOff) {
    orvik::video::VideoDecoderPool pool;
    auto target = orvik::gpu::RenderTexture::Make(64, 48);
    target->Create();
    const std::string clip = videotest::Clip().string();
    ASSERT_TRUE(pool.DecodeInto(clip, 0.0, target->GetNativeTexturePtr(), 64, 48)) << pool.lastError();
    const bool software = orvik::gpu::GpuDevice::Instance().IsSoftwareRenderer();
    EXPECT_EQ(pool.gpuConversionCount(), software ? 0u : 1u) << orvik::gpu::GpuDevice::Instance().RendererName();
    pool.SetGpuConversion(orvik::video::VideoDecoderPool::GpuConversion::Never);
    ASSERT_TRUE(pool.DecodeInto(clip, 1.0 / videotest::kFps, target->GetNativeTexturePtr(), 64, 48));
    EXPECT_EQ(pool.gpuConversionCount(), software ? 0u : 1u);
}

}  // namespace
}  // namespace yuv_conversion_test
