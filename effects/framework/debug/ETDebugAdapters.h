#pragma once
// Adapters of the common helpers' injectable facilities onto the engine's own services. The
// engine installs neither, so the common logger stays silent and the common JSON helper has no
// facility unless a tool or test installs them:
//   COMDebug::instance = std::make_shared<Modrel::ETDebug2>();
//   COMJsonHelper::instance = std::make_shared<ET::ETJsonHelper>();
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/effects/COMDebug.h"
#include "common/effects/COMJsonHelper.h"

namespace Modrel {

// Error -> ZRLogger::LogError, Warning -> LogWarning, Log -> Log, each prefixed with its level
// tag; other levels are dropped.
class ETDebug2 : public COMDebug::IDebug {
public:
    static constexpr std::string_view kInfoTag = "🟢Orvik Info🟢 ";
    static constexpr std::string_view kWarningTag = "🟡Orvik Warning🟡 ";
    static constexpr std::string_view kErrorTag = "🔴Orvik Error🔴 ";

    void Log(COMDebug::LogType logType, const COMDebug::MessageProducer& message, const void* context) override;
};

}  // namespace Modrel

namespace ET {

// The common JSON helper's facility over the JSON reader and writer: PrettyPrint indents,
// MinifyPrint is compact. A text that is not JSON throws the reader's error.
class ETJsonHelper : public COMJsonHelper::IJson {
public:
    nlohmann::json FromJson(std::string_view json) override { return nlohmann::json::parse(json); }
    std::string ToJson(const nlohmann::json& document, COMJsonHelper::Formatting formatting) override {
        return formatting == COMJsonHelper::Formatting::PrettyPrint ? document.dump(4) : document.dump();
    }
};

}  // namespace ET
