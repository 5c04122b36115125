// The scene side of the face model: enable/disable calls of components, the platform identifier, the
// sprite-mesh holder and mesh copies, and the preparation and face-item components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "native/face/FaceDataPrepare.h"
#include "native/face/FaceItem.h"
#include "native_face/FaceTestSupport.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SpriteMesh2D.h"

namespace ZRCoreRender::Face::testing::face_components_test {
namespace {

using orvik::GameObject;
using Log = std::vector<std::string>;

// Writes the order of its life-cycle calls into a log owned by the test. The log has to outlive
// the component, since OnDestroy still appends to it.
class EnableRecorder : public orvik::Component {
public:
    explicit EnableRecorder(Log* log) : log_(log) {}

protected:
    void Awake() override { log_->push_back("Awake"); }
    void OnEnable() override { log_->push_back("OnEnable"); }
    void OnDisable() override { log_->push_back("OnDisable"); }
    void OnDestroy() override { log_->push_back("OnDestroy"); }

private:
    Log* log_;
};

// The calls follow the combined state, enabled and active up through the parents, and happen when
// that combination changes, not whenever one of its parts does.
TEST_F(FaceModelTest, OnEnableAndOnDisableFollowEnabledAndActiveInHierarchy) {
    Log log;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->SetParent(parent);
    auto* c = child->AddComponent<EnableRecorder>(&log);
    // On an active object both calls have already run when AddComponent returns.
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));

    c->SetEnabled(false);
    c->SetEnabled(false);  // no change, no call
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "OnDisable"}));
    // The component is already disabled, so deactivating its parent adds nothing to the log.
    parent->SetActive(false);
    c->SetEnabled(true);  // enabled but on an inactive hierarchy
    EXPECT_EQ(log.size(), 3u);
    // Enabled was set while the parent was inactive; the delayed OnEnable comes now that both
    // conditions hold.
    parent->SetActive(true);
    EXPECT_EQ(log.back(), "OnEnable");
    EXPECT_EQ(log.size(), 4u);

    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    child->SetParent(inactive);  // moved under an inactive parent
    EXPECT_EQ(log.back(), "OnDisable");
    // Without a parent the child's own active flag decides, and that was never cleared.
    child->SetParent(nullptr);
    EXPECT_EQ(log.back(), "OnEnable");
    EXPECT_EQ(log.size(), 6u);

    GameObject::Destroy(child);
    // Destroying an enabled component disables it first. The log is complete right after the call,
    // with no frame run in between.
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "OnDisable", "OnEnable", "OnDisable", "OnEnable", "OnDisable",
                        "OnDestroy"}));
}

// An inactive object postpones Awake, and enable calls wait for it. Toggling enabled before that
// leaves no trace, so activation gives one Awake and one OnEnable.
TEST_F(FaceModelTest, ComponentsOnAnInactiveObjectAreEnabledOnlyAfterTheirAwake) {
    Log log;
    GameObject* object = GameObject::Create("o");
    object->SetActive(false);
    auto* c = object->AddComponent<EnableRecorder>(&log);
    c->SetEnabled(false);
    c->SetEnabled(true);
    EXPECT_TRUE(log.empty()) << "not awoken yet: no enable calls";
    object->SetActive(true);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    object->SetActive(false);
    EXPECT_EQ(log.back(), "OnDisable");
    GameObject::Destroy(object);
    EXPECT_EQ(log.back(), "OnDestroy");
    // The four entries are Awake, OnEnable, OnDisable and OnDestroy.
    EXPECT_EQ(log.size(), 4u) << "an already disabled component is not disabled again";
}

// Platform and data path are process-wide settings. A test that changes them would affect later
// ones if the reset did not restore both defaults.
TEST_F(FaceModelTest, ThePlatformIsANonEditorOneUntilATestSetsIt) {
    EXPECT_EQ(orvik::Application::platform(), orvik::RuntimePlatform::LinuxPlayer);
    // The number itself matters here: zero stands for the editor platform, so the default must not
    // be zero.
    EXPECT_NE(static_cast<int>(orvik::Application::platform()), 0);
    orvik::Application::SetPlatform(orvik::RuntimePlatform::DesktopEditor);
    EXPECT_EQ(static_cast<int>(orvik::Application::platform()), 0);
    orvik::Application::SetDataPath("/tmp/somewhere");
    EXPECT_EQ(orvik::Application::dataPath(), std::filesystem::path("/tmp/somewhere"));
    orvik::Runtime::ResetForTests();
    EXPECT_EQ(orvik::Application::platform(), orvik::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(orvik::Application::dataPath(), orvik::Resources::Root());
}

TEST_F(FaceModelTest, MeshCopyIsIndependentAndKeepsTrianglesUvsNormalsAndBounds) {
    auto mesh = orvik::gpu::Mesh::Create("m");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 4, 1}});
    mesh->SetUVs({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    auto copy = mesh->Copy();
    ASSERT_NE(copy.get(), mesh.get());
    EXPECT_EQ(copy->vertices(), mesh->vertices());
    EXPECT_EQ(copy->GetTriangles(), mesh->GetTriangles());
    EXPECT_EQ(copy->uv(), mesh->uv());
    EXPECT_EQ(copy->normals(), mesh->normals());
    // The vertices span 0 to 2, 0 to 4 and 0 to 1. Extents are half the size, so they equal the
    // centre here because the minimum corner is the origin.
    EXPECT_EQ(copy->bounds().center, orvik::Vector3(1, 2, 0.5f));
    EXPECT_EQ(copy->bounds().extents, orvik::Vector3(1, 2, 0.5f));
    // Changing the source after the copy would reveal shared storage: the copy must keep its three
    // vertices and three indices.
    mesh->SetVertices({{9, 9, 9}});
    mesh->SetTriangles({});
    EXPECT_EQ(copy->vertices().size(), 3u);
    EXPECT_EQ(copy->GetTriangles().size(), 3u);
}

// Keeps what the face model announces.
class RecordingFaceItem : public FaceItem {
public:
    // Keeps the pointer rather than the contents, so a test can check that the announced list is
    // the model's own object.
    void OnFaceDataChanged(const std::shared_ptr<FaceList>& faces) override { received.push_back(faces); }
    std::vector<std::shared_ptr<FaceList>> received;
};

TEST_F(FaceModelTest, FaceItemListensToTheModelOnlyWhileEnabled) {
    FaceDetectedModel& model = FaceDetectedModel::Instance();
    // The model is a shared instance that may already have listeners, so the counts below are
    // relative to this one.
    const std::size_t before = model.OnFaceDataChanged.ListenerCount();
    GameObject* object = GameObject::Create("item");
    auto* item = object->AddComponent<RecordingFaceItem>();
    EXPECT_EQ(model.OnFaceDataChanged.ListenerCount(), before + 1);

    NativeFacesDataCopy none;  // faceCount 0: an empty list, announced
    model.DetectedFaceData(none);
    ASSERT_EQ(item->received.size(), 1u);
    // Same pointer, not just equal contents: listeners receive the list that the model holds.
    EXPECT_EQ(item->received[0], model.FacesData);

    item->SetEnabled(false);
    EXPECT_EQ(model.OnFaceDataChanged.ListenerCount(), before);
    // The model still announces, but the disabled item has unsubscribed, so its count stays at
    // one.
    model.DetectedFaceData(none);
    EXPECT_EQ(item->received.size(), 1u);

    item->SetEnabled(true);
    // Deactivating the object must unsubscribe just as disabling the component does, although
    // enabled stays true.
    object->SetActive(false);
    EXPECT_EQ(model.OnFaceDataChanged.ListenerCount(), before);
    object->SetActive(true);
    EXPECT_EQ(model.OnFaceDataChanged.ListenerCount(), before + 1);
    GameObject::Destroy(object);
    // Back to the starting count: destruction removes the one subscription and no other
    // listener's.
    EXPECT_EQ(model.OnFaceDataChanged.ListenerCount(), before);
}

// A scene object with the preparation component and its two sprite meshes.
struct PrepareScene {
    // Sets up the component but does not run its start-up step. Callers run a frame afterwards,
    // and the model is filled then.
    explicit PrepareScene(bool stickerTest = false, bool withEyeMesh = true) {
        GameObject* object = GameObject::Create("face");
        auto* all = object->AddComponent<orvik::SpriteMesh2D>(MakeMaskMesh());
        auto* eye = object->AddComponent<orvik::SpriteMesh2D>(orvik::gpu::Mesh::Create("eye"));
        prepare = object->AddComponent<FaceDataPrepare>();
        // The fields can be assigned after AddComponent because the step that reads them waits for
        // the first frame.
        prepare->isStickerTest = stickerTest;
        prepare->allFaceMesh = all;
        // The eye holder exists in both variants; withEyeMesh decides whether the component is
        // told about it.
        prepare->eyePartMesh = withEyeMesh ? eye : nullptr;
        // Keeps a reference to the source mesh so that tests can tell it apart from the meshes the
        // model stores.
        base = all->sharedMesh();
    }
    FaceDataPrepare* prepare;
    std::shared_ptr<orvik::gpu::Mesh> base;
};

// Off the editor, start-up fills the six meshes and the two vertex maps and then ends, without
// announcing faces.
TEST_F(FaceModelTest, PrepareSetsTheBaseMeshAndMapsAndStopsThereOffTheEditor) {
    FaceDetectedModel& model = FaceDetectedModel::Instance();
    int announced = 0;
    const auto token = model.OnFaceDataChanged.Subscribe([&](const auto&) { ++announced; });
    PrepareScene scene;
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh.empty()) << "the start-up step runs in the first frame";
    orvik::FrameLoop::RunOneFrame();
    // The handler refers to a local counter, so it is removed before the first ASSERT that could
    // leave the test early.
    model.OnFaceDataChanged.Unsubscribe(token);
    ASSERT_EQ(FaceDetectedModel::AllFaceMesh.size(), 6u);
    EXPECT_EQ(FaceDetectedModel::AllFaceMesh[0]->vertices(), scene.base->vertices());
    // Equal vertices but a different object: the model works on a copy, so its changes do not
    // reach the scene's mesh.
    EXPECT_NE(FaceDetectedModel::AllFaceMesh[0], scene.base);
    EXPECT_EQ(FaceDetectedModel::allFaceDic, std::vector<int>(kAllFaceVertexMap.begin(), kAllFaceVertexMap.end()));
    EXPECT_EQ(FaceDetectedModel::eyeDic, std::vector<int>(kEyeVertexMap.begin(), kEyeVertexMap.end()));
    EXPECT_EQ(announced, 0) << "no test faces off the editor platform";
}

// Covers both editor branches in one test: the sticker scene fills the meshes without announcing,
// and the normal scene then announces once.
TEST_F(FaceModelTest, PrepareFeedsTheTestFacesOnTheEditorUnlessStickerTest) {
    orvik::Application::SetPlatform(orvik::RuntimePlatform::DesktopEditor);
    FaceDetectedModel& model = FaceDetectedModel::Instance();
    std::vector<std::shared_ptr<FaceList>> announced;
    const auto token = model.OnFaceDataChanged.Subscribe([&](const auto& faces) { announced.push_back(faces); });
    {
        // PrepareScene has no destructor, so leaving this block does not destroy the game object.
        // Its start-up has already run, and the exact count of one below also shows that the next
        // frame adds nothing for it.
        PrepareScene sticker(/*stickerTest=*/true);
        orvik::FrameLoop::RunOneFrame();
        EXPECT_EQ(FaceDetectedModel::AllFaceMesh.size(), 6u);
        EXPECT_TRUE(announced.empty());
    }
    PrepareScene scene;
    orvik::FrameLoop::RunOneFrame();
    model.OnFaceDataChanged.Unsubscribe(token);
    ASSERT_EQ(announced.size(), 1u) << "the test faces went through the intake";
    // The camera model never saw a camera session here (texture width 0), so the intake yields no faces.
    EXPECT_TRUE(announced[0]->empty());
}

TEST_F(FaceModelTest, PrepareWithoutTheEyePartMeshFailsBeforeTheModelChanges) {
    PrepareScene scene(false, /*withEyeMesh=*/false);
    orvik::FrameLoop::RunOneFrame();
    // The start-up failure does not come out of RunOneFrame as an exception; it is collected, and
    // the test fetches it here.
    const auto failures = TakeUnobserved();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("eyePartMesh"), std::string::npos) << failures[0];
    // An empty mesh list shows that the missing reference is detected before any copy is stored,
    // so a failed start-up leaves no half-filled model.
    EXPECT_TRUE(FaceDetectedModel::AllFaceMesh.empty());
}

}  // namespace
}  // namespace ZRCoreRender::Face::testing::face_components_test
