#pragma once
// Helpers of the category-10 family tests: the schema rows of the two light bases and the small
// row makers, the frame context a lens-light element renders in, a four-component comparison, and
// the CPU reference of the light base's compositing pass (10_0_0 pass 0), which the light sources
// and the first iris use as their last step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"
#include "support/EffectBlendReference.h"
#include "support/EffectFamilyTestSupport.h"

namespace cat10test {

namespace ref = orvik::effect_reference;
using efftest::DoubleSlider;
using efftest::ParamSpec;

// ---- schema rows --------------------------------------------------------------------------------

// An Int parameter on a slider from min to max.
inline ParamSpec IntSlider(const char* key, const char* value, const char* label, double min, double max) {
    return {key, ET::ETParamType::Int, value, label, efftest::Style::Slider, min, max};
}

// An Int parameter chosen from a list of (title, value) items.
inline ParamSpec IntList(const char* key, const char* value, const char* label,
                         std::vector<std::pair<std::string, std::string>> items) {
    return {key, ET::ETParamType::Int, value, label, efftest::Style::List, 0, 0, std::move(items)};
}

// The handle switch both bases end with.
inline ParamSpec ShowPointRow() { return IntList("_ShowPoint", "1", "显示锚点", {{"显示", "1"}, {"隐藏", "0"}}); }

// The eighteen rows of the first light base (10_0_0), as its table gives them.
inline std::vector<ParamSpec> FirstBaseRows() {
    using ET::ETParamType;
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            DoubleSlider("_Angle", "0", "旋转", -360, 360),
            DoubleSlider("_Length", "0.5", "距离", -1, 1),
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心点"},
            DoubleSlider("_Brightness", "1", "亮度", 0, 1),
            {"_GlowColors", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            IntList("_Mode", "0", "渲染模式", {{"正常", "0"}, {"黑底", "1"}, {"透明", "2"}}),
            IntList("_Type", "0", "颜色模式", {{"单色", "0"}, {"光谱", "1"}}),
            {"_Color", ETParamType::Color, "RGBA(0.49, 0.57, 0.7, 1)", "颜色"},
            DoubleSlider("_Density", "2", "光谱密度", 0, 10),
            DoubleSlider("_Phase", "0", "光谱相位", -100, 100),
            DoubleSlider("_Scale", "1", "大小", 0, 10),
            {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
            DoubleSlider("_Rotation", "0", "角度", 0, 360),
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            DoubleSlider("_Distance", "0", "距离", 0, 1),
            DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
            ShowPointRow()};
}

// The nine rows of the second light base's gradient mask (_Intensity .. _Range).
inline std::vector<ParamSpec> MaskRows() {
    using ET::ETParamType;
    return {DoubleSlider("_Intensity", "0", "程度", 0, 1),
            DoubleSlider("_Feather", "0", "羽化", 0, 1),
            DoubleSlider("_Rotation1", "0", "旋转", -360, 360),
            IntList("_Options", "0", "渐变类型", {{"边缘", "0"}, {"中心", "1"}}),
            DoubleSlider("_Brightness3", "0", "亮度", -1, 1),
            DoubleSlider("_Scale3", "0", "大小", -1, 1),
            {"_Stretch3", ETParamType::Vector4, "(0, 0, 0, 0)", "拉伸"},
            DoubleSlider("_Rotation3", "0", "旋转", -1, 1),
            DoubleSlider("_Range", "0.5", "范围", 0, 1)};
}

// The twenty-eight rows of the second light base (10_0_1), as its table gives them.
inline std::vector<ParamSpec> SecondBaseRows() {
    using ET::ETParamType;
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        DoubleSlider("_Angle", "-45", "旋转", -360, 360),
        DoubleSlider("_Length", "0.5", "距离", -1, 1),
        {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心点"},
        DoubleSlider("_Brightness", "0.5", "亮度", 0, 1),
        {"_GlowColors", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
        IntList("_Mode", "22", "渲染模式", {{"正常/滤色", "22"}, {"黑底", "0"}, {"透明", "99"}, {"相加", "20"}}),
        DoubleSlider("_Brightness0", "0.5", "亮度", 0, 1),
        IntList("_Type", "0", "颜色模式", {{"单色", "0"}, {"光谱", "1"}}),
        {"_Color", ETParamType::Color, "RGBA(0.49, 0.57, 0.7, 1)", "颜色"},
        DoubleSlider("_Density", "2", "光谱密度", 0, 10),
        DoubleSlider("_Phase", "0", "光谱相位", -100, 100),
        DoubleSlider("_Scale", "3.07", "大小", 0, 10),
        // 0.1891891891891892 in single precision.
        {"_Stretch", ETParamType::Vector4, "(0.1891892, 0.1891892, 0, 0)", "拉伸"},
        DoubleSlider("_Rotation", "0", "角度", 0, 360),
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        DoubleSlider("_Distance", "0", "距离", 0, 1),
        DoubleSlider("_Opacity", "1", "不透明度", 0, 1)};
    for (ParamSpec& row : MaskRows()) rows.push_back(std::move(row));
    rows.push_back(ShowPointRow());
    return rows;
}

// A frame at 30 fps with the editor's handle points on or off and a preview of w x h.
inline void SetFrame(ET::ETEffect& e, bool showUIDots, int previewW = 0, int previewH = 0) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.ShowUIDots = showUIDots;
    ctx.PreviewSize = {previewW, previewH};
    e.SetFPSParameter(ctx);
}

inline void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want, double tol = 1e-6) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
    EXPECT_NEAR(got.w, want.w, tol);
}

// One pixel of the compositing pass without handle marks (straight alpha, channels 0..1): the
// light tinted l = clamp(light.rgb x glow.rgb x glow.a x brightness x opacity), coverage m = the
// largest channel of l. Mode 1: (l, 1); mode 2: (l / m, m), transparent where m is 0; otherwise
// l screened over the premultiplied layer with coverage base.a + m (1 - base.a).
inline ref::RGBA LightBaseComposite(int mode, const ref::RGBA& base, const ref::RGBA& light, const ref::RGBA& glow,
                                    double brightness, double opacity) {
    const double k = glow.a * brightness * opacity;
    const double l[3] = {ref::Clamp01(light.r * glow.r * k), ref::Clamp01(light.g * glow.g * k),
                         ref::Clamp01(light.b * glow.b * k)};
    const double m = std::max({l[0], l[1], l[2]});
    if (mode == 1) return {l[0], l[1], l[2], 1};
    if (mode == 2) return m > 0 ? ref::RGBA{l[0] / m, l[1] / m, l[2] / m, m} : ref::RGBA{};
    const double b[3] = {base.r * base.a, base.g * base.a, base.b * base.a};
    const double a = base.a + m * (1 - base.a);
    if (a <= 0) return {};
    auto ch = [&](int i) { return ref::Clamp01((1 - (1 - b[i]) * (1 - l[i])) / a); };
    return {ch(0), ch(1), ch(2), a};
}

}  // namespace cat10test
