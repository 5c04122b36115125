#include "apps/orvik/Project.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <utility>

#include "apps/orvik/HostFiles.h"
#include "project/entity/OrvikEntity.h"

namespace orvik::cli {

const int kMaxProjectJsonDepth = OrvikEntity::kMaxJsonDepth;

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::string readFile(const fs::path& file, std::uintmax_t maxBytes, std::string_view kind) {
    try {
        return ReadRegularFile(file, maxBytes, kind);
    } catch (const HostFileError& e) {
        throw ProjectError(e.what());
    }
}

struct TooDeep {};

// The parser's reason with its place at the end: "syntax error while parsing object key -
// unexpected end of input; expected string literal at line 3, column 5".
std::string parseErrorText(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (what.size() > 1 && what.front() == '[') {
        // "[json.exception.parse_error.101] " names the library's error class.
        if (const std::size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    }
    static constexpr std::string_view kHead = "parse error at ";
    if (what.rfind(kHead, 0) != 0) return what;
    const std::size_t colon = what.find(": ", kHead.size());
    if (colon == std::string::npos) return what;
    std::string place = what.substr(kHead.size(), colon - kHead.size());
    // Without line information the library gives the byte count alone.
    if (!place.empty() && place.find_first_not_of("0123456789") == std::string::npos) place = "byte " + place;
    return what.substr(colon + 2) + " at " + place;
}

// The JSON of `text`, discarded when it is not JSON (with `error` set to the parser's reason and
// place); throws TooDeep past kMaxProjectJsonDepth.
ordered_json parseLimited(const std::string& text, std::string& error) {
    const auto limitDepth = [](int depth, ordered_json::parse_event_t event, ordered_json&) {
        if ((event == ordered_json::parse_event_t::object_start || event == ordered_json::parse_event_t::array_start) &&
            depth >= kMaxProjectJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return ordered_json::parse(text, limitDepth, true);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number too large for a double (which has no place).
        error = parseErrorText(e);
        return ordered_json(ordered_json::value_t::discarded);
    }
}

std::string notValidJsonText(const fs::path& file, const std::string& error) {
    return "'" + file.string() + "' is not valid JSON: " + error;
}

std::string tooDeepText(const fs::path& file) {
    return "'" + file.string() + "' nests deeper than " + std::to_string(kMaxProjectJsonDepth) + " levels";
}

double number(const ordered_json& j, const char* key, const fs::path& file) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        throw ProjectError("'" + file.string() + "': \"" + key + "\" must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) throw ProjectError("'" + file.string() + "': \"" + key + "\" must be finite");
    return v;
}

FrameSize size(const ordered_json& j, const char* key, const fs::path& file) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object())
        throw ProjectError("'" + file.string() + "': \"" + key + "\" must be an object {\"width\",\"height\"}");
    const double w = number(*it, "width", file);
    const double h = number(*it, "height", file);
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || w != std::floor(w) || h != std::floor(h))
        throw ProjectError("'" + file.string() + "': \"" + key + "\" needs whole sides from 1 to 16384");
    return FrameSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isPathCandidate(const std::string& s) {
    return !s.empty() && s.size() < 4096 && s.find("://") == std::string::npos &&
           s.find_first_of(std::string("\n\0", 2)) == std::string::npos;
}

// Whether `p` (absolute, normal) is `folder` or lies under it.
bool inside(const fs::path& p, const fs::path& folder) {
    const fs::path relative = p.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

struct Folder {
    fs::path dir;   // absolute, normal
    fs::path real;  // with every symlink resolved
};

Folder folderOf(const fs::path& dir) {
    std::error_code ec;
    Folder f;
    f.dir = fs::absolute(dir, ec).lexically_normal();
    f.real = fs::weakly_canonical(f.dir, ec);
    if (ec) f.real = f.dir;
    return f;
}

// Keys whose value names a folder: a folder outside the project is refused like a file there.
bool isFolderKey(const std::string& key) { return key == "TextEmojiFontPath"; }
// Keys whose value is a "|" list of paths: every part is resolved and confined on its own.
bool isPathListKey(const std::string& key) { return key == "TextFallbackFontPath"; }
// Keys whose value is always a path: a missing one becomes its absolute path under the folder (so
// the engine never looks it up anywhere else), and a control character in it is refused.
bool isPathKey(const std::string& key) {
    return key == "imagePath" || key == "TextFontPath" || isFolderKey(key) || isPathListKey(key);
}
// A parameter record {"name": N, "value": V} whose name is one of the text keys above: V is taken
// as the value of key N.
bool isNamedPathParameter(const std::string& name) { return name != "imagePath" && isPathKey(name); }

// The first control character (U+0000 to U+001F, U+007F) of a text as "U+000A"; "" for none.
std::string controlCharacter(const std::string& s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char text[8];
            std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(u));
            return text;
        }
    }
    return {};
}

// A text shown in an error on one line: control characters as "\u000A".
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char text[8];
            std::snprintf(text, sizeof(text), "\\u%04X", static_cast<unsigned>(u));
            out += text;
        } else {
            out += c;
        }
    }
    return out;
}

std::string placeText(const std::string& layer) { return layer.empty() ? "project.json: " : "layer '" + layer + "': "; }

// The absolute path a string names when it names a file of the folder (or a missing image under
// it); none when the string is not such a path. Throws ProjectError naming the layer, the key and
// the path for a file outside the folder (through "..", an absolute path or a symlink), for
// anything but a regular file or a folder, and for a file over its size limit.
std::optional<std::string> resolved(const std::string& s, const Folder& folder, const std::string& layer,
                                    const std::string& key) {
    if (isPathKey(key) && !s.empty()) {
        if (const std::string c = controlCharacter(s); !c.empty())
            throw ProjectError(placeText(layer) + "\"" + key + "\" names '" + printable(s) +
                               "', which holds the control character " + c);
    }
    if (!isPathCandidate(s)) return std::nullopt;
    const bool missingStaysUnder = isPathKey(key);
    const fs::path given(s);
    std::error_code ec;
    const fs::path full = fs::absolute(given.is_absolute() ? given : folder.dir / given, ec).lexically_normal();
    if (ec) return std::nullopt;
    const auto refuse = [&](const std::string& why) -> ProjectError {
        return ProjectError(placeText(layer) + "\"" + key + "\" names '" + s + "', " + why);
    };
    const std::string leaves = "which leaves the project folder '" + folder.dir.string() + "'";
    const fs::file_status status = fs::status(full, ec);
    if (!fs::exists(status)) {
        // A missing image or font stays missing: named under the folder, never looked up elsewhere.
        if (!missingStaysUnder) return std::nullopt;
        if (!inside(full, folder.dir)) throw refuse(leaves);
        return full.string();
    }
    const fs::path real = fs::canonical(full, ec);
    if (ec || !inside(real, folder.real)) {
        // A folder elsewhere is no project file, unless the key names a folder.
        if (fs::is_directory(status) && !isFolderKey(key)) return std::nullopt;
        throw refuse(leaves);
    }
    if (!fs::is_directory(status)) {
        if (!fs::is_regular_file(status)) throw refuse("which is not a regular file");
        const std::uintmax_t size = fs::file_size(full, ec);
        const std::uintmax_t limit = AssetSizeLimit(full);
        if (!ec && size > limit)
            throw refuse("of " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(limit) +
                         " bytes");
    }
    return full.string();
}

// A number as a JSON text, for the arguments of host messages.
std::string jsonNumber(double v) { return ordered_json(v).dump(); }

// "4:3" for 320x240.
std::string aspectText(FrameSize s) {
    const int d = std::gcd(s.width, s.height);
    return std::to_string(s.width / d) + ":" + std::to_string(s.height / d);
}

std::string sizeText(FrameSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Whether `size` has the aspect of `canvas` as closely as whole pixels allow: one of its sides is
// the other one scaled by the canvas's aspect and rounded.
bool sameAspect(FrameSize size, FrameSize canvas) {
    // |h - w*H/W| <= 1/2  <=>  |2(h*W - w*H)| <= W, and alike for the width with H.
    const std::int64_t cross = 2 * (static_cast<std::int64_t>(size.height) * canvas.width -
                                    static_cast<std::int64_t>(size.width) * canvas.height);
    const std::int64_t off = cross < 0 ? -cross : cross;
    return off <= canvas.width || off <= canvas.height;
}

}  // namespace

ordered_json ResolveAssetPaths(ordered_json value, const fs::path& dir, const std::string& layer) {
    const Folder folder = folderOf(dir);
    struct Item {
        ordered_json* value;
        std::string layer;  // the guid of the nearest entity around it
        std::string key;    // the key it is the value of (an array's items: the array's)
    };
    // Walked with an explicit stack: the nesting of the input never deepens the call stack.
    std::vector<Item> pending{{&value, layer, std::string()}};
    while (!pending.empty()) {
        Item item = std::move(pending.back());
        pending.pop_back();
        ordered_json& v = *item.value;
        if (v.is_object()) {
            if (auto g = v.find("guid"); g != v.end() && g->is_string()) item.layer = g->get<std::string>();
            std::string named;
            if (auto n = v.find("name"); n != v.end() && n->is_string() && isNamedPathParameter(n->get<std::string>()))
                named = n->get<std::string>();
            for (auto it = v.begin(); it != v.end(); ++it)
                pending.push_back({&it.value(), item.layer, !named.empty() && it.key() == "value" ? named : it.key()});
            continue;
        }
        if (v.is_array()) {
            for (auto& child : v) pending.push_back({&child, item.layer, item.key});
            continue;
        }
        if (!v.is_string()) continue;
        const std::string& s = v.get_ref<const std::string&>();
        // A JSON text literal carried in a string ("\"assets/a.png\""), as image parameters are.
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
            ordered_json inner = ordered_json::parse(s, nullptr, false);
            if (inner.is_string()) {
                if (auto p = resolved(inner.get<std::string>(), folder, item.layer, item.key))
                    v = ordered_json(*p).dump();
                continue;
            }
        }
        if (isPathListKey(item.key) && s.find('|') != std::string::npos) {
            // Each part of the list on its own; empty parts stay empty.
            std::string joined;
            for (std::size_t start = 0;;) {
                const std::size_t bar = s.find('|', start);
                const std::string part = s.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                joined += resolved(part, folder, item.layer, item.key).value_or(part);
                if (bar == std::string::npos) break;
                joined += '|';
                start = bar + 1;
            }
            v = joined;
            continue;
        }
        if (auto p = resolved(s, folder, item.layer, item.key)) v = *p;
    }
    return value;
}

Project LoadProject(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ProjectError("project folder '" + dir.string() + "' does not exist");
    const fs::path file = dir / "project.json";
    ordered_json j;
    std::string parseError;
    try {
        j = parseLimited(readFile(file, kMaxProjectJsonBytes, "a project.json"), parseError);
    } catch (const TooDeep&) {
        throw ProjectError(tooDeepText(file));
    }
    if (j.is_discarded()) throw ProjectError(notValidJsonText(file, parseError));
    if (!j.is_object()) throw ProjectError("'" + file.string() + "' is not a JSON object");

    Project p;
    p.dir = fs::absolute(dir, ec).lexically_normal();
    p.projectSize = size(j, "projectSize", file);
    p.renderSize = j.contains("renderSize") ? size(j, "renderSize", file) : p.projectSize;
    if (j.contains("frameRate")) p.frameRate = number(j, "frameRate", file);
    if (p.frameRate <= 0) throw ProjectError("'" + file.string() + "': \"frameRate\" must be positive");
    auto root = j.find("root");
    if (root == j.end() || !root->is_object())
        throw ProjectError("'" + file.string() + "': \"root\" must be the root entity object");
    if (j.contains("duration")) {
        p.duration = number(j, "duration", file);
    } else if (root->contains("duration") && (*root)["duration"].is_number()) {
        p.duration = (*root)["duration"].get<double>();
    } else {
        throw ProjectError("'" + file.string() + "': \"duration\" is missing");
    }
    if (p.duration < 0) throw ProjectError("'" + file.string() + "': \"duration\" must not be negative");
    if (auto c = j.find("backgroundColor"); c != j.end()) {
        if (!c->is_object()) throw ProjectError("'" + file.string() + "': \"backgroundColor\" must be {r,g,b,a}");
        // An absent component takes its default; a present one must be a number.
        const auto component = [&](const char* key, double fallback) {
            auto it = c->find(key);
            if (it == c->end()) return fallback;
            if (!it->is_number())
                throw ProjectError("'" + file.string() + "': \"backgroundColor\" component \"" + key +
                                   "\" must be a number");
            return it->get<double>();
        };
        p.backgroundColor.r = component("r", 0.0);
        p.backgroundColor.g = component("g", 0.0);
        p.backgroundColor.b = component("b", 0.0);
        p.backgroundColor.a = component("a", 1.0);
    }
    p.root = ResolveAssetPaths(std::move(*root), p.dir);
    return p;
}

std::string LoadLayerJson(const fs::path& dir, const std::optional<std::string>& guid, std::string* missingImage,
                          std::string* notJson) {
    if (!guid || guid->empty() || *guid == "." || *guid == ".." ||
        guid->find_first_of("/\\") != std::string::npos || guid->find('\0') != std::string::npos)
        return std::string();
    const fs::path file = dir / "layers" / (*guid + ".json");
    std::error_code ec;
    if (!fs::exists(fs::status(file, ec))) return std::string();
    const Folder folder = folderOf(dir);
    if (const fs::path real = fs::canonical(file, ec); ec || !inside(real, folder.real))
        throw ProjectError("layer '" + *guid + "': '" + file.string() + "' leaves the project folder '" +
                           folder.dir.string() + "'");
    std::string text;
    try {
        text = ReadRegularFile(file, kMaxLayerJsonBytes, "a layer JSON");
    } catch (const HostFileError& e) {
        throw ProjectError("layer '" + *guid + "': " + e.what());
    }
    ordered_json j;
    std::string parseError;
    try {
        j = parseLimited(text, parseError);
    } catch (const TooDeep&) {
        throw ProjectError("layer '" + *guid + "': " + tooDeepText(file));
    }
    if (j.is_discarded()) {
        // Served as it is: the engine fails to read it and the layer stays out of the frames.
        if (notJson) *notJson = notValidJsonText(file, parseError);
        return text;
    }
    j = ResolveAssetPaths(std::move(j), dir, *guid);
    if (missingImage && j.is_object()) {
        if (auto it = j.find("imagePath"); it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            if (!fs::is_regular_file(it->get_ref<const std::string&>(), ec)) *missingImage = it->get<std::string>();
    }
    return j.dump();
}

RenderSettings MakeRenderSettings(const Project& project, const RenderOptions& options) {
    RenderSettings s;
    s.projectSize = project.projectSize;
    s.renderSize = options.size.value_or(project.renderSize);
    s.frameRate = options.fps.value_or(project.frameRate);
    s.from = options.from.value_or(0.0);
    s.to = options.to.value_or(project.duration);
    if (s.from > s.to)
        throw UsageError("--from " + FormatNumber(s.from) + " is after the end time " + FormatNumber(s.to));
    // (to - from) * fps is the frame count up to rounding; an overflow gives infinity, refused too.
    if (!((s.to - s.from) * s.frameRate <= kMaxRenderFrames))
        throw UsageError("the range " + FormatNumber(s.from) + ".." + FormatNumber(s.to) + " s at " +
                         FormatNumber(s.frameRate) + " frames per second makes more than " +
                         std::to_string(static_cast<long long>(kMaxRenderFrames)) + " frames");
    const double first = std::round(s.from * s.frameRate);
    if (!(first <= kMaxFirstFrameNumber))
        throw UsageError("--from " + FormatNumber(s.from) + " at " + FormatNumber(s.frameRate) +
                         " frames per second starts at frame " + FormatNumber(first) +
                         ", past the highest frame number " + FormatNumber(kMaxFirstFrameNumber));
    s.firstFrameNumber = static_cast<std::uint64_t>(first);
    // The engine lays the project canvas out for the project size and draws it into the render
    // size, so another aspect stretches the picture.
    if (options.size && !sameAspect(*options.size, project.projectSize))
        s.warnings.push_back("--size " + sizeText(*options.size) + " (" + aspectText(*options.size) +
                             ") is not the project's aspect " + sizeText(project.projectSize) + " (" +
                             aspectText(project.projectSize) + "); the picture is stretched");
    if (options.to && *options.to > project.duration)
        s.warnings.push_back("--to " + FormatNumber(*options.to) + " is past the project's end at " +
                             FormatNumber(project.duration) + " s; frames after it show only the background");
    s.backgroundColor = project.backgroundColor;
    s.rootJson = project.root.dump();
    return s;
}

std::vector<double> FrameTimes(double from, double to, double fps) {
    std::vector<double> times;
    if (!(fps > 0) || !(to >= from)) return times;
    // Frames start at from + i/fps and must start before `to`; a tiny tolerance absorbs rounding.
    const double span = (to - from) * fps;
    const auto count = static_cast<std::size_t>(std::max(1.0, std::ceil(span - 1e-6)));
    times.reserve(count);
    for (std::size_t i = 0; i < count; ++i) times.push_back(from + static_cast<double>(i) / fps);
    return times;
}

std::vector<HostMessage> SetupMessages(const RenderSettings& s) {
    std::vector<HostMessage> m;
    ordered_json size;
    size["projectSize"] = {{"x", s.projectSize.width}, {"y", s.projectSize.height}};
    size["renderSize"] = {{"x", s.renderSize.width}, {"y", s.renderSize.height}};
    m.push_back({"UpdateProjectSizeAndRenderSize", size.dump()});
    m.push_back({"UpdateProjectFrameRate", jsonNumber(s.frameRate)});
    ordered_json color = {{"r", s.backgroundColor.r},
                          {"g", s.backgroundColor.g},
                          {"b", s.backgroundColor.b},
                          {"a", s.backgroundColor.a}};
    m.push_back({"UpdateProjectBackgroundColor", color.dump()});
    ordered_json load;
    load["preloadAllLayer"] = true;
    load["entityData"] = s.rootJson;
    m.push_back({"LoadEntity", load.dump()});
    // The engine's dynamic frame rate serves an idle preview: its countdown runs out while a frame
    // of the job is in flight and empties the texture pool, so every frame would allocate its
    // frame-sized textures anew. An export keeps the configured rate and its pooled textures.
    m.push_back({"SetDynamicsFrameRateEnable", std::string("false")});
    return m;
}

HostMessage RenderFrameMessage(const std::vector<double>& times, std::size_t index, double fps) {
    const double t = times.at(index);
    ordered_json a;
    a["time"] = t;
    if (t - 1.0 / fps >= 0) a["previousTime"] = t - 1.0 / fps;
    a["nextTime"] = t + 1.0 / fps;
    a["export"] = true;
    a["newExport"] = true;
    return {"RenderFrame", a.dump()};
}

}  // namespace orvik::cli
