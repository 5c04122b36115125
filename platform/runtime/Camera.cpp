/*
 * Finds the main camera by walking the active objects in scene order; the visitor returns false to
 * stop at the first enabled one.
 */
#include "platform/runtime/Camera.h"

#include "platform/runtime/GameObject.h"

namespace orvik {

Camera* Camera::main() {
    Camera* found = nullptr;
    GameObject::ForEachActiveObject([&](GameObject& object) {
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (camera->enabled()) {
                found = camera;
                return false;
            }
        }
        return true;
    });
    return found;
}

}  // namespace orvik
