// HDR post glow 3_99_0: schema, the pass chosen by the input's format, the one-pass look and the
// float path (glow source, dual Kawase blur, screen over the input) against CPU references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_99_HDRPostGlow/ETEffect_3_99_0_HDRPostGlow.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/Graphics.h"

namespace hdr_post_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RenderTextureFormat;

const char* const kShader = "ETEffect_3_99_0_HDRPostGlow";

TEST(HDRPostGlow, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_99_0", &ET::ETEffect_3_99_0_HDRPostGlow::GetEffectDescription, "<3_99_0>[HDR后处理发光]",
                          20240313,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_BlurSize", ETParamType::Double, "30", "发光程度", Style::Slider, 0, 100}}});
}

// ---- float fixtures -----------------------------------------------------------------------------

using FloatPixel = std::array<float, 4>;
struct FloatImage {
    int w = 0, h = 0;
    std::vector<FloatPixel> px;  // rows bottom-up
    const FloatPixel& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

FloatImage MakeFloatImage(int w, int h, const std::function<FloatPixel(int, int)>& fn) {
    FloatImage img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.px.push_back(fn(x, y));
    return img;
}

// A render texture of the given format holding the values (copied from a float texture).
std::shared_ptr<orvik::gpu::RenderTexture> FloatTarget(const FloatImage& img, RenderTextureFormat format) {
    auto src = orvik::gpu::Texture2D::Create(img.w, img.h, orvik::gpu::TextureFormat::RGBAFloat);
    std::vector<std::uint8_t> bytes(img.px.size() * sizeof(FloatPixel));
    std::memcpy(bytes.data(), img.px.data(), bytes.size());
    src->LoadRawTextureData(bytes);
    src->Apply();
    auto rt = orvik::gpu::RenderTexture::Make(img.w, img.h, 0, format);
    rt->Create();
    orvik::gpu::Graphics::Blit(src, rt);
    return rt;
}

Image RenderWithInput(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& input, double blurSize) {
    SetTexture(e, "_InputTex", input);
    SetDouble(e, "_BlurSize", blurSize);
    auto out = MakeTarget(input->width(), input->height());
    RenderInto(e, out);
    return ReadBack(*out);
}

// ---- which pass --------------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    RenderTextureFormat format;
    bool imageTexture;  // an 8-bit image texture rather than a render texture
};

// Only four 32-bit float channels take the glow chain; 8-bit and half-float inputs get pass 1 alone.
TEST(HDRPostGlow, InputsWithoutFloatChannelsDrawPassOneOnly) {
    const FloatImage img = MakeFloatImage(8, 8, [](int x, int y) -> FloatPixel {
        return {0.1f * static_cast<float>(x), 0.9f, 0.05f * static_cast<float>(y), 1.0f};
    });
    const std::vector<FormatCase> cases = {{"ARGB32", RenderTextureFormat::ARGB32, false},
                                           {"ARGBHalf", RenderTextureFormat::ARGBHalf, false},
                                           {"Default", RenderTextureFormat::Default, false},
                                           {"image", RenderTextureFormat::Default, true}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<orvik::gpu::Texture> input;
        if (c.imageTexture)
            input = MakeTexture(Flat(8, 8, {200, 230, 40, 255}));
        else
            input = FloatTarget(img, c.format);
        auto e = MakeLoaded("3_99_0");
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 1);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_EQ(e->GetCacheEffect("4_6_6"), nullptr);
        EXPECT_EQ(e->GetCacheEffect("2_999_0"), nullptr);
    }
}

// The float chain: own pass 0 into the output, the blur reads the output into a temporary, the
// screen blend (mode 22, alpha used, opacity 1) lays the temporary over the input into the output.
TEST(HDRPostGlow, FloatInputRunsGlowSourceBlurAndScreen) {
    const FloatImage img = MakeFloatImage(16, 16, [](int x, int y) -> FloatPixel {
        return {0.1f * static_cast<float>(x), 1.5f, 0.1f * static_cast<float>(y), 1.0f};
    });
    auto input = FloatTarget(img, RenderTextureFormat::ARGBFloat);
    auto e = MakeLoaded("3_99_0");
    SetTexture(*e, "_InputTex", input);
    SetDouble(*e, "_BlurSize", 60);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_GE(rec.size(), 3u);
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());

    const auto blurDraws = rec.DrawsOf("ETEffect_4_6_6_dualKawaseBlur");
    ASSERT_FALSE(blurDraws.empty());
    EXPECT_EQ(blurDraws.front().Texture("_InputTex").id, out.get());
    const orvik::gpu::Texture* temp = blurDraws.back().target.id;
    EXPECT_NE(temp, out.get());
    EXPECT_EQ(blurDraws.back().target.width, 16);
    EXPECT_EQ(blurDraws.back().target.height, 16);

    const auto& last = rec[rec.size() - 1];
    EXPECT_EQ(last.shader, "ETEffect_2_22_0_blendScreen");
    EXPECT_EQ(last.target.id, out.get());
    EXPECT_EQ(last.Texture("_InputTexTop").id, temp);
    EXPECT_EQ(last.Texture("_InputTexBottom").id, input.get());
    EXPECT_FLOAT_EQ(last.Float("_Opacity"), 1.0f);
    // The blur child got the float _BlurSize through its own mapping (60: 3 passes).
    EXPECT_EQ(e->GetCacheEffect("4_6_6")->GetMatInteger(ET::ETShaderFactory::P_Iterations), 3);
}

// ---- pixels -------------------------------------------------------------------------------------

double Q8(double v) { return std::lround(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// The float path with _BlurSize 0 (the blur child copies): the glow source of each pixel, stored
// in the 8-bit output with the input's alpha, screened over the float input and composited
// source-over: s' = (1 - ab) s + ab B(b, s), ao = as + ab (1 - as), co = (as s' + (1 - as) ab b) / ao.
Rgba FloatGlowReference(const FloatPixel& p) {
    const double ba = p[3];
    const double a = Q8(ba);
    const double ao = a + ba * (1 - a);
    Rgba r{};
    for (size_t c = 0; c < 3; ++c) {
        const double b = p[c];
        const double s = Q8(std::max(b - 1.0, 0.0));
        const double screen = std::clamp(b + s - b * s, 0.0, 1.0);  // the blend result is held to 0..1
        const double cMix = (1 - ba) * s + ba * screen;
        r[c] = ao > 0 ? (a * cMix + (1 - a) * ba * b) / ao : 0.0;
    }
    r[3] = ao;
    return r;
}

TEST(HDRPostGlow, FloatPathWithoutBlurScreensTheLightAboveWhite) {
    const std::vector<FloatImage> fixtures = {
        MakeFloatImage(8, 8, [](int x, int y) -> FloatPixel {
            return {0.2f + 0.25f * static_cast<float>(x), 0.1f + 0.2f * static_cast<float>(y), 0.6f,
                    1.0f - 0.2f * static_cast<float>((x + y) % 4)};
        }),
        MakeFloatImage(12, 10, [](int x, int y) -> FloatPixel {
            const bool hot = (x / 3 + y / 2) % 2 == 0;
            return {hot ? 1.4f : 0.3f, hot ? 1.1f : 0.5f, 0.05f * static_cast<float>(x + y), 1.0f};
        }),
    };
    for (const FloatImage& img : fixtures) {
        SCOPED_TRACE(img.w);
        // The pool may hand a temporary of another fixture's size; start each one afresh.
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
        auto e = MakeLoaded("3_99_0");
        const Image got = RenderWithInput(*e, FloatTarget(img, RenderTextureFormat::ARGBFloat), 0.0);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const Rgba want = FloatGlowReference(img.at(x, y));
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(got.at(x, y, c), std::clamp(want[static_cast<size_t>(c)], 0.0, 1.0) * 255.0, 1.01)
                        << "pixel " << x << "," << y << " channel " << c;
            }
    }
}

// A bright 2x2 block in a dark field: the blurred glow lightens its surroundings symmetrically and
// never darkens; far from the block the input is kept.
TEST(HDRPostGlow, FloatGlowSpreadsAroundTheHotBlock) {
    const int n = 32;
    const FloatImage img = MakeFloatImage(n, n, [](int x, int y) -> FloatPixel {
        const bool hot = (x == 15 || x == 16) && (y == 15 || y == 16);
        return {hot ? 1.9f : 0.1f, hot ? 1.9f : 0.1f, hot ? 1.9f : 0.1f, 1.0f};
    });
    auto e = MakeLoaded("3_99_0");
    const Image got = RenderWithInput(*e, FloatTarget(img, RenderTextureFormat::ARGBFloat), 100.0);
    const int dark = std::lround(0.1 * 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            EXPECT_GE(got.at(x, y, 0) + 1, dark) << x << "," << y;
            EXPECT_EQ(got.at(x, y, 3), 255);
            // Mirror symmetry about the block's centre.
            EXPECT_NEAR(got.at(x, y, 1), got.at(n - 1 - x, y, 1), 2) << x << "," << y;
            EXPECT_NEAR(got.at(x, y, 1), got.at(x, n - 1 - y, 1), 2) << x << "," << y;
        }
    EXPECT_EQ(got.at(16, 16, 0), 255);
    EXPECT_GT(got.at(14, 16, 0), dark + 5);  // next to the block
    EXPECT_GT(got.at(16, 13, 0), dark + 2);
    EXPECT_NEAR(got.at(0, 0, 0), dark, 1);   // far corner
    EXPECT_NEAR(got.at(31, 0, 2), dark, 1);
}

// Pass 1: the brightest quarter of each channel, spread by the 5x5 binomial kernel (edge pixels
// repeated), screened with strength _BlurSize / 100.
Image OnePassGlowReference(const Image& in, double blurSize) {
    const std::array<double, 5> w{1, 4, 6, 4, 1};
    const double k = std::clamp(blurSize / 100.0, 0.0, 1.0);
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        std::array<int, 4> r{};
        for (int c = 0; c < 3; ++c) {
            double g = 0;
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i) {
                    const int sx = std::clamp(x + i, 0, in.w - 1), sy = std::clamp(y + j, 0, in.h - 1);
                    const double v = in.at(sx, sy, c) / 255.0;
                    g += w[static_cast<size_t>(i + 2)] * w[static_cast<size_t>(j + 2)] *
                         std::clamp((v - 0.75) / 0.25, 0.0, 1.0);
                }
            g /= 256.0;
            const double b = in.at(x, y, c) / 255.0;
            r[static_cast<size_t>(c)] = static_cast<int>(std::lround((1 - (1 - b) * (1 - k * g)) * 255.0));
        }
        r[3] = in.at(x, y, 3);
        return r;
    });
}

TEST(HDRPostGlow, OnePassLookMatchesTheReference) {
    const std::vector<Image> fixtures = {GradientFixture(), BrightPixelFixture(),
                                         MakeImage(12, 12, [](int x, int y) -> std::array<int, 4> {
                                             const bool hot = x >= 4 && x < 7 && y >= 5 && y < 9;
                                             return {hot ? 250 : 30, hot ? 220 : 90, hot ? 200 : 160, 255};
                                         })};
    for (double blurSize : {0.0, 30.0, 100.0, 140.0}) {
        for (const Image& img : fixtures) {
            SCOPED_TRACE(::testing::Message() << "blur " << blurSize << " fixture " << img.w << "x" << img.h);
            auto e = MakeLoaded("3_99_0");
            const Image got = RenderWithInput(*e, MakeTexture(img), blurSize);
            const Image want = blurSize == 0.0 ? img : OnePassGlowReference(img, blurSize);
            EXPECT_LE(MaxDifference(got, want), 1);
            // The white pixel adds k x 255 spread over the kernel, less its own share (36 / 256).
            if (img.w == 32) { EXPECT_NEAR(got.Sum(0) - img.Sum(0), std::min(blurSize, 100.0) / 100 * 255 * 220 / 256, 12); }
        }
    }
}

}  // namespace
}  // namespace hdr_post_glow_test
