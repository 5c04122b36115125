// Asynchronous readback through the frame poll, and compute kernels feeding fragment passes.
#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include "GpuTestSupport.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::readback_compute_test {
namespace {

using test::MakePattern;
using test::PixelAt;

// PollAll marks the start of a frame, and a request may complete no earlier than the poll after
// the one it was made in, however fast the GPU is.
TEST(AsyncReadback, CompletesAtTheNextFramePollWithTheRightData) {
    auto src = MakePattern(16, 8, [](int x, int y) { return Color32(uint8_t(x * 10), uint8_t(y * 20), 7, 255); });
    auto rt = RenderTexture::Make(16, 8, 0, RenderTextureFormat::ARGB32, 1, "async");
    Graphics::Blit(src, rt);
    AsyncGPUReadback::PollAll();  // the frame of the request starts
    // The callback captures both variables by reference, so they must outlive the request.
    int calls = 0;
    std::vector<uint8_t> seen;
    auto req = AsyncGPUReadback::Request(rt, [&](AsyncGPUReadbackRequest& r) {
        ++calls;
        // Inside the lambda a failed ASSERT leaves only the callback, not the test, and it
        // compiles only because the lambda returns void.
        ASSERT_FALSE(r.hasError()) << r.errorMessage();
        seen = r.GetData();
    });
    glFinish();  // the GPU is done, but the request still belongs to this frame
    EXPECT_FALSE(req.done());
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(req.GetData(), GpuError);
    AsyncGPUReadback::PollAll();  // next frame
    ASSERT_TRUE(req.done());
    EXPECT_FALSE(req.hasError());
    EXPECT_EQ(calls, 1);
    // Both sides hold RGBA8 rows in the same order, so the bytes can be compared whole.
    EXPECT_EQ(seen, src->GetRawTextureData());
    // The data stays readable from the handle after the callback has run.
    EXPECT_EQ(req.GetData(), src->GetRawTextureData());
    AsyncGPUReadback::PollAll();
    EXPECT_EQ(calls, 1) << "the callback runs once";
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 0u);
}

TEST(AsyncReadback, WaitForCompletionAndFloatData) {
    auto rt = RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGBFloat, 1, "float");
    CommandBuffer cmd("clear");
    cmd.SetRenderTarget(rt);
    // Negative values and values above 1 show that the float path doesn't clamp to 0..1.
    cmd.ClearRenderTarget(false, true, Color(-1.5f, 2.25f, 1000.0f, 0.5f));
    cmd.Execute();
    int calls = 0;
    auto req = AsyncGPUReadback::Request(rt, [&](AsyncGPUReadbackRequest&) { ++calls; });
    // Finishes the request without a frame poll and runs the callback before returning; the poll
    // at the end must not run it again.
    req.WaitForCompletion();
    ASSERT_TRUE(req.done());
    EXPECT_EQ(calls, 1);
    const auto& d = req.GetData();
    // Four floats of 4 bytes make 16 bytes per pixel, 256 in all. The copy below starts at byte
    // 80, which is pixel 5, or (1, 1).
    ASSERT_EQ(d.size(), 4u * 4u * 16u);
    float f[4];
    std::memcpy(f, &d[5 * 16], 16);
    EXPECT_FLOAT_EQ(f[0], -1.5f);
    EXPECT_FLOAT_EQ(f[1], 2.25f);
    EXPECT_FLOAT_EQ(f[2], 1000.0f);
    EXPECT_FLOAT_EQ(f[3], 0.5f);
    AsyncGPUReadback::PollAll();
    EXPECT_EQ(calls, 1);
}

TEST(AsyncReadback, LaterRequestsReuseTheBuffersOfFinishedOnesAndGetTheirOwnPixels) {
    auto big = RenderTexture::Make(32, 32, 0, RenderTextureFormat::ARGB32, 1, "reuse-big");
    auto small = RenderTexture::Make(5, 3, 0, RenderTextureFormat::ARGB32, 1, "reuse-small");
    auto wide = RenderTexture::Make(3, 5, 0, RenderTextureFormat::ARGB32, 1, "reuse-wide");
    auto pattern = [](int w, int h, uint8_t seed) {
        // The seed goes into red and blue, so leftovers from another request show up. For the 32 x
        // 32 texture y * 11 wraps past 255, which doesn't matter as only its size is checked.
        return MakePattern(w, h, [=](int x, int y) { return Color32(uint8_t(x * 7 + seed), uint8_t(y * 11), seed, 255); });
    };
    auto readOnce = [](const std::shared_ptr<RenderTexture>& rt) {
        auto req = AsyncGPUReadback::Request(rt);
        req.WaitForCompletion();
        EXPECT_FALSE(req.hasError()) << req.errorMessage();
        return req;
    };
    {
        Graphics::Blit(pattern(32, 32, 1), big);
        // The handle lives only in this scope, so the request is finished and released before the
        // smaller one is made.
        const auto req = readOnce(big);
        ASSERT_EQ(req.GetData().size(), 32u * 32u * 4u);
    }
    // The 15-pixel readback takes the vector the finished 32x32 one left: its capacity shows it.
    auto src = pattern(5, 3, 2);
    Graphics::Blit(src, small);
    {
        const auto req = readOnce(small);
        EXPECT_EQ(req.GetData(), src->GetRawTextureData());
        EXPECT_GE(req.GetData().capacity(), 32u * 32u * 4u);
    }
    // Frame after frame of the same texture, and a texture of the same byte count but another shape:
    // every readback holds its own pixels, never those of the request whose buffers it reuses.
    for (uint8_t seed = 3; seed < 7; ++seed) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(seed));
        auto s = pattern(5, 3, seed);
        // 3 x 5 and 5 x 3 both take 60 bytes, so size alone can't tell their buffers apart; the
        // seed moved by 100 makes a mix-up visible.
        auto wsrc = pattern(3, 5, uint8_t(seed + 100));
        Graphics::Blit(s, small);
        Graphics::Blit(wsrc, wide);
        auto a = AsyncGPUReadback::Request(small);
        auto b = AsyncGPUReadback::Request(wide);  // two in flight at once
        AsyncGPUReadback::PollAll();
        // Waited for in reverse order, and possibly after the poll has already finished them:
        // neither may change which pixels a request gets.
        b.WaitForCompletion();
        a.WaitForCompletion();
        EXPECT_EQ(a.GetData(), s->GetRawTextureData());
        EXPECT_EQ(b.GetData(), wsrc->GetRawTextureData());
    }
}

TEST(AsyncReadback, AFailedRequestReportsAnErrorNotData) {
    auto array = Texture2DArray::Create(4, 4, 2, RenderTextureFormat::ARGB32, "arr");
    // A null texture is refused at once, while the bad slice below is accepted and only reported
    // when the request completes.
    EXPECT_THROW(AsyncGPUReadback::Request(nullptr), GpuError);
    bool errored = false;
    // The last argument is the slice: 5 in an array that has only slices 0 and 1. The callback
    // still runs on failure, so a caller waiting for it isn't left hanging.
    auto req = AsyncGPUReadback::Request(array, [&](AsyncGPUReadbackRequest& r) { errored = r.hasError(); }, 5);
    EXPECT_FALSE(req.done());
    AsyncGPUReadback::PollAll();
    EXPECT_TRUE(req.done());
    EXPECT_TRUE(req.hasError());
    EXPECT_TRUE(errored);
    EXPECT_NE(req.errorMessage().find("slice 5"), std::string::npos) << req.errorMessage();
    EXPECT_THROW(req.GetData(), GpuError);
}

// The blocking readback into a caller's vector: the pixels of the whole texture, bottom row
// first, in the storage the vector already has when its size fits (a frame-by-frame export
// reads every frame into one buffer), resized when it does not.
TEST(BlockingReadback, FillsTheCallersVectorInPlaceWithTheTexturesPixels) {
    struct Case {
        const char* name;
        int w, h, antiAliasing;
    };
    // A multisampled texture can't be read directly, so the second case covers the resolve before
    // the read.
    const Case cases[] = {{"single-sampled", 7, 5, 1}, {"multisampled, resolved first", 6, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rt = RenderTexture::Make(c.w, c.h, 0, RenderTextureFormat::ARGB32, c.antiAliasing, "into");
        const size_t bytes = static_cast<size_t>(c.w * c.h * 4);
        // The filler byte makes pixels that the readback failed to write stand out, and the saved
        // pointer below reveals a reallocation.
        std::vector<uint8_t> out(bytes, 0xAB);
        const uint8_t* storage = out.data();
        for (uint8_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(int(seed));
            // Pixel (x, y) is (10x + seed, 20y, seed, 255 - x).
            auto src = MakePattern(c.w, c.h, [=](int x, int y) {
                return Color32(uint8_t(x * 10 + seed), uint8_t(y * 20), seed, uint8_t(255 - x));
            });
            Graphics::Blit(src, rt);
            ReadPixelsBlocking(*rt, out);
            ASSERT_EQ(out.size(), bytes);
            EXPECT_EQ(out.data(), storage) << "a vector of the right size is reused, not reallocated";
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    // Example with seed 1 at pixel (2, 3): the bytes must be (21, 60, 1, 253).
                    const Color32 p = PixelAt(out, c.w, x, y);
                    ASSERT_EQ(p.r, x * 10 + seed) << x << "," << y;
                    ASSERT_EQ(p.g, y * 20) << x << "," << y;
                    ASSERT_EQ(p.b, seed) << x << "," << y;
                    ASSERT_EQ(p.a, 255 - x) << x << "," << y;
                }
        }
        // A vector of another size takes the texture's.
        std::vector<uint8_t> small(3, 0);
        ReadPixelsBlocking(*rt, small);
        EXPECT_EQ(small, out);
    }
}

TEST(BlockingReadback, IntoAVectorConvertsOtherFormatsToTheirNativeBytes) {
    // An R8 target cleared to 0.6: one byte per pixel, round(0.6 * 255) = 153.
    auto rt = RenderTexture::Make(3, 2, 0, RenderTextureFormat::R8, 1, "into-r8");
    CommandBuffer cmd("clear");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0.6f, 0.0f, 0.0f, 1.0f));
    cmd.Execute();
    // Starts too large on purpose: the vector must shrink to 3 * 2 * 1 = 6 bytes, or the old 7s
    // would remain at the end.
    std::vector<uint8_t> out(100, 7);
    ReadPixelsBlocking(*rt, out);
    // The 3-byte rows must follow each other without gaps; GL's default pack alignment of 4 would
    // pad them.
    EXPECT_EQ(out, std::vector<uint8_t>(6, 153));
}

TEST(Compute, KernelWritesABufferThatAFragmentPassReads) {
    auto cs = ComputeShader::Find("Test/FillBuffer");
    const int fill = cs->FindKernel("Fill");
    EXPECT_THROW(cs->FindKernel("Missing"), GpuError);
    int gx, gy, gz;
    cs->GetKernelThreadGroupSizes(fill, gx, gy, gz);
    EXPECT_EQ(gx, 8);
    auto buffer = ComputeBuffer::Create(16, 4, ComputeBufferType::Default, "values");
    cs->SetFloat(fill, "_Base", 100.0f);
    cs->SetFloat(fill, "_Step", 3.0f);
    cs->SetBuffer(fill, "Values", buffer);
    // Two groups of 8 invocations in x cover the 16 elements of the buffer; one group would leave
    // the second half unwritten.
    cs->Dispatch(fill, 2, 1, 1);

    const auto values = buffer->GetData<float>();
    ASSERT_EQ(values.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(values[static_cast<size_t>(i)], 100.0f + 3.0f * i);

    Material read(Shader::Find("Test/ReadBuffer"));
    read.SetBuffer("Values", buffer);
    auto rt = RenderTexture::Make(16, 1, 0, RenderTextureFormat::ARGB32, 1, "values");
    Graphics::Blit(Texture2D::blackTexture(), rt, read, 0);
    const auto px = ReadPixelsBlocking(*rt);
    // Looks at the red byte of each pixel. The values run from 100 to 145, so they fit a byte and
    // can be compared exactly.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(px[static_cast<size_t>(i * 4)], 100 + 3 * i) << "pixel " << i;

    // A missing buffer binding is an error naming the block.
    Material unbound(Shader::Find("Test/ReadBuffer"));
    // Caught by hand instead of with EXPECT_THROW, because the message has to be checked as well;
    // FAIL covers the case where nothing is thrown.
    try {
        Graphics::Blit(Texture2D::blackTexture(), rt, unbound, 0);
        FAIL() << "expected GpuError";
    } catch (const GpuError& e) {
        EXPECT_NE(std::string(e.what()).find("Values"), std::string::npos) << e.what();
    }
}

TEST(Compute, BufferBoundsAreChecked) {
    auto buffer = ComputeBuffer::Create(4, 4);
    std::vector<float> five(5, 1.0f);
    // Five floats need 20 bytes and the buffer has 4 * 4 = 16. The write is refused whole, as the
    // zeros read back at the end confirm.
    EXPECT_THROW(buffer->SetData(five), GpuError);
    EXPECT_THROW(ComputeBuffer::Create(0, 4), GpuError);
    std::vector<float> two = {1.0f, 2.0f};
    // Size and offset are in bytes: 8 bytes from byte 8 on fill elements 2 and 3. Elements 0 and 1
    // were never written and must read as zero.
    buffer->SetData(two.data(), 8, 8);
    const auto back = buffer->GetData<float>();
    EXPECT_EQ(back, (std::vector<float>{0.0f, 0.0f, 1.0f, 2.0f}));
}

}  // namespace
}  // namespace orvik::gpu::readback_compute_test
