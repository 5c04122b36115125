#pragma once
// What `orvik render` tells its user about the engine's errors: one line per distinct text when it
// is first met, and a summary with the counts and the layers that did not load.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik::cli {

// The longest error line shown, in characters. A longer one keeps its first kEngineErrorHeadChars
// and last kEngineErrorTailChars characters with "…" between them (240 in all).
constexpr std::size_t kMaxEngineErrorLineChars = 240;
constexpr std::size_t kEngineErrorHeadChars = 160;
constexpr std::size_t kEngineErrorTailChars = kMaxEngineErrorLineChars - kEngineErrorHeadChars - 1;

// The line shown for an engine error text: its first line that is not blank, without the blanks
// around it, cut in the middle to kMaxEngineErrorLineChars characters (UTF-8 characters, never
// inside one).
// "(empty error text)" when every line is blank.
std::string EngineErrorLine(const std::string& text);

// The guid of the layer that an engine error says did not load: the layer factory's
// "转换 entity [ guid:G layerType:T ] => layer 失败…/异常…" and the loader's
// "P加载子效果[guid:G type:T]失败，…". None for any other text.
std::optional<std::string> FailedLayerOf(const std::string& text);

// "1 frame", "2 frames", "0 frames".
std::string Counted(std::size_t n, const std::string& singular, const std::string& plural);

// The engine errors of one render job. Not thread-safe: the caller serialises.
class EngineErrorTally {
public:
    // Counts one error text, met while `context` was in flight (a setup message such as
    // "LoadEntity" or "frame 2 (t=0.200 s)").
    void Add(const std::string& text, const std::string& context);
    // A layer that did not load, as the host saw it (for example its image is missing).
    void AddFailedLayer(const std::string& guid);

    // "orvik: engine error: CONTEXT: LINE" for every distinct line not yet taken, in the order met.
    std::vector<std::string> TakeNewLines();

    std::size_t Total() const { return total_; }
    std::size_t Distinct() const { return entries_.size(); }
    const std::set<std::string>& FailedLayers() const { return failedLayers_; }

    // The end summary: nothing when there were no errors and no failed layers; else a header with
    // the total and the distinct count, every distinct line with its count ("  LINE (×12)") in the
    // order met, and the failed layers in guid order.
    std::vector<std::string> SummaryLines() const;

private:
    struct Entry {
        std::string line;
        std::string context;  // where it was first met
        std::size_t count = 0;
    };
    std::vector<Entry> entries_;                 // in the order first met
    std::map<std::string, std::size_t> byLine_;  // line -> index in entries_
    std::set<std::string> failedLayers_;
    std::size_t total_ = 0;
    std::size_t shown_ = 0;  // entries_[0, shown_) were taken by TakeNewLines
};

}  // namespace orvik::cli
