// Fuzz target: project.json and layer JSON as the command-line host reads them.
//
// A scratch project folder holds assets/a.png and layers/. The input is written both as its
// project.json and as layers/fuzz.json; the project is loaded and turned into the render job's
// settings, messages and frame times, and the layer is read as the host answers
// "getRenderLayerJsonData". The loader's own error is ProjectError, the settings' UsageError:
// anything else escaping is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "apps/orvik/CliOptions.h"
#include "apps/orvik/Project.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fs::temp_directory_path() / ("orvik-fuzz-project-" + std::to_string(::getpid()));
    fs::create_directories(g_dir / "assets");
    fs::create_directories(g_dir / "layers");
    // Any file will do: the loader only resolves the names of existing files.
    std::ofstream(g_dir / "assets" / "a.png") << "png";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvik::cli;
    Write(g_dir / "project.json", data, size);
    Write(g_dir / "layers" / "fuzz.json", data, size);
    try {
        // A layer JSON the host refuses (too deep, a path that leaves the folder) is a ProjectError.
        try {
            (void)LoadLayerJson(g_dir, std::string("fuzz"));
        } catch (const ProjectError&) {
        }
        Project project;
        try {
            project = LoadProject(g_dir);
        } catch (const ProjectError&) {
            return 0;
        }
        RenderSettings settings;
        try {
            settings = MakeRenderSettings(project, RenderOptions{});
        } catch (const UsageError&) {
            return 0;
        }
        (void)SetupMessages(settings);
        const auto times = FrameTimes(settings.from, settings.to, settings.frameRate);
        if (!times.empty()) (void)RenderFrameMessage(times, times.size() - 1, settings.frameRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_project: an error that is not the loader's own escaped: %s\n", e.what());
        std::abort();
    }
    return 0;
}
