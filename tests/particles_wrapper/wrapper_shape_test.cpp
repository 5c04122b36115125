// The emitter wrapper's matrices and shape-guide inputs: the SPTR matrix, the sprite base quad,
// the guide view of the per-frame shape records, the clamps of the guide input, the operation
// gizmo, the shape kinds and the failures without a simulation or without a sprite image.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/debug/IOExtension.h"
#include "platform/gpu/Texture.h"
#include "tests/particles_wrapper/WrapperTestSupport.h"

namespace wrapper_shape_test {
namespace {

using namespace wrapper_test;
using orvik::particles::ShapeKind;
using Record = Wrapper::ShapeRecord;

// Checks the matrices and guide inputs the wrapper derives from its shape records, the layer
// transform and its images. The tests write records into shapeTrans by hand under a frame index
// instead of seeking, then ask for a matrix or a guide and inspect the matrix or the input that
// RecordingShapeHelper caught. A bare Wrapper is enough for the shape matrix, but a shape guide
// needs a set-up one, as its kind comes from the simulation's shape module. The two paths look
// records up differently: the matrix takes the exact frame or the identity, while a guide falls
// back to frame 0.
constexpr float kDt = 1.0f / 30.0f;

struct Ready {
    Wrapper wrapper;
    // Waits for the set-up to finish, so a test can write through shapeModule straight away.
    explicit Ready(ZRParticleInfo info = MakeInfo()) { Await(wrapper.SetupParticles(std::move(info))); }
};

// Stores the values as given, out of range or not; the clamps apply later, when the guide input is
// built from the record.
Record MakeRecord(Vector3 p, Vector3 r, Vector3 s, float angle, float radius, float thickness) {
    Record rec;
    rec.position = p;
    rec.rotation = r;
    rec.scale = s;
    rec.angle = angle;
    rec.radius = radius;
    rec.thickness = thickness;
    return rec;
}

// Gives 16 different elements, from seed to seed + 15, so a transposed or shuffled matrix cannot
// pass for the right one. It is not a usable camera matrix.
Matrix4x4 SomeMatrix(float seed) {
    Matrix4x4 m = Matrix4x4::identity;
    for (int i = 0; i < 16; ++i) m[i] = seed + static_cast<float>(i);
    return m;
}

// Builds a guide request whose canvas, matrices and point multiplier are fixed and recognisable.
// The default mode Nothing suits shape guides; an operation request that keeps it gets no guide
// object.
ZRShapeHelperInput Request(ZRShapeHelperPointType type, int frame, float scale,
                           ZRParticleShapeOpMode op = ZRParticleShapeOpMode::Nothing) {
    ZRShapeHelperInput q;
    q.frameIdx = frame;
    q.opMode = op;
    q.canvasSize = Vector2(640, 360);
    // The view holds 1 to 16 and the projection 100 to 115, so swapping the two would be noticed.
    q.viewMatrix = SomeMatrix(1.0f);
    q.projectMatrix = SomeMatrix(100.0f);
    q.pointMultiplier = 1.5f;
    q.scale = scale;
    q.pointType = type;
    return q;
}

// Exact equality, because the wrapper should hand these matrices on without computing with them.
void ExpectMatrix(const Matrix4x4& got, const Matrix4x4& want, const std::string& what) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << what << " element " << i;
}

TEST(WrapperMatrices, TheSptrMatrixIsTheLayerTranslationAndTheTrsScaleCarriesTheDefaultScale) {
    ZRParticleInfo info = MakeInfo();
    info.curLocalToWorldMatrix = Matrix4x4::Translate(Vector3(10, 20, 0));
    Ready r(info);
    r.wrapper.ReloadParticleInfo(info);
    const Matrix4x4 sptr = r.wrapper.GetSptrMatrix(123.0f);  // the render time is not used
    ExpectVec(Apply(sptr, Vector3(0, 0, 0)), Vector3(10, 20, 0), "translation");
    // Had the default scale of 5 slipped into the matrix, this point would land at (15, 25, 5)
    // instead of (11, 21, 1).
    ExpectVec(Apply(sptr, Vector3(1, 1, 1)), Vector3(11, 21, 1), "no scale or rotation");
    const auto trs = r.wrapper.GetSptrTRS();
    ExpectVec(trs.position, Vector3(10, 20, 0), "P");
    ExpectVec(trs.rotation, Vector3(0, 0, 0), "R");
    // The factor 5 appears in the TRS only, so a caller who needs the emitter's size has to take
    // it from there and not from the matrix.
    ExpectVec(trs.scale, Vector3(5, 5, 5), "S");
}

TEST(WrapperMatrices, TheSpriteBaseQuadIsTheImageSizeInUnitsOfOneHundredPixels) {
    Wrapper w;  // the matrices need no simulation
    // A set image is required even for reading a matrix, since its pixel size gives the quad's
    // size.
    w.spriteBaseTex = orvik::gpu::Texture2D::Create(200, 100);
    // No record of the frame: the identity shape transform; quad scale (0.4, 0.2, 1) under the
    // layer TRS scale 5, so the drawn unit quad is 2 x 1 units.
    const Matrix4x4 m = w.GetShapeMatrix(0.0f);
    // Subtracting two opposite corners cancels any translation and leaves the size: 1 x 0.4 x 5 =
    // 2 wide and 1 x 0.2 x 5 = 1 high.
    ExpectVec(Apply(m, Vector3(0.5f, 0.5f, 0)) - Apply(m, Vector3(-0.5f, -0.5f, 0)), Vector3(2, 1, 0), "quad size");
    ExpectVec(Apply(m, Vector3(0, 0, 0)), Vector3(0, 0, 0), "centre");
    // Scaling by 1/5 undoes the layer scale and leaves the quad's own: 200 / 100 / 5 = 0.4 and 100
    // / 100 / 5 = 0.2, with z untouched.
    ExpectVec(Apply(Matrix4x4::Scale(Vector3(1.0f / 5, 1.0f / 5, 1.0f / 5)) * m, Vector3(1, 1, 1)),
              Vector3(0.4f, 0.2f, 1.0f), "quad scale before the layer TRS");
}

TEST(WrapperMatrices, TheShapeMatrixUsesTheRecordOfItsOwnFrameOnly) {
    ZRParticleInfo info = MakeInfo();
    info.curLocalToWorldMatrix = Matrix4x4::Translate(Vector3(10, 0, 0));
    Wrapper w;
    // Assigned directly, as there is no simulation here to reload; the emitter scale stays at its
    // initial 5.
    w.curParticleInfo = info;
    w.spriteBaseTex = orvik::gpu::Texture2D::Create(200, 100);
    // Serves as a decoy: if frame 5 fell back to this record, its centre would be at (45, 35, 35)
    // instead of (10, 0, 0).
    w.shapeTrans[0] = MakeRecord(Vector3(7, 7, 7), Vector3(), Vector3(1, 1, 1), 0, 1, 1);
    w.shapeTrans[3] = MakeRecord(Vector3(1, 2, 3), Vector3(0, 0, 90), Vector3(2, 1, 1), 0, 1, 1);
    // Frame 3: quad scale (2 x 200 / 100 / 5, 1 x 100 / 100 / 5, 1) = (0.8, 0.2, 1), turned by
    // 90 degrees about z, moved by (1, 2, 3), then scaled by 5 and moved by (10, 0, 0).
    // (0.5, 0, 0) -> (0.4, 0, 0) -> (0, 0.4, 0) -> (1, 2.4, 3) -> (5, 12, 15) -> (15, 12, 15).
    const Matrix4x4 m3 = w.GetShapeMatrix(3 * kDt);
    ExpectVec(Apply(m3, Vector3(0.5f, 0, 0)), Vector3(15, 12, 15), "frame 3 corner");
    // The centre is untouched by quad scale and turn, so only the moves count: (1, 2, 3) x 5 +
    // (10, 0, 0) = (15, 10, 15).
    ExpectVec(Apply(m3, Vector3(0, 0, 0)), Vector3(15, 10, 15), "frame 3 centre");
    // Frame 5 was never stepped: the identity shape transform, not frame 0's record.
    const Matrix4x4 m5 = w.GetShapeMatrix(5 * kDt);
    ExpectVec(Apply(m5, Vector3(0, 0, 0)), Vector3(10, 0, 0), "frame 5 centre");
    // With the identity transform (0.5, 0.5, 0) becomes (0.2, 0.1, 0), then (1, 0.5, 0) under the
    // scale of 5, then (11, 0.5, 0) with the layer's move.
    ExpectVec(Apply(m5, Vector3(0.5f, 0.5f, 0)), Vector3(11, 0.5f, 0), "frame 5 corner");
}

TEST(WrapperMatrices, AShapeMatrixWithoutItsBaseImageFailsNamingTheImage) {
    Wrapper w;
    try {
        (void)w.GetShapeMatrix(0.0f);
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and not just its presence.
        EXPECT_EQ(message.rfind("[ZRParticleWrapper] ", 0), 0u) << message;
        EXPECT_NE(message.find("spriteBaseTex"), std::string::npos) << message;
    }
}

TEST(WrapperGuides, TheShapeGuideInputFromTheRecordAndTheLayerTrs) {
    Ready r;
    Wrapper& w = r.wrapper;
    // The guide has one cone for the simulation's cone kinds, so ConeVolume is expected to arrive
    // as Cone.
    w.shapeModule->shapeType = ShapeKind::ConeVolume;
    w.shapeTrans[0] = MakeRecord(Vector3(1, 2, 3), Vector3(10, 20, 30), Vector3(1, 2, 3), 25, 0.5f, 0.25f);
    w.shapeTrans[4] = MakeRecord(Vector3(4, 4, 4), Vector3(), Vector3(1, 1, 1), 10, 2, 1);
    RecordingShapeHelper helper;
    // Frame 7 was never stepped: the guide falls back to frame 0's record.
    ZRIParticleShapeData* got = Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 7, 2.0f)));
    // The helper's own object is passed back as it is, so its lifetime is the helper's and not the
    // wrapper's.
    EXPECT_EQ(got, &helper.guide);
    ASSERT_EQ(helper.calls.size(), 1u);
    const auto& call = helper.calls[0];
    // A shape guide goes through the overload without an operation mode.
    EXPECT_FALSE(call.opMode.has_value());
    EXPECT_EQ(call.shapeType, ZRParticleShapeType::Cone);
    const ZRShapeInputData& in = call.input;
    EXPECT_EQ(in.canvasSize.x, 640.0f);
    EXPECT_EQ(in.canvasSize.y, 360.0f);
    ExpectVec(in.shapePosition, Vector3(5, -10, -15), "shapePosition");  // (1, -2, -3) x S (5, 5, 5)
    // Position and rotation both have y and z negated on the way to the guide, while x keeps its
    // sign.
    ExpectVec(in.shapeRotation, Vector3(10, -20, -30), "shapeRotation");
    ExpectVec(in.shapeScale, Vector3(2, 4, 6), "shapeScale");  // record scale x guide scale 2
    // The axis scale is the record's scale without the guide scale, unlike shapeScale above.
    ExpectVec(in.axisScale, Vector3(1, 2, 3), "axisScale");
    ExpectMatrix(in.lookAt, SomeMatrix(1.0f), "lookAt");
    ExpectMatrix(in.project, SomeMatrix(100.0f), "project");
    EXPECT_EQ(in.ptCountMult, 1.5f);
    EXPECT_EQ(in.coordScale, 1.0f);
    EXPECT_EQ(in.angle, 25.0f);
    EXPECT_EQ(in.radius, 0.5f);
    EXPECT_EQ(in.thick, 0.25f);
    ExpectVec(in.sptrPosition, Vector3(0, 0, 0), "sptrPosition");
    ExpectVec(in.sptrRotation, Vector3(0, 0, 0), "sptrRotation");
    // The layer's TRS is passed along as well, although its scale is already part of
    // shapePosition.
    ExpectVec(in.sptrScale, Vector3(5, 5, 5), "sptrScale");

    // Frame 4 has its own record.
    Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 4, 1.0f)));
    // The frame's own record is preferred over frame 0's: (4, -4, -4) x 5 = (20, -20, -20).
    ExpectVec(helper.calls.back().input.shapePosition, Vector3(20, -20, -20), "frame 4 shapePosition");
    EXPECT_EQ(helper.calls.back().input.angle, 10.0f);
}

TEST(WrapperGuides, TheGuideInputClampsAngleRadiusAndThickness) {
    struct Case {
        float angle, radius, thick;
        float wantAngle, wantRadius, wantThick;
    };
    // The angle is kept within 0 to 89.9 degrees, the radius at 0.001 or more and the thickness
    // within 0 to 1. The first row hits all three limits, and the third passes through unchanged.
    const Case cases[] = {
        {95, 0, 1.5f, 89.9f, 0.001f, 1},
        {-5, 0.0005f, -0.2f, 0, 0.001f, 0},
        {30, 2, 0.5f, 30, 2, 0.5f},
        {89.9f, -1, 1, 89.9f, 0.001f, 1},
    };
    Ready r;
    Wrapper& w = r.wrapper;
    w.shapeModule->shapeType = ShapeKind::Cone;
    RecordingShapeHelper helper;
    for (const Case& c : cases) {
        // Each row overwrites frame 0's record, and the matching input is the last call recorded,
        // since the list is not cleared between rows.
        w.shapeTrans[0] = MakeRecord(Vector3(), Vector3(), Vector3(1, 1, 1), c.angle, c.radius, c.thick);
        Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 0, 1.0f)));
        const auto& in = helper.calls.back().input;
        EXPECT_NEAR(in.angle, c.wantAngle, 1e-6f) << c.angle;
        EXPECT_NEAR(in.radius, c.wantRadius, 1e-7f) << c.radius;
        EXPECT_NEAR(in.thick, c.wantThick, 1e-7f) << c.thick;
    }
}

TEST(WrapperGuides, WithoutRecordsTheGuideSeesTheDefaultShapeUnderAScaledLayer) {
    ZRParticleInfo info = MakeInfo();
    info.curLocalToWorldMatrix = Matrix4x4::TRS(Vector3(3, 4, 5), orvik::Quaternion::identity, Vector3(2, 2, 2));
    Ready r(info);
    Wrapper& w = r.wrapper;
    w.ReloadParticleInfo(info);
    w.shapeModule->shapeType = ShapeKind::Sphere;
    RecordingShapeHelper helper;
    // There is neither a record for frame 3 nor one for frame 0 to fall back on, so the input has
    // to come from the defaults: scale 1, angle 0, radius 1 and thickness 1.
    Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 3, 1.0f)));
    ASSERT_EQ(helper.calls.size(), 1u);
    const auto& in = helper.calls[0].input;
    EXPECT_EQ(helper.calls[0].shapeType, ZRParticleShapeType::Sphere);
    ExpectVec(in.shapePosition, Vector3(0, 0, 0), "shapePosition");
    ExpectVec(in.shapeScale, Vector3(1, 1, 1), "shapeScale");
    EXPECT_EQ(in.angle, 0.0f);
    EXPECT_EQ(in.radius, 1.0f);
    EXPECT_EQ(in.thick, 1.0f);
    ExpectVec(in.sptrPosition, Vector3(3, 4, 5), "sptrPosition");
    // The layer's 2 times the emitter scale of 5.
    ExpectVec(in.sptrScale, Vector3(10, 10, 10), "sptrScale");
}

TEST(WrapperGuides, ASpriteGuideIsSizedByTheSpriteImage) {
    Ready r;
    Wrapper& w = r.wrapper;
    w.shapeModule->shapeType = ShapeKind::Sprite;
    // The uneven scale lets the checks below tell the factor of x from that of y.
    w.shapeTrans[0] = MakeRecord(Vector3(), Vector3(), Vector3(1, 2, 1), 0, 1, 1);
    RecordingShapeHelper helper;
    // Without the sprite image the guide fails naming it (no guide object is asked for).
    try {
        (void)Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 0, 1.0f)));
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("[ZRParticleWrapper] ", 0), 0u) << message;
        EXPECT_NE(message.find("spriteTex"), std::string::npos) << message;
    }
    // The missing image is noticed before the helper is called, so no half-filled input reaches
    // it.
    EXPECT_TRUE(helper.calls.empty());

    // 300 x 200 pixels: x by 300 / 100 / 5 = 0.6, y by 200 / 100 / 5 = 0.4 after the guide scale 2.
    w.spriteTex = orvik::gpu::Texture2D::Create(300, 200);
    Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Shape, 0, 2.0f)));
    ASSERT_EQ(helper.calls.size(), 1u);
    EXPECT_EQ(helper.calls[0].shapeType, ZRParticleShapeType::Sprite);
    // The record scale (1, 2, 1) doubled is (2, 4, 2); the image then gives 2 x 0.6 = 1.2 and 4 x
    // 0.4 = 1.6, and z takes no image factor.
    ExpectVec(helper.calls[0].input.shapeScale, Vector3(2 * 0.6f, 4 * 0.4f, 2), "shapeScale");
    // The image size does not enter the axis scale, which stays the record's.
    ExpectVec(helper.calls[0].input.axisScale, Vector3(1, 2, 1), "axisScale");
}

TEST(WrapperGuides, TheOperationGizmoInput) {
    Ready r;
    Wrapper& w = r.wrapper;
    w.shapeModule->shapeType = ShapeKind::BoxEdge;
    // Scale, angle, radius and thickness are all set away from what is expected below, to show
    // that the gizmo ignores them.
    w.shapeTrans[0] = MakeRecord(Vector3(1, 2, 3), Vector3(10, 20, 30), Vector3(4, 4, 4), 30, 2, 0.5f);
    RecordingShapeHelper helper;
    // Mode Nothing: no guide object and no call.
    EXPECT_EQ(Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Operate, 0, 3.0f))), nullptr);
    EXPECT_TRUE(helper.calls.empty());

    const ZRParticleShapeOpMode modes[] = {ZRParticleShapeOpMode::Moving, ZRParticleShapeOpMode::Scaling,
                                           ZRParticleShapeOpMode::Rotating};
    for (const auto mode : modes) {
        // Cleared for each mode so that the first call is the one of this mode.
        helper.calls.clear();
        EXPECT_EQ(Await(w.GetShapeLine(helper, Request(ZRShapeHelperPointType::Operate, 0, 3.0f, mode))),
                  &helper.guide);
        ASSERT_EQ(helper.calls.size(), 1u);
        const auto& call = helper.calls[0];
        ASSERT_TRUE(call.opMode.has_value());
        EXPECT_EQ(*call.opMode, mode);
        EXPECT_EQ(call.shapeType, ZRParticleShapeType::Box);
        ExpectVec(call.input.shapePosition, Vector3(5, -10, -15), "shapePosition");
        ExpectVec(call.input.shapeRotation, Vector3(10, -20, -30), "shapeRotation");
        // Only the guide scale of 3 counts; the record's 4 would give 12 if it were multiplied in.
        // The gizmo thus keeps its size whatever the shape's scale.
        ExpectVec(call.input.shapeScale, Vector3(3, 3, 3), "shapeScale");
        ExpectVec(call.input.axisScale, Vector3(1, 1, 1), "axisScale");
        // These three are zero and not the record's values, and the clamps are not applied either,
        // as the radius would otherwise be at least 0.001.
        EXPECT_EQ(call.input.angle, 0.0f);
        EXPECT_EQ(call.input.radius, 0.0f);
        EXPECT_EQ(call.input.thick, 0.0f);
        EXPECT_EQ(call.input.coordScale, 1.0f);
        EXPECT_EQ(call.input.ptCountMult, 1.5f);
        ExpectVec(call.input.sptrScale, Vector3(5, 5, 5), "sptrScale");
    }
}

TEST(WrapperGuides, WithoutASimulationTheGuidesFail) {
    RecordingShapeHelper helper;
    // Three ways to have no simulation: never set up, reset, and cleaned up. They have to fail
    // alike.
    Wrapper fresh;
    Ready reset;
    Await(reset.wrapper.Reset());
    Ready cleaned;
    Await(cleaned.wrapper.CleanUp());
    for (Wrapper* w : {&fresh, &reset.wrapper, &cleaned.wrapper}) {
        for (const auto& q : {Request(ZRShapeHelperPointType::Shape, 0, 1.0f),
                              Request(ZRShapeHelperPointType::Operate, 0, 1.0f, ZRParticleShapeOpMode::Moving)}) {
            try {
                (void)Await(w->GetShapeLine(helper, q));
                ADD_FAILURE() << "no failure";
            } catch (const InvalidDataError&) {
                // This handler has to stand before the one for runtime_error, which would
                // otherwise also accept an InvalidDataError that derives from it.
                ADD_FAILURE() << "a plain failure is expected";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "[ZRParticleWrapper] 粒子还没加载好");
            }
        }
        // The empty operation mode answers none before looking for the simulation.
        EXPECT_EQ(Await(w->GetShapeLine(helper, Request(ZRShapeHelperPointType::Operate, 0, 1.0f))), nullptr);
    }
    // Checked once at the end for all wrappers and requests: without a simulation the helper is
    // not called at all.
    EXPECT_TRUE(helper.calls.empty());
}

// Several simulation kinds share one guide type, such as 4 and 8 for Cone or 5, 15 and 16 for Box,
// so the mapping cannot be turned round to recover the kind.
TEST(WrapperGuides, SimulationKindsMapBackToShapeTypes) {
    struct Case {
        // A plain number, so the test also pins the values of the kinds and not only their names.
        int kind;
        ZRParticleShapeType type;
    };
    const Case cases[] = {
        {0, ZRParticleShapeType::Sphere}, {4, ZRParticleShapeType::Cone},    {8, ZRParticleShapeType::Cone},
        {5, ZRParticleShapeType::Box},    {15, ZRParticleShapeType::Box},    {16, ZRParticleShapeType::Box},
        {10, ZRParticleShapeType::Circle}, {19, ZRParticleShapeType::Sprite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapper::ConvertShapeType(static_cast<ShapeKind>(c.kind)), c.type) << c.kind;
    // 1 and 9 lie between supported kinds, while 20 and -1 lie outside them; the conversion
    // refuses them all and picks no default shape.
    for (int kind : {1, 9, 20, -1}) {
        try {
            (void)Wrapper::ConvertShapeType(static_cast<ShapeKind>(kind));
            ADD_FAILURE() << kind << " did not fail";
        } catch (const InvalidDataError& e) {
            // The number follows the dollar sign directly, so kind 20 ends the message with $20.
            EXPECT_EQ(std::string(e.what()), "[ZRParticleWrapper] 该类型暂不支持 $" + std::to_string(kind));
        }
    }
}

}  // namespace
}  // namespace wrapper_shape_test
