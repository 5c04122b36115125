// `orvik render` over the real engine with three layers that cannot load: a text layer without
// "TextFallbackFontPath", four photos naming one missing picture, and a package naming an effect
// key that nothing is bound to. Every frame is still written; each engine error is shown once,
// with the message during which it came, and counted in the summary; --strict turns them into
// exit code 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/ShownLines.h"
#include "apps/orvik/Commands.h"
#include "apps/orvik/EngineDriver.h"
#include "apps/orvik/FrameWriter.h"
#include "platform/resources/Image.h"
#include "support/ScratchFolder.h"
#include "text_query/TextBoxByHand.h"

namespace engine_errors_render_test {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

const fs::path kExample = fs::path(ORVIK_SOURCE_DIR) / "examples/project";

ordered_json readJson(const fs::path& file) {
    std::ifstream in(file);
    return ordered_json::parse(in);
}

void writeJson(const fs::path& file, const ordered_json& value) { std::ofstream(file) << value.dump(1); }

const ordered_json& exampleEntity(const ordered_json& node, const std::string& guid) {
    static const ordered_json none;
    if (node["guid"] == guid) return node;
    for (const char* list : {"childEntities", "childEffects"})
        if (node.contains(list) && node[list].is_array())
            for (const ordered_json& child : node[list])
                if (const ordered_json& found = exampleEntity(child, guid); !found.is_null()) return found;
    return none;
}

void dropParameter(ordered_json& parameters, const std::string& name) {
    ordered_json kept = ordered_json::array();
    for (const ordered_json& p : parameters)
        if (p["name"] != name) kept.push_back(p);
    parameters = kept;
}

// The example's title text, four photos of one missing picture and a photo carrying a package of
// an unbound key, 320x240 at 10 frames per second for 0.2 s: two frames.
void writeProject(const fs::path& dir) {
    fs::create_directories(dir / "layers");
    fs::create_directories(dir / "assets/emoji");
    const std::string font = text_query_support::DejaVuFont("DejaVuSans.ttf");
    ASSERT_FALSE(font.empty()) << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
    fs::copy_file(font, dir / "assets/DejaVuSans.ttf");
    fs::copy_file(kExample / "assets/checker.png", dir / "assets/checker.png");

    ordered_json project = readJson(kExample / "project.json");
    const ordered_json exampleRoot = project["root"];
    ordered_json children = ordered_json::array();

    ordered_json text = exampleEntity(exampleRoot, "text-title");
    ASSERT_TRUE(text.is_object());
    dropParameter(text["parameters"], "TextFallbackFontPath");
    children.push_back(text);
    ordered_json textLayer = readJson(kExample / "layers/text-title.json");
    dropParameter(textLayer["parameters"], "TextFallbackFontPath");
    writeJson(dir / "layers/text-title.json", textLayer);

    ordered_json photo = exampleEntity(exampleRoot, "photo-blur");
    ASSERT_TRUE(photo.is_object());
    ordered_json photoLayer = readJson(kExample / "layers/photo-blur.json");
    ASSERT_EQ(photoLayer["imagePath"], "assets/checker.png");
    for (int i = 0; i < 4; ++i) {
        ordered_json gone = photo;
        gone["guid"] = "photo-gone-" + std::to_string(i);
        gone["childEffects"] = nullptr;
        children.push_back(gone);
        ordered_json layer = photoLayer;
        layer["imagePath"] = "assets/gone.png";
        writeJson(dir / "layers" / (gone["guid"].get<std::string>() + ".json"), layer);
    }

    ordered_json packaged = photo;
    packaged["guid"] = "photo-pkg";
    ASSERT_EQ(packaged["childEffects"].size(), 1u);
    packaged["childEffects"][0]["guid"] = "bad-package";
    children.push_back(packaged);
    writeJson(dir / "layers/photo-pkg.json", photoLayer);
    ordered_json package = readJson(kExample / "layers/blur-package.json");
    ordered_json& effects = package["pkgTracks"][0]["pkgClips"][0]["pkgEffects"];
    ASSERT_EQ(effects[0]["pkgEffectName"], "4_0_3");
    effects[0]["pkgEffectName"] = "4_999_9";
    package["pkgTracks"] = ordered_json::array({package["pkgTracks"][0]});
    writeJson(dir / "layers/bad-package.json", package);

    project["root"]["childEntities"] = children;
    project["duration"] = 0.2;
    writeJson(dir / "project.json", project);
}

std::size_t countWith(const std::vector<std::string>& all, const std::string& head, const std::string& part) {
    std::size_t n = 0;
    for (const std::string& l : all) n += l.rfind(head, 0) == 0 && l.find(part) != std::string::npos;
    return n;
}

TEST(EngineErrorsRender, LayersThatCannotLoadAreToldOnceCountedAndFailTheJobOnlyWithStrict) {
    orvik::testing_support::ScratchFolder folder("engine_errors_render");
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "--strict" : "plain");
        // A project folder of its own for each run: the engine keeps decoded pictures by path
        // after a shutdown, and a second boot in this process must not meet the first one's.
        const fs::path dir = folder.path() / (strict ? "strict-project" : "project");
        writeProject(dir);
        if (HasFatalFailure()) return;
        const std::string abs = fs::absolute(dir).lexically_normal().string();
        const fs::path frames = folder.path() / (strict ? "strict" : "plain");
        std::vector<std::string> args = {"render", dir.string(), "--out", frames.string()};
        if (strict) args.push_back("--strict");
        auto driver = orvik::cli::MakeEngineDriver();
        std::ostringstream out, err;
        const int code = orvik::cli::RunCommandLine(args, *driver, out, err);
        const std::vector<std::string> shown = apps_test_support::ShownLines(err.str());
        ASSERT_EQ(code, strict ? orvik::cli::kExitEngineErrors : 0) << err.str();

        // Both frames are written, whole.
        for (std::size_t i = 0; i < 2; ++i) {
            const orvik::Image frame = orvik::DecodeImageFile(frames / orvik::cli::FrameFileName(i));
            EXPECT_EQ(frame.width, 320);
            EXPECT_EQ(frame.height, 240);
        }
        EXPECT_FALSE(fs::exists(frames / orvik::cli::FrameFileName(2)));
        EXPECT_EQ(out.str().rfind("wrote 2 frames to " + frames.string() + " in ", 0), 0u) << out.str();

        // The engine's reasons, each shown once while the project loads, naming the layer.
        const std::string loading = "orvik: engine error: LoadEntity: ";
        EXPECT_EQ(countWith(shown, loading + "转换 entity [ guid:text-title layerType:Text ] => layer 异常",
                            "\"TextFallbackFontPath\""),
                  1u)
            << err.str();
        EXPECT_EQ(countWith(shown, loading + "转换 entity [ guid:bad-package ", "4_999_9"), 1u) << err.str();
        for (int i = 0; i < 4; ++i) {
            const std::string guid = "photo-gone-" + std::to_string(i);
            EXPECT_EQ(countWith(shown, loading + "转换 entity [ guid:" + guid + " layerType:Photo ] => layer 失败", ""),
                      1u)
                << guid << "\n" << err.str();
            EXPECT_EQ(countWith(shown, "orvik: warning: frame 0 (t=0.000 s): layer '" + guid + "': the image '" + abs +
                                           "/assets/gone.png' does not exist",
                                ""),
                      1u)
                << guid << "\n" << err.str();
        }

        // The summary: the total is the sum of the counts of the distinct lines, each of them one
        // of the lines shown before, and every layer that did not load.
        std::vector<std::string> errorLines;
        for (const std::string& l : shown)
            if (l.rfind("orvik: engine error: ", 0) == 0) errorLines.push_back(l.substr(l.find(": ", 21) + 2));
        const std::regex header(R"(orvik: (\d+) engine errors \((\d+) distinct texts\):)");
        auto at = shown.begin();
        std::smatch m;
        while (at != shown.end() && !std::regex_match(*at, m, header)) ++at;
        ASSERT_NE(at, shown.end()) << err.str();
        const std::size_t total = std::stoul(m[1]);
        ASSERT_EQ(std::stoul(m[2]), errorLines.size()) << err.str();
        std::size_t sum = 0;
        const std::regex counted(R"(  (.*) \(×(\d+)\))");
        for (std::size_t k = 0; k < errorLines.size(); ++k) {
            ++at;
            ASSERT_NE(at, shown.end());
            ASSERT_TRUE(std::regex_match(*at, m, counted)) << *at;
            EXPECT_EQ(m[1].str(), errorLines[k]);
            EXPECT_GE(std::stoul(m[2]), 1u);
            sum += std::stoul(m[2]);
        }
        EXPECT_EQ(sum, total);
        ++at;
        ASSERT_NE(at, shown.end());
        EXPECT_EQ(*at,
                  "orvik: 6 layers did not load: 'bad-package', 'photo-gone-0', 'photo-gone-1', 'photo-gone-2', "
                  "'photo-gone-3', 'text-title'");
        const std::string strictLine = "orvik: --strict: exit code 3 for " + std::to_string(total) + " engine errors";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), strictLine), strict ? 1 : 0) << err.str();
    }
}

}  // namespace
}  // namespace engine_errors_render_test
