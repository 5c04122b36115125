/*
 * Keeps one scene component registered in a static pointer. Instance returns the registered
 * component, finds one in the scene or creates its object, and Awake registers the first to wake.
 * A later one disables itself and posts the destruction of its object, while OnDestroy clears the
 * pointer for the registered one only.
 */
#include "effects/framework/kit/MotionTileTestScript.h"

#include <memory>

#include "platform/runtime/GameObject.h"
#include "platform/tasks/MainThread.h"

namespace ET {

MotionTileTestScript* MotionTileTestScript::_instance = nullptr;

MotionTileTestScript* MotionTileTestScript::Instance() {
    if (_instance && !_instance->IsDestroyed()) return _instance;
    _instance = nullptr;
    if (MotionTileTestScript* found = orvik::GameObject::FindObjectOfType<MotionTileTestScript>()) {
        _instance = found;
        return found;
    }
    orvik::GameObject* object = orvik::GameObject::Create("MotionTileTestScript");
    try {
        return object->AddComponent<MotionTileTestScript>();  // registers itself on awake
    } catch (...) {
        orvik::GameObject::DestroyImmediate(object);
        throw;
    }
}

void MotionTileTestScript::Awake() {
    if (_instance && _instance != this && !_instance->IsDestroyed()) {
        // Not from inside the attach that is waking this component: the object goes right after.
        SetEnabled(false);
        // Held weakly because the object may be gone before the posted task runs; lock then gives
        // null and nothing is destroyed.
        std::weak_ptr<orvik::GameObject> self = gameObject().weak_from_this();
        orvik::MainThread::Post([self] {
            if (auto object = self.lock()) orvik::GameObject::Destroy(object.get());
        });
        return;
    }
    _instance = this;
}

void MotionTileTestScript::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace ET
