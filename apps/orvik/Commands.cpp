#include "apps/orvik/Commands.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>

#include "apps/orvik/EngineErrorReport.h"
#include "apps/orvik/FrameWriter.h"
#include "apps/orvik/MessageScript.h"
#include "apps/orvik/Project.h"
#include "apps/orvik/TextureInfo.h"
#include "platform/host/HostEnvironment.h"

namespace orvik::cli {
namespace {

namespace fs = std::filesystem;
using host::HostEnvironment;
using host::HostEvent;
using host::HostString;
using host::RecordingHost;
using Clock = std::chrono::steady_clock;

constexpr double kRenderMessageTimeoutSeconds = 120.0;

Clock::time_point deadlineAfter(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string firstLine(const std::string& text) {
    const auto end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

// A duration in seconds of a message: "120 s".
std::string secondsText(double t) { return FormatNumber(t) + " s"; }

// The warning for a layer JSON that does not parse.
std::string notJsonWarning(const std::string& layer, const std::string& why) {
    return "layer '" + layer + "': " + why + "; the layer does not load";
}

// One engine run: installs the host, boots, runs frames; undoes all of it on destruction.
// The recording host is every host part; its frame analyses go to its stand-in library, whose
// requests are delivered after each frame with that library's fixtures (empty records here).
class Session {
public:
    Session(EngineDriver& driver, std::shared_ptr<RecordingHost> host) : driver_(driver), host_(std::move(host)) {
        HostEnvironment::Reset();
        HostEnvironment::InstallAll(host_);
    }
    ~Session() {
        if (booted_) {
            try {
                driver_.Shutdown();
            } catch (...) {
                // shutting down after a failure: nothing more to report
            }
        }
        host_->SetListener(nullptr);
        HostEnvironment::Reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Boots and waits until the engine has registered its message entry. Returns an error text.
    std::optional<std::string> Start(const EngineBootOptions& options, double timeoutSeconds) {
        try {
            driver_.Boot(options);
        } catch (const std::exception& e) {
            return std::string("cannot start the engine: ") + e.what();
        }
        booted_ = true;
        if (!RunUntil([&] { return host_->MessageEntry() != nullptr; }, deadlineAfter(timeoutSeconds)))
            return "the engine did not register its message entry within " + secondsText(timeoutSeconds);
        return std::nullopt;
    }

    // Runs frames until pred() holds (true) or the deadline passes (false).
    template <class Pred>
    bool RunUntil(Pred pred, Clock::time_point deadline) {
        for (;;) {
            if (pred()) return true;
            if (Clock::now() > deadline) return false;
            driver_.RunOneFrame();
            host_->AnswerPendingNativeRequests();
        }
    }

private:
    EngineDriver& driver_;
    std::shared_ptr<RecordingHost> host_;
    bool booted_ = false;
};

// `refused` hears why a layer JSON was refused; the engine then gets "" for that layer.
// The image and the reason of the engine's error for an image it could not load
// ("\n loadFromFileAsync: <image> 错误!!!\n error <reason>..."); none for any other error.
std::optional<std::pair<std::string, std::string>> imageLoadFailure(const std::string& text) {
    static constexpr std::string_view kBefore = "loadFromFileAsync: ";
    static constexpr std::string_view kAfter = " 错误!!!\n error ";
    const std::size_t start = text.find(kBefore);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t begin = start + kBefore.size();
    const std::size_t end = text.find(kAfter, begin);
    if (end == std::string::npos) return std::nullopt;
    return std::make_pair(text.substr(begin, end - begin), firstLine(text.substr(end + kAfter.size())));
}

// `refused` gets the error of a project file the host refused to serve; `missingImage` the
// layer's guid and the image of a layer JSON whose "imagePath" names no file; `notJson` the layer's
// guid and why its layer JSON does not parse (it is served as it is and the layer does not load).
void configureCommonAnswers(RecordingHost& host, EngineDriver& driver, const std::optional<fs::path>& project,
                            std::function<void(const std::string&)> refused,
                            std::function<void(const std::string&, const std::string&)> missingImage,
                            std::function<void(const std::string&, const std::string&)> notJson) {
    host.SetKeepFrameBytes(false);
    host.SetGLExtensionProvider([&driver]() -> HostString { return driver.GLExtensions(); });
    if (project) {
        const fs::path dir = fs::absolute(*project).lexically_normal();
        host.SetLayerJsonProvider([dir, refused, missingImage, notJson](const HostString& guid,
                                                                        int32_t) -> HostString {
            try {
                std::string missing, unreadable;
                std::string answer = LoadLayerJson(dir, guid, &missing, &unreadable);
                if (!missing.empty()) missingImage(guid.value_or(std::string()), missing);
                if (!unreadable.empty()) notJson(guid.value_or(std::string()), unreadable);
                return answer;
            } catch (const std::exception& e) {
                refused(e.what());
                return std::string();
            }
        });
        // Video layers name their files relative to the project folder, as images do; the host
        // decodes them and refuses paths that leave the folder.
        host.EnableVideoDecoding(dir);
    }
}

}  // namespace

std::string EventJsonLine(const HostEvent& event) {
    nlohmann::ordered_json line;
    line["event"] = event.kind;
    for (const auto& [key, value] : event.args.items()) line[key] = value;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ProgressBar(std::size_t done, std::size_t total, std::size_t width) {
    const std::size_t filled = total == 0 ? width : std::min(width, done * width / total);
    return "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "] " + std::to_string(done) + "/" +
           std::to_string(total) + " frames";
}

// ---- orvik messages ----

int RunMessages(const MessagesOptions& options, EngineDriver& driver, std::ostream& out, std::ostream& err) {
    std::vector<std::string> lines;
    try {
        lines = ReadMessageLines(options.file);
    } catch (const std::exception& e) {
        err << "orvik: " << e.what() << std::endl;
        return 1;
    }
    std::error_code ec;
    if (options.project && !fs::is_directory(*options.project, ec)) {
        err << "orvik: project folder '" << options.project->string() << "' does not exist" << std::endl;
        return 2;
    }
    if (options.frames && !fs::is_directory(*options.frames, ec) && !fs::create_directories(*options.frames, ec)) {
        err << "orvik: cannot create the frames folder '" << options.frames->string() << "': " << ec.message()
            << std::endl;
        return 1;
    }

    auto host = std::make_shared<RecordingHost>();
    configureCommonAnswers(
        *host, driver, options.project, [&err](const std::string& why) { err << "orvik: " << why << std::endl; },
        [&err](const std::string& layer, const std::string& image) {
            err << "orvik: warning: layer '" << layer << "': the image '" << image << "' does not exist" << std::endl;
        },
        [&err](const std::string& layer, const std::string& why) {
            err << "orvik: warning: " << notJsonWarning(layer, why) << std::endl;
        });

    // The listener runs serialised, in the order the engine called the host.
    std::optional<FrameSize> frameSize;
    std::size_t framesWritten = 0;
    host->SetListener([&](const HostEvent& e, const uint8_t* data, std::size_t length) {
        out << EventJsonLine(e) << '\n' << std::flush;
        if (e.kind == "onMethodCompleted") {
            if (HostString result = e.Text("result"))
                if (auto size = ExtractTextureInfoSize(*result)) frameSize = size;
        } else if (e.kind == "OnFrameBufferAvailable" && options.frames) {
            try {
                WriteFrame(*options.frames, framesWritten, frameSize.value_or(FrameSize{}), data, length);
                ++framesWritten;
            } catch (const std::exception& ex) {
                err << "orvik: frame buffer skipped: " << ex.what() << std::endl;
            }
        }
    });

    Session session(driver, host);
    EngineBootOptions boot;
    if (auto failure = session.Start(boot, options.timeoutSeconds)) {
        err << "orvik: " << *failure << std::endl;
        return 1;
    }
    const auto deadline = deadlineAfter(options.timeoutSeconds);
    for (const std::string& line : lines) host->SendFromHostThread(line);
    const bool done =
        session.RunUntil([&] { return host->CountOf("onMethodCompleted") >= lines.size(); }, deadline);
    if (!done) {
        err << "orvik: timed out after " << secondsText(options.timeoutSeconds) << ": "
            << host->CountOf("onMethodCompleted") << " of " << lines.size() << " messages completed" << std::endl;
        return 1;
    }
    host->WaitForHostThreadIdle();
    return 0;
}

// ---- orvik render ----

namespace {

struct Completion {
    HostString result;
    bool hasException = false;
};

// State shared between the render job and the host listener (which may run on other threads).
struct RenderState {
    std::mutex mutex;
    std::map<std::string, Completion> completions;  // by token
    EngineErrorTally engineErrors;                   // every onEngineError text
    std::string inFlight = "engine start-up";       // the message being processed, for error lines
    std::string lastErrorLine;                       // the shown line of the last error
    FrameSize frameSize;
    std::optional<std::size_t> currentFrame;
    bool frameWritten = false;
    std::string frameError;
    std::vector<std::string> videoErrors;  // reasons of failed video decodes, each once, not yet shown
    std::set<std::string> videoErrorsSeen;
    std::vector<std::string> imageErrors;  // images that did not load, not yet shown
    std::set<std::string> imagesSeen;       // images that did not load; missing ones by layer and image
    std::vector<std::string> refusals;  // layer JSON the host refused to serve
    std::vector<std::string> layerWarnings;  // layer JSON that does not parse, each layer once, not yet shown
    std::set<std::string> layersWarned;
};

// stderr of the render job: a progress bar redrawn in place, and whole lines, before which the bar
// is wiped so that no line starts in the middle of it.
class RenderConsole {
public:
    explicit RenderConsole(std::ostream& err) : err_(err) {}

    void Line(const std::string& line) {
        if (barChars_ > 0) err_ << '\r' << std::string(barChars_, ' ') << '\r';
        barChars_ = 0;
        err_ << line << std::endl;
    }
    void Bar(std::size_t done, std::size_t total) {
        const std::string bar = ProgressBar(done, total);
        err_ << '\r' << bar << std::flush;
        barChars_ = bar.size();
    }
    // Leaves the bar as it stands on its own line.
    void EndBar() {
        if (barChars_ > 0) err_ << '\n' << std::flush;
        barChars_ = 0;
    }

private:
    std::ostream& err_;
    std::size_t barChars_ = 0;  // the bar is drawn on the current line
};

}  // namespace

int RunRender(const RenderOptions& options, EngineDriver& driver, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(options.project, ec)) {
        err << "orvik: project folder '" << options.project.string() << "' does not exist" << std::endl;
        return 2;
    }
    Project project;
    RenderSettings settings;
    try {
        project = LoadProject(options.project);
        settings = MakeRenderSettings(project, options);
    } catch (const UsageError& e) {
        err << "orvik: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        err << "orvik: " << e.what() << std::endl;
        return 1;
    }
    // An output folder that cannot take the frames is found before the engine starts.
    try {
        PrepareOutputFolder(options.out);
    } catch (const FrameError& e) {
        err << "orvik: " << e.what() << std::endl;
        return 1;
    }
    for (const std::string& warning : settings.warnings) err << "orvik: warning: " << warning << std::endl;
    const std::vector<double> times = FrameTimes(settings.from, settings.to, settings.frameRate);

    // Frames are encoded on worker threads while the engine renders the next ones. Declared before
    // the host and the session, so that it outlives every listener call.
    FrameEncoderPool::Options poolOptions;
    poolOptions.pngLevel = options.pngLevel;
    poolOptions.firstNumber = static_cast<std::size_t>(settings.firstFrameNumber);
    FrameEncoderPool encoders(options.out, poolOptions);

    auto host = std::make_shared<RecordingHost>();
    RenderState state;
    configureCommonAnswers(
        *host, driver, project.dir,
        [&state](const std::string& why) {
            std::lock_guard lock(state.mutex);
            state.refusals.push_back(why);
        },
        [&state](const std::string& layer, const std::string& image) {
            // Every layer that names the image is told of, each once.
            std::lock_guard lock(state.mutex);
            state.engineErrors.AddFailedLayer(layer);
            if (state.imagesSeen.insert(layer + '\n' + image).second)
                state.imageErrors.push_back("layer '" + layer + "': the image '" + image + "' does not exist");
        },
        [&state](const std::string& layer, const std::string& why) {
            std::lock_guard lock(state.mutex);
            if (state.layersWarned.insert(layer).second) state.layerWarnings.push_back(notJsonWarning(layer, why));
        });
    state.frameSize = settings.renderSize;
    host->SetListener([&state, &encoders](const HostEvent& e, const uint8_t* data, std::size_t length) {
        std::unique_lock lock(state.mutex);
        if (e.kind == "onMethodCompleted") {
            if (HostString token = e.Text("completed"))
                state.completions[*token] = Completion{e.Text("result"), e.args.value("hasException", false)};
        } else if (e.kind == "onEngineError") {
            const std::string text = e.Text("text").value_or(std::string("(null error text)"));
            state.engineErrors.Add(text, state.inFlight);
            state.lastErrorLine = EngineErrorLine(text);
            if (auto failed = imageLoadFailure(text); failed && state.imagesSeen.insert(failed->first).second)
                state.imageErrors.push_back("the image '" + failed->first + "' could not be loaded: " + failed->second);
        } else if (e.kind == "reportVideoDecoderSeek") {
            if (HostString why = e.Text("error"); why && state.videoErrorsSeen.insert(*why).second)
                state.videoErrors.push_back(*why);
        } else if (e.kind == "OnFrameBufferAvailable" && state.currentFrame) {
            const std::size_t index = *state.currentFrame;
            const FrameSize size = state.frameSize;
            // The copy is taken during this call; it may wait for a free encoder slot, so the state
            // is not held meanwhile.
            lock.unlock();
            std::string error;
            try {
                encoders.Submit(index, size, data, length);
            } catch (const std::exception& ex) {
                error = ex.what();
            }
            lock.lock();
            state.frameWritten = error.empty();
            state.frameError = std::move(error);
        }
    });

    RenderConsole console(err);
    Session session(driver, host);
    EngineBootOptions boot;
    boot.screenWidth = settings.renderSize.width;
    boot.screenHeight = settings.renderSize.height;
    if (auto failure = session.Start(boot, kRenderMessageTimeoutSeconds)) {
        console.Line("orvik: " + *failure);
        return 1;
    }

    // The engine's errors not shown yet, each distinct line once, with the message it came during.
    auto showEngineErrors = [&] {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(state.mutex);
            lines = state.engineErrors.TakeNewLines();
        }
        for (const std::string& line : lines) console.Line(line);
    };

    std::size_t tokenCounter = 0;
    // Sends one message and runs frames until its completion arrives. Answers the completion, or
    // none on timeout; `errorsBefore` tells how many engine errors came before this message.
    auto call = [&](const HostMessage& m, const std::string& inFlight,
                    std::size_t& errorsBefore) -> std::optional<Completion> {
        const std::string token = "orvik-" + std::to_string(tokenCounter++);
        {
            std::lock_guard lock(state.mutex);
            errorsBefore = state.engineErrors.Total();
            state.inFlight = inFlight;
        }
        host->SendFromHostThread(MakeEnvelope(m.method, m.args, token));
        std::optional<Completion> completion;
        session.RunUntil(
            [&] {
                std::lock_guard lock(state.mutex);
                auto it = state.completions.find(token);
                if (it == state.completions.end()) return false;
                completion = it->second;
                state.completions.erase(it);
                return true;
            },
            deadlineAfter(kRenderMessageTimeoutSeconds));
        showEngineErrors();
        return completion;
    };
    // A project file the host refused ends the job: the frames would silently lack that layer.
    // A layer JSON that does not parse is served (the engine leaves the layer out) and warned about
    // here, once per layer, as soon as it was asked for.
    auto refusedFile = [&]() -> bool {
        std::vector<std::string> warnings;
        std::string why;
        {
            std::lock_guard lock(state.mutex);
            warnings.swap(state.layerWarnings);
            if (state.refusals.empty()) {
                for (const std::string& warning : warnings) console.Line("orvik: warning: " + warning);
                return false;
            }
            why = state.refusals.front();
        }
        for (const std::string& warning : warnings) console.Line("orvik: warning: " + warning);
        console.Line("orvik: " + why);
        return true;
    };
    auto lastErrorSince = [&](std::size_t errorsBefore) -> std::string {
        std::lock_guard lock(state.mutex);
        if (state.engineErrors.Total() <= errorsBefore) return std::string();
        return state.lastErrorLine;
    };

    for (const HostMessage& m : SetupMessages(settings)) {
        std::size_t errorsBefore = 0;
        const std::optional<Completion> c = call(m, m.method, errorsBefore);
        if (refusedFile()) return 1;
        if (!c) {
            console.Line("orvik: " + m.method + " got no answer within " + secondsText(kRenderMessageTimeoutSeconds));
            return 1;
        }
        if (c->hasException) {
            const std::string why = lastErrorSince(errorsBefore);
            console.Line("orvik: " + m.method + " failed: " + (why.empty() ? "the engine reported an exception" : why));
            return 1;
        }
        if (m.method == "UpdateProjectSizeAndRenderSize") {
            if (auto size = c->result ? ExtractTextureInfoSize(*c->result) : std::nullopt) {
                std::lock_guard lock(state.mutex);
                state.frameSize = *size;
            } else {
                console.Line("orvik: warning: no textureInfo in the answer to UpdateProjectSizeAndRenderSize; assuming " +
                             std::to_string(settings.renderSize.width) + "x" +
                             std::to_string(settings.renderSize.height));
            }
        }
    }

    const auto renderStart = std::chrono::steady_clock::now();
    // Frames are named by their number in the project at the frame rate, as their files are.
    auto frameName = [&](std::size_t i) {
        return "frame " + std::to_string(settings.firstFrameNumber + i) + " (t=" + seconds(times[i]) + " s)";
    };
    // Frames whose file could not be written, reported as failed frames.
    auto reportEncodeFailures = [&] {
        const std::vector<FrameEncoderPool::Failure> failures = encoders.TakeFailures();
        for (const FrameEncoderPool::Failure& f : failures)
            console.Line("orvik: " + frameName(f.index) + " failed: " + f.message);
        return !failures.empty();
    };
    for (std::size_t i = 0; i < times.size(); ++i) {
        {
            std::lock_guard lock(state.mutex);
            state.currentFrame = i;
            state.frameWritten = false;
            state.frameError.clear();
        }
        std::size_t errorsBefore = 0;
        const std::optional<Completion> c =
            call(RenderFrameMessage(times, i, settings.frameRate), frameName(i), errorsBefore);
        if (refusedFile()) return 1;
        std::string failure;
        if (!c) {
            failure = "no answer within " + secondsText(kRenderMessageTimeoutSeconds);
        } else if (c->hasException) {
            const std::string why = lastErrorSince(errorsBefore);
            failure = why.empty() ? "the engine reported an exception" : why;
        } else if (c->result != HostString("true")) {
            const std::string why = lastErrorSince(errorsBefore);
            failure = "the engine answered " + c->result.value_or("null") + (why.empty() ? "" : ": " + why);
        } else {
            std::lock_guard lock(state.mutex);
            if (!state.frameWritten)
                failure = state.frameError.empty() ? "the engine delivered no frame buffer" : state.frameError;
        }
        const bool encodeFailed = reportEncodeFailures();
        if (encodeFailed || !failure.empty()) {
            if (!failure.empty()) console.Line("orvik: " + frameName(i) + " failed: " + failure);
            // The frames already handed to the encoders are still written before the command returns.
            encoders.Finish();
            reportEncodeFailures();
            return 1;
        }
        {
            // A video that does not decode shows nothing; say why, once per reason. An image that
            // does not load shows nothing either; say which, once per image and layer.
            std::vector<std::string> warnings;
            {
                std::lock_guard lock(state.mutex);
                warnings.swap(state.videoErrors);
                warnings.insert(warnings.end(), state.imageErrors.begin(), state.imageErrors.end());
                state.imageErrors.clear();
            }
            for (const std::string& why : warnings) console.Line("orvik: warning: " + frameName(i) + ": " + why);
        }
        console.Bar(i + 1, times.size());
    }
    encoders.Finish();
    if (reportEncodeFailures()) return 1;
    showEngineErrors();
    console.EndBar();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - renderStart).count();

    // Every frame is written: the summary, and with --strict the engine's errors decide the exit code.
    std::vector<std::string> summary;
    std::size_t engineErrors = 0;
    {
        std::lock_guard lock(state.mutex);
        summary = state.engineErrors.SummaryLines();
        engineErrors = state.engineErrors.Total();
    }
    for (const std::string& line : summary) console.Line(line);
    const double fps = elapsed > 0.0 ? static_cast<double>(times.size()) / elapsed : 0.0;
    char timing[96];
    std::snprintf(timing, sizeof timing, " in %.2f s (%.1f frames per second)", elapsed, fps);
    out << "wrote " << Counted(times.size(), "frame", "frames") << " to " << options.out.string() << timing << '\n'
        << std::flush;
    if (options.strict && engineErrors > 0) {
        console.Line("orvik: --strict: exit code " + std::to_string(kExitEngineErrors) + " for " +
                     Counted(engineErrors, "engine error", "engine errors"));
        return kExitEngineErrors;
    }
    return 0;
}

int RunCommandLine(const std::vector<std::string>& args, EngineDriver& driver, std::ostream& out,
                   std::ostream& err) {
    Command command;
    try {
        command = ParseCommandLine(args);
    } catch (const UsageError& e) {
        err << "orvik: " << e.what() << std::endl;
        return 2;
    }
    if (const auto* help = std::get_if<HelpRequest>(&command)) {
        out << HelpText(help->topic);
        return 0;
    }
    try {
        if (const auto* m = std::get_if<MessagesOptions>(&command)) return RunMessages(*m, driver, out, err);
        return RunRender(std::get<RenderOptions>(command), driver, out, err);
    } catch (const std::exception& e) {
        err << "orvik: " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace orvik::cli
