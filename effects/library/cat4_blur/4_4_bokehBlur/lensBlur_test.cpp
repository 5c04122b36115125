// The lens blurs 4_4_5, 4_4_7, 4_4_8 and 4_4_9: schemas, the working ratio, kernel and working
// sizes, the setters, the pass schedules on recorded draws, the kernel picture's life, and pixels:
// a single bright pixel comes out in the shape of a small fixture picture (turned as _Degree says),
// flat pictures stay flat through the gamma and highlight arithmetic worked out by hand, and the
// copies are exact.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_5_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_7_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_8_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_9_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETLensBlurShared.h"
#include "effects/library/cat4_blur/testing/BokehTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace lens_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;

// ---- fixtures ----------------------------------------------------------------------------------

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("orvik-lens-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// A PNG of the rows as drawn, top row first: '#' opaque white, anything else opaque black.
void WritePicture(const std::string& path, const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    orvik::Image img(w, h, 4);
    for (int t = 0; t < h; ++t)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, t);
            const std::uint8_t v = rows[static_cast<size_t>(t)][static_cast<size_t>(x)] == '#' ? 255 : 0;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    orvik::WritePNG(path, img);
}

// The corner shape of five white pixels: no turn or mirror maps it onto itself.
const std::vector<std::string> kCorner = {"###..", "#....", "#....", ".....", "....."};

using bokehtest::SetPreview;

void SetPicture(ET::ETEffect& e, const std::string& path) {
    e.UpdateEffectParameterAsync(Param("_Intensity", ETParamType::UrlData, std::string(path)));
}

// Expects `got` to hold `value` (all of r, g and b; alpha 255) where the window `pattern` (drawn
// top row first, centred on (cx, cy)) has '#', and black everywhere else.
void ExpectPattern(const Image& got, int cx, int cy, const std::vector<std::string>& pattern, int value, int tolerance) {
    const int ph = static_cast<int>(pattern.size()), pw = static_cast<int>(pattern[0].size());
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const int px = x - cx + pw / 2, pt = ph / 2 - (y - cy);
            const bool inside = px >= 0 && px < pw && pt >= 0 && pt < ph &&
                                pattern[static_cast<size_t>(pt)][static_cast<size_t>(px)] == '#';
            const int want = inside ? value : 0;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.at(x, y, c), want, tolerance) << x << "," << y << " ch " << c;
            EXPECT_EQ(got.at(x, y, 3), 255) << x << "," << y;
        }
}

class R8Override {
public:
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
    R8Override(const R8Override&) = delete;
    R8Override& operator=(const R8Override&) = delete;
};

// ---- schemas -------------------------------------------------------------------------------------

std::vector<ParamSpec> FiveSevenSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Balance", ETParamType::Double, "1", "Gamma", Style::Slider, 1, 10},
            {"_Quality", ETParamType::Double, "0.4", "模糊质量", Style::Slider, 0.1, 1},
            {"_BlurSigma", ETParamType::Double, "0.6", "模糊程度", Style::Slider, 0, 1},
            {"_Brightness", ETParamType::Double, "0", "亮度增强", Style::Slider, 0, 1},
            {"_Threshold", ETParamType::Double, "0.8", "高光阈值", Style::Slider, 0, 1},
            {"_Shadow", ETParamType::Double, "0.1", "阴影阈值", Style::Slider, 0, 1},
            {"_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", Style::Slider, 0, 1},
            {"_Intensity", ETParamType::UrlData, "ET_Bokeh_12.png", "素材"},
            {"_Scale", ETParamType::Double, "0.8", "拉伸", Style::Slider, 0.1, 5},
            {"_Degree", ETParamType::Int, "0", "旋转角度", Style::Slider, 0, 360},
            {"_Mode", ETParamType::Int, "1", "效果增强", Style::List, 0, 0, {{"正常", "0"}, {"增强", "1"}}}};
}

std::vector<ParamSpec> EightNineSchema(double stepMax, double radiusMin, double radiusMax) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Balance", ETParamType::Double, "1", "Gamma", Style::Slider, 1, 10},
            {"_Quality", ETParamType::Double, "0.4", "模糊质量", Style::Slider, 0.1, 1},
            {"_BlurSigma", ETParamType::Int, "5", "模糊程度", Style::Slider, 0, 10},
            {"_BlurSize", ETParamType::Int, "50", "模糊程度", Style::Slider, 0, 100},
            {"_Brightness", ETParamType::Double, "0", "亮度增强", Style::Slider, 0, 1},
            {"_Threshold", ETParamType::Double, "0.8", "高光阈值", Style::Slider, 0, 1},
            {"_Shadow", ETParamType::Double, "0.1", "阴影阈值", Style::Slider, 0, 1},
            {"_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", Style::Slider, 0, 1},
            {"_Intensity", ETParamType::UrlData, "ET_BCCLensBlur_aixin.png", "素材"},
            {"_Scale", ETParamType::Double, "0.8", "拉伸", Style::Slider, 0.1, 5},
            {"_Degree", ETParamType::Int, "0", "旋转角度", Style::Slider, 0, 360},
            {"_Mode", ETParamType::Int, "1", "效果增强", Style::List, 0, 0, {{"正常", "0"}, {"增强", "1"}}},
            {"_StepSize", ETParamType::Int, "2", "步长", Style::Slider, 1, stepMax},
            {"_Radius", ETParamType::Double, "1", "均值", Style::Slider, radiusMin, radiusMax}};
}

class LensBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LensBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Keys, LensBlurSchema,
    ::testing::Values(KeySpec{"4_4_5", &ET::ETEffect_4_4_5_bokehBlur::GetEffectDescription,
                              "<4_4_5>[散景模糊、镜头模糊、光圈模糊][全量卷积]", 20230609, FiveSevenSchema()},
                      KeySpec{"4_4_7", &ET::ETEffect_4_4_7_bokehBlur::GetEffectDescription, "<4_4_7>[镜头模糊][PNG]",
                              20230807, FiveSevenSchema()},
                      KeySpec{"4_4_8", &ET::ETEffect_4_4_8_bokehBlur::GetEffectDescription,
                              "<4_4_8>[镜头模糊][变化连续性]", 20230807, EightNineSchema(5, 0, 5)},
                      KeySpec{"4_4_9", &ET::ETEffect_4_4_9_bokehBlur::GetEffectDescription,
                              "<4_4_9>[镜头模糊][单次圆盘采样]", 20230807, EightNineSchema(10, 1, 500)}),
    KeySpecName);

// ---- working ratio and sizes ---------------------------------------------------------------------

// The members 4_4_5 and 4_4_7 name differently, behind one face.
struct FiveSeven {
    std::shared_ptr<ET::ETEffect> effect;
    std::function<double()> compress, maxBlur;
    std::function<orvik::Vector4()> info;
};
FiveSeven MakeFiveSeven(const std::string& key) {
    if (key == "4_4_5") {
        auto e = MakeLoadedAs<ET::ETEffect_4_4_5_bokehBlur>(key);
        return {e, [e] { return e->calCompress(); }, [e] { return e->maxBlurSize(); }, [e] { return e->getMaterialInfo(); }};
    }
    auto e = MakeLoadedAs<ET::ETEffect_4_4_7_bokehBlur>(key);
    return {e, [e] { return e->CalCompress(); }, [e] { return e->maxBlurSize(); }, [e] { return e->GetMaterialInfo(); }};
}

// The defaults applied as a host applies them at a render, without rendering.
void ApplyDefaults(ET::ETEffect& e) {
    for (const auto& p : e.OrgParameters()) {
        if (p->paramType == ETParamType::Double)
            e.SetupDoubleValue(p->paramKey, p->shaderPropertyID, std::get<double>(p->paramValue));
    }
}

struct SizeCase {
    const char* name;
    int previewW, previewH;
    double compress;  // by hand; single precision where the ratio min / 1080 is not exact
    double maxBlur;
    float b, k;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class LensBlurSizes : public ::testing::TestWithParam<std::tuple<const char*, SizeCase>> {};

TEST_P(LensBlurSizes, RatioKernelSizeFromThePreviewWithTheDefaults) {
    const auto& [key, c] = GetParam();
    FiveSeven f = MakeFiveSeven(key);
    SetPreview(*f.effect, c.previewW, c.previewH);
    ApplyDefaults(*f.effect);
    EXPECT_NEAR(f.compress(), c.compress, 1e-7);
    EXPECT_NEAR(f.maxBlur(), c.maxBlur, 1e-5);
    const orvik::Vector4 info = f.info();
    EXPECT_EQ(info.x, c.k);
    EXPECT_EQ(info.y, c.k);
    EXPECT_EQ(info.z, c.b);
    EXPECT_EQ(info.w, c.b);
}

// 1080: r = 1, c = q = 0.4, 0.4 / 0.4 x 22.5 = 22.5, b = 0.6 x 22.5 x 0.8 = 10.8 -> 11, k = 21.
// 720: r = 0.6666667f, c = 0.4 + 0.6 x 0.3333333 = 0.6 (0.59999999 in single precision), 22.5, k 21.
// 540: r = 0.5, c = 0.4 + 0.6 x 0.5 = 0.7, 0.7 / 0.4 x 11.25 = 19.6875, b = 9.45 -> 9, k = 17.
INSTANTIATE_TEST_SUITE_P(
    Previews, LensBlurSizes,
    ::testing::Combine(::testing::Values("4_4_5", "4_4_7"),
                       ::testing::Values(SizeCase{"p1080x1920", 1080, 1920, 0.4, 22.5, 11, 21},
                                         SizeCase{"p720x1280", 720, 1280, 0.59999998807907104, 22.5, 11, 21},
                                         SizeCase{"p540x960", 540, 960, 0.7, 19.6875, 9, 17},
                                         SizeCase{"p1920x1080", 1920, 1080, 0.4, 22.5, 11, 21})),
    [](const auto& info) { return std::string("k") + std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

TEST(LensBlurSizes, WorkingSizeOfTheSmallerOfInputAndOutput) {
    struct Case {
        int inW, inH, outW, outH;
        double c;
        int w, h;
    };
    // ceil(c x side) of the output when it has fewer pixels than the input, else of the input.
    const Case cases[] = {{1080, 1920, 1080, 1920, 0.4, 432, 768},
                          {1080, 1920, 1080, 1920, 0.59999998807907104, 648, 1152},
                          {1080, 1920, 540, 960, 0.4, 216, 384},
                          {540, 960, 1080, 1920, 0.4, 216, 384},
                          {101, 33, 101, 33, 0.5, 51, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " -> " + std::to_string(c.outW));
        const auto in = orvik::gpu::RenderTexture::Make(c.inW, c.inH);
        const auto out = orvik::gpu::RenderTexture::Make(c.outW, c.outH);
        const orvik::Vector2Int got = ET::lens_blur::WorkingSize(*in, *out, c.c);
        EXPECT_EQ(got.x, c.w);
        EXPECT_EQ(got.y, c.h);
    }
}

TEST(LensBlurSizes, KernelHalfSizesRoundHalvesToEven) {
    struct Case {
        double sigma, maxBlur, scale;
        float b;
    };
    const Case cases[] = {{0.2, 22.5, 1, 4},    // 4.5 -> 4
                          {0.5, 5, 1, 2},       // 2.5 -> 2
                          {0.7, 5, 1, 4},       // 3.5 -> 4
                          {0.6, 22.5, 0.8, 11}, // 10.8 -> 11
                          {0, 22.5, 0.8, 0}};   // k = -1: a copy
    for (const Case& c : cases) {
        const orvik::Vector4 got = ET::lens_blur::MaterialInfoFiveSeven(c.sigma, c.maxBlur, c.scale);
        EXPECT_EQ(got.z, c.b) << c.sigma << " " << c.maxBlur;
        EXPECT_EQ(got.x, 2 * c.b - 1) << c.sigma << " " << c.maxBlur;
    }
    struct Case8 {
        int size, sigma;
        orvik::Vector4 want;
    };
    const Case8 cases8[] = {{50, 5, {21, 21, 10, 0}},  // the defaults
                            {7, 2, {9, 9, 4, 0}},      // ceil(3.5) = 4
                            {1, 10, {3, 3, 1, 0}},
                            {0, 5, {0, 0, 0, 0}},      // no blur size: a copy
                            {50, 0, {0, 0, 0, 0}}};    // no step: a copy instead of an endless kernel
    for (const Case8& c : cases8) {
        const orvik::Vector4 got = ET::lens_blur::MaterialInfoEightNine(c.size, c.sigma);
        EXPECT_EQ(got.x, c.want.x) << c.size << "/" << c.sigma;
        EXPECT_EQ(got.z, c.want.z) << c.size << "/" << c.sigma;
        EXPECT_EQ(got.w, 0.0f);
    }
}

TEST(LensBlurSizes, MaxBlurSizeIsFixedAtTheFirstRenderWhileQualityStillChangesTheWorkingSize) {
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded("4_4_5");
    SetPicture(*e, folder.Path("corner.png"));
    const Image in = Flat(41, 30, {90, 120, 150, 255});
    struct Step {
        int previewW, previewH;
        double quality;
        int workingWidth;  // ceil(c x 41), asked of the pool (which may hand out a texture up to 9 pixels off)
    };
    // The first render at 540 x 960: c = 0.7, maxBlurSize 19.6875, k = 17, ceil(28.7) = 29. Worked
    // out again, quality 0.8 (c = 0.9) would give 0.9 / 0.8 x 11.25 = 12.66, b = 6, k = 11, and the
    // preview 1080 x 1920 would give 22.5 and k = 21; the kernel stays 17 while the working width
    // follows c: ceil(36.9) = 37, ceil(0.4 x 41) = 17.
    const Step steps[] = {{540, 960, 0.4, 29}, {540, 960, 0.8, 37}, {1080, 1920, 0.4, 17}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.previewW) + " q " + std::to_string(s.quality));
        SetPreview(*e, s.previewW, s.previewH);
        SetDouble(*e, "_Quality", s.quality);
        DrawRecorder rec;
        RenderRoot(*e, in);
        const auto draws = rec.DrawsOf("ETEffect_4_4_5_bokehBlur");
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[2].Vector("_BlurSize").x, 17.0f);
        EXPECT_FLOAT_EQ(draws[2].Vector("_Ratio").z, 1.0f / static_cast<float>(s.workingWidth));
    }
}

// The kernel that 4_4_5 and 4_4_7 convolve with is at most 43 taps a side (the kernel of
// _BlurSigma 1, _Scale 1 at a 1080 preview); a larger kernel keeps its reach through a coarser
// working image: side 43 at c x 43 / k.
class LensBlurCap : public ::testing::TestWithParam<const char*> {};

TEST_P(LensBlurCap, TheKernelIsCappedAndTheWorkingImageCoarserInstead) {
    const char* key = GetParam();
    TempFolder folder;
    WritePicture(folder.Path("white.png"), {"#####", "#####", "#####", "#####", "#####"});
    // At a 1080 x 1920 preview with _BlurSigma 1 and _Scale 5: maxBlurSize 22.5, b = 112.5 -> 112,
    // k = 223 (223 x 223 = 49,729 taps a pixel uncapped). Capped: 43 x 43 = 1849 taps over a
    // working image at 0.4 x 43 / 223 = 0.07713 of the 108 x 192 layer: ceil(8.33) x ceil(14.81).
    {
        FiveSeven f = MakeFiveSeven(key);
        SetPreview(*f.effect, 1080, 1920);
        SetPicture(*f.effect, folder.Path("white.png"));
        SetDouble(*f.effect, "_BlurSigma", 1);
        SetDouble(*f.effect, "_Scale", 5);
        ApplyDefaults(*f.effect);  // the values as a render applies them
        EXPECT_EQ(f.info().x, 223.0f);
        const auto layer = orvik::gpu::RenderTexture::Make(108, 192);
        const ET::lens_blur::ConvolutionPlan plan = ET::lens_blur::PlanFiveSeven(223, f.compress(), *layer, *layer);
        EXPECT_EQ(plan.side, 43);
        EXPECT_EQ(plan.working.x, 9);
        EXPECT_EQ(plan.working.y, 15);
        DrawRecorder rec;
        const Image in = Flat(108, 192, {90, 120, 150, 255});
        const Image got = RenderRoot(*f.effect, in);
        const auto draws = rec.DrawsOf(key == std::string("4_4_5") ? "ETEffect_4_4_5_bokehBlur" : "ETEffect_4_4_7_bokehBlur");
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[0].target.width, 43);
        EXPECT_EQ(draws[0].target.height, 43);
        EXPECT_EQ(draws[2].Vector("_BlurSize").x, 43.0f);
        EXPECT_FLOAT_EQ(draws[2].Vector("_Ratio").z, 1.0f / 9.0f);
        EXPECT_LE(MaxDifference(got, in), 1) << "a flat layer stays flat, every value finite";
    }
    // The reach stays k / c pixels of the layer: _Scale 1.2 gives b = 27, k = 53, which reaches
    // 53 / 0.4 = 132.5 pixels; capped, 43 taps over a working image of ceil(0.4 x 43 / 53 x 216) =
    // 71 of the 216 pixels, 130.8 pixels. A 32-pixel white square spreads into the plain mean of
    // the square kernel: along the middle row a ramp, a flat top and a ramp, half as bright as the
    // top 132.5 pixels apart, within one working texel (3 pixels) and the upsampling of the result.
    {
        auto e = MakeLoaded(key);
        SetPreview(*e, 1080, 1920);
        SetPicture(*e, folder.Path("white.png"));
        SetDouble(*e, "_BlurSigma", 1);
        SetDouble(*e, "_Scale", 1.2);
        SetInt(*e, "_Mode", 0);
        const Image in = MakeImage(216, 216, [](int x, int y) -> std::array<int, 4> {
            const bool lit = x >= 92 && x < 124 && y >= 92 && y < 124;
            return lit ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
        });
        const Image got = RenderRoot(*e, in);
        int peak = 0;
        for (int x = 0; x < 216; ++x) peak = std::max(peak, static_cast<int>(got.at(x, 108, 0)));
        ASSERT_GT(peak, 8);
        int first = -1, last = -1;
        for (int x = 0; x < 216; ++x)
            if (2 * got.at(x, 108, 0) >= peak) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_NEAR(last - first + 1, 132.5, 5.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, LensBlurCap, ::testing::Values("4_4_5", "4_4_7"),
                         [](const auto& info) { return std::string("k") + info.param; });

// ---- setters -------------------------------------------------------------------------------------

void ExpectRotation(const orvik::Vector4& got, double degreesOfTurn, float angle) {
    const double t = std::fmod(degreesOfTurn, 360.0) * std::numbers::pi / 180.0;
    EXPECT_NEAR(got.x, std::cos(t), 1e-5);
    EXPECT_NEAR(got.y, std::sin(-t), 1e-5);
    EXPECT_NEAR(got.z, -t, 1e-5);
    EXPECT_EQ(got.w, angle);
}

TEST(LensBlurSetters, DegreeBuildsTheRotationOfEachVersion) {
    auto e5 = MakeLoadedAs<ET::ETEffect_4_4_5_bokehBlur>("4_4_5");
    auto e7 = MakeLoadedAs<ET::ETEffect_4_4_7_bokehBlur>("4_4_7");
    auto e8 = MakeLoadedAs<ET::ETEffect_4_4_8_bokehBlur>("4_4_8");
    auto e9 = MakeLoadedAs<ET::ETEffect_4_4_9_bokehBlur>("4_4_9");
    for (const orvik::Vector4& r : {e5->rotation(), e7->rotation(), e8->rotation(), e9->rotation()}) {
        EXPECT_EQ(r.x, 1.0f);
        EXPECT_EQ(r.y, 1.0f);
        EXPECT_EQ(r.z, 1.0f);
        EXPECT_EQ(r.w, 1.0f);
    }
    // 4_4_5: the first application builds even the angle that w already holds (1): 360 - 1 = 359.
    e5->SetupIntegerValue("_Degree", F::P_Degree, 1);
    ExpectRotation(e5->rotation(), 359, 1);
    e5->SetupIntegerValue("_Degree", F::P_Degree, 90);
    ExpectRotation(e5->rotation(), 270, 90);
    // 4_4_7: 360 - angle at every application.
    e7->SetupIntegerValue("_Degree", F::P_Degree, 30);
    ExpectRotation(e7->rotation(), 330, 30);
    // 4_4_8 and 4_4_9: 180 + angle.
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(e8.get()), static_cast<ET::ETEffect*>(e9.get())}) {
        e->SetupIntegerValue("_Degree", F::P_Degree, 0);
        e->SetupIntegerValue("_Degree", F::P_Degree, 90);
    }
    ExpectRotation(e8->rotation(), 270, 90);
    ExpectRotation(e9->rotation(), 270, 90);
    e8->SetupIntegerValue("_Degree", F::P_Degree, 0);
    ExpectRotation(e8->rotation(), 180, 0);
    // _Degree is never written.
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(e5.get()), static_cast<ET::ETEffect*>(e7.get()),
                            static_cast<ET::ETEffect*>(e8.get()), static_cast<ET::ETEffect*>(e9.get())})
        EXPECT_EQ(e->GetMatInteger(F::P_Degree), 0) << e->EffectName();
}

TEST(LensBlurSetters, WhichValuesReachTheMaterial) {
    struct Case {
        const char* key;
        const char* param;
        bool isInt;
        double value;
        bool written;
    };
    const Case cases[] = {
        {"4_4_5", "_Balance", false, 2.5, false},   {"4_4_5", "_Scale", false, 1.5, false},
        {"4_4_5", "_BlurSigma", false, 0.3, false}, {"4_4_5", "_Quality", false, 0.7, false},
        {"4_4_5", "_Brightness", false, 0.3, true}, {"4_4_7", "_Balance", false, 2.5, false},
        {"4_4_7", "_Threshold", false, 0.6, true},  {"4_4_7", "_Mode", true, 0, true},
        {"4_4_8", "_Balance", false, 2.5, true},    {"4_4_8", "_Scale", false, 1.5, true},
        {"4_4_8", "_Quality", false, 0.7, false},   {"4_4_8", "_Radius", false, 2.0, false},
        {"4_4_8", "_BlurSize", true, 33, true},     {"4_4_8", "_BlurSigma", true, 3, true},
        {"4_4_8", "_StepSize", true, 4, true},      {"4_4_9", "_Radius", false, 200, true},
        {"4_4_9", "_Quality", false, 0.7, false},   {"4_4_9", "_Balance", false, 2.5, true},
        {"4_4_9", "_BlurSize", true, 33, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.param);
        auto e = MakeLoaded(c.key);
        const int id = F::GetShaderPropertyID(c.param);
        if (c.isInt) {
            e->SetupIntegerValue(c.param, id, static_cast<int>(c.value));
            EXPECT_EQ(e->GetMatInteger(id), c.written ? static_cast<int>(c.value) : 0);
        } else {
            e->SetupDoubleValue(c.param, id, c.value);
            EXPECT_EQ(e->GetMatFloat(id), c.written ? static_cast<float>(c.value) : 0.0f);
        }
    }
}

// ---- kernel picture ------------------------------------------------------------------------------

struct PictureCase {
    const char* key;
    std::function<void(ET::ETEffect&)> releaseMember;
};

TEST(LensBlurPicture, LoadedOnceReleasedOnAnotherPathAndOnReleaseRetriedAfterAFailure) {
    const std::vector<PictureCase> cases = {
        {"4_4_5", [](ET::ETEffect& e) { dynamic_cast<ET::ETEffect_4_4_5_bokehBlur&>(e).releaseSVD(); }},
        {"4_4_7", [](ET::ETEffect& e) { dynamic_cast<ET::ETEffect_4_4_7_bokehBlur&>(e).ReleaseSVD(); }},
        {"4_4_8", [](ET::ETEffect& e) { dynamic_cast<ET::ETEffect_4_4_8_bokehBlur&>(e).ReleaseSVD(); }}};
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.key);
        TempFolder folder;
        const std::string missing = folder.Path("later.png");
        auto e = MakeLoaded(c.key);
        SetPreview(*e, 1080, 1920);
        SetPicture(*e, missing);
        const std::int64_t before = COMTextureHelper::NewCount;
        const Image in = Flat(24, 16, {40, 80, 120, 255});
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(24, 16);
        std::string message;
        try {
            e->Render(nullptr, out).GetResult();
        } catch (const std::invalid_argument& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message, "素材读取失败");
        EXPECT_EQ(COMTextureHelper::NewCount, before);

        // The same path, now present: the next render loads it and keeps it.
        WritePicture(missing, kCorner);
        RenderInto(*e, out);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1);
        RenderInto(*e, out);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1) << "loaded once";

        // The same path again changes nothing; another path frees the picture at once.
        SetPicture(*e, missing);
        RenderInto(*e, out);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1);
        WritePicture(folder.Path("other.png"), kCorner);
        e->SetupUrlDataValue("_Intensity", folder.Path("other.png"));
        EXPECT_EQ(COMTextureHelper::NewCount, before);
        e->SetupUrlDataValue("_Intensity", missing);
        RenderInto(*e, out);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1);
        c.releaseMember(*e);
        EXPECT_EQ(COMTextureHelper::NewCount, before);
        RenderInto(*e, out);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1);

        // Released with the effect; the path stays.
        e->DoRelease();
        EXPECT_EQ(COMTextureHelper::NewCount, before);
    }
}

TEST(LensBlurPicture, PathStaysAfterRelease) {
    auto e5 = MakeLoadedAs<ET::ETEffect_4_4_5_bokehBlur>("4_4_5");
    auto e9 = MakeLoadedAs<ET::ETEffect_4_4_9_bokehBlur>("4_4_9");
    e5->SetupUrlDataValue("_Intensity", "/nowhere/a.png");
    e9->SetupUrlDataValue("_Intensity", "/nowhere/b.png");
    e5->SetupUrlDataValue("_Other", "/nowhere/c.png");
    e5->DoRelease();
    e9->DoRelease();
    EXPECT_EQ(e5->fileMaterial(), "/nowhere/a.png");
    EXPECT_EQ(e9->fileMaterial(), "/nowhere/b.png");
}

// ---- schedules -----------------------------------------------------------------------------------

class LensBlurFiveSevenSchedule : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(LensBlurFiveSevenSchedule, KernelPreparationConvolutionThenACopy) {
    const auto& [key, r8] = GetParam();
    R8Override override(r8);
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded(key);
    SetPreview(*e, 1080, 1920);  // c 0.4, k 21
    SetPicture(*e, folder.Path("corner.png"));
    SetDouble(*e, "_Balance", 2);
    auto input = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(40, 30);  // more pixels than the 16 x 16 input: the input is the reference
    DrawRecorder rec;
    RenderInto(*e, out);

    const std::string shader = std::string("ETEffect_") + key + "_bokehBlur";
    ASSERT_EQ(rec.size(), 5u);  // the picture's copy to the GPU, passes 0/1, 2, 3, the copy out
    EXPECT_TRUE(rec[0].isCopy());
    const RecordedDraw& kernel = rec[1];
    const RecordedDraw& prepare = rec[2];
    const RecordedDraw& convolve = rec[3];
    const RecordedDraw& copy = rec[4];
    EXPECT_EQ(kernel.shader, shader);
    EXPECT_EQ(kernel.pass, r8 ? 0 : 1);
    EXPECT_EQ(kernel.target.width, 21);
    EXPECT_EQ(kernel.target.height, 21);
    EXPECT_EQ(kernel.target.format, r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(kernel.Texture("_InputTex").id, rec[0].target.id) << "the picture on the GPU";
    EXPECT_EQ(kernel.Texture("_InputTex").width, 5);

    EXPECT_EQ(prepare.pass, 2);
    EXPECT_EQ(prepare.Texture("_InputTex").id, input.get());
    EXPECT_EQ(prepare.target.width, 7);  // ceil(0.4 x 16) = 7
    EXPECT_EQ(prepare.target.height, 7);
    EXPECT_EQ(prepare.target.format, GraphicsFormat::R32G32B32A32_SFloat);
    EXPECT_FLOAT_EQ(prepare.Float("_Exposure"), 2.0f);

    EXPECT_EQ(convolve.pass, 3);
    EXPECT_EQ(convolve.Texture("_InputTex").id, prepare.target.id);
    EXPECT_EQ(convolve.Texture("_InputTex1").id, kernel.target.id);
    EXPECT_EQ(convolve.target.width, 7);
    EXPECT_EQ(convolve.target.format, GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_FLOAT_EQ(convolve.Float("_Exposure"), 0.5f);
    const orvik::Vector4 ratio = convolve.Vector("_Ratio");
    EXPECT_FLOAT_EQ(ratio.x, 1.0f / 21);
    EXPECT_FLOAT_EQ(ratio.y, 1.0f / 21);
    EXPECT_FLOAT_EQ(ratio.z, 1.0f / 7);
    EXPECT_FLOAT_EQ(ratio.w, 1.0f / 7);
    const orvik::Vector4 blurSize = convolve.Vector("_BlurSize");
    EXPECT_EQ(blurSize.x, 21.0f);
    EXPECT_EQ(blurSize.y, 21.0f);
    EXPECT_FLOAT_EQ(blurSize.z, 20.0f / 7);
    EXPECT_FLOAT_EQ(blurSize.w, 20.0f / 7);

    EXPECT_TRUE(copy.isCopy());
    EXPECT_EQ(copy.source.id, convolve.target.id);
    EXPECT_EQ(copy.target.id, out.get());
}

INSTANTIATE_TEST_SUITE_P(Keys, LensBlurFiveSevenSchedule,
                         ::testing::Combine(::testing::Values("4_4_5", "4_4_7"), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string("k") + std::get<0>(info.param) + (std::get<1>(info.param) ? "_R8" : "_RGBA");
                         });

TEST(LensBlurEightSchedule, MeanBlurChildBetweenTheReducedCopyAndThePreparation) {
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded("4_4_8");
    SetPreview(*e, 1080, 1920);  // c 0.4
    SetPicture(*e, folder.Path("corner.png"));
    SetDouble(*e, "_Balance", 4);
    auto input = MakeTexture(MakeImage(50, 40, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 6, 99, 255}; }));
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(50, 40);
    DrawRecorder rec;
    RenderInto(*e, out);

    // The picture's copy, pass 0 (K), the reduced copy (I), the child's pass (into M), pass 2 (P),
    // pass 3 (into M), the copy of M out.
    ASSERT_EQ(rec.size(), 7u);
    const RecordedDraw& kernel = rec[1];
    const RecordedDraw& reduce = rec[2];
    const RecordedDraw& mean = rec[3];
    const RecordedDraw& prepare = rec[4];
    const RecordedDraw& convolve = rec[5];
    EXPECT_EQ(kernel.pass, 0);
    EXPECT_EQ(kernel.target.width, 21);
    EXPECT_EQ(kernel.target.format, GraphicsFormat::R8_UNorm);
    EXPECT_TRUE(reduce.isCopy());
    EXPECT_EQ(reduce.source.id, input.get());
    EXPECT_EQ(reduce.target.width, 20);  // ceil(0.4 x 50)
    EXPECT_EQ(reduce.target.height, 16);
    EXPECT_EQ(mean.shader, "ETEffect_4_9_0_avgblur");
    EXPECT_EQ(mean.pass, 0);
    EXPECT_EQ(mean.Texture("_InputTex").id, reduce.target.id);
    EXPECT_FLOAT_EQ(mean.Float("_Radius"), 1.0f);
    EXPECT_EQ(mean.Int("_Iterations"), 1);
    EXPECT_NE(mean.target.id, reduce.target.id);
    EXPECT_EQ(prepare.pass, 2);
    EXPECT_EQ(prepare.Texture("_InputTex").id, mean.target.id);
    EXPECT_EQ(prepare.target.format, GraphicsFormat::R32G32B32A32_SFloat);
    EXPECT_FLOAT_EQ(prepare.Float("_Exposure"), 4.0f);
    EXPECT_EQ(convolve.pass, 3);
    EXPECT_EQ(convolve.target.id, mean.target.id);
    EXPECT_EQ(convolve.Texture("_InputTex").id, prepare.target.id);
    EXPECT_EQ(convolve.Texture("_InputTex1").id, kernel.target.id);
    EXPECT_FLOAT_EQ(convolve.Float("_Exposure"), 0.25f);
    const orvik::Vector4 size = convolve.Vector("_BlurImageSize");
    EXPECT_EQ(size.x, 21.0f);
    EXPECT_EQ(size.y, 21.0f);
    EXPECT_EQ(size.z, 10.0f);
    EXPECT_FLOAT_EQ(size.w, 0.2f);
    const orvik::Vector4 ratio = convolve.Vector("_Ratio");
    EXPECT_FLOAT_EQ(ratio.x, 1.0f / 21);
    EXPECT_FLOAT_EQ(ratio.z, 1.0f / 20);
    EXPECT_FLOAT_EQ(ratio.w, 1.0f / 16);
    EXPECT_EQ(convolve.Int("_StepSize"), 2);
    EXPECT_EQ(convolve.Int("_BlurSize"), 50);
    EXPECT_TRUE(rec[6].isCopy());
    EXPECT_EQ(rec[6].source.id, mean.target.id);
    EXPECT_EQ(rec[6].target.id, out.get());
}

TEST(LensBlurNineSchedule, OnePassWhateverThePicturePath) {
    for (const char* path : {"/nowhere/none.png", ""}) {
        SCOPED_TRACE(path);
        auto e = MakeLoaded("4_4_9");
        SetPicture(*e, path);
        auto input = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_4_4_9_bokehBlur");
        EXPECT_EQ(rec[0].pass, 5);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
        EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 1.0f);
        EXPECT_EQ(rec[0].Int("_BlurSize"), 50);
    }
}

// ---- copies ---------------------------------------------------------------------------------------

TEST(LensBlurCopies, NoKernelCopiesTheInputExactly) {
    struct Case {
        const char* key;
        const char* param;
        bool isInt;
        double value;
        bool copyDraw;  // a plain copy (else 4_4_9's own pass copies)
    };
    const Case cases[] = {{"4_4_5", "_BlurSigma", false, 0, true},
                          {"4_4_7", "_BlurSigma", false, 0, true},
                          {"4_4_5", "_Scale", false, 0.02, true},  // b = round(0.6 x 22.5 x 0.02) = 0
                          {"4_4_8", "_BlurSigma", true, 0, true},
                          {"4_4_8", "_BlurSize", true, 0, true},
                          {"4_4_9", "_BlurSigma", true, 0, false},
                          {"4_4_9", "_BlurSize", true, 0, false}};
    const Image in = GradientFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.param);
        auto e = MakeLoaded(c.key);
        SetPreview(*e, 1080, 1920);
        SetPicture(*e, "/nowhere/never-read.png");  // a copy never loads the picture
        if (c.isInt) SetInt(*e, c.param, static_cast<int>(c.value));
        else SetDouble(*e, c.param, c.value);
        DrawRecorder rec;
        const Image got = RenderRoot(*e, in);
        EXPECT_EQ(got, in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].isCopy(), c.copyDraw);
    }
}

// ---- pixels -----------------------------------------------------------------------------------

// 15 x 15 black with one white pixel at (7, 7), a 5 x 5 kernel: 4_4_5 / 4_4_7 at quality 1 (c = 1,
// so the working image is the picture itself) with b = round(0.2 x 22.5 x 0.6667) = 3, k = 5.
void SetFiveByFive(ET::ETEffect& e, const std::string& picture) {
    SetPreview(e, 1080, 1920);
    SetPicture(e, picture);
    SetDouble(e, "_Quality", 1);
    SetDouble(e, "_BlurSigma", 0.2);
    SetDouble(e, "_Scale", 0.6667);
}

struct ShapeCase {
    const char* name;
    const char* key;
    int degree;
    int mode;
    double gamma;
    std::vector<std::string> pattern;
    int value;  // by hand, see the instantiation
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class LensBlurShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LensBlurShape, ABrightPixelComesOutInThePicturesShape) {
    const ShapeCase& c = GetParam();
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded(c.key);
    SetFiveByFive(*e, folder.Path("corner.png"));
    SetInt(*e, "_Degree", c.degree);
    SetInt(*e, "_Mode", c.mode);
    SetDouble(*e, "_Balance", c.gamma);
    const Image got = RenderRoot(*e, BrightPixelFixture(15, 15, 7, 7));
    ExpectPattern(got, 7, 7, c.pattern, c.value, 1);
}

// Five kernel taps of weight 1 each; the white pixel is 1 after the gamma, so with mode 0 a pixel of
// the shape is (1 / 5) ^ (1 / e): 51 for e = 1, 0.4472 -> 114 for e = 2. With mode 1 the white tap
// weighs 2 and the four black ones 1: 2 / 6 = 85, and (1 / 3) ^ 0.5 = 0.5774 -> 147 for e = 2.
// _Degree 90 gives the turn of 360 - 90 = 270 degrees, which the kernel picture takes clockwise:
// the corner ends up turned a quarter counter-clockwise.
const std::vector<std::string> kCornerCounterClockwise = {".....", ".....", "#....", "#....", "###.."};
INSTANTIATE_TEST_SUITE_P(
    Cases, LensBlurShape,
    ::testing::Values(ShapeCase{"v5_plain", "4_4_5", 0, 0, 1, kCorner, 51},
                      ShapeCase{"v5_gamma2", "4_4_5", 0, 0, 2, kCorner, 114},
                      ShapeCase{"v5_enhanced", "4_4_5", 0, 1, 1, kCorner, 85},
                      ShapeCase{"v5_enhancedGamma2", "4_4_5", 0, 1, 2, kCorner, 147},
                      ShapeCase{"v5_turned90", "4_4_5", 90, 0, 1, kCornerCounterClockwise, 51},
                      ShapeCase{"v7_plain", "4_4_7", 0, 0, 1, kCorner, 51},
                      ShapeCase{"v7_turned90", "4_4_7", 90, 0, 1, kCornerCounterClockwise, 51},
                      ShapeCase{"v7_turned360", "4_4_7", 360, 0, 1, kCorner, 51}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpreadCase {
    const char* name;
    int degree;
    int step;
    std::vector<std::string> pattern;
};
void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class LensBlurSpreadShape : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(LensBlurSpreadShape, ABrightPixelComesOutInThePicturesShapeAtTheTapSpacing) {
    const SpreadCase& c = GetParam();
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded("4_4_8");
    SetPreview(*e, 1080, 1920);
    SetPicture(*e, folder.Path("corner.png"));
    SetDouble(*e, "_Quality", 1);
    SetInt(*e, "_BlurSize", 2);
    SetInt(*e, "_BlurSigma", 1);  // b = 2, k = 5, the taps step x 2 x 1 / 2 = step pixels apart
    SetInt(*e, "_StepSize", c.step);
    SetDouble(*e, "_Scale", 1);
    SetDouble(*e, "_Radius", 0);  // the mean blur of radius 0 leaves the picture as it is
    SetInt(*e, "_Mode", 0);
    SetInt(*e, "_Degree", c.degree);
    const Image got = RenderRoot(*e, BrightPixelFixture(21, 21, 10, 10));
    ExpectPattern(got, 10, 10, c.pattern, 51, 1);
}

// _Degree 0 turns the picture by 180 degrees in 4_4_8 (start 180); _Degree 90 gives 270 degrees,
// taken clockwise: the corner turned a quarter counter-clockwise, as 4_4_5's _Degree 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, LensBlurSpreadShape,
    ::testing::Values(SpreadCase{"step1", 0, 1, {".....", ".....", "....#", "....#", "..###"}},
                      SpreadCase{"step2", 0, 2,
                                 {".........", ".........", ".........", ".........", "........#", ".........",
                                  "........#", ".........", "....#.#.#"}},
                      SpreadCase{"step1_degree90", 90, 1, kCornerCounterClockwise}),
    [](const auto& info) { return std::string(info.param.name); });

struct DiscCase {
    const char* name;
    int step;
    double radius;
    // Offsets (dx, dy) by hand with their 8-bit value; everything else black.
    std::vector<std::tuple<int, int, int>> taps;
};
void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::tuple<int, int, int>> DiscTaps(int spacing, int inner, int rim, int corner) {
    std::vector<std::tuple<int, int, int>> taps;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int d2 = i * i + j * j;
            const int v = d2 <= 2 ? inner : d2 == 4 ? rim : d2 == 5 ? corner : 0;
            if (v > 0) taps.emplace_back(i * spacing, j * spacing, v);
        }
    return taps;
}

class LensBlurDisc : public ::testing::TestWithParam<DiscCase> {};

TEST_P(LensBlurDisc, ABrightPixelComesOutAsTheDiscOfTaps) {
    const DiscCase& c = GetParam();
    auto e = MakeLoaded("4_4_9");
    SetInt(*e, "_BlurSize", 2);
    SetInt(*e, "_BlurSigma", 1);  // b = 2, the disc of radius 2 taps at _Scale 1
    SetDouble(*e, "_Scale", 1);
    SetInt(*e, "_StepSize", c.step);
    SetDouble(*e, "_Radius", c.radius);
    SetInt(*e, "_Mode", 0);
    const Image got = RenderRoot(*e, BrightPixelFixture(21, 21, 10, 10));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            int want = 0;
            for (const auto& [dx, dy, v] : c.taps)
                if (x == 10 + dx && y == 10 + dy) want = v;
            EXPECT_NEAR(got.at(x, y, 0), want, 1) << x << "," << y;
            EXPECT_EQ(got.at(x, y, 0), got.at(x, y, 2)) << x << "," << y;
        }
}

// Without softness: the 13 taps with i^2 + j^2 <= 4, 255 / 13 = 19.6 -> 20. With _Radius 50 the
// rim is softened over 0.5 taps: the edge at 2.25 taps, so the taps at 0, 1 and 1.41 weigh 1, at 2
// weigh 0.5, at 2.236 weigh 0.028: 9 + 2 + 8 x 0.0279 = 11.223 in all, 255 x (1, 0.5, 0.0279) /
// 11.223 = 22.7, 11.4, 0.63.
INSTANTIATE_TEST_SUITE_P(Cases, LensBlurDisc,
                         ::testing::Values(DiscCase{"hard", 1, 0, DiscTaps(1, 20, 20, 0)},
                                           DiscCase{"hardStep2", 2, 0, DiscTaps(2, 20, 20, 0)},
                                           DiscCase{"softRim", 1, 50, DiscTaps(1, 23, 11, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlatCase {
    const char* name;
    int grey;
    double gamma, brightness, threshold, shadow, smoothness;
    int want;
};
void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class LensBlurFlat : public ::testing::TestWithParam<std::tuple<const char*, FlatCase>> {};

TEST_P(LensBlurFlat, AFlatPictureStaysFlatWithItsHighlightBoost) {
    const auto& [key, c] = GetParam();
    TempFolder folder;
    WritePicture(folder.Path("corner.png"), kCorner);
    auto e = MakeLoaded(key);
    SetPreview(*e, 1080, 1920);
    SetPicture(*e, folder.Path("corner.png"));
    SetDouble(*e, "_Balance", c.gamma);
    SetDouble(*e, "_Brightness", c.brightness);
    SetDouble(*e, "_Threshold", c.threshold);
    SetDouble(*e, "_Shadow", c.shadow);
    SetDouble(*e, "_ThresholdSmooth", c.smoothness);
    SetInt(*e, "_Mode", 1);
    const Image got = RenderRoot(*e, Flat(30, 20, {c.grey, c.grey, c.grey, 255}));
    EXPECT_LE(MaxDifference(got, Flat(30, 20, {c.want, c.want, c.want, 255})), 1);
}

// grey 102 = 0.4 (its luma too), boost 1 + 4 x brightness x h, result (0.4^e x boost)^(1 / e):
//  - threshold 0.3 with no smoothness: h = 1, brightness 0.25: 0.8 -> 204; e = 2: 0.5657 -> 144;
//  - threshold 0.5: h = 0, unchanged;
//  - threshold 0.5, shadow 0.1, smoothness 0.5: the ramp from 0.3 to 0.5, h = smoothstep(0.5) = 0.5,
//    brightness 0.5: boost 2, 204;
//  - nothing below the shadow threshold is boosted (0.4 < 0.6): unchanged;
//  - gamma 2.2 alone: unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LensBlurFlat,
    ::testing::Combine(::testing::Values("4_4_5", "4_4_7", "4_4_8", "4_4_9"),
                       ::testing::Values(FlatCase{"boosted", 102, 1, 0.25, 0.3, 0.1, 0, 204},
                                         FlatCase{"boostedGamma2", 102, 2, 0.25, 0.3, 0.1, 0, 144},
                                         FlatCase{"belowThreshold", 102, 1, 1, 0.5, 0.1, 0, 102},
                                         FlatCase{"halfWayUpTheRamp", 102, 1, 0.5, 0.5, 0.1, 0.5, 204},
                                         FlatCase{"belowShadow", 102, 1, 0.25, 0.3, 0.6, 1, 102},
                                         FlatCase{"gammaOnly", 150, 2.2, 0, 0.8, 0.1, 0.5, 150})),
    [](const auto& info) { return std::string("k") + std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

TEST(LensBlurPixels, AnEmptyKernelLeavesThePictureUnblurred) {
    // A black picture weighs nothing anywhere: rather than a division by zero, the working image
    // itself (here the picture at c = 1) comes out.
    TempFolder folder;
    WritePicture(folder.Path("black.png"), {".....", ".....", ".....", ".....", "....."});
    const Image in = GradientFixture();
    for (const char* key : {"4_4_5", "4_4_7"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFiveByFive(*e, folder.Path("black.png"));
        SetDouble(*e, "_Balance", 2);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

TEST(LensBlurPixels, AWholeWhitePictureIsTheMeanOfTheSquare) {
    // The kernel all 1 over 5 x 5: the mean of the 25 pixels about each pixel, edge pixels repeated.
    TempFolder folder;
    WritePicture(folder.Path("white.png"), {"#####", "#####", "#####", "#####", "#####"});
    const Image in = GradientFixture();
    Image want = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                double sum = 0, alpha = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int sx = std::clamp(x + dx, 0, in.w - 1), sy = std::clamp(y + dy, 0, in.h - 1);
                        const double a = in.at(sx, sy, 3) / 255.0;
                        sum += in.at(sx, sy, ch) / 255.0 * a;
                        alpha += a;
                    }
                want.at(x, y, ch) = Byte(static_cast<int>(std::lround(sum / alpha * 255)));
                if (ch == 0) want.at(x, y, 3) = Byte(static_cast<int>(std::lround(alpha / 25 * 255)));
            }
    auto e = MakeLoaded("4_4_5");
    SetFiveByFive(*e, folder.Path("white.png"));
    SetInt(*e, "_Mode", 0);
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
}

TEST(LensBlurPixels, TheShippedApertureSpreadsAPointIntoARoundDisc) {
    // The default picture, 128 x 128, on the default kernel of a 1080 preview (k = 21), at c = 1.
    const std::string picture =
        (orvik::Resources::Root() / "TimeLineAndResources/AlgorithmResources/ET_Bokeh_12.png").string();
    auto e = MakeLoaded("4_4_5");
    SetPreview(*e, 1080, 1920);
    SetPicture(*e, picture);
    SetDouble(*e, "_Quality", 1);
    SetInt(*e, "_Mode", 0);
    const Image got = RenderRoot(*e, BrightPixelFixture(41, 41, 20, 20));
    long total = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const int dx = x - 20, dy = y - 20;
            total += got.at(x, y, 0);
            // Twelve blades: a quarter turn maps the aperture onto itself.
            EXPECT_NEAR(got.at(x, y, 0), got.at(20 - dy, 20 + dx, 0), 1) << x << "," << y;
            if (std::abs(dx) > 10 || std::abs(dy) > 10) { EXPECT_EQ(got.at(x, y, 0), 0) << x << "," << y; }
        }
    EXPECT_GT(got.at(20, 20, 0), 0);
    EXPECT_GT(got.at(27, 20, 0), 0);
    EXPECT_EQ(got.at(30, 30, 0), 0) << "the corner of the kernel square is outside the round aperture";
    EXPECT_EQ(got.at(10, 10, 0), 0);
    EXPECT_GT(total, 255 / 2) << "the point's light, spread thin (each pixel rounded to 8 bits)";

    // A kernel of 7 (b = round(0.2 x 22.5 x 0.8) = 4) keeps the point's light: some 35 pixels of
    // about 7 each, so the rounding of each stays small against the total.
    auto small = MakeLoaded("4_4_5");
    SetPreview(*small, 1080, 1920);
    SetPicture(*small, picture);
    SetDouble(*small, "_Quality", 1);
    SetDouble(*small, "_BlurSigma", 0.2);
    SetInt(*small, "_Mode", 0);
    const Image seven = RenderRoot(*small, BrightPixelFixture(41, 41, 20, 20));
    long light = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            light += seven.at(x, y, 0);
            if (std::abs(x - 20) > 3 || std::abs(y - 20) > 3) { EXPECT_EQ(seven.at(x, y, 0), 0) << x << "," << y; }
        }
    EXPECT_NEAR(light, 255, 20);
    EXPECT_EQ(seven.at(23, 23, 0), 0) << "the corner of the 7 x 7 square";
}

}  // namespace
}  // namespace lens_blur_test
