#pragma once
// The project folder the command-line host renders, and the host messages that render it.
//
//   project.json       {"projectSize":{"width","height"}, "renderSize":{...}, "frameRate", "duration",
//                       "backgroundColor":{"r","g","b","a"}, "root": <root entity tree>}
//   layers/<guid>.json what the host answers to getRenderLayerJsonData for that entity
//   assets/            images, videos, fonts and packages, named by paths relative to the folder
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/orvik/CliOptions.h"

namespace orvik::cli {

class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProjectColor {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Project {
    std::filesystem::path dir;
    FrameSize projectSize;
    FrameSize renderSize;  // default: projectSize
    double frameRate = 30;
    double duration = 0;
    ProjectColor backgroundColor;
    nlohmann::ordered_json root;  // with asset paths resolved against dir
};

// The deepest JSON nesting the host reads in project.json and layer JSON: the engine's own cap for
// entity texts, so every tree the engine accepts can be given.
extern const int kMaxProjectJsonDepth;

// Reads dir/project.json; throws ProjectError naming the file and the field on any fault, also for
// JSON that nests deeper than kMaxProjectJsonDepth.
Project LoadProject(const std::filesystem::path& dir);

// Makes relative asset paths absolute: every string value (also one that is a JSON text literal,
// as parameter values of image and video type are) that names an existing file or folder relative
// to `dir` becomes that file's absolute path, and so does an "imagePath" naming a missing file
// under `dir`. Other values are unchanged. Project files stay in the folder: a string naming a file
// outside it (through "..", an absolute path or a symlink; the real path decides), an "imagePath"
// leading outside it, a name of anything but a regular file or a folder, or a file over its size
// limit (AssetSizeLimit) throws ProjectError naming the layer (the guid of the nearest entity
// around the string, else `layer`), the key and the path. Two keys of the text layer are read as
// paths of their own kind, both as object keys and as the "value" of a parameter record of that
// "name" (the error then names the parameter): "TextEmojiFontPath" names a folder, so a folder
// outside the project is refused too; "TextFallbackFontPath" is a "|" list, each part resolved
// and confined on its own. Walks without recursion.
nlohmann::ordered_json ResolveAssetPaths(nlohmann::ordered_json value, const std::filesystem::path& dir,
                                         const std::string& layer = std::string());

// What the host answers to getRenderLayerJsonData: dir/layers/<guid>.json with its asset paths
// resolved (written compact), its text unchanged when it is not JSON, and "" when there is no such
// file or the guid is not a plain file name. Throws ProjectError naming the layer and the file for
// a layer JSON the host refuses: one whose real path leaves the folder, that is not a regular file
// or over kMaxLayerJsonBytes, nests deeper than kMaxProjectJsonDepth, or names a file that
// ResolveAssetPaths refuses. With `missingImage`, an "imagePath" of the layer that names no regular
// file (the photo layer then draws nothing) is stored there, resolved; it is left alone otherwise.
// With `notJson`, a layer JSON that does not parse gets there why ("'<file>' is not valid JSON:
// <the parser's reason> at line L, column C"); the text is still served as it is.
std::string LoadLayerJson(const std::filesystem::path& dir, const std::optional<std::string>& guid,
                          std::string* missingImage = nullptr, std::string* notJson = nullptr);

// ---- the render job ----

struct RenderSettings {
    FrameSize projectSize;
    FrameSize renderSize;
    double frameRate = 30;
    double from = 0;
    double to = 0;
    ProjectColor backgroundColor;
    std::string rootJson;  // the root entity as compact JSON text
    // The number of the first frame at the frame rate, round(from * frameRate): frame i of the job
    // is frame firstFrameNumber + i of the project, and its file is named so.
    std::uint64_t firstFrameNumber = 0;
    // What the user should know before the render starts (without "orvik: warning: ").
    std::vector<std::string> warnings;
};

// The most frames one render job makes.
inline constexpr double kMaxRenderFrames = 1000000;
// The highest frame number a job may start at (doubles count whole numbers exactly far beyond it).
inline constexpr double kMaxFirstFrameNumber = 999999999999999;

// Applies --size, --fps, --from and --to to the project; throws UsageError for a range outside the
// project, from > to, a range that at the frame rate makes more than kMaxRenderFrames frames, or a
// first frame numbered above kMaxFirstFrameNumber. Warns when --size has another aspect than the
// project size (the engine stretches the picture to the render size) and when --to is past the
// project's end (those frames show only the background).
RenderSettings MakeRenderSettings(const Project& project, const RenderOptions& options);

// The frame times from `from` up to `to` (exclusive) at `fps`; a single frame when from == to.
std::vector<double> FrameTimes(double from, double to, double fps);

struct HostMessage {
    std::string method;
    std::optional<std::string> args;
};

// "UpdateProjectSizeAndRenderSize", "UpdateProjectFrameRate", "UpdateProjectBackgroundColor",
// "LoadEntity" for the settings, then "SetDynamicsFrameRateEnable" "false".
std::vector<HostMessage> SetupMessages(const RenderSettings& settings);

// "RenderFrame" of frame `index` of `times` with export on (read-back mode).
HostMessage RenderFrameMessage(const std::vector<double>& times, std::size_t index, double fps);

}  // namespace orvik::cli
