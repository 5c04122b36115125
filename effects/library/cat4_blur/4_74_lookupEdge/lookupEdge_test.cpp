// The find-edges family 4_74_0 to 4_74_9: schemas, the edge images against hand-computed steps and
// a CPU reference, the working copies and passes of each render, the format conversions of 4_74_9,
// and the failures.
//
// The edge image (as edge_find.glsl documents it): per channel (or on the Rec. 601 luma, or on
// the red channel of a single-channel picture) the 3x3 Sobel gradient over texels clamped to the
// edge, of the picture smoothed over r texels (the mean of the pixel and four linear-filtered reads
// at (+-r/2, +-r/2) texels); strength |g| clamped to 0..1, so a full black-to-white step (|g| = 4)
// gives 1 on the two pixels beside it and so does any step of a quarter of the contrast. Then strengths below the threshold become 0 (flat), the reading of
// _Type (0: dark edges on white, 1 - e; 1, inverted: bright edges on black, e), the mix towards the
// picture by the opacity, and the black-background removal (coverage = largest channel x alpha,
// colour / largest channel).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_9_lookupEdge.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace lookup_edge_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using E9 = ET::ETEffect_4_74_9_lookupEdge;
using F = ET::ETShaderFactory;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_lookupEdge"; }

class R8Override {
public:
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
    R8Override(const R8Override&) = delete;
    R8Override& operator=(const R8Override&) = delete;
};

// ---- fixtures -------------------------------------------------------------------------------------

// w x h opaque, `left` on columns below `at`, `right` from it on.
Image Step(int w, int h, int at, std::array<int, 3> left, std::array<int, 3> right) {
    return MakeImage(w, h, [=](int x, int) -> std::array<int, 4> {
        const auto& c = x < at ? left : right;
        return {c[0], c[1], c[2], 255};
    });
}
const std::array<int, 3> kBlack{0, 0, 0};
const std::array<int, 3> kWhite{255, 255, 255};

std::shared_ptr<RenderTexture> Target(int w, int h, RenderTextureFormat format = RenderTextureFormat::Default,
                                      int depth = 0) {
    auto rt = RenderTexture::Make(w, h, depth, format);
    rt->Create();
    return rt;
}

// A render target holding the image in `format` (R8 keeps the red channel).
std::shared_ptr<RenderTexture> TargetAs(const Image& img, RenderTextureFormat format = RenderTextureFormat::Default) {
    auto rt = Target(img.w, img.h, format);
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

// The single channel of an R8 target, one byte per pixel, rows bottom-up.
std::vector<std::uint8_t> ReadRed(RenderTexture& t) { return orvik::gpu::ReadPixelsBlocking(t); }

void SetPreview(ET::ETEffect& e, int w, int h) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = orvik::Vector2Int(w, h);
    e.SetFPSParameter(ctx);
}

// ---- CPU reference ------------------------------------------------------------------------------

enum class Tap { Rgb, Luma, Red };

// invert: _Type 1, bright edges on black (e); otherwise dark edges on white (1 - e).
struct EdgeOptions {
    double blur = 0, threshold = 0, opacity = 0;
    bool invert = false, desaturate = false, unmult = false;
};

double Luma(const Rgba& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

// A read clamped to the edge texel centres, then linear-filtered.
Rgba Read(const Image& img, double u, double v) {
    u = std::clamp(u, 0.5 / img.w, 1.0 - 0.5 / img.w);
    v = std::clamp(v, 0.5 / img.h, 1.0 - 0.5 / img.h);
    return SampleBilinear(img, u, v);
}

std::array<double, 3> TapValue(const Rgba& c, Tap kind) {
    if (kind == Tap::Luma) return {Luma(c), Luma(c), Luma(c)};
    if (kind == Tap::Red) return {c[0], c[0], c[0]};
    return {c[0], c[1], c[2]};
}

std::array<double, 3> SmoothTap(const Image& img, double u, double v, double r, Tap kind) {
    auto sum = TapValue(Read(img, u, v), kind);
    if (r <= 0) return sum;
    const double hx = 0.5 * r / img.w, hy = 0.5 * r / img.h;
    for (const auto& [sx, sy] : std::array<std::pair<int, int>, 4>{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}}) {
        const auto t = TapValue(Read(img, u + sx * hx, v + sy * hy), kind);
        for (int c = 0; c < 3; ++c) sum[c] += t[c];
    }
    for (double& s : sum) s *= 0.2;
    return sum;
}

// The edge strength per channel at the pixel centre (u, v).
std::array<double, 3> Sobel(const Image& img, double u, double v, double r, Tap kind) {
    const double dx = 1.0 / img.w, dy = 1.0 / img.h;
    auto at = [&](int i, int j) { return SmoothTap(img, u + i * dx, v + j * dy, r, kind); };
    const auto l00 = at(-1, -1), l10 = at(0, -1), l20 = at(1, -1), l01 = at(-1, 0), l21 = at(1, 0), l02 = at(-1, 1),
               l12 = at(0, 1), l22 = at(1, 1);
    std::array<double, 3> e{};
    for (int c = 0; c < 3; ++c) {
        const double gx = (l20[c] + 2 * l21[c] + l22[c]) - (l00[c] + 2 * l01[c] + l02[c]);
        const double gy = (l02[c] + 2 * l12[c] + l22[c]) - (l00[c] + 2 * l10[c] + l20[c]);
        e[c] = std::clamp(std::sqrt(gx * gx + gy * gy), 0.0, 1.0);
    }
    return e;
}

// The expected image; `ambiguous` marks pixels with a strength within 0.01 of a non-zero
// threshold, where the GPU's rounding may fall on either side.
struct Reference {
    Image img;
    std::vector<bool> ambiguous;
};

// The colour edge image of `img`, mixed with `picture` (by default `img` itself).
Reference ColourReference(const Image& img, const EdgeOptions& o, const Image* picture = nullptr) {
    const Image& pic = picture ? *picture : img;
    Reference ref{img, std::vector<bool>(static_cast<size_t>(img.w * img.h), false)};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double u = (x + 0.5) / img.w, v = (y + 0.5) / img.h;
            auto e = Sobel(img, u, v, o.blur, o.desaturate ? Tap::Luma : Tap::Rgb);
            const Rgba p = Read(pic, u, v);
            std::array<double, 3> pc = o.desaturate ? std::array<double, 3>{Luma(p), Luma(p), Luma(p)}
                                                    : std::array<double, 3>{p[0], p[1], p[2]};
            std::array<double, 4> out{};
            for (int c = 0; c < 3; ++c) {
                if (o.threshold > 0 && std::abs(e[c] - o.threshold) < 0.01) ref.ambiguous[static_cast<size_t>(y * img.w + x)] = true;
                double s = e[c] >= o.threshold ? e[c] : 0.0;
                if (!o.invert) s = 1.0 - s;
                out[c] = s + (pc[c] - s) * std::clamp(o.opacity, 0.0, 1.0);
            }
            out[3] = p[3];
            if (o.unmult) {
                const double m = std::max({out[0], out[1], out[2]});
                if (m <= 0) out = {0, 0, 0, 0};
                else out = {out[0] / m, out[1] / m, out[2] / m, m * p[3]};
            }
            for (int c = 0; c < 4; ++c) ref.img.at(x, y, c) = Byte(static_cast<int>(std::lround(out[c] * 255.0)));
        }
    return ref;
}

// The single-channel edge image of the red channel of `img` (its value v).
std::vector<double> SingleReference(const Image& img, const EdgeOptions& o) {
    std::vector<double> out;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double u = (x + 0.5) / img.w, v = (y + 0.5) / img.h;
            double s = Sobel(img, u, v, o.blur, Tap::Red)[0];
            s = s >= o.threshold ? s : 0.0;
            if (!o.invert) s = 1.0 - s;
            out.push_back(s + (Read(img, u, v)[0] - s) * std::clamp(o.opacity, 0.0, 1.0));
        }
    return out;
}

void ExpectMatches(const Image& got, const Reference& want, int tolerance) {
    ASSERT_EQ(got.w, want.img.w);
    ASSERT_EQ(got.h, want.img.h);
    int misses = 0, compared = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            if (want.ambiguous[static_cast<size_t>(y * got.w + x)]) continue;
            ++compared;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(got.at(x, y, c)) - int(want.img.at(x, y, c)));
                if (d > tolerance && ++misses <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": got " << int(got.at(x, y, c))
                                  << ", want " << int(want.img.at(x, y, c));
            }
        }
    EXPECT_EQ(misses, 0);
    EXPECT_GE(compared * 4, got.w * got.h * 3) << "too few pixels away from the threshold";
}

// ---- schemas ---------------------------------------------------------------------------------------

class LookupEdgeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LookupEdgeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const std::vector<ParamSpec> kPlain{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                    {"_Type", ETParamType::Int, "0", "反转"},
                                    {"_Opacity", ETParamType::Double, "0", "与原图混合"}};
const std::vector<ParamSpec> kThreshold{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                        {"_IntensityBlur", ETParamType::Double, "0", "平滑化", Style::Slider, 0, 10},
                                        {"_Threshold", ETParamType::Double, "0", "阈值", Style::Slider, 0, 1},
                                        {"_Type", ETParamType::Int, "0", "反转"},
                                        {"_Mode", ETParamType::Int, "0", "去色"},
                                        {"_Opacity", ETParamType::Double, "0", "与原图混合"}};
const std::vector<ParamSpec> kNine{
    {"_InputTex", ETParamType::RetainInput, "null", "输入"},
    {"_IntensityBlur", ETParamType::Double, "1", "平滑化", Style::Slider, 0, 10},
    {"_Threshold", ETParamType::Double, "0.2", "阈值", Style::Slider, 0, 1},
    {"_Type", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
    {"_Mode", ETParamType::Int, "0", "去色", Style::List, 0, 0, {{"彩色", "0"}, {"单色", "1"}}},
    {"_Style", ETParamType::Int, "0", "去黑底"},
    {"_Opacity", ETParamType::Double, "0", "与原图混合", Style::Slider, 0, 1},
    {"_ModeA", ETParamType::Int, "0", "输出类型", Style::List, 0, 0, {{"RGBA", "0"}, {"R8", "1"}}}};

INSTANTIATE_TEST_SUITE_P(
    LookupEdge, LookupEdgeSchema,
    ::testing::Values(
        KeySpec{"4_74_0", &ET::ETEffect_4_74_0_lookupEdge::GetEffectDescription, "<4_74_0>[查找边缘]", 20211021, kPlain},
        KeySpec{"4_74_1", &ET::ETEffect_4_74_1_lookupEdge::GetEffectDescription, "<4_74_1>[查找边缘]", 20220517, kPlain},
        KeySpec{"4_74_2", &ET::ETEffect_4_74_2_lookupEdge::GetEffectDescription, "<4_74_2>[查找边缘]", 20220531, kPlain},
        KeySpec{"4_74_3", &ET::ETEffect_4_74_3_lookupEdge::GetEffectDescription, "<4_74_3>[查找边缘][阈值版]", 20221026,
                kThreshold},
        KeySpec{"4_74_4", &ET::ETEffect_4_74_4_lookupEdge::GetEffectDescription, "<4_74_4>[查找边缘][阈值版]", 20221026,
                kThreshold},
        KeySpec{"4_74_5", &ET::ETEffect_4_74_5_lookupEdge::GetEffectDescription,
                "<4_74_5>[查找边缘][阈值版][支持R8]", 20230511, kThreshold},
        KeySpec{"4_74_6", &ET::ETEffect_4_74_6_lookupEdge::GetEffectDescription,
                "<4_74_6>[查找边缘][阈值版][支持R8][加入去黑底流程]", 20230511, kThreshold},
        KeySpec{"4_74_7", &ET::ETEffect_4_74_7_lookupEdge::GetEffectDescription,
                "<4_74_7>[查找边缘][阈值版][支持R8]", 20230511, kThreshold},
        KeySpec{"4_74_8", &ET::ETEffect_4_74_8_lookupEdge::GetEffectDescription,
                "<4_74_8>[查找边缘][阈值版][支持R8][加入去黑底流程]", 20230511, kThreshold},
        KeySpec{"4_74_9", &ET::ETEffect_4_74_9_lookupEdge::GetEffectDescription, "<4_74_9>[查找边缘]", 20240419, kNine}),
    KeySpecName);

// ---- a black-to-white step, by hand ------------------------------------------------------------------

struct StepCase {
    const char* key;
    bool removesBlack;  // 4_74_6 and 4_74_8
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.key; }

class LookupEdgeStep : public ::testing::TestWithParam<StepCase> {};

// 8 x 8, black on columns 0..3 and white on 4..7: the Sobel strength is 1 on columns 3 and 4 and 0
// on the flat columns. _Type 0 draws black edges on white, _Type 1 (inverted) white edges on black.
// With the black background removed, the black turns transparent: _Type 1 leaves white edges at
// alpha 1 on a clear picture, _Type 0 white flat columns at alpha 1 with the edges clear.
TEST_P(LookupEdgeStep, MarksTheStepLeavesFlatAreasFlatAndInvertsWithType) {
    const StepCase& c = GetParam();
    const Image in = Step(8, 8, 4, kBlack, kWhite);
    for (int type : {0, 1}) {
        SCOPED_TRACE("_Type " + std::to_string(type));
        auto e = MakeLoaded(c.key);
        SetPreview(*e, 480, 270);  // 4_74_2 to 4_74_4 draw straight from the input with this preview
        SetInt(*e, "_Type", type);
        if (std::string(c.key) == "4_74_9") {
            SetDouble(*e, "_IntensityBlur", 0.0);
            SetDouble(*e, "_Threshold", 0.0);
        }
        SetTexture(*e, "_InputTex", TargetAs(in));
        auto out = MakeTarget(8, 8);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool edge = x == 3 || x == 4;
                const bool bright = edge == (type == 1);
                std::array<int, 4> want;
                if (c.removesBlack) want = bright ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0};
                else want = bright ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(got.at(x, y, k), want[static_cast<size_t>(k)], 1) << "(" << x << ", " << y << ") " << k;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(LookupEdge, LookupEdgeStep,
                         ::testing::Values(StepCase{"4_74_0", false}, StepCase{"4_74_1", false},
                                           StepCase{"4_74_2", false}, StepCase{"4_74_3", false},
                                           StepCase{"4_74_4", false}, StepCase{"4_74_5", false},
                                           StepCase{"4_74_6", true}, StepCase{"4_74_7", false},
                                           StepCase{"4_74_8", true}, StepCase{"4_74_9", false}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

// A red-to-blue step: each channel has its own edge (red and blue 1, green 0); desaturated, the
// luma steps by 0.299 - 0.114 = 0.185, a gradient of 4 x 0.185 = 0.74. With the default _Type 0
// (dark edges on white) the colour edge is 1 - (1, 0, 1) = green (0, 255, 0) and the grey edge
// 1 - 0.74 = 0.26 (66 of 255), on white flat columns.
TEST(LookupEdgeDesaturate, ColourEdgesPerChannelAndGreyEdgesOfTheLuma) {
    const Image in = Step(8, 4, 4, {255, 0, 0}, {0, 0, 255});
    for (int mode : {0, 1}) {
        SCOPED_TRACE("_Mode " + std::to_string(mode));
        auto e = MakeLoaded("4_74_5");
        SetInt(*e, "_Mode", mode);
        SetTexture(*e, "_InputTex", TargetAs(in));
        auto out = MakeTarget(8, 4);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 2 * mode);
        const Image got = ReadBack(*out);
        const std::array<int, 3> edge = mode == 0 ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{66, 66, 66};
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got.at(x, 1, k), (x == 3 || x == 4) ? edge[static_cast<size_t>(k)] : 255, 1) << x << " " << k;
    }
}

// A step from 0 to 32 has strength 4 x 32 / 255 = 128 / 255 = 0.502: kept whole below that
// threshold, gone above it (the edge pixel then reads as flat), before _Type chooses the reading. Inverted (_Type 1) the
// kept edge is grey 128 on black and the dropped one black; the removal of the black background
// then gives white at coverage 0.502, or nothing. Plain (_Type 0) the kept edge is 1 - 0.502 = 0.498
// (127) and the dropped one white like the flat columns, which the removal keeps opaque.
TEST(LookupEdgeThreshold, DropsStrengthsBelowTheThreshold) {
    const Image in = Step(8, 4, 4, kBlack, {32, 32, 32});
    struct Case {
        const char* key;
        int type;
        double threshold;
        std::array<int, 4> edge;
    };
    for (const Case& c :
         {Case{"4_74_5", 1, 0.4, {128, 128, 128, 255}}, Case{"4_74_5", 1, 0.6, {0, 0, 0, 255}},
          Case{"4_74_5", 0, 0.4, {127, 127, 127, 255}}, Case{"4_74_5", 0, 0.6, {255, 255, 255, 255}},
          Case{"4_74_6", 1, 0.4, {255, 255, 255, 128}}, Case{"4_74_6", 1, 0.6, {0, 0, 0, 0}},
          Case{"4_74_6", 0, 0.4, {255, 255, 255, 127}}, Case{"4_74_6", 0, 0.6, {255, 255, 255, 255}},
          Case{"4_74_3", 1, 0.4, {128, 128, 128, 255}}, Case{"4_74_3", 1, 0.6, {0, 0, 0, 255}},
          Case{"4_74_3", 0, 0.6, {255, 255, 255, 255}}}) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " threshold " +
                     std::to_string(c.threshold));
        auto e = MakeLoaded(c.key);
        SetPreview(*e, 270, 480);
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Threshold", c.threshold);
        SetTexture(*e, "_InputTex", TargetAs(in));
        auto out = MakeTarget(8, 4);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got.at(3, 2, k), c.edge[static_cast<size_t>(k)], 1) << k;
            EXPECT_NEAR(got.at(4, 2, k), c.edge[static_cast<size_t>(k)], 1) << k;
        }
    }
}

// The line drawings of the composite looks ask 4_74_7 and 4_74_8 for _Threshold 1 with smoothing and
// _Type 1: the strong edges must reach 1 and stay. 8 x 8, black on columns 0..3, `level` on 4..7.
// Smoothed over 2.3 texels (the pixel and four reads 1.15 texels off diagonally), a column x reads
// S(x) = 0.2 (v(x) + 2 L(x - 1.15) + 2 L(x + 1.15)) times the level: S(0..7) = 0, 0, 0.06, 0.4,
// 0.6, 0.94, 1, 1; the gradient at column x is 4 (S(x + 1) - S(x - 1)): 0, 0.24, 1.6, 2.16, 2.16,
// 1.6, 0.24, 0 times the level. A full step saturates on columns 2..5 (kept by threshold 1), columns
// 1 and 6 (0.24) are dropped. A step of 26 / 255 (0.102) peaks at 2.16 x 0.102 = 0.22, dropped by
// threshold 1; unsmoothed it has 4 x 0.102 = 0.408 (104 of 255) on columns 3 and 4, kept by 0.3;
// smoothed with no threshold it reads 2.16, 1.6, 0.24 x 26 = 56, 42, 6 of 255.
TEST(LookupEdgeThreshold, ThresholdOneKeepsTheStrongSmoothedEdgesOnly) {
    struct Case {
        const char* name;
        int level;
        double blur, threshold;
        std::array<int, 8> columns;  // the bright edge value of each column, _Type 1
    };
    const Case cases[] = {
        {"full step smoothed, threshold 1", 255, 2.3, 1.0, {0, 0, 255, 255, 255, 255, 0, 0}},
        {"weak step smoothed, threshold 1", 26, 2.3, 1.0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"weak step unsmoothed, threshold 0.3", 26, 0.0, 0.3, {0, 0, 0, 104, 104, 0, 0, 0}},
        {"weak step smoothed, no threshold", 26, 2.3, 0.0, {0, 6, 42, 56, 56, 42, 6, 0}},
    };
    for (const char* key : {"4_74_7", "4_74_8"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.name);
            const bool removesBlack = std::string(key) == "4_74_8";
            auto e = MakeLoaded(key);
            SetDouble(*e, "_IntensityBlur", c.blur);
            SetDouble(*e, "_Threshold", c.threshold);
            SetInt(*e, "_Type", 1);
            SetTexture(*e, "_InputTex", TargetAs(Step(8, 8, 4, kBlack, {c.level, c.level, c.level})));
            auto out = MakeTarget(8, 8);
            RenderInto(*e, out);
            const Image got = ReadBack(*out);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int v = c.columns[static_cast<size_t>(x)];
                    std::array<int, 4> want{v, v, v, 255};
                    if (removesBlack) want = v > 0 ? std::array<int, 4>{255, 255, 255, v} : std::array<int, 4>{0, 0, 0, 0};
                    for (int k = 0; k < 4; ++k)
                        ASSERT_NEAR(got.at(x, y, k), want[static_cast<size_t>(k)], 1) << "(" << x << ", " << y << ") " << k;
                }
        }
}

// ---- the colour passes against the CPU reference ----------------------------------------------------

struct ReferenceCase {
    const char* name;
    const char* key;
    EdgeOptions o;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class LookupEdgeReference : public ::testing::TestWithParam<ReferenceCase> {};

// The 16 x 16 gradient with a checker and an alpha pattern, straight from the input (a preview of
// 480 for 4_74_2 to 4_74_4; inputs of 480 or less for 4_74_5 to 4_74_8; k = 1 for 4_74_9).
TEST_P(LookupEdgeReference, AgreesWithTheCpuReference) {
    const ReferenceCase& c = GetParam();
    const Image in = GradientFixture();
    auto e = MakeLoaded(c.key);
    SetPreview(*e, 854, 480);
    const bool plain = std::string(c.key) <= "4_74_2";
    SetInt(*e, "_Type", c.o.invert ? 1 : 0);
    SetDouble(*e, "_Opacity", c.o.opacity);
    if (!plain) {
        SetDouble(*e, "_IntensityBlur", c.o.blur);
        SetDouble(*e, "_Threshold", c.o.threshold);
        if (std::string(c.key) == "4_74_9") SetInt(*e, "_Style", c.o.unmult ? 1 : 0);
        else SetInt(*e, "_Mode", c.o.desaturate ? 1 : 0);
    }
    SetTexture(*e, "_InputTex", TargetAs(in));
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    const Reference want = ColourReference(in, c.o);
    ExpectMatches(ReadBack(*out), want, 3);
    if (c.o.threshold > 0) {
        EdgeOptions unthresholded = c.o;
        unthresholded.threshold = 0;
        EXPECT_GT(MaxDifference(ColourReference(in, unthresholded).img, want.img), 10) << "the threshold drops edges";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LookupEdge, LookupEdgeReference,
    ::testing::Values(
        ReferenceCase{"k0_Plain", "4_74_0", {}},
        ReferenceCase{"k1_InvertedHalfMixed", "4_74_1", {.opacity = 0.4, .invert = true}},
        ReferenceCase{"k2_Mixed", "4_74_2", {.opacity = 0.75}},
        ReferenceCase{"k3_SmoothedByTwoTexels", "4_74_3", {.blur = 2}},
        ReferenceCase{"k3_SmoothedBetweenTexels", "4_74_3", {.blur = 3.3}},
        ReferenceCase{"k4_ThresholdDesaturatedInverted", "4_74_4", {.threshold = 0.3, .invert = true, .desaturate = true}},
        ReferenceCase{"k5_Threshold", "4_74_5", {.threshold = 0.33}},
        ReferenceCase{"k5_DesaturatedMixed", "4_74_5", {.opacity = 0.3, .desaturate = true}},
        ReferenceCase{"k6_InvertedRemovesBlack", "4_74_6", {.blur = 1, .invert = true, .unmult = true}},
        ReferenceCase{"k7_InvertedSmoothed", "4_74_7", {.blur = 1.5, .invert = true}},
        ReferenceCase{"k8_RemovesBlackMixed", "4_74_8", {.opacity = 0.5, .desaturate = true, .unmult = true}},
        ReferenceCase{"k9_Defaults", "4_74_9", {.blur = 1, .threshold = 0.2}},
        ReferenceCase{"k9_RemovesBlackMixed", "4_74_9", {.blur = 0.5, .opacity = 0.5, .invert = true, .unmult = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A flat picture has no edges, however much it is smoothed, up to its frame: all white with
// _Type 0, all black with _Type 1, at the picture's alpha.
TEST(LookupEdgeFlat, StaysFlatWhenSmoothed) {
    const Image in = Flat(16, 16, {90, 160, 30, 200});
    for (const char* key : {"4_74_3", "4_74_5", "4_74_9"})
        for (int type : {0, 1}) {
            SCOPED_TRACE(std::string(key) + " type " + std::to_string(type));
            auto e = MakeLoaded(key);
            SetPreview(*e, 480, 480);
            SetDouble(*e, "_IntensityBlur", 10.0);
            SetInt(*e, "_Type", type);
            SetTexture(*e, "_InputTex", TargetAs(in));
            auto out = MakeTarget(16, 16);
            RenderInto(*e, out);
            const int v = type == 0 ? 255 : 0;
            EXPECT_EQ(ReadBack(*out), Flat(16, 16, {v, v, v, 200}));
        }
}

// ---- single-channel inputs --------------------------------------------------------------------------

// An R8 input of the gradient's red channel into an R8 output, through each pass 4 + _Type + 2 x _Mode.
TEST(LookupEdgeSingleChannel, R8InputsDrawTheSingleChannelPasses) {
    const Image in = GradientFixture();
    struct Case {
        const char* key;
        int type, mode;
        EdgeOptions o;
    };
    for (const Case& c : {Case{"4_74_5", 0, 0, {}}, Case{"4_74_5", 1, 0, {.invert = true}},
                          Case{"4_74_7", 0, 1, {.blur = 2, .opacity = 0.5}},
                          Case{"4_74_6", 1, 1, {.invert = true}}, Case{"4_74_8", 0, 0, {.blur = 1}}}) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_IntensityBlur", c.o.blur);
        SetDouble(*e, "_Opacity", c.o.opacity);
        SetTexture(*e, "_InputTex", TargetAs(in, RenderTextureFormat::R8));
        auto out = Target(16, 16, RenderTextureFormat::R8);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 4 + c.type + 2 * c.mode);
        const auto got = ReadRed(*out);
        const auto want = SingleReference(in, c.o);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_NEAR(got[i], std::lround(want[i] * 255.0), 3) << "pixel " << i % 16 << ", " << i / 16;
    }
}

// ---- working copies -----------------------------------------------------------------------------------

// 4_74_2: a preview with a side of 480 draws straight from the input; any other preview draws from a
// copy whose shorter side is 480 (1080 x 1920 -> 480 x 853; 16 x 8 is enlarged to 960 x 480).
TEST(LookupEdgeWorkingCopy, PreviewDecidesForTwoThreeAndFour) {
    struct Case {
        const char* key;
        int previewW, previewH, inW, inH;
        int copyW, copyH;  // 0: straight
    };
    for (const Case& c : {Case{"4_74_2", 480, 854, 1080, 1920, 0, 0}, Case{"4_74_2", 1080, 1920, 1080, 1920, 480, 853},
                          Case{"4_74_3", 854, 480, 64, 32, 0, 0}, Case{"4_74_3", 1920, 1080, 16, 8, 960, 480},
                          Case{"4_74_4", 1920, 1080, 1920, 1080, 853, 480}}) {
        SCOPED_TRACE(std::string(c.key) + " preview " + std::to_string(c.previewW) + "x" + std::to_string(c.previewH));
        auto e = MakeLoaded(c.key);
        SetPreview(*e, c.previewW, c.previewH);
        auto input = Target(c.inW, c.inH);
        SetTexture(*e, "_InputTex", input);
        auto out = Target(c.inW, c.inH);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, out.get());
        if (c.copyW == 0) {
            EXPECT_EQ(rec.size(), 1u);
            EXPECT_EQ(own[0].Texture("_InputTex").id, input.get());
            continue;
        }
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.width, c.copyW);
        EXPECT_EQ(rec[0].target.height, c.copyH);
        EXPECT_EQ(rec[0].target.format, GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(own[0].Texture("_InputTex").id, rec[0].target.id);
    }
}

// 4_74_5 to 4_74_8: inputs of 480 or less on a side are drawn straight; larger ones through a copy
// in their own format, reduced to a shorter side of 480 (4_74_8: kept at their own size).
TEST(LookupEdgeWorkingCopy, InputSizeDecidesForFiveToEight) {
    struct Case {
        const char* key;
        int w, h;
        RenderTextureFormat format;
        int copyW, copyH;  // 0: straight
    };
    for (const Case& c : {Case{"4_74_5", 480, 270, RenderTextureFormat::Default, 0, 0},
                          Case{"4_74_5", 1920, 1080, RenderTextureFormat::Default, 853, 480},
                          Case{"4_74_5", 481, 481, RenderTextureFormat::Default, 480, 480},
                          Case{"4_74_5", 1080, 1920, RenderTextureFormat::R8, 480, 853},
                          Case{"4_74_6", 600, 481, RenderTextureFormat::Default, 598, 480},
                          Case{"4_74_7", 481, 300, RenderTextureFormat::R8, 0, 0},
                          Case{"4_74_8", 1920, 1080, RenderTextureFormat::Default, 1920, 1080},
                          Case{"4_74_8", 480, 270, RenderTextureFormat::Default, 0, 0}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeLoaded(c.key);
        auto input = Target(c.w, c.h, c.format);
        SetTexture(*e, "_InputTex", input);
        auto out = Target(c.w, c.h, c.format);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].pass, c.format == RenderTextureFormat::R8 ? 4 : 0);
        EXPECT_EQ(own[0].target.id, out.get());
        if (c.copyW == 0) {
            EXPECT_EQ(rec.size(), 1u);
            EXPECT_EQ(own[0].Texture("_InputTex").id, input.get());
            continue;
        }
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.width, c.copyW);
        EXPECT_EQ(rec[0].target.height, c.copyH);
        EXPECT_EQ(rec[0].target.format, input->graphicsFormat());
        EXPECT_EQ(own[0].Texture("_InputTex").id, rec[0].target.id);
    }
}

// The pass of 4_74_5 to 4_74_8 follows _Type and _Mode, plus 4 for R8 inputs, whatever the caller asks.
TEST(LookupEdgePass, FollowsTypeModeAndTheInputFormat) {
    for (const char* key : {"4_74_5", "4_74_6", "4_74_7", "4_74_8"})
        for (RenderTextureFormat format : {RenderTextureFormat::Default, RenderTextureFormat::R8})
            for (int type : {0, 1})
                for (int mode : {0, 1}) {
                    // Set as a parent sets a child's values, then drawn with another pass index.
                    auto e = MakeLoaded(key);
                    e->SetupIntegerValue(F::S_Type, F::P_Type, type);
                    e->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
                    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, Target(16, 16, format), "");
                    auto out = Target(16, 16, format);
                    DrawRecorder rec;
                    ASSERT_EQ(e->DoBlit(0, 0, out, 6), ET::ETRenderStatus::Rendered);
                    ASSERT_EQ(rec.size(), 1u);
                    const int want = (type == 0 && mode == 0)   ? 0
                                     : (type == 1 && mode == 0) ? 1
                                     : (type == 0)              ? 2
                                                                : 3;
                    EXPECT_EQ(rec[0].pass, want + (format == RenderTextureFormat::R8 ? 4 : 0))
                        << key << " type " << type << " mode " << mode;
                }
}

// ---- failures ------------------------------------------------------------------------------------------

std::string RenderFailure(ET::ETEffect& e, DrawRecorder& rec) {
    auto out = MakeTarget(16, 16);
    try {
        (void)e.Render(nullptr, out).GetResult();
    } catch (const ET::ETAssertError& err) {
        EXPECT_EQ(rec.size(), 0u) << "nothing is drawn";
        EXPECT_EQ(e.HeldTemporaryCount(), 0u);
        return err.what();
    }
    return "no failure";
}

TEST(LookupEdgeFailure, SwitchesOutsideZeroAndOneFail) {
    struct Case {
        int type, mode;
    };
    for (const char* key : {"4_74_5", "4_74_6", "4_74_7", "4_74_8"})
        for (const Case& c : {Case{2, 0}, Case{0, 2}, Case{-1, 1}, Case{1, 5}}) {
            SCOPED_TRACE(std::string(key) + " type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Type", c.type);
            SetInt(*e, "_Mode", c.mode);
            SetTexture(*e, "_InputTex", TargetAs(GradientFixture(), RenderTextureFormat::R8));
            DrawRecorder rec;
            EXPECT_EQ(RenderFailure(*e, rec), ET::ETDebug::AssertTag() + "_Mode 和 _Type 只能是 0 或者 1");
        }
}

TEST(LookupEdgeFailure, ImageTexturesAndMissingInputsFail) {
    for (const char* key : {"4_74_5", "4_74_6", "4_74_7", "4_74_8"}) {
        SCOPED_TRACE(key);
        {
            auto e = MakeLoaded(key);
            SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
            DrawRecorder rec;
            EXPECT_EQ(RenderFailure(*e, rec), ET::ETDebug::AssertTag() + "input对象必须是 RenderTexture");
        }
        {
            // A parent that binds no input: the framework refuses a hosted effect without one, a
            // child is drawn as it is.
            auto e = MakeLoaded(key);
            auto out = MakeTarget(16, 16);
            DrawRecorder rec;
            std::string message = "no failure";
            try {
                (void)e->DoBlit(0, 0, out, 0);
            } catch (const ET::ETAssertError& err) {
                message = err.what();
            }
            EXPECT_EQ(message, ET::ETDebug::AssertTag() + "input对象必须是 RenderTexture");
            EXPECT_EQ(rec.size(), 0u);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        }
    }
}

// ---- 4_74_9 ----------------------------------------------------------------------------------------------

// T1 is the output scaled by 1 / k, k = max(min(w, h) / 480, 1): 1920 x 1080 -> 853 x 480 (k = 2.25),
// 400 x 300 -> 400 x 300 (k = 1), 480 x 1000 -> 480 x 1000.
TEST(LookupEdgeNine, WorksInTheOutputScaledToAShorterSideOfAtMost480) {
    struct Case {
        int w, h, t1w, t1h;
    };
    for (const Case& c : {Case{1920, 1080, 853, 480}, Case{400, 300, 400, 300}, Case{480, 1000, 480, 1000},
                          Case{1080, 1921, 480, 853}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeLoaded("4_74_9");
        auto input = Target(64, 32);
        SetTexture(*e, "_InputTex", input);
        auto out = Target(c.w, c.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.width, c.t1w);
        EXPECT_EQ(rec[0].target.height, c.t1h);
        EXPECT_EQ(rec[0].target.format, GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(rec[1].pass, 0);
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
        EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
    }
}

// An R8 input with _ModeA 0: a copy into an R8 T1, pass 1 into the output, then pass 2 from the
// output into an RGBA T2 of the output's size, copied back into the output. With the default _Type 0
// the black-to-white step gives black edges on white, opaque.
TEST(LookupEdgeNine, SingleChannelInputToRgbaOutputConvertsWithPassTwo) {
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8 supported" : "no R8");
        R8Override over(r8);
        auto e = MakeLoaded("4_74_9");
        SetDouble(*e, "_IntensityBlur", 0.0);
        SetDouble(*e, "_Threshold", 0.0);
        SetInt(*e, "_Mode", 0);  // an R8_UNorm input is single channel whatever _Mode says
        auto input = TargetAs(Step(8, 4, 4, kBlack, kWhite), RenderTextureFormat::R8);
        SetTexture(*e, "_InputTex", input);
        auto out = Target(8, 4);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 4u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.format, r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
        EXPECT_EQ(rec[2].pass, 2);
        EXPECT_EQ(rec[2].Texture("_InputTex").id, out.get());
        EXPECT_EQ(rec[2].target.width, 8);
        EXPECT_EQ(rec[2].target.height, 4);
        EXPECT_EQ(rec[2].target.format, GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_TRUE(rec[3].isCopy());
        EXPECT_EQ(rec[3].source.id, rec[2].target.id);
        EXPECT_EQ(rec[3].target.id, out.get());
        const Image got = ReadBack(*out);
        for (int x = 0; x < 8; ++x) {
            const int v = (x == 3 || x == 4) ? 0 : 255;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(x, 2, k), v, 1) << x;
            EXPECT_EQ(got.at(x, 2, 3), 255) << x;
        }
    }
}

// A colour input with _Mode 1 and _ModeA 1: pass 3 turns it into the single-channel T1, pass 1 draws
// the edges into the output, and nothing converts afterwards. _Type 1: bright edges on black.
TEST(LookupEdgeNine, ColourInputTakenAsSingleChannelConvertsFirst) {
    auto e = MakeLoaded("4_74_9");
    SetDouble(*e, "_IntensityBlur", 0.0);
    SetDouble(*e, "_Threshold", 0.0);
    SetInt(*e, "_Type", 1);
    SetInt(*e, "_Mode", 1);
    SetInt(*e, "_ModeA", 1);
    // Luma of (255, 0, 0) is 0.299 (76 of 255 in T1), of (0, 0, 255) 0.114 (29): a step of 47 / 255,
    // a gradient of 4 x 47 = 188 of 255 on the two edge columns.
    auto input = TargetAs(Step(8, 4, 4, {255, 0, 0}, {0, 0, 255}));
    SetTexture(*e, "_InputTex", input);
    auto out = Target(8, 4, RenderTextureFormat::R8);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].pass, 3);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_EQ(rec[0].target.format, COMTextureHelper::SupportsR8Texture() ? GraphicsFormat::R8_UNorm
                                                                          : GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(rec[1].pass, 1);
    EXPECT_EQ(rec[1].target.id, out.get());
    EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
    const auto got = ReadRed(*out);
    for (int x = 0; x < 8; ++x) EXPECT_NEAR(got[static_cast<size_t>(8 + x)], (x == 3 || x == 4) ? 188 : 0, 1) << x;
}

// A colour result converted to one channel (_ModeA 1 after pass 0) is its luma times its alpha; a
// single-channel result with _Style 1 becomes white at the value's coverage. Both with _Type 1
// (bright edges on black), the second for an edge of 128 / 255 (a step of 32: 4 x 32 = 128); the first also with _Type 0, where
// the edge is 1 - (0, 1, 0) = magenta, luma 0.299 + 0.114 = 0.413 (105 of 255), on white (255).
TEST(LookupEdgeNine, FinalConversionsCarryTheValue) {
    for (int type : {1, 0}) {
        SCOPED_TRACE("_Type " + std::to_string(type));
        auto e = MakeLoaded("4_74_9");
        SetDouble(*e, "_IntensityBlur", 0.0);
        SetDouble(*e, "_Threshold", 0.0);
        SetInt(*e, "_Type", type);
        SetInt(*e, "_ModeA", 1);
        SetTexture(*e, "_InputTex", TargetAs(Step(8, 4, 4, kBlack, {0, 255, 0})));
        auto out = Target(8, 4);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 4u);
        EXPECT_EQ(rec[1].pass, 0);
        EXPECT_EQ(rec[2].pass, 3);
        // The green edge (0, 1, 0) has luma 0.587 = 150 of 255; a copy of the R8 T2 reads it as red.
        const int edge = type == 1 ? 150 : 105, flat = type == 1 ? 0 : 255;
        const Image got = ReadBack(*out);
        for (int x = 0; x < 8; ++x) EXPECT_NEAR(got.at(x, 1, 0), (x == 3 || x == 4) ? edge : flat, 1) << x;
    }
    {
        auto e = MakeLoaded("4_74_9");
        SetDouble(*e, "_IntensityBlur", 0.0);
        SetDouble(*e, "_Threshold", 0.0);
        SetInt(*e, "_Type", 1);
        SetInt(*e, "_Style", 1);
        SetTexture(*e, "_InputTex", TargetAs(Step(8, 4, 4, kBlack, {32, 32, 32}), RenderTextureFormat::R8));
        auto out = Target(8, 4);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        for (int x = 0; x < 8; ++x) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(got.at(x, 1, k), 255) << x;
            EXPECT_NEAR(got.at(x, 1, 3), (x == 3 || x == 4) ? 128 : 0, 1) << x;
        }
    }
}

// Pass 0 mixes with, and takes the alpha of, the unprocessed input bound as _InputTexBottom, not the
// working copy: a 1280 x 720 output works on 853 x 480, yet with _Opacity 1 the output is the input.
TEST(LookupEdgeNine, MixesWithTheUnprocessedInput) {
    const Image in = MakeImage(1280, 720, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 100 + (x % 3) * 50};
    });
    auto e = MakeLoaded("4_74_9");
    SetDouble(*e, "_Opacity", 1.0);
    SetTexture(*e, "_InputTex", TargetAs(in));
    auto out = Target(1280, 720);
    RenderInto(*e, out);
    EXPECT_EQ(MaxDifference(ReadBack(*out), in), 0);
}

// ---- typed setup --------------------------------------------------------------------------------------

TEST(LookupEdgeSetupParams, ThresholdVersionsSetTheirSixValues) {
    for (const char* key : {"4_74_3", "4_74_4", "4_74_5", "4_74_6", "4_74_7", "4_74_8"}) {
        SCOPED_TRACE(key);
        auto base = MakeLoaded(key);
        auto input = TargetAs(GradientFixture());
        if (auto e = std::dynamic_pointer_cast<ET::ETLookupEdgeThresholdPreviewScaled>(base))
            e->SetupParams(input, 2.5, 0.3, 1, 1, 0.25);
        else if (auto e5 = std::dynamic_pointer_cast<ET::ETLookupEdgeSingleChannel>(base))
            e5->SetupParams(input, 2.5, 0.3, 1, 1, 0.25);
        else FAIL() << "no typed setup";
        SetPreview(*base, 480, 480);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        ASSERT_EQ(base->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        const RecordedDraw& d = rec[0];
        EXPECT_EQ(d.Texture("_InputTex").id, input.get());
        EXPECT_FLOAT_EQ(d.Float("_IntensityBlur"), 2.5f);
        EXPECT_FLOAT_EQ(d.Float("_Threshold"), 0.3f);
        EXPECT_EQ(d.Int("_Type"), 1);
        EXPECT_EQ(d.Int("_Mode"), 1);
        EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.25f);
        // 4_74_3 and 4_74_4 draw the caller's pass; 4_74_5 to 4_74_8 choose pass 3 for (1, 1).
        EXPECT_EQ(d.pass, std::string(key) < "4_74_5" ? 0 : 3);
    }
}

TEST(LookupEdgeSetupParams, NineSetsFormatsAndRemovalOnTheirKeys) {
    auto e = MakeLoadedAs<E9>("4_74_9");
    auto input = TargetAs(GradientFixture());
    e->SetupParams(input, 2.5, 0.1, 1, 0.3, 1, E9::Format::R8, E9::Format::RGBA);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const auto own = rec.DrawsOf(ShaderOf("4_74_9"));
    ASSERT_EQ(own.size(), 3u);  // pass 3 (colour to one channel), pass 1, pass 2 (back to RGBA)
    EXPECT_EQ(own[0].pass, 3);
    EXPECT_EQ(own[1].pass, 1);
    EXPECT_EQ(own[2].pass, 2);
    const RecordedDraw& d = own[1];
    EXPECT_EQ(d.Texture("_InputTexBottom").id, input.get());
    EXPECT_FLOAT_EQ(d.Float("_IntensityBlur"), 2.5f);
    EXPECT_FLOAT_EQ(d.Float("_Threshold"), 0.1f);
    EXPECT_EQ(d.Int("_Type"), 1);
    EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.3f);
    EXPECT_EQ(d.Int("_Style"), 1);
    EXPECT_EQ(d.Int("_Mode"), 1);
    EXPECT_EQ(d.Int("_ModeA"), 0);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

}  // namespace
}  // namespace lookup_edge_test
