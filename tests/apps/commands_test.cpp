// The two commands end to end over a stand-in engine that speaks the host protocol: it registers
// its message entry a frame after boot, takes messages on any thread and answers them on the main
// thread, the way the engine does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "support/StbImageDecoder.h"

#include <nlohmann/json.hpp>

#include "apps/orvik/Commands.h"
#include "apps/orvik/FrameWriter.h"
#include "apps/orvik/MessageScript.h"
#include "platform/host/HostEnvironment.h"

namespace commands_test {

using namespace orvik;
using namespace orvik::cli;
using host::HostEnvironment;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = ORVIK_SOURCE_DIR;

class FakeEngine;
FakeEngine* g_engine = nullptr;

class FakeEngine final : public EngineDriver {
public:
    // Behaviour knobs.
    bool failBoot = false;
    bool registerEntry = true;
    int failFrame = -1;        // RenderFrame of this index answers "false"
    int throwFrame = -1;       // RenderFrame of this index fails with an exception
    int shortBufferFrame = -1; // RenderFrame of this index delivers a buffer of the wrong length
    std::vector<std::string> loadErrors;        // sent while LoadEntity runs
    std::vector<std::string> everyFrameErrors;  // sent from another thread during every RenderFrame
    std::map<int, std::string> frameErrors;     // sent during the RenderFrame of that index
    bool reloadLayersEachFrame = false;         // asks again for the photos' layer JSON every frame

    // What it saw.
    std::vector<std::string> methods;
    std::vector<std::thread::id> entryThreads;
    std::vector<std::string> layerAnswers;
    std::thread::id mainThread;
    int frames = 0;
    bool shutDown = false;

    FakeEngine() { g_engine = this; }
    ~FakeEngine() override { g_engine = nullptr; }

    void Boot(const EngineBootOptions&) override {
        if (failBoot) throw std::runtime_error("no EGL display");
        mainThread = std::this_thread::get_id();
    }
    void Shutdown() override { shutDown = true; }
    std::string GLExtensions() override { return "GL_EXT_fake"; }

    void RunOneFrame() override {
        if (frames++ == 1 && registerEntry) {
            HostEnvironment::EngineInterface().OnZRMessageHandlerInitialized(&Entry);
            HostEnvironment::StatusCallback().onEngineInitialized();
        }
        std::deque<std::string> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        for (const std::string& text : batch) process(text);
    }

    static void Entry(const char* message) {
        if (!message || !*message) return;
        std::lock_guard lock(g_engine->mutex_);
        g_engine->entryThreads.push_back(std::this_thread::get_id());
        g_engine->queue_.emplace_back(message);
    }

private:
    void process(const std::string& text) {
        auto& cb = HostEnvironment::MethodCallback();
        json e = json::parse(text, nullptr, false);
        if (e.is_discarded() || !e.is_object()) {
            cb.onEngineError(std::string("处理消息异常->[:],错误信息:bad json\nstack"));
            cb.onMethodCompleted(std::nullopt, std::string(""), true);
            return;
        }
        const std::string method = e.value("method", "");
        const std::string args = e.value("args", "");
        const host::HostString token = e.contains("completed") ? host::HostString(e["completed"].get<std::string>())
                                                               : std::nullopt;
        methods.push_back(method);
        std::string result;
        bool failed = false;
        if (method == "UpdateProjectSizeAndRenderSize" && !args.empty()) {
            const json a = json::parse(args);
            width_ = a["renderSize"]["x"];
            height_ = a["renderSize"]["y"];
            json info = {{"texture", 7}, {"width", width_}, {"height", height_}};
            result = json{{"textureInfo", info.dump()}, {"defaultCameraZ", -100.0}}.dump();
        } else if (method == "LoadEntity" && !args.empty()) {
            const json root = json::parse(json::parse(args)["entityData"].get<std::string>());
            // Ask for the layer JSON of every photo layer of the tree, as the layer factory would.
            std::vector<const json*> pending{&root};
            while (!pending.empty()) {
                const json& node = *pending.back();
                pending.pop_back();
                if (node["type"].get<int>() == 1) photos_.push_back(node["guid"].get<std::string>());
                if (node.contains("childEntities") && node["childEntities"].is_array())
                    for (const json& child : node["childEntities"]) pending.push_back(&child);
            }
            askForPhotoLayers();
            for (const std::string& error : loadErrors) cb.onEngineError(error);
        } else if (method == "RenderFrame") {
            if (args.empty()) {
                result = "false";
            } else {
                const int index = renderIndex_++;
                if (reloadLayersEachFrame) askForPhotoLayers();
                std::thread([&] {
                    for (const std::string& error : everyFrameErrors) cb.onEngineError(error);
                }).join();
                if (auto it = frameErrors.find(index); it != frameErrors.end()) cb.onEngineError(it->second);
                if (index == throwFrame) {
                    cb.onEngineError(std::string("layer exploded\nat stack frame"));
                    failed = true;
                } else if (index == failFrame) {
                    cb.onEngineError(std::string("渲染 帧 [0.2：64*32] 失败!"));
                    result = "false";
                } else {
                    // Bottom-up readback: row 0 (bottom) is red, the other rows blue; green = frame index.
                    std::vector<uint8_t> px(static_cast<std::size_t>(width_) * height_ * 4);
                    for (int y = 0; y < height_; ++y)
                        for (int x = 0; x < width_; ++x) {
                            uint8_t* p = &px[(static_cast<std::size_t>(y) * width_ + x) * 4];
                            p[0] = y == 0 ? 255 : 0;
                            p[1] = static_cast<uint8_t>(index);
                            p[2] = y == 0 ? 0 : 255;
                            p[3] = 255;
                        }
                    const int32_t length = static_cast<int32_t>(px.size()) - (index == shortBufferFrame ? 4 : 0);
                    HostEnvironment::NativeBridge().OnFrameBufferAvailable(px.data(), length);
                    std::fill(px.begin(), px.end(), 0);  // the engine reuses its buffer
                    result = "true";
                }
            }
        }
        cb.onMethodCompleted(token, result, failed);
    }

    void askForPhotoLayers() {
        for (const std::string& guid : photos_)
            layerAnswers.push_back(HostEnvironment::MethodCallback().getRenderLayerJsonData(guid, 1).value_or("<null>"));
    }

    std::vector<std::string> photos_;
    std::mutex mutex_;
    std::deque<std::string> queue_;
    int width_ = 0, height_ = 0;
    int renderIndex_ = 0;
};

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-cmd-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

// The lines a terminal shows for `text`: "\r" returns to the start of the line and later characters
// overwrite earlier ones (UTF-8 characters as single cells), "\n" ends the line; blanks at the
// end of a line are not shown, nor are lines left empty.
std::vector<std::string> terminalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::vector<std::string> cells;
    std::size_t column = 0;
    auto endLine = [&] {
        std::string line;
        for (const std::string& c : cells) line += c;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        cells.clear();
        column = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            endLine();
            ++i;
            continue;
        }
        if (text[i] == '\r') {
            column = 0;
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        const std::string cell = text.substr(i, next - i);
        if (column < cells.size()) cells[column] = cell;
        else cells.push_back(cell);
        ++column;
        i = next;
    }
    endLine();
    return lines;
}

std::vector<json> eventsOf(const std::vector<json>& lines, const std::string& kind) {
    std::vector<json> out;
    for (const json& l : lines)
        if (l["event"] == kind) out.push_back(l);
    return out;
}

TEST(MessagesCommand, RunsTheExampleScriptAndPrintsEveryCallback) {
    FakeEngine engine;
    const fs::path frames = freshDir("msg-frames");
    std::ostringstream out, err;
    const int code =
        RunCommandLine({"messages", (kSource / "examples/messages/hello.jsonl").string(), "--frames", frames.string(),
                        "--timeout", "10"},
                       engine, out, err);
    EXPECT_EQ(code, 0) << err.str();
    const std::vector<json> lines = jsonLines(out.str());
    const auto completions = eventsOf(lines, "onMethodCompleted");
    ASSERT_EQ(completions.size(), 6u);  // six non-blank lines
    // In entry order; the malformed line completes with a null token and an exception.
    EXPECT_EQ(completions[0]["completed"], "fps-1");
    EXPECT_EQ(completions[2]["completed"], "unknown-1");
    EXPECT_EQ(completions[2]["result"], "");
    EXPECT_TRUE(completions[3]["completed"].is_null());
    EXPECT_EQ(completions[3]["hasException"], true);
    EXPECT_EQ(completions[5]["result"], "false");
    // Keys in the documented order.
    EXPECT_NE(out.str().find(R"({"event":"onMethodCompleted","completed":"fps-1","result":"","hasException":false})"
                             "\n"),
              std::string::npos)
        << out.str();
    ASSERT_EQ(eventsOf(lines, "onEngineError").size(), 1u);
    EXPECT_EQ(eventsOf(lines, "onEngineInitialized").size(), 1u);
    // Every message was entered from one host thread, never the main thread.
    ASSERT_EQ(engine.entryThreads.size(), 6u);
    for (const auto& id : engine.entryThreads) {
        EXPECT_EQ(id, engine.entryThreads.front());
        EXPECT_NE(id, engine.mainThread);
    }
    EXPECT_TRUE(engine.shutDown);
    EXPECT_FALSE(HostEnvironment::IsInstalled(host::HostPart::MethodCallback));
    fs::remove_all(frames);
}

TEST(MessagesCommand, WritesFramesWithTheLastTextureInfoSize) {
    FakeEngine engine;
    engine.shortBufferFrame = 1;
    const fs::path dir = freshDir("msg-frames2");
    const fs::path script = dir / "s.jsonl";
    std::ofstream(script) << MakeEnvelope("UpdateProjectSizeAndRenderSize",
                                          std::string(R"({"projectSize":{"x":8,"y":4},"renderSize":{"x":8,"y":4}})"),
                                          "s")
                          << "\n"
                          << MakeEnvelope("RenderFrame", std::string(R"({"time":0,"export":true,"newExport":true})"),
                                          "f0")
                          << "\n"
                          << MakeEnvelope("RenderFrame", std::string(R"({"time":1,"export":true,"newExport":true})"),
                                          "f1")
                          << "\n"
                          << MakeEnvelope("RenderFrame", std::string(R"({"time":2,"export":true,"newExport":true})"),
                                          "f2")
                          << "\n";
    std::ostringstream out, err;
    const fs::path frames = dir / "frames";
    EXPECT_EQ(RunMessages(MessagesOptions{script, std::nullopt, frames, 10.0}, engine, out, err), 0) << err.str();
    const auto buffers = eventsOf(jsonLines(out.str()), "OnFrameBufferAvailable");
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_EQ(buffers[0]["length"], 8 * 4 * 4);
    // The short buffer is reported and skipped.
    EXPECT_NE(err.str().find("buffer of 124 bytes does not match 8x4 RGBA8 (128 bytes)"), std::string::npos)
        << err.str();
    ASSERT_TRUE(fs::exists(frames / "frame-00000.png"));
    ASSERT_TRUE(fs::exists(frames / "frame-00001.png"));
    EXPECT_FALSE(fs::exists(frames / "frame-00002.png"));
    int w = 0, h = 0, c = 0;
    unsigned char* px = stbi_load((frames / "frame-00001.png").c_str(), &w, &h, &c, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[4 * 8 * 3 + 0], 255);  // the last image row is the first row read back (red)
    EXPECT_EQ(px[0 + 2], 255);          // the top row is blue
    EXPECT_EQ(px[1], 2);                // the third buffer (frame index 2) went to frame-00001.png
    stbi_image_free(px);
    fs::remove_all(dir);
}

TEST(MessagesCommand, FailuresToReadOrStartExitWithOne) {
    std::ostringstream out, err;
    {
        FakeEngine engine;
        EXPECT_EQ(RunCommandLine({"messages", "/no/such/file.jsonl"}, engine, out, err), 1);
        EXPECT_NE(err.str().find("cannot read '/no/such/file.jsonl'"), std::string::npos) << err.str();
    }
    const std::string script = (kSource / "examples/messages/hello.jsonl").string();
    {
        FakeEngine engine;
        engine.failBoot = true;
        err.str("");
        EXPECT_EQ(RunCommandLine({"messages", script}, engine, out, err), 1);
        EXPECT_EQ(err.str(), "orvik: cannot start the engine: no EGL display\n");
    }
    {
        FakeEngine engine;
        engine.registerEntry = false;
        err.str("");
        EXPECT_EQ(RunCommandLine({"messages", script, "--timeout", "0.2"}, engine, out, err), 1);
        EXPECT_NE(err.str().find("did not register its message entry"), std::string::npos) << err.str();
    }
    {
        FakeEngine engine;
        err.str("");
        EXPECT_EQ(RunCommandLine({"messages", script, "--bogus"}, engine, out, err), 2);
        EXPECT_EQ(err.str(), "orvik: unknown option '--bogus' for 'orvik messages' (see 'orvik messages --help')\n");
    }
}

TEST(MessagesCommand, ALineStartingWithNulIsRefusedByItsNumber) {
    // The entry reads C texts: such a line would arrive empty and never complete.
    const fs::path dir = freshDir("nul-line");
    const fs::path script = dir / "s.jsonl";
    std::ofstream(script, std::ios::binary) << R"({"method":"Cleanup","completed":"a"})" << "\n\n"
                                            << std::string("\0", 1) << R"({"method":"Cleanup","completed":"b"})"
                                            << "\n";
    FakeEngine engine;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"messages", script.string(), "--timeout", "5"}, engine, out, err), 1);
    EXPECT_NE(err.str().find("'" + script.string() + "' line 3: the line starts with a NUL byte"), std::string::npos)
        << err.str();
    EXPECT_TRUE(engine.methods.empty());  // refused before anything was sent
    fs::remove_all(dir);
}

TEST(RenderCommand, RendersTheExampleProjectToPngFrames) {
    FakeEngine engine;
    const fs::path out = freshDir("render") / "out";
    std::ostringstream sout, err;
    const int code = RunCommandLine({"render", (kSource / "examples/project").string(), "--out", out.string(),
                                     "--size", "64x48", "--fps", "5", "--from", "0.4", "--to", "1.4"},
                                    engine, sout, err);
    ASSERT_EQ(code, 0) << err.str();
    // The host's message sequence.
    ASSERT_EQ(engine.methods.size(), 5u + 5u);
    EXPECT_EQ((std::vector<std::string>(engine.methods.begin(), engine.methods.begin() + 5)),
              (std::vector<std::string>{"UpdateProjectSizeAndRenderSize", "UpdateProjectFrameRate",
                                        "UpdateProjectBackgroundColor", "LoadEntity", "SetDynamicsFrameRateEnable"}));
    for (std::size_t i = 5; i < engine.methods.size(); ++i) EXPECT_EQ(engine.methods[i], "RenderFrame");
    // The layer JSON served for every photo layer (forty-six, five of them inside groups) names absolute image paths.
    ASSERT_EQ(engine.layerAnswers.size(), 46u);
    for (const std::string& answer : engine.layerAnswers)
        EXPECT_TRUE(fs::is_regular_file(json::parse(answer)["imagePath"].get<std::string>())) << answer;
    // Files are numbered as frames of the project at 5 frames per second: 0.4 s is frame 2.
    for (int i = 0; i < 5; ++i) {
        const fs::path file = out / FrameFileName(static_cast<std::size_t>(2 + i));
        int w = 0, h = 0, c = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &c, 4);
        ASSERT_NE(px, nullptr) << file;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        EXPECT_EQ(px[1], i);                        // the i-th rendered frame went to frame-0000(2+i).png
        EXPECT_EQ(px[(64 * 47) * 4 + 0], 255);      // bottom row red: written top-down
        stbi_image_free(px);
    }
    // Nothing else is left in the folder (the check that it takes files leaves no trace).
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(out)) files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"frame-00002.png", "frame-00003.png", "frame-00004.png",
                                            "frame-00005.png", "frame-00006.png"}));
    EXPECT_EQ(err.str().find("warning"), std::string::npos) << err.str();  // 64x48 is the project's 4:3
    EXPECT_NE(err.str().find("[##############################] 5/5 frames"), std::string::npos) << err.str();
    fs::remove_all(out.parent_path());
}

TEST(RenderCommand, AFailedFrameNamesTheFrameAndTheReason) {
    struct Case {
        int failFrame, throwFrame, shortFrame;
        std::string message;
    };
    const std::vector<Case> cases = {
        {2, -1, -1, "orvik: frame 2 (t=0.200 s) failed: the engine answered false: 渲染 帧 [0.2：64*32] 失败!"},
        {-1, 1, -1, "orvik: frame 1 (t=0.100 s) failed: layer exploded"},
        {-1, -1, 0, "orvik: frame 0 (t=0.000 s) failed: buffer of 8188 bytes does not match 64x32 RGBA8 (8192 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeEngine engine;
        engine.failFrame = c.failFrame;
        engine.throwFrame = c.throwFrame;
        engine.shortBufferFrame = c.shortFrame;
        const fs::path out = freshDir("render-fail") / "out";
        std::ostringstream sout, err;
        EXPECT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", out.string(),
                                  "--size", "64x32"},
                                 engine, sout, err),
                  1);
        const std::string text = err.str();
        EXPECT_NE(text.find(c.message + "\n"), std::string::npos) << text;
        fs::remove_all(out.parent_path());
    }
}

TEST(RenderCommand, AFrameThatCannotBeWrittenFailsTheRunAfterTheOthersAreWritten) {
    FakeEngine engine;
    const fs::path out = freshDir("render-unwritable") / "out";
    fs::create_directories(out / FrameFileName(2));  // a folder where frame 2 should go
    std::ostringstream sout, err;
    EXPECT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", out.string(), "--size",
                              "64x32", "--fps", "10", "--to", "0.5"},
                             engine, sout, err),
              1);
    const std::string text = err.str();
    const std::string head = "orvik: frame 2 (t=0.200 s) failed: cannot write PNG '" + (out / FrameFileName(2)).string();
    EXPECT_NE(text.find(head), std::string::npos) << text;
    EXPECT_EQ(text.find("failed", text.find(head) + head.size()), std::string::npos) << "reported once: " << text;
    // Every frame rendered before the failure showed is on disk when the command returns.
    for (std::size_t i : {0u, 1u}) EXPECT_TRUE(fs::is_regular_file(out / FrameFileName(i))) << i;
    EXPECT_EQ(sout.str().find("wrote"), std::string::npos);
    fs::remove_all(out.parent_path());
}

TEST(RenderCommand, PngLevelReachesTheEncoder) {
    // The fake frames are two flat colours: stored (level 0) they take every byte plus a filter
    // byte per row, deflated at level 9 a small fraction of that.
    const std::size_t stored = 32 * (1 + 64 * 4);
    for (const auto& [level, small] : {std::pair{"0", false}, std::pair{"9", true}}) {
        SCOPED_TRACE(level);
        FakeEngine engine;
        const fs::path out = freshDir(std::string("render-level") + level) / "out";
        std::ostringstream sout, err;
        ASSERT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", out.string(), "--size",
                                  "64x32", "--fps", "5", "--to", "0.2", "--png-level", level},
                                 engine, sout, err),
                  0)
            << err.str();
        const std::size_t size = fs::file_size(out / FrameFileName(0));
        if (small) EXPECT_LT(size, stored / 10);
        else EXPECT_GE(size, stored);
        EXPECT_FALSE(fs::exists(out / FrameFileName(1)));
        fs::remove_all(out.parent_path());
    }
}

TEST(RenderCommand, BadProjectsAndRangesAreReported) {
    FakeEngine engine;
    const fs::path dir = freshDir("render-bad");
    std::ostringstream sout, err;
    EXPECT_EQ(RunCommandLine({"render", (dir / "missing").string(), "--out", (dir / "o").string()}, engine, sout, err),
              2);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
    err.str("");
    EXPECT_EQ(RunCommandLine({"render", dir.string(), "--out", (dir / "o").string()}, engine, sout, err), 1);
    EXPECT_NE(err.str().find("project.json"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", (dir / "o").string(),
                              "--from", "5"},
                             engine, sout, err),
              2);
    EXPECT_NE(err.str().find("orvik: --from 5 is after the end time 2\n"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", (dir / "o").string(),
                              "--fps", "1e9"},
                             engine, sout, err),
              2);
    EXPECT_NE(err.str().find("makes more than 1000000 frames"), std::string::npos) << err.str();
    EXPECT_TRUE(engine.methods.empty());
    fs::remove_all(dir);
}

// Texts as the engine's layer factory, child-effect loader and frame renderer word them.
const std::string kTextLayerError =
    "转换 entity [ guid:text-title layerType:Text ] => layer 异常。错误信息:ZRTextRenderLayer::InitText: the parameter "
    "\"TextFallbackFontPath\" is missing or of another type \nstd::invalid_argument: ...\n   at stack";
const std::string kPackageError =
    "转换 entity [ guid:bad-package layerType:MdEffect ] => layer 异常。错误信息:没得这种效果 key=4_999_9 \nstack";
const std::string kPhotoError =
    "转换 entity [ guid:photo-gone layerType:Photo ] => layer 失败,接口[GetRenderLayerJsonData]获取到的Json内容：{}";
const std::string kChildError = "photo-pkg加载子效果[guid:bad-package type:MdEffect]失败，加载效果错误！";

// Renders the example project at 64x48 (the project's aspect: no size warning) into `out` with the
// further arguments; the exit code.
int renderExample(FakeEngine& engine, const fs::path& out, const std::vector<std::string>& more, std::ostream& sout,
                  std::ostream& err) {
    std::vector<std::string> args = {"render", (kSource / "examples/project").string(), "--out", out.string(),
                                      "--size", "64x48"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCommandLine(args, engine, sout, err);
}

TEST(RenderCommand, EachEngineErrorIsShownOnceWithTheMessageInFlightAndCountedInTheSummary) {
    FakeEngine engine;
    engine.loadErrors = {kTextLayerError, kPackageError};
    engine.everyFrameErrors = {kPhotoError, kChildError, kTextLayerError};
    engine.frameErrors = {{1, "\n  late error\nmore"}};
    const fs::path out = freshDir("render-errors") / "out";
    std::ostringstream sout, err;
    ASSERT_EQ(renderExample(engine, out, {"--fps", "5", "--to", "0.6"}, sout, err), 0) << err.str();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(fs::is_regular_file(out / FrameFileName(i))) << i;
    const std::string textLine =
        "转换 entity [ guid:text-title layerType:Text ] => layer 异常。错误信息:ZRTextRenderLayer::InitText: the "
        "parameter \"TextFallbackFontPath\" is missing or of another type";
    const std::string packageLine =
        "转换 entity [ guid:bad-package layerType:MdEffect ] => layer 异常。错误信息:没得这种效果 key=4_999_9";
    // Load: 2 errors; each of the three frames: 3, and frame 1 one more: 12 in all, 5 distinct.
    const std::vector<std::string> expected = {
        "orvik: engine error: LoadEntity: " + textLine,
        "orvik: engine error: LoadEntity: " + packageLine,
        "orvik: engine error: frame 0 (t=0.000 s): " + kPhotoError,
        "orvik: engine error: frame 0 (t=0.000 s): " + kChildError,
        "orvik: engine error: frame 1 (t=0.200 s): late error",
        "[##############################] 3/3 frames",
        "orvik: 12 engine errors (5 distinct texts):",
        "  " + textLine + " (×4)",
        "  " + packageLine + " (×1)",
        "  " + kPhotoError + " (×3)",
        "  " + kChildError + " (×3)",
        "  late error (×1)",
        "orvik: 3 layers did not load: 'bad-package', 'photo-gone', 'text-title'",
    };
    EXPECT_EQ(terminalLines(err.str()), expected) << err.str();
    EXPECT_EQ(sout.str().rfind("wrote 3 frames to " + out.string() + " in ", 0), 0u) << sout.str();
    fs::remove_all(out.parent_path());
}

TEST(RenderCommand, StrictFailsWithCodeThreeOnlyForEngineErrorsAndOnlyOnceEveryFrameIsWritten) {
    struct Case {
        bool errors, strict;
        int failFrame;
        int code;
        std::size_t frames;  // files on disk
    };
    const std::vector<Case> cases = {
        {false, false, -1, 0, 2}, {true, false, -1, 0, 2}, {false, true, -1, 0, 2},
        {true, true, -1, kExitEngineErrors, 2},
        {true, true, 1, 1, 1},  // a failed frame stays a failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.errors) + " " + std::to_string(c.strict) + " " + std::to_string(c.failFrame));
        FakeEngine engine;
        if (c.errors) engine.frameErrors = {{0, kPhotoError}};
        engine.failFrame = c.failFrame;
        const fs::path out = freshDir("render-strict") / "out";
        std::vector<std::string> more = {"--fps", "5", "--to", "0.4"};
        if (c.strict) more.push_back("--strict");
        std::ostringstream sout, err;
        EXPECT_EQ(renderExample(engine, out, more, sout, err), c.code) << err.str();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(fs::is_regular_file(out / FrameFileName(i)), i < c.frames) << i;
        const std::vector<std::string> lines = terminalLines(err.str());
        const bool saysStrict =
            std::find(lines.begin(), lines.end(), "orvik: --strict: exit code 3 for 1 engine error") != lines.end();
        EXPECT_EQ(saysStrict, c.code == kExitEngineErrors) << err.str();
        fs::remove_all(out.parent_path());
    }
}

TEST(RenderCommand, WarnsBeforeTheFirstFrameAboutAStretchedSizeAndAnEndPastTheProject) {
    // The example project: 320x240, 10 frames per second, 2 s.
    struct Case {
        std::vector<std::string> options;
        std::string warnings;                // everything on stderr before the first progress bar
        std::vector<std::string> files;      // the frames written
    };
    const std::string stretched = "orvik: warning: --size 48x48 (1:1) is not the project's aspect 320x240 (4:3); "
                                  "the picture is stretched\n";
    const std::vector<Case> cases = {
        {{"--size", "32x24", "--to", "0.2"}, "", {"frame-00000.png", "frame-00001.png"}},
        {{"--size", "48x48", "--to", "0.1"}, stretched, {"frame-00000.png"}},
        // 1.8 s at 5 frames per second is frame 9; the frames at 2.0 and 2.2 s are past the end.
        {{"--size", "32x24", "--fps", "5", "--from", "1.8", "--to", "2.4"},
         "orvik: warning: --to 2.4 is past the project's end at 2 s; frames after it show only the background\n",
         {"frame-00009.png", "frame-00010.png", "frame-00011.png"}},
        {{"--size", "48x48", "--fps", "1", "--from", "1", "--to", "2.25"},
         stretched +
             "orvik: warning: --to 2.25 is past the project's end at 2 s; frames after it show only the background\n",
         {"frame-00001.png", "frame-00002.png"}},
        // A single frame at 0.25 s is frame 2.5, rounded up to 3.
        {{"--size", "32x24", "--from", "0.25", "--to", "0.25"}, "", {"frame-00003.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[1] + " " + c.options.back());
        FakeEngine engine;
        const fs::path out = freshDir("render-warn") / "out";
        std::vector<std::string> args = {"render", (kSource / "examples/project").string(), "--out", out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream sout, err;
        ASSERT_EQ(RunCommandLine(args, engine, sout, err), 0) << err.str();
        const std::string text = err.str();
        EXPECT_EQ(text.substr(0, text.find('\r')), c.warnings) << text;
        EXPECT_EQ(text.find("warning", c.warnings.size()), std::string::npos) << "said once: " << text;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(out)) files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
        fs::remove_all(out.parent_path());
    }
}

TEST(RenderCommand, AMissingImageIsReportedForEveryLayerThatNamesItOnce) {
    const fs::path dir = freshDir("render-missing-image");
    fs::create_directories(dir / "layers");
    json children = json::array();
    for (const char* guid : {"photo-a", "photo-b", "photo-c", "photo-d"}) {
        children.push_back({{"guid", guid}, {"type", 1}, {"duration", 1.0}});
        std::ofstream(dir / "layers" / (std::string(guid) + ".json")) << R"({"imagePath":"assets/gone.png"})";
    }
    const json project = {{"projectSize", {{"width", 8}, {"height", 4}}},
                          {"frameRate", 2},
                          {"root", {{"guid", "root"}, {"type", 0}, {"duration", 1.0}, {"childEntities", children}}}};
    std::ofstream(dir / "project.json") << project.dump();
    FakeEngine engine;
    engine.reloadLayersEachFrame = true;  // the engine asks again while the layers do not load
    std::ostringstream sout, err;
    ASSERT_EQ(RunCommandLine({"render", dir.string(), "--out", (dir / "out").string()}, engine, sout, err), 0)
        << err.str();
    ASSERT_EQ(engine.layerAnswers.size(), 4u * 3u);
    const std::string image = (fs::absolute(dir).lexically_normal() / "assets/gone.png").string();
    std::vector<std::string> expected;
    for (const char* guid : {"photo-d", "photo-c", "photo-b", "photo-a"})  // in the order asked for
        expected.push_back("orvik: warning: frame 0 (t=0.000 s): layer '" + std::string(guid) + "': the image '" +
                           image + "' does not exist");
    expected.push_back("[##############################] 2/2 frames");
    expected.push_back("orvik: 4 layers did not load: 'photo-a', 'photo-b', 'photo-c', 'photo-d'");
    EXPECT_EQ(terminalLines(err.str()), expected) << err.str();
    EXPECT_EQ(sout.str().rfind("wrote 2 frames to ", 0), 0u) << sout.str();
    fs::remove_all(dir);
}

TEST(RenderCommand, OneFrameIsSaidInTheSingular) {
    FakeEngine engine;
    const fs::path out = freshDir("render-one") / "out";
    std::ostringstream sout, err;
    ASSERT_EQ(renderExample(engine, out, {"--from", "0.5", "--to", "0.5"}, sout, err), 0) << err.str();
    EXPECT_EQ(sout.str().rfind("wrote 1 frame to " + out.string() + " in ", 0), 0u) << sout.str();
    EXPECT_EQ(terminalLines(err.str()), (std::vector<std::string>{"[##############################] 1/1 frames"}));
    fs::remove_all(out.parent_path());
}

TEST(RenderCommand, AnOutputFolderThatTakesNoFilesIsReportedOnceBeforeTheEngineStarts) {
    const fs::path dir = freshDir("render-out");
    std::ofstream(dir / "file") << "x";
    // A folder that exists and refuses new files: read-only for a user, /proc/self even for root.
    fs::path locked = dir / "locked";
    int lockedError = EACCES;
    if (::geteuid() == 0) {
        locked = "/proc/self";
        lockedError = ENOENT;
    } else {
        fs::create_directories(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    struct Case {
        fs::path out;
        std::string message;
    };
    const std::vector<Case> cases = {
        {locked, "orvik: cannot write into the output folder '" + locked.string() +
                     "': " + std::generic_category().message(lockedError) + "\n"},
        {dir / "file" / "out", "orvik: cannot create the output folder '" + (dir / "file" / "out").string() +
                                   "': " + std::generic_category().message(ENOTDIR) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.string());
        FakeEngine engine;
        std::ostringstream sout, err;
        EXPECT_EQ(RunCommandLine({"render", (kSource / "examples/project").string(), "--out", c.out.string(),
                                  "--size", "32x24"},
                                 engine, sout, err),
                  1);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(engine.frames, 0);  // never booted
        EXPECT_TRUE(engine.methods.empty());
    }
    std::error_code ec;
    if (fs::exists(dir / "locked", ec)) fs::permissions(dir / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir);
}

TEST(RenderCommand, ALayerJsonThatDoesNotParseIsNamedOnceAndLeftOut) {
    const fs::path dir = freshDir("render-notjson");
    fs::create_directories(dir / "layers");
    const auto photo = [](const std::string& guid) {
        return json{{"guid", guid}, {"type", 1},          {"enable", true},        {"enable3D", false},
                    {"bind", nullptr}, {"start", 0.0},      {"duration", 1.0},       {"parameters", json::array()},
                    {"childEntities", json::array()},       {"childEffects", json::array()}};
    };
    // The broken layer appears twice in the tree, so the engine asks for it twice.
    json root = photo("root");
    root["type"] = 0;
    root["childEntities"] = json::array({photo("photo-cut"), photo("photo-ok"), photo("photo-cut")});
    std::ofstream(dir / "project.json")
        << json{{"projectSize", {{"width", 8}, {"height", 6}}}, {"frameRate", 10}, {"duration", 0.2}, {"root", root}}
               .dump();
    std::ofstream(dir / "layers" / "photo-cut.json") << "{\n  \"parameters\": [\n";
    std::ofstream(dir / "layers" / "photo-ok.json") << R"({"parameters":[]})";
    FakeEngine engine;
    std::ostringstream sout, err;
    ASSERT_EQ(RunCommandLine({"render", dir.string(), "--out", (dir / "out").string()}, engine, sout, err), 0)
        << err.str();
    // Served as it is, to the engine that leaves the layer out; the other layer is untouched.
    EXPECT_EQ(engine.layerAnswers,
              (std::vector<std::string>{"{\n  \"parameters\": [\n", R"({"parameters":[]})", "{\n  \"parameters\": [\n"}));
    const std::string text = err.str();
    const std::string head = "orvik: warning: layer 'photo-cut': '" + (dir / "layers" / "photo-cut.json").string() +
                             "' is not valid JSON: ";
    // The text ends on line 3, which is empty: the missing value would be its first character.
    const std::string tail = " at line 3, column 1; the layer does not load\n";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    const std::size_t end = text.find('\n');
    EXPECT_EQ(text.substr(end + 1 - tail.size(), tail.size()), tail) << text;
    EXPECT_EQ(text.find("warning", head.size()), std::string::npos) << "said once: " << text;
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "frame-00001.png"));
    fs::remove_all(dir);
}

TEST(EventJsonLine, PrintsNullTextsAsNull) {
    host::HostEvent e;
    e.kind = "getRenderLayerJsonData";
    e.args = {{"guid", nullptr}, {"type", 1}};
    EXPECT_EQ(EventJsonLine(e), R"({"event":"getRenderLayerJsonData","guid":null,"type":1})");
    EXPECT_EQ(ProgressBar(12, 40, 10), "[###       ] 12/40 frames");
    EXPECT_EQ(ProgressBar(0, 0, 4), "[####] 0/0 frames");
}

}  // namespace
}  // namespace commands_test
