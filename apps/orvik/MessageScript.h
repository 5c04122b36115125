#pragma once
// Host-message envelopes: reading a script file and building envelopes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::cli {

// The non-blank lines of a script (a line of only spaces, tabs and CR is blank), each without its
// line end, in file order. Lines are kept as they are, even when they are not valid JSON: the
// engine answers those itself. Throws std::runtime_error naming the file when it cannot be read
// (also when it is not a regular file or holds more than kMaxMessageScriptBytes),
// and naming the file and the line number (counting from 1, blank lines included) for a line that
// starts with a NUL byte.
std::vector<std::string> ReadMessageLines(const std::filesystem::path& file);

// A compact envelope {"method":…,"args":…,"completed":…}; "args" is omitted when none.
std::string MakeEnvelope(std::string_view method, const std::optional<std::string>& args, std::string_view completed);

}  // namespace orvik::cli
