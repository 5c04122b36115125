// Mask meshes: vertex writes through a vertex map, the per-slot updates and their failures before
// the base mesh is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native_facemask/SyntheticFace.h"

namespace face_mask_mesh_test {

using orvik::Vector2;
using orvik::Vector3;
using orvik::gpu::Mesh;
using ZRCoreRender::Face::FaceDetectedModel;
using ZRCoreRender::Face::PointList;
using ZRCoreRender::Face::ZRUFaceFeature;

namespace {

// 303, 237, 239, 290, 291, 310, 309, 308, then the remaining values of 0..611 in increasing order.
std::vector<int> FullFaceMap() {
    // Entry i names the vertex that receives mask point i. The result is a permutation of 0..611,
    // so 612 points fill each vertex exactly once.
    std::vector<int> map{303, 237, 239, 290, 291, 310, 309, 308};
    for (int v = 0; v < 612; ++v) {
        // The search covers just the eight leading entries, since the loop's own values cannot
        // repeat. The iterators are taken anew on each pass, so growth of the vector does not
        // invalidate them.
        if (std::find(map.begin(), map.begin() + 8, v) == map.begin() + 8) map.push_back(v);
    }
    return map;
}

// Keeps the model's static meshes and maps as they were around each test.
class FaceMaskMesh : public testing::Test {
protected:
    // The meshes and maps are static and thus shared by all model instances and tests. Clearing
    // them after saving gives each test the state before any base mesh is set.
    void SetUp() override {
        savedFace_ = FaceDetectedModel::AllFaceMesh;
        savedEye_ = FaceDetectedModel::EyeMesh;
        savedFaceDic_ = FaceDetectedModel::allFaceDic;
        savedEyeDic_ = FaceDetectedModel::eyeDic;
        FaceDetectedModel::AllFaceMesh.clear();
        FaceDetectedModel::EyeMesh.clear();
        FaceDetectedModel::allFaceDic.clear();
        FaceDetectedModel::eyeDic.clear();
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the saved statics come
    // back in that case too.
    void TearDown() override {
        FaceDetectedModel::AllFaceMesh = savedFace_;
        FaceDetectedModel::EyeMesh = savedEye_;
        FaceDetectedModel::allFaceDic = savedFaceDic_;
        FaceDetectedModel::eyeDic = savedEyeDic_;
    }
    // Six face slots and five empty eye slots, as the base-mesh setup leaves them.
    static void PlaceMeshes() {
        // Slots are appended, so the list must be empty beforehand, as SetUp leaves it, to end up
        // with exactly six.
        for (int i = 0; i < 6; ++i) FaceDetectedModel::AllFaceMesh.push_back(Mesh::Create("face " + std::to_string(i)));
        // These slots exist but hold null, which lets a test tell an empty slot from an index out
        // of range. The eye map stays empty; a test that needs it sets its own.
        FaceDetectedModel::EyeMesh.assign(5, nullptr);
        FaceDetectedModel::allFaceDic = FullFaceMap();
    }
    // The returned record holds the full-face mask points that the slot updates read. Different
    // angles give different points, so a write from the wrong record would show.
    std::shared_ptr<ZRUFaceFeature> MaskedFace(FaceDetectedModel& model, float angle) {
        auto f = std::make_shared<ZRUFaceFeature>();
        f->OrgPoints = facetest::Landmarks({.angleDegrees = angle});
        f->SmoothPoints = f->OrgPoints;
        model.CreatMaskPoint1(*f);
        return f;
    }

private:
    // Copies of the pointers, not of the meshes: restoring brings back the same Mesh objects, but
    // would not undo edits to their vertices.
    std::vector<std::shared_ptr<Mesh>> savedFace_, savedEye_;
    std::vector<int> savedFaceDic_, savedEyeDic_;
};

}  // namespace

TEST_F(FaceMaskMesh, UpdateMeshWritesThroughTheMapAndKeepsTheRest) {
    FaceDetectedModel model;
    auto mesh = Mesh::Create("m");
    mesh->SetVertices(std::vector<Vector3>(4, Vector3(9, 9, 9)));
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    const PointList points{{1, 2}, {3, 4}, {-5, 6}};
    // Point i goes to vertex map[i]: point 0, (1, 2), lands in vertex 2. Three points meet four
    // map entries, so vertex 3 gets no point.
    model.UpdateMesh(points, {2, 0, 1, 3}, *mesh);
    const auto& v = mesh->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[2].Equals({1, 2, 0}));
    EXPECT_TRUE(v[0].Equals({3, 4, 0}));
    EXPECT_TRUE(v[1].Equals({-5, 6, 0}));
    EXPECT_TRUE(v[3].Equals({0, 0, 0}));  // beyond the point list: the origin
    // The bounds are recomputed from the new vertices, including the one at the origin: the points
    // alone would give a minimum y of 2, not 0.
    EXPECT_TRUE(mesh->bounds().min().Equals({-5, 0, 0}));
    EXPECT_TRUE(mesh->bounds().max().Equals({3, 6, 0}));
    // Texture coordinates and triangles must survive, because the update replaces positions alone.
    EXPECT_EQ(mesh->uv().size(), 4u);
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));

    // The 3D overload keeps each point's depth instead of writing z = 0.
    model.UpdateMesh(std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}, {1, 0, 2}, *mesh);
    ASSERT_EQ(mesh->vertices().size(), 3u);  // the map's length
    EXPECT_TRUE(mesh->vertices()[1].Equals({1, 2, 3}));
    EXPECT_TRUE(mesh->vertices()[0].Equals({4, 5, 6}));
    EXPECT_TRUE(mesh->vertices()[2].Equals({0, 0, 0}));
}

TEST_F(FaceMaskMesh, PointListLongerThanItsMapFailsBeforeTheMeshChanges) {
    FaceDetectedModel model;
    auto mesh = Mesh::Create("m");
    mesh->SetVertices({{7, 7, 7}});
    // An empty map is refused like a short one; it does not mean writing the points in their own
    // order.
    for (const auto& map : {std::vector<int>{0, 1}, std::vector<int>{}}) {
        try {
            model.UpdateMesh(PointList{{1, 1}, {2, 2}, {3, 3}}, map, *mesh);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("3 points"), std::string::npos) << e.what();
        }
        EXPECT_THROW(model.UpdateMesh(std::vector<Vector3>(3), map, *mesh), std::invalid_argument);
    }
    // A map entry outside the vertex array is refused too.
    EXPECT_THROW(model.UpdateMesh(PointList{{1, 1}}, {5, 0}, *mesh), std::invalid_argument);
    // After all the refused calls the single old vertex is still there, so the checks run before
    // the first write.
    ASSERT_EQ(mesh->vertices().size(), 1u);
    EXPECT_TRUE(mesh->vertices()[0].Equals({7, 7, 7}));
}

TEST_F(FaceMaskMesh, FaceMaskUpdateWritesTheSlotInVertexOrder) {
    PlaceMeshes();
    FaceDetectedModel model;
    model.FacesData->push_back(MaskedFace(model, 3));
    model.FacesData->push_back(MaskedFace(model, -10));
    // One index selects both the face record and the mesh slot: record 1 is written to slot 1.
    model.UpdataFaceMask(1);
    const auto& v = FaceDetectedModel::AllFaceMesh[1]->vertices();
    const PointList& M = (*model.FacesData)[1]->ExtentionFaceMaskPoints1;
    ASSERT_EQ(v.size(), 612u);
    EXPECT_TRUE(v[303].Equals(Vector3(M[0].x, M[0].y, 0)));  // mask point 0 is vertex 303
    EXPECT_TRUE(v[237].Equals(Vector3(M[1].x, M[1].y, 0)));
    EXPECT_TRUE(v[0].Equals(Vector3(M[8].x, M[8].y, 0)));    // the ninth point takes the first free vertex
    EXPECT_TRUE(v[611].Equals(Vector3(M[611].x, M[611].y, 0)));
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh[0]->vertices().empty());  // other slots untouched

    FaceDetectedModel::AllFaceMesh[0]->SetVertices({});
    // This update writes the same mask points through the same map. Vertex 308 is the map's entry
    // 7, so it takes mask point 7.
    model.UpdadteFaceMesh(0);
    const PointList& M0 = (*model.FacesData)[0]->ExtentionFaceMaskPoints1;
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh[0]->vertices()[308].Equals(Vector3(M0[7].x, M0[7].y, 0)));
}

TEST_F(FaceMaskMesh, MeshUpdatesBeforeTheBaseMeshFail) {
    FaceDetectedModel model;
    model.FacesData->push_back(MaskedFace(model, 3));
    // std::out_of_range and std::invalid_argument also derive from std::logic_error, so the type
    // alone would not tell a slot error from a bad record index or map. Looking for the list's
    // name in the message does.
    auto expectSlotError = [](auto&& call) {
        try {
            call();
            FAIL() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("AllFaceMesh"), std::string::npos) << e.what();
        }
    };
    // No meshes at all.
    expectSlotError([&] { model.UpdataFaceMask(0); });
    expectSlotError([&] { model.UpdadteFaceMesh(0); });
    // A slot that is missing or empty.
    FaceDetectedModel::AllFaceMesh = {Mesh::Create("only"), nullptr};
    FaceDetectedModel::allFaceDic = FullFaceMap();
    // With two slots, index 1 is null, 4 is past the end and -1 is negative; each must give the
    // same slot error.
    expectSlotError([&] { model.UpdataFaceMask(1); });
    expectSlotError([&] { model.UpdataFaceMask(4); });
    expectSlotError([&] { model.UpdataFaceMask(-1); });
    // A slot with a mesh but no face record at that index.
    FaceDetectedModel::AllFaceMesh = {Mesh::Create("a"), Mesh::Create("b"), Mesh::Create("c")};
    // The mesh slot is valid here, but there is just one face record, so the record lookup fails,
    // and it does so before slot 2 receives vertices.
    EXPECT_THROW(model.UpdataFaceMask(2), std::out_of_range);
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh[2]->vertices().empty());
}

TEST_F(FaceMaskMesh, ExtendPointsRebuildsAndWritesOrFailsUntouched) {
    FaceDetectedModel model;
    auto f = std::make_shared<ZRUFaceFeature>();
    f->OrgPoints = facetest::Landmarks();
    model.FacesData->push_back(f);
    // No mesh has been placed yet, so the slot check has to come before the mask is rebuilt;
    // otherwise the record would hold new points that the mesh never got.
    EXPECT_THROW(model.ExtendPoints(*f, 0), std::logic_error);
    EXPECT_TRUE(f->ExtentionFaceMaskPoints1.empty());  // not rebuilt when the mesh update cannot run

    PlaceMeshes();
    model.ExtendPoints(*f, 0);
    ASSERT_EQ(f->ExtentionFaceMaskPoints1.size(), 612u);
    const Vector2 m5 = f->ExtentionFaceMaskPoints1[5];
    // Vertex 310 is entry 5 of the map, hence mask point 5.
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh[0]->vertices()[310].Equals(Vector3(m5.x, m5.y, 0)));

    // A vertex map too short for the 612 points: refused before the rebuild.
    f->ExtentionFaceMaskPoints1.clear();
    // The list was cleared just before, so finding it still empty after the throw shows that the
    // map's length, 100 against 612 points, is checked ahead of the rebuild.
    FaceDetectedModel::allFaceDic.resize(100);
    EXPECT_THROW(model.ExtendPoints(*f, 0), std::invalid_argument);
    EXPECT_TRUE(f->ExtentionFaceMaskPoints1.empty());
}

TEST_F(FaceMaskMesh, EyeMaskNeedsAMeshPlacedInItsSlot) {
    PlaceMeshes();
    FaceDetectedModel model;
    auto f = std::make_shared<ZRUFaceFeature>();
    f->OrgPoints = facetest::Landmarks();
    model.CreatMaskPoint1(*f);
    // The eye region is built partly from the full-face mask, so CreatMaskPoint1 has to run first.
    model.CalEyepartPoint(*f);
    model.FacesData->push_back(f);
    std::vector<int> eyeMap(205);
    // The reversed map sends point 0 to vertex 204; a write that ignored the map would leave it in
    // vertex 0 and fail the last check.
    for (int i = 0; i < 205; ++i) eyeMap[i] = 204 - i;
    FaceDetectedModel::eyeDic = eyeMap;
    try {
        // Slot 0 is within the list but null, and the valid map and points leave the missing mesh
        // as the cause of the error.
        model.UpdataEyeMask(0);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("EyeMesh"), std::string::npos) << e.what();
    }
    // Index 7 is past the five eye slots and fails with the same exception type as the null slot.
    EXPECT_THROW(model.UpdataEyeMask(7), std::logic_error);
    FaceDetectedModel::EyeMesh[0] = Mesh::Create("eye");
    model.UpdataEyeMask(0);
    const auto& v = FaceDetectedModel::EyeMesh[0]->vertices();
    ASSERT_EQ(v.size(), 205u);
    const Vector2 first = f->ExtentionEyepartPoints[0];
    EXPECT_TRUE(v[204].Equals(Vector3(first.x, first.y, 0)));
}

}  // namespace face_mask_mesh_test
