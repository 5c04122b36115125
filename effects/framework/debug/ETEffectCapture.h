#pragma once
// ETEffectCapture: the effect framework's side of the host's effect capture
// ("CaptureEffectsTemp"), which renders one frame with every blit dumped under a folder.
//
// Begin(folder): texture saving on (ETDebug SaveBlit), the common debug dumps (IOExtension) on
// with folder as their base, the previous temporary root cleaned, and folder made the
// temporary root of ETIOPlus. End(): texture saving and the common dumps off; the folders stay.
//
// Only folders the framework created itself are ever emptied: a folder the host names that does
// not exist yet is created (and owned from then on); an existing folder of the host is used as it
// is and keeps its contents.
#include <string>

namespace ET {

class ETEffectCapture {
public:
    ETEffectCapture() = delete;

    // Throws std::invalid_argument for an empty folder.
    static void Begin(const std::string& folder);
    static void End();
    static bool IsCapturing() { return capturing_; }

private:
    static inline bool capturing_ = false;
};

}  // namespace ET
