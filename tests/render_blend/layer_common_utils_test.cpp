// Skew mathematics and mask-array addressing of the layer utilities.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "render/ZRLayerCommonUtils.h"

namespace layer_common_utils_test {
namespace {

using U = ZRLayersCommonUtils;

TEST(LayerCommonUtilsSkewAxis, AxesAreNudgedOffTheDegenerateAnglesAndFolded) {
    struct Case {
        float axis;
        float expectedDegrees;
    };
    for (const Case c : {Case{0, 0.001f - 90}, Case{180, 90.001f}, Case{-180, -179.999f + 360 - 90},
                         Case{360, 0.001f - 90}, Case{45, -45}, Case{-90, 180}, Case{400, -50}}) {
        EXPECT_NEAR(U::ZipAndRadiansSkewAxis(c.axis), c.expectedDegrees * 0.017453292f, 1e-5f) << c.axis;
    }
}

TEST(LayerCommonUtilsSkew, ZeroSkewGivesNeutralPropertiesWhateverTheAxis) {
    for (float axis : {0.0f, 33.0f, 270.0f}) {
        const auto r = U::PreComputeSkew(0, axis, orvik::Vector2(1920, 1080));
        EXPECT_EQ(r.abcTheta, orvik::Vector4(1, 1, 1, 1));
        EXPECT_EQ(r.t1t2t3t4, orvik::Vector4(1, 0, 0, 0));
        EXPECT_EQ(r.skewRadians, 0.0f);
        EXPECT_EQ(r.size, orvik::Vector4(1920, 1080, 0, 0));
    }
    // Axis 0 falls into the first quadrant, its line is vertical through the centre.
    const auto r = U::PreComputeSkew(10, 0, orvik::Vector2(2, 2));
    EXPECT_EQ(r.t1t2t3t4, orvik::Vector4(1, 0, 0, 0));
    EXPECT_NEAR(r.skewRadians, 10 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(r.abcTheta.x * 0.5f + r.abcTheta.y * 0.5f + r.abcTheta.z, 0.0f, 1e-3f);
}

TEST(LayerCommonUtilsSkew, SetPropMaterialSkewNegatesSkewAndOptionallyTheAxis) {
    // SetPropMaterialSkew(skew 20, axis 30) writes the skew properties of skew -20 and of axis
    // -30 (vertex-stage form) or +30 (applyInPS). Worked by hand, deg = 0.017453292:
    //   skew: -20 * deg = -0.34906584
    //   axis -30: a = -30 (not > 0) -> (-30 + 360 - 90) * deg = 240 * deg = 4.18879008
    //     k = tan(240 deg) = sqrt(3) = 1.7320508; axis > 1.5708 -> w = 0.6
    //     g = 0.6k + 0.5 - 0.5k = 0.5 + 0.1k = 0.67320508
    //     A = g - 0.5 = 0.17320508, B = 0.5 - 0.6 = -0.1, C = 0.5*0.6 - 0.5g = -0.03660254
    //     theta = 4.18879008 + 1.5708 = 5.75959008 > 4.7124 -> t4; ref = 6.2832 - theta = 0.52360992
    //   axis +30: a = 30 > 0 -> (30 - 90) * deg = -1.04719752
    //     k = tan(-60 deg) = -1.7320508; axis <= 1.5708 -> w = 0.4
    //     g = 0.4k + 0.5 - 0.5k = 0.5 - 0.1k = 0.67320508
    //     A = 0.17320508, B = 0.5 - 0.4 = 0.1, C = 0.5*0.4 - 0.5g = -0.13660254
    //     theta = -1.04719752 + 1.5708 = 0.52360248 <= 1.5708 -> t1; ref = theta = 0.52360248
    // Both lines pass through the centre: 0.5A + 0.5B + C = 0.
    struct Case {
        bool applyInPS;
        orvik::Vector4 abcTheta;
        orvik::Vector4 t1t2t3t4;
    };
    auto shader = orvik::gpu::Shader::FromSource("#pass 0\nvoid main() { fragColor = vec4(1.0); }\n", "skew-props");
    for (const Case& c : {Case{false, {0.17320508f, -0.1f, -0.03660254f, 0.52360992f}, {0, 0, 0, 1}},
                          Case{true, {0.17320508f, 0.1f, -0.13660254f, 0.52360248f}, {1, 0, 0, 0}}}) {
        orvik::gpu::Material m(shader);
        U::SetPropMaterialSkew(m, 20, 30, orvik::Vector2(100, 50), c.applyInPS, orvik::Vector4(1, 2, 3, 0));
        const orvik::Vector4 abc = m.GetVector("_SkewABCTheta");
        EXPECT_NEAR(abc.x, c.abcTheta.x, 1e-5f) << c.applyInPS;
        EXPECT_NEAR(abc.y, c.abcTheta.y, 1e-5f) << c.applyInPS;
        EXPECT_NEAR(abc.z, c.abcTheta.z, 1e-5f) << c.applyInPS;
        EXPECT_NEAR(abc.w, c.abcTheta.w, 1e-5f) << c.applyInPS;
        EXPECT_EQ(m.GetVector("_SkewT1T2T3T4"), c.t1t2t3t4) << c.applyInPS;
        EXPECT_NEAR(m.GetFloat("_Skew"), -0.34906584f, 1e-6f) << c.applyInPS;
        EXPECT_EQ(m.GetVector("_Size"), orvik::Vector4(100, 50, 0, 0));
        EXPECT_EQ(m.GetVector("_renderTranslate"), orvik::Vector4(1, 2, 3, 0));
    }
}

TEST(LayerCommonUtilsSkew, ApplySkewTransformShearsAlongTheAxisAndKeepsItsPoints) {
    // Axis 0 is the vertical line u = 0.5: points on it stay; others move vertically by
    // tan(skew) times their distance, opposite ways on the two sides.
    std::vector<orvik::Vector2> v{{0, -0.3f}, {0, 0.4f}, {0.25f, 0}, {-0.25f, 0}};
    const auto before = v;
    U::ApplySkewTransform(v, 1, 1, 45, 0);
    EXPECT_NEAR(v[0].x, before[0].x, 1e-4f);
    EXPECT_NEAR(v[0].y, before[0].y, 1e-4f);
    EXPECT_NEAR(v[1].y, before[1].y, 1e-4f);
    EXPECT_NEAR(v[2].x, 0.25f, 1e-3f);
    EXPECT_NEAR(std::fabs(v[2].y), 0.25f, 1e-3f);
    EXPECT_NEAR(v[3].y, -v[2].y, 1e-3f);
    auto unchanged = before;
    U::ApplySkewTransform(unchanged, 1, 1, 0, 77);
    EXPECT_EQ(unchanged, before);
}

TEST(LayerCommonUtilsMasks, LayerIndexAddressesArraySliceAndChannel) {
    struct Case {
        int index;
        U::AlphaMaskLocation where;
    };
    for (const Case c : {Case{0, {0, 0, 0}}, Case{39, {0, 9, 3}}, Case{40, {1, 0, 0}}, Case{85, {2, 1, 1}},
                         Case{199, {4, 9, 3}}}) {
        EXPECT_EQ(U::AlphaMaskLocationOf(c.index), c.where) << c.index;
    }
    EXPECT_EQ(U::PerAlphaArrayCount, U::MAX_ALPHA_TEX_ARRARY_VOLUME_DEPTH * 4);
}

TEST(LayerCommonUtilsQuad, DefaultQuadIsBuiltOnceWithTheUnitSquare) {
    auto q = U::DefaultQuad();
    EXPECT_EQ(q, U::DefaultQuad());
    ASSERT_EQ(q->vertices().size(), 4u);
    EXPECT_EQ(q->vertices()[1], orvik::Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(q->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(U::Step(0.5f, 0.4f), 0.0f);
    EXPECT_EQ(U::Step(0.5f, 0.5f), 1.0f);
}

}  // namespace
}  // namespace layer_common_utils_test
