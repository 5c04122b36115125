/*
 * Turns the arguments after the program name into a Command, and supplies the help texts and the
 * number format used in messages. ParseCommandLine picks a sub-command by the first argument and
 * hands the whole list to its parser, which walks it once from left to right through an ArgReader.
 * Bad input leaves as a thrown UsageError, while a request for help is an ordinary return value.
 * Paths are stored as given, without looking at the disk. No state is kept between calls.
 */
#include "apps/orvik/CliOptions.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orvik::cli {
namespace {

// Used by both the range test and the error text of ParseSize; the header comment there repeats
// the number.
constexpr int kMaxSide = 16384;

// Accepts the text only as a whole: "1.5s" stops at the "s" and is refused. Sign and range are
// left to the caller.
double parseNumber(const std::string& option, const std::string& text) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars also reads "inf" and "nan", so the finite test is what keeps them out of later
    // time and rate arithmetic.
    if (text.empty() || ec != std::errc() || ptr != last || !std::isfinite(value))
        throw UsageError(option + " needs a number, got '" + text + "'");
    return value;
}

int parsePngLevel(const std::string& option, const std::string& text) {
    int value = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" parses as 1 but stops at the point, so the end test refuses it instead of rounding it
    // down.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < 0 || value > 9)
        throw UsageError(option + " needs a whole number from 0 to 9, got '" + text + "'");
    return value;
}

// Walks the arguments of one sub-command.
class ArgReader {
public:
    // Keeps a reference to the list, which must outlive the reader. The command is passed with its
    // "orvik " prefix, which unknown() relies on.
    ArgReader(const std::vector<std::string>& args, std::size_t start, std::string command)
        : args_(args), pos_(start), command_(std::move(command)) {}
    bool done() const { return pos_ >= args_.size(); }
    // Has no bounds check, so done() must have returned false just before.
    const std::string& next() { return args_[pos_++]; }
    std::string value(const std::string& option) {
        // A following "--" word counts as a missing value, so "--out --strict" complains about
        // --out instead of taking "--strict" as a folder. A single dash passes, which lets "--from
        // -1" reach its own "must not be negative" message.
        if (done() || (args_[pos_].size() > 1 && args_[pos_].rfind("--", 0) == 0))
            throw UsageError("option " + option + " needs a value");
        return args_[pos_++];
    }
    // Cuts the command after its first space for the hint: "orvik render" gives "see 'orvik render
    // --help'".
    [[noreturn]] void unknown(const std::string& arg) const {
        throw UsageError("unknown option '" + arg + "' for '" + command_ + "' (see 'orvik " +
                         command_.substr(command_.find(' ') + 1) + " --help')");
    }

private:
    const std::vector<std::string>& args_;
    std::size_t pos_;
    std::string command_;
};

// A lone "-" is not an option and is taken as a positional argument.
bool isOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

Command parseMessages(const std::vector<std::string>& args) {
    // Starts at 1 because args[0] is the sub-command name.
    ArgReader r(args, 1, "orvik messages");
    MessagesOptions o;
    bool haveFile = false;
    while (!r.done()) {
        const std::string arg = r.next();
        // Returns at once, so a missing FILE or bad arguments after --help go unreported; a bad
        // argument before it still throws.
        if (arg == "--help" || arg == "-h") return HelpRequest{HelpTopic::Messages};
        if (arg == "--project") {
            o.project = r.value(arg);
        } else if (arg == "--frames") {
            o.frames = r.value(arg);
        } else if (arg == "--timeout") {
            // A repeated option overwrites the earlier value, so the last one wins.
            o.timeoutSeconds = parseNumber(arg, r.value(arg));
            if (o.timeoutSeconds <= 0) throw UsageError("--timeout must be a positive number of seconds");
        } else if (isOption(arg)) {
            r.unknown(arg);
        } else if (!haveFile) {
            // The flag, not the path, records that FILE was given, so an empty argument also
            // counts as one.
            o.file = arg;
            haveFile = true;
        } else {
            throw UsageError("unexpected argument '" + arg + "' for 'orvik messages'");
        }
    }
    if (!haveFile) throw UsageError("'orvik messages' needs a FILE of message envelopes");
    return o;
}

Command parseRender(const std::vector<std::string>& args) {
    ArgReader r(args, 1, "orvik render");
    RenderOptions o;
    bool haveProject = false;
    while (!r.done()) {
        const std::string arg = r.next();
        if (arg == "--help" || arg == "-h") return HelpRequest{HelpTopic::Render};
        if (arg == "--out") {
            o.out = r.value(arg);
        } else if (arg == "--size") {
            o.size = ParseSize(r.value(arg));
        } else if (arg == "--fps") {
            o.fps = parseNumber(arg, r.value(arg));
            // Zero is refused here, whereas --from and --to accept it.
            if (*o.fps <= 0) throw UsageError("--fps must be a positive number, got " + FormatNumber(*o.fps));
        } else if (arg == "--from") {
            o.from = parseNumber(arg, r.value(arg));
            if (*o.from < 0) throw UsageError("--from must not be negative");
        } else if (arg == "--to") {
            o.to = parseNumber(arg, r.value(arg));
            if (*o.to < 0) throw UsageError("--to must not be negative");
        } else if (arg == "--png-level") {
            o.pngLevel = parsePngLevel(arg, r.value(arg));
        } else if (arg == "--strict") {
            o.strict = true;
        } else if (isOption(arg)) {
            r.unknown(arg);
        } else if (!haveProject) {
            o.project = arg;
            haveProject = true;
        } else {
            throw UsageError("unexpected argument '" + arg + "' for 'orvik render'");
        }
    }
    if (!haveProject) throw UsageError("'orvik render' needs a PROJECT_DIR");
    // An omitted --out and one with an empty value look the same here and are both refused.
    if (o.out.empty()) throw UsageError("'orvik render' needs --out DIR");
    // Compared after the loop so that the options may come in either order. Equal times pass, and
    // a single bound is not checked because the project's duration is not known here.
    if (o.from && o.to && *o.from > *o.to) throw UsageError("--from must not be after --to");
    return o;
}

}  // namespace

FrameSize ParseSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    // Parses one side; errors quote the whole text, not just the failing half.
    auto side = [&](std::string_view s) {
        int v = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v < 1 || v > kMaxSide)
            throw UsageError("--size needs WxH with sides from 1 to " + std::to_string(kMaxSide) + ", got '" + text +
                             "'");
        return v;
    };
    // Must precede the split: with npos, both substr calls would yield the whole text and "1080"
    // would pass as 1080x1080.
    if (x == std::string::npos) throw UsageError("--size needs WxH (for example 1080x1920), got '" + text + "'");
    const std::string_view all(text);
    // Splits at the first x, so "1x2x3" fails on its second half, "2x3".
    return FrameSize{side(all.substr(0, x)), side(all.substr(x + 1))};
}

std::string FormatNumber(double value) {
    // to_chars would write negative zero as "-0".
    if (value == 0) return "0";  // also -0
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    const double magnitude = std::fabs(value);
    // Fixed notation avoids an exponent for everyday values: 1000000000 stays as it is instead of
    // becoming "1e+09". Outside the range it would produce long runs of zeros, so general notation
    // takes over.
    const std::chars_format format =
        magnitude >= 1e-6 && magnitude < 1e16 ? std::chars_format::fixed : std::chars_format::general;
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buf, end);
}

Command ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("missing command (see 'orvik --help')");
    const std::string& command = args[0];
    // Matches the first argument only; --help after a sub-command is handled by that command's
    // parser.
    if (command == "--help" || command == "-h" || command == "help") return HelpRequest{HelpTopic::General};
    if (command == "messages") return parseMessages(args);
    if (command == "render") return parseRender(args);
    // Only the wording differs from the next line: "-x" is called an option, "foo" a command.
    if (isOption(command)) throw UsageError("unknown option '" + command + "' (see 'orvik --help')");
    throw UsageError("unknown command '" + command + "' (see 'orvik --help')");
}

std::string HelpText(HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Messages:
            return "usage: orvik messages FILE [--project DIR] [--frames DIR] [--timeout SECONDS]\n"
                   "\n"
                   "Sends every non-blank line of FILE (one host-message envelope {\"method\",\"args\",\"completed\"}\n"
                   "per line) to the engine from a host thread and prints every host callback as one JSON line,\n"
                   "in the order received, until every message has completed.\n"
                   "\n"
                   "  --project DIR      serve DIR/layers/<guid>.json to getRenderLayerJsonData\n"
                   "                     (relative asset paths are resolved against DIR)\n"
                   "  --frames DIR       write every exported frame as DIR/frame-00000.png, ...\n"
                   "  --timeout SECONDS  give up after this long (default 60)\n";
        case HelpTopic::Render:
            // The std::string makes the + chain valid, since two literals cannot be added; the
            // default level and the exit code come from their constants, so the text follows them.
            return std::string("usage: orvik render PROJECT_DIR --out DIR [--size WxH] [--fps N] [--from T --to T]\n"
                               "                    [--png-level N] [--strict]\n") +
                   "\n"
                   "Renders a project folder (project.json, layers/<guid>.json, assets/) and writes every\n"
                   "frame as DIR/frame-NNNNN.png, numbered as frames of the project at the frame rate\n"
                   "(frame-00000.png, ... from 0 s; --from 0.5 at 10 frames per second starts at\n"
                   "frame-00005.png), with a progress bar on stderr.\n"
                   "\n"
                   "  --out DIR    output folder (created when missing)\n"
                   "  --size WxH   render size (default: the project's renderSize)\n"
                   "  --fps N      frame rate (default: the project's frameRate)\n"
                   "  --from T     first frame time in seconds (default 0)\n"
                   "  --to T       end time in seconds, exclusive (default: the project's duration)\n"
                   "  --png-level N\n"
                   "               compression level of the PNG files, 0 (none, largest) to 9 (smallest,\n"
                   "               slowest); default " +
                   std::to_string(kDefaultPngLevel) + ". The pixels are the same at every level.\n" +
                   "  --strict     exit with code " + std::to_string(kExitEngineErrors) +
                   " when the engine reported any error, once every frame\n"
                   "               is written (without it such a run exits with 0)\n";
        case HelpTopic::General:
            // Leaves the switch for the general text below, which also serves as the return for a
            // value outside the enum.
            break;
    }
    return "usage: orvik COMMAND [OPTIONS]\n"
           "\n"
           "The command-line host of the Orvik rendering engine.\n"
           "\n"
           "commands:\n"
           "  messages FILE    run a script of raw host messages and print every callback as JSON lines\n"
           "  render PROJECT   render a project folder to PNG frames\n"
           "\n"
           "Run 'orvik COMMAND --help' for the options of a command.\n";
}

}  // namespace orvik::cli
