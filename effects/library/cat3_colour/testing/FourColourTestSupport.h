#pragma once
// Helpers of the four-colour family tests (3_24 sunlight, 3_25 and 3_26 gradients): the CPU form
// of their pixel maths, points and colours as the tests set them, and the canvas-expansion record.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace cat3test {

// Four points (u, v) with a colour and a weight scale each (radius squared for the sunlight,
// strength for 3_26_2, 1 for the plain gradients).
struct FourPoints {
    std::array<std::array<double, 2>, 4> at;
    std::array<Rgba, 4> colour;
    std::array<double, 4> scale{1, 1, 1, 1};
};

// The colours weighed by scale / squared distance, x measured in heights (times w / h), with
// 1e-6 added to each squared distance; transparent black when every scale is 0.
inline Rgba FourColourAt(const FourPoints& p, double u, double v, double ratioWtoH) {
    Rgba sum{0, 0, 0, 0};
    double total = 0;
    for (size_t i = 0; i < 4; ++i) {
        const double dx = (u - p.at[i][0]) * ratioWtoH, dy = v - p.at[i][1];
        const double w = p.scale[i] / (dx * dx + dy * dy + 1e-6);
        total += w;
        for (size_t c = 0; c < 4; ++c) sum[c] += w * p.colour[i][c];
    }
    if (total <= 0) return {0, 0, 0, 0};
    for (double& c : sum) c /= total;
    return sum;
}

// mix(beneath, gradient, intensity) clamped to 0..1 per channel.
inline Rgba MixOver(const Rgba& beneath, const Rgba& g, double intensity) {
    Rgba r{};
    for (size_t c = 0; c < 4; ++c) r[c] = std::clamp(beneath[c] + (g[c] - beneath[c]) * intensity, 0.0, 1.0);
    return r;
}

// The gradient over `beneath` (same size as the output), pixel centres at ((x + 0.5) / w,
// (y + 0.5) / h), mixed by intensity; `top(beneath, mixed)` may lay the result further.
inline Image FourColourReference(const Image& beneath, const FourPoints& p, double intensity,
                                 const std::function<Rgba(const Rgba&, const Rgba&)>& top = nullptr) {
    const double ratio = static_cast<double>(beneath.w) / beneath.h;
    return MakeImage(beneath.w, beneath.h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba b{beneath.at(x, y, 0) / 255.0, beneath.at(x, y, 1) / 255.0, beneath.at(x, y, 2) / 255.0,
                     beneath.at(x, y, 3) / 255.0};
        const Rgba g = FourColourAt(p, (x + 0.5) / beneath.w, (y + 0.5) / beneath.h, ratio);
        Rgba r = MixOver(b, g, intensity);
        if (top) r = top(b, r);
        std::array<int, 4> out{};
        for (size_t c = 0; c < 4; ++c) out[c] = static_cast<int>(std::lround(std::clamp(r[c], 0.0, 1.0) * 255.0));
        return out;
    });
}

inline orvik::Color ToColor(const Rgba& c) {
    return orvik::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]));
}

// The expansion record of a layer (an effect holds it weakly: keep it while the effect renders) of `original` pixels on a canvas enlarged to `expanded`.
inline std::shared_ptr<Modrel::MdExpandSizeEntity> ExpansionRecord(orvik::Vector2Int original, orvik::Vector2Int expanded) {
    auto s = std::make_shared<Modrel::MdExpandSizeEntity>();
    s->oriRenderSize = s->renderSize = s->privExpandedSize = original;
    s->expandedSize = expanded;
    return s;
}

// The slider versions' defaults reach their child as the corners (0, 1), (1, 1), (1, 0), (0, 0),
// z and w 0: checks "_Position1" to "_Position4" of the child's recorded draw.
inline void ExpectCornerPoints(const orvik::gpu::RecordedDraw& draw) {
    const orvik::Vector4 want[4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const orvik::Vector4 v = draw.Vector("_Position" + std::to_string(i + 1));
        EXPECT_EQ(v.x, want[i].x);
        EXPECT_EQ(v.y, want[i].y);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.w, 0.0f);
    }
}

}  // namespace cat3test
