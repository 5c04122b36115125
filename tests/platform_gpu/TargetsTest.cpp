// Render targets: float and single-channel formats, multisampling, arrays, external textures,
// temporaries and creation errors.
#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include <cmath>
#include <cstring>
#include <set>

#include "GpuTestSupport.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::targets_test {
namespace {

using test::MakePattern;
using test::PixelAt;

TEST(TargetFormats, HalfTargetRoundTripsSignedAndLargeValues) {
    const int w = 16, h = 8;
    Material m(Shader::Find("Test/WriteValues"));
    // Large, small and negative factors together: a target that clamps to 0..1 or drops the sign
    // fails in at least one channel.
    m.SetVector("_Scale", Vector4(300.0f, 2.5f, 0.125f, -7.0f));
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::ARGBHalf, 1, "half");
    Graphics::Blit(Texture2D::blackTexture(), rt, m, 0);
    const auto bytes = ReadPixelsBlocking(*rt);
    // Four channels of two bytes each, with no padding between rows.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(w * h * 8));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint16_t px[4];
            // Copied out instead of cast, because a byte buffer may not be read through a uint16_t
            // pointer.
            std::memcpy(px, &bytes[static_cast<size_t>((y * w + x) * 8)], 8);
            // The shader runs at pixel centres, hence the half. Pixel (0, 0) has u = 0.03125 and v
            // = 0.0625, so red is 9.375 and green -0.15625.
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float want[4] = {u * 300.0f, -v * 2.5f, 0.125f, -7.0f};
            for (int c = 0; c < 4; ++c) {
                // binary16 keeps 11 significant bits: relative error below 2^-11.
                const float tol = std::max(std::fabs(want[c]) * (1.0f / 2048.0f), 1e-3f);
                // The tolerance grows with the value: about 0.14 for the largest red, 290.625. The
                // floor of 0.001 takes over for small values such as the 0.125 in blue.
                ASSERT_NEAR(HalfToFloat(px[c]), want[c], tol) << "pixel " << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST(TargetFormats, R8TargetKeepsRedInOneBytePerPixel) {
    const int w = 32, h = 4;
    Material m(Shader::Find("Test/WriteValues"));
    m.SetVector("_Scale", Vector4(1.0f, 1.0f, 0.0f, 1.0f));
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::R8, 1, "r8");
    Graphics::Blit(Texture2D::blackTexture(), rt, m, 0);
    const auto bytes = ReadPixelsBlocking(*rt);
    // One byte per pixel, rows tightly packed; the index below relies on both.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_NEAR(bytes[static_cast<size_t>(y * w + x)], std::lround((x + 0.5f) / w * 255.0f), 1) << x << "," << y;

    // And an R8 target samples back as (r, 0, 0, 1).
    auto rgba = RenderTexture::Make(w, h);
    // The blit samples the single-channel texture into a four-channel one, which shows what a
    // shader gets for the channels that have no storage.
    Graphics::Blit(rt, rgba);
    const Color32 p = PixelAt(ReadPixelsBlocking(*rgba), w, 20, 1);
    // At x = 20 this is 20.5 / 32 * 255, which rounds to 163.
    EXPECT_NEAR(p.r, std::lround(20.5f / w * 255.0f), 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.a, 255);
}

TEST(TargetFormats, RG16TargetKeepsRedAndGreenInTwoBytesPerPixel) {
    const int w = 16, h = 8;
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::RG16, 1, "rg16");
    // The 16 in the format's name counts the bits of a whole pixel: two channels of eight bits
    // each.
    EXPECT_EQ(rt->graphicsFormat(), GraphicsFormat::R8G8_UNorm);
    EXPECT_TRUE(GpuDevice::Instance().SupportsRenderTextureFormat(RenderTextureFormat::RG16));

    // Clear: 0.25 -> 64, 0.75 -> 191; blue and alpha have no storage.
    CommandBuffer cmd("rg16 clear");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0.25f, 0.75f, 1.0f, 0.5f));
    cmd.Execute();
    const auto cleared = ReadPixelsBlocking(*rt);
    ASSERT_EQ(cleared.size(), static_cast<size_t>(w * h * 2));
    // Steps over red and green pairs; the blue and alpha of the clear colour must not appear in
    // the buffer.
    for (size_t i = 0; i < cleared.size(); i += 2) {
        ASSERT_EQ(cleared[i], 64) << i;
        ASSERT_EQ(cleared[i + 1], 191) << i;
    }

    // Draw: red = u, green = v of the pixel centre.
    Material m(Shader::Find("Test/WriteValues"));
    // The shader negates green, as the half-float test's expected values show, so a factor of -1
    // brings it back to positive v. An unsigned format would clamp a negative one to 0.
    m.SetVector("_Scale", Vector4(1.0f, -1.0f, 0.0f, 1.0f));
    Graphics::Blit(Texture2D::blackTexture(), rt, m, 0);
    const auto bytes = ReadPixelsBlocking(*rt);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(w * h * 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>((y * w + x) * 2);
            ASSERT_NEAR(bytes[i], std::lround((x + 0.5f) / w * 255.0f), 1) << x << "," << y;
            ASSERT_NEAR(bytes[i + 1], std::lround((y + 0.5f) / h * 255.0f), 1) << x << "," << y;
        }

    // Sampled back it reads (r, g, 0, 1).
    auto rgba = RenderTexture::Make(w, h);
    Graphics::Blit(rt, rgba);
    const Color32 p = PixelAt(ReadPixelsBlocking(*rgba), w, 10, 3);
    // For pixel (10, 3) red is 10.5 / 16 * 255, about 167, and green on the next line is 3.5 / 8 *
    // 255, about 112.
    EXPECT_NEAR(p.r, std::lround(10.5f / w * 255.0f), 1);
    EXPECT_NEAR(p.g, std::lround(3.5f / h * 255.0f), 1);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.a, 255);
}

TEST(TargetFormats, GraphicsFormatNamesTheStorageOfEveryKindOfTexture) {
    // Holds the base class, so render textures and uploaded textures share one table and are asked
    // through the same interface.
    struct Case {
        std::shared_ptr<Texture> texture;
        GraphicsFormat expected;
    };
    const Case cases[] = {
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::R8, 1, "r8"), GraphicsFormat::R8_UNorm},
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::RG16, 1, "rg16"), GraphicsFormat::R8G8_UNorm},
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::Default, 1, "rgba"), GraphicsFormat::R8G8B8A8_UNorm},
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGB32, 1, "argb"), GraphicsFormat::R8G8B8A8_UNorm},
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGBHalf, 1, "half"), GraphicsFormat::R16G16B16A16_SFloat},
        {RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGBFloat, 1, "float"), GraphicsFormat::R32G32B32A32_SFloat},
        {Texture2D::Create(4, 4, TextureFormat::R8), GraphicsFormat::R8_UNorm},
        {Texture2D::Create(4, 4, TextureFormat::RGBA32), GraphicsFormat::R8G8B8A8_UNorm},
        {Texture2D::Create(4, 4, TextureFormat::RGBAFloat), GraphicsFormat::R32G32B32A32_SFloat},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.texture->graphicsFormat(), c.expected) << c.texture->Describe() << " -> " << ToString(c.expected);
}

TEST(TargetFormats, Texture2DUploadRoundTripsEachFormat) {
    struct Case { TextureFormat format; int bytesPerPixel; };
    for (const Case c : {Case{TextureFormat::RGBA32, 4}, Case{TextureFormat::R8, 1}, Case{TextureFormat::RGBAHalf, 8},
                         Case{TextureFormat::RGBAFloat, 16}}) {
        // Three pixels per row matter for R8: a row is then 3 bytes, while GL assumes rows aligned
        // to 4 bytes unless told otherwise. Wrong alignment on upload or read-back would shift the
        // second row.
        auto t = Texture2D::Create(3, 2, c.format, "upload");
        std::vector<Color> px;
        // Red rises and green falls from pixel to pixel, so pixels in the wrong order show up.
        for (int i = 0; i < 6; ++i) px.emplace_back(i / 8.0f, 1.0f - i / 8.0f, 0.5f, 1.0f);
        t->SetPixels(px);
        t->Apply();
        const auto back = ReadPixelsBlocking(*t);
        // Compared with the texture's own encoded bytes, so the test needs no conversion rules for
        // each format.
        EXPECT_EQ(back, t->GetRawTextureData()) << ToString(c.format);
        EXPECT_EQ(back.size(), static_cast<size_t>(6 * c.bytesPerPixel)) << ToString(c.format);
    }
    auto t = Texture2D::Create(2, 2);
    // A 2x2 RGBA32 texture needs 16 bytes; the next line likewise passes 3 pixels where 4 are
    // needed.
    EXPECT_THROW(t->LoadRawTextureData(std::vector<uint8_t>(15)), GpuError);
    EXPECT_THROW(t->SetPixels32(std::vector<Color32>(3)), GpuError);
}

TEST(TargetFormats, AReleasedCpuCopyIsReadBackFromTheGpuWhenNeeded) {
    const std::vector<uint8_t> given{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Every byte is different, so a shifted, swapped or partly copied buffer can't pass.
    auto t = Texture2D::Create(2, 2, TextureFormat::RGBA32, "given", given);
    EXPECT_EQ(ReadPixelsBlocking(*t), given);
    t->ReleaseCpuCopy();
    EXPECT_FALSE(t->HasCpuCopy());
    // Nothing to upload: the GPU keeps the pixels.
    t->Apply();
    EXPECT_EQ(ReadPixelsBlocking(*t), given);
    // Asking for the raw data fetches it from the GPU and keeps it, which is why the CPU copy
    // exists again on the next line.
    EXPECT_EQ(t->GetRawTextureData(), given);
    EXPECT_TRUE(t->HasCpuCopy());

    // The pixels can still be replaced and uploaded.
    t->ReleaseCpuCopy();
    // The new pixels arrive while no CPU copy exists, so setting them has to create one before
    // Apply can upload it.
    std::vector<Color32> px{{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {9, 9, 9, 9}};
    t->SetPixels32(px);
    t->Apply();
    const std::vector<uint8_t> changed{200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 9, 9, 9, 9};
    EXPECT_EQ(ReadPixelsBlocking(*t), changed);
    t->ReleaseCpuCopy();
    // Refused for its size while the copy is released; the next line checks that the failed call
    // left the pixels on the GPU untouched.
    EXPECT_THROW(t->LoadRawTextureData(std::vector<uint8_t>(15)), GpuError);
    EXPECT_EQ(t->GetRawTextureData(), changed);

    // Other formats keep their copy.
    auto r8 = Texture2D::Create(2, 2, TextureFormat::R8, "r8", std::vector<uint8_t>{1, 2, 3, 4});
    // For this format the call changes nothing, so callers may use it without checking the format
    // first.
    r8->ReleaseCpuCopy();
    EXPECT_TRUE(r8->HasCpuCopy());
    EXPECT_EQ(r8->GetRawTextureData(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_THROW(Texture2D::Create(2, 2, TextureFormat::RGBA32, "short", std::vector<uint8_t>(15)), GpuError);
}

// An upload binds the texture on the scratch unit; when that binding is already cached the
// scratch unit must still be made active, or the upload lands in whatever texture the last draw
// left on the active unit.
TEST(TargetFormats, ReuploadAfterADrawWritesTheTextureItself) {
    auto a = Texture2D::Create(2, 2, TextureFormat::RGBA32, "a");
    a->SetPixels32(std::vector<Color32>(4, Color32(255, 0, 0, 255)));
    a->Apply();
    auto b = Texture2D::Create(2, 2, TextureFormat::RGBA32, "b");
    b->SetPixels32(std::vector<Color32>(4, Color32(0, 0, 255, 255)));
    b->Apply();
    // Uploading b has moved the scratch unit's binding to b, so a is uploaded once more to make it
    // the cached one before the draw.
    a->SetPixels32(std::vector<Color32>(4, Color32(255, 0, 0, 255)));
    a->Apply();  // a is now the scratch unit's cached binding
    auto rt = RenderTexture::Make(2, 2);
    Graphics::Blit(b, rt);  // samples b on a drawing unit, which stays active
    // Green is used nowhere before this, so whichever texture turns green is the one that received
    // the upload.
    a->SetPixels32(std::vector<Color32>(4, Color32(0, 255, 0, 255)));
    a->Apply();
    EXPECT_EQ(PixelAt(ReadPixelsBlocking(*a), 2, 0, 0), Color32(0, 255, 0, 255));
    // An upload to the wrong unit would have overwritten b, so b is checked as well as a.
    EXPECT_EQ(PixelAt(ReadPixelsBlocking(*b), 2, 0, 0), Color32(0, 0, 255, 255));
}

// Counts pixels whose red value is neither 0 nor 255: only coverage of partly covered pixels
// by several samples produces them.
int CountIntermediate(int antiAliasing) {
    const int size = 64;
    auto rt = RenderTexture::Make(size, size, 0, RenderTextureFormat::ARGB32, antiAliasing, "edge");
    // In pixels the sloping edge climbs about 44 rows over 64 columns, so it cuts through many
    // pixels without running along their borders.
    auto tri = Mesh::Create("triangle");
    // A triangle with a shallow edge that crosses many pixels at all fractional positions.
    tri->SetVertices({{-1.0f, -1.0f, 0}, {1.0f, -1.0f, 0}, {-1.0f, 0.37f, 0}});
    tri->SetTriangles({0, 1, 2});
    auto mat = std::make_shared<Material>(Shader::Find("Test/Solid"));
    mat->SetColor("_Color", Color(1, 1, 1, 1));
    CommandBuffer cmd("aa");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cmd.DrawMesh(tri, Matrix4x4::identity, mat);
    cmd.Execute();
    const auto px = ReadPixelsBlocking(*rt);  // resolves
    // White on black: without multisampling a pixel is either 0 or 255, while one covered sample
    // of four resolves to about 64.
    int intermediate = 0, full = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i] != 0 && px[i] != 255) ++intermediate;
        if (px[i] == 255) ++full;
    }
    // An empty target has no intermediate pixels either and would satisfy the single-sample case.
    // The triangle covers about 1400 pixels, so 100 leaves a wide margin.
    EXPECT_GT(full, 100) << "the triangle must be drawn";
    return intermediate;
}

TEST(TargetAntiAliasing, FourSamplesResolveToCoverageValues) {
    // Asks what the device grants for 4 samples. With fewer than 2 there is nothing to resolve,
    // and the expectation for 4 would fail for no fault of the code.
    if (GpuDevice::Instance().AntiAliasingSamplesFor(4) < 2) GTEST_SKIP() << "no multisampling on this device";
    // The control run: the same triangle with one sample must give no in-between values, which
    // ties those of the next line to multisampling.
    EXPECT_EQ(CountIntermediate(1), 0);
    EXPECT_GT(CountIntermediate(4), 20);
}

TEST(TargetAntiAliasing, ResolveHappensBeforeSamplingAndExplicitly) {
    if (GpuDevice::Instance().AntiAliasingSamplesFor(4) < 2) GTEST_SKIP() << "no multisampling on this device";
    auto ms = RenderTexture::Make(8, 8, 24, RenderTextureFormat::ARGB32, 4, "ms");
    CommandBuffer cmd("clear");
    cmd.SetRenderTarget(ms);
    cmd.ClearRenderTarget(true, true, Color(0, 1, 0, 1));
    cmd.Execute();
    // Sampling the multisampled target in a blit sees the cleared colour.
    auto copy = RenderTexture::Make(8, 8);
    // No explicit resolve before this blit: sampling the target has to trigger it.
    Graphics::Blit(ms, copy);
    EXPECT_EQ(PixelAt(ReadPixelsBlocking(*copy), 8, 4, 4).g, 255);
    // Empties the list; otherwise the next Execute would run the green clear again before the red
    // one.
    cmd.Clear();
    cmd.SetRenderTarget(ms);
    cmd.ClearRenderTarget(false, true, Color(1, 0, 0, 1));
    cmd.Execute();
    ms->ResolveAntiAliasedSurface();
    // Red in place of the earlier green shows that the second clear was resolved too, and that the
    // first result was not kept.
    EXPECT_EQ(PixelAt(ReadPixelsBlocking(*ms), 8, 4, 4).r, 255);
    // Resolving does not turn the target into a single-sample one; it keeps the count it was
    // given.
    EXPECT_EQ(ms->samples(), GpuDevice::Instance().AntiAliasingSamplesFor(4));
}

TEST(TargetArrays, SlicesAreSeparateTargetsAndSampleAsArray) {
    auto array = Texture2DArray::Create(8, 8, 3, RenderTextureFormat::ARGB32, "slices");
    const Color colors[3] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    CommandBuffer cmd("slices");
    for (int s = 0; s < 3; ++s) {
        // The last argument is the slice. Each gets its own colour, so a clear that reaches the
        // wrong slice shows up below.
        cmd.SetRenderTarget(array, 0, s);
        cmd.ClearRenderTarget(false, true, colors[s]);
    }
    // Draw into slice 1 only: a quad over the left half in white.
    auto mat = std::make_shared<Material>(Shader::Find("Test/Solid"));
    cmd.SetRenderTarget(array, 0, 1);
    // The quad spans -1 to 1 in x; moved by -1 it covers -2 to 0, of which the visible part is the
    // left half, columns 0 to 3.
    cmd.DrawMesh(Mesh::FullScreenQuad(), Matrix4x4::Translate(Vector3(-1, 0, 0)), mat);
    cmd.Execute();
    for (int s = 0; s < 3; ++s) {
        const auto px = ReadPixelsBlocking(*array, s);
        // Column 6 lies outside the quad and must still show the slice's clear colour; column 1
        // below lies inside it.
        const Color32 right = PixelAt(px, 8, 6, 4);
        EXPECT_EQ(right.r, s == 0 ? 255 : 0) << "slice " << s;
        EXPECT_EQ(right.g, s == 1 ? 255 : 0) << "slice " << s;
        EXPECT_EQ(right.b, s == 2 ? 255 : 0) << "slice " << s;
        const Color32 left = PixelAt(px, 8, 1, 4);
        // Compares two truth values: the left side has to be white in slice 1 and must not be
        // white in the others.
        EXPECT_EQ(left.r == 255 && left.g == 255 && left.b == 255, s == 1) << "slice " << s;
    }
    Material sample(Shader::Find("Test/ArraySlice"));
    sample.SetTexture("_Slices", array);
    auto out = RenderTexture::Make(8, 8);
    for (int s = 0; s < 3; ++s) {
        sample.SetFloat("_Layer", static_cast<float>(s));
        Graphics::Blit(Texture2D::blackTexture(), out, sample, 0);
        // Read in the undrawn half again, where the three slices differ in colour.
        const Color32 p = PixelAt(ReadPixelsBlocking(*out), 8, 6, 4);
        EXPECT_EQ(p.b, s == 2 ? 255 : 0) << "sampled slice " << s;
        EXPECT_EQ(p.g, s == 1 ? 255 : 0) << "sampled slice " << s;
    }
    // Slices run from 0 to 2. The bad index is refused while recording, before anything is
    // executed.
    EXPECT_THROW(cmd.SetRenderTarget(array, 0, 3), GpuError);
    // A 2D texture where the shader samples an array is an error, not a black image.
    sample.SetTexture("_Slices", Texture2D::whiteTexture());
    EXPECT_THROW(Graphics::Blit(Texture2D::blackTexture(), out, sample, 0), GpuError);
}

TEST(TargetExternal, WrapsAForeignTextureAndNeverDeletesIt) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    std::vector<uint8_t> pixels(4 * 4 * 4);
    // The largest value is 63 * 3 = 189, so no byte wraps and all 64 are different.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 3);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GL::InvalidateState();  // foreign GL calls above
    {
        // The block around the wrapper ends its life before the handle is tested below, so its
        // destructor has already run by then.
        auto ext = ExternalTexture::Create(static_cast<intptr_t>(handle), 4, 4, "host");
        EXPECT_EQ(ext->GetNativeTexturePtr(), static_cast<intptr_t>(handle));
        // Only level 0 was uploaded, while GL's default minifying filter expects mipmaps and would
        // treat the texture as incomplete. The wrapper's filter therefore has to take effect
        // before the blit samples it.
        ext->setFilterMode(FilterMode::Point);
        auto copy = RenderTexture::Make(4, 4);
        Graphics::Blit(ext, copy);
        EXPECT_EQ(ReadPixelsBlocking(*copy), pixels);
        EXPECT_EQ(ReadPixelsBlocking(*ext), pixels);
    }
    EXPECT_TRUE(glIsTexture(handle)) << "the wrapper must not delete the host's texture";
    glDeleteTextures(1, &handle);
    // The name has just been deleted behind the state cache, and GL may hand it out again, so a
    // remembered binding must not survive.
    GL::InvalidateState();
    // Zero is GL's name for no texture, so there is nothing to wrap.
    EXPECT_THROW(ExternalTexture::Create(0, 4, 4), GpuError);
}

TEST(TargetLifetime, ReleaseDeletesAndTemporariesAreReused) {
    auto rt = RenderTexture::Make(4, 4, 16);
    EXPECT_FALSE(rt->IsCreated());
    // Asking for the native handle is what creates the texture; until then the object is a
    // description without GL storage.
    const GLuint name = static_cast<GLuint>(rt->GetNativeTexturePtr());
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_TRUE(glIsTexture(name));
    // The size is fixed while the GL texture exists. After Release the same call is accepted, and
    // Create builds the texture with the new width.
    EXPECT_THROW(rt->setWidth(8), GpuError);
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_FALSE(glIsTexture(name));
    rt->setWidth(8);
    EXPECT_TRUE(rt->Create());
    EXPECT_EQ(rt->width(), 8);

    // Drops unused temporaries left by earlier tests, so the base counts the ones that can't be
    // collected.
    GpuDevice::Instance().CollectUnreferenced();
    const size_t base = RenderTexture::TemporaryPoolSize();
    auto a = RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::ARGB32, 1);
    auto b = RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::ARGB32, 1);
    EXPECT_NE(a, b) << "a texture in use is never handed out twice";
    RenderTexture::ReleaseTemporary(a);
    // The request matches a's description exactly, so a comes back and is in use again from here
    // on, although the result isn't stored.
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::ARGB32, 1), a);
    // Same size but another format, so it can't be served by a or b and adds a third pool entry.
    auto c = RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::ARGBHalf, 1);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), base + 3);
    GpuDevice::Instance().CollectUnreferenced();
    // b and c had been returned and are dropped; a was handed out a second time above and has to
    // stay.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), base + 1) << "only the one still in use stays";
    RenderTexture::ReleaseTemporary(a);
    // Made directly and not taken from the pool, so it can't be returned to it.
    EXPECT_THROW(RenderTexture::ReleaseTemporary(RenderTexture::Make(4, 4)), GpuError);
}

// Two targets at once: an array slice at output location 0 and a float texture at location 1,
// both read back through framebuffer fetch; the other slices and the undrawn half keep their clear.
TEST(TargetPairs, ArraySliceAndFloatTextureAreDrawnTogether) {
    if (!GpuDevice::Instance().HasExtension("GL_EXT_shader_framebuffer_fetch"))
        GTEST_SKIP() << "no framebuffer fetch on this device";
    const int w = 8, h = 8;
    auto array = Texture2DArray::Create(w, h, 3, RenderTextureFormat::ARGB32, "pair_slices");
    auto second = RenderTexture::Make(w, h, 0, RenderTextureFormat::ARGBFloat, 1, "pair_float");
    auto mat = std::make_shared<Material>(Shader::FromSource(R"(#pass 0 blend=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
layout(location = 1) inout highp vec4 secondTarget;
void main() {
    fragColor = vec4(fragColor.r, 1.0, fragColor.b, 1.0);
    secondTarget = secondTarget * 2.0 + vec4(gl_FragCoord.xy, 0.5, 0.0);
}
)", "Test/PairTargets", "<test PairTargets>"));
    CommandBuffer cmd("pair");
    for (int s = 0; s < 3; ++s) {
        // Every slice gets the same clear first, so slices 0 and 2 can later prove that drawing to
        // the pair left them alone.
        cmd.SetRenderTarget(array, 0, s);
        cmd.ClearRenderTarget(false, true, Color(0.2f, 0.4f, 0.6f, 0.8f));
    }
    cmd.SetRenderTargets(array, 1, second);
    // Replaces the first clear of slice 1, and gives the float target a known value for the shader
    // to fetch and double.
    cmd.ClearRenderTarget(false, true, Color(0.6f, 0.2f, 0.4f, 1.0f));  // both of them
    cmd.DrawMesh(Mesh::FullScreenQuad(), Matrix4x4::Translate(Vector3(-1, 0, 0)), mat);  // the left half
    // A list runs as often as wanted: the pair's framebuffer is made again each time.
    cmd.Execute();
    // The second run must not double the float target again: the list clears before it draws, so
    // both runs end with the same values.
    cmd.Execute();

    // Columns 3 and 4 are the neighbours on either side of the quad's edge; the other two points
    // lie further inside each half.
    struct Case { int x, y; bool drawn; };
    for (const Case c : {Case{1, 2, true}, Case{3, 7, true}, Case{4, 2, false}, Case{7, 0, false}}) {
        const auto px = ReadPixelsBlocking(*second);
        ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 16));
        float v[4];
        std::memcpy(v, &px[static_cast<size_t>((c.y * w + c.x) * 16)], 16);
        // Cleared to (0.6, 0.2, 0.4, 1); drawn: twice that plus (x + 0.5, y + 0.5, 0.5, 0).
        const float clear[4] = {0.6f, 0.2f, 0.4f, 1.0f};
        // The offset follows the pixel's position. At (1, 2) red is 2 * 0.6 + 1.5 = 2.7 and green
        // 2 * 0.2 + 2.5 = 2.9, beyond what a normalized format could hold.
        const float add[4] = {c.x + 0.5f, c.y + 0.5f, 0.5f, 0.0f};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(v[k], c.drawn ? 2.0f * clear[k] + add[k] : clear[k], 1e-6f)
                << c.x << "," << c.y << " channel " << k;
        for (int s = 0; s < 3; ++s) {
            // Slices 0 and 2 keep 0.2, 0.4, 0.6 and 0.8 of 255, which are 51, 102, 153 and 204.
            const Color32 p = PixelAt(ReadPixelsBlocking(*array, s), w, c.x, c.y);
            // Slice 1 took the pair's clear (153, 51, 102, 255); drawn it keeps r and b, g becomes 1.
            const Color32 expect = s != 1  ? Color32(51, 102, 153, 204)
                                   : c.drawn ? Color32(153, 255, 102, 255)
                                             : Color32(153, 51, 102, 255);
            EXPECT_EQ(p, expect) << "slice " << s << " at " << c.x << "," << c.y;
        }
    }

    // Half the array's width, since the two targets of a pair must have the same size.
    auto small = RenderTexture::Make(4, 8, 0, RenderTextureFormat::ARGBFloat, 1, "pair_small");
    EXPECT_THROW(cmd.SetRenderTargets(array, 1, small), GpuError);
    // The array has slices 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(cmd.SetRenderTargets(array, 3, second), GpuError);
    EXPECT_THROW(cmd.SetRenderTargets(nullptr, 0, second), GpuError);
    EXPECT_THROW(cmd.SetRenderTargets(array, 0, nullptr), GpuError);
}

TEST(TargetErrors, InvalidTargetsThrowNamingTheTexture) {
    struct Case { int w, h, depth, aa; RenderTextureFormat fmt; const char* expect; };
    // Twice the device's own limit, so the case is too large on any device.
    const int tooLarge = GpuDevice::Instance().MaxTextureSize() * 2;
    // Each row breaks one rule and keeps the other fields valid, so the expected words can come
    // from one check only.
    for (const Case& c : {Case{0, 8, 0, 1, RenderTextureFormat::ARGB32, "width and height"},
                          Case{tooLarge, 8, 0, 1, RenderTextureFormat::ARGBFloat, "maximum texture size"},
                          Case{8, 8, 7, 1, RenderTextureFormat::ARGB32, "depth bits"},
                          Case{8, 8, 0, 0, RenderTextureFormat::ARGB32, "anti-aliasing"}}) {
        // Making the object outside the try block shows that a bad description is accepted here;
        // the error belongs to Create.
        auto rt = RenderTexture::Make(c.w, c.h, c.depth, c.fmt, c.aa, "tmp");
        try {
            rt->Create();
            // Not fatal, so the remaining rows are still tried after a miss.
            ADD_FAILURE() << "expected GpuError for " << c.expect;
        } catch (const GpuError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("RenderTexture 'tmp'"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
        }
        // A failed Create must leave the object without storage, not half built.
        EXPECT_FALSE(rt->IsCreated());
    }
}

}  // namespace
}  // namespace orvik::gpu::targets_test

namespace orvik::gpu::targets_test {
namespace {

TEST(DeviceRestart, OldObjectsStopTouchingGlAndNewOnesWork) {
    // Both objects outlive the shutdown below and are destroyed at the end of the test, when a new
    // context is running.
    auto rt = RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGB32, 1, "survivor");
    auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, "old");
    Graphics::Blit(Texture2D::whiteTexture(), rt);
    GpuDevice::Instance().Shutdown();
    EXPECT_FALSE(GpuDevice::Instance().IsInitialized());
    // Between shutdown and restart, drawing and creating have to report an error, since there is
    // no context for a GL call to reach.
    EXPECT_THROW(Graphics::Blit(tex, rt), GpuError);
    EXPECT_THROW(Texture2D::Create(2, 2), GpuError);
    GpuDevice::Instance().Initialize();
    // The new context numbers its textures afresh, so the old name may belong to another texture
    // by now. An uploaded texture is therefore refused, while the render texture below is built
    // again.
    EXPECT_THROW(tex->Apply(), GpuError) << "a texture of the old context must not use a recycled GL name";
    EXPECT_THROW(Graphics::Blit(tex, rt), GpuError);
    // A render texture is re-created on use; built-ins and shaders come back by themselves.
    Graphics::Blit(Texture2D::whiteTexture(), rt);
    // White is what the blit after the restart drew, so the target has new storage that can be
    // drawn to and read.
    EXPECT_EQ(test::PixelAt(ReadPixelsBlocking(*rt), 4, 2, 2).r, 255);
    Material m(Shader::Find("Test/Solid"));
    m.SetColor("_Color", Color(0, 1, 0, 1));
    Graphics::Blit(Texture2D::blackTexture(), rt, m, 0);
    EXPECT_EQ(test::PixelAt(ReadPixelsBlocking(*rt), 4, 2, 2).g, 255);
}

}  // namespace
}  // namespace orvik::gpu::targets_test
