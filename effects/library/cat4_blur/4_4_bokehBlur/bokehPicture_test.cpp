// The bokeh blurs with picture kernels, 4_4_6 and 4_4_10 (4_4_10 also with a kernel file): schemas,
// the kernel decomposed from a picture (turned as `_Degree` asks), the failed builds (an all-black
// picture, a picture that cannot be read, a kernel size below 1), when kernels are rebuilt and how
// many kernel textures stay alive, the working sizes, the pass schedules with the Gaussian child,
// and the pixels of both against a CPU convolution by the kernel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_2_guassBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_10_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_6_bokehBlur.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/BokehTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/resources/Image.h"
#include "support/RecordingDebugSink.h"

namespace bokeh_picture_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;
namespace fs = std::filesystem;

const char* const kShader6 = "ETEffect_4_4_6_bokehBlur";
const char* const kShader10 = "ETEffect_4_4_10_bokehBlur";

// ---- fixtures ----------------------------------------------------------------------------------------

const fs::path& FixtureDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("orvik_bokeh_picture_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// The image (rows bottom-up, as the textures hold them) written as a PNG file (rows top-down).
std::string WritePicture(const std::string& name, const Image& img) {
    orvik::Image png(img.w, img.h, 4);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            for (int c = 0; c < 4; ++c) png.at(x, y)[c] = img.at(x, img.h - 1 - y, c);
    const std::vector<std::uint8_t> bytes = orvik::EncodePNG(png);
    const fs::path path = FixtureDir() / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// A kernel file: 8 header bytes, W and H as three digits, "0001", then the texels (four floats
// each, raw-data row 0 first).
std::string WriteSvd(const std::string& name, int w, int h, const std::vector<float>& texels) {
    char fields[11];
    std::snprintf(fields, sizeof fields, "%03d%03d0001", w, h);
    std::string bytes = "HEADER!!" + std::string(fields, 10);
    bytes.append(reinterpret_cast<const char*>(texels.data()), texels.size() * sizeof(float));
    const fs::path path = FixtureDir() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// A grey picture whose red channel is v(x, y), opaque.
Image GreyPicture(int n, const std::function<int(int, int)>& v) {
    return MakeImage(n, n, [&](int x, int y) -> std::array<int, 4> {
        const int g = v(x, y);
        return {g, g, g, 255};
    });
}

// An n x n picture with no symmetry and high rank: grey levels 20..219 with a few holes.
Image RichPicture(int n) {
    return GreyPicture(n, [](int x, int y) { return (x * 3 + y) % 5 == 0 ? 0 : 20 + (x * 37 + y * 91 + x * y * 13) % 200; });
}

void SetUrl(ET::ETEffect& e, const std::string& key, const std::string& text) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::UrlData, text));
}

using bokehtest::SetPreview;

// The values of one render of 4_4_6 (`_Degree` 270 draws the picture unturned).
struct Setup6 {
    std::string picture;
    int preview = 480;
    double sigma = 0.5, scale = 1, quality = 1;
    int degree = 270, rank = 8, modeA = 0;
    double balance = 1, brightness = 0;
};

std::shared_ptr<ET::ETEffect_4_4_6_bokehBlur> MakeBokeh6(const Setup6& s) {
    auto e = MakeLoadedAs<ET::ETEffect_4_4_6_bokehBlur>("4_4_6");
    SetPreview(*e, s.preview, s.preview);
    SetUrl(*e, "_Intensity", s.picture);
    SetDouble(*e, "_BlurSigma", s.sigma);
    SetDouble(*e, "_Scale", s.scale);
    SetDouble(*e, "_Quality", s.quality);
    SetInt(*e, "_Degree", s.degree);
    SetInt(*e, "_Rank", s.rank);
    SetInt(*e, "_ModeA", s.modeA);
    SetDouble(*e, "_Balance", s.balance);
    SetDouble(*e, "_Brightness", s.brightness);
    return e;
}

// The values of one render of 4_4_10 (`_Degree` 180 draws the picture unturned and leaves the
// axes of a file kernel as they are).
struct Setup10 {
    std::string kernel;
    int mode = 0, preview = 960;
    double sigma = 0.5, scale = 1, quality = 1, degree = 180;
    int rank = 3;
    double balance = 1, brightness = 0;
};

std::shared_ptr<ET::ETEffect_4_4_10_bokehBlur> MakeBokeh10(const Setup10& s) {
    auto e = MakeLoadedAs<ET::ETEffect_4_4_10_bokehBlur>("4_4_10");
    SetPreview(*e, s.preview, s.preview);
    SetUrl(*e, "_Intensity", s.kernel);
    SetInt(*e, "_Mode", s.mode);
    SetDouble(*e, "_BlurSigma", s.sigma);
    SetDouble(*e, "_Scale", s.scale);
    SetDouble(*e, "_Quality", s.quality);
    SetDouble(*e, "_Degree", s.degree);
    SetInt(*e, "_Rank", s.rank);
    SetDouble(*e, "_Balance", s.balance);
    SetDouble(*e, "_Brightness", s.brightness);
    return e;
}

// The kernel texture read back: texel (r, c) holds (U(r, c), W(r, c), VT(r, c), 0).
struct KernelTexels {
    int n = 0;
    std::vector<float> f;
    float at(int r, int c, int k) const { return f[static_cast<size_t>((r * n + c) * 4 + k)]; }
    // M(x, y) = sum_i U(x, i) W(i, i) VT(i, y).
    double M(int x, int y) const {
        double s = 0;
        for (int i = 0; i < n; ++i) s += double(at(x, i, 0)) * at(i, i, 1) * at(i, y, 2);
        return s;
    }
};

KernelTexels ReadKernel(orvik::gpu::RenderTexture& rt) {
    EXPECT_EQ(rt.width(), rt.height());
    const std::vector<std::uint8_t> bytes = orvik::gpu::ReadPixelsBlocking(rt);
    KernelTexels k{rt.width(), std::vector<float>(bytes.size() / 4)};
    std::memcpy(k.f.data(), bytes.data(), bytes.size());
    return k;
}

// The normalised kernel of a picture drawn at its own size: M(x, y) = red(x, y) / sum of red.
std::vector<double> NormalisedKernel(const Image& pic) {
    std::vector<double> m(static_cast<size_t>(pic.w * pic.h));
    double sum = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) sum += pic.at(x, y, 0);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) m[static_cast<size_t>(y * pic.w + x)] = pic.at(x, y, 0) / sum;
    return m;
}

// ---- CPU reference of the blur ------------------------------------------------------------------------

// The blur of `in` by the n x n kernel m (m[y n + x] = M(x, y)) with taps `spacing` pixels apart:
// each pixel prepared as rgb^e times 1 + 4 brightness for a luma at or above 0.8 (the fixtures
// hold no luma between 0.1 and 0.8), the taps read edge-clamped at p - spacing (x - (n - 1) / 2,
// y - (n - 1) / 2) (a spacing above a pixel filled over the step, bokehtest::FilledTapWeight
// along each axis), the sum mapped back by 1 / e; alpha the plain sum, clamped.
Image ConvolveByHand(const Image& in, const std::vector<double>& m, int n, double spacing, double e,
                     double brightness) {
    auto prepared = [&](int x, int y, int c) {
        x = std::clamp(x, 0, in.w - 1);
        y = std::clamp(y, 0, in.h - 1);
        if (c == 3) return in.at(x, y, 3) / 255.0;
        const double luma = (0.299 * in.at(x, y, 0) + 0.587 * in.at(x, y, 1) + 0.114 * in.at(x, y, 2)) / 255.0;
        const double boost = luma >= 0.8 ? 1 + 4 * brightness : 1;
        return std::pow(in.at(x, y, c) / 255.0, e) * boost;
    };
    const double centre = (n - 1) / 2.0;
    // The texels a tap at whole-pixel offset 0 reads, with their weights.
    std::vector<std::pair<int, double>> spread = {{0, 1.0}};
    if (bokehtest::SubTaps(spacing) > 1) {
        spread.clear();
        const int reach = static_cast<int>(std::ceil(spacing / 2)) + 1;
        for (int d = -reach; d <= reach; ++d) spread.emplace_back(d, bokehtest::FilledTapWeight(d, spacing));
    }
    return ReferenceImage(in.w, in.h, [&](double u, double v) {
        const int px = static_cast<int>(u * in.w), py = static_cast<int>(v * in.h);
        Rgba sum{};
        for (int ky = 0; ky < n; ++ky)
            for (int kx = 0; kx < n; ++kx) {
                const double w = m[static_cast<size_t>(ky * n + kx)];
                if (w == 0) continue;
                const int sx = px - static_cast<int>(std::lround(spacing * (kx - centre)));
                const int sy = py - static_cast<int>(std::lround(spacing * (ky - centre)));
                for (const auto& [dy, wy] : spread)
                    for (const auto& [dx, wx] : spread)
                        for (int c = 0; c < 4; ++c) sum[static_cast<size_t>(c)] += w * wx * wy * prepared(sx + dx, sy + dy, c);
            }
        for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] = std::pow(std::max(sum[static_cast<size_t>(c)], 0.0), 1 / e);
        sum[3] = std::clamp(sum[3], 0.0, 1.0);
        return sum;
    });
}

// A layer with bright highlights (luma >= 0.9) on dark ground (luma <= 0.08) and a varying alpha.
Image HighlightLayer(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        if ((x * 7 + y * 5) % 11 == 0) return {255, 240 - x, 230 + y % 20, 255};
        return {(x * 3) % 20, (y * 2) % 20, (x + y) % 20, 255 - ((x + 2 * y) % 4) * 40};
    });
}

// ---- schemas -----------------------------------------------------------------------------------------

class BokehPictureSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(BokehPictureSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Keys, BokehPictureSchema,
    ::testing::Values(
        KeySpec{"4_4_6",
                &ET::ETEffect_4_4_6_bokehBlur::GetEffectDescription,
                "<4_4_6>[散景模糊][CPU分解]",
                20230607,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Rank", ETParamType::Int, "8", "迭代次数", Style::Slider, 1, 8},
                 {"_Balance", ETParamType::Double, "3.5", "Gamma", Style::Slider, 1, 10},
                 {"_Quality", ETParamType::Double, "0.5", "模糊质量", Style::Slider, 0.1, 1},
                 {"_BlurSigma", ETParamType::Double, "0.5", "模糊程度", Style::Slider, 0, 1},
                 {"_Brightness", ETParamType::Double, "0", "亮度增强", Style::Slider, 0, 1},
                 {"_Threshold", ETParamType::Double, "0.8", "高光阈值", Style::Slider, 0, 1},
                 {"_Shadow", ETParamType::Double, "0.1", "阴影阈值", Style::Slider, 0, 1},
                 {"_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", Style::Slider, 0, 1},
                 {"_Intensity", ETParamType::UrlData, "ET_Bokeh_12.png", "素材"},
                 {"_Scale", ETParamType::Double, "1", "拉伸", Style::Slider, 0.1, 5},
                 {"_Degree", ETParamType::Int, "0", "旋转角度", Style::Slider, 0, 360},
                 {"_ModeA", ETParamType::Int, "0", "采样", Style::List, 0, 0, {{"正常", "0"}, {"增强", "1"}}}}},
        KeySpec{"4_4_10",
                &ET::ETEffect_4_4_10_bokehBlur::GetEffectDescription,
                "<4_4_10>[散景模糊][PNG+Blur]",
                20220615,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Balance", ETParamType::Double, "3", "Gamma", Style::Slider, 1, 10},
                 {"_BlurSigma", ETParamType::Double, "0.5", "模糊程度", Style::Slider, 0, 1},
                 {"_Brightness", ETParamType::Double, "0", "亮度增强", Style::Slider, 0, 1},
                 {"_Threshold", ETParamType::Double, "0.8", "高光阈值", Style::Slider, 0, 1},
                 {"_Shadow", ETParamType::Double, "0.1", "阴影阈值", Style::Slider, 0, 1},
                 {"_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", Style::Slider, 0, 1},
                 {"_Intensity", ETParamType::UrlData, "bokeh_hexagon.svd", "素材"},
                 {"_Scale", ETParamType::Double, "0.8", "拉伸", Style::Slider, 0.1, 5},
                 {"_Degree", ETParamType::Double, "0", "旋转角度", Style::Slider, 0, 360},
                 {"_Rank", ETParamType::Int, "3", "迭代次数", Style::Slider, 1, 8},
                 {"_Quality", ETParamType::Double, "0.8", "模糊质量", Style::Slider, 0.1, 1},
                 {"_Mode", ETParamType::Int, "1", "模式"}}}),
    KeySpecName);

// ---- the kernel decomposed from a picture --------------------------------------------------------------

struct DecomposeCase {
    const char* name;
    const char* key;
    int n;  // the kernel size the values give, by hand
    bool r8;
    // The picture texel (px, py) that kernel texel (x, y) shows, by hand from the rotation.
    std::function<std::pair<int, int>(int x, int y, int n)> source;
    std::function<std::shared_ptr<ET::ETEffect>(const std::string& picture)> make;
};
void PrintTo(const DecomposeCase& c, std::ostream* os) { *os << c.name; }

class BokehPictureDecompose : public ::testing::TestWithParam<DecomposeCase> {};

TEST_P(BokehPictureDecompose, TheKernelTextureGivesBackTheNormalisedTurnedPicture) {
    const DecomposeCase& c = GetParam();
    COMTextureHelper::OverrideSupportsR8TextureForTesting(c.r8);
    const Image pic = RichPicture(c.n);
    auto e = c.make(WritePicture(std::string(c.name) + ".png", pic));
    DrawRecorder rec;
    RenderRoot(*e, Flat(24, 24, {100, 100, 100, 255}));
    COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);

    // The kernel pass: the R8 or the colour pass, into an n x n target of that format.
    const auto own = rec.DrawsOf(e->ShaderName());
    ASSERT_FALSE(own.empty());
    const int r8Pass = std::string(c.key) == "4_4_6" ? 0 : 5;
    EXPECT_EQ(own[0].pass, c.r8 ? r8Pass : r8Pass + 1);
    EXPECT_EQ(own[0].target.width, c.n);
    EXPECT_EQ(own[0].target.height, c.n);
    EXPECT_EQ(own[0].target.format, c.r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);

    const ET::ETEffect::RenderTexturePtr rt =
        std::string(c.key) == "4_4_6" ? std::dynamic_pointer_cast<ET::ETEffect_4_4_6_bokehBlur>(e)->KernelTexture()
                                      : std::dynamic_pointer_cast<ET::ETEffect_4_4_10_bokehBlur>(e)->KernelTexture();
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->format(), orvik::gpu::RenderTextureFormat::ARGBFloat);
    const KernelTexels k = ReadKernel(*rt);
    ASSERT_EQ(k.n, c.n);
    const std::vector<double> want = NormalisedKernel(pic);
    double worst = 0;
    for (int y = 0; y < c.n; ++y)
        for (int x = 0; x < c.n; ++x) {
            const auto [px, py] = c.source(x, y, c.n);
            worst = std::max(worst, std::abs(k.M(x, y) - want[static_cast<size_t>(py * c.n + px)]));
        }
    EXPECT_LT(worst, 1e-6);
    for (int r = 0; r < c.n; ++r)
        for (int col = 0; col < c.n; ++col) {
            EXPECT_EQ(k.at(r, col, 3), 0.0f);
            if (r != col) {
                EXPECT_EQ(k.at(r, col, 1), 0.0f) << r << "," << col;
            }
        }
    for (int i = 1; i < c.n; ++i) EXPECT_GE(k.at(i - 1, i - 1, 1), k.at(i, i, 1)) << i;
    EXPECT_GE(k.at(c.n - 1, c.n - 1, 1), 0.0f);
}

auto Unturned = [](int x, int y, int) { return std::make_pair(x, y); };

std::shared_ptr<ET::ETEffect> Make6(const std::string& picture, double sigma, int degree) {
    Setup6 s;
    s.picture = picture;
    s.sigma = sigma;
    s.degree = degree;
    s.rank = 1;
    return MakeBokeh6(s);
}

std::shared_ptr<ET::ETEffect> Make10(const std::string& picture, double sigma, double scale, double degree) {
    Setup10 s;
    s.kernel = picture;
    s.sigma = sigma;
    s.scale = scale;
    s.degree = degree;
    s.rank = 1;
    return MakeBokeh10(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BokehPictureDecompose,
    ::testing::Values(
        // 4_4_6 at a preview of 480: maxBlurSize 15, size = int(0.6 x 15) = 9. `_Degree` d turns by
        // d + 90 clockwise: 270 not at all; 0 a quarter turn, kernel (x, y) showing the picture at
        // (n - 1 - y, x); 180 three quarters, (y, n - 1 - x).
        DecomposeCase{"Six_Unturned_R8", "4_4_6", 9, true, Unturned,
                      [](const std::string& p) { return Make6(p, 0.6, 270); }},
        DecomposeCase{"Six_QuarterTurn_Colour", "4_4_6", 9, false,
                      [](int x, int y, int n) { return std::make_pair(n - 1 - y, x); },
                      [](const std::string& p) { return Make6(p, 0.6, 0); }},
        DecomposeCase{"Six_ThreeQuarters_R8", "4_4_6", 9, true,
                      [](int x, int y, int n) { return std::make_pair(y, n - 1 - x); },
                      [](const std::string& p) { return Make6(p, 0.6, 180); }},
        // 4_4_10 at a preview of 960 (`_BlurSigma` 0.5 becomes 1): N = int(min(21, 0.8 x 1 x 21)) = 16.
        // `_Degree` d turns by 180 - d: 180 not at all, 0 a half turn.
        DecomposeCase{"Ten_Unturned_R8", "4_4_10", 16, true, Unturned,
                      [](const std::string& p) { return Make10(p, 0.5, 0.8, 180); }},
        DecomposeCase{"Ten_HalfTurn_Colour", "4_4_10", 16, false,
                      [](int x, int y, int n) { return std::make_pair(n - 1 - x, n - 1 - y); },
                      [](const std::string& p) { return Make10(p, 0.5, 0.8, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failed builds -------------------------------------------------------------------------------------

struct FailCase {
    const char* name;
    const char* key;
    std::function<std::shared_ptr<ET::ETEffect>(const std::string& picture)> make;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class BokehPictureFailedBuild : public ::testing::TestWithParam<FailCase> {};

// The kernel texture of either key.
ET::ETEffect::RenderTexturePtr KernelOf(ET::ETEffect& e) {
    if (auto* six = dynamic_cast<ET::ETEffect_4_4_6_bokehBlur*>(&e)) return six->KernelTexture();
    return dynamic_cast<ET::ETEffect_4_4_10_bokehBlur&>(e).KernelTexture();
}

TEST_P(BokehPictureFailedBuild, AnAllBlackPictureCopiesEveryFrameAndTriesAgain) {
    const FailCase& c = GetParam();
    const std::string black = WritePicture(std::string(c.name) + "_black.png", GreyPicture(9, [](int, int) { return 0; }));
    auto e = c.make(black);
    const Image in = GradientFixture();
    const std::int64_t counted = COMTextureHelper::NewCount;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        // The kernel pass is drawn again every frame; then the layer is copied into the output.
        const auto own = rec.DrawsOf(e->ShaderName());
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].target.width, own[0].target.height);
        ASSERT_GE(rec.size(), 2u);
        EXPECT_TRUE(rec[rec.size() - 1].isCopy());
        EXPECT_EQ(rec[rec.size() - 1].target.width, in.w);
        EXPECT_FALSE(KernelOf(*e));
        EXPECT_EQ(COMTextureHelper::NewCount, counted + 1);  // the picture only
    }
    // A picture that draws something builds the kernel at the next render.
    SetUrl(*e, "_Intensity", WritePicture(std::string(c.name) + "_dot.png", GreyPicture(9, [](int x, int y) {
                                             return x == 4 && y == 4 ? 255 : 0;
                                         })));
    DrawRecorder rec;
    RenderRoot(*e, in);
    EXPECT_GT(rec.DrawsOf(e->ShaderName()).size(), 3u);
    EXPECT_TRUE(KernelOf(*e));
    EXPECT_EQ(COMTextureHelper::NewCount, counted + 2);  // the picture and its kernel
    e->Cleanup().GetResult();
    EXPECT_EQ(COMTextureHelper::NewCount, counted);
}

TEST_P(BokehPictureFailedBuild, APictureThatCannotBeReadFailsTheRender) {
    const FailCase& c = GetParam();
    auto e = c.make((FixtureDir() / "no_such_picture.png").string());
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    const std::int64_t counted = COMTextureHelper::NewCount;
    try {
        e->Render(nullptr, out).GetResult();
        ADD_FAILURE() << c.key << " rendered without its picture";
    } catch (const std::invalid_argument& ex) {
        EXPECT_STREQ(ex.what(), "素材读取失败");
    }
    EXPECT_EQ(COMTextureHelper::NewCount, counted);
}

INSTANTIATE_TEST_SUITE_P(Keys, BokehPictureFailedBuild,
                         ::testing::Values(FailCase{"Six", "4_4_6", [](const std::string& p) { return Make6(p, 0.6, 270); }},
                                           FailCase{"Ten", "4_4_10",
                                                    [](const std::string& p) { return Make10(p, 0.5, 0.8, 180); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BokehPictureSize, AKernelSizeOfAtMostOneCopiesTheLayerWithoutLoadingThePicture) {
    // 4_4_6 at a preview of 480 (maxBlurSize 15): int(0.05 x 15) = 0, int(0.1 x 15) = 1.
    const Image in = GradientFixture();
    for (double sigma : {0.05, 0.1, 0.0}) {
        SCOPED_TRACE(sigma);
        const std::int64_t counted = COMTextureHelper::NewCount;
        auto e = Make6((FixtureDir() / "never_read.png").string(), sigma, 270);
        DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(COMTextureHelper::NewCount, counted);
    }
}

TEST(BokehPictureSize, FourFourTenBelowOneTapSetsItsWaveSizeAndCopies) {
    // `_BlurSigma` 0.02 at 480 stays 0.02; N = int(0.1 x 0.02 x 21) = 0.
    Setup10 s;
    s.kernel = WritePicture("ten_small.png", RichPicture(8));
    s.preview = 480;
    s.sigma = 0.02;
    s.scale = 0.1;
    auto e = MakeBokeh10(s);
    const Image in = GradientFixture();
    DrawRecorder rec;
    EXPECT_EQ(RenderRoot(*e, in), in);
    EXPECT_TRUE(rec.DrawsOf(kShader10).empty());
    ASSERT_GE(rec.size(), 1u);
    EXPECT_TRUE(rec[rec.size() - 1].isCopy());
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_WaveWidth), 0);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_WaveHeight), 0);
    EXPECT_FALSE(e->KernelTexture());
}

TEST(BokehPictureSize, NoComponentOrATinyOutputStillGivesTheLayer) {
    // A `_Rank` below 1 has no component to draw: the layer is copied. `_Quality` 0.1 of a 5 x 5
    // output is 0.5 texels: the working image keeps one texel, and a flat layer stays flat.
    const Image flat = Flat(5, 5, {90, 45, 180, 255});
    for (int rank : {0, -1}) {
        SCOPED_TRACE(rank);
        Setup6 s6;
        s6.picture = WritePicture("tiny_six.png", RichPicture(9));
        s6.sigma = 0.6;
        s6.rank = rank;
        {
            DrawRecorder rec;
            EXPECT_EQ(RenderRoot(*MakeBokeh6(s6), flat), flat);
            EXPECT_TRUE(rec.DrawsOf(kShader6).empty());
        }
        Setup10 s10;
        s10.kernel = WritePicture("tiny_ten.png", RichPicture(16));
        s10.rank = rank;
        DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*MakeBokeh10(s10), flat), flat);
        for (const RecordedDraw& d : rec.DrawsOf(kShader10)) EXPECT_GE(d.pass, 5) << "only the kernel pass";
    }
    Setup6 s6;
    s6.picture = WritePicture("tiny_six.png", RichPicture(9));
    s6.sigma = 0.6;
    s6.quality = 0.1;
    Setup10 s10;
    s10.kernel = WritePicture("tiny_ten.png", GreyPicture(16, [](int x, int y) { return (x % 4 + 1) * (y % 5 + 1) * 10; }));
    s10.quality = 0.1;
    for (const std::shared_ptr<ET::ETEffect>& e : {std::shared_ptr<ET::ETEffect>(MakeBokeh6(s6)),
                                                   std::shared_ptr<ET::ETEffect>(MakeBokeh10(s10))}) {
        SCOPED_TRACE(e->EffectName());
        DrawRecorder rec;
        EXPECT_LE(MaxDifference(RenderRoot(*e, flat), flat), 1);
        const auto own = rec.DrawsOf(e->ShaderName());
        ASSERT_GE(own.size(), 2u);
        EXPECT_EQ(own[1].target.width, 1);  // the prefilter's working image
        EXPECT_EQ(own[1].target.height, 1);
    }
}

// ---- rebuilds and live kernel textures -------------------------------------------------------------------

// The kernel passes (0 / 1 of 4_4_6, 5 / 6 of 4_4_10) drawn in one render.
int KernelPasses(const DrawRecorder& rec, const std::string& shader) {
    int n = 0;
    for (const RecordedDraw& d : rec.DrawsOf(shader))
        if (shader == kShader6 ? d.pass <= 1 : d.pass >= 5) ++n;
    return n;
}

TEST(BokehPictureRebuild, FourFourSixRebuildsOnlyWhenItsKernelValuesChange) {
    Setup6 s;
    s.picture = WritePicture("six_rebuild.png", RichPicture(9));
    s.sigma = 0.6;
    s.rank = 2;
    auto e = MakeBokeh6(s);
    const Image in = GradientFixture();
    {
        DrawRecorder rec;
        RenderRoot(*e, in);
        EXPECT_EQ(KernelPasses(rec, kShader6), 1);
    }
    const std::int64_t counted = COMTextureHelper::NewCount;
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool rebuilds;
    };
    const std::string other = WritePicture("six_rebuild_other.png", RichPicture(12));
    const std::vector<Change> changes = {
        {"nothing", [] {}, false},
        {"_Quality", [&] { SetDouble(*e, "_Quality", 0.7); }, false},
        {"_Balance", [&] { SetDouble(*e, "_Balance", 2); }, false},
        {"_ModeA", [&] { SetInt(*e, "_ModeA", 1); }, false},
        {"_Degree", [&] { SetInt(*e, "_Degree", 45); }, true},
        {"the same _Degree", [&] { SetInt(*e, "_Degree", 45); }, false},
        {"_Scale", [&] { SetDouble(*e, "_Scale", 0.9); }, true},
        {"_BlurSigma", [&] { SetDouble(*e, "_BlurSigma", 0.7); }, true},
        {"the same _BlurSigma", [&] { SetDouble(*e, "_BlurSigma", 0.7); }, false},
        {"_Intensity", [&] { SetUrl(*e, "_Intensity", other); }, true},
        {"the same _Intensity", [&] { SetUrl(*e, "_Intensity", other); }, false},
    };
    ET::ETEffect::RenderTexturePtr kernel = e->KernelTexture();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        DrawRecorder rec;
        RenderRoot(*e, in);
        EXPECT_EQ(KernelPasses(rec, kShader6), c.rebuilds ? 1 : 0);
        EXPECT_EQ(e->KernelTexture() != kernel, c.rebuilds);
        kernel = e->KernelTexture();
        EXPECT_EQ(COMTextureHelper::NewCount, counted) << "one picture and one kernel texture";
    }
    e->Cleanup().GetResult();
    EXPECT_EQ(COMTextureHelper::NewCount, counted - 2);
}

TEST(BokehPictureRebuild, FourFourTenInModeZeroRebuildsAtEveryRenderHoldingOneKernel) {
    Setup10 s;
    s.kernel = WritePicture("ten_rebuild.png", RichPicture(16));
    s.scale = 0.8;
    s.rank = 2;
    auto e = MakeBokeh10(s);
    const Image in = GradientFixture();
    std::int64_t counted = 0;
    ET::ETEffect::RenderTexturePtr previous;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        DrawRecorder rec;
        RenderRoot(*e, in);  // the same values every time
        EXPECT_EQ(KernelPasses(rec, kShader10), 1);
        ASSERT_TRUE(e->KernelTexture());
        EXPECT_NE(e->KernelTexture(), previous);
        previous = e->KernelTexture();
        if (frame == 0) counted = COMTextureHelper::NewCount;
        EXPECT_EQ(COMTextureHelper::NewCount, counted) << "one picture and one kernel texture";
    }
    e->Cleanup().GetResult();
    EXPECT_EQ(COMTextureHelper::NewCount, counted - 2);
}

// ---- sizes and schedules ----------------------------------------------------------------------------

struct WorkingCase {
    const char* name;
    int modeA;
    int layerW, layerH, outW, outH;
    int workW, workH;  // by hand: q x the smaller-by-pixels of output and layer
};
void PrintTo(const WorkingCase& c, std::ostream* os) { *os << c.name; }

class BokehPictureWorkingSize : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(BokehPictureWorkingSize, FourFourSixAtAPortraitPreviewWithItsDefaults) {
    // Preview 1080 x 1920: maxBlurSize 1080 / 480 x 15 = 33.75; size int(0.5 x 33.75) = 16. With
    // `_ModeA` 1: q = 0.5 x (0.5 + 16 / (3 x 33.75)) = 0.32901..., 355 x 631 of 1080 x 1920.
    const WorkingCase& c = GetParam();
    auto e = MakeLoadedAs<ET::ETEffect_4_4_6_bokehBlur>("4_4_6");
    SetPreview(*e, 1080, 1920);
    SetUrl(*e, "_Intensity", WritePicture(std::string(c.name) + ".png", RichPicture(20)));
    SetInt(*e, "_ModeA", c.modeA);
    SetInt(*e, "_Rank", 1);  // the sizes do not depend on it; one component keeps the test short
    SetTexture(*e, "_InputTex", MakeTexture(Flat(c.layerW, c.layerH, {40, 80, 120, 255})));
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*e, out);
    EXPECT_DOUBLE_EQ(e->maxBlurSize(), 33.75);
    ASSERT_TRUE(e->KernelTexture());
    EXPECT_EQ(e->KernelTexture()->width(), 16);
    EXPECT_EQ(e->KernelTexture()->height(), 16);

    const auto own = rec.DrawsOf(kShader6);
    // Kernel pass, prefilter, one horizontal and vertical pass, the sum into B; B copied out.
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[1].pass, 2);
    EXPECT_EQ(own[1].target.width, c.workW);
    EXPECT_EQ(own[1].target.height, c.workH);
    EXPECT_EQ(own[1].target.format, GraphicsFormat::R32G32B32A32_SFloat);
    const orvik::Vector4 blurSize = own[2].Vector("_BlurSize");
    EXPECT_FLOAT_EQ(blurSize.x, 16.0f);
    EXPECT_FLOAT_EQ(blurSize.y, 16.0f);
    EXPECT_FLOAT_EQ(blurSize.z, 16.0f / static_cast<float>(c.workW));
    EXPECT_FLOAT_EQ(blurSize.w, 16.0f / static_cast<float>(c.workH));
    EXPECT_EQ(own[4].pass, 5);
    const RecordedDraw& last = rec[rec.size() - 1];
    ASSERT_TRUE(last.isCopy());
    EXPECT_EQ(last.source.id, own[4].target.id);
    EXPECT_EQ(last.target.id, out.get());

    // maxBlurSize stays what the first render found.
    SetPreview(*e, 480, 480);
    EXPECT_DOUBLE_EQ(e->maxBlurSize(), 33.75);
    EXPECT_FLOAT_EQ(e->getMaterialInfo().x, 16.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BokehPictureWorkingSize,
                         ::testing::Values(WorkingCase{"Normal", 0, 1080, 1920, 1080, 1920, 540, 960},
                                           WorkingCase{"Enhanced", 1, 1080, 1920, 1080, 1920, 355, 631},
                                           WorkingCase{"SmallerOutput", 0, 1080, 1920, 540, 960, 270, 480},
                                           WorkingCase{"SmallerLayer", 0, 540, 960, 1080, 1920, 270, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BokehPictureSchedule, FourFourTenInModeZeroAtAPreviewOf960) {
    // `_BlurSigma` 0.5 x 960 / 480 = 1; N = int(min(21, 0.8 x 1 x 21)) = int(16.8) = 16; the working
    // image 0.8 x 40 x 30 = 32 x 24; the Gaussian child's intensity 1 / 2 x 0.8 = 0.4.
    Setup10 s;
    s.kernel = WritePicture("ten_schedule.png", RichPicture(16));
    s.scale = 0.8;
    s.quality = 0.8;
    s.rank = 2;
    auto e = MakeBokeh10(s);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(40, 30, {40, 80, 120, 255})));
    auto out = MakeTarget(40, 30);
    DrawRecorder rec;
    RenderInto(*e, out);
    using F = ET::ETShaderFactory;
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_BlurSigma), 1.0f);
    EXPECT_EQ(e->GetMatInteger(F::P_WaveWidth), 16);
    EXPECT_EQ(e->GetMatInteger(F::P_WaveHeight), 16);
    auto gauss = e->GetCacheEffect("4_0_2");
    ASSERT_TRUE(std::dynamic_pointer_cast<ET::ETEffect_4_0_2_guassBlur>(gauss));
    EXPECT_FLOAT_EQ(gauss->GetMatFloat(F::P_Intensity), 0.4f);
    EXPECT_EQ(gauss->GetMatInteger(F::P_Mode), 2);
    EXPECT_EQ(gauss->GetMatInteger(F::P_Iterations), 2);
    EXPECT_FLOAT_EQ(gauss->GetMatFloat(F::P_Radius), 2.0f);
    EXPECT_EQ(gauss->GetMatInteger(F::P_BlurImageSize), 1);

    // Kernel pass into 16 x 16; prefilter into S; components 0 and 1 (h, v, h, v) and one sum.
    const auto own = rec.DrawsOf(kShader10);
    ASSERT_EQ(own.size(), 7u);
    const std::vector<int> passes = {5, 4, 0, 1, 0, 1, 2};
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i].pass, passes[i]) << i;
    EXPECT_EQ(own[0].target.width, 16);
    EXPECT_EQ(own[1].target.width, 32);
    EXPECT_EQ(own[1].target.height, 24);
    for (size_t i = 2; i < 7; ++i) {
        EXPECT_EQ(own[i].Int("_Width"), 32);
        EXPECT_EQ(own[i].Int("_Height"), 24);
        EXPECT_EQ(own[i].Int("_BlurSize"), 21);
        EXPECT_EQ(own[i].Int("_WaveWidth"), 16);
    }
    EXPECT_EQ(own[2].Int("_Position"), 0);
    EXPECT_EQ(own[4].Int("_Position"), 1);
    // The last sum: A (component 0) and C (component 1), mapped back by 1 / e, into F, an 8-bit
    // temporary; the Gaussian child reads F, and its result is copied into the output.
    const RecordedDraw& sum = own[6];
    EXPECT_EQ(sum.Texture("_InputTex").id, own[3].target.id);
    EXPECT_EQ(sum.Texture("_InputTex1").id, own[5].target.id);
    EXPECT_FLOAT_EQ(sum.Float("_Exposure"), 1.0f);
    EXPECT_EQ(sum.target.format, GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(sum.target.width, 32);
    const auto blur = rec.DrawsOf("ETEffect_4_0_2_guassBlur");
    ASSERT_FALSE(blur.empty());
    EXPECT_EQ(blur[0].Texture("_InputTex").id, sum.target.id);
    const RecordedDraw& last = rec[rec.size() - 1];
    ASSERT_TRUE(last.isCopy());
    EXPECT_EQ(last.source.id, blur.back().target.id);
    EXPECT_EQ(last.target.id, out.get());
}

// ---- kernel files in 4_4_10 ---------------------------------------------------------------------------

// A rank-1 kernel file, n x n: U(x, 0) = p[x], W(0, 0) = 1, VT(0, y) = p[y], nothing else.
std::string WriteRankOneSvd(const std::string& name, const std::vector<float>& p) {
    const int n = static_cast<int>(p.size());
    std::vector<float> texels(static_cast<size_t>(n * n * 4), 0.0f);
    for (int r = 0; r < n; ++r) texels[static_cast<size_t>((r * n + 0) * 4 + 0)] = p[static_cast<size_t>(r)];
    texels[1] = 1.0f;
    for (int c = 0; c < n; ++c) texels[static_cast<size_t>((0 * n + c) * 4 + 2)] = p[static_cast<size_t>(c)];
    return WriteSvd(name, n, n, texels);
}

// An asymmetric profile over 21 taps (centre 10) summing to 1.
std::vector<float> AsymmetricProfile() {
    std::vector<float> p(21, 0.0f);
    p[10] = 0.5f;
    p[11] = 0.3f;
    p[13] = 0.2f;
    return p;
}

// Kernel files read through a counting reader while it lives.
struct CountingReader {
    int reads = 0;
    CountingReader() {
        ET::ETBokehKernel::OverrideReaderForTesting([this](const std::string& path) {
            ++reads;
            std::ifstream in(path, std::ios::binary);
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        });
    }
    ~CountingReader() { ET::ETBokehKernel::OverrideReaderForTesting(nullptr); }
};

TEST(BokehPictureFile, FourFourTenLoadsItsKernelFileOnce) {
    using orvik::testing_support::ScopedDebugSink;
    CountingReader reader;
    const int& reads = reader.reads;
    Setup10 s;
    s.mode = 1;
    s.kernel = WriteRankOneSvd("ten_once.svd", AsymmetricProfile());
    auto e = MakeBokeh10(s);
    const Image in = GradientFixture();
    for (int frame = 0; frame < 3; ++frame) RenderRoot(*e, in);
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(e->KernelTexture());
    EXPECT_EQ(e->KernelTexture()->width(), 21);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_WaveWidth), 21);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_WaveHeight), 21);

    // A new path is read at the next render; a reader result without bytes logs and copies.
    const std::string empty = (FixtureDir() / "ten_empty.svd").string();
    std::ofstream(empty).close();
    SetUrl(*e, "_Intensity", empty);
    ScopedDebugSink sink;
    DrawRecorder rec;
    EXPECT_EQ(RenderRoot(*e, in), in);
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(e->KernelTexture());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    ASSERT_EQ(sink->Errors().size(), 1u);
    EXPECT_EQ(sink->Errors()[0], "没有找到 svd filePath:" + empty);
}

// ---- pixels ------------------------------------------------------------------------------------------

// An asymmetric 5 x 5 shape of ten texels (an "F"), rows bottom-up.
Image FShape() {
    const char* rows[5] = {"#....", "#....", "###..", "#....", "####."};  // row 0 is the bottom row
    return GreyPicture(5, [&](int x, int y) { return rows[y][x] == '#' ? 255 : 0; });
}

TEST(BokehPicturePixels, FourFourSixSpreadsABrightPointIntoThePictureShape) {
    // Preview 160: maxBlurSize 5, size int(1 x 5) = 5, the picture's own size. With gamma 1 each
    // texel of the shape receives 255 / 10 = 25.5 around the point, kernel x along +x and kernel
    // row y along +y. The shape has rank 3: `_Rank` 3 rebuilds it whole, and 8, above the
    // kernel's 5 components, adds nothing more.
    Setup6 s;
    s.picture = WritePicture("six_f.png", FShape());
    s.preview = 160;
    s.sigma = 1;
    const Image shape = FShape();
    for (int rank : {8, 3}) {
        SCOPED_TRACE(rank);
        s.rank = rank;
        auto e = MakeBokeh6(s);
        const Image got = RenderRoot(*e, BrightPixelFixture(20, 20, 9, 9));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int kx = x - 9 + 2, ky = y - 9 + 2;
                const bool inShape = kx >= 0 && kx < 5 && ky >= 0 && ky < 5 && shape.at(kx, ky, 0) == 255;
                EXPECT_NEAR(got.at(x, y, 1), inShape ? 25.5 : 0.0, 1.0) << x << "," << y;
                EXPECT_EQ(got.at(x, y, 3), 255);
            }
    }
}

struct GammaCase {
    const char* name;
    double balance, brightness;
};
void PrintTo(const GammaCase& c, std::ostream* os) { *os << c.name; }

class BokehPictureGamma : public ::testing::TestWithParam<GammaCase> {};

TEST_P(BokehPictureGamma, FourFourSixIsTheConvolutionInItsGammaSpace) {
    const GammaCase& c = GetParam();
    const Image pic = RichPicture(5);
    Setup6 s;
    s.picture = WritePicture(std::string("six_gamma_") + c.name + ".png", pic);
    s.preview = 160;
    s.sigma = 1;
    s.rank = 5;
    s.balance = c.balance;
    s.brightness = c.brightness;
    auto e = MakeBokeh6(s);
    const Image in = HighlightLayer(26, 21);
    ExpectNear(RenderRoot(*e, in), ConvolveByHand(in, NormalisedKernel(pic), 5, 1, c.balance, c.brightness), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BokehPictureGamma,
                         ::testing::Values(GammaCase{"Linear", 1, 0}, GammaCase{"Gamma2", 2, 0},
                                           GammaCase{"Gamma3_5_Boosted", 3.5, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BokehPicturePixels, AFlatLayerStaysFlatAtTheDefaultGamma) {
    const Image flat = Flat(24, 18, {60, 130, 200, 255});
    Setup6 s6;
    s6.picture = WritePicture("flat_six.png", RichPicture(5));
    s6.preview = 160;
    s6.sigma = 1;
    s6.balance = 3.5;
    EXPECT_LE(MaxDifference(RenderRoot(*MakeBokeh6(s6), flat), flat), 1);
    // A picture of rank 1, which the default `_Rank` 3 rebuilds whole.
    Setup10 s10;
    s10.kernel = WritePicture("flat_ten.png", GreyPicture(16, [](int x, int y) { return (x % 4 + 1) * (y % 5 + 1) * 10; }));
    s10.scale = 0.8;
    s10.balance = 3;
    EXPECT_LE(MaxDifference(RenderRoot(*MakeBokeh10(s10), flat), flat), 1);
}

// The Gaussian child 4_0_2 as 4_4_10 drives it, over `img`, with the same frame context.
Image GaussianFinish(const Image& img, int preview, double sigmaSlider) {
    auto g = MakeLoadedAs<ET::ETEffect_4_0_2_guassBlur>("4_0_2");
    SetPreview(*g, preview, preview);
    g->SetupParams(MakeTexture(img), 2, static_cast<double>(static_cast<float>(sigmaSlider) * 0.8f), 2, 2, 1);
    auto out = MakeTarget(img.w, img.h);
    EXPECT_EQ(g->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    return ReadBack(*out);
}

struct TenPixelCase {
    const char* name;
    int mode;
    double sigma, degree;
    int rank;
    bool mirrored;  // the kernel applied turned by half a turn
    double spacing;  // pixels between taps, by hand: _Scale x _BlurSigma x 21 / taps
};
void PrintTo(const TenPixelCase& c, std::ostream* os) { *os << c.name; }

class BokehPictureTenPixels : public ::testing::TestWithParam<TenPixelCase> {};

TEST_P(BokehPictureTenPixels, FourFourTenIsTheConvolutionFinishedByItsGaussianChild) {
    const TenPixelCase& c = GetParam();
    const Image in = HighlightLayer(40, 34);
    const int n = 21;
    std::vector<double> m(static_cast<size_t>(n * n), 0.0);
    Setup10 s;
    s.mode = c.mode;
    s.sigma = c.sigma;
    s.degree = c.degree;
    s.rank = c.rank;
    s.balance = 2;
    if (c.mode == 0) {
        // A 21 x 21 picture holding the "F" shape off centre: N = int(min(21, 1 x 1 x 21)) = 21.
        const Image f = FShape();
        const Image pic = GreyPicture(n, [&](int x, int y) {
            return x >= 11 && x < 16 && y >= 9 && y < 14 ? f.at(x - 11, y - 9, 0) : 0;
        });
        s.kernel = WritePicture(std::string("ten_pixels_") + c.name + ".png", pic);
        m = NormalisedKernel(pic);
    } else {
        const std::vector<float> p = AsymmetricProfile();
        s.kernel = WriteRankOneSvd(std::string("ten_pixels_") + c.name + ".svd", p);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) m[static_cast<size_t>(y * n + x)] = double(p[size_t(x)]) * p[size_t(y)];
    }
    if (c.mirrored) std::reverse(m.begin(), m.end());  // M(n - 1 - x, n - 1 - y)
    auto e = MakeBokeh10(s);
    const Image got = RenderRoot(*e, in);
    const Image want = GaussianFinish(ConvolveByHand(in, m, n, c.spacing, 2, 0), 960, c.sigma);
    ExpectNear(got, want, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BokehPictureTenPixels,
    ::testing::Values(
        // A picture at a preview of 960: `_BlurSigma` 0.5 becomes 1, taps 1 x 1 x 21 / 21 = 1 pixel apart.
        TenPixelCase{"Picture", 0, 0.5, 180, 8, false, 1},
        TenPixelCase{"PictureHalfTurn", 0, 0.5, 0, 8, true, 1},
        // A file: `_BlurSigma` 1 becomes 2, taps 1 x 2 x 21 / 21 = 2 pixels apart, each filled
        // over its step; rank 1 sums component 0 alone, rank 3 adds two empty components.
        TenPixelCase{"FileRankOne", 1, 1, 180, 1, false, 2},
        TenPixelCase{"FileRankThree", 1, 1, 180, 3, false, 2},
        TenPixelCase{"FileHalfTurn", 1, 1, 0, 1, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BokehPictureMapValue, MapsLinearlyOrBySignAroundZero) {
    struct Case {
        float min, max, value, toMin, toMax, want;  // by hand
    };
    for (const Case& c : {Case{0, 10, 2.5f, 100, 200, 125}, Case{2, 4, 5, 0, 1, 1.5f}, Case{-2, 4, 2, -10, 10, 5},
                          Case{-2, 4, -1, -10, 10, -5}, Case{-2, 4, 0, -10, 10, 0}})
        EXPECT_FLOAT_EQ(ET::ETEffect_4_4_10_bokehBlur::mapValue(c.min, c.max, c.value, c.toMin, c.toMax), c.want)
            << c.min << " " << c.max << " " << c.value;
}

}  // namespace
}  // namespace bokeh_picture_test
