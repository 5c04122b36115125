#include "effects/framework/debug/ETDebugAdapters.h"

#include "common/ZRLogger.h"

namespace Modrel {

void ETDebug2::Log(COMDebug::LogType logType, const COMDebug::MessageProducer& message, const void* /*context*/) {
    switch (logType) {
        case COMDebug::LogType::Error:
            ZRLogger::LogError(std::string(kErrorTag) + message());
            break;
        case COMDebug::LogType::Warning:
            ZRLogger::LogWarning(std::string(kWarningTag) + message());
            break;
        case COMDebug::LogType::Log:
            ZRLogger::Log(std::string(kInfoTag) + message());
            break;
        default:
            break;
    }
}

}  // namespace Modrel
