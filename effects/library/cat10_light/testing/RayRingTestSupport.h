#pragma once
// Test helpers of the ray-ring light elements (chroma hoop, aperture ring): the schema rows of the
// second light base every member starts from, a hand-computed light axis, and measures of where
// the light of a picture lies (its brightness-weighted centre and the radius at which it peaks).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace raytest {

using namespace efftest;

// The twenty-eight rows of the second light base every member starts from.
using cat10test::SecondBaseRows;

// The second base's rows and the ray rows both ray rings add (_BlurSize with the member's default).
inline std::vector<ParamSpec> RayRingRows(const char* blurSize) {
    std::vector<ParamSpec> rows = SecondBaseRows();
    rows.push_back({"_Amount", ET::ETParamType::Int, "50", "光线数量", Style::Slider, 50, 500});
    rows.push_back(DoubleSlider("_Width", "0.5", "长度", 0, 1));
    rows.push_back(DoubleSlider("_Seed", "0", "随机种子", 0, 10));
    rows.push_back(DoubleSlider("_RandomWidth", "0.5", "细节", 0, 1));
    rows.push_back(DoubleSlider("_BlurSize", blurSize, "模糊", 0, 1));
    return rows;
}

// The light axis by hand: angle in degrees (0 points along +y, 90 along +x).
struct Axis {
    double x, y;          // the centre
    double angle, length, distance;
    double ox = 0, oy = 0;  // the offset
    std::array<double, 2> FarEnd() const {
        const double t = angle * std::numbers::pi / 180.0;
        return {x + std::sin(t) * length, y + std::cos(t) * length};
    }
    std::array<double, 2> LightPoint() const {
        const double t = angle * std::numbers::pi / 180.0, k = length * (1.0 - distance);
        return {x + std::sin(t) * k + ox, y + std::cos(t) * k + oy};
    }
};

// Sets the axis on an effect (offset z and w 0).
inline void SetAxis(ET::ETEffect& e, const Axis& a) {
    SetVector(e, "_Anchor", orvik::Vector4(static_cast<float>(a.x), static_cast<float>(a.y), 0, 0));
    SetDouble(e, "_Angle", a.angle);
    SetDouble(e, "_Length", a.length);
    SetDouble(e, "_Distance", a.distance);
    SetVector(e, "_Offset", orvik::Vector4(static_cast<float>(a.ox), static_cast<float>(a.oy), 0, 0));
}

// The brightness of a pixel: the sum of its colour channels times its alpha (0..765).
inline double Light(const Image& img, int x, int y) {
    return (img.at(x, y, 0) + img.at(x, y, 1) + img.at(x, y, 2)) * (img.at(x, y, 3) / 255.0);
}

// The total brightness of the picture.
inline double TotalLight(const Image& img) {
    double s = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) s += Light(img, x, y);
    return s;
}

// The brightness-weighted centre of the picture in 0..1 texture space.
inline std::array<double, 2> LightCentre(const Image& img) {
    double s = 0, sx = 0, sy = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double l = Light(img, x, y);
            s += l;
            sx += l * (x + 0.5) / img.w;
            sy += l * (y + 0.5) / img.h;
        }
    return {sx / s, sy / s};
}

// The distance (in pixels) from centre (texture space) at which the mean brightness of one-pixel
// wide rings peaks.
inline double PeakRadiusPx(const Image& img, std::array<double, 2> centre) {
    const int bins = img.w + img.h;
    std::vector<double> sum(static_cast<size_t>(bins), 0.0), count(static_cast<size_t>(bins), 0.0);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double dx = x + 0.5 - centre[0] * img.w, dy = y + 0.5 - centre[1] * img.h;
            const int b = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
            if (b >= bins) continue;
            sum[static_cast<size_t>(b)] += Light(img, x, y);
            count[static_cast<size_t>(b)] += 1;
        }
    int best = 0;
    for (int b = 1; b < bins; ++b)
        if (count[b] > 0 && sum[b] / count[b] > sum[best] / std::max(count[best], 1.0)) best = b;
    return best + 0.5;
}

// An n x n picture of a ring of light around the light point p (texture space): lit (total over
// 1000), its light centred on p within a pixel, peaking radiusPx from p within 1.5 pixels, and
// dark at p itself. Call it inside ASSERT_NO_FATAL_FAILURE to stop at an unlit picture.
inline void ExpectRingOfLightAt(const Image& got, std::array<double, 2> p, double radiusPx, int n) {
    ASSERT_GT(TotalLight(got), 1000.0);
    const auto centre = LightCentre(got);
    EXPECT_NEAR(centre[0] * n, p[0] * n, 1.0);
    EXPECT_NEAR(centre[1] * n, p[1] * n, 1.0);
    EXPECT_NEAR(PeakRadiusPx(got, p), radiusPx, 1.5);
    // Nothing inside the ring: the light point itself stays dark.
    EXPECT_LT(Light(got, static_cast<int>(p[0] * n), static_cast<int>(p[1] * n)), 10.0);
}

// A single-colour picture and its spectrum twin, 48 x 48: every pixel of `single` brighter than 30
// has nothing in the channels `off`, more than 20 such pixels exist; of the pixels of `spectrum`
// brighter than 60, more than 5 lean to channel hues[0] (over twice hues[1]) and more than 5 to
// hues[1].
inline void ExpectSingleColourAndSpectrum(const Image& single, const Image& spectrum, std::array<int, 2> off,
                                          std::array<int, 2> hues) {
    int lit = 0, first = 0, second = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            if (Light(single, x, y) > 30) {
                ++lit;
                EXPECT_EQ(single.at(x, y, off[0]), 0);
                EXPECT_EQ(single.at(x, y, off[1]), 0);
            }
            if (Light(spectrum, x, y) > 60) {
                first += spectrum.at(x, y, hues[0]) > 2 * spectrum.at(x, y, hues[1]) ? 1 : 0;
                second += spectrum.at(x, y, hues[1]) > 2 * spectrum.at(x, y, hues[0]) ? 1 : 0;
            }
        }
    EXPECT_GT(lit, 20);
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
}

// An opaque photo-like fixture: a sky gradient over a darker ground with a bright blob.
inline Image PhotoFixture(int w = 32, int h = 32) {
    return MakeImage(w, h, [w, h](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        const double blob = std::exp(-((u - 0.3) * (u - 0.3) + (v - 0.7) * (v - 0.7)) * 40.0);
        if (v < 0.4) return {int(60 + 40 * u), int(70 + 30 * v), 40, 255};
        return {int(90 + 120 * blob), int(120 + 100 * blob), int(200 + 50 * v), 255};
    });
}

// Every pixel farther than minDist (layer heights) from p shows the layer over opaque black
// (colour x alpha, alpha 255), within one step of rounding; returns how many were checked.
inline int ExpectLayerOnBlackAwayFrom(const Image& got, const Image& layer, std::array<double, 2> p, double minDist) {
    int checked = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const double dx = (x + 0.5) / got.h - p[0] * got.w / got.h, dy = (y + 0.5) / got.h - p[1];
            if (std::hypot(dx, dy) < minDist) continue;
            ++checked;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got.at(x, y, c), layer.at(x, y, c) * layer.at(x, y, 3) / 255.0, 1.0) << x << "," << y;
            EXPECT_EQ(got.at(x, y, 3), 255) << x << "," << y;
        }
    return checked;
}

// A frame context that shows (or hides) the editor's handle dots.
inline void SetShowUIDots(ET::ETEffect& e, bool show) {
    ET::ETEffect_Ability_FPS_Struct ctx = e.FrameContext();
    ctx.ShowUIDots = show;
    e.SetFPSParameter(ctx);
}

// On a flat 32 x 32 layer, effect `key` (set up by `setup`) draws its handle points only when the
// dots are shown and _ShowPoint is 1: hidden points leave the picture as without dots, shown
// points change some pixel near the centre.
inline void ExpectHandlesOnlyWithUIDots(const char* key, const std::function<void(ET::ETEffect&)>& setup = {}) {
    const Image input = Flat(32, 32, {40, 40, 40, 255});
    auto render = [&](bool dots, int showPoint) {
        auto e = MakeLoaded(key);
        if (setup) setup(*e);
        SetInt(*e, "_ShowPoint", showPoint);
        SetShowUIDots(*e, dots);
        return RenderRoot(*e, input);
    };
    const Image plain = render(false, 1), hidden = render(true, 0), shown = render(true, 1);
    EXPECT_EQ(plain, hidden);
    int changedNearCentre = 0;
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            for (int c = 0; c < 3; ++c) changedNearCentre += shown.at(x, y, c) != plain.at(x, y, c) ? 1 : 0;
    EXPECT_GT(changedNearCentre, 0);
}

}  // namespace raytest
