/*
 * Logs the first status other than Rendered and then stays silent, so a step failing on every
 * frame cannot flood the log.
 */
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

#include "common/ZRLogger.h"

namespace ET {

void ETIgnoredStatusNote::Note(const std::string& effectKey, const char* step, ETRenderStatus status) {
    if (status == ETRenderStatus::Rendered || logged_) return;
    logged_ = true;
    ZRLogger::LogError("渲染步骤返回了未完成的状态（已忽略） Effect=" + effectKey + "; step=" + step +
                       "; status=" + std::to_string(static_cast<int>(status)));
}

}  // namespace ET
