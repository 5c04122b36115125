#pragma once
// CPU reference of the built-in two-input effects (blends, masks, opacity, unmultiply) in double
// precision. Colours are straight (not premultiplied) alpha in [0, 1], per channel, exactly as the
// effect shaders compute them; tests compare GPU output against these within 2/255.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::effect_reference {

struct RGBA {
    double r = 0, g = 0, b = 0, a = 0;
};

// The inputs of one pixel: top and bottom images (for single-input effects only top is read), the
// strength "_Opacity" (or "_Intensity"), the bottom strength "_OpacityBottom", the compensation
// colour "_Color" and the integer pixel position.
struct PixelInputs {
    RGBA top;
    RGBA bottom;
    double opacity = 1.0;
    double opacityBottom = 1.0;
    RGBA color;
    int x = 0;
    int y = 0;
};

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ---- blend functions B(b, s) of the separable modes --------------------------------------------

inline double BlendDodge(double b, double s) { return b <= 0.0 ? 0.0 : (s >= 1.0 ? 1.0 : std::min(1.0, b / (1.0 - s))); }
inline double BlendBurn(double b, double s) {
    return b >= 1.0 ? 1.0 : (s <= 0.0 ? 0.0 : 1.0 - std::min(1.0, (1.0 - b) / s));
}
inline double BlendHardLight(double b, double s) { return s <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s); }
inline double BlendSoftLight(double b, double s) {
    if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    const double d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : std::sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
}
inline double BlendVividLight(double b, double s) { return s <= 0.5 ? BlendBurn(b, 2.0 * s) : BlendDodge(b, 2.0 * s - 1.0); }
inline double BlendPinLight(double b, double s) { return s <= 0.5 ? std::min(b, 2.0 * s) : std::max(b, 2.0 * s - 1.0); }

// B(b, s) of the separable effect blends, by the effect id (10 darken ... 43 subtract). Throws for
// an id without a separable blend function.
inline double SeparableBlend(int id, double b, double s) {
    switch (id) {
        case 10: return std::min(b, s);
        case 11: return b * s;
        case 13: return BlendBurn(b, s);
        case 14: return std::max(b + s - 1.0, 0.0);
        case 21: return std::max(b, s);
        case 22: return b + s - b * s;
        case 24: return BlendDodge(b, s);
        case 25: return std::min(b + s, 1.0);
        case 30: return BlendHardLight(s, b);
        case 31: return BlendSoftLight(b, s);
        case 32: return BlendHardLight(b, s);
        case 33: return Clamp01(b + 2.0 * s - 1.0);
        case 34: return BlendVividLight(b, s);
        case 35: return BlendPinLight(b, s);
        case 36: return b + s >= 1.0 - 0.5 / 255.0 ? 1.0 : 0.0;  // half an 8-bit step of tolerance
        case 40: return std::abs(b - s);
        case 42: return b + s - 2.0 * b * s;
        case 43: return std::max(b - s, 0.0);
        default: throw std::invalid_argument("SeparableBlend: no separable blend for effect id " + std::to_string(id));
    }
}

// Source-over of the top (alpha as) onto the bottom (alpha ab) with the top colour replaced by
// (1 - ab) s + ab B(b, s).
template <class F>
RGBA CompositeSourceOver(const RGBA& s, double as, const RGBA& b, double ab, F blend) {
    const double ao = as + ab * (1.0 - as);
    if (ao <= 0.0) return {};
    auto ch = [&](double cb, double cs) {
        const double mixed = (1.0 - ab) * cs + ab * Clamp01(blend(cb, cs));
        return Clamp01((as * mixed + (1.0 - as) * ab * cb) / ao);
    };
    return {ch(b.r, s.r), ch(b.g, s.g), ch(b.b, s.b), ao};
}

inline RGBA Separable(int id, const PixelInputs& in) {
    return CompositeSourceOver(in.top, in.top.a * Clamp01(in.opacity), in.bottom, in.bottom.a,
                               [id](double b, double s) { return SeparableBlend(id, b, s); });
}

// ---- the other members --------------------------------------------------------------------------

inline RGBA Lerp(const RGBA& from, const RGBA& to, double t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// 2_0_0 (normal without alpha blending) and 2_4_0 (lerp by "_Intensity").
inline RGBA NormalNoAlpha(const PixelInputs& in) { return Lerp(in.bottom, in.top, in.opacity); }

// 2_0_1: normal with alpha blending.
inline RGBA NormalAlpha(const PixelInputs& in) {
    return CompositeSourceOver(in.top, in.top.a * Clamp01(in.opacity), in.bottom, in.bottom.a,
                               [](double, double s) { return s; });
}

// 2_1_0: top = "_InputTex1" (kept alpha), bottom = "_InputTex2" (added), opacity = integer coefficient.
inline RGBA ColorPlus(const PixelInputs& in) {
    const double k = std::trunc(in.opacity) * in.bottom.a;
    return {Clamp01(in.top.r + k * in.bottom.r), Clamp01(in.top.g + k * in.bottom.g), Clamp01(in.top.b + k * in.bottom.b),
            in.top.a};
}

// 2_2_0: top alpha times "_Opacity" over bottom alpha times "_OpacityBottom".
inline RGBA AlphaOverlay(const PixelInputs& in) {
    return CompositeSourceOver(in.top, in.top.a * Clamp01(in.opacity), in.bottom, in.bottom.a * Clamp01(in.opacityBottom),
                               [](double, double s) { return s; });
}

// 2_3_0: unmultiply of the top image.
inline RGBA UnMult(const PixelInputs& in) {
    const RGBA& c = in.top;
    const double m = std::max({c.r, c.g, c.b});
    if (m <= 0.0) return {};
    return {Clamp01(c.r / m), Clamp01(c.g / m), Clamp01(c.b / m), m * c.a};
}

// 2_5_0 (dissolve) has no per-pixel reference: which pixels keep the top is the shader's own
// pattern. What it must do is checked by a tally: each pixel shows either the top pixel made
// opaque or the bottom pixel unchanged; where the top's coverage as = alpha x strength is 0 it
// shows the bottom, where it is 1 the top; and the number of pixels showing the top is the sum of
// as over the image, within a few standard deviations of that count (sqrt of the sum of
// as (1 - as), each pixel a draw of its own).
struct DissolveTally {
    int pixels = 0;
    int top = 0;          // pixels showing the top made opaque (and not also the bottom)
    int undecided = 0;    // pixels where the opaque top and the bottom look the same
    int wrong = 0;        // pixels showing neither, or the other one of a coverage of 0 or 1
    double expected = 0;  // expected number of top pixels
    double sigma = 0;     // its standard deviation
    int firstWrong = -1;  // index of the first wrong pixel
    // The share of decided pixels showing the top, and the share expected.
    double Share() const { return pixels - undecided > 0 ? double(top) / double(pixels - undecided) : 0.0; }
    double ExpectedShare() const { return pixels > 0 ? expected / double(pixels) : 0.0; }
    // Whether the count of top pixels lies within `sigmas` standard deviations (and one pixel) of
    // the expected count, the undecided pixels counting either way.
    bool CountWithin(double sigmas) const {
        const double slack = sigmas * sigma + 1.0;
        return double(top) - slack <= expected && expected <= double(top + undecided) + slack;
    }
};

// The tally of a rendered dissolve `got` over RGBA8 images `top` and `bottom` of the same layout,
// at `strength` ("_Opacity"), with channel tolerance `tolerance` (in 8-bit steps).
inline DissolveTally TallyDissolve(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& top,
                                   const std::vector<std::uint8_t>& bottom, double strength, int tolerance) {
    if (got.size() != top.size() || got.size() != bottom.size() || got.size() % 4 != 0)
        throw std::invalid_argument("TallyDissolve: the three images differ in size");
    DissolveTally t;
    double variance = 0;
    for (std::size_t i = 0; i < got.size(); i += 4) {
        const double as = Clamp01(top[i + 3] / 255.0 * Clamp01(strength));
        auto near = [&](const std::uint8_t* want) {
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(got[i + c]) - int(want[c])) > tolerance) return false;
            return true;
        };
        const std::uint8_t opaqueTop[4] = {top[i], top[i + 1], top[i + 2], 255};
        const bool isTop = near(opaqueTop), isBottom = near(&bottom[i]);
        ++t.pixels;
        t.expected += as;
        variance += as * (1.0 - as);
        const bool wrong = (!isTop && !isBottom) || (as <= 0.0 && !isBottom) || (as >= 1.0 && !isTop);
        if (wrong) {
            ++t.wrong;
            if (t.firstWrong < 0) t.firstWrong = static_cast<int>(i / 4);
        } else if (isTop && isBottom) {
            ++t.undecided;
        } else if (isTop) {
            ++t.top;
        }
    }
    t.sigma = std::sqrt(variance);
    return t;
}

// 2_6_0 and 2_7_0: the top image with its alpha scaled.
inline RGBA Opacity(const PixelInputs& in) { return {in.top.r, in.top.g, in.top.b, in.top.a * Clamp01(in.opacity)}; }

// 2_20_0: add without alpha blending, plus the compensation colour.
inline RGBA AddNoAlpha(const PixelInputs& in) {
    const double k = Clamp01(in.opacity);
    return {Clamp01(in.bottom.r + k * in.top.r + in.color.r), Clamp01(in.bottom.g + k * in.top.g + in.color.g),
            Clamp01(in.bottom.b + k * in.top.b + in.color.b), std::max(in.bottom.a, k * in.top.a)};
}

// 2_20_1: sum of the premultiplied colours and of the alphas, plus the compensation colour.
inline RGBA AddAlpha(const PixelInputs& in) {
    const double as = in.top.a * Clamp01(in.opacity);
    const double ab = in.bottom.a;
    const double ao = std::min(as + ab, 1.0);
    if (ao <= 0.0) return {};
    auto ch = [&](double s, double b, double c) { return Clamp01(std::min(as * s + ab * b, 1.0) / ao + c); };
    return {ch(in.top.r, in.bottom.r, in.color.r), ch(in.top.g, in.bottom.g, in.color.g),
            ch(in.top.b, in.bottom.b, in.color.b), ao};
}

enum class MaskKind { Alpha, InverseAlpha, Luminance, InverseLuminance };

inline double Luminance601(const RGBA& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// 2_60_0 ... 2_63_0: the mask shape is the top, the content the bottom.
inline RGBA Mask(MaskKind kind, const PixelInputs& in) {
    double k = 0.0;
    switch (kind) {
        case MaskKind::Alpha: k = in.top.a; break;
        case MaskKind::InverseAlpha: k = 1.0 - in.top.a; break;
        case MaskKind::Luminance: k = Luminance601(in.top) * in.top.a; break;
        case MaskKind::InverseLuminance: k = 1.0 - Luminance601(in.top) * in.top.a; break;
    }
    k = Clamp01(k);
    const double o = Clamp01(in.opacity);
    return {in.bottom.r, in.bottom.g, in.bottom.b, in.bottom.a * ((1.0 - o) + o * k)};
}

// ---- the table of effects -----------------------------------------------------------------------

// How the effect's shader takes its inputs.
enum class InputShape {
    TopBottom,   // "_InputTexTop" / "_InputTexBottom", strength "_Opacity"
    Lerp,        // "_InputTexTop" / "_InputTexBottom", strength "_Intensity"
    ColorPlus,   // "_InputTex1" (top) / "_InputTex2" (bottom), integer "_Opacity"
    Single,      // "_InputTex" (top), strength "_Opacity"
    SingleOnly,  // "_InputTex" (top), no strength
};

struct EffectBlendCase {
    const char* key;
    const char* shader;
    InputShape shape;
    bool readsOpacityBottom;  // "_OpacityBottom"
    bool readsColor;          // "_Color"
    RGBA (*reference)(const PixelInputs&);  // none for the dissolve (see TallyDissolve)
};

template <int Id>
RGBA SeparableOf(const PixelInputs& in) {
    return Separable(Id, in);
}
template <MaskKind K>
RGBA MaskOf(const PixelInputs& in) {
    return Mask(K, in);
}

// Every drawing member of effect category 2, in key order.
inline const std::vector<EffectBlendCase>& EffectBlendCases() {
    static const std::vector<EffectBlendCase> cases = {
        {"2_0_0", "ETEffect_2_0_0_normal", InputShape::TopBottom, false, false, &NormalNoAlpha},
        {"2_0_1", "ETEffect_2_0_1_normal", InputShape::TopBottom, false, false, &NormalAlpha},
        {"2_1_0", "ETEffect_2_1_0_colorPlus", InputShape::ColorPlus, false, false, &ColorPlus},
        {"2_2_0", "ETEffect_2_2_0_blendAlphaOverlay", InputShape::TopBottom, true, false, &AlphaOverlay},
        {"2_3_0", "ETEffect_2_3_0_unMult", InputShape::SingleOnly, false, false, &UnMult},
        {"2_4_0", "ETEffect_2_4_0_lerp", InputShape::Lerp, false, false, &NormalNoAlpha},
        {"2_5_0", "ETEffect_2_5_0_blendDissolve", InputShape::TopBottom, false, false, nullptr},  // TallyDissolve
        {"2_6_0", "ETEffect_2_6_0_opacity", InputShape::Single, false, false, &Opacity},
        {"2_7_0", "ETEffect_2_7_0_fade_in_and_out", InputShape::Single, false, false, &Opacity},
        {"2_10_0", "ETEffect_2_10_0_blendDarken", InputShape::TopBottom, false, false, &SeparableOf<10>},
        {"2_11_0", "ETEffect_2_11_0_blendMultiply", InputShape::TopBottom, false, false, &SeparableOf<11>},
        {"2_13_0", "ETEffect_2_13_0_blendColorburn", InputShape::TopBottom, false, false, &SeparableOf<13>},
        {"2_14_0", "ETEffect_2_14_0_blendLinearburn", InputShape::TopBottom, false, false, &SeparableOf<14>},
        {"2_20_0", "ETEffect_2_20_0_blendAdd", InputShape::TopBottom, false, true, &AddNoAlpha},
        {"2_20_1", "ETEffect_2_20_1_blendAdd", InputShape::TopBottom, false, true, &AddAlpha},
        {"2_21_0", "ETEffect_2_21_0_blendLighten", InputShape::TopBottom, false, false, &SeparableOf<21>},
        {"2_22_0", "ETEffect_2_22_0_blendScreen", InputShape::TopBottom, false, false, &SeparableOf<22>},
        {"2_24_0", "ETEffect_2_24_0_blendColorDodge", InputShape::TopBottom, false, false, &SeparableOf<24>},
        {"2_25_0", "ETEffect_2_25_0_blendLinearDodge", InputShape::TopBottom, false, false, &SeparableOf<25>},
        {"2_30_0", "ETEffect_2_30_0_blendOverlay", InputShape::TopBottom, false, false, &SeparableOf<30>},
        {"2_31_0", "ETEffect_2_31_0_blendSoftLight", InputShape::TopBottom, false, false, &SeparableOf<31>},
        {"2_32_0", "ETEffect_2_32_0_blendHardlight", InputShape::TopBottom, false, false, &SeparableOf<32>},
        {"2_33_0", "ETEffect_2_33_0_blendLinearLight", InputShape::TopBottom, false, false, &SeparableOf<33>},
        {"2_34_0", "ETEffect_2_34_0_blendVividLight", InputShape::TopBottom, false, false, &SeparableOf<34>},
        {"2_35_0", "ETEffect_2_35_0_blendPinLight", InputShape::TopBottom, false, false, &SeparableOf<35>},
        {"2_36_0", "ETEffect_2_36_0_blendHardMix", InputShape::TopBottom, false, false, &SeparableOf<36>},
        {"2_40_0", "ETEffect_2_40_0_blendDifference", InputShape::TopBottom, false, false, &SeparableOf<40>},
        {"2_42_0", "ETEffect_2_42_0_blendExclusion", InputShape::TopBottom, false, false, &SeparableOf<42>},
        {"2_43_0", "ETEffect_2_43_0_blendSubtract", InputShape::TopBottom, false, false, &SeparableOf<43>},
        {"2_60_0", "ETEffect_2_60_0_mask", InputShape::TopBottom, false, false, &MaskOf<MaskKind::Alpha>},
        {"2_61_0", "ETEffect_2_61_0_reverseMask", InputShape::TopBottom, false, false, &MaskOf<MaskKind::InverseAlpha>},
        {"2_62_0", "ETEffect_2_62_0_luminanceMask", InputShape::TopBottom, false, false, &MaskOf<MaskKind::Luminance>},
        {"2_63_0", "ETEffect_2_63_0_reverseLuminanceMask", InputShape::TopBottom, false, false,
         &MaskOf<MaskKind::InverseLuminance>},
    };
    return cases;
}

}  // namespace orvik::effect_reference
