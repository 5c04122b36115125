#pragma once
// Helpers of the smear and split tests: the two fixtures, frame contexts with and without the
// editor's handles, expansion records and the linear-filtered read of a picture.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "support/EffectFamilyTestSupport.h"

namespace anchortest {
using namespace efftest;

// Smooth pictures, so that a read a little off its point changes little: 64 x 48 and 48 x 64.
inline Image Smooth64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 230 - y * 4, 100 + (x + y) * 2, 255};
    });
}
inline Image SmoothAlpha48x64() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 2 - y, 80 + x * 2 + y};
    });
}

inline void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Vector4, v));
}

// The frame context: whether the editor draws handles, the preview size and the host layer's kind.
inline void SetFrame(ET::ETEffect& e, bool showUIDots, orvik::Vector2Int preview = {0, 0},
                     ET::ETClipType kind = ET::ETClipType::ResourceLayer) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.ShowUIDots = showUIDots;
    ctx.PreviewSize = preview;
    ctx.LayerType = kind;
    ctx.IsVectorLayer = kind == ET::ETClipType::TextLayer || kind == ET::ETClipType::VectorLayer;
    e.SetFPSParameter(ctx);
}

inline std::shared_ptr<Modrel::MdExpandSizeEntity> Record(orvik::Vector2Int own, orvik::Vector2Int priv,
                                                          orvik::Vector2Int expanded) {
    auto r = std::make_shared<Modrel::MdExpandSizeEntity>();
    r->oriRenderSize = own;
    r->renderSize = expanded;
    r->privExpandedSize = priv;
    r->expandedSize = expanded;
    return r;
}

// Channel c of the picture read with linear filtering at texture point (u, v), transparent
// outside [0, 1] (edge texels repeated within it).
inline double ReadInside(const Image& in, double u, double v, int c) {
    if (u < 0 || v < 0 || u > 1 || v > 1) return 0;
    const double X = u * in.w - 0.5, Y = v * in.h - 0.5;
    const int x0 = int(std::floor(X)), y0 = int(std::floor(Y));
    const double fx = X - x0, fy = Y - y0;
    auto at = [&](int x, int y) { return double(in.at(std::clamp(x, 0, in.w - 1), std::clamp(y, 0, in.h - 1), c)); };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace anchortest
