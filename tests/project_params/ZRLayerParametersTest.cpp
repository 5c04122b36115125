#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ParamsTestSupport.h"
#include "project/params/ZROrvikParameterProvider.h"

namespace zr_layer_parameters_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using paramtest::ErrorLog;
using paramtest::V2;
using paramtest::V3;
using paramtest::Wire;

namespace {

template <class T>
std::shared_ptr<IOrvikParameterValue> Box(T value) {
    return std::make_shared<ZROrvikParameterValue<T>>(std::move(value));
}

// The parameter set a provider makes from these wire parameters.
std::shared_ptr<ZRLayerParameters> SetFrom(const std::vector<OrvikParameter<>>& wires, bool enable3D,
                                           Vector2 projectSize = {1920, 1080}) {
    ZROrvikParameterProvider provider;
    (void)provider.UpdateParameters(wires).GetResult();
    auto set = provider.ReInterpolationParametersIfNeeded(0.0, 1.0).GetResult();
    set->setEnable3D(enable3D);
    set->setProjectSize(projectSize);
    return set;
}

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace

TEST(ZRLayerParameters, TypedReadRule) {
    ZRLayerParameters set(4);
    set.Add("Opacity", Box(0.5f));
    set.Add("Scale", Box(Vector2(2, 3)));
    set.Add("Name", Box(std::string("layer")));

    const auto ask = [&](const std::string& key, auto typeTag) {
        using T = decltype(typeTag);
        return set.GetValue<T>(key).has_value();
    };
    {
        ErrorLog log;
        EXPECT_TRUE(ask("Opacity", float{}));
        EXPECT_FALSE(ask("Missing", float{}));
        EXPECT_TRUE(log.lines.empty());
    }
    const struct {
        std::string key;
        std::string expected;
        bool (*read)(const ZRLayerParameters&, const std::string&);
    } mismatches[] = {
        {"Scale", "尝试用给定类型 Vector3 获取类型为 Vector2 的参数:Scale,类型不匹配。",
         [](const ZRLayerParameters& s, const std::string& k) { return s.GetValue<Vector3>(k).has_value(); }},
        {"Opacity", "尝试用给定类型 Double 获取类型为 Single 的参数:Opacity,类型不匹配。",
         [](const ZRLayerParameters& s, const std::string& k) { return s.GetValue<double>(k).has_value(); }},
        {"Name", "尝试用给定类型 Int32 获取类型为 String 的参数:Name,类型不匹配。",
         [](const ZRLayerParameters& s, const std::string& k) { return s.GetValue<std::int32_t>(k).has_value(); }},
    };
    for (const auto& m : mismatches) {
        ErrorLog log;
        EXPECT_FALSE(m.read(set, m.key));
        ASSERT_EQ(log.lines.size(), 1u) << m.key;
        EXPECT_EQ(log.lines[0], m.expected);
    }
    EXPECT_THROW(set.Add("Opacity", Box(1.0f)), std::invalid_argument);
}

TEST(ZRLayerParameters, MismatchedTransformPartFallsBackToDefault) {
    ErrorLog log;
    // "Scale" sent as a 2D vector: one error, and the transform gets scale (1, 1, 1).
    const auto set = SetFrom({Wire("Scale", ZRValueType::Vector2, V2(3, 4))}, false);
    EXPECT_TRUE(set->scale().Equals(Vector3::one));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "尝试用给定类型 Vector3 获取类型为 Vector2 的参数:Scale,类型不匹配。");
    log.lines.clear();
    const auto transform = set->currentCompoundTransform();
    EXPECT_TRUE(transform->localScale().Equals(Vector3::one));
    EXPECT_EQ(log.lines.size(), 1u);  // the transform read "Scale" once more
}

TEST(ZRLayerParameters, CompoundTransformIn2DAnd3D) {
    struct Case {
        bool enable3D;
        Vector3 position, angles;
        float skew;
    };
    const Case cases[] = {
        {false, {10, -20, 0}, {0, 0, -35}, 12},
        {true, {10, -20, 30}, {-15, -25, -35}, 0},
    };
    for (const auto& c : cases) {
        const auto set = SetFrom({Wire("Translate", ZRValueType::Vector3, V3(10, 20, 30)),
                                  Wire("Rotation", ZRValueType::Vector3, V3(15, 25, 35)),
                                  Wire("Skew", ZRValueType::Float, "12"), Wire("SkewAxis", ZRValueType::Float, "45"),
                                  Wire("Size", ZRValueType::Vector2, V2(400, 300)),
                                  Wire("Anchor", ZRValueType::Vector2, V2(0.5f, 0.5f))},
                                 c.enable3D);
        const auto t = set->currentCompoundTransform();
        EXPECT_TRUE(Near(t->localPosition(), c.position)) << "3D " << c.enable3D;
        EXPECT_TRUE(Near(t->localEulerAngles(), c.angles)) << "3D " << c.enable3D;
        EXPECT_EQ(t->skew(), c.skew);
        EXPECT_EQ(t->skewAxis(), c.enable3D ? 0.0f : 45.0f);
        EXPECT_TRUE(t->localSize().Equals({400, 300}));
    }
}

TEST(ZRLayerParameters, MissingPartsUseDefaults) {
    ErrorLog log;
    const auto set = SetFrom({}, false, {1280, 720});
    EXPECT_TRUE(set->translate().Equals(Vector3::zero));
    EXPECT_TRUE(set->rotation().Equals(Vector3::zero));
    EXPECT_TRUE(set->scale().Equals(Vector3::one));
    EXPECT_TRUE(set->size().Equals({1280, 720}));
    EXPECT_TRUE(set->anchor().Equals({0.5f, 0.5f}));
    EXPECT_EQ(set->skew(), 0.0f);
    const auto t = set->currentCompoundTransform();
    EXPECT_TRUE(t->localSize().Equals({1280, 720}));
    EXPECT_TRUE(t->localPivot().Equals({0.5f, 0.5f}));
    EXPECT_TRUE(t->localToWorldMatrix().Equals(Matrix4x4::identity));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ZRLayerParameters, AnchorPlacesThePivotOnTheTranslate) {
    // Host convention: anchor (0, 0) is the layer's top-left corner, placed at Translate (y down).
    const auto set = SetFrom({Wire("Translate", ZRValueType::Vector3, V3(100, 50, 0)),
                              Wire("Anchor", ZRValueType::Vector2, V2(0, 0)), Wire("Size", ZRValueType::Vector2, V2(200, 100))},
                             false);
    const auto t = set->currentCompoundTransform();
    const Vector3 topLeft = t->localToWorldMatrixWithSize().MultiplyPoint3x4({-0.5f, 0.5f, 0});
    EXPECT_TRUE(Near(topLeft, {100, -50, 0}));
}

TEST(ZRLayerParameters, CompoundTransformIsBuiltOnceAndShared) {
    const auto set = SetFrom({Wire("Translate", ZRValueType::Vector3, V3(1, 2, 0))}, false);
    EXPECT_FALSE(set->ContainsKey(P_TRANSFORM));
    const auto first = set->currentCompoundTransform();
    EXPECT_EQ(set->currentCompoundTransform(), first);
    // Stored under "Transform"; a change by one reader is seen by the next.
    const auto stored = std::dynamic_pointer_cast<ZRLayerParameters::TransformValue>(set->Find(P_TRANSFORM));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->value, first);
    first->setLocalPosition({9, 9, 9});
    EXPECT_TRUE(set->currentCompoundTransform()->localPosition().Equals({9, 9, 9}));

    // A transform placed under "Transform" beforehand is returned as it is; another kind of value
    // under that key is replaced by a built transform.
    ZRLayerParameters given;
    auto own = std::make_shared<MdTransform>();
    given.Set(std::string(P_TRANSFORM), std::make_shared<ZRLayerParameters::TransformValue>(own));
    EXPECT_EQ(given.currentCompoundTransform(), own);
    ZRLayerParameters wrong;
    wrong.Set(std::string(P_TRANSFORM), Box(1.0f));
    const auto built = wrong.currentCompoundTransform();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ZRLayerParameters::TransformValue>(wrong.Find(P_TRANSFORM))->value, built);
    EXPECT_EQ(wrong.Count(), 1u);
}

TEST(ZRLayerParameters, InitialFrameContext) {
    ZRLayerParameters set(10);
    EXPECT_TRUE(set.backgroundColor.Equals(orvik::Color(0, 0, 0, 0)));
    EXPECT_EQ(set.renderTime(), 0.0);
    EXPECT_EQ(set.renderFrameRate(), 0.0);
    EXPECT_TRUE(set.renderSize().Equals(Vector2::zero));
    EXPECT_FALSE(set.enable3D());
    EXPECT_FALSE(set.IsTransformWillRoundToChildLayers());
    EXPECT_EQ(set.layer3DParameters.previous.count, 0);
    EXPECT_EQ(P_SKEWAXIS, "SkewAxis");
    EXPECT_EQ(P_IDENTIFIER, "Identifier");
}

TEST(ZRPreviousLayer3DParametersRuntime, InitSetAndSharedCopy) {
    ZRPreviousLayer3DParametersRuntime source;
    EXPECT_THROW(source.Set(0, Matrix4x4::identity, Matrix4x4::identity, {}, 0), std::logic_error);
    source.Init(3);
    ASSERT_EQ(source.modelMatrices->size(), 3u);
    EXPECT_TRUE((*source.modelSize)[2].Equals(Vector4::zero));
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    source.Set(0, m, m.inverse(), {320, 180, 0, 0}, 5);
    source.count = 1;

    ZRPreviousLayer3DParametersRuntime copy;
    copy.Copy(source);
    EXPECT_EQ(copy.count, 1);
    // The arrays are shared: a later Set on the source shows through the copy; count does not.
    source.Set(1, m, m, {1, 1, 0, 0}, 7);
    source.count = 2;
    EXPECT_EQ((*copy.modelBlendMode)[1], 7.0f);
    EXPECT_EQ(copy.count, 1);

    // Init with the same length keeps the contents; another length makes new zeroed arrays.
    const auto before = source.modelMatrices;
    source.Init(3);
    EXPECT_EQ(source.count, 0);
    EXPECT_EQ(source.modelMatrices, before);
    EXPECT_TRUE((*source.modelMatrices)[0].Equals(m));
    source.Init(5);
    EXPECT_NE(source.modelMatrices, before);
    EXPECT_TRUE((*source.modelMatrices)[0].Equals(Matrix4x4::zero));
    EXPECT_EQ((*copy.modelBlendMode)[1], 7.0f);  // the copy still holds the old arrays

    EXPECT_THROW(source.Set(5, m, m, {}, 0), std::out_of_range);
    EXPECT_THROW(source.Set(-1, m, m, {}, 0), std::out_of_range);
    EXPECT_THROW(source.Init(-1), std::length_error);
}

TEST(ZRExpandSizeEntity, CopyIsIndependent) {
    ZRExpandSizeEntity e;
    EXPECT_EQ(e.textureRenderSize, orvik::Vector2Int(0, 0));
    e.oriRenderSizeInProject = {10, 20};
    e.textureRenderSize = {30, 40};
    const auto c = e.Copy();
    EXPECT_EQ(c->oriRenderSizeInProject, orvik::Vector2Int(10, 20));
    EXPECT_EQ(c->textureRenderSize, orvik::Vector2Int(30, 40));
    c->textureRenderSize = {1, 1};
    EXPECT_EQ(e.textureRenderSize, orvik::Vector2Int(30, 40));
}

}  // namespace zr_layer_parameters_test
