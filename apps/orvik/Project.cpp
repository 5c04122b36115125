#include "apps/orvik/Project.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace orvik::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ProjectError("cannot read '" + file.string() + "'");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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

bool isRelativePathCandidate(const std::string& s) {
    return !s.empty() && s.size() < 4096 && s.find("://") == std::string::npos && fs::path(s).is_relative() &&
           s.find('\n') == std::string::npos;
}

std::optional<std::string> resolved(const std::string& s, const fs::path& dir) {
    if (!isRelativePathCandidate(s)) return std::nullopt;
    std::error_code ec;
    const fs::path p = dir / s;
    if (!fs::exists(p, ec)) return std::nullopt;
    return fs::absolute(p, ec).lexically_normal().string();
}

std::string formatNumber(double v) { return ordered_json(v).dump(); }

}  // namespace

ordered_json ResolveAssetPaths(const ordered_json& value, const fs::path& dir) {
    if (value.is_object()) {
        ordered_json out = ordered_json::object();
        for (const auto& [key, v] : value.items()) out[key] = ResolveAssetPaths(v, dir);
        return out;
    }
    if (value.is_array()) {
        ordered_json out = ordered_json::array();
        for (const auto& v : value) out.push_back(ResolveAssetPaths(v, dir));
        return out;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (auto p = resolved(s, dir)) return *p;
        // A JSON text literal carried in a string ("\"assets/a.png\""), as image parameters are.
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
            ordered_json inner = ordered_json::parse(s, nullptr, false);
            if (inner.is_string())
                if (auto p = resolved(inner.get<std::string>(), dir)) return ordered_json(*p).dump();
        }
    }
    return value;
}

Project LoadProject(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ProjectError("project folder '" + dir.string() + "' does not exist");
    const fs::path file = dir / "project.json";
    ordered_json j = ordered_json::parse(readFile(file), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw ProjectError("'" + file.string() + "' is not a JSON object");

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
    p.root = ResolveAssetPaths(*root, p.dir);
    return p;
}

std::string LoadLayerJson(const fs::path& dir, const std::optional<std::string>& guid) {
    if (!guid || guid->empty() || *guid == "." || *guid == ".." ||
        guid->find_first_of("/\\") != std::string::npos || guid->find('\0') != std::string::npos)
        return std::string();
    const fs::path file = dir / "layers" / (*guid + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    ordered_json j = ordered_json::parse(s.str(), nullptr, false);
    if (j.is_discarded()) return s.str();  // the engine reports what it cannot read
    return ResolveAssetPaths(j, dir).dump();
}

RenderSettings MakeRenderSettings(const Project& project, const RenderOptions& options) {
    RenderSettings s;
    s.projectSize = project.projectSize;
    s.renderSize = options.size.value_or(project.renderSize);
    s.frameRate = options.fps.value_or(project.frameRate);
    s.from = options.from.value_or(0.0);
    s.to = options.to.value_or(project.duration);
    if (s.from > s.to)
        throw UsageError("--from " + formatNumber(s.from) + " is after the end time " + formatNumber(s.to));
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
    m.push_back({"UpdateProjectFrameRate", formatNumber(s.frameRate)});
    ordered_json color = {{"r", s.backgroundColor.r},
                          {"g", s.backgroundColor.g},
                          {"b", s.backgroundColor.b},
                          {"a", s.backgroundColor.a}};
    m.push_back({"UpdateProjectBackgroundColor", color.dump()});
    ordered_json load;
    load["preloadAllLayer"] = true;
    load["entityData"] = s.rootJson;
    m.push_back({"LoadEntity", load.dump()});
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
