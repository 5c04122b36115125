#include "common/effects/COMURL.h"

#include <exception>
#include <regex>
#include <string>

#include "common/debug/RuntimeLog.h"

bool COMURL::MatchUrl(ArgumentText str) {
    try {
        if (str.absent()) throw std::invalid_argument("COMURL.MatchUrl: the text to test is null");
        // The "-" of the last class is moved to its end, where every regular-expression dialect
        // reads it as a literal.
        static const std::regex pattern(R"(^http(s)?://([\w-]+\.)+[\w-]+(/[\w ./?%&=-]*)?$)", std::regex::ECMAScript);
        const std::string text(str.view());
        return std::regex_match(text, pattern);
    } catch (const std::exception& e) {
        RuntimeLog::LogError(e.what());
        return false;
    }
}
