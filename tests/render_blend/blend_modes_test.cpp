// Every blend mode and track matte of the texture layers against a CPU reference of its formula,
// in the framebuffer-fetch form, the two-texture form and the ARM family's generated shaders.
#include <gtest/gtest.h>

#include <string>

#include "BlendTestSupport.h"
#include "common/CommandBufferExtension.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "render/blend/ZRBlendShaderLibrary.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "support/EffectBlendReference.h"

namespace blend_modes_test {

using namespace blendtest;
using ZRCoreRender::ZRBlendModeName;
using ZRCoreRender::ZRBlendShaderFamily;
using ZRCoreRender::ZRBlendShaderLibrary;

namespace {

// The reference loops, the index arithmetic and each 16 x 16 target use these sizes, so a pixel
// buffer compared through them must hold W * H * 4 = 1024 bytes.
constexpr int W = 16, H = 16;
constexpr float kOpacity = 0.8f;

// Fetch leaves the layer's material as PreRender left it; TwoTexture adds a shader keyword just
// before the draw.
enum class Form { Fetch, TwoTexture };

struct BlendCase {
    ZRBlendModeEnum mode;
    Form form;
};

// gtest needs unique test names within a suite, and each mode appears once per form, so the suffix
// keeps the two apart.
std::string CaseName(const ::testing::TestParamInfo<BlendCase>& info) {
    return std::string(ZRBlendModeName(info.param.mode)) + (info.param.form == Form::Fetch ? "_Fetch" : "_TwoTexture");
}

// src is the layer and dst the backdrop. Each result is quantized back to bytes so that it can be
// compared directly with what is read from an 8-bit target. The sizes of the inputs are not
// checked against W and H.
std::vector<uint8_t> ExpectedBlend(int mode, const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst,
                                   double opacity) {
    std::vector<uint8_t> want(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Four bytes per pixel, row by row: x = 3, y = 2 gives (2 * 16 + 3) * 4 = 140, the red
            // byte of pixel 35.
            const size_t i = static_cast<size_t>((y * W + x) * 4);
            const RGBA o = Composite(mode, FromBytes(&src[i]), FromBytes(&dst[i]), opacity);
            want[i] = Quantize(o.r);
            want[i + 1] = Quantize(o.g);
            want[i + 2] = Quantize(o.b);
            want[i + 3] = Quantize(o.a);
        }
    return want;
}

// The rendered composite against the formula of the mode: per pixel within 2/255; for Dissolve,
// which keeps whole layer pixels at the share of their coverage, a tally of the pixels.
void ExpectBlend(const std::string& what, int mode, const std::vector<uint8_t>& got, const std::vector<uint8_t>& src,
                 const std::vector<uint8_t>& dst, double opacity) {
    // Which pixels Dissolve keeps is not predicted here, so this mode returns before the per-pixel
    // comparison; a single reference image would not describe its output.
    if (mode == 13) {
        const auto t = orvik::effect_reference::TallyDissolve(got, src, dst, opacity, 2);
        EXPECT_EQ(t.wrong, 0) << what << ": first at pixel " << t.firstWrong;
        EXPECT_TRUE(t.CountWithin(4.0)) << what << ": " << t.top << " (+" << t.undecided << ") of " << t.pixels
                                        << " show the layer, expected " << t.expected << " +- " << t.sigma;
        return;
    }
    const auto want = ExpectedBlend(mode, src, dst, opacity);
    // The reported position is a byte index: 142 means pixel 142 / 4 = 35, which is x = 3, y = 2,
    // and channel 142 % 4 = 2, blue.
    const Mismatch m = Compare(got, want);
    // The casts to int matter for the message, since a uint8_t would be streamed as a character.
    EXPECT_LE(m.worst, 2) << what << ": byte " << m.at << " got " << int(got[m.at]) << " want " << int(want[m.at]);
}

class BlendModeTest : public ::testing::TestWithParam<BlendCase> {};

TEST(BlendFamilies, DriverOffersExtFramebufferFetchForTheFetchForm) {
    // The fetch form of the table below only means something where the driver reads the target.
    EXPECT_TRUE(orvik::gpu::GpuDevice::Instance().HasExtension("GL_EXT_shader_framebuffer_fetch"));
    // The Fetch cases set no keyword and so rely on the layer picking the framebuffer shader by
    // itself.
    EXPECT_EQ(ZRTextureRenderLayerBase::BlendShaderPath(ZRBlendModeEnum::Multiply),
              "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_Multiply");
}

// Drives a layer through a whole frame: the parameters go into the frame first, then Prepare,
// UpdateLayerParameters and PreRender run in that order, and Render draws over the backdrop.
TEST_P(BlendModeTest, LayerCompositeMatchesTheFormula) {
    const BlendCase c = GetParam();
    Frame frame(W, H);
    frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(c.mode)));
    frame.Set("Opacity", Boxed<float>(kOpacity));
    TestTextureLayer layer;
    layer.Prepare("{}").GetResult();
    layer.UpdateLayerParameters(frame.params).GetResult();
    layer.PreRender().GetResult();
    // A fatal check, because the next line dereferences the material.
    ASSERT_TRUE(layer.layerBlendModeMaterial());
    auto& material = *layer.layerBlendModeMaterial();
    // Must come after PreRender, when the material is known to exist, and before Render, whose
    // draw depends on it.
    if (c.form == Form::TwoTexture) material.EnableKeyword(ZRBlendShaderLibrary::kTwoTextureKeyword);

    // The layer pixels change with the mode while the backdrop is the same for all cases. Both
    // forms of one mode therefore get identical input, and a failure in just one of them points at
    // that form.
    const auto srcPx = MakePixels(W, H, 11u + static_cast<uint32_t>(c.mode), 1);
    const auto dstPx = MakePixels(W, H, 977u, 129);
    layer.image = MakeTexture(W, H, srcPx);
    auto below = MakeTexture(W, H, dstPx);
    auto out = orvik::gpu::RenderTexture::Make(W, H);
    layer.Render(below, out).GetResult();
    // Cleared only once Render has finished, so that the keyword does not outlast this case if the
    // material is used again.
    material.DisableKeyword(ZRBlendShaderLibrary::kTwoTextureKeyword);

    ExpectBlend(std::string(ZRBlendModeName(c.mode)), static_cast<int>(c.mode), Read(*out), srcPx, dstPx, kOpacity);
    // The layer is new in each case, so the count covers the whole frame: asking for the source
    // image a second time fails here.
    EXPECT_EQ(layer.sourceRequests, 1);
}

// 28 modes in two forms make 56 cases. The cast relies on the mode values running from 0 to 27
// without a gap.
std::vector<BlendCase> AllBlendCases() {
    std::vector<BlendCase> cases;
    for (Form f : {Form::Fetch, Form::TwoTexture})
        for (int m = 0; m <= 27; ++m) cases.push_back({static_cast<ZRBlendModeEnum>(m), f});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(AllModes, BlendModeTest, ::testing::ValuesIn(AllBlendCases()), CaseName);

// A Dissolve layer of an opaque 64 x 64 image over an opaque backdrop: at opacity o the share of
// pixels showing the layer is o within 3 percent (4096 pixels: one standard deviation is at most
// 0.8 percent), none at 0 and all at 1; every pixel is the layer or the backdrop.
class DissolveCoverageTest : public ::testing::TestWithParam<float> {};

TEST_P(DissolveCoverageTest, TheShareOfLayerPixelsIsTheOpacity) {
    constexpr int kSide = 64;
    const float opacity = GetParam();
    Frame frame(kSide, kSide);
    frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(ZRBlendModeEnum::Dissolve)));
    frame.Set("Opacity", Boxed<float>(opacity));
    TestTextureLayer layer;
    layer.Prepare("{}").GetResult();
    layer.UpdateLayerParameters(frame.params).GetResult();
    layer.PreRender().GetResult();
    std::vector<uint8_t> srcPx(kSide * kSide * 4), dstPx(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        // Layer and backdrop can be told apart at every pixel: red is 250 against 5, blue 10
        // against 240, and green runs 0 to 126 by column in the layer but 255 down to 129 by row
        // in the backdrop. Green also exposes a pixel taken from the wrong place. For i = 130,
        // column 2 and row 2, it is 4 against 251.
        const uint8_t s[4] = {250, static_cast<uint8_t>((i % kSide) * 2), 10, 255};
        const uint8_t d[4] = {5, static_cast<uint8_t>(255 - (i / kSide) * 2), 240, 255};
        std::copy(s, s + 4, &srcPx[static_cast<size_t>(i) * 4]);
        std::copy(d, d + 4, &dstPx[static_cast<size_t>(i) * 4]);
    }
    layer.image = MakeTexture(kSide, kSide, srcPx);
    auto below = MakeTexture(kSide, kSide, dstPx);
    auto out = orvik::gpu::RenderTexture::Make(kSide, kSide);
    layer.Render(below, out).GetResult();
    const auto t = orvik::effect_reference::TallyDissolve(Read(*out), srcPx, dstPx, opacity, 1);
    EXPECT_EQ(t.wrong, 0) << "first at pixel " << t.firstWrong;
    // With colours this far apart, each pixel must be attributable to one of the two images.
    EXPECT_EQ(t.undecided, 0);
    // At opacity 0.25 the expected count is 1024 of 4096, and 0.03 allows about 122 pixels either
    // way.
    EXPECT_NEAR(t.Share(), opacity, 0.03) << t.top << " of " << t.pixels << " pixels show the layer";
    // The tolerance above would let some 122 stray pixels through at the two ends, so these are
    // checked exactly. Comparing floats with == works because 0 and 1 come straight from the
    // parameter list.
    if (opacity == 0.0f) { EXPECT_EQ(t.top, 0); }
    if (opacity == 1.0f) { EXPECT_EQ(t.top, t.pixels); }
}
// Test names may not contain a dot, so 0.25 becomes "opacity25".
INSTANTIATE_TEST_SUITE_P(Opacities, DissolveCoverageTest, ::testing::Values(0.0f, 0.25f, 0.5f, 0.75f, 1.0f),
                         [](const auto& info) { return "opacity" + std::to_string(static_cast<int>(info.param * 100)); });

// The ARM family is generated from the same template; on a driver without the ARM extension its
// shaders read the target through the EXT extension instead, so the formulas can be checked here.
class ArmFamilyTest : public ::testing::TestWithParam<int> {};

// Bypasses the layer: the shader is loaded by its path and its inputs, matrices and draw are set
// up by hand, then the result goes through the same check as the layer tests.
TEST_P(ArmFamilyTest, GeneratedShaderMatchesTheFormula) {
    const auto mode = static_cast<ZRBlendModeEnum>(GetParam());
    const std::string path = ZRBlendShaderLibrary::ShaderPath(ZRBlendShaderFamily::ArmFramebufferFetch, mode);
    auto material = ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(path).GetResult();
    ASSERT_TRUE(material) << path;
    // Looks only at the generated text, so it holds whether or not the driver offers the ARM
    // extension.
    EXPECT_NE(ZRBlendShaderLibrary::GenerateSource(ZRBlendShaderFamily::ArmFramebufferFetch, mode)
                  .find("#extension GL_ARM_shader_framebuffer_fetch : enable"),
              std::string::npos);

    // Sets the shared default matrices for this target size; they are read below when the command
    // buffer is filled, so this has to come first.
    CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(W, H));
    const auto srcPx = MakePixels(W, H, 401u + static_cast<uint32_t>(GetParam()), 1);
    const auto dstPx = MakePixels(W, H, 733u, 129);
    auto src = MakeTexture(W, H, srcPx);
    auto below = MakeTexture(W, H, dstPx);
    auto out = orvik::gpu::RenderTexture::Make(W, H);
    material->SetTexture("_MainTex", src);
    material->SetTexture("_BackTex", below);
    // Takes the place of the Opacity parameter of the layer tests, and must equal the opacity
    // given to ExpectBlend.
    material->SetFloat("_EffectIntensity", kOpacity);
    material->SetFloat("_Skew", 0.0f);
    orvik::gpu::CommandBuffer cmd("arm-family");
    // The shader blends with what the target already holds, so the backdrop has to be copied into
    // it before the quad is drawn.
    cmd.Blit(below, out);
    const auto& cam = CameraMatrices::default2DMatrices;
    cmd.SetViewProjectionMatrices(cam.view, cam.projection);
    cmd.SetRenderTarget(out);
    // The scale matches the size the matrices were made for, so the quad fills the target;
    // ExpectBlend compares all pixels and leaves no border out.
    CommandBufferExtension::DrawQuad(&cmd, orvik::Matrix4x4::Scale({float(W), float(H), 1.0f}), material);
    cmd.Execute();

    ExpectBlend(path, GetParam(), Read(*out), srcPx, dstPx, kOpacity);
}
// The end of Range is exclusive, so this runs modes 0 to 27, the same set as AllBlendCases.
INSTANTIATE_TEST_SUITE_P(AllModes, ArmFamilyTest, ::testing::Range(0, 28), [](const auto& info) {
    return std::string(ZRBlendModeName(static_cast<ZRBlendModeEnum>(info.param)));
});

// ---- Track mattes ---------------------------------------------------------------------------------

struct MatteCase {
    ZRBlendModeEnum mode;
    bool lightMatte;  // the matte image is drawn over opaque black and read by luminance
    // Uses 1 - k in place of the matte value k.
    bool inverted;
};

class TrackMatteTest : public ::testing::TestWithParam<MatteCase> {};

// A matte layer never shows its own colours: the expected output keeps the backdrop's colour and
// scales only its alpha.
TEST_P(TrackMatteTest, CompositeIsMaskedByTheLayer) {
    const MatteCase c = GetParam();
    Frame frame(W, H);
    frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(c.mode)));
    frame.Set("Opacity", Boxed<float>(kOpacity));
    TestTextureLayer layer;
    layer.Prepare("{}").GetResult();
    layer.UpdateLayerParameters(frame.params).GetResult();
    layer.PreRender().GetResult();

    const auto srcPx = MakePixels(W, H, 5151u + static_cast<uint32_t>(c.mode), 1);
    const auto dstPx = MakePixels(W, H, 313u, 129);
    layer.image = MakeTexture(W, H, srcPx);
    auto below = MakeTexture(W, H, dstPx);
    auto out = orvik::gpu::RenderTexture::Make(W, H);
    layer.Render(below, out).GetResult();

    std::vector<uint8_t> want(srcPx.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = static_cast<size_t>((y * W + x) * 4);
            // The matte image: the layer drawn plainly over transparent or opaque black, stored
            // in an 8-bit target.
            const RGBA clear{0, 0, 0, c.lightMatte ? 1.0 : 0.0};
            // Opacity weakens the matte, not the backdrop. An opaque layer pixel at 0.8 over
            // transparent black gives matte alpha 204, so k = 0.8 and a backdrop alpha of 200
            // becomes 160, or 40 when inverted.
            const RGBA mp = Composite(0, FromBytes(&srcPx[i]), clear, kOpacity);
            const double mr = Quantize(mp.r) / 255.0, mg = Quantize(mp.g) / 255.0, mb = Quantize(mp.b) / 255.0,
                         ma = Quantize(mp.a) / 255.0;
            // The weights add up to 1, so opaque white at full opacity would give k = 1. A fully
            // transparent layer pixel leaves the opaque black showing: k = 0, which removes the
            // backdrop, or 1 when inverted, which leaves it unchanged.
            double k = c.lightMatte ? 0.3 * mr + 0.59 * mg + 0.11 * mb : ma;
            if (c.inverted) k = 1.0 - k;
            // Colour is copied without multiplying by k, as the pixels are compared with straight,
            // not premultiplied, alpha.
            want[i] = dstPx[i];
            want[i + 1] = dstPx[i + 1];
            want[i + 2] = dstPx[i + 2];
            want[i + 3] = Quantize(dstPx[i + 3] / 255.0 * k);
        }
    const auto got = Read(*out);
    const Mismatch m = Compare(got, want);
    EXPECT_LE(m.worst, 2) << ZRBlendModeName(c.mode) << ": byte " << m.at << " got " << int(got[m.at]) << " want "
                          << int(want[m.at]);
}

// The four cases are the combinations of alpha or luminance with plain or inverted.
INSTANTIATE_TEST_SUITE_P(AllMattes, TrackMatteTest,
                         ::testing::Values(MatteCase{ZRBlendModeEnum::AlphaMask, false, false},
                                           MatteCase{ZRBlendModeEnum::AlphaInverseMask, false, true},
                                           MatteCase{ZRBlendModeEnum::LightMask, true, false},
                                           MatteCase{ZRBlendModeEnum::LightInverseMask, true, true}),
                         [](const auto& info) { return std::string(ZRBlendModeName(info.param.mode)); });

}  // namespace
}  // namespace blend_modes_test
