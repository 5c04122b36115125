#pragma once
// The lines of `orvik render`'s stderr as they read once the progress bar is wiped: the bar is
// wiped with "\r" before a line, so what follows the last "\r" of a line is shown; empty lines are
// left out.
#include <sstream>
#include <string>
#include <vector>

namespace apps_test_support {

inline std::vector<std::string> ShownLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t cr = line.rfind('\r');
        if (cr != std::string::npos) line = line.substr(cr + 1);
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

}  // namespace apps_test_support
