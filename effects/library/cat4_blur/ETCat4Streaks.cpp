/*
 * Supplies the numbers and parameter rows shared by the streak effects. The two searches raise a
 * pass count until the first step is at most 1, which the render schemes then multiply by the pass
 * number. Both return the step reached at their limit, even if it is above 1 or not positive, so
 * callers must test it.
 */
#include "effects/library/cat4_blur/ETCat4Streaks.h"

#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMMath.h"

namespace ET::cat4_streaks {

StreakSteps AdaptiveResolutionSearch(std::int32_t n, double r, std::int32_t W, std::int32_t k) {
    // For k = 4, r = 1, n = 10 and W = 240, a is about 0.92 and the search starts at 1. It stops
    // at i = 7 with q = 220 / 224, about 0.98.
    const double a = static_cast<double>(k) * r * n * (n + 1) / 480.0;
    // At i = 0 the divisor is 0 and the quotient never qualifies: the search starts at 1.
    std::int32_t i = a >= 1.0 ? n : 1;
    for (;; ++i) {
        const double q = a * W / (static_cast<double>(k) * i * (i + 1));
        if ((q > 0.0 && q <= 1.0) || i >= 2 * n) return {i, q};
    }
}

StreakSteps AdaptiveResolutionSquare(std::int32_t n, double ratio, std::int32_t W, std::int32_t k) {
    for (;; ++n) {
        // With W = 100, ratio = 1 and k = 4, q is 50 / (n (n + 1)): starting from 1, n = 7 is the
        // first to qualify, at 50 / 56.
        const double q = 2.0 * W * ratio / (static_cast<double>(n) * (n + 1) * k);
        if ((q > 0.0 && q <= 1.0) || n >= 98) return {n, q};
    }
}

double ScaleRatio(double r) {
    const double d = std::sqrt(r * r + 1.0);
    // The larger value covers both orientations: r = 2 gives about 2.24 through d, and r = 0.5
    // gives the same through d / r.
    return std::max(d / r, d);
}

float SquareCanvasIntensity(float v) {
    return COMMath::ValueLerp(v, 0.0f, 0.012f, 0.0f, 0.0054f, 0.012f, 0.12f, 0.0054f, 0.12f);
}

std::shared_ptr<ETEffectParamStyle> ChannelModeList() {
    return ETEffect::CreateListStyle(
        std::vector<std::pair<std::string, std::string>>{{"最小", "0"}, {"最大", "1"}, {"平均", "2"}, {"关闭", "3"}});
}

void AddChannelModes(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_ModeR", ETParamType::Int, "1", "R通道模式", ChannelModeList());
    ETEffect::AddParamDesc(list, "_ModeG", ETParamType::Int, "1", "G通道模式", ChannelModeList());
    ETEffect::AddParamDesc(list, "_ModeB", ETParamType::Int, "1", "B通道模式", ChannelModeList());
    ETEffect::AddParamDesc(list, "_ModeA", ETParamType::Int, "1", "A通道模式", ChannelModeList());
}

void AddBalanceAndOpacity(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Double, "0", "偏差", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "混合程度", ETEffect::CreateSliderStyle(0, 1));
}

void AddInputAndAnchor(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "(0.5,0.5, 0, 0)", "中心");
}

}  // namespace ET::cat4_streaks
