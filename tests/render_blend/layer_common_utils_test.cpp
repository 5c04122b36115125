// Skew mathematics and mask-array addressing of the layer utilities.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "render/ZRLayerCommonUtils.h"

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
    auto shader = orvik::gpu::Shader::FromSource("#pass 0\nvoid main() { fragColor = vec4(1.0); }\n", "skew-props");
    for (bool applyInPS : {false, true}) {
        orvik::gpu::Material m(shader);
        U::SetPropMaterialSkew(m, 20, 30, orvik::Vector2(100, 50), applyInPS, orvik::Vector4(1, 2, 3, 0));
        const auto want = U::PreComputeSkew(-20, applyInPS ? 30.0f : -30.0f, orvik::Vector2(100, 50));
        EXPECT_EQ(m.GetVector("_SkewABCTheta"), want.abcTheta) << applyInPS;
        EXPECT_EQ(m.GetVector("_SkewT1T2T3T4"), want.t1t2t3t4) << applyInPS;
        EXPECT_FLOAT_EQ(m.GetFloat("_Skew"), want.skewRadians);
        EXPECT_EQ(m.GetVector("_Size"), orvik::Vector4(100, 50, 0, 0));
        EXPECT_EQ(m.GetVector("_renderTranslate"), orvik::Vector4(1, 2, 3, 0));
    }
    // The two forms differ for a nonzero axis.
    EXPECT_NE(U::PreComputeSkew(-20, 30, {100, 50}).abcTheta, U::PreComputeSkew(-20, -30, {100, 50}).abcTheta);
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
