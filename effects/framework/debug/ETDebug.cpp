/*
 * Supplies the assert prefix text and resets the shared debug switches in one call; group effect
 * expansion is the one switch that is reset to enabled.
 */
#include "effects/framework/debug/ETDebug.h"

namespace ET {

const std::string& ETDebug::AssertTag() {
    static const std::string tag = "⚠️Orvik Assert⚠️ ";
    return tag;
}

void ETDebug::ResetSwitches() {
    enableEngineLog = 0;
    enableSaveTexture = 0;
    enableSaveJson = 0;
    enableTestParam = 0;
    enableShaderDebug = ETDebugType::Disable;
    enableRTLog = ETDebugType::Disable;
    enableGroupOrAEffectExpand = ETDebugType::Enable;
    enablePerformanceTesting = ETPerformanceTesting::No;
}

}  // namespace ET
