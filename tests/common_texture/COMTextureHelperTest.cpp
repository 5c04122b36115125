/*
 * Tests the texture helper against a real GPU device: creating and counting render textures,
 * reading pixels back, blitting, loading images and releasing. Most checks use a small pattern
 * whose colours encode the pixel position, send it through the helper and compare exact bytes. A
 * Texture2D has a CPU copy and a GPU copy, and several tests tell apart which of the two a call
 * reads or writes. The counters, the log switch and the support overrides are static, so tests
 * compare counters relatively and put changed switches back.
 */
#include "common/effects/COMTextureHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/RecordingDebugSink.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Image.h"

namespace com_texture_helper_test {
namespace {

using orvik::Color;
using orvik::Color32;
using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;
using orvik::testing_support::ScopedDebugSink;

// A w x h RGBA32 CPU texture whose pixel (x, y) (y = 0 at the bottom) has red 10x+1, green 20y+2,
// blue 7 and alpha 255.
std::shared_ptr<Texture2D> Pattern(int w, int h) {
    // Red encodes the column and green the row, so a flipped or shifted copy shows up in the
    // bytes. The values fit a byte up to x = 25 (251) and y = 12 (242); larger patterns would
    // wrap.
    auto t = COMTextureHelper::CreateTexture2D(w, h, TextureFormat::RGBA32, false);
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(Color32(static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(20 * y + 2), 7, 255));
    t->SetPixels32(px);
    // Uploads the CPU pixels; blits and GPU reads see the pattern only after this.
    t->Apply();
    // Point sampling keeps neighbouring pixels from mixing, which the exact comparisons rely on.
    t->setFilterMode(orvik::gpu::FilterMode::Point);
    return t;
}

class TextureFactory : public ::testing::Test {
protected:
    // The switch is static, and the trace test leaves it on; without this reset, tests that count
    // log entries afterwards would see extra ones.
    void TearDown() override { COMTextureHelper::enableRTLog = false; }
};

TEST_F(TextureFactory, CountedTexturesAreNamedInOrderAndCounted) {
    // NewIndex is the number the next counted texture will carry in its name and only grows here,
    // while NewCount follows the textures currently alive and falls again on each free.
    const uint64_t index = COMTextureHelper::NewIndex;
    const int64_t count = COMTextureHelper::NewCount;
    auto a = COMTextureHelper::NewRenderTexture(16, 8, 0, RenderTextureFormat::ARGB32, 1, false);
    auto b = COMTextureHelper::NewRenderTexture(4, 4, 24, RenderTextureFormat::ARGBHalf, 2, true);
    EXPECT_EQ(a->name(), "RT " + std::to_string(index));
    EXPECT_EQ(b->name(), "RT " + std::to_string(index + 1));
    EXPECT_EQ(COMTextureHelper::NewIndex, index + 2);
    EXPECT_EQ(COMTextureHelper::NewCount, count + 2);
    EXPECT_TRUE(a->IsCreated());
    EXPECT_EQ(a->filterMode(), orvik::gpu::FilterMode::Bilinear);
    EXPECT_EQ(a->wrapMode(), orvik::gpu::TextureWrapMode::Clamp);
    EXPECT_EQ(b->depth(), 24);
    EXPECT_EQ(b->antiAliasing(), 2);
    EXPECT_EQ(b->format(), RenderTextureFormat::ARGBHalf);

    COMTextureHelper::FreeRenderTexture(a);
    // Freeing drops the GPU texture, but the object stays readable through the caller's pointer.
    EXPECT_FALSE(a->IsCreated());
    EXPECT_EQ(COMTextureHelper::NewCount, count + 1);
    COMTextureHelper::FreeRenderTexture(b);
    EXPECT_EQ(COMTextureHelper::NewCount, count);
    // The index is never given back.
    auto c = COMTextureHelper::NewRenderTexture(2, 2, 0, RenderTextureFormat::Default, 1, false);
    EXPECT_EQ(c->name(), "RT " + std::to_string(index + 2));
    COMTextureHelper::FreeRenderTexture(c);
}

TEST_F(TextureFactory, SizesBelowOneAreRepairedAndOnlyZeroIsReported) {
    struct Case {
        int w, h;
        int expectW, expectH;
        bool reported;
    };
    // Each side is raised to at least 1 on its own. A side of exactly 0 writes one log entry,
    // while negative sides are repaired silently: -5 x 720 becomes 1 x 720 without a message.
    const Case cases[] = {
        {0, 720, 1, 720, true}, {-5, 720, 1, 720, false}, {720, 0, 720, 1, true}, {-1, -1, 1, 1, false},
        {3, 5, 3, 5, false},
    };
    for (const Case& c : cases) {
        ScopedDebugSink sink;
        auto rt = COMTextureHelper::NewRenderTexture(c.w, c.h, 0, RenderTextureFormat::ARGB32, 1, false);
        EXPECT_EQ(rt->width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(rt->height(), c.expectH) << c.w << "x" << c.h;
        EXPECT_EQ(sink->entries.size(), c.reported ? 1u : 0u) << c.w << "x" << c.h;
        if (c.reported) {
            EXPECT_EQ(sink->entries[0].type, COMDebug::LogType::Log);
            EXPECT_TRUE(sink->Contains(std::to_string(c.w)) && sink->Contains(std::to_string(c.h)));
        }
        COMTextureHelper::FreeRenderTexture(rt);
    }
}

TEST_F(TextureFactory, FreeingNothingOrTwiceIsReportedAndKeepsTheCount) {
    auto rt = COMTextureHelper::NewRenderTexture(4, 4, 0, RenderTextureFormat::ARGB32, 1, false);
    COMTextureHelper::FreeRenderTexture(rt);
    // Read after the first, valid free, so it is the value that the three refused calls below must
    // leave unchanged.
    const int64_t count = COMTextureHelper::NewCount;
    ScopedDebugSink sink;
    COMTextureHelper::FreeRenderTexture(nullptr);
    COMTextureHelper::FreeRenderTexture(rt);  // already freed
    auto temp = COMTextureHelper::CreateRenderTexture(4, 4, 0, RenderTextureFormat::ARGB32,
                                                      RenderTextureReadWrite::Default, 1);
    // Temporary textures are not counted, so this free is refused and the texture stays created.
    // They have to go back through ReleaseRenderTexture, as done at the end.
    COMTextureHelper::FreeRenderTexture(temp);  // not a counted texture
    EXPECT_EQ(COMTextureHelper::NewCount, count);
    EXPECT_EQ(sink->Count(COMDebug::LogType::Error), 3u);
    EXPECT_TRUE(sink->Contains("temp=null 但是想释放"));
    EXPECT_TRUE(temp->IsCreated());
    COMTextureHelper::ReleaseRenderTexture(temp);
}

TEST_F(TextureFactory, ComRenderTextureWrapsACountedTexture) {
    const int64_t count = COMTextureHelper::NewCount;
    auto holder = COMTextureHelper::NewCOMRenderTexture(12, 6, 0, RenderTextureFormat::ARGB32, 1, false);
    ASSERT_TRUE(holder && holder->RT);
    EXPECT_EQ(holder->width(), 12);
    EXPECT_EQ(holder->height(), 6);
    EXPECT_NE(holder->TexturePtr, 0);
    EXPECT_EQ(holder->TexturePtr, holder->RT->GetNativeTexturePtr());
    EXPECT_EQ(COMTextureHelper::NewCount, count + 1);
    // Frees the wrapped texture together with the holder's claim on it, so the counter returns to
    // its start.
    COMTextureHelper::FreeCOMRenderTexture(holder);
    EXPECT_EQ(COMTextureHelper::NewCount, count);
}

TEST_F(TextureFactory, TracesAreBuiltOnlyWhenTheSwitchIsOn) {
    {
        ScopedDebugSink sink;
        auto rt = COMTextureHelper::NewRenderTexture(8, 8, 0, RenderTextureFormat::ARGB32, 1, false);
        COMTextureHelper::FreeRenderTexture(rt);
        auto tex = COMTextureHelper::CreateTexture2D(2, 2, TextureFormat::RGBA32, false);
        COMTextureHelper::ReleaseTexture2D(tex);
        EXPECT_TRUE(sink->entries.empty());
    }
    COMTextureHelper::enableRTLog = true;
    ScopedDebugSink sink;
    auto rt = COMTextureHelper::NewRenderTexture(8, 8, 0, RenderTextureFormat::ARGB32, 1, false);
    const std::string name = rt->name();
    COMTextureHelper::FreeRenderTexture(rt);
    // One entry for the creation and one for the free; the same two calls wrote nothing while the
    // switch was off.
    EXPECT_EQ(sink->Count(COMDebug::LogType::Log), 2u);
    EXPECT_TRUE(sink->Contains(name));
    EXPECT_TRUE(sink->Contains("8x8"));
}

TEST_F(TextureFactory, CloseDimensionsKeepTheAspectRatio) {
    struct Case {
        int w, h, ratio, expectW, expectH;
    };
    // The third number limits the shorter side; a picture whose shorter side is within it keeps
    // its size. 1920x1080 with 720 is scaled by 720/1080 to 1280x720, and a portrait picture works
    // the same way with the sides swapped. The longer side is rounded up: 1000x333 with 100 gives
    // 1000 * 100 / 333 = 300.3, hence 301.
    const Case cases[] = {
        {1920, 1080, 720, 1280, 720}, {1080, 1920, 720, 720, 1280}, {500, 400, 720, 500, 400},
        {1000, 1000, 720, 720, 720},  {400, 400, 720, 400, 400},    {1001, 1000, 999, 1000, 999},
        {1000, 333, 100, 301, 100},   {720, 1280, 720, 720, 1280},
    };
    for (const Case& c : cases) {
        const auto [w, h] = COMTextureHelper::GetProportionallyConsistentCloseDimensions(c.w, c.h, c.ratio);
        EXPECT_EQ(w, c.expectW) << c.w << "x" << c.h << " ratio " << c.ratio;
        EXPECT_EQ(h, c.expectH) << c.w << "x" << c.h << " ratio " << c.ratio;
    }
}

TEST_F(TextureFactory, MemoryEstimates) {
    struct Case {
        int w, h, depth;
        float mb;
    };
    // The estimate is width * height * (4 + depth / 8) bytes in units of 1024 * 1024, rounded to
    // two decimals. 1920x1080 with depth 24 takes 7 bytes per pixel, 14515200 bytes or 13.84; a
    // 1x1 texture rounds down to 0.
    const Case cases[] = {{1920, 1080, 0, 7.91f}, {1920, 1080, 24, 13.84f}, {1024, 1024, 0, 4.0f},
                          {1024, 512, 16, 3.0f},  {100, 100, 0, 0.04f},     {1, 1, 0, 0.0f}};
    std::vector<std::shared_ptr<RenderTexture>> all;
    float total = 0.0f;
    for (const Case& c : cases) {
        auto rt = RenderTexture::Make(c.w, c.h, c.depth);  // not created: the estimate needs no GPU memory
        EXPECT_FLOAT_EQ(COMTextureHelper::GetRenderTextureSize(rt), c.mb) << c.w << "x" << c.h << " d" << c.depth;
        total += c.mb;
        all.push_back(rt);
    }
    // A null texture and an empty list both count as 0 rather than as an error.
    EXPECT_EQ(COMTextureHelper::GetRenderTextureSize(std::shared_ptr<RenderTexture>()), 0.0f);
    EXPECT_FLOAT_EQ(COMTextureHelper::GetRenderTexturesSize(all), total);
    EXPECT_EQ(COMTextureHelper::GetRenderTexturesSize({}), 0.0f);
}

TEST_F(TextureFactory, CpuTextureInTheRequestedFormatAnswersItsOwnData) {
    auto tex = Pattern(3, 2);
    // Change the CPU copy without uploading it: only a read of the texture's own data sees it.
    std::vector<uint8_t> raw = tex->GetRawTextureData();
    // Byte 0 is the red of pixel (0, 0), which the pattern set to 1. With no Apply after the load,
    // the CPU copy says 200 while the GPU copy still says 1.
    raw[0] = 200;
    tex->LoadRawTextureData(raw);
    const std::vector<Color> own = COMTextureHelper::GetPixels(tex, TextureFormat::RGBA32);
    ASSERT_EQ(own.size(), 6u);
    EXPECT_FLOAT_EQ(own[0].r, 200.0f / 255.0f);
    EXPECT_EQ(COMTextureHelper::GetRawTextureData(tex, TextureFormat::RGBA32), raw);
    // Another format goes through the GPU copy, which still holds the uploaded pixels.
    const std::vector<Color> viaGpu = COMTextureHelper::GetPixels(tex, TextureFormat::RGBAFloat);
    ASSERT_EQ(viaGpu.size(), 6u);
    EXPECT_FLOAT_EQ(viaGpu[0].r, 1.0f / 255.0f);
    // Index 5 is 1 * 3 + 2, so red is 10 * 2 + 1 = 21 and green 20 * 1 + 2 = 22.
    EXPECT_FLOAT_EQ(viaGpu[5].r, 21.0f / 255.0f);  // pixel (2, 1)
    EXPECT_FLOAT_EQ(viaGpu[5].g, 22.0f / 255.0f);
}

TEST_F(TextureFactory, ReadBackOfRenderTexturesInEveryFormat) {
    auto src = Pattern(4, 3);
    auto rt = COMTextureHelper::NewRenderTexture(4, 3, 0, RenderTextureFormat::ARGB32, 1, false);
    COMTextureHelper::Blit(src, rt);
    // The bytes match the source's CPU data, so read-back uses the same row order, bottom row
    // first.
    EXPECT_EQ(COMTextureHelper::GetRawTextureData(rt, TextureFormat::RGBA32), src->GetRawTextureData());

    // R8 keeps only the red channel, one byte per pixel: 4 * 3 = 12 bytes.
    const std::vector<uint8_t> r8 = COMTextureHelper::GetRawTextureData(rt, TextureFormat::R8);
    ASSERT_EQ(r8.size(), 12u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(r8[static_cast<size_t>(y * 4 + x)], 10 * x + 1) << x << "," << y;

    const std::vector<Color> half = COMTextureHelper::GetPixels(rt, TextureFormat::RGBAHalf);
    ASSERT_EQ(half.size(), 12u);
    // Half floats cannot hold 31/255 exactly, hence the tolerance. Index 7 is 1 * 4 + 3.
    EXPECT_NEAR(half[7].r, 31.0f / 255.0f, 1e-3);  // pixel (3, 1)
    EXPECT_NEAR(half[7].g, 22.0f / 255.0f, 1e-3);
    EXPECT_NEAR(half[7].a, 1.0f, 1e-3);
    COMTextureHelper::FreeRenderTexture(rt);
}

TEST_F(TextureFactory, UnsupportedSourcesAreRefused) {
    auto array = orvik::gpu::Texture2DArray::Create(2, 2, 2);
    // A null source and a texture array are refused alike, with an exception instead of an empty
    // result.
    for (const std::shared_ptr<orvik::gpu::Texture>& source :
         {std::shared_ptr<orvik::gpu::Texture>(), std::shared_ptr<orvik::gpu::Texture>(array)}) {
        // Caught by hand because the message text is checked too, which EXPECT_THROW cannot do.
        try {
            COMTextureHelper::GetPixels(source, TextureFormat::RGBA32);
            ADD_FAILURE() << "GetPixels accepted an unsupported source";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "不支持");
        }
        EXPECT_THROW(COMTextureHelper::GetRawTextureData(source, TextureFormat::R8), std::invalid_argument);
    }
}

TEST_F(TextureFactory, BlitRunsAllPassesOrOnePass) {
    auto shader = orvik::gpu::Shader::FromSource(R"(#property _MainTex texture black
#pass 0 blend=off
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(1.0 - c.r, c.g, c.b, 1.0); }
#pass 1 blend=off
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(c.b, c.g, c.r, 1.0); }
)",
                                                 "Test/InvertThenSwap");
    auto material = std::make_shared<orvik::gpu::Material>(shader);
    auto src = Pattern(2, 2);
    auto dst = RenderTexture::Make(2, 2);  // not created yet: Blit creates it
    struct Case {
        int pass;
        Color32 expect;  // pixel (1, 0) of the pattern is (11, 2, 7, 255)
    };
    // All passes draw in turn into the destination, each reading the source: the last one wins.
    const Case cases[] = {{0, {244, 2, 7, 255}}, {1, {7, 2, 11, 255}}, {-1, {7, 2, 11, 255}}};
    for (const Case& c : cases) {
        // The destination is shared by the cases; with blending off each draw replaces what the
        // previous one left.
        COMTextureHelper::Blit(src, dst, material, c.pass);
        const std::vector<uint8_t> px = orvik::gpu::ReadPixelsBlocking(*dst);
        // Four bytes per pixel, so pixel (1, 0) starts at byte 4.
        EXPECT_EQ(px[4], c.expect.r) << "pass " << c.pass;
        EXPECT_EQ(px[5], c.expect.g) << "pass " << c.pass;
        EXPECT_EQ(px[6], c.expect.b) << "pass " << c.pass;
    }
}

TEST_F(TextureFactory, BlitIntoCpuTexturesConvertsToTheirFormat) {
    auto src = Pattern(3, 3);
    auto r8 = COMTextureHelper::CreateTexture2D(3, 3, TextureFormat::R8, false);
    COMTextureHelper::Blit(src, r8);
    const std::vector<uint8_t>& red = r8->GetRawTextureData();
    // Rows of three one-byte pixels are packed without padding, giving 9 bytes rather than 12.
    ASSERT_EQ(red.size(), 9u);
    EXPECT_EQ(red[8], 21);  // pixel (2, 2)
    auto copy = COMTextureHelper::CreateTexture2D(3, 3, TextureFormat::RGBA32, false);
    COMTextureHelper::Blit(src, copy);
    // GetRawTextureData answers from the CPU copy, so this shows that the blit also brings the
    // result back from the GPU.
    EXPECT_EQ(copy->GetRawTextureData(), src->GetRawTextureData());
    // The GPU copy of the destination was updated as well.
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*copy), src->GetRawTextureData());
}

TEST_F(TextureFactory, BlitOfNothingIntoARenderTextureDrawsBlack) {
    auto dst = COMTextureHelper::NewRenderTexture(2, 2, 0, RenderTextureFormat::ARGB32, 1, false);
    // Fills the target with colour first, so the black read below must come from the second blit
    // and not from the initial contents.
    COMTextureHelper::Blit(Pattern(2, 2), dst);
    COMTextureHelper::Blit(nullptr, dst);
    const std::vector<uint8_t> px = orvik::gpu::ReadPixelsBlocking(*dst);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
    COMTextureHelper::FreeRenderTexture(dst);
}

TEST_F(TextureFactory, UnsupportedBlitsAreReportedAndDrawNothing) {
    auto array = orvik::gpu::Texture2DArray::Create(2, 2, 2);
    auto cpu = COMTextureHelper::CreateTexture2D(2, 2, TextureFormat::RGBA32, false);
    // A copy, not a reference, so it can show that the refused blits left the CPU data alone.
    const std::vector<uint8_t> before = cpu->GetRawTextureData();
    auto rt = COMTextureHelper::NewRenderTexture(2, 2, 0, RenderTextureFormat::ARGB32, 1, false);
    ScopedDebugSink sink;
    COMTextureHelper::Blit(Pattern(2, 2), nullptr);   // no destination
    COMTextureHelper::Blit(Pattern(2, 2), array);     // a texture array is no destination
    COMTextureHelper::Blit(array, rt);                // nor a source
    // A null source is accepted for a render texture, which it turns black, but refused for a CPU
    // texture.
    COMTextureHelper::Blit(nullptr, cpu);             // a CPU destination needs a source
    EXPECT_EQ(sink->Count(COMDebug::LogType::Error), 4u);
    EXPECT_EQ(cpu->GetRawTextureData(), before);
    COMTextureHelper::FreeRenderTexture(rt);
}

TEST_F(TextureFactory, LoadsImagesFromBytesAndFiles) {
    orvik::Image image(3, 2, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = static_cast<uint8_t>(50 * x);
            p[1] = static_cast<uint8_t>(100 * y);
            p[2] = 9;
        }
    // Image rows run from the top and texture rows from the bottom, so with two rows, image row 0
    // becomes texture row 1.
    const std::vector<uint8_t> png = orvik::EncodePNG(image);
    auto tex = COMTextureHelper::LoadTexture2D(png);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    // The image's top row is the texture's top row (row 1, rows counted from the bottom).
    const std::vector<uint8_t>& raw = tex->GetRawTextureData();
    // Row 1, column 2, channel 0 of a three-pixel-wide RGBA texture: byte 20, holding 50 * 2 =
    // 100.
    EXPECT_EQ(raw[(1 * 3 + 2) * 4 + 0], 100);  // image (2, 0)
    EXPECT_EQ(raw[(1 * 3 + 2) * 4 + 1], 0);
    EXPECT_EQ(raw[(0 * 3 + 1) * 4 + 1], 100);  // image (1, 1)
    // The image has three channels; the loaded texture gets an opaque alpha.
    EXPECT_EQ(raw[3], 255);

    const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Bytes that cannot be decoded still give a texture, 2x2 in size, so a caller cannot detect
    // bad data by testing for null. A missing file, below, does give null.
    auto fallback = COMTextureHelper::LoadTexture2D(garbage);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->width(), 2);
    EXPECT_EQ(fallback->height(), 2);

    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("orvik_texhelper_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "img.png";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
    auto fromFile = COMTextureHelper::LoadTexture2D(file.string());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->GetRawTextureData(), raw);

    ScopedDebugSink sink;
    const std::string missing = (dir / "missing.png").string();
    EXPECT_EQ(COMTextureHelper::LoadTexture2D(missing), nullptr);
    EXPECT_TRUE(sink->Contains("没有找到文件 filePath = " + missing));
    std::filesystem::remove_all(dir);
}

TEST_F(TextureFactory, RawTextureDataRoundTripsAndWrongSizesFail) {
    std::vector<uint8_t> bytes(2 * 2 * 4);
    // The largest value is 15 * 13 = 195, so nothing wraps and all 16 bytes differ; a swapped pair
    // would be noticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13);
    auto tex = COMTextureHelper::LoadRawTextureData(bytes, 2, 2, TextureFormat::RGBA32);
    EXPECT_EQ(tex->GetRawTextureData(), bytes);
    // The load also uploads: the GPU copy matches without the caller calling Apply.
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*tex), bytes);
    // 15 bytes for a texture that needs exactly 16 must throw.
    bytes.pop_back();
    EXPECT_THROW(COMTextureHelper::LoadRawTextureData(bytes, 2, 2, TextureFormat::RGBA32), orvik::gpu::GpuError);
}

TEST_F(TextureFactory, ReleaseTexture2DClearsTheHandle) {
    auto tex = COMTextureHelper::CreateTexture2D(2, 2, TextureFormat::R8, false);
    // Watches the object without owning it, to show that the release destroys the texture as well
    // as clearing the caller's handle.
    std::weak_ptr<Texture2D> weak = tex;
    COMTextureHelper::ReleaseTexture2D(tex);
    EXPECT_EQ(tex, nullptr);
    EXPECT_TRUE(weak.expired());
    COMTextureHelper::ReleaseTexture2D(tex);  // nothing: ignored
}

TEST_F(TextureFactory, TemporaryTexturesComeFromTheGpuPool) {
    auto a = COMTextureHelper::CreateRenderTexture(8, 4, 0, RenderTextureFormat::ARGBHalf,
                                                   RenderTextureReadWrite::Linear, 1);
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(a->format(), RenderTextureFormat::ARGBHalf);
    COMTextureHelper::ReleaseRenderTexture(a);
    // Only the read/write mode differs from the first request, and the same texture comes back, so
    // that mode does not separate pooled textures.
    auto b = COMTextureHelper::CreateRenderTexture(8, 4, 0, RenderTextureFormat::ARGBHalf,
                                                   RenderTextureReadWrite::Default, 1);
    EXPECT_EQ(a, b);
    COMTextureHelper::ReleaseRenderTexture(b);
    // Null is ignored here, whereas FreeRenderTexture reports it as an error.
    COMTextureHelper::ReleaseRenderTexture(nullptr);
}

TEST_F(TextureFactory, CapabilityFlags) {
    EXPECT_TRUE(COMTextureHelper::SupportsR8Texture());
    EXPECT_TRUE(COMTextureHelper::SupportsRG16Texture());
}

TEST_F(TextureFactory, R8SupportCanBeOverriddenForTestsAndRestored) {
    COMTextureHelper::OverrideSupportsR8TextureForTesting(false);
    EXPECT_FALSE(COMTextureHelper::SupportsR8Texture());
    COMTextureHelper::OverrideSupportsR8TextureForTesting(true);
    EXPECT_TRUE(COMTextureHelper::SupportsR8Texture());
    // An empty optional drops the override. The override is static, so it must not outlive the
    // test, or later tests would see the forced answer.
    COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
    EXPECT_TRUE(COMTextureHelper::SupportsR8Texture());  // the device's own answer again
}

TEST_F(TextureFactory, RG16SupportCanBeOverriddenForTestsAndRestored) {
    COMTextureHelper::OverrideSupportsRG16TextureForTesting(false);
    EXPECT_FALSE(COMTextureHelper::SupportsRG16Texture());
    EXPECT_TRUE(COMTextureHelper::SupportsR8Texture());  // the other flag is untouched
    COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt);
    EXPECT_TRUE(COMTextureHelper::SupportsRG16Texture());  // GL_RG8 is core in OpenGL ES 3
}

}  // namespace
}  // namespace com_texture_helper_test
