#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"

#include <algorithm>
#include <cmath>

namespace ET::warpchroma {

ETEffectParamList Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_ColorRed", ETParamType::Color, "1, 0, 0, 1", "颜色1");
    ETEffect::AddParamDesc(list, "_ColorGreen", ETParamType::Color, "0, 1, 0, 1", "颜色2");
    ETEffect::AddParamDesc(list, "_ColorBlue", ETParamType::Color, "0, 0, 1, 1", "颜色3");
    ETEffect::AddParamDesc(list, "_StepSize", ETParamType::Int, "3", "程度", ETEffect::CreateSliderStyle(3, 100));
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "位置");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_ScaleZ", ETParamType::Double, "1", "距离", ETEffect::CreateSliderStyle(0.01, 10));
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Int, "0", "白平衡", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

namespace {
void Measure(const std::array<Rgb, 3>& c, Rgb& sums, float& m, Rgb& d) {
    for (int ch = 0; ch < 3; ++ch) sums[ch] = (c[0][ch] + c[1][ch]) + c[2][ch];
    m = std::max({sums[0], sums[1], sums[2]});
    for (int ch = 0; ch < 3; ++ch) d[ch] = m - sums[ch];
}
}  // namespace

BalanceResult WhiteBalance(const std::array<Rgb, 3>& colours, std::int32_t maxIterations) {
    BalanceResult r;
    std::array<Rgb, 3> c = colours;
    Rgb d{};
    Measure(c, r.sums, r.m, d);
    while (r.iterations < maxIterations && std::max({d[0], d[1], d[2]}) > 0.01f) {
        for (int ch = 0; ch < 3; ++ch) {
            const float t = d[ch];
            const float c1 = std::min(c[0][ch] + t / 3.0f, 1.0f);
            const float t1 = t + (c1 - c[0][ch]);
            const float c2 = std::min(c[1][ch] + t1 * 0.5f, 1.0f);
            const float t2 = t1 + (c2 - c[1][ch]);
            c[0][ch] = c1;
            c[1][ch] = c2;
            c[2][ch] = std::min(c[2][ch] + t2, 1.0f);
        }
        ++r.iterations;
        Measure(c, r.sums, r.m, d);
    }
    r.undivided = c;
    r.colours = c;
    if (r.m != 0.0f) {
        for (auto& colour : r.colours)
            for (float& v : colour) v = v / r.m;
    }
    return r;
}

orvik::Vector4 RgbToHcv(const orvik::Color& c) {
    float px, py, pz, pw;
    if (c.g < c.b) {
        px = c.b, py = c.g, pz = -1.0f, pw = 2.0f / 3.0f;
    } else {
        px = c.g, py = c.b, pz = 0.0f, pw = -1.0f / 3.0f;
    }
    float qx, qy, qz, qw;
    if (c.r < px) {
        qx = px, qy = py, qz = pw, qw = c.r;
    } else {
        qx = c.r, qy = py, qz = pz, qw = px;
    }
    const float chroma = qx - std::min(qw, qy);
    const float hue = std::abs((qw - qy) / (6.0f * chroma + 1e-10f) + qz);
    return orvik::Vector4(hue, chroma, qx, 0.0f);
}

orvik::Vector4 RgbToHsv(const orvik::Color& c) {
    const orvik::Vector4 hcv = RgbToHcv(c);
    return orvik::Vector4(hcv.x, hcv.y / (hcv.z + 1e-10f), hcv.z, c.a);
}

}  // namespace ET::warpchroma
