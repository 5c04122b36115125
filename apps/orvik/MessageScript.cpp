/*
 * Splits a message script into lines without parsing their JSON, and separately builds single
 * envelopes; the two functions share no state.
 */
#include "apps/orvik/MessageScript.h"

#include "apps/orvik/HostFiles.h"

#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvik::cli {

std::vector<std::string> ReadMessageLines(const std::filesystem::path& file) {
    const std::string text = ReadRegularFile(file, kMaxMessageScriptBytes, "a message script");
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline drops only the "\n", so a CRLF file leaves a "\r" here; just one is removed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The entry takes NUL-terminated texts: this line would arrive empty and get no answer.
        if (!line.empty() && line.front() == '\0')
            throw std::runtime_error("'" + file.string() + "' line " + std::to_string(number) +
                                     ": the line starts with a NUL byte; a message cannot carry one");
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        lines.push_back(line);
    }
    return lines;
}

std::string MakeEnvelope(std::string_view method, const std::optional<std::string>& args, std::string_view completed) {
    nlohmann::ordered_json e;
    e["method"] = method;
    // The arguments go in as a JSON string, not a nested value: {"a":1} is written as "{\"a\":1}",
    // and a present but empty text as "".
    if (args) e["args"] = *args;
    e["completed"] = completed;
    // dump throws when a text is not valid UTF-8.
    return e.dump();
}

}  // namespace orvik::cli
