#pragma once
// The statuses a category-5 effect goes on without (a crop mask, a blur, a wipe or dissolve pass
// whose result the effect does not return): the first one that is not Rendered is logged once per
// effect instance, naming the effect key and the step; the effect's own status stays Rendered.
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETIgnoredStatusNote {
public:
    void Note(const std::string& effectKey, const char* step, ETRenderStatus status);

private:
    bool logged_ = false;
};

}  // namespace ET
