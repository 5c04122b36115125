#pragma once
// MotionTileTestScript: a scene component holding motion-tile test switches. Nothing reads them;
// they exist for experiments. One instance is registered; a second one removes its own object.
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace ET {

class MotionTileTestScript : public orvik::Component {
public:
    bool ORIGIN_VERSION = false;
    bool USE3D = false;
    bool USEUNLIMITED = false;
    bool USEBIGQUAD = false;
    bool CombineMesh = false;
    orvik::Vector3 TestNumber{};

    // The registered instance; else one found in the scene; else a new scene object
    // "MotionTileTestScript" with the component.
    static MotionTileTestScript* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static MotionTileTestScript* _instance;
};

}  // namespace ET
