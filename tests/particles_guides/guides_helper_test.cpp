// The shape helper: one guide object per shape type or operation mode, the class by version, the
// failures for unknown shapes and modes, and the composed model-view-projection matrix.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <cmath>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleShapeDataFree.h"
#include "particles/ZRParticleShapeDataV1.h"
#include "particles/ZRParticleShapeHelper.h"
#include "tests/particles_guides/GuideTestSupport.h"

namespace guides_helper_test {
namespace {

using namespace guides_test;
using Shape = ZRParticleShapeType;
using Op = ZRParticleShapeOpMode;

// Drives the shape helper through its two update calls, one for the guide of a shape and one for
// the gizmo of an operation mode. The helper holds one current guide: a repeated request remaps
// it, a new shape type replaces it, and a failing request leaves it in place. The version set
// beforehand matters only at the moment a guide is built. The tests identify guides by pointer,
// runtime class and screen points, and check the composed matrix separately on single model
// points.
TEST(GuideShapeHelper, ConstructionState) {
    ZRParticleShapeHelper h;
    EXPECT_EQ(h.shapeType(), Shape::Nothing);
    EXPECT_EQ(h.opMode(), Op::Nothing);
    EXPECT_EQ(h.shapeData(), nullptr);
    EXPECT_EQ(h.version(), ZRParticleHelperVersion::V1);
}

// An empty op selects the shape overload of UpdateData. With an op set, the shape is still passed
// along but does not decide the class.
struct Request {
    const char* what;
    int version;
    std::optional<Op> op;  // none: a shape guide
    Shape shape;
};

ZRIParticleShapeData* Send(ZRParticleShapeHelper& h, const Request& r, const ZRShapeInputData& in) {
    // Has to come before UpdateData, which picks the class by the version in force. Repeating it
    // with the same number must not cause a rebuild, as the second and third sends rely on that.
    h.SetupVersion(r.version);
    return r.op ? h.UpdateData(*r.op, r.shape, in) : h.UpdateData(r.shape, in);
}

TEST(GuideShapeHelper, TheSameInputTwiceGivesTheSameObjectUnchanged) {
    const Request requests[] = {
        {"v1 sphere", 1, std::nullopt, Shape::Sphere}, {"v1 cone", 1, std::nullopt, Shape::Cone},
        {"v1 box", 1, std::nullopt, Shape::Box},       {"v1 sprite", 1, std::nullopt, Shape::Sprite},
        {"v2 sphere", 2, std::nullopt, Shape::Sphere}, {"v2 cone", 2, std::nullopt, Shape::Cone},
        {"v2 box", 2, std::nullopt, Shape::Box},       {"v2 sprite", 2, std::nullopt, Shape::Sprite},
        {"v1 moving", 1, Op::Moving, Shape::Box},      {"v1 scaling", 1, Op::Scaling, Shape::Box},
        {"v2 moving", 2, Op::Moving, Shape::Cone},     {"v2 rotating", 2, Op::Rotating, Shape::Sphere},
    };
    for (const auto& r : requests) {
        // A fresh helper for each request, so the first send has no earlier guide to reuse and
        // must report changed data.
        ZRParticleShapeHelper h;
        ZRShapeInputData in = NeutralInput();
        in.radius = 0.4f;
        in.thick = 0.5f;
        in.angle = 10.0f;
        in.shapeScale = Vector3(0.2f, 0.2f, 0.2f);
        ZRIParticleShapeData* first = Send(h, r, in);
        ASSERT_NE(first, nullptr) << r.what;
        EXPECT_TRUE(first->dataChanged()) << r.what;
        // Copies taken by value. The second send works on the same object, so a reference would
        // compare the points with themselves.
        const auto points = first->points();
        const auto lines = first->lines();
        // Without points the comparison loop below would pass without checking anything.
        ASSERT_FALSE(points.empty()) << r.what;
        ZRIParticleShapeData* second = Send(h, r, in);
        EXPECT_EQ(second, first) << r.what;
        EXPECT_FALSE(second->dataChanged()) << r.what;
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(second->points().size(), points.size()) << r.what;
        for (std::size_t i = 0; i < points.size(); ++i) ExpectLine(second->points()[i], points[i], r.what);
        EXPECT_EQ(second->lines().size(), lines.size()) << r.what;
        // A moved camera remaps the same object.
        in.lookAt = Matrix4x4::Translate(Vector3(0.1f, 0, 0));
        // The camera shift moves the matrix's x translation by 0.1, a squared difference of 0.01
        // and far above the tolerance. Only the mapping changes, not the requested type, so the
        // pointer stays the same.
        ZRIParticleShapeData* third = Send(h, r, in);
        EXPECT_EQ(third, first) << r.what;
        EXPECT_TRUE(third->dataChanged()) << r.what;
    }
}

TEST(GuideShapeHelper, ClassByShapeOrModeAndVersion) {
    struct Case {
        Request r;
        // A type_info cannot be copied into a table row, while a type_index can, and it compares
        // by type.
        std::type_index type;
        Shape shape;
        ZRParticleHelperVersion version;
        std::optional<std::string> name;
    };
    using V = ZRParticleHelperVersion;
    const std::optional<std::string> none;
    // The two calls treat odd version numbers differently. For shapes only 2 gives the V2 classes,
    // so 0 and 3 fall back to V1; for gizmos only 1 gives the V1 classes, so 0 and 3 fall to V2.
    // V1 guides report Sphere as their shape whatever they draw and carry a name. V2 guides report
    // their own shape, or Nothing for the arrow and square gizmos, and have no name.
    const Case cases[] = {
        {{"v1 sphere", 1, std::nullopt, Shape::Sphere}, typeid(ZRParticleShapeDataSphere), Shape::Sphere, V::V1, "sphere"},
        {{"v1 cone", 1, std::nullopt, Shape::Cone}, typeid(ZRParticleShapeDataCone2), Shape::Sphere, V::V1, "cone"},
        {{"v1 box", 1, std::nullopt, Shape::Box}, typeid(ZRParticleShapeDataBox), Shape::Sphere, V::V1, "box"},
        {{"v1 sprite", 1, std::nullopt, Shape::Sprite}, typeid(ZRParticleShapeDataQuad), Shape::Sphere, V::V1, "sprite"},
        {{"v2 sphere", 2, std::nullopt, Shape::Sphere}, typeid(ZRParticleShapeDataSphereFree), Shape::Sphere, V::V2, none},
        {{"v2 cone", 2, std::nullopt, Shape::Cone}, typeid(ZRParticleShapeDataConeFree), Shape::Cone, V::V2, none},
        {{"v2 box", 2, std::nullopt, Shape::Box}, typeid(ZRParticleShapeDataBoxFree), Shape::Box, V::V2, none},
        {{"v2 sprite", 2, std::nullopt, Shape::Sprite}, typeid(ZRParticleShapeDataSpriteFree), Shape::Sprite, V::V2, none},
        {{"v3 box", 3, std::nullopt, Shape::Box}, typeid(ZRParticleShapeDataBox), Shape::Sphere, V::V1, "box"},
        {{"v0 sphere", 0, std::nullopt, Shape::Sphere}, typeid(ZRParticleShapeDataSphere), Shape::Sphere, V::V1, "sphere"},
        {{"v1 moving", 1, Op::Moving, Shape::Box}, typeid(ZRParticleShapeDataAxisArrow), Shape::Sphere, V::V1, "axis-arrow"},
        {{"v1 scaling", 1, Op::Scaling, Shape::Box}, typeid(ZRParticleShapeDataAxisSquare), Shape::Sphere, V::V1, "axis-square"},
        {{"v1 rotating", 1, Op::Rotating, Shape::Box}, typeid(ZRParticleShapeDataSphere), Shape::Sphere, V::V1, "sphere"},
        {{"v2 moving", 2, Op::Moving, Shape::Box}, typeid(ZRParticleShapeDataAxisArrowFree), Shape::Nothing, V::V2, none},
        {{"v2 scaling", 2, Op::Scaling, Shape::Box}, typeid(ZRParticleShapeDataAxisSquareFree), Shape::Nothing, V::V2, none},
        {{"v2 rotating", 2, Op::Rotating, Shape::Box}, typeid(ZRParticleShapeDataSphereFree), Shape::Sphere, V::V2, none},
        {{"v3 scaling", 3, Op::Scaling, Shape::Box}, typeid(ZRParticleShapeDataAxisSquareFree), Shape::Nothing, V::V2, none},
        {{"v0 moving", 0, Op::Moving, Shape::Box}, typeid(ZRParticleShapeDataAxisArrowFree), Shape::Nothing, V::V2, none},
        // The gizmo accepts any shape type.
        {{"v1 moving for a circle", 1, Op::Moving, Shape::Circle}, typeid(ZRParticleShapeDataAxisArrow), Shape::Sphere, V::V1, "axis-arrow"},
    };
    for (const auto& c : cases) {
        ZRParticleShapeHelper h;
        ZRIParticleShapeData* g = Send(h, c.r, NeutralInput());
        ASSERT_NE(g, nullptr) << c.r.what;
        // Dereferencing gives the runtime class of the guide. The pointer's own type would be the
        // interface for every row.
        EXPECT_EQ(std::type_index(typeid(*g)), c.type) << c.r.what;
        EXPECT_EQ(g->shape(), c.shape) << c.r.what;
        EXPECT_EQ(g->version(), c.version) << c.r.what;
        EXPECT_EQ(g->name(), c.name) << c.r.what;
        EXPECT_EQ(h.shapeData(), g) << c.r.what;
        // Only the field that belongs to the call just made is checked: the mode after a gizmo,
        // the shape type after a shape guide.
        if (c.r.op)
            EXPECT_EQ(h.opMode(), *c.r.op) << c.r.what;
        else
            EXPECT_EQ(h.shapeType(), c.r.shape) << c.r.what;
    }
}

TEST(GuideShapeHelper, UnknownShapesFailWithTheirNameAndKeepTheGuide) {
    struct Case {
        Shape shape;
        const char* message;
    };
    // Shapes without a guide are reported by name, and a value outside the enumeration, such as 7,
    // by its number.
    const Case cases[] = {
        {Shape::Circle, "不认识的形状 Circle"},
        {Shape::Nothing, "不认识的形状 Nothing"},
        {static_cast<Shape>(7), "不认识的形状 7"},
    };
    for (const auto& c : cases) {
        for (int version : {1, 2}) {
            ZRParticleShapeHelper h;
            h.SetupVersion(version);
            // Builds a valid guide first, so the checks after the failure can tell a kept guide
            // from one that was dropped or replaced.
            ZRIParticleShapeData* before = h.UpdateData(Shape::Box, NeutralInput());
            try {
                h.UpdateData(c.shape, NeutralInput());
                // Reached only when nothing was thrown. The explicit try block is used because the
                // message text is checked too.
                ADD_FAILURE() << c.message << " did not fail";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            // Guide and recorded shape type must stay in step: if the type moved on while the box
            // guide remained, the two would describe different shapes.
            EXPECT_EQ(h.shapeData(), before) << c.message;
            EXPECT_EQ(h.shapeType(), Shape::Box) << c.message;
        }
    }
}

TEST(GuideShapeHelper, AGizmoForNoOperationIsInvalidData) {
    // Covers both the explicit empty mode and a number that matches no gizmo. Either one must fail
    // with and without a current guide.
    for (Op op : {Op::Nothing, static_cast<Op>(4)}) {
        ZRParticleShapeHelper h;
        EXPECT_THROW(h.UpdateData(op, Shape::Sphere, NeutralInput()), InvalidDataError);
        // A failed first request must not leave a half-made guide behind.
        EXPECT_EQ(h.shapeData(), nullptr);
        // After a gizmo, the failing mode keeps it.
        ZRIParticleShapeData* moving = h.UpdateData(Op::Moving, Shape::Sphere, NeutralInput());
        EXPECT_THROW(h.UpdateData(op, Shape::Sphere, NeutralInput()), InvalidDataError);
        EXPECT_EQ(h.shapeData(), moving);
        EXPECT_EQ(h.opMode(), Op::Moving);
    }
}

TEST(GuideShapeHelper, AVersionChangeAloneKeepsTheObjectUntilTheTypeChanges) {
    ZRParticleShapeHelper h;
    // A new helper starts at V1, so this sphere is of the V1 class without any version call.
    ZRIParticleShapeData* v1 = h.UpdateData(Shape::Sphere, NeutralInput());
    EXPECT_EQ(typeid(*v1), typeid(ZRParticleShapeDataSphere));
    h.SetupVersion(2);
    EXPECT_EQ(h.version(), ZRParticleHelperVersion::V2);
    // The requested type is still Sphere, so the V1 object is reused although the helper already
    // reports V2.
    EXPECT_EQ(h.UpdateData(Shape::Sphere, NeutralInput()), v1);
    // The type changes here, and the new object is built with the version now in force. The test
    // does not use v1 after this point.
    ZRIParticleShapeData* box = h.UpdateData(Shape::Box, NeutralInput());
    EXPECT_EQ(typeid(*box), typeid(ZRParticleShapeDataBoxFree));
    // Going back to Sphere builds again and does not return the earlier V1 sphere, which the V2
    // class proves.
    ZRIParticleShapeData* sphere = h.UpdateData(Shape::Sphere, NeutralInput());
    EXPECT_EQ(typeid(*sphere), typeid(ZRParticleShapeDataSphereFree));
}

TEST(GuideShapeHelper, TheGizmoMapsWithAngleZeroRadiusOneAndFullThickness) {
    // The rotating gizmo is a sphere: radius 1 whatever the input says, and no inner circles.
    ZRParticleShapeHelper h;
    ZRShapeInputData in = NeutralInput();
    // Radius and thickness are set to values that would show in the result if the gizmo used them:
    // a radius of 0.25 would put the first point near y = 5.9 instead of 23.8.
    in.radius = 0.25f;
    in.thick = 0.5f;
    in.shapeScale = Vector3(0.5f, 0.5f, 0.5f);  // the circles end at 0.5 in clip space
    ZRIParticleShapeData* g = h.UpdateData(Op::Rotating, Shape::Sphere, in);
    // One circle for each axis. It also guards the index used below.
    ASSERT_EQ(g->points().size(), 3u);
    // The circle about x: (0, cos, sin) x 0.5 -> y = 50 x 0.5 cos(2pi/20) on a 200 x 100 canvas.
    ExpectPoint(g->points()[0][0], Vector2(0.0f, 25.0f * std::cos(6.2831853f / 20.0f)), "first point");
}

// The composed matrix applied to a model point.
Vector3 Apply(const Matrix4x4& m, const Vector3& p) {
    // With w = 1 the translations in the matrix take effect.
    const Vector4 v = m * Vector4(p, 1.0f);
    // Drops w without dividing by it. That is exact for the matrices in the table below, which are
    // all affine and keep w at 1.
    return {v.x, v.y, v.z};
}

TEST(GuideShapeHelper, ComposedMatrix) {
    struct Case {
        const char* what;
        std::function<void(ZRShapeInputData&)> set;
        Shape shape;
        Vector3 model;
        Vector3 want;
    };
    // The chain applied to a point is shape transform, system transform, view, projection. The
    // shape type matters only for the sign of the shape's y and z rotation, which is why those
    // rows come in pairs with different types. The system rotation is not negated, even for a box.
    const Case cases[] = {
        {"neutral", [](ZRShapeInputData&) {}, Shape::Box, {1, 2, 3}, {1, 2, 3}},
        // Shape translation (2, 4, 6) / (2, -2, -2) = (1, -2, -3); then system scale 2 and
        // translation (10, 0, 0): origin -> (12, -4, -6), (1, 0, 0) -> (14, -4, -6).
        {"translations and scales",
         [](ZRShapeInputData& i) {
             // The origin shows the order of the system steps: scaling first gives 1 x 2 + 10 =
             // 12, whereas translating first would give (1 + 10) x 2 = 22.
             i.shapePosition = {2, 4, 6};
             i.sptrScale = {2, 2, 2};
             i.sptrPosition = {10, 0, 0};
         },
         Shape::Box, {0, 0, 0}, {12, -4, -6}},
        {"translations and scales, unit x",
         [](ZRShapeInputData& i) {
             // Same transform as the row above with a unit step in x. The result moves from 12 to
             // 14, which is the system scale of 2.
             i.shapePosition = {2, 4, 6};
             i.sptrScale = {2, 2, 2};
             i.sptrPosition = {10, 0, 0};
         },
         Shape::Box, {1, 0, 0}, {14, -4, -6}},
        {"shape scale", [](ZRShapeInputData& i) { i.shapeScale = {2, 3, 4}; }, Shape::Sphere, {1, 1, 1}, {2, 3, 4}},
        // A rotation of +90 about y turns x to -z; the emitter shapes negate it (x to +z), other
        // types keep the sign.
        {"y rotation, circle keeps the sign", [](ZRShapeInputData& i) { i.shapeRotation = {0, 90, 0}; }, Shape::Circle,
         {1, 0, 0}, {0, 0, -1}},
        {"y rotation, sphere negates", [](ZRShapeInputData& i) { i.shapeRotation = {0, 90, 0}; }, Shape::Sphere,
         {1, 0, 0}, {0, 0, 1}},
        // +90 about z turns x to y; negated for a box.
        {"z rotation, box negates", [](ZRShapeInputData& i) { i.shapeRotation = {0, 0, 90}; }, Shape::Box, {1, 0, 0},
         {0, -1, 0}},
        {"z rotation, nothing keeps", [](ZRShapeInputData& i) { i.shapeRotation = {0, 0, 90}; }, Shape::Nothing,
         {1, 0, 0}, {0, 1, 0}},
        // The x rotation is never negated: +90 about x turns y to z.
        {"x rotation, box keeps", [](ZRShapeInputData& i) { i.shapeRotation = {90, 0, 0}; }, Shape::Box, {0, 1, 0},
         {0, 0, 1}},
        {"system rotation", [](ZRShapeInputData& i) { i.sptrRotation = {0, 0, 90}; }, Shape::Box, {1, 0, 0},
         {0, 1, 0}},
        // view then projection: project x lookAt, both translations here.
        {"view and projection",
         [](ZRShapeInputData& i) {
             // The view moves (1, 0, 0) to (1, 0, -5) and the projection doubles it to (2, 0,
             // -10). In the reverse order z would stay at -5.
             i.lookAt = Matrix4x4::Translate({0, 0, -5});
             i.project = Matrix4x4::Scale({2, 2, 2});
         },
         Shape::Box, {1, 0, 0}, {2, 0, -10}},
    };
    for (const auto& c : cases) {
        // Each row starts from the neutral record, so the fields it does not set contribute
        // nothing.
        ZRShapeInputData in = NeutralInput();
        c.set(in);
        // Called on the class, so no helper or guide is needed and only the matrix is under test.
        const Vector3 got = Apply(ZRParticleShapeHelper::ComposeMvp(c.shape, in), c.model);
        // The tolerance absorbs rounding, since the sine and cosine of 90 degrees do not come out
        // as exact ones and zeros in floating point.
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.what;
        EXPECT_NEAR(got.z, c.want.z, 1e-4f) << c.what;
    }
}

}  // namespace
}  // namespace guides_helper_test
