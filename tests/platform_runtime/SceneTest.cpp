/*
 * Runs small scenes frame by frame and checks the order of lifecycle calls, hierarchy rules,
 * lookup by name and type, message delivery, the timing of destruction and error reporting. The
 * ordering tests attach Recorder components that write into the fixture's shared log, step the
 * scene with FrameLoop::RunOneFrame() and compare the log, so a missing, extra or reordered call
 * shows up as a difference. Other tests declare a small component in their own body that throws,
 * takes messages or destroys another object. Objects stay in the scene after a test body unless
 * the test destroys them, which ties the lifetime of the log to the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Camera.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::scene_test {
namespace {

// Appends "<tag>.<event>" to a shared log for every lifecycle call.
class Recorder : public Component {
public:
    // The log is borrowed, not owned, and is used without a null check, so it must be valid until
    // the last OnDestroy() has run.
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

protected:
    void Awake() override { Log("Awake"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    // Recorders that share a log append to one vector, so the position of an entry gives the order
    // across objects too. Tag "r" and event "Awake" give "r.Awake".
    void Log(const char* event) { log_->push_back(tag_ + "." + event); }
    std::vector<std::string>* log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

// The log outlives the test body: objects left in the scene log their OnDestroy() during TearDown.
class SceneTest : public testing::MainThreadTest {
protected:
    // As a fixture member it is destroyed only after TearDown() has returned; a local in the test
    // body would be gone while recorders still point at it.
    Log log;
};

TEST_F(SceneTest, AwakeAtAddThenStartBeforeFirstUpdateThenUpdateEveryFrame) {
    GameObject* object = GameObject::Create("Engine");
    object->AddComponent<Recorder>(&log, "r");
    // Awake has run inside AddComponent itself, before any frame.
    EXPECT_EQ(log, Log{"r.Awake"});
    FrameLoop::RunOneFrame();
    FrameLoop::RunOneFrame();
    // Two frames tell Start, which comes once, from Update, which comes once per frame. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (Log{"r.Awake", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(SceneTest, InactiveObjectsAwakeOnActivationAndDisabledComponentsDoNotStart) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(parent);
    parent->SetActive(false);
    // The child's own flag is still on; it is the inactive parent above it that holds back its
    // Awake.
    child->AddComponent<Recorder>(&log, "child");
    auto* disabled = parent->AddComponent<Recorder>(&log, "parent");
    disabled->SetEnabled(false);
    FrameLoop::RunOneFrame();
    EXPECT_TRUE(log.empty()) << "nothing runs on an inactive hierarchy";

    parent->SetActive(true);  // wakes the whole subtree, disabled components included
    // The Awake calls happen within SetActive, parent before child, with no frame in between.
    EXPECT_EQ(log, (Log{"parent.Awake", "child.Awake"}));
    FrameLoop::RunOneFrame();
    // The disabled recorder has had its Awake but gets neither Start nor Update.
    EXPECT_EQ(log, (Log{"parent.Awake", "child.Awake", "child.Start", "child.Update"}));

    log.clear();
    disabled->SetEnabled(true);
    FrameLoop::RunOneFrame();
    // Start was only postponed: it comes in the first frame after enabling. The child, already
    // started, gets just another Update.
    EXPECT_EQ(log, (Log{"parent.Start", "parent.Update", "child.Update"}));
}

TEST_F(SceneTest, AwakeThatThrowsRemovesTheComponentAndPropagates) {
    struct Failing : Component {
        void Awake() override { throw std::runtime_error("awake failed"); }
    };
    GameObject* object = GameObject::Create("Holder");
    EXPECT_THROW(object->AddComponent<Failing>(), std::runtime_error);
    // No half-initialised component may stay attached after the exception has left AddComponent.
    EXPECT_EQ(object->componentCount(), 0);
}

TEST_F(SceneTest, HierarchyChildrenByIndexAndParentChecks) {
    GameObject* root = GameObject::Create("Root");
    // Child indices follow the order of the SetParent calls: Preview 0, Mask 1, Final 2.
    for (const char* name : {"Preview", "Mask", "Final"}) GameObject::Create(name)->SetParent(root);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->GetChild(0)->name(), "Preview");
    EXPECT_EQ(root->GetChild(2)->name(), "Final");
    EXPECT_EQ(root->GetChild(1)->parent(), root);
    EXPECT_THROW(root->GetChild(3), std::out_of_range);
    EXPECT_THROW(root->GetChild(-1), std::out_of_range);

    GameObject* mask = root->GetChild(1);
    EXPECT_THROW(root->SetParent(mask), std::invalid_argument);  // would make a cycle
    EXPECT_THROW(root->SetParent(root), std::invalid_argument);
    mask->SetParent(nullptr);
    // The two rejected calls must leave the tree as it was. Detaching Mask takes the count from 3
    // to 2 and moves Final from index 2 to 1.
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(1)->name(), "Final");
    // A detached object joins the roots at the end of the list.
    EXPECT_EQ(GameObject::RootObjects().back(), mask);
}

TEST_F(SceneTest, FindSkipsInactiveObjectsAndInactiveSubtrees) {
    GameObject* hidden = GameObject::Create("TimeLineController");
    hidden->SetActive(false);
    GameObject* parent = GameObject::Create("Boot");
    GameObject* underInactive = GameObject::Create("Target");
    underInactive->SetParent(parent);
    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("TimeLineController"), nullptr);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_FALSE(underInactive->activeInHierarchy());
    EXPECT_TRUE(underInactive->activeSelf());

    // Names need not be unique. While the first "Target" is hidden, Find passes over it and
    // returns this one.
    GameObject* visible = GameObject::Create("Target");
    EXPECT_EQ(GameObject::Find("Target"), visible);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("Target"), underInactive) << "the first match in scene order";
    EXPECT_EQ(GameObject::Find("target"), nullptr) << "names match exactly";
}

TEST_F(SceneTest, SendMessageReachesRegisteredHandlersOnly) {
    struct View : Component {
        std::vector<std::string> received;
        View() {
            // The handler captures this, so it must not be called once the component is gone.
            // Registering in the constructor makes it available as soon as the component is added.
            RegisterMessage("SetViewCommand", [this](const std::string& text) { received.push_back(text); });
        }
    };
    GameObject* object = GameObject::Create("View");
    auto* first = object->AddComponent<View>();
    auto* second = object->AddComponent<View>();
    second->SetEnabled(false);  // delivered whether enabled or not
    auto* otherObject = GameObject::Create("Other")->AddComponent<View>();

    object->SendMessage("SetViewCommand", "{\"zoom\":2}");
    // A name without a handler is dropped without an exception, and the lists below still hold one
    // entry each.
    object->SendMessage("NoSuchMethod", "ignored");
    EXPECT_EQ(first->received, std::vector<std::string>{"{\"zoom\":2}"});
    EXPECT_EQ(second->received, std::vector<std::string>{"{\"zoom\":2}"});
    EXPECT_TRUE(otherObject->received.empty());
}

TEST_F(SceneTest, DestroyInsideAFrameWaitsForTheEndOfThatFrame) {
    struct Destroyer : Component {
        GameObject* victim = nullptr;
        bool foundAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            GameObject::Destroy(victim);
            // Looked up in the same Update, straight after Destroy, to show that the object is
            // still in the scene until the frame ends.
            foundAfterDestroy = GameObject::Find("Victim") != nullptr;
            // Cleared so that a later Update returns early instead of using a pointer to a
            // destroyed object.
            victim = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>(&log, "victim");
    GameObject* child = GameObject::Create("VictimChild");
    child->SetParent(victim);
    child->AddComponent<Recorder>(&log, "child");
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->victim = victim;
    // Watches the object without keeping it alive; the raw pointer dangles after the frame and
    // can't be tested.
    std::weak_ptr<GameObject> weakVictim = victim->weak_from_this();

    FrameLoop::RunOneFrame();
    EXPECT_TRUE(destroyer->foundAfterDestroy);
    EXPECT_TRUE(weakVictim.expired());
    EXPECT_EQ(GameObject::Find("VictimChild"), nullptr);
    // Both objects still get their Update in this frame. OnDestroy then runs child first, the
    // reverse of the Awake order.
    EXPECT_EQ(log, (Log{"victim.Awake", "child.Awake", "victim.Start", "child.Start", "victim.Update", "child.Update",
                        "child.OnDestroy", "victim.OnDestroy"}));

    // Outside a frame the destruction is immediate.
    GameObject* now = GameObject::Create("Now");
    now->AddComponent<Recorder>(&log, "now");
    GameObject::Destroy(now);
    EXPECT_EQ(log.back(), "now.OnDestroy");
    EXPECT_EQ(GameObject::Find("Now"), nullptr);
}

TEST_F(SceneTest, ThrowingUpdateIsReportedAndOtherComponentsStillUpdate) {
    struct Throwing : Component {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    // Created before "Good", so an exception that ended the update pass would cut off
    // "good.Update".
    GameObject::Create("Bad")->AddComponent<Throwing>();
    GameObject::Create("Good")->AddComponent<Recorder>(&log, "good");
    FrameLoop::RunOneFrame();
    EXPECT_EQ(log.back(), "good.Update");
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"update failed"});
}

TEST_F(SceneTest, ComponentLookupAndMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* object = GameObject::Create("Engine");
    object->AddComponent<Recorder>(&log, "r");
    auto* camera = object->AddComponent<Camera>();
    EXPECT_EQ(object->GetComponent<Camera>(), camera);
    // Lookup by the base type finds the Recorder and the Camera.
    EXPECT_EQ(object->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(GameObject::FindObjectOfType<Camera>(), camera);
    EXPECT_EQ(&camera->gameObject(), object);
    EXPECT_EQ(Camera::main(), camera);
    camera->backgroundColor = Color(1, 1, 1, 1);
    EXPECT_EQ(Camera::main()->backgroundColor, Color::white);
    camera->SetEnabled(false);
    // Disabling takes effect at once, without a frame.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace orvik::scene_test
