/*
 * Parses and prints JSON through nlohmann::json, turning the library's parse errors into
 * std::invalid_argument so that callers need not know its exception types.
 */
#include "common/effects/COMJsonHelper.h"

nlohmann::json NlohmannJson::FromJson(std::string_view json) {
    try {
        return nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("COMJsonHelper.FromJson: the text is not JSON: ") + e.what());
    }
}

// Non-ASCII characters stay as UTF-8 rather than becoming escapes, and an indent of -1 puts
// everything on one line.
std::string NlohmannJson::ToJson(const nlohmann::json& document, COMJsonHelper::Formatting formatting) {
    // Invalid UTF-8 in texts is replaced instead of failing the whole record.
    return formatting == COMJsonHelper::Formatting::PrettyPrint
               ? document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace)
               : document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
