// Landmark intake: native face records into face records with placed, mirrored and corrected
// landmarks, masks and mask meshes; its up-front checks; the edit-makeup vertices; the test faces.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/face/FaceBaseMesh.h"
#include "native/face/FaceDataPrepare.h"
#include "native_face/FaceTestSupport.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SpriteMesh2D.h"

namespace ZRCoreRender::Face::testing::face_intake_test {
namespace {

using orvik::Vector2;
using orvik::Vector3;

// A model whose working space is 960 x 1280 (a 1080 x 1440 camera texture).
class IntakeTest : public FaceModelTest {
protected:
    // Each test starts with mirror state 0, so landmarks can be compared with Placed directly. The
    // session is also a precondition of the intake: while the texture width is 0, DetectedFaceData
    // takes no faces.
    void SetUp() override {
        FaceModelTest::SetUp();
        model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440, /*mirrorState=*/0));
    }
    // Repeats the session with the same sizes and mirror state 1, so only the mirroring of the
    // next DetectedFaceData call differs from the unmirrored one.
    void Mirror() { model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440, /*mirrorState=*/1)); }

    // Landmark k of face `face` of `d` placed in the working space, without mirror or corrections.
    static Vector2 Placed(const NativeFacesDataCopy& d, int face, int k) {
        // A face takes 212 floats: 106 landmarks as x, y pairs. Face 1 starts at float 212, and
        // its landmark 52 sits at 212 + 104 and 212 + 105.
        const float* p = d.points.data() + face * 212;
        // Normalised 0.5 is the centre of the frame and becomes 0. An x of 0.75 gives 0.25 * 960 =
        // 240, and y keeps its direction.
        return {(p[2 * k] - 0.5f) * 960.0f, (p[2 * k + 1] - 0.5f) * 1280.0f};
    }

    // Called only after a test has put its starting records in place. What is stored is the shared
    // list itself, so a test can check that the listeners got the very list the model holds.
    void Announce() {
        model.OnFaceDataChanged.Subscribe([this](const std::shared_ptr<FaceList>& faces) { announced.push_back(faces); });
    }

    FaceDetectedModel model;
    std::vector<std::shared_ptr<FaceList>> announced;
};

// The tolerance is absolute, in working-space units on a space 960 wide. It leaves room for the
// rounding that differs when the expected value is computed in another order.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(IntakeTest, NoFacesGiveANewEmptyListThatIsStillAnnounced) {
    Announce();
    // Holding the old list keeps it alive, so the new one cannot get the same address and the
    // pointer comparison below is meaningful.
    const auto before = model.FacesData;
    before->push_back(std::make_shared<ZRUFaceFeature>());
    model.DetectedFaceData(NativeFacesDataCopy{});  // faceCount 0; no base mesh is needed for that
    EXPECT_NE(model.FacesData, before);
    EXPECT_TRUE(model.FacesData->empty());
    EXPECT_EQ(before->size(), 1u) << "the old list is replaced, not emptied";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], model.FacesData);

    // A model that never saw a camera session (texture width 0) takes no faces either.
    FaceDetectedModel fresh;
    // Two faces are passed here, so the empty result comes from the unset texture size and not
    // from the input. The call returns without throwing.
    fresh.DetectedFaceData(TestFaces(2));
    EXPECT_TRUE(fresh.FacesData->empty());
}

// With three held records and two faces, the first record is dropped and the last two are
// refilled. Record objects therefore keep their identity, but a record may come to stand for
// another face than before.
TEST_F(IntakeTest, SurplusRecordsGoFromTheFrontAndTheRestAreRefilledInPlace) {
    SetBaseMeshFromTables();
    FaceList& list = *model.FacesData;
    for (int i = 0; i < 3; ++i) {
        list.push_back(std::make_shared<ZRUFaceFeature>());
        list.back()->faceId = "old" + std::to_string(i);
        // A single placeholder point shows that the refill replaces the landmarks: appending would
        // end at 107 points instead of 106.
        list.back()->OrgPoints = {{1, 1}};
    }
    // Copies of the shared pointers, taken before the intake, because the elements move down by
    // one once the front record is gone.
    const auto r1 = list[1], r2 = list[2];
    const auto listBefore = model.FacesData;
    Announce();
    model.DetectedFaceData(TestFaces(2));

    EXPECT_EQ(model.FacesData, listBefore);
    ASSERT_EQ(model.FacesData->size(), 2u);
    EXPECT_EQ((*model.FacesData)[0], r1);
    EXPECT_EQ((*model.FacesData)[1], r2);
    // The faces are matched by position alone: the first face, ID 100, lands in the record that
    // was called "old1".
    EXPECT_EQ(r1->faceId, "100");
    EXPECT_EQ(r2->faceId, "101");
    for (const auto& r : *model.FacesData) {
        EXPECT_TRUE(r->isValid);
        EXPECT_EQ(r->OrgPoints.size(), 106u);
        // The smoothed points equal the new landmarks exactly, so nothing of the placeholder is
        // blended in.
        EXPECT_EQ(r->SmoothPoints, r->OrgPoints);
        EXPECT_EQ(r->ExtentionFaceMaskPoints1.size(), 612u);
    }
    // One announcement for the whole intake, not one per face.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], model.FacesData);

    // Fewer records than faces: the held one is reused, the others appended.
    model.DetectedFaceData(TestFaces(4));
    ASSERT_EQ(model.FacesData->size(), 4u);
    EXPECT_EQ((*model.FacesData)[0], r1);
    EXPECT_EQ((*model.FacesData)[1], r2);
    EXPECT_EQ((*model.FacesData)[3]->faceId, "103");
}

TEST_F(IntakeTest, LandmarksArePlacedAroundTheFrameCentreAndMirroredOneUnitBeside) {
    FaceDetectedModel::IsCamera = false;  // no eye corrections: the placement alone
    SetBaseMeshFromTables();
    NativeFacesDataCopy d = TestFaces(1);
    // Float 32 is the x of landmark 16. At exactly 0.5 it is placed at 0, which makes the one-unit
    // offset of the mirrored case visible below.
    d.points[2 * 16] = 0.5f;  // the chin, on the centre line
    model.DetectedFaceData(d);
    // With one face the intake refills the one held record, so this reference and the later one
    // name the same object. The unmirrored checks have to run before the second intake.
    const ZRUFaceFeature& plain = *(*model.FacesData)[0];
    EXPECT_FLOAT_EQ(plain.OrgPoints[16].x, 0.0f);
    EXPECT_FLOAT_EQ(plain.OrgPoints[16].y, (d.points[2 * 16 + 1] - 0.5f) * 1280.0f);
    ExpectNear(plain.OrgPoints[52], Placed(d, 0, 52), "L52");

    Mirror();
    model.DetectedFaceData(d);
    const ZRUFaceFeature& mirrored = *(*model.FacesData)[0];
    // Landmark 16 is its own mirror partner, so its x becomes 1 - 0 = 1. The mirror axis is thus x
    // = 0.5 in working units, not x = 0.
    EXPECT_FLOAT_EQ(mirrored.OrgPoints[16].x, 1.0f);
    // Entry k takes the landmark at mirrorReflection[k], with x taken as 1 - x.
    for (const auto& [k, from] : {std::pair{0, 32}, std::pair{52, 61}, std::pair{104, 105}, std::pair{33, 42}}) {
        // A landmark with normalised x 0.75 is placed at 240 and ends at 1 - 240 = -239. Its y is
        // unchanged. None of these entries is one the mouth correction below is tested on.
        const Vector2 p = Placed(d, 0, from);
        ExpectNear(mirrored.OrgPoints[k], {1.0f - p.x, p.y}, "mirrored L" + std::to_string(k));
    }
}

TEST_F(IntakeTest, CameraModeMovesEyeLandmarksAndTheMouthCorrectionAlwaysApplies) {
    SetBaseMeshFromTables();
    const NativeFacesDataCopy d = TestFaces(1);
    // All eye offsets derive from this vector between landmarks 74 and 77, so they grow and turn
    // with the face instead of being fixed distances.
    const Vector2 D = Placed(d, 0, 77) - Placed(d, 0, 74);
    const Vector2 U = D * 0.004207443f;
    // N is U turned by a quarter. For a level D = (240, 0), U is about (1.01, 0) and N about (0,
    // -1.01), so subtracting N increases y.
    const Vector2 N{0.004207443f * D.y, -0.004207443f * D.x};
    // Landmark 103 moves 12% of the way to landmark 97: from x = 10 towards x = 60 it would end at
    // 16.
    const Vector2 mouth103 = Placed(d, 0, 103) + (Placed(d, 0, 97) - Placed(d, 0, 103)) * 0.12f;

    ASSERT_TRUE(FaceDetectedModel::IsCamera);
    model.DetectedFaceData(d);
    const ZRUFaceFeature& camera = *(*model.FacesData)[0];
    // With the level D above, 4U - 2N shifts landmark 58 by about (4.04, 2.02).
    ExpectNear(camera.OrgPoints[58], Placed(d, 0, 58) + U * 4.0f - N * 2.0f, "L58");
    ExpectNear(camera.OrgPoints[52], Placed(d, 0, 52) - N * 3.0f, "L52");
    ExpectNear(camera.OrgPoints[56], Placed(d, 0, 56) + U, "L56");
    ExpectNear(camera.OrgPoints[74], Placed(d, 0, 74), "L74 stays");
    ExpectNear(camera.OrgPoints[103], mouth103, "L103");

    // The static flag takes effect at the next intake. The same data is placed afresh, so landmark
    // 58 returns to its plain position and corrections do not add up from call to call.
    FaceDetectedModel::IsCamera = false;
    model.DetectedFaceData(d);
    const ZRUFaceFeature& edit = *(*model.FacesData)[0];
    ExpectNear(edit.OrgPoints[58], Placed(d, 0, 58), "L58 without camera mode");
    ExpectNear(edit.OrgPoints[103], mouth103, "L103 without camera mode");
}

TEST_F(IntakeTest, HeadAnglesIdWidthEyesAndTheMaskMeshOfEachFace) {
    SetBaseMeshFromTables();
    const NativeFacesDataCopy d = TestFaces(2);
    model.DetectedFaceData(d);
    for (int i = 0; i < 2; ++i) {
        const ZRUFaceFeature& f = *(*model.FacesData)[i];
        EXPECT_EQ(f.faceId, std::to_string(100 + i));
        EXPECT_EQ(f.FaceState->headYaw, 10.0f + i);
        EXPECT_EQ(f.FaceState->headPitch, 20.0f + i);
        EXPECT_EQ(f.FaceState->headRoll, 30.0f + i);
        // Despite its name, this is a distance in working units between the stored landmarks 0 and
        // 32, with no division by a size.
        EXPECT_FLOAT_EQ(f.HeadWidthRatio, (f.OrgPoints[0] - f.OrgPoints[32]).magnitude());
        // The test faces have open eyes (lid gap over eye width above 0.28): openness exactly 1.
        EXPECT_EQ(f.EyeOpenFactor, Vector2(1.0f, 1.0f));
        // Mask points 563..594 are landmarks 0..31; each lands on its mapped vertex of the face's mesh.
        const auto& vertices = FaceDetectedModel::AllFaceMesh[i]->vertices();
        // Has to stop the test on failure, as the loop below indexes this array with map entries
        // that range up to 611.
        ASSERT_EQ(vertices.size(), 612u);
        for (int k = 0; k < 32; ++k) {
            const Vector3 v = vertices[kAllFaceVertexMap[563 + k]];
            // Compared without tolerance: the mesh takes the stored, already corrected landmark as
            // it is, with z = 0.
            ASSERT_EQ(v, Vector3(f.OrgPoints[k].x, f.OrgPoints[k].y, 0.0f)) << "face " << i << " landmark " << k;
        }
    }
    Mirror();
    model.DetectedFaceData(d);
    EXPECT_EQ((*model.FacesData)[0]->FaceState->headRoll, -30.0f) << "roll negated under mirror";
    EXPECT_EQ((*model.FacesData)[0]->FaceState->headYaw, 10.0f);
}

TEST_F(IntakeTest, MoreThanSixFacesTakeInSixAndTheNativeRecordIsCopiedFirst) {
    SetBaseMeshFromTables();
    // This copy owns the landmark floats that the native record only points to, so it has to
    // outlive the calls below.
    const NativeFacesDataCopy eight = TestFaces(8);
    // Value initialisation zeroes the face items that are not filled in. Only faces 1 and 3 carry
    // values of their own here.
    NativeFacesData native{};
    native.face1 = eight.face1;
    native.face3 = eight.face3;
    native.points = eight.points.data();
    native.faceCount = 8;
    model.DetectedFaceData(native);
    // Six is also the number of mask mesh copies SetBaseMesh makes; faces 7 and 8 are dropped
    // without an error.
    ASSERT_EQ(model.FacesData->size(), 6u);
    EXPECT_EQ((*model.FacesData)[2]->faceId, "102");
    // Face index 5 starts at float 5 * 212 = 1060, so its landmark 16 is read from floats 1092 and
    // 1093.
    ExpectNear((*model.FacesData)[5]->OrgPoints[16], Placed(eight, 5, 16), "face 6 read from its own landmarks");

    // The face count stays 8, so the null pointer is an error rather than an empty intake. The six
    // records from the call before have to survive it.
    native.points = nullptr;
    const auto before = model.FacesData;
    EXPECT_THROW(model.DetectedFaceData(native), std::invalid_argument);
    EXPECT_EQ(model.FacesData, before);
    EXPECT_EQ(before->size(), 6u);
}

TEST_F(IntakeTest, AShortLandmarkArrayOrMissingMasksFailBeforeAnyRecordChanges) {
    struct Case {
        const char* what;
        bool setBaseMesh;
        std::size_t points;
        const char* named;
    };
    // Two faces need 2 * 212 = 424 floats. The first case is one short with a mesh set; the second
    // has all 424, so only the missing mesh can make it fail.
    for (const Case c : {Case{"short landmarks", true, 423, "423"}, Case{"no base mesh", false, 424, "SetBaseMesh"}}) {
        // The base mesh is static and would carry over from the first case, so the second could
        // not fail without this reset.
        ResetStatics();
        if (c.setBaseMesh) SetBaseMeshFromTables();
        FaceDetectedModel m;
        m.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440));
        // Three records against two faces: if the surplus were removed before the checks ran, one
        // of these would be gone.
        for (int i = 0; i < 3; ++i) {
            m.FacesData->push_back(std::make_shared<ZRUFaceFeature>());
            m.FacesData->back()->faceId = "kept" + std::to_string(i);
            m.FacesData->back()->OrgPoints = {{7, 7}};
        }
        // Copies the pointers, not the records. Comparing it later proves that no record was
        // dropped or swapped, while changes inside a record need the separate checks on ID and
        // points.
        const FaceList held = *m.FacesData;
        const auto list = m.FacesData;
        int announcedCount = 0;
        m.OnFaceDataChanged.Subscribe([&](const auto&) { ++announcedCount; });
        NativeFacesDataCopy d = TestFaces(2);
        d.points.resize(c.points);
        try {
            m.DetectedFaceData(d);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::exception& e) {
            // The message has to name the cause: the float count that was passed, or the call that
            // has to come first.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(m.FacesData, list) << c.what;
        EXPECT_EQ(*m.FacesData, held) << c.what << ": no record dropped";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(held[i]->faceId, "kept" + std::to_string(i)) << c.what;
            EXPECT_EQ(held[i]->OrgPoints.size(), 1u) << c.what;
        }
        EXPECT_EQ(announcedCount, 0) << c.what;
    }
    // The kinds: a short array is a bad argument, a missing mesh a call out of order.
    SetBaseMeshFromTables();
    NativeFacesDataCopy d = TestFaces(1);
    // One float short of a single face, so the limit follows the face count and is not fixed at
    // 424.
    d.points.resize(211);
    EXPECT_THROW(model.DetectedFaceData(d), std::invalid_argument);
    ResetStatics();
    EXPECT_THROW(model.DetectedFaceData(TestFaces(1)), std::logic_error);
}

TEST_F(IntakeTest, EditMakeupReturnsTheMaskInMeshOrderWithoutTouchingTheModel) {
    SetBaseMeshFromTables();
    model.DetectedFaceData(TestFaces(1));
    const ZRUFaceFeature& record = *(*model.FacesData)[0];
    // A copy, like the vertices on the next line, since comparing a reference with itself would
    // hide any change made by the call.
    const PointList heldPoints = record.OrgPoints;
    const auto heldVertices = FaceDetectedModel::AllFaceMesh[0]->vertices();

    PointList moved = record.OrgPoints;
    // The shift makes the passed points differ from the stored ones, so a result built from the
    // record instead of the argument would fail.
    for (Vector2& p : moved) p += Vector2(5.0f, -3.0f);
    const std::vector<Vector3> vertices = model.DetectedFaceDataWithEditMakeup(0, moved);
    ASSERT_EQ(vertices.size(), 612u);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(vertices[model.newAllFace1[563 + k]], Vector3(moved[k].x, moved[k].y, 0.0f)) << k;
    EXPECT_EQ(record.OrgPoints, heldPoints);
    EXPECT_EQ(FaceDetectedModel::AllFaceMesh[0]->vertices(), heldVertices);
    EXPECT_EQ(model.FacesData->size(), 1u);

    // Only face 0 is held, so index 1 is past the end. The next call uses the valid index with 105
    // points, which leaves the point count as the only cause.
    EXPECT_THROW(model.DetectedFaceDataWithEditMakeup(1, moved), std::out_of_range);
    moved.pop_back();
    EXPECT_THROW(model.DetectedFaceDataWithEditMakeup(0, moved), std::invalid_argument);
}

TEST_F(IntakeTest, LandmarkTextsBecomeTheTestRecord) {
    // Three angles followed by 212 coordinates. Value j is j + 0.5, so a shifted read shows at
    // once; the values also prove that coordinates are stored without scaling.
    std::string oneFace = "10,20,30";
    for (int j = 0; j < 212; ++j) oneFace += "," + std::to_string(j) + ".5";

    model.UpdateUserLocalFaceDate(true, oneFace);
    NativeFacesDataCopy d = model.TestData();
    EXPECT_EQ(d.faceCount, 1);
    EXPECT_EQ(d.face1.yaw, 10.0f);
    EXPECT_EQ(d.face1.pitch, 20.0f);
    EXPECT_EQ(d.face1.roll, 30.0f);
    // The ID is the 1-based position of the face, as the text holds none.
    EXPECT_EQ(d.face1.faceID, 1);
    ASSERT_EQ(d.points.size(), 212u);
    EXPECT_EQ(d.points[0], 0.5f);
    EXPECT_EQ(d.points[211], 211.5f);

    // Faces separated by "|", empty pieces dropped; a face with few values is padded with zeros;
    // only the first three pieces are read, the count is the number of pieces.
    model.UpdateUserLocalFaceDate(true, "1,2,3,0.25|4,5,6,0.75,0.5||7,8,9|11,12,13,1|");
    d = model.TestData();
    // The text splits into six pieces. The one between the double bars and the one after the last
    // bar are empty, which leaves four.
    EXPECT_EQ(d.faceCount, 4);
    ASSERT_EQ(d.points.size(), 4u * 212u);
    EXPECT_EQ(d.face1.yaw, 1.0f);
    EXPECT_EQ(d.face1.faceID, 1);
    EXPECT_EQ(d.face2.roll, 6.0f);
    EXPECT_EQ(d.face2.faceID, 2);
    // Faces are numbered after the empty pieces are dropped, so "7,8,9" is face 3. Three angles
    // without any landmark are enough.
    EXPECT_EQ(d.face3.yaw, 7.0f);
    EXPECT_EQ(d.face3.faceID, 3);
    EXPECT_EQ(d.face4.yaw, 0.0f) << "the fourth piece is not read";
    EXPECT_EQ(d.face4.faceID, 0);
    EXPECT_EQ(d.points[0], 0.25f);
    EXPECT_EQ(d.points[1], 0.0f);
    EXPECT_EQ(d.points[212], 0.75f);
    EXPECT_EQ(d.points[213], 0.5f);
    // The fourth face gets its 212 floats because the count includes it, but they stay zero
    // although its text has a 1.
    EXPECT_EQ(d.points[3 * 212], 0.0f);

    // An empty value reads as NaN.
    model.UpdateUserLocalFaceDate(true, "1,,3,0.5,0.5");
    // NaN compares unequal even to itself, so an equality check could not be used.
    EXPECT_TRUE(std::isnan(model.TestData().face1.pitch));

    // Shorter than 11 characters and without "|": no face.
    model.UpdateUserLocalFaceDate(true, "1,2,3,0.5");
    // The text has 9 characters. The one with the empty pitch above has 12 and is therefore
    // parsed.
    EXPECT_EQ(model.TestData().faceCount, 0);
    EXPECT_TRUE(model.TestData().points.empty());

    // Malformed: the call fails and the record is left without faces.
    model.UpdateUserLocalFaceDate(true, oneFace);
    // A good text is loaded first, so the count of 0 shows that the failing call cleared the
    // earlier face.
    EXPECT_ANY_THROW(model.UpdateUserLocalFaceDate(true, "1,2,x,0.5,0.5,0.5"));
    EXPECT_EQ(model.TestData().faceCount, 0);
    EXPECT_ANY_THROW(model.UpdateUserLocalFaceDate(true, "1,2|3,4,5"));  // a face without its roll

    // Switched off: the built-in test faces again, the stored record untouched.
    model.UpdateUserLocalFaceDate(true, oneFace);
    // The text is not parsed when the switch is off; these words would fail as numbers.
    model.UpdateUserLocalFaceDate(false, "ignored text");
    EXPECT_FALSE(model._useLocalTestFaceData);
    EXPECT_EQ(model._nativeFacesData.faceCount, 1);
    // These are the 424 floats of the built-in faces, against 212 in the stored record.
    EXPECT_EQ(model.TestData().points.size(), 424u);
}

TEST_F(IntakeTest, TheEditorPathTakesInOneTestFaceOnceTheCameraSizeIsKnown) {
    FaceDetectedModel& camera = FaceDetectedModel::Instance();
    // The process-wide camera model: what this test changes is put back at its end.
    struct Saved {
        // The braces below fill these members in declaration order, so both have to change
        // together.
        Vector2 full, output, input, screenOutput;
        bool front, mirror, pointMirror;
        std::shared_ptr<FaceList> faces;
    } const saved{camera.FullTextureSize, camera.OutputSize, camera.ScreenInputSize, camera.ScreenOutputSize,
                  camera.IsFront,         camera.IsMirror,   camera.pointMirror,     camera.FacesData};
    // Mirror state 1 is the reason the roll is expected negated further down.
    camera.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440, 1));
    orvik::Application::SetPlatform(orvik::RuntimePlatform::DesktopEditor);
    std::vector<std::shared_ptr<FaceList>> received;
    const auto token = camera.OnFaceDataChanged.Subscribe([&](const auto& faces) { received.push_back(faces); });

    orvik::GameObject* object = orvik::GameObject::Create("face");
    const auto base = MakeBaseFaceMaskMesh();  // the engine's built-in face-mask mesh
    auto* all = object->AddComponent<orvik::SpriteMesh2D>(base);
    auto* eye = object->AddComponent<orvik::SpriteMesh2D>();
    auto* prepare = object->AddComponent<FaceDataPrepare>();
    // Both mesh components are wired up before the frame runs, since that single frame has to
    // deliver the face.
    prepare->allFaceMesh = all;
    prepare->eyePartMesh = eye;
    orvik::FrameLoop::RunOneFrame();
    // The camera model outlives this test while the listener refers to a local vector, so the
    // subscription must end here.
    camera.OnFaceDataChanged.Unsubscribe(token);

    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0]->size(), 1u) << "TestData delivers one face";
    const ZRUFaceFeature& face = *(*received[0])[0];
    EXPECT_EQ(face.faceId, "0");
    EXPECT_EQ(face.FaceState->headRoll, -kTestFaceValues[2]);
    EXPECT_EQ(face.ExtentionFaceMaskPoints1.size(), 612u);
    // The face's mask mesh: the base mesh's triangles and texture coordinates, the face's positions.
    const auto& mesh = *FaceDetectedModel::AllFaceMesh[0];
    EXPECT_EQ(mesh.GetTriangles(), base->GetTriangles());
    EXPECT_EQ(mesh.uv(), base->uv());
    EXPECT_EQ(mesh.vertices()[kAllFaceVertexMap[563]], Vector3(face.OrgPoints[0].x, face.OrgPoints[0].y, 0.0f));
    // Makes sure the positions were really written; a plain copy of the base mesh would pass the
    // triangle and texture coordinate checks.
    EXPECT_NE(mesh.vertices(), base->vertices());

    camera.FullTextureSize = saved.full;
    camera.OutputSize = saved.output;
    camera.ScreenInputSize = saved.input;
    camera.ScreenOutputSize = saved.screenOutput;
    camera.IsFront = saved.front;
    camera.IsMirror = saved.mirror;
    camera.pointMirror = saved.pointMirror;
    camera.FacesData = saved.faces;
}

}  // namespace
}  // namespace ZRCoreRender::Face::testing::face_intake_test
