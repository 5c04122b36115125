#pragma once
// Helpers of the category-10 family tests: the frame context a lens-light element renders in,
// a four-component comparison, and the CPU reference of the light base's compositing pass
// (10_0_0 pass 0), which the light sources and the first iris use as their last step.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"
#include "support/EffectBlendReference.h"

namespace cat10test {

namespace ref = orvik::effect_reference;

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
