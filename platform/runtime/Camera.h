#pragma once
// Camera component: the colour the frame is cleared to. Camera::main() is the first enabled camera on an
// object active in the hierarchy (depth-first in scene order), or nullptr.
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

namespace orvik {

class Camera : public Component {
public:
    Color backgroundColor = Color::black;

    static Camera* main();
};

}  // namespace orvik
