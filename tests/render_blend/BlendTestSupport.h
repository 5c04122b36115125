/*
 * Produces the inputs of a blend test and works out in double precision, without the GPU, which
 * bytes the rendering should give. Seeded bytes pass through MakePixels and MakeTexture into
 * textures, which a TestTextureLayer can supply while a Frame holds the matching parameters. On
 * the expected side FromBytes turns the same bytes into straight-alpha colours, Composite applies
 * BlendFunction and the alpha arithmetic, and Quantize goes back to bytes. Read fetches the
 * rendered bytes so that Compare can set them against those.
 */
#pragma once
// Shared fixtures of the blend tests: a texture layer with a settable image, parameter sets for
// a small frame, deterministic test images and the CPU reference of the blend formulas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRTextureRenderLayerBase.h"

namespace blendtest {

using ZRCoreRender::ZRBlendModeEnum;

// A layer whose image the test sets; counts how often the renderer asked for it.
class TestTextureLayer : public ZRTextureRenderLayerBase {
public:
    // Null until a test sets it; the layer then answers with a finished task that holds null.
    std::shared_ptr<orvik::gpu::Texture> image;
    int sourceRequests = 0;

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(std::shared_ptr<orvik::gpu::Texture>) override {
        ++sourceRequests;
        return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(image);
    }
};

// The stored type is exactly the deduced T: 0.5f is boxed as a float, 0.5 as a double and 1 as an
// int.
template <class T>
std::shared_ptr<IOrvikParameterValue> Boxed(T v) {
    return std::make_shared<ZROrvikParameterValue<T>>(std::move(v));
}

// A 2D frame of w x h: project and render size, the default 2D camera, and a transform whose
// quad covers the whole frame unless the test changes it.
struct Frame {
    std::shared_ptr<ZRLayerParameters> params = std::make_shared<ZRLayerParameters>();
    std::shared_ptr<MdTransform> transform = std::make_shared<MdTransform>();

    Frame(int w, int h) {
        const orvik::Vector2 size(static_cast<float>(w), static_cast<float>(h));
        CameraMatrices::UpdateDefaultMatrices(size);
        params->setProjectSize(size);
        params->setRenderSize(size);
        params->setCameraMatrices(CameraMatrices::Build2DDefault(size));
        transform->setLocalSize(size);
        // The box holds a copy of the shared pointer, so later edits through the transform member
        // also show in the parameter set.
        params->Add("Transform", Boxed(transform));
    }
    void Set(const std::string& key, std::shared_ptr<IOrvikParameterValue> v) { params->Set(key, std::move(v)); }
};

// Deterministic channel values; odd only, so no sum of two values is exactly 255 and no
// threshold of a formula is hit exactly.
class OddBytes {
public:
    explicit OddBytes(uint32_t seed) : state_(seed) {}
    uint8_t Next(int lo = 1, int hi = 255) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence on every
        // platform. The shift below drops the lowest bits, which repeat after short periods in
        // such a generator.
        state_ = state_ * 1664525u + 1013904223u;
        // Counts the steps of two from lo up to hi: 1..255 gives 128 steps, the last being 1 + 2 *
        // 127 = 255. The results are odd only if lo is odd.
        const int span = (hi - lo) / 2 + 1;
        return static_cast<uint8_t>(lo + 2 * static_cast<int>((state_ >> 8) % static_cast<uint32_t>(span)));
    }

private:
    uint32_t state_;
};

// RGBA8 pixels, rows bottom-up.
inline std::vector<uint8_t> MakePixels(int w, int h, uint32_t seed, int alphaLo) {
    OddBytes rng(seed);
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = rng.Next();
        px[i + 1] = rng.Next();
        px[i + 2] = rng.Next();
        px[i + 3] = rng.Next(alphaLo, 255);
    }
    return px;
}

inline std::shared_ptr<orvik::gpu::Texture2D> MakeTexture(int w, int h, const std::vector<uint8_t>& px) {
    auto t = orvik::gpu::Texture2D::Create(w, h);
    // Point filtering keeps neighbouring texels from mixing, which a per-pixel reference could not
    // reproduce.
    t->setFilterMode(orvik::gpu::FilterMode::Point);
    t->LoadRawTextureData(px);
    t->Apply();
    return t;
}

inline std::vector<uint8_t> Read(orvik::gpu::Texture& t) { return orvik::gpu::ReadPixelsBlocking(t); }

// ---- CPU reference ------------------------------------------------------------------------------

struct C3 {
    double r = 0, g = 0, b = 0;
};
// The first colour supplies the first argument of f, so swapping the colours swaps the roles of
// backdrop and source.
inline C3 Map(const C3& a, const C3& b, double (*f)(double, double)) { return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b)}; }
// The weights add up to 1, so adding k to all channels raises the result by k; SetLum relies on
// this.
inline double Lum(const C3& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
inline C3 Add(const C3& c, double k) { return {c.r + k, c.g + k, c.b + k}; }
// Pulls out-of-range channels towards the luminosity l, which keeps l unchanged. For {1.2, 0.2,
// 0.2}, l is 0.5 and the factor 0.5 / 0.7, giving about {1, 0.286, 0.286}, again of luminosity
// 0.5. With l within 0..1 neither divisor can be zero.
inline C3 ClipColor(C3 c) {
    const double l = Lum(c);
    const double n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    auto f = [&](double v, double k) { return l + (v - l) * k; };
    if (n < 0) c = {f(c.r, l / (l - n)), f(c.g, l / (l - n)), f(c.b, l / (l - n))};
    if (x > 1) c = {f(c.r, (1 - l) / (x - l)), f(c.g, (1 - l) / (x - l)), f(c.b, (1 - l) / (x - l))};
    return c;
}
inline C3 SetLum(const C3& c, double l) { return ClipColor(Add(c, l - Lum(c))); }
inline double Sat(const C3& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
// Stretches the channels so that the smallest becomes 0 and the largest s: {0.2, 0.5, 0.8} with s
// = 0.3 gives {0, 0.15, 0.3}. A grey has no spread to divide by and becomes black.
inline C3 SetSat(const C3& c, double s) {
    const double n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    if (!(x > n)) return {0, 0, 0};
    return {(c.r - n) * s / (x - n), (c.g - n) * s / (x - n), (c.b - n) * s / (x - n)};
}
// The test for b comes first, so a black backdrop stays black even under a full source, where the
// quotient would be 0 / 0.
inline double Dodge(double b, double s) { return b == 0 ? 0 : (s >= 1 ? 1 : std::min(1.0, b / (1 - s))); }
inline double Burn(double b, double s) { return b >= 1 ? 1 : (s <= 0 ? 0 : 1 - std::min(1.0, (1 - b) / s)); }
inline double HardLight(double b, double s) { return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }
inline double SoftLight(double b, double s) {
    if (s <= 0.5) return b - (1 - 2 * s) * b * (1 - b);
    // Both forms of d give 0.5 at b = 0.25, so the curve has no jump there.
    const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

// B(Cb, Cs) of a blend mode 0..27.
inline C3 BlendFunction(int mode, const C3& b, const C3& s) {
    switch (mode) {
        case 1: return Map(b, s, [](double x, double y) { return x + y - x * y; });
        case 2: return Map(b, s, [](double x, double y) { return x * y; });
        // The colours are swapped, so the backdrop rather than the source selects the branch of
        // HardLight.
        case 3: return Map(s, b, HardLight);
        case 4: return Map(b, s, HardLight);
        case 5: return Map(b, s, [](double x, double y) { return std::clamp(x + 2 * y - 1, 0.0, 1.0); });
        case 6: return Map(b, s, [](double x, double y) { return std::min(x, y); });
        // Both halves leave the backdrop unchanged around y = 0.5. For x = 0.4, y = 0.75 the
        // result is Dodge(0.4, 0.5) = 0.8.
        case 7: return Map(b, s, [](double x, double y) { return y <= 0.5 ? Burn(x, 2 * y) : Dodge(x, 2 * y - 1); });
        case 8: return Map(b, s, SoftLight);
        case 9: return Map(b, s, Dodge);
        case 10: return Map(b, s, [](double x, double y) { return std::max(x, y); });
        // Takes one whole colour by luminosity instead of mixing channels; a tie keeps the
        // backdrop.
        case 11: return Lum(s) < Lum(b) ? s : b;
        case 12: return SetLum(s, Lum(b));
        case 14: return Map(b, s, Burn);
        case 15: return Map(b, s, [](double x, double y) { return std::max(x + y - 1, 0.0); });
        case 16: return Map(b, s, [](double x, double y) { return std::min(x + y, 1.0); });
        case 17: return Lum(s) > Lum(b) ? s : b;
        case 18: return Map(b, s, [](double x, double y) { return y <= 0.5 ? std::min(x, 2 * y) : std::max(x, 2 * y - 1); });
        case 19: return Map(b, s, [](double x, double y) { return x + y >= 1 ? 1.0 : 0.0; });
        case 20: return Map(b, s, [](double x, double y) { return std::fabs(x - y); });
        case 21: return Map(b, s, [](double x, double y) { return x + y - 2 * x * y; });
        case 22: return Map(b, s, [](double x, double y) { return std::max(x - y, 0.0); });
        case 23: return Map(b, s, [](double x, double y) { return y <= 0 ? (x > 0 ? 1.0 : 0.0) : std::min(1.0, x / y); });
        // Cases 24 to 26 each end with SetLum, because SetSat moves the luminosity.
        case 24: return SetLum(SetSat(s, Sat(b)), Lum(b));
        case 25: return SetLum(SetSat(b, Sat(s)), Lum(b));
        case 26: return SetLum(b, Lum(s));
        default: return s;  // Normal
    }
}

struct RGBA {
    double r = 0, g = 0, b = 0, a = 0;
};
inline RGBA FromBytes(const uint8_t* p) { return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0}; }

// The layer pixel (straight alpha) composited over the backdrop pixel with the mode. Dissolve (13)
// has no per-pixel result (which pixels keep the layer is the shader's own pattern): it is checked
// by a tally of its pixels (orvik::effect_reference::TallyDissolve).
inline RGBA Composite(int mode, const RGBA& src, const RGBA& dst, double opacity) {
    const C3 s{src.r, src.g, src.b}, b{dst.r, dst.g, dst.b};
    double as = src.a * opacity;
    const double ab = dst.a;
    C3 co;
    double ao;
    // This mode adds premultiplied colours and alphas directly, so it has no separate blend
    // function and must not reach BlendFunction, which would treat it as Normal.
    if (mode == 27) {
        co = {std::min(s.r * as + b.r * ab, 1.0), std::min(s.g * as + b.g * ab, 1.0), std::min(s.b * as + b.b * ab, 1.0)};
        ao = std::min(as + ab, 1.0);
    } else {
        C3 f = BlendFunction(mode, b, s);
        f = {std::clamp(f.r, 0.0, 1.0), std::clamp(f.g, 0.0, 1.0), std::clamp(f.b, 0.0, 1.0)};
        // The blend function counts only where the backdrop has coverage; over an empty backdrop
        // (ab = 0) the source colour remains as it is.
        auto mix = [&](double sc, double fc, double bc) { return as * ((1 - ab) * sc + ab * fc) + (1 - as) * ab * bc; };
        co = {mix(s.r, f.r, b.r), mix(s.g, f.g, b.g), mix(s.b, f.b, b.b)};
        ao = as + ab * (1 - as);
    }
    // Without coverage there is no colour to recover, and the division would be 0 / 0.
    if (ao <= 0) return {};
    return {std::clamp(co.r / ao, 0.0, 1.0), std::clamp(co.g / ao, 0.0, 1.0), std::clamp(co.b / ao, 0.0, 1.0), ao};
}

inline uint8_t Quantize(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Largest channel difference between a rendered image and the expected one, and where.
struct Mismatch {
    int worst = 0;
    // Byte index, not pixel index: 1026 means pixel 256, channel 2. It has no meaning while worst
    // is 0.
    size_t at = 0;
};
// Only the common length is compared, so a short or empty image can still report 0; sizes need
// their own check. Among equal differences the first one is kept.
inline Mismatch Compare(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    Mismatch m;
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
        const int d = std::abs(int(got[i]) - int(want[i]));
        if (d > m.worst) m = {d, i};
    }
    return m;
}

}  // namespace blendtest
