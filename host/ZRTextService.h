#pragma once
// The engine core's seam into text measuring (IOrvikTextService over ZR_Text::ZRTextHelper).
#include <string>

#include "host/OrvikEngineSeams.h"

namespace orvik {

class ZRTextService final : public IOrvikTextService {
public:
    // ZRTextHelper::Initialize.
    void Initialize() override;
    // ZRTextHelper::GetZRTextSize: the reply text, or "" after the query logged its failure. It
    // never throws, so the dispatcher logs nothing more.
    std::string GetZRTextSize(const std::string& textJson) override;

    // Installs a fresh service into OrvikEngineServices (engine boot).
    static void Install();
};

}  // namespace orvik
