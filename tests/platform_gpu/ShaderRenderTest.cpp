// Shader files rendered on the real context: passes, keywords, errors, property ids, caching.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "GpuTestSupport.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::shader_render_test {
namespace {

using test::MakePattern;
using test::PixelAt;

// Source multiplies coordinates by 4, so 64 is the largest size whose red and green still fit a
// byte: 63 * 4 = 252.
constexpr int kSize = 64;

// Red follows x, green follows y and blue falls with x, so swapped channels or ignored coordinates
// change the result. Pixel (10, 3) is (40, 12, 190, 255).
Color32 Source(int x, int y) {
    return Color32(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(200 - x), 255);
}

// CPU reference for pass 0 at its default gain of one half: invert first, then scale. For 200 it
// gives 100, or 55 * 0.5 = 27.5 rounded to 28 when inverted. Such halves may round the other way
// on a GPU, which Near's tolerance absorbs.
uint8_t Gain(uint8_t v, bool invert) {
    const float f = (invert ? 255.0f - v : static_cast<float>(v)) * 0.5f;
    return static_cast<uint8_t>(std::lround(f));
}

::testing::AssertionResult Near(Color32 got, Color32 want, int x, int y, const char* what) {
    // One step per channel is allowed, enough for rounding differences but not for a wrong
    // formula.
    auto close = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 1; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at (" << x << "," << y << "): got " << int(got.r) << ","
                                         << int(got.g) << "," << int(got.b) << "," << int(got.a) << " want "
                                         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
                                         << int(want.a);
}

// The expected result is written out per row instead of being computed from the two flags, so the
// table itself states that either way of enabling the keyword inverts.
struct KeywordCase {
    const char* label;
    bool materialKeyword;
    bool globalKeyword;
    bool expectInverted;
};

class TwoPassKeyword : public ::testing::TestWithParam<KeywordCase> {};

// Pass 0 scales (and with the keyword inverts) its input; pass 1 swaps red and blue of what
// pass 0 wrote. Both outputs depend on every input pixel, so a pass ignoring its input fails.
TEST_P(TwoPassKeyword, RendersBothPassesFromTheirInputs) {
    const KeywordCase& c = GetParam();
    auto src = MakePattern(kSize, kSize, Source);
    auto material = std::make_shared<Material>(Shader::Find("Test/TwoPassKeyword"));
    if (c.materialKeyword) material->EnableKeyword("_INVERT_ON");
    // The material's keyword belongs to that object, while this one is global state that any other
    // material declaring it would see too.
    if (c.globalKeyword) Shader::EnableKeyword("_INVERT_ON");
    auto a = RenderTexture::Make(kSize, kSize, 0, RenderTextureFormat::ARGB32, 1, "a");
    auto b = RenderTexture::Make(kSize, kSize, 0, RenderTextureFormat::ARGB32, 1, "b");
    Graphics::Blit(src, a, *material, 0);
    // Pass 1 samples what the line above has just rendered, so the two blits can't change places.
    Graphics::Blit(a, b, *material, 1);
    // Switched off before the first ASSERT, because a failing ASSERT returns from the test at once
    // and would leave the keyword on for the tests after it.
    Shader::DisableKeyword("_INVERT_ON");

    const auto pa = ReadPixelsBlocking(*a);
    const auto pb = ReadPixelsBlocking(*b);
    // Fatal on purpose: the loops below index the buffer by pixel and need its full size.
    ASSERT_EQ(pa.size(), static_cast<size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Color32 s = Source(x, y);
            const Color32 want0(Gain(s.r, c.expectInverted), Gain(s.g, c.expectInverted), Gain(s.b, c.expectInverted), 255);
            ASSERT_TRUE(Near(PixelAt(pa, kSize, x, y), want0, x, y, "pass 0"));
            const Color32 got0 = PixelAt(pa, kSize, x, y);
            // Pass 1 is judged against what pass 0 really wrote, not against want0, so rounding
            // errors of the two passes don't add up.
            ASSERT_TRUE(Near(PixelAt(pb, kSize, x, y), Color32(got0.b, got0.g, got0.r, 255), x, y, "pass 1"));
        }
    }
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Variants, TwoPassKeyword,
                         ::testing::Values(KeywordCase{"NoKeyword", false, false, false},
                                           KeywordCase{"MaterialKeyword", true, false, true},
                                           KeywordCase{"GlobalKeyword", false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ShaderVariants, GlobalKeywordSelectsTheVariantAndEachVariantIsCachedOnce) {
    auto shader = Shader::Find("Test/TwoPassKeyword");
    Material m(shader);
    // The variant is worked out when asked for: m is never touched here, yet its answer follows
    // the global keyword on and off again.
    EXPECT_TRUE(m.ActiveVariant().empty());
    Shader::EnableKeyword("_INVERT_ON");
    EXPECT_EQ(m.ActiveVariant(), std::vector<std::string>{"_INVERT_ON"});
    Shader::DisableKeyword("_INVERT_ON");
    EXPECT_TRUE(m.ActiveVariant().empty());
    // Undeclared keywords never select a variant.
    Shader::EnableKeyword("_NOT_IN_THE_FILE");
    EXPECT_TRUE(m.ActiveVariant().empty());
    Shader::DisableKeyword("_NOT_IN_THE_FILE");

    auto src = MakePattern(4, 4, Source);
    auto dst = RenderTexture::Make(4, 4);
    Graphics::Blit(src, dst, m, 0);
    // Counted after a first draw, because programs are built on first use and that one must
    // already be included.
    const size_t before = shader->programCount();
    Graphics::Blit(src, dst, m, 0);
    EXPECT_EQ(shader->programCount(), before) << "the same variant must not be compiled again";
    Shader::EnableKeyword("_INVERT_ON");
    Graphics::Blit(src, dst, m, 0);
    Shader::DisableKeyword("_INVERT_ON");
    // Exactly one more program, for the inverted pass 0. This presumes that no earlier draw from
    // the same cached shader has already built it.
    EXPECT_EQ(shader->programCount(), before + 1);
}

// A registered shader variant compiles its base file with its "#define"s after the keyword
// defines: the base, the variant and the variant with a keyword each draw their own constant.
TEST(ShaderVariants, ARegisteredVariantCompilesItsBaseWithItsDefines) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "orvik_shader_variant_root";
    fs::create_directories(root);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a lookup can read it. The #ifndef in the text lets a variant's own PROBE_LEVEL
    // win over the default of 0.25.
    std::ofstream(root / "ProbeVariantBase.shader")
        << "#keywords _HALF_ON\n#pass 0 blend=off\n"
           "#ifndef PROBE_LEVEL\n#define PROBE_LEVEL 0.25\n#endif\n"
           "void main() {\n#ifdef _HALF_ON\n  fragColor = vec4(PROBE_LEVEL * 0.5, 0.0, 0.0, 1.0);\n#else\n"
           "  fragColor = vec4(PROBE_LEVEL, 0.0, 0.0, 1.0);\n#endif\n}\n";
    SetShaderRoot(root.string());
    RegisterShaderVariant("ProbeVariantHigh", "ProbeVariantBase", {{"PROBE_LEVEL", "0.75"}});
    auto src = MakePattern(4, 4, Source);
    // Draws with the named shader and returns the red byte of one pixel. The shader writes a
    // constant, so any pixel of the target would do.
    auto red = [&](const char* name, bool half) {
        Material m(Shader::Find(name));
        if (half) m.EnableKeyword("_HALF_ON");
        auto dst = RenderTexture::Make(4, 4);
        Graphics::Blit(src, dst, m, 0);
        return static_cast<int>(PixelAt(ReadPixelsBlocking(*dst), 4, 2, 2).r);
    };
    // These three draws need the file on disk, so they come before the shader root is reset and
    // the directory removed.
    const int base = red("ProbeVariantBase", false), high = red("ProbeVariantHigh", false),
              highHalf = red("ProbeVariantHigh", true);
    SetShaderRoot("");
    fs::remove_all(root);
    EXPECT_NEAR(base, 64, 1);       // 0.25 * 255
    EXPECT_NEAR(high, 191, 1);      // 0.75 * 255
    EXPECT_NEAR(highHalf, 96, 1);   // 0.375 * 255
    // By now the base file is deleted, so this lookup has to be answered without reading it again.
    EXPECT_EQ(Shader::Find("ProbeVariantHigh")->source().defines,
              (std::vector<std::pair<std::string, std::string>>{{"PROBE_LEVEL", "0.75"}}));
}

// Follows one value, _Gain, through its three sources: the file's default, the material's own
// setting and a property block given with a single draw.
TEST(ShaderMaterial, StartsWithTheFileDefaultsAndOverridesPerDraw) {
    auto shader = Shader::Find("Test/TwoPassKeyword");
    EXPECT_EQ(shader.get(), Shader::Find("Test/TwoPassKeyword").get()) << "Find caches by name";
    Material m(shader);
    EXPECT_EQ(m.passCount(), 2);
    EXPECT_EQ(shader->FindPass("Swap"), 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Gain"), 0.5f);
    EXPECT_EQ(m.GetTexture("_MainTex"), Texture2D::blackTexture());
    EXPECT_TRUE(m.HasProperty("_Gain"));
    EXPECT_FALSE(m.HasProperty("_Nope"));
    // Set through the id and read back through the name: both must reach the same value.
    m.SetFloat(Shader::PropertyToID("_Gain"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Gain"), 1.0f);

    // A property block beats the material for one draw only.
    auto src = MakePattern(4, 4, [](int, int) { return Color32(200, 100, 50, 255); });
    auto dst = RenderTexture::Make(4, 4);
    CommandBuffer cmd("block");
    MaterialPropertyBlock block;
    // The block's 0.25 competes with the gain of 1 set on the material above: (200, 100) becomes
    // (50, 25) if the block wins and stays (200, 100) if it doesn't.
    block.SetFloat("_Gain", 0.25f);
    block.SetTexture("_MainTex", src);
    // The draw wants a shared material, so m is copied together with its changed gain.
    auto mat = std::make_shared<Material>(m);
    cmd.SetRenderTarget(dst);
    cmd.DrawMesh(Mesh::FullScreenQuad(), Matrix4x4::identity, mat, 0, 0, &block);
    cmd.Execute();
    Color32 p = PixelAt(ReadPixelsBlocking(*dst), 4, 1, 1);
    EXPECT_NEAR(p.r, 50, 1);
    EXPECT_NEAR(p.g, 25, 1);
    // The same material without the block must give full values again, which shows that the
    // block's values were not written into it.
    Graphics::Blit(src, dst, *mat, 0);  // no block: the material's gain of 1
    p = PixelAt(ReadPixelsBlocking(*dst), 4, 1, 1);
    EXPECT_NEAR(p.r, 200, 1);
    EXPECT_NEAR(p.b, 50, 1);
}

TEST(ShaderErrors, CompileFailureNamesShaderFileAndCarriesTheMappedLog) {
    auto shader = Shader::Find("Test/Broken");  // parses fine; compiles on first use
    Material m(shader);
    auto src = Texture2D::whiteTexture();
    auto dst = RenderTexture::Make(4, 4);
    // FAIL returns from the test and does not throw by default, so the handler below isn't there
    // to catch it. An exception of another type is reported by the test framework.
    try {
        Graphics::Blit(src, dst, m, 0);
        FAIL() << "a shader that does not compile must throw";
    } catch (const GpuError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Test/Broken"), std::string::npos) << msg;
        EXPECT_NE(msg.find(shader->path()), std::string::npos) << msg;
        EXPECT_NE(msg.find("pass 0"), std::string::npos) << msg;
        // This identifier can only come from the compiler's log, so finding it shows that the log
        // was passed on and not replaced by a general message.
        EXPECT_NE(msg.find("notDeclaredAnywhere"), std::string::npos) << msg;
        // The error line of the file (6), not a line of the generated source.
        EXPECT_NE(msg.find(shader->path() + ":6"), std::string::npos) << msg;
    }
}

TEST(ShaderErrors, MissingFileAndBadFileThrowNamingThePath) {
    try {
        Shader::Find("Test/DoesNotExist");
        FAIL() << "expected GpuError";
    } catch (const GpuError& e) {
        // The expected path comes from the same helper that builds shader paths, so the test
        // doesn't depend on where the shader root is.
        EXPECT_NE(std::string(e.what()).find(ShaderFilePath("Test/DoesNotExist", ".shader")), std::string::npos)
            << e.what();
    }
    try {
        Shader::FromSource("#property _X float 1\n#pass 0\n", "Bad", "/some/Bad.shader");
        FAIL() << "expected GpuError";
    } catch (const GpuError& e) {
        // The colon is part of the search: the path has to open a location, not merely be
        // mentioned.
        EXPECT_NE(std::string(e.what()).find("/some/Bad.shader:"), std::string::npos) << e.what();
    }
}

TEST(ShaderErrors, BadDrawArgumentsThrowInsteadOfDrawing) {
    Material m(Shader::Find("Test/TwoPassKeyword"));
    auto src = Texture2D::whiteTexture();
    auto dst = RenderTexture::Make(4, 4);
    // The shader has two passes, so 2 is the first index past the end.
    EXPECT_THROW(Graphics::Blit(src, dst, m, 2), GpuError);
    EXPECT_THROW(Graphics::Blit(src, nullptr, m, 0), GpuError);
    // Reading and writing the same texture in one draw is a feedback loop, for which GL defines no
    // result.
    EXPECT_THROW(Graphics::Blit(dst, dst, m, 0), GpuError);
    CommandBuffer cmd("no target");
    // Recording stands outside the try block because it is expected to succeed; the absent target
    // is noticed when the list runs.
    cmd.DrawMesh(Mesh::FullScreenQuad(), Matrix4x4::identity, std::make_shared<Material>(m));
    try {
        cmd.Execute();
        FAIL() << "drawing without a target must throw";
    } catch (const GpuError& e) {
        // The text searched for is the name given to the command buffer, which lets an error be
        // traced to the list that caused it.
        EXPECT_NE(std::string(e.what()).find("no target"), std::string::npos) << e.what();
    }
}

TEST(ShaderPropertyIds, AreStableDistinctAndSharedAcrossThreads) {
    const int a = Shader::PropertyToID("_Test_IdA");
    EXPECT_EQ(Shader::PropertyToID("_Test_IdA"), a);
    EXPECT_NE(Shader::PropertyToID("_Test_IdB"), a);
    EXPECT_EQ(Shader::IDToPropertyName(a), "_Test_IdA");

    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread appends to its own inner vector, so the test
    // needs no lock and the contention falls on PropertyToID.
    std::vector<std::vector<int>> ids(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &ids] {
            // All threads ask for the same 200 names in the same order, so they race to register
            // each one and must still end with identical lists.
            for (int i = 0; i < 200; ++i) ids[static_cast<size_t>(t)].push_back(Shader::PropertyToID("_Thread" + std::to_string(i)));
        });
    for (auto& th : threads) th.join();
    std::set<int> distinct(ids[0].begin(), ids[0].end());
    EXPECT_EQ(distinct.size(), 200u);
    for (int t = 1; t < 8; ++t) EXPECT_EQ(ids[static_cast<size_t>(t)], ids[0]);

    // Setting by name and reading by id meet in the same slot.
    Material m(Shader::Find("Test/Solid"));
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    // A colour is stored as a vector in the order r, g, b, a, so z is blue.
    EXPECT_FLOAT_EQ(m.GetVector(Shader::PropertyToID("_Color")).z, 0.3f);
}

TEST(GpuStateCache, RedundantBindsAreSkipped) {
    Material m(Shader::Find("Test/TwoPassKeyword"));
    auto src = MakePattern(8, 8, Source);
    auto dst = RenderTexture::Make(8, 8);
    // This draw fills the cache; the comparison starts with the second, identical one.
    Graphics::Blit(src, dst, m, 0);
    const GlState::Counters before = GpuDevice::Instance().state().counters();
    Graphics::Blit(src, dst, m, 0);
    const GlState::Counters after = GpuDevice::Instance().state().counters();
    EXPECT_EQ(after.programBinds, before.programBinds);
    EXPECT_EQ(after.framebufferBinds, before.framebufferBinds);
    EXPECT_EQ(after.textureBinds, before.textureBinds);
    // The skip counter has to rise, or unchanged bind counts could simply mean that nothing was
    // drawn.
    EXPECT_GT(after.programBindsSkipped, before.programBindsSkipped);

    // After an invalidation everything is set again, and the result is still right.
    GL::InvalidateState();
    Graphics::Blit(src, dst, m, 0);
    // Taken before the read-back below, so whatever that binds is not counted.
    const GlState::Counters again = GpuDevice::Instance().state().counters();
    EXPECT_EQ(again.programBinds, after.programBinds + 1);
    EXPECT_NEAR(PixelAt(ReadPixelsBlocking(*dst), 8, 3, 2).r, Gain(Source(3, 2).r, false), 1);
}

// At namespace scope, so the lambda below can write to it without a capture and still convert to a
// plain function pointer.
int g_eventSeen = -1;
TEST(GpuEvents, IssuePluginEventRunsTheCallbackWithItsId) {
    g_eventSeen = -1;
    GL::IssuePluginEvent([](int id) { g_eventSeen = id; }, 42);
    EXPECT_EQ(g_eventSeen, 42);
    EXPECT_THROW(GL::IssuePluginEvent(nullptr, 1), GpuError);
}

TEST(GpuCapabilities, ReportTheContext) {
    GpuDevice& dev = GpuDevice::Instance();
    EXPECT_TRUE(dev.IsInitialized());
    EXPECT_GE(dev.MaxTextureSize(), 2048);
    EXPECT_TRUE(dev.SupportsRenderTextureFormat(RenderTextureFormat::R8));
    EXPECT_TRUE(dev.SupportsComputeShaders());
    EXPECT_EQ(dev.AntiAliasingSamplesFor(1), 1);
    const int s4 = dev.AntiAliasingSamplesFor(4);
    // A device may grant fewer samples than asked for. One sample means no multisampling; any
    // larger answer must be a count the device itself reports as supported.
    EXPECT_TRUE(s4 == 1 || dev.SupportsAntiAliasing(s4));
    EXPECT_EQ(dev.SupportsAntiAliasing(4), s4 == 4);
    EXPECT_NE(dev.GetExtensionString().find("GL_"), std::string::npos);
    // Without double spaces the string can be split at single spaces without producing empty
    // names.
    EXPECT_EQ(dev.GetExtensionString().find("  "), std::string::npos);
}

}  // namespace
}  // namespace orvik::gpu::shader_render_test

namespace orvik::gpu::shader_render_test {
namespace {

TEST(ShaderUniforms, ArraysMatricesAndTexelSizeReachTheShader) {
    Material m(Shader::Find("Test/Arrays"));
    EXPECT_EQ(m.GetFloatArray(Shader::PropertyToID("_Weights")), std::vector<float>(4, 0.0f)) << "arrays start at zero";
    EXPECT_EQ(m.GetMatrix("_M").m[5], 1.0f) << "matrices start at the identity";
    // Four different values, so reading a wrong element can't give the expected 30.
    m.SetFloatArray("_Weights", {1.0f, 2.0f, 30.0f, 4.0f});
    m.SetVectorArray("_Vecs", {Vector4(0, 0, 0, 0), Vector4(0, 40.0f, 0, 0)});
    m.SetMatrix("_M", Matrix4x4::Translate(Vector3(50.0f, 0, 0)));  // x of (1,0,0,1) becomes 51
    // Width and height differ, so the shader can't mix them up unnoticed.
    auto src = test::MakePattern(8, 4, [](int, int) { return Color32(0, 0, 0, 255); });
    auto dst = RenderTexture::Make(2, 2);
    Graphics::Blit(src, dst, m, 0);
    const Color32 p = test::PixelAt(ReadPixelsBlocking(*dst), 2, 1, 1);
    EXPECT_EQ(p.r, 30);
    EXPECT_EQ(p.g, 40);
    EXPECT_EQ(p.b, 51);
    // Source width plus ten times its height: 48. The 2x2 target's size would give 22 instead.
    EXPECT_EQ(p.a, 8 + 4 * 10);
}

}  // namespace
}  // namespace orvik::gpu::shader_render_test
