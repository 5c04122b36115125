// The face model's records, instances, tables, base meshes and working-space sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ZRPlainLog.h"
#include "native_face/FaceTestSupport.h"

namespace ZRCoreRender::Face::testing::face_model_test {
namespace {

using orvik::Vector2;

// The choice is made on each call to Instance. A reference obtained before IsCamera changes keeps
// naming the earlier model.
TEST_F(FaceModelTest, InstanceIsTheCameraModelWhileIsCameraHoldsElseTheEditModelWithoutMirror) {
    EXPECT_EQ(&FaceDetectedModel::Instance(), &FaceDetectedModel::cameraInstance());
    EXPECT_NE(&FaceDetectedModel::cameraInstance(), &FaceDetectedModel::editInstance());

    FaceDetectedModel::IsCamera = false;
    FaceDetectedModel& edit = FaceDetectedModel::editInstance();
    // Set first so that the clearing by the next read can be seen.
    edit.pointMirror = true;
    EXPECT_EQ(&FaceDetectedModel::Instance(), &edit);
    EXPECT_FALSE(edit.pointMirror) << "each read through Instance clears the edit model's mirror";
    edit.pointMirror = true;  // back to its state after construction
}

// Mirroring is the state before any session, so code that needs unmirrored landmarks has to pass a
// session with mirror state 0 first.
TEST_F(FaceModelTest, NewModelMirrorsUntilACameraSessionSaysOtherwise) {
    FaceDetectedModel model;
    EXPECT_TRUE(model.pointMirror);
    EXPECT_TRUE(model.IsFront);
    EXPECT_TRUE(model.IsMirror);
    ASSERT_NE(model.FacesData, nullptr);
    EXPECT_TRUE(model.FacesData->empty());
    EXPECT_FALSE(model._useLocalTestFaceData);
    model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440, /*mirrorState=*/0));
    EXPECT_FALSE(model.pointMirror);
}

TEST(ZRUFaceFeatureTest, NewRecordIsInvalidWithFaceIdZeroAndBothEyesOpen) {
    ZRUFaceFeature f;
    EXPECT_FALSE(f.isValid);
    EXPECT_EQ(f.faceId, "0");
    EXPECT_EQ(f.confidence(), 0.0f);
    // Stops the test on null, because the lines below dereference the pointer; the same holds for
    // FaceState.
    ASSERT_NE(f.FaceAction, nullptr);
    EXPECT_TRUE(f.FaceAction->IsLeftEyeOpen);
    EXPECT_TRUE(f.FaceAction->IsRightEyeOpen);
    EXPECT_FALSE(f.FaceAction->IsLeftEyeBlink);
    EXPECT_FALSE(f.FaceAction->IsSmile);
    ASSERT_NE(f.FaceState, nullptr);
    EXPECT_EQ(f.FaceState->headRoll, 0.0f);
    EXPECT_TRUE(f.OrgPoints.empty());
    EXPECT_TRUE(f.ExtentionFaceMaskPoints1.empty());
}

// The limit is exclusive. 0.75 is exact in binary floating point, so that case tests the boundary
// itself and not a rounded neighbour.
TEST(ZRUFaceFeatureTest, ConfidenceAboveThreeQuartersMakesTheRecordValid) {
    struct Case {
        float confidence;
        bool valid;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.75f, false}, Case{0.76f, true}, Case{1.0f, true}}) {
        ZRUFaceFeature f;
        f.setConfidence(c.confidence);
        EXPECT_EQ(f.isValid, c.valid) << c.confidence;
        EXPECT_EQ(f.confidence(), c.confidence);
    }
}

TEST(FaceMirrorTableTest, MirroringTwiceIsIdentityAndOnlyTheCentreLineMapsToItself) {
    const auto& m = FaceDetectedModel::mirrorReflection;
    std::set<int> selfMapped;
    for (int i = 0; i < 106; ++i) {
        // The range is asserted first because the entry is used as an index two lines below.
        ASSERT_GE(m[i], 0);
        ASSERT_LT(m[i], 106);
        // If entry 0 is 32, entry 32 must be 0. This also rules out duplicates: two entries with
        // the same value could not both lead back to their own index.
        EXPECT_EQ(m[m[i]], i) << i;
        if (m[i] == i) selfMapped.insert(i);
    }
    // Ten landmarks map to themselves, which leaves 96 that form 48 pairs.
    EXPECT_EQ(selfMapped, (std::set<int>{16, 43, 44, 45, 46, 49, 87, 93, 98, 102}));
    // Partners named by the table: contour ends, eyebrow ends, eye corners, lid middles, lip corners, pupils.
    const std::vector<std::pair<int, int>> partners = {{0, 32}, {15, 17}, {33, 42}, {37, 38}, {47, 51}, {52, 61},
                                                       {55, 58}, {56, 63}, {64, 71}, {72, 75}, {74, 77}, {78, 79},
                                                       {84, 90}, {91, 95}, {96, 100}, {101, 103}, {104, 105}};
    // One direction is enough here, since the loop above already proves the way back.
    for (const auto& [a, b] : partners) EXPECT_EQ(m[a], b) << a;
}

TEST(FaceTablesTest, VertexMapsArePermutationsWithTheirLeadingEntries) {
    FaceDetectedModel model;
    ASSERT_EQ(model.newAllFace1.size(), 612u);
    // The leading entries pin down the order, which the permutation check below cannot see: a
    // shuffled table would pass it too.
    EXPECT_EQ(std::vector<int>(model.newAllFace1.begin(), model.newAllFace1.begin() + 8),
              (std::vector<int>{303, 237, 239, 290, 291, 310, 309, 308}));
    std::vector<int> sorted = model.newAllFace1;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, every value from 0 to 611 must sit at its own index. A duplicate 5 would put
    // a 5 at index 6 and fail. So writing 612 mask points through the map fills each vertex
    // exactly once.
    for (int i = 0; i < 612; ++i) ASSERT_EQ(sorted[i], i);

    EXPECT_EQ(std::vector<int>(kEyeVertexMap.begin(), kEyeVertexMap.begin() + 8),
              (std::vector<int>{17, 40, 39, 37, 34, 33, 24, 23}));
    std::vector<int> eye(kEyeVertexMap.begin(), kEyeVertexMap.end());
    std::sort(eye.begin(), eye.end());
    for (int i = 0; i < 205; ++i) ASSERT_EQ(eye[i], i);
}

TEST(FaceTablesTest, The3DTopologyIsOneSheetOfNonDegenerateTrianglesOverEveryVertex) {
    FaceDetectedModel model;
    ASSERT_EQ(model.face3DUvs.size(), 3448u);
    // 20208 indices are 6736 triangles, the number the winding and disc checks below use.
    ASSERT_EQ(model.face3DTriangles.size(), 20208u);
    EXPECT_FLOAT_EQ(model.face3DUvs[0].x, 0.3288f);
    EXPECT_FLOAT_EQ(model.face3DUvs[0].y, 0.3898f);
    for (const Vector2& uv : model.face3DUvs) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LE(uv.y, 1.0f);
    }
    EXPECT_EQ(*std::max_element(model.face3DTriangles.begin(), model.face3DTriangles.end()), 3447);
    EXPECT_GE(*std::min_element(model.face3DTriangles.begin(), model.face3DTriangles.end()), 0);
    std::vector<int> uses(3448, 0);
    // Counts the triangles on each edge. The smaller index comes first in the key, so the edge 3
    // to 7 of one triangle and 7 to 3 of its neighbour are counted together.
    std::map<std::pair<int, int>, int> edges;
    int positive = 0;
    for (std::size_t t = 0; t < model.face3DTriangles.size(); t += 3) {
        const int a = model.face3DTriangles[t], b = model.face3DTriangles[t + 1], c = model.face3DTriangles[t + 2];
        ++uses[a], ++uses[b], ++uses[c];
        const Vector2 pa = model.face3DUvs[a], pb = model.face3DUvs[b], pc = model.face3DUvs[c];
        // Signed area in texture space: (0,0), (1,0), (0,1) gives 0.5, and swapping the last two
        // corners gives -0.5. The sign therefore tells the winding.
        const float area = 0.5f * ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x));
        // The lower limit also keeps the sign meaningful, which rounding could flip for an area
        // near zero.
        ASSERT_GT(std::fabs(area), 1e-7f) << "triangle " << t / 3 << " is degenerate";
        positive += area > 0 ? 1 : 0;
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++edges[{std::min(p, q), std::max(p, q)}];
    }
    EXPECT_TRUE(positive == 0 || positive == 6736) << "one winding for all triangles";
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 0), 0) << "every vertex is used";
    // Edges with one triangle form the rim. With E = (3F + B) / 2, Euler's V - E + F = 1 for a
    // disc becomes F = 2V - B - 2. A square cut in two has V = 4 and B = 4, so F = 2. Here the rim
    // must have 6896 - 6736 - 2 = 158 edges; a hole or a second sheet would break the equation.
    int boundary = 0;
    for (const auto& [edge, count] : edges) {
        ASSERT_LE(count, 2) << "an edge shared by more than two triangles";
        boundary += count == 1 ? 1 : 0;
    }
    // A triangulated disc: triangles = 2 x vertices - boundary edges - 2.
    EXPECT_EQ(6736, 2 * 3448 - boundary - 2);
}

TEST(FaceTablesTest, TestFacesAreTwoFacesOfNormalisedLandmarksAndTheValuesEndWithFaceIdZero) {
    // The limits are exclusive, so a zero left in the table by a missing value would fail.
    for (float v : kTestFacePoints) {
        ASSERT_GT(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    for (int face = 0; face < 2; ++face) {
        const float* p = kTestFacePoints.data() + face * 212;
        // In these coordinates y grows downwards, so the greater y is the lower point in the
        // frame.
        auto at = [p](int k) { return Vector2{p[2 * k], p[2 * k + 1]}; };
        // Roles: the chin lies below the nose tip, the nose tip below the bridge, the mouth below the nose.
        EXPECT_GT(at(16).y, at(87).y);
        EXPECT_GT(at(87).y, at(46).y);
        EXPECT_GT(at(46).y, at(43).y);
        EXPECT_LT(at(52).x, at(61).x) << "eye 52..57 is the left one in the frame";
        EXPECT_LT(at(0).x, at(32).x);
    }
    EXPECT_EQ(kTestFaceValues.back(), 0.0f);

    FaceDetectedModel model;
    const NativeFacesDataCopy d = model.TestData();
    // One face is reported although the landmarks of two are delivered, so an intake of this
    // record takes only the first 212 floats.
    EXPECT_EQ(d.faceCount, 1);
    ASSERT_EQ(d.points.size(), 424u);
    EXPECT_TRUE(std::equal(d.points.begin(), d.points.end(), kTestFacePoints.begin()));
    // Items 1 and 2 both carry the same angles, while item 3 stays at its defaults.
    for (const NativeFaceDataItem& item : {d.face1, d.face2}) {
        EXPECT_EQ(item.yaw, kTestFaceValues[0]);
        EXPECT_EQ(item.pitch, kTestFaceValues[1]);
        EXPECT_EQ(item.roll, kTestFaceValues[2]);
        EXPECT_EQ(item.faceID, 0);
    }
    EXPECT_EQ(d.face3.faceID, 0);
    EXPECT_EQ(d.face3.yaw, 0.0f);
}

TEST_F(FaceModelTest, SetBaseMeshMakesSixIndependentCopiesAndFiveEmptyEyeSlots) {
    auto base = MakeMaskMesh();
    // The eye mesh may be null, unlike the mask mesh, which throws at the end of this test. The
    // two index lists are stored as given, so short ones will do here.
    FaceDetectedModel::SetBaseMesh(base, nullptr, {1, 2, 3}, {4, 5});
    ASSERT_EQ(FaceDetectedModel::AllFaceMesh.size(), 6u);
    ASSERT_EQ(FaceDetectedModel::EyeMesh.size(), 5u);
    for (const auto& slot : FaceDetectedModel::EyeMesh) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(FaceDetectedModel::allFaceDic, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FaceDetectedModel::eyeDic, (std::vector<int>{4, 5}));

    // Collecting the addresses shows that no two slots share a mesh: a shared one would leave
    // fewer than six entries.
    std::set<const orvik::gpu::Mesh*> distinct;
    for (const auto& copy : FaceDetectedModel::AllFaceMesh) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), base.get());
        distinct.insert(copy.get());
        EXPECT_EQ(copy->vertices().size(), 612u);
        EXPECT_EQ(copy->GetTriangles(), base->GetTriangles());
        EXPECT_EQ(copy->uv().size(), base->uv().size());
    }
    EXPECT_EQ(distinct.size(), 6u);
    // Changing the base or one copy reaches nothing else.
    base->SetVertices(std::vector<orvik::Vector3>(3));
    FaceDetectedModel::AllFaceMesh[0]->SetVertices(std::vector<orvik::Vector3>(5));
    EXPECT_EQ(FaceDetectedModel::AllFaceMesh[1]->vertices().size(), 612u);
    EXPECT_EQ(FaceDetectedModel::AllFaceMesh[0]->vertices().size(), 5u);

    EXPECT_THROW(FaceDetectedModel::SetBaseMesh(nullptr, nullptr, {}, {}), std::invalid_argument);
}

// The width becomes 960 and the height is scaled with it and rounded up. A height within 10 of
// 1280 or 1706 is then set to that value, as the cases below trace.
TEST_F(FaceModelTest, UpdateRenderSizeSetsMirrorFlagsAndTheSnappedWorkingSizes) {
    struct Case {
        int textureW, textureH, outputW, outputH;
        Vector2 input, output;
    };
    const Case cases[] = {
        {1080, 1440, 1080, 1440, {960, 1280}, {960, 1280}},
        {1080, 1920, 1080, 1920, {960, 1706}, {960, 1706}},  // ceiling 1707, snapped to 1706
        {720, 1280, 720, 1280, {960, 1706}, {960, 1706}},
        {1000, 1000, 1000, 1000, {960, 960}, {960, 960}},
        {1080, 1300, 1080, 1300, {960, 1156}, {960, 1156}},  // 1155.56 -> 1156, no snap
        {1080, 1430, 1080, 1430, {960, 1280}, {960, 1280}},  // 1271.11 -> 1272, within 10 of 1280
        {1080, 1450, 1080, 1450, {960, 1280}, {960, 1280}},  // 1288.89 -> 1289, within 10 of 1280
        {1080, 1452, 1080, 1452, {960, 1291}, {960, 1291}},  // 1290.67 -> 1291, 11 away: kept
        // Input 1280 below output 1706 - 10: the output becomes (1280 x 960 / 1706, 1280).
        {1080, 1440, 1080, 1920, {960, 1280}, {1280.0f * 960.0f / 1706.0f, 1280}},
    };
    for (const Case& c : cases) {
        FaceDetectedModel model;
        model.UpdateRenderSize(CameraSession(c.textureW, c.textureH, c.outputW, c.outputH));
        const std::string label = std::to_string(c.textureW) + "x" + std::to_string(c.textureH) + " / " +
                                  std::to_string(c.outputW) + "x" + std::to_string(c.outputH);
        // Compared as floats because the last case gives the output a fractional width.
        EXPECT_FLOAT_EQ(model.ScreenInputSize.x, c.input.x) << label;
        EXPECT_FLOAT_EQ(model.ScreenInputSize.y, c.input.y) << label;
        EXPECT_FLOAT_EQ(model.ScreenOutputSize.x, c.output.x) << label;
        EXPECT_FLOAT_EQ(model.ScreenOutputSize.y, c.output.y) << label;
        EXPECT_EQ(model.FullTextureSize, Vector2(static_cast<float>(c.textureW), static_cast<float>(c.textureH)));
        EXPECT_EQ(model.OutputSize, Vector2(static_cast<float>(c.outputW), static_cast<float>(c.outputH)));
    }
    FaceDetectedModel model;
    model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1920));
    // 1280 * 960 / 1706 is about 720.28. The output is reduced to the input's height and keeps the
    // proportions of 960 x 1706.
    EXPECT_NEAR(model.ScreenOutputSize.x, 720.28f, 0.005f);

    struct Flags {
        int cameraPresent, mirrorState;
        bool front, mirror, pointMirror;
    };
    // The two mirror flags are not the same: state 3 sets pointMirror but leaves IsMirror off. For
    // the front flag only the value 1 counts here; 2 gives false just as 0 does.
    for (const Flags f : {Flags{1, 0, true, false, false}, Flags{0, 1, false, true, true},
                          Flags{1, 2, true, true, true}, Flags{2, 3, false, false, true}}) {
        FaceDetectedModel m;
        // The mirror state comes before the camera value in this call, the reverse of their order
        // in Flags.
        m.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440, f.mirrorState, f.cameraPresent));
        EXPECT_EQ(m.IsFront, f.front) << f.cameraPresent;
        EXPECT_EQ(m.IsMirror, f.mirror) << f.mirrorState;
        EXPECT_EQ(m.pointMirror, f.pointMirror) << f.mirrorState;
    }
}

TEST_F(FaceModelTest, UpdateRenderSizeWritesItsSizesToThePlainLog) {
    std::vector<std::string> logged;
    ZRPlainLog::SetObserver([&](const std::string& text) { logged.push_back(text); });
    FaceDetectedModel model;
    model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1920));
    // The observer writes to a local vector, so it is removed before any assertion can end the
    // test early.
    ZRPlainLog::SetObserver(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    // The text lists working input, working output and texture size with two decimals. The
    // session's output size of 1080 x 1920 does not appear.
    EXPECT_EQ(logged[0], "更新信息：screenInput:(960.00, 1280.00),screenOutput:(720.28, 1280.00),full:(1080.00, 1440.00)");
}

TEST_F(FaceModelTest, NotificationRenderSizeChangedSendsTheFullTextureSize) {
    FaceDetectedModel model;
    model.NotificationRenderSizeChanged();  // no listener: nothing happens
    std::vector<Vector2> received;
    // Subscribed before UpdateRenderSize, so the single entry received shows that this call does
    // not notify by itself; only the explicit notification does.
    model.OnTextureSizeChanged.Subscribe([&](Vector2 size) { received.push_back(size); });
    model.UpdateRenderSize(CameraSession(720, 1280, 720, 1280));
    model.NotificationRenderSizeChanged();
    ASSERT_EQ(received.size(), 1u);
    // Listeners get the camera texture's own size, not the working size of 960 x 1706 derived from
    // it.
    EXPECT_EQ(received[0], Vector2(720, 1280));
}

// Whoever shares the list sees it become empty. An intake without faces differs: it gives the
// model a new list and leaves the old one as it was.
TEST_F(FaceModelTest, ResetDataEmptiesTheListInPlace) {
    FaceDetectedModel model;
    const auto list = model.FacesData;
    list->push_back(std::make_shared<ZRUFaceFeature>());
    model.ResetData();
    EXPECT_EQ(model.FacesData, list);
    EXPECT_TRUE(list->empty());
}

}  // namespace
}  // namespace ZRCoreRender::Face::testing::face_model_test
