#pragma once
// While it lives, COMTextureHelper answers whether the device renders into R8 and RG16 textures as
// told (nullopt: the device's own answer); when it ends, both answers are the device's again. The
// tests of effects with single-channel paths run each path through it.
#include <optional>

#include "common/effects/COMTextureHelper.h"

namespace efftest {

class ScopedTextureFormatSupport {
public:
    explicit ScopedTextureFormatSupport(std::optional<bool> r8, std::optional<bool> rg16 = std::nullopt) {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(r8);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(rg16);
    }
    ~ScopedTextureFormatSupport() {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt);
    }
    ScopedTextureFormatSupport(const ScopedTextureFormatSupport&) = delete;
    ScopedTextureFormatSupport& operator=(const ScopedTextureFormatSupport&) = delete;
};

}  // namespace efftest
