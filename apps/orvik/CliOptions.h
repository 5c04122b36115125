#pragma once
// Command-line parsing of the orvik host.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvik::cli {

// A bad command line; main prints "orvik: <message>" and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The compression level of the PNG frames (zlib's scale 0..9, compressed by libdeflate at its own
// level of the same number) when --png-level is not given: fast to encode, and the pixels are the
// same at every level.
constexpr int kDefaultPngLevel = 1;

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

// The exit code of `orvik render --strict` when every frame was written but the engine reported
// errors (0 done, 1 failure and 2 bad arguments are taken).
constexpr int kExitEngineErrors = 3;

enum class HelpTopic { General, Messages, Render };

struct HelpRequest {
    HelpTopic topic = HelpTopic::General;
    bool operator==(const HelpRequest&) const = default;
};

struct MessagesOptions {
    std::filesystem::path file;
    std::optional<std::filesystem::path> project;  // serves layers/<guid>.json
    std::optional<std::filesystem::path> frames;   // writes every exported frame as PNG
    double timeoutSeconds = 60.0;
};

struct RenderOptions {
    std::filesystem::path project;
    std::filesystem::path out;
    std::optional<FrameSize> size;  // overrides the project's render size
    std::optional<double> fps;      // overrides the project's frame rate
    std::optional<double> from;     // seconds; default 0
    std::optional<double> to;       // seconds; default the project's duration
    int pngLevel = kDefaultPngLevel;  // compression level of the PNG frames, 0..9
    bool strict = false;              // an engine error makes the job fail once every frame is written
};

using Command = std::variant<HelpRequest, MessagesOptions, RenderOptions>;

// `args` are the arguments after the program name. Throws UsageError with a one-line message.
Command ParseCommandLine(const std::vector<std::string>& args);

// "WxH" with both sides in 1..16384; throws UsageError.
FrameSize ParseSize(const std::string& text);

std::string HelpText(HelpTopic topic);

// A number as people write it in a message: the shortest digits that read back as the same value,
// without a trailing ".0" or an exponent ("0", "0.5", "2.25", "1000000000"); an exponent only for
// magnitudes from 1e16 up or below 1e-6 ("1e+300").
std::string FormatNumber(double value);

}  // namespace orvik::cli
