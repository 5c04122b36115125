/*
 * Forwards the engine core's text measuring calls straight to the static functions of ZRTextHelper
 * and keeps no state itself.
 */
#include "host/ZRTextService.h"

#include <memory>

#include "text/ZRTextHelper.h"

namespace orvik {

void ZRTextService::Initialize() { ZR_Text::ZRTextHelper::Initialize(); }

std::string ZRTextService::GetZRTextSize(const std::string& textJson) {
    return ZR_Text::ZRTextHelper::GetZRTextSize(textJson);
}

void ZRTextService::Install() { OrvikEngineServices::InstallTextService(std::make_shared<ZRTextService>()); }

}  // namespace orvik
