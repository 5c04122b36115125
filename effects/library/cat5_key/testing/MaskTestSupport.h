#pragma once
// Tests of the layer masks (5_5, 5_6, 5_38, 5_39, 5_42): their schemas, the two-input masks
// against a CPU reference of their mask value, the frame of the procedural masks in units of the
// output's height and the comparison of a cut, and the checks the procedural masks share.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace masktest {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
inline constexpr double kPi = 3.14159265358979323846;

inline std::array<int, 4> Px(const Image& img, int x, int y) {
    return {img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2), img.at(x, y, 3)};
}
inline std::vector<ParamSpec> TwoInputSchema() {
    return {{"_InputTexTop", ETParamType::RetainInput, "null", "输入纹理"},
            {"_InputTexBottom", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}};
}
inline std::vector<ParamSpec> ShapeSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Count", ETParamType::Int, "3", "边数", Style::Slider, 3, 50},
            {"_Radius", ETParamType::Double, "1", "内径", Style::Slider, 0, 2},
            {"_IntensityBlur", ETParamType::Double, "0", "平滑化", Style::Slider, 0, 1},
            {"_Size", ETParamType::Double, "0.2", "大小", Style::Slider, 0, 0.5},
            {"_Scale", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸", Style::Position},
            {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -720, 720},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
            {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}};
}

// The position handles of "_Scale" and "_Offset" drive components 0 and 1.
inline void ExpectPositionHandlesDriveComponentsZeroAndOne(const char* key) {
    auto e = MakeLoaded(key);
    for (const char* p : {"_Scale", "_Offset"}) {
        SCOPED_TRACE(std::string(key) + " " + p);
        const auto entity = e->LoadedParameter(p);
        ASSERT_TRUE(entity && entity->paramStyle);
        EXPECT_EQ(entity->paramStyle->position_X_index, 0);
        EXPECT_EQ(entity->paramStyle->position_Y_index, 1);
    }
}

// ---- two-input masks ---------------------------------------------------------------------------

// Top: colours with alpha 255 or 160; bottom: greys (luma = grey) with alpha 255 or 96, none of
// whose mask values lies near the two-level threshold 0.5.
inline Image MaskTop() {
    return MakeImage(12, 8, [](int x, int y) { return std::array<int, 4>{20 * x, 30 * y, 200 - 10 * x, (x + y) % 3 ? 255 : 160}; });
}
inline Image MaskBottom(int w = 12, int h = 8) {
    static const int greys[6] = {0, 64, 100, 160, 200, 255};
    return MakeImage(w, h, [](int x, int y) {
        const int g = greys[(x + 2 * y) % 6];
        return std::array<int, 4>{g, g, g, y % 2 ? 96 : 255};
    });
}

struct TwoInputCase {
    const char* key;
    int kind;  // 0 mask, 1 two-level, 2 inverted
    double opacity;
};

inline void PrintTo(const TwoInputCase& c, std::ostream* os) { *os << c.key << " at " << c.opacity; }

// The top's alpha scaled by the bottom's mask value at the amount, colour kept, on two pictures.
inline void ExpectTopAlphaScaledByTheBottomsMask(const TwoInputCase& c) {
    for (const auto& [top, bottom] :
         {std::pair{MaskTop(), MaskBottom()}, std::pair{GradientFixture(), MaskBottom(16, 16)}}) {
        SCOPED_TRACE(top.w);
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTexTop", MakeTexture(top));
        SetTexture(*e, "_InputTexBottom", MakeTexture(bottom));
        SetDouble(*e, "_Opacity", c.opacity);
        auto out = MakeTarget(top.w, top.h);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        int removed = 0;
        for (int y = 0; y < top.h; ++y)
            for (int x = 0; x < top.w; ++x) {
                const auto t = Px(top, x, y);
                const auto b = Px(bottom, x, y);
                const double m = b[0] / 255.0 * (b[3] / 255.0);
                const double k = c.kind == 0 ? m : c.kind == 1 ? (m >= 0.5 ? 1.0 : 0.0) : 1.0 - m;
                const double a = t[3] / 255.0 * (1.0 + (k - 1.0) * c.opacity);
                const auto g = Px(got, x, y);
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                EXPECT_NEAR(g[3], a * 255.0, 1.5);
                if (a * 255.0 < 0.5) {
                    ++removed;
                    EXPECT_EQ(g, (std::array<int, 4>{0, 0, 0, 0}));
                } else {
                    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(g[ch], t[ch], 1);
                }
            }
        if (c.opacity == 1.0 && c.kind != 2) { EXPECT_GT(removed, 0); }  // the bottom's black cells remove the top
    }
}

// ---- procedural masks: the frame in units of the output's height ------------------------------

struct FramePoint {
    double x, y;
};
inline FramePoint PixelInFrame(int px, int py, int w, int h, double ox = 0, double oy = 0) {
    const double u = (px + 0.5) / w, v = (py + 0.5) / h;
    return {(u - 0.5 - ox) * w / h, v - 0.5 - oy};
}

inline Image PatternInput(int w, int h) {
    return MakeImage(w, h, [](int x, int y) { return std::array<int, 4>{(x * 4) % 256, (y * 7) % 256, 128, 255}; });
}

// Compares the cut: where `margin` (positive inside, in units of the output's height) is beyond
// 1.5 pixels the output is the input or transparent black; edge pixels are not compared.
inline void ExpectCut(const Image& input, const Image& got, const std::function<double(int, int)>& margin, bool invert) {
    int kept = 0, removed = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const double m = margin(x, y);
            if (std::abs(m) < 1.5 / got.h) continue;
            const bool keep = (m > 0) != invert;
            const auto g = Px(got, x, y);
            const auto i = Px(input, x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (keep) {
                ++kept;
                for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(g[ch], i[ch], 1);
            } else {
                ++removed;
                for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(g[ch], 0);
            }
        }
    EXPECT_GT(kept, 40);
    EXPECT_GT(removed, 40);
}

// Feather softens the edge: pixels with partial alpha appear, the centre stays whole, far outside
// stays transparent (48 x 48 white input).
inline void ExpectPartialEdge(ET::ETEffect& e) {
    const int w = 48, h = 48;
    const Image input = Flat(w, h, {255, 255, 255, 255});
    SCOPED_TRACE(e.EffectName());
    const Image got = RenderRoot(e, input);
    int partial = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) partial += Px(got, x, y)[3] > 10 && Px(got, x, y)[3] < 245;
    EXPECT_GT(partial, 20);
    EXPECT_EQ(Px(got, 24, 24)[3], 255);
    EXPECT_EQ(Px(got, 0, 0)[3], 0);
}

// The ratio is the last setter of the frame (after the host's values), sent once, and pass 0 drawn.
template <class Logged>
inline void ExpectRatioSent(int w, int h, const std::string& text) {
    auto e = ET::ETEffect::New<Logged>();
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
    e->calls.clear();
    DrawRecorder rec;
    auto out = MakeTarget(w, h);
    RenderInto(*e, out);
    // The ratio is the last setter of the frame (after the host's values), and sent once.
    ASSERT_FALSE(e->calls.empty());
    EXPECT_EQ(e->calls.back(), "Double _RatioWtoH " + text);
    EXPECT_EQ(std::count_if(e->calls.begin(), e->calls.end(),
                            [](const std::string& c) { return c.rfind("Double _RatioWtoH", 0) == 0; }),
              1);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(static_cast<double>(w) / h));
}

inline void ExpectDrawsPassZeroWhateverPassIsAsked(const char* key) {
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
    DrawRecorder rec;
    auto out = MakeTarget(16, 8);
    EXPECT_EQ(e->DoBlit(0, 0, out, 3, {}), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u) << key;
    EXPECT_EQ(rec[0].pass, 0) << key;
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 2.0f) << key;
}

}  // namespace masktest
