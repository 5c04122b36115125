#pragma once
// Helpers of the smear and split tests: the two fixtures, frame contexts with and without the
// editor's handles, expansion records and the linear-filtered read of a picture.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace anchortest {
using namespace efftest;

// Smooth pictures, so that a read a little off its point changes little: 64 x 48 and 48 x 64.
using distorttest::Smooth64x48;
using distorttest::SmoothAlpha48x64;

using distorttest::SetVector;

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
    return distorttest::BilinearInside(in, u, v)[static_cast<size_t>(c)];
}

}  // namespace anchortest
