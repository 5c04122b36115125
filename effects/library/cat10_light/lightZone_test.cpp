// The light axis points of the lens-light elements are in the 0..1 space of the layer's content
// rectangle: on a canvas grown to twice the layer's width (effect zone x 0.25 .. 0.75) every
// element is drawn round the light point mapped into that rectangle, not round the same
// coordinates of the whole texture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace light_zone_test {
namespace {

using namespace efftest;

constexpr int kW = 64, kH = 32;

struct Case {
    const char* key;
    int mode;         // _Mode (-1: the key has no mode to set)
    double length;    // _Length
    double distance;  // _Distance
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.key; }

// The x of the light's brightness centroid, in pixels.
double CentroidX(const Image& img) {
    double sum = 0, weight = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const auto* p = &img.px[static_cast<size_t>((y * img.w + x) * 4)];
            const double v = (p[0] + p[1] + p[2]) * (p[3] / 255.0);
            sum += v * (x + 0.5);
            weight += v;
        }
    return weight > 0 ? sum / weight : -1;
}

class LightZone : public ::testing::TestWithParam<Case> {};

TEST_P(LightZone, ElementsSitRoundTheLightPointOfTheLayersRectangle) {
    const Case c = GetParam();
    auto e = MakeLoaded(c.key);
    cat10test::SetFrame(*e, false, kW, kH);
    // The layer is 32 x 32; the canvas has grown to 64 x 32 round it.
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->oriRenderSize = {kH, kH};
    record->renderSize = record->expandedSize = record->privExpandedSize = {kW, kH};
    e->ExpandSize(record);
    // The centre a quarter across the layer; the axis along +y, so the light point keeps its x.
    SetVector(*e, "_Anchor", {0.25f, 0.5f, 0, 0});
    SetDouble(*e, "_Angle", 0);
    SetDouble(*e, "_Length", c.length);
    SetDouble(*e, "_Distance", c.distance);
    if (c.mode >= 0) SetInt(*e, "_Mode", c.mode);
    SetInt(*e, "_ShowPoint", 0);
    SetColor(*e, "_Color", {1, 1, 1, 1});
    SetDouble(*e, "_Random", 0);
    const Image out = RenderRoot(*e, Flat(kW, kH, {0, 0, 0, 255}));
    // x 0.25 of the rectangle 16 .. 48 is pixel 24; the whole texture's x 0.25 would be pixel 16.
    EXPECT_NEAR(CentroidX(out), 24.0, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Elements, LightZone,
                         ::testing::Values(Case{"10_3_3", -1, 0.0, 0.0}, Case{"10_2_0", 20, 0.0, 0.0},
                                           Case{"10_6_0", 0, 0.0, 0.0}, Case{"10_4_0", 20, 0.3, 0.5},
                                           Case{"10_5_0", 20, 0.0, 0.0}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

}  // namespace
}  // namespace light_zone_test
