#include "apps/orvik/EngineErrorReport.h"

#include <string_view>
#include <vector>

namespace orvik::cli {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// `line` when it has at most kMaxEngineErrorLineChars UTF-8 characters; otherwise its first
// kEngineErrorHeadChars and last kEngineErrorTailChars characters joined by "…". Engine errors
// often start with a path and end with the reason, so both ends are kept.
std::string cutLine(std::string_view line) {
    std::vector<std::size_t> starts;  // the byte offset of every character
    for (std::size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= kMaxEngineErrorLineChars) return std::string(line);
    return std::string(line.substr(0, starts[kEngineErrorHeadChars])) + "…" +
           std::string(line.substr(starts[starts.size() - kEngineErrorTailChars]));
}

// The text between the first `before` and the next `after`; none when empty or not found.
std::optional<std::string> between(const std::string& text, std::string_view before, std::string_view after) {
    const std::size_t start = text.find(before);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t begin = start + before.size();
    const std::size_t end = text.find(after, begin);
    if (end == std::string::npos || end == begin) return std::nullopt;
    return text.substr(begin, end - begin);
}

// The first non-blank line, trimmed and whole.
std::string_view firstNonBlankLine(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::size_t b = pos, e = end;
        while (b < e && isBlank(text[b])) ++b;
        while (e > b && isBlank(text[e - 1])) --e;
        if (b < e) return text.substr(b, e - b);
        pos = end + 1;
    }
    return {};
}

}  // namespace

std::string EngineErrorLine(const std::string& text) {
    const std::string_view line = firstNonBlankLine(text);
    return line.empty() ? std::string("(empty error text)") : cutLine(line);
}

std::optional<std::string> FailedLayerOf(const std::string& text) {
    // The layer factory names the entity it could not turn into a layer ...
    if (text.find("] => layer ") != std::string::npos)
        if (auto guid = between(text, "转换 entity [ guid:", " layerType:")) return guid;
    // ... and the loader the child effect it could not load.
    if (text.find("加载子效果[guid:") != std::string::npos) return between(text, "加载子效果[guid:", " type:");
    return std::nullopt;
}

std::string Counted(std::size_t n, const std::string& singular, const std::string& plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void EngineErrorTally::Add(const std::string& text, const std::string& context) {
    ++total_;
    if (auto guid = FailedLayerOf(text)) failedLayers_.insert(*guid);
    const std::string key(firstNonBlankLine(text));
    const auto [it, fresh] = byLine_.try_emplace(key, entries_.size());
    if (fresh) entries_.push_back(Entry{EngineErrorLine(text), context, 0});
    ++entries_[it->second].count;
}

void EngineErrorTally::AddFailedLayer(const std::string& guid) { failedLayers_.insert(guid); }

std::vector<std::string> EngineErrorTally::TakeNewLines() {
    std::vector<std::string> lines;
    for (; shown_ < entries_.size(); ++shown_)
        lines.push_back("orvik: engine error: " + entries_[shown_].context + ": " + entries_[shown_].line);
    return lines;
}

std::vector<std::string> EngineErrorTally::SummaryLines() const {
    std::vector<std::string> lines;
    if (total_ > 0) {
        lines.push_back("orvik: " + Counted(total_, "engine error", "engine errors") + " (" +
                        Counted(entries_.size(), "distinct text", "distinct texts") + "):");
        for (const Entry& e : entries_) lines.push_back("  " + e.line + " (×" + std::to_string(e.count) + ")");
    }
    if (!failedLayers_.empty()) {
        std::string line = "orvik: " + Counted(failedLayers_.size(), "layer", "layers") + " did not load: ";
        const char* separator = "";
        for (const std::string& guid : failedLayers_) {
            line += separator + ("'" + guid + "'");
            separator = ", ";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace orvik::cli
