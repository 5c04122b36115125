#include "effects/framework/debug/ETEffectCapture.h"

#include <filesystem>
#include <stdexcept>

#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"

namespace ET {

void ETEffectCapture::Begin(const std::string& folder) {
    if (folder.empty()) throw std::invalid_argument("CaptureEffectsTemp: no capture folder was given");
    // A folder that does not exist yet becomes the capture's own (and may be emptied by later
    // captures); an existing folder of the host keeps what it holds.
    const bool existed = std::filesystem::exists(folder);
    if (!existed) ETIOPlus::CreateDir(folder, "", false);

    ETDebug::enableSaveTexture = static_cast<std::int32_t>(ETDebug::ETSaveLayerType::SaveBlit);
    capturing_ = true;
    IOExtension::EnableSave = true;
    IOExtension::BasePath = folder;
    if (ETIOPlus::IsOwnedFolder(folder))
        IOExtension::Reset();
    else
        IOExtension::saveIndex = IOExtension::START_INDEX;
    // Empties the previous temporary root when it is the framework's own.
    ETIOPlus::CleanTempDirectory("");
    ETIOPlus::TempDirRoot(folder);
}

void ETEffectCapture::End() {
    ETDebug::enableSaveTexture = 0;
    IOExtension::EnableSave = false;
    capturing_ = false;
}

}  // namespace ET
