#pragma once
// Component: behaviour attached to a GameObject. The runtime calls, on the main thread:
//   Awake()      once, when the component is added to an active object, or when its object first
//                becomes active in the hierarchy (whether or not the component is enabled);
//   OnEnable()   after Awake(), each time the component becomes enabled on an object active in the
//                hierarchy: added enabled to an active object, SetEnabled(true), its object (or an
//                ancestor) activated, or the object moved under an active parent;
//   OnDisable()  each time it stops being so: SetEnabled(false), its object (or an ancestor)
//                deactivated or moved under an inactive parent, and on destruction (before OnDestroy());
//   Start()      once, in the first frame in which it is enabled on an active object, before its
//                first Update();
//   Update()     every frame while enabled on an active object;
//   OnDestroy()  once, when its object is destroyed (only for components that were awoken).
// Exceptions thrown by Start/Update/OnEnable/OnDisable/OnDestroy (and by Awake on activation) go to
// the unobserved-exception handler; the frame goes on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orvik {

class GameObject;
namespace detail {
struct SceneAccess;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The owning object. Throws std::logic_error before the component is attached (in its constructor)
    // and once it is destroyed (OnDestroy() may still use it).
    GameObject& gameObject() const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable() / OnDisable() when that changes whether an awoken component is active and enabled.
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Registers the handler that GameObject::SendMessage(name, text) calls; replaces an earlier one
    // of the same name.
    void RegisterMessage(std::string name, MessageHandler handler);
    void UnregisterMessage(std::string_view name);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend struct detail::SceneAccess;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledActive_ = false;  // OnEnable() ran and OnDisable() has not run since
    std::map<std::string, MessageHandler, std::less<>> messages_;
};

}  // namespace orvik
