/*
 * Keeps the scene as a tree of shared objects and runs component callbacks as objects are
 * activated, moved, updated and destroyed. Changes of activity or parent compare the state in the
 * hierarchy before and after, then walk the subtree; RefreshEnabled decides there whether
 * OnEnable() or OnDisable() is due. Callbacks may change the scene while it is being walked, so
 * the code takes snapshots, indexes lists afresh or holds a shared pointer across a call.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>

#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace orvik {
namespace {

// A live object is owned by one list, either `roots` or its parent's children_; parent_ is a plain
// pointer back. `deferredDestroys` holds an extra reference, so a queued object stays valid until
// the flush.
struct Scene {
    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<std::shared_ptr<GameObject>> deferredDestroys;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Keeps one throwing callback from cutting short the walk over the other components.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        ReportUnobservedException(std::current_exception());
    }
}

}  // namespace

// ---- Component -------------------------------------------------------------------------------------

GameObject& Component::gameObject() const {
    if (destroyed_) throw std::logic_error("Component::gameObject: the component was destroyed");
    if (!gameObject_) throw std::logic_error("Component::gameObject: the component is not attached to an object yet");
    return *gameObject_;
}

void Component::SetEnabled(bool value) {
    enabled_ = value;
    // Before Awake() only the flag changes, and the enabled check that follows Awake() picks it
    // up. So a component that calls SetEnabled(false) in its own Awake() gets no OnEnable().
    if (awoken_ && !destroyed_) detail::SceneAccess::RefreshEnabled(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    if (!handler) throw std::invalid_argument("Component::RegisterMessage: empty handler for \"" + name + "\"");
    messages_.insert_or_assign(std::move(name), std::move(handler));
}

void Component::UnregisterMessage(std::string_view name) {
    if (auto it = messages_.find(name); it != messages_.end()) messages_.erase(it);
}

// ---- GameObject ------------------------------------------------------------------------------------

GameObject::GameObject(PassKey, std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    detail::RequireMainThread("GameObject::Create");
    auto object = std::make_shared<GameObject>(PassKey{}, std::move(name));
    TheScene().roots.push_back(object);
    // The scene holds the owning reference; the returned pointer is valid only while the object
    // lives.
    return object.get();
}

void GameObject::ForEachActiveObject(const std::function<bool(GameObject&)>& visit) {
    detail::RequireMainThread("GameObject::ForEachActiveObject");
    // Depth-first with an explicit stack of snapshots, so `visit` may change the scene.
    std::vector<std::shared_ptr<GameObject>> stack(TheScene().roots.rbegin(), TheScene().roots.rend());
    while (!stack.empty()) {
        auto object = std::move(stack.back());
        stack.pop_back();
        // An earlier visit may have destroyed or deactivated an object already on the stack.
        // Skipping it here also skips its subtree, since children are pushed only after their
        // parent is visited.
        if (object->destroyed_ || !object->activeSelf_) continue;
        if (!visit(*object)) return;
        // Pushed in reverse so that the first child is popped next, ahead of the parent's later
        // siblings. The list is read after the visit, so children added by the visit are walked
        // too.
        stack.insert(stack.end(), object->children_.rbegin(), object->children_.rend());
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& object) {
        if (object.name_ == name) found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::RootObjects() {
    detail::RequireMainThread("GameObject::RootObjects");
    std::vector<GameObject*> roots;
    for (const auto& root : TheScene().roots) roots.push_back(root.get());
    return roots;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    detail::RequireMainThread("GameObject::Destroy");
    // The queue is flushed at the end of a frame, so outside one the object is destroyed right
    // away.
    if (!FrameLoop::IsInFrame()) {
        DestroyImmediate(object);
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    TheScene().deferredDestroys.push_back(object->shared_from_this());
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    detail::RequireMainThread("GameObject::DestroyImmediate");
    // The erase below may drop the scene's last reference; without this one the object could be
    // freed before its callbacks run.
    auto keep = object->shared_from_this();
    auto& siblings = object->parent_ ? object->parent_->children_ : TheScene().roots;
    std::erase(siblings, keep);
    object->parent_ = nullptr;
    detail::SceneAccess::DestroySubtree(*object);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    RequireAlive("GameObject::SetActive");
    if (activeSelf_ == active) return;
    // Both states are needed because activeSelf_ alone does not decide: switching an object on
    // under an inactive parent changes nothing in the hierarchy and runs no callbacks.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) detail::SceneAccess::AwakeSubtree(*this);
    if (wasActive && !isActive) detail::SceneAccess::RefreshSubtree(*this);
}

void GameObject::SetParent(GameObject* parent) {
    RequireAlive("GameObject::SetParent");
    if (parent == parent_) return;
    if (parent) {
        parent->RequireAlive("GameObject::SetParent (new parent)");
        // Walks from the new parent up to its root to refuse a cycle. With A above B above C,
        // giving A the parent C visits C, B and then A, and throws. A cycle would make the parent
        // walks, such as the one in activeInHierarchy(), endless.
        for (const GameObject* o = parent; o; o = o->parent_)
            if (o == this)
                throw std::invalid_argument("GameObject::SetParent: \"" + parent->name_ + "\" is \"" + name_ +
                                            "\" or one of its descendants");
    }
    const bool wasActive = activeInHierarchy();
    // Holds the object between leaving one list and joining the other. The local transform is left
    // as it is, so the world position generally changes with the parent.
    auto keep = shared_from_this();
    auto& from = parent_ ? parent_->children_ : TheScene().roots;
    std::erase(from, keep);
    auto& to = parent ? parent->children_ : TheScene().roots;
    to.push_back(keep);
    parent_ = parent;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) detail::SceneAccess::AwakeSubtree(*this);
    if (wasActive && !isActive) detail::SceneAccess::RefreshSubtree(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("GameObject::GetChild: index " + std::to_string(index) + " out of range for \"" +
                                name_ + "\" with " + std::to_string(childCount()) + " children");
    return children_[static_cast<std::size_t>(index)].get();
}

void GameObject::SendMessage(std::string_view method, const std::string& text) {
    RequireAlive("GameObject::SendMessage");
    // Components and handlers are copied before the first call, so a handler may register,
    // unregister or destroy without upsetting the loop. A handler removed by an earlier one in the
    // same send is therefore still called. An exception goes to the sender and skips the remaining
    // receivers.
    std::vector<std::pair<std::shared_ptr<Component>, Component::MessageHandler>> receivers;
    for (const auto& component : components_) {
        if (component->destroyed_) continue;
        if (auto it = component->messages_.find(method); it != component->messages_.end())
            receivers.emplace_back(component, it->second);
    }
    for (auto& [component, handler] : receivers) handler(text);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    RequireAlive("GameObject::AddComponent");
    component->gameObject_ = this;
    components_.push_back(component);
    // On an inactive object the component stays unawoken until AwakeSubtree reaches it.
    if (!activeInHierarchy()) return;
    component->awoken_ = true;
    try {
        component->Awake();
    } catch (...) {
        // Unlike an Awake() run on activation, a failure here goes back to the caller, so the
        // attachment is undone first. Marking the component destroyed makes a reference kept
        // elsewhere throw from gameObject().
        std::erase(components_, component);
        component->destroyed_ = true;
        component->gameObject_ = nullptr;
        throw;
    }
    detail::SceneAccess::RefreshEnabled(*component);
}

void GameObject::RequireAlive(const char* what) const {
    detail::RequireMainThread(what);
    if (destroyed_) throw std::logic_error(std::string(what) + ": the object \"" + name_ + "\" was destroyed");
}

// ---- scene internals -------------------------------------------------------------------------------

namespace detail {

void SceneAccess::AwakeSubtree(GameObject& object) {
    if (object.destroyed_ || !object.activeInHierarchy()) return;
    // An Awake() may add components or children: index again each time and hold what is being called.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto component = object.components_[i];
        if (component->destroyed_) continue;
        if (!component->awoken_) {
            // Set before the call, so a nested walk started from inside Awake() does not run it a
            // second time.
            component->awoken_ = true;
            Guarded([&] { component->Awake(); });
            // The callback may have destroyed or deactivated the object; going on would awaken
            // components on an inactive one.
            if (object.destroyed_ || !object.activeInHierarchy()) return;
        }
        RefreshEnabled(*component);
        if (object.destroyed_ || !object.activeInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        auto child = object.children_[i];
        AwakeSubtree(*child);
        if (object.destroyed_ || !object.activeInHierarchy()) return;
    }
}

void SceneAccess::RefreshEnabled(Component& component) {
    const bool now = component.awoken_ && component.isActiveAndEnabled();
    if (now == component.enabledActive_) return;
    // Stored before the callback, so nested changes compare against the new state:
    // SetEnabled(false) inside OnEnable() runs OnDisable() once, and repeated refreshes without a
    // change do nothing.
    component.enabledActive_ = now;
    auto keep = component.shared_from_this();
    Guarded([&] {
        if (now)
            component.OnEnable();
        else
            component.OnDisable();
    });
}

void SceneAccess::RefreshSubtree(GameObject& object) {
    auto keep = object.shared_from_this();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto component = object.components_[i];
        if (!component->destroyed_) RefreshEnabled(*component);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        auto child = object.children_[i];
        RefreshSubtree(*child);
    }
}

void SceneAccess::DestroySubtree(GameObject& object) {
    // Marked first, so that whatever OnDestroy() does cannot reach this subtree again.
    object.destroyed_ = true;
    // Taken out of the object so that callbacks cannot alter the list being walked. Children are
    // destroyed before this object's own components.
    auto children = std::move(object.children_);
    object.children_.clear();
    for (auto& child : children) {
        child->parent_ = nullptr;
        DestroySubtree(*child);
    }
    auto components = std::move(object.components_);
    object.components_.clear();
    for (auto& component : components) {
        if (component->enabledActive_) {
            component->enabledActive_ = false;
            Guarded([&] { component->OnDisable(); });
        }
        if (component->awoken_) Guarded([&] { component->OnDestroy(); });
        // Set only after the callbacks, because gameObject() throws once it is true and
        // OnDestroy() may still need the object.
        component->destroyed_ = true;
        component->gameObject_ = nullptr;  // the object may be freed before a component held elsewhere
        component->messages_.clear();
    }
}

void SceneAccess::RunComponentUpdates() {
    // Components added or enabled after this point wait for the next frame, and the shared
    // pointers keep the listed ones alive. State is checked again before each call, since an
    // earlier callback may have disabled or destroyed the component.
    std::vector<std::shared_ptr<Component>> snapshot;
    GameObject::ForEachActiveObject([&](GameObject& object) {
        for (const auto& component : object.components_)
            if (component->enabled_ && !component->destroyed_) snapshot.push_back(component);
        return true;
    });
    for (const auto& component : snapshot) {
        if (component->started_ || !component->isActiveAndEnabled()) continue;
        // Set before the call, so a Start() that throws is not repeated and Update() still
        // follows.
        component->started_ = true;
        Guarded([&] { component->Start(); });
    }
    // A separate pass, so the Start() calls of this frame all come before its first Update(). A
    // component disabled during the first pass and enabled again in this one is still unstarted,
    // and waits.
    for (const auto& component : snapshot) {
        if (!component->started_ || !component->isActiveAndEnabled()) continue;
        Guarded([&] { component->Update(); });
    }
}

void SceneAccess::FlushDeferredDestroys() {
    auto& scene = TheScene();
    // Repeats because an OnDestroy() may queue more objects. One already destroyed along with its
    // parent is skipped by DestroyImmediate.
    while (!scene.deferredDestroys.empty()) {
        auto batch = std::move(scene.deferredDestroys);
        scene.deferredDestroys.clear();
        for (auto& object : batch) GameObject::DestroyImmediate(object.get());
    }
}

void SceneAccess::DestroyAll() {
    auto& scene = TheScene();
    scene.deferredDestroys.clear();
    while (!scene.roots.empty()) GameObject::DestroyImmediate(scene.roots.back().get());
}

}  // namespace detail
// ---- Transform -------------------------------------------------------------------------------------

Matrix4x4 GameObject::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so the local transform applies first and the
    // ancestors' after it.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 GameObject::position() const {
    // With an unrotated root parent at x = 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
    // SetPosition() goes the other way: world 16 becomes (16 - 10) / 2 = 3.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void GameObject::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->localToWorldMatrix().inverse().MultiplyPoint3x4(world) : world;
}

Quaternion GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::SetRotation(const Quaternion& world) {
    // Multiplying by the parent's inverse on the left cancels the parent's turn when rotation()
    // puts it back in front.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 GameObject::forward() const { return (rotation().normalized() * Vector3(0, 0, 1)).normalized(); }

void GameObject::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    // A zero axis gives no direction to turn about, so the object is left unchanged.
    if (axis.x == 0 && axis.y == 0 && axis.z == 0) return;
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    const Vector3 x = position();
    const Vector3 d(x.x - point.x, x.y - point.y, x.z - point.z);
    // About its own position the object only turns (no round trip through the parent's inverse,
    // which a parent of zero scale does not have).
    if (d.x != 0 || d.y != 0 || d.z != 0) {
        // Turns the offset from the point and adds the point back. An object at (3, 0, 0) turned
        // 180 degrees about the Y axis through (1, 0, 0) has the offset (2, 0, 0), which becomes
        // (-2, 0, 0), and ends at (-1, 0, 0).
        const Vector3 moved = turn * d;
        SetPosition(Vector3(point.x + moved.x, point.y + moved.y, point.z + moved.z));
    }
    // With `turn` on the left the rotation is about the world axis, not the object's own.
    SetRotation(turn * rotation());
}

}  // namespace orvik
