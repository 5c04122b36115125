#pragma once
// The engine core's seam into the effect framework (IOrvikEffectFrameworkService): the default
// effect-resources folder and the effect capture of "CaptureEffectsTemp".
#include <memory>
#include <string>

#include "host/OrvikEngineSeams.h"

namespace orvik {

class ZREffectFrameworkService final : public IOrvikEffectFrameworkService {
public:
    // ZREffectRenderBase::SetDefaultResourcesPath(folder).
    void SetDefaultResourcesPath(const std::string& folder) override;
    // Texture saving on (SaveBlit), the common debug dumps on with the folder as their base, the
    // package layers' track pictures on under the folder (ZRModrelEffectRenderLayer::
    // SetSaveTempRTToLocal), the effect framework's temporary root set to the folder (created when
    // missing). The host's folder is never emptied: only a folder the capture created itself is
    // cleaned, and the package layers' own subfolder. A folder that cannot be made (a path with
    // a NUL byte, a file, a path below a file) is refused before anything changes
    // (std::invalid_argument naming the folder). When a later step fails, every switch is off
    // and the dump folders are those of before the capture again when the failure propagates.
    void BeginEffectCapture(const std::string& folder) override;
    // The package layers' track pictures, texture saving and the common dumps off; the folders
    // stay.
    void EndEffectCapture() override;

    // Installs a fresh service into OrvikEngineServices (engine boot).
    static void Install();
};

}  // namespace orvik
