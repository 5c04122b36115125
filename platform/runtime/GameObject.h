#pragma once
// GameObject: a named scene object with an active flag, a parent, ordered children, components and a
// transform: a local position, rotation and scale relative to its parent (the world for a root object).
// The scene owns its objects: GameObject::Create() returns a pointer that stays valid until the object is
// destroyed (use weak_from_this() to hold an object without keeping it alive). Scene operations are
// main-thread only: they throw std::logic_error when a main thread is bound and the caller is another.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace orvik {

namespace detail {
struct SceneAccess;
}

class GameObject : public std::enable_shared_from_this<GameObject> {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    GameObject(PassKey, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object at the root of the scene.
    static GameObject* Create(std::string name = "GameObject");

    // The first object with exactly this name, among objects active in the hierarchy (depth-first in
    // scene order); nullptr when there is none.
    static GameObject* Find(std::string_view name);

    // Destroys the object and its children. Inside a frame the destruction happens at the end of that
    // frame (after the end-of-frame waiters); outside a frame, at once. nullptr is ignored.
    static void Destroy(GameObject* object);
    // Destroys at once, even inside a frame.
    static void DestroyImmediate(GameObject* object);

    // The root objects, in creation order.
    static std::vector<GameObject*> RootObjects();
    // Visits objects active in the hierarchy, depth-first in scene order, until `visit` returns false.
    static void ForEachActiveObject(const std::function<bool(GameObject&)>& visit);

    // The first component of type T on an object active in the hierarchy (enabled or not).
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachActiveObject([&](GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Activating an object awakes the components of every object that becomes active in the hierarchy.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool IsDestroyed() const { return destroyed_; }

    // Moves the object under `parent` (nullptr: to the root), appended after the existing children.
    // The local position, rotation and scale are kept (the object moves with its new parent).
    // Throws std::invalid_argument when that would make a cycle.
    void SetParent(GameObject* parent);
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, childCount()).
    GameObject* GetChild(int index) const;

    // Constructs a T, attaches it, and awakes it at once when the object is active in the hierarchy.
    // When that Awake() throws, the component is removed again and the exception propagates.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component of type T (enabled or not), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        return found;
    }
    int componentCount() const { return static_cast<int>(components_.size()); }

    // Transform. Local values are relative to the parent; new objects sit at the origin, unturned,
    // with unit scale. The local-to-world matrix is parent's local-to-world * T(position) *
    // R(rotation) * S(scale), for column vectors (a root object's parent matrix is the identity).
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    Matrix4x4 localToWorldMatrix() const;
    // The world position: the local-to-world matrix applied to the local origin.
    Vector3 position() const;
    // Moves the object so that its world position is `world` (through the inverse of the parent's
    // local-to-world matrix).
    void SetPosition(const Vector3& world);
    // The world rotation: the parents' local rotations composed with this one.
    Quaternion rotation() const;
    // Gives the object this world rotation (its local rotation becomes the parent's inverse times it).
    void SetRotation(const Quaternion& world);
    // The local +z axis in world space, of unit length.
    Vector3 forward() const;
    // Turns the object by `degrees` about the world axis `axis` through the world point `point`
    // (right-handed about the axis: about +z, +x turns towards +y): its world position x moves to
    // point + R(x - point) and its world rotation becomes R * rotation. About its own position only
    // its orientation changes. A zero axis leaves the object as it is.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    // Calls the handler registered under `method` by each component of this object (enabled or not),
    // in component order, with `text`. Names no component registered are ignored. An exception thrown
    // by a handler propagates to the caller.
    void SendMessage(std::string_view method, const std::string& text);

private:
    friend struct detail::SceneAccess;

    void Attach(std::shared_ptr<Component> component);
    void RequireAlive(const char* what) const;

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    GameObject* parent_ = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    Vector3 localScale_{1, 1, 1};
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

namespace detail {
// What the frame loop and the runtime reset need of the scene.
struct SceneAccess {
    // Start() for components not started yet, then Update(), for every enabled component on an active
    // object (a snapshot taken at the start: components added meanwhile begin next frame).
    static void RunComponentUpdates();
    // Destroys the objects whose Destroy() was deferred to the end of the frame.
    static void FlushDeferredDestroys();
    // Destroys every scene object at once.
    static void DestroyAll();

    // Awakes what is not awoken yet and runs OnEnable() where a component became active and enabled.
    static void AwakeSubtree(GameObject& object);
    // OnEnable() / OnDisable() for every component of the subtree whose state changed.
    static void RefreshSubtree(GameObject& object);
    static void RefreshEnabled(Component& component);
    static void DestroySubtree(GameObject& object);
};
}  // namespace detail

}  // namespace orvik
