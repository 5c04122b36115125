#pragma once
// SceneSingleton<T>: the one shared instance of a service that lives in the scene as a component.
//
//   class FingersManager : public SceneSingleton<FingersManager> {
//   protected:
//       void Init() override;     // run by the component's wake-up (Awake)
//       void Dispose() override;  // run by DestroySelf
//   };
//
// Instance() returns the live instance; otherwise the first component of type T on an active
// scene object; otherwise it creates a scene object named after T (class name without
// namespace), adds a T to it (which wakes it at once) and hangs it under the scene object "Boot"
// when that exists. A component whose scene object was destroyed counts as absent.
//
// Every component of the type runs the wake-up handler: the first to wake becomes the instance
// (a later one leaves it unchanged), and each has its Init() called. The runtime has no scene
// loading, so every scene object already survives what a scene load would discard.
//
// Main thread only (scene objects are created and found there).
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

namespace orvik::detail {
// The unqualified class name of a demangled type name ("ns::Outer::Boot" -> "Boot",
// "ns::Box<ns::X>" -> "Box<ns::X>").
std::string UnqualifiedTypeName(const std::type_info& type);
}  // namespace orvik::detail

template <class T>
class SceneSingleton : public orvik::Component {
public:
    // The shared component: found or created on first use.
    static T* Instance() {
        if (T* live = Live()) return live;
        if (T* found = orvik::GameObject::FindObjectOfType<T>()) {
            Store(found);
            return found;
        }
        orvik::GameObject* object = orvik::GameObject::Create(orvik::detail::UnqualifiedTypeName(typeid(T)));
        T* created = nullptr;
        try {
            created = object->AddComponent<T>();  // wakes it at once
        } catch (...) {
            orvik::GameObject::DestroyImmediate(object);  // no half-made object is left behind
            throw;
        }
        Store(created);
        if (orvik::GameObject* boot = orvik::GameObject::Find("Boot")) object->SetParent(boot);
        return created;
    }

    // Disposes, forgets the instance and has the runtime destroy this component's scene object
    // (at the end of the current frame when called inside one).
    void DestroySelf() {
        Dispose();
        m_instance.reset();
        orvik::GameObject::Destroy(&gameObject());
    }

protected:
    SceneSingleton() = default;

    // The wake-up handler: the first component of the type becomes the instance; each has Init called.
    void Awake() override {
        if (!Live()) Store(static_cast<T*>(this));
        Init();
    }

    // Called by the wake-up handler; empty in the base.
    virtual void Init() {}
    // Called by DestroySelf; empty in the base.
    virtual void Dispose() {}

private:
    static T* Live() {
        const std::shared_ptr<orvik::Component> held = m_instance.lock();
        if (!held || held->IsDestroyed()) return nullptr;
        return static_cast<T*>(held.get());
    }
    static void Store(T* component) { m_instance = static_cast<orvik::Component*>(component)->weak_from_this(); }

    static inline std::weak_ptr<orvik::Component> m_instance;
};
