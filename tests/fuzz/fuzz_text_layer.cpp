// Fuzz target: a text layer's parameters, from the command-line host's project folder to the frame.
//
// The engine boots once (a recording host, a 64x64 screen). A scratch project folder holds
// assets/DejaVuSans.ttf, a truncated copy of it (assets/bad.ttf), an emoji folder assets/emoji/
// with two small pictures and a symlink to a picture outside the folder, and next to the project a
// folder outside it with a font and a picture. An input is a text of lines, each one field of the
// text layer (the first byte names the field, the rest is its value; unknown lines are skipped):
//   c<text>        "TextContent" as written (escaped "\uXXXX" units, plain text, or both)
//   u<text>        "TextContent" as the "\u" escapes of the UTF-16 units of the UTF-8 text
//   r<n> <text>    "TextContent" as the text written n times (at most 512 KiB in all: past the
//                  content cap in escapes, and quick to pass as JSON through host and engine)
//   L / R<text>    "TextLoadFontSize" / "TextRenderFontSize" value text
//   F / B / E<p>   "TextFontPath" / "TextFallbackFontPath" / "TextEmojiFontPath"; each "|" part of
//                  <p> that is a name below becomes that path, any other part stays as written:
//                  good missing up ctrl abs outside folder emoji png json dev bad empty
//   C / G<text>    "CharacterColor" value / "CharacterGradientColor" value
//   W / S<text>    "TextWordSpacing" / "TextLineSpacing" value text
//   A / Y<text>    "TextAlignment" / "TextLayout" value text
//   X<name>=<type>=<value>   any other parameter record
//   -<name>        leaves that parameter out
// The layer record goes through the host's path resolution (apps/orvik/Project.cpp), as
// `orvik render` sends it: a record the host refuses never reaches the engine. The paths the host
// lets through must name places inside the project folder. The engine then loads the layer
// ("LoadEntity") and draws a frame; every message must be answered exactly once, and no task
// failure may go unobserved. Then a known-good text layer is loaded and drawn: its frame must
// equal the one drawn at start-up, so a hostile layer leaves nothing behind that changes the next.
//
// What is read inside the folder is the host's part; the engine's own check covered here is the
// emoji folder's symlink out, whose picture it must skip.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/orvik/Project.h"
#include "host/EngineBoot.h"
#include "host/HostJson.h"
#include "host/orvik_engine_c_api.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orvik::host::HostString;

namespace {

constexpr int kScreen = 64;
constexpr double kFps = 30;
// More frames than loading and drawing one text layer needs.
constexpr int kMaxFramesPerMessage = 400;
// The most content bytes an "r" line makes.
constexpr std::size_t kMaxRepeatedBytes = 512u << 10;

std::shared_ptr<orvik::host::RecordingHost> g_host;
fs::path g_dir;      // the project folder
fs::path g_outside;  // a folder next to it
std::vector<std::uint8_t> g_goodFrame;
int g_token = 0;

[[noreturn]] void Fail(const std::string& what, std::string_view input = {}) {
    std::fprintf(stderr, "fuzz_text_layer: %s\n  input: %.*s\n", what.c_str(), static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

void WritePicture(const fs::path& path, int side, std::uint8_t red) {
    orvik::Image image(side, side, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = red;
            p[1] = 40;
            p[2] = 80;
            p[3] = 255;
        }
    orvik::WritePNG(path, image);
}

ordered_json Record(const std::string& name, int type, const std::string& value) {
    return {{"name", name}, {"valueType", type}, {"value", value}, {"curve", ""}};
}

// The transform and blend records every layer carries.
std::vector<ordered_json> LayerRecords(const char* scale, const char* anchor, const char* size) {
    return {Record("Translate", 101, R"({"x":0,"y":0,"z":0})"), Record("Rotation", 101, R"({"x":0,"y":0,"z":0})"),
            Record("Scale", 101, scale),   Record("Anchor", 100, anchor),
            Record("Size", 100, size),     Record("Opacity", 0, "1.0"),
            Record("BlendMode", 2, "0")};
}

// The parameters of a text layer filling the 64x64 frame with "Hi" in DejaVu Sans.
std::vector<ordered_json> GoodTextParameters() {
    std::vector<ordered_json> p = LayerRecords(R"({"x":1,"y":1,"z":1})", R"({"x":0.5,"y":0.5})", R"({"x":64,"y":64})");
    const std::vector<ordered_json> text = {Record("TextContent", 200, "\\u0048\\u0069"),
                                            Record("TextFontPath", 200, "assets/DejaVuSans.ttf"),
                                            Record("TextFallbackFontPath", 200, ""),
                                            Record("TextEmojiFontPath", 200, "assets/emoji"),
                                            Record("TextLoadFontSize", 2, "40"),
                                            Record("TextRenderFontSize", 2, "40"),
                                            Record("TextLayout", 2, "0"),
                                            Record("TextAlignment", 2, "1"),
                                            Record("TextWordSpacing", 0, "0"),
                                            Record("TextLineSpacing", 0, "0"),
                                            Record("CharacterColor", 106, R"({"r":1,"g":1,"b":1,"a":1})"),
                                            Record("CharacterGradientColor", 200, "[]"),
                                            Record("TextBgGradientColor", 200, "[]"),
                                            Record("TextUnderlineGradientColor", 200, "[]"),
                                            Record("TextStrikethroughGradientColor", 200, "[]")};
    p.insert(p.end(), text.begin(), text.end());
    return p;
}

// The root entity holding one text layer.
ordered_json RootWith(const std::string& guid, const std::vector<ordered_json>& parameters) {
    ordered_json text = {{"guid", guid},      {"type", 6},        {"enable", true},
                         {"enable3D", false}, {"bind", nullptr},  {"start", 0.0},
                         {"duration", 10.0},  {"parameters", parameters}, {"childEffects", nullptr}};
    ordered_json root = {{"guid", "root"},        {"type", 0},         {"enable", true},
                         {"enable3D", false},     {"bind", nullptr},   {"start", 0.0},
                         {"duration", 10.0},
                         {"parameters", LayerRecords(R"({"x":64,"y":64,"z":1})", R"({"x":0,"y":0})", R"({"x":1,"y":1})")},
                         {"childEffects", nullptr}};
    root["childEntities"] = ordered_json::array({text});
    return root;
}

struct Answer {
    HostString result;
    bool hasException = false;
};

// Sends one message and runs frames until it is answered; aborts unless it is answered once.
Answer Send(const std::string& method, const std::string& args, std::string_view input) {
    const std::string token = "text-" + std::to_string(g_token++);
    const ordered_json envelope = {{"method", method}, {"args", args}, {"completed", token}};
    g_host->ClearEvents();
    OnOrvikEngineMessageReceived(envelope.dump().c_str());
    for (int frame = 0; frame < kMaxFramesPerMessage && g_host->CountOf("onMethodCompleted") == 0; ++frame) {
        orvik::FrameLoop::RunOneFrame();
        g_host->AnswerPendingNativeRequests();
    }
    // A few frames more: a second completion, or a late failure of the message, shows here.
    for (int frame = 0; frame < 2; ++frame) orvik::FrameLoop::RunOneFrame();
    const auto completions = g_host->EventsOf("onMethodCompleted");
    if (completions.size() != 1)
        Fail(method + " was answered " + std::to_string(completions.size()) + " times", input);
    if (completions[0].Text("completed") != HostString(token)) Fail(method + " was answered for another token", input);
    return {completions[0].Text("result"), completions[0].args.value("hasException", false)};
}

std::string LoadArgs(const ordered_json& root) {
    orvik::cli::RenderSettings settings;
    settings.rootJson = root.dump();
    for (const auto& m : orvik::cli::SetupMessages(settings))
        if (m.method == "LoadEntity") return m.args.value_or(std::string());
    Fail("the host makes no LoadEntity message");
}

// The first frame, as `orvik render` asks for it.
std::string FrameArgs() {
    return orvik::cli::RenderFrameMessage({0.0}, 0, kFps).args.value_or(std::string());
}

// The known-good layer's frame, as its pixels.
std::vector<std::uint8_t> DrawGoodLayer(std::string_view input) {
    ordered_json root = orvik::cli::ResolveAssetPaths(RootWith("good-text", GoodTextParameters()), g_dir);
    const Answer load = Send("LoadEntity", LoadArgs(root), input);
    if (load.hasException) Fail("the known-good text layer does not load", input);
    const Answer frame = Send("RenderFrame", FrameArgs(), input);
    if (frame.hasException || frame.result != HostString("true")) Fail("the known-good text layer does not draw", input);
    const auto buffers = g_host->EventsOf("OnFrameBufferAvailable");
    if (buffers.size() != 1 || !buffers[0].bytes) Fail("the known-good frame gave no pixels", input);
    return *buffers[0].bytes;
}

// ---- the input ----

std::string PathNamed(const std::string& part) {
    if (part == "good") return "assets/DejaVuSans.ttf";
    if (part == "missing") return "assets/none.ttf";
    if (part == "up") return "../x";
    if (part == "ctrl") return "assets/Deja\nVuSans.ttf";
    if (part == "abs") return (g_dir / "assets" / "DejaVuSans.ttf").string();
    if (part == "outside") return (g_outside / "x.ttf").string();
    if (part == "folder") return "assets";
    if (part == "emoji") return "assets/emoji";
    if (part == "png") return "assets/emoji/a.png";
    if (part == "json") return "layers/good-text.json";
    if (part == "dev") return "/dev/zero";
    if (part == "bad") return "assets/bad.ttf";
    if (part == "empty") return "";
    return part;
}

std::string PathValue(std::string_view value) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = value.find('|', start);
        out += PathNamed(std::string(value.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) return out;
        out += '|';
        start = bar + 1;
    }
}

// The "\u" escapes of the UTF-16 units of a UTF-8 text (invalid bytes become U+FFFD).
std::string EscapedUnits(std::string_view utf8) {
    const std::string text = ZRHostJson::SanitizeUtf8(utf8);
    std::string out;
    auto unit = [&out](unsigned u) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04X", u & 0xFFFFu);
        out += buffer;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        unsigned cp = length == 1 ? b : length == 2 ? (b & 0x1Fu) : length == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        i += static_cast<std::size_t>(length);
        if (cp >= 0x10000) {
            unit(0xD800u + ((cp - 0x10000u) >> 10));
            unit(0xDC00u + ((cp - 0x10000u) & 0x3FFu));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string Repeated(std::string_view value) {
    const std::size_t space = value.find(' ');
    const std::string count(value.substr(0, space));
    const std::string_view piece = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    long n = std::strtol(count.c_str(), nullptr, 10);
    if (piece.empty() || n <= 0) return std::string();
    n = std::min<long>(n, static_cast<long>(kMaxRepeatedBytes / piece.size()));
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) out += piece;
    return out;
}

void SetParameter(std::vector<ordered_json>& parameters, const std::string& name, int type, std::string value) {
    for (auto& p : parameters)
        if (p["name"] == name) {
            p["valueType"] = type;
            p["value"] = std::move(value);
            return;
        }
    parameters.push_back(Record(name, type, value));
}

std::vector<ordered_json> ParametersOf(std::string_view input) {
    std::vector<ordered_json> parameters = GoodTextParameters();
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Record texts travel as JSON, which holds UTF-8 only; the fields of the paths may then
        // differ from the bytes as written, as they would on the way from any host.
        const std::string value = ZRHostJson::SanitizeUtf8(line.substr(1));
        switch (line[0]) {
            case 'c': SetParameter(parameters, "TextContent", 200, value); break;
            case 'u': SetParameter(parameters, "TextContent", 200, EscapedUnits(line.substr(1))); break;
            case 'r': SetParameter(parameters, "TextContent", 200, Repeated(value)); break;
            case 'L': SetParameter(parameters, "TextLoadFontSize", 2, value); break;
            case 'R': SetParameter(parameters, "TextRenderFontSize", 2, value); break;
            case 'F': SetParameter(parameters, "TextFontPath", 200, PathValue(value)); break;
            case 'B': SetParameter(parameters, "TextFallbackFontPath", 200, PathValue(value)); break;
            case 'E': SetParameter(parameters, "TextEmojiFontPath", 200, PathValue(value)); break;
            case 'C': SetParameter(parameters, "CharacterColor", 106, value); break;
            case 'G': SetParameter(parameters, "CharacterGradientColor", 200, value); break;
            case 'W': SetParameter(parameters, "TextWordSpacing", 0, value); break;
            case 'S': SetParameter(parameters, "TextLineSpacing", 0, value); break;
            case 'A': SetParameter(parameters, "TextAlignment", 2, value); break;
            case 'Y': SetParameter(parameters, "TextLayout", 2, value); break;
            case 'X': {
                const std::size_t a = value.find('=');
                const std::size_t b = a == std::string::npos ? a : value.find('=', a + 1);
                if (b == std::string::npos) break;
                const int type = std::atoi(value.substr(a + 1, b - a - 1).c_str());
                SetParameter(parameters, value.substr(0, a), type, value.substr(b + 1));
                break;
            }
            case '-':
                std::erase_if(parameters, [&value](const ordered_json& p) { return p["name"] == value; });
                break;
            default: break;
        }
    }
    return parameters;
}

// The real path of a place, whether it exists or not. A name too long for the system makes the
// real path unknowable from there on: the existing part above it decides.
fs::path RealPath(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    if (!error) return real;
    fs::path head = path.lexically_normal();
    fs::path rest;
    while (head.has_relative_path()) {
        rest = rest.empty() ? head.filename() : head.filename() / rest;
        head = head.parent_path();
        real = fs::weakly_canonical(head, error);
        if (!error) return (real / rest).lexically_normal();
    }
    return head;
}

// The paths the host lets through name places inside the project folder, or nothing.
void CheckConfined(const ordered_json& root, std::string_view input) {
    const fs::path dir = fs::canonical(g_dir);
    for (const auto& p : root["childEntities"][0]["parameters"]) {
        const std::string name = p.value("name", std::string());
        if (name != "TextFontPath" && name != "TextFallbackFontPath" && name != "TextEmojiFontPath") continue;
        const std::string value = p.value("value", std::string());
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = name == "TextFallbackFontPath" ? value.find('|', start) : std::string::npos;
            const std::string part = value.substr(start, bar == std::string::npos ? bar : bar - start);
            if (!part.empty()) {
                if (std::any_of(part.begin(), part.end(), [](char c) {
                        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                    }))
                    Fail("the host let a path with a control character through: " + name, input);
                const fs::path path(part);
                const fs::path real = RealPath(path);
                const auto [d, r] = std::mismatch(dir.begin(), dir.end(), real.begin(), real.end());
                if (!path.is_absolute() || d != dir.end())
                    Fail("the host let " + name + " '" + part + "' through, which is not inside the project folder",
                         input);
            }
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string id = std::to_string(::getpid());
    const fs::path scratch = fs::temp_directory_path() / ("orvik-fuzz-text-" + id);
    g_dir = scratch / "project";
    g_outside = scratch / "outside";
    fs::create_directories(g_dir / "assets" / "emoji");
    fs::create_directories(g_dir / "layers");
    fs::create_directories(g_outside);
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    fs::copy_file(font, g_dir / "assets" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(font, g_outside / "x.ttf", fs::copy_options::overwrite_existing);
    {
        std::ifstream in(font, std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(g_dir / "assets" / "bad.ttf", std::ios::binary) << head;
    }
    WritePicture(g_dir / "assets" / "emoji" / "a.png", 4, 200);
    WritePicture(g_dir / "assets" / "emoji" / "\xF0\x9F\x98\x80.png", 8, 100);  // U+1F600
    WritePicture(g_outside / "x.png", 4, 10);
    std::error_code ignored;
    fs::remove(g_dir / "assets" / "emoji" / "x.png", ignored);
    fs::create_symlink(g_outside / "x.png", g_dir / "assets" / "emoji" / "x.png");

    g_host = std::make_shared<orvik::host::RecordingHost>();
    orvik::host::HostEnvironment::InstallAll(g_host);
    // The host answers each layer JSON from the folder, as `orvik render` does; a refused one is "".
    g_host->SetLayerJsonProvider([](const HostString& guid, int32_t) -> HostString {
        try {
            return orvik::cli::LoadLayerJson(g_dir, guid);
        } catch (const orvik::cli::ProjectError&) {
            return std::string();
        }
    });
    const auto persistent = scratch / "persistent";
    orvik::OrvikEngineBoot({.persistentDataPath = persistent.string(), .screenWidth = kScreen, .screenHeight = kScreen});
    orvik::SetUnobservedExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Fail(std::string("unobserved task failure: ") + e.what());
        } catch (...) {
            Fail("unobserved task failure of a non-standard exception");
        }
    });
    for (int i = 0; i < 5 && !g_host->MessageEntry(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!g_host->MessageEntry()) Fail("the engine did not register its message entry");

    orvik::cli::RenderSettings settings;
    settings.projectSize = settings.renderSize = {kScreen, kScreen};
    settings.frameRate = kFps;
    for (const auto& m : orvik::cli::SetupMessages(settings))
        if (m.method != "LoadEntity" && Send(m.method, m.args.value_or(std::string()), "").hasException)
            Fail(m.method + " failed at start-up");
    std::ofstream(g_dir / "layers" / "good-text.json") << ordered_json({{"parameters", GoodTextParameters()}}).dump();
    g_goodFrame = DrawGoodLayer("");
    // The text must show: a frame of the background colour alone would let any loss pass.
    bool varies = false;
    for (std::size_t i = 4; i < g_goodFrame.size() && !varies; i += 4)
        varies = !std::equal(g_goodFrame.begin(), g_goodFrame.begin() + 4, g_goodFrame.begin() + static_cast<long>(i));
    if (!varies) Fail("the known-good text layer draws nothing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<ordered_json> parameters = ParametersOf(input);
    ordered_json root;
    try {
        // The host refuses a record naming a path it cannot confine; the engine never sees it.
        root = orvik::cli::ResolveAssetPaths(RootWith("fuzz-text", parameters), g_dir);
        std::ofstream(g_dir / "layers" / "fuzz-text.json", std::ios::trunc)
            << ordered_json({{"parameters", parameters}}).dump();
    } catch (const orvik::cli::ProjectError&) {
        return 0;
    } catch (const std::exception& e) {
        Fail(std::string("an error that is not the host's refusal escaped: ") + e.what(), input);
    }
    CheckConfined(root, input);

    Send("LoadEntity", LoadArgs(root), input);
    // One frame: near 1005 points the glyphs of a text cost most of an input, and a frame may
    // render them again.
    Send("RenderFrame", FrameArgs(), input);

    if (DrawGoodLayer(input) != g_goodFrame) Fail("the known-good text layer draws otherwise after this input", input);
    return 0;
}
