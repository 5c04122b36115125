// The bokeh and lens blurs follow the render size: a picture that is rendered at twice the size
// (its layer image and the preview both twice as large) shows the same bokeh, relative to the
// picture, and the bokeh of a point is a filled shape, not a grid of separate taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/library/cat4_blur/testing/BokehTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace bokeh_size_test {
namespace {

using namespace cat4test;
using ET::ETParamType;

std::string Resource(const std::string& name) { return ZREffectRenderBase::ResolveResourcePath(name); }

using bokehtest::SetPreview;

struct SizeCase {
    const char* name;
    const char* key;
    const char* kernel;  // the `_Intensity` resource
    // The values set besides the defaults (the same at both sizes).
    std::function<void(ET::ETEffect&)> setup;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// What a render of a 2 x 2 white point at the centre of a black w x h picture shows, with the
// preview at w x h: the light-weighted mean distance of the lit pixels from their centroid (in
// pixels, on the gamma-3 output taken back to linear light), and the darkest and brightest pixel
// of the spot's core (the pixels within half that distance), also in linear light.
struct Spot {
    double radius = 0, coreMin = 0, coreMax = 0;
};

Spot RenderPoint(const SizeCase& c, int w, int h) {
    auto e = MakeLoaded(c.key);
    SetPreview(*e, w, h);
    e->UpdateEffectParameterAsync(Param("_Intensity", ETParamType::UrlData, Resource(c.kernel)));
    SetDouble(*e, "_Balance", 3);
    c.setup(*e);
    const int px = w / 2, py = h / 2 - (h / 2) % 2;  // even, so that a half-size working image holds it whole
    const Image in = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const bool lit = (x == px || x == px + 1) && (y == py || y == py + 1);
        return lit ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
    const Image got = RenderRoot(*e, in);
    std::vector<double> lin(static_cast<size_t>(w * h));
    double total = 0, sx = 0, sy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = std::pow(got.at(x, y, 0) / 255.0, 3.0);
            lin[static_cast<size_t>(y * w + x)] = v;
            total += v, sx += v * x, sy += v * y;
        }
    EXPECT_GT(total, 0.0) << "no light at all";
    const double cx = sx / total, cy = sy / total;
    double r2 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r2 += lin[static_cast<size_t>(y * w + x)] * ((x - cx) * (x - cx) + (y - cy) * (y - cy));
    Spot s;
    s.radius = std::sqrt(r2 / total);
    s.coreMin = 1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::hypot(x - cx, y - cy) > 0.5 * s.radius) continue;
            s.coreMin = std::min(s.coreMin, lin[static_cast<size_t>(y * w + x)]);
            s.coreMax = std::max(s.coreMax, lin[static_cast<size_t>(y * w + x)]);
        }
    return s;
}

class BokehSize : public ::testing::TestWithParam<SizeCase> {};

// At 480 x 270 and at 960 x 540 the spot's radius over the picture's width agrees within 5 %: the
// kernel sizes round to whole taps or pixels (4_4_2's odd sizes 19 and 39 pixels differ from a
// ratio of 2 by 2.6 %, 4_4_5's kernels of 19 and 31 taps at working ratios 0.85 and 0.7 by 1 %),
// and the point itself (one working pixel at both sizes) and the 8-bit output add about 1 %. A
// blur that kept its size in pixels would come out at about half the relative radius; one that
// doubled twice, at twice. The core is filled: its darkest pixel holds more than half of its
// brightest (taps two pixels apart left every other working pixel at a third or less).
TEST_P(BokehSize, TheSpotFollowsTheRenderSizeAndIsFilled) {
    const SizeCase& c = GetParam();
    const Spot small = RenderPoint(c, 480, 270);
    const Spot large = RenderPoint(c, 960, 540);
    EXPECT_GT(small.radius, 3.0) << "the point is spread";
    EXPECT_NEAR(large.radius / 960.0, small.radius / 480.0, 0.05 * small.radius / 480.0)
        << "radius " << small.radius << " at 480, " << large.radius << " at 960";
    for (const Spot& s : {small, large}) {
        SCOPED_TRACE("radius " + std::to_string(s.radius));
        EXPECT_GT(s.coreMax, 0.0);
        EXPECT_GT(s.coreMin, 0.5 * s.coreMax) << "a dark hole inside the spot";
    }
}

// Hand-worked sizes at 480 (960) wide previews:
//  - 4_4_1, _BlurSigma 1: 1 (2) working pixels between taps at the working share 0.5;
//  - 4_4_1, _BlurSigma 0.4, _Quality 0.5: a material _BlurSigma of 0.4 (0.8) at the working shares
//    0.6 (0.5), 33.6 (67.2) pixels across;
//  - 4_4_2 at full size: 19 (39) pixels over 21 taps;
//  - 4_4_4, _BlurSigma 1: 30 (60) pixels over 21 taps;
//  - 4_4_5, _BlurSigma 1: k = 19 (31) at c = 0.85 (0.7) of the shorter side 270 (540);
//  - 4_4_6, _BlurSigma 1, _Quality 1, _Scale 2: size 16 (32) taps one pixel apart;
//  - 4_4_10, _BlurSigma 1, _Quality 1: 16.8 (33.6) pixels over 16 (21) taps, then its Gaussian.
INSTANTIATE_TEST_SUITE_P(
    Cases, BokehSize,
    ::testing::Values(
        SizeCase{"k4_4_1", "4_4_1", "bokeh_hexagon.svd",
                 [](ET::ETEffect& e) { SetDouble(e, "_BlurSigma", 1), SetDouble(e, "_Quality", 1); }},
        SizeCase{"k4_4_1_smallBlur", "4_4_1", "bokeh_hexagon.svd",
                 [](ET::ETEffect& e) { SetDouble(e, "_BlurSigma", 0.4), SetDouble(e, "_Quality", 0.5); }},
        SizeCase{"k4_4_2", "4_4_2", "bokeh_hexagon.svd", [](ET::ETEffect& e) { SetInt(e, "_Quality", 2); }},
        SizeCase{"k4_4_4", "4_4_4", "bokeh_hexagon.svd", [](ET::ETEffect& e) { SetDouble(e, "_BlurSigma", 1); }},
        SizeCase{"k4_4_5", "4_4_5", "ET_Bokeh_12.png", [](ET::ETEffect& e) { SetDouble(e, "_BlurSigma", 1); }},
        SizeCase{"k4_4_6", "4_4_6", "ET_Bokeh_12.png",
                 [](ET::ETEffect& e) {
                     SetDouble(e, "_BlurSigma", 1), SetDouble(e, "_Quality", 1), SetDouble(e, "_Scale", 2);
                 }},
        SizeCase{"k4_4_10", "4_4_10", "bokeh_hexagon.svd",
                 [](ET::ETEffect& e) { SetDouble(e, "_BlurSigma", 1), SetDouble(e, "_Quality", 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bokeh_size_test
